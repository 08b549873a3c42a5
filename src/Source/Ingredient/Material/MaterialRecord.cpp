// The material's value-map record and its older byte form, with the records
// of its textures.

#include "Source/Ingredient/Material/Material.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include <QFileInfo>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/MaterialRecordVersions.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// The shares of the base colour that older renderers kept as ambient and
// diffuse colours; the record still carries both for older readers.
constexpr float kAmbientShare = 0.25713187f;
constexpr float kDiffuseShare = 0.81960785f;
// The inverse of the diffuse share: older forms keep only the diffuse colour.
constexpr float kDiffuseToBase = 1.2248803f;
// The name that ColorRecord stores when its caller gives none, as Save does for the ambient,
// diffuse and emission colours.
const QString kNoColorName = QStringLiteral("(None)");

// The texture type that decides the roughness UI type when a record has none of its own. It has to
// stay equal to kRoughness in MaterialTextures.cpp.
constexpr int kRoughnessKind = 11;

// A texture's byte record after its file name: kind, two wraps, two
// filters, border colour, translation, size and angle.
constexpr uint64_t kTextureFieldBytes = 5 * 4 + 16 + 8 + 8 + 4;
// Comes to 60 bytes: 56 for the fields above and 4 for the file name at its smallest.
// ReadLegacyBytes checks the stored count against it, so a count of 1000 needs 60000 bytes left in
// the stream.
constexpr uint64_t kMinTextureBytes = 4 + kTextureFieldBytes;

// std::clamp hands a NaN back unchanged, so callers check that the value is finite first.
float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Builds the nested record that ReadColorRecord takes apart. That reader returns the colour only;
// Load fetches the name of the base colour itself.
KqVariantMap ColorRecord(const vec4& color, const QString& name = kNoColorName)
{
    KqVariantMap map;
    SetValueMapString(map, "qsName", name);
    KqVariantMapInsert(map, "v4Color", KqVariantFromVec4(color));
    return map;
}

// The colour of a colour record under the key; false when absent or unusable.
bool ReadColorRecord(const KqVariantMap& map, const std::string& key, vec4& color)
{
    // Reads into locals, so the caller's colour stays as it was on false. Load counts on this when
    // it falls back from the nested record to the plain vector and then to its own default.
    KqVariantMap record;
    vec4 read;
    if (!KqVariantMapGetMap(map, key, record) || !KqVariantMapGetVec4(record, "v4Color", read) || !IsFinite(read))
        return false;
    color = read;
    return true;
}

// Leaves out untouched when the key is missing or the number is infinite or NaN. Load passes
// members straight in, so such a key keeps the material's current value.
bool ReadFinite(const KqVariantMap& map, const std::string& key, float& out)
{
    float read = 0.0f;
    if (!KqVariantMapGetFloat(map, key, read) || !std::isfinite(read))
        return false;
    out = read;
    return true;
}

// The same rule as ReadFinite for four components: the vector is taken whole or not at all.
bool ReadFiniteVec4(const KqVariantMap& map, const std::string& key, vec4& out)
{
    vec4 read;
    if (!KqVariantMapGetVec4(map, key, read) || !IsFinite(read))
        return false;
    out = read;
    return true;
}

// Textures read for a material, owned until the material takes them.
using ReadTextures = std::vector<std::unique_ptr<Texture>>;

// The images beside the file being read win over the stored paths: a packed
// file brings its own copies, and the stored folder may be another
// machine's. The texture has read its record; only its picture moves.
void PreferReadersFolder(Texture& texture, const QString& folder)
{
    const QString found = FindFileInFolder(folder, texture.GetFilePath());
    // Nothing changes when the folder has no such file, or when the image already comes from it;
    // the second test spares reading the same file again.
    if (found.isEmpty() || (texture.GetImage() != nullptr && texture.GetImage()->GetFileName() == found))
        return;
    texture.SetImageFromFile(found, QString(), QString());
}

