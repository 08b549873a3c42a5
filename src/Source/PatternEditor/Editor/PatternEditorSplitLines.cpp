// Splitting outline and internal lines at given positions.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UndoLine.h"

namespace Quilvane {

using LineDetail::Map2D;

namespace {

// World millimetres between a new point and the points already there.
constexpr float kLeastSplitDistance = 0.55f;

// A control point of the curve as it was before any split. The position is in the shape's own
// coordinates, and t is the parameter on the undivided curve, so it can be compared with Place::t
// however often the line has been cut since.
struct CurvePoint {
    vec2 position;
    int kind;
    float t;
};

// The shape itself if it is a pattern, otherwise the pattern that owns it, or null if there is
// none. The shape must not be null.
Pattern* PatternOf(Shape2D* shape)
{
    if (auto* pattern = dynamic_cast<Pattern*>(shape))
        return pattern;
    return dynamic_cast<Pattern*>(shape->GetOwnerPattern());
}

} // namespace

// Filters the positions down to usable places, samples the old curve, then cuts from the far end
// and deals the curve points out to the pieces. Each change is recorded in group, in an order that
// lets the caller undo the whole. Returns false, with nothing changed or recorded, when no
// position is usable.
bool PatternEditor::SplitLineAtPositions(Shape2D* shape, Line* line, const std::vector<vec2>& positions,
                                         UnReMultipleOperations& group)
{
    if (!line->GetStartPoint() || !line->GetEndPoint())
        return false;
    const mat3 world = shape->GetWorldMatrix();
    // The places on the line, far end first: each split leaves the near part
    // as the line, so the next place still lies on it.
    struct Place {
        vec2 position;
        float t;
    };
    std::vector<Place> places;
    for (const vec2& position : positions) {
        vec2 nearest = position;
        float t = -1.0f;
        line->GetNearestPoint(position, nearest, t);
        // Only places strictly between the ends count. The starting value of -1 fails the test
        // too, and the negated form also rejects a t that is not a number.
        if (!(t > 0.0f && t < 1.0f))
            continue;
        // The least distance is in world millimetres, so both sides are mapped before they are
        // compared. Two positions that land 0.3 apart on the line give one split, at the one
        // listed first.
        const vec2 at = Map2D(world, nearest);
        bool tooNear = false;
        for (const Point* end : {line->GetStartPoint(), line->GetEndPoint()})
            tooNear = tooNear || Vec2Distance(at, Map2D(world, end->GetPosition2D())) < kLeastSplitDistance;
        for (const Place& other : places)
            tooNear = tooNear || Vec2Distance(at, Map2D(world, other.position)) < kLeastSplitDistance;
        if (!tooNear)
            places.push_back({nearest, t});
    }
    if (places.empty())
        return false;
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.t > b.t; });

    // A curve's points follow the piece they lie on; a piece left without
    // one takes a point of the old curve halfway along it, so the pieces
    // keep the curve's course.
    const int type = line->GetType();
    std::vector<CurvePoint> curvePoints;
    std::vector<CurvePoint> restMiddles;
    std::vector<CurvePoint> nearMiddles;
    std::vector<vec2> onCurve;
    if (type != 0) {
        const PointList& controls = line->GetControlPoints();
        for (unsigned int i = 0; i < controls.size(); ++i)
            if (controls[i])
                curvePoints.push_back(
                    {controls[i]->GetPosition2D(), controls[i]->GetKind(), line->GetControlPointParameter(i)});
        // All samples are taken before the first cut, because the line is shortened and reshaped
        // by each one. With places at 0.75 and 0.25, the far pieces get middles at 0.875 and 0.5,
        // and the near parts at 0.375 and 0.125.
        for (size_t k = 0; k < places.size(); ++k) {
            // The far piece of split k ends where the previous split cut, or at the line's end for
            // the first.
            const float upper = k == 0 ? 1.0f : places[k - 1].t;
            const float restMiddle = (places[k].t + upper) / 2.0f;
            const float nearMiddle = places[k].t / 2.0f;
            restMiddles.push_back({line->EvaluateAt(restMiddle), 2, restMiddle});
            nearMiddles.push_back({line->EvaluateAt(nearMiddle), 2, nearMiddle});
            onCurve.push_back(line->EvaluateAt(places[k].t));
        }
    }

    for (size_t k = 0; k < places.size(); ++k) {
        const Place& place = places[k];
        vec2 nearest = place.position;
        float t = -1.0f;
        // The parameter is looked up again because the line is now only the near part and its
        // range starts over. On a straight line cut at 0.75, the place that was at 0.25 is now at
        // one third. SplitLineAt needs this new t, while the curve points are still sorted by
        // place.t.
        line->GetNearestPoint(place.position, nearest, t);
        if (!(t > 0.0f && t < 1.0f))
            continue;
        shape->RenumberOutline();
        // Taken before the split, since the far piece is looked for in the slot right after the
        // line.
        const unsigned int index = shape->GetLineList().IndexOf(line);
        // The split's record keeps the line's ends alone: undone, it leaves
        // the line without curve points, which this record then gives back.
        if (type != 0) {
            UnReChangeLine::Snapshots curve;
            curve.push_back(std::make_unique<UndoLine>(line, shape));
            group.Add(std::make_unique<UnReChangeLine>(this, std::move(curve)));
        }
        SplitLineAt(shape, line, t, group);
        if (type == 0 || index + 1 >= shape->GetLineList().size())
            continue;
        Line* rest = shape->GetLineList()[index + 1];
        // The pieces' curves differ a little from the old one: the new point
        // is put on the old curve itself. The split's record keeps the point,
        // so undo and redo keep its place.
        Point::MoveLinked(line->GetEndPoint(), onCurve[k], false);
        // These snapshots come after the new point has been moved and before the type and curve
        // points change, so undoing this record leads back to the state right after the split.
        UnReChangeLine::Snapshots snapshots;
        snapshots.push_back(std::make_unique<UndoLine>(line, shape));
        snapshots.push_back(std::make_unique<UndoLine>(rest, shape));
        rest->SetType(type);
        // Runs backwards so that removing a point does not shift those still to be visited. The
        // test before the decrement ends the loop at zero, as an unsigned index can't go below it.
        for (unsigned int i = static_cast<unsigned int>(line->GetControlPoints().size()); i-- > 0;) {
            const Point* control = line->GetControlPoints()[i];
            // Points are recognised by exactly equal coordinates, which works because the entries
            // are plain copies of the positions. A control point with no entry stays on the line.
            const auto found = std::find_if(curvePoints.begin(), curvePoints.end(), [&](const CurvePoint& entry) {
                return control && entry.position.x == control->GetPosition2D().x &&
                       entry.position.y == control->GetPosition2D().y;
            });
            if (found != curvePoints.end() && found->t > place.t)
                line->RemoveControlPoint(i);
        }
        // A curve point closer than the least distance to the new point is not passed to the far
        // piece, as the two would nearly coincide there.
        const auto farEnough = [&](const CurvePoint& entry) {
            return Vec2Distance(Map2D(world, entry.position), Map2D(world, place.position)) >= kLeastSplitDistance;
        };
        for (const CurvePoint& entry : curvePoints)
            if (entry.t > place.t && farEnough(entry))
                rest->AppendControlPoint(new Point(entry.position, false, entry.kind));
        if (rest->GetControlPoints().empty())
            rest->AppendControlPoint(new Point(restMiddles[k].position, false, restMiddles[k].kind));
        // Points beyond this place are used up; left in the list, they would be added again to the
        // far piece of the next split. With points at 0.3, 0.6 and 0.9 and places at 0.75 and 0.5,
        // the first far piece takes 0.9, the second 0.6, and 0.3 stays on the line.
        curvePoints.erase(std::remove_if(curvePoints.begin(), curvePoints.end(),
                                         [&](const CurvePoint& entry) { return entry.t > place.t; }),
                          curvePoints.end());
        if (line->GetControlPoints().empty()) {
            line->AppendControlPoint(new Point(nearMiddles[k].position, false, nearMiddles[k].kind));
            // The added point joins the list so that a later split can hand it on. One set at
            // 0.375 belongs to the far piece when the next cut is at 0.25.
            curvePoints.push_back(nearMiddles[k]);
        }
        line->AdoptControlPoints();
        rest->AdoptControlPoints();
        shape->RebuildGeometryWithTwins(true, true);
        group.Add(std::make_unique<UnReChangeLine>(this, std::move(snapshots)));
    }
    return true;
}

