#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include "DockingFixture.h"
#include "KqWidget/KqDocking/KqDockWidgetTitleBar.h"
#include "KqWidget/KqDocking/KqDockingButton.h"
#include "KqWidget/KqPushButton.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/RecordingMainFrame.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

class KqDockWidgetTest : public DockingFixture {};

QVariantMap SavedMap(const QString& key)
{
    QSettings settings;
    return settings.value(QStringLiteral("Status/Docking/") + key).toMap();
}

} // namespace

TEST_F(KqDockWidgetTest, TheLibraryDockFollowsItsModeDefaults)
{
    KqDockWidget* dock = AddDock(QStringLiteral("Library"));
    EXPECT_EQ(dock->GetTitle(), QStringLiteral("Library"));
    EXPECT_EQ(dock->GetSize(0), QSize(185, 0));
    struct Case {
        int mode;
        bool dockShown;
        bool buttonShown;
    };
    // Mode 2 does not show it, mode 5 shows no side panel at all.
    for (const Case& c : {Case{0, false, true}, Case{2, true, false}, Case{1, false, true}, Case{2, true, false},
                          Case{5, false, false}}) {
        dock->show();
        dock->ApplyModeState(c.mode);
        EXPECT_EQ(dock->isVisible(), c.dockShown) << c.mode;
        EXPECT_EQ(dock->IsDockingButtonVisible(), c.buttonShown) << c.mode;
        EXPECT_EQ(host.leftBar->HasVisibleButtons(), c.buttonShown) << c.mode;
    }
}

TEST_F(KqDockWidgetTest, WithoutADockingBarOnlyTheAnimationEditorComesUp)
{
    KqDockWidget animation(QStringLiteral("Animation Editor"), &host);
    KqDockWidget comments(QStringLiteral("Comments"), &host);
    host.addDockWidget(Qt::BottomDockWidgetArea, &animation);
    host.addDockWidget(Qt::BottomDockWidgetArea, &comments);
    animation.hide();
    comments.hide();
    animation.ApplyModeState(0);
    comments.ApplyModeState(2);
    EXPECT_TRUE(animation.isVisible());
    EXPECT_FALSE(comments.isVisible());
    EXPECT_FALSE(comments.IsDockingButtonVisible());
}

TEST_F(KqDockWidgetTest, CollapseAndRestoreAreSavedPerMode)
{
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    KqDockWidget* dock = AddDock(QStringLiteral("Object Browser"));
    dock->ApplyModeState(1);
    ASSERT_TRUE(dock->isVisible());
    const QSize shown = dock->size();

    dock->GetTitleBar()->GetHideLeftButton()->click();
    EXPECT_FALSE(dock->isVisible());
    EXPECT_TRUE(dock->IsDockingButtonVisible());
    EXPECT_TRUE(host.leftBar->isVisible());
    ASSERT_TRUE(dock->close());
    QVariantMap collapsed = SavedMap(QStringLiteral("OBJECT BROWSER_DOCKINGINFO"));
    EXPECT_TRUE(collapsed.value(QStringLiteral("1")).toBool());
    EXPECT_FALSE(collapsed.value(QStringLiteral("0")).toBool());
    EXPECT_EQ(collapsed.size(), 9);
    EXPECT_TRUE(SavedMap(QStringLiteral("OBJECT BROWSER_VISIBLE")).value(QStringLiteral("1")).toBool());
    EXPECT_EQ(SavedMap(QStringLiteral("OBJECT BROWSER_SIZE")).value(QStringLiteral("1")).toSize(), shown);
    EXPECT_EQ(SavedMap(QStringLiteral("OBJECT BROWSER_SIZE")).value(QStringLiteral("0")).toSize(), QSize(300, 0));

    KqDockingButton* button = host.leftBar->FindDockingButton(QStringLiteral("Object Browser"));
    ASSERT_NE(button, nullptr);
    QuilvanixTest::Click(button->GetPushButton());
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->minimumWidth(), shown.width());
    EXPECT_FALSE(dock->IsDockingButtonVisible());
    EXPECT_FALSE(host.leftBar->isVisible());
    EXPECT_FALSE(host.leftBar->HasVisibleButtons());
    dock->SaveDockStateToSettings();
    EXPECT_FALSE(SavedMap(QStringLiteral("OBJECT BROWSER_DOCKINGINFO")).value(QStringLiteral("1")).toBool());
}

TEST_F(KqDockWidgetTest, SavingWithEmptyMapsWritesTheCurrentModeOnly)
{
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    KqDockWidget dock(&host);
    dock.setObjectName(QStringLiteral("Scratch"));
    EXPECT_FALSE(dock.HasDockingInfo());
    dock.SaveDockStateToSettings();
    const QVariantMap docking = SavedMap(QStringLiteral("SCRATCH_DOCKINGINFO"));
    EXPECT_EQ(docking, QVariantMap({{QStringLiteral("2"), false}}));
    EXPECT_EQ(SavedMap(QStringLiteral("SCRATCH_VISIBLE")), QVariantMap({{QStringLiteral("2"), false}}));
    EXPECT_EQ(SavedMap(QStringLiteral("SCRATCH_SIZE")), QVariantMap({{QStringLiteral("2"), QSize(0, 0)}}));
}

