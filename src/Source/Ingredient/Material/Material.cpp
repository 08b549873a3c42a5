/*
 * Holds the surface settings of a material and a list of shared, reference-counted textures, and
 * derives from them the values that drawing and the settings lists ask for. Each list entry stands
 * for one count: adding or copying takes it, and removing, replacing or destruction gives it back.
 * Textures are found by an integer type: 0 is the base, 4 is tied to the normal map mode, 6 comes
 * first for drawing and 11 carries the roughness intensity. Choosing a material type overwrites
 * shading values with a preset, so individual adjustments belong after it. Derived colours,
 * shininess and transparency are computed on each call.
 */
#include "Source/Ingredient/Material/Material.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

namespace {

constexpr int kMaterialElementType = 38;

} // namespace

Material::Material()
{
    SetTypeAndName(kMaterialElementType, QStringLiteral("Material%1").arg(GetID()));
}

// The copy shares the texture objects instead of cloning them. It takes a count of its own on
// each, which its destructor gives back, so either material can go first.
Material::Material(const Material& other) : Element(other), textures(other.textures)
{
    for (Texture* texture : textures)
        texture->IncreaseReferCount();
    SavedNormalMapPath = other.SavedNormalMapPath;
    SavedNormalMapSize = other.SavedNormalMapSize;
    SavedNormalMapAngle = other.SavedNormalMapAngle;
}

Material::~Material()
{
    ReleaseTextures();
}

// The caller owns the new material. A null texture is ignored by AppendTexture and leaves the
// material without textures.
Material* Material::MaterialFromTexture(Texture* texture)
{
    auto* material = new Material();
    material->AppendTexture(texture);
    return material;
}

Material* Material::MaterialFromLegacyFile(FILE* file, const QString& folder, int version)
{
    // Held by a smart pointer so that a failed read frees the half-filled material; on success
    // ownership passes to the caller.
    auto material = std::make_unique<Material>();
    if (!material->ReadLegacy(file, folder, version))
        return nullptr;
    return material.release();
}

void Material::Init()
{
    // The textures held so far are let go of (a fresh material holds none),
    // so that re-reading a material never keeps their counts.
    ClearTextureList();
    v4Color = vec4(1.0f, 1.0f, 1.0f, 1.0f);
    // Stays false until SetOpacity is called, which tells an opacity that was set from the default
    // alpha of 1.
    bOpacitySet = false;
    colorName = QStringLiteral("(None)");
    fGlossiness = 0.5f;
    iRoughnessUIType = 0;
    fMetalness = 0.0f;
    bUseMetalnessRoughnessPBR = true;
    fReflectionIntensity = 0.15f;
    fFrontColorMult = 1.0f;
    fSideColorMult = 1.0f;
    fFogColorMult = 1.0f;
    fIOR = 1.5f;
    fEnvironmentLightIntensity = 1.0f;
    fCameraLightIntensity = 0.0f;
    iMaterialType = 0;
    uiBlendFuncSrc = 770;
    uiBlendFuncDst = 771;
    v4BlendColor = vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Mode 0 together with the alpha of 1 set above makes IsTransparent answer false as long as no
    // texture has transparency.
    enOpaqueMode = 0;
    NormalMapMode = 1;
    iNormalIntensityInPercentage = 0;
    bDesaturated = false;
    iShadowIntensity = 0;
    iShadowGray = 0;
    SavedNormalMapPath.clear();
    SavedNormalMapSize = vec2(1.0f, 1.0f);
    SavedNormalMapAngle = 0.0f;
    SetTypeAndName(kMaterialElementType, QStringLiteral("Material%1").arg(GetID()));
}

// Gives back one count per entry without deleting any texture here. The list is swapped out first,
// so code reached from a decrease finds it empty, and a second call has nothing left to give back.
void Material::ReleaseTextures()
{
    std::vector<Texture*> held;
    held.swap(textures);
    for (Texture* texture : held)
        texture->DecreaseReferCount();
}

