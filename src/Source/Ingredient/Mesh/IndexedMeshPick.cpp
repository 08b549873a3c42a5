// Picking a render mesh with a ray: faces first, then, for a ray that
// passes beside the mesh, the nearest edge.
#include <algorithm>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

namespace Quilvane {

namespace {

constexpr float kFarthest = 3.4028235e38f;
// An edge counts as hit within this many pixels of the ray.
constexpr float kEdgePickPixels = 8.0f;

} // namespace

int IndexedMesh::Pick(const vec3& rayOrigin, const vec3& rayDirection, const mat4& matrix, vec3& hit,
                      const Camera* camera) const
{
    const float* data = GetPositionData();
    const uint32_t vertexCount = owner != nullptr ? owner->GetVertexCount() : 0;
    if (primitiveType != Triangles || data == nullptr)
        return -1;
    const vec3* points = reinterpret_cast<const vec3*>(data);
    const size_t triangles = std::min<size_t>(indexCount, positionIndices.size()) / 3;
    auto corner = [&](size_t triangle, int k, vec3& p) {
        const uint32_t index = positionIndices[triangle * 3 + size_t(k)];
        if (index >= vertexCount)
            return false;
        p = Mat4TransformPoint(matrix, points[index]);
        return true;
    };

    int best = -1;
    float nearest = kFarthest;
    for (size_t f = 0; f < triangles; ++f) {
        vec3 p[3];
        if (!corner(f, 0, p[0]) || !corner(f, 1, p[1]) || !corner(f, 2, p[2]))
            continue;
        float u = 0.0f, v = 0.0f, t = 0.0f;
        if (RayTriangleIntersectPoints(p[0], p[1], p[2], rayOrigin, rayDirection, u, v, t) && t < nearest) {
            nearest = t;
            best = static_cast<int>(f);
            hit = vec3(u, v, t);
        }
    }
    if (best >= 0)
        return best;

    float closest = kFarthest;
    for (size_t f = 0; f < triangles; ++f) {
        vec3 p[3];
        if (!corner(f, 0, p[0]) || !corner(f, 1, p[1]) || !corner(f, 2, p[2]))
            continue;
        // Edges (p0, p1), (p1, p2), (p0, p2), with the hit record each gives
        // for its edge parameter e.
        constexpr int kEdges[3][2] = {{0, 1}, {1, 2}, {0, 2}};
        for (int k = 0; k < 3; ++k) {
            const vec3& a = p[kEdges[k][0]];
            const vec3& b = p[kEdges[k][1]];
            float s = 0.0f, e = 0.0f;
            const float distance = LineSegmentDistance3D(rayOrigin, rayDirection, a, b, s, e);
            if (s <= 0.0f || distance >= closest)
                continue;
            if (camera != nullptr && distance >= camera->PixelSizeAt(a + (b - a) * e, kEdgePickPixels))
                continue;
            closest = distance;
            best = static_cast<int>(f);
            if (k == 0)
                hit = vec3(e, 0.0f, s);
            else if (k == 1)
                hit = vec3(1.0f - e, e, s);
            else
                hit = vec3(0.0f, e, s);
        }
    }
    return best;
}

} // namespace Quilvane
