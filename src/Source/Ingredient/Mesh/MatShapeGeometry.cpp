/*
 * Answers geometric questions about a render shape: its bounds and centre, the nearest triangle a
 * segment hits, and flat lists of its positions, normals and indices. Bounds are merged from the
 * meshes, while positions and normals come from the one Shape that the meshes share. The Collect
 * methods append to the caller's vector, so several shapes can be gathered in one. They add no
 * vertex offset to the indices, which the caller must do when joining shapes.
 */
#include <algorithm>
#include <cfloat>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {
// A turned normal too short to normalise counts as +x.
vec3 UnitOr(const vec3& n)
{
    const float length = Vec3Length(n);
    return length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : n * (1.0f / length);
}
} // namespace

// The limits start inverted, so the first mesh with bounds replaces them outright. When no mesh
// has any, the result is false and min stays above max.
bool MatShape::GetWorldBounds(vec3& min, vec3& max) const
{
    min = vec3(FLT_MAX, FLT_MAX, FLT_MAX);
    max = vec3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    bool any = false;
    for (const MatMesh* mesh : meshes) {
        vec3 lo;
        vec3 hi;
        if (mesh == nullptr || !mesh->GetWorldBounds(lo, hi))
            continue;
        any = true;
        min = vec3(std::min(min.x, lo.x), std::min(min.y, lo.y), std::min(min.z, lo.z));
        max = vec3(std::max(max.x, hi.x), std::max(max.y, hi.y), std::max(max.z, hi.z));
    }
    return any;
}

// The result of the merge isn't passed on: a shape without bounds gives an inverted box, with min
// at FLT_MAX and max at -FLT_MAX.
WorldBoundingBox MatShape::GetWorldBoundingBox() const
{
    WorldBoundingBox box;
    GetWorldBounds(box.min, box.max);
    return box;
}

vec3 MatShape::GetCenter() const
{
    vec3 min;
    vec3 max;
    if (!GetWorldBounds(min, max))
        return vec3(0.0f, 0.0f, 0.0f);
    return (min + max) * 0.5f;
}

// The first selected mesh with a picked triangle supplies its anchor. Otherwise the result is the
// plain mean of the mesh centres, not weighted by size, so it can differ from GetCenter, which
// takes the middle of the bounds.
vec3 MatShape::GetPickedPointOrCenter() const
{
    for (const MatMesh* mesh : meshes) {
        if (mesh->IsSelected() && mesh->GetPickedTriangle() >= 0)
            return mesh->GetAnchorWorldPosition();
    }
    if (meshes.empty())
        return vec3(0.0f, 0.0f, 0.0f);
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (const MatMesh* mesh : meshes)
        sum += mesh->GetCenter();
    return sum * (1.0f / static_cast<float>(meshes.size()));
}

// Tests every triangle in world space and keeps the nearest hit. A meshIndex of -1 means that
// nothing was hit; weights and t are then left as the caller passed them.
void MatShape::IntersectSegment(const vec3& a, const vec3& b, int32_t& meshIndex, int32_t& triangle, vec3& weights,
                                float& t) const
{
    meshIndex = -1;
    triangle = -1;
    if (shape == nullptr || shape->GetIndexedMeshes().empty())
        return;
    const vec3* positions = reinterpret_cast<const vec3*>(shape->GetPositionData());
    const uint32_t vertexCount = GetVertexCount();
    if (positions == nullptr)
        return;
    const mat4 matrix = GetMatrix();
    const vec3 direction = b - a;
    float best = FLT_MAX;
    const auto& indexed = shape->GetIndexedMeshes();
    for (size_t i = 0; i < indexed.size(); ++i) {
        const std::vector<uint32_t>& indices = indexed[i]->GetPositionIndices();
        // The smaller of the two counts guards against an index count larger than the list, and a
        // remainder is dropped: 10 indices give 3 triangles.
        const uint32_t triangles = std::min<uint32_t>(indexed[i]->GetIndexCount(), indices.size()) / 3;
        for (uint32_t j = 0; j < triangles; ++j) {
            const uint32_t i0 = indices[3 * j];
            const uint32_t i1 = indices[3 * j + 1];
            const uint32_t i2 = indices[3 * j + 2];
            // A triangle with an index past the vertices is skipped, but j still counts it, so the
            // reported number remains its place in the index list.
            if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
                continue;
            float u = 0.0f;
            float v = 0.0f;
            float hit = 0.0f;
            if (!RayTriangleIntersectPoints(Mat4TransformPoint(matrix, positions[i0]),
                                            Mat4TransformPoint(matrix, positions[i1]),
                                            Mat4TransformPoint(matrix, positions[i2]), a, direction, u, v, hit) ||
                hit >= best)
                continue;
            best = hit;
            meshIndex = static_cast<int32_t>(i);
            triangle = static_cast<int32_t>(j);
            // The weights belong to corners i0, i1 and i2 in that order: u = 0.2 and v = 0.3 give
            // (0.5, 0.2, 0.3).
            weights = vec3(1.0f - u - v, u, v);
            BarycentricSnap(1e-6f, weights);
            t = hit;
        }
    }
}

