// The fabric emulator's play mode in the started program: entering shows the
// wizard with a fresh fabric on its first page, leaving asks the wizard
// first (a refusal keeps the mode and the data, from the simulation and the
// animation mode alike), and the user's simulation properties come back
// whatever the emulator did to them. With QV_SCREENSHOT_DIR=<folder> the
// wizard's pictures go there.
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Messages;
using QuilvanixTest::Settle;

namespace {

const QString kModeQuestion = QStringLiteral(
    "If you switch modes, all of the data sets entered thus far will be deleted. Are you sure you want to proceed?");

} // namespace

TEST(StartedProgramEmulatorMode, TheWizardComesWithTheModeAndDecidesWhenItIsLeft)
{
    QuilvanixTest::StartedWindow program;
    ASSERT_TRUE(program.started);
    Quilvanix* window = program.window;
    ASSERT_NE(window->GetPPEWizardDock(), nullptr);
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetPlayMode(), PlayModeSimulation);
    EXPECT_TRUE(window->GetPPEWizardDock()->isHidden());
    const float timeStep = library->GetSimulationProperties().GetTimeStep();
    Messages().Reset();

    window->OnChangeToPhysicalPropertyEmulatorMode(false);
    Settle();
    ASSERT_EQ(library->GetPlayMode(), PlayModePhysicalPropertyEmulator);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(window->GetPPEWizardDock()->isVisible());
    PPEMainWidget* wizard = window->GetPPEMainWidget();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 0);
    const std::shared_ptr<Fabric> fabric = window->GetEmulatorFabric();
    ASSERT_NE(fabric, nullptr);
    EXPECT_EQ(wizard->findChild<QLabel*>(QStringLiteral("labelFabricName"))->text(),
              QStringLiteral("Fabric%1").arg(fabric->GetID()));
    EXPECT_TRUE(KeepScreenshot(*window->window(), QStringLiteral("emulator-mode-page0.png")));
    wizard->GoToPage(9);
    wizard->GetPage(9)->EnterPage();
    Settle();
    EXPECT_TRUE(KeepScreenshot(*window->window(), QStringLiteral("emulator-mode-page9.png")));
    wizard->GoToPage(0);

    // The emulator's runs may change the document's simulation properties.
    library->GetSimulationProperties().SetTimeStep(timeStep * 3.0f);
    Messages().QueueAnswer(2);
    window->OnChangeToSimulationMode(false);
    EXPECT_EQ(Messages().Texts(), QStringList{kModeQuestion});
    EXPECT_EQ(library->GetPlayMode(), PlayModePhysicalPropertyEmulator);
    EXPECT_EQ(window->GetEmulatorFabric(), fabric);
    Messages().QueueAnswer(2);
    window->OnChangeToAnimationMode(false);
    EXPECT_EQ(library->GetPlayMode(), PlayModePhysicalPropertyEmulator);
    EXPECT_EQ(window->GetEmulatorFabric(), fabric);

    Messages().QueueAnswer(0);
    window->OnChangeToSimulationMode(false);
    Settle();
    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    EXPECT_EQ(window->GetEmulatorFabric(), nullptr);
    EXPECT_FLOAT_EQ(library->GetSimulationProperties().GetTimeStep(), timeStep);
    EXPECT_FALSE(window->GetPPEWizardDock()->isVisible());

    // Every entry starts a fresh fabric; the animation mode asks as well.
    window->OnChangeToPhysicalPropertyEmulatorMode(false);
    ASSERT_EQ(library->GetPlayMode(), PlayModePhysicalPropertyEmulator);
    ASSERT_NE(window->GetEmulatorFabric(), nullptr);
    EXPECT_NE(window->GetEmulatorFabric(), fabric);
    Messages().Reset();
    Messages().QueueAnswer(0);
    window->OnChangeToAnimationMode(false);
    EXPECT_EQ(Messages().Texts(), QStringList{kModeQuestion});
    EXPECT_EQ(library->GetPlayMode(), PlayModeAnimation);
    EXPECT_EQ(window->GetEmulatorFabric(), nullptr);
}
