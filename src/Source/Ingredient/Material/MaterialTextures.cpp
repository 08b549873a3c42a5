// The material's texture list by kind, the normal map it generates from its
// base-colour texture, and the desaturation of that texture.

#include "Source/Ingredient/Material/Material.h"

#include <QDir>
#include <QFileInfo>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

namespace {

// The texture types this file works with. MaterialRecord.cpp searches for 4 and 11 by its own
// literals, so a change here needs the same change there.
constexpr int kBaseColor = 0;
constexpr int kNormalMap = 4;
constexpr int kDiffuseOverlay = 7;
constexpr int kSpecularOverlay = 8;
constexpr int kRoughness = 11;

// Texture files of the program's own data folder match by name alone, as
// the folder moves with the installed version.
bool SameTextureFile(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b.isEmpty();
    // The closing slash keeps a sibling folder out: with a data folder "/app/data", a file in
    // "/app/data2" doesn't count as the program's own.
    const QString data = QDir(Library::GetInstance()->GetDataFolder()).absolutePath() + QLatin1Char('/');
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    if (infoA.absoluteFilePath().startsWith(data) && infoB.absoluteFilePath().startsWith(data))
        return infoA.fileName() == infoB.fileName();
    return a == b;
}

} // namespace

// Textures are compared place by place, so the same ones in another order make the materials
// differ. Of each pair only the file and the type are compared here.
bool Material::operator==(const Material& other) const
{
    if (!IsEqual(other) || textures.size() != other.textures.size())
        return false;
    for (size_t i = 0; i < textures.size(); ++i) {
        const Texture* mine = textures[i];
        const Texture* theirs = other.textures[i];
        // An empty place matches only an empty place.
        if (mine == nullptr || theirs == nullptr) {
            if (mine != theirs)
                return false;
            continue;
        }
        if (!SameTextureFile(mine->GetFilePath(), theirs->GetFilePath()) ||
            mine->GetTextureType() != theirs->GetTextureType())
            return false;
    }
    return true;
}

// Null empties the whole list, with the normal and roughness textures, and not just the base
// colour. The users are refreshed in both cases.
void Material::SetBaseColorTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveAllTextures();
    } else {
        // The type is set first, so that AddTexture sees the texture under its new kind.
        texture->SetTextureType(kBaseColor);
        AddTexture(texture);
    }
    RefreshUsersAfterTextureChange();
}

// Null removes the textures of this kind only and leaves NormalMapMode as it is.
void Material::SetNormalTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveTexturesByType(kNormalMap);
        return;
    }
    texture->SetTextureType(kNormalMap);
    AddTexture(texture);
}

void Material::SetRoughnessTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveTexturesByType(kRoughness);
        return;
    }
    texture->SetTextureType(kRoughness);
    AddTexture(texture);
}

// Stores under the same type as SetRoughnessTexture, but null empties the whole list here.
void Material::SetGlossinessTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveAllTextures();
        return;
    }
    texture->SetTextureType(kRoughness);
    AddTexture(texture);
}

void Material::SetDiffuseOverlayTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveAllTextures();
        return;
    }
    texture->SetTextureType(kDiffuseOverlay);
    AddTexture(texture);
}

void Material::SetSpecularOverlayTexture(Texture* texture)
{
    if (texture == nullptr) {
        RemoveAllTextures();
        return;
    }
    texture->SetTextureType(kSpecularOverlay);
    AddTexture(texture);
}

void Material::RemoveBaseColorTextures()
{
    // Each base-colour texture gives up this material's count and is left out of the new list, as
    // are null entries. The purge comes last, when the list no longer points to a texture that the
    // Library may delete.
    std::vector<Texture*> kept;
    for (Texture* texture : textures) {
        if (texture != nullptr && texture->GetTextureType() == kBaseColor)
            texture->DecreaseReferCount();
        else if (texture != nullptr)
            kept.push_back(texture);
    }
    textures.swap(kept);
    Library::GetInstance()->PurgeUnreferencedTextures();
}

// Purges the Library but leaves the swatch, while ClearTextureList deletes the swatch and doesn't
// purge.
void Material::RemoveAllTextures()
{
    ReleaseTextures();
    Library::GetInstance()->PurgeUnreferencedTextures();
}

void Material::ClearTextureList()
{
    ReleaseTextures();
    DeleteSwatch();
}

// Changes each texture with this path, compared without regard to case. The purge waits until the
// loop is done.
void Material::ReplaceTextureImage(Image* image, const QString& path)
{
    for (Texture* texture : textures) {
        if (texture != nullptr && texture->GetFilePath().compare(path, Qt::CaseInsensitive) == 0)
            texture->SetImage(image);
    }
    Library::GetInstance()->PurgeUnreferencedTextures();
}

// Gives the path of the last texture in the list, whatever its type. It expects at least one: an
// empty list or a null last entry asserts and gives an empty path.
QString Material::GetTextureFilePath() const
{
    if (textures.empty() || textures.back() == nullptr) {
        kqAssert(false, "Source/Ingredient/MaterialTextures", __LINE__);
        return QString();
    }
    return textures.back()->GetFilePath();
}

