/*
 * Holds the values of one puckering look and keeps them in step with a reference-counted face
 * material that carries the picture. The constructors fill in defaults and create that material;
 * copying and comparing then work on the numbers first and the textures after. Picking a preset
 * type turns a table entry into the source path, and the source path into a base-colour texture of
 * the material. Records are read from and written to either a value map or a binary stream, and
 * both readers end by redrawing the list icon. The element's type code decides which image table
 * and which range of preset types apply, so it has to be right before a preset type is set or
 * read.
 */
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"

#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"

namespace Quilvane {

namespace {

// Indexed by the preset type of an entry with type code 45. The type is stored in records as a
// plain number, so moving a row would give saved styles another image. Row 0 is not looked up,
// because GetPresetImagePath returns early for type 0.
const char* const kTopStitchPresetImages[PuckeringProperty::kTopStitchPresetTypeCount] = {
    "",
    "Preset/Sewing/Puckering_Image/inner_puckering/cotton_inner_puckering.jpg",
    "Preset/Sewing/Puckering_Image/inner_puckering/jean_inner_puckering.jpg",
    "Preset/Sewing/Puckering_Image/inner_puckering/leather_inner_puckering.jpg",
    "Preset/Sewing/Puckering_Image/inner_puckering/wind_inner_puckering.jpg",
    "Preset/Sewing/Puckering_Image/inner_puckering/polypdding_inner_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/cotton_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/jean_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/leather_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/wind_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/polypdding_seam_puckering.jpg",
};

// Indexed by the preset type of library and seam-allowance styles. The same number means another
// image than in the table above: type 2 is the cotton seam image here and the jean inner image
// there. PresetTypeCount and GetPresetImagePath must therefore choose by the same test.
const char* const kStylePresetImages[PuckeringProperty::kStylePresetTypeCount] = {
    "",
    "Preset/Sewing/Puckering_Image/seam_allowance/sijub01.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/cotton_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/jean_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/leather_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/wind_seam_puckering.jpg",
    "Preset/Sewing/Puckering_Image/seam_puckering/polypadding_seam_puckering.jpg",
};

// The picture a newly constructed style starts with, and the source of its first preset name.
constexpr const char* kDefaultImage = "Preset/Sewing/Puckering_Image/seam_puckering/cotton_seam_puckering.jpg";

// Adds the record's name for the messages. LoadFromMap ignores the result, since out is the member
// itself and simply keeps its value when nothing usable is found.
bool ReadFiniteFloat(const KqVariantMap& map, const char* key, float& out)
{
    return KqVariantMapGetFiniteFloat(map, key, out, "Puckering record");
}

// Two cached textures show the same picture: both absent, the same image,
// or files that name the same picture (files of the program's work folder
// by their names alone) of the same kind.
bool TexturesMatch(const Texture* a, const Texture* b)
{
    // With at least one side null, the pointers are equal only when both are.
    if (a == nullptr || b == nullptr)
        return a == b;
    // A shared image settles it at once; paths and texture kinds are not compared then.
    if (a->GetImage() != nullptr && a->GetImage() == b->GetImage())
        return true;
    const QString pathA = a->GetFileName();
    const QString pathB = b->GetFileName();
    bool sameFile = false;
    if (!pathA.isEmpty()) {
        // Packages unpacked to different places in the work folder hold the same picture under
        // different directories. With a work folder W, W/a/x.jpg and W/b/x.jpg match by x.jpg,
        // while the same two paths outside W do not, because there the paths are compared in full
        // as they are written.
        const QString work = GetProcessDataFolder(false);
        const QString absA = QFileInfo(pathA).absoluteFilePath();
        const QString absB = QFileInfo(pathB).absoluteFilePath();
        if (!work.isEmpty() && absA.startsWith(work) && absB.startsWith(work))
            sameFile = QFileInfo(pathA).fileName() == QFileInfo(pathB).fileName();
        else
            sameFile = pathA == pathB;
    } else {
        // A texture without a file name matches only another one without.
        sameFile = pathB.isEmpty();
    }
    return sameFile && a->GetTextureType() == b->GetTextureType();
}

} // namespace

PuckeringProperty::PuckeringProperty() : PuckeringProperty(QString()) {}

// The order matters: SetDefaults also writes the name, the source path and the preset name, which
// InitWithName then replaces. The other way round, the given name would be lost.
PuckeringProperty::PuckeringProperty(const QString& name)
{
    SetDefaults();
    InitWithName(name);
}

// Runs the default constructor first, so the copy has its own face material and the library type
// code 62 before the look is assigned. The type code is not taken over; an owner that needs 45 or
// 48 sets it afterwards.
PuckeringProperty::PuckeringProperty(const PuckeringProperty& other) : PuckeringProperty()
{
    *this = other;
}

PuckeringProperty::~PuckeringProperty()
{
    ReleaseMembers();
}

// Gives back the one reference EnsureFaceMaterial took. The checked getter is used because the
// Library may have deleted the material already, and counting down through the raw pointer would
// then touch freed memory.
void PuckeringProperty::ReleaseMembers()
{
    if (FaceMaterial* material = GetFaceMaterial()) {
        material->DecreaseReferCount();
        // A document cleared while this style outlived it left the material
        // to its last holder.
        if (material->GetReferCount() == 0 && material->IsDetachedFromLibrary())
            delete material;
    }
    faceMaterial = nullptr;
    faceMaterialId = 0;
    previewIcon = QImage();
}

FaceMaterial* PuckeringProperty::GetFaceMaterial() const
{
    if (faceMaterial == nullptr)
        return nullptr;
    // The stored pointer may dangle, so it is only compared and not dereferenced before the
    // registry confirms it. If the id is gone or now belongs to another object, the comparison
    // fails and the style counts as having no material.
    return UIDElement::GetInstance()->Find(faceMaterialId) == faceMaterial ? faceMaterial : nullptr;
}

// Also replaces a material the Library has deleted: the stale pointer is overwritten without
// counting down, since the object it named no longer exists. The id is stored with the pointer
// because GetFaceMaterial needs both to agree.
FaceMaterial* PuckeringProperty::EnsureFaceMaterial()
{
    if (FaceMaterial* material = GetFaceMaterial())
        return material;
    faceMaterial = new FaceMaterial();
    faceMaterial->IncreaseReferCount();
    faceMaterialId = faceMaterial->GetID();
    return faceMaterial;
}

// The preset type is copied without a range check although the type code stays. A type 9 from a
// topstitch entry can thus reach a library style, whose table ends at 6; GetPresetImagePath then
// answers with an empty path instead of reading past the table.
PuckeringProperty& PuckeringProperty::operator=(const PuckeringProperty& other)
{
    if (&other == this)
        return *this;
    qsSourceFilePath = other.qsSourceFilePath;
    iNumberOfLines = other.iNumberOfLines;
    fStitchDistance = other.fStitchDistance;
    qsPresetName = other.qsPresetName;
    iRenderType = other.iRenderType;
    iSideType = other.iSideType;
    iPresetType = other.iPresetType;
    iPresetIndex = other.iPresetIndex;
    iIntensity = other.iIntensity;
    iLegacyWidth = other.iLegacyWidth;
    fHeight = other.fHeight;
    iDensity = other.iDensity;
    bLockAspectRatio = other.bLockAspectRatio;
    FaceMaterial* own = EnsureFaceMaterial();
    kqAssert(own != nullptr, "Source/PatternEditor/Stitch/PuckeringProperty", __LINE__);
    // The textures are copied into this style's own material, so the two styles do not share one
    // and later changes to either stay separate. A source without a material leaves this one
    // without textures, not with its old picture.
    if (const FaceMaterial* source = other.GetFaceMaterial())
        own->CopyFrom(source, true);
    else
        own->RemoveAllTextures();
    return *this;
}

// The plain values come first, so that the materials and file paths are compared only when all of
// those agree.
bool PuckeringProperty::operator==(const PuckeringProperty& other) const
{
    if (!(qsSourceFilePath == other.qsSourceFilePath && iNumberOfLines == other.iNumberOfLines &&
          fStitchDistance == other.fStitchDistance && qsPresetName == other.qsPresetName &&
          iRenderType == other.iRenderType && iSideType == other.iSideType && iPresetType == other.iPresetType &&
          iPresetIndex == other.iPresetIndex && iIntensity == other.iIntensity && fHeight == other.fHeight &&
          iDensity == other.iDensity && bLockAspectRatio == other.bLockAspectRatio))
        return false;
    const FaceMaterial* a = GetFaceMaterial();
    const FaceMaterial* b = other.GetFaceMaterial();
    if ((a == nullptr) != (b == nullptr))
        return false;
    if (a != nullptr && !(*a == *b))
        return false;
    // The pictures are compared apart from the materials, with the work-folder rule of
    // TexturesMatch.
    return TexturesMatch(GetTexture(), other.GetTexture());
}

void PuckeringProperty::AssertKind() const
{
    const int type = GetType();
    kqAssert(type == kTopStitchEntryType || type == kSeamAllowanceType || type == kLibraryStyleType,
             "Source/PatternEditor/Stitch/PuckeringProperty", __LINE__);
}

// The exclusive upper bound for preset types of the current type code: 0 to 10 are valid for 45,
// and 0 to 6 for the others.
int PuckeringProperty::PresetTypeCount() const
{
    return GetType() == kTopStitchEntryType ? kTopStitchPresetTypeCount : kStylePresetTypeCount;
}

// Stores the path only. The picture follows when ApplyPresetImage or UpdateTextures is called.
void PuckeringProperty::SetSourceFilePath(const QString& path)
{
    qsSourceFilePath = path;
    AssertKind();
}

void PuckeringProperty::SetNumberOfLines(int count)
{
    iNumberOfLines = count;
    if (iPresetIndex >= 3)
        iSideType = 0;
    AssertKind();
}

void PuckeringProperty::SetSideType(int type)
{
    iSideType = type;
    AssertKind();
}

// The three steps build on each other: the type selects the path, and the path selects the
// texture. Type 0 leads to an empty path, which makes ApplyPresetImage drop the textures. The list
// icon is not redrawn here.
void PuckeringProperty::SetPresetType(int type)
{
    if (type < 0 || type >= PresetTypeCount()) {
        qCWarning(lcModel, "Puckering style: preset type %d outside 0 to %d; 0 is taken", type, PresetTypeCount() - 1);
        type = 0;
    }
    iPresetType = type;
    RefreshPresetImagePath();
    ApplyPresetImage();
    AssertKind();
}

void PuckeringProperty::SetIntensity(int value)
{
    if (value != 0)
        iIntensity = value;
    else
        iIntensity = iIntensity < 0 ? 1 : -1;
}

// The height is stored in millimetres; both display-unit methods convert with the Library's unit
// at the time of the call.
float PuckeringProperty::GetHeightInDisplayUnit() const
{
    return Library::GetInstance()->ToDisplayUnit(fHeight);
}

void PuckeringProperty::SetHeightInDisplayUnit(float value)
{
    fHeight = Library::GetInstance()->FromDisplayUnit(value);
}

Texture* PuckeringProperty::GetTexture() const
{
    const FaceMaterial* material = GetFaceMaterial();
    return material != nullptr ? material->GetBaseTexture() : nullptr;
}

void PuckeringProperty::SetTexture(Texture* texture)
{
    if (texture == nullptr)
        return;
    // The qualified name calls the base class's AddTexture directly, whatever FaceMaterial itself
    // declares under that name.
    EnsureFaceMaterial()->Material::AddTexture(texture);
}

QString PuckeringProperty::GetPresetImagePath() const
{
    // The range is checked here again because assignment can bring in a type that belongs to the
    // other table.
    if (iPresetType <= 0 || iPresetType >= PresetTypeCount())
        return QString();
    const char* entry =
        GetType() == kTopStitchEntryType ? kTopStitchPresetImages[iPresetType] : kStylePresetImages[iPresetType];
    return GetReadOnlyDataPathOrProgramFolder() + QString::fromLatin1(entry);
}

void PuckeringProperty::RefreshPresetImagePath()
{
    qsSourceFilePath = GetPresetImagePath();
}

// An empty path clears the picture, but a path for which the Library returns no texture leaves the
// former one in place. The texture is marked as base colour before it is added, since GetTexture
// looks for the base texture.
void PuckeringProperty::ApplyPresetImage()
{
    FaceMaterial* material = EnsureFaceMaterial();
    if (qsSourceFilePath.isEmpty()) {
        material->RemoveAllTextures();
        return;
    }
    if (Texture* texture = Library::GetInstance()->AddTexture(qsSourceFilePath, QString())) {
        texture->SetTextureType(kTextureBaseColor);
        material->Material::AddTexture(texture);
    }
}

void PuckeringProperty::SelectPreset(int index)
{
    if (index < 0)
        index = 0;
    const std::vector<PuckeringProperty*>& presets = Library::GetInstance()->GetPuckeringPresets();
    if (index < static_cast<int>(presets.size()) && presets[static_cast<size_t>(index)] != nullptr) {
        // The temporary is a complete style with its own face material, released at the end of
        // this block. The assignment keeps this style's name and type code.
        const PuckeringProperty copy(*presets[static_cast<size_t>(index)]);
        *this = copy;
    } else {
        // Without a preset at the index, the look stays and only the picture is rebuilt from the
        // current preset type.
        RefreshPresetImagePath();
        ApplyPresetImage();
    }
    // Must come after the assignment, which copies the preset's own index over this one. An index
    // past the end of the list is kept as given.
    iPresetIndex = index;
}

void PuckeringProperty::UpdateTextures()
{
    // Without this test, an empty path would make ApplyPresetImage remove the textures. A missing
    // file leaves both the picture and the icon as they are.
    if (qsSourceFilePath.isEmpty() || !QFileInfo(qsSourceFilePath).isFile())
        return;
    ApplyPresetImage();
    UpdatePreviewPixmap();
}

void PuckeringProperty::ResetToFirstPreset()
{
    SelectPreset(0);
    // SelectPreset leaves the icon alone, as assignment does not copy it, so it is redrawn here.
    UpdatePreviewPixmap();
}

QStringList PuckeringProperty::GetFaceChoices()
{
    return {QCoreApplication::translate("PuckeringProperty", "Both"),
            QCoreApplication::translate("PuckeringProperty", "Front"),
            QCoreApplication::translate("PuckeringProperty", "Back")};
}

// The order carries meaning, with "Both" at position 0 matching side type 0. The two further sides
// are appended so that the first three keep their positions.
QStringList PuckeringProperty::GetSideChoices() const
{
    if (GetType() != kTopStitchEntryType)
        return {};
    QStringList sides{QCoreApplication::translate("PuckeringProperty", "Both"),
                      QCoreApplication::translate("PuckeringProperty", "Seam Side"),
                      QCoreApplication::translate("PuckeringProperty", "Opposite Side")};
    if (iNumberOfLines > 1) {
        sides << QCoreApplication::translate("PuckeringProperty", "Inside")
              << QCoreApplication::translate("PuckeringProperty", "Outside");
    }
    return sides;
}

QStringList PuckeringProperty::GetPresetNames()
{
    QStringList names;
    // A null preset gives an empty text instead of being skipped, so each position in the list
    // stays the index SelectPreset expects.
    for (const PuckeringProperty* preset : Library::GetInstance()->GetPuckeringPresets())
        names << (preset != nullptr ? preset->GetName() : QString());
    return names;
}

int PuckeringProperty::GetVisibleLibraryIndex() const
{
    return Library::GetInstance()->GetListedPuckeringStyles().VisibleIndexOf(this);
}

// Without a texture nothing is collected, not even a source path that is set. When both paths are
// the same, the set keeps one.
void PuckeringProperty::CollectFiles(std::set<QString>& files) const
{
    const Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    if (!qsSourceFilePath.isEmpty())
        files.insert(qsSourceFilePath);
    const QString path = texture->GetFileName();
    if (!path.isEmpty())
        files.insert(path);
}

void PuckeringProperty::CollectFiles(const std::vector<PuckeringProperty*>& styles, std::set<QString>& files)
{
    for (const PuckeringProperty* style : styles) {
        if (style != nullptr)
            style->CollectFiles(files);
    }
}

QString PuckeringProperty::GetPreviewBasePath()
{
    return GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/DefaultImage/PTP_base.png");
}

QString PuckeringProperty::GetDefaultImagePath()
{
    return GetReadOnlyDataPathOrProgramFolder() + QString::fromLatin1(kDefaultImage);
}

// Only the current keys "fHeight" and "iDensityNew" are written. LoadFromMap prefers the older
// "iHeight" and "iDensity" when they are positive, so writing those too would override the exact
// values on the next read.
void PuckeringProperty::Save(KqVariantMap& map)
{
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    SetValueMapString(map, "qsPuckeringSourceFilePath", qsSourceFilePath);
    SetValueMapString(map, "qsPuckeringPresetName", qsPresetName);
    KqVariantMapInsert(map, "iStitchNumberOfLines", KqVariantFromInt(iNumberOfLines));
    KqVariantMapInsert(map, "enPresetType", KqVariantFromInt(iPresetType));
    KqVariantMapInsert(map, "enSideType", KqVariantFromInt(iSideType));
    KqVariantMapInsert(map, "enRenderType", KqVariantFromInt(iRenderType));
    KqVariantMapInsert(map, "iIntensity", KqVariantFromInt(iIntensity));
    KqVariantMapInsert(map, "iWidth", KqVariantFromInt(iLegacyWidth));
    KqVariantMapInsert(map, "iDensityNew", KqVariantFromInt(iDensity));
    KqVariantMapInsert(map, "fStitchDistance", KqVariantFromFloat(fStitchDistance));
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(fHeight));
    // The flag travels as a float, and the readers take exactly 1 as locked and other values as
    // not.
    KqVariantMapInsert(map, "fLockAspectRatio", KqVariantFromFloat(bLockAspectRatio ? 1.0f : 0.0f));
    if (FaceMaterial* material = GetFaceMaterial()) {
        KqVariantMap materialMap;
        material->Save(materialMap);
        KqVariantMapInsert(map, "mapFaceMaterial", KqVariantFromMap(materialMap));
    }
}

