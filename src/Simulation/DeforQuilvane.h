#pragma once

// The implicit cloth solver of one simulated garment: the simulation
// parameters and the cloth triangle mesh in one object, plus per-triangle
// material records, springs, bending wings, vertex states and the linear
// system of one second-order backward-difference step.
//
// Positions in mm, time in s; masses follow from fabric density and rest
// areas. Per-vertex arrays have one entry per mesh vertex. Vertex states:
// 0 free, 1 sliding contact (moves in the plane normal to its constraint
// direction), 2 held on a polyline (moves along it), 4 stuck by static
// friction, 12 attached or not simulated; a state with the bit of value 4 is
// excluded from the solve.
//
// Threads: every parallel region runs with iThreadCount workers and the
// per-thread buffers are sized for that count; the process-wide runtime
// setting is never changed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Simulation/BlockSparseMatrix.h"
#include "Simulation/ChunkPhases.h"
#include "Simulation/DeforQuilvaneProperty.h"
#include "Simulation/IndexPair.h"
#include "Simulation/InteractiveMesh.h"
#include "Simulation/SolverRecords.h"
#include "Simulation/Stopwatch.h"

namespace Quilvane {

enum : int32_t {
    kVertexFree = 0,
    kVertexSliding = 1,
    kVertexOnPolyline = 2,
    kVertexStuck = 4,
    kVertexFixed = 12,
};

// A stiffness curve given as two equally long lists: length ratios
// (ascending) and stiffness values.
struct StiffnessCurve {
    std::vector<float> arrLengthRatio;
    std::vector<float> arrStiffness;
    float Evaluate(float r) const;
};

// Every material value of a fabric that its cloth triangles carry, written
// together by DeforQuilvane::SetMaterial. The curves must not be null.
struct TriangleMaterial {
    float density = 0.0f;
    float suK = 0.0f, svK = 0.0f, hK = 0.0f;
    const std::vector<NonlinearStiffness>* suKCurve = nullptr;
    const std::vector<NonlinearStiffness>* svKCurve = nullptr;
    const std::vector<NonlinearStiffness>* hKCurve = nullptr;
    float buK = 0.0f, bvK = 0.0f;
    float buLR = 0.0f, bvLR = 0.0f;
    float ids = 0.0f, friction = 0.0f;
    float bucklingStiffnessU = 0.0f, bucklingStiffnessV = 0.0f;
};

class DeforQuilvane : public DeforQuilvaneProperty, public InteractiveMesh {
public:
    DeforQuilvane();
    ~DeforQuilvane() override;
    DeforQuilvane(const DeforQuilvane&) = delete;
    DeforQuilvane& operator=(const DeforQuilvane&) = delete;

    // Half the processors, at least one.
    static int DefaultThreadCount();

    // --- lifecycle ---
    // Forgets every solver member (the constructor's reset): arrays empty,
    // counts 0, no threads, plane constraint off, timings 0.
    void ResetSolverState();
    // Frees every owned array and clears the pattern layer-order map.
    void ReleaseSolverArrays();
    // The simulation mesh given up: the cloth's geometry, the solver's
    // triangle, vertex, edge, wing, spring, state and tack-spring records,
    // every count 0. Parameters and colliders stay.
    void ReleaseSimulationMesh();
    // ReleaseSimulationMesh, parameter defaults and the collision reset.
    void ClearAll();
    // Parameter defaults, interactive data cleared, member reset; frees nothing.
    void Clear();
    // ResetVertex(i, true) for every mesh vertex: the cloth keeps its shape
    // and forgets its motion and its contacts; fixed vertices stay fixed.
    virtual void ResetMotion();
    void AddCollider(Mesh* collider);
    void RemoveCollider(Mesh* collider);
    // A count below 1 takes DefaultThreadCount().
    void SetThreadCount(int threadCount) override;
    void CopyParameters(const DeforQuilvaneProperty& parameters);
    void SetParameters(const DeforQuilvaneProperty& parameters) { CopyParameters(parameters); }

