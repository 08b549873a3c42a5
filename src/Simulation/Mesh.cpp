/*
 * Fills a triangle mesh from vectors or raw arrays, derives its normals, answers surface-point and
 * velocity queries, and releases it. Both setters store the counts and arrays first, then go
 * through AllocateNormals to UpdateNormals, which reads everything through those counts. The
 * velocity constraints use the stored normals, so a change to arrPosition reaches them only after
 * UpdateNormals has run again. Corner indices are used unchecked here and must already be below
 * the vertex count.
 */
#include "Simulation/Mesh.h"

#include <algorithm>

#include <QDebug>
#include <omp.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

// Below this many vertices the normalisation runs on the calling thread.
constexpr int64_t kParallelNormalMinimum = 4096;

// The program's default worker count: half the processors, at least one.
int NormalThreadCount()
{
    // With 8 processors this gives 4; with one, 1 / 2 is 0 and the max lifts it to 1.
    return std::max(1, omp_get_num_procs() / 2);
}

} // namespace

Mesh::~Mesh()
{
    ClearGeometry();
}

vec3 Mesh::GetSurfacePoint(uint32_t t, float w0, float w1, float w2, float offset) const
{
    const vec3 p0 = GetVertexPosition(arrIndex[3 * static_cast<size_t>(t)]);
    const vec3 p1 = GetVertexPosition(arrIndex[3 * static_cast<size_t>(t) + 1]);
    const vec3 p2 = GetVertexPosition(arrIndex[3 * static_cast<size_t>(t) + 2]);
    const vec3 n = GetTriangleNormal(t);
    return p0 * w0 + p1 * w1 + p2 * w2 + n * offset;
}

vec3 Mesh::GetPointOnTriangle(uint32_t t, float w0, float w1, float w2) const
{
    const uint32_t* c = arrIndex.data() + 3 * static_cast<size_t>(t);
    return arrPosition[c[0]] * w0 + arrPosition[c[1]] * w1 + arrPosition[c[2]] * w2;
}

void Mesh::ConstrainVelocityOnTriangle(vec3& v, uint32_t t, float, float, float) const
{
    // Reads the stored normal directly, so a subclass that overrides GetTriangleNormal does not
    // change the result here.
    Vec3RemoveComponent(v, arrTriangleNormal[t]);
}

void Mesh::ConstrainVelocityAtVertex(vec3& v, uint32_t i) const
{
    Vec3RemoveComponent(v, arrVertexNormal[i]);
}

void Mesh::Reset()
{
    uiVertexCount = 0;
    arrPosition.clear();
    arrVertexNormal.clear();
    uiTriangleCount = 0;
    arrIndex.clear();
    arrTriangleNormal.clear();
    bPrepared = false;
    fStaticFrictionCoefficient = 0.8f;
    fKineticFrictionCoefficient = 0.05f;
    bCollidable = true;
}

void Mesh::SetGeometry(const std::vector<vec3>& positions, const std::vector<uint32_t>& indices)
{
    uiVertexCount = static_cast<uint32_t>(positions.size());
    arrPosition = positions;
    uiTriangleCount = static_cast<uint32_t>(indices.size() / 3);
    // Eight indices make two triangles: six are copied and the last two dropped, which keeps
    // arrIndex at exactly three per triangle.
    arrIndex.assign(indices.begin(), indices.begin() + static_cast<ptrdiff_t>(uiTriangleCount) * 3);
    bPrepared = false;
    fStaticFrictionCoefficient = 0.8f;
    fKineticFrictionCoefficient = 0.05f;
    bCollidable = true;
    AllocateNormals();
}

