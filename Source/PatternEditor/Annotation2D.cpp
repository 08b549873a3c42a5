/*
 * Keeps a text with a position and a flag on an owning shape, and stores them beside the element
 * and transform data. World positions are converted to the owner's space on construction.
 */
#include "Source/PatternEditor/Annotation2D.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Shape2D.h"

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
        const mat3 m = owner->GetInverseWorldMatrix();
        // Applies the column-major inverse matrix, with the translation in m[6] and m[7]. For a
        // pure shift of m[6] = -10, world (12, 3) becomes (2, 3).
        position = vec2(m[0] * worldPosition.x + m[3] * worldPosition.y + m[6],
                        m[1] * worldPosition.x + m[4] * worldPosition.y + m[7]);
    }
}

// The position is copied unconverted, being relative to an owner already. A linkID of 0 marks an
// independent copy.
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
    vec2 p;
    // A missing or non-finite position leaves the present one in place.
    if (KqVariantMapGetVec2(map, "v2Position", p) && std::isfinite(p.x) && std::isfinite(p.y))
        position = p;
    KqVariantMapGetBool(map, "bFlag", flag);
}

} // namespace Quilvane
