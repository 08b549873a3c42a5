// "Show Style Lines" in the started program: with its feature switch on, the
// main window's action turns the style lines on and shows their panel over
// the 2D window, and turns both off again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include "Dialog/DialogStyleLine.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

TEST(StartedProgramStyleLines, TheActionShowsThePanelOverThe2DWindowAndHidesIt)
{
    StartedWindow started;
    ASSERT_TRUE(started.started);
    Quilvanix& window = *started.window;
    Library* library = Library::GetInstance();
    ASSERT_NE(library->GetClothController(), nullptr);
    library->SetPlugInEnabled(78, true);
    window.ConnectActions();

    QtView3D* scene = window.Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    DialogStyleLine* panel = scene->GetStyleLineDialog();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());

    QAction* action = window.findChild<QAction*>(QStringLiteral("actionShow_Feature_Lines"));
    ASSERT_NE(action, nullptr);
    ASSERT_FALSE(action->isChecked());
    action->trigger();
    ASSERT_TRUE(WaitFor([panel] { return panel->isVisible(); }, 5000));
    Settle();
    EXPECT_TRUE(library->GetClothDisplayState().ShowStyleLine);
    QWidget* view2D = window.Get2DViewWidget();
    if (view2D != nullptr && view2D->isVisible())
        EXPECT_EQ(panel->pos(), view2D->mapToGlobal(QPoint(0, 0)));
    // The panel is a window of its own: the picture is of the whole screen.
    if (QScreen* screen = QApplication::primaryScreen())
        EXPECT_TRUE(
            QuilvanixTest::KeepScreenshot(screen->grabWindow(0).toImage(), QStringLiteral("style-lines-panel.png")));

    action->trigger();
    Settle();
    EXPECT_FALSE(library->GetClothDisplayState().ShowStyleLine);
    EXPECT_FALSE(panel->isVisible());
}
