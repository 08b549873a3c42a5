/*
 * Keeps a named RGBA colour and moves it to and from a variant map, name and components under
 * separate keys. Components are not clamped to a range here; Load merely refuses those that are
 * not finite.
 */
#include "Source/Ingredient/KqColor.h"

#include <QtDebug>

#include "Simulation/Base/KqVariant.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

const char* const kNameKey = "qsName";
const char* const kColorKey = "v4Color";

} // namespace

KqColor::KqColor(float red, float green, float blue, float alpha) : color(red, green, blue, alpha) {}

void KqColor::SetRGB(float red, float green, float blue)
{
    color.x = red;
    color.y = green;
    color.z = blue;
}

// Assigns a default-constructed colour, so the defaults are written down once, in the member
// initialisers.
void KqColor::Reset()
{
    *this = KqColor();
}

bool KqColor::operator==(const KqColor& other) const
{
    return name == other.name && color.x == other.color.x && color.y == other.color.y && color.z == other.color.z &&
           color.w == other.color.w;
}

void KqColor::Save(KqVariantMap& map) const
{
    SetValueMapString(map, kNameKey, name);
    KqVariantMapInsert(map, kColorKey, KqVariantFromVec4(color));
}

// The name is taken before the components are checked: a map with the name "Red" and a NaN
// component renames the colour, keeps its old components and warns under the new name.
void KqColor::Load(const KqVariantMap& map)
{
    GetValueMapString(map, kNameKey, name);
    vec4 stored;
    if (!KqVariantMapGetVec4(map, kColorKey, stored))
        return;
    if (!IsFinite(stored)) {
        qCWarning(lcModel).noquote()
            << QStringLiteral("Colour \"%1\": a component that is not a number refused").arg(name);
        return;
    }
    color = stored;
}

} // namespace Quilvane
