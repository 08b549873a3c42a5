// Joining open internal lines into one: chains of lines whose selected ends
// overlap, or two selected ends first brought together onto one of them,
// onto their midpoint or onto where the lines' continuations meet.

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2DList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// Points closer than this count as one.
constexpr float kMergeDistance = 0.55f;

// Each shape keeps its points in its own frame, so ends of different lines are compared after this
// mapping.
vec2 WorldPosition(const Shape2D& shape, const Point* point)
{
    return LineDetail::Map2D(shape.GetWorldMatrix(), point->GetPosition2D());
}

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool IsOpenLine(const Shape2D* shape)
{
    // Callers take front() and back() of both lists on the strength of this test, which rules out
    // null shapes and empty lists.
    return shape && !shape->GetLineList().IsClosed() && shape->GetPointList().size() >= 2 &&
           !shape->GetLineList().empty();
}

std::vector<SelectedElement> CurrentSelection()
{
    std::vector<SelectedElement> out;
    Library::GetInstance()->CollectSelectedElements(out);
    return out;
}

// The positions and kinds of the shape's outline after its first point
// (forward) or before its last one (backward), curves' control points
// included, in world coordinates.
void AppendWalk(const Shape2D& shape, bool forward, std::vector<vec2>& positions, std::vector<int>& kinds)
{
    const LineList& lines = shape.GetLineList();
    const auto add = [&](const Point* point, int kind) {
        positions.push_back(WorldPosition(shape, point));
        kinds.push_back(kind);
    };
    // The point the walk sets out from is left out: it is the joint already reached, or the start
    // the caller has put in.
    if (forward) {
        for (const Line* line : lines) {
            if (!line || !line->GetEndPoint())
                continue;
            for (const Point* control : line->GetControlPoints())
                add(control, control->GetKind());
            // Kind 0 marks an end point of a line; control points keep the kind stored on them.
            add(line->GetEndPoint(), 0);
        }
        return;
    }
    // Both the lines and their control points run in reverse: a curve from A to B with controls c1
    // and c2 adds c2, c1, A.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const Line* line = *it;
        if (!line || !line->GetStartPoint())
            continue;
        const PointList& controls = line->GetControlPoints();
        for (auto c = controls.rbegin(); c != controls.rend(); ++c)
            add(*c, (*c)->GetKind());
        add(line->GetStartPoint(), 0);
    }
}

// The selected end points of a pattern's open internal lines: at most two
// are kept, both ends of one line count as a pair.
struct SelectedEnds {
    Point* ends[2] = {nullptr, nullptr};
    Shape2D* owners[2] = {nullptr, nullptr};
    int count = 0;
    bool bothOfOne = false;
    bool tooMany = false;
};

SelectedEnds FindSelectedEnds(const Pattern& pattern)
{
    SelectedEnds found;
    for (Shape2D* line : pattern.listInnerShape) {
        if (!IsOpenLine(line))
            continue;
        const PointList& points = line->GetPointList();
        bool both = false;
        const int index = PatternEditor::GetSelectedEndIndex(std::vector<Point*>(points.begin(), points.end()), both);
        if (both) {
            // Two ends of one line are a full pair, so an end found on an earlier line already
            // makes the choice ambiguous.
            found.tooMany = found.tooMany || found.count > 0;
            found.ends[0] = points.front();
            found.ends[1] = points.back();
            found.owners[0] = found.owners[1] = line;
            found.bothOfOne = true;
            found.count += 2;
        } else if (index >= 0) {
            // With one selected end on each of three lines, the third finds count at 2 and sets
            // tooMany; the arrays keep the first two and count goes on to 3.
            found.tooMany = found.tooMany || found.count >= 2;
            if (found.count < 2) {
                found.ends[found.count] = points[static_cast<size_t>(index)];
                found.owners[found.count] = line;
            }
            ++found.count;
        }
    }
    return found;
}

// An end of an open internal line that a join starts from: its point is
// selected, or the line it ends is (the join selects such ends first).
bool IsChosenEnd(const Shape2D& line, bool atStart)
{
    const Point* point = atStart ? line.GetPointList().front() : line.GetPointList().back();
    const Line* segment = atStart ? line.GetLineList().front() : line.GetLineList().back();
    return (point && point->IsSelected()) || (segment && segment->IsSelected());
}

} // namespace

