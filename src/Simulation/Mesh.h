#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/HashTable.h"
#include "Simulation/SolverStateVersions.h"
#include "Simulation/Voxel.h"

namespace Quilvane {

class DeforQuilvane;
class KqVariantMap;
class VertexSolidTriangleCollision;

// Triangle mesh base of every simulated or colliding surface: positions,
// corner indices and unit normals, the surface values of a collider, the
// edge topology with a grid over the triangles, and the virtual interface
// through which the solver treats every collider alike. Triangle t has its
// corners at 3t, 3t + 1, 3t + 2; its front side follows the right-hand rule
// on (P1 − P0) × (P2 − P0). Lengths in mm.
//
// The counts are the record of the array lengths: every setter and loader
// keeps arrPosition and arrVertexNormal at uiVertexCount entries, arrIndex
// at 3 × uiTriangleCount and arrTriangleNormal at uiTriangleCount.
class Mesh {
public:
    Mesh() = default;
    virtual ~Mesh();
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    // --- The collider interface (a plain mesh neither moves nor collides). ---

    virtual vec3 GetVertexPosition(uint32_t i) const { return arrPosition[i]; }
    virtual void SetVertexPosition(uint32_t i, const vec3& p) { arrPosition[i] = p; }
    virtual vec3 GetTriangleNormal(uint32_t t) const { return arrTriangleNormal[t]; }
    // Called as the last step of UpdateNormals.
    virtual void OnNormalsUpdated() {}
    // Worker count of the mesh's own parallel passes (the normals; an
    // interactive mesh's collision passes too). Until it is set the normals
    // take the program's default of half the processors.
    virtual void SetThreadCount(int threadCount) { iNormalThreadCount = threadCount < 1 ? 0 : threadCount; }
    // Makes the collision buffers ready (again, when forced).
    virtual void PrepareCollision(bool /*force*/) {}
    // The moved-in-this-sub-step flag of animated solids.
    virtual void ClearChangedFlag() {}
    virtual void LatchChangedFlag() {}
    // Keeps the state a moving solid needs to derive its velocities.
    virtual void StorePreviousState() {}
    // Advances a moving solid by the time step (s).
    virtual void Advance(float /*timeStep*/) {}
    // Distance from p to triangle t; s and u receive the weights of corners
    // 1 and 2 of the nearest point. The largest float, with s and u
    // untouched, for a degenerate triangle.
    virtual float DistanceToTriangle(uint32_t t, const vec3& p, float& s, float& u) const;
    // The same for the triangle with corners a, b, c.
    static float DistanceToCorners(const vec3& a, const vec3& b, const vec3& c, const vec3& p, float& s, float& u);
    // Solid-collision pass (0 or 1) over the cloth vertices of a solver:
    // fills their solid-contact lists.
    virtual void CollideClothVertices(DeforQuilvane* /*cloth*/, int /*pass*/) {}
    // A local frame at vertex i.
    virtual void GetVertexFrame(uint32_t /*i*/, vec3& /*tangent*/, vec3& /*normal*/, vec3& /*bitangent*/) const {}
    // One cloth vertex against this solid: adds its contacts to `contacts`.
    virtual void CollideVertex(uint32_t /*i*/, const vec3& /*position*/, const vec3& /*previous*/, bool /*inContact*/,
                               float /*thickness*/, std::vector<VertexSolidTriangleCollision>& /*contacts*/)
    {
    }
    // Resets the visit marks of the collision passes.
    virtual void ResetCollisionMarks() {}
    // w0·P0 + w1·P1 + w2·P2 + offset·N through the virtual position and normal
    // queries, so that subclasses with their own frame answer in world space.
    virtual vec3 GetSurfacePoint(uint32_t t, float w0, float w1, float w2, float offset) const;
    // w0·P0 + w1·P1 + w2·P2 of triangle t on the stored positions.
    vec3 GetPointOnTriangle(uint32_t t, float w0, float w1, float w2) const;
    // Where the collision passes see vertex i.
    virtual vec3 GetCollisionPosition(uint32_t i) const { return arrPosition[i]; }
    // Position change over the step; zero for a mesh that does not move.
    virtual vec3 GetVertexDisplacement(uint32_t /*i*/) const { return vec3(0.0f, 0.0f, 0.0f); }
    // Motion over the step of a surface point; zero for a mesh that does not move.
    virtual vec3 GetSurfaceDisplacement(uint32_t /*t*/, float /*w0*/, float /*w1*/, float /*w2*/) const
    {
        return vec3(0.0f, 0.0f, 0.0f);
    }
    // Removes the velocity's component along the triangle's stored normal
    // (the weights are not used here).
    virtual void ConstrainVelocityOnTriangle(vec3& v, uint32_t t, float w0, float w1, float w2) const;
    // The same with the vertex's stored normal.
    virtual void ConstrainVelocityAtVertex(vec3& v, uint32_t i) const;
    // How far above the surface contacts are kept.
    virtual float GetSurfaceOffset() const { return 0.0f; }

    // --- Geometry. The setters expect a mesh without geometry; they do not
    // touch the topology. ---

