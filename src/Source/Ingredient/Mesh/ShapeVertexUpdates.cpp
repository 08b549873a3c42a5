// The per-frame updates that make render meshes follow the simulated cloth
// and the skinned avatar, the surface offset of two-layer cloth, the hand-
// over to a skin controller, blending and the fitting of stitch models.
#include <algorithm>
#include <cmath>
#include <numeric>

#include <omp.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Shape";

// The user's simulation thread count (SimulationProperties::SetThreadCount
// sets OpenMP's default); each loop writes only its own vertex.
int UpdateThreadCount()
{
    return std::max(omp_get_max_threads(), 1);
}

// Views the packed x, y, z floats of a source as points, so vertex i starts at float 3 * i. This
// relies on vec3 being exactly three floats without padding. A null pointer passes through as
// null, so callers test the float pointer first.
vec3* AsPoints(float* data)
{
    return reinterpret_cast<vec3*>(data);
}

} // namespace

void Shape::UpdatePositionsFromPattern(const Pattern* pattern)
{
    if (pattern == nullptr || !pattern->HasPositions())
        return;
    UpdatePositionsFromPoints(pattern->GetPositions(), pattern->GetVertexCount());
}

bool Shape::UpdateButtonPlacement(ButtonHead& button)
{
    mat4 placement = Mat4Identity();
    ParametricPoint point;
    return button.ComputePlacement(placement, 0, point);
}

// Pulls positions through renderToPattern: entry i names the point that render vertex i copies, so
// several render vertices may follow one point, as along a seam in the index data. The points go
// through the inverse matrix because the shape stores its vertices in its own space.
void Shape::UpdatePositionsFromPoints(const vec3* points, uint32_t count)
{
    float* data = GetPositionData();
    if (data == nullptr || points == nullptr)
        return;
    const mat4 toShape = GetInverseMatrix();
    vec3* positions = AsPoints(data);
    const uint32_t* map = renderToPattern.data();
    // The smaller of vertex count and map size bounds the loop, so a map that is shorter than the
    // mesh leaves the remaining vertices where they were.
    const int64_t n = static_cast<int64_t>(std::min<size_t>(GetVertexCount(), renderToPattern.size()));
#pragma omp parallel for num_threads(UpdateThreadCount()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t from = map[i];
        // An index past the end of the given points leaves that vertex at its previous position.
        if (from < count)
            positions[i] = Mat4TransformPoint(toShape, points[from]);
    }
    InvalidateShapePositionBuffer(this);
}

// Works like UpdatePositionsFromPoints but reads the renderToPhysical map and can carry normals
// along. Normals are optional: with null sourceNormals the positions still follow and the shape's
// normals stay as they are.
void Shape::FollowPhysicalVertices(const vec3* sourcePositions, const vec3* sourceNormals, uint32_t count)
{
    float* data = GetPositionData();
    if (data == nullptr || sourcePositions == nullptr)
        return;
    const mat4 toShape = GetInverseMatrix();
    vec3* positions = AsPoints(data);
    float* normalData = sourceNormals != nullptr ? GetNormalData() : nullptr;
    // The loop writes normal i beside position i, so the normal source must hold at least one
    // entry per vertex. With fewer, the normals are skipped and the positions are still updated.
    vec3* normals = normalData != nullptr && GetNormalCount() >= GetVertexCount() ? AsPoints(normalData) : nullptr;
    const uint32_t* map = renderToPhysical.data();
    const int64_t n = static_cast<int64_t>(std::min<size_t>(GetVertexCount(), renderToPhysical.size()));
#pragma omp parallel for num_threads(UpdateThreadCount()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t from = map[i];
        if (from >= count)
            continue;
        positions[i] = Mat4TransformPoint(toShape, sourcePositions[from]);
        // Normals are directions, so they go through the vector transform, which leaves out the
        // translation. Scale in the matrix changes their length, hence the normalizing.
        if (normals != nullptr)
            normals[i] = Vec3Normalized(Mat4TransformVector(toShape, sourceNormals[from]));
    }
    if (normals != nullptr)
        InvalidateShapeNormalBuffer(this);
    InvalidateShapePositionBuffer(this);
}

