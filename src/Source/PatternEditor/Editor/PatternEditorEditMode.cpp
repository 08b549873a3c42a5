// The edit-mode switch: the one place where the 2D window's mode changes,
// with what ending the old mode and entering the new one asks of the
// editor, its display bits and the 3D window.
#include <initializer_list>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "Source/PatternEditor/PatternEditorEditMode";
constexpr uint16_t kNoMode = 0xFFFF;

// The 3D window's mode that a 2D mode left behind it returns to.
constexpr int k3DDefaultMode = 50;

constexpr uint32_t kPatternTextureBit = 0x1;
constexpr uint32_t kRoundCornerBit = 0x4;
constexpr uint32_t kCreationBit = 0x8;
constexpr uint32_t kNotchBit = 0x80;
constexpr uint32_t kGrainLineBit = 0x100;
constexpr uint32_t kPointBit = 0x800;
constexpr uint32_t kStitchLineBit = 0x100000;
constexpr uint32_t kSeamLineBit = 0x200000;
constexpr uint32_t kPuckeringBit = 0x400000;
constexpr uint32_t kCaptureBit = 0x1000000;
constexpr uint32_t kUVGuideRecordBit = 0x8000000;
constexpr uint32_t kSeamAllowanceBit = 0x20000000;

PatternEditor::EditModeWindowHooks& WindowHooks()
{
    static PatternEditor::EditModeWindowHooks hooks;
    return hooks;
}

bool IsOneOf(uint16_t mode, std::initializer_list<uint16_t> modes)
{
    for (uint16_t m : modes) {
        if (mode == m)
            return true;
    }
    return false;
}

bool IsPlacingCopy(uint16_t mode)
{
    return IsOneOf(mode, {19, 59, 60, 61});
}

bool IsAxisPicking(uint16_t mode)
{
    return mode == 62 || mode == 63;
}

bool IsSewing(uint16_t mode)
{
    return IsOneOf(mode, {5, 6, 7, 8, 11});
}

bool IsTopstitch(uint16_t mode)
{
    return mode >= 29 && mode <= 33;
}

bool IsPuckering(uint16_t mode)
{
    return mode >= 53 && mode <= 55;
}

bool IsButton(uint16_t mode)
{
    return IsOneOf(mode, {45, 46, 47, 48, 64});
}

// Box and lasso selection and pinning, and the button modes: their tool and
// the 3D partner share the keys.
bool IsBoxLassoOrButton(uint16_t mode)
{
    return (mode >= 35 && mode <= 38) || IsButton(mode);
}

// The modes whose Escape, Undo and Redo go to the mode tool, which holds
// the gesture of its items.
bool IsToolCancelMode(uint16_t mode)
{
    return IsOneOf(mode, {34, 49, 51, 52, 45, 46, 47, 48, 64, 58, 66, 67, 68, 69, 72, 77});
}

// The 2D modes that follow a 3D tool.
bool IsMirroredFrom3D(uint16_t mode)
{
    return IsBoxLassoOrButton(mode) || IsOneOf(mode, {66, 67, 75, 76});
}

bool Has3DWindow()
{
    const PatternEditor::EditModeWindowHooks& hooks = WindowHooks();
    return Library::GetInstance()->GetMainFrame() && hooks.get3DEditMode && hooks.get3DEditMode() >= 0;
}

int Get3DMode()
{
    return Has3DWindow() ? WindowHooks().get3DEditMode() : -1;
}

void Set3DMode(int mode, bool keepPanel)
{
    if (Has3DWindow() && WindowHooks().set3DEditMode)
        WindowHooks().set3DEditMode(mode, keepPanel);
}

void ShowBrushPanel(bool show)
{
    if (Library::GetInstance()->GetMainFrame() && WindowHooks().showBrushPanel)
        WindowHooks().showBrushPanel(show);
}

// The display bits the switch turns on are remembered, and only those are
// turned off again: a bit the user switched on stays when the mode ends.
struct AutoFlags {
    uint32_t& word;
    uint32_t& record;

    void Set(uint32_t bit)
    {
        if (!(word & bit)) {
            word |= bit;
            record |= bit;
        }
    }
    void Clear(uint32_t bit)
    {
        if (record & bit) {
            word &= ~bit;
            record &= ~bit;
        }
    }
};

} // namespace

void PatternEditor::SetEditModeWindowHooks(EditModeWindowHooks hooks)
{
    WindowHooks() = std::move(hooks);
}

const PatternEditor::EditModeWindowHooks& PatternEditor::GetEditModeWindowHooks()
{
    return WindowHooks();
}

