#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"
#include "Simulation/SolverStateVersions.h"
#include "Simulation/Voxel.h"

namespace Quilvane {

// A time of impact is a fraction of the step; this value means none.
constexpr float kNoImpactTime = 1.00001f;

// Earliest impact of a vertex against a triangle in the step (cloth or solid).
class VertexTriangleCollision {
public:
    virtual ~VertexTriangleCollision() = default;

    uint32_t uiTriangle = 0;
    float fWeight[3] = {0.0f, 0.0f, 0.0f}; // barycentric weights of the contact point
    float fTime = kNoImpactTime;
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
    bool bCovered = false;
    bool bFrontSide = false;
    float fDistance = 0.0f; // the solver's solid contacts: depth at the contact
};

// The form kept in a cloth vertex's solid-contact list: names the solid.
class VertexSolidTriangleCollision : public VertexTriangleCollision {
public:
    Mesh* pSolid = nullptr; // not owned
};

// Earliest impact of an edge against another edge in the step.
class EdgeEdgeCollision {
public:
    virtual ~EdgeEdgeCollision() = default;

    uint32_t uiEdge = 0;
    float fParam0 = 0.0f; // along the owning edge
    float fParam1 = 0.0f; // along the other edge
    float fTime = kNoImpactTime;
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
    bool bCovered = false;
};

// Earliest impact of a vertex against this triangle in the step.
class TriangleVertexCollision {
public:
    virtual ~TriangleVertexCollision() = default;

    uint32_t uiVertex = 0;
    float fWeight[3] = {0.0f, 0.0f, 0.0f};
    float fTime = kNoImpactTime;
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
};

// A cloth triangle within reach of a vertex.
class VertexTriangleProximity {
public:
    virtual ~VertexTriangleProximity() = default;

    uint32_t uiTriangle = 0;
    float fWeight[3] = {0.0f, 0.0f, 0.0f}; // of the closest point
    float fDistance = 0.0f;
    float fThickness = 0.0f; // sum of the two thicknesses
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
    bool bInIntersection = false;
    bool bEnabled = true; // the response uses enabled records only
};

// An edge within reach of an edge.
class EdgeEdgeProximity {
public:
    virtual ~EdgeEdgeProximity() = default;

    uint32_t uiEdge = 0; // the other edge
    float fParam0 = 0.0f; // along the owning edge
    float fParam1 = 0.0f; // along the other edge
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f);
    float fDistance = 0.0f;
    float fThickness = 0.0f;
    bool bInIntersection = false;
    bool bEnabled = true;
};

// A vertex within reach of a vertex.
class VertexVertexProximity {
public:
    virtual ~VertexVertexProximity() = default;

    uint32_t uiVertex = 0;
    float fDistance = 0.0f;
    vec3 vNormal = vec3(0.0f, 0.0f, 0.0f); // unit, from the other vertex to the owning one
};

// An edge crossing this triangle.
class TriangleEdgeIntersection {
public:
    virtual ~TriangleEdgeIntersection() = default;

    uint32_t uiEdge = 0;
    float fWeight[3] = {0.0f, 0.0f, 0.0f}; // of the crossing point in the triangle
    float fEdgeParam = 0.0f; // 0 at the edge's uiVertex0
    vec3 vDirection = vec3(0.0f, 0.0f, 0.0f); // unit: where the edge moves to leave the triangle
    float fStrength = 0.0f;
    bool bVisited = false; // while paths are traced
};

// One TriangleEdgeIntersection: its triangle and its position in that
// triangle's arrIntersection.
struct Intersection {
    uint32_t uiTriangle = 0;
    uint32_t uiIndex = 0;
};

// A chain of crossings traced through the mesh.
class IntersectionPath : public std::vector<Intersection> {
public:
    virtual ~IntersectionPath() = default;

    int32_t iEndType[2] = {0, 0}; // one code per end of the path
    uint32_t uiSharedVertexCount = 0;
    uint32_t uiSharedVertex[2] = {0, 0};
    bool bSkip = false; // the intersection forces pass over the path
};

