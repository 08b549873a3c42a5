#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include <omp.h>

#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/RenderProperties.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/Editing3DProperties.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "support/FakePatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::CastFakePatternEditor;
using QuilvanixTest::ExpectAssertions;
using QuilvanixTest::FakePatternEditor;

namespace {

// The main window as far as the command-action lookup and the property
// editor are concerned.
class FakeMainFrame : public MainFrameBase {
public:
    bool Is2DViewFocused() const override { return focus2D; }
    bool Is3DViewFocused() const override { return focus3D; }
    bool IsActionChecked(int action) const override { return checked.count(action) != 0; }
    void ShowItemProperties(Element* element) override { shown.push_back(element); }

    bool focus2D = false;
    bool focus3D = false;
    std::set<int> checked;
    std::vector<Element*> shown;
};

// A pattern editor with a 2D edit mode.
class ModePatternEditor : public FakePatternEditor {
public:
    int mode = 0;
};

int FakeEditMode(PatternEditor* editor)
{
    return static_cast<ModePatternEditor*>(reinterpret_cast<Element*>(editor))->mode;
}

class SkinController : public Controller {
public:
    explicit SkinController(bool animated) : animated(animated) { SetType(ELEMENT_SKIN_CONTROLLER); }
    bool IsAnimated() const override { return animated; }
    bool animated;
};

} // namespace

TEST(LibraryState, IsMadeWithHalfTheProcessorsAndItsStartingState)
{
    Library* library = Library::GetInstance();
    const unsigned expected = std::max(static_cast<unsigned>(omp_get_num_procs()) / 2, 1u);
    EXPECT_EQ(library->GetSimulationProperties().GetThreadCount(), expected);
    // The second call makes nothing and sets nothing.
    library->SetSimulationThreadCount(1);
    EXPECT_EQ(Library::GetInstance(), library);
    EXPECT_EQ(library->GetSimulationProperties().GetThreadCount(), 1u);

    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    EXPECT_EQ(library->GetCurrent3DTool(), 0);
    EXPECT_EQ(library->GetSimulationQuality(), 0);
    EXPECT_EQ(library->GetCurrentUnitRef(), 4);
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Normal");
    EXPECT_EQ(library->GetSecondSimulationProperties().GetPresetName(), "Normal");
    EXPECT_EQ(library->GetRenderProperties().GetName(), "Render Property");
    EXPECT_EQ(library->GetEditing3DProperties().GetName(), "3D Editing Property");
    EXPECT_TRUE(library->GetControllers().empty());
    EXPECT_TRUE(library->GetControllers().OwnsItems());
    EXPECT_EQ(library->GetWindController(), nullptr);
    ASSERT_NE(library->GetAnimationController(), nullptr);
    EXPECT_NE(library->GetSceneAnimation(), nullptr);
    EXPECT_EQ(library->GetAnimationController()->GetInstanceCount(), 0u);
    EXPECT_EQ(library->GetCurrentAction(), 0);
    EXPECT_EQ(library->GetCurrentCommandAction(), 0);
    EXPECT_TRUE(library->IsMessageBoxEnabled());
    EXPECT_TRUE(library->IsViewDrawingEnabled());
    EXPECT_TRUE(library->IsSmartPanningEnabled());
    EXPECT_TRUE(library->GetWidgetResizing());
    EXPECT_FALSE(library->IsPopupOpen());
    EXPECT_FALSE(library->GetPlacementFlag());
    EXPECT_FALSE(library->GetRenderFlag2D());
    EXPECT_FALSE(library->GetMultiViewCaptureClipboardCopy());
    EXPECT_EQ(library->GetScreenNumber(), -1);
    EXPECT_EQ(library->GetStyleImportMode(), 0);
    EXPECT_EQ(library->GetAutoSaveInterval(), 3.0);
    EXPECT_EQ(library->GetSeamStitchChanges(), 0);
    EXPECT_FALSE(library->HasAnimatedSkin());
    EXPECT_FALSE(Library::HasCurrentGLContext());
}