// Shares splitPositions out among the lines, splits them all into one group and checks the outline
// at the end. With a composite the group is added to it and the caller has to put it on the undo
// stack; without one it goes there directly. splitPositions is emptied only on success, so after a
// failure the positions are still there.
bool PatternEditor::SplitLinesAtPositions(Shape2D* shape, UnReMultipleOperations* composite, bool validate,
                                          bool keepNear)
{
    if (!shape)
        return false;
    // This early check runs only with validate set, keepNear off and no picked lines. The outline
    // check after the splits depends on validate alone.
    if (validate && !keepNear && pickedLines.empty() && !shape->CheckSplitPositions(splitPositions))
        return false;
    if (splitPositions.empty() && shape->GetPickedLine())
        splitPositions.push_back(shape->GetPickedPosition());

    // Each position goes to its line, the lines in a fixed order.
    std::map<Line*, std::vector<vec2>, std::less<>> byLine;
    for (const vec2& position : splitPositions) {
        Line* line = shape->GetPickedLine();
        // With picked lines, each position goes to the shape's line nearest to it; without them,
        // all go to the shape's one picked line.
        if (!pickedLines.empty()) {
            vec2 nearest = position;
            float t = 0.0f;
            line = shape->GetLineList().FindNearestLine(position, nearest, t);
        }
        if (line)
            byLine[line].push_back(position);
    }
    if (byLine.empty())
        return false;

    Library* library = Library::GetInstance();
    // Taken before the first split, so that the selection record added at the end can restore what
    // was selected then.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    auto work = std::make_unique<UnReMultipleOperations>(this, QString());
    Line* const picked = shape->GetPickedLine();
    bool split = false;
    for (auto& [line, positions] : byLine) {
        shape->SetPickedLine(line);
        // The call stands before the || on purpose: the other way round, the first success would
        // keep the remaining lines from being split.
        split = SplitLineAtPositions(shape, line, positions, *work) || split;
    }
    shape->SetPickedLine(picked);
    // A split that spoils the pattern is taken back whole.
    Pattern* pattern = PatternOf(shape);
    if (!split || (validate && pattern && !pattern->IsOutlineValid(false, true))) {
        // This also covers the case where no line was split. Ownership of the group passes to the
        // call, so it must not be used afterwards.
        UndoAndDiscard(work.release());
        return false;
    }
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    work->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    if (composite) {
        composite->Add(std::move(work));
    } else {
        // The cloth may refuse to follow the split: the step is then taken
        // back, and nothing was split.
        const int32_t position = GetCurrentStackPosition();
        AddUndo(std::move(work));
        if (GetCurrentStackPosition() <= position)
            return false;
    }
    splitPositions.clear();
    return true;
}

