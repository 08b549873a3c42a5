#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqMainDockWidgetTitleBar.h"
#include "support/widgets/FakeChromeHost.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::DoubleClick;

namespace {

// The 3D main dock in the left area of a shown fake main window.
class KqMainDockWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dock = new KqMainDockWidget(nullptr, &host, true);
        dock->setObjectName(QStringLiteral("3D Garment Window"));
        dock->SetTitle(QStringLiteral("Untitled"));
        dock->setWidget(new QLabel(QStringLiteral("view")));
        host.addDockWidget(Qt::LeftDockWidgetArea, dock);
        host.mainDocks << dock;
        host.ConnectMainDock(dock);
        host.resize(640, 480);
        host.show();
        titleBar = dock->GetTitleBar();
        ASSERT_NE(titleBar, nullptr);
    }

    bool MaxButtonShown() const { return !titleBar->GetMaxButton()->isHidden(); }

    FakeChromeHost host;
    KqMainDockWidget* dock = nullptr;
    KqMainDockWidgetTitleBar* titleBar = nullptr;
};

} // namespace

TEST_F(KqMainDockWidgetTest, DoubleClicksFloatThenMaximiseThenRestore)
{
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(titleBar->objectName(), QStringLiteral("m_TitleBar"));
    EXPECT_TRUE(titleBar->GetCloseButton()->isHidden());
    EXPECT_FALSE(MaxButtonShown());
    // The announcement goes out while the dock is still docked.
    QList<bool> floatingWhenAnnounced;
    QObject::connect(dock, &KqMainDockWidget::DockWidgetFloating,
                     [this, &floatingWhenAnnounced](bool) { floatingWhenAnnounced << dock->isFloating(); });

    DoubleClick(titleBar);
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(titleBar->GetFloatingFlag());
    EXPECT_TRUE(MaxButtonShown());
    EXPECT_EQ(floatingWhenAnnounced, QList<bool>{false});
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("OnFloatingKqMainDockWidget(true)")});

    const QRect normal(40, 50, 300, 200);
    dock->setGeometry(normal);
    DoubleClick(titleBar);
    EXPECT_TRUE(dock->IsMaximized());
    EXPECT_FALSE(dock->isMaximized());
    EXPECT_EQ(dock->GetNormalGeometry(), normal);
    EXPECT_EQ(dock->geometry(), dock->screen()->availableGeometry().adjusted(0, 0, 0, -1));

    DoubleClick(titleBar);
    EXPECT_FALSE(dock->IsMaximized());
    EXPECT_EQ(dock->geometry(), normal);
    EXPECT_TRUE(dock->isFloating());
}

TEST_F(KqMainDockWidgetTest, DraggingAMaximisedDockMakesItNormal)
{
    dock->SetFloating(true);
    titleBar->GetMaxButton()->click();
    ASSERT_TRUE(dock->IsMaximized());
    QuilvanixTest::SendMouse(titleBar, QEvent::MouseMove, Qt::LeftButton);
    EXPECT_FALSE(dock->IsMaximized());
}

TEST_F(KqMainDockWidgetTest, TheMaxButtonFollowsFloatingByEveryPath)
{
    titleBar->GetFloatingButton()->click();
    EXPECT_TRUE(MaxButtonShown());
    // Docked by the toolkit, as a drag does.
    dock->setFloating(false);
    EXPECT_FALSE(titleBar->GetFloatingFlag());
    EXPECT_FALSE(MaxButtonShown());
    dock->SetFloating(true);
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(MaxButtonShown());
    dock->SetFloating(false);
    EXPECT_FALSE(dock->isFloating());
    EXPECT_FALSE(MaxButtonShown());
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("OnFloatingKqMainDockWidget(true)"),
                                       QStringLiteral("OnFloatingKqMainDockWidget(true)"),
                                       QStringLiteral("OnFloatingKqMainDockWidget(false)")}));
}

TEST_F(KqMainDockWidgetTest, DoubleClicksCanBeTurnedOff)
{
    titleBar->SetDoubleClickEnabled(false);
    DoubleClick(titleBar);
    EXPECT_FALSE(dock->isFloating());
    titleBar->SetDoubleClickEnabled(true);
    DoubleClick(titleBar, Qt::RightButton);
    EXPECT_FALSE(dock->isFloating());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(KqMainDockWidgetTest, CloseAndRescaleReachTheMainWindow)
{
    titleBar->SetCloseButtonVisible(true);
    titleBar->GetCloseButton()->click();
    EXPECT_FALSE(dock->isVisible());
    dock->OnRescaled();
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("OnClickedCloseButton"), QStringLiteral("RebuildViewIconPanels"),
                                       QStringLiteral("RequestView3DRescale")}));
}

TEST(KqMainDockWidget, WithoutTheCustomTitleBarThereIsNoTitle)
{
    KqMainDockWidget dock(nullptr, false);
    EXPECT_EQ(dock.GetTitleBar(), nullptr);
    ASSERT_NE(dock.titleBarWidget(), nullptr);
    EXPECT_TRUE(dock.titleBarWidget()->findChildren<QWidget*>().isEmpty());
    dock.setWindowTitle(QStringLiteral("Before"));
    dock.SetTitle(QStringLiteral("After"));
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Before"));
    const bool floating = dock.isFloating();
    dock.SetFloating(!floating);
    EXPECT_EQ(dock.isFloating(), floating);
    EXPECT_FALSE(dock.IsMaximized());
    // Without a main window and without an installed host nothing is asked.
    dock.OnRescaled();
}
