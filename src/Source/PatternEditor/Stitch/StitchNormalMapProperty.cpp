/*
 * Carries a stitch's relief settings together with the image behind them, which sits as the base
 * texture of a held material. The constructors run Init first and set an image afterwards, because
 * Init resets the owner, the path and the material. Copying, setting a texture and loading reuse
 * the current material and make one only when there is none, while setting a file starts a new one
 * each time. The owner is a plain pointer that supplies stitch values and is not deleted here.
 */
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"

#include <cstdint>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Stitch/NormalMapTexture.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/StitchNormalMapProperty";

} // namespace

const char* const StitchNormalMapProperty::kDefaultImage = "Preset/Sewing/Stitch_NormalMap/Default_normal.jpg";

StitchNormalMapProperty::StitchNormalMapProperty()
{
    Init();
    SetTextureFile(GetReadOnlyDataPath() + QLatin1String(kDefaultImage));
}

StitchNormalMapProperty::StitchNormalMapProperty(const StitchNormalMapProperty& other) : Element(other)
{
    // The default image gives CopyFrom a material to copy into; if the source has none, CopyFrom
    // clears this one again.
    Init();
    SetTextureFile(GetReadOnlyDataPath() + QLatin1String(kDefaultImage));
    CopyFrom(other);
}

StitchNormalMapProperty::StitchNormalMapProperty(StitchProperty* stitch, const QString& relativePath)
{
    Init();
    SetTextureFile(GetReadOnlyDataPath() + relativePath);
    // Must come after Init, which sets the owner to null.
    owner = stitch;
}

StitchNormalMapProperty& StitchNormalMapProperty::operator=(const StitchNormalMapProperty& other)
{
    CopyFrom(other);
    return *this;
}

StitchNormalMapProperty::~StitchNormalMapProperty()
{
    owner = nullptr;
    // The Library keeps the material and deletes it once nobody holds it.
    material.Set(nullptr);
}

// Leaves no material behind, so GetTexture gives null until an image is set or loaded.
void StitchNormalMapProperty::Init()
{
    SetTypeAndName(kElementType, QStringLiteral("StitchNormalMapProperty"));
    owner = nullptr;
    qsStitchNormalMapPath.clear();
    iIntensity = kDefaultIntensity;
    fHeight = kDefaultHeight;
    material.Set(nullptr);
    pageFlag = true;
}

FaceMaterial* StitchNormalMapProperty::MakeMaterial()
{
    // The member takes hold of the new material before the raw pointer is returned. Callers only
    // borrow that pointer, and it may be gone after the next change of the held material.
    auto* made = new FaceMaterial();
    material.Set(made);
    return made;
}

void StitchNormalMapProperty::SetTextureFile(const QString& path)
{
    // The path is stored before the image is tried, so it stays, next to a bare material, when no
    // texture can be obtained.
    qsStitchNormalMapPath = path;
    FaceMaterial* made = MakeMaterial();
    Texture* texture = ObtainLibraryImageTexture(path);
    if (texture == nullptr)
        return;
    // GetTexture looks for the base texture, so the image is typed as base colour although it is
    // used as a normal map.
    texture->SetTextureType(kTextureBaseColor);
    made->AddTexture(texture, false);
}

void StitchNormalMapProperty::CopyFrom(const StitchNormalMapProperty& other)
{
    if (&other == this)
        return;
    qsStitchNormalMapPath = other.qsStitchNormalMapPath;
    // The copy points to the source's stitch until SetOwner is called. The page flag is not
    // copied.
    owner = other.owner;
    iIntensity = other.iIntensity;
    fHeight = other.fHeight;
    FaceMaterial* mine = GetFaceMaterial();
    const FaceMaterial* theirs = other.GetFaceMaterial();
    // With both materials present, the contents are copied in place. With only this one, it is
    // cleared together with the path copied above; with only the source's, a new material is made
    // to receive the contents.
    if (mine != nullptr && theirs != nullptr) {
        mine->CopyFrom(theirs, false);
    } else if (mine != nullptr) {
        ClearTexture();
    } else if (theirs != nullptr) {
        MakeMaterial()->CopyFrom(theirs, false);
    }
}

void StitchNormalMapProperty::ClearTexture()
{
    if (FaceMaterial* m = GetFaceMaterial())
        m->RemoveAllTextures();
    material.Set(nullptr);
    qsStitchNormalMapPath.clear();
}

void StitchNormalMapProperty::SetTexture(Texture* texture)
{
    FaceMaterial* m = GetFaceMaterial();
    if (m == nullptr)
        m = MakeMaterial();
    m->AddTexture(texture, false);
    // The path is read back from the material and not from the argument, so it names the image
    // GetTexture will return, or is empty without one.
    const Texture* base = m->GetBaseTexture();
    qsStitchNormalMapPath = base != nullptr ? base->GetFilePath() : QString();
}

// The field is in millimetres; this getter and the setter below convert at the call, so a display
// value must not go through SetHeight.
float StitchNormalMapProperty::GetHeightInUnit() const
{
    return Library::GetInstance()->ToDisplayUnit(fHeight);
}