// Stores the value without clamping it and marks the opacity as set. SetMaterialType and
// SetOpaqueMode write the alpha directly and leave that mark alone.
void Material::SetOpacity(float opacity)
{
    v4Color.w = opacity;
    bOpacitySet = true;
}

// Takes over the colour, the shading values and the same texture objects. Copying onto itself has
// to be caught, because releasing the list would also empty the source.
void Material::CopyFrom(const Material& source)
{
    if (&source == this)
        return;
    v4Color = source.v4Color;
    bOpacitySet = source.bOpacitySet;
    CopyShadingValues(source);
    // Take the new references before letting go of the old ones: the two
    // lists may share textures.
    for (Texture* texture : source.textures)
        texture->IncreaseReferCount();
    ReleaseTextures();
    textures = source.textures;
}

// Like CopyFrom, but each texture is cloned, so later changes to a texture do not show in the
// source. The early release is possible because the source holds counts of its own; with itself as
// the source nothing would be left to clone.
void Material::CopyDeepFrom(const Material& source)
{
    if (&source == this)
        return;
    v4Color = source.v4Color;
    bOpacitySet = source.bOpacitySet;
    CopyShadingValues(source);
    ReleaseTextures();
    for (const Texture* texture : source.textures) {
        Texture* copy = texture->Clone();
        // The clone's count for this material, matched by the decrease in ReleaseTextures.
        copy->IncreaseReferCount();
        textures.push_back(copy);
    }
}

// Compares the floats exactly, without tolerance, so values that differ by rounding make the
// materials unequal. The textures, bOpacitySet and the desaturation and shadow settings take no
// part.
bool Material::IsEqual(const Material& other) const
{
    return colorName == other.colorName && v4Color.x == other.v4Color.x && v4Color.y == other.v4Color.y &&
           v4Color.z == other.v4Color.z && v4Color.w == other.v4Color.w && fGlossiness == other.fGlossiness &&
           fMetalness == other.fMetalness && bUseMetalnessRoughnessPBR == other.bUseMetalnessRoughnessPBR &&
           fReflectionIntensity == other.fReflectionIntensity && fFrontColorMult == other.fFrontColorMult &&
           fSideColorMult == other.fSideColorMult && fFogColorMult == other.fFogColorMult && fIOR == other.fIOR &&
           fEnvironmentLightIntensity == other.fEnvironmentLightIntensity &&
           fCameraLightIntensity == other.fCameraLightIntensity && iRoughnessUIType == other.iRoughnessUIType &&
           iMaterialType == other.iMaterialType && uiBlendFuncSrc == other.uiBlendFuncSrc &&
           uiBlendFuncDst == other.uiBlendFuncDst && v4BlendColor.x == other.v4BlendColor.x &&
           v4BlendColor.y == other.v4BlendColor.y && v4BlendColor.z == other.v4BlendColor.z &&
           v4BlendColor.w == other.v4BlendColor.w && enOpaqueMode == other.enOpaqueMode &&
           iNormalIntensityInPercentage == other.iNormalIntensityInPercentage && NormalMapMode == other.NormalMapMode;
}

// The part shared by CopyFrom and CopyDeepFrom. The colour, its opacity mark and the textures are
// left to those callers, which treat textures differently. A new shading field has to be added
// here to reach both kinds of copy.
void Material::CopyShadingValues(const Material& source)
{
    colorName = source.colorName;
    fGlossiness = source.fGlossiness;
    iRoughnessUIType = source.iRoughnessUIType;
    fMetalness = source.fMetalness;
    bUseMetalnessRoughnessPBR = source.bUseMetalnessRoughnessPBR;
    fReflectionIntensity = source.fReflectionIntensity;
    fFrontColorMult = source.fFrontColorMult;
    fSideColorMult = source.fSideColorMult;
    fFogColorMult = source.fFogColorMult;
    fIOR = source.fIOR;
    fEnvironmentLightIntensity = source.fEnvironmentLightIntensity;
    fCameraLightIntensity = source.fCameraLightIntensity;
    iMaterialType = source.iMaterialType;
    uiBlendFuncSrc = source.uiBlendFuncSrc;
    uiBlendFuncDst = source.uiBlendFuncDst;
    v4BlendColor = source.v4BlendColor;
    enOpaqueMode = source.enOpaqueMode;
    iNormalIntensityInPercentage = source.iNormalIntensityInPercentage;
    NormalMapMode = source.NormalMapMode;
    bDesaturated = source.bDesaturated;
    iShadowIntensity = source.iShadowIntensity;
    iShadowGray = source.iShadowGray;
}