// Splits the picked line at the picked position as one undo step, with the outline check on. It
// refuses when the position is too close to an existing point or the shape belongs to no pattern.
bool PatternEditor::SplitPickedLine()
{
    Shape2D* shape = pickedShape;
    Line* line = shape ? shape->GetPickedLine() : nullptr;
    if (!line || !line->GetStartPoint() || !line->GetEndPoint() || !PatternOf(shape))
        return false;
    const mat3 world = shape->GetWorldMatrix();
    const vec2 at = Map2D(world, shape->GetPickedPosition());
    auto near = [&](const Point* point) {
        return point && Vec2Distance(at, Map2D(world, point->GetPosition2D())) < kLeastSplitDistance;
    };
    // A line of type 2 is measured against its own two ends alone. For other types any point in
    // the shape's list within the least distance prevents the split, even one that belongs to
    // another line.
    if (line->GetType() == 2) {
        if (near(line->GetStartPoint()) || near(line->GetEndPoint()))
            return false;
    } else {
        for (const Point* point : shape->GetPointList())
            if (near(point))
                return false;
    }
    auto composite = std::make_unique<UnReMultipleOperations>(this, QString());
    const bool done = SplitLinesAtPositions(shape, composite.get(), true, false);
    // SplitLinesAtPositions fills the composite only when it succeeds, so a failed attempt leaves
    // no empty step on the undo stack.
    if (composite->Count() == 0)
        return done;
    // Read before the step is added, because a position that has not grown afterwards is the sign
    // that the step was taken back.
    const int32_t position = GetCurrentStackPosition();
    AddUndo(std::move(composite));
    return done && GetCurrentStackPosition() > position;
}

} // namespace Quilvane
