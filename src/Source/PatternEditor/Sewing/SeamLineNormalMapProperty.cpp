/*
 * Holds the texture, intensity and thickness with which a seam shows its puckering. Init, CopyFrom
 * and Load all fetch the texture through LoadDefaultTexture and take just the two numbers from
 * their source, so copying or loading does not carry a texture over. SetTexture and LoadTexture
 * are the ways to put a different one in.
 */
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Stitch/NormalMapTexture.h"

namespace Quilvane {

const char* const SeamLineNormalMapProperty::kDefaultImage = "Preset/Sewing/Puckering_Image/seam_allowance/sijub01.jpg";

SeamLineNormalMapProperty::SeamLineNormalMapProperty()
{
    Init();
}

void SeamLineNormalMapProperty::Init()
{
    iSeamNormalIntensity = kDefaultIntensity;
    fSeamThickness = kDefaultThickness;
    LoadDefaultTexture();
}

void SeamLineNormalMapProperty::CopyFrom(const SeamLineNormalMapProperty* other)
{
    ReleaseTexture();
    if (other == nullptr || other == this)
        return;
    LoadDefaultTexture();
    iSeamNormalIntensity = other->iSeamNormalIntensity;
    fSeamThickness = other->fSeamThickness;
}

void SeamLineNormalMapProperty::ReleaseTexture()
{
    texture.Set(nullptr);
}

Texture* SeamLineNormalMapProperty::GetTexture() const
{
    return dynamic_cast<Texture*>(texture.Get());
}

void SeamLineNormalMapProperty::SetTexture(Texture* value)
{
    ReleaseTexture();
    if (value == nullptr)
        return;
    value->SetTextureType(kTextureBaseColor);
    texture.Set(value);
}

void SeamLineNormalMapProperty::LoadTexture(const SeamLineNormalMapProperty& other)
{
    if (&other != this)
        texture.Set(other.GetTexture());
}

void SeamLineNormalMapProperty::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "mapNormalTexture", KqVariantFromMap(KqVariantMap()));
    KqVariantMapInsert(map, "iSeamNormalIntensity", KqVariantFromInt(iSeamNormalIntensity));
    KqVariantMapInsert(map, "fSeamThickness", KqVariantFromFloat(fSeamThickness));
}

// The old texture is let go first, so that a missing data folder or image leaves the property
// without a texture instead of with the previous one.
void SeamLineNormalMapProperty::LoadDefaultTexture()
{
    texture.Set(nullptr);
    const QString dataFolder = GetReadOnlyDataPath();
    if (dataFolder.isEmpty())
        return;
    // The two parts are joined as they are and the image path has no leading slash, so the folder
    // has to end with a separator.
    Texture* found = ObtainLibraryImageTexture(dataFolder + QLatin1String(kDefaultImage));
    if (found == nullptr)
        return;
    found->SetTextureType(kTextureBaseColor);
    texture.Set(found);
}

void SeamLineNormalMapProperty::Load(const KqVariantMap& map, const QString& /*folder*/, int /*version*/)
{
    LoadDefaultTexture();
    // Init is not called here, so a key that is absent leaves the value the property had before
    // the load.
    KqVariantMapGetInt(map, "iSeamNormalIntensity", iSeamNormalIntensity);
    KqVariantMapGetFiniteFloat(map, "fSeamThickness", fSeamThickness, "seam normal map");
}

} // namespace Quilvane
