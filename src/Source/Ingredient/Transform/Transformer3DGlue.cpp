/*
 * Holds a node on a point of a cloth pattern's triangle. GlueTo records the place twice: as the
 * node's world matrix seen from the triangle's frame, and as a flat position and edge direction in
 * the pattern's own 2D frame. FollowGluedTriangle rebuilds the world matrix from the first record,
 * and ReanchorGlue renews that record after the node has moved. Reglue uses the flat one to
 * correct the first for a new mesh, then follows the triangle.
 */
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// A 2D affine matrix (column-major 3×3) applied to a point and to a vector.
vec2 ApplyToPoint(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

vec2 ApplyToVector(const mat3& m, const vec2& v)
{
    return vec2(m[0] * v.x + m[3] * v.y, m[1] * v.x + m[4] * v.y);
}

vec2 Normalized2(vec2 v)
{
    Vec2Normalize(v);
    return v;
}

mat3 PatternWorldMatrix(const IPatternPiece& pattern)
{
    const Shape2D* shape = pattern.GetPatternShape();
    return shape != nullptr ? shape->GetWorldMatrix() : Mat3Identity();
}

// The rotation of a 2D world matrix with its scale removed.
mat3 RotationOf(const mat3& w)
{
    // Each axis is normalised on its own, so unequal scales go too: columns (0, 2) and (-3, 0)
    // become (0, 1) and (-1, 0), a quarter turn. The translation stays zero.
    const vec2 x = Normalized2(vec2(w[0], w[1]));
    const vec2 y = Normalized2(vec2(w[3], w[4]));
    mat3 r = Mat3Identity();
    r[0] = x.x;
    r[1] = x.y;
    r[3] = y.x;
    r[4] = y.y;
    return r;
}

// The flat mesh's 2D positions of the triangle's corners.
bool FlatCorners(const IPatternPiece& pattern, int triangle, vec2 (&corners)[3])
{
    int vertices[3] = {0, 0, 0};
    if (!pattern.GetTriangleVertices(triangle, vertices))
        return false;
    for (int k = 0; k < 3; ++k)
        corners[k] = pattern.GetMesh2DPosition(vertices[k]);
    return true;
}

vec2 Blend(const vec2 (&corners)[3], const vec3& abc)
{
    return corners[0] * abc.x + corners[1] * abc.y + corners[2] * abc.z;
}

// A 2D frame as a 4×4: x along e, y its left normal, origin at o.
mat4 Frame2D(const vec2& e, const vec2& o)
{
    // With a unit e the frame is rigid, which Mat4InverseRigid in Reglue relies on; e = (1, 0)
    // gives the normal (0, 1).
    const vec2 n = Normalized2(vec2(-e.y, e.x));
    mat4 f = Mat4Identity();
    f[0] = e.x;
    f[1] = e.y;
    f[4] = n.x;
    f[5] = n.y;
    f[12] = o.x;
    f[13] = o.y;
    return f;
}

} // namespace

GlueData Transformer3D::GetGlueData(const Transformer3D* node)
{
    return node != nullptr ? static_cast<const GlueData&>(*node) : GlueData();
}

void Transformer3D::SetGlueData(Transformer3D* node, const GlueData& glue)
{
    if (node != nullptr)
        node->Assign(glue);
}

