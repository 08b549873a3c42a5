/*
 * Keeps points anchored to meshes: one kind on a pattern piece, the other on a collision mesh or
 * an avatar tape. A pattern point holds a position in the pattern's local 2D space besides a
 * triangle with barycentric weights, and Relocate renews the triangle and weights from that
 * position. Loading with defer stores only a pattern index, so ResolveDeferredPattern has to
 * follow before the point gets that pattern. The other kind remembers the element counts of its
 * mesh or tape and answers with the origin once they no longer match.
 */
#include "Source/PatternEditor/Line/ParametricPoint.h"

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Mesh.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/ParametricPoint";

// Reads into a copy, so that one NaN or infinite component rejects the whole vector and the field
// keeps its former value.
void GetFiniteVec2(const KqVariantMap& map, const char* key, vec2& field)
{
    vec2 value = field;
    if (!KqVariantMapGetVec2(map, key, value))
        return;
    if (!Quilvane::IsFinite(value)) {
        qCWarning(lcModel, "Anchor record: %s is not finite; kept", key);
        return;
    }
    field = value;
}

void GetFiniteVec3(const KqVariantMap& map, const char* key, vec3& field)
{
    vec3 value = field;
    if (!KqVariantMapGetVec3(map, key, value))
        return;
    if (!IsFinite(value)) {
        qCWarning(lcModel, "Anchor record: %s is not finite; kept", key);
        return;
    }
    field = value;
}

// The point of a collision mesh's triangle at the weights; false when the
// triangle or a corner lies outside the mesh's arrays.
bool MeshTrianglePoint(const Mesh& mesh, uint32_t triangle, const vec3& abc, vec3& out)
{
    // Multiplied in 64 bits, because a damaged index could wrap to a valid one: 0x55555556 times 3
    // is 2 in 32 bits.
    const uint64_t first = uint64_t(triangle) * 3u;
    // Tests the triangle's last entry: with 6 indices, triangle 1 ends at entry 5 and passes,
    // while triangle 2 would need entry 8.
    if (first + 2 >= mesh.arrIndex.size())
        return false;
    vec3 corners[3];
    for (int i = 0; i < 3; ++i) {
        const uint32_t v = mesh.arrIndex[first + i];
        if (v >= mesh.arrPosition.size())
            return false;
        corners[i] = mesh.GetVertexPosition(v);
    }
    out = corners[0] * abc.x + corners[1] * abc.y + corners[2] * abc.z;
    return true;
}

} // namespace

// Weights without a negative or NaN are left untouched, whatever their sum. Otherwise negatives
// become 0 and the rest is scaled to a sum of 1: (-0.2, 0.6, 0.6) becomes (0, 0.6, 0.6) and then,
// divided by 1.2, (0, 0.5, 0.5).
void ClampBarycentric(vec3& abc)
{
    if (abc.x >= 0.0f && abc.y >= 0.0f && abc.z >= 0.0f)
        return;
    // fmax returns its other argument when one is NaN, so a NaN weight turns into 0 here as well.
    vec3 c(std::fmax(abc.x, 0.0f), std::fmax(abc.y, 0.0f), std::fmax(abc.z, 0.0f));
    const float sum = c.x + c.y + c.z;
    // With no positive weight left, or an infinite sum, scaling would give NaN or zeros; the
    // triangle's centre is used instead.
    if (!(sum > 0.0f) || !std::isfinite(sum)) {
        abc = vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
        return;
    }
    abc = c * (1.0f / sum);
}

// --- ParametricPoint. ---

ParametricPoint::ParametricPoint() = default;

ParametricPoint::ParametricPoint(IPatternPiece* pattern, int triangle, const vec3& barycentric)
{
    // SetFromMesh leaves the local position alone when the pattern is null or the triangle does
    // not exist, so it needs a defined value beforehand.
    Reset();
    SetFromMesh(pattern, triangle, barycentric);
}

ParametricPoint::~ParametricPoint() = default;

// The triangle index of -1 is what makes the point invalid, since weights of zero alone would pass
// the test in IsValid. The deferred pattern index is not reset.
void ParametricPoint::Reset()
{
    pattern = nullptr;
    v2LocalPosition = vec2(0.0f, 0.0f);
    iTriIndex = -1;
    v3ABC = vec3(0.0f, 0.0f, 0.0f);
}