// A texture keeps a count of its image; the material takes it only with one.
// The kept ones go into the Library's texture list and the material's list.
void TakeTextures(Material& material, ReadTextures& read, const QString& folder)
{
    for (std::unique_ptr<Texture>& texture : read) {
        // Runs before the image test, so a texture whose stored path led nowhere can still get its
        // picture from the reader's folder and be kept.
        PreferReadersFolder(*texture, folder);
        if (texture->GetImage() == nullptr) {
            qCWarning(lcModel, "Texture dropped, image file not found: %s", qUtf8Printable(texture->GetFilePath()));
            continue;
        }
        // Ownership leaves the unique_ptr here. Without the release, the clear below would delete
        // a texture that the Library's and the material's lists still point to.
        Texture* kept = texture.release();
        Library::GetInstance()->AppendTexture(kept);
        material.AppendTexture(kept);
    }
    // Deletes the textures dropped above; the entries of the kept ones are null by now.
    read.clear();
}

// Stops at the first value that can't be read. The values before it are already written, so
// callers give up the whole record on false.
bool ReadFloats(FILE* file, float* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!ReadStreamRawFloat(file, values[i]))
            return false;
    }
    return true;
}

// Count textures in the texture's own older layout (binary: its second,
// always-binary mode). False when one ends early.
bool ReadTextureRecords(FILE* file, const QString& folder, int version, bool binary, uint64_t count, ReadTextures& read)
{
    for (uint64_t i = 0; i < count; ++i) {
        auto texture = std::make_unique<Texture>();
        const bool whole =
            binary ? texture->ReadBinaryRecord(file, folder) : texture->ReadRecord(file, folder, version);
        // The unfinished texture is deleted with its unique_ptr, while those read before it stay
        // in the list. Both callers pass a local list and return false, so these go too.
        if (!whole)
            return false;
        read.push_back(std::move(texture));
    }
    return true;
}

// The normal-map and desaturation block of the newer byte records.
struct LegacyEffects {
    float shininess = 0.0f;
    // The blend pair that ReadLegacyText also starts with, and puts back for files older than
    // kGarmentMaterialOpacityVersion.
    uint32_t blendSource = 770;
    uint32_t blendDestination = 771;
    vec4 blendColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t opaqueMode = 0;
    // Set only by ReadLegacyBytes, once the five values below are read. The text form leaves it
    // false, and ApplyLegacy then doesn't touch the desaturation, the shadow values or the normal
    // map.
    bool present = false;
    float desaturated = 0.0f;
    int32_t normalIntensity = 0;
    int32_t shadowIntensity = 0;
    int32_t shadowGray = 0;
    // Read by ApplyBumpMode: 0 for no normal intensity, 1 for a generated normal map, other values
    // for a normal texture in the list if there is one.
    float bumpMode = 1.0f;
};

// The older byte form; every optional block when full is set.
bool ReadLegacyBytes(FILE* file, const QString& folder, int version, bool full, vec4& diffuse, ReadTextures& textures,
                     LegacyEffects& effects)
{
    // 32 floats, of which only 8 to 11, the diffuse colour, are used. The others are read to bring
    // the stream to the shininess. The text form has the diffuse colour at the same places.
    float head[4 * 8];
    if (!ReadFloats(file, head, 4 * 8))
        return false;
    float blendColor[4];
    // The 4 bytes skipped after the shininess stand where the text form has v[33], which is not
    // used there either.
    if (!ReadStreamRawFloat(file, effects.shininess) || !SkipStreamBytes(file, 4) ||
        !ReadStreamUInt32(file, effects.blendSource) || !ReadStreamUInt32(file, effects.blendDestination) ||
        !ReadFloats(file, blendColor, 4) || !ReadStreamInt32(file, effects.opaqueMode))
        return false;
    effects.blendColor = vec4(blendColor[0], blendColor[1], blendColor[2], blendColor[3]);
    // These 24 bytes aren't used, but the stream has to pass them, or the texture count would be
    // taken from their first bytes.
    if ((full || version >= kGarmentMaterialColorVersion) && !SkipStreamBytes(file, 12 + 12))
        return false;
    uint32_t count = 0;
    // The count is checked against what the stream still holds before any texture is made, so a
    // damaged count fails here and not after a long loop.
    if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, kMinTextureBytes))
        return false;
    ReadTextures read;
    if (!ReadTextureRecords(file, folder, version, full, count, read))
        return false;
    // Files older than this version end after the textures. For them present stays false and the
    // other effects keep their start values.
    if (full || version >= kGarmentMaterialRenderVersion) {
        if (!ReadStreamRawFloat(file, effects.desaturated) || !ReadStreamInt32(file, effects.normalIntensity) ||
            !ReadStreamInt32(file, effects.shadowIntensity) || !ReadStreamInt32(file, effects.shadowGray) ||
            !ReadStreamRawFloat(file, effects.bumpMode))
            return false;
        effects.present = true;
    }
    // The colour and the textures are handed over only when the whole record has been read. The
    // effects may be partly filled on false, so callers must not use them then.
    diffuse = vec4(head[8], head[9], head[10], head[11]);
    textures = std::move(read);
    return true;
}

