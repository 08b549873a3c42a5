#pragma once

// The records of the cloth solver: per-vertex contact, per-triangle material
// and rest data, springs, bending wings, line pins, points on triangles and
// tack springs. A 3-vector is three floats, a 3×3 block nine floats column by
// column (row r, column c at 3c + r). Lengths in mm, time in s.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/PhysicalProperty.h"

namespace Quilvane {

class Mesh;

// Contact of a cloth vertex with a solid.
class DeforQuilvaneVertex {
public:
    virtual ~DeforQuilvaneVertex() = default;

    Mesh* pContactMesh = nullptr; // solid the vertex is attached to or touches; not owned
    uint32_t uiContactElement = 0; // that solid's triangle
    // Earliest impact this vertex took part in during an impact pass; an
    // impact at a later time leaves the vertex where the earlier one put it.
    float fImpactTime = 3.4028235e38f;
};

// One per mesh edge; holds nothing yet.
class DeforQuilvaneEdge {
public:
    virtual ~DeforQuilvaneEdge() = default;
};

class DynamicsProperties : public PhysicalProperty {
public:
    ~DynamicsProperties() override = default;

    float fLu = 1.0f; // rest-length scale along u
    float fLv = 1.0f; // rest-length scale along v
    float fPressure = 0.0f; // force per area along the normal
};

// Material and rest data of one solver triangle.
class DeforQuilvaneTriangle : public DynamicsProperties {
public:
    DeforQuilvaneTriangle();
    ~DeforQuilvaneTriangle() override = default;

    // Stiffness of a direction at length ratio r: μ·k, or with the nonlinear
    // switch the curve's (or the default ramp's) value, approached by the
    // smoothed state s in steps of at most 25000 (s is updated).
    float EvaluateStiffness(float k, float& s, const std::vector<NonlinearStiffness>& curve, bool nonlinear,
                            float r) const;
    // The value EvaluateStiffness approaches, for mu layers.
    static float TargetStiffness(float k, float mu, const std::vector<NonlinearStiffness>& curve, bool nonlinear,
                                 float r);
    // fSuK through the weft curve at rest length, for one layer: the
    // stiffness of the contact forces.
    float GetWeftStiffnessAtRest(bool nonlinear) const
    {
        return TargetStiffness(fSuK, 1.0f, listNonlinearSuK, nonlinear, 1.0f);
    }
    // Direction 0 = U, 1 = V, 2 = shear. With update clear the triangle's
    // state is left as it is.
    float GetDirectionalStiffness(int direction, bool nonlinear, float r, bool update);
    float GetBendingStiffnessU() const; // μ³·fBuK
    float GetBendingStiffnessV() const; // μ³·fBvK

    uint32_t uiEdgeSpring[3] = {0, 0, 0}; // springs of the edges t0–t1, t1–t2, t2–t0
    float fRestArea = 0.0f; // 0 disables the triangle
    int32_t iAuxiliary = 0; // kept from older solver records; no force reads it
    mat2 m2RestInverse = {{0.0f, 0.0f, 0.0f, 0.0f}}; // inverse of the rest edge matrix in the grain frame
    uint32_t uiLayerCount = 1;
    float fCurrentSuK, fCurrentSvK, fCurrentHK; // smoothed nonlinear state
};

// Spring kinds.
enum : int32_t {
    kSpringMeshEdge = 0,
    kSpringWingTips = 2,
    kSpringSeam = 3,
    kSpringExtra = 4,
    kSpringLayer = 5,
};

class DeforQuilvaneSpring {
public:
    virtual ~DeforQuilvaneSpring() = default;

    // Kind, ends, stiffness, damping and rest length, both block slots 0;
    // the blocks and the override values keep theirs.
    void Set(int32_t kind, uint32_t vertex0, uint32_t vertex1, float stiffness, float damping, float restLength);
    // One spring of an older solver state record of the file version: text
    // below 50, binary little-endian from 50. False, with the spring
    // unchanged, when the record is short, malformed, not finite or names a
    // negative vertex; the caller checks the vertices against its mesh.
    bool Read(FILE* file, unsigned version);
    // Bytes of one binary record of the version (50 and above).
    static uint32_t StoredSize(unsigned version);