void Material::CollectTextureFilePaths(std::set<QString>& paths) const
{
    for (const Texture* texture : textures) {
        if (texture != nullptr)
            paths.insert(texture->GetFilePath());
    }
}

void Material::CollectTextureImages(std::set<Image*>& images) const
{
    for (const Texture* texture : textures) {
        if (texture != nullptr && texture->GetImage() != nullptr)
            images.insert(texture->GetImage());
    }
}

// Takes at most one texture for each of the three types, so overlays are left out. An image shared
// by two of them is in the set once.
void Material::CollectMapImages(std::set<Image*>& images) const
{
    for (const int type : {kBaseColor, kNormalMap, kRoughness}) {
        const Texture* texture = FindTextureByType(type);
        if (texture != nullptr && texture->GetImage() != nullptr)
            images.insert(texture->GetImage());
    }
}

// Keeps the list's order, and an image used by two base-colour textures appears twice.
std::vector<Image*> Material::GetBaseColorImages() const
{
    std::vector<Image*> images;
    for (const Texture* texture : textures) {
        if (texture != nullptr && texture->GetTextureType() == kBaseColor && texture->GetImage() != nullptr)
            images.push_back(texture->GetImage());
    }
    return images;
}

bool Material::IsRoughnessMapInverted() const
{
    const Texture* roughness = GetRoughnessTexture();
    return roughness != nullptr && roughness->IsColorInverted();
}

// Without a roughness texture the value is not kept anywhere, as the flag belongs to the texture.
void Material::SetRoughnessMapInverted(bool inverted)
{
    if (Texture* roughness = GetRoughnessTexture())
        roughness->SetColorInverted(inverted);
}

void Material::SetNormalIntensityPercent(int percent)
{
    iNormalIntensityInPercentage = percent;
    // A generated map has to be made again for the new percentage; a map from a file only gets the
    // intensity set on its image.
    if (NormalMapMode == 1) {
        UpdateGeneratedNormalMap(percent);
        return;
    }
    Texture* normal = GetNormalTexture();
    kqAssert(normal != nullptr, "Source/Ingredient/MaterialTextures", __LINE__);
    if (normal != nullptr && normal->GetImage() != nullptr)
        normal->GetImage()->SetNormalIntensity(percent);
}

// Brings the generated normal map in line with the percentage: it is removed for 0, updated in
// place when the present one came from the base-colour texture, and otherwise made anew. Without a
// base-colour texture only the mode and the percentage are stored.
void Material::UpdateGeneratedNormalMap(int percent)
{
    Texture* base = GetBaseColorTexture();
    if (base == nullptr) {
        NormalMapMode = 1;
        iNormalIntensityInPercentage = percent;
        return;
    }
    if (NormalMapMode == 1 && percent == 0) {
        RemoveTexturesByType(kNormalMap);
        iNormalIntensityInPercentage = 0;
        return;
    }
    bool regenerated = false;
    if (Texture* normal = GetNormalTexture()) {
        // A normal texture counts as generated when it has the base texture's path, its image was
        // made as a normal map and the list doesn't start with a normal texture. Another one is
        // removed here and replaced below, unless the percentage is 0.
        const bool generatedFromBase =
            normal->GetFilePath() == base->GetFilePath() && !textures.empty() && textures.front() != nullptr &&
            textures.front()->GetTextureType() != kNormalMap && normal->GetImage() != nullptr &&
            normal->GetImage()->GetSourceKind() == Image::kNormalMap;
        if (generatedFromBase) {
            if (!normal->SetNormalMap(percent)) {
                RemoveTexturesByType(kNormalMap);
                return;
            }
            regenerated = true;
        } else {
            NormalMapMode = 1;
            iNormalIntensityInPercentage = 0;
            RemoveTexturesByType(kNormalMap);
        }
    }
    if (!regenerated) {
        if (percent == 0)
            return;
        // The first base-colour texture whose file gives a normal map.
        const std::vector<Texture*> held = textures;
        // Walks a copy, so that adding to the material's list inside the loop can't disturb the
        // walk.
        for (Texture* source : held) {
            if (source == nullptr || source->GetTextureType() != kBaseColor)
                continue;
            auto* normal = new Texture(*source, Image::kNormalMap, {percent});
            DeleteTextureIfImageMissing(normal);
            if (normal == nullptr || normal->GetTextureType() != kNormalMap) {
                // Serves both cases of the test above, since delete on null does nothing.
                delete normal;
                continue;
            }
            Library::GetInstance()->AppendTexture(normal);
            AddTexture(normal);
            break;
        }
    }
    // Also reached when no base texture gave a map; the percentage is then kept for a later call.
    NormalMapMode = 1;
    iNormalIntensityInPercentage = percent;
}

