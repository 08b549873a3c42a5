/*
 * Holds the state shared by the 2D editors and the rules for starting, resetting and emptying it.
 * Initialize gives the fields their idle values and loads the arrow-key step; Reset returns the
 * gesture to idle but keeps the undo stack, which ClearEditor empties. The two purge methods thin
 * that stack and, through one helper, keep curStackPos, the caller's saved position and the main
 * frame's history in step. The tool and the camera are looked up on each call, so the methods
 * using them handle null.
 */
#include "Source/PatternEditor/Editor/Editor2D.h"

#include <QSettings>

#include "Source/Common/KqAssert.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "Source/PatternEditor/Editor2D";

bool IsLineLengthMode(int16_t mode)
{
    return mode == EditModeEditPattern || mode == EditModeChangeToCurve || mode == EditModeEditCurvePoint;
}

} // namespace

Editor2D::Editor2D() : transformSelection(false)
{
    Initialize();
}

Editor2D::~Editor2D()
{
    ClearEditor();
}

// Also serves subclasses that start over, so it sets fields that already have initialisers in the
// class.
void Editor2D::Initialize()
{
    SetName(QStringLiteral("2D Editor"));
    displayList = 0;
    // The list only borrows its shapes; clearing it must leave them alive for their owner.
    transformSelection.SetOwnsItems(false);
    toolButtonDown = false;
    panning = false;
    popupPending = false;
    for (bool& flag : dragStateFlags)
        flag = false;
    controlHeld = false;
    guidePoints.clear();
    showMemo = true;
    transformPointAndLine = false;
    currentShape = nullptr;
    mainFrame = nullptr;
    pressFlag = false;
    hoverState = Editor2DHoverState();
    dragStarted = false;
    boxSelecting = false;
    closingPreview = false;
    nudging = false;
    activeSelectionIndex = -1;
    curStackPos = -1;
    zoomAnchor = vec2(0.0f, 0.0f);
    smartPanningActive = false;
    smartPanningPausedByMenu = false;
    smartPanningPausedByWindow = false;
    tracedShape.reset();
    ghostSource = nullptr;
    editedParametricLineActive = false;
    editedParametricLine = nullptr;
    selectedLinesLength = 0.0f;
    penCurveStarts.clear();
    penCornerMarks.clear();
    dragModeOverride = -1;
    // The position was just set to -1, which fits only an empty stack. A caller that
    // re-initialises must run ClearEditor first.
    kqAssert(undoStack.empty(), kSource, __LINE__);
    gridAutoAdjust = true;

    QSettings settings;
    settings.beginGroup(QStringLiteral("Property"));
    settings.beginGroup(QStringLiteral("ArrowKey"));
    // The default goes in as the starting value, to be replaced by a stored setting.
    double step = DefaultArrowKeyMovement();
    ReadSettingDouble(settings, QStringLiteral("2D_ArrowKeyMovement"), step);
    settings.endGroup();
    settings.endGroup();
    // Going through the setter rather than writing the field puts a stored step under the same
    // limits as one set later.
    SetArrowKeyMovement(step);
}

// The -1 matches none of the modes tested by IsLineLengthMode, so without a tool the length update
// does nothing.
int16_t Editor2D::GetEditMode() const
{
    PatternWindowAction* tool = GetCurrentTool();
    return tool ? static_cast<int16_t>(tool->GetMode()) : int16_t(-1);
}

PatternWindowAction* Editor2D::SetToolMode(int16_t mode)
{
    PatternWindowAction* tool = GetCurrentTool();
    if (tool)
        tool->SetMode(mode);
    return tool;
}

