// The zipper slider's packages, size, arrangement and record.
#include "Source/Cloth/Trim/ZipperSlider.h"

#include "Source/Ingredient/Mesh/MatShape.h"

namespace Quilvane {

ZipperSlider* ZipperSlider::GetPartKind(const MatShape*, int&)
{
    return nullptr;
}

void ZipperSlider::CollectShapes(std::vector<MatShape*>&, QStringList&, bool) const {}

void ZipperSlider::AppendShapeSlots(std::vector<MatShape**>&) {}

void ZipperSlider::NumberExportVertices(std::map<std::pair<int, int>, bool>&, std::map<std::pair<int, int>, int>&, int&,
                                        int&) const
{
}

int ZipperSlider::GetSliderShapeID() const
{
    return -1;
}

int ZipperSlider::GetPullerShapeID() const
{
    return -1;
}

bool ZipperSlider::LoadSliderPackage(const QString&)
{
    return false;
}

bool ZipperSlider::LoadPullerPackage(const QString&)
{
    return false;
}

bool ZipperSlider::LoadPackages(const QString&, const QString&)
{
    return false;
}

QString ZipperSlider::GetDefaultSliderPackagePath()
{
    return {};
}

QString ZipperSlider::GetDefaultPullerPackagePath()
{
    return {};
}

QString ZipperSlider::GetSliderPresetFolder()
{
    return {};
}

QString ZipperSlider::GetPullerPresetFolder()
{
    return {};
}

void ZipperSlider::SetSize(int presetIndex, float)
{
    iSliderSizePresetIndex = presetIndex;
}

float ZipperSlider::GetPresetSize(int)
{
    return 0.0f;
}

bool ZipperSlider::RotatePuller(const mat4&)
{
    return false;
}

bool ZipperSlider::RotateSlider(const mat4&)
{
    return false;
}

void ZipperSlider::ResetArrangement() {}

void ZipperSlider::Save(KqVariantMap& map)
{
    Transformer3D::Save(map);
}

bool ZipperSlider::LoadRecord(const KqVariantMap&, const PatternList*, int, const QString&)
{
    return false;
}

Material* ZipperSlider::GetSliderMaterial(unsigned int) const
{
    return nullptr;
}

Material* ZipperSlider::GetPullerMaterial(unsigned int) const
{
    return nullptr;
}

void ZipperSlider::CollectMaterials(std::vector<Material*>&) const {}

void ZipperSlider::RefreshSwatches() {}

void ZipperSlider::SelectPullerOnly() {}

void ZipperSlider::DeselectSliderMeshes() {}

void ZipperSlider::CollectImageNames(std::set<QString>&) const {}

bool ZipperSlider::LoadPartPackage(const QString&, bool)
{
    return false;
}

void ZipperSlider::ApplyPackageMaterials(Texture*) {}

} // namespace Quilvane