    // --- set-up ---
    // Builds the solver from the garment's mesh: positions (xyz per mesh
    // vertex), pattern points (xyz, null to use the positions), cloth and mesh
    // triangles with their pattern triangles (null: the mesh corners), the
    // grain angle of every pattern point (degrees, null: 0), bending wings,
    // seam and layer pairs (vertex pairs with rest lengths), layer counts per
    // cloth triangle (null: 1), tack and solid tack springs, colliders,
    // polylines, line pins, parameters and thread count. Input that does not
    // fit the mesh is refused with a log line and leaves the solver empty.
    bool SetupCloth(uint32_t clothVertexCount, uint32_t meshVertexCount, const float* meshPositions,
                    uint32_t patternPointCount, const float* patternPoints, uint32_t clothTriangleCount,
                    uint32_t meshTriangleCount, const uint32_t* meshTriangles, const uint32_t* patternTriangles,
                    const float* grainAngles, std::vector<BendingWing> wings, uint32_t seamPairCount,
                    const uint32_t* seamPairs, const float* seamRestLengths, uint32_t layerPairCount,
                    const uint32_t* layerPairs, const float* layerRestLengths, const uint32_t* layerCounts,
                    std::vector<TackSpring> tackSprings, std::vector<SolidTackSpring> solidTackSprings,
                    const std::vector<Mesh*>& colliders,
                    const std::vector<std::vector<SolidPointOnTriangle>>& polylines,
                    const std::vector<LinePinPair>& linePins, const DeforQuilvaneProperty& parameters, int threadCount);
    // A spring-only flat solver: vertexCount vertices at the given x, y
    // pairs (z = 0) without triangles, springCount mesh-edge springs between
    // the given vertex pairs with their rest lengths; vertices below
    // fixedCount are held (state 12). Pairs outside the vertices are refused
    // with a log line and leave the solver as it was.
    bool SetupPlanarSprings(uint32_t vertexCount, const float* positionsXY, uint32_t springCount,
                            const uint32_t* springPairs, const float* restLengths, uint32_t fixedCount,
                            int threadCount);
    // A flat mesh from x, y pairs whose vertices 0 … fixedCount − 1 are fixed.
    bool SetupFromArrays(uint32_t vertexCount, const float* positionsXY, uint32_t triangleCount,
                         const uint32_t* triangles, uint32_t fixedCount, int threadCount);
    void ComputeVertexMasses();
    void AllocateSystemBuffers(int threadCount);
    void BuildBaseSparsityPattern();
    void AllocateStepBuffers(int threadCount);
    // The work arrays of a solver whose records are in place (after
    // ReadState, or a rebuild from patterns): zeroed step history, masses,
    // system and per-thread buffers for the thread count, vertex adjacency.
    void AllocateWorkArrays(int threadCount) { AllocateStepBuffers(threadCount); }

    // --- solver state of older cloth files ---
    // Rebuilds the solver from the state record of a cloth file of the
    // version, read from the stream's position: text below 50, binary from
    // 50. The colliders and parameters become the solver's. Every count is
    // bounded by the bytes left and every index checked against the counts
    // read before it; a short, malformed or inconsistent record is refused
    // with a log line, leaving the solver empty. AllocateWorkArrays makes a
    // read solver ready to step.
    bool ReadState(FILE* file, unsigned version, const std::vector<Mesh*>& colliders,
                   const DeforQuilvaneProperty& parameters, int threadCount);

    // --- vertex states ---
    // For a cloth vertex: state := value, contact cleared, motion reset.
    void SetVertexState(uint32_t v, int32_t value);
    void ResetVertexMotion(uint32_t v);
    // A simulated vertex, whatever its state, becomes free and detached.
    void ReleaseVertex(uint32_t i);
    // Every simulated vertex in state 12 becomes free and detached; the
    // vertices beyond the simulated ones stay fixed.
    void ReleaseFixedVertices();
    void ClearFixedStates() { ReleaseFixedVertices(); }
    // Mesh vertex i forgets its motion (previous position := position,
    // velocities and step history 0); with release, unless it is fixed, also
    // its contact (state 0, detached).
    void ResetVertex(uint32_t i, bool release);
    void DetachVertex(uint32_t v);
    bool IsVertexAttached(uint32_t v) const;
    // Attaches cloth vertex i to triangle t of solid S (state 12).
    void AttachVertexToSolid(Mesh* solid, int i, uint32_t t, float w0, float w1, float w2);
    uint32_t FindTriangleEdgeSpring(uint32_t t, uint32_t v, uint32_t w) const;
    int64_t FindSharedSpringVertex(uint32_t s, uint32_t r) const;

    // Writes the rest angle or stiffness scale of wings start … start+count−1
    // (the binding of a seam); entries outside the wing array are refused
    // with a log line. Returns the number written.
    uint32_t SetWingRestSineHalfAngles(int64_t start, uint32_t count, float value);
    uint32_t SetWingStiffnessScales(int64_t start, uint32_t count, float value);

    // --- extra springs and rest shape ---
    uint32_t AddExtraSpring(uint32_t a, uint32_t b, float stiffness, const vec3& direction, float restLength,
                            float isotropicRatio);
    void GrowExtraSpringPool();
    // Signed sine of half the dihedral angle of a wing on the current
    // positions, in [−1, 1].
    float ComputeSignedBending(uint32_t wing) const;
    // The current fold of a wing (0 for a wing outside the array).
    float GetBendingWingAngle(uint32_t wing) const { return ComputeSignedBending(wing); }
    void FreezeWingRestShape(uint32_t triangleCount, const uint32_t* triangles, float value);
    // The pattern's solidify: the current fold of the listed triangles
    // becomes their wings' rest shape and the intensity is added to their
    // bending stiffnesses.
    void Solidify(uint32_t triangleCount, const uint32_t* triangles, float intensity)
    {
        FreezeWingRestShape(triangleCount, triangles, intensity);
    }
    // Rest angles of every wing from a given shape: positions of its points,
    // three point indices per solver triangle (corner order), and for each
    // point the solver vertex it stands for (which orients the hinge). A
    // wing whose triangles or points the shape does not hold keeps its rest
    // angle. Returns the number of wings set.
    uint32_t SetRestAnglesFromShape(const std::vector<vec3>& positions, const std::vector<uint32_t>& indices,
                                    const std::vector<uint32_t>& vertexMap);