bool PatternEditor::HasSelectedInternalLineEnd()
{
    for (Shape2D* patternShape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(patternShape);
        if (!pattern)
            continue;
        for (Shape2D* line : pattern->listInnerShape)
            if (IsOpenLine(line) && (IsChosenEnd(*line, true) || IsChosenEnd(*line, false)))
                return true;
    }
    return false;
}

// Tests whether a merge has something to work on, moving and selecting nothing. Kind 0 wants a
// chosen end that another line joins; kinds 1 to 3 want exactly two selected ends in one pattern
// and a point where they can meet.
bool PatternEditor::CanMergeInternalLines(int kind)
{
    if (kind < 0 || kind > 3)
        return false;
    for (Shape2D* patternShape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(patternShape);
        if (!pattern)
            continue;
        if (kind == 0) {
            for (Shape2D* line : pattern->listInnerShape) {
                if (!IsOpenLine(line))
                    continue;
                for (const bool atStart : {true, false}) {
                    int index = -1;
                    if (IsChosenEnd(*line, atStart) && FindJoinedInternalShape(line, index, atStart))
                        return true;
                }
            }
            continue;
        }
        // The merge takes the first pattern with a pair of ends and gives up
        // on one with more.
        SelectedEnds found = FindSelectedEnds(*pattern);
        if (found.tooMany || found.count > 2)
            return false;
        if (found.count == 2) {
            vec2 target(0.0f, 0.0f);
            int keep = -1;
            return FindMergeTarget(found.ends, found.owners, kind, target, keep);
        }
    }
    return false;
}

QString PatternEditor::MergeKindText(int kind)
{
    switch (kind) {
    case 0: return QCoreApplication::translate("PatternEditor", "Join Overlapping Points");
    case 1: return QCoreApplication::translate("PatternEditor", "Merge to Point");
    case 2: return QCoreApplication::translate("PatternEditor", "Merge to Average");
    // In Qt menu texts a single ampersand marks a shortcut key, so the doubled one shows as a
    // plain ampersand.
    case 3: return QCoreApplication::translate("PatternEditor", "Intersect && Merge");
    default: return QString();
    }
}

// The joins that follow look at selected points, so a selected first or last segment hands its
// selection to the end point it shares with the line. Inner segments are ignored, and a line of
// one segment can gain both ends.
void PatternEditor::SelectEndPointsOfSelectedSegments(UnReMultipleOperations* group)
{
    std::vector<SelectedElement> before = CurrentSelection();
    bool changed = false;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (Shape2D* inner : pattern->listInnerShape) {
            if (!IsOpenLine(inner))
                continue;
            const LineList& lines = inner->GetLineList();
            const PointList& points = inner->GetPointList();
            const std::pair<Line*, Point*> ends[2] = {{lines.front(), points.front()}, {lines.back(), points.back()}};
            for (const auto& [line, point] : ends) {
                // The select call stands left of the ||, so it still runs once changed is true;
                // the other way round, points after the first change would be skipped.
                if (line && point && line->IsSelected() && !point->IsSelected())
                    changed = point->SelectUnlessLinkedSelected() || changed;
            }
        }
    }
    if (changed && group)
        group->Add(std::make_unique<UnReSelection>(this, std::move(before), CurrentSelection()));
}

// Finds the meeting place of two ends in world coordinates without moving them, so that the
// availability test and the move agree. keep is the index of the end already lying there, or -1
// when both must move.
bool PatternEditor::FindMergeTarget(Point* const points[2], Shape2D* const shapes[2], int kind, vec2& target, int& keep)
{
    keep = -1;
    if (!points[0] || !points[1] || !shapes[0] || !shapes[1])
        return false;
    const vec2 world[2] = {WorldPosition(*shapes[0], points[0]), WorldPosition(*shapes[1], points[1])};
    switch (kind) {
    case 1: {
        const bool picked[2] = {shapes[0]->GetPickedPoint() == points[0], shapes[1]->GetPickedPoint() == points[1]};
        // Without exactly one clicked end there is no point to merge onto.
        if (picked[0] == picked[1])
            return false;
        keep = picked[0] ? 0 : 1;
        target = world[keep];
        return true;
    }
    // Ends at (0, 0) and (4, 2) meet at (2, 1).
    case 2: target = vec2((world[0].x + world[1].x) * 0.5f, (world[0].y + world[1].y) * 0.5f); return true;
    case 3: return IntersectLineEnds(points[0], points[1], shapes[0], shapes[1], target);
    default: return false;
    }
}

