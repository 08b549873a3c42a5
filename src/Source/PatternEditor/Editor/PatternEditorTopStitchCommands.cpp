// The 2D window's commands that add topstitches around shapes and delete
// topstitch and puckering lines and topstitch pairs.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReAddThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReDeleteTLinePairOnSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReDeleteThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// A snapshot of the library's selection at the moment of the call; the commands take one before
// and one after their change for the undo record.
std::vector<SelectedElement> CollectSelection()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    return selection;
}

// The pattern a picked shape belongs to: itself, the pattern that holds it
// as an inner shape or as a graphic; null for anything else.
Pattern* PatternOfPicked(PatternEditor& editor, Shape2D* picked)
{
    if (auto* pattern = dynamic_cast<Pattern*>(picked))
        return pattern;
    // picked is dereferenced once the first cast fails, so callers must pass a shape that is not
    // null.
    if (auto* owner = dynamic_cast<Pattern*>(picked->GetOwnerPattern()))
        return owner;
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && std::find(pattern->listPrintTexture.begin(), pattern->listPrintTexture.end(), picked) !=
                           pattern->listPrintTexture.end())
            return pattern;
    }
    return nullptr;
}

// The pattern's shapes (itself, its inner shapes, its graphics).
std::vector<Shape2D*> ShapesOfPattern(Pattern& pattern)
{
    std::vector<Shape2D*> shapes = pattern.GetOutlineAndInnerShapes();
    for (PrintTexture* print : pattern.listPrintTexture)
        if (print)
            shapes.push_back(print);
    return shapes;
}

// Takes the lines of the type that keep says off each shape, keeping the
// shape's list as it was for the record. The removed lines are deselected
// and stay owned by their shape's store.
template <class Keep>
void TakeLines(const std::vector<Shape2D*>& shapes, int type, Keep keep, std::vector<Shape2D*>& touched,
               std::vector<ThickParametricLineList>& copies)
{
    for (Shape2D* shape : shapes) {
        ThickParametricLineList* list = shape ? UnReDeleteThickParametricLine::ListOfType(*shape, type) : nullptr;
        // Shapes with nothing to remove are passed over, so they do not reach the undo record, and
        // a shape listed twice is recorded once.
        if (!list || std::find(touched.begin(), touched.end(), shape) != touched.end() ||
            std::none_of(list->begin(), list->end(), [&](ThickParametricLine* line) { return line && !keep(line); }))
            continue;
        // The copy has to come before erase_if, which shortens the shape's own list in place. It
        // ends up in copies at the index its shape has in touched.
        ThickParametricLineList copy(false);
        copy.assign(list->begin(), list->end());
        std::erase_if(*list, [&](ThickParametricLine* line) {
            // Null entries are left in the list, as the none_of test above ignores them too.
            if (!line || keep(line))
                return false;
            if (line->IsSelected())
                line->Deselect();
            return true;
        });
        Shape2D::MarkForUpdate(shape, 4, false);
        touched.push_back(shape);
        copies.push_back(std::move(copy));
    }
}

// Looks through every pattern, also when a command is limited to a picked shape, so true does not
// mean that the shapes in question hold a selected line.
bool HasSelectedLineOfType(PatternEditor& editor, int type)
{
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (Shape2D* member : ShapesOfPattern(*pattern)) {
            ThickParametricLineList* list = UnReDeleteThickParametricLine::ListOfType(*member, type);
            if (list && std::any_of(list->begin(), list->end(),
                                    [](ThickParametricLine* line) { return line && line->IsSelected(); }))
                return true;
        }
    }
    return false;
}

bool HasSelectedTopStitchPair(PatternEditor& editor)
{
    for (SeamLinePairGroup* group : editor.GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (SeamLineStitchPair* pair : group->GetStitchPairs())
            if (pair && pair->IsSelected())
                return true;
    }
    return false;
}

// A side of the seam group can run along several shapes; one match on any side is enough.
bool GroupLiesOn(const SeamLinePairGroup& group, const Shape2D* shape)
{
    std::vector<std::vector<Shape2D*>> sides;
    group.GetSideShapes(sides);
    for (const std::vector<Shape2D*>& side : sides)
        if (std::find(side.begin(), side.end(), shape) != side.end())
            return true;
    return false;
}

} // namespace