void Mesh::SetGeometryFromArrays(uint32_t vertexCount, const float* coordinates, int width, uint32_t triangleCount,
                                 const uint32_t* indices)
{
    // A null array is accepted when its count is 0. A refused call continues with both counts at
    // 0, so the old contents are still replaced by an empty mesh.
    if (width < 1 || width > 3 || (vertexCount != 0 && coordinates == nullptr) ||
        (triangleCount != 0 && indices == nullptr)) {
        qCWarning(lcSolver) << "Mesh::SetGeometryFromArrays: refused" << width
                            << "coordinates per vertex or missing arrays";
        vertexCount = 0;
        triangleCount = 0;
    }
    uiVertexCount = vertexCount;
    arrPosition.assign(vertexCount, vec3(0.0f, 0.0f, 0.0f));
    for (uint32_t i = 0; i < vertexCount; ++i) {
        vec3& p = arrPosition[i];
        // The stride is the width: with width 2, vertex 3 starts at float 6. Coordinates the
        // source lacks keep the 0 assigned above.
        const float* c = coordinates + static_cast<size_t>(i) * static_cast<size_t>(width);
        p.x = c[0];
        if (width >= 2)
            p.y = c[1];
        if (width >= 3)
            p.z = c[2];
    }
    uiTriangleCount = triangleCount;
    if (triangleCount != 0)
        arrIndex.assign(indices, indices + static_cast<size_t>(triangleCount) * 3);
    else
        arrIndex.clear();
    bPrepared = false;
    AllocateNormals();
}

void Mesh::AllocateNormals()
{
    arrVertexNormal.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrTriangleNormal.assign(uiTriangleCount, vec3(0.0f, 0.0f, 1.0f));
    UpdateNormals();
}

void Mesh::UpdateNormals()
{
    // The cross products are summed into these entries, so they must start at zero or the previous
    // normals would leak into the new ones.
    arrVertexNormal.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrTriangleNormal.resize(uiTriangleCount);
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        const size_t at = 3 * static_cast<size_t>(t);
        const uint32_t i0 = arrIndex[at], i1 = arrIndex[at + 1], i2 = arrIndex[at + 2];
        if (i0 == i1 || i1 == i2 || i0 == i2) {
            arrTriangleNormal[t] = vec3(0.0f, 0.0f, 1.0f);
            continue;
        }
        // Unnormalised: its length is twice the area, which weights the
        // vertex normals.
        const vec3 c = Vec3Cross(arrPosition[i1] - arrPosition[i0], arrPosition[i2] - arrPosition[i0]);
        // Corners (0,0,0), (2,0,0), (0,2,0) give c = (0,0,4) for an area of 2. This loop stays
        // serial because triangles sharing a vertex add to the same entry.
        arrVertexNormal[i0] += c;
        arrVertexNormal[i1] += c;
        arrVertexNormal[i2] += c;
        arrTriangleNormal[t] = Vec3Normalized(c);
    }
    // From here each iteration touches only its own vertex, so the pass can be split among threads
    // without locking.
    const int64_t n = uiVertexCount;
    vec3* normals = arrVertexNormal.data();
    const int threads = iNormalThreadCount > 0 ? iNormalThreadCount : NormalThreadCount();
#pragma omp parallel for num_threads(threads) schedule(static) if (n >= kParallelNormalMinimum)
    for (int64_t i = 0; i < n; ++i)
        Vec3Normalize(normals[i]);
    // Must stay last: an override may rely on both normal arrays being finished.
    OnNormalsUpdated();
}

void Mesh::ClearGeometry()
{
    // Clearing alone keeps the capacity, as Reset does; shrink_to_fit asks for the memory back.
    arrPosition.clear();
    arrPosition.shrink_to_fit();
    arrVertexNormal.clear();
    arrVertexNormal.shrink_to_fit();
    arrIndex.clear();
    arrIndex.shrink_to_fit();
    arrTriangleNormal.clear();
    arrTriangleNormal.shrink_to_fit();
    // The counts are the record of the lengths: freed arrays count 0.
    uiVertexCount = 0;
    uiTriangleCount = 0;
    ClearTopology();
}

void Mesh::ClearTopology()
{
    // These structures refer to triangles and vertices by index, so they are emptied together;
    // HasTopology then reports false.
    edgeHash.Clear();
    arrEdgeTriangles.clear();
    arrTriangleEdges.clear();
    arrVertexTriangles.clear();
    arrEdgeLabel.clear();
    triangleGrid.Clear();
}

float Mesh::GetTotalArea() const
{
    float area = 0.0f;
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        const size_t at = 3 * static_cast<size_t>(t);
        const vec3& p0 = arrPosition[arrIndex[at]];
        // Half the cross product's length: legs of 3 and 4 at a right angle add 6. A triangle with
        // a repeated corner adds 0.
        area += 0.5f * Vec3Length(Vec3Cross(arrPosition[arrIndex[at + 1]] - p0, arrPosition[arrIndex[at + 2]] - p0));
    }
    return area;
}

} // namespace Quilvane
