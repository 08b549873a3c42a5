// The pattern editor's starting members, its edit-mode switch and the
// display bits that the switch sets and clears on its own.
#include <cfloat>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// What the window layer was asked by the mode switch.
struct WindowRecord {
    // The tests recognise this start value: mirrored and unmirrored switches are told apart by
    // whether it has been replaced.
    int mode3D = 50;
    std::vector<int> modes3D;
    std::vector<int> pages;
    std::vector<bool> brushPanel;
    int companionResets = 0;
    int redraws = 0;
    int cursorMessagesHidden = 0;
};

// The hooks are set on the class and capture nothing, so they find the running test's record
// through this pointer. It must be set whenever a hook can run, as they use it unchecked.
WindowRecord* record = nullptr;

// A tool that only carries its mode, as the window layer's companion tools
// do here.
class CompanionTool : public PatternWindowAction {
public:
    CompanionTool() : PatternWindowAction(nullptr) {}
};

// The hooks belong to PatternEditor as a class, so they serve each editor made afterwards until
// they are replaced; TearDown puts empty ones in.
void InstallRecordingHooks()
{
    PatternEditor::EditModeWindowHooks hooks;
    // Reads back what the setter below stored, so the editor sees a 3D window that keeps the mode
    // it was given.
    hooks.get3DEditMode = [] { return record->mode3D; };
    hooks.set3DEditMode = [](int mode, bool) {
        record->mode3D = mode;
        record->modes3D.push_back(mode);
    };
    hooks.showBrushPanel = [](bool show) { record->brushPanel.push_back(show); };
    hooks.showBrowserPage = [](int page) { record->pages.push_back(page); };
    hooks.makeCompanionTool = [](uint16_t mode, PatternEditor*) -> std::unique_ptr<PatternWindowAction> {
        // Two modes are enough to test the life of a tool. For the others the null result leaves
        // the editor without one.
        if (mode != 20 && mode != 66)
            return nullptr;
        auto tool = std::make_unique<CompanionTool>();
        tool->SetMode(mode);
        return tool;
    };
    hooks.resetCompanionTool = [](PatternWindowAction*) { ++record->companionResets; };
    hooks.redraw2D = [] { ++record->redraws; };
    hooks.hideCursorMessage = [] { ++record->cursorMessagesHidden; };
    PatternEditor::SetEditModeWindowHooks(std::move(hooks));
}

// An editor made over a 2D view, with the window hooks recording.
class PatternEditorEditModeTest : public QuilvanixTest::PatternMeshTest {
protected:
    // The order matters: the record and hooks must be in place before the editor is made, since
    // making it can already call them, and the window must be known to the frame for the editor to
    // start in mode 21.
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        record = &window3D;
        InstallRecordingHooks();
        SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
        SetPatternEditorModeQuery([](PatternEditor* editor) -> int { return editor->GetEditMode(); });
        // Without a 2D window the editor would start in mode -1 and ignore switches, as the test
        // without a view shows.
        frame.Set2DWindowHost(&window);
        editor = std::make_unique<PatternEditor>();
        // Wiped after the editor is made, so that the tests count just what their own switches
        // cause.
        window3D = WindowRecord{};
    }
    // The hooks are removed before the record pointer is cleared, because they would otherwise
    // write through null.
    void TearDown() override
    {
        patterns.clear();
        editor.reset();
        PatternEditor::SetEditModeWindowHooks({});
        SetPatternEditorModeQuery(nullptr);
        record = nullptr;
    }

    // Adds a 10 by 10 square with its left edge at x. The editor's list and its children get the
    // bare pointer, while the fixture's vector keeps the ownership.
    Pattern* AddPattern(float x)
    {
        patterns.push_back(std::make_unique<Pattern>(Rect(x, 0, x + 10, 10)));
        editor->GetPatterns().push_back(patterns.back().get());
        editor->AddChild(patterns.back().get());
        return patterns.back().get();
    }

    // Through the given modes, from the starting mode 21.
    void Switch(const std::vector<uint16_t>& modes, bool mirror = false)
    {
        // The last argument is the one that keeps the browser panel as it is; false lets the page
        // follow the mode.
        for (uint16_t mode : modes)
            editor->SetEditMode(mode, mirror, false);
    }

    WindowRecord window3D;
    RecordingMainFrame frame;
    Fake2DWindow window;
    std::unique_ptr<PatternEditor> editor;
    std::vector<std::unique_ptr<Pattern>> patterns;
};

