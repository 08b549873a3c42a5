// The pairing of the symmetric edit, and taking back the moves of a list of
// move snapshots.
#include <algorithm>
#include <vector>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

// Visits both point lists and then the lines through their common base. Null entries are passed
// on, so the visitor has to check for them.
template <typename Visit>
void ForEachRecordedElement(const ShapePointLine& snapshot, Visit visit)
{
    for (Point* point : snapshot.firstList)
        visit(static_cast<Element*>(point));
    for (Point* point : snapshot.secondList)
        visit(static_cast<Element*>(point));
    for (Line* line : snapshot.lines)
        visit(static_cast<Element*>(line));
}

// Reads the selection as it is now, not as it was when the snapshot was taken; that is how the
// pairing notices what the user has clicked since.
bool AnySelected(const ShapePointLine& snapshot)
{
    bool any = false;
    ForEachRecordedElement(snapshot, [&](Element* element) { any = any || (element && element->IsSelected()); });
    return any;
}

bool AnySelected(const std::vector<ShapePointLine>& snapshots)
{
    return std::any_of(snapshots.begin(), snapshots.end(), [](const ShapePointLine& s) { return AnySelected(s); });
}

// Compares the recorded elements by pointer and in order. The offset is left out, so two snapshots
// of the same elements match even when they were moved by different amounts.
bool SameSnapshot(const ShapePointLine& a, const ShapePointLine& b)
{
    return a.shape == b.shape && a.entirelySelected == b.entirelySelected &&
           std::equal(a.firstList.begin(), a.firstList.end(), b.firstList.begin(), b.firstList.end()) &&
           std::equal(a.secondList.begin(), a.secondList.end(), b.secondList.begin(), b.secondList.end()) &&
           std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end());
}

bool SameSnapshots(const std::vector<ShapePointLine>& a, const std::vector<ShapePointLine>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameSnapshot);
}

} // namespace

// Records the current selection as one side of the pairing. With status 0 it fills the first side;
// a later selection that is not additive, and has nothing of the first side in it, moves the
// status to 1 and fills the second.
void PatternEditor::UpdateSymmetricEditState(int value, bool additive)
{
    std::vector<ShapePointLine> current;
    // The move is by zero; the call serves to fill current with snapshots of the selection.
    TransformSelectedPatterns(0, current, vec2(0.0f, 0.0f), value, nullptr);
    // The pairing is of points and lines; a whole shape has no counterpart.
    const bool whole =
        std::any_of(current.begin(), current.end(), [](const ShapePointLine& s) { return s.entirelySelected; });
    if (current.empty() || whole) {
        ClearModeTemporaries();
        return;
    }

    std::vector<ShapePointLine>& first = symmetricEditSnapshots[0];
    std::vector<ShapePointLine>& second = symmetricEditSnapshots[1];
    bool secondBecomesFirst = false;
    if (!second.empty()) {
        if (AnySelected(second)) {
            // The second side is being refined.
        } else if (AnySelected(first)) {
            // The selection has gone back to the first side, so the old second side takes its
            // place and the new selection becomes the second.
            secondBecomesFirst = true;
        } else {
            ClearModeTemporaries();
        }
    } else if (!first.empty() && !additive && AnySelected(first)) {
        // Without this, a new selection that still holds part of the first side would be paired
        // with that side itself.
        ClearModeTemporaries();
    }

    // An additive selection keeps the status at 0, so it enlarges the first side instead of
    // starting the second.
    if (symmetricEditStatus == 0 && !additive && !first.empty())
        symmetricEditStatus = 1;

    if (symmetricEditStatus == 0) {
        first = std::move(current);
        return;
    }
    // Has to run before second is overwritten below, or the old second side would be lost.
    if (secondBecomesFirst)
        first = second;
    second = std::move(current);
}

// Moves shapes and points back by the negated offset: (10, -4) is undone by (-10, 4). The offsets
// stay in the snapshots, so a second call on the same list would shift everything again.
void PatternEditor::RevertSnapshotMoves(std::vector<ShapePointLine>& snapshots, bool /*form*/)
{
    for (ShapePointLine& snapshot : snapshots) {
        Shape2D* shape = snapshot.shape;
        if (!shape)
            continue;
        const vec2 back(-snapshot.offset.x, -snapshot.offset.y);
        if (snapshot.entirelySelected) {
            ShapePointLine::MoveWholeShape(shape, back);
            continue;
        }
        // Every recorded point moved by the snapshot's world offset; in the
        // shape's frame, which its linked copies and its twin share.
        const vec2 local = ShapeDetail::MapDirection(shape->GetInverseWorldMatrix(), back);
        auto moveBack = [&](Point* point) {
            if (point)
                Point::MoveLinked(point, point->GetPosition2D() + local, true);
        };
        std::for_each(snapshot.firstList.begin(), snapshot.firstList.end(), moveBack);
        std::for_each(snapshot.secondList.begin(), snapshot.secondList.end(), moveBack);
        // Done once per snapshot, after both point lists have moved, so the geometry is built from
        // the final positions.
        shape->RebuildGeometryWithTwins(true, true);
    }
}

// Offsets play no part here, so a mere move of the recorded elements leaves the state the same.
bool PatternEditor::IsSameSymmetricEditState(int32_t status, const std::vector<ShapePointLine>& first,
                                             const std::vector<ShapePointLine>& second) const
{
    return status == symmetricEditStatus && SameSnapshots(first, symmetricEditSnapshots[0]) &&
           SameSnapshots(second, symmetricEditSnapshots[1]);
}

// Reselects both sides when at least one element of the first is still selected. An additive
// selection is left as the user made it.
void PatternEditor::RestoreSymmetricEditSelection(bool additive)
{
    const std::vector<ShapePointLine>& first = symmetricEditSnapshots[0];
    if (additive || first.empty() || !AnySelected(first))
        return;
    for (const std::vector<ShapePointLine>& side : symmetricEditSnapshots) {
        for (const ShapePointLine& snapshot : side)
            ForEachRecordedElement(snapshot, [](Element* element) {
                if (element)
                    element->SelectUnlessLinkedSelected();
            });
    }
}

} // namespace Quilvane