void PatternEditor::SetEditMode(uint16_t mode, bool mirror, bool keepPanel)
{
    Library* library = Library::GetInstance();
    if (!library->GetView2D())
        return;
    kqAssert(mode != kNoMode, kSource, __LINE__);

    uint16_t old = kNoMode;
    if (GetCurrentTool()) {
        old = static_cast<uint16_t>(GetEditMode());
        if (mode == old)
            return;
        if ((IsPlacingCopy(mode) || mode == 64) && !IsPlacingCopy(old))
            returnModeAfterPlacing = old;
        ClearModeTemporaries();
        if (IsAxisPicking(mode))
            returnModeAfterAxis = old;
        if (IsAxisPicking(old) && !IsAxisPicking(mode))
            ClearAxisMarks();
    }

    SetToolMode(static_cast<int16_t>(mode));
    Reset();
    // A drawing left open by the old tool would keep the view panning after
    // the pointer whenever it leaves the window.
    SetDrawingInProgress(false);
    const uint16_t now = static_cast<uint16_t>(GetEditMode());

    if (now != 9 && pointAndLineMode)
        pointAndLineMode = false;
    if ((old == 9 && now == 21) || (old == 21 && now == 9))
        transformBoxReset = true;
    companionTool.reset();
    MainFrameBase* frame = library->GetMainFrame();
    if (frame && now != 56 && now != 57)
        ShowBrushPanel(false);

    if (old == 15 && Get3DMode() == 15)
        Set3DMode(k3DDefaultMode, false);
    if (now == 15)
        Set3DMode(15, false);
    if (IsPlacingCopy(old) && now == 40)
        Set3DMode(k3DDefaultMode, false);

    if (old == 10 || old == 69)
        pickedLines.clear();
    if (mirror && (now == 66 || now == 67))
        Set3DMode(now == 66 ? 25 : 23, false);
    if (IsPlacingCopy(now))
        SetPlacingPreview(true);

    if (now == 56 || now == 57)
        PrepareBrushModes();
    if (WindowHooks().makeCompanionTool)
        companionTool = WindowHooks().makeCompanionTool(now, this);
    if (now == 56 || now == 57)
        ShowBrushPanel(true);

    AutoFlags flags{displayFlags, autoDisplayFlags};
    if (IsPuckering(now) || IsTopstitch(now) || IsOneOf(now, {15, 39, 40, 52, 50, 68, 69})) {
        if (now == 50 && !uvGuideState[0]) {
            uvGuideState[0] = true;
            autoDisplayFlags |= kUVGuideRecordBit;
        }
        if (IsOneOf(now, {15, 39, 40}))
            flags.Set(kPatternTextureBit);
        if (IsPuckering(now)) {
            flags.Clear(kSeamLineBit);
            flags.Set(kPuckeringBit);
            if (now == 55)
                flags.Set(kSeamLineBit);
        } else if (IsTopstitch(now)) {
            flags.Clear(kSeamLineBit);
            flags.Set(kStitchLineBit);
            if (now == 33)
                flags.Set(kSeamLineBit);
        } else if (now == 52) {
            flags.Set(kSeamLineBit);
        }
        if (now == 68)
            flags.Set(kSeamAllowanceBit);
        if (now == 69)
            flags.Set(kNotchBit);
    } else if (IsSewing(now)) {
        flags.Set(kSeamLineBit);
        flags.Clear(kPuckeringBit);
        flags.Clear(kStitchLineBit);
        flags.Clear(kNotchBit);
    } else {
        if (autoDisplayFlags & kUVGuideRecordBit) {
            uvGuideState[0] = false;
            autoDisplayFlags &= ~kUVGuideRecordBit;
        }
        for (uint32_t bit :
             {kSeamLineBit, kPatternTextureBit, kPuckeringBit, kStitchLineBit, kSeamAllowanceBit, kNotchBit})
            flags.Clear(bit);
    }

    if (frame && !keepPanel && WindowHooks().showBrowserPage) {
        if (IsSewing(now) || IsTopstitch(now))
            WindowHooks().showBrowserPage(1);
        else if (IsPuckering(now))
            WindowHooks().showBrowserPage(2);
        else if (now == 72)
            WindowHooks().showBrowserPage(3);
        else if (!IsButton(now))
            WindowHooks().showBrowserPage(0);
    }

    if (IsOneOf(now, {13, 39, 40})) {
        displayFlags &= ~(kRoundCornerBit | kCreationBit);
    } else if (IsOneOf(now, {0, 1, 2, 3, 4, 16, 17, 18})) {
        displayFlags |= kRoundCornerBit | kCreationBit;
    } else {
        displayFlags |= kRoundCornerBit;
        displayFlags &= ~kCreationBit;
    }
    if (displayBit800Enabled) {
        if (IsOneOf(now, {0, 3, 9, 16}))
            displayFlags |= kPointBit;
        else
            displayFlags &= ~kPointBit;
    }
    if (now == 39 || now == 40)
        displayFlags |= kGrainLineBit;
    else
        displayFlags &= ~kGrainLineBit;

    if (mirror && (IsMirroredFrom3D(old) || (old == 40 && Get3DMode() == k3DDefaultMode)) && !IsMirroredFrom3D(now) &&
        now != 15)
        Set3DMode(0, keepPanel);
    displayFlags |= kCaptureBit;
}

