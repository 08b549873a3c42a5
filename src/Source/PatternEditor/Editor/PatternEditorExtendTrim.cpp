// Extending and trimming the ends of internal lines to their pattern's
// outline.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"

namespace Quilvane {

using LineDetail::Map2D;

namespace {

// Moves the selected ends of inner lines onto the outline of their pattern and, on request, adds
// outline points where they land. The selected ends are collected as candidates; each gets a
// meeting place, which may snap to a corner or to a point still to be added, and is then moved
// there. New outline points wait in a list until all ends are done. Distances are compared in
// world coordinates, while points are stored in the coordinates of their own shape. One composite
// record gathers the steps, so a failure on the way can undo them together.
constexpr unsigned int kTranslation = 0;
// World millimetres: snapping onto outline corners, and the least move and
// the nearness that count as touching the outline.
constexpr float kSnapDistance = 0.55f;
// Far smaller than the snapping distance: an end 0.3 from the outline still gets moved, although a
// corner 0.3 from its meeting place attracts it.
constexpr float kTouchDistance = 0.001f;

// One end of one inner shape. A shape with both ends selected gives two candidates, which are
// handled one after the other.
struct Candidate {
    Pattern* pattern;
    Shape2D* inner;
    bool atStart;
};

// The outline line stays null until FindMeetingPoint has found the one nearest to the place.
struct Meeting {
    vec2 world;
    Line* outlineLine = nullptr;
};

// The list must not be empty, since front and back have no meaning there. CollectCandidates sees
// to that for its candidates.
Line* EndLine(Shape2D* inner, bool atStart)
{
    LineList& lines = inner->GetLineList();
    return atStart ? lines.front() : lines.back();
}

Point* EndPoint(Shape2D* inner, bool atStart)
{
    Line* line = EndLine(inner, atStart);
    return atStart ? line->GetStartPoint() : line->GetEndPoint();
}

// Selecting the end line counts as much as selecting its end point, so a shape made of one
// selected line has both ends chosen.
bool IsSelectedEnd(Shape2D* inner, bool atStart)
{
    Line* line = EndLine(inner, atStart);
    const Point* point = EndPoint(inner, atStart);
    return (line && line->IsSelected()) || (point && point->IsSelected());
}

std::vector<Candidate> CollectCandidates(PatternList& patterns)
{
    std::vector<Candidate> out;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (Shape2D* inner : pattern->listInnerShape) {
            if (!inner || inner->GetLineList().empty())
                continue;
            const LineList& lines = inner->GetLineList();
            // The later steps use the end lines and end points without testing them, so a shape
            // that lacks one is dropped here.
            if (!lines.front() || !lines.back() || !lines.front()->GetStartPoint() || !lines.back()->GetEndPoint())
                continue;
            if (IsSelectedEnd(inner, true))
                out.push_back({pattern, inner, true});
            if (IsSelectedEnd(inner, false))
                out.push_back({pattern, inner, false});
        }
    }
    return out;
}

// World distance from a world point to the nearest outline line.
float DistanceToOutline(const Pattern* pattern, const vec2& world, Line** nearestLine)
{
    vec2 nearest(0.0f, 0.0f);
    float parameter = 0.0f;
    // The search runs in the pattern's own coordinates, so the point goes in through the inverse
    // matrix and the result comes back through the world matrix before it is measured.
    Line* line =
        pattern->GetLineList().FindNearestLine(Map2D(pattern->GetInverseWorldMatrix(), world), nearest, parameter);
    if (nearestLine)
        *nearestLine = line;
    // Infinity fails every "near enough" test, so an outline without lines never counts as
    // touched.
    if (!line)
        return INFINITY;
    return Vec2Distance(Map2D(pattern->GetWorldMatrix(), nearest), world);
}

// The diagonal of the box around the outline's points in world coordinates.
float OutlineDiagonal(const Pattern* pattern)
{
    const mat3 world = pattern->GetWorldMatrix();
    // The box starts inside out, so the first point sets both corners. If it is still inside out
    // at the end, there were no points and the diagonal is 0.
    vec2 low(INFINITY, INFINITY);
    vec2 high(-INFINITY, -INFINITY);
    auto extend = [&](const Point* point) {
        if (!point)
            return;
        const vec2 p = Map2D(world, point->GetPosition2D());
        low = vec2(std::fmin(low.x, p.x), std::fmin(low.y, p.y));
        high = vec2(std::fmax(high.x, p.x), std::fmax(high.y, p.y));
    };
    for (const Line* line : pattern->GetLineList()) {
        if (!line)
            continue;
        for (unsigned int i = 0; i < line->GetPointCount(); ++i)
            extend(line->GetPoint(i));
        // The curve samples count as well, because a curve can bulge beyond the box of the line's
        // own points.
        for (const Point* sample : line->GetCurvePoints())
            extend(sample);
    }
    if (low.x > high.x)
        return 0.0f;
    return Vec2Distance(low, high);
}

// Points inside are tried first. The crossings then catch a line that runs right across the
// pattern with all its points outside.
bool TouchesPattern(const Pattern* pattern, Shape2D* inner)
{
    const mat3 innerWorld = inner->GetWorldMatrix();
    const mat3 toPattern = pattern->GetInverseWorldMatrix();
    for (const Point* point : inner->GetPointList())
        if (point && pattern->IsPointInside(Map2D(toPattern, Map2D(innerWorld, point->GetPosition2D()))))
            return true;
    for (const Line* line : inner->GetLineList()) {
        LineParameterSet crossings;
        if (line)
            line->IntersectWithShapeOutline(pattern, innerWorld, crossings);
        if (!crossings.empty())
            return true;
    }
    return false;
}

// Where the end meets the outline: an end inside runs on along its end
// line's direction to the first crossing, an end outside is cut back to
// the crossing of its end line nearest to it.
bool FindMeetingPoint(const Candidate& candidate, Meeting& out)
{
    Pattern* pattern = candidate.pattern;
    Shape2D* inner = candidate.inner;
    // A closed shape has no free end to move, and a shape that neither lies in the pattern nor
    // crosses it has no sensible place to meet it.
    if (inner->GetLineList().IsClosed() || pattern->GetLineList().empty() || !TouchesPattern(pattern, inner))
        return false;
    Line* endLine = EndLine(inner, candidate.atStart);
    const mat3 innerWorld = inner->GetWorldMatrix();
    const vec2 end = Map2D(innerWorld, EndPoint(inner, candidate.atStart)->GetPosition2D());
    // An end on the outline counts as inside even if the inside test says otherwise, so it takes
    // the extending branch and not the trimming one.
    const bool inside = pattern->IsPointInside(Map2D(pattern->GetInverseWorldMatrix(), end)) ||
                        DistanceToOutline(pattern, end, nullptr) <= kTouchDistance;
    if (inside) {
        // The other end of the end line gives the direction, which points out of the line and past
        // the end being moved.
        const Point* neighbour = candidate.atStart ? endLine->GetEndPoint() : endLine->GetStartPoint();
        vec2 direction = end - Map2D(innerWorld, neighbour->GetPosition2D());
        // An end line of no length gives no direction to run in.
        if (Vec2Normalize(direction) <= 0.0f)
            return false;
        // Long enough to reach any outline point: at most the way to the nearest one plus the
        // diagonal. For an end on the outline of a 300 by 400 box, that is 0 + 500.
        const float length = OutlineDiagonal(pattern) + DistanceToOutline(pattern, end, nullptr);
        Point from(end, false);
        Point to(end + direction * length, false);
        Line ray(&from, &to, false, ElementOrigin());
        LineParameterSet crossings;
        // The ray is already in world coordinates, hence the identity matrix.
        ray.IntersectWithShapeOutline(pattern, Mat3Identity(), crossings);
        if (crossings.empty())
            return false;
        // The first crossing is the smallest parameter, a fraction of the ray: 0.2 on a ray of 500
        // places the meeting 100 beyond the end.
        out.world = end + direction * (length * *crossings.begin());
    } else {
        LineParameterSet crossings;
        endLine->IntersectWithShapeOutline(pattern, innerWorld, crossings);
        if (crossings.empty())
            return false;
        // The parameter grows from the line's start to its end. With crossings at 0.3 and 0.7, a
        // start is cut back to 0.3 and an end to 0.7, which keeps the part between them.
        const float t = candidate.atStart ? *crossings.begin() : *crossings.rbegin();
        out.world = Map2D(innerWorld, endLine->EvaluateAt(t));
    }
    // The crossings hold parameters only, so the outline line that was met is found by a search
    // for the nearest one.
    DistanceToOutline(pattern, out.world, &out.outlineLine);
    return out.outlineLine != nullptr;
}

// An outline point still to be added: where an end met its outline line
// away from the line's points (pattern coordinates).
struct PendingPoint {
    Pattern* pattern;
    Line* line;
    vec2 local;
};

// A meeting place near an end of its outline line lands on that end.
bool SnapToOutlineCorner(const Pattern* pattern, Meeting& meeting)
{
    const mat3 world = pattern->GetWorldMatrix();
    // The start is tried first, so it wins if both ends of a very short line are within range.
    for (const Point* corner : {meeting.outlineLine->GetStartPoint(), meeting.outlineLine->GetEndPoint()}) {
        if (!corner)
            continue;
        const vec2 p = Map2D(world, corner->GetPosition2D());
        if (Vec2Distance(p, meeting.world) <= kSnapDistance) {
            meeting.world = p;
            return true;
        }
    }
    return false;
}

// A meeting place near an outline point an earlier end will add on the
// same line lands on that point, so the two share it.
bool SnapToPendingPoint(const Pattern* pattern, const std::vector<PendingPoint>& pending, Meeting& meeting)
{
    for (const PendingPoint& entry : pending) {
        // Only points waiting on the same outline line of the same pattern can be shared.
        if (entry.pattern != pattern || entry.line != meeting.outlineLine)
            continue;
        const vec2 p = Map2D(pattern->GetWorldMatrix(), entry.local);
        if (Vec2Distance(p, meeting.world) <= kSnapDistance) {
            meeting.world = p;
            return true;
        }
    }
    return false;
}

// Each outline line splits once at its pending points, in the composite.
bool AddPendingOutlinePoints(PatternEditor& editor, const std::vector<PendingPoint>& pending,
                             UnReMultipleOperations* composite)
{
    std::map<Pattern*, std::map<Line*, std::vector<vec2>, std::less<>>, std::less<>> byLine;
    for (const PendingPoint& entry : pending)
        byLine[entry.pattern][entry.line].push_back(entry.local);
    // The outline lines take their points through the picked line alone.
    const std::vector<Line*> picked = editor.GetPickedLines();
    editor.GetPickedLines().clear();
    bool done = true;
    for (auto& [pattern, lines] : byLine) {
        for (auto& [line, positions] : lines) {
            std::vector<float> params;
            for (const vec2& position : positions) {
                vec2 nearest = position;
                float t = 0.0f;
                // Each position becomes a parameter on the line, so that the points can be put in
                // order along it.
                line->GetNearestPoint(position, nearest, t);
                params.push_back(t);
            }
            std::sort(params.begin(), params.end());
            // Equal parameters must be neighbours for this to work, hence the sort: 0.7, 0.2, 0.7
            // becomes 0.2, 0.7. Only exact repeats go; near ones were already merged by snapping.
            params.erase(std::unique(params.begin(), params.end()), params.end());
            editor.GetSplitPositions().clear();
            for (const float t : params)
                editor.GetSplitPositions().push_back(line->EvaluateAt(t));
            // The picked line is set just for this call and taken back before the result is looked
            // at, so a failed split leaves none behind.
            pattern->SetPickedLine(line);
            done = editor.SplitLinesAtPositions(pattern, composite, true, false);
            pattern->SetPickedLine(nullptr);
            if (!done)
                break;
        }
        if (!done)
            break;
    }
    editor.GetSplitPositions().clear();
    editor.GetPickedLines() = picked;
    return done;
}

} // namespace