void StitchNormalMapProperty::SetHeightInUnit(float display)
{
    fHeight = Library::GetInstance()->FromDisplayUnit(display);
}

FaceMaterial* StitchNormalMapProperty::GetFaceMaterial() const
{
    // An empty holder and an element of another type both give null, so callers need just one
    // check.
    return dynamic_cast<FaceMaterial*>(material.Get());
}

Texture* StitchNormalMapProperty::GetTexture() const
{
    const FaceMaterial* m = GetFaceMaterial();
    return m != nullptr ? m->GetBaseTexture() : nullptr;
}

float StitchNormalMapProperty::GetOwnerPitch() const
{
    // If the assertion lets execution go on, 0 stands in for the missing owner; the three getters
    // below work the same way.
    kqAssert(owner != nullptr, kSource, __LINE__);
    return owner != nullptr ? owner->GetPitch() : 0.0f;
}

float StitchNormalMapProperty::GetOwnerOffset() const
{
    kqAssert(owner != nullptr, kSource, __LINE__);
    return owner != nullptr ? owner->GetOffset() : 0.0f;
}

int StitchNormalMapProperty::GetOwnerRenderType() const
{
    kqAssert(owner != nullptr, kSource, __LINE__);
    return owner != nullptr ? owner->GetRenderType() : 0;
}

float StitchNormalMapProperty::GetOwnerStitchDistance() const
{
    kqAssert(owner != nullptr, kSource, __LINE__);
    return owner != nullptr ? owner->GetStitchDistance() : 0.0f;
}

void StitchNormalMapProperty::CollectFiles(std::set<QString>& files) const
{
    // Without a base texture nothing is gathered, even if a path is stored. With one, both paths
    // are tried, since Load can leave them different, and the set merges them when they are equal.
    const Texture* base = GetTexture();
    if (base == nullptr)
        return;
    // The stored path comes from the record: only a picture is packed.
    for (const QString& path : {qsStitchNormalMapPath, base->GetFilePath()}) {
        if (IsPackablePicture(path))
            files.insert(path);
    }
}

void StitchNormalMapProperty::Save(KqVariantMap& map) const
{
    SetValueMapString(map, "qsStitchNormalMapPath", qsStitchNormalMapPath);
    KqVariantMapInsert(map, "iIntensity", KqVariantFromInt(iIntensity));
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(fHeight));
    FaceMaterial* m = GetFaceMaterial();
    // Tells Load whether a material record comes with this one: 1 with the nested map, 0 without
    // it.
    KqVariantMapInsert(map, "iStitchNormalMapMaterial", KqVariantFromInt(m != nullptr ? 1 : 0));
    if (m != nullptr) {
        KqVariantMap record;
        m->Save(record);
        KqVariantMapInsert(map, "mapStitchNormalMapMaterial", KqVariantFromMap(record));
    }
}

void StitchNormalMapProperty::Save(KqVariantMap& map)
{
    // The cast picks the const overload; a plain Save(map) would call this method again without
    // end.
    static_cast<const StitchNormalMapProperty&>(*this).Save(map);
}

void StitchNormalMapProperty::Load(const KqVariantMap& map, const QString& folder, int version)
{
    GetValueMapString(map, "qsStitchNormalMapPath", qsStitchNormalMapPath);
    KqVariantMapGetInt(map, "iIntensity", iIntensity);
    KqVariantMapGetFiniteFloat(map, "fHeight", fHeight, "stitch normal map");
    int hasMaterial = 0;
    KqVariantMapGetInt(map, "iStitchNormalMapMaterial", hasMaterial);
    // Stops before the material is touched, so the current one stays in place.
    if (hasMaterial == 0)
        return;
    FaceMaterial* m = GetFaceMaterial();
    if (m == nullptr)
        m = MakeMaterial();
    // The image comes with the material's record, not from the stored path.
    KqVariantMap record;
    KqVariantMapGetMap(map, "mapStitchNormalMapMaterial", record);
    m->Load(record, folder, version);
}

bool StitchNormalMapProperty::LoadLegacy(FILE* file, const QString& folder, int version)
{
    // Records before this version have no such block. Reading here would consume bytes that belong
    // to the next fields of the stream.
    if (version < kGarmentStitchNormalMapVersion)
        return true;
    QString path;
    int32_t intensity = 0;
    float height = 0.0f;
    int32_t hasMaterial = 0;
    // The order of the reads is the record's layout. Reading into locals and stopping at the first
    // failure leaves the members unchanged if the stream ends within these four fields.
    if (!ReadLengthPrefixedString(file, path) || !ReadStreamInt32(file, intensity) ||
        !ReadStreamRawFloat(file, height) || !ReadStreamInt32(file, hasMaterial))
        return false;
    qsStitchNormalMapPath = path;
    iIntensity = intensity;
    AssignFinite(height, fHeight);
    if (hasMaterial == 0)
        return true;
    FaceMaterial* m = GetFaceMaterial();
    if (m == nullptr)
        m = MakeMaterial();
    // The material's data follows directly in the stream; if it fails, the path and intensity have
    // already been replaced.
    return m->LoadLegacy(file, folder, version);
}

} // namespace Quilvane