// Brings the two ends to the target of FindMergeTarget. False may leave one end moved, so the
// caller has to undo the group.
bool PatternEditor::MoveEndPointsTogether(Point* const points[2], Shape2D* const shapes[2],
                                          UnReMultipleOperations* group, int kind)
{
    vec2 target(0.0f, 0.0f);
    int keep = -1;
    if (!FindMergeTarget(points, shapes, kind, target, keep))
        return false;
    for (int k = 0; k < 2; ++k) {
        if (k == keep)
            continue;
        auto* pattern = dynamic_cast<Pattern*>(shapes[k]->GetOwnerPattern());
        // The target is a world position, while the shape's points are set in its own frame.
        const vec2 local = LineDetail::Map2D(shapes[k]->GetInverseWorldMatrix(), target);
        if (!MovePointsWithUndo(pattern, {points[k]}, {local}, group, false))
            return false;
    }
    return true;
}

// Turns a chain of touching open lines into one new shape, starting at start and following the
// chain's order. The old lines are only read. Null means, among other things, that the chain has a
// gap, a closed line or too few points; otherwise the caller owns the shape.
Shape2D* PatternEditor::BuildMergedInternalShape(Point* start, const std::vector<Shape2D*>& chain, bool closed)
{
    if (!start || chain.empty() || !chain.front())
        return nullptr;
    auto* pattern = dynamic_cast<Pattern*>(chain.front()->GetOwnerPattern());
    if (!pattern)
        return nullptr;
    std::vector<vec2> positions{WorldPosition(*chain.front(), start)};
    std::vector<int> kinds{0};
    vec2 end = positions.front();
    for (Shape2D* shape : chain) {
        if (!IsOpenLine(shape))
            return nullptr;
        const PointList& points = shape->GetPointList();
        const vec2 first = WorldPosition(*shape, points.front());
        const vec2 last = WorldPosition(*shape, points.back());
        // The end nearer the joint leads, so that a line shorter than the
        // tolerance still goes the right way.
        const bool forward = Distance(first, end) <= Distance(last, end);
        // A gap of 0.3 is bridged and one of 0.55 or more gives up. The bridged line's own end is
        // dropped, so the joint keeps the position of the line before.
        if (Distance(forward ? first : last, end) >= kMergeDistance)
            return nullptr;
        AppendWalk(*shape, forward, positions, kinds);
        end = forward ? last : first;
    }
    // A closed walk comes back to its start, so its last position repeats the first: P0 P1 P2 P3
    // with P3 on P0 becomes the triangle P0 P1 P2.
    if (closed && positions.size() > 1) {
        positions.pop_back();
        kinds.pop_back();
    }
    // Control points are counted too, so a closed shape may have fewer than three corners when it
    // has curves.
    if (positions.size() < 2 || (closed && positions.size() < 3))
        return nullptr;
    // World positions: the shape centres itself on its pattern.
    auto* merged = new Shape2D(positions, kinds, pattern, closed, false, true);
    const Shape2D* reference = chain.back()->GetPickedPoint() ? chain.back() : chain.front();
    merged->SetAngle(reference->GetAngle());
    return merged;
}