void PatternEditor::ClearModeTemporaries()
{
    modeFlag = false;
    for (auto& list : modeTemporaries)
        list.clear();
    // The symmetric-edit pairing belongs to the mode it was made in.
    symmetricEditStatus = 0;
    for (auto& side : symmetricEditSnapshots)
        side.clear();
}

void PatternEditor::ClearAxisMarks()
{
    auto clearLines = [](Shape2D* shape) {
        for (Line* line : shape->GetLineList()) {
            if (line)
                line->SetAxisMark(false);
        }
    };
    std::vector<Shape2D*> inner;
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern)
            continue;
        clearLines(pattern);
        inner.clear();
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            if (shape)
                clearLines(shape);
        }
    }
    for (Line* line : axisLines) {
        if (line)
            line->SetAxisMark(false);
    }
    axisLines.clear();
    pickedAxisLine = nullptr;
    axisState = 256;
    if (WindowHooks().hideCursorMessage)
        WindowHooks().hideCursorMessage();
}

void PatternEditor::PrepareBrushModes()
{
    PatternList& patterns = GetPatterns();
    if (patterns.empty())
        return;
    Library* library = Library::GetInstance();
    library->BeginProgress();
    const QString text = QCoreApplication::translate("PatternEditor", "Calculate");
    const size_t count = patterns.size();
    for (size_t i = 0; i < count; ++i) {
        if (auto* pattern = dynamic_cast<Pattern*>(patterns[i]))
            pattern->ReapplySteamStrokes();
        library->SetProgress(text, static_cast<int>((i + 1) * 100 / count));
    }
    library->EndProgress(false);
}

void PatternEditor::CancelCurrentTool()
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    if (IsToolCancelMode(mode)) {
        if (companionTool && WindowHooks().resetCompanionTool)
            WindowHooks().resetCompanionTool(companionTool.get());
        else if (companionTool)
            companionTool->Reset();
    } else if (IsPlacingCopy(mode)) {
        if (mode != 19)
            ClearCopyBuffer();
        SetEditMode(returnModeAfterPlacing, true, false);
    } else if (IsAxisPicking(mode)) {
        SetEditMode(returnModeAfterAxis, true, false);
    } else {
        if (mode == 11) {
            if (ParametricLine* line = GetModifiedSeamLine())
                line->CopyFrom(*modifiedSeamLineCopy, true);
            SetModifiedSeamLine(nullptr);
        }
        Reset();
    }
    // The cancelled drawing is over: leaving the window no longer pans.
    SetDrawingInProgress(false);
    if (Library::GetInstance()->GetMainFrame() && Library::GetInstance()->GetView2D() && WindowHooks().redraw2D)
        WindowHooks().redraw2D();
}

bool PatternEditor::HasPendingToolEdit() const
{
    return companionTool && IsToolCancelMode(static_cast<uint16_t>(GetEditMode())) && companionTool->HasPendingEdit();
}

bool PatternEditor::ModeToolKeyPress(QKeyEvent* event, int& cursorId)
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    const bool shared = IsBoxLassoOrButton(mode);
    const bool alone = IsOneOf(mode, {20, 71, 72, 77});
    if (!companionTool || (!shared && !alone))
        return false;
    companionTool->KeyPress(event, cursorId);
    return alone;
}

bool PatternEditor::ModeToolKeyRelease(QKeyEvent* event, int& cursorId)
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    if (!companionTool || !(IsBoxLassoOrButton(mode) || mode == 71 || mode == 72))
        return false;
    companionTool->KeyRelease(event, cursorId);
    return mode == 72;
}

bool PatternEditor::ModeToolSelectAll()
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    if (!companionTool || !(IsButton(mode) || IsOneOf(mode, {66, 67, 68, 69, 34, 20, 65, 70, 71})))
        return false;
    companionTool->SelectAll();
    return true;
}

void PatternEditor::SetModifiedSeamLine(ParametricLine* line)
{
    modifiedSeamLineId = line ? line->GetID() : 0;
    modifiedSeamLineCopy.reset();
    if (line) {
        modifiedSeamLineCopy = std::make_unique<ParametricLine>();
        modifiedSeamLineCopy->CopyFrom(*line, false);
    }
}

ParametricLine* PatternEditor::GetModifiedSeamLine() const
{
    if (modifiedSeamLineId == 0)
        return nullptr;
    return dynamic_cast<ParametricLine*>(UIDElement::GetInstance()->Find(modifiedSeamLineId));
}

} // namespace Quilvane
