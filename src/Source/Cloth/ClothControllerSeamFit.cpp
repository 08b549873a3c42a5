// Best-fit rotations by exhaustive search over a fixed grid of Euler angles:
// the grid, the composition order and the first-wins tie-break decide the
// result, so no solver or refinement is used.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/SeamPointPairs.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr int kAngleSteps = 32;
constexpr float kNoError = 3.4028235e38f;

mat4 AxisRotation(int axis, float angle)
{
    mat4 m = Mat4Identity();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Column-major: element (row r, column c) is m[c * 4 + r].
    const int a = axis == 0 ? 1 : 0;
    const int b = axis == 2 ? 1 : 2;
    m[a * 4 + a] = c;
    m[b * 4 + b] = c;
    if (axis == 1) {
        m[b * 4 + a] = s; // row x, column z
        m[a * 4 + b] = -s; // row z, column x
    } else {
        m[b * 4 + a] = -s;
        m[a * 4 + b] = s;
    }
    return m;
}

// Visits every grid rotation in search order (x outermost, then y, then z)
// and keeps the first of the smallest errors.
mat4 SearchRotation(const std::function<float(const mat4&)>& error)
{
    mat4 best = Mat4Identity();
    float bestError = kNoError;
    for (int i = 0; i < kAngleSteps; ++i) {
        for (int j = 0; j < kAngleSteps; ++j) {
            for (int k = 0; k < kAngleSteps; ++k) {
                const float step = 6.2831855f * 0.03125f;
                const mat4 r = Mat4Multiply(Mat4Multiply(AxisRotation(0, static_cast<float>(i) * step),
                                                         AxisRotation(1, static_cast<float>(j) * step)),
                                            AxisRotation(2, static_cast<float>(k) * step));
                const float e = error(r);
                if (e < bestError) {
                    best = r;
                    bestError = e;
                }
            }
        }
    }
    return best;
}

vec3 Mean(const std::vector<vec3>& points)
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (const vec3& p : points)
        sum += p;
    return sum * (1.0f / static_cast<float>(points.size()));
}

} // namespace

void ClothController::FitPointSetRotation(const std::vector<vec3>& a, const std::vector<vec3>& b, mat4& m)
{
    KQ_ASSERT(!a.empty() && a.size() == b.size());
    m = Mat4Identity();
    if (a.empty() || a.size() != b.size())
        return;
    const vec3 ca = Mean(a);
    const vec3 cb = Mean(b);
    m = SearchRotation([&](const mat4& r) {
        float sum = 0.0f;
        for (size_t n = 0; n < a.size(); ++n)
            sum += Vec3Length(cb + Mat4TransformVector(r, a[n] - ca) - b[n]);
        return sum;
    });
    const vec3 t = cb - ca;
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
}

void ClothController::FitPatternToSeams(const Pattern* pattern, const std::vector<SeamLinePair*>& pairs, mat4& m,
                                        vec3& displacement, vec3& centre) const
{
    KQ_ASSERT(pattern != nullptr);
    m = Mat4Identity();
    displacement = vec3(0.0f, 0.0f, 0.0f);
    centre = vec3(0.0f, 0.0f, 0.0f);
    if (pattern == nullptr)
        return;
    centre = pattern->GetCenter();
    // (own vertex, partner vertex) of every seam point.
    const SeamPointPairs gathered = GatherSeamPointPairs(*pattern, pairs, SeamPointGathering());
    const std::vector<vec3>& own = gathered.own;
    const std::vector<vec3>& partner = gathered.partner;
    KQ_ASSERT(!own.empty());
    if (own.empty())
        return;
    for (size_t k = 0; k < own.size(); ++k)
        displacement += partner[k] - own[k];
    displacement = displacement * (1.0f / static_cast<float>(own.size()));
    m = SearchRotation([&](const mat4& r) {
        float sum = 0.0f;
        for (size_t k = 0; k < own.size(); ++k)
            sum += Vec3Length(centre + Mat4TransformVector(r, own[k] - centre) + displacement - partner[k]);
        return sum;
    });
}

} // namespace Quilvane