// Type 0 removes all textures, not just the base texture that carries this type number. Null
// entries are dropped along the way.
void Material::RemoveTexturesByType(int type)
{
    std::vector<Texture*> kept;
    for (Texture* texture : textures) {
        if (texture == nullptr)
            continue;
        if (type == 0 || texture->GetTextureType() == type)
            texture->DecreaseReferCount();
        else
            kept.push_back(texture);
    }
    textures.swap(kept);
    // Without a texture of type 4 the mode and the intensity return to their values from Init, so
    // they do not describe a map that is gone.
    if (FindTextureByType(4) == nullptr) {
        NormalMapMode = 1;
        iNormalIntensityInPercentage = 0;
    }
    // Comes last, when the list and the normal map settings already agree with each other.
    RefreshUsersAfterTextureChange();
}

void Material::ClearTextures()
{
    DeleteSwatch();
    ReleaseTextures();
    // Must follow the release: as long as this material holds its counts, the purge would find its
    // textures still in use.
    Library::GetInstance()->PurgeUnreferencedTextures();
}

// Places a texture so that it takes over the slot of the first one with the same type. With A of
// type 0 and N of type 4 in the list, adding B of type 0 gives B, N; B gains a count and A loses
// one. A texture met again in the list gains no second count.
void Material::AddTexture(Texture* texture)
{
    if (texture == nullptr)
        return;
    const int type = texture->GetTextureType();
    bool held = false;
    bool placed = false;
    for (Texture*& entry : textures) {
        if (entry == texture) {
            held = true;
            break;
        }
        if (entry != nullptr && entry->GetTextureType() == type) {
            // The old texture's count goes back; the Library's purge frees it
            // once nothing else holds it.
            texture->IncreaseReferCount();
            entry->DecreaseReferCount();
            entry = texture;
            placed = true;
            break;
        }
    }
    if (!held && !placed) {
        texture->IncreaseReferCount();
        textures.push_back(texture);
    }
    // Skipped for a texture that was already held, so adding it again does not overwrite a mode
    // chosen since.
    if (!held && type == 4)
        NormalMapMode = 2;
    // Runs even when the base texture was already in the list.
    if (type == 0)
        ReapplyBaseTextureEffects();
}

// Adds at the end without looking at the type, so a list may come to hold several textures of one
// type. FindTextureByType then returns the first of them, while GetDrawingTexture takes the last
// one of type 0.
void Material::AppendTexture(Texture* texture)
{
    if (texture == nullptr)
        return;
    texture->IncreaseReferCount();
    textures.push_back(texture);
}

// The pointer is lent: no count is taken, so a caller that keeps it has to take its own.
Texture* Material::FindTextureByType(int type) const
{
    for (Texture* texture : textures) {
        if (texture != nullptr && texture->GetTextureType() == type)
            return texture;
    }
    return nullptr;
}

