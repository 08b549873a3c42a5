#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include "DummyMainFrame.h"
#include "Quilvanix.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// Counts the key events that reach the watched window, by key.
class KeyWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            presses << static_cast<QKeyEvent*>(event)->key();
        else if (event->type() == QEvent::KeyRelease)
            releases << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
    QList<int> presses;
    QList<int> releases;
};

} // namespace

TEST(DummyMainFrame, KeysReachTheMainWindowOnce)
{
    Quilvanix window;
    KeyWatch watch;
    window.installEventFilter(&watch);
    DummyMainFrame inner(nullptr, &window);
    QuilvanixTest::Key(&inner, Qt::Key_F5);
    EXPECT_EQ(watch.presses, QList<int>{Qt::Key_F5});
    EXPECT_EQ(watch.releases, QList<int>{Qt::Key_F5});

    // An inner window inside another hands the key over once, not once per
    // window it passes.
    DummyMainFrame outer(nullptr, &window);
    DummyMainFrame nested(&outer, &window);
    QuilvanixTest::Key(&nested, Qt::Key_F6);
    EXPECT_EQ(watch.presses, (QList<int>{Qt::Key_F5, Qt::Key_F6}));

    // Without a main window the keys go nowhere.
    DummyMainFrame alone(nullptr, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&alone, &press);
    EXPECT_FALSE(press.isAccepted());
    EXPECT_EQ(watch.presses.size(), 2);
}

TEST(DummyMainFrame, NoViewMenuInTheSpecialModesOrWhileSuppressed)
{
    Quilvanix window;
    DummyMainFrame* inner = window.Get3DToolBarHost();
    struct Case {
        PlayMode mode;
        bool allowed;
    };
    const Case cases[] = {
        {PlayModeAnimation, true},         {PlayModeSimulation, true}, {PlayModeSketch, true},
        {PlayModePlacementOnFabric, true}, {PlayModeColorway, false},  {PlayModePhysicalPropertyEmulator, false},
        {PlayModeModularDesign, false},    {PlayModeUVEditor, true},
    };
    for (const Case& c : cases) {
        Library::GetInstance()->SetPlayMode(c.mode);
        EXPECT_EQ(inner->IsViewMenuAllowed(), c.allowed) << static_cast<int>(c.mode);
    }
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    ASSERT_NE(window.Get2DView(), nullptr);
    window.Get2DView()->SetContextMenuSuppressed(true);
    EXPECT_FALSE(inner->IsViewMenuAllowed());
    window.Get2DView()->SetContextMenuSuppressed(false);
    EXPECT_TRUE(inner->IsViewMenuAllowed());

    DummyMainFrame alone(nullptr, nullptr);
    EXPECT_FALSE(alone.IsViewMenuAllowed());
    EXPECT_TRUE(alone.CollectViewToggleActions().isEmpty());
}