class InteractiveVertex {
public:
    virtual ~InteractiveVertex() = default;

    float fThickness = 1.5f; // half the collision thickness, mm
    std::vector<uint32_t> arrEdge; // incident edges, increasing
    std::vector<uint32_t> arrTriangle; // incident non-degenerate triangles, increasing
    vec3 vBoxMin = vec3(0.0f, 0.0f, 0.0f);
    vec3 vBoxMax = vec3(0.0f, 0.0f, 0.0f);
    VertexTriangleCollision collision;
    std::vector<VertexSolidTriangleCollision> arrSolidContact;
    std::vector<VertexTriangleProximity> arrTriangleProximity;
    std::vector<VertexVertexProximity> arrVertexProximity;
    int32_t iMark = -1;
    bool bContactConflict = false; // two solid contacts with opposing normals
    int32_t iLayer = 0;
    bool bNoNeighbourhood = false; // on both ends of a flipped (seam) hinge
    std::vector<uint32_t> arrLayerGroup; // layer group of each incident triangle
};

class InteractiveEdge {
public:
    virtual ~InteractiveEdge() = default;

    uint32_t uiVertex0 = 0, uiVertex1 = 0; // smaller index first
    std::vector<uint32_t> arrTriangle; // adjacent non-degenerate triangles, increasing
    float fThickness = 1.5f;
    int32_t iLayer = 0;
    vec3 vBoxMin = vec3(0.0f, 0.0f, 0.0f);
    vec3 vBoxMax = vec3(0.0f, 0.0f, 0.0f);
    std::vector<EdgeEdgeProximity> arrEdgeProximity;
    EdgeEdgeCollision collision;
    int32_t iMark = -1;
    std::vector<uint32_t> arrLayerGroup;
};

class InteractiveTriangle {
public:
    virtual ~InteractiveTriangle() = default;

    bool bDegenerate = false; // two corner indices are equal
    uint32_t uiEdge[3] = {0, 0, 0}; // sides (i0, i1), (i1, i2), (i2, i0)
    float fThickness = 1.5f;
    // Corner k (side k) is first met at this triangle, walking the triangles
    // in order: the one triangle through which a pass tests that element.
    bool bOwnsVertex[3] = {false, false, false};
    bool bOwnsEdge[3] = {false, false, false};
    int32_t iIntersectionStreak = 1; // consecutive intersection passes with records
    int32_t iLayer = 0;
    int32_t iLayerGroup = -1; // pattern taking part in layering; −1 none
    std::vector<uint32_t> arrNeighbour; // other triangles sharing a vertex
    vec3 vBoxMin = vec3(0.0f, 0.0f, 0.0f);
    vec3 vBoxMax = vec3(0.0f, 0.0f, 0.0f);
    int32_t iMark = -1;
    std::vector<TriangleEdgeIntersection> arrIntersection;
    TriangleVertexCollision collision;
    std::vector<VertexSolidTriangleCollision> arrSolidVertexContact; // the solver's, emptied each step
    bool bCollided = false; // the solver's: a solid contact lies on the triangle this step
};

// The box of a point moving from p to q, grown by the margin on every side.
void ComputeSweptPointBox(const vec3& p, const vec3& q, float margin, vec3& boxMin, vec3& boxMax);

// Whether two boxes overlap; touching boxes do.
inline bool BoxesOverlap(const vec3& aMin, const vec3& aMax, const vec3& bMin, const vec3& bMax)
{
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
           bMin.z <= aMax.z;
}

// Where the segments a0a1 and b0b1 come closest, as fractions s and u of
// their lengths. False for segments shorter than 0.1, nearly parallel ones
// (|cos| > 0.99999), or when a closest point of the two lines lies outside
// its segment.
bool SegmentClosestParameters(const vec3& a0, const vec3& a1, const vec3& b0, const vec3& b1, float& s, float& u);