// Values go into the members as they are read, so unlike LoadFromBinary this has no failure to
// undo. The type code must be set beforehand, as it bounds the preset type: 9 is accepted for code
// 45 and read as 0 for 62.
void PuckeringProperty::LoadFromMap(const KqVariantMap& map, const QString& folder, int version)
{
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    // Resolving is limited to non-empty paths, so a style without an image does not start a search
    // in the folder.
    if (GetValueMapString(map, "qsPuckeringSourceFilePath", qsSourceFilePath) && !qsSourceFilePath.isEmpty())
        ResolveMissingFilePath(qsSourceFilePath, folder);
    if (GetValueMapString(map, "qsPuckeringPresetName", qsPresetName) && !qsPresetName.isEmpty())
        ResolveMissingFilePath(qsPresetName, folder);

    KqVariantMapGetInt(map, "iStitchNumberOfLines", iNumberOfLines);
    ReadFiniteFloat(map, "fStitchDistance", fStitchDistance);
    int presetType = 0;
    if (KqVariantMapGetInt(map, "enPresetType", presetType)) {
        if (presetType < 0 || presetType >= PresetTypeCount()) {
            qCWarning(lcModel, "Puckering record: preset type %d outside 0 to %d; read as 0", presetType,
                      PresetTypeCount() - 1);
            presetType = 0;
        }
        iPresetType = presetType;
    }
    KqVariantMapGetInt(map, "enSideType", iSideType);
    KqVariantMapGetInt(map, "enRenderType", iRenderType);
    // Read into a local first, so a stored 0 cannot reach the member, which SetIntensity keeps
    // away from 0 too.
    int intensity = 0;
    if (KqVariantMapGetInt(map, "iIntensity", intensity)) {
        if (intensity != 0)
            iIntensity = intensity;
        else
            qCWarning(lcModel, "Puckering record: intensity 0; the value is kept");
    }
    KqVariantMapGetInt(map, "iWidth", iLegacyWidth);

    // Older records keep the height as a whole number of millimetres and a
    // density on another scale, which reads as 100 percent.
    int legacyHeight = 0;
    // A positive old height wins over "fHeight": a record with "iHeight" 5 gives 5.0 mm. A zero or
    // missing one falls through to the newer key.
    if (KqVariantMapGetInt(map, "iHeight", legacyHeight) && legacyHeight > 0)
        fHeight = static_cast<float>(legacyHeight);
    else
        ReadFiniteFloat(map, "fHeight", fHeight);
    int legacyDensity = 0;
    // The size of an old density does not matter, only that it is positive: 30 and 80 both become
    // 100.
    if (KqVariantMapGetInt(map, "iDensity", legacyDensity) && legacyDensity > 0)
        iDensity = 100;
    else
        KqVariantMapGetInt(map, "iDensityNew", iDensity);

    float lock = 0.0f;
    if (KqVariantMapGetFloat(map, "fLockAspectRatio", lock))
        bLockAspectRatio = lock == 1.0f;

    KqVariantMap materialMap;
    // A record without a material block leaves the present textures in place.
    if (KqVariantMapGetMap(map, "mapFaceMaterial", materialMap))
        EnsureFaceMaterial()->Load(materialMap, folder, version);
    UpdatePreviewPixmap();
}