TEST(LibraryState, ToolTestsFollowTheToolNumber)
{
    using Test = bool (Library::*)() const;
    struct Row {
        const char* name;
        Test test;
        std::vector<int> tools;
    };
    const Row rows[] = {
        {"SelectOrPin", &Library::IsSelectOrPinTool, {16, 17, 18, 19}},
        {"Selection", &Library::IsSelectionTool, {16, 17}},
        {"Pin", &Library::IsPinTool, {18, 19}},
        {"LineTack", &Library::IsLineTackTool, {26, 27, 28}},
        {"LineTackOnPattern", &Library::IsLineTackOnPatternTool, {26}},
        {"LineTackOnAvatar", &Library::IsLineTackOnAvatarTool, {27}},
        {"EditLineTack", &Library::IsEditLineTackTool, {28}},
        {"Button", &Library::IsButtonTool, {29, 30, 31, 32}},
        {"CutLine", &Library::IsCutLineTool, {39, 40, 41, 42, 43}},
        {"CutLineOnPattern", &Library::IsCutLineOnPatternTool, {39, 41}},
        {"CutLineOnAvatar", &Library::IsCutLineOnAvatarTool, {40, 42}},
        {"Flattening", &Library::IsFlatteningTool, {44}},
    };
    Library* library = Library::GetInstance();
    for (int tool = -20; tool <= 60; ++tool) {
        library->SetCurrent3DTool(tool);
        for (const Row& row : rows) {
            const bool expected = std::find(row.tools.begin(), row.tools.end(), tool) != row.tools.end();
            EXPECT_EQ((library->*row.test)(), expected) << row.name << " with tool " << tool;
        }
    }
    library->SetCurrent3DTool(std::numeric_limits<int>::min() + 17);
    EXPECT_FALSE(library->IsSelectionTool());
}

TEST(LibraryState, ModeTests)
{
    Library* library = Library::GetInstance();
    library->SetPlayMode(PlayModeUVEditor);
    EXPECT_TRUE(library->IsPlacementOrUVEditorMode());
    EXPECT_TRUE(library->IsUVEditorMode());
    EXPECT_FALSE(library->IsPlacementOnFabricMode());

    library->SetPlayMode(PlayModePlacementOnFabric);
    EXPECT_TRUE(library->IsPlacementOnFabricMode());
    EXPECT_TRUE(library->IsPlacementOrUVEditorMode());
    EXPECT_FALSE(library->IsPlacementSnapshot());
    library->SetPlacementFlag(true);
    EXPECT_TRUE(library->IsPlacementSnapshot());

    library->SetPlayMode(PlayModeSimulation);
    EXPECT_FALSE(library->IsPlacementSnapshot());
    EXPECT_FALSE(library->IsPlacementOrUVEditorMode());
}

TEST(LibraryState, FeatureSwitchesOutsideTheTableAreOff)
{
    Library* library = Library::GetInstance();
    library->InitPlugIns(1);
    EXPECT_TRUE(library->IsPlugInEnabled(0));
    EXPECT_TRUE(library->IsPlugInEnabled(121));
    EXPECT_FALSE(library->IsPlugInEnabled(-1));
    EXPECT_FALSE(library->IsPlugInEnabled(122));
    Library::DestroyInstance();

    library = Library::GetInstance();
    library->InitPlugIns(0);
    for (int n = -1; n <= 122; ++n)
        EXPECT_FALSE(library->IsPlugInEnabled(n)) << n;
}

TEST(LibraryState, TheCommandActionDependsOnTheFocusedView)
{
    Library* library = Library::GetInstance();
    FakeMainFrame frame;
    library->SetMainFrame(&frame);

    // 2D focus without a pattern editor: mode 9, which has no entry and no
    // 3D counterpart.
    frame.focus2D = true;
    library->SetToolAction(16, 1);
    EXPECT_EQ(library->GetCurrentCommandAction(), 0);
    library->SetModeAction(9, 2);
    EXPECT_EQ(library->GetCurrentCommandAction(), 2);

    // With a pattern editor its mode counts; a selecting mode without its
    // own action falls back to the 3D tool that mirrors it.
    ModePatternEditor patternEditor;
    ModePatternEditor* editor = &patternEditor;
    library->GetDocumentRoot().AddChild(editor);
    SetPatternEditorCast(CastFakePatternEditor);
    SetPatternEditorModeQuery(FakeEditMode);
    editor->mode = 35;
    EXPECT_EQ(library->GetCurrentCommandAction(), 1);
    library->SetModeAction(35, 3);
    EXPECT_EQ(library->GetCurrentCommandAction(), 3);
    editor->mode = 48; // mirrors tool 31, which has no action
    EXPECT_EQ(library->GetCurrentCommandAction(), 0);
    SetPatternEditorModeQuery(nullptr);
    SetPatternEditorCast(nullptr);

    // 3D focus: the current tool's action.
    frame.focus2D = false;
    frame.focus3D = true;
    library->SetCurrent3DTool(16);
    EXPECT_EQ(library->GetCurrentCommandAction(), 1);
    library->SetCurrent3DTool(44);
    library->SetToolAction(16, 0);
    EXPECT_EQ(library->GetCurrentCommandAction(), 0);
    // A current tool without an action: the first checked action in tool
    // order, as the window answers for it.
    library->SetToolAction(25, 5);
    library->SetToolAction(20, 6);
    frame.checked = {5};
    EXPECT_EQ(library->GetCurrentCommandAction(), 5);
    frame.checked = {5, 6};
    EXPECT_EQ(library->GetCurrentCommandAction(), 6);
    frame.checked.clear();

    // Neither view focused, or no main frame.
    frame.focus3D = false;
    EXPECT_EQ(library->GetCurrentCommandAction(), 0);
    library->SetMainFrame(nullptr);
    frame.focus2D = true;
    EXPECT_EQ(library->GetCurrentCommandAction(), 0);
}

