/*
 * Runs the 2D editor's undo history and keeps the simulated cloth in step with it, turns arrow-key
 * nudges into undoable steps, and picks shapes under the cursor. An edit enters through AddUndo,
 * which groups it with its follow-up changes, pushes the group and synchronizes the cloth, rolling
 * the edit back if that fails. curStackPos is the index of the last applied record and is negative
 * when none is applied; records above it can be redone. The service installer at the end hands
 * other code callbacks into the editor.
 */
#include "Source/PatternEditor/Editor/PatternEditor.h"

#include <QtCore/qnamespace.h>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/BusyGuard.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// The 2D root of the scene tree: shapes count their depth up to it and it
// picks its children by layer.
constexpr int kEditorRootType = 1;
// The pick distance of the 2D view.
constexpr float kPickTolerancePixels = 6.0f;

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

PatternEditor::PatternEditor()
    : garmentInfoData(std::make_unique<GarmentInfoData>())
    , garmentInfoTexts(std::make_unique<GarmentInfoTexts>())
{
    SetType(kEditorRootType);
    InitMembers();
    Library* library = Library::GetInstance();
    mainFrame = library->GetMainFrame();
    library->GetDocumentRoot().AddChild(this);
    library->SetUndoStackHolder(this);
}

// Contents are released while the editor is still in the document tree and registered. The undo
// holder is cleared only if it is still this editor, so that another one registered in the
// meantime stays in place.
PatternEditor::~PatternEditor()
{
    ReleaseAll();
    Library* library = Library::GetInstance();
    if (library->GetUndoStackHolder() == this)
        library->SetUndoStackHolder(nullptr);
    DetachFromParent();
}

void PatternEditor::Initialize()
{
    Editor2D::Initialize();
    snapClickToShape = true;
}

// --- The undo stack. ---

void PatternEditor::AddUndo(UnReFunction* record)
{
    if (!record)
        return;
    // The edit is wrapped in a group so that the zipper and binding upkeep can add its own changes
    // to the same step; one undo then reverts them all. Ownership of the record passes to the
    // group.
    auto step = std::make_unique<UnReMultipleOperations>(this, record->GetText());
    step->Add(std::unique_ptr<UnReFunction>(record));
    RemoveInvalidZippers(step.get());
    MaintainBindings(step.get());
    PushUndoRecord(step.release());
    // Read before synchronizing, because a failed synchronization removes the step and the level
    // would then belong to another record.
    const int level = GetUndoRecordLevel(false, GetCurrentStackPosition());
    if (!SynchronizeCloth(false, false)) {
        // The cloth cannot follow the edit: the edit goes.
        UndoCurrent();
        // UndoCurrent only moves the position down, so the rejected step would still be there for
        // Redo. After this call neither the step nor the record passed in may be used.
        DiscardRedoRecords();
        return;
    }
    // Only edits that reshape the cloth are worth an autosave.
    if (level >= 4)
        Library::GetInstance()->AutosaveIfDue();
}

void PatternEditor::AddUndo(std::unique_ptr<UnReFunction> record)
{
    AddUndo(record.release());
}

void PatternEditor::PushUndo(UnReFunction* record)
{
    if (!record)
        return;
    // The new record must land at index curStackPos + 1, which holds only once the undone records
    // are gone. With five records and position 2, records 3 and 4 go, the new one becomes index 3
    // and the position follows to 3.
    DiscardRedoRecords();
    undoStack.emplace_back(record);
    ++curStackPos;
    if (mainFrame) {
        mainFrame->AddHistoryItem(record);
        mainFrame->UpdateHistoryItem(curStackPos - 1);
        mainFrame->UpdateHistoryItem(curStackPos);
        mainFrame->RefreshHistoryPanel();
    }
}

void PatternEditor::Undo()
{
    // An undo in the middle of a drag, a pan or a busy operation would change shapes that are in
    // use. The rollback in AddUndo calls UndoCurrent directly, so these states cannot block it.
    if (toolButtonDown || panning || popupPending || BusyGuard::IsBusy())
        return;
    UndoCurrent();
}

void PatternEditor::UndoCurrent()
{
    if (curStackPos < 0 || curStackPos >= static_cast<int32_t>(undoStack.size()))
        return;
    // UndoRecord finds the step below through curStackPos - 1, so the position may drop only
    // afterwards; lowering it first would consult a record one too low.
    UndoRecord(undoStack[static_cast<size_t>(curStackPos)].get());
    --curStackPos;
    if (mainFrame) {
        mainFrame->UpdateHistoryItem(curStackPos + 1);
        mainFrame->UpdateHistoryItem(curStackPos);
    }
}

void PatternEditor::Redo()
{
    if (toolButtonDown || panning || popupPending || BusyGuard::IsBusy())
        return;
    // The cast keeps the comparison signed, so that position -1 works: with one record, 0 >= 1 is
    // false and record 0 can be redone. With three records and position 2, 3 >= 3 ends here.
    if (curStackPos + 1 >= static_cast<int32_t>(undoStack.size()))
        return;
    ++curStackPos;
    RedoRecord(undoStack[static_cast<size_t>(curStackPos)].get());
    if (mainFrame) {
        mainFrame->UpdateHistoryItem(curStackPos - 1);
        mainFrame->UpdateHistoryItem(curStackPos);
    }
}

