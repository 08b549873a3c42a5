#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/UnRe/UnReChangeLine.h"
#include "Source/PatternEditor/UnRe/UnReDeleteTLinePairOnSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReDeleteThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UndoLine.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

template <class List, class Item>
bool Holds(const List& list, Item* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsPolygonDrawingMode(int mode)
{
    return mode == EditModePolygon || mode == EditModeInternalPolygon || mode == EditModePolygonContinue;
}

// Sub-layers, button placement, round corners, pleats, slash and spread,
// tacks, outer seam allowances, notches and fold darts.
bool IsToolDeletionMode(int mode)
{
    switch (mode) {
    case EditModeSetSubLayer:
    case EditModeEditButton:
    case EditModeButtonLock:
    case EditModeRoundCorner:
    case EditModePleatsFold:
    case EditModePleatsSewing:
    case EditModeSlashAndSpread:
    case EditModeEditTack:
    case EditModeCreateTack:
    case EditModeEditOuterSeamAllowance:
    case EditModeEditNotch:
    case EditModeFoldDart: return true;
    default: return false;
    }
}

// The kind of a drawn point that a curve passes through.
constexpr int32_t kGhostCurvePoint = 3;

// The patterns whose bindings a deletion touches: those wholly selected or
// selected through themselves or a twin, binding pieces left out.
std::vector<Pattern*> CollectPatternsLosingBindings(PatternList& patterns)
{
    std::vector<Pattern*> out;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern || pattern->IsBindingShape())
            continue;
        if (pattern->IsWhollySelected(false) || pattern->AnyLinkedSelected(true, true, true))
            out.push_back(pattern);
    }
    return out;
}

// The selected stitches (kind 5) or puckering (kind 8) of the sewing leave
// their groups under one record: from the selection at the command's start
// to the one without them.
void RemoveSelectedSeamLinePairs(PatternEditor& editor, int kind, const std::vector<SelectedElement>& start,
                                 UnReMultipleOperations& group)
{
    std::vector<SeamLinePairGroup*> touched;
    std::vector<SeamLineStitchPairList> copies;
    for (SeamLinePairGroup* seams : editor.GetSeamLinePairGroups()) {
        if (!seams)
            continue;
        if (kind == SeamLineStitchPair::kTopstitch)
            seams->RemoveSelectedStitchPairs(touched, copies);
        else
            seams->RemoveSelectedPuckeringPairs(touched, copies);
    }
    if (touched.empty())
        return;
    for (const SeamLineStitchPairList& copy : copies)
        for (SeamLineStitchPair* pair : copy)
            if (pair && pair->IsSelected())
                pair->Deselect();
    std::vector<SelectedElement> after;
    Library::GetInstance()->CollectSelectedElements(after);
    group.Add(std::make_unique<UnReDeleteTLinePairOnSeamLine>(&editor, touched, std::move(copies), start,
                                                              std::move(after), kind));
}

// The selected thick lines of a type (3 topstitches, 7 outline puckering,
// 14 instruction lines) leave the patterns and their internal shapes under
// one record: from the selection at the command's start to the one
// without them.
void RemoveSelectedShapeThickLines(PatternEditor& editor, int type, const std::vector<SelectedElement>& start,
                                   UnReMultipleOperations& group)
{
    std::vector<Shape2D*> touched;
    std::vector<ThickParametricLineList> copies;
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (Shape2D* member : pattern->GetOutlineAndInnerShapes()) {
            ThickParametricLineList* list = member ? UnReDeleteThickParametricLine::ListOfType(*member, type) : nullptr;
            if (!list || std::none_of(list->begin(), list->end(),
                                      [](const ThickParametricLine* line) { return line && line->IsSelected(); }))
                continue;
            ThickParametricLineList copy(false);
            copy.assign(list->begin(), list->end());
            std::erase_if(*list, [](ThickParametricLine* line) {
                if (!line || !line->IsSelected())
                    return false;
                line->Deselect();
                return true;
            });
            touched.push_back(member);
            copies.push_back(std::move(copy));
        }
    }
    if (touched.empty())
        return;
    std::vector<SelectedElement> after;
    Library::GetInstance()->CollectSelectedElements(after);
    group.Add(std::make_unique<UnReDeleteThickParametricLine>(&editor, touched, std::move(copies), start,
                                                              std::move(after), type));
}

// Without the line's selected curve points (all of a cubic Bezier line's),
// every outline line would be straight over fewer than three points.
bool CurvePointDeletionCollapses(const Shape2D& shape, const Line& changed)
{
    if (shape.GetPointList().size() >= 3)
        return false;
    for (const Line* line : shape.GetLineList()) {
        if (!line)
            continue;
        const PointList& controls = line->GetControlPoints();
        const bool staysCurved =
            line == &changed
                ? line->GetType() != 3 && std::any_of(controls.begin(), controls.end(),
                                                      [](const Point* point) { return point && !point->IsSelected(); })
                : !controls.empty();
        if (staysCurved)
            return false;
    }
    return true;
}