TEST_F(PatternEditorEditModeTest, ANewEditorStartsInTransformPatternWithItsDefaults)
{
    EXPECT_EQ(editor->GetEditMode(), 21);
    EXPECT_EQ(editor->GetCurrentStackPosition(), -1);
    EXPECT_EQ(editor->GetSynchronizedPosition(), -1);
    EXPECT_EQ(editor->GetName(), QStringLiteral("2D Pattern Design"));
    EXPECT_TRUE(editor->GetDisplayFlags() & 0x1000000u);
    EXPECT_EQ(editor->GetReturnModeAfterPlacing(), 9);
    EXPECT_EQ(editor->GetReturnModeAfterAxis(), 9);
    EXPECT_EQ(editor->GetAxisState(), 256);
    EXPECT_FALSE(editor->IsUVGuideLocked());
    EXPECT_FALSE(editor->GetUVGuideFlag());
    // An empty box is turned inside out, so that the first point put into it becomes both minimum
    // and maximum: with x = 3, min(FLT_MAX, 3) and max(-FLT_MAX, 3) both give 3.
    const BoundingRectangle& box = *editor->GetUVGuideBox();
    EXPECT_EQ(box.GetMin().x, FLT_MAX);
    EXPECT_EQ(box.GetMin().y, FLT_MAX);
    EXPECT_EQ(box.GetMax().x, -FLT_MAX);
    EXPECT_EQ(box.GetMax().y, -FLT_MAX);
    EXPECT_EQ(editor->GetStoredAvatarId(), QStringLiteral("NULL"));
    EXPECT_EQ(editor->GetStoredPelvisId(), -1);
    EXPECT_EQ(editor->GetCompanionTool(), nullptr);
}

TEST(PatternEditorEditMode, WithoutAViewTheSwitchDoesNothing)
{
    // A plain TEST without the fixture, so the frame has no 2D window when the editor is made.
    RecordingMainFrame frame;
    PatternEditor editor;
    EXPECT_EQ(editor.GetEditMode(), -1);
    EXPECT_EQ(editor.GetDisplayFlags(), 0xBF07FED5u);
    // With a view, mode 53 would switch on 0x400000. The flags 0xBF07FED5 don't contain that bit,
    // so the comparison below would notice it.
    editor.SetEditMode(53, true, false);
    EXPECT_EQ(editor.GetEditMode(), -1);
    EXPECT_EQ(editor.GetDisplayFlags(), 0xBF07FED5u);
    EXPECT_EQ(editor.GetAutoDisplayFlags(), 0u);
}