// The caller provides room for GetVertexCount() entries; without position data nothing is written.
void MatShape::GetWorldPositions(vec3* out) const
{
    const vec3* positions = shape != nullptr ? reinterpret_cast<const vec3*>(shape->GetPositionData()) : nullptr;
    if (positions == nullptr || out == nullptr)
        return;
    const mat4 matrix = GetMatrix();
    for (uint32_t i = 0; i < GetVertexCount(); ++i)
        out[i] = Mat4TransformPoint(matrix, positions[i]);
}

uint32_t MatShape::CollectWorldPositions(std::vector<vec3>& out, float scale) const
{
    const vec3* positions = shape != nullptr ? reinterpret_cast<const vec3*>(shape->GetPositionData()) : nullptr;
    if (meshes.empty() || positions == nullptr)
        return static_cast<uint32_t>(out.size());
    const auto* node = dynamic_cast<const Transformer3D*>(GetParent());
    const mat4 matrix = node != nullptr ? node->GetWorldMatrix() : Mat4Identity();
    const vec3* normals = reinterpret_cast<const vec3*>(shape->GetNormalData());
    const uint32_t normalCount = normals != nullptr ? shape->GetNormalCount() : 0u;
    // Prints sit just above the cloth they are drawn on.
    const bool overlay = meshes.front()->AsPrintOverlay() != nullptr;
    for (uint32_t i = 0; i < GetVertexCount(); ++i) {
        vec3 p = Mat4TransformPoint(matrix, positions[i]);
        // The lift is added before the scale, so it keeps its proportion to the cloth. Vertices
        // without a normal aren't lifted.
        if (overlay && i < normalCount)
            p += UnitOr(Mat4TransformVector(matrix, normals[i])) * 0.1f;
        out.push_back(p * scale);
    }
    return static_cast<uint32_t>(out.size());
}

// Appends the normals as stored, without the node matrix that CollectWorldPositions applies to the
// positions.
uint32_t MatShape::CollectNormals(std::vector<vec3>& out) const
{
    const vec3* normals = shape != nullptr ? reinterpret_cast<const vec3*>(shape->GetNormalData()) : nullptr;
    if (meshes.empty() || normals == nullptr)
        return static_cast<uint32_t>(out.size());
    out.insert(out.end(), normals, normals + shape->GetNormalCount());
    return static_cast<uint32_t>(out.size());
}

uint32_t MatShape::CollectTriangleIndices(std::vector<uint32_t>& out) const
{
    if (shape == nullptr || meshes.empty())
        return static_cast<uint32_t>(out.size());
    for (uint32_t i = 0; i < meshes.size(); ++i)
        CollectMeshTriangleIndices(out, i);
    return static_cast<uint32_t>(out.size());
}

// Meshes that don't draw triangles, or have no indices, add nothing. The return value is the size
// of out, except for an index past the mesh list, which gives 0.
uint32_t MatShape::CollectMeshTriangleIndices(std::vector<uint32_t>& out, uint32_t index) const
{
    const MatMesh* mesh = index < meshes.size() ? meshes[index] : nullptr;
    if (shape == nullptr || mesh == nullptr || mesh->GetPositionIndices() == nullptr ||
        mesh->GetPrimitiveType() != IndexedMesh::Triangles)
        return index < meshes.size() ? static_cast<uint32_t>(out.size()) : 0u;
    const uint32_t* indices = mesh->GetPositionIndices();
    out.insert(out.end(), indices, indices + mesh->GetIndexCount());
    return static_cast<uint32_t>(out.size());
}

} // namespace Quilvane