namespace {

constexpr float kAmbientShare = 0.25713187f;
constexpr float kDiffuseShare = 0.81960785f;

// Rounds to the nearest whole percent instead of cutting off: 0.156 gives 16, not 15.
int RoundPercent(float value)
{
    return static_cast<int>(std::lround(value * 100.0f));
}

// The rows of the table below are filled by position, so a change in the order of these fields has
// to be made in each row as well.
struct TypePreset {
    float glossiness;
    float reflection;
    float ior;
    float metalness;
    bool pbr;
    float frontMult;
    float sideMult;
    float alpha;
};

// Types 0..7; 7 also serves every type above.
constexpr TypePreset kTypePresets[8] = {
    {0.5f, 0.15f, 1.5f, 0.0f, true, 1.0f, 1.0f, 1.0f}, {0.7f, 0.4f, 1.5f, 0.0f, true, 1.0f, 1.0f, 1.0f},
    {0.9f, 0.0f, 25.0f, 1.0f, true, 1.0f, 1.0f, 1.0f}, {0.8f, 0.6f, 2.0f, 0.0f, true, 1.0f, 1.0f, 1.0f},
    {0.7f, 0.7f, 1.5f, 0.0f, true, 1.0f, 1.0f, 1.0f},  {0.65f, 0.75f, 3.0f, 0.0f, false, 1.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 1.5f, 0.0f, true, 0.8f, 10.0f, 1.0f}, {0.95f, 0.8f, 1.5f, 0.0f, true, 1.0f, 1.0f, 0.2f},
};

// The list position of each type, and the type at each position.
constexpr int kTypeToUIIndex[8] = {0, 1, 6, 7, 5, 2, 3, 4};
// The two tables are inverses and must be changed together: type 2 stands at position 6, and
// position 6 leads back to type 2. The positions follow the order of GetMaterialTypeNames.
constexpr int kUIIndexToType[8] = {0, 1, 5, 6, 7, 4, 2, 3};

} // namespace

// Limits each channel to 0 to 1 and leaves the alpha alone.
void Material::SetColorRGB(float red, float green, float blue)
{
    v4Color.x = std::clamp(red, 0.0f, 1.0f);
    v4Color.y = std::clamp(green, 0.0f, 1.0f);
    v4Color.z = std::clamp(blue, 0.0f, 1.0f);
}

KqColor Material::GetNamedColor() const
{
    KqColor color(v4Color.x, v4Color.y, v4Color.z, v4Color.w);
    color.SetName(colorName);
    return color;
}

// Takes the name and the three channels but not the alpha of the colour, so picking a colour keeps
// the material's opacity, although GetNamedColor does report it.
void Material::SetNamedColor(const KqColor& color)
{
    colorName = color.GetName();
    SetColorRGB(color.GetRed(), color.GetGreen(), color.GetBlue());
}

void Material::SetColorRGBAndOpacity(float red, float green, float blue, float alpha)
{
    SetColorRGB(red, green, blue);
    SetOpacity(alpha);
}

vec3 Material::GetAmbientColor() const
{
    return vec3(v4Color.x * kAmbientShare, v4Color.y * kAmbientShare, v4Color.z * kAmbientShare);
}

vec3 Material::GetDiffuseColor() const
{
    return vec3(v4Color.x * kDiffuseShare, v4Color.y * kDiffuseShare, v4Color.z * kDiffuseShare);
}

vec3 Material::GetSpecularColor() const
{
    // A grey that grows with both values; the defaults from Init give 0.15 × 0.5 = 0.075.
    const float s = fReflectionIntensity * fGlossiness;
    return vec3(s, s, s);
}

// Maps glossiness to an exponent that grows by powers of two: 0 gives 2, 0.5 gives about 28.8, and
// 0.78 reaches the cap of 128. Higher glossiness can no longer be told apart in the result.
float Material::GetShininess() const
{
    return std::min(std::pow(2.0f, fGlossiness * 10.0f / 1.3f + 1.0f), 128.0f);
}

vec3 Material::GetReflectionColor() const
{
    // The preset of type 5 switches this flag off, so choosing that type leads here until the flag
    // is set again. The added 0.1 lets a black material reflect a little: intensity 0.75 with a
    // channel of 0.5 gives 0.75 × 0.6 = 0.45.
    if (iMaterialType == 5 && !bUseMetalnessRoughnessPBR)
        return vec3(fReflectionIntensity * (v4Color.x + 0.1f), fReflectionIntensity * (v4Color.y + 0.1f),
                    fReflectionIntensity * (v4Color.z + 0.1f));
    return vec3(59.0f, 59.0f, 59.0f);
}

int Material::GetOpacityPercent() const
{
    return RoundPercent(v4Color.w);
}