TEST_F(PatternEditorEditModeTest, TheModeSequencesSetAndClearTheAutomaticDisplayBits)
{
    struct Case {
        const char* name;
        // Bits set or cleared before the switches, in the role of the user's own choice. The
        // switch has to tell them from the bits it turned on by itself.
        uint32_t userOn;
        // The flags of an editor without a view, 0xBF07FED5, already hold 0x20000000, 0x80 and
        // 0x1, so a case that wants to see the switch turn one of them on must clear it here
        // first.
        uint32_t userOff;
        std::vector<uint16_t> modes;
        // All of these bits must be set at the end, and none of those in off. Bits in neither mask
        // are not checked, so a case names just the ones it is about.
        uint32_t on;
        uint32_t off;
    };
    const std::vector<Case> cases = {
        {"puckering shows puckering", 0, 0, {53}, 0x400000, 0x200000},
        {"on to sewing swaps it for seam lines", 0, 0, {53, 5}, 0x200000, 0x400000},
        {"back to transform clears both", 0, 0, {53, 5, 21}, 0, 0x600000},
        {"seam-line puckering shows seam lines too", 0, 0, {55}, 0x600000, 0},
        {"seam-line stitching shows stitches and seam lines", 0, 0, {33}, 0x300000, 0},
        {"leaving stitching hides the stitches", 0, 0, {29, 21}, 0, 0x100000},
        {"pleats sewing shows seam lines", 0, 0, {52}, 0x200000, 0},
        {"a seam-line bit the user set survives puckering", 0x200000, 0, {53, 21}, 0x200000, 0x400000},
        {"seam allowance mode shows it", 0, 0x20000000, {68}, 0x20000000, 0},
        {"and takes it away again", 0, 0x20000000, {68, 21}, 0, 0x20000000},
        {"a seam allowance the user showed stays", 0, 0, {68, 21}, 0x20000000, 0},
        {"grain line shows texture and grain", 0, 0x1, {39}, 0x101, 0xC},
        {"leaving grain line hides both", 0, 0x1, {39, 21}, 0x4, 0x109},
        {"notch mode shows notches", 0, 0x80, {69}, 0x80, 0},
        {"sewing hides what notch mode showed", 0, 0x80, {69, 5}, 0x200000, 0x80},
        {"notches the user showed stay", 0, 0, {69, 21}, 0x80, 0},
        {"creation modes show the creation bits and points", 0, 0, {0}, 0x80C, 0},
        {"edit pattern shows points without creation", 0, 0, {9}, 0x804, 0x8},
        {"transform pattern shows no points", 0, 0, {0, 21}, 0x4, 0x808},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroyed first, since the assignment alone would build the new editor while the old one
        // still lives. A fresh editor also carries no automatic bits over from the case before.
        editor.reset();
        editor = std::make_unique<PatternEditor>();
        editor->SetDisplayFlagBits(c.userOn);
        editor->ClearDisplayFlags(c.userOff);
        // With 0x200000 set by the user, {53, 21} adds 0x400000 and takes away that bit alone. In
        // {53, 5, 21} the switch turned on 0x200000 itself, so there it goes as well.
        Switch(c.modes);
        const uint32_t flags = editor->GetDisplayFlags();
        EXPECT_EQ(flags & c.on, c.on);
        EXPECT_EQ(flags & c.off, 0u);
        EXPECT_TRUE(flags & 0x1000000u);
    }
}

TEST_F(PatternEditorEditModeTest, SwitchingToTheCurrentModeDoesNothing)
{
    Switch({66}, true);
    // After the real switch its traces are wiped: the recorded 3D modes, the display bit and the
    // pending box reset. Whatever the repeated call did would show up again.
    window3D.modes3D.clear();
    editor->ClearDisplayFlags(0x1000000u);
    editor->SetTransformBoxResetPending(false);
    editor->SetEditMode(66, true, false);
    EXPECT_TRUE(window3D.modes3D.empty());
    EXPECT_FALSE(editor->GetDisplayFlags() & 0x1000000u);
    // The tool of the mode survives too, so a gesture in progress is not lost by choosing the same
    // mode again.
    EXPECT_NE(editor->GetCompanionTool(), nullptr);
    Switch({9, 21});
    // A real change of mode asks for the box reset again.
    EXPECT_TRUE(editor->IsTransformBoxResetPending());
}

TEST_F(PatternEditorEditModeTest, PlacingRemembersWhereItCameFromAndCancelReturnsThere)
{
    Switch({9, 19});
    EXPECT_EQ(editor->GetReturnModeAfterPlacing(), 9);
    EXPECT_TRUE(editor->IsPlacingPreviewOn());
    Switch({16, 59, 19});
    // The way was 16, 59, 19. Going from 59 to 19 does not overwrite the remembered mode,
    // otherwise cancelling would lead back to 59 and never out of placing.
    EXPECT_EQ(editor->GetReturnModeAfterPlacing(), 16);
    Switch({59});
    editor->GetCopiedPatternList().push_back(new Pattern(Rect(0, 0, 10, 10)));
    editor->CancelCurrentTool();
    EXPECT_TRUE(editor->GetCopiedPatternList().empty());
    // Cancelling in 59 drops the copied patterns and goes to the remembered 16, with one redraw.
    EXPECT_EQ(editor->GetEditMode(), 16);
    EXPECT_EQ(window3D.redraws, 1);
}

TEST_F(PatternEditorEditModeTest, TheFirstSwitchWithoutAToolKeepsTemporariesAndReturnMode)
{
    // These switches leave 16 as the remembered mode and 21 as the current one, so an overwritten
    // value would differ.
    Switch({16, 19, 21});
    window.SetTool(nullptr);
    // Put in after the tool is gone, so that the next switch is the first one that could throw it
    // away.
    editor->GetModeTemporaries(0).push_back(std::make_unique<Element>());
    editor->SetEditMode(61, false, false);
    EXPECT_EQ(editor->GetReturnModeAfterPlacing(), 16);
    EXPECT_EQ(editor->GetModeTemporaries(0).size(), 1u);
}