void PatternEditor::UndoRecord(UnReFunction* record)
{
    record->Undo(this);
    if (auto* cloth = dynamic_cast<UnReFunctionCloth*>(record))
        cloth->SwapSelectionBoxPoint(this);
    RefreshAfterRecord(record);
    // The step below decides how much of the garment the cloth takes again;
    // below the first step the whole of it.
    const bool wholeGarment = curStackPos <= 0 || undoStack[static_cast<size_t>(curStackPos - 1)]->IsSynchronized();
    // Undoing record 3 asks record 2, and undoing record 0 takes the whole garment. The result is
    // not checked: unlike in AddUndo, a failure does not bring the step back.
    SynchronizeCloth(wholeGarment, false);
    Reset();
}

void PatternEditor::RedoRecord(UnReFunction* record)
{
    record->Redo(this);
    if (auto* cloth = dynamic_cast<UnReFunctionCloth*>(record))
        cloth->SwapSelectionBoxPointOnRedo(this);
    RefreshAfterRecord(record);
    // Here the redone record itself is the state being reached, so its own flag decides, not that
    // of the step below as in UndoRecord.
    SynchronizeCloth(record->IsSynchronized(), false);
    Reset();
}

void PatternEditor::RefreshAfterRecord(const UnReFunction* record)
{
    RefreshPrintLayoutAfterTransform(record);
    if (record->GetRefreshSelection() && mainFrame && Library::GetInstance()->HasSelection())
        mainFrame->RefreshPropertyPanel();
}

// Reverts a record that was never pushed, then deletes it. The caller gives up ownership; a record
// held by undoStack must not come here, as it would be deleted twice.
void PatternEditor::UndoAndDiscard(UnReFunction* record)
{
    if (!record)
        return;
    record->Undo(this);
    delete record;
    if (Controller* cloth = Library::GetInstance()->GetClothController())
        cloth->SetActive(false);
}

int PatternEditor::PostUpdateRecordLevel(bool withPending, int index)
{
    // The record is updated before its level is read, so the level reflects the update. An index
    // outside the stack skips the update but still goes to GetUndoRecordLevel.
    if (index >= 0 && static_cast<size_t>(index) < undoStack.size())
        undoStack[static_cast<size_t>(index)]->PostUpdate();
    return GetUndoRecordLevel(withPending, index);
}

const UnReFunction* PatternEditor::GetUndoRecord(size_t index) const
{
    // The index is unsigned, so a position of -1 turns into a huge value and gives null, like an
    // index past the end.
    return index < undoStack.size() ? undoStack[index].get() : nullptr;
}

// --- Keys. ---

void PatternEditor::KeyPress(int key, int flag, QKeyEvent* event)
{
    if (BusyGuard::IsBusy())
        return;
    Editor2D::KeyPress(key, flag, event);
}

void PatternEditor::KeyRelease(int key)
{
    if (BusyGuard::IsBusy())
        return;
    if (!IsArrowKey(key)) {
        Editor2D::KeyRelease(key);
        return;
    }
    const int16_t mode = GetEditMode();
    if ((mode >= EditModeSegmentSewing && mode <= EditModeFreeSewingMN) || IsButtonModeNumber(mode))
        return;
    if (!GetPatterns().ValidateAllOutlines(true)) {
        Reset();
        return;
    }
    // A release without a press of its own (the auto-repeat of a held key
    // sends a release for every repeated press) ends no nudge.
    if (!nudging)
        return;
    // Taken before RecordNudge and Reset, which can change the selection box, and put back shifted
    // by the nudge: reference (10, 20) with offset (3, 0) becomes (13, 20).
    const vec2 reference = GetSelectionBoxReference();
    const vec2 offset = nudgePosition - nudgeOrigin;
    RecordNudge(offset);
    Reset();
    SetSelectionBoxReference(reference + offset);
    if (selectionBox.IsCentreCrossShown())
        SetSelectionBoxPivot(reference + offset);
}

void PatternEditor::RecordNudge(const vec2& offset)
{
    if (offset.x == 0.0f && offset.y == 0.0f)
        return;
    // The presses moved the shapes for the view; the step itself moves them
    // from where the nudge began, so that its record holds the whole offset.
    MoveTransformSelection(vec2(-offset.x, -offset.y));
    std::vector<ShapePointLine> entries;
    for (Shape2D* shape : transformSelection) {
        if (!shape)
            continue;
        ShapePointLine entry(shape, 0);
        entry.offset = offset;
        entries.push_back(entry);
    }
    if (entries.empty())
        return;
    auto step = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Translate"));
    TransformShapesWithUndo(0, entries, false, step.get());
    // A group that recorded nothing is freed here and leaves no empty entry in the history.
    // AddUndo wraps the group once more and takes over its text.
    if (step->Count() > 0)
        AddUndo(step.release());
}