// Hands the mesh to a controller as flat positions and one joined triangle list, then prepares the
// map through which FollowPhysicalVertices brings results back. When Triangulate fails it returns
// false before the outputs, the controller or the map are touched.
bool Shape::ExportTriangleMesh(Controller* controllerToUse, std::vector<float>& positionsOut,
                               std::vector<uint32_t>& triangles, bool rebuildNormals)
{
    if (!Triangulate())
        return false;
    const uint32_t count = GetVertexCount();
    const float* data = GetPositionData();
    // With no position data the length is 0, so the output becomes empty instead of reading from
    // null.
    positionsOut.assign(data, data + (data != nullptr ? size_t(count) * 3 : 0));
    triangles.clear();
    for (const IndexedMesh* mesh : indexedMeshes)
        triangles.insert(triangles.end(), mesh->GetPositionIndices().begin(), mesh->GetPositionIndices().end());
    // Drops an incomplete last triangle: 10 indices become 9.
    triangles.resize(triangles.size() / 3 * 3);

    if (rebuildNormals && count > 0) {
        // The normals are replaced by zeros, one per vertex, and still have to be filled
        // afterwards. An existing source is overwritten in place, so normalSource keeps its index;
        // a new one goes to the end of the list and normalSource takes that last index.
        if (Source* normals = GetSource(normalSource)) {
            *normals = Source(3, Source::PurposeOrdinary, count, std::vector<float>(size_t(count) * 3, 0.0f));
        } else {
            AddSource(new Source(3, Source::PurposeOrdinary, count, std::vector<float>(size_t(count) * 3, 0.0f)));
            normalSource = static_cast<int>(sources.size()) - 1;
        }
        // With one normal per vertex, the meshes can use their position indices for normals too.
        for (IndexedMesh* mesh : indexedMeshes)
            mesh->ShareNormalIndices(normalSource);
    }
    controller = controllerToUse;
    // Without an earlier map, render vertex i follows physical vertex i. A map that already exists
    // is kept.
    if (renderToPhysical.empty()) {
        renderToPhysical.resize(count);
        std::iota(renderToPhysical.begin(), renderToPhysical.end(), 0u);
    }
    return true;
}

// Sets this shape to the state at `time` between two key shapes. Before timeA it is a copy of
// shapeA, after timeB a copy of shapeB, and in between a linear mix. All three shapes need the
// same vertex count, since vertices are paired by index; otherwise nothing changes.
void Shape::BlendPositions(const Shape& shapeA, float timeA, const Shape& shapeB, float timeB, float time)
{
    float* data = GetPositionData();
    const uint32_t n = GetVertexCount();
    if (data == nullptr || shapeA.GetVertexCount() != n || shapeB.GetVertexCount() != n || !shapeA.GetPositionData() ||
        !shapeB.GetPositionData())
        return;
    auto copyFrom = [&](const Shape& other) {
        std::copy_n(other.GetPositionData(), size_t(n) * 3, data);
        float* normals = GetNormalData();
        // Normals are copied when both shapes have the same number of them; if not, this shape
        // keeps its own.
        if (normals != nullptr && other.GetNormalData() != nullptr && GetNormalCount() == other.GetNormalCount()) {
            std::copy_n(other.GetNormalData(), size_t(GetNormalCount()) * 3, normals);
            InvalidateShapeNormalBuffer(this);
        }
    };
    if (time < timeA) {
        copyFrom(shapeA);
    } else if (time <= timeB) {
        // Two shapes at the same time: the first one's positions, not 0 ÷ 0.
        const float span = timeB - timeA;
        // For timeA 10, timeB 20 and time 12.5 the weight is 0.25, so a coordinate going from 4 to
        // 8 becomes 5.
        const float w = span > 0.0f ? (time - timeA) / span : 0.0f;
        const float* a = shapeA.GetPositionData();
        const float* b = shapeB.GetPositionData();
        const int64_t floats = int64_t(n) * 3;
#pragma omp parallel for num_threads(UpdateThreadCount()) schedule(static)
        for (int64_t i = 0; i < floats; ++i)
            data[i] = a[i] + (b[i] - a[i]) * w;
        // Mixed positions match neither shape's normals, so these are computed anew here, while
        // the copying branches take them over.
        ComputeNormals(true, true);
        InvalidateShapeNormalBuffer(this);
    } else {
        copyFrom(shapeB);
    }
    InvalidateShapePositionBuffer(this);
}

