#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/InteractiveMesh.h"

namespace Quilvane {

// The avatar's body as a moving collision solid. The cloth collides not with
// the skin itself but with an offset surface pushed out along the skin's
// vertex normals by fSurfaceOffset, kept for the start and the end of every
// simulation sub-step: a swept test finds crossings during the sub-step and
// a band around the end surface keeps resting contacts. The skin controller
// fills and deforms the geometry (arrPosition, arrVertexNormal).
//
// After a surface update arrVelocity holds the offset surface's vertex
// velocities, arrTriangleNormal and arrPreviousTriangleNormal its unit
// normals at the end and the start of the sub-step, and vertexCollisionGrid
// its triangles by their boxes swept over the sub-step. Lengths in mm, times
// in s.
class SkinMesh : public InteractiveMesh {
public:
    SkinMesh() = default;
    ~SkinMesh() override = default;

    // --- The collider interface. ---

    // Sets bPrepared and builds the surfaces and the grid (still: zero
    // velocities) unless already prepared and not forced.
    void PrepareCollision(bool force) override;
    // When the skin moved in this or the previous sub-step: the end surface
    // and its normals become the start.
    void StorePreviousState() override;
    // Moved in this sub-step: update with velocities; moved only in the
    // previous one: a resetting update; otherwise nothing.
    void Advance(float timeStep) override;
    // Mesh::DistanceToTriangle on the offset surface.
    float DistanceToTriangle(uint32_t t, const vec3& p, float& s, float& u) const override;
    // Every owned corner of the solver's simulated triangles that is neither
    // sticking, fixed nor line-pinned, against the skin triangles near it:
    // a contact becomes the vertex's first solid contact when its list is
    // empty or the contact is earlier than the first; others are dropped.
    void CollideClothVertices(DeforQuilvane* cloth, int pass) override;
    // One vertex without threads: every contact joins the list, the earliest
    // in front. The caller resets the triangle marks before a pass and gives
    // the vertices in increasing order.
    void CollideVertex(uint32_t i, const vec3& position, const vec3& previous, bool inContact, float thickness,
                       std::vector<VertexSolidTriangleCollision>& contacts) override;
    // On the offset surface along its end normal.
    vec3 GetSurfacePoint(uint32_t t, float w0, float w1, float w2, float offset) const override;
    vec3 GetCollisionPosition(uint32_t i) const override { return arrSurfacePosition[i]; }
    vec3 GetVertexDisplacement(uint32_t i) const override
    {
        return arrSurfacePosition[i] - arrPreviousSurfacePosition[i];
    }
    // The velocity of the surface point.
    vec3 GetSurfaceDisplacement(uint32_t t, float w0, float w1, float w2) const override;
    // v keeps its normal component relative to the surface and takes the
    // surface's motion along it: v := B + ((v − B)·n)·n.
    void ConstrainVelocityOnTriangle(vec3& v, uint32_t t, float w0, float w1, float w2) const override;
    void ConstrainVelocityAtVertex(vec3& v, uint32_t i) const override;
    float GetSurfaceOffset() const override { return fSurfaceOffset; }
    // The next Advance rebuilds the surface at this offset (still). A value
    // that is not finite is refused and changes nothing.
    virtual void SetSurfaceOffset(float offset);

    // --- Set-up and update. ---

    // The collision skin from raw arrays (x, y, z per vertex) with
    // thickness 0 and flags 1, replacing what was there.
    void SetGeometry(uint32_t vertexCount, const float* coordinates, uint32_t triangleCount, const uint32_t* indices,
                     int threadCount);
    // Offset 0.3 and the own arrays empty (memory kept), before a reader
    // fills the geometry.
    void ResetSurface();
    // fThickness := h on every triangle and on its sides and corners.
    void SetCollisionThickness(float h);
    // Flags 1 and the end surface from the current skin.
    void AllocateSurface();
    // Sizes both surfaces, allocates the triangle grid and makes a resetting
    // update.
    void PrepareSurface();
    // Nothing until prepared. The end surface from the skin; velocities from
    // the start surface over dt (zero when reset or dt is not positive);
    // normals of triangles whose flag is ≥ 0; on reset the start becomes the
    // end; then the grid.
    void UpdateSurface(bool reset, float dt);
    // The grid over the offset surface swept from start to end.
    void RebuildCollisionGrid();
    // Triangle t's swept box in the last grid build (NaN where a corner
    // is); t must be below the triangle count of that build.
    void GetSweptBox(uint32_t t, vec3& boxMin, vec3& boxMax) const
    {
        boxMin = arrCollisionBox[t].vMin;
        boxMax = arrCollisionBox[t].vMax;
    }
    // Whether a cloth vertex moving from q to p (thickness h) touches skin
    // triangle s: w1, w2 the weights of corners 1 and 2 and t the time,
    // 1e-6 for a resting contact, the crossing time in [0, 1], or 1 (1.000001
    // when it started behind the plane too) for a vertex that ends inside.
    bool TestVertexAgainstTriangle(uint32_t s, const vec3& p, const vec3& q, bool inContact, float h, float& w1,
                                   float& w2, float& t) const;

    // Above 0: the triangle collides; below 0 its normal is not updated.
    std::vector<int32_t> arrTriangleFlag;
    std::vector<vec3> arrSurfacePosition; // end of the sub-step
    std::vector<vec3> arrPreviousSurfacePosition; // start of the sub-step
    float fSurfaceOffset = 0.3f;

private:
    // The triangles' swept boxes of the last grid, packed apart from their
    // records: the cloth's candidate loop reads a box per candidate.
    struct CollisionBox {
        vec3 vMin;
        vec3 vMax;
    };
    std::vector<CollisionBox> arrCollisionBox;
    // The union of the finite boxes in arrCollisionBox (min above max when
    // there are none): a cloth triangle outside it meets no skin triangle.
    CollisionBox allCollisionBoxes;
    // arrCollisionBox and allCollisionBoxes from the swept boxes of the last
    // grid build (from the triangles' records without one).
    void PackCollisionBoxes();
    // The grid of RebuildCollisionGrid; with `normals` the same walk over
    // the triangles also gives the end normals of those whose flag is ≥ 0.
    void SweepTriangles(bool normals);
    // Scratch of the grid build, kept between sub-steps: per triangle
    // whether the grid takes it, and its box extent for the cell size.
    std::vector<uint8_t> arrGridKeep;
    std::vector<float> arrGridExtent;
    // The vertex pass queries the grid for a batch of cloth vertices at a
    // time, in stages (buckets, candidates, boxes, tests), so that the
    // cache misses of many queries overlap. A query: the cloth vertex, its
    // owning triangle, and where its buckets and candidates end in the
    // batch's arrays.
    struct ClothQuery {
        uint32_t uiVertex;
        uint32_t uiClothTriangle;
        bool bInContact;
        uint32_t uiBucketEnd;
        uint32_t uiCandidateEnd;
    };
    struct QueryBatch {
        std::vector<ClothQuery> arrQuery;
        std::vector<uint32_t> arrBucket;
        std::vector<uint32_t> arrCandidate;
    };
    // Per thread row, kept between passes.
    std::vector<QueryBatch> arrThreadBatch;

    // The contact record of a hit on skin triangle s.
    VertexSolidTriangleCollision MakeContact(uint32_t s, float w1, float w2, float t);
};

} // namespace Quilvane