// Separation filters of the continuous passes. Each takes four points moving
// over the step as start + t·velocity (the triangle's corners, then the
// vertex; or the ends of edge a, then of edge b) and says whether the pass's
// narrow test (the certified root search on [0, kNoImpactTime], then
// BarycentricInTriangle or SegmentClosestParameters) provably records no
// impact: the distance of the elements at the start, less the most they can
// approach over the step, exceeds ten times the largest distance an accepted
// root can leave between them. False whenever no such bound holds.
bool PointStaysClearOfTriangle(const vec3* start, const vec3* velocity);
bool SegmentsStayClear(const vec3* start, const vec3* velocity);
// SegmentsStayClear of two sets at once (start[j], velocity[j]), as the
// edge-edge pass takes it: clear[j] its answer for set j; true when both
// stay clear.
bool SegmentsStayClearInPairs(const vec3* const start[2], const vec3* const velocity[2], bool clear[2]);
// The same for PointStaysClearOfTriangle, as the vertex-triangle pass takes it.
bool PointStaysClearInPairs(const vec3* const start[2], const vec3* const velocity[2], bool clear[2]);

// Separation filter of the proximity pass's vertex-triangle test. The test
// looks for offsets s in [−reach, reach] at which the point's orthogonal
// projection onto the triangle with corners moved to corner + s·normal lies
// in it (BarycentricInTriangle). True when that provably never happens: for
// every such s the projection lies at least 0.5 mm (more for large
// coordinates) outside one side, which float rounding cannot undo, and the
// moved triangle keeps a fair shape. False whenever no such bound holds.
bool ProjectionStaysOutsideOffsetTriangle(const vec3* corner, const vec3* normal, const vec3& point, double reach);

// A triangle mesh that takes part in collision handling: per-vertex,
// per-edge and per-triangle interaction records, the previous positions and
// velocities of the step, four spatial grids and per-thread visit marks.
//
// Threads: the mesh's parallel regions run with exactly as many threads as
// it has mark rows (iThreadCount, set by SetThreadCount), whatever the
// process-wide setting, so that a thread's number always names its own row.
class InteractiveMesh : public Mesh {
public:
    InteractiveMesh();
    ~InteractiveMesh() override;
    InteractiveMesh(const InteractiveMesh&) = delete;
    InteractiveMesh& operator=(const InteractiveMesh&) = delete;

    // --- Slots of the collider interface. ---

    // n mark rows (n below 1 counts as 1) of the largest element count each;
    // the process-wide thread count is left alone.
    void SetThreadCount(int threadCount) override;
    void ClearChangedFlag() override { bChanged = false; }
    void LatchChangedFlag() override { bPreviousChanged = bChanged; }
    // Normal, tangent along the first incident edge longer than 1e-5 (the
    // last edge when none is; without edges the axis least along the
    // normal) made normal to the normal, and bitangent = tangent × normal,
    // all unit.
    void GetVertexFrame(uint32_t i, vec3& tangent, vec3& normal, vec3& bitangent) const override;
    // Triangle marks to −1 (the records' and every row's first
    // uiTriangleCount entries).
    void ResetCollisionMarks() override;
    vec3 GetVertexDisplacement(uint32_t i) const override { return arrPosition[i] - arrPreviousPosition[i]; }
    virtual uint32_t GetVertexCount() const { return uiVertexCount; }
    virtual void ReservedHookC(void* /*object*/, int32_t /*value*/, float /*amount*/) {}
    // Position of vertex i := p + s·(q − p); s outside [0, 1] extrapolates.
    virtual void SetVertexPositionBetween(uint32_t i, const vec3& p, const vec3& q, float s);

    // --- Set-up and release. ---