// Says only that a usable end is selected, not that it can reach the outline. The command may
// still find nothing to move.
bool PatternEditor::HasInnerPointSnapCandidates()
{
    return !CollectCandidates(GetPatterns()).empty();
}

void PatternEditor::SnapToInnerPoint(bool addPoint)
{
    const QString failure =
        QCoreApplication::translate("PatternEditor", "Pattern segments or points are intersecting.");
    const std::vector<Candidate> candidates = CollectCandidates(GetPatterns());
    // Stops before the selection or the geometry is touched, so there is nothing to undo here.
    if (candidates.empty()) {
        ShowTypedMessageBox(failure, 2);
        return;
    }
    Library* library = Library::GetInstance();
    // The composite is the one record of the command; every stop undoes it.
    auto composite = std::make_unique<UnReMultipleOperations>(
        this, addPoint ? QCoreApplication::translate("PatternEditor", "Extend/Trim && Add Point to Pattern Outline")
                       : QCoreApplication::translate("PatternEditor", "Extend/Trim to Pattern Outline"));
    std::vector<SelectedElement> selectionBefore;
    library->CollectSelectedElements(selectionBefore);
    // The candidates are already collected, so the selection can be emptied now. The record of it
    // goes in first, which makes its undo the last step back.
    library->ClearSelection();
    std::vector<SelectedElement> emptySelection;
    library->CollectSelectedElements(emptySelection);
    composite->Add(std::make_unique<UnReSelection>(this, std::move(selectionBefore), std::move(emptySelection)));

    bool changed = false;
    std::vector<PendingPoint> pending;
    for (const Candidate& candidate : candidates) {
        Shape2D* inner = candidate.inner;
        // A curve's end would need its curve rebuilt; it keeps its place.
        if (EndLine(inner, candidate.atStart)->GetType() != 0)
            continue;
        Point* endPoint = EndPoint(inner, candidate.atStart);
        const vec2 end = Map2D(inner->GetWorldMatrix(), endPoint->GetPosition2D());
        Meeting meeting;
        if (!FindMeetingPoint(candidate, meeting))
            continue;
        // Measured before snapping, so an end that already touches the outline stays put even with
        // a corner in range.
        const float distance = Vec2Distance(meeting.world, end);
        // Corners come first. Points still to be added are looked at only when the command adds
        // points, and a snapped place needs no outline point of its own.
        const bool snapped = SnapToOutlineCorner(candidate.pattern, meeting) ||
                             (addPoint && SnapToPendingPoint(candidate.pattern, pending, meeting));
        // An end already on the outline still gives the outline its point.
        if (addPoint && !snapped) {
            // Stored in the pattern's coordinates, which the later search along the outline line
            // works in.
            pending.push_back({candidate.pattern, meeting.outlineLine,
                               Map2D(candidate.pattern->GetInverseWorldMatrix(), meeting.world)});
            changed = true;
        }
        if (distance <= kTouchDistance)
            continue;

        std::vector<SelectedElement> was;
        library->CollectSelectedElements(was);
        library->ClearSelection();
        // The transform below works on the selection, so this end point has to be the only thing
        // selected. The change is recorded to keep undo and redo in step with it.
        endPoint->Select();
        std::vector<SelectedElement> now;
        library->CollectSelectedElements(now);
        composite->Add(std::make_unique<UnReSelection>(this, std::move(was), std::move(now)));

        // Points are stored in the inner shape's coordinates, so the world place is taken back
        // through its inverse matrix. The offset below is read from the point's position, so it is
        // worked out before MoveLinked places the point.
        const vec2 target = Map2D(inner->GetInverseWorldMatrix(), meeting.world);
        std::vector<ShapePointLine> snapshots;
        TransformSelectedPatterns(kTranslation, snapshots, target - endPoint->GetPosition2D(), 2, nullptr);
        // The linked twin is moved and rebuilt along with the shape only if the shape has a
        // partner.
        const bool withTwin = inner->GetPartner() != nullptr;
        Point::MoveLinked(endPoint, target, withTwin);
        inner->RebuildGeometryWithTwins(true, withTwin);
        inner->RefreshBounds(true, false);
        composite->Add(std::make_unique<UnReTranslation>(this, snapshots));
        changed = true;

        // Checked after each move, with the geometry already rebuilt. One invalid outline takes
        // back the whole command, including the ends moved before it.
        if (!candidate.pattern->IsOutlineValid(true, true)) {
            ShowTypedMessageBox(failure, 2);
            UndoAndDiscard(composite.release());
            return;
        }
    }

    // Reached when no candidate had a meeting place, or all ends lay on the outline and no points
    // were asked for. Undoing the composite also brings back the selection cleared at the start.
    if (!changed) {
        ShowTypedMessageBox(failure, 2);
        UndoAndDiscard(composite.release());
        return;
    }
    // Splitting waits until all ends have moved, so the outline lines noted in the list stay whole
    // while further ends are matched against them. With nothing pending, this succeeds without
    // doing anything.
    if (!AddPendingOutlinePoints(*this, pending, composite.get())) {
        UndoAndDiscard(composite.release());
        return;
    }
    // Redo ends with the selection the command leaves: none.
    std::vector<SelectedElement> last;
    library->CollectSelectedElements(last);
    library->ClearSelection();
    std::vector<SelectedElement> cleared;
    library->CollectSelectedElements(cleared);
    composite->Add(std::make_unique<UnReSelection>(this, std::move(last), std::move(cleared)));
    // The record is given away through release, here as on the failing paths, so the unique
    // pointer does not delete it as well.
    AddUndo(composite.release());
}

} // namespace Quilvane