Transformer3D* Transformer3D::GlueTo(IPatternPiece* pattern, int triangle, const vec3& abc, GlueData& previous)
{
    previous = GetGlueData(this);
    if (pattern == nullptr) {
        // Ungluing only zeroes patternID; the other glue fields keep their values.
        patternID = 0;
        return this;
    }
    const Shape2D* shape = pattern->GetPatternShape();
    patternID = shape != nullptr ? shape->GetID() : 0;
    // Only a pattern of the cloth can hold a node.
    KQ_ASSERT(GetGluedPatternPiece() == pattern);
    iGluedPatternTriangleIndex = triangle;
    v3GluedPatternTriangleABC = abc;
    m4LocalMatrixOnGluedPatternTriangle = Mat4Multiply(GetTriangleFrameInverse(*pattern, triangle, abc), m4LtoW);
    vec2 corners[3];
    if (FlatCorners(*pattern, triangle, corners)) {
        const mat3 w = PatternWorldMatrix(*pattern);
        // Stored without the pattern's 2D placement, so that Reglue can apply whatever world
        // matrix the pattern has by then.
        v2LocalPositionOnGluedPattern = ApplyToPoint(Mat3Inverse(w), Blend(corners, abc));
        const vec2 e = Normalized2(corners[1] - corners[0]);
        v2LocalAxisXOnGluedPattern = Normalized2(ApplyToVector(Mat3Inverse(RotationOf(w)), e));
    }
    return this;
}

Element* Transformer3D::GetGluedPattern() const
{
    IPatternPiece* pattern = GetGluedPatternPiece();
    return pattern != nullptr ? pattern->GetPatternShape() : nullptr;
}

bool Transformer3D::IsGlued() const
{
    const IPatternPiece* pattern = GetGluedPatternPiece();
    return pattern != nullptr && iGluedPatternTriangleIndex >= 0 &&
           iGluedPatternTriangleIndex < pattern->GetTriangleCount();
}

void Transformer3D::ReanchorGlue()
{
    if (!IsGlued())
        return;
    m4LocalMatrixOnGluedPatternTriangle = Mat4Multiply(
        GetTriangleFrameInverse(*GetGluedPatternPiece(), iGluedPatternTriangleIndex, v3GluedPatternTriangleABC),
        m4LtoW);
}

void Transformer3D::FollowGluedTriangle()
{
    if (!IsGlued())
        return;
    const mat4 toTriangle =
        GetTriangleFrameInverse(*GetGluedPatternPiece(), iGluedPatternTriangleIndex, v3GluedPatternTriangleABC);
    // The stored matrix is inverse frame times world, so frame times stored gives the world back.
    // With translations along x only, a frame at 10 and a node at 12 store 2; once the frame is at
    // 30, the node goes to 32.
    SetWorldMatrix(Mat4Multiply(Mat4InverseRigid(toTriangle), m4LocalMatrixOnGluedPatternTriangle));
}

void Transformer3D::Reglue()
{
    // IsGlued is not asked here, because the old index may lie outside the new mesh; it serves
    // only as the search hint.
    IPatternPiece* pattern = GetGluedPatternPiece();
    if (pattern == nullptr)
        return;
    const mat3 w = PatternWorldMatrix(*pattern);
    const vec2 p = ApplyToPoint(w, v2LocalPositionOnGluedPattern);
    pattern->LocateWithHint(p, iGluedPatternTriangleIndex, v3GluedPatternTriangleABC);
    vec2 corners[3];
    if (iGluedPatternTriangleIndex < 0 || !FlatCorners(*pattern, iGluedPatternTriangleIndex, corners))
        return;
    const mat3 r = RotationOf(w);
    const vec2 e = Normalized2(corners[1] - corners[0]);
    const mat4 newFrame = Frame2D(e, Blend(corners, v3GluedPatternTriangleABC));
    const mat4 oldFrame = Frame2D(Normalized2(ApplyToVector(r, v2LocalAxisXOnGluedPattern)), p);
    // Keeps new frame times new matrix equal to old frame times old matrix, so the node holds its
    // place in the flat layout. If the edge turned from (1, 0) to (0, 1), the correction turns by
    // -90 degrees. The stored axis is replaced only afterwards, since oldFrame needs the old one.
    m4LocalMatrixOnGluedPatternTriangle =
        Mat4Multiply(Mat4Multiply(Mat4InverseRigid(newFrame), oldFrame), m4LocalMatrixOnGluedPatternTriangle);
    v2LocalAxisXOnGluedPattern = Normalized2(ApplyToVector(Mat3Inverse(r), e));
    FollowGluedTriangle();
}

} // namespace Quilvane