TEST_F(KqDockWidgetTest, TheFloatingButtonTogglesFloating)
{
    KqDockWidget* dock = AddDock(QStringLiteral("Property Editor"));
    QToolButton* floating = dock->GetTitleBar()->GetFloatingButton();
    floating->click();
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(dock->GetTitleBar()->IsFloatingFlag());
    floating->click();
    EXPECT_FALSE(dock->isFloating());
    EXPECT_FALSE(dock->GetTitleBar()->IsFloatingFlag());
    // Floated by the toolkit, as a drag does: the flag follows.
    dock->setFloating(true);
    EXPECT_TRUE(dock->GetTitleBar()->IsFloatingFlag());
    // A double click on the title bar does not float it back.
    QuilvanixTest::DoubleClick(dock->GetTitleBar());
    EXPECT_TRUE(dock->isFloating());
}

TEST_F(KqDockWidgetTest, MovingToTheRightReordersTheTitleBarAndTakesTheRightBar)
{
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    KqDockWidget* dock = AddDock(QStringLiteral("History"));
    KqDockWidgetTitleBar* titleBar = dock->GetTitleBar();
    EXPECT_FALSE(titleBar->GetHideLeftButton()->isHidden());
    EXPECT_TRUE(titleBar->GetHideRightButton()->isHidden());
    host.addDockWidget(Qt::RightDockWidgetArea, dock);
    EXPECT_EQ(dock->GetArea(), 2);
    EXPECT_EQ(titleBar->GetDockingBar(), host.rightBar);
    EXPECT_TRUE(titleBar->GetHideLeftButton()->isHidden());
    EXPECT_FALSE(titleBar->GetHideRightButton()->isHidden());
    auto* layout = titleBar->GetFloatingButton()->parentWidget()->findChild<QHBoxLayout*>();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 4);
    EXPECT_EQ(layout->itemAt(0)->widget(), titleBar->GetHideRightButton());
    EXPECT_EQ(layout->itemAt(1)->widget()->metaObject()->className(), QByteArray("QLabel"));
    EXPECT_EQ(layout->itemAt(2)->widget(), titleBar->GetFloatingButton());
    EXPECT_EQ(layout->itemAt(3)->widget(), titleBar->GetCloseButton());
    // The buttons were connected once: one click, one collapse request.
    int requests = 0;
    QObject::connect(titleBar, &KqDockWidgetTitleBar::SignalForHideDockWidget, [&requests] { ++requests; });
    titleBar->GetHideRightButton()->click();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(host.rightBar->IsDockingButtonVisible(QStringLiteral("History")));
    EXPECT_FALSE(host.leftBar->IsDockingButtonVisible(QStringLiteral("History")));
}

TEST_F(KqDockWidgetTest, TheTitleBarsMenuWaitsWhileThe2DViewSuppressesMenus)
{
    RecordingMainFrame frame;
    View2DBase view;
    frame.Set2DView(&view);
    KqDockWidget* dock = AddDock(QStringLiteral("Comments"));
    QAction show(QStringLiteral("Comments"));
    host.showActions = {&show};
    view.SetContextMenuSuppressed(true);
    QuilvanixTest::Click(dock->GetTitleBar(), Qt::RightButton);
    EXPECT_TRUE(host.calls.isEmpty());
    view.SetContextMenuSuppressed(false);
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                shown << action->text();
            menu->close();
        }
    });
    QuilvanixTest::Click(dock->GetTitleBar(), Qt::RightButton);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("UpdateDockActions")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Comments")});
}

TEST_F(KqDockWidgetTest, AReleaseOnTheDockForgetsTheMinimisedScreen)
{
    KqDockWidget* dock = AddDock(QStringLiteral("Comments"));
    Library::GetInstance()->SetLastScreenNumber(0);
    QuilvanixTest::Click(dock);
    EXPECT_EQ(Library::GetInstance()->GetLastScreenNumber(), -1);
}

TEST(KqDockWidget, ADockOfAnotherWindowHasNoMainWindow)
{
    QWidget other;
    KqDockWidget dock(QStringLiteral("Comments"), &other);
    EXPECT_EQ(dock.GetMainWindow(), nullptr);
    EXPECT_TRUE(dock.IsVisibleInMode(2));
    EXPECT_FALSE(dock.IsVisibleInMode(1));
    EXPECT_EQ(dock.GetSize(2), QSize(310, 0));
    dock.SetVisibleEntry(2, false, true);
    EXPECT_FALSE(dock.GetVisibleMap().contains(QStringLiteral("2")));
    EXPECT_FALSE(dock.IsDockingButtonVisible());
}

TEST(KqDockWidget, SizesAreStoredUnscaledAndRoundedHalfUp)
{
    Library* library = Library::GetInstance();
    library->SetResizingUIEnabled(true);
    library->SetAutoScreenResolution(false);
    struct Case {
        float factor;
        int width;
        int stored;
    };
    for (const Case& c : {Case{1.5f, 450, 300}, Case{1.25f, 377, 302}, Case{2.0f, 5, 3}, Case{2.0f, 3, 2}}) {
        library->SetScreenResolutionRatio(c.factor);
        KqDockWidget dock(nullptr);
        ASSERT_FLOAT_EQ(dock.GetScaleFactor(), c.factor);
        dock.SetSize(4, QSize(c.width, c.width));
        EXPECT_EQ(dock.GetSize(4), QSize(c.stored, c.stored)) << c.factor << " " << c.width;
    }
}
