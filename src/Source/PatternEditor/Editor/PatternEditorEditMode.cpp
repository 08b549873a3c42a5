// The edit-mode switch: the one place where the 2D window's mode changes,
// with what ending the old mode and entering the new one asks of the
// editor, its display bits and the 3D window.
#include <initializer_list>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Switches the editor between edit modes and decides which keys, cancels and select-all requests
// reach the current mode's tool. SetEditMode notes the modes to come back to, clears what the old
// mode gathered, installs the new tool, and then derives the companion tool, 3D mode, browser page
// and display bits from the old and new modes. The 3D window and the panels are reached through
// one shared set of hooks, each tested before it is called, so the switch also works where they
// are not set. CancelCurrentTool relies on the return modes stored by the switch and on the copy
// kept of a seam line being modified.
constexpr char kSource[] = "Source/PatternEditor/PatternEditorEditMode";
// Stands for the old mode when no tool has been set yet. SetEditMode asserts that it is never
// requested as a new mode.
constexpr uint16_t kNoMode = 0xFFFF;

// The 3D window's mode that a 2D mode left behind it returns to.
constexpr int k3DDefaultMode = Tool3DTransformGrainline;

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
// Unlike the other bits, this one is used only in autoDisplayFlags. It notes that the switch
// itself turned on uvGuideState[0], which is not part of displayFlags.
constexpr uint32_t kUVGuideRecordBit = 0x8000000;
constexpr uint32_t kSeamAllowanceBit = 0x20000000;

// The static is created on first use and is one for the whole program, so all editors share the
// same hooks.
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

// Cancelling one of these modes goes back to returnModeAfterPlacing.
bool IsPlacingCopy(uint16_t mode)
{
    return IsOneOf(mode, {EditModePaste, EditModeLayerCloneOver, EditModeLayerCloneUnder, EditModeTracePattern});
}

bool IsAxisPicking(uint16_t mode)
{
    return mode == EditModeRotateToCustomAxis || mode == EditModeRotateToAxis;
}

bool IsSewing(uint16_t mode)
{
    return IsOneOf(mode, {EditModeSegmentSewing, EditModeSegmentSewingMN, EditModeFreeSewing, EditModeFreeSewingMN,
                          EditModeSeamModify});
}

// A range test, so it depends on the order of the mode values: a mode inserted between these two
// would count as topstitching.
bool IsTopstitch(uint16_t mode)
{
    return mode >= EditModeSegmentTopstitch && mode <= EditModeSeamLineTopstitch;
}

// This too depends on the order of the mode values between the two ends.
bool IsPuckering(uint16_t mode)
{
    return mode >= EditModeEditPuckering && mode <= EditModeSeamLinePuckering;
}

bool IsButton(uint16_t mode)
{
    return IsOneOf(mode, {EditModeCreateButton, EditModeCreateButtonHole, EditModeEditButton, EditModeButtonLock,
                          EditModePlaceButtons});
}

// Box and lasso selection and pinning, and the button modes: their tool and
// the 3D partner share the keys.
bool IsBoxLassoOrButton(uint16_t mode)
{
    return (mode >= EditModeBoxSelection && mode <= EditModeLassoPinning) || IsButton(mode);
}

// The modes whose Escape, Undo and Redo go to the mode tool, which holds
// the gesture of its items.
bool IsToolCancelMode(uint16_t mode)
{
    return IsOneOf(mode, {EditModeSetSubLayer, EditModeRoundCorner, EditModePleatsFold, EditModePleatsSewing,
                          EditModeCreateButton, EditModeCreateButtonHole, EditModeEditButton, EditModeButtonLock,
                          EditModePlaceButtons, EditModeSlashAndSpread, EditModeEditTack, EditModeCreateTack,
                          EditModeEditOuterSeamAllowance, EditModeEditNotch, EditModeGradingEdit, EditModeFoldDart});
}

// The 2D modes that follow a 3D tool.
bool IsMirroredFrom3D(uint16_t mode)
{
    return IsBoxLassoOrButton(mode) ||
           IsOneOf(mode, {EditModeEditTack, EditModeCreateTack, EditModeDrawLineTack, EditModeEditLineTack});
}

// A negative mode from the hook counts as no 3D window, just like a missing main frame or a hook
// that is not set.
bool Has3DWindow()
{
    const PatternEditor::EditModeWindowHooks& hooks = WindowHooks();
    return Library::GetInstance()->GetMainFrame() && hooks.get3DEditMode && hooks.get3DEditMode() >= 0;
}