// --- Selection. ---

void PatternEditor::CollectSelectedTransformers(std::vector<Transformer*>& out)
{
    CollectGarmentTransformers(out);
}

void PatternEditor::CollectSelectedPatterns(std::vector<Shape2D*>& out, int flags)
{
    CollectSelectedShapes(out, flags != 0);
}

// Keeps only the selected transformers that are shapes. The active index counts in this filtered
// list: if the selection is a shape, a non-shape and the current shape, the index is 1, not 2. It
// stays -1 when the current shape is not selected.
void PatternEditor::RebuildTransformSelection()
{
    transformSelection.Clear(false);
    std::vector<Transformer*> selected;
    CollectSelectedTransformers(selected);
    for (Transformer* transformer : selected) {
        if (auto* shape = dynamic_cast<Shape2D*>(transformer))
            transformSelection.push_back(shape);
    }
    activeSelectionIndex = -1;
    for (size_t i = 0; i < transformSelection.size(); ++i) {
        if (transformSelection[i] == currentShape)
            activeSelectionIndex = static_cast<int32_t>(i);
    }
}

// Tries the candidate first, so that it wins over other shapes at the same place, then searches
// from the editor down. When snapping, a picked point takes precedence over a picked line; a hit
// with neither is returned with adjusted unchanged.
Shape2D* PatternEditor::PickShapeAt(Shape2D* candidate, const vec2& point, vec2& adjusted, bool snap)
{
    Camera* camera = GetCamera2D();
    const float tolerance = PixelsToMillimetres(kPickTolerancePixels);
    constexpr unsigned int flags = Shape2D::kPickPoints | Shape2D::kPickLines;
    Shape2D* hit = nullptr;
    if (candidate)
        hit = dynamic_cast<Shape2D*>(candidate->Pick(point, tolerance, false, flags, camera, false));
    if (!hit)
        hit = dynamic_cast<Shape2D*>(Transformer::Pick(point, tolerance, false, flags, camera, false));
    if (!hit || !snap)
        return hit;
    vec2 local;
    if (const Point* picked = hit->GetPickedPoint())
        local = picked->GetPosition2D();
    else if (const Line* line = hit->GetPickedLine())
        local = line->EvaluateAt(hit->GetPickedLineParam());
    else
        return hit;
    const vec2 onOutline = LineDetail::Map2D(hit->GetWorldMatrix(), local);
    // Adds the correction instead of assigning the outline point, so that any offset the caller
    // had already put into adjusted survives. With point (10, 10), outline point (12, 10) and
    // adjusted (11, 10), the result is (13, 10).
    adjusted = adjusted + (onOutline - point);
    return hit;
}

Camera* PatternEditor::GetCamera2D() const
{
    return GetActive2DCamera();
}

// --- Services. ---

void InstallPatternEditorServices()
{
    SetPatternEditorCast([](Element* element) -> PatternEditor* { return dynamic_cast<PatternEditor*>(element); });
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
    SetPatternEditorModeQuery([](PatternEditor* editor) -> int { return editor->GetEditMode(); });
    // A change of the current item brings the cloth up to date.
    SetPatternEditorUpdate(
        [](PatternEditor* editor, int, int) { return editor && editor->SynchronizeCloth(false, false); });
    SetPatternEditorClothSync([](PatternEditor* editor) {
        if (editor)
            editor->SynchronizeCloth(false, false);
    });
    // Before another avatar or document, the patterns forget what was
    // picked on them.
    SetPatternEditorSceneReset([](PatternEditor* editor) {
        for (Shape2D* shape : editor->GetPatterns()) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                pattern->ResetPickState();
        }
    });
    SetShape2DServices(PatternEditor::GetShapeServices());
    // Starts from the hooks already installed and replaces only those the editor serves; a fresh
    // struct would wipe the others when it is set below.
    SeamLinePairGroupEditorHooks hooks = GetSeamLinePairGroupEditorHooks();
    hooks.forgetSewingGroup = [](PatternEditor* editor, SeamLinePairGroup* group) {
        if (editor)
            editor->ForgetSewingGroup(group);
    };
    hooks.deleteSeamLinePairGroups = [](PatternEditor* editor, UnReMultipleOperations* parent, bool withLinked) {
        if (editor)
            editor->DeleteSeamLinePairGroups(parent, withLinked);
    };
    hooks.addSeamLines = [](PatternEditor* editor, const std::vector<SeamLinePairGroup*>& groups, bool showMessage,
                            UnReMultipleOperations* parent) {
        if (!editor)
            return false;
        SeamLinePairGroupList list(false);
        list.assign(groups.begin(), groups.end());
        return editor->AddSeamLines(list, showMessage, parent);
    };
    hooks.getEditor2D = [](PatternEditor* editor) -> Editor2D* { return editor; };
    hooks.refresh3DView = [](PatternEditor* editor) {
        if (editor)
            editor->Refresh3DView();
    };
    SetSeamLinePairGroupEditorHooks(std::move(hooks));
}

} // namespace Quilvane