TEST_F(PatternEditorEditModeTest, TackModesMirrorTheThreeDWindow)
{
    // With the mirror flag, mode 66 puts the 3D window into 25, mode 67 into 23, and going back to
    // 21 into 0.
    Switch({66}, true);
    EXPECT_EQ(window3D.mode3D, 25);
    Switch({67}, true);
    EXPECT_EQ(window3D.mode3D, 23);
    Switch({21}, true);
    EXPECT_EQ(window3D.mode3D, 0);
    // Without the mirror flag the 3D window is left alone.
    Switch({66, 21});
    EXPECT_EQ(window3D.mode3D, 0);
    // Mode 15 sets the 3D window even without the mirror flag. Leaving it gives 50, not the 0 that
    // was there before.
    Switch({15});
    EXPECT_EQ(window3D.mode3D, 15);
    Switch({21});
    EXPECT_EQ(window3D.mode3D, 50);
}

TEST_F(PatternEditorEditModeTest, TheUVGuideModeTurnsItsDisplayOffOnlyWhenItTurnedItOn)
{
    // The mode turns the guide on, going to 5 still keeps it, and 21 turns it off.
    Switch({50});
    EXPECT_TRUE(editor->GetUVGuideFlag());
    Switch({5});
    EXPECT_TRUE(editor->GetUVGuideFlag());
    Switch({21});
    EXPECT_FALSE(editor->GetUVGuideFlag());
    // Now the guide is on before mode 50 is entered, so the switch did not turn it on and must
    // leave it on at the end.
    editor->SetShowUVGuide(true);
    Switch({50, 21});
    EXPECT_TRUE(editor->GetUVGuideFlag());
}

TEST_F(PatternEditorEditModeTest, AxisPickingReturnsAndClearsItsMarks)
{
    Pattern* pattern = AddPattern(0);
    Line* line = pattern->GetLineList().front();
    Switch({9, 62});
    EXPECT_EQ(editor->GetReturnModeAfterAxis(), 9);
    // The three marks are set by hand as a pick would leave them: on the line, in the list and as
    // the picked line. Cancelling must clear each, or the line would stay marked after the mode is
    // left.
    line->SetAxisMark(true);
    editor->GetAxisLines().push_back(line);
    editor->SetPickedAxisLine(line);
    editor->CancelCurrentTool();
    EXPECT_EQ(editor->GetEditMode(), 9);
    EXPECT_FALSE(line->GetAxisMark());
    EXPECT_TRUE(editor->GetAxisLines().empty());
    EXPECT_EQ(editor->GetPickedAxisLine(), nullptr);
    EXPECT_EQ(window3D.cursorMessagesHidden, 1);
}

TEST_F(PatternEditorEditModeTest, TheBrowserPageFollowsTheModeUnlessThePanelIsKept)
{
    Switch({5, 29, 53, 72, 45, 21});
    // Six switches give five pages, so one of these modes asks for no page at all.
    EXPECT_EQ(window3D.pages, (std::vector<int>{1, 1, 2, 3, 0}));
    // The last argument keeps the panel, so the number of recorded pages stays at five.
    editor->SetEditMode(11, false, true);
    EXPECT_EQ(window3D.pages.size(), 5u);
}

TEST_F(PatternEditorEditModeTest, CompanionToolsLiveUntilTheNextSwitch)
{
    Switch({20});
    ASSERT_NE(editor->GetCompanionTool(), nullptr);
    EXPECT_EQ(editor->GetCompanionTool()->GetMode(), 20);
    // The switch to 66 replaces the tool of mode 20, so the reset below goes to the new one.
    Switch({66});
    editor->CancelCurrentTool();
    EXPECT_EQ(window3D.companionResets, 1);
    Switch({21});
    EXPECT_EQ(editor->GetCompanionTool(), nullptr);
}

namespace {

// A mode tool with a gesture that Undo must not cut through.
class PendingTool : public PatternWindowAction {
public:
    // Counts the call but leaves the pending state alone, so the test decides when the gesture
    // ends.
    void Reset() override { ++resets; }
    bool HasPendingEdit() const override { return pending; }
    int resets = 0;
    bool pending = true;
};

} // namespace