    // Geometry from raw arrays (as Mesh::SetGeometryFromArrays) on a fresh
    // mesh, then every interaction record.
    void InitialiseGeometry(uint32_t vertexCount, const float* coordinates, int width, uint32_t triangleCount,
                            const uint32_t* indices, int threadCount);
    // The same under the name the solver's set-up calls.
    void SetMeshGeometry(uint32_t vertexCount, const float* coordinates, int width, uint32_t triangleCount,
                         const uint32_t* indices, int threadCount)
    {
        InitialiseGeometry(vertexCount, coordinates, width, triangleCount, indices, threadCount);
    }
    // Rebuilds every record and array from the current geometry: edges
    // numbered by first appearance over the sides (i0, i1), (i1, i2),
    // (i2, i0), adjacency, neighbours and ownership; previous positions =
    // positions, zero velocities, no impacts. Corner indices must lie below
    // uiVertexCount.
    void BuildInteraction(int threadCount);
    // Sets bOwnsVertex and bOwnsEdge of every triangle.
    void MarkOwnedElements();
    // Frees the step arrays, the records and the mark rows; with clearAll
    // also the intersection paths and the grids. The counts keep their values.
    void Release(bool clearAll);
    // Geometry, records, paths and grids go.
    void Clear();
    // Empties the proximity and solid-contact lists.
    void ClearInteractiveData();
    // The fields this class adds take their constructed values; the grids
    // and paths are left alone.
    void ResetState();
    // Mesh::Reset, then ResetState.
    void ResetAll();

    // --- Marks, layers and thickness. ---

    void ResetEdgeMarks();
    void ResetVertexMarks();
    // Layer of the listed triangles, their corners and their sides.
    void SetLayer(uint32_t triangleCount, const uint32_t* triangles, int32_t layer);
    // Half of the thickness on the corners, the sides and the listed
    // triangles themselves.
    void SetThickness(uint32_t triangleCount, const uint32_t* triangles, float thickness);
    // Unit normals of the triangles around vertex a, then of their corners
    // as the plain sum of their triangles' unit normals. An index at or
    // beyond uiVertexCount does nothing.
    void RefreshNormalsAroundVertex(uint32_t a);

    // --- Element boxes (vBoxMin, vBoxMax), grown by the margin m (mm) and,
    // in the static and thick variants, by the element's fThickness. The mean
    // extent is the mean of the boxes' x, y and z extents, 10 without
    // elements; the callers size grid cells from it. ---

    void ComputeVertexBoxes(float m);
    void ComputeEdgeBoxes(float m);
    // Returns the triangle count.
    uint32_t ComputeTriangleBoxes(float m, float& meanExtent);
    // From the previous to the current positions, grown by m only. They
    // also fill the packed boxes of the continuous passes; without
    // `records` only those (the records keep the boxes they had).
    void ComputeSweptVertexBoxes(float m, bool records = true);
    void ComputeSweptEdgeBoxes(float m, float& meanExtent, bool records = true);
    // Returns the triangle count. The mean is summed in index order, the
    // same at any thread count.
    uint32_t ComputeSweptTriangleBoxes(float m, float& meanExtent, bool records = true);
    // Swept and thick, over the first n elements (n is capped at the count).
    void ComputeThickSweptVertexBoxes(uint32_t n, float m);
    void ComputeThickSweptTriangleBoxes(uint32_t n, float m);

    // --- Grids. The requested bucket count becomes a prime; each allocation
    // clears the grid first. ---

    // triangleProximityGrid: 2 × triangle count buckets, step 20.
    void AllocateProximityGrid();
    // Kind 0: vertexCollisionGrid by vertices; 1: edgeCollisionGrid by
    // edges; 2: vertexCollisionGrid by triangles (step 40); others nothing.
    void AllocateCollisionGrid(int kind);
    // intersectionGrid by edges (1) or triangles (2), step 40.
    void AllocateIntersectionGrid(int kind);
    // Allocates intersectionGrid, sizes its cells from the triangle boxes
    // (margin 0.1) and fills it with the edges of length ≥ 1e-5 (kind 1) or
    // every triangle (kind 2). False, with a grid that holds neither, when a
    // position is not a finite number.
    bool BuildIntersectionGrid(int kind);

