#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "DockingFixture.h"
#include "KqWidget/KqDocking/KqDockingButton.h"
#include "KqWidget/KqPushButton.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

class KqDockingBarTest : public DockingFixture {
protected:
    bool Separated(const QString& dockName) const
    {
        KqDockingButton* button = host.leftBar->FindDockingButton(dockName);
        return button != nullptr && button->HasSeparatorShown();
    }
};

} // namespace

TEST_F(KqDockingBarTest, SeparatorsFollowTheOrderOfTheDockNames)
{
    AddDock(QStringLiteral("Object Browser"));
    AddDock(QStringLiteral("History"));
    KqDockingBar* bar = host.leftBar;
    EXPECT_FALSE(bar->isVisible());
    // Whichever collapses first, the button of the name that sorts first has
    // no line above it.
    for (const QStringList& order : {QStringList{QStringLiteral("Object Browser"), QStringLiteral("History")},
                                     QStringList{QStringLiteral("History"), QStringLiteral("Object Browser")}}) {
        bar->SetDockingButtonShown(order[0], true);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(Separated(order[0]));
        bar->SetDockingButtonShown(order[1], true);
        EXPECT_TRUE(bar->HasVisibleButtons());
        EXPECT_FALSE(Separated(QStringLiteral("History"))) << order.join(',').toStdString();
        EXPECT_TRUE(Separated(QStringLiteral("Object Browser"))) << order.join(',').toStdString();
        EXPECT_EQ(bar->FindDockingButton(QStringLiteral("History"))->GetText(), QStringLiteral("HISTORY"));
        bar->SetDockingButtonShown(order[0], false);
        EXPECT_TRUE(bar->isVisible());
        bar->SetDockingButtonShown(order[1], false);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(bar->HasVisibleButtons());
    }
}

TEST_F(KqDockingBarTest, DocksWithoutATitleGetNoButton)
{
    KqDockWidget untitled(&host);
    untitled.setObjectName(QStringLiteral("Untitled"));
    EXPECT_FALSE(host.leftBar->AddDockingButton(&untitled));
    EXPECT_FALSE(host.leftBar->AddDockingButton(nullptr));
    EXPECT_EQ(host.leftBar->FindDockingButton(QStringLiteral("Untitled")), nullptr);
    EXPECT_EQ(host.leftBar->FindDockingButtonByDock(&untitled), nullptr);
    // Unknown and empty names change nothing.
    host.leftBar->SetDockingButtonShown(QStringLiteral("Untitled"), true);
    host.leftBar->SetDockingButtonShown(QString(), true);
    EXPECT_FALSE(host.leftBar->HasVisibleButtons());
    EXPECT_FALSE(host.leftBar->IsDockingButtonVisible(QString()));

    KqDockWidget* dock = AddDock(QStringLiteral("Comments"));
    EXPECT_FALSE(host.leftBar->AddDockingButton(dock));
    EXPECT_EQ(host.leftBar->FindDockingButtonByDock(dock), host.leftBar->FindDockingButton(QStringLiteral("Comments")));
}

TEST_F(KqDockingBarTest, ClicksNameTheDockOrNothing)
{
    AddDock(QStringLiteral("Library"));
    QStringList names;
    QObject::connect(host.leftBar, &KqDockingBar::SignalForClickedDockingButton,
                     [&names](const QString& name) { names << name; });
    KqDockingButton* button = host.leftBar->FindDockingButton(QStringLiteral("Library"));
    host.leftBar->SetDockingButtonShown(QStringLiteral("Library"), true);
    QuilvanixTest::Click(button->GetPushButton());
    // The button's own margin reports the same.
    QuilvanixTest::Click(button);
    auto* loose = new KqDockingButton(QStringLiteral("LOOSE"), host.leftBar);
    QObject::connect(loose, &KqDockingButton::SignalForClickedDockingButton, host.leftBar,
                     &KqDockingBar::OnDockingButtonClicked);
    loose->show();
    QuilvanixTest::Click(loose);
    EXPECT_EQ(names, QStringList({QStringLiteral("Library"), QStringLiteral("Library"), QString()}));
}

TEST_F(KqDockingBarTest, AClosedButtonLeavesTheBar)
{
    AddDock(QStringLiteral("Library"));
    KqDockingButton* button = host.leftBar->FindDockingButton(QStringLiteral("Library"));
    host.leftBar->SetDockingButtonShown(QStringLiteral("Library"), true);
    button->close();
    EXPECT_EQ(button->GetPushButton(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.leftBar->FindDockingButton(QStringLiteral("Library")), nullptr);
    host.leftBar->UpdateButtons();
    EXPECT_FALSE(host.leftBar->HasVisibleButtons());
}

TEST_F(KqDockingBarTest, TheDockMenuListsShowThenDockingActions)
{
    QAction show1(QStringLiteral("Library")), show2(QStringLiteral("History")), dock1(QStringLiteral("Dock Library"));
    host.showActions = {&show1, &show2};
    QMenu plain;
    host.FillDockMenu(plain);
    EXPECT_EQ(plain.actions(), QList<QAction*>({&show1, &show2}));
    host.dockingActions = {&dock1};
    QMenu full;
    host.FillDockMenu(full);
    ASSERT_EQ(full.actions().size(), 4);
    EXPECT_TRUE(full.actions()[2]->isSeparator());
    EXPECT_EQ(full.actions()[3], &dock1);
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("UpdateDockActions"), QStringLiteral("UpdateDockActions")}));
}

TEST_F(KqDockingBarTest, RightClicksOnTheBarAndItsButtonsOpenTheDockMenu)
{
    AddDock(QStringLiteral("Library"));
    KqDockingButton* button = host.leftBar->FindDockingButton(QStringLiteral("Library"));
    host.leftBar->SetDockingButtonShown(QStringLiteral("Library"), true);
    int menus = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&menus] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            ++menus;
            menu->close();
        }
    });
    closer.start(0);
    for (QWidget* target : {static_cast<QWidget*>(button->GetPushButton()), static_cast<QWidget*>(button),
                            static_cast<QWidget*>(host.leftBar)}) {
        const int before = menus;
        QuilvanixTest::Click(target, Qt::RightButton);
        EXPECT_EQ(menus, before + 1) << target->metaObject()->className();
    }
    EXPECT_EQ(menus, 3);
    EXPECT_EQ(host.calls.count(QStringLiteral("UpdateDockActions")), 3);
}