    // --- material updates ---
    // Each writes the value into the listed cloth triangles (indices beyond
    // the triangles are passed over); the curve forms also replace the
    // triangles' curve of that direction. Nothing else changes but the
    // masses, which SetDensity recomputes at once.
    void SetSuK(uint32_t count, const uint32_t* triangles, float value, const std::vector<NonlinearStiffness>& curve);
    void SetSvK(uint32_t count, const uint32_t* triangles, float value, const std::vector<NonlinearStiffness>& curve);
    void SetHK(uint32_t count, const uint32_t* triangles, float value, const std::vector<NonlinearStiffness>& curve);
    void SetBuK(uint32_t count, const uint32_t* triangles, float value);
    void SetBvK(uint32_t count, const uint32_t* triangles, float value);
    // A ratio of 1 or more is stored as 0.999.
    void SetBuLR(uint32_t count, const uint32_t* triangles, float value);
    void SetBvLR(uint32_t count, const uint32_t* triangles, float value);
    void SetBucklingStiffnessU(uint32_t count, const uint32_t* triangles, float value);
    void SetBucklingStiffnessV(uint32_t count, const uint32_t* triangles, float value);
    void SetIDS(uint32_t count, const uint32_t* triangles, float value);
    void SetFriction(uint32_t count, const uint32_t* triangles, float value);
    void SetLu(uint32_t count, const uint32_t* triangles, float value);
    void SetLv(uint32_t count, const uint32_t* triangles, float value);
    void SetPressure(uint32_t count, const uint32_t* triangles, float value);
    void SetDensity(uint32_t count, const uint32_t* triangles, float value);
    // All of them in one pass over the triangles, with the setters' rules;
    // the masses are recomputed only when a triangle's density changed.
    void SetMaterial(uint32_t count, const uint32_t* triangles, const TriangleMaterial& material);
    // The values of a partial-fabric region: the value is kept within the
    // property's range [low, high] (the ends of its slider, either order)
    // and the triangles' curves stay as they are.
    void SetSuKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high);
    void SetSvKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high);
    void SetHKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high);
    void SetBuKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high);
    void SetBvKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high);
    void SetDensityRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high);

    // --- system ---
    void PrepareSystem(bool withGravity);
    // The coupling terms and the matrix of the step. The contact springs of
    // the step are added inside it, by the proximity and intersection passes,
    // between BeginContactSprings and the layout (see UpdateSystemMatrix).
    void BuildSystem(bool isotropic, bool withBending, bool withSeamSprings);
    // Drops the contact springs of the previous step; the tack springs (the
    // first uiBaseExtraSpringCount extra springs) stay.
    void BeginContactSprings();
    // Lays the matrix out for the current springs and fills it: the part of
    // the permanent springs only when that topology changed, the part of the
    // step's contact springs every time. A pass that adds contact springs
    // after BuildSystem (the post-intersection solve) calls it before solving;
    // it changes the matrix and the preconditioner, never arrRhs.
    void UpdateSystemMatrix();
    // The compressed rows of the permanent springs from arrRowKey; every
    // spring learns the positions of its two blocks. A key whose spring does
    // not join its row and column is reported and left without a spring: the
    // spring keeps kNoBlock unless a matching key places it, and the
    // assembly skips a spring with a kNoBlock position.
    void BuildMatrixLayout();
    // The permanent layout is made again before the next fill.
    void InvalidateMatrixLayout() { bMatrixLayoutValid = false; }
    static constexpr uint32_t kNoBlock = 0xFFFFFFFFu;
    void SettleStep();
    // b := 0, then the membrane forces alone (no Jacobians, no buckling, no scaling).
    void ComputeMembraneForces(const StiffnessCurve& curveU, const StiffnessCurve& curveV,
                               const StiffnessCurve& curveShear, bool useGivenCurves);
    void MultiplySystem(const vec3* v);
    double SolveConjugateGradient(bool bWarmStart, int uiIterations, float fRelativeTolerance, int iStopRule);
    // Iterations the last solve ran.
    int GetLastIterationCount() const { return iLastCgIterations; }
    // Of the membrane and the bending chunks of the current layout, the
    // larger share that lies in the final colour class, which runs on one
    // thread (0 before a layout).
    double FinalColourShare() const;

    // --- layer order ---
    // Replaces the layer data: the pattern pair map, each listed triangle's
    // layer group (its pattern when that pattern occurs in a pair, else −1;
    // triangleCounts[p] local triangles of pattern p, found through
    // clothTriangles), the groups of every vertex and edge (one entry per
    // grouped incident triangle), and the vertex pair map.
    void SetLayerPairs(const std::map<std::pair<uint32_t, uint32_t>, int32_t>& patternPairs,
                       const std::vector<uint32_t>& triangleCounts,
                       const std::map<std::pair<uint32_t, uint32_t>, int32_t>& vertexPairs,
                       const std::map<IndexPair, int32_t>& clothTriangles);
    bool QueryVertexTriangleOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const;
    bool QueryEdgeEdgeOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const;
    bool QueryEdgeTriangleOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const;
    bool QueryVertexVertexOrder(uint32_t x, uint32_t y, uint8_t& flag, vec3& normal) const;

    // --- reduced systems ---
    // Springs only, second order: every spring at its own stiffness without
    // clamp, no per-vertex forces, masses as the diagonal.
    void BuildSystemBdf2();
    // The membrane at its linear stiffness and the history damping of the
    // springs, without per-vertex forces; the diagonal keeps arrMassBlock.
    void BuildSystemStatic();
    // arrRhs := the explicit forces of one sub-step of length hSub: a fixed
    // gravity, the springs of kinds 0, 2 and 5 at a fixed stiffness, and
    // damping along them.
    void ComputeSubstepForces(float hSub);
    // Moves every vertex by hSub·(v + hSub·arrRhs/m) within its state's
    // freedom (fixed and stuck vertices stay), from the previous positions;
    // the velocity becomes the move over hSub.
    void ExplicitSubstep(float hSub);
    // Every spring but the wing-tip ones gets the fixed block
    // 4/9·h²·k·(0.9·d·dᵀ + 0.1·I) along its current direction.
    void SetConstantSpringJacobians();
    // Projects the membrane directions of every cloth triangle towards their
    // rest lengths, passes times; a sliding vertex is kept from crossing its
    // plane and, on the last pass, released when pulled away from it.
    void LimitStrain(uint32_t passes);

    // --- step ---
    // Modes 0 (no gravity), 1 (identity Jacobians, no bending), 2 (the
    // normal step), 3 (explicit sub-steps with strain limiting), 4 (springs
    // only) and 5 (the membrane at its linear stiffness). With timing set
    // the two outputs receive the build-and-solve seconds and the
    // collision-and-finish seconds.
    void Step(int mode, bool timing, float* time1, float* time2);
    // The vertex constraints of a step: vertices in contact ride on their
    // solid, free vertices touching the contact plane are put onto it, the
    // step's initial guess goes into arrSolution, then the line pins move
    // their vertices onto their polylines.
    void UpdateConstraints();
    void AssembleForces() { UpdateConstraints(); }
    // x := x_prev + Δx and the second-order velocity; the velocity it
    // replaces becomes arrPrevVelocity, as the next step's formula needs.
    void UpdateStepState();
    // After the solve: the force the solved system leaves unbalanced
    // (arrResidualForce = b − A·Δx) switches contacts between sticking and
    // sliding and releases sliding contacts that pull away.
    void UpdateContactStates();
    void UpdateMaxSpeed();

    // --- contact handling ---
    // The proximity grid and the two collision grids of the cloth, sized for
    // its elements; without force only grids that have no buckets yet.
    void PrepareCollision(bool force) override;
    // The spatial hash, the mesh's proximity detection with the three
    // proximity switches, then CapSeamProximities.
    void DetectProximity();
    // The continuous self-collision detection: vertex-triangle impacts when
    // bVertexTriangleSelfCollision, edge-edge ones when bEdgeEdgeSelfCollision.
    void RunSelfCollisionDetection();
    // The cloth's crossings of itself and their paths, as the step's
    // intersection resolution finds them.
    void ResolveIntersectionPaths();
    // Whether edge e crosses triangle t; then p is the crossing point.
    bool IntersectTriangleEdge(uint32_t t, uint32_t e, vec3& p) const;

    // Proximity pairs of the cloth that approach each other lose their
    // approaching normal velocity and a friction share of the tangential
    // one, split between the two sides by their plain masses.
    void ApplyProximityVelocityResponse();
    // arrEffectiveMass: the mass scaled by the vertex state (1e9 sliding or
    // on a polyline, 1e13 stuck, 1e17 fixed), so that constrained vertices
    // barely move when impacts are shared out.
    void UpdateEffectiveMasses();
    // The solid contacts of every simulated vertex that is not excluded
    // (state without the bit of value 4) and of every triangle go. With
    // `sweptBoxes` the same walk over the records gives the simulated
    // vertices and triangles their swept boxes grown by 0.3 beyond their
    // thickness (ComputeThickSweptVertexBoxes, ComputeThickSweptTriangleBoxes),
    // as the solid pass wants: the records are fetched once.
    void ClearContactLists(bool sweptBoxes = false);
    // Conflict flags of vertices squeezed between opposing solid contacts,
    // and the skip flags of intersection paths whose contacts disagree.
    void CheckContactNormalConsistency();
    // The solid pass of the step: swept boxes, contact lists cleared, every
    // collider in list order (pass 0), then UpdateSolidContacts. Nothing
    // happens without colliders or with solid collision handling off.
    void RespondToSolidCollisions();
    // The same pass outside the step (collider pass 1): states and contact
    // directions follow the contacts, positions and velocities stay.
    void RefreshSolidContacts();
    // Before the first frame on a mesh: the cloth vertices touching a
    // collider slide on it, the others are free.
    void InitializeSolidContacts() { RefreshSolidContacts(); }
    // A vertex with a solid contact slides on its first one (state 1),
    // projected onto that surface at its collision offset with the velocity
    // into the surface removed; one without becomes free.
    void UpdateSolidContacts();
    // Disables the proximities between the two ends of every layer spring.
    void DeactivateLayerSpringProximities();
    // Whether the ray origin + s·direction (unit direction) passes within
    // reach of edge e: s ≥ −0.1 and the edge parameter u (in mm from its
    // first end) within −0.1 … length + 0.1; then out = (s, u).
    bool RayHitsEdge(uint32_t e, const vec3& origin, const vec3& direction, float out[2]) const;

    // Repulsion of proximity records: forces into the step's right-hand
    // side before it is scaled, and contact springs into the matrix.
    void ApplyProximityForces();
    // Repulsion of intersection paths that are not skipped: form 1 inside the
    // system build, form 0 in the post-intersection resolution (the right-hand
    // side is scaled by then, so its forces carry the step's time factor).
    void ApplyIntersectionForces(int form);
    // Proximities between the two ends of a layer spring are no thicker
    // than the spring's rest length, so the seam is not pushed open.
    void CapSeamProximities();
    // Adds the contact spring between a and b (or reinforces theirs) with the
    // block h²·4/9·k·((1 − μ)·n·nᵀ + μ·I); c is kept as its rest length.
    uint32_t AddContactSpring(uint32_t a, uint32_t b, float k, const vec3& n, float c, float mu);
    // Undoes the impacts found by the continuous detection: contacts they
    // contradict are released, the elements are moved back to where they
    // met, continue together along the impact normal and freely along the
    // tangent plane, 0.1 mm apart.
    void ResolveImpacts();
    // The same for the records that MarkCoveredCollisions(impacted) has just
    // listed, with no record changed since.
    void ResolveImpacts(const ImpactedRecords& impacted);

    // False, with a message naming the phase, when a position is not finite;
    // the step then stops and the cloth keeps the state it began with.
    bool PositionsAreFinite(const char* phase) const;
    // The state a step can return to: taken at its start, put back when a
    // phase leaves a non-finite position.
    void KeepStepStartState();
    void RestoreStepStartState();
    // Set when the last step was stopped by a non-finite position.
    bool bStepRefused = false;

    // --- members ---
    std::vector<DeforQuilvaneTriangle> arrSolverTriangle;
    std::vector<DeforQuilvaneVertex> arrSolverVertex;
    std::vector<DeforQuilvaneEdge> arrSolverEdge;
    uint32_t uiBendingWingCount = 0;
    std::vector<BendingWing> arrBendingWing;
    uint32_t uiSpringCount = 0;
    std::vector<DeforQuilvaneSpring> arrSpring;
    std::vector<int32_t> arrVertexState;
    std::vector<Mesh*> listCollider;
    std::vector<vec3> arrPrevDisplacement;
    std::vector<vec3> arrPrevVelocity;
    Stopwatch stopwatch{2};
    double dBuildSeconds = 0.0;
    double dSolveUpdateSeconds = 0.0;
    double dSelfCollisionSeconds = 0.0;
    double dProximitySeconds = 0.0;
    double dSolidCollisionSeconds = 0.0;
    // Within the self-collision phase: the continuous detection, and the
    // impact response.
    double dContinuousCollisionSeconds = 0.0;
    double dImpactSeconds = 0.0;
    std::vector<float> arrMass;
    std::vector<vec3> arrConstraintDirection;
    float fMaxSpeed = 0.0f;
    bool bPlaneConstraint = false;
    vec3 v3PlanePoint = vec3(0.0f, 0.0f, 0.0f);
    vec3 v3PlaneNormal = vec3(0.0f, 0.0f, 1.0f);
    std::vector<std::vector<uint32_t>> arrVertexExtraSpring;
    uint32_t uiBaseExtraSpringCount = 0;
    uint32_t uiTackSpringCount = 0;
    std::vector<TackSpring> arrTackSpring;
    uint32_t uiSolidTackSpringCount = 0;
    std::vector<SolidTackSpring> arrSolidTackSpring;
    std::map<std::pair<uint32_t, uint32_t>, int32_t> mapPatternLayerOrder;
    std::map<std::pair<uint32_t, uint32_t>, int32_t> mapVertexLayerOrder;
    std::vector<vec3> arrRhs;
    std::vector<float> arrEffectiveMass;
    uint32_t uiExtraSpringCount = 0;
    std::vector<DeforQuilvaneSpring> arrExtraSpring; // size is the pool's capacity
    std::vector<mat3> arrMassBlock;
    uint32_t uiBaseBlockCount = 0;
    uint32_t uiBlockCount = 0; // blocks of both parts of the matrix
    // The permanent part: diagonal blocks first in every row, then a block
    // per spring end (mesh springs and tack springs).
    BlockSparseMatrix matSystem;
    // The step's contact springs: rows without diagonal blocks, laid out
    // again every step; the product adds both parts.
    BlockSparseMatrix matContact;
    // Per entry of matSystem, the spring over both spring lists whose block
    // it is (kNoBlock for diagonals and for keys without a spring).
    std::vector<uint32_t> arrBlockSpring;
    // Per entry of matContact, the index of its extra spring.
    std::vector<uint32_t> arrContactBlockSpring;
    // Shared blocks: both entries of a spring use one slot of the matrix's
    // block array. The entry that writes the slot in the fill carries this
    // bit in arrBlockSpring / arrContactBlockSpring; AssignSystemSlots gives
    // the permanent springs their slots in the order the rows first use them.
    static constexpr uint32_t kFirstUseBit = 0x80000000u;
    void AssignSystemSlots();
    std::vector<std::vector<uint64_t>> arrBaseRowKey;
    // Keys of the permanent layout: low 32 bits the spring over both spring
    // lists, high 32 bits the column vertex.
    std::vector<std::vector<uint64_t>> arrRowKey;
    std::vector<vec3> arrResidualForce;
    double dCgSeconds = 0.0;
    double dCgWarmProductSeconds = 0.0;
    std::vector<mat3> arrPreconditioner;
    std::vector<vec3> arrPrecondResidual;
    std::vector<vec3> arrSearchDirection;
    std::vector<vec3> arrProduct;
    std::vector<vec3> arrResidual;
    std::vector<vec3> arrSolution;
    std::vector<std::vector<vec3>> arrThreadForce;
    std::vector<std::vector<SolidPointOnTriangle>> listLinePolyline;
    std::vector<LinePinPair> listLinePin;

