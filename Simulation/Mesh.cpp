/*
 * Loads triangle geometry and derives the normals that the surface and velocity queries use. Both
 * setters replace positions and indices, clear bPrepared and finish in UpdateNormals. The
 * projections read the stored normals, so after positions change UpdateNormals must run before
 * them. Corner indices must already be below the vertex count.
 */
#include "Simulation/Mesh.h"

#include <QDebug>

#include "Simulation/VectorMath.h"

namespace Quilvane {

vec3 Mesh::GetSurfacePoint(uint32_t t, float w0, float w1, float w2, float offset) const
{
    const vec3 p0 = GetVertexPosition(arrIndex[3 * t]);
    const vec3 p1 = GetVertexPosition(arrIndex[3 * t + 1]);
    const vec3 p2 = GetVertexPosition(arrIndex[3 * t + 2]);
    const vec3 n = GetTriangleNormal(t);
    return p0 * w0 + p1 * w1 + p2 * w2 + n * offset;
}

void Mesh::ProjectVelocityOnTriangle(vec3& v, uint32_t t, float, float, float) const
{
    Vec3RemoveComponent(v, arrTriangleNormal[t]);
}

void Mesh::ProjectVelocityOnVertex(vec3& v, uint32_t i) const
{
    Vec3RemoveComponent(v, arrVertexNormal[i]);
}

void Mesh::SetGeometryFromArrays(uint32_t vertexCount, const float* coordinates, int width,
                                 uint32_t triangleCount, const uint32_t* indices)
{
    // A refused width zeroes both counts, so the rest of the method runs through and leaves an
    // empty mesh.
    if (width < 1 || width > 3) {
        qWarning() << "Mesh::SetGeometryFromArrays: refused" << width << "coordinates per vertex";
        width = 0;
        vertexCount = 0;
        triangleCount = 0;
    }
    uiVertexCount = vertexCount;
    arrPosition.assign(vertexCount, vec3(0.0f, 0.0f, 0.0f));
    for (uint32_t i = 0; i < vertexCount; ++i) {
        vec3& p = arrPosition[i];
        const float* c = coordinates + static_cast<size_t>(i) * width;
        p.x = c[0];
        if (width >= 2)
            p.y = c[1];
        if (width >= 3)
            p.z = c[2];
    }
    uiTriangleCount = triangleCount;
    arrIndex.assign(indices, indices + static_cast<size_t>(triangleCount) * 3);
    bPrepared = false;
    UpdateNormals();
}

void Mesh::SetGeometry(const std::vector<vec3>& positions, const std::vector<uint32_t>& indices)
{
    uiVertexCount = static_cast<uint32_t>(positions.size());
    arrPosition = positions;
    uiTriangleCount = static_cast<uint32_t>(indices.size() / 3);
    // Drops an incomplete last triangle: 8 indices give 2 triangles and 6 are copied.
    arrIndex.assign(indices.begin(), indices.begin() + static_cast<ptrdiff_t>(uiTriangleCount) * 3);
    bPrepared = false;
    // Surface values return to their defaults here, unlike in SetGeometryFromArrays, so custom
    // friction has to be set after this call.
    fStaticFrictionCoefficient = 0.8f;
    fKineticFrictionCoefficient = 0.05f;
    bCollidable = true;
    UpdateNormals();
}

void Mesh::UpdateNormals()
{
    // Vertex normals are summed up and must start from zero; triangle normals are each
    // overwritten, so resizing is enough.
    arrVertexNormal.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrTriangleNormal.resize(uiTriangleCount);
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        const uint32_t i0 = arrIndex[3 * t], i1 = arrIndex[3 * t + 1], i2 = arrIndex[3 * t + 2];
        // A repeated corner spans no area: the triangle gets +z and adds nothing to its vertices.
        if (i0 == i1 || i1 == i2 || i0 == i2) {
            arrTriangleNormal[t] = vec3(0.0f, 0.0f, 1.0f);
            continue;
        }
        const vec3 c = Vec3Cross(arrPosition[i1] - arrPosition[i0], arrPosition[i2] - arrPosition[i0]);
        // The cross product is added before normalizing, as its length is twice the area: legs of
        // 3 and 4 at a right angle weigh 12, legs of 1 and 1 weigh 1.
        arrVertexNormal[i0] += c;
        arrVertexNormal[i1] += c;
        arrVertexNormal[i2] += c;
        arrTriangleNormal[t] = Vec3Normalized(c);
    }
    for (vec3& n : arrVertexNormal)
        Vec3Normalize(n);
    // Called last, so that an override finds both normal arrays finished.
    OnNormalsUpdated();
}

// Empties the arrays but leaves the counts, which Reset zeroes.
void Mesh::ClearGeometry()
{
    arrPosition.clear();
    arrVertexNormal.clear();
    arrIndex.clear();
    arrTriangleNormal.clear();
}

void Mesh::Reset()
{
    uiVertexCount = 0;
    uiTriangleCount = 0;
    bPrepared = false;
    fStaticFrictionCoefficient = 0.8f;
    fKineticFrictionCoefficient = 0.05f;
    bCollidable = true;
}

} // namespace Quilvane