// Without a window's own reset, Escape resets the mode tool itself; Undo
// asks the tool about its gesture only in the modes that cancel through it.
TEST_F(PatternEditorEditModeTest, EscapeAndUndoAskTheModeToolInItsModes)
{
    // Starts from the recording hooks and changes two of them, so the 3D mode, pages and redraws
    // are still recorded.
    PatternEditor::EditModeWindowHooks hooks = PatternEditor::GetEditModeWindowHooks();
    hooks.resetCompanionTool = nullptr;
    hooks.makeCompanionTool = [](uint16_t, PatternEditor*) -> std::unique_ptr<PatternWindowAction> {
        return std::make_unique<PendingTool>();
    };
    PatternEditor::SetEditModeWindowHooks(std::move(hooks));
    Switch({69});
    auto* tool = dynamic_cast<PendingTool*>(editor->GetCompanionTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(editor->HasPendingToolEdit());
    editor->CancelCurrentTool();
    EXPECT_EQ(tool->resets, 1);
    // In mode 69 the answer follows the tool: true while its gesture is open, false now.
    tool->pending = false;
    EXPECT_FALSE(editor->HasPendingToolEdit());
    // Mode 20 has a tool, but Escape and Undo are the editor's there.
    Switch({20});
    tool = dynamic_cast<PendingTool*>(editor->GetCompanionTool());
    ASSERT_NE(tool, nullptr);
    // The new tool starts with an open gesture, so false can't come from the tool; the editor
    // doesn't ask it in this mode.
    EXPECT_FALSE(editor->HasPendingToolEdit());
    editor->CancelCurrentTool();
    EXPECT_EQ(tool->resets, 0);
}

namespace {

// A mode tool that counts the keys it is given.
class KeyTool : public PatternWindowAction {
public:
    void KeyPress(QKeyEvent* /*event*/, int& cursorId) override
    {
        ++presses;
        // A value the test can find again: it shows that the caller's cursor is passed through to
        // the tool. The release leaves the cursor alone.
        cursorId = 5;
    }
    void KeyRelease(QKeyEvent* /*event*/, int& /*cursorId*/) override { ++releases; }
    void SelectAll() override { ++selects; }
    int presses = 0;
    int releases = 0;
    int selects = 0;
};

} // namespace

// Which modes offer the keys and Select All to their tool, and whether the
// window's own handling follows.
TEST_F(PatternEditorEditModeTest, KeysAndSelectAllReachTheModeToolOfTheModesThatTakeThem)
{
    PatternEditor::EditModeWindowHooks hooks = PatternEditor::GetEditModeWindowHooks();
    // A tool for any mode, so the differences between the rows come from the editor alone.
    hooks.makeCompanionTool = [](uint16_t, PatternEditor*) -> std::unique_ptr<PatternWindowAction> {
        return std::make_unique<KeyTool>();
    };
    PatternEditor::SetEditModeWindowHooks(std::move(hooks));
    // For example, in mode 20 the tool takes the press for itself but is not offered the release,
    // while in 35 it sees both and the window still handles them.
    const struct {
        uint16_t mode;
        int pressed; // 0 not offered, 1 offered then the window's, 2 the tool's alone
        int released;
        bool selectsAll;
    } rows[] = {{35, 1, 1, false}, {38, 1, 1, false}, {45, 1, 1, true},  {64, 1, 1, true}, {20, 2, 0, true},
                {71, 2, 1, true},  {72, 2, 2, false}, {77, 2, 0, false}, {69, 0, 0, true}, {66, 0, 0, true},
                {34, 0, 0, true},  {21, 0, 0, false}, {39, 0, 0, false}};
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    for (const auto& row : rows) {
        // No mode follows itself in the rows, so each switch is a real one and makes a new tool
        // whose counters start at 0.
        Switch({row.mode});
        auto* tool = dynamic_cast<KeyTool*>(editor->GetCompanionTool());
        ASSERT_NE(tool, nullptr) << row.mode;
        int cursor = 0;
        // True means that the window must not handle the key any more. A tool that was merely
        // offered the key counts the press and sets the cursor, but the result stays false.
        EXPECT_EQ(editor->ModeToolKeyPress(&press, cursor), row.pressed == 2) << row.mode;
        EXPECT_EQ(tool->presses, row.pressed != 0 ? 1 : 0) << row.mode;
        EXPECT_EQ(cursor, row.pressed != 0 ? 5 : 0) << row.mode;
        EXPECT_EQ(editor->ModeToolKeyRelease(&release, cursor), row.released == 2) << row.mode;
        EXPECT_EQ(tool->releases, row.released != 0 ? 1 : 0) << row.mode;
        EXPECT_EQ(editor->ModeToolSelectAll(), row.selectsAll) << row.mode;
        EXPECT_EQ(tool->selects, row.selectsAll ? 1 : 0) << row.mode;
    }
    // Without a tool the window handles the key.
    PatternEditor::SetEditModeWindowHooks({});
    // Leaves the last row's mode and enters 20 with no hook to make a tool. With a tool this mode
    // would take the press.
    Switch({21, 20});
    int cursor = 0;
    EXPECT_FALSE(editor->ModeToolKeyPress(&press, cursor));
}

TEST_F(PatternEditorEditModeTest, TheBrushModesReportTheirPreparationAndShowThePanel)
{
    struct Progress : ProgressManagerBase {
        // Levels nest, so they are counted. The count must be back at 0 after the switch, or the
        // progress display would stay open.
        void BeginLevel(bool) override { ++levels; }
        void EndLevel(bool) override { --levels; }
        bool IsVisible() const override { return levels > 0; }
        void SetProgress(const QString& text, int percent) override
        {
            texts.push_back(text);
            percents.push_back(percent);
        }
        int SetProgressValue(int) override { return 0; }
        bool IsProcessEventsEnabled() const override { return false; }
        void SetDisplayMode(int) override {}
        int levels = 0;
        std::vector<QString> texts;
        std::vector<int> percents;
    } progress;
    Library::GetInstance()->SetProgressManager(&progress);
    // Four patterns make each one a quarter of the work, which gives the 25, 50, 75 and 100 below.
    for (int i = 0; i < 4; ++i)
        AddPattern(20.0f * i);
    Switch({56});
    // Taken out again before the checks, since the library would otherwise keep a pointer to a
    // local object.
    Library::GetInstance()->SetProgressManager(nullptr);
    EXPECT_EQ(progress.percents, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(progress.texts.front(), QStringLiteral("Calculate"));
    EXPECT_EQ(progress.levels, 0);
    EXPECT_EQ(window3D.brushPanel.back(), true);
    Switch({21});
    EXPECT_EQ(window3D.brushPanel.back(), false);
}

TEST_F(PatternEditorEditModeTest, TheLibrarysModeQueryFollowsTheSwitch)
{
    Library* library = Library::GetInstance();
    EXPECT_EQ(library->GetPatternEditorMode(), 21);
    // The library is told nothing here, so its answer has to be read from the editor at each call
    // and not remembered.
    Switch({53});
    EXPECT_EQ(library->GetPatternEditorMode(), 53);
}

TEST_F(PatternEditorEditModeTest, DisplayBitsSetAndClearedLeaveTheOthers)
{
    const uint32_t before = editor->GetDisplayFlags();
    editor->SetDisplayFlagBits(0x2);
    editor->ClearDisplayFlags(0x2);
    // Written with the mask, so the check holds whether or not the bit was set at the start.
    EXPECT_EQ(editor->GetDisplayFlags(), before & ~0x2u);
    editor->ShowCutLines2D(false);
    editor->ShowDummyShapes(false);
    editor->ShowReferenceLines(false);
    EXPECT_EQ(editor->GetDisplayFlags() & (0x2000000u | 0xC0u | 0x400u), 0u);
    EXPECT_FALSE(editor->GetViewSwitch(PatternEditor::kShowCutLines2D));
    editor->ShowDummyShapes(true);
    // Dummy shapes have two bits, 0x40 and 0x80, switched together. Notch mode uses 0x80 as well,
    // so the two displays are not independent.
    EXPECT_EQ(editor->GetDisplayFlags() & 0xC0u, 0xC0u);
    const uint32_t saved = editor->GetDisplayFlags();
    uint32_t during = 0;
    // The given flags replace the whole set for the length of the call and are not added to it,
    // hence the exact comparison. Afterwards the saved flags are back.
    editor->WithDisplayFlagsOnly(0xC001u, [&] { during = editor->GetDisplayFlags(); });
    EXPECT_EQ(during, 0xC001u);
    EXPECT_EQ(editor->GetDisplayFlags(), saved);
}

TEST_F(PatternEditorEditModeTest, ANewEditorStartsItsTextureHandlesAlternatelyActive)
{
    const auto& handles = editor->GetTextureEditHandles();
    // Needs an entry for each handle, because the loop runs over the editor's handles.
    const int kinds[] = {0, 0, 1, 2, 3, 3};
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handles[i].kind, kinds[i]);
        // Active are those with an even index: 0, 2 and 4.
        EXPECT_EQ(handles[i].active, i % 2 == 0);
    }
}

