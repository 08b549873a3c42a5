/*
 * Checks the table that maps an edit mode number to the function making its 2D window tool, first
 * by direct calls and then through the editor's mode switch. A fake window hosted by a recording
 * main frame supplies the camera to compare against. Makers and editor hooks are static state, so
 * each test ends by clearing what it set.
 */
#include <gtest/gtest.h>

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// Keeps the camera pointer it was built with, without owning it, so a test can read back what the
// maker received.
class CameraTool : public PatternWindowAction {
public:
    explicit CameraTool(Camera* camera) : camera(camera) {}
    Camera* camera;
};

} // namespace

// A registered mode makes its tool with the mode set and the active 2D
// camera; any other mode makes none.
TEST(PatternWindowModeToolFactory, MakesTheRegisteredToolOfAMode)
{
    Fake2DWindow window;
    RecordingMainFrame frame;
    frame.Set2DWindowHost(&window);
    Library::GetInstance()->SetMainFrame(&frame);

    PatternWindowModeToolFactory::Register(
        69, [](int16_t, PatternEditor*, Camera* camera) { return std::make_unique<CameraTool>(camera); });
    EXPECT_TRUE(PatternWindowModeToolFactory::HasTool(69));
    std::unique_ptr<PatternWindowAction> tool = PatternWindowModeToolFactory::Create(69, nullptr);
    ASSERT_NE(tool, nullptr);
    // The maker ignores its mode argument, so the 69 has to be set outside it.
    EXPECT_EQ(tool->GetMode(), 69);
    EXPECT_EQ(static_cast<CameraTool*>(tool.get())->camera, window.GetActive2DCamera());
    EXPECT_EQ(PatternWindowModeToolFactory::Create(21, nullptr), nullptr);

    // An empty function takes the mode out again: Create then returns null instead of calling it.
    PatternWindowModeToolFactory::Register(69, {});
    EXPECT_FALSE(PatternWindowModeToolFactory::HasTool(69));
    EXPECT_EQ(PatternWindowModeToolFactory::Create(69, nullptr), nullptr);
    Library::GetInstance()->SetMainFrame(nullptr);
    PatternWindowModeToolFactory::Clear();
}

// Installed, the factory is the editor's maker of mode tools: the switch to a
// registered mode makes its tool, the next switch ends it, and the editor's
// other window hooks stay.
TEST(PatternWindowModeToolFactory, TheModeSwitchMakesTheRegisteredTool)
{
    Fake2DWindow window;
    RecordingMainFrame frame;
    frame.Set2DWindowHost(&window);
    int redraws = 0;
    PatternEditor::EditModeWindowHooks hooks;
    hooks.redraw2D = [&redraws] { ++redraws; };
    PatternEditor::SetEditModeWindowHooks(std::move(hooks));
    // Installing after the hooks are set lets the redraw count below show that redraw2D survived.
    PatternWindowModeToolFactory::InstallInPatternEditor();
    PatternWindowModeToolFactory::Register(
        69, [](int16_t, PatternEditor*, Camera* camera) { return std::make_unique<CameraTool>(camera); });

    {
        // The inner scope destroys the editor while the hooks and makers still exist.
        PatternEditor editor;
        EXPECT_EQ(editor.GetCompanionTool(), nullptr);
        editor.SetEditMode(69, false, false);
        ASSERT_NE(editor.GetCompanionTool(), nullptr);
        EXPECT_EQ(editor.GetCompanionTool()->GetMode(), 69);
        EXPECT_EQ(static_cast<CameraTool*>(editor.GetCompanionTool())->camera, window.GetActive2DCamera());
        editor.CancelCurrentTool();
        EXPECT_EQ(redraws, 1);
        editor.SetEditMode(21, false, false);
        EXPECT_EQ(editor.GetCompanionTool(), nullptr);
    }
    // The redraw hook refers to a local counter, so it must go before the test returns.
    PatternEditor::SetEditModeWindowHooks({});
    PatternWindowModeToolFactory::Clear();
}