// The -1 matches no mode of an existing 3D window, so callers can compare the result without
// asking for the window first.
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
    // Both members are references, so Set and Clear write straight into the editor's own flag
    // words.
    uint32_t& word;
    uint32_t& record;

    // With word 0x100000 and record 0, Set(0x200000) gives word 0x300000 and record 0x200000.
    // Clear(0x200000) then takes that bit out of both, while Clear(0x100000) does nothing because
    // the record lacks it.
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

// Replaces the whole set at once: a hook left empty in the new set is no longer called, even if
// the earlier set had it.
void PatternEditor::SetEditModeWindowHooks(EditModeWindowHooks hooks)
{
    WindowHooks() = std::move(hooks);
}

const PatternEditor::EditModeWindowHooks& PatternEditor::GetEditModeWindowHooks()
{
    return WindowHooks();
}

// With mirror set, the 3D window follows the tack modes and the end of a mirrored mode; the
// graphic modes change it either way. keepPanel leaves the browser page alone and is handed on
// with the last 3D switch. Without a 2D view, or when the mode is already current, nothing
// happens.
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
        // Going from one placing mode to another keeps the stored mode. After edit pattern, paste
        // and then clone over, a cancel returns to edit pattern and not to paste.
        if ((IsPlacingCopy(mode) || mode == EditModePlaceButtons) && !IsPlacingCopy(old))
            returnModeAfterPlacing = old;
        ClearModeTemporaries();
        if (IsAxisPicking(mode))
            returnModeAfterAxis = old;
        // The marks survive a change between the two axis modes and go only when axis picking
        // ends.
        if (IsAxisPicking(old) && !IsAxisPicking(mode))
            ClearAxisMarks();
    }

    SetToolMode(static_cast<int16_t>(mode));
    Reset();
    // A drawing left open by the old tool would keep the view panning after
    // the pointer whenever it leaves the window.
    SetDrawingInProgress(false);
    // From here on the mode is read back from the editor, so the steps below follow the mode that
    // is really set.
    const uint16_t now = static_cast<uint16_t>(GetEditMode());

    if (now != EditModeEditPattern && pointAndLineMode)
        pointAndLineMode = false;
    // Going either way between editing and transforming asks for a fresh transform box.
    if ((old == EditModeEditPattern && now == EditModeTransformPattern) ||
        (old == EditModeTransformPattern && now == EditModeEditPattern))
        transformBoxReset = true;
    // The old companion goes before the 3D mode changes below, so none exists until the hook makes
    // the one for the new mode.
    companionTool.reset();
    MainFrameBase* frame = library->GetMainFrame();
    if (frame && now != EditModeSteam && now != EditModeRemoveSteam)
        ShowBrushPanel(false);

    // The 3D window is sent back only if it is still placing a texture; a 3D mode chosen in the
    // meantime stays.
    if (old == EditModePlaceGraphic && Get3DMode() == Tool3DPlaceTexture)
        Set3DMode(k3DDefaultMode, false);
    if (now == EditModePlaceGraphic)
        Set3DMode(Tool3DPlaceTexture, false);
    if (IsPlacingCopy(old) && now == EditModeTransformGraphic)
        Set3DMode(k3DDefaultMode, false);

    // Lines picked in these two modes must not carry over into the next one.
    if (old == EditModePointAdd || old == EditModeEditNotch)
        pickedLines.clear();
    if (mirror && (now == EditModeEditTack || now == EditModeCreateTack))
        Set3DMode(now == EditModeEditTack ? Tool3DEditBasting : Tool3DTack, false);
    if (IsPlacingCopy(now))
        SetPlacingPreview(true);

    // The steam strokes are reapplied before the companion tool is made, and the brush panel is
    // shown only after both.
    if (now == EditModeSteam || now == EditModeRemoveSteam)
        PrepareBrushModes();
    if (WindowHooks().makeCompanionTool)
        companionTool = WindowHooks().makeCompanionTool(now, this);
    if (now == EditModeSteam || now == EditModeRemoveSteam)
        ShowBrushPanel(true);

    AutoFlags flags{displayFlags, autoDisplayFlags};
    // There are three cases: modes that need extra items shown, the sewing modes, and the rest,
    // where all that was turned on automatically goes off again.
    if (IsPuckering(now) || IsTopstitch(now) ||
        IsOneOf(now, {EditModePlaceGraphic, EditModeEditGrainLine, EditModeTransformGraphic, EditModePleatsSewing,
                      EditModeEditUVGuide, EditModeEditOuterSeamAllowance, EditModeEditNotch})) {
        // The guide is recorded only if it was off, so a guide that was already showing stays when
        // the mode ends.
        if (now == EditModeEditUVGuide && !uvGuideState[0]) {
            uvGuideState[0] = true;
            autoDisplayFlags |= kUVGuideRecordBit;
        }
        if (IsOneOf(now, {EditModePlaceGraphic, EditModeEditGrainLine, EditModeTransformGraphic}))
            flags.Set(kPatternTextureBit);
        if (IsPuckering(now)) {
            // Seam lines that an earlier mode turned on go off first, and the seam line variant
            // turns them on again. Going from sewing to another puckering mode therefore hides
            // them, unless they were on before sewing.
            flags.Clear(kSeamLineBit);
            flags.Set(kPuckeringBit);
            if (now == EditModeSeamLinePuckering)
                flags.Set(kSeamLineBit);
        } else if (IsTopstitch(now)) {
            flags.Clear(kSeamLineBit);
            flags.Set(kStitchLineBit);
            if (now == EditModeSeamLineTopstitch)
                flags.Set(kSeamLineBit);
        } else if (now == EditModePleatsSewing) {
            flags.Set(kSeamLineBit);
        }
        if (now == EditModeEditOuterSeamAllowance)
            flags.Set(kSeamAllowanceBit);
        if (now == EditModeEditNotch)
            flags.Set(kNotchBit);
    } else if (IsSewing(now)) {
        // Sewing needs the seam lines in view. The puckering, stitch and notch bits go off only
        // where the switch had set them.
        flags.Set(kSeamLineBit);
        flags.Clear(kPuckeringBit);
        flags.Clear(kStitchLineBit);
        flags.Clear(kNotchBit);
    } else {
        if (autoDisplayFlags & kUVGuideRecordBit) {
            uvGuideState[0] = false;
            autoDisplayFlags &= ~kUVGuideRecordBit;
        }
        // It is fine to run through the whole list, because Clear skips each bit that the record
        // does not hold.
        for (uint32_t bit :
             {kSeamLineBit, kPatternTextureBit, kPuckeringBit, kStitchLineBit, kSeamAllowanceBit, kNotchBit})
            flags.Clear(bit);
    }

    // Sewing and topstitching share page 1, puckering has page 2, grading page 3 and the other
    // modes page 0. The button modes leave the page as it is.
    if (frame && !keepPanel && WindowHooks().showBrowserPage) {
        if (IsSewing(now) || IsTopstitch(now))
            WindowHooks().showBrowserPage(1);
        else if (IsPuckering(now))
            WindowHooks().showBrowserPage(2);
        else if (now == EditModeGradingEdit)
            WindowHooks().showBrowserPage(3);
        else if (!IsButton(now))
            WindowHooks().showBrowserPage(0);
    }

    // These bits are written directly and not through AutoFlags: each switch sets them anew from
    // the mode, so nothing has to be remembered.
    if (IsOneOf(now, {EditModeEditTexture, EditModeEditGrainLine, EditModeTransformGraphic})) {
        displayFlags &= ~(kRoundCornerBit | kCreationBit);
    } else if (IsOneOf(now,
                       {EditModePolygon, EditModeRectangle, EditModeDart, EditModeInternalPolygon,
                        EditModeInternalRectangle, EditModeEditCurvePoint, EditModeEllipse, EditModeInternalEllipse})) {
        displayFlags |= kRoundCornerBit | kCreationBit;
    } else {
        displayFlags |= kRoundCornerBit;
        displayFlags &= ~kCreationBit;
    }
    // While displayBit800Enabled is off, the point bit keeps whatever value it has.
    if (displayBit800Enabled) {
        if (IsOneOf(now, {EditModePolygon, EditModeInternalPolygon, EditModeEditPattern, EditModeEditCurvePoint}))
            displayFlags |= kPointBit;
        else
            displayFlags &= ~kPointBit;
    }
    if (now == EditModeEditGrainLine || now == EditModeTransformGraphic)
        displayFlags |= kGrainLineBit;
    else
        displayFlags &= ~kGrainLineBit;

    // Leaving a mode that followed a 3D tool for one that does not sends the 3D window to moving
    // patterns. Transforming a graphic counts too while the 3D window is in its default mode.
    // Placing a graphic is left out because it has already chosen its own 3D mode above.
    if (mirror && (IsMirroredFrom3D(old) || (old == EditModeTransformGraphic && Get3DMode() == k3DDefaultMode)) &&
        !IsMirroredFrom3D(now) && now != EditModePlaceGraphic)
        Set3DMode(Tool3DMovePattern, keepPanel);
    displayFlags |= kCaptureBit;
}