// Gives each selected shape that has lines one topstitch round its whole outline, makes the new
// lines the selection and records everything as one undo step. Returns false, with nothing
// changed, when no such shape is selected.
bool PatternEditor::AddTopStitchOnSelectedShapes()
{
    std::vector<SelectedElement> before = CollectSelection();
    std::vector<Shape2D*> shapes;
    for (const SelectedElement& selected : before) {
        auto* shape = dynamic_cast<Shape2D*>(selected.GetElement());
        // Shapes without lines are dropped because outline.front() and outline.back() below need
        // at least one line; a shape selected twice is taken once.
        if (shape && !shape->GetLineList().empty() && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    }
    if (shapes.empty())
        return false;
    std::vector<ThickParametricLineList> lists;
    std::vector<ThickParametricLine*> added;
    for (Shape2D* shape : shapes) {
        // The list as it was, taken before push_back; lists, shapes and added share one index.
        ThickParametricLineList copy(false);
        copy.assign(shape->GetDecorStitches().begin(), shape->GetDecorStitches().end());
        lists.push_back(std::move(copy));
        auto* line = new ThickParametricLine(true);
        line->SetThickLineType(ThickParametricLine::kStitch);
        const LineList& outline = shape->GetLineList();
        // The stitch starts at 0 on the first line and ends at 1 on the last, which covers the
        // outline from end to end; with a single line both are the same line.
        line->Set(shape, outline.front(), outline.back(), 0.0f, 1.0f, true, false);
        shape->GetDecorStitches().push_back(line);
        added.push_back(line);
    }
    // The old selection is already held in before, so it can be dropped to leave the new lines as
    // the selection that after picks up.
    Library::GetInstance()->ClearSelection();
    for (ThickParametricLine* line : added)
        line->SelectUnlessLinkedSelected();
    for (Shape2D* shape : shapes) {
        shape->SyncOwningCopies();
        Shape2D::MarkForUpdate(shape, 4, false);
    }
    // A separate pass, so that regions are rebuilt only after every shape has its new line and its
    // copies are synced.
    for (ThickParametricLine* line : added)
        line->RebuildStitchRegions(true, true);
    std::vector<SelectedElement> after = CollectSelection();
    AddUndo(std::make_unique<UnReAddThickParametricLine>(
        this, QCoreApplication::translate("UnReFunction", "Add Topstitch"), shapes, std::move(lists), added,
        std::move(before), std::move(after), ThickParametricLine::kStitch));
    return true;
}

// Removes all lines of the type from the picked shape's pattern, its inner shapes and its
// graphics, selected or not, and from those of the symmetry twin, as one undo step.
bool PatternEditor::DeleteThickLinesOfPickedPattern(int type)
{
    ClearModeTemporaries();
    if (!pickedShape)
        return false;
    Pattern* pattern = PatternOfPicked(*this, pickedShape);
    if (!pattern)
        return false;
    std::vector<Shape2D*> shapes = ShapesOfPattern(*pattern);
    if (auto* twin = GetSymmetryTwin<Pattern>(pattern, false)) {
        std::vector<Shape2D*> twinShapes = ShapesOfPattern(*twin);
        shapes.insert(shapes.end(), twinShapes.begin(), twinShapes.end());
    }
    std::vector<SelectedElement> before = CollectSelection();
    std::vector<Shape2D*> touched;
    std::vector<ThickParametricLineList> copies;
    TakeLines(
        shapes, type, [](ThickParametricLine*) { return false; }, touched, copies);
    if (touched.empty())
        return false;
    // Taken after TakeLines, which deselects the lines it removes, so they are not in this
    // snapshot.
    std::vector<SelectedElement> after = CollectSelection();
    AddUndo(std::make_unique<UnReDeleteThickParametricLine>(this, touched, std::move(copies), std::move(before),
                                                            std::move(after), type));
    return true;
}

bool PatternEditor::DeleteTopStitchLinesOfPattern()
{
    return DeleteThickLinesOfPickedPattern(ThickParametricLine::kStitch);
}

bool PatternEditor::DeletePuckeringLinesOfPattern()
{
    return DeleteThickLinesOfPickedPattern(ThickParametricLine::kOuterLinePuckering);
}

// Removes selected topstitch lines and selected topstitch pairs on seams in two independent steps,
// each with its own record in one group, so both belong to a single undo step. Returns false when
// neither step took anything away.
bool PatternEditor::DeleteStitch()
{
    std::vector<SelectedElement> before = CollectSelection();
    auto group =
        std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Delete Stitch"));
    // With a picked shape only its lines and its twin's, and only the seams
    // that run along it.
    std::vector<Shape2D*> shapes;
    if (pickedShape) {
        shapes.push_back(pickedShape);
        if (Shape2D* twin = GetSymmetryTwin<Shape2D>(pickedShape, false))
            shapes.push_back(twin);
    } else {
        for (Shape2D* shape : GetPatterns()) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            if (!pattern)
                continue;
            std::vector<Shape2D*> members = ShapesOfPattern(*pattern);
            shapes.insert(shapes.end(), members.begin(), members.end());
        }
    }
    if (HasSelectedLineOfType(*this, ThickParametricLine::kStitch)) {
        std::vector<Shape2D*> touched;
        std::vector<ThickParametricLineList> copies;
        // Here only unselected lines are kept. touched stays empty when the selected lines lie on
        // shapes other than the picked one and its twin, and then no record is made.
        TakeLines(
            shapes, ThickParametricLine::kStitch, [](ThickParametricLine* line) { return !line->IsSelected(); },
            touched, copies);
        // before is copied, not moved, because the pair record below needs it as well.
        if (!touched.empty())
            group->Add(std::make_unique<UnReDeleteThickParametricLine>(
                this, touched, std::move(copies), before, CollectSelection(), ThickParametricLine::kStitch));
    }
    if (HasSelectedTopStitchPair(*this)) {
        std::vector<SeamLinePairGroup*> touched;
        std::vector<SeamLineStitchPairList> copies;
        for (SeamLinePairGroup* seams : GetSeamLinePairGroups()) {
            if (seams && (!pickedShape || GroupLiesOn(*seams, pickedShape)))
                seams->RemoveSelectedStitchPairs(touched, copies);
        }
        // The copies still reach the pairs that were taken off the seams; these are deselected
        // first, so that the selection collected for the record is without them.
        for (const SeamLineStitchPairList& copy : copies)
            for (SeamLineStitchPair* pair : copy)
                if (pair && pair->IsSelected())
                    pair->Deselect();
        if (!touched.empty()) {
            // The current pair may be one of those removed, so the editor lets go of it.
            currentStitchPair = nullptr;
            group->Add(std::make_unique<UnReDeleteTLinePairOnSeamLine>(
                this, touched, std::move(copies), before, CollectSelection(), SeamLineStitchPair::kTopstitch));
        }
    }
    if (group->Count() == 0)
        return false;
    AddUndo(std::move(group));
    return true;
}

} // namespace Quilvane