// The older text form (file versions up to 49): one "Material:" line of 41
// values, a "TextureCount:" line and that many texture records in text.
bool ReadLegacyText(FILE* file, const QString& folder, int version, vec4& diffuse, ReadTextures& textures,
                    LegacyEffects& effects)
{
    float v[34] = {};
    int blendSource = 770;
    int blendDestination = 771;
    float blend[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int opaqueMode = 0;
    // The pointers follow the format by position: 34 floats, two integers, four floats and one
    // integer make the 41 values tested below. A change to one list needs the same change to the
    // other and to that number.
    const int read = ScanStreamText(
        file,
        "Material: %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f "
        "%f %f %d %d %f %f %f %f %d\n",
        {&v[0],     &v[1],     &v[2],     &v[3],     &v[4],      &v[5],  &v[6],  &v[7],        &v[8],
         &v[9],     &v[10],    &v[11],    &v[12],    &v[13],     &v[14], &v[15], &v[16],       &v[17],
         &v[18],    &v[19],    &v[20],    &v[21],    &v[22],     &v[23], &v[24], &v[25],       &v[26],
         &v[27],    &v[28],    &v[29],    &v[30],    &v[31],     &v[32], &v[33], &blendSource, &blendDestination,
         &blend[0], &blend[1], &blend[2], &blend[3], &opaqueMode});
    if (read != 41)
        return false;
    // Needed only for the grey test below. Ambient 0.4 with diffuse 0.65 in all three channels
    // becomes diffuse 0.85, which ApplyLegacy turns into 0.85 * 1.2248803, about 1.04, and clamps
    // to 1. The comparison is exact, so a grey slightly off keeps its own value.
    const vec3 ambient(v[0], v[1], v[2]);
    diffuse = vec4(v[8], v[9], v[10], v[11]);
    effects.shininess = v[32];
    effects.blendSource = static_cast<uint32_t>(blendSource);
    effects.blendDestination = static_cast<uint32_t>(blendDestination);
    effects.blendColor = vec4(blend[0], blend[1], blend[2], blend[3]);
    effects.opaqueMode = opaqueMode;
    // The oldest files kept the opacity in the blend colour.
    if (version < kGarmentMaterialOpacityVersion) {
        // The opacity has to be copied before the blend colour's w is reset. With a blend colour w
        // of 0.3 the diffuse colour gets 0.3 and the blend colour ends with 1.
        diffuse.w = effects.blendColor.w;
        effects.blendColor.w = 1.0f;
        effects.blendSource = 770;
        effects.blendDestination = 771;
    }
    // The default grey of those versions was darker than the later one.
    if (version < kGarmentMaterialGreyVersion && ambient.x == 0.4f && ambient.y == 0.4f && ambient.z == 0.4f &&
        diffuse.x == 0.65f && diffuse.y == 0.65f && diffuse.z == 0.65f)
        diffuse = vec4(0.85f, 0.85f, 0.85f, diffuse.w);
    int count = 0;
    // The line itself must be there, but a count of zero or below is accepted and gives a material
    // without textures.
    if (ScanStreamText(file, "TextureCount: %d\n", {&count}) != 1)
        return false;
    // A texture line holds at least a quoted name and fourteen numbers.
    if (count > 0 && !StreamCanHold(file, static_cast<uint32_t>(count), 30u))
        return false;
    ReadTextures texts;
    if (count > 0 && !ReadTextureRecords(file, folder, version, false, static_cast<uint64_t>(count), texts))
        return false;
    textures = std::move(texts);
    return true;
}

} // namespace

