// Internal lines joined end to end, and the small geometry that commands
// use on such lines: their joined neighbours, their selected ends, where
// their end directions meet.

#include <cmath>
#include <vector>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// Points closer than this count as one.
constexpr float kMergeDistance = 0.55f;

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

vec2 WorldPosition(const Shape2D& shape, const Point* point)
{
    return LineDetail::Map2D(shape.GetWorldMatrix(), point->GetPosition2D());
}

} // namespace

Shape2D* PatternEditor::FindJoinedInternalShape(Shape2D* shape, int& index, bool atStart)
{
    if (!shape || shape->IsPattern())
        return nullptr;
    const PointList& own = shape->GetPointList();
    auto* pattern = dynamic_cast<Pattern*>(shape->GetOwnerPattern());
    if (own.empty() || !pattern)
        return nullptr;
    const vec2 p = WorldPosition(*shape, atStart ? own.front() : own.back());
    Shape2D* found = nullptr;
    int foundIndex = -1;
    int candidates = 0;
    const auto candidate = [&](Shape2D* s, int at) {
        ++candidates;
        found = s;
        foundIndex = at;
    };
    for (Shape2D* inner : pattern->listInnerShape) {
        if (!inner || inner->GetLineList().IsClosed() || inner->GetPointList().empty())
            continue;
        const PointList& points = inner->GetPointList();
        const int last = static_cast<int>(points.size()) - 1;
        const vec2 first = WorldPosition(*inner, points.front());
        const vec2 end = WorldPosition(*inner, points.back());
        if (inner == shape) {
            if (Distance(first, end) < kMergeDistance)
                candidate(inner, atStart ? last : 0);
            continue;
        }
        if (Distance(first, p) < kMergeDistance)
            candidate(inner, 0);
        if (Distance(end, p) < kMergeDistance)
            candidate(inner, last);
    }
    if (candidates != 1)
        return nullptr;
    index = foundIndex;
    return found;
}

Point* PatternEditor::CollectJoinedChain(Shape2D* start, std::vector<Shape2D*>& chain, bool& closed,
                                         UnReMultipleOperations* group)
{
    closed = false;
    if (!start || start->GetPointList().empty())
        return nullptr;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    Point* first = start->GetPointList().front();
    std::vector<Shape2D*> sides[2];
    for (int side = 0; side < 2; ++side) {
        Shape2D* current = start;
        bool atStart = side == 0;
        // Every step deselects its joint, so a walk never passes a joint
        // twice.
        while (true) {
            int index = -1;
            Shape2D* next = FindJoinedInternalShape(current, index, atStart);
            if (!next)
                break;
            const PointList& own = current->GetPointList();
            Point* mine = atStart ? own.front() : own.back();
            Point* theirs = next->GetPointList()[static_cast<size_t>(index)];
            if (!mine->IsSelected() && !theirs->IsSelected())
                break;
            mine->Deselect();
            theirs->Deselect();
            if (next == start) {
                closed = true;
                break;
            }
            const PointList& points = next->GetPointList();
            if (side == 0)
                first = index != 0 ? points.front() : points.back();
            sides[side].push_back(next);
            current = next;
            atStart = index != 0;
        }
    }
    chain.assign(sides[0].rbegin(), sides[0].rend());
    if (!sides[0].empty() || !sides[1].empty() || closed)
        chain.push_back(start);
    chain.insert(chain.end(), sides[1].begin(), sides[1].end());
    if (chain.empty())
        return nullptr;
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    if (group)
        group->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    return first;
}

int PatternEditor::GetSelectedEndIndex(const std::vector<Point*>& points, bool& both)
{
    both = false;
    if (points.empty())
        return -1;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        if (points[i] && points[i]->IsSelected())
            return -1;
    }
    const bool first = points.front() && points.front()->IsSelected();
    const bool last = points.size() > 1 && points.back() && points.back()->IsSelected();
    if (first && last) {
        both = true;
        return -1;
    }
    if (first)
        return 0;
    return last ? static_cast<int>(points.size()) - 1 : -1;
}

bool PatternEditor::IntersectLineEnds(Point* endA, Point* endB, Shape2D* shapeA, Shape2D* shapeB, vec2& out)
{
    vec2 ends[2];
    vec2 rays[2];
    Point* given[2] = {endA, endB};
    Shape2D* shapes[2] = {shapeA, shapeB};
    for (int k = 0; k < 2; ++k) {
        Shape2D* shape = shapes[k];
        if (!shape || shape->GetPointList().empty() || shape->GetLineList().empty())
            return false;
        const PointList& points = shape->GetPointList();
        const bool atFirst = given[k] == points.front();
        const Point* end = atFirst ? points.front() : points.back();
        const Line* line = atFirst ? shape->GetLineList().front() : shape->GetLineList().back();
        const Point* toward = atFirst ? line->GetEndPoint() : line->GetStartPoint();
        const std::vector<Point*>& samples = line->GetCurvePoints();
        if (line->GetType() != 0 && samples.size() >= 2)
            toward = atFirst ? samples[1] : samples[samples.size() - 2];
        if (!end || !toward)
            return false;
        ends[k] = WorldPosition(*shape, end);
        const vec2 inward = WorldPosition(*shape, toward);
        rays[k] = vec2(2.0f * ends[k].x - inward.x, 2.0f * ends[k].y - inward.y);
    }
    vec2 meet(0.0f, 0.0f);
    if (!RayRayIntersection2D(ends[0], rays[0], ends[1], rays[1], meet))
        return false;
    if (Distance(meet, ends[0]) < kMergeDistance || Distance(meet, ends[1]) < kMergeDistance)
        return false;
    out = meet;
    return true;
}

vec2 PatternEditor::PointAlongSegment(const vec2& from, const vec2& to, float t)
{
    if (t == 0.0f)
        return from;
    if (t == 1.0f)
        return to;
    const float length = Distance(from, to);
    if (!(length > 0.0f))
        return from;
    const float along = length * t;
    return vec2(from.x + (to.x - from.x) / length * along, from.y + (to.y - from.y) / length * along);
}

float PatternEditor::MirrorPointsAcrossVertical(std::vector<vec2>& points, const vec2& first, const vec2& second,
                                                bool mirror)
{
    if (points.empty())
        return 0.0f;
    const float angle = std::atan2(second.y - first.y, second.x - first.x);
    if (mirror) {
        for (vec2& point : points)
            point.x = 2.0f * first.x - point.x;
    }
    return angle;
}

} // namespace Quilvane
