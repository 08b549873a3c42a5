#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"

#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

const char* const StitchNormalMapProperty::kDefaultImage = "Preset/Sewing/Stitch_NormalMap/Default_normal.jpg";

StitchNormalMapProperty::StitchNormalMapProperty()
{
    Init();
}

StitchNormalMapProperty::StitchNormalMapProperty(const StitchNormalMapProperty& other) : Element(other)
{
    Init();
    CopyFrom(other);
}

StitchNormalMapProperty::StitchNormalMapProperty(StitchProperty* stitch, const QString& /*relativePath*/)
{
    Init();
    owner = stitch;
}

StitchNormalMapProperty& StitchNormalMapProperty::operator=(const StitchNormalMapProperty& other)
{
    CopyFrom(other);
    return *this;
}

StitchNormalMapProperty::~StitchNormalMapProperty() = default;

void StitchNormalMapProperty::Init()
{
    SetTypeAndName(kElementType, QStringLiteral("StitchNormalMapProperty"));
}

void StitchNormalMapProperty::SetTextureFile(const QString& path)
{
    qsStitchNormalMapPath = path;
}

void StitchNormalMapProperty::CopyFrom(const StitchNormalMapProperty& other)
{
    if (&other == this)
        return;
    qsStitchNormalMapPath = other.qsStitchNormalMapPath;
    owner = other.owner;
    iIntensity = other.iIntensity;
    fHeight = other.fHeight;
}

void StitchNormalMapProperty::ClearTexture() {}

void StitchNormalMapProperty::SetTexture(Texture* /*texture*/) {}

float StitchNormalMapProperty::GetHeightInUnit() const
{
    return fHeight;
}

void StitchNormalMapProperty::SetHeightInUnit(float display)
{
    fHeight = display;
}

FaceMaterial* StitchNormalMapProperty::GetFaceMaterial() const
{
    return dynamic_cast<FaceMaterial*>(material.Get());
}

Texture* StitchNormalMapProperty::GetTexture() const
{
    const FaceMaterial* m = GetFaceMaterial();
    return m != nullptr ? m->GetBaseTexture() : nullptr;
}

float StitchNormalMapProperty::GetOwnerPitch() const
{
    return owner != nullptr ? owner->GetPitch() : 0.0f;
}

float StitchNormalMapProperty::GetOwnerOffset() const
{
    return owner != nullptr ? owner->GetOffset() : 0.0f;
}

int StitchNormalMapProperty::GetOwnerRenderType() const
{
    return owner != nullptr ? owner->GetRenderType() : 0;
}

float StitchNormalMapProperty::GetOwnerStitchDistance() const
{
    return owner != nullptr ? owner->GetStitchDistance() : 0.0f;
}

void StitchNormalMapProperty::CollectFiles(std::set<QString>& /*files*/) const {}

void StitchNormalMapProperty::Save(KqVariantMap& /*map*/) const {}

void StitchNormalMapProperty::Save(KqVariantMap& map)
{
    static_cast<const StitchNormalMapProperty&>(*this).Save(map);
}

void StitchNormalMapProperty::Load(const KqVariantMap& /*map*/, const QString& /*folder*/, int /*version*/) {}

bool StitchNormalMapProperty::LoadLegacy(FILE* /*file*/, const QString& /*folder*/, int /*version*/)
{
    return false;
}

FaceMaterial* StitchNormalMapProperty::MakeMaterial()
{
    return nullptr;
}

} // namespace Quilvane
