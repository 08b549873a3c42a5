#pragma once

// Small helpers shared by the Shape2D sources; not part of the Shape2D
// interface.

#include "Simulation/MathTypes.h"
#include "Simulation/MatrixMath.h"
#include "Source/PatternEditor/LineHelpers.h"

namespace Quilvane {
namespace ShapeDetail {

using LineDetail::Cross;
using LineDetail::Dot;
using LineDetail::Identity;
using LineDetail::IsFinite;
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
inline vec2 MapDirection(const mat3& m, const vec2& d) { return vec2(m[0] * d.x + m[3] * d.y, m[1] * d.x + m[4] * d.y); }

inline mat3 Translation(float x, float y)
{
    mat3 m = Identity();
    m[6] = x;
    m[7] = y;
    return m;
}

inline mat3 Scaling(float sx, float sy)
{
    mat3 m = Identity();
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

} // namespace ShapeDetail
} // namespace Quilvane
