// Geometric queries on any mesh: distances to triangles, the nearest and the
// central triangle, ray picks and moving the mesh by a matrix. Single
// precision, linear passes over the triangles in index order.

#include <cmath>
#include <limits>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"

namespace Quilvane {

namespace {

constexpr float kNoDistance = std::numeric_limits<float>::max();
constexpr uint32_t kNoTriangle = 0xFFFFFFFFu;

// The projection of p onto the plane of a, b, c in plane coordinates along
// the two edges from a: p's projection is a + s·(b − a) + t·(c − a). False
// for an edge shorter than 1e-6 or two edges that are nearly parallel.
bool PlaneCoordinates(const vec3& a, const vec3& b, const vec3& c, const vec3& p, float& s, float& t)
{
    const vec3 d = p - a;
    vec3 u1 = b - a;
    vec3 u2 = c - a;
    const float l1 = Vec3Normalize(u1);
    const float l2 = Vec3Normalize(u2);
    if (l1 < 1e-6f || l2 < 1e-6f)
        return false;
    const float cs = Vec3Dot(u1, u2);
    const float k = 1.0f - cs * cs;
    if (std::fabs(k) < 1e-4f)
        return false;
    const float p1 = Vec3Dot(u1, d);
    const float p2 = Vec3Dot(u2, d);
    s = (p1 - p2 * cs) / k / l1;
    t = (p2 - p1 * cs) / k / l2;
    return true;
}

// Distance from p to the segment x–y, with the fraction of the nearest
// point along it (0 at x, 1 at y).
float SegmentDistance(const vec3& p, const vec3& x, const vec3& y, float& fraction)
{
    vec3 w = y - x;
    const float length = Vec3Normalize(w);
    const vec3 q = p - x;
    const float r = Vec3Dot(w, q);
    if (r <= 0.0f) {
        fraction = 0.0f;
        return Vec3Length(q);
    }
    if (r >= length) {
        fraction = 1.0f;
        return Vec3Length(p - y);
    }
    fraction = r / length;
    return Vec3Length(q - w * r);
}

// The exact distance from p to the triangle, given p's plane coordinates:
// the plane distance inside, else the nearest of the three sides. Each side
// is measured, so an obtuse corner cannot send the point to a farther side.
float TriangleDistance(const vec3& a, const vec3& b, const vec3& c, const vec3& p, float s, float t, float& outS,
                       float& outT)
{
    if (s > 0.0f && t > 0.0f && s + t < 1.0f) {
        outS = s;
        outT = t;
        vec3 n = Vec3Cross(b - a, c - a);
        Vec3Normalize(n);
        return std::fabs(Vec3Dot(p - a, n));
    }
    float f = 0.0f;
    float best = SegmentDistance(p, a, b, f);
    outS = f;
    outT = 0.0f;
    const float alongAC = SegmentDistance(p, a, c, f);
    if (alongAC < best) {
        best = alongAC;
        outS = 0.0f;
        outT = f;
    }
    const float alongBC = SegmentDistance(p, b, c, f);
    if (alongBC < best) {
        best = alongBC;
        outS = 1.0f - f;
        outT = f;
    }
    return best;
}

} // namespace

float Mesh::DistanceToTriangle(uint32_t t, const vec3& p, float& s, float& u) const
{
    const size_t at = 3 * static_cast<size_t>(t);
    return DistanceToCorners(arrPosition[arrIndex[at]], arrPosition[arrIndex[at + 1]], arrPosition[arrIndex[at + 2]], p,
                             s, u);
}

float Mesh::DistanceToCorners(const vec3& a, const vec3& b, const vec3& c, const vec3& p, float& s, float& u)
{
    float ps = 0.0f, pt = 0.0f;
    if (!PlaneCoordinates(a, b, c, p, ps, pt))
        return kNoDistance;
    return TriangleDistance(a, b, c, p, ps, pt, s, u);
}

float Mesh::DistanceToTriangleSigned(uint32_t t, const vec3& p, float& s, float& u, float& signedDistance) const
{
    const size_t at = 3 * static_cast<size_t>(t);
    const vec3& a = arrPosition[arrIndex[at]];
    const vec3& b = arrPosition[arrIndex[at + 1]];
    const vec3& c = arrPosition[arrIndex[at + 2]];
    float ps = 0.0f, pt = 0.0f;
    if (!PlaneCoordinates(a, b, c, p, ps, pt))
        return kNoDistance;
    s = ps;
    u = pt;
    vec3 n = Vec3Cross(b - a, c - a);
    Vec3Normalize(n);
    signedDistance = Vec3Dot(p - a, n);
    float unusedS = 0.0f, unusedT = 0.0f;
    return TriangleDistance(a, b, c, p, ps, pt, unusedS, unusedT);
}

uint32_t Mesh::FindClosestTriangle(const vec3& p, float& s, float& u, float& distance) const
{
    float best = kNoDistance;
    uint32_t found = kNoTriangle;
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        float ts = 0.0f, tu = 0.0f;
        const float d = DistanceToTriangle(t, p, ts, tu);
        if (d < best) {
            best = d;
            found = t;
            s = ts;
            u = tu;
        }
    }
    distance = best;
    return found;
}