// Pattern, triangle and weights are stored before the triangle is checked, so a bad triangle is
// still recorded and IsValid reports it later. Only the local position depends on the check.
void ParametricPoint::SetFromMesh(IPatternPiece* owner, int triangle, const vec3& barycentric)
{
    pattern = owner;
    iTriIndex = triangle;
    v3ABC = barycentric;
    if (!pattern)
        return;
    int corners[3];
    if (triangle < 0 || !pattern->GetTriangleVertices(triangle, corners)) {
        qCWarning(lcModel, "Anchor: triangle %d is not part of the pattern's mesh; the position is kept", triangle);
        return;
    }
    const vec2 world = EvaluateMesh2DPoint(*pattern, triangle, barycentric);
    // Stored in the pattern's local space, so the point follows when the pattern is moved or
    // turned in the 2D view.
    v2LocalPosition = LineDetail::Map2D(pattern->GetPatternShape()->GetInverseWorldMatrix(), world);
}

// Takes the local position as the truth and brings triangle and weights into line with it. Needed
// after the pattern's mesh has changed, since the 3D getters use only the triangle and weights.
// Does nothing without a pattern.
void ParametricPoint::Relocate()
{
    if (!pattern)
        return;
    const vec2 world = LineDetail::Map2D(pattern->GetPatternShape()->GetWorldMatrix(), v2LocalPosition);
    // A mesh that still puts the stored weights on the point keeps them:
    // locating anew would only add rounding, and an opened garment would no
    // longer write back what it read.
    constexpr float kSameMillimetres = 1e-3f;
    if (IsValid()) {
        const vec2 stored = EvaluateMesh2DPoint(*pattern, iTriIndex, v3ABC);
        const vec2 off = stored - world;
        // Squared lengths are compared, which saves the root: an offset of 0.0005 mm keeps the
        // stored weights, one of 0.002 mm leads to a new search.
        if (off.x * off.x + off.y * off.y <= kSameMillimetres * kSameMillimetres)
            return;
    }
    pattern->LocateWithHint(world, iTriIndex, v3ABC);
}

// A range check against the present mesh only. After a remesh an old index can still be in range
// and mean another triangle, which is why Relocate also compares positions.
bool ParametricPoint::HasMeshTriangle() const
{
    return pattern && iTriIndex >= 0 && iTriIndex < pattern->GetTriangleCount();
}

// Negative and NaN weights fail. The sum is bounded only from above, so (0.2, 0.2, 0.2) passes.
bool ParametricPoint::IsValid() const
{
    // Weights found inside a triangle sum to 1 only up to rounding: their
    // float sum may pass 1 by an ulp or two.
    constexpr float kWeightSumSlack = 1e-5f;
    return HasMeshTriangle() && v3ABC.x >= 0.0f && v3ABC.y >= 0.0f && v3ABC.z >= 0.0f &&
           v3ABC.x + v3ABC.y + v3ABC.z <= 1.0f + kWeightSumSlack;
}

// Does not look at the weights, unlike IsValid; a point can be usable here while GetPosition3D
// still answers with the origin.
bool ParametricPoint::IsUsable() const
{
    return HasMeshTriangle() && !pattern->GetDynamicsProperties().IsDeactivated();
}

// A frozen pattern counts as well as an active one.
bool ParametricPoint::IsInSimulation() const
{
    if (!HasMeshTriangle())
        return false;
    const PatternDynamicsProperties& dynamics = pattern->GetDynamicsProperties();
    return dynamics.IsActive() || dynamics.IsFrozen();
}

// Computed from the local position alone, so it needs no mesh triangle. The (0, 0) given without a
// pattern may also be a real position; GetEmitPosition2D tells the two apart by its result.
vec2 ParametricPoint::GetPosition2D() const
{
    if (!pattern)
        return vec2(0.0f, 0.0f);
    return LineDetail::Map2D(pattern->GetPatternShape()->GetWorldMatrix(), v2LocalPosition);
}

// Uses the triangle and weights, not the local position, so after a change of mesh the result
// follows the 2D point only once Relocate has run.
vec3 ParametricPoint::GetPosition3D() const
{
    if (!IsValid())
        return vec3(0.0f, 0.0f, 0.0f);
    return EvaluateMesh3DPoint(*pattern, iTriIndex, v3ABC);
}

// The normal of the whole triangle, the same for every point in it. An invalid point gets the y
// axis, so the fallback still has length 1.
vec3 ParametricPoint::GetNormal3D() const
{
    if (!IsValid())
        return vec3(0.0f, 1.0f, 0.0f);
    return GetTriangleNormal3D(*pattern, iTriIndex);
}