// Scales, turns and moves the model onto the rectangle. The side from corner 0 to corner 1 gives
// the length and the side from 1 to 2 the width; corner 3 is not read. The checks that return
// false come before the first change, so a refused model keeps its shape.
bool Shape::FitToRectangle(const std::vector<vec2>& corners)
{
    kqAssert(corners.size() == 4, kSource, 3515);
    if (corners.size() != 4 || GetVertexCount() == 0)
        return false;
    const vec2 c0 = corners[0], c1 = corners[1], c2 = corners[2];
    const float width = Vec2Length(c2 - c1);
    const float length = Vec2Length(c1 - c0);
    if (width < 1e-5f || length < 1e-5f)
        return false;
    const float extentX = GetExtent(0);
    const float extentY = GetExtent(1);
    const float extentZ = GetExtent(2);
    // A flat or thin model would be scaled by a division by zero.
    if (extentX < 1e-5f || extentY < 1e-5f || extentZ < 1e-5f)
        return false;
    // The midpoint of the diagonal from corner 0 to corner 2 is the centre of the rectangle.
    const vec3 target((c0.x + c2.x) * 0.5f, (c0.y + c2.y) * 0.5f, 0.0f);
    vec3 direction(c1.x - c0.x, c1.y - c0.y, 0.0f);
    Vec3Normalize(direction);

    ScaleToExtent(0, width);
    // Height takes the mean of the two other scale factors. Extents 2, 1, 4 with width 4 and
    // length 12 give factors 2 and 3, so the height becomes 2.5. The extents were read before any
    // scaling, which this formula depends on.
    ScaleToExtent(1, (length / extentZ + width / extentX) * 0.5f * extentY);
    ScaleToExtent(2, length);

    mat4 turnUp = Mat4Identity();
    // A quarter turn about X brings the model's length from the Z axis onto the Y axis, from where
    // turnAlong swings it to the rectangle's direction.
    Mat4SetRotationAxisAngle(turnUp, 1.5707964f, vec3(1.0f, 0.0f, 0.0f));
    mat4 turnAlong = Mat4Identity();
    const vec3 up(0.0f, 1.0f, 0.0f);
    // Parallel vectors have a zero cross product and so give no rotation axis. The same direction
    // needs no turn; the opposite one gets an explicit half turn about Z.
    if (Vec3Length(Vec3Cross(up, direction)) < 1e-5f) {
        if (Vec3Dot(up, direction) < 0.0f)
            Mat4SetRotationAxisAngle(turnAlong, 3.1415927f, vec3(0.0f, 0.0f, 1.0f));
    } else {
        Mat4SetRotationBetween(turnAlong, up, direction);
    }
    const mat4 turn = Mat4Multiply(turnAlong, turnUp);
    // Read before the vertices turn, because the move below subtracts the turned position of this
    // old centre from the target.
    const vec3 centre = GetCenter();
    vec3* positions = AsPoints(GetPositionData());
    const uint32_t n = GetVertexCount();
    for (uint32_t i = 0; i < n; ++i)
        positions[i] = Mat4TransformVector(turn, positions[i]);
    Translate(target - Mat4TransformVector(turn, centre));
    const float lowest = GetMin(2);
    // Shifts the model in z until its lowest point lies at 0.1. With a lowest value of -0.4, a
    // vertex at 0.6 ends at 1.1.
    for (uint32_t i = 0; i < n; ++i)
        positions[i].z = positions[i].z - lowest + 0.1f;
    InvalidateShapePositionBuffer(this);
    return true;
}