    // --- Proximity and intersection detection. Every list these passes fill
    // is sorted by element index afterwards, so that the records do not
    // depend on the thread count. ---

    // Vertex, edge and triangle boxes (margin 0.02) and triangleProximityGrid
    // (cells twice the mean triangle extent). False, with the grid marked
    // empty so that DetectProximities does nothing, when a position is not a
    // finite number.
    bool UpdateProximityGrid();
    // Vertex-triangle proximities, edge-edge proximities and triangle-edge
    // crossings of the triangle pairs of triangleProximityGrid, each kind by
    // its switch; then the paths, the region labels and the crossed-edge
    // switch-off. `other` gives the positions of the second edge of an
    // edge-edge test and must have this mesh's vertex count (the solver
    // passes the mesh itself). Nothing happens, and every list keeps its
    // records, without a triangle grid, with every switch off, or when
    // `other` does not match.
    void DetectProximities(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge, bool crossing);
    // UpdateProximityGrid, then DetectProximities when its switches and
    // `other` let it run, with the same records and boxes as the two calls
    // in turn; it builds the boxes while it packs the elements for the
    // tests. False as UpdateProximityGrid is.
    bool RunProximityPass(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge, bool crossing);
    // Whether the last of these passes ran its tests and left every
    // proximity and crossing list empty (follow-ups over the lists then have
    // nothing to do); false after a pass that did not test.
    bool ProximityPassLeftListsEmpty() const { return bProximityListsEmpty; }
    // Whether the pair walk of the proximity tests takes two consecutive
    // triangles at a time (reading the buckets they share once) or one; the
    // records are the same either way.
    bool bPairedProximityWalk = true;
    // Edges of this mesh (in intersectionGrid, kind 1) crossing triangles of
    // `other`, or edges of `other` crossing this mesh's triangles (grid kind
    // 2), recorded on the pierced triangles; then the paths, the region
    // labels and the crossed-edge switch-off on this mesh. False, changing
    // nothing, when a position of either mesh is not a finite number.
    bool DetectIntersections(InteractiveMesh& other);
    // False when dir points into one of the edge's wings roughly within its
    // plane (|dir·n| below 0.5); true for an edge without triangles.
    bool IsEdgeDirectionExposed(uint32_t edge, const vec3& direction) const;
    // Clears bEnabled on the edge-edge proximities between each path
    // member's crossing edge and the sides of the triangle it pierces.
    void DisableCrossedEdgeProximities();
    // Links the crossing records into pairs of paths (one per sheet, A at an
    // even position and B after it), sets their end codes and the members'
    // strength (5 for closed curves and curves leaving both ends on one
    // path's border, 25 otherwise).
    void TracePaths();
    // One end of a curve from record q of triangle s and first partner f,
    // in at most `cycles` steps (one more than the crossing records).
    void TraceSide(uint32_t s, uint32_t q, uint32_t f, size_t pathA, size_t pathB, int end, size_t cycles);
    void AppendToPath(IntersectionPath& path, uint32_t triangle, uint32_t record);
    // Every member of a path takes the path's unit mean direction.
    void AveragePathDirections();
    // Marks the proximities inside the regions that closed curves (and
    // curves between two shared vertices) cut off (bInIntersection), and
    // gives end code 5 to curves that do not separate the mesh.
    void LabelIntersectionRegions();
    // Per triangle: one more when it has crossing records, else 1.
    void UpdateIntersectionStreaks();
    // Whether every position is a finite number.
    bool HasFinitePositions() const;

    // --- Continuous collision over the step: every vertex moves on a straight
    // line from arrPreviousPosition to arrPosition. Elements whose boxes are
    // not finite are left out of the grids and the passes. ---

