// Reference lines kept beside patterns, the straightening of curved lines
// and the removal of overlapping outline points, as the 2D window's
// commands record them.
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReReferenceLine.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

constexpr int kStraightLine = 0;
constexpr int kFreeCurveLine = 2;
constexpr int kBezierLine = 3;

struct ChosenLine {
    Shape2D* shape;
    Line* line;
};

bool HasSelectedCurvePoint(const Line& line)
{
    for (const Point* point : line.GetControlPoints())
        if (point != nullptr && point->IsSelected())
            return true;
    return false;
}

// Appends to out, so one list can gather from several shapes. With byCurvePoint set, a free curve
// or Bézier line counts when one of its control points is selected; otherwise a selected line of
// any type but straight does.
void ChooseLines(Shape2D* shape, bool byCurvePoint, std::vector<ChosenLine>& out)
{
    for (Line* line : shape->GetLineList()) {
        if (line == nullptr)
            continue;
        const int type = line->GetType();
        const bool chosen = byCurvePoint
                                ? (type == kFreeCurveLine || type == kBezierLine) && HasSelectedCurvePoint(*line)
                                : line->IsSelected() && type != kStraightLine;
        if (chosen)
            out.push_back({shape, line});
    }
}

std::vector<SelectedElement> CurrentSelection()
{
    std::vector<SelectedElement> out;
    Library::GetInstance()->CollectSelectedElements(out);
    return out;
}

} // namespace

// The lists from before the change are moved into the record. With an outer group the record
// becomes a part of that group, and the group's owner decides when it goes on the undo stack;
// without one it is a step of its own.
void PatternEditor::RecordReferenceLines(const std::vector<Pattern*>& patterns,
                                         std::vector<DummyShape2DList> listsBefore, UnReMultipleOperations* outer)
{
    auto record = std::make_unique<UnReReferenceLine>(this, patterns, std::move(listsBefore));
    if (outer != nullptr)
        outer->Add(std::move(record));
    else
        AddUndo(std::move(record));
}

namespace {

// Each pattern's own lines come first, then those of its inner shapes. An entry that is not a
// Pattern is passed over together with whatever lies inside it.
std::vector<ChosenLine> ChooseAllLines(PatternList& patterns, bool byCurvePoint)
{
    std::vector<ChosenLine> chosen;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        ChooseLines(pattern, byCurvePoint, chosen);
        for (Shape2D* inner : pattern->listInnerShape)
            if (inner != nullptr)
                ChooseLines(inner, byCurvePoint, chosen);
    }
    return chosen;
}

} // namespace

// Makes the same choice as DeleteAllCurvePoints, so a true answer means that the command has lines
// to work on.
bool PatternEditor::HasCurvesToStraighten()
{
    return !ChooseAllLines(GetPatterns(), GetEditMode() == EditModeEditCurvePoint).empty();
}

// Straightens the chosen lines by deleting their curve points inside one group, which goes on the
// undo stack only if the deletions and the final outline check succeed. The lines must be chosen
// before the selection is cleared, since the choice reads the selection.
void PatternEditor::DeleteAllCurvePoints()
{
    const std::vector<ChosenLine> chosen = ChooseAllLines(GetPatterns(), GetEditMode() == EditModeEditCurvePoint);
    if (chosen.empty())
        return;

    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(
        this, QCoreApplication::translate("UnReFunction", "Delete All Curve Points"));
    std::vector<SelectedElement> before = CurrentSelection();
    library->ClearSelection();
    group->Add(std::make_unique<UnReSelection>(this, before, CurrentSelection()));

    // One deletion refused: the garment goes back as it was.
    const auto giveUp = [this, &group] { UndoAndDiscard(group.release()); };
    for (const ChosenLine& entry : chosen) {
        Line* line = entry.line;
        if (line->GetType() == kBezierLine) {
            std::vector<SelectedElement> unselected = CurrentSelection();
            // The first two control points are selected together and go in one deletion; the
            // second bound keeps a line with fewer of them in range.
            for (unsigned int i = 0; i < 2 && i < line->GetCurvePointCount(); ++i)
                line->GetControlPointSlot(i)->Select();
            group->Add(std::make_unique<UnReSelection>(this, unselected, CurrentSelection()));
            bool shapeMustGo = false;
            if (!DeleteSelectedCurvePoint(*entry.shape, shapeMustGo, group.get()))
                return giveUp();
            continue;
        }
        // Slot 0 is read afresh on each pass, so a curve of three points takes three passes if
        // each deletion removes one. The loop relies on a successful deletion lowering the count,
        // or it would not end.
        while (line->GetCurvePointCount() > 0) {
            line->GetControlPointSlot(0)->Select();
            bool shapeMustGo = false;
            if (!DeleteSelectedCurvePoint(*entry.shape, shapeMustGo, group.get()))
                return giveUp();
        }
    }
    if (!GetPatterns().ValidateAllOutlines(true))
        return giveUp();
    std::vector<SelectedElement> straightened = CurrentSelection();
    library->ClearSelection();
    // The line pointers gathered at the start are used again here, so the deletions must leave
    // these Line objects alive.
    for (const ChosenLine& entry : chosen)
        entry.line->Select();
    group->Add(std::make_unique<UnReSelection>(this, straightened, CurrentSelection()));
    AddUndo(std::move(group));
}