// Rebuilds the render vertices from the simulated cloth. Each bound vertex is a weighted mix of
// three simulated points, with a normal mixed the same way from the pattern's render mesh.
// Optional offsets then push the vertices along those normals, and the final normals are computed
// last, from the displaced state.
void Shape::UpdateFromCloth(int side, const float* offsets, int renderMode)
{
    // Render layouts: 0, 1, 2 and 4 one front layer, 3 two layers, 5 one
    // back layer.
    const int layout = renderMode != 0 ? side : 3 + side;
    const bool twoLayers = layout == 3;
    const bool backLayer = layout != 3 && layout != 4 && (layout < 0 || layout > 2);
    float* data = GetPositionData();
    float* normalData = GetNormalData();
    const uint32_t count = GetVertexCount();
    kqAssert(!twoLayers || count % 2 == 0, kSource, 2936);
    const Pattern* pattern = GetSimulatedPattern();
    const MatShape* material = pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
    const Shape* reference = material != nullptr ? material->GetShape() : nullptr;
    kqAssert(reference != nullptr, kSource, 2943);
    const float* referenceNormals = reference != nullptr ? reference->GetNormalData() : nullptr;
    kqAssert(referenceNormals != nullptr, kSource, 2945);
    // A non-null referenceNormals implies a non-null pattern, so the pattern may be used only
    // after that test in this condition.
    if (data == nullptr || normalData == nullptr || GetNormalCount() < count || referenceNormals == nullptr ||
        !pattern->HasPositions() || (twoLayers && count % 2 != 0))
        return;
    // Two-layer meshes store the layers one after the other: with 8 vertices n is 4, and record 1
    // drives vertices 1 and 5.
    const uint32_t n = twoLayers ? count / 2 : count;
    const vec3* simulated = pattern->GetPositions();
    const uint32_t simulatedCount = pattern->GetVertexCount();
    const uint32_t referenceCount = reference->GetNormalCount();
    const vec3* nref = reinterpret_cast<const vec3*>(referenceNormals);
    const mat4 toShape = GetInverseMatrix();
    vec3* positions = AsPoints(data);
    vec3* normals = AsPoints(normalData);
    const size_t bound = std::min<size_t>(n, bindingRecords.size());
    for (size_t i = 0; i < bound; ++i) {
        const ShapeBindingRecord& record = bindingRecords[i];
        bool inside = true;
        // The same index reads simulated points and reference normals, so it must be valid in both
        // arrays. A record that fails keeps its vertex unchanged.
        for (uint32_t vertex : record.vertex)
            inside = inside && vertex < simulatedCount && vertex < referenceCount;
        if (!inside)
            continue;
        vec3 normal(0.0f, 0.0f, 0.0f);
        vec3 point(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            normal += nref[record.vertex[k]] * record.weight[k];
            point += simulated[record.vertex[k]] * record.weight[k];
        }
        Vec3Normalize(normal);
        const vec3 local = Mat4TransformPoint(toShape, point);
        const vec3 turned = Vec3Normalized(Mat4TransformVector(toShape, normal));
        positions[i] = local;
        normals[i] = backLayer ? -turned : turned;
        if (twoLayers) {
            positions[i + n] = local;
            normals[i + n] = turned;
        }
    }
    // Offsets need one entry per render vertex, both layers included. Both layers start at the
    // same place with the same normal, so their separate offsets are what parts them.
    if (offsets != nullptr) {
        const mat4 toWorld = GetMatrix();
        for (uint32_t i = 0; i < count; ++i) {
            const vec3 d = Vec3Normalized(Mat4TransformVector(toWorld, normals[i]));
            // The step is added in world space and the result brought back, so an offset keeps its
            // world length whatever scale the shape's matrix has.
            positions[i] = Mat4TransformPoint(toShape, Mat4TransformPoint(toWorld, positions[i]) + d * offsets[i]);
        }
    }
    InvalidateShapePositionBuffer(this);
    ComputeNormals(true, true);
    InvalidateShapeNormalBuffer(this);
}

// Stores a copy of the caller's offsets for ApplySurfaceOffset. An empty buffer is first sized to
// the vertex count; a filled one keeps its size, and the copy stops at the smaller of the two
// counts. Null leaves the stored values alone.
void ClothShape::SetSurfaceOffsets(const float* offsets)
{
    if (offsets == nullptr)
        return;
    if (surfaceOffsets.empty())
        surfaceOffsets.assign(GetVertexCount(), 0.0f);
    std::copy_n(offsets, std::min<size_t>(GetVertexCount(), surfaceOffsets.size()), surfaceOffsets.begin());
}