    // Cell size of vertexCollisionGrid from the swept triangle boxes (margin
    // 0.1). Kind 0: the grid holds every vertex by its swept box; kind 2:
    // the triangles by their swept boxes, with a filter (uiTriangleCount
    // entries) only those whose entry is above 0, and those entries become 1.
    // The boxes go to packed arrays only: the records' boxes stay as they
    // were.
    void BuildCollisionGrid(int kind, int32_t* filter = nullptr);
    // edgeCollisionGrid from the swept edge boxes (margin 0.1), edges of
    // current length ≥ 1e-5 only; the records' boxes stay as they were.
    void BuildEdgeCollisionGrid();
    // Kind 2: each vertex and each triangle keeps its earliest vertex-triangle
    // impact of a greedy matching; kind 1: each edge its earliest impact with
    // a higher-numbered edge that comes before the impacts of its ends. Other
    // kinds, or a grid not filled for the kind, do nothing. Candidates are
    // found in parallel and matched in the order of their element indices, so
    // the records are the same at any thread count.
    void DetectContinuousCollisions(int kind);
    // Raises bCovered on impacts that proximity, crossing or path records
    // already account for.
    void MarkCoveredCollisions();
    // The records with an impact (fTime ≤ 1), each list in increasing order.
    struct ImpactedRecords {
        std::vector<uint32_t> arrVertex;
        std::vector<uint32_t> arrEdge;
        std::vector<uint32_t> arrTriangle;
    };
    // The same, also listing the records with an impact as it meets them,
    // for an impact response that follows at once: it then need not walk
    // every record again. Of a kind whose continuous pass ran since the last
    // marking it reads only the records that pass gave an impact, so no
    // other code may change an impact in between.
    void MarkCoveredCollisions(ImpactedRecords& impacted);

    // --- Small queries of the garment drawing. ---

    // The triangle's two other sides: (e1, e2) for e0, (e0, e2) for e1,
    // (e0, e1) for anything else.
    void GetOtherTriangleEdges(uint32_t triangle, uint32_t edge, uint32_t& first, uint32_t& second) const;
    // The first corner of the triangle that is neither end of the edge; corner
    // 0 when none is.
    uint32_t GetVertexOppositeEdge(uint32_t triangle, uint32_t edge) const;

    // --- The solver state file. ---

    // The mesh's file block; the records add nothing. False when a write fails.
    bool WriteBinary(FILE* file) const;
    // The mesh block of that version, the records built with threadCount
    // workers and, for versions 23 to 25, the text block of thicknesses
    // ("InteractiveMesh", one line each of vertex, edge and triangle values,
    // "/InteractiveMesh"). False when the mesh block is refused (the mesh is
    // then empty) or the thickness block is short or malformed: the
    // thicknesses read before the fault are kept, the rest keep 1.5, and
    // the stream stays where the reading stopped.
    bool ReadText(FILE* file, int version, int threadCount);

    // File versions that carry the thickness block.
    static constexpr int kThicknessBlockFirstVersion = static_cast<int>(kSolverStateThicknessVersion);
    static constexpr int kThicknessBlockLastVersion = static_cast<int>(kSolverStateThicknessEndVersion) - 1;
    // Largest half-thickness a file may give (mm).
    static constexpr float kMaxFileThickness = 1000.0f;

    // Threads of the mesh's parallel regions: its mark rows, 1 before they exist.
    int ThreadRows() const { return arrThreadMark.empty() ? 1 : static_cast<int>(arrThreadMark.size()); }