// Everything, including the material block, is read into locals before the first member changes;
// that is what keeps the style intact after a short stream. The reads follow the stream's layout,
// so their order cannot change, and each version test must match what that version wrote.
bool PuckeringProperty::LoadFromBinary(FILE* file, const QString& folder, int version)
{
    // The name, preset index and side type start from the current values, because streams older
    // than their version tests do not hold them.
    QString name = qsName;
    QString sourcePath;
    QString presetName;
    int32_t lines = 0;
    float distance = 0.0f;
    int32_t presetIndex = iPresetIndex;
    int32_t sideType = iSideType;
    int32_t renderType = 0;
    int32_t intensity = 0;
    int32_t legacyWidth = 0;
    float height = 0.0f;
    float lock = 0.0f;
    if (version >= kGarmentPuckeringVersion && !ReadLengthPrefixedString(file, name))
        return false;
    if (!ReadLengthPrefixedString(file, sourcePath) || !ReadStreamInt32(file, lines) ||
        !ReadStreamRawFloat(file, distance) || !ReadLengthPrefixedString(file, presetName))
        return false;
    if (version >= kGarmentPuckeringPresetVersion && !ReadStreamInt32(file, presetIndex))
        return false;
    if (version >= kGarmentPuckeringSideVersion && !ReadStreamInt32(file, sideType))
        return false;
    if (!ReadStreamInt32(file, renderType) || !ReadStreamInt32(file, intensity) ||
        !ReadStreamInt32(file, legacyWidth) || !ReadStreamRawFloat(file, height))
        return false;
    int32_t density = 0;
    if (version >= kGarmentPuckeringDensityVersion) {
        if (!ReadStreamInt32(file, density))
            return false;
    } else {
        // Older records kept a width instead; single precision as it was
        // computed then.
        density = SaturatingCast<int32_t>((30.0f - static_cast<float>(legacyWidth)) * 3.3333333f);
    }
    if (!ReadStreamRawFloat(file, lock))
        return false;
    // Every style owns a face material, so its block always follows.
    LegacyMaterial material;
    if (!ReadLegacyFaceMaterial(file, version, material))
        return false;

    // Nothing below returns false, so from here on the members can be replaced. The preset type is
    // not part of the binary record and keeps its value.
    qsName = name;
    qsSourceFilePath = sourcePath;
    if (!qsSourceFilePath.isEmpty())
        ResolveMissingFilePath(qsSourceFilePath, folder);
    qsPresetName = presetName;
    if (!qsPresetName.isEmpty())
        ResolveMissingFilePath(qsPresetName, folder);
    iNumberOfLines = lines;
    AssignFinite(distance, fStitchDistance);
    iPresetIndex = presetIndex;
    iSideType = sideType;
    iRenderType = renderType;
    if (intensity != 0)
        iIntensity = intensity;
    else
        qCWarning(lcModel, "Puckering record: intensity 0; the value is kept");
    iLegacyWidth = legacyWidth;
    AssignFinite(height, fHeight);
    iDensity = density;
    bLockAspectRatio = lock == 1.0f;

    // The face material takes the block's picture, or the source image when
    // the block names none.
    QString picture = material.BaseTextureFile();
    // The source path was resolved further up, so only the block's own picture still needs it.
    // That makes the order matter: the fallback must use the resolved path.
    if (!picture.isEmpty())
        ResolveMissingFilePath(picture, folder);
    else
        picture = qsSourceFilePath;
    FaceMaterial* face = EnsureFaceMaterial();
    // Cleared first, so that a picture the Library cannot supply leaves the style without a
    // texture and not with the one from before the read.
    face->RemoveAllTextures();
    if (!picture.isEmpty()) {
        if (Texture* texture = Library::GetInstance()->AddTexture(picture, QString())) {
            texture->SetTextureType(kTextureBaseColor);
            face->Material::AddTexture(texture);
        }
    }
    UpdatePreviewPixmap();
    return true;
}