uint32_t Mesh::PickTriangle(const vec3& origin, const vec3& direction, float& s, float& u, float& r,
                            bool cullBackFacing) const
{
    float nearest = kNoDistance;
    uint32_t found = kNoTriangle;
    const bool cull = cullBackFacing && arrVertexNormal.size() >= uiVertexCount;
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        const size_t at = 3 * static_cast<size_t>(t);
        if (cull) {
            vec3 n =
                arrVertexNormal[arrIndex[at]] + arrVertexNormal[arrIndex[at + 1]] + arrVertexNormal[arrIndex[at + 2]];
            Vec3Normalize(n);
            if (Vec3Dot(n, direction) > 0.0f)
                continue;
        }
        float ts = 0.0f, tu = 0.0f, tr = 0.0f;
        if (RayMeshTriangleIntersect(arrPosition.data(), arrIndex.data(), t, origin, direction, ts, tu, tr) &&
            tr < nearest) {
            nearest = tr;
            found = t;
            s = ts;
            u = tu;
            r = tr;
        }
    }
    return found;
}

uint32_t Mesh::PickFarthestTriangle(const vec3& origin, const vec3& direction, float& s, float& u, float& r) const
{
    float farthest = 0.0f;
    uint32_t found = kNoTriangle;
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        float ts = 0.0f, tu = 0.0f, tr = 0.0f;
        if (RayMeshTriangleIntersect(arrPosition.data(), arrIndex.data(), t, origin, direction, ts, tu, tr) &&
            tr > farthest) {
            farthest = tr;
            found = t;
            s = ts;
            u = tu;
            r = tr;
        }
    }
    return found;
}

uint32_t Mesh::FindCentralTriangle() const
{
    if (uiVertexCount == 0 || uiTriangleCount == 0)
        return 0;
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (uint32_t i = 0; i < uiVertexCount; ++i)
        sum += arrPosition[i];
    const vec3 mean = sum * (1.0f / static_cast<float>(uiVertexCount));
    float best = kNoDistance;
    uint32_t found = 0;
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        const size_t at = 3 * static_cast<size_t>(t);
        const vec3 centroid =
            (arrPosition[arrIndex[at]] + arrPosition[arrIndex[at + 1]] + arrPosition[arrIndex[at + 2]]) * 0.33333334f;
        const float d = Vec3Length(mean - centroid);
        if (d < best) {
            best = d;
            found = t;
        }
    }
    return found;
}

void Mesh::Transform(const mat4& m)
{
    for (vec3& p : arrPosition)
        p = Mat4TransformPoint(m, p);
    for (vec3& n : arrVertexNormal)
        n = Mat4TransformVector(m, n);
    for (vec3& n : arrTriangleNormal)
        n = Mat4TransformVector(m, n);
}

bool Mesh::HasTopology() const
{
    return !arrEdgeTriangles.empty() && !arrTriangleEdges.empty() && !arrVertexTriangles.empty() &&
           triangleGrid.GetBucketCount() != 0;
}

} // namespace Quilvane