    std::vector<vec3> arrPreviousPosition;
    std::vector<vec3> arrVelocity;
    std::vector<vec3> arrPreviousTriangleNormal;
    std::vector<InteractiveVertex> arrInteractiveVertex;
    uint32_t uiEdgeCount = 0;
    std::vector<InteractiveEdge> arrInteractiveEdge;
    std::vector<InteractiveTriangle> arrInteractiveTriangle;
    // Set when the animation moved the mesh in this sub-step.
    bool bPreviousChanged = false;
    bool bChanged = false;
    std::vector<IntersectionPath> arrIntersectionPath;
    Voxel triangleProximityGrid;
    Voxel intersectionGrid;
    Voxel vertexCollisionGrid;
    Voxel edgeCollisionGrid;
    // One visit-mark row per thread, each max(vertex, edge, triangle count)
    // long; filled by the mark resets.
    std::vector<std::vector<int32_t>> arrThreadMark;
    uint32_t uiInteractiveVertexCount = 0; // in the solver: the simulated vertices
    uint32_t uiInteractiveTriangleCount = 0; // in the solver: the cloth triangles
    int32_t iThreadCount = -1; // rows of arrThreadMark; −1 until set

protected:
    // Entries [0, count) of every row to −1.
    void ResetThreadMarks(uint32_t count);

private:
    void DetectVertexTriangleImpacts();
    void DetectEdgeEdgeImpacts();
    // MarkCoveredCollisions, listing the impacted records in `impacted` when given.
    void MarkCovered(ImpactedRecords* impacted);
    // --- What the continuous passes leave for the listing marking that
    // follows them: the vertices and edges to which they gave an impact
    // (each list increasing; some may have lost it again), every other
    // record of the kind set to none. Set when a pass has run, cleared by
    // the marking; valid only while no other code changes an impact. ---
    ImpactedRecords arrImpactCandidate;
    bool bVertexImpactsListed = false;
    bool bEdgeImpactsListed = false;

protected:
    // The swept boxes of the continuous passes packed apart from the records
    // (an edge's with its ends), written with them by the swept box builders:
    // the grid fills and the candidate loops then read a few bytes per
    // element instead of a whole record.
    struct SweptBox {
        vec3 vBoxMin;
        vec3 vBoxMax;
    };
    // Aligned to its size: the walks read a whole record at random, from
    // one cache line.
    struct alignas(32) SweptEdge {
        vec3 vBoxMin;
        vec3 vBoxMax;
        uint32_t uiVertex0;
        uint32_t uiVertex1;
    };
    std::vector<SweptBox> arrSweptVertexBox;
    std::vector<SweptBox> arrSweptTriangleBox;
    std::vector<SweptEdge> arrSweptEdge;
    // --- Scratch of the continuous passes: the bytes that choose the
    // elements of a grid fill, kept so that a fill allocates nothing. ---
    std::vector<uint8_t> arrSweptKeep;
    // --- The grid inputs of the continuous passes in one pass each: the
    // packed swept boxes (margin m), arrSweptKeep 1 for the elements a fill
    // takes and 0 for the others, and the smallest lower corner of the kept
    // boxes (per axis the first of equal values in index order; the largest
    // float without any), which the fill takes as its origin. ---
    // Vertices with a finite box.
    vec3 ComputeKeptSweptVertexBoxes(float m);
    // Edges with a finite box whose ends lie at least `shortest` apart at
    // the end of the step; the mean extent as ComputeSweptEdgeBoxes gives it.
    vec3 ComputeKeptSweptEdgeBoxes(float m, float shortest, float& meanExtent);
    // --- Per thread of the continuous passes' pair walks: the visit marks
    // of the second of two consecutive elements walked together (the first
    // uses arrThreadMark). ---
    std::vector<std::vector<int32_t>> arrSweptSecondMark;

private:
    // The record of edge e of this mesh crossing the triangle x0, x1, x2 of
    // unit normal n, with the direction out of it from e's wings; false
    // when they do not cross, e runs in the plane or has no triangle.
    bool MakeCrossing(uint32_t e, const vec3& x0, const vec3& x1, const vec3& x2, const vec3& n,
                      TriangleEdgeIntersection& record) const;
    // How a trace leaves the current pair of triangles.
    enum class Step { None, Exit, Closed };
    // The first record k of triangle `owner` whose edge is one of `sides`
    // (records outer, sides inner): Closed when that is the start record q
    // of triangle s through a side other than `passed`, Exit (with k) when
    // it is not yet visited.
    Step FindExit(uint32_t owner, const uint32_t sides[3], uint32_t s, uint32_t q, uint32_t passed,
                  uint32_t& exit) const;
    // The parts of the proximity pass: the grid fill from the packed
    // triangle boxes; whether switches and `other` let the tests run; the
    // emptied lists, packed elements and reset record marks (with buildBoxes also
    // the proximity boxes, else a copy of the records' triangle boxes); the
    // pair tests and follow-ups.
    void FillProximityGrid(float meanExtent, const vec3* lowest = nullptr);
    bool ProximityPassRuns(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge, bool crossing) const;
    void PackProximityElements(bool buildBoxes);
    // The pairs' tests over the triangles' proximity boxes (the grid's
    // packed boxes when the pass built them, else the copy of the records').
    struct ElementBox;
    void TestProximityPairs(const InteractiveMesh& other, bool vertexTriangle, bool edgeEdge, bool crossing,
                            const ElementBox* boxes);
    // The element tests of a pair, for elements the pair loop found to have
    // no shared corner and boxes that overlap (the crossing's triangle box
    // shrunk).
    void TestVertexTriangle(uint32_t v, uint32_t t);
    void TestEdgeEdge(const InteractiveMesh& other, uint32_t g, uint32_t h);
    void TestCrossing(uint32_t e, uint32_t t);