TEST(LibraryState, TheGizmoKeyFollowsTheStoredGizmoType)
{
    Library* library = Library::GetInstance();
    library->SetKeyHeld(Qt::Key_P, true);
    EXPECT_TRUE(library->IsGizmoKeyHeld()); // nothing stored: divided, 'P'
    SetSettingValue("preference", "Etc/GizmoType", "Unified");
    EXPECT_FALSE(library->IsGizmoKeyHeld());
    library->SetKeyHeld(Qt::Key_W, true);
    EXPECT_TRUE(library->IsGizmoKeyHeld());
    SetSettingValue("preference", "Etc/GizmoType", "Divided");
    library->SetKeyHeld(Qt::Key_P, false);
    EXPECT_FALSE(library->IsGizmoKeyHeld());
    EXPECT_FALSE(library->IsKeyHeld(Qt::Key_Q));
}

TEST(LibraryState, PlainValuesKeepTheirRanges)
{
    Library* library = Library::GetInstance();
    struct Case {
        double given;
        double stored;
    };
    const Case intervals[] = {{0.1, 0.5}, {75.0, 60.0}, {30.0, 30.0}, {0.5, 0.5}, {60.0, 60.0}};
    for (const Case& c : intervals) {
        library->SetAutoSaveInterval(c.given);
        EXPECT_EQ(library->GetAutoSaveInterval(), c.stored) << c.given;
    }
    // Not a number: refused, the interval stays.
    library->SetAutoSaveInterval(std::nan(""));
    EXPECT_EQ(library->GetAutoSaveInterval(), 60.0);
    library->SetAutoSaveInterval(std::numeric_limits<double>::infinity());
    EXPECT_EQ(library->GetAutoSaveInterval(), 60.0);

    EXPECT_EQ(library->NextFolderNumber(), 1000);
    EXPECT_EQ(library->NextFolderNumber(), 1001);
    EXPECT_EQ(library->NextTextureFileNumber(), 1);
    EXPECT_EQ(library->NextTextureFileNumber(), 2);
    EXPECT_EQ(library->NextTextureFileNumber(), 3);

    library->CountSeamStitchChange();
    library->CountSeamStitchChange();
    EXPECT_EQ(library->GetSeamStitchChanges(), 2);
    library->ResetSeamStitchChanges();
    EXPECT_EQ(library->GetSeamStitchChanges(), 0);

    library->SetStyleImportMode(1);
    library->ClearStyleImportMode();
    EXPECT_EQ(library->GetStyleImportMode(), 0);

    // The alternative names reach the same flags.
    library->SetViewDrawingEnabled(false);
    EXPECT_FALSE(library->IsViewInteractionEnabled());
    library->SetMessageBoxEnabled(false);
    EXPECT_FALSE(library->AreMessageBoxesEnabled());
    library->SetScreenNumber(3);
    EXPECT_EQ(library->GetLastScreenNumber(), 3);
}

