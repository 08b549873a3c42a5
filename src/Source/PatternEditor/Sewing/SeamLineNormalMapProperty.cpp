#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"

#include <memory>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

const char* const SeamLineNormalMapProperty::kDefaultImage = "Preset/Sewing/Puckering_Image/seam_allowance/sijub01.jpg";

Texture* SeamLineNormalMapProperty::GetTexture() const
{
    return dynamic_cast<Texture*>(texture.Get());
}

void SeamLineNormalMapProperty::SetTexture(Texture* value)
{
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

void SeamLineNormalMapProperty::LoadDefaultTexture()
{
    texture.Set(nullptr);
    const QString dataFolder = GetReadOnlyDataPath();
    if (dataFolder.isEmpty())
        return;
    const QString path = dataFolder + QLatin1String(kDefaultImage);
    if (!QFileInfo(path).isFile())
        return;
    Library* library = Library::GetInstance();
    Texture* found = nullptr;
    // One texture per image file, shared by every seam that shows it.
    for (Texture* candidate : library->GetTextures()) {
        if (candidate && candidate->GetImage() && candidate->GetFilePath() == path) {
            found = candidate;
            break;
        }
    }
    if (!found) {
        auto made = std::make_unique<Texture>(path, QString());
        if (!made->GetImage())
            return;
        found = made.release();
        library->AppendTexture(found);
    }
    found->SetTextureType(kTextureBaseColor);
    texture.Set(found);
}

void SeamLineNormalMapProperty::Load(const KqVariantMap& map, const QString& /*folder*/, int /*version*/)
{
    LoadDefaultTexture();
    KqVariantMapGetInt(map, "iSeamNormalIntensity", iSeamNormalIntensity);
    KqVariantMapGetFiniteFloat(map, "fSeamThickness", fSeamThickness, "seam normal map");
}

} // namespace Quilvane