// Writes the one colour in several forms: as base colour, and scaled down as ambient and diffuse.
// A base red of 0.5 gives an ambient red of about 0.129 and a diffuse red of about 0.410; the
// alpha is not scaled. Load reads the keys back by name, so a renamed key needs the same change
// there.
void Material::Save(KqVariantMap& map)
{
    const vec3 rgb(v4Color.x, v4Color.y, v4Color.z);
    const vec4 ambient(rgb.x * kAmbientShare, rgb.y * kAmbientShare, rgb.z * kAmbientShare, v4Color.w);
    const vec4 diffuse(rgb.x * kDiffuseShare, rgb.y * kDiffuseShare, rgb.z * kDiffuseShare, v4Color.w);
    // Load rebuilds the colour from ambient and diffuse when it finds kMaterialRecordFirstVersion
    // or no version at all. This number makes it keep the base colour as read.
    KqVariantMapInsert(map, "iVersion", KqVariantFromInt(kMaterialRecordBaseColorVersion));
    KqVariantMapInsert(map, "v3BaseColor", KqVariantFromVec3(rgb));
    KqVariantMapInsert(map, "v4Ambient", KqVariantFromVec4(ambient));
    KqVariantMapInsert(map, "v4Diffuse", KqVariantFromVec4(diffuse));
    KqVariantMapInsert(map, "v4Emission", KqVariantFromVec4(vec4(0.0f, 0.0f, 0.0f, 1.0f)));
    KqVariantMapInsert(map, "mapAmbientColor", KqVariantFromMap(ColorRecord(ambient)));
    KqVariantMapInsert(map, "mapDiffuseColor", KqVariantFromMap(ColorRecord(diffuse)));
    KqVariantMapInsert(map, "mapEmissionColor", KqVariantFromMap(ColorRecord(vec4(0.0f, 0.0f, 0.0f, 1.0f))));
    KqVariantMapInsert(map, "v4Specular",
                       KqVariantFromVec4(vec4(GetSpecularColor().x, GetSpecularColor().y, GetSpecularColor().z, 1.0f)));
    KqVariantMapInsert(map, "iMaterialType", KqVariantFromInt(iMaterialType));
    // Load reads the shininess first and lets the glossiness replace it, so the second value
    // counts when both are there.
    KqVariantMapInsert(map, "fShininess", KqVariantFromFloat(GetShininess()));
    KqVariantMapInsert(map, "fGlossiness", KqVariantFromFloat(fGlossiness));
    // Has to agree with fMetalness: Load sets the metalness to 0 when it finds false here,
    // whatever fMetalness says.
    KqVariantMapInsert(map, "bMetal", KqVariantFromBool(fMetalness != 0.0f));
    KqVariantMapInsert(map, "fMetalness", KqVariantFromFloat(fMetalness));
    KqVariantMapInsert(map, "fEnvironmentLightIntensity", KqVariantFromFloat(fEnvironmentLightIntensity));
    KqVariantMapInsert(map, "fCameraLightIntensity", KqVariantFromFloat(fCameraLightIntensity));
    KqVariantMapInsert(map, "iRoughnessUIType", KqVariantFromInt(iRoughnessUIType));
    KqVariantMapInsert(map, "fIOR", KqVariantFromFloat(fIOR));
    KqVariantMapInsert(map, "fReflectionIntensity", KqVariantFromFloat(fReflectionIntensity));
    KqVariantMapInsert(map, "fFrontColorMult", KqVariantFromFloat(fFrontColorMult));
    KqVariantMapInsert(map, "fSideColorMult", KqVariantFromFloat(fSideColorMult));
    KqVariantMapInsert(map, "fFogColorMult", KqVariantFromFloat(fFogColorMult));
    KqVariantMapInsert(map, "v3ReflectionColor", KqVariantFromVec3(GetReflectionColor()));
    KqVariantMapInsert(map, "uiBlendFuncSrc", KqVariantFromUInt(uiBlendFuncSrc));
    KqVariantMapInsert(map, "uiBlendFuncDst", KqVariantFromUInt(uiBlendFuncDst));
    KqVariantMapInsert(map, "v4BlendColor", KqVariantFromVec4(v4BlendColor));
    KqVariantMapInsert(map, "enOpaqueMode", KqVariantFromInt(enOpaqueMode));
    KqVariantMapInsert(map, "mapBaseColor", KqVariantFromMap(ColorRecord(v4Color, colorName)));
    // The shares used above go into the record. Load uses them, when present, in its test for
    // records of the first version.
    KqVariantMapInsert(map, "fAmbientIntensity", KqVariantFromFloat(kAmbientShare));
    KqVariantMapInsert(map, "fDiffuseIntensity", KqVariantFromFloat(kDiffuseShare));
    KqVariantMapInsert(map, "fZero", KqVariantFromFloat(0.0f));
    KqVariantMapInsert(map, "bUseMetalnessRoughnessPBR", KqVariantFromBool(bUseMetalnessRoughnessPBR));
    // When the list isn't written its key is absent, and Load then leaves the textures the
    // material already has.
    if (Library::GetInstance()->IsMaterialTextureListWritten()) {
        KqVariantArray list;
        for (Texture* texture : textures) {
            KqVariantMap record;
            texture->Save(record);
            KqVariantArrayAppendIfSet(list, KqVariantFromMap(record));
        }
        KqVariantMapInsert(map, "listTexture", KqVariantFromList(list));
    }
    // A flag kept as a float. Load takes exactly 1 as on and other values as off.
    KqVariantMapInsert(map, "fDesaturated", KqVariantFromFloat(bDesaturated ? 1.0f : 0.0f));
    KqVariantMapInsert(map, "iNormalIntensityInPercentage", KqVariantFromInt(iNormalIntensityInPercentage));
    KqVariantMapInsert(map, "iShadowIntensity", KqVariantFromInt(iShadowIntensity));
    KqVariantMapInsert(map, "iShadowGray", KqVariantFromInt(iShadowGray));
    // Modes 1 and 2 keep their number and other modes become 0, for which ApplyBumpMode sets the
    // normal intensity to 0.
    KqVariantMapInsert(map, "fBumpMode",
                       KqVariantFromFloat(NormalMapMode == 1   ? 1.0f
                                          : NormalMapMode == 2 ? 2.0f
                                                               : 0.0f));
}