// Only stores the percentage and drops the present normal textures; no new map is made here.
// ReapplyBaseTextureEffects generates it later from the stored values. Without a base-colour
// texture the list is left alone.
void Material::SetGeneratedNormalIntensity(int percent)
{
    if (GetBaseColorTexture() != nullptr) {
        std::vector<Texture*> kept;
        for (Texture* texture : textures) {
            if (texture != nullptr && texture->GetTextureType() == kNormalMap)
                texture->DecreaseReferCount();
            else if (texture != nullptr)
                kept.push_back(texture);
        }
        textures.swap(kept);
    }
    iNormalIntensityInPercentage = percent;
    NormalMapMode = 1;
}

// Switches between a normal map from a file and a generated one. Switching to the generated map
// saves the file's path, size and angle, and switching back loads the file again with them.
void Material::SetNormalMapFromFile(bool fromFile)
{
    const Texture* base = GetBaseColorTexture();
    if (base == nullptr)
        return;
    if (fromFile) {
        RemoveTexturesByType(kNormalMap);
        NormalMapMode = 2;
    } else {
        if (const Texture* normal = GetNormalTexture()) {
            SavedNormalMapPath = normal->GetFilePath();
            // Size and angle are saved only when leaving mode 2, so a generated map doesn't
            // overwrite those of the file.
            if (NormalMapMode == 2) {
                SavedNormalMapSize = normal->GetSize();
                SavedNormalMapAngle = normal->GetAngle();
            }
        } else {
            SavedNormalMapPath.clear();
        }
        NormalMapMode = 1;
    }
    // The desaturation goes first, since the normal map is then generated from the base-colour
    // texture.
    if (bDesaturated)
        ApplyTextureColorChange(255, 255, 255, iShadowIntensity, iShadowGray);
    if (NormalMapMode == 1)
        UpdateGeneratedNormalMap(iNormalIntensityInPercentage);
    // Fetched again, as the calls above may have changed the list. A saved path equal to the base
    // texture's is the mark of a generated map and is not loaded as a file.
    base = GetBaseColorTexture();
    if (fromFile && !SavedNormalMapPath.isEmpty() && base != nullptr && SavedNormalMapPath != base->GetFilePath()) {
        auto* normal = new Texture(SavedNormalMapPath, QString(), kNormalMap, QString());
        DeleteTextureIfImageMissing(normal);
        if (normal != nullptr) {
            Library::GetInstance()->AppendTexture(normal);
            AddTexture(normal);
            normal->SetSize(SavedNormalMapSize);
            normal->SetAngle(SavedNormalMapAngle);
        }
    }
}

// Without a base-colour texture there is no picture to change, so only the flag is set.
void Material::SetDesaturated(bool desaturated)
{
    if (GetBaseColorTexture() == nullptr)
        bDesaturated = desaturated;
    else if (desaturated)
        ApplyTextureColorChange(255, 255, 255, iShadowIntensity, iShadowGray);
    else
        RestoreTextureColor(iShadowIntensity, iShadowGray);
    RefreshFabricShowingThis();
}

// The value is stored in any case but reaches the picture only while the texture is desaturated;
// otherwise it waits for the next desaturation.
void Material::SetShadowIntensity(int value)
{
    iShadowIntensity = value;
    if (bDesaturated && GetBaseColorTexture() != nullptr)
        ApplyTextureColorChange(255, 255, 255, iShadowIntensity, iShadowGray);
}

void Material::SetShadowGray(int value)
{
    iShadowGray = value;
    if (bDesaturated && GetBaseColorTexture() != nullptr)
        ApplyTextureColorChange(255, 255, 255, iShadowIntensity, iShadowGray);
}

// Sets the flag even without a base-colour texture. The swatch is made last, because it is drawn
// from that texture's picture.
void Material::ApplyTextureColorChange(int red, int green, int blue, int intensity, int gray)
{
    if (Texture* base = GetBaseColorTexture())
        base->SetTextureColor(red, green, blue, intensity, gray);
    bDesaturated = true;
    iShadowIntensity = intensity;
    iShadowGray = gray;
    CreateMaterialSwatchPixmap(this);
}

// The counterpart of ApplyTextureColorChange. The shadow values are stored although the texture
// goes back to its default, so the next desaturation uses them.
void Material::RestoreTextureColor(int intensity, int gray)
{
    if (Texture* base = GetBaseColorTexture())
        base->SetTextureDefault();
    bDesaturated = false;
    iShadowIntensity = intensity;
    iShadowGray = gray;
    CreateMaterialSwatchPixmap(this);
}

// Repeats the effects from the stored values, in the order desaturation, then normal map. In mode
// 2 the normal map from the file is left alone.
void Material::ReapplyBaseTextureEffects()
{
    if (bDesaturated)
        ApplyTextureColorChange(255, 255, 255, iShadowIntensity, iShadowGray);
    if (NormalMapMode == 1)
        UpdateGeneratedNormalMap(iNormalIntensityInPercentage);
}

} // namespace Quilvane