TEST_F(PatternEditorEditModeTest, EscapeInEditSewingPutsTheModifiedLineBack)
{
    Pattern* pattern = AddPattern(0);
    Line* line = pattern->GetLineList()[0];
    SeamLine seam;
    seam.Set(pattern, line, line, 0.2f, 0.4f, true, false);
    Switch({11});
    // Must come before the change: what Escape restores is the range the line has at this moment,
    // 0.2 to 0.4.
    editor->SetModifiedSeamLine(&seam);
    seam.Set(pattern, line, line, 0.5f, 0.9f, true, false);
    editor->CancelCurrentTool();
    EXPECT_FLOAT_EQ(seam.GetStartRatio(), 0.2f);
    EXPECT_FLOAT_EQ(seam.GetEndRatio(), 0.4f);
    EXPECT_EQ(editor->GetModifiedSeamLine(), nullptr);

    // Outside Edit Sewing, and for a line that is gone, Escape leaves lines
    // alone.
    editor->SetModifiedSeamLine(&seam);
    // Changed after it was handed over, as before, but now Escape comes in mode 21, so the 0.5
    // stays.
    seam.Set(pattern, line, line, 0.5f, 0.9f, true, false);
    Switch({21});
    editor->CancelCurrentTool();
    EXPECT_FLOAT_EQ(seam.GetStartRatio(), 0.5f);
    Switch({11});
    {
        // Lives just to the end of this block, while the editor still has it as the modified line.
        SeamLine gone;
        editor->SetModifiedSeamLine(&gone);
    }
    // The line's destruction must clear the editor's pointer, or the Escape below would write into
    // a dead object.
    EXPECT_EQ(editor->GetModifiedSeamLine(), nullptr);
    editor->CancelCurrentTool();
    EXPECT_EQ(editor->GetEditMode(), 11);
}

