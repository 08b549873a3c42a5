#include "Source/Ingredient/Trim/ButtonStyleBase.h"

#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

ButtonStyleReader styleReader = nullptr;

} // namespace

ButtonStyleBase::ButtonStyleBase(bool head, bool isDefault) : FabricShape2D(false, false, true, false, false)
{
    Reset();
    isHeadStyle = head;
    isDefaultStyle = isDefault;
}

ButtonStyleBase::~ButtonStyleBase() = default;

void ButtonStyleBase::Reset()
{
    Element::SetName(QString());
    buttonType = 0;
    heightOffset = 0.0f;
    objWidth = 0.0f;
    objThickness = 0.0f;
    planarSize = 0.0f;
    thickness = 0.0f;
    previewPixmap.release();
    matShape.Set(nullptr);
    isDefaultStyle = false;
    objPath = kNoStyleFile;
    thumbnailPath = kNoStyleFile;
    buttonHoleImagePath = kNoStyleFile;
    buttonHoleMapPath = kNoStyleFile;
}

Material* ButtonStyleBase::GetMaterial(const unsigned int& /*face*/)
{
    return nullptr;
}

void ButtonStyleBase::SetName(const QString& name)
{
    Element::SetName(name);
}

bool ButtonStyleBase::IsSelected() const
{
    return Element::IsSelected();
}

bool ButtonStyleBase::SelectUnlessLinkedSelected()
{
    return Element::SelectUnlessLinkedSelected();
}

void ButtonStyleBase::Deselect()
{
    Element::Deselect();
}

void ButtonStyleBase::CollectSelected(std::vector<Element*>& out)
{
    if (IsListed() && IsSelected())
        out.push_back(this);
}

void ButtonStyleBase::Save(KqVariantMap& map)
{
    SaveStyleMap(map);
}

void ButtonStyleBase::CollectMaterials(std::vector<Material*>& materials)
{
    FabricShape2D::CollectMaterials(materials);
}

std::shared_ptr<Fabric> ButtonStyleBase::GetFabric()
{
    return fabric;
}

std::shared_ptr<Fabric> ButtonStyleBase::GetFabricConst() const
{
    return fabric;
}

float ButtonStyleBase::GetMeshArea() const
{
    return FabricShape2D::GetMeshArea();
}

int ButtonStyleBase::GetIndexInLibrary() const
{
    return -1;
}

void ButtonStyleBase::SetWidth(float) {}
void ButtonStyleBase::SetThickness(float) {}
void ButtonStyleBase::SetSize(float, float) {}

void ButtonStyleBase::SaveStyleMap(KqVariantMap&) {}
void ButtonStyleBase::LoadStyleMap(const KqVariantMap&, int, const QString&) {}

const ButtonStyleAnchor& ButtonStyleBase::GetAnchor(int index) const
{
    return anchors[static_cast<size_t>(index)];
}

void ButtonStyleBase::SetAnchor(int index, const ButtonStyleAnchor& anchor)
{
    anchors[static_cast<size_t>(index)] = anchor;
}

vec3 ButtonStyleBase::GetAnchorPosition(int) const
{
    return vec3(0.0f, 0.0f, 0.0f);
}

MatShape* ButtonStyleBase::GetMatShape() const
{
    return dynamic_cast<MatShape*>(matShape.Get());
}

void ButtonStyleBase::SetMatShape(MatShape* shape)
{
    matShape.Set(shape);
}

std::vector<TrimMatMesh*> ButtonStyleBase::GetTrimMeshes() const
{
    std::vector<TrimMatMesh*> meshes;
    if (MatShape* shape = GetMatShape()) {
        for (unsigned int i = 0; i < shape->GetMatMeshCount(); ++i) {
            if (auto* mesh = dynamic_cast<TrimMatMesh*>(shape->GetMatMeshAt(i)))
                meshes.push_back(mesh);
        }
    }
    return meshes;
}

TrimMatMesh* ButtonStyleBase::GetFirstTrimMesh() const
{
    const std::vector<TrimMatMesh*> meshes = GetTrimMeshes();
    return meshes.empty() ? nullptr : meshes.front();
}

void ButtonStyleBase::SetPreviewPixmap(const QImage& image)
{
    if (image.isNull())
        previewPixmap.reset();
    else
        previewPixmap = std::make_unique<QImage>(image);
}

float ButtonStyleBase::GetWidthForDisplay() const
{
    return planarSize;
}
float ButtonStyleBase::GetWidthInDisplayUnit() const
{
    return planarSize;
}
void ButtonStyleBase::SetWidthFromDisplay(float value)
{
    SetWidth(value);
}
void ButtonStyleBase::SetWidthFromDisplayUnit(float value)
{
    SetWidth(value);
}
float ButtonStyleBase::GetThicknessForDisplay() const
{
    return thickness;
}
void ButtonStyleBase::SetThicknessFromDisplay(float value)
{
    SetThickness(value);
}

void ButtonStyleBase::CopyAttributes(const ButtonStyleBase&, bool, bool) {}

bool ButtonStyleBase::IsSameAs(const ButtonStyleBase& other) const
{
    return &other == this;
}

bool ButtonStyleBase::IsSameAsWithFabric(const ButtonStyleBase& other) const
{
    return IsSameAs(other) && other.fabric == fabric;
}

bool ButtonStyleBase::IsSameAsWithMesh(const ButtonStyleBase& other) const
{
    return IsSameAsWithFabric(other);
}

void ButtonStyleBase::CollectButtonsUsingStyle(std::vector<ButtonHead*>&) const {}
void ButtonStyleBase::CollectButtonHolesUsingStyle(std::vector<ButtonHole*>&) const {}
void ButtonStyleBase::CollectStyleUsers(std::vector<IStyleUser*>&) const {}
void ButtonStyleBase::RefreshColorwayMaterials() {}

bool ButtonStyleBase::IsCurrentStyle() const
{
    return false;
}

void ButtonStyleBase::UpdateListItem() {}
void ButtonStyleBase::UpdateListThumbnail() {}

QString StyleFileName(const QString& path)
{
    return path;
}

QString JoinStyleFile(const QString& folder, const QString& name)
{
    return folder + name;
}

void SetButtonStyleReader(ButtonStyleReader reader)
{
    styleReader = reader;
}

ButtonStyleBase* ReadButtonStyle(const QString& path, bool head, bool defaultMark)
{
    return styleReader ? styleReader(path, head, defaultMark) : nullptr;
}

} // namespace Quilvane