// The outline check, with its message, of the patterns whose outline or
// inner outlines lost points.
bool OutlinesOfChangedShapesAreValid(const PatternEditor::InnerItemRemoval& inner)
{
    PatternList changed(false);
    for (const std::unique_ptr<UndoShapePointLine>& snapshot : inner.shapeSnapshots) {
        Shape2D* shape = snapshot->GetShape();
        Shape2D* pattern = shape ? shape->GetOwnerPattern() : nullptr;
        if (pattern && !changed.Contains(pattern))
            changed.push_back(pattern);
    }
    return changed.ValidateAllOutlines(true);
}

} // namespace

bool PatternEditor::DeletionTakesModularTemplate()
{
    Library* library = Library::GetInstance();
    PatternBlockManager& blocks = GetPatternBlocks();
    if (library->GetPlayMode() == PlayModeSimulation) {
        for (Shape2D* pattern : GetPatterns())
            if (pattern && IsSelectedForDeletion(*pattern) && blocks.FindBlockOfPattern(pattern))
                return true;
        return false;
    }
    if (library->GetPlayMode() == PlayModeModularDesign && !library->AreModularHiddenFunctionsOn()) {
        for (PatternBlock* block : blocks.GetBlocks())
            if (block && IsSelectedForDeletion(*block))
                return true;
    }
    return false;
}

void PatternEditor::PopDrawnPoint()
{
    PopGhostPoint();
    PopGhostPointType();
    if (curveDrawing) {
        const std::vector<int32_t>& types = GetGhostPointTypes();
        while (!types.empty() && types.back() == kGhostCurvePoint) {
            PopGhostPoint();
            PopGhostPointType();
        }
    }
    // A curve that started at a point taken back is gone with it.
    const auto count = static_cast<int32_t>(GetGhostPoints().size());
    std::erase_if(penCurveStarts, [count](int32_t start) { return start >= count; });
}

bool PatternEditor::DeleteSelectedCurvePoint(Shape2D& shape, bool& shapeMustGo, UnReMultipleOperations* parent)
{
    shapeMustGo = false;
    Line* line = shape.FindSingleSelectedCurvePointLine();
    if (!line)
        return false;
    if (CurvePointDeletionCollapses(shape, *line)) {
        shapeMustGo = true;
        return false;
    }
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    UnReChangeLine::Snapshots snapshots;
    snapshots.push_back(std::make_unique<UndoLine>(line, &shape));
    const size_t count = line->GetControlPoints().size();
    if (line->GetType() == 3)
        line->DeleteSelectedBezierHandles();
    else
        line->DeleteSelectedControlPoints();
    // One handle of a Bezier line alone is not deleted.
    if (line->GetControlPoints().size() == count)
        return false;
    shape.RebuildGeometryWithTwins(true, true);
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);

    auto step = std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("PatternEditor", "Delete"));
    step->Add(std::make_unique<UnReChangeLine>(this, std::move(snapshots)));
    if (!IsSameSelection(before, after))
        step->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    if (parent)
        parent->Add(std::move(step));
    else
        AddUndo(step.release());
    return true;
}

bool PatternEditor::DeleteCurvePointOfOneShape()
{
    std::vector<Shape2D*> found;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (Shape2D* member : pattern->GetOutlineAndInnerShapes())
            if (member && member->HasSingleSelectedCurvePoint())
                found.push_back(member);
    }
    if (found.size() != 1)
        return false;
    Shape2D* shape = found.front();
    bool mustGo = false;
    if (DeleteSelectedCurvePoint(*shape, mustGo, nullptr))
        return true;
    if (!mustGo)
        return false;

    // The shape goes whole, a pattern as "Delete Pattern" with its bindings.
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    ClothItems snapshot(*this);
    auto* pattern = dynamic_cast<Pattern*>(shape);
    const bool whole = pattern && Holds(GetPatterns(), static_cast<Shape2D*>(pattern));
    auto group = std::make_unique<UnReMultipleOperations>(
        this, whole ? QCoreApplication::translate("PatternEditor", "Delete Pattern")
                    : QCoreApplication::translate("PatternEditor", "Delete"));
    if (whole) {
        const size_t count = static_cast<size_t>(group->Count());
        RemoveBindingsOnPatterns({pattern}, group.get());
        if (static_cast<size_t>(group->Count()) != count)
            snapshot.AssignFrom(*this, false);
    }
    library->ClearSelection();
    shape->Select();
    DeleteClothItems(snapshot, before, group.get());
    if (group->Count() > 0)
        AddUndo(group.release());
    return true;
}