// A record of the given side of the undo stack.
class SideRecord : public UnReFunction {
public:
    SideRecord(Editor2D* editor, int kind) : UnReFunction(editor, kind, QString()) {}
};

TEST_F(PatternEditorEditModeTest, ClearingTheGarmentKeepsTheAvatarStepsAndEndsInTransformPattern)
{
    for (int kind : {UnReKindCloth, UnReKindAvatar, UnReKindCloth, UnReKindAvatar})
        editor->PushUndo(new SideRecord(editor.get(), kind));
    // The records are cloth, avatar, cloth, avatar at 0 to 3, and the current position is 3.
    // Setting 2 here gives the two positions different values to be corrected from.
    editor->SetSynchronizedPosition(2);
    editor->SetPendingUpdateLevel(5);
    // Turns on 0x400000, so the check at the end shows that clearing goes through a real switch
    // back to 21.
    Switch({53});
    editor->ClearGarment();
    // Stops the test here if the number is wrong, as the loop reads two records by index.
    ASSERT_EQ(editor->GetUndoRecordCount(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(editor->GetUndoRecord(i)->GetKind(), UnReKindAvatar);
    // Two records at or below each position went.
    EXPECT_EQ(editor->GetCurrentStackPosition(), 1);
    // The removed records were 0 and 2, both at or below each position: 3 - 2 = 1 for the current
    // one and 2 - 2 = 0 for this one.
    EXPECT_EQ(editor->GetSynchronizedPosition(), 0);
    EXPECT_EQ(editor->GetPendingUpdateLevel(), 0);
    EXPECT_EQ(editor->GetEditMode(), 21);
    EXPECT_EQ(editor->GetDisplayFlags() & 0x400000u, 0u);
    EXPECT_FALSE(editor->IsPlacingPreviewOn());
}

} // namespace
