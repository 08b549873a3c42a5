#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Mesh.h"

namespace Quilvane {

// An infinite plane collider (the ground): one unit triangle kept in a plane
// frame in which the plane is y = fHeight, and the rotation R from world to
// that frame. Barycentric weights outside [0, 1] reach the whole plane, so
// the single triangle stands for all of it: a plane-frame point (x, h, z)
// has the weights (1 − x + z, x, −z). Lengths in mm.
class BoundingTriangle : public Mesh {
public:
    // point: any point of the plane; direction: its normal (need not be unit;
    // shorter than 1e-5 counts as (1, 0, 0)). R maps the normal to (0, 1, 0)
    // (a mirror diag(1, −1, 1) for a normal pointing straight down), and the
    // height is the plane-frame y of the point, its offset along the normal.
    BoundingTriangle(const vec3& point, const vec3& direction);
    ~BoundingTriangle() override = default;

    // The plane moves to height h along its normal: the stored vertices
    // become (0, h, 0), (1, h, 0), (0, h, −1); the normals stay.
    void SetHeight(float h);
    float GetHeight() const { return fHeight; }
    const mat3& GetRotation() const { return m3Rotation; }

    // World position of vertex i and world normal of triangle t: R⁻¹ applied
    // to the stored plane-frame values.
    vec3 GetVertexPosition(uint32_t i) const override;
    vec3 GetTriangleNormal(uint32_t t) const override;
    // Every cloth vertex that is neither sticking, fixed nor on a line pin
    // against the plane, when the plane is collidable.
    void CollideClothVertices(DeforQuilvane* cloth, int pass) override;
    // A contact when the vertex is below the plane, stays in contact within
    // 0.1 mm above its thickness, or moves down to 0.1 mm inside its
    // thickness. Earliest contact first in the list.
    void CollideVertex(uint32_t i, const vec3& position, const vec3& previous, bool inContact, float thickness,
                       std::vector<VertexSolidTriangleCollision>& contacts) override;
    // Remove the velocity's component along the plane's world normal (the
    // stored normal is in the plane frame).
    void ConstrainVelocityOnTriangle(vec3& v, uint32_t t, float w0, float w1, float w2) const override;
    void ConstrainVelocityAtVertex(vec3& v, uint32_t i) const override;

    float fHeight = 0.0f;
    mat3 m3Rotation;
};

} // namespace Quilvane
