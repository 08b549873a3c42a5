/*
 * Keeps a chalk outline point tied to a triangle and barycentric weights on its owner pattern's
 * mesh, and derives the world and 3D positions from its state. The anchor comes from a
 * constructor, a map record, a stream, or a new search in UpdateMeshAttachment. UpdateNormalOffset
 * has to follow a change of anchor, since the offset belongs to the triangle. The 3D queries
 * depend on IsOnMesh, while the 2D ones use only the point's position and the owner's matrix.
 */
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/Ingredient/Transform/Transformer2D.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// Stored weights put the point on its triangle: parts below 0, or parts
// summing past 1, would place it off the cloth (as far as the float range
// reaches), so they are moved back onto the triangle.
vec3 WeightsOnTriangle(vec3 abc)
{
    // The slack lets a sum of 1 with rounding error pass unscaled. Beyond it, weights 0.6, 0.6 and
    // 0 with the sum 1.2 become 0.5, 0.5 and 0.
    constexpr float kWeightSumSlack = 1e-5f;
    ClampBarycentric(abc);
    const float sum = abc.x + abc.y + abc.z;
    if (!std::isfinite(sum))
        return vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
    if (sum > 1.0f + kWeightSumSlack)
        return abc * (1.0f / sum);
    return abc;
}

const char* const kSource = "Source/PatternEditor/ParametricChalkPoint";

// With no owner, or one that is not a Transformer2D, the cast gives null and the identity lets the
// local position serve as the world position.
mat3 OwnerWorldMatrix(const Element* owner)
{
    if (const auto* node = dynamic_cast<const Transformer2D*>(owner))
        return node->GetWorldMatrix();
    return Mat3Identity();
}

} // namespace

ParametricChalkPoint::ParametricChalkPoint(Element* owner, const vec2& position, int triangle, bool handleShared,
                                           int kind)
    : Point(position, false, kind, handleShared)
    , owner(owner)
    , iTriIndex(triangle)
{
}

ParametricChalkPoint::ParametricChalkPoint(const ParametricPoint& anchor, bool selected, int kind)
    : Point(anchor.GetLocalPosition(), selected, kind)
{
    // The triangle and weights are taken even when the anchor has no pattern; the offset then
    // stays zero.
    IPatternPiece* pattern = anchor.GetPattern();
    owner = pattern ? dynamic_cast<Element*>(pattern->GetPatternShape()) : nullptr;
    iTriIndex = anchor.GetTriangleIndex();
    v3ABC = anchor.GetBarycentric();
    if (owner)
        UpdateNormalOffset();
}

ParametricChalkPoint::ParametricChalkPoint(const ParametricChalkPoint& other)
    : Point(other)
    , owner(other.owner)
    , iTriIndex(other.iTriIndex)
    , v3ABC(other.v3ABC)
    , v3NormalOffset(other.v3NormalOffset)
{
}

ParametricChalkPoint::ParametricChalkPoint(const KqVariantMap& map, int version, Element* owner)
{
    ParametricChalkPoint::Load(map, version, owner);
}

ParametricChalkPoint::ParametricChalkPoint(FILE* file, int version, const PatternList& patterns, unsigned int baseIndex)
{
    ResetPointState();
    ReadPointStream(file, version);
    uint32_t index = 0;
    const bool read = ReadStreamUInt32(file, index);
    if (read && !patterns.empty()) {
        // An index past the list takes the last pattern.
        if (index >= patterns.size())
            index = static_cast<uint32_t>(patterns.size() - 1);
        // The base is added after the clamp and in 64 bits, so a large base cannot wrap round to a
        // valid entry. With 5 patterns, base 0 and index 9 the entry is 4, the last pattern; a sum
        // of 5 or more leaves the owner null.
        const uint64_t entry = uint64_t(baseIndex) + index;
        if (entry < patterns.size())
            owner = patterns[static_cast<size_t>(entry)];
    }
    if (read && owner == nullptr)
        qCWarning(lcModel, "Chalk point stream: pattern %u is not in the garment's %u patterns; the point has no owner",
                  index, static_cast<unsigned int>(patterns.size()));
    // Read even without an owner, so that the file position still moves past this entry's triangle
    // and weights.
    ReadAnchorStream(file, version);
    if (owner)
        UpdateNormalOffset();
}

ParametricChalkPoint::ParametricChalkPoint(FILE* file, int version, Element* owner, bool plainForm)
{
    // The plain form carries no anchor, so the triangle stays at −1 and IsOnMesh answers false.
    if (plainForm) {
        Point::ReadStream(file, version, owner);
        this->owner = owner;
        return;
    }
    ParametricChalkPoint::ReadStream(file, version, owner);
}

ParametricChalkPoint::ParametricChalkPoint(Element* owner, const vec2& position, int triangle, const vec3& barycentric,
                                           bool selected, int kind)
    : Point(position, selected, kind)
    , owner(owner)
    , iTriIndex(triangle)
    , v3ABC(barycentric)
{
    if (owner)
        UpdateNormalOffset();
}

ParametricChalkPoint::ParametricChalkPoint(Element* owner, const vec2& position, int triangle, const vec3& barycentric,
                                           bool selected, int kind, const std::vector<vec2>& sizePositions)
    : Point(position, selected, kind, sizePositions)
    , owner(owner)
    , iTriIndex(triangle)
    , v3ABC(barycentric)
{
    if (owner)
        UpdateNormalOffset();
}