// The corner with weight 0 lies opposite the edge: edge 0 joins corners 0 and 1, edge 1 corners 1
// and 2, edge 2 corners 2 and 0. So (0, 0.25, 0.75) gives 1. A point on a corner has two zero
// weights and gets the first match: (1, 0, 0) gives 2. The comparison is exact, so a weight of
// 1e-8 is not on an edge.
int ParametricPoint::GetEdgeIndex() const
{
    if (v3ABC.x == 0.0f)
        return 1;
    if (v3ABC.y == 0.0f)
        return 2;
    if (v3ABC.z == 0.0f)
        return 0;
    return -1;
}

// Exact as well: (0, 1, 0) gives 1, while a weight a rounding step below 1 gives -1.
int ParametricPoint::GetVertexIndex() const
{
    if (v3ABC.x == 1.0f)
        return 0;
    if (v3ABC.y == 1.0f)
        return 1;
    if (v3ABC.z == 1.0f)
        return 2;
    return -1;
}

bool ParametricPoint::GetEmitPosition2D(vec2& out) const
{
    if (!pattern)
        return false;
    out = GetPosition2D();
    return true;
}

// Second half of a load with defer. The stored index already includes the base index, so it is
// used as it stands against the complete list.
bool ParametricPoint::ResolveDeferredPattern(const PatternList& patterns)
{
    IPatternPiece* found = patterns.GetPatternPiece(uiDeferredPatternIndex);
    if (!found) {
        qCWarning(lcModel, "Anchor: pattern %u is not in the garment's %u patterns; the anchor stays without a pattern",
                  uiDeferredPatternIndex, static_cast<unsigned int>(patterns.size()));
        pattern = nullptr;
        return false;
    }
    pattern = found;
    return true;
}

// Adds the base index to the stored one: 2 with base 4 means pattern 6. With defer the sum is only
// remembered; the list is not consulted, the pattern pointer stays as it was, and true says just
// that the index fits 32 bits.
bool ParametricPoint::TakePatternIndex(uint32_t stored, const PatternList& patterns, unsigned int baseIndex, bool defer)
{
    const uint64_t index = uint64_t(baseIndex) + stored;
    if (defer) {
        // Resolved against the pattern editor's list once it is complete.
        if (index > 0xFFFFFFFFu) {
            qCWarning(lcModel, "Anchor record: pattern index %llu is out of range",
                      static_cast<unsigned long long>(index));
            return false;
        }
        uiDeferredPatternIndex = static_cast<uint32_t>(index);
        return true;
    }
    // The size is compared in 64 bits before the cast, so a large sum cannot be cut down to a
    // valid index.
    IPatternPiece* found = index < patterns.size() ? patterns.GetPatternPiece(static_cast<size_t>(index)) : nullptr;
    if (!found) {
        qCWarning(lcModel,
                  "Anchor record: pattern %llu is not in the garment's %u patterns; the anchor stays without a pattern",
                  static_cast<unsigned long long>(index), static_cast<unsigned int>(patterns.size()));
        pattern = nullptr;
        return false;
    }
    pattern = found;
    return true;
}

void ParametricPoint::Save(KqVariantMap& map) const
{
    kqAssert(pattern != nullptr, kSource, __LINE__);
    // Without a pattern the key is left out. Load then leaves the point's pattern as it was and
    // reports no failure.
    if (pattern)
        KqVariantMapInsert(map, "uiPatternSelfIndex", KqVariantFromUInt(pattern->GetSelfIndex()));
    KqVariantMapInsert(map, "v2LocalPosition", KqVariantFromVec2(v2LocalPosition));
    KqVariantMapInsert(map, "iTriIndex", KqVariantFromInt(iTriIndex));
    KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(v3ABC));
}

// The result speaks of the pattern only. When that is not found the position, triangle and weights
// are still read, and missing or non-finite vectors keep their former values.
bool ParametricPoint::Load(const KqVariantMap& map, int /*version*/, const PatternList& patterns,
                           unsigned int baseIndex, bool defer, bool clamp)
{
    bool ok = true;
    unsigned int stored = 0;
    if (KqVariantMapGetUInt(map, "uiPatternSelfIndex", stored))
        ok = TakePatternIndex(stored, patterns, baseIndex, defer);
    GetFiniteVec2(map, "v2LocalPosition", v2LocalPosition);
    int triangle = iTriIndex;
    // Taken without a range check, since with defer there may be no mesh to check against yet;
    // HasMeshTriangle tests it on use.
    if (KqVariantMapGetInt(map, "iTriIndex", triangle))
        iTriIndex = triangle;
    GetFiniteVec3(map, "v3ABC", v3ABC);
    if (clamp)
        ClampBarycentric(v3ABC);
    return ok;
}