// Runs before the new tool is set, so the next mode starts without anything its predecessor
// collected.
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
        // The vector is reused to save allocations and emptied for each pattern, so the shapes of
        // earlier patterns are not gone through again.
        inner.clear();
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            if (shape)
                clearLines(shape);
        }
    }
    // The listed lines are unmarked through the list as well, and this has to come before the list
    // is emptied.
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
    // Returning before BeginProgress keeps each begin paired with the EndProgress below.
    if (patterns.empty())
        return;
    Library* library = Library::GetInstance();
    library->BeginProgress();
    const QString text = QCoreApplication::translate("PatternEditor", "Calculate");
    const size_t count = patterns.size();
    for (size_t i = 0; i < count; ++i) {
        if (auto* pattern = dynamic_cast<Pattern*>(patterns[i]))
            pattern->ReapplySteamStrokes();
        // Multiplying before dividing keeps the whole-number percentage useful: three patterns
        // report 33, 66 and 100.
        library->SetProgress(text, static_cast<int>((i + 1) * 100 / count));
    }
    library->EndProgress(false);
}

// There are four ways out: the mode tool drops its gesture, a placing mode or an axis mode returns
// to the mode before it, and otherwise the current tool is reset in place.
void PatternEditor::CancelCurrentTool()
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    if (IsToolCancelMode(mode)) {
        // The hook has precedence; the tool's own Reset is used only when no hook is set.
        if (companionTool && WindowHooks().resetCompanionTool)
            WindowHooks().resetCompanionTool(companionTool.get());
        else if (companionTool)
            companionTool->Reset();
    } else if (IsPlacingCopy(mode)) {
        // Paste keeps its copy buffer, so the same content can be pasted again. The clone and
        // trace modes empty theirs.
        if (mode != EditModePaste)
            ClearCopyBuffer();
        SetEditMode(returnModeAfterPlacing, true, false);
    } else if (IsAxisPicking(mode)) {
        SetEditMode(returnModeAfterAxis, true, false);
    } else {
        if (mode == EditModeSeamModify) {
            // The line is looked up by its ID and may be gone, in which case nothing is restored.
            // The copy can be dereferenced because SetModifiedSeamLine sets the ID and the copy
            // together. Clearing them must come after the restore, since it destroys the copy.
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

// In the shared modes the tool sees the key but the result is false, so the caller can go on
// handling it. In the other listed modes the result is true: a key in grading edit ends here,
// while one in a button mode does not.
bool PatternEditor::ModeToolKeyPress(QKeyEvent* event, int& cursorId)
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    const bool shared = IsBoxLassoOrButton(mode);
    const bool alone =
        IsOneOf(mode, {EditModeAddAnnotation, EditModeAddInstructionLine, EditModeGradingEdit, EditModeFoldDart});
    if (!companionTool || (!shared && !alone))
        return false;
    companionTool->KeyPress(event, cursorId);
    return alone;
}

bool PatternEditor::ModeToolKeyRelease(QKeyEvent* event, int& cursorId)
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    if (!companionTool ||
        !(IsBoxLassoOrButton(mode) || mode == EditModeAddInstructionLine || mode == EditModeGradingEdit))
        return false;
    companionTool->KeyRelease(event, cursorId);
    // Only grading edit keeps the release to itself; for the other modes the tool is told and the
    // caller carries on.
    return mode == EditModeGradingEdit;
}

// True means that the tool did the selecting. False leaves select-all to the caller, also when
// there is no companion tool.
bool PatternEditor::ModeToolSelectAll()
{
    const uint16_t mode = static_cast<uint16_t>(GetEditMode());
    if (!companionTool ||
        !(IsButton(mode) ||
          IsOneOf(mode, {EditModeEditTack, EditModeCreateTack, EditModeEditOuterSeamAllowance, EditModeEditNotch,
                         EditModeSetSubLayer, EditModeAddAnnotation, EditModeTransformAnnotation, EditModeAddSymbol,
                         EditModeAddInstructionLine})))
        return false;
    companionTool->SelectAll();
    return true;
}

// Keeps the ID rather than the pointer, so a line deleted in the meantime is simply not found. The
// copy holds the state that a cancel goes back to; passing null drops both.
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
    // The cast also gives null if the ID belongs to an element of another class.
    return dynamic_cast<ParametricLine*>(UIDElement::GetInstance()->Find(modifiedSeamLineId));
}

} // namespace Quilvane
