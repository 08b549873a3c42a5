/*
 * Computes bounds, centre, surface points and normals of a render mesh, and builds a table of its
 * edges with the triangles beside them. The world-space queries apply GetMatrix at the time of the
 * call and store nothing, so their results follow the mesh when its node moves. GetWorldBounds
 * feeds the box and the centre, and GetPointOnTriangle feeds the world point of a triangle. The
 * edge table is stored instead, so it has to be built again after the index list changes.
 * ShapePositionsToLocal is the one step here that writes to the shape's positions.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/HashTable.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {
constexpr uint32_t kTriangleList = 4;
} // namespace

// --- Bounds and centre. ---

bool MatMesh::GetWorldBounds(vec3& min, vec3& max) const
{
    // The box starts inside out, so the first point replaces both corners. Without positions it
    // stays that way, and a union with another box leaves that other box unchanged.
    min = vec3(FLT_MAX, FLT_MAX, FLT_MAX);
    max = vec3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    const vec3* positions = GetPositions();
    const uint32_t count = GetPositionCount();
    if (positions == nullptr || count == 0)
        return false;
    const mat4 matrix = GetMatrix();
    for (uint32_t i = 0; i < count; ++i) {
        const vec3 p = Mat4TransformPoint(matrix, positions[i]);
        min = vec3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = vec3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
    return true;
}

WorldBoundingBox MatMesh::GetWorldBoundingBox() const
{
    // The result of GetWorldBounds is dropped on purpose of the empty case: the box then keeps min
    // at FLT_MAX and max at -FLT_MAX.
    WorldBoundingBox box;
    GetWorldBounds(box.min, box.max);
    return box;
}

vec3 MatMesh::GetCenter() const
{
    vec3 min;
    vec3 max;
    if (!GetWorldBounds(min, max))
        return vec3(0.0f, 0.0f, 0.0f);
    // Middle of the box, not the mean of the vertices: corners (0, 0, 0) and (2, 4, 6) give (1, 2,
    // 3) however the points are spread.
    return (min + max) * 0.5f;
}

vec3& MatMesh::GetCenter(vec3& out) const
{
    out = GetCenter();
    return out;
}

float MatMesh::GetRadius() const
{
    const vec3* positions = GetPositions();
    const uint32_t count = GetPositionCount();
    if (positions == nullptr || count == 0)
        return 0.0f;
    const vec3 centre = GetCenter();
    float radius = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        radius = std::max(radius, Vec3Length(positions[i] - centre));
    return radius;
}

// --- Points and normals on triangles. ---

vec3 MatMesh::GetPointOnTriangle(int32_t triangle, const vec2& barycentric) const
{
    const vec3* positions = GetPositions();
    const uint32_t* indices = GetPositionIndices();
    if (triangle < 0 || positions == nullptr || indices == nullptr)
        return vec3(0.0f, 0.0f, 0.0f);
    // Three indices per triangle: triangle 4 uses entries 12, 13 and 14. The index is not compared
    // with the list length here, so the caller must pass a triangle that is on the list, as
    // ComputePickedPoint does.
    const uint32_t base = 3u * static_cast<uint32_t>(triangle);
    const vec3& p0 = positions[indices[base]];
    const vec3& p1 = positions[indices[base + 1]];
    const vec3& p2 = positions[indices[base + 2]];
    const float u = barycentric.x;
    const float v = barycentric.y;
    // The first corner takes the rest of the weight: u = 0.25 and v = 0.5 leave 0.25 for p0. The
    // point is in the mesh's own space.
    return p0 * (1.0f - u - v) + p1 * u + p2 * v;
}

vec3 MatMesh::GetAnchorWorldPosition() const
{
    return Mat4TransformPoint(GetMatrix(), GetPickedPoint());
}

vec3 MatMesh::GetWorldPointOnTriangle(int32_t triangle, const vec2& barycentric) const
{
    return Mat4TransformPoint(GetMatrix(), GetPointOnTriangle(triangle, barycentric));
}

vec3 MatMesh::GetTriangleNormal(int32_t triangle) const
{
    const vec3* positions = GetPositions();
    const uint32_t* indices = GetPositionIndices();
    if (triangle < 0 || positions == nullptr || indices == nullptr)
        return vec3(0.0f, 1.0f, 0.0f);
    // The corners are transformed before the cross product, so the normal stays perpendicular to
    // the placed triangle even under uneven scaling.
    const mat4 matrix = GetMatrix();
    const uint32_t base = 3u * static_cast<uint32_t>(triangle);
    const vec3 p0 = Mat4TransformPoint(matrix, positions[indices[base]]);
    const vec3 p1 = Mat4TransformPoint(matrix, positions[indices[base + 1]]);
    const vec3 p2 = Mat4TransformPoint(matrix, positions[indices[base + 2]]);
    vec3 n = Vec3Cross(p1 - p0, p2 - p0);
    const float length = Vec3Length(n);
    // The cross product's length is twice the triangle's area. A sliver or collapsed triangle gets
    // a fixed unit vector, which avoids a division by nearly zero.
    if (length < 1e-5f)
        return vec3(1.0f, 0.0f, 0.0f);
    return n * (1.0f / length);
}

vec3 MatMesh::GetFirstVertexWorldPosition() const
{
    const vec3* positions = GetPositions();
    if (positions == nullptr || GetPositionCount() == 0)
        return vec3(0.0f, 0.0f, 0.0f);
    return Mat4TransformPoint(GetMatrix(), positions[0]);
}

float MatMesh::GetCameraFitDistance(const Camera& camera) const
{
    // Upper limit of the result, also returned without positions. Each vertex can only lower it,
    // through the smaller of its two frustum margins.
    float distance = 3000.0f;
    const vec3* positions = GetPositions();
    if (positions == nullptr)
        return distance;
    const mat4 matrix = GetMatrix();
    for (uint32_t i = 0, n = GetPositionCount(); i < n; ++i) {
        const vec3 p = Mat4TransformPoint(matrix, positions[i]);
        distance = std::min({distance, camera.FrustumMargin(p, true), camera.FrustumMargin(p, false)});
    }
    return distance;
}

// --- Edge table. ---

void MatMesh::BuildEdgeAdjacency()
{
    // Other primitive types return before the clearing below, so a table built earlier stays in
    // place.
    if (indexedMesh == nullptr || GetPrimitiveType() != kTriangleList)
        return;
    BuildEdgeAdjacency(GetPositionIndices(), GetIndexCount());
}

void MatMesh::BuildEdgeAdjacency(const uint32_t* indices, uint32_t indexCount)
{
    ClearEdgeAdjacency();
    if (indices == nullptr || indexCount < 3)
        return;
    // Leftover indices are ignored: 7 indices make 2 triangles.
    const uint32_t triangleCount = indexCount / 3;
    HashTable table;
    // A triangle has three sides, so there can be no more edges than indices.
    table.SetBucketCount(indexCount);
    uint32_t next = 0;
    for (uint32_t t = 0; t < triangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = indices[3 * t + k];
            // The modulo closes the triangle: for k = 2 the side runs from corner 2 back to corner
            // 0.
            const uint32_t b = indices[3 * t + (k + 1) % 3];
            if (a == b || table.Contains(a, b))
                continue;
            // Edge number e has its ends at edges[2e] and edges[2e + 1] and its triangles at
            // edgeTriangles[e]. Number and ends must be added together to keep these in step.
            table.Insert(a, b, next++);
            edges.push_back(a);
            edges.push_back(b);
        }
    }
    // The edge count is known only after the first pass, so the triangles are entered in a second
    // one.
    edgeTriangles.assign(next, {});
    for (uint32_t t = 0; t < triangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = indices[3 * t + k];
            const uint32_t b = indices[3 * t + (k + 1) % 3];
            ElementInfo entry;
            if (a != b && table.Find(a, b, entry))
                edgeTriangles[entry.uiIndex].push_back(t);
        }
    }
}

void MatMesh::ClearEdgeAdjacency()
{
    edges.clear();
    edgeTriangles.clear();
}

} // namespace Quilvane

namespace Quilvane {

void MatMesh::ShapePositionsToLocal()
{
    // Takes positions that are in world space back into the node's space, in place. Every mesh
    // drawing this shape sees the change, and a second call would apply the inverse again.
    const Transformer3D* node = GetTransformer3D();
    Shape* shape = owner != nullptr ? owner->GetShape() : nullptr;
    float* data = shape != nullptr ? shape->GetPositionData() : nullptr;
    if (node == nullptr || data == nullptr)
        return;
    const mat4 inverse = Mat4Inverse(node->GetWorldMatrix());
    auto* positions = reinterpret_cast<vec3*>(data);
    for (uint32_t i = 0; i < shape->GetVertexCount(); ++i)
        positions[i] = Mat4TransformPoint(inverse, positions[i]);
    InvalidateShapePositionBuffer(shape);
}

} // namespace Quilvane
