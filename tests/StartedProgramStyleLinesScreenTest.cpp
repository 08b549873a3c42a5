// "Show Style Lines" in the started program: the 3D window's command turns
// the style lines on and shows their panel over the 2D window, and turns
// both off again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>

#include "Dialog/DialogStyleLine.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "ui_DialogStyleLine.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

TEST(StartedProgramStyleLines, TheCommandShowsThePanelOverThe2DWindowAndHidesIt)
{
    StartedWindow started;
    ASSERT_TRUE(started.started);
    Quilvanix& window = *started.window;
    Library* library = Library::GetInstance();
    // The garment of one square pattern: the style lines are the cloth's.
    ASSERT_NE(library->GetPatternEditor(), nullptr);
    QuilvanixTest::AddSquarePattern(*library->GetPatternEditor());
    ASSERT_TRUE(WaitFor([library] { return library->GetClothController() != nullptr; }, 10000));
    QtView3D* scene = window.Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    DialogStyleLine* panel = scene->GetStyleLineDialog();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_FALSE(panel->isVisible());

    // The program starts with the action's feature switch off, which takes
    // the form's action away; a checkable action of that name on the main
    // window stands in for it, connected as the switch would connect it.
    EXPECT_EQ(window.actionShow_Feature_Lines, nullptr);
    auto* action = new QAction(QStringLiteral("Show Style Lines"), &window);
    action->setObjectName(QStringLiteral("actionShow_Feature_Lines"));
    action->setCheckable(true);
    QObject::connect(action, SIGNAL(triggered()), scene, SLOT(OnShowFeatureLines()));
    ASSERT_EQ(scene->FindMainWindowAction("actionShow_Feature_Lines"), action);
    library->GetClothDisplayState().StyleLineWidth = 3.0f;

    action->trigger();
    ASSERT_TRUE(WaitFor([panel] { return panel->isVisible(); }, 5000));
    Settle();
    EXPECT_TRUE(library->GetClothDisplayState().ShowStyleLine);
    EXPECT_EQ(panel->GetForm()->spinBoxLineWidth->value(), 3);
    QWidget* view2D = window.Get2DViewWidget();
    ASSERT_TRUE(view2D != nullptr && view2D->isVisible());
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