// Reads the record over the material's present state, so most keys that are missing leave their
// member alone. The order matters: the textures come before the desaturation, the bump mode and
// the roughness UI type, which all look for a texture in the list. The version argument is not
// used; the record's own "iVersion" decides how the colour is read.
void Material::Load(const KqVariantMap& map, const QString& folder, int /*version*/)
{
    int recordVersion = kMaterialRecordFirstVersion;
    KqVariantMapGetInt(map, "iVersion", recordVersion);
    vec4 ambient(0.0f, 0.0f, 0.0f, 1.0f);
    vec4 diffuse(0.0f, 0.0f, 0.0f, 1.0f);
    // The nested record goes before the plain vector; if neither can be used, black with alpha 1
    // stays.
    if (!ReadColorRecord(map, "mapAmbientColor", ambient))
        ReadFiniteVec4(map, "v4Ambient", ambient);
    if (!ReadColorRecord(map, "mapDiffuseColor", diffuse))
        ReadFiniteVec4(map, "v4Diffuse", diffuse);

    float value = 0.0f;
    // For records without a glossiness of their own; an "fGlossiness" read next replaces the
    // converted value.
    if (KqVariantMapGetFloat(map, "fShininess", value))
        SetGlossinessFromShininess(value);
    ReadFinite(map, "fGlossiness", fGlossiness);
    fGlossiness = std::clamp(fGlossiness, 0.0f, 1.0f);
    KqVariantMapGetInt(map, "iMaterialType", iMaterialType);
    ReadFinite(map, "fMetalness", fMetalness);
    // Starts as true so that a missing key leaves the metalness alone. Only a stored false clears
    // it: fMetalness 0.6 with bMetal false ends as 0.
    bool metal = true;
    if (KqVariantMapGetBool(map, "bMetal", metal) && !metal)
        fMetalness = 0.0f;
    ReadFinite(map, "fEnvironmentLightIntensity", fEnvironmentLightIntensity);
    ReadFinite(map, "fCameraLightIntensity", fCameraLightIntensity);
    const bool hasRoughnessUIType = KqVariantMapGetInt(map, "iRoughnessUIType", iRoughnessUIType);
    ReadFinite(map, "fIOR", fIOR);
    // The fallback passes iMaterialType on, so the type has to be read before this point.
    if (!ReadFinite(map, "fReflectionIntensity", fReflectionIntensity))
        SetMaterialType(iMaterialType);
    // Reset first: a record without the key gives true, whatever the material had before.
    bUseMetalnessRoughnessPBR = true;
    KqVariantMapGetBool(map, "bUseMetalnessRoughnessPBR", bUseMetalnessRoughnessPBR);
    ReadFinite(map, "fFrontColorMult", fFrontColorMult);
    ReadFinite(map, "fSideColorMult", fSideColorMult);
    ReadFinite(map, "fFogColorMult", fFogColorMult);
    KqVariantMapGetUInt(map, "uiBlendFuncSrc", uiBlendFuncSrc);
    KqVariantMapGetUInt(map, "uiBlendFuncDst", uiBlendFuncDst);
    ReadFiniteVec4(map, "v4BlendColor", v4BlendColor);
    int opaqueMode = enOpaqueMode;
    // An opaque mode outside the four known ones is refused.
    if (KqVariantMapGetInt(map, "enOpaqueMode", opaqueMode) && opaqueMode >= 0 && opaqueMode <= 3)
        enOpaqueMode = opaqueMode;

    // Starts from the present colour. The nested record goes before "v3BaseColor", which has no
    // alpha and so keeps the present one. The name is looked up on its own, so it can be taken
    // even when the colour beside it is unusable.
    vec4 base = v4Color;
    KqVariantMap baseRecord;
    if (KqVariantMapGetMap(map, "mapBaseColor", baseRecord))
        GetValueMapString(baseRecord, "qsName", colorName);
    if (!ReadColorRecord(map, "mapBaseColor", base)) {
        vec3 rgb;
        if (KqVariantMapGetVec3(map, "v3BaseColor", rgb) && IsFinite(rgb))
            base = vec4(rgb.x, rgb.y, rgb.z, base.w);
    }
    v4Color = base;

    KqVariantArray list;
    if (KqVariantMapGetList(map, "listTexture", list)) {
        // Only a record with a list empties the old one. Entries that aren't maps are skipped, and
        // the rest are taken in the record's order.
        ClearTextureList();
        for (const KqVariant& item : list) {
            KqVariantMap record;
            if (item.Kind() != KQVARIANT_MAP || !item.toMap(record))
                continue;
            ReadTextures read;
            // A list of one, so that each texture goes through TakeTextures with its folder
            // search, image test and handover to the Library.
            read.push_back(std::make_unique<Texture>(record, folder));
            TakeTextures(*this, read, folder);
        }
    }

    // The older key holds tenths of the percentage, so 7 becomes 70. The product is made in 64
    // bits, as 300000000 * 10 doesn't fit in 32, and is then clamped. The percentage key is read
    // afterwards and wins when both are present.
    int normalIntensity = 0;
    if (KqVariantMapGetInt(map, "iNormalIntensity", normalIntensity))
        iNormalIntensityInPercentage =
            static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(normalIntensity) * 10, INT32_MIN, INT32_MAX));
    KqVariantMapGetInt(map, "iNormalIntensityInPercentage", iNormalIntensityInPercentage);
    // Both shadow values have to be in place before the desaturation below, which passes them on
    // to the base-colour texture.
    KqVariantMapGetInt(map, "iShadowIntensity", iShadowIntensity);
    KqVariantMapGetInt(map, "iShadowGray", iShadowGray);
    float desaturated = 0.0f;
    if (KqVariantMapGetFloat(map, "fDesaturated", desaturated)) {
        if (desaturated == 1.0f)
            ApplyTextureColorChange(255, 255, 255, iShadowIntensity, iShadowGray);
        else
            bDesaturated = false;
    }
    float bumpMode = 0.0f;
    // Comes after the textures and the intensity, because ApplyBumpMode searches the list for a
    // normal texture and uses the percentage.
    if (KqVariantMapGetFloat(map, "fBumpMode", bumpMode))
        ApplyBumpMode(bumpMode, true);

    // Records from before the record version kept the colour only as the
    // ambient and diffuse colours.
    if (recordVersion == kMaterialRecordFirstVersion) {
        float a = kAmbientShare;
        float d = kDiffuseShare;
        KqVariantMapGetFloat(map, "fAmbientIntensity", a);
        KqVariantMapGetFloat(map, "fDiffuseIntensity", d);
        const float c[3] = {v4Color.x, v4Color.y, v4Color.z};
        const float ac[3] = {ambient.x, ambient.y, ambient.z};
        const float dc[3] = {diffuse.x, diffuse.y, diffuse.z};
        // Tests whether ambient and diffuse are both plain shares of the colour held now, within
        // 0.005. A channel of 0.5 matches ambient 0.1286 and diffuse 0.4098, and the base is then
        // made from the diffuse alone. If one channel fails, the two are added: ambient 0.2 and
        // diffuse 0.5 give 0.7.
        bool matches = true;
        for (int i = 0; i < 3; ++i)
            matches = matches && std::fabs(ac[i] - c[i] * a) < 0.005f && std::fabs(dc[i] - c[i] * d) < 0.005f;
        vec3 rgb;
        if (matches)
            rgb = vec3(dc[0] * kDiffuseToBase, dc[1] * kDiffuseToBase, dc[2] * kDiffuseToBase);
        else
            rgb = vec3(ac[0] + dc[0], ac[1] + dc[1], ac[2] + dc[2]);
        // The clamp is needed even for a plain white: 0.81960785 * 1.2248803 is about 1.0039. A
        // NaN in either colour fails the match and then this test, so the material keeps its
        // colour.
        if (IsFinite(rgb) && std::isfinite(diffuse.w))
            v4Color = vec4(Clamp01(rgb.x), Clamp01(rgb.y), Clamp01(rgb.z), Clamp01(diffuse.w));
    }
    // Has to wait until the texture list is final: a roughness texture gives 1, none gives 0.
    if (!hasRoughnessUIType)
        iRoughnessUIType = FindTextureByType(kRoughnessKind) != nullptr ? 1 : 0;
}