TEST(LibraryState, TheUnitStepOfEachLengthUnit)
{
    Library* library = Library::GetInstance();
    const std::pair<int, float> steps[] = {{2, 0.001f}, {3, 0.01f}, {4, 0.1f}};
    for (const auto& [unit, step] : steps) {
        library->SetUnitCode(unit);
        EXPECT_EQ(library->GetUnitStep(), step) << unit;
    }
    for (const int unit : {0, 1, 5}) {
        library->SetUnitCode(unit);
        ExpectAssertions guard;
        EXPECT_EQ(library->GetUnitStep(), 0.0f);
        EXPECT_EQ(guard.Count(), 1) << unit;
    }
}

TEST(LibraryState, AnAnimatedSkinIsFoundAmongTheControllers)
{
    Library* library = Library::GetInstance();
    library->GetControllers().push_back(new SkinController(false));
    library->GetControllers().push_back(nullptr);
    EXPECT_FALSE(library->HasAnimatedSkin());
    auto* other = new SkinController(true);
    other->SetType(ELEMENT_CLOTH_CONTROLLER);
    library->GetControllers().push_back(other);
    EXPECT_FALSE(library->HasAnimatedSkin());
    library->GetControllers().push_back(new SkinController(true));
    EXPECT_TRUE(library->HasAnimatedSkin());
}

TEST(LibraryState, SimulationPresetsAreFoundByNameAndAppliedWithinRange)
{
    Library* library = Library::GetInstance();
    auto& presets = library->GetSimulationPresets();
    EXPECT_EQ(library->FindSimulationPreset("Complete"), -1);
    for (const char* name : {"Normal", "Custom", "Complete", "Custom"}) {
        presets.push_back(std::make_unique<SimulationProperties>());
        presets.back()->SetPresetName(name);
    }
    EXPECT_EQ(library->FindSimulationPreset("Complete"), 2);
    EXPECT_EQ(library->FindSimulationPreset("Nonlinear"), 3);

    SimulationProperties& document = library->GetSimulationProperties();
    const unsigned documentId = document.GetID();
    const unsigned threads = document.SetThreadCount(1);
    SimulationProperties wild;
    wild.SetPresetName("Wild");
    wild.SetTimeStep(std::nanf(""));
    wild.SetSubStepCount(500);
    wild.GetSolverParameters().uiCGIterationCount = 0;
    wild.GetSolverParameters().uiSelfColIterationCount = 9;
    wild.SetAirDamping(3.0f);
    library->ApplySimulationPreset(wild);
    EXPECT_EQ(document.GetID(), documentId);
    EXPECT_EQ(document.GetPresetName(), "Wild");
    EXPECT_EQ(document.GetTimeStep(), 0.001f);
    EXPECT_EQ(document.GetSubStepCount(), 50u);
    EXPECT_EQ(document.GetCGIterationCount(), 1u);
    EXPECT_EQ(document.GetSelfCollisionIterationCount(), 5u);
    EXPECT_EQ(document.GetAirDamping(), 3.0f);
    EXPECT_EQ(document.GetThreadCount(), threads);

    wild.SetSubStepCount(0);
    wild.SetTimeStep(0.0001f);
    library->ApplySimulationPreset(wild);
    EXPECT_EQ(document.GetSubStepCount(), 1u);
    EXPECT_EQ(document.GetTimeStep(), 0.001f);
}

TEST(LibraryState, SelectingTheCompleteSimulationAppliesItsPresetAndShowsTheRecord)
{
    Library* library = Library::GetInstance();
    // Without the preset and without a window only the quality changes.
    library->SelectCompleteSimulation();
    EXPECT_EQ(library->GetSimulationQuality(), 1);
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Normal");

    auto complete = std::make_unique<SimulationProperties>();
    complete->SetPresetName("Complete");
    complete->SetSubStepCount(5);
    library->GetSimulationPresets().push_back(std::move(complete));
    FakeMainFrame frame;
    library->SetMainFrame(&frame);
    library->SelectCompleteSimulation();
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Complete");
    EXPECT_EQ(library->GetSimulationProperties().GetSubStepCount(), 5u);
    ASSERT_EQ(frame.shown.size(), 1u);
    EXPECT_EQ(frame.shown[0], &library->GetSimulationProperties());
    library->SetMainFrame(nullptr);
}

TEST(LibraryState, HasSelectionAsksEveryRegisteredElement)
{
    Library* library = Library::GetInstance();
    EXPECT_FALSE(library->HasSelection());
    Element element;
    element.Select();
    EXPECT_TRUE(library->HasSelection());
    element.Deselect();
    EXPECT_FALSE(library->HasSelection());
}