private:
    // The impact response to the impacted vertices, triangles and edges,
    // each list increasing and within the response's ranges.
    void RespondToImpacts(const std::vector<uint32_t>& vertexImpacts, const std::vector<uint32_t>& triangleImpacts,
                          const std::vector<uint32_t>& edgeImpacts);
    // Empties every solver array and zeroes its count (maps, colliders,
    // polylines and pins stay).
    void EmptySolverArrays();
    // The arrays of a set-up are in place for the mesh's counts: the step
    // and the system build refuse to run without them.
    bool IsSetUp() const;

    // Set-up pieces.
    bool CreateSolverRecords(const std::vector<vec3>& patternPoints, const uint32_t* patternTriangles,
                             const float* grainAngles, uint32_t seamPairCount, const uint32_t* seamPairs,
                             const float* seamRestLengths, uint32_t layerPairCount, const uint32_t* layerPairs,
                             const float* layerRestLengths, const uint32_t* layerCounts);
    void InitArrayRestState(uint32_t fixedCount);
    void ComputeWingCoefficients(BendingWing& wing, const std::vector<vec3>& patternPoints,
                                 const uint32_t* patternTriangles) const;
    void InitialiseVertexStates();
    // Every line pin in list order (a later pin of a vertex wins).
    void ApplyLinePins();

    // The solver sections of an older state record, after the mesh part.
    bool ReadStateText(FILE* file, unsigned version);
    bool ReadStateBinary(FILE* file, unsigned version);
    // The counts and indices of a read record against its mesh.
    bool IsReadStateConsistent() const;
    // Write a value or a curve into one member of the listed triangles.
    void SetTriangleValue(uint32_t count, const uint32_t* triangles, float DeforQuilvaneTriangle::*member, float value);
    void SetTriangleCurve(uint32_t count, const uint32_t* triangles,
                          std::vector<NonlinearStiffness> DeforQuilvaneTriangle::*member,
                          const std::vector<NonlinearStiffness>& curve);
    // The masses anew from the densities, where the solver has what they
    // need: every triangle's record and every vertex's incident triangles.
    void RecomputeMassesWhereBuilt();

    // System pieces.
    void TackSpringPass();
    void SolidTackSpringPass();
    // How a membrane term takes its stiffness and Jacobian: the full model
    // (curves, buckling), its isotropic variant (identity Jacobian, no
    // buckling), or the linear stiffness without buckling.
    enum class MembraneModel { Full, Isotropic, Linear };
    // Forces into arrRhs, Jacobians into the blocks of the edge springs.
    void AccumulateMembraneTerms(uint32_t t, MembraneModel model);
    void AccumulateBendingTerms(uint32_t w);
    void SpringTerms(uint32_t s, bool isotropic, bool withSeamSprings);
    // The unit direction d from b to a of spring sp on the positions x and
    // its length ((1, 0, 0) below 1e-5).
    static float SpringDirection(const DeforQuilvaneSpring& sp, const vec3* x, vec3& d);
    // The spring-shape matrix of a spring or membrane direction: I in the
    // isotropic variant, d·dᵀ when compressed, else
    // ratio·d·dᵀ + (1 − ratio)·I (ratio = rest length / length).
    static mat3 SpringShape(const vec3& d, float ratio, bool compressed, bool isotropic);
    // S += 4/9·h²·k·G + 2/3·h·k·c·d·dᵀ and D += k·c·d·dᵀ.
    void AddSpringBlocks(DeforQuilvaneSpring& sp, const vec3& d, const mat3& G, float k) const;
    // Adds the second-order history terms of vertex i's right-hand side to
    // b: (0.75/h²)·m·X, then (0.5/h)·m·(4·v − vp).
    void AddInertiaHistory(uint32_t i, vec3& b) const;
    // The history damping force on the spring's first vertex:
    // D·(X_a − X_b)/(2h); the second takes the opposite.
    vec3 SpringHistoryForce(const DeforQuilvaneSpring& sp) const;
    // Colour classes of one kind of element (from ColourElements): the
    // elements in chunk order, kColourChunk to a chunk, the chunk numbers by
    // class, and each class's start among them.
    struct ColourClasses {
        std::vector<uint32_t> order, byColour, starts;
    };
    // Inside a parallel region, run by every thread of the team: the chunks
    // of a colour class in parallel, class after class; element(e) for each
    // element of a chunk in turn. With phases (and the worker's cursor at)
    // each class is one of its phases, else a worksharing loop.
    void RunColourClasses(const ColourClasses& classes, const std::function<void(uint32_t)>& element,
                          ChunkPhases* phases = nullptr, ChunkPhases::Cursor* at = nullptr);
    // The membrane terms of every cloth triangle by colour classes, inside a
    // parallel region.
    void AccumulateMembranePhase(MembraneModel model, ChunkPhases* phases = nullptr, ChunkPhases::Cursor* at = nullptr);
    // The permanent layout and colour classes when the springs changed.
    void EnsureMatrixLayout();
    // The reduced systems use the mesh springs only: the step's contact
    // springs go and the tack springs' blocks are zeroed.
    void SetAsideExtraSprings();
    // One strain-limiting projection of triangle t on the current positions:
    // multipliers lambda (8 per triangle) updated, corrections added to
    // correction (per vertex).
    void LimitTriangleStrain(uint32_t t, float* lambda, vec3* correction);
    // The reduced modes of the step.
    // Each returns false when a phase left a non-finite position (refused
    // then restored the step's start).
    bool StepSubsteps(const std::function<bool(const char*)>& refused);
    bool StepReduced(int mode, const std::function<bool(const char*)>& refused);
    void ReportTimings(bool timing, float* time1, float* time2) const;
    // Triangles and wings in chunks of consecutive elements, the chunks in
    // colour classes in which no two chunks share a vertex or a spring: each
    // class adds into the shared arrays in parallel, and every sum is formed
    // in the same order for any thread count.
    void ColourElements();
    // The permanent layout when its springs changed, then the contact rows.
    void LayOutSprings();
    void LayoutContactSprings();
    // Blocks, diagonal and preconditioner by rows; with finishRhs each row
    // also gathers its springs' forces into arrRhs and scales it by 4/9·h².
    // withSpringHistory: arrSpringForce still lacks the damping history,
    // which each row then adds to the force it gathers (saving a pass over
    // the springs).
    void FillSystemMatrix(bool finishRhs, bool withSpringHistory = false);
    // Moves line-pinned vertex v onto the nearest point of polyline line.
    void PinVertexToLine(uint32_t v, const std::vector<SolidPointOnTriangle>& line);
    DeforQuilvaneSpring& UnifiedSpring(uint32_t s);
    vec3 SolidTargetPosition(const SolidPointOnTriangle& target, float offset, bool& valid) const;

    // Solve pieces: sums over fixed chunks of vertices, so that the result
    // does not depend on the thread count.
    template <typename F>
    double ChunkedSum(uint32_t count, F term);
    void FilterVector(uint32_t i, vec3& v) const;

    // The indices below count for which keep(i) holds, in increasing order,
    // tested on all workers. Lets an order-bound serial pass visit only the
    // few elements it acts on instead of walking every record.
    // arrSelectedVertex: the vertices with triangles and proximity records.
    void SelectVerticesWithProximities();
    template <typename F>
    void SelectInOrder(uint32_t count, F keep, std::vector<uint32_t>& selected)
    {
        constexpr uint32_t chunk = 4096;
        const int64_t chunks = (static_cast<int64_t>(count) + chunk - 1) / chunk;
        arrSelectStart.assign(static_cast<size_t>(chunks) + 1, 0);
        selected.resize(count);
        uint32_t* out = selected.data();
        uint32_t* starts = arrSelectStart.data();
        // Each chunk packs its hits at its own start, then the chunks move
        // down in order behind one another.
#pragma omp parallel for num_threads(Workers()) schedule(static) if (count >= kParallelMinimum)
        for (int64_t c = 0; c < chunks; ++c) {
            const uint32_t begin = static_cast<uint32_t>(c) * chunk;
            const uint32_t end = begin + chunk < count ? begin + chunk : count;
            uint32_t n = begin;
            for (uint32_t i = begin; i < end; ++i) {
                if (keep(i))
                    out[n++] = i;
            }
            starts[c + 1] = n - begin;
        }
        uint32_t total = 0;
        for (int64_t c = 0; c < chunks; ++c) {
            const uint32_t n = starts[c + 1];
            const uint32_t begin = static_cast<uint32_t>(c) * chunk;
            if (total != begin)
                std::copy(out + begin, out + begin + n, out + total);
            total += n;
        }
        selected.resize(total);
    }

    // Vertex loops shorter than this run on the calling thread: a parallel
    // region costs more than their work, and far more on a loaded machine.
    // The heavier of them hand out chunks as workers come free: on a busy
    // machine a worker held back then delays a loop by one chunk instead of
    // its whole share.
    static constexpr int64_t kParallelMinimum = 2048;
    // Workers of a region: the solver's own count, one before it is set.
    int Workers() const
    {
        return iThreadCount < 1 ? 1 : iThreadCount;
    }

    // The corrective solve after the self-collision passes: crossings of the
    // cloth with itself, their forces and a 5-iteration solve; the step's
    // forces and vertex states are kept.
    void ResolvePostIntersections();
    // Contact pieces.
    // The two sides of a proximity as the direction rule sees them: the
    // layer relation (known, flag, direction), their layers and normals.
    struct ContactPair {
        bool known = false;
        bool flag = false;
        vec3 direction = vec3(0.0f, 0.0f, 0.0f);
        int32_t ownLayer = 0, otherLayer = 0;
        vec3 ownNormal = vec3(0.0f, 0.0f, 0.0f), otherNormal = vec3(0.0f, 0.0f, 0.0f);
    };
    struct ContactPush {
        vec3 direction;
        float magnitude;
    };
    // Which way and how far a proximity record pushes its own element.
    ContactPush ChoosePush(const ContactPair& pair, const vec3& n, float thickness, float distance,
                           bool inIntersection) const;
    // Every enabled edge-edge proximity between two edges with triangles:
    // (own edge index, own edge, other edge, record), in edge and list order.
    void VisitEdgeProximities(const std::function<void(uint32_t, const InteractiveEdge&, const InteractiveEdge&,
                                                       const EdgeEdgeProximity&)>& visit);
    // The solid pass shared by the step and the refresh: swept boxes,
    // contact lists cleared, every collider with the pass number. False when
    // it does not run (no colliders, handling off, no cloth).
    bool CollideWithSolids(int pass);
    // Every proximity record between the two ends of a layer spring, with
    // the spring's rest length.
    void VisitLayerSpringProximities(const std::function<void(VertexTriangleProximity&, float)>& onVertex,
                                     const std::function<void(EdgeEdgeProximity&, float)>& onEdge);

    std::vector<double> arrReductionPartial;
    // The solve's p·Ap and r·z of every iteration.
    std::vector<double> arrIterationSigma, arrIterationDelta;
    std::vector<uint32_t> arrSelectStart;
    // SelectInOrder results of the serial passes.
    std::vector<uint32_t> arrSelectedVertex, arrSelectedEdge, arrSelectedSpring, arrSelectedTriangle;
    std::vector<int32_t> arrStateBackup;
    // The step-start copies behind RestoreStepStartState (the positions are
    // also the previous positions, which the sub-steps move along).
    struct StepStartState {
        std::vector<vec3> position, velocity, prevVelocity, prevDisplacement, constraintDirection;
        std::vector<int32_t> vertexState;
        std::vector<DeforQuilvaneVertex> solverVertex;
    } stepStart;
    int iLastCgIterations = 0;
    static constexpr uint32_t kColourLimit = 64;
    static constexpr uint32_t kColourChunk = 128;
    bool bMatrixLayoutValid = false;
    uint32_t uiLayoutSpringCount = 0;
    uint32_t uiLayoutTackSpringCount = 0;
    ColourClasses triangleColours, wingColours;
    // Per permanent spring, the force the spring's own terms put on its
    // first vertex (the second takes the opposite); gathered per row.
    std::vector<vec3> arrSpringForce;
};

// m2RestInverse of a triangle from its three pattern points and the grain
// angle in degrees: the inverse of the rest edge matrix in the grain frame.
// A degenerate triangle (zero determinant) gets a zero matrix.
void SetTriangleRestInGrainFrame(DeforQuilvaneTriangle& triangle, const vec2& p0, const vec2& p1, const vec2& p2,
                                 float grainAngle);
// fUWeight of a wing from the pattern points i and j of its hinge: the share
// of the u bending values (1 for a hinge along v). A hinge of zero length
// weighs both directions equally.
void SetWingUWeight(BendingWing& wing, const vec2* points, uint32_t i, uint32_t j, float grainAngle);

} // namespace Quilvane
