#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Simulation/MathTypes.h"

namespace Quilvane {

class DeforQuilvane;

// Triangle mesh base of every simulated or colliding surface: positions,
// corner indices and unit normals, the surface values of a collider, and the
// virtual interface through which the solver treats every collider alike.
// Triangle t has its corners at 3t, 3t + 1, 3t + 2; its front side follows
// the right-hand rule on (P1 − P0) × (P2 − P0). Lengths in mm.
class Mesh {
public:
    Mesh() = default;
    virtual ~Mesh() = default;
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    virtual vec3 GetVertexPosition(uint32_t i) const { return arrPosition[i]; }
    virtual void SetVertexPosition(uint32_t i, const vec3& p) { arrPosition[i] = p; }
    virtual vec3 GetTriangleNormal(uint32_t t) const { return arrTriangleNormal[t]; }
    virtual void OnNormalsUpdated() {}
    // Worker count of the mesh's own parallel passes; a plain mesh has none.
    virtual void SetThreadCount(int threadCount) {}
    // Collision response against a cloth solver (pass 0 or 1): fills the
    // cloth vertices' solid-contact lists. Solids that can be hit override it.
    virtual void CollideClothVertices(DeforQuilvane* cloth, int pass) {}
    // Contacts of points against this surface; solids that can be hit override it.
    virtual void CollectPointContacts() {}
    // w0·P0 + w1·P1 + w2·P2 + offset·N through the virtual position and normal
    // queries, so that subclasses with their own frame answer in world space.
    virtual vec3 GetSurfacePoint(uint32_t t, float w0, float w1, float w2, float offset) const;
    // Position change over the step; zero for a mesh that does not move.
    virtual vec3 GetVertexDisplacement(uint32_t i) const { return vec3(0.0f, 0.0f, 0.0f); }
    // Removes the velocity's component along the triangle's stored normal; the
    // weights are not used here.
    virtual void ProjectVelocityOnTriangle(vec3& v, uint32_t t, float w0, float w1, float w2) const;
    // The same with the vertex's stored normal.
    virtual void ProjectVelocityOnVertex(vec3& v, uint32_t i) const;

    // Geometry from raw arrays: `width` floats per vertex (3: x, y, z;
    // 2: x, y and z = 0; 1: x). Normals follow.
    void SetGeometryFromArrays(uint32_t vertexCount, const float* coordinates, int width,
                               uint32_t triangleCount, const uint32_t* indices);
    void SetGeometry(const std::vector<vec3>& positions, const std::vector<uint32_t>& indices);
    // Unit triangle normals and area-weighted unit vertex normals of the
    // current positions; degenerate input falls back to fixed axes, never NaN.
    void UpdateNormals();
    void ClearGeometry();
    // The empty state of construction, without releasing.
    void Reset();

    uint32_t uiVertexCount = 0;
    std::vector<vec3> arrPosition;
    std::vector<vec3> arrVertexNormal;
    uint32_t uiTriangleCount = 0;
    std::vector<uint32_t> arrIndex;
    std::vector<vec3> arrTriangleNormal;
    bool bPrepared = false;
    float fStaticFrictionCoefficient = 0.8f;
    float fKineticFrictionCoefficient = 0.05f;
    bool bCollidable = true;
};

} // namespace Quilvane
