// Carrying a curve's control points along when one of its ends moves, so
// that the curve keeps its shape relative to its chord.

#include <QtGlobal>

#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// p ↦ fixed + R·(p − fixed), R the rotation and scale taking the old chord
// onto the new one (complex division of the chords).
struct ChordSimilarity {
    vec2 fixed{0.0f, 0.0f};
    float re = 1.0f;
    float im = 0.0f;
    vec2 shift{0.0f, 0.0f};

    vec2 Apply(const vec2& p) const
    {
        const vec2 v = p - fixed;
        return fixed + vec2(re * v.x - im * v.y, im * v.x + re * v.y) + shift;
    }
};

float LengthOf(const vec2& v)
{
    return std::sqrt(Dot(v, v));
}

} // namespace

void Line::AdjustCurve(Shape2D* shape, std::vector<Line*>& adjusted, const vec2& oldPosition, const vec2& newPosition,
                       bool withLinked)
{
    if (iLineType != 2 || !startPoint || !endPoint || listPoint.empty())
        return;
    if (!IsFinite(oldPosition) || !IsFinite(newPosition)) {
        qCWarning(lcModel, "Curve adjustment ignored: a position that is not finite");
        return;
    }
    const vec2 start = startPoint->GetPosition2D();
    const vec2 end = endPoint->GetPosition2D();
    const bool atStart = LengthOf(start - newPosition) <= kTiny;
    const bool atEnd = LengthOf(end - newPosition) <= kTiny;
    if ((!atStart && !atEnd) || LengthOf(newPosition - oldPosition) <= kTiny)
        return;

    ChordSimilarity map;
    map.fixed = atStart ? end : start;
    const vec2 oldChord = oldPosition - map.fixed;
    const vec2 newChord = newPosition - map.fixed;
    const float oldSquared = Dot(oldChord, oldChord);
    // Both ends at the moved point (a loop), or an old chord too short to
    // give a direction: the curve moves with the point.
    if ((atStart && atEnd) || oldSquared <= kTiny * kTiny) {
        map.shift = newPosition - oldPosition;
    } else {
        map.re = Dot(newChord, oldChord) / oldSquared;
        map.im = Cross(oldChord, newChord) / oldSquared;
    }

    for (Point* point : listPoint) {
        if (!point)
            continue;
        const vec2 position = map.Apply(point->GetPosition2D());
        std::vector<vec2> sizes = point->GetSizePositions();
        for (vec2& s : sizes)
            s = map.Apply(s);
        if (!IsFinite(position)) {
            qCWarning(lcModel, "Curve adjustment ignored: the curve would leave the finite plane");
            return;
        }
        std::vector<Point*> twins;
        if (withLinked)
            Point::CollectLinkedPoints(point, true, twins);
        else
            twins.push_back(point);
        for (Point* twin : twins) {
            twin->MoveTo(position);
            twin->SetSizePositions(sizes);
        }
    }

    std::vector<Line*> lines;
    if (withLinked)
        CollectLinkedLines(true, lines);
    else
        lines.push_back(this);
    const mat3 m = shape ? shape->GetWorldMatrix() : Mat3Identity();
    for (Line* line : lines) {
        line->SampleCurve();
        line->UpdateCumulativeLengths(m);
        adjusted.push_back(line);
    }
}

} // namespace Quilvane
