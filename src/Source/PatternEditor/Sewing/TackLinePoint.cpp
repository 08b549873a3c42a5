/*
 * Keeps a point fixed to a triangle of a pattern mesh or avatar skin and works out where it is
 * now. Place stores mesh, triangle and weights and then derives the local 2D position from them,
 * while the 3D position is computed afresh on each call. Both calculations first ask IsPlaced and
 * then check the index array themselves. The reference count is kept here, but deleting a point is
 * left to its holders.
 */
#include "Source/PatternEditor/Sewing/TackLinePoint.h"

#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"
#include "Simulation/SkinMesh.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/TackLinePoint";

// The skin mesh of a point on the avatar; null for any other element.
const Mesh* SkinOf(Element* element)
{
    const auto* controller = dynamic_cast<const Controller*>(element);
    return controller ? controller->GetSkinMesh() : nullptr;
}

} // namespace

TackLinePoint::TackLinePoint()
{
    SetName(QStringLiteral("TackLinePoint"));
    // The initial weights are all 0 and do not add up to 1, so they are clamped before anything
    // can read them.
    ClampBarycentric(v3ABC);
}

TackLinePoint::TackLinePoint(Element* on, int triangle, const vec3& barycentric, int type) : TackLinePoint()
{
    enPointType = type;
    Place(on, triangle, barycentric);
}

// Delegating to the default constructor gives the copy a fresh Element base and no holders. The
// local position is worked out again by Place instead of being copied.
TackLinePoint::TackLinePoint(const TackLinePoint& other) : TackLinePoint()
{
    enPointType = other.enPointType;
    iPickPointIndex = other.iPickPointIndex;
    iDrawPointIndex = other.iDrawPointIndex;
    uiColMeshIndex = other.uiColMeshIndex;
    uiColMeshTriangleCount = other.uiColMeshTriangleCount;
    uiColMeshVertexCount = other.uiColMeshVertexCount;
    Place(other.GetMesh(), other.iTriIndex, other.v3ABC);
}

void TackLinePoint::Place(Element* on, int triangle, const vec3& barycentric)
{
    mesh.Set(on);
    iTriIndex = triangle;
    v3ABC = barycentric;
    ClampBarycentric(v3ABC);
    // Has to come last, as it reads the mesh, triangle and clamped weights set above.
    UpdateLocalPosition();
}

bool TackLinePoint::IsPlaced() const
{
    Element* on = GetMesh();
    // Negative indices such as the initial -1 are turned away before the casts to unsigned below.
    if (on == nullptr || iTriIndex < 0)
        return false;
    if (const auto* pattern = dynamic_cast<const Pattern*>(on))
        return static_cast<uint32_t>(iTriIndex) < pattern->uiTriangleCount;
    const Mesh* skin = SkinOf(on);
    return skin != nullptr && static_cast<uint32_t>(iTriIndex) < skin->uiTriangleCount;
}

vec3 TackLinePoint::GetPosition3D() const
{
    vec3 p(0.0f, 0.0f, 0.0f);
    if (!IsPlaced())
        return p;
    const auto t = static_cast<size_t>(iTriIndex);
    const float w[3] = {v3ABC.x, v3ABC.y, v3ABC.z};
    if (const auto* pattern = dynamic_cast<const Pattern*>(GetMesh())) {
        // Each triangle takes three consecutive entries: triangle 4 uses 12, 13 and 14 and needs
        // at least 15. IsPlaced compares with the triangle count, not with the size of this array.
        if (pattern->baTri.size() < 3 * t + 3)
            return p;
        for (int k = 0; k < 3; ++k)
            p = p + pattern->GetMesh3DPosition(static_cast<int>(pattern->baTri[3 * t + k])) * w[k];
        return p;
    }
    const Mesh* skin = SkinOf(GetMesh());
    if (skin->arrIndex.size() < 3 * t + 3)
        return p;
    for (int k = 0; k < 3; ++k) {
        const uint32_t corner = skin->arrIndex[3 * t + k];
        // A corner without a position gives the origin, not the partial sum gathered so far.
        if (corner >= skin->arrPosition.size())
            return vec3(0.0f, 0.0f, 0.0f);
        p = p + skin->arrPosition[corner] * w[k];
    }
    return p;
}

void TackLinePoint::UpdateLocalPosition()
{
    // Reset first, so that each early return leaves (0, 0) and not the position from an earlier
    // placement.
    v2LocalPosition = vec2(0.0f, 0.0f);
    const auto* pattern = dynamic_cast<const Pattern*>(GetMesh());
    if (pattern == nullptr || !IsPlaced())
        return;
    const auto t = static_cast<size_t>(iTriIndex);
    if (pattern->baTri.size() < 3 * t + 3)
        return;
    const float w[3] = {v3ABC.x, v3ABC.y, v3ABC.z};
    vec2 q(0.0f, 0.0f);
    for (int k = 0; k < 3; ++k)
        q = q + pattern->GetMesh2DPosition(static_cast<int>(pattern->baTri[3 * t + k])) * w[k];
    const mat3 m = pattern->GetInverseWorldMatrix();
    // The matrix is stored by columns, with the translation in m[6] and m[7]. With no rotation or
    // scale and a translation of (-10, 0), q = (12, 3) becomes (2, 3).
    v2LocalPosition = vec2(m[0] * q.x + m[3] * q.y + m[6], m[1] * q.x + m[4] * q.y + m[7]);
}

bool TackLinePoint::IsAnchor() const
{
    // Kinds are compared whole, not bit by bit: kCurveOutline (272 = 256 + 16) contains the
    // outline bit and is still no anchor.
    return iPickPointIndex >= 0 &&
           (enPointType == kStraight || enPointType == kOutline || enPointType == kStraightOutline);
}

void TackLinePoint::SetColMesh(uint32_t index, uint32_t triangleCount, uint32_t vertexCount)
{
    uiColMeshIndex = index;
    uiColMeshTriangleCount = triangleCount;
    uiColMeshVertexCount = vertexCount;
}

int TackLinePoint::Release()
{
    kqAssert(iRefCount > 0, kSource, __LINE__);
    // Keeps the count from going below 0 if the assertion returns. A result of 0 tells the caller
    // that no holder is left; the point does not delete itself.
    if (iRefCount > 0)
        --iRefCount;
    return iRefCount;
}

} // namespace Quilvane