namespace {

// Puts a record that was read in full into the material, for all three older readers. It can't
// fail, so a reader has to finish its own checks before the call.
void ApplyLegacy(Material& material, const vec4& diffuse, ReadTextures& read, const LegacyEffects& effects,
                 const QString& folder, bool generateFlatNormalMap)
{
    // A colour that is no number keeps the material's own.
    if (IsFinite(diffuse)) {
        // The three colour channels are scaled from diffuse to base, so 0.4 becomes about 0.49;
        // the alpha is only clamped.
        material.SetColor(vec4(Clamp01(diffuse.x * kDiffuseToBase), Clamp01(diffuse.y * kDiffuseToBase),
                               Clamp01(diffuse.z * kDiffuseToBase), Clamp01(diffuse.w)));
    }
    material.SetGlossinessFromShininess(effects.shininess);
    // An opaque mode outside the four known ones keeps the material's own.
    const int mode = effects.opaqueMode >= 0 && effects.opaqueMode <= 3 ? effects.opaqueMode : material.GetOpaqueMode();
    // The blend colour is kept in every mode; the alpha modes keep the
    // colour's alpha.
    if (IsFinite(effects.blendColor))
        material.SetOpaqueMode(1, effects.blendSource, effects.blendDestination, effects.blendColor);
    // Modes 0 and 2 are given black with the material's opacity, so the colour has to be set
    // before this. The other modes pass on the blend colour the material holds after the call
    // above.
    if (mode == 0 || mode == 2)
        material.SetOpaqueMode(mode, effects.blendSource, effects.blendDestination,
                               vec4(0.0f, 0.0f, 0.0f, material.GetOpacity()));
    else
        material.SetOpaqueMode(mode, effects.blendSource, effects.blendDestination, material.GetBlendColor());
    // The old list goes first and the new textures come in before the effects and the roughness
    // test, since both search the material's list.
    material.ClearTextureList();
    TakeTextures(material, read, folder);
    if (effects.present) {
        material.ApplyLegacyEffects(effects.desaturated, effects.normalIntensity, effects.shadowIntensity,
                                    effects.shadowGray, effects.bumpMode, generateFlatNormalMap);
    }
    material.SetRoughnessUIType(material.FindTextureByType(kRoughnessKind) != nullptr ? 1 : 0);
}

} // namespace