// A point without a pattern writes index 0, because the stream has no keys and the fields behind
// it must keep their places.
bool ParametricPoint::WriteStream(FILE* file) const
{
    return WriteStreamUInt32(file, pattern ? pattern->GetSelfIndex() : 0u) && WriteStreamVec2(file, v2LocalPosition) &&
           WriteStreamInt32(file, iTriIndex) && WriteStreamVec3(file, v3ABC);
}

bool ParametricPoint::ReadStream(FILE* file, int /*version*/, const PatternList& patterns, unsigned int baseIndex,
                                 bool defer, bool clamp)
{
    uint32_t stored = 0;
    if (!ReadStreamUInt32(file, stored))
        return false;
    // A missing pattern does not end the reading: the rest of the record is still consumed, so
    // that the next one starts at the right byte. The failure is reported at the end.
    bool ok = TakePatternIndex(stored, patterns, baseIndex, defer);
    int32_t triangle = iTriIndex;
    const bool read = ReadStreamVec2(file, v2LocalPosition) && ReadStreamInt32(file, triangle);
    if (read)
        iTriIndex = triangle;
    const bool weights = read && ReadStreamVec3(file, v3ABC);
    if (clamp)
        ClampBarycentric(v3ABC);
    return ok && weights;
}

// --- SolidParametricPoint. ---

SolidParametricPoint::SolidParametricPoint() = default;

SolidParametricPoint::SolidParametricPoint(uint32_t meshIndex, uint32_t triangle, const vec3& barycentric,
                                           uint32_t triangleCount, uint32_t vertexCount)
{
    SetMeshAnchor(meshIndex, triangle, barycentric, triangleCount, vertexCount);
}

SolidParametricPoint::SolidParametricPoint(uint32_t tapeIndex, uint32_t tapePointCount, uint32_t segment, float ratio)
    : bAvatarTaped(true)
    , uiAvatarTapeIndex(tapeIndex)
    , uiConstrainedLineVertexCount(tapePointCount)
    , uiConstrainedLineSegIndex(segment)
    , fConstrainedLineAlpha(ratio)
{
}

SolidParametricPoint::~SolidParametricPoint() = default;

void SolidParametricPoint::Reset()
{
    *this = SolidParametricPoint();
}

// The two counts serve as a fingerprint of the mesh for IsValid. The tape fields keep their values
// but are not consulted while bAvatarTaped is false.
void SolidParametricPoint::SetMeshAnchor(uint32_t meshIndex, uint32_t triangle, const vec3& barycentric,
                                         uint32_t triangleCount, uint32_t vertexCount)
{
    bAvatarTaped = false;
    uiColMeshIndex = meshIndex;
    uiTriIndex = triangle;
    v3ABC = barycentric;
    uiColMeshTriangleCount = triangleCount;
    uiColMeshVertexCount = vertexCount;
}

// Bounds and null are tested before the counts are read. A match says that the mesh or tape has as
// many elements as when the anchor was made; the triangle index itself is tested in GetPosition3D.
bool SolidParametricPoint::IsValid(const std::vector<const Mesh*>& meshes,
                                   const std::vector<const AvatarTapeLine*>& tapes) const
{
    if (bAvatarTaped) {
        return uiAvatarTapeIndex < tapes.size() && tapes[uiAvatarTapeIndex] &&
               tapes[uiAvatarTapeIndex]->GetTapePointCount() == uiConstrainedLineVertexCount;
    }
    return uiColMeshIndex < meshes.size() && meshes[uiColMeshIndex] &&
           meshes[uiColMeshIndex]->uiVertexCount == uiColMeshVertexCount &&
           meshes[uiColMeshIndex]->uiTriangleCount == uiColMeshTriangleCount;
}

vec3 SolidParametricPoint::GetPosition3D(const std::vector<const Mesh*>& meshes,
                                         const std::vector<const AvatarTapeLine*>& tapes) const
{
    if (!IsValid(meshes, tapes))
        return vec3(0.0f, 0.0f, 0.0f);
    if (bAvatarTaped)
        return tapes[uiAvatarTapeIndex]->GetTapePoint(uiConstrainedLineSegIndex, fConstrainedLineAlpha);
    vec3 out(0.0f, 0.0f, 0.0f);
    // A triangle index the mesh arrays do not hold (the counts matched but the
    // stored triangle is damaged) answers like an invalid anchor.
    if (!MeshTrianglePoint(*meshes[uiColMeshIndex], uiTriIndex, v3ABC, out))
        return vec3(0.0f, 0.0f, 0.0f);
    return out;
}