    int32_t iType = 0;
    uint32_t uiVertexA = 0, uiVertexB = 0; // extra springs keep the smaller index in A
    uint32_t uiBlockAB = 0, uiBlockBA = 0; // slots of the off-diagonal blocks in the matrix
    float fStiffness = 0.0f;
    float fDamping = 0.0f;
    float fRestLength = 0.0f;
    mat3 m3BlockS = {{0, 0, 0, 0, 0, 0, 0, 0, 0}}; // stiffness-and-damping Jacobian, time factors applied
    mat3 m3BlockD = {{0, 0, 0, 0, 0, 0, 0, 0, 0}}; // damping Jacobian
    bool bOverride0 = false;
    bool bOverride1 = false;
    float fOverrideStiffness = 10000000.0f;
    float fOverrideRestRatio = 0.8f;
};

// Two triangles sharing a hinge edge. The hinge runs from h2 to h1 in the
// first triangle's corner order (and from h1 to h2 in the second's unless
// bFlip), which makes the forces restore the rest angle.
class BendingWing {
public:
    virtual ~BendingWing() = default;

    float fRestSineHalfAngle = 0.0f;
    float fStiffnessScale = 1.0f;
    float fUWeight = 1.0f;
    uint32_t uiTipVertex0 = 0, uiTipVertex1 = 0;
    uint32_t uiHingeVertex0 = 0, uiHingeVertex1 = 0;
    uint32_t uiTriangle0 = 0, uiTriangle1 = 0;
    uint32_t uiPairSpring[6] = {0, 0, 0, 0, 0, 0}; // q1–h1, q1–h2, h1–h2, q2–h1, q2–h2, tips
    float fForceCoef[6] = {0, 0, 0, 0, 0, 0};
    float fJacobianCoef[7] = {0, 0, 0, 0, 0, 0, 0};
    bool bFlip = false;
};

// A wing over every edge that exactly two triangles of the list (three corner
// indices each, wound alike) share, hinged as the bending forces expect.
std::vector<BendingWing> BuildBendingWings(const std::vector<uint32_t>& triangles);

class LinePinPair {
public:
    virtual ~LinePinPair() = default;

    uint32_t uiVertex = 0;
    uint32_t uiPolyline = 0;
};

// A point fixed to a triangle by barycentric weights.
class PointOnTriangle {
public:
    virtual ~PointOnTriangle() = default;
    virtual bool IsOnVertex() const;
    virtual bool IsInside() const;
    virtual bool IsOnEdge() const;
    virtual uint32_t GetEdgeSlot() const;
    virtual uint32_t GetVertexSlot() const;

    // w0·P0 + w1·P1 + w2·P2 over raw arrays: positions (or 2D points) and
    // three corner indices per triangle. The triangle must be in the arrays.
    vec3 Evaluate(const vec3* positions, const uint32_t* indices) const;
    vec2 Evaluate2D(const vec2* points, const uint32_t* indices) const;

    uint32_t uiTriangle = 0;
    float fWeight[3] = {0.0f, 0.0f, 0.0f};
};

class MeshPointOnTriangle : public PointOnTriangle {
public:
    // The weights are moved onto the triangle (ClampBarycentric).
    virtual void Setup(uint32_t mesh, uint32_t triangle, float w0, float w1, float w2);
    // The point of collider uiMesh at the record's triangle and weights,
    // lifted by offset along its normal. False, with out untouched, when the
    // collider list has no such solid or the solid no such triangle.
    bool GetPosition(vec3& out, const std::vector<Mesh*>& colliders, float offset) const;

    uint32_t uiMesh = 0; // index of the solid in the solver's collider list
};

// A point on a solid, or riding along a polyline of such points.
class SolidPointOnTriangle : public MeshPointOnTriangle {
public:
    // As the mesh form; the point then lies on the solid, not on a polyline.
    void Setup(uint32_t mesh, uint32_t triangle, float w0, float w1, float w2) override;

    bool bOnPolyline = false;
    uint32_t uiPolyline = 0;
    uint32_t uiSegment = 0; // index of the segment's first point
    float fSegmentT = 0.0f; // parameter along that segment
};

// A cloth-to-cloth tack: point A and point B on cloth triangles, the extra
// springs of their 3×3 corner pairs (−1 where both corners are one vertex)
// and a rest offset.
class TackSpring {
public:
    virtual ~TackSpring() = default;

    PointOnTriangle pointA;
    PointOnTriangle pointB;
    int32_t iExtraSpring[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    float fLength = 0.0f;
};

// A cloth point pinned to a solid at a rest distance.
class SolidTackSpring {
public:
    virtual ~SolidTackSpring() = default;

    SolidPointOnTriangle solidPoint;
    PointOnTriangle clothPoint;
    float fLength = 0.0f;
};

} // namespace Quilvane