// The fields are written without version tests, in the order LoadFromBinary reads them when all
// its version branches are taken. A field added on one side needs its place on the other, or
// everything after it shifts.
bool PuckeringProperty::SaveToBinary(FILE* file) const
{
    // Every field of the newest form: the density and the name are present.
    const int version = kGarmentPuckeringDensityVersion;
    // The reader expects a name only from kGarmentPuckeringVersion on. With a lower version here
    // it would take the name written first for the source path.
    static_assert(kGarmentPuckeringDensityVersion >= kGarmentPuckeringVersion);
    LegacyMaterial material;
    if (const FaceMaterial* face = GetFaceMaterial()) {
        for (const Texture* texture : face->GetTextures()) {
            if (texture != nullptr)
                material.textures.push_back({texture->GetTextureType(), texture->GetFileName()});
        }
    }
    // The chain stops at the first write that fails, so the stream may then end in a partial
    // record.
    return WriteLengthPrefixedString(file, qsName) && WriteLengthPrefixedString(file, qsSourceFilePath) &&
           WriteStreamInt32(file, iNumberOfLines) && WriteStreamFloat(file, fStitchDistance) &&
           WriteLengthPrefixedString(file, qsPresetName) && WriteStreamInt32(file, iPresetIndex) &&
           WriteStreamInt32(file, iSideType) && WriteStreamInt32(file, iRenderType) &&
           WriteStreamInt32(file, iIntensity) && WriteStreamInt32(file, iLegacyWidth) &&
           WriteStreamFloat(file, fHeight) && WriteStreamInt32(file, iDensity) &&
           WriteStreamFloat(file, bLockAspectRatio ? 1.0f : 0.0f) && WriteLegacyFaceMaterial(file, version, material);
}

