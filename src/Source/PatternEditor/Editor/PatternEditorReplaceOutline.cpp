// Redrawing a run of a pattern's outline along the lines of another shape:
// the line swap, and Replace as Pattern Outline with an internal shape.
#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMergeLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

// Two shapes can have different world matrices, so a point is taken through its own shape's matrix
// before distances between the pattern and its internal shape are measured.
vec2 WorldPosition(const Shape2D& shape, const Point* point)
{
    return LineDetail::Map2D(shape.GetWorldMatrix(), point->GetPosition2D());
}

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// Swaps targetLines of target for secondLines of second and records the change for undo. Null
// shapes, a shape merged with itself, a refused replacement and an invalid resulting outline all
// give false. With a group the record joins it and the caller must put the group on the undo
// stack; without one a step of its own is added here.
bool PatternEditor::MergeShapesAlongLines(Shape2D* target, Shape2D* second, const std::vector<Line*>& targetLines,
                                          const std::vector<Line*>& secondLines, UnReMultipleOperations* group,
                                          bool forward)
{
    if (!target || !second || target == second)
        return false;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);

    // Taken before ReplaceLinesFromShape, because the record needs the outline as it was in order
    // to go back to it.
    auto snapshot = std::make_unique<UndoShapePointLine>(target);
    std::vector<Line*> lines;
    std::vector<Point*> points;
    if (!target->ReplaceLinesFromShape(second, targetLines, secondLines, forward, lines, points))
        return false;
    auto newLines = std::make_unique<LineList>(true);
    newLines->assign(lines.begin(), lines.end());
    auto newPoints = std::make_unique<PointList>(true);
    newPoints->assign(points.begin(), points.end());

    // The shapes own what they show now; what left the outline is the
    // record's.
    std::vector<UndoShapePointLine*> ring;
    // The sync covers every shape in the ring gathered from the snapshot, not just target, so that
    // linked instances changed by the same replacement are not left out.
    GetInstanceTwins<UndoShapePointLine>(snapshot.get(), ring);
    for (UndoShapePointLine* member : ring) {
        if (Shape2D* changed = member->GetShape())
            changed->SyncOwningCopies();
    }
    target->RefreshBounds(true, false);

    // The record is made before the outline is checked, since its Undo is what takes the change
    // back if the check fails. The snapshot, the new points and lines and the earlier selection
    // move into it.
    auto record = UnReMergeLine::ForShape(this, target, std::move(snapshot), std::move(newPoints), std::move(newLines),
                                          {}, std::move(before));

    // An outline that would cross itself is not kept.
    auto* pattern = dynamic_cast<Pattern*>(target->GetOwnerPattern());
    // The check can only run on the changed outline. On failure the record is undone and dropped
    // before it reaches the group, so a caller's group holds nothing of this attempt. A target
    // whose owner is not a Pattern skips the check.
    if (pattern && !pattern->IsOutlineValid(false, true)) {
        record->Undo(this);
        return false;
    }
    if (group) {
        group->Add(std::move(record));
        return true;
    }
    auto step = std::make_unique<UnReMultipleOperations>(this, QObject::tr("Swap Line"));
    step->Add(std::move(record));
    AddUndo(std::move(step));
    return true;
}

// Succeeds only when exactly one pattern has a partly selected run and exactly one of its inner
// shapes has a usable run. A second candidate of either kind is ambiguous and gives false. Both
// outputs stay null unless the whole search succeeds.
bool PatternEditor::GetSelectedPatternAndInternalShape(Shape2D*& pattern, Shape2D*& internalShape) const
{
    pattern = nullptr;
    internalShape = nullptr;
    Shape2D* foundPattern = nullptr;
    for (Shape2D* candidate : GetPatterns()) {
        std::vector<Line*> run;
        if (!candidate || !candidate->CollectSelectedLineRun(run))
            continue;
        // A wholly selected pattern is passed over, not counted, so it does not make another
        // pattern's partial run ambiguous.
        if (candidate->IsWhollySelected(false))
            continue;
        if (foundPattern)
            return false;
        foundPattern = candidate;
    }
    if (!foundPattern)
        return false;
    std::vector<Shape2D*> inner;
    foundPattern->CollectInnerShapes(inner);
    Shape2D* found = nullptr;
    // Only inner shapes of the found pattern are searched. A closed shape of four lines counts
    // with three of them selected but not with all four; an open shape counts even when selected
    // from end to end.
    for (Shape2D* candidate : inner) {
        std::vector<Line*> run;
        if (!candidate || !candidate->CollectSelectedLineRun(run))
            continue;
        // A closed shape selected all round has no ends to join the outline
        // by.
        if (candidate->GetLineList().IsClosed() && run.size() == candidate->GetLineList().size())
            continue;
        if (found)
            return false;
        found = candidate;
    }
    if (!found)
        return false;
    pattern = foundPattern;
    internalShape = found;
    return true;
}

// Runs as one undo step made of three parts in order: the new outline, the change of selection to
// the internal shape, and the deletion of that shape, whose lines the outline has now taken over.
void PatternEditor::ReplaceAsPatternOutline()
{
    Shape2D* pattern = nullptr;
    Shape2D* internalShape = nullptr;
    if (!GetSelectedPatternAndInternalShape(pattern, internalShape))
        return;
    // The search above keeps its runs to itself, so both are collected again here. They must be
    // non-empty before front and back are read below.
    std::vector<Line*> outlineRun;
    std::vector<Line*> replacement;
    if (!pattern->CollectSelectedLineRun(outlineRun) || !internalShape->CollectSelectedLineRun(replacement))
        return;
    // A seam on a replaced line would be left naming a line the outline no
    // longer holds.
    if (GetSeamLinePairGroups().SewsAnyOf(outlineRun)) {
        ShowMessageBox(QCoreApplication::translate(
            "PatternEditor", "Sewn outline lines cannot be replaced. Delete their sewing first."));
        return;
    }

    // The replacement runs the way that keeps the outline's orientation: its
    // end nearer the run's start comes first.
    const vec2 start = WorldPosition(*pattern, outlineRun.front()->GetStartPoint());
    // With the run starting at (0, 0) and a replacement going from (10, 0) to (1, 0), toFirst is
    // 10 and toLast is 1, so forward is false and the replacement is taken backwards. Equal
    // distances go forward.
    const float toFirst = Distance(start, WorldPosition(*internalShape, replacement.front()->GetStartPoint()));
    const float toLast = Distance(start, WorldPosition(*internalShape, replacement.back()->GetEndPoint()));

    auto group = std::make_unique<UnReMultipleOperations>(this, QObject::tr("Replace as Pattern Outline"));
    // UndoAndDiscard takes a raw pointer, so the group is released to it and must not be used
    // afterwards.
    if (!MergeShapesAlongLines(pattern, internalShape, outlineRun, replacement, group.get(), toFirst <= toLast)) {
        UndoAndDiscard(group.release());
        Reset();
        return;
    }

    // This is the selection as it stands after the merge, not the one the merge recorded for
    // itself.
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    // Cleared first so that the list collected next, which decides what is deleted, comes from
    // selecting the internal shape alone and not from the outline lines picked by the user.
    library->ClearSelection();
    internalShape->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    // The earlier selection is moved in, but the new one is not, because the deletion below still
    // reads it.
    group->Add(std::make_unique<UnReSelection>(this, std::move(before), selection));

    DeleteClothItems(ClothItems(*this), selection, group.get());
    AddUndo(std::move(group));
}

} // namespace Quilvane
