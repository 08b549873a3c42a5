#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Simulation/Mesh.h"
#include "Simulation/VectorMath.h"

namespace Quilvane {

// Contact of a vertex with a triangle (cloth or solid).
class VertexTriangleCollision {
public:
    virtual ~VertexTriangleCollision() = default;

    uint32_t uiTriangle = 0;
    float fWeight[3] = {0.0f, 0.0f, 0.0f};   // barycentric weights of the contact point
    float fDistance = 0.0f;
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
    bool bCovered = false;
    bool bFrontSide = false;
};

// The form kept in a cloth vertex's solid-contact list: names the solid.
class VertexSolidTriangleCollision : public VertexTriangleCollision {
public:
    Mesh* pSolid = nullptr;   // not owned
};

// A cloth triangle within reach of a vertex.
class VertexTriangleProximity {
public:
    virtual ~VertexTriangleProximity() = default;

    uint32_t uiTriangle = 0;
    float fWeight[3] = {0.0f, 0.0f, 0.0f};
    float fDistance = 0.0f;
    float fThickness = 0.0f;
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
    bool bInIntersection = false;
    bool bEnabled = true;
};

// An edge within reach of an edge.
class EdgeEdgeProximity {
public:
    virtual ~EdgeEdgeProximity() = default;

    uint32_t uiEdge = 0;
    float fParam0 = 0.0f;
    float fParam1 = 0.0f;
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
    float fDistance = 0.0f;
    float fThickness = 0.0f;
    bool bInIntersection = false;
    bool bEnabled = true;
};

class InteractiveVertex {
public:
    virtual ~InteractiveVertex() = default;

    float fThickness = 1.5f;                 // half the collision thickness, mm
    std::vector<uint32_t> arrEdge;           // incident edges, increasing
    std::vector<uint32_t> arrTriangle;       // incident non-degenerate triangles, increasing
    std::vector<VertexSolidTriangleCollision> arrSolidContact;
    std::vector<VertexTriangleProximity> arrTriangleProximity;
    bool bContactConflict = false;
    int32_t iLayer = 0;
    bool bNoNeighbourhood = false;           // on both ends of a flipped (seam) hinge
    std::vector<uint32_t> arrLayerGroup;     // layer group (pattern) of each incident triangle
};

class InteractiveEdge {
public:
    virtual ~InteractiveEdge() = default;

    uint32_t uiVertex0 = 0, uiVertex1 = 0;   // smaller index first
    std::vector<uint32_t> arrTriangle;       // adjacent non-degenerate triangles, increasing
    float fThickness = 1.5f;
    int32_t iLayer = 0;
    std::vector<EdgeEdgeProximity> arrEdgeProximity;
    std::vector<uint32_t> arrLayerGroup;
};

class InteractiveTriangle {
public:
    virtual ~InteractiveTriangle() = default;

    bool bDegenerate = false;
    uint32_t uiEdge[3] = {0, 0, 0};          // sides (i0, i1), (i1, i2), (i2, i0)
    float fThickness = 1.5f;
    int32_t iLayer = 0;
    int32_t iLayerGroup = -1;                // pattern taking part in layering; −1 none
    bool bCollided = false;                  // a solid contact lies on the triangle this step
};

// A triangle mesh that takes part in collision handling: per-vertex,
// per-edge and per-triangle interaction records, previous positions and
// velocities. The detection passes arrive with the collision work; this
// class holds the records the solver reads.
class InteractiveMesh : public Mesh {
public:
    InteractiveMesh() = default;
    ~InteractiveMesh() override = default;

    void SetThreadCount(int threadCount) override;
    vec3 GetVertexDisplacement(uint32_t i) const override { return arrPosition[i] - arrPreviousPosition[i]; }
    virtual uint32_t GetVertexCount() const { return uiVertexCount; }

    // Geometry from raw arrays (as Mesh::SetGeometryFromArrays), then every
    // interaction record.
    void SetMeshGeometry(uint32_t vertexCount, const float* coordinates, int width,
                         uint32_t triangleCount, const uint32_t* indices, int threadCount);
    // Rebuilds every record from the current geometry. Edges are numbered by
    // first appearance over the sides (i0, i1), (i1, i2), (i2, i0).
    void BuildInteraction(int threadCount);
    // Empties the proximity and contact lists.
    void ClearInteractiveData();
    // Drops geometry and records.
    void Clear();

    std::vector<vec3> arrPreviousPosition;
    std::vector<vec3> arrVelocity;
    std::vector<vec3> arrPreviousTriangleNormal;
    std::vector<InteractiveVertex> arrInteractiveVertex;
    uint32_t uiEdgeCount = 0;
    std::vector<InteractiveEdge> arrInteractiveEdge;
    std::vector<InteractiveTriangle> arrInteractiveTriangle;
    uint32_t uiInteractiveVertexCount = 0;     // in the solver: the simulated vertices
    uint32_t uiInteractiveTriangleCount = 0;   // in the solver: the cloth triangles
    int32_t iThreadCount = -1;                 // workers of the parallel passes; −1 until set
};

} // namespace Quilvane