ParametricChalkPoint::~ParametricChalkPoint() = default;

IPatternPiece* ParametricChalkPoint::GetOwnerPiece() const
{
    return AsPatternPiece(owner);
}

bool ParametricChalkPoint::WriteStream(FILE* file) const
{
    // ReadAnchorStream expects this order. Nothing is written between triangle and weights, which
    // fits versions from kGarmentChalkPointVersion on.
    return Point::WriteStream(file) && WriteStreamInt32(file, iTriIndex) && WriteStreamVec3(file, v3ABC);
}

void ParametricChalkPoint::Load(const KqVariantMap& map, int version, Element* newOwner)
{
    Point::Load(map, version, newOwner);
    owner = newOwner;
    int triangle = iTriIndex;
    if (KqVariantMapGetInt(map, "iTriIndex", triangle))
        iTriIndex = triangle;
    // Non-finite weights are refused before WeightsOnTriangle sees them, so such a record keeps
    // the earlier weights instead of getting equal thirds.
    vec3 abc = v3ABC;
    if (KqVariantMapGetVec3(map, "v3ABC", abc)) {
        if (std::isfinite(abc.x) && std::isfinite(abc.y) && std::isfinite(abc.z))
            v3ABC = WeightsOnTriangle(abc);
        else
            qCWarning(lcModel, "Chalk point record: the weights are not finite; kept");
    }
    if (owner)
        UpdateNormalOffset();
}

bool ParametricChalkPoint::ReadAnchorStream(FILE* file, int version)
{
    int32_t triangle = iTriIndex;
    if (!ReadStreamInt32(file, triangle))
        return false;
    iTriIndex = triangle;
    // Streams below this version hold 8 more bytes between the triangle and the weights; without
    // the skip the weights would be read from the wrong place.
    if (version < kGarmentChalkPointVersion && !SkipStreamBytes(file, 8))
        return false;
    if (!ReadStreamVec3(file, v3ABC))
        return false;
    v3ABC = WeightsOnTriangle(v3ABC);
    return true;
}

bool ParametricChalkPoint::ReadStream(FILE* file, int version, Element* newOwner)
{
    // The anchor is read only if the point was, since it follows the point in the stream. The
    // owner is set in either case.
    const bool point = Point::ReadStream(file, version, newOwner);
    owner = newOwner;
    const bool anchor = point && ReadAnchorStream(file, version);
    if (owner)
        UpdateNormalOffset();
    return point && anchor;
}

void ParametricChalkPoint::UpdateMeshAttachment(const mat3& m)
{
    IPatternPiece* pattern = GetOwnerPiece();
    if (!pattern)
        return;
    pattern->LocateWithHint(LineDetail::Map2D(m, GetPosition2D()), iTriIndex, v3ABC);
    UpdateNormalOffset();
}

bool ParametricChalkPoint::IsOnMesh() const
{
    const IPatternPiece* pattern = GetOwnerPiece();
    if (!pattern || !pattern->IsRenderMeshFlagged() || iTriIndex < 0)
        return false;
    return iTriIndex < pattern->GetTriangleCount();
}

vec2 ParametricChalkPoint::GetWorldPosition() const
{
    return LineDetail::Map2D(OwnerWorldMatrix(owner), GetPosition2D());
}

vec3 ParametricChalkPoint::GetPosition3D() const
{
    if (!IsOnMesh())
        return vec3(0.0f, 0.0f, 0.0f);
    return EvaluateMesh3DPoint(*GetOwnerPiece(), iTriIndex, v3ABC) + v3NormalOffset;
}

bool ParametricChalkPoint::GetEmitPosition2D(vec2& out) const
{
    if (!owner)
        return false;
    out = GetWorldPosition();
    return true;
}

bool ParametricChalkPoint::GetEmitPosition3D(vec3& out) const
{
    if (!owner || !IsOnMesh())
        return false;
    // GetPosition3D already includes the half-normal offset; adding it again lifts the point to
    // one full normal.
    out = GetPosition3D() + v3NormalOffset;
    return true;
}

void ParametricChalkPoint::Save(KqVariantMap& map)
{
    Point::Save(map);
    KqVariantMapInsert(map, "iTriIndex", KqVariantFromInt(iTriIndex));
    KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(v3ABC));
}

void ParametricChalkPoint::SetOwner(Element* value)
{
    // After a change of owner the triangle and weights still refer to the former pattern's mesh
    // until UpdateMeshAttachment runs.
    if (value)
        owner = value;
}

void ParametricChalkPoint::UpdateNormalOffset()
{
    // Callers test for an owner first, as a null one trips the assertion. An owner that is not a
    // pattern piece passes it and returns early below.
    kqAssert(owner != nullptr, kSource, 118);
    const IPatternPiece* pattern = GetOwnerPiece();
    if (!pattern || iTriIndex < 0 || iTriIndex >= pattern->GetMesh2DTriangleCount() ||
        pattern->GetMesh3DVertexCount() == 0)
        return;
    int corners[3];
    if (!pattern->GetTriangleVertices(iTriIndex, corners))
        return;
    // The triangle index was checked against the 2D mesh, but the normal needs 3D positions, so
    // each corner is also checked against the 3D vertex count.
    const int count = pattern->GetMesh3DVertexCount();
    for (int v : corners) {
        if (v < 0 || v >= count)
            return;
    }
    v3NormalOffset = GetTriangleNormal3D(*pattern, iTriIndex) * 0.5f;
}

} // namespace Quilvane