// The intensity and the shadow values are set before the two calls that use them. The desaturation
// goes before the bump mode, which may generate a normal map from the base-colour texture.
void Material::ApplyLegacyEffects(float desaturated, int32_t normalIntensity, int32_t shadowIntensity,
                                  int32_t shadowGray, float bumpMode, bool generateFlatNormalMap)
{
    // The intensity is stored in tenths of the percentage.
    iNormalIntensityInPercentage =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(normalIntensity) * 10, INT32_MIN, INT32_MAX));
    iShadowIntensity = shadowIntensity;
    iShadowGray = shadowGray;
    if (desaturated == 1.0f)
        ApplyTextureColorChange(255, 255, 255, iShadowIntensity, iShadowGray);
    else
        bDesaturated = false;
    ApplyBumpMode(bumpMode, generateFlatNormalMap);
}

// Turns the stored number into NormalMapMode. Values other than 0 and 1 mean a normal texture of
// its own; when the list has none, the mode falls back to 1 and a map is generated.
void Material::ApplyBumpMode(float bumpMode, bool generateFlatNormalMap)
{
    if (bumpMode == 0.0f) {
        iNormalIntensityInPercentage = 0;
        NormalMapMode = 1;
        // With mode 1 and 0 percent the call removes the normal textures of a material that has a
        // base-colour texture. Without the flag they stay in the list.
        if (generateFlatNormalMap)
            UpdateGeneratedNormalMap(0);
    } else if (bumpMode == 1.0f) {
        // The mode is set before the call, because UpdateGeneratedNormalMap tests it to decide
        // whether 0 percent removes the normal map.
        NormalMapMode = 1;
        UpdateGeneratedNormalMap(iNormalIntensityInPercentage);
    } else if (Texture* normal = FindTextureByType(4)) {
        NormalMapMode = 2;
        if (Image* image = normal->GetImage())
            image->SetNormalIntensity(iNormalIntensityInPercentage);
        // Kept so that SetNormalMapFromFile can load this file again after a change to the
        // generated map and back.
        SavedNormalMapPath = normal->GetFilePath();
    } else {
        NormalMapMode = 1;
        UpdateGeneratedNormalMap(iNormalIntensityInPercentage);
    }
}