void Editor2D::Reset()
{
    // The curve-point edit of a drag is the pattern editor's own state; the
    // base only lets go of the shape.
    currentShape = nullptr;
    hoverState = Editor2DHoverState();
    dragStarted = false;
    boxSelecting = false;
    nudging = false;
    transformSelection.Clear(false);
    controlHeld = false;
    guidePoints.clear();
    // Without a view there is no tool to ask for a ghost, so the lookup is skipped.
    if (Library::GetInstance()->GetView2D()) {
        if (PatternWindowGhostBase* ghost = GetGhostTool())
            ghost->ClearPoints();
    }
    closingPreview = false;
    tracedShape.reset();
    penCurveStarts.clear();
    penCornerMarks.clear();
    dragModeOverride = -1;
}

// The base neither stores nor deletes the record, so ownership does not pass here.
void Editor2D::AddUndo(UnReFunction* /*record*/) {}

Shape2D* Editor2D::PickShapeAt(Shape2D* /*candidate*/, const vec2& /*point*/, vec2& /*adjusted*/, bool /*snap*/)
{
    return nullptr;
}

void Editor2D::ClearTransformSelection()
{
    transformSelection.Clear(false);
}

void Editor2D::ClearEditor()
{
    // The editor draws through the view's retained lists only while a
    // context is current; the name is dropped with it.
    displayList = 0;
    transformSelection.Clear(false);
    undoStack.clear();
    // The next record pushed is the first again; a position left past the
    // emptied stack would make every later undo fall outside it.
    curStackPos = -1;
}

// Copies the camera by value, so later zooming or panning leaves the saved one alone. Without an
// active camera the earlier copy stays.
void Editor2D::SaveViewCamera()
{
    if (Camera* camera = GetActive2DCamera())
        savedCamera = *camera;
}

// Call it after SaveViewCamera; otherwise the view receives whatever savedCamera held before.
void Editor2D::RestoreViewCamera()
{
    if (Camera* camera = GetActive2DCamera())
        *camera = savedCamera;
}

namespace {

// Removes the record at index from the stack and moves the positions and the
// history with it.
void RemoveUndoRecord(std::vector<std::unique_ptr<UnReFunction>>& stack, size_t index, int32_t& position, int& savedPos,
                      MainFrameBase* frame)
{
    // The erase deletes the record, so a raw pointer to it is dead from here on.
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(index));
    const int i = static_cast<int>(index);
    // A removal at or below a position shifts it down. With position 3, removing record 1 gives 2,
    // which is still the same record; removing record 3 itself moves to the one below, and
    // removing record 0 at position 0 gives -1, the empty state.
    if (i <= position)
        --position;
    if (i <= savedPos)
        --savedPos;
    if (frame)
        frame->RemoveHistoryItem(i);
}

} // namespace

void Editor2D::PurgeClothRecords(int& savedPos)
{
    // Walking from the top down keeps the indices still to be visited valid, because an erase
    // shifts only the records above it.
    for (size_t i = undoStack.size(); i-- > 0;) {
        UnReFunction* record = undoStack[i].get();
        bool remove = false;
        // A group can mix both sides, so it is thinned first and goes only when no child is left.
        if (auto* group = dynamic_cast<UnReMultipleOperations*>(record)) {
            group->RemoveChildren(false);
            remove = group->CountRecords() == 0;
        } else {
            remove = record->GetKind() != UnReKindAvatar;
        }
        if (remove)
            RemoveUndoRecord(undoStack, i, curStackPos, savedPos, mainFrame);
    }
    if (mainFrame)
        mainFrame->RefreshHistoryPanel();
}

void Editor2D::PurgeAvatarRecords(int& savedPos)
{
    for (size_t i = undoStack.size(); i-- > 0;) {
        UnReFunction* record = undoStack[i].get();
        if (auto* group = dynamic_cast<UnReMultipleOperations*>(record)) {
            // An emptied group stays: it still marks a step of the garment.
            group->RemoveChildren(true);
            continue;
        }
        if (record->GetKind() != UnReKindAvatar)
            continue;
        // The latch moves down only: the record below takes the step's flag.
        if (i >= 1 && record->IsSynchronized())
            undoStack[i - 1]->SetSynchronized(true);
        // Comes after the flag has moved, since the record is gone afterwards. The downward walk
        // lets the flag travel on: with a garment record at 0 and avatar records at 1 and 2, a
        // flag on 2 passes to 1 and then to 0. An avatar record at 0 has nothing below to take it.
        RemoveUndoRecord(undoStack, i, curStackPos, savedPos, mainFrame);
    }
    if (mainFrame)
        mainFrame->RefreshHistoryPanel();
}