void Material::SetGlossiness(float glossiness)
{
    // NaN and infinite values are ignored and the old glossiness stays; finite ones are clamped,
    // so 1.5 becomes 1.
    if (std::isfinite(glossiness))
        fGlossiness = std::clamp(glossiness, 0.0f, 1.0f);
}

int Material::GetGlossinessPercent() const
{
    return RoundPercent(fGlossiness);
}

int Material::GetRoughnessPercent() const
{
    return RoundPercent(1.0f - fGlossiness);
}

int Material::GetMetalnessPercent() const
{
    return RoundPercent(fMetalness);
}

int Material::GetReflectionIntensityPercent() const
{
    return RoundPercent(fReflectionIntensity);
}

// The inverse of GetShininess below its cap: 32 gives (5 - 1) × 0.13 = 0.52. As the input is
// limited to 128, the result does not exceed 0.78. NaN leaves the glossiness unchanged.
void Material::SetGlossinessFromShininess(float shininess)
{
    if (std::isnan(shininess))
        return;
    const float s = std::min(shininess, 128.0f);
    // A shininess of 2 already stands for glossiness 0. Returning here also keeps zero and
    // negative values away from the logarithm.
    if (s <= 2.0f) {
        fGlossiness = 0.0f;
        return;
    }
    fGlossiness = std::clamp((std::log2(s) - 1.0f) * 1.3f / 10.0f, 0.0f, 1.0f);
}

void Material::SetGlossinessFromShininessOrRoughness(float value, bool isShininess)
{
    if (isShininess) {
        SetGlossinessFromShininess(std::max(value, 0.0f));
        return;
    }
    // Roughness is turned into a shininess first and takes the same path: 0.5 becomes 64 and then
    // glossiness 0.65, while 1 becomes 0 and ends at glossiness 0.
    SetGlossinessFromShininess((1.0f - std::clamp(value, 0.0f, 1.0f)) * 128.0f);
}

// Translated on each call, so the texts follow the language installed at that moment.
QStringList Material::GetRoughnessUITypeNames()
{
    return {QCoreApplication::translate("Material", "Intensity"), QCoreApplication::translate("Material", "Map")};
}

// Stores the type as given and clamps only the table index: type 12 stays 12 but gets the values
// of row 7. The red, green and blue channels are kept, while the alpha and the listed shading
// values are replaced.
void Material::SetMaterialType(int type)
{
    iMaterialType = type;
    const TypePreset& preset = kTypePresets[std::clamp(type, 0, 7)];
    fGlossiness = preset.glossiness;
    fReflectionIntensity = preset.reflection;
    fIOR = preset.ior;
    fMetalness = preset.metalness;
    bUseMetalnessRoughnessPBR = preset.pbr;
    fFrontColorMult = preset.frontMult;
    fSideColorMult = preset.sideMult;
    fFogColorMult = 1.0f;
    v4Color.w = preset.alpha;
}

// A type outside the table is shown at position 7. SetMaterialTypeByUIIndex falls back to type 3,
// which stands at that same position.
int Material::GetMaterialTypeUIIndex() const
{
    return iMaterialType >= 0 && iMaterialType <= 7 ? kTypeToUIIndex[iMaterialType] : 7;
}

void Material::SetMaterialTypeByUIIndex(int position)
{
    SetMaterialType(position >= 0 && position <= 7 ? kUIIndexToType[position] : 3);
}

QStringList Material::GetMaterialTypeNames()
{
    return {QStringLiteral("Fabric_Matte"),  QStringLiteral("Fabric_Shiny"), QStringLiteral("Fabric_Silk/Satin"),
            QStringLiteral("Fabric_Velvet"), QStringLiteral("Glass"),        QStringLiteral("Leather"),
            QStringLiteral("Metal"),         QStringLiteral("Plastic")};
}