    // The empty state of construction without releasing the topology.
    void Reset();
    // Copies the points and the whole triangles of the indices (a remainder
    // is ignored); resets bPrepared, the frictions and bCollidable; normals
    // follow.
    void SetGeometry(const std::vector<vec3>& positions, const std::vector<uint32_t>& indices);
    // Geometry from raw arrays: `width` floats per vertex (3: x, y, z;
    // 2: x, y and z = 0; 1: x). Another width is refused with a warning and
    // leaves an empty mesh. Normals follow.
    void SetGeometryFromArrays(uint32_t vertexCount, const float* coordinates, int width, uint32_t triangleCount,
                               const uint32_t* indices);
    // Sizes both normal arrays for the counts and computes them.
    void AllocateNormals();
    // Unit triangle normals and area-weighted unit vertex normals of the
    // current positions. A triangle that repeats a corner gets (0, 0, 1) and
    // adds nothing; a cross product or sum shorter than 1e-5 gives (1, 0, 0).
    void UpdateNormals();
    // Releases the geometry and the topology; the counts become 0.
    void ClearGeometry();
    // Empties the edge table, the adjacency lists, the labels and the grid.
    void ClearTopology();
    float GetTotalArea() const;

    // --- Queries (linear passes over the triangles; trusted indices). ---

    // As DistanceToTriangle, but s and u receive the weights of the point's
    // projection onto the triangle's plane (not clamped) and signedDistance
    // its signed distance to that plane (positive on the front side).
    float DistanceToTriangleSigned(uint32_t t, const vec3& p, float& s, float& u, float& signedDistance) const;
    // The triangle nearest to p (through the virtual DistanceToTriangle), the
    // lower index among equals; 0xFFFFFFFF and the largest float when no
    // triangle gives a finite distance.
    uint32_t FindClosestTriangle(const vec3& p, float& s, float& u, float& distance) const;
    // The nearest triangle the ray origin + r·direction (r ≥ 0) hits, with
    // the weights (s, u) of corners 1 and 2 and the ray parameter r; with
    // cullBackFacing, triangles whose corner normals face along the ray are
    // skipped. 0xFFFFFFFF when nothing is hit.
    uint32_t PickTriangle(const vec3& origin, const vec3& direction, float& s, float& u, float& r,
                          bool cullBackFacing) const;
    // The farthest triangle the ray hits (no culling).
    uint32_t PickFarthestTriangle(const vec3& origin, const vec3& direction, float& s, float& u, float& r) const;
    // The triangle whose centroid is nearest to the mean vertex position; 0
    // for a mesh without vertices or triangles.
    uint32_t FindCentralTriangle() const;
    // Moves positions by the column-major matrix and turns the normals by
    // its upper 3 × 3 part (not normalised again).
    void Transform(const mat4& m);
    // The edge lists and the triangle grid are built.
    bool HasTopology() const;

    // --- Saved forms. ---

    // The value-map record: counts, positions and indices as little-endian
    // byte arrays, the two frictions and the collidable flag.
    void Save(KqVariantMap& map) const;
    // Reads a value-map record. A record whose arrays do not hold their
    // counts, whose indices reach beyond the vertices or whose positions are
    // not finite is refused with a warning and leaves the mesh as it was;
    // otherwise the mesh is reset and filled, absent settings keeping their
    // defaults, and normals are recomputed.
    bool Load(const KqVariantMap& map);
    // The block of the solver state file: vertex count, positions, triangle
    // count, indices, all little-endian. False when a write fails.
    bool WriteToFile(FILE* file) const;
    // Reads that block: binary from version 50, text before. Counts are
    // bounded by the bytes left and indices checked before use; a block that
    // ends early or does not hold up is refused with a warning and leaves
    // the mesh as it was. The frictions and bCollidable take their defaults.
    bool ReadFromFile(FILE* file, int version);

    // First file version whose mesh block is binary.
    static constexpr int kBinaryBlockVersion = static_cast<int>(kSolverStateBinaryVersion);

    uint32_t uiVertexCount = 0;
    std::vector<vec3> arrPosition;
    std::vector<vec3> arrVertexNormal;
    uint32_t uiTriangleCount = 0;
    std::vector<uint32_t> arrIndex;
    std::vector<vec3> arrTriangleNormal;
    bool bPrepared = false;
    float fStaticFrictionCoefficient = 0.8f;
    float fKineticFrictionCoefficient = 0.05f;
    // Topology: unordered vertex pair → edge; per edge its triangles, per
    // triangle its edges (corners 0–1, 1–2, 2–0), per vertex its triangles;
    // per edge a label (−1 none, a cut-line index, 2147483647 a plain border).
    HashTable edgeHash;
    std::vector<std::vector<uint32_t>> arrEdgeTriangles;
    std::vector<std::vector<uint32_t>> arrTriangleEdges;
    std::vector<std::vector<uint32_t>> arrVertexTriangles;
    std::vector<int32_t> arrEdgeLabel;
    Voxel triangleGrid;
    bool bCollidable = true;
    // 0: the program's default.
    int iNormalThreadCount = 0;

private:
    // The parsed geometry of a saved form, checked before the mesh takes it.
    struct Geometry {
        std::vector<vec3> positions;
        std::vector<uint32_t> indices;
    };
    // Reset, then the geometry, then normals.
    void TakeGeometry(Geometry&& geometry);
};

} // namespace Quilvane