    // --- Scratch of the proximity pass and the box builders, kept so that a
    // step allocates nothing and the passes do not stream the large element
    // records more often than they must. ---
    // A box packed apart from its record.
    struct ElementBox {
        vec3 vBoxMin;
        vec3 vBoxMax;
    };
    // What the tests of the running proximity pass read of the elements,
    // copied from the records while the pass empties their lists.
    struct ProximityVertex {
        ElementBox box;
        float fThickness;
    };
    struct ProximityEdge {
        ElementBox box;
        uint32_t uiVertex0;
        uint32_t uiVertex1;
        float fThickness;
    };
    std::vector<ElementBox> arrProximityBox; // of the triangles, when the pass did not build them
    // A triangle's corners, edges, ownership bits (bit k: vertex k, bit
    // 3 + k: edge k) and thickness: one cache line holds what a pair test
    // reads of it.
    struct alignas(32) ProximityTriangle {
        uint32_t uiCorner[3];
        uint32_t uiEdge[3];
        uint32_t uiOwned;
        float fThickness;
    };
    std::vector<ProximityTriangle> arrProximityTriangle;
    std::vector<ProximityVertex> arrProximityVertex;
    std::vector<ProximityEdge> arrProximityEdge;
    // The elements whose list the running proximity pass gave its first
    // record: only those lists need sorting afterwards.
    std::vector<uint32_t> arrProximityVertexTouched;
    std::vector<uint32_t> arrProximityEdgeTouched;
    std::vector<uint32_t> arrProximityTriangleTouched;
    // Set by a pass whose tests left every list empty, cleared when a pass starts.
    bool bProximityListsEmpty = false;
    // The boxes of the last ComputeTriangleBoxes: the grid fills and the
    // mean extent read these instead of the records.
    std::vector<ElementBox> arrPackedTriangleBox;
    // Of the triangle boxes a proximity pass builds while it packs: each
    // box's extent, for the sum in index order, and each thread's smallest
    // lower corner, for the grid's origin; neither needs another walk.
    std::vector<float> arrProximityExtent;
    std::vector<vec3> arrProximityLowest;
    // Each active triangle's list of neighbours, located while the pass
    // packs the records: the pair walk then reads it without touching the
    // large record again.
    struct ProximityNeighbours {
        const uint32_t* pFirst;
        const uint32_t* pEnd;
    };
    std::vector<ProximityNeighbours> arrProximityNeighbours;
    // Per thread of the pair walk: the visit marks of the two triangles
    // walked together, side by side per triangle met, and the buckets of
    // both.
    std::vector<std::vector<int32_t>> arrProximityPairMark;
    std::vector<std::vector<uint32_t>> arrProximityMemberBuckets;
};

} // namespace Quilvane