// Moves the current positions by the stored offsets along the given shape-space normals, one per
// vertex. The step adds to what is there, so positions must be refreshed before the next call or
// the offsets add up. The shape's own normals are not recomputed.
void ClothShape::ApplySurfaceOffset(const vec3* normals)
{
    kqAssert(!surfaceOffsets.empty(), kSource, 3968);
    float* data = GetPositionData();
    if (surfaceOffsets.empty() || data == nullptr || normals == nullptr)
        return;
    const mat4 toWorld = GetMatrix();
    const mat4 toShape = GetInverseMatrix();
    vec3* positions = AsPoints(data);
    const float* offsets = surfaceOffsets.data();
    const int64_t n = static_cast<int64_t>(std::min<size_t>(GetVertexCount(), surfaceOffsets.size()));
#pragma omp parallel for num_threads(UpdateThreadCount()) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        const vec3 d = Vec3Normalized(Mat4TransformVector(toWorld, normals[i]));
        positions[i] = Mat4TransformPoint(toShape, Mat4TransformPoint(toWorld, positions[i]) + d * offsets[i]);
    }
    InvalidateShapePositionBuffer(this);
}

// Fills the third texture coordinate set with each vertex's place in the flat pattern, relative to
// the outline's bounding box. Curved patterns are left alone. The first call adds the set, later
// ones rewrite it.
void ClothShape::UpdateTextureCoordinates()
{
    const Pattern* pattern = GetTexturePattern();
    if (pattern == nullptr || pattern->IsCurvedPattern())
        return;
    const BoundingRectangle& bounds = pattern->GetOutlineBounds();
    const vec2 minimum = bounds.GetMin();
    const vec2 extent = bounds.GetMax() - minimum;
    const uint32_t e = GetTexCoordCount(0);
    if (e == 0)
        return;
    kqAssert(!indexedMeshes.empty(), kSource, 3895);
    if (indexedMeshes.empty())
        return;
    IndexedMesh* first = indexedMeshes[0];

    // A piece without an outline of some size gives 0 rather than a
    // division by zero.
    auto scaled = [](float value, float size) { return size > 1e-5f ? value / size : 0.0f; };
    std::vector<float> coordinates(size_t(e) * 2, 0.0f);
    const int patternVertices = pattern->GetMesh2DVertexCount();
    // Coordinates that have no valid pattern vertex stay at 0, 0.
    for (uint32_t i = 0; i < e && i < renderToPattern.size(); ++i) {
        const uint32_t from = renderToPattern[i];
        if (from >= uint32_t(std::max(patternVertices, 0)))
            continue;
        const vec2 s = pattern->GetMesh2DPosition(static_cast<int>(from)) - minimum;
        // With an outline from (10, 20) to (110, 220), a vertex at (35, 120) gets (0.25, 0.5).
        coordinates[size_t(i) * 2] = scaled(s.x, extent.x);
        coordinates[size_t(i) * 2 + 1] = scaled(s.y, extent.y);
    }

    if (GetTexCoordSourceCount() >= 3) {
        Source* third = GetSource(GetTexCoordSourceIndex(2));
        // The set is rewritten in place, so its count must equal that of the new values.
        const bool sized = third != nullptr && third->GetCount() == e;
        kqAssert(sized, kSource, 3933);
        kqAssert(first->GetTexCoordSetCount() == 3, kSource, 3919);
        if (!sized)
            return;
        third->SetTexCoords(e, coordinates.data());
        InvalidateShapeTexCoordBuffers(this);
    } else {
        kqAssert(first->GetTexCoordSetCount() == 2, kSource, 3901);
        // The new set must become the third, which holds only if the mesh has exactly two so far.
        if (first->GetTexCoordSetCount() != 2)
            return;
        AddSource(new Source(2, Source::PurposePatternTexCoords, e, std::move(coordinates)));
        first->AddTexCoordSetSharingPositions(static_cast<int>(sources.size()) - 1, 0);
    }
    CreateVertexBuffers();
}

} // namespace Quilvane
