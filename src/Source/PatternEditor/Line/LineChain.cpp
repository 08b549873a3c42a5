/*
 * Turns an ordered run of lines into polygon points, comparing line ends in world coordinates so
 * that lines of different shapes can join. AppendLinePoints finds which way a line is walked from
 * where the walk left the line before, then pushes the end it enters by and its control points.
 * That direction passes from call to call in one bool, so lines must be appended in index order
 * from 0.
 */
#include "Source/PatternEditor/Line/LineChain.h"

#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

namespace {
const char* const kSource = "Source/PatternEditor/Line/LineChain";
} // namespace

LineChain::LineChain(std::vector<Line*> lines_, std::vector<mat3> matrices_)
    : lines(std::move(lines_))
    , matrices(std::move(matrices_))
{
    // World picks the matrix by line index without a check, so both lists need the same length.
    kqAssert(lines.size() == matrices.size(), kSource, __LINE__);
}

bool LineChain::Meet(const vec2& a, const vec2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < kJoinDistance * kJoinDistance;
}

vec2 LineChain::World(size_t index, const Point* point) const
{
    return LineDetail::Map2D(matrices[index], point->GetPosition2D());
}

vec2 LineChain::StartOf(size_t index) const
{
    return World(index, lines[index]->GetStartPoint());
}

vec2 LineChain::EndOf(size_t index) const
{
    return World(index, lines[index]->GetEndPoint());
}

void LineChain::AppendLinePoints(size_t index, TracedPolygon& polygon, bool& forward, bool openChain) const
{
    kqAssert(index < lines.size(), kSource, __LINE__);
    if (index >= lines.size())
        return;
    const vec2 start = StartOf(index);
    if (index > 0) {
        const vec2 previous = forward ? EndOf(index - 1) : StartOf(index - 1);
        forward = Meet(previous, start);
    } else if (!openChain) {
        const size_t last = lines.size() - 1;
        // Nothing has been walked yet, so either end of the last line may be the one that closes
        // the loop here.
        forward = Meet(StartOf(last), start) || Meet(EndOf(last), start);
    } else {
        int touching = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            touching += (Meet(StartOf(i), start) ? 1 : 0) + (Meet(EndOf(i), start) ? 1 : 0);
        // The line's own start is one touch: a free end touches nothing else.
        forward = touching == 1;
    }

    const Line* line = lines[index];
    const Point* first = forward ? line->GetStartPoint() : line->GetEndPoint();
    polygon.points.push_back(World(index, first));
    polygon.kinds.push_back(first->GetKind());
    polygon.flags.push_back(first->IsHandleShared());
    const PointList& controls = line->GetControlPoints();
    const size_t count = controls.size();
    for (size_t k = 0; k < count; ++k) {
        const Point* control = controls[forward ? k : count - 1 - k];
        if (!control)
            continue;
        polygon.points.push_back(World(index, control));
        polygon.kinds.push_back(control->GetKind());
    }
}

} // namespace Quilvane