namespace {

// The record of the stream version: the text form before the byte form.
bool ReadLegacyRecord(FILE* file, const QString& folder, int version, vec4& diffuse, ReadTextures& read,
                      LegacyEffects& effects)
{
    return version < kGarmentBinaryVersion ? ReadLegacyText(file, folder, version, diffuse, read, effects)
                                           : ReadLegacyBytes(file, folder, version, false, diffuse, read, effects);
}

} // namespace

// Reads over the present state: what the record doesn't carry keeps its value, unlike in
// LoadFromLegacyFile. On false the material is unchanged, but the stream has moved.
bool Material::ReadLegacy(FILE* file, const QString& folder, int version)
{
    vec4 diffuse;
    ReadTextures read;
    LegacyEffects effects;
    if (!ReadLegacyRecord(file, folder, version, diffuse, read, effects))
        return false;
    ApplyLegacy(*this, diffuse, read, effects, folder, true);
    return true;
}

bool Material::LoadFromLegacyFile(FILE* file, const QString& folder, int version)
{
    vec4 diffuse;
    ReadTextures read;
    LegacyEffects effects;
    // The whole record is read before the defaults replace anything, so a
    // record that ends early leaves the material as it was.
    if (!ReadLegacyRecord(file, folder, version, diffuse, read, effects))
        return false;
    // Must stand between reading and applying. Left out, values the record lacks would remain from
    // before; placed later, it would undo what was just read.
    Init();
    ApplyLegacy(*this, diffuse, read, effects, folder, true);
    return true;
}

// Asks for the full layout, so the optional blocks are read whatever the version, and the effects
// are present on success. The last argument of ApplyLegacy is false: a bump mode of 0 then sets
// the intensity to 0 without removing normal textures from the list.
bool Material::ReadLegacyBinary(FILE* file, const QString& folder)
{
    vec4 diffuse;
    ReadTextures read;
    LegacyEffects effects;
    if (!ReadLegacyBytes(file, folder, kGarmentBinaryVersion, true, diffuse, read, effects))
        return false;
    ApplyLegacy(*this, diffuse, read, effects, folder, false);
    return true;
}

} // namespace Quilvane
