/*
 * Stores text memos placed on a shape and reads them from maps or from the older binary garment
 * stream. The constructor with a world position maps it once into the owner's frame; copying,
 * saving and loading then pass the position on unchanged in that frame.
 * Annotation2DList::LoadLegacy reads the count and lets each memo read itself, so every memo must
 * consume exactly its own bytes for the next one to start at the right place.
 */
#include "Source/PatternEditor/Shape/Annotation2D.h"

#include <cmath>
#include <memory>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Pattern/PatternStreamVersions.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

Annotation2D::Annotation2D()
{
    SetType(kElementType);
}

Annotation2D::Annotation2D(Shape2D* owner, const QString& text_, const vec2& worldPosition, bool flag_)
    : text(text_)
    , position(worldPosition)
    , flag(flag_)
    , ownerShape(owner)
{
    SetType(kElementType);
    if (owner) {
        // The matrix is stored by columns, with the translation in m[6] and m[7]. For an owner
        // moved by 10 along x, the inverse has m[6] = -10, and a world x of 25 becomes 15.
        const mat3 m = owner->GetInverseWorldMatrix();
        position = vec2(m[0] * worldPosition.x + m[3] * worldPosition.y + m[6],
                        m[1] * worldPosition.x + m[4] * worldPosition.y + m[7]);
    }
}

// The position is copied without mapping, so it means the same place relative to the new owner as
// it did to the old one. A link ID of 0 marks a copy that is not linked.
Annotation2D::Annotation2D(Shape2D* ownerPattern, const Annotation2D& source, bool linkCopy)
    : text(source.text)
    , position(source.position)
    , flag(source.flag)
    , ownerShape(ownerPattern)
    , linkID(linkCopy ? source.GetID() : 0)
{
    SetType(kElementType);
    SetName(source.GetName());
    SetLocalMatrix(source.GetLocalMatrix());
}

Annotation2D::~Annotation2D() = default;

void Annotation2D::Save(KqVariantMap& map)
{
    Element::Save(map);
    Transformer2D::Save(map);
    SetValueMapString(map, "qsText", text);
    KqVariantMapInsert(map, "v2Position", KqVariantFromVec2(position));
    KqVariantMapInsert(map, "bFlag", KqVariantFromBool(flag));
}

void Annotation2D::Load(const KqVariantMap& map)
{
    Element::Load(map);
    Transformer2D::Load(map);
    GetValueMapString(map, "qsText", text);
    // Read into a local first, so that a refused value never reaches the member.
    vec2 p;
    if (KqVariantMapGetVec2(map, "v2Position", p) && std::isfinite(p.x) && std::isfinite(p.y))
        position = p;
    KqVariantMapGetBool(map, "bFlag", flag);
}

namespace {

// Text length, anchor, weights and triangle: the least one memo takes.
constexpr uint64_t kMinMemoBytes = 4 + 8 + 8 + 4;

} // namespace

bool Annotation2D::LoadLegacy(FILE* file, int version)
{
    uint32_t length = 0;
    if (!ReadStreamUInt32(file, length))
        return false;
    // Tested before the buffer is allocated, so a damaged length cannot ask for a huge block.
    if (!StreamCanHold(file, length, 1)) {
        qCWarning(lcModel, "Memo stream: a text of %u bytes does not fit the stream", length);
        return false;
    }
    QByteArray bytes(static_cast<qsizetype>(length), '\0');
    if (length != 0 && std::fread(bytes.data(), 1, length, file) != length)
        return false;
    // The weights are not kept; an anchor that is not a number keeps the
    // memo's own.
    float anchor[2] = {0.0f, 0.0f};
    float weights[2] = {0.0f, 0.0f};
    int32_t triangle = 0;
    // Values that are not kept must still be read, because they stand between this memo and the
    // next.
    if (!ReadStreamRawFloat(file, anchor[0]) || !ReadStreamRawFloat(file, anchor[1]) ||
        !ReadStreamRawFloat(file, weights[0]) || !ReadStreamRawFloat(file, weights[1]) ||
        !ReadStreamInt32(file, triangle))
        return false;
    int32_t memoType = 0;
    // Streams up to the untyped version have no such field; reading it there would eat the first
    // four bytes of what follows.
    if (version > kMemoStreamLastUntypedVersion && !ReadStreamInt32(file, memoType))
        return false;
    // Members change only from here on, after the last read that can fail.
    text = FromLocal8Bit(bytes);
    if (std::isfinite(anchor[0]) && std::isfinite(anchor[1]))
        position = vec2(anchor[0], anchor[1]);
    return true;
}

bool Annotation2DList::LoadLegacy(FILE* file, int version, Shape2D* owner)
{
    // Such old streams hold no memo list at all, so nothing is read, not even a count, and this is
    // a success.
    if (version <= kMemoStreamLastAbsentVersion)
        return true;
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count))
        return false;
    // The least size is 24 bytes for an untyped memo and 28 for a typed one, each with empty text.
    // Ten typed memos thus need at least 280 bytes in the stream.
    const uint64_t least = kMinMemoBytes + (version > kMemoStreamLastUntypedVersion ? 4 : 0);
    if (!StreamCanHold(file, count, least)) {
        qCWarning(lcModel, "Memo stream: %u memos do not fit the stream", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The smart pointer deletes a memo whose reading fails; only a complete one is released to
        // the list and the owner.
        auto memo = std::make_unique<Annotation2D>();
        memo->SetOwnerShape(owner);
        if (!memo->LoadLegacy(file, version))
            return false;
        Annotation2D* read = memo.release();
        push_back(read);
        if (owner)
            owner->AddChild(read);
    }
    return true;
}

} // namespace Quilvane