void PatternEditor::DeletePatterns()
{
    ClearModeTemporaries();
    const bool ghostTool = dynamic_cast<PatternWindowGhostBase*>(GetCurrentTool()) != nullptr;
    if (drawingInProgress) {
        if (ghostTool && !GetGhostPoints().empty()) {
            PopGhostPoint();
            PopGhostPointType();
        }
        if (!ghostTool || GetGhostPoints().empty())
            drawingInProgress = false;
        return;
    }

    if (HasSelectedTrim()) {
        DeleteSelectedTrims();
        return;
    }
    if (HasSelectedZipper()) {
        DeleteSelectedZippers();
        return;
    }
    const std::vector<Binding*>& bindings = GetBindings();
    if (std::any_of(bindings.begin(), bindings.end(),
                    [](const Binding* binding) { return binding && binding->IsSelected(); })) {
        DeleteSelectedBindings();
        return;
    }

    const int mode = GetEditMode();
    // These tools edit items of their own, which they delete themselves.
    if (IsToolDeletionMode(mode)) {
        if (PatternWindowAction* tool = GetCompanionTool())
            tool->Delete();
        return;
    }
    if ((mode == EditModeEditPattern || mode == EditModeEditCurvePoint) && DeleteCurvePointOfOneShape()) {
        Reset();
        return;
    }
    // In seam taping, Delete takes the taping off the selected lines first.
    if (mode == EditModeEditSeamTaping && ClearSeamTapingOnSelection()) {
        Reset();
        return;
    }
    // While a polygon is drawn, Delete takes back its last point.
    if (IsPolygonDrawingMode(mode) && ghostTool && !GetGhostPoints().empty()) {
        PopDrawnPoint();
        return;
    }
    // The sewing tools take back a sewing in progress themselves.
    if (mode >= EditModeSegmentSewing && mode <= EditModeFreeSewingMN) {
        if (!sewingInProgress)
            DeleteSeamLinePairGroups(nullptr, true);
        return;
    }
    if (GetSeamLinePairGroups().AnySelected()) {
        DeleteSeamLinePairGroups(nullptr, true);
        return;
    }

    // Asked before anything changes, so that No leaves the garment as it
    // was.
    bool templateGoes = false;
    if (DeletionTakesModularTemplate()) {
        const QString question = QCoreApplication::translate(
            "PatternEditor", "The Modular Template will be deleted. Would you like to proceed?");
        if (ShowTypedMessageBox(question, 3) != 0)
            return;
        templateGoes = true;
    }

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    ClothItems snapshot(*this);
    auto group = std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("PatternEditor", "Delete"));

    const std::vector<Pattern*> bound = CollectPatternsLosingBindings(GetPatterns());
    if (!bound.empty()) {
        const size_t count = group->Count();
        RemoveBindingsOnPatterns(bound, group.get());
        // The bindings' record holds their change; the garment record starts after it.
        if (static_cast<size_t>(group->Count()) != count)
            snapshot.AssignFrom(*this, false);
    }

    // Thick lines, one record per type: topstitches, the sewing's
    // stitches, outline puckering, the sewing's puckering, instruction
    // lines.
    RemoveSelectedShapeThickLines(*this, 3, before, *group);
    RemoveSelectedSeamLinePairs(*this, SeamLineStitchPair::kTopstitch, before, *group);
    RemoveSelectedShapeThickLines(*this, 7, before, *group);
    RemoveSelectedSeamLinePairs(*this, SeamLineStitchPair::kPuckering, before, *group);
    RemoveSelectedShapeThickLines(*this, 14, before, *group);

    // Inside the patterns that stay, what goes leaves now, so that the
    // outlines left can be checked first. A failed check puts back all the
    // command changed and records nothing.
    ResetSelectionView();
    UpdateChildIndices(0);
    InnerItemRemoval inner;
    inner.hierarchyBefore = std::make_unique<HierarchyDeposit>(this);
    RemoveSelectedInnerItems(CollectStayingPatterns(), inner);
    if (!OutlinesOfChangedShapesAreValid(inner)) {
        RestoreInnerItems(inner);
        ClearSelectionLists();
        if (group->Count() > 0)
            group->Undo(this);
        return;
    }

    // A selected piping goes with its piping pattern.
    std::erase_if(GetKindItems<Piping>(), [](Piping* piping) {
        if (!piping || !piping->IsSelected())
            return false;
        if (Pattern* pattern = piping->GetPattern())
            pattern->Select();
        return true;
    });

    if (templateGoes) {
        GetPatternBlocks().GetBlocks().SelectAll();
        for (PatternBlock* block : GetPatternBlocks().GetBlocks())
            if (block)
                block->Select();
    }

    DeleteClothItems(snapshot, before, group.get(), inner);
    if (mode == EditModeEditTexture || mode == EditModeEditGrainLine || mode == EditModeTransformGraphic)
        Reset();
    if (group->Count() > 0)
        AddUndo(group.release());
}

} // namespace Quilvane