// Merges at the start of the first line that is too short, then calls itself. With lines of 10,
// 0.3 and 12 mm, the first pass joins the 0.3 mm line to the one before it, and the next finds
// nothing left to do. False means a merge was refused; earlier merges stay in the group for the
// caller to undo.
bool PatternEditor::MergeShortOutlineLines(Shape2D* shape, UnReMultipleOperations* group)
{
    // Lines shorter than this, in millimetres of the placed shape, lose
    // their start point.
    constexpr float kShortestLine = 0.55f;
    for (size_t i = 0; i < shape->GetLineList().size(); ++i) {
        Line* line = shape->GetLineList()[i];
        // Written as a negated comparison, so a length that is not a number is passed over and not
        // merged.
        if (line == nullptr || !(line->GetLength(shape->GetWorldMatrix()) < kShortestLine))
            continue;
        Point* start = line->GetStartPoint();
        // Only a selection made here is taken back after the merge; a point that was already
        // selected is left as it was.
        const bool wasSelected = start != nullptr && start->IsSelected();
        if (start != nullptr && !wasSelected)
            start->SelectUnlessLinkedSelected();
        const bool merged = MergeLinesAtSelectedPoints(shape, 0, group, true);
        if (start != nullptr && !wasSelected && merged)
            start->Deselect();
        if (!merged)
            return false;
        // The outline changed: the next pass starts over.
        return MergeShortOutlineLines(shape, group);
    }
    return true;
}

void PatternEditor::DeleteOverlappingPoints()
{
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(
        this, QCoreApplication::translate("UnReFunction", "Delete All Overlapping Points"));
    std::vector<SelectedElement> before = CurrentSelection();
    library->ClearSelection();
    group->Add(std::make_unique<UnReSelection>(this, before, CurrentSelection()));

    bool changed = false;
    bool failed = false;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        // MergeShortOutlineLines answers true also when it had nothing to merge, so the line
        // counts before and after tell whether the outline changed.
        const size_t lines = pattern->GetLineList().size();
        if (!MergeShortOutlineLines(pattern, group.get())) {
            failed = true;
            break;
        }
        changed = changed || pattern->GetLineList().size() != lines;
        // Walks a copy of the list, so the loop stays valid even if a merge alters the pattern's
        // own list.
        for (Shape2D* inner : std::vector<Shape2D*>(pattern->listInnerShape.begin(), pattern->listInnerShape.end())) {
            if (inner == nullptr)
                continue;
            const size_t innerLines = inner->GetLineList().size();
            if (!MergeShortOutlineLines(inner, group.get())) {
                failed = true;
                break;
            }
            changed = changed || inner->GetLineList().size() != innerLines;
        }
        if (failed)
            break;
    }
    // With no change the group holds just the cleared selection: undoing it gives the user the
    // selection back, and no empty step reaches the undo stack.
    if (failed || !changed) {
        // Every merge so far and the cleared selection go back.
        group->Undo(this);
        if (auto* cloth = dynamic_cast<ClothController*>(library->GetClothController()))
            cloth->SetActive(false);
        return;
    }
    ClearSelectionLists();
    std::vector<SelectedElement> merged = CurrentSelection();
    library->ClearSelection();
    group->Add(std::make_unique<UnReSelection>(this, merged, CurrentSelection()));
    AddUndo(std::move(group));
}

} // namespace Quilvane