// Covers the plain values only; the face material and the type code are set by InitWithName.
void PuckeringProperty::SetDefaults()
{
    qsName = QStringLiteral("PuckeringProperty");
    qsSourceFilePath.clear();
    iNumberOfLines = 0;
    fStitchDistance = 0.0f;
    qsPresetName.clear();
    iRenderType = 0;
    iSideType = 0;
    iPresetType = 0;
    iPresetIndex = 0;
    iIntensity = 10;
    iLegacyWidth = 5;
    fHeight = 5.0f;
    iDensity = 50;
    bLockAspectRatio = false;
    fBandOffset = 0.0f;
    fBandWidth = kBaseBandWidth;
    bEnabled = true;
}

void PuckeringProperty::InitWithName(const QString& name)
{
    qsName = name;
    qsSourceFilePath = name;
    FaceMaterial* material = EnsureFaceMaterial();
    const QString image = GetDefaultImagePath();
    // If the image file is missing, the style is still complete, with a material that has no
    // texture. The preset name below is taken from the path either way.
    if (QFileInfo(image).isFile()) {
        if (Texture* texture = Library::GetInstance()->AddTexture(image, QString())) {
            texture->SetTextureType(kTextureBaseColor);
            material->Material::AddTexture(texture);
        }
    }
    qsPresetName = QFileInfo(image).fileName();
    SetDefaultItemName(QStringLiteral("Default Puckering"));
    SetNameStem(QStringLiteral("Puckering"));
    SetThirdText(QString());
    // Each new style starts as a library style. This also makes the type code valid for
    // AssertKind, which several setters call.
    SetType(kLibraryStyleType);
    SetUsed(false);
}

} // namespace Quilvane