void Editor2D::PrintUndoStack(FILE* stream) const
{
    if (!stream)
        return;
    std::fprintf(stream, "stack size: %d, curStackPos: %d\n", static_cast<int>(undoStack.size()), curStackPos);
    for (size_t i = 0; i < undoStack.size(); ++i) {
        std::fprintf(stream, "[%d] ", static_cast<int>(i));
        undoStack[i]->Print(stream);
    }
}

void Editor2D::SetEditedParametricLine(Shape2D* shape, Line* startLine, Line* endLine, float startParameter,
                                       float endParameter, bool direction)
{
    if (editedParametricLineActive && editedParametricLine)
        editedParametricLine->Set(shape, startLine, endLine, startParameter, endParameter, direction, true);
}

// The pointer is borrowed. Pass null before the line is destroyed; that also turns
// SetEditedParametricLine into a no-op.
void Editor2D::SetEditedParametricLineTarget(ParametricLine* line)
{
    editedParametricLine = line;
    editedParametricLineActive = line != nullptr;
}

void Editor2D::SetSmartPanningActive(bool active)
{
    if (!Library::GetInstance()->IsSmartPanningEnabled())
        return;
    smartPanningActive = active;
    // Ending a run clears both pauses, so the next one does not start paused.
    if (!active) {
        smartPanningPausedByMenu = false;
        smartPanningPausedByWindow = false;
    }
}

// Menus and window changes report their pauses whether or not smart panning
// runs; a pause only means something while it does.
void Editor2D::SetSmartPanningPausedByMenu(bool paused)
{
    if (smartPanningActive)
        smartPanningPausedByMenu = paused;
}

// Kept apart from the menu's pause because either one alone holds panning: closing a menu must not
// lift a pause set by a window.
void Editor2D::SetSmartPanningPausedByWindow(bool paused)
{
    if (smartPanningActive)
        smartPanningPausedByWindow = paused;
}

// The box picks and draws its pivot at point A; the reference point that
// the undo records keep is point B.
vec2 Editor2D::GetSelectionBoxPivot() const
{
    return selectionBox.GetPointA();
}

vec2 Editor2D::GetSelectionBoxReference() const
{
    return selectionBox.GetPointB();
}

void Editor2D::SetSelectionBoxPivot(const vec2& point)
{
    selectionBox.SetPointA(point);
}

void Editor2D::SetSelectionBoxReference(const vec2& point)
{
    selectionBox.SetPointB(point);
}

// Stores the corners as given, without sorting them, so x0 may exceed x1 when a box is dragged
// leftwards.
void Editor2D::SetBoxRect(float x0, float y0, float x1, float y1)
{
    boxRect[0] = x0;
    boxRect[1] = y0;
    boxRect[2] = x1;
    boxRect[3] = y1;
}

void Editor2D::UpdateSelectedLinesLength()
{
    // Leaving here keeps the last total rather than zeroing it, so selectedLinesLength can
    // describe an earlier selection while another mode or a transform selection is active.
    if (!IsLineLengthMode(GetEditMode()) || !transformSelection.empty())
        return;
    float total = 0.0f;
    std::vector<Shape2D*> inner;
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern)
            continue;
        total += pattern->SumSelectedLineLengths(false);
        // The vector is reused between patterns; emptying it keeps one pattern's inner shapes from
        // being counted again with the next.
        inner.clear();
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            if (shape)
                total += shape->SumSelectedLineLengths(false);
        }
    }
    // Stored only once complete: a pattern with 300 mm selected and an inner shape with 50 mm give
    // 350, and no selected lines give 0.
    selectedLinesLength = total;
}

} // namespace Quilvane