// Kind 0 can join several chains across the patterns; the other kinds join one pair of ends and
// stop. The merged shapes are added and the outlines checked before the old lines are deleted, and
// a failure undoes whatever the group holds.
void PatternEditor::MergeInternalLines(int kind)
{
    if (kind < 0 || kind > 3)
        return;
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(this, MergeKindText(kind));
    if (kind == 0)
        SelectEndPointsOfSelectedSegments(group.get());

    // patterns and shapeLists run in parallel: the shapes at one index belong to the pattern at
    // the same index, as AddShapes receives them.
    PatternList patterns(false);
    std::vector<Shape2DList> shapeLists;
    std::vector<Shape2D*> oldLines;
    const auto remember = [&](Pattern* pattern, Shape2D* merged, const std::vector<Shape2D*>& chain) {
        size_t slot = 0;
        while (slot < patterns.size() && patterns[slot] != pattern)
            ++slot;
        if (slot == patterns.size()) {
            patterns.push_back(pattern);
            shapeLists.emplace_back(false);
        }
        shapeLists[slot].push_back(merged);
        oldLines.insert(oldLines.end(), chain.begin(), chain.end());
    };
    // Merged shapes not yet handed to a pattern are ours to free.
    const auto giveUp = [&] {
        for (Shape2DList& list : shapeLists)
            for (Shape2D* shape : list)
                delete shape;
        UndoAndDiscard(group.release());
    };

    for (Shape2D* patternShape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(patternShape);
        if (!pattern)
            continue;
        const std::vector<Shape2D*> inner(pattern->listInnerShape.begin(), pattern->listInnerShape.end());
        if (kind == 0) {
            // A line already in a chain is not started from again, or a chain of A and B would be
            // joined once from A and once from B.
            std::set<Shape2D*> used;
            for (Shape2D* line : inner) {
                if (!IsOpenLine(line) || used.count(line))
                    continue;
                if (!line->GetPointList().front()->IsSelected() && !line->GetPointList().back()->IsSelected())
                    continue;
                std::vector<Shape2D*> chain;
                bool closed = false;
                Point* first = CollectJoinedChain(line, chain, closed, group.get());
                if (!first)
                    continue;
                used.insert(chain.begin(), chain.end());
                Shape2D* joined = BuildMergedInternalShape(first, chain, closed);
                // One chain that cannot be built does not stop the others. Its lines stay in used
                // and are not tried again.
                if (!joined)
                    continue;
                remember(pattern, joined, chain);
            }
            continue;
        }

        SelectedEnds found = FindSelectedEnds(*pattern);
        Point** ends = found.ends;
        Shape2D** owners = found.owners;
        const int count = found.count;
        const bool bothOfOne = found.bothOfOne;
        const bool tooMany = found.tooMany;
        // One pair of ends per merge: more than two selected ends leave the
        // choice open, so nothing is merged.
        if (tooMany || count > 2) {
            giveUp();
            return;
        }
        // Ends are counted pattern by pattern, so one end in each of two patterns merges nothing.
        if (count < 2)
            continue;
        if (!MoveEndPointsTogether(ends, owners, group.get(), kind)) {
            ShowMessageBox(QCoreApplication::translate(
                "PatternEditor",
                "Lines or points are too close together. Please move the points further away from each other."));
            giveUp();
            return;
        }
        std::vector<Shape2D*> chain;
        Point* start = nullptr;
        if (bothOfOne) {
            chain = {owners[0]};
            start = owners[0]->GetPointList().front();
        } else {
            chain = {owners[0], owners[1]};
            const PointList& first = owners[0]->GetPointList();
            // The walk begins at the far end of the first line so that it finishes at the joint,
            // where the second line takes over.
            start = ends[0] == first.front() ? first.back() : first.front();
        }
        Shape2D* joined = BuildMergedInternalShape(start, chain, bothOfOne);
        if (!joined) {
            giveUp();
            return;
        }
        remember(pattern, joined, chain);
        break;
    }
    // Nothing was joined, so the selection changes already in the group are taken back as well.
    if (oldLines.empty()) {
        giveUp();
        return;
    }
    AddShapes(patterns, shapeLists, SeamLinePairGroupList(false), false, group.get());
    // AddShapes has handed the shapes to their patterns; emptying the lists makes sure that
    // nothing here frees them.
    shapeLists.clear();
    // The check needs the new lines in place, which is why it comes after AddShapes and undoes the
    // group on failure.
    if (!GetPatterns().ValidateAllOutlines(false)) {
        UndoAndDiscard(group.release());
        return;
    }
    // Deletion works from a list of selected elements, so the selection is cleared and the old
    // lines selected first.
    std::vector<SelectedElement> before = CurrentSelection();
    library->ClearSelection();
    for (Shape2D* line : oldLines)
        line->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> selected = CurrentSelection();
    group->Add(std::make_unique<UnReSelection>(this, std::move(before), selected));
    DeleteClothItems(ClothItems(*this), selected, group.get());
    AddUndo(group.release());
}

} // namespace Quilvane