// Writes the mesh and the tape fields for both kinds of anchor; bAvatarTaped tells which of them
// count.
void SolidParametricPoint::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "uiTriIndex", KqVariantFromUInt(uiTriIndex));
    KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(v3ABC));
    KqVariantMapInsert(map, "uiColMeshIndex", KqVariantFromUInt(uiColMeshIndex));
    KqVariantMapInsert(map, "uiColMeshTriangleCount", KqVariantFromUInt(uiColMeshTriangleCount));
    KqVariantMapInsert(map, "uiColMeshVertexCount", KqVariantFromUInt(uiColMeshVertexCount));
    KqVariantMapInsert(map, "bAvatarTaped", KqVariantFromBool(bAvatarTaped));
    KqVariantMapInsert(map, "uiAvatarTapeIndex", KqVariantFromUInt(uiAvatarTapeIndex));
    KqVariantMapInsert(map, "uiConstrainedLineVertexCount", KqVariantFromUInt(uiConstrainedLineVertexCount));
    KqVariantMapInsert(map, "uiConstrainedLineSegIndex", KqVariantFromUInt(uiConstrainedLineSegIndex));
    KqVariantMapInsert(map, "fConstrainedLineAlpha", KqVariantFromFloat(fConstrainedLineAlpha));
}

void SolidParametricPoint::Load(const KqVariantMap& map, int /*version*/, bool clamp)
{
    KqVariantMapGetUInt(map, "uiTriIndex", uiTriIndex);
    GetFiniteVec3(map, "v3ABC", v3ABC);
    if (clamp)
        ClampBarycentric(v3ABC);
    KqVariantMapGetUInt(map, "uiColMeshIndex", uiColMeshIndex);
    KqVariantMapGetUInt(map, "uiColMeshTriangleCount", uiColMeshTriangleCount);
    KqVariantMapGetUInt(map, "uiColMeshVertexCount", uiColMeshVertexCount);
    KqVariantMapGetBool(map, "bAvatarTaped", bAvatarTaped);
    KqVariantMapGetUInt(map, "uiAvatarTapeIndex", uiAvatarTapeIndex);
    KqVariantMapGetUInt(map, "uiConstrainedLineVertexCount", uiConstrainedLineVertexCount);
    KqVariantMapGetUInt(map, "uiConstrainedLineSegIndex", uiConstrainedLineSegIndex);
    float alpha = fConstrainedLineAlpha;
    // A NaN or infinite ratio is ignored and the former one kept, so it cannot reach the tape's
    // point calculation.
    if (KqVariantMapGetFloat(map, "fConstrainedLineAlpha", alpha) && std::isfinite(alpha))
        fConstrainedLineAlpha = alpha;
}

bool SolidParametricPoint::ReadStream(FILE* file, int version, bool clamp)
{
    bool ok = ReadStreamUInt32(file, uiTriIndex) && ReadStreamVec3(file, v3ABC);
    if (clamp)
        ClampBarycentric(v3ABC);
    ok = ok && ReadStreamUInt32(file, uiColMeshIndex) && ReadStreamUInt32(file, uiColMeshTriangleCount) &&
         ReadStreamUInt32(file, uiColMeshVertexCount);
    // Older streams end after the vertex count. Reading on would take bytes of whatever follows,
    // so the tape fields keep the values they had.
    if (ok && version >= kGarmentTapeIndexVersion) {
        ok = ReadStreamBool(file, bAvatarTaped) && ReadStreamUInt32(file, uiAvatarTapeIndex) &&
             ReadStreamUInt32(file, uiConstrainedLineVertexCount) &&
             ReadStreamUInt32(file, uiConstrainedLineSegIndex) && ReadStreamFloat(file, fConstrainedLineAlpha);
    }
    return ok;
}

// The tape fields are always written, so this form can only be read back with a version of at
// least kGarmentTapeIndexVersion.
bool SolidParametricPoint::WriteStream(FILE* file) const
{
    return WriteStreamUInt32(file, uiTriIndex) && WriteStreamVec3(file, v3ABC) &&
           WriteStreamUInt32(file, uiColMeshIndex) && WriteStreamUInt32(file, uiColMeshTriangleCount) &&
           WriteStreamUInt32(file, uiColMeshVertexCount) && WriteStreamBool(file, bAvatarTaped) &&
           WriteStreamUInt32(file, uiAvatarTapeIndex) && WriteStreamUInt32(file, uiConstrainedLineVertexCount) &&
           WriteStreamUInt32(file, uiConstrainedLineSegIndex) && WriteStreamFloat(file, fConstrainedLineAlpha);
}

// False without a pattern or without a pattern shape.
bool ParametricPoint::IsOnCurvedPattern() const
{
    return pattern && pattern->GetPatternShape() && pattern->GetPatternShape()->IsCurvedPattern();
}

} // namespace Quilvane
