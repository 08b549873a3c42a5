/*
 * Measures draped cloth as plain numbers a test can compare with a limit. Mesh vertices are picked
 * by their 2D rest position and then judged by their 3D position, against another seam side, the
 * skin or an earlier state. Input that cannot be measured, such as a side without a segment or
 * differing counts, mostly gives an extreme value that fails such a limit.
 */
#include "support/DrapeFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Source/Avatar/SkinController.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

float DistanceToSegment3(const vec3& p, const vec3& a, const vec3& b)
{
    const vec3 ab = b - a;
    const float length2 = Vec3Dot(ab, ab);
    // A segment of no length counts as the point a.
    const float t = length2 > 0 ? std::clamp(Vec3Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Vec3Length(a + t * ab - p);
}

} // namespace

vec2 WorldPoint(const Shape2D& shape, const Point* point)
{
    const mat3 m = shape.GetWorldMatrix();
    const vec2& p = point->GetPosition2D();
    // The matrix is stored by columns, so elements 6 and 7 are the translation.
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

std::vector<vec2> Corners(const Shape2D& shape)
{
    std::vector<vec2> out;
    for (const Point* point : shape.GetPointList())
        out.push_back(WorldPoint(shape, point));
    return out;
}

float DistanceToSegment(const vec2& p, const vec2& a, const vec2& b, float* along)
{
    const vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0.0f;
    // Clamping measures to an end when the foot lies outside. For a segment from (0, 0) to (10,
    // 0), the point (3, 4) gives 0.3 and distance 4, while (13, 4) gives 1 and distance 5.
    t = std::clamp(t, 0.0f, 1.0f);
    if (along != nullptr)
        *along = t;
    const vec2 q = a + t * ab - p;
    return std::sqrt(q.x * q.x + q.y * q.y);
}

std::vector<vec3> VerticesAlong(const Pattern& pattern, const vec2& a, const vec2& b)
{
    std::vector<std::pair<float, vec3>> found;
    // The same index reads the rest and the 3D positions, so the smaller count bounds both.
    const uint32_t count = std::min<uint32_t>(pattern.uiVertexCount2D, pattern.GetVertexCount());
    for (uint32_t v = 0; v < count; ++v) {
        float t = 0;
        // The segment must be in the coordinates of the rest shape; vertices within 0.05 of it
        // count as lying on it.
        if (DistanceToSegment(pattern.baRest[v], a, b, &t) < 0.05f)
            found.emplace_back(t, pattern.GetPositions()[v]);
    }
    std::sort(found.begin(), found.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<vec3> out;
    for (const auto& entry : found)
        out.push_back(entry.second);
    return out;
}

float SeamGap(const std::vector<vec3>& one, const std::vector<vec3>& other)
{
    const auto gapFrom = [](const std::vector<vec3>& from, const std::vector<vec3>& to) {
        float worst = 0.0f;
        for (const vec3& p : from) {
            float best = std::numeric_limits<float>::max();
            for (size_t k = 0; k + 1 < to.size(); ++k)
                best = std::min(best, DistanceToSegment3(p, to[k], to[k + 1]));
            worst = std::max(worst, best);
        }
        return worst;
    };
    if (one.size() < 2 || other.size() < 2)
        return std::numeric_limits<float>::max();
    // One direction alone misses an uncovered stretch. If one side runs from 0 to 10 and the other
    // from 0 to 30 on the same line, the first direction gives 0 and the second 20.
    return std::max(gapFrom(one, other), gapFrom(other, one));
}

float LeastSignedDistance(SkinController& skin, const std::vector<vec3>& points)
{
    float least = std::numeric_limits<float>::max();
    for (const vec3& p : points) {
        float s = 0;
        float u = 0;
        float distance = 0;
        const uint32_t t = skin.FindClosestTriangle(p, s, u, distance);
        // No triangle found gives the lowest float, as if deep inside the body. An empty point
        // list returns the largest float instead.
        if (t == 0xFFFFFFFFu)
            return -std::numeric_limits<float>::max();
        float signedDistance = 0;
        skin.DistanceToTriangleSigned(t, p, s, u, signedDistance);
        least = std::min(least, signedDistance);
    }
    return least;
}

float LargestMove(const std::vector<vec3>& from, const std::vector<vec3>& to)
{
    if (from.size() != to.size())
        return std::numeric_limits<float>::max();
    float largest = 0.0f;
    for (size_t v = 0; v < from.size(); ++v)
        largest = std::max(largest, Vec3Length(from[v] - to[v]));
    return largest;
}

std::vector<vec3> ClothPositions(const std::vector<const Pattern*>& patterns)
{
    // The order follows the list, so LargestMove compares two results properly only for the same
    // patterns in the same order.
    std::vector<vec3> all;
    for (const Pattern* p : patterns)
        all.insert(all.end(), p->GetPositions(), p->GetPositions() + p->GetVertexCount());
    return all;
}

} // namespace QuilvanixTest
