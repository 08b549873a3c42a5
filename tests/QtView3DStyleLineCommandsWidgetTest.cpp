/*
 * Checks the command that shows and hides the style lines, through a checkable action wired by
 * hand to OnShowFeatureLines(). A trigger runs from the action to the slot, which sets
 * ShowStyleLine in the Library's display state and shows or hides the view's panel to match. The
 * Library is one shared instance, so what a test changes there has to be put back. The last test
 * checks the same wiring on the real form.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QMetaObject>
#include <QWidget>

#include "Dialog/DialogStyleLine.h"
#include "QtView3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "support/FreshQuilvanixForm.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class StubCloth : public Controller {};

class QtView3DStyleLineCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        action = new QAction(&mainWindow);
        action->setObjectName(QStringLiteral("actionShow_Feature_Lines"));
        action->setCheckable(true);
        QObject::connect(action, SIGNAL(triggered()), &Scene(), SLOT(OnShowFeatureLines()));
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        // The Library outlives the fixture, so it must not keep a pointer to the cloth member, and
        // a changed display state would leak into later tests.
        library->SetClothController(nullptr);
        library->GetClothDisplayState() = ClothControllerDisplayState();
        frame.Set3DView(nullptr);
        view.reset();
    }

    QtView3D& Scene()
    {
        if (view == nullptr) {
            view = std::make_unique<QtView3D>(&mainWindow, nullptr);
            view->SetMainFrame(&frame);
            frame.Set3DView(view.get());
        }
        return *view;
    }
    bool Shown() const { return Library::GetInstance()->GetClothDisplayState().ShowStyleLine; }

    QWidget mainWindow;
    RecordingMainFrame frame;
    StubCloth cloth;
    QAction* action = nullptr;
    std::unique_ptr<QtView3D> view;
};

} // namespace

// The window makes its one panel with the main window as parent and keeps it.
TEST_F(QtView3DStyleLineCommandsTest, TheWindowMakesOnePanelOwnedByTheMainWindow)
{
    DialogStyleLine* panel = Scene().GetStyleLineDialog();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &mainWindow);
    EXPECT_FALSE(panel->isVisible());
    QtView3D alone(nullptr, nullptr);
    EXPECT_EQ(alone.GetStyleLineDialog(), nullptr);
}

// The action's state becomes the setting and the panel follows it.
TEST_F(QtView3DStyleLineCommandsTest, TheActionShowsAndHidesTheLinesAndThePanel)
{
    Library::GetInstance()->SetClothController(&cloth);
    DialogStyleLine* panel = Scene().GetStyleLineDialog();
    ASSERT_NE(panel, nullptr);
    Library::GetInstance()->GetClothDisplayState().StyleLineWidth = 5.0f;

    // trigger() flips a checkable action before it emits triggered(), so the slot finds it checked
    // this time and unchecked on the second trigger.
    action->trigger();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(panel->isVisible());

    action->trigger();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(QtView3DStyleLineCommandsTest, WithoutAClothControllerNothingChanges)
{
    DialogStyleLine* panel = Scene().GetStyleLineDialog();
    // SetUp installs no controller, so the action itself becomes checked here while the setting
    // and the panel stay off.
    action->trigger();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(panel->isVisible());
}

class QtView3DStyleLineActions : public FreshQuilvanixForm {};

TEST_F(QtView3DStyleLineActions, TheMainWindowsActionReachesTheSlotWhenItsSwitchIsOn)
{
    SetSwitch(78, true);
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("actionShow_Feature_Lines"), Scene3D(), "OnShowFeatureLines()"));
}
