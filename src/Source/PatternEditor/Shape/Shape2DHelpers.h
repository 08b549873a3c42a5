#pragma once

// Small helpers shared by the Shape2D sources; not part of the Shape2D
// interface.

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"

namespace Quilvane {
namespace ShapeDetail {

using LineDetail::Cross;
using LineDetail::Dot;
using LineDetail::kLargeFloat;
using LineDetail::kTiny;
using LineDetail::Map2D;
using LineDetail::Unit;

// The source path that assertions of the Shape2D sources report.
inline const char* const kSource = "Source/PatternEditor/Shape2D";

// Element type codes of the 2D side.
constexpr int kEditorRootType = 1;
constexpr int kPatternType = 15;
constexpr int kInnerShapeType = 17;
constexpr int kPrintTextureType = 24;
constexpr int kChalkShapeType = 31;
constexpr int kTrimShapeType = 64;

// Thick-line kinds and the lists that hold them.
constexpr int kDecorStitchKind = 3;
constexpr int kPuckeringKind = 7;
constexpr int kSeamAllowanceKind = 13;
constexpr int kInstructionLineKind = 14;

// The linear part of m applied to a direction (no translation).
inline vec2 MapDirection(const mat3& m, const vec2& d)
{
    return vec2(m[0] * d.x + m[3] * d.y, m[1] * d.x + m[4] * d.y);
}

inline mat3 Translation(float x, float y)
{
    mat3 m = Mat3Identity();
    m[6] = x;
    m[7] = y;
    return m;
}

inline mat3 Scaling(float sx, float sy)
{
    mat3 m = Mat3Identity();
    m[0] = sx;
    m[4] = sy;
    return m;
}

// A matrix that places a shape: finite, with an invertible linear part.
inline bool IsUsableTransform(const mat3& m)
{
    for (int i = 0; i < 9; ++i) {
        if (!std::isfinite(m[i]))
            return false;
    }
    const float det = m[0] * m[4] - m[3] * m[1];
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

// Calls f(a, b) for each piece of the line's polyline in the shape's frame:
// the chord of a straight line (or of a curve without samples), else the
// sampled curve. Allocates nothing.
template <typename F>
void ForEachPolylinePiece(const Line* line, F f)
{
    const std::vector<Point*>& samples = line->GetCurvePoints();
    if (line->GetType() == 0 || samples.size() < 2) {
        if (line->GetStartPoint() && line->GetEndPoint())
            f(line->GetStartPoint()->GetPosition2D(), line->GetEndPoint()->GetPosition2D());
        return;
    }
    for (size_t i = 1; i < samples.size(); ++i)
        f(samples[i - 1]->GetPosition2D(), samples[i]->GetPosition2D());
}

// One point inside each hole among the shapes, as x, y pairs; a hole
// without one (a degenerate outline) is left out.
template <typename Shapes>
std::vector<double> HoleInteriorPoints(const Shapes& shapes)
{
    std::vector<double> holes;
    for (const auto* shape : shapes) {
        vec2 interior;
        if (shape && shape->IsHole() && shape->GetInteriorPoint(interior)) {
            holes.push_back(interior.x);
            holes.push_back(interior.y);
        }
    }
    return holes;
}

// A cleared triangulation input pointing at the caller's straight-line
// graph: x, y per point, two point indices per segment, optionally a marker
// per segment, and x, y of a point inside each hole.
inline void SetGraphInput(TriangulateIO& in, double* points, int pointCount, int* segments, int* markers,
                          int segmentCount, std::vector<double>& holes)
{
    InitTriangulateIO(in);
    in.pointlist = points;
    in.numberofpoints = pointCount;
    in.segmentlist = segments;
    in.segmentmarkerlist = markers;
    in.numberofsegments = segmentCount;
    in.holelist = holes.empty() ? nullptr : holes.data();
    in.numberofholes = static_cast<int>(holes.size() / 2);
}

} // namespace ShapeDetail
} // namespace Quilvane