// Modes 0 and 2 use only the last component, as the alpha, and keep the blend colour. Other modes
// store all four components as the blend colour and keep the alpha.
void Material::SetOpaqueMode(int mode, uint32_t source, uint32_t destination, const vec4& values)
{
    enOpaqueMode = mode;
    uiBlendFuncSrc = source;
    uiBlendFuncDst = destination;
    if (mode == 0 || mode == 2)
        v4Color.w = values.w;
    else
        v4BlendColor = values;
}

// A single transparent texture decides the answer before the mode is looked at. Otherwise modes 0
// and 2 read the alpha in opposite directions, and modes 1 and 3 do the same with the blend
// colour. The margin of 0.01 lets nearly opaque values count as opaque: in mode 0 an alpha of
// 0.995 does.
bool Material::IsTransparent() const
{
    for (const Texture* texture : textures) {
        if (texture != nullptr && texture->HasTransparency())
            return true;
    }
    const vec4& b = v4BlendColor;
    switch (enOpaqueMode) {
    case 0: return v4Color.w <= 0.99f;
    case 1: return b.x >= 0.01f || b.y >= 0.01f || b.z >= 0.01f;
    case 2: return v4Color.w >= 0.01f;
    case 3: return b.x <= 0.99f || b.y <= 0.99f || b.z <= 0.99f;
    default: kqAssert(false, "Source/Ingredient/Material", __LINE__); return false;
    }
}

// Compares exactly, so in mode 0 an alpha of 0.001 is not fully transparent. Modes other than 0
// and 2 answer false, and textures are not consulted.
bool Material::IsFullyTransparent() const
{
    if (enOpaqueMode == 0)
        return v4Color.w == 0.0f;
    if (enOpaqueMode == 2)
        return v4Color.w == 1.0f;
    return false;
}

// Without a roughness map the neutral factor 1 is returned, which corresponds to the 50 percent
// reported by the next method.
float Material::GetRoughnessMapIntensity() const
{
    const Texture* roughness = FindTextureByType(11);
    return roughness != nullptr ? roughness->GetIntensity() : 1.0f;
}

int Material::GetRoughnessMapIntensityPercent() const
{
    const Texture* roughness = FindTextureByType(11);
    if (roughness == nullptr)
        return 50;
    const float a = roughness->GetIntensity();
    // The scale has two straight parts that meet at 50: intensities 0 to 1 cover 0 to 50 percent,
    // and 1 to 10 cover 50 to 100. An intensity of 4 gives b = 1/3 and thus 67.
    if (a <= 1.0f)
        return static_cast<int>(std::lround(a * 50.0f));
    const float b = (a - 1.0f) / 9.0f;
    return static_cast<int>(std::lround((1.0f - b) * 50.0f + b * 100.0f));
}

// The reverse of the scale above: 25 gives 0.5, 75 gives 0.5 + 5 = 5.5 and 100 gives 10. Without a
// roughness map the value is dropped, since the texture is where it would be stored.
void Material::SetRoughnessMapIntensityPercent(int percent)
{
    Texture* roughness = FindTextureByType(11);
    if (roughness == nullptr)
        return;
    const float p = static_cast<float>(percent);
    if (percent <= 50) {
        roughness->SetIntensity(p / 50.0f);
        return;
    }
    const float x = (p - 50.0f) / 50.0f;
    roughness->SetIntensity((1.0f - x) + 10.0f * x);
}

// Types 3 and 12 share unit 2, so one of them at a time can be bound there. A type without a unit
// gives -1, which a caller has to check before using it as an index.
int GetTextureUnitForType(int type)
{
    switch (type) {
    case 0: return 0;
    case 11: return 1;
    case 3:
    case 12: return 2;
    case 4: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return -1;
    }
}

// A texture of type 6 wins over the base texture. The search for the base does not stop at the
// first hit, so the last one of type 0 is returned, or null if there is none.
Texture* Material::GetDrawingTexture() const
{
    if (Texture* opacity = FindTextureByType(6))
        return opacity;
    Texture* base = nullptr;
    for (Texture* texture : textures) {
        if (texture != nullptr && texture->GetTextureType() == 0)
            base = texture;
    }
    return base;
}

} // namespace Quilvane
