// The texture's value-map record, its two older record forms and its MTL
// lines.

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"

namespace Quilvane {

namespace {

// The int of an enum key into the field; a value of another kind keeps the
// field (the value map prints its conversion line).
template <typename T>
void ReadEnumKey(const KqVariantMap& map, const std::string& key, T& field)
{
    // A key the record lacks leaves the field at the value the texture already holds, so older
    // maps load with the defaults in place.
    if (!KqVariantMapContains(map, key))
        return;
    // TextureType is only the carrier here: the wrap and filter keys pass through it too, and the
    // cast below turns the number into the field's own type.
    TextureType read = kTextureBaseColor;
    if (KqVariantMapFind(map, key).toEnum(read))
        field = static_cast<T>(read);
}

void ReadFiniteVec2(const KqVariantMap& map, const std::string& key, vec2& field)
{
    // Read into a local first, so that a vector with a NaN or infinite component leaves the field
    // untouched.
    vec2 read;
    if (KqVariantMapGetVec2(map, key, read) && IsFinite(read))
        field = read;
}

void WriteLine(FILE* file, const char* format, const QString& name)
{
    // The format must hold exactly one %s. The converted bytes live until the end of this
    // statement, long enough for the call.
    std::fprintf(file, format, ToLocal8Bit(name).constData());
}

} // namespace

void Texture::Save(KqVariantMap& map)
{
    // A texture without an image stores no file names at all, only its kind, placement and colour
    // settings.
    if (image != nullptr) {
        SetValueMapString(map, "qsFileName", image->GetFileName());
        SetValueMapString(map, "qsAIFileName", image->GetAIFileName());
        KqVariantMapInsert(map, "qsAIFilePageNo", KqVariantFromInt(static_cast<int>(image->GetAIFilePageNo())));
        KqVariantMapInsert(map, "enImageType", KqVariantFromInt(image->GetSourceKind()));
        // The unique name is stored only when the image reports its file name as duplicated; on
        // loading, a missing key leaves it empty.
        if (image->IsDuplicatedFileName())
            SetValueMapString(map, "qsUniqueFileName", image->GetUniqueFileName());
    }
    // The kind, wraps and filters are stored as plain ints; LoadFromMap takes them back through
    // ReadEnumKey.
    KqVariantMapInsert(map, "enType", KqVariantFromInt(enType));
    KqVariantMapInsert(map, "enWrapS", KqVariantFromInt(enWrapS));
    KqVariantMapInsert(map, "enWrapT", KqVariantFromInt(enWrapT));
    KqVariantMapInsert(map, "enMinFilter", KqVariantFromInt(enMinFilter));
    KqVariantMapInsert(map, "enMagFilter", KqVariantFromInt(enMagFilter));
    KqVariantMapInsert(map, "v4BorderColor", KqVariantFromVec4(v4BorderColor));
    KqVariantMapInsert(map, "v2Translation", KqVariantFromVec2(v2Translation));
    KqVariantMapInsert(map, "v2Size", KqVariantFromVec2(v2Size));
    KqVariantMapInsert(map, "fSignedAngle", KqVariantFromFloat(fSignedAngle));
    KqVariantMapInsert(map, "bColorInverted", KqVariantFromBool(bColorInverted));
    KqVariantMapInsert(map, "fIntensity", KqVariantFromFloat(fIntensity));
}

void Texture::LoadFromMap(const KqVariantMap& map, const QString& searchFolder)
{
    QString fileName;
    QString aiFileName;
    QString uniqueFileName;
    int pageNo = 1;
    GetValueMapString(map, "qsFileName", fileName);
    GetValueMapString(map, "qsAIFileName", aiFileName);
    KqVariantMapGetInt(map, "qsAIFilePageNo", pageNo);
    GetValueMapString(map, "qsUniqueFileName", uniqueFileName);

    // The AI file wins only when plug-in 2 is enabled. With "a.png" and "a.ai" both stored, the
    // source is "a.ai" with the plug-in and "a.png" without it.
    QString source = fileName;
    if (!aiFileName.isEmpty() && Library::GetInstance()->IsPlugInEnabled(2))
        source = aiFileName;
    // Set ahead of the image step, so that a source which attaches no image still records its
    // path.
    filePath = source;
    // Lower case makes "A.PDF" and "a.pdf" take the same branch below.
    const QString extension = GetFileExtension(source).toLower();
    // A vector-graphic source is rasterised elsewhere; it attaches no image.
    if (extension != QLatin1String("ai") && extension != QLatin1String("pdf"))
        SetImageFromFile(source, searchFolder, uniqueFileName);

    ReadEnumKey(map, "enType", enType);
    ReadEnumKey(map, "enWrapS", enWrapS);
    ReadEnumKey(map, "enWrapT", enWrapT);
    ReadEnumKey(map, "enMinFilter", enMinFilter);
    ReadEnumKey(map, "enMagFilter", enMagFilter);
    vec4 border;
    if (KqVariantMapGetVec4(map, "v4BorderColor", border) && IsFinite(border))
        v4BorderColor = border;
    ReadFiniteVec2(map, "v2Translation", v2Translation);
    // The size alone does not rebuild the scale matrix: only a record with
    // an angle carries a placement whose matrices are to follow it.
    ReadFiniteVec2(map, "v2Size", v2Size);
    float angle = 0.0f;
    if (KqVariantMapGetFiniteFloat(map, "fSignedAngle", angle, "Texture")) {
        // SetSize gets the size read just above, or the one the texture already held if the key
        // was missing or not finite. That is why v2Size has to be read before the angle.
        SetSize(v2Size);
        SetAngle(angle);
    }
    KqVariantMapGetBool(map, "bColorInverted", bColorInverted);
    KqVariantMapGetFiniteFloat(map, "fIntensity", fIntensity, "Texture");
    // Must come after the kind and the inversion flag are read: a stored specular kind clears the
    // flag, whatever the record said about it.
    ApplyLegacyKind();
}

// Replaces two older kinds by their present ones. The map, text and binary loaders all end with
// it, so none of them leaves either old kind in enType.
void Texture::ApplyLegacyKind()
{
    if (enType == kTextureLegacyBaseColor) {
        enType = kTextureBaseColor;
    } else if (enType == kTextureSpecular) {
        enType = kTextureGlossiness;
        bColorInverted = false;
    }
}

// The common end of the text and binary records. The caller must have set enType already, because
// the last step rewrites it. These records carry no unique file name, so an empty one is passed.
void Texture::FinishRecord(const QString& fileName, const QString& searchFolder, const vec2& size, float angle)
{
    SetSize(size);
    SetAngle(angle);
    filePath = fileName;
    SetImageFromFile(fileName, searchFolder, QString());
    ApplyLegacyKind();
}

// Chooses the form by version: from kGarmentBinaryVersion on the record is binary, before that a
// quoted file name followed by fourteen numbers as text. False means that the texture's fields are
// unchanged, though the stream has moved on.
bool Texture::ReadRecord(FILE* file, const QString& searchFolder, int version)
{
    if (version >= kGarmentBinaryVersion)
        return ReadBinaryRecord(file, searchFolder);
    QString fileName;
    if (!ReadQuotedString(file, fileName))
        return false;
    // The numbers are scanned into locals and copied to the fields only once the whole line has
    // been read.
    int kind = enType;
    int wrapS = enWrapS;
    int wrapT = enWrapT;
    int minFilter = enMinFilter;
    int magFilter = enMagFilter;
    vec4 border = v4BorderColor;
    vec2 translation = v2Translation;
    vec2 size = v2Size;
    float angle = fSignedAngle;
    const int read = ScanStreamText(file, "%d %d %d %d %d %f %f %f %f %f %f %f %f %f\n",
                                    {&kind, &wrapS, &wrapT, &minFilter, &magFilter, &border.x, &border.y, &border.z,
                                     &border.w, &translation.x, &translation.y, &size.x, &size.y, &angle});
    // Five ints, four border components, two for the translation, two for the size and the angle
    // make 14; a smaller count is a short or malformed line.
    if (read != 14)
        return false;
    enType = static_cast<TextureType>(kind);
    enWrapS = wrapS;
    enWrapT = wrapT;
    enMinFilter = minFilter;
    enMagFilter = magFilter;
    v4BorderColor = border;
    v2Translation = translation;
    FinishRecord(fileName, searchFolder, size, angle);
    return true;
}

// Reads the fields in the order in which WriteBinaryRecord puts them. The chain stops at the first
// failed read, so the stream is then left somewhere inside the record.
bool Texture::ReadBinaryRecord(FILE* file, const QString& searchFolder)
{
    QString fileName;
    int32_t kind = 0;
    int32_t wrapS = 0;
    int32_t wrapT = 0;
    int32_t minFilter = 0;
    int32_t magFilter = 0;
    float border[4] = {};
    vec2 translation;
    vec2 size;
    float angle = 0.0f;
    // Every field is read before any is taken: a short record changes
    // nothing.
    const bool whole = ReadLengthPrefixedString(file, fileName) && ReadStreamInt32(file, kind) &&
                       ReadStreamInt32(file, wrapS) && ReadStreamInt32(file, wrapT) &&
                       ReadStreamInt32(file, minFilter) && ReadStreamInt32(file, magFilter) &&
                       ReadStreamFloat(file, border[0]) && ReadStreamFloat(file, border[1]) &&
                       ReadStreamFloat(file, border[2]) && ReadStreamFloat(file, border[3]) &&
                       ReadStreamVec2(file, translation) && ReadStreamVec2(file, size) && ReadStreamFloat(file, angle);
    if (!whole)
        return false;
    enType = static_cast<TextureType>(kind);
    enWrapS = wrapS;
    enWrapT = wrapT;
    enMinFilter = minFilter;
    enMagFilter = magFilter;
    v4BorderColor = vec4(border[0], border[1], border[2], border[3]);
    v2Translation = translation;
    FinishRecord(fileName, searchFolder, size, angle);
    return true;
}

// Writes the name, five 32-bit ints and nine floats; any change of order must be made in
// ReadBinaryRecord too. Without an image an empty name keeps the layout intact. The inversion flag
// and the intensity are not part of this form. A false result can leave part of a record in the
// file.
bool Texture::WriteBinaryRecord(FILE* file) const
{
    return WriteLengthPrefixedString(file, image != nullptr ? image->GetFileName() : QString()) &&
           WriteStreamInt32(file, enType) && WriteStreamInt32(file, enWrapS) && WriteStreamInt32(file, enWrapT) &&
           WriteStreamInt32(file, enMinFilter) && WriteStreamInt32(file, enMagFilter) &&
           WriteStreamFloat(file, v4BorderColor.x) && WriteStreamFloat(file, v4BorderColor.y) &&
           WriteStreamFloat(file, v4BorderColor.z) && WriteStreamFloat(file, v4BorderColor.w) &&
           WriteStreamVec2(file, v2Translation) && WriteStreamVec2(file, v2Size) &&
           WriteStreamFloat(file, fSignedAngle);
}

// Writes the MTL lines that suit the texture's kind. For a base colour it may first bake the
// material colour into a new PNG in the work folder and name that file instead. The two sets
// gather, without repeats, the files made and the images met over several calls.
void Texture::WriteMtlLines(FILE* file, bool bumpLines, bool namesOnly, bool colorCombined, const vec3& color,
                            std::set<QString>& generatedFiles, std::set<Image*>& images) const
{
    const QString name = namesOnly ? GetPathFileName(GetUniqueFileName()) : GetFileName();
    images.insert(image);
    switch (enType) {
    case kTextureBaseColor: {
        const QString base = GetBaseNameFromPath(ToForwardSlashes(name));
        // Each channel is scaled to 255 and cut, not rounded: a colour of 1, 0.5, 0 gives 127.5
        // for green and so the suffix "_R255_G127_B0".
        const QString suffix = QStringLiteral("_R%1_G%2_B%3")
                                   .arg(static_cast<int>(color.x * 255.0f))
                                   .arg(static_cast<int>(color.y * 255.0f))
                                   .arg(static_cast<int>(color.z * 255.0f));
        QString output;
        bool written = false;
        // A new picture is needed only when the image is recoloured or the colour is to be
        // combined; otherwise the lines name the texture's own file.
        if (image != nullptr && (IsColorChangedImage() || colorCombined)) {
            QString folder = GetWorkFolder();
            if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            // Without a work folder nothing is baked, and the lines fall back to the original
            // name.
            if (!folder.isEmpty()) {
                if (IsColorChangedImage()) {
                    // The colour suffix comes before "_DESATURATION.png" only when the colour is
                    // combined, as in "_R255_G127_B0_DESATURATION.png".
                    output = folder + base + (colorCombined ? suffix : QString()) + QStringLiteral("_DESATURATION.png");
                    written = image->SaveDesaturationImage(output, color.x, color.y, color.z);
                } else {
                    output = folder + base + suffix + QStringLiteral(".png");
                    written = image->SaveDiffuseCombinedImage(output, color.x, color.y, color.z);
                }
            }
        }
        QString lineName = name;
        // Only a picture that was reported as written is named in the lines and listed as
        // generated. The list keeps the full path even when the lines carry the bare file name.
        if (written) {
            generatedFiles.insert(output);
            lineName = namesOnly ? GetPathFileName(output) : output;
        }
        // Ambient and diffuse share one picture.
        WriteLine(file, "map_Ka %s\n", lineName);
        WriteLine(file, "map_Kd %s\n", lineName);
        break;
    }
    case kTextureSpecular: WriteLine(file, "map_Ks %s\n", name); break;
    case kTextureNormalMap:
        if (bumpLines)
            WriteLine(file, "map_Bump %s\n", name);
        break;
    case kTextureOpacity: WriteLine(file, "map_d %s\n", name); break;
    // The remaining kinds have no line here, but their image has already been added to the set
    // above.
    default: break;
    }
}

} // namespace Quilvane
