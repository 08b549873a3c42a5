#include "Source/Cloth/Trim/ZipperSlider.h"

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"

namespace Quilvane {

namespace {

TrimMatMesh* FirstTrimMesh(const MatShape* shape)
{
    return shape != nullptr ? dynamic_cast<TrimMatMesh*>(shape->GetMatMeshAt(0)) : nullptr;
}

} // namespace

void ZipperSlider::ForEachMesh(const MatShape* shape, const std::function<void(unsigned int, MatMesh*)>& visit)
{
    if (shape == nullptr)
        return;
    for (unsigned int i = 0; i < shape->GetMatMeshCount(); ++i) {
        if (MatMesh* mesh = shape->GetMatMeshAt(i))
            visit(i, mesh);
    }
}

FaceMaterial* ZipperSlider::RowFaceOfMesh(const Material2D* row, unsigned int mesh)
{
    return row != nullptr ? row->GetFace(mesh < kFaceCount ? mesh : kFaceFront) : nullptr;
}

void ZipperSlider::ShowRowFaces(const MatShape* shape, const Material2DList& list,
                                const std::function<void(FaceMaterial*)>& prepare)
{
    ForEachMesh(shape, [&](unsigned int m, MatMesh* mesh) {
        for (int c = 0; c < list.GetRowCount(); ++c) {
            if (FaceMaterial* material = RowFaceOfMesh(list.GetRow(c).get(), m))
                prepare(material);
        }
        if (FaceMaterial* current = RowFaceOfMesh(list.GetCurrent(), m))
            mesh->SetMaterial(current);
    });
}

ZipperSlider::ZipperSlider()
{
    ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    const size_t zipperCount = items != nullptr ? items->GetKindItems<Zipper>().size() : 0;
    SetTypeAndName(kElementType, QStringLiteral("Slider_%1").arg(zipperCount + 1));
    SetTransformerShapeRender(false);
}

ZipperSlider::~ZipperSlider()
{
    DropShape(pullerShape);
    DropShape(sliderShape);
    pullerNode.reset();
    sliderNode.reset();
}

void ZipperSlider::DropShape(std::unique_ptr<MatShape>& shape)
{
    if (shape == nullptr)
        return;
    shape->DetachFromParent();
    shape.reset();
}

Transformer3D* ZipperSlider::EnsureSliderNode()
{
    if (sliderNode == nullptr) {
        sliderNode = std::make_unique<Transformer3D>();
        sliderNode->SetType(kSliderNodeType);
        sliderNode->SetTransformerShapeRender(false);
        AddChild(sliderNode.get());
    }
    return sliderNode.get();
}

void ZipperSlider::SetSliderShape(std::unique_ptr<MatShape> shape)
{
    DropShape(sliderShape);
    if (shape == nullptr)
        return;
    shape->SetName(QStringLiteral("ZipperSlider_%1").arg(GetID()));
    EnsureSliderNode()->AddSceneObject(shape.get());
    sliderShape = std::move(shape);
    sliderShape->SetVisible(IsVisible() && shown);
}

void ZipperSlider::SetPullerShape(std::unique_ptr<MatShape> shape)
{
    DropShape(pullerShape);
    if (shape == nullptr)
        return;
    if (pullerNode == nullptr) {
        pullerNode = std::make_unique<Transformer3D>();
        pullerNode->SetType(kPullerNodeType);
        pullerNode->SetTransformerShapeRender(false);
        // Its origin is the hinge.
        pullerNode->SetLocalMatrix(Mat4Translation(v3PullerPosition));
        EnsureSliderNode()->AddChild(pullerNode.get());
        pullerNode->UpdateWorldMatrix();
    }
    shape->SetName(QStringLiteral("ZipperPuller_%1").arg(GetID()));
    pullerNode->AddSceneObject(shape.get());
    pullerShape = std::move(shape);
    pullerShape->SetVisible(IsVisible());
}

TrimMatMesh* ZipperSlider::GetSliderTrimMesh() const
{
    return FirstTrimMesh(sliderShape.get());
}

TrimMatMesh* ZipperSlider::GetPullerTrimMesh() const
{
    return FirstTrimMesh(pullerShape.get());
}

void ZipperSlider::CollectMeshes(std::vector<MatMesh*>& out) const
{
    auto append = [&out](unsigned int, MatMesh* mesh) { out.push_back(mesh); };
    ForEachMesh(sliderShape.get(), append);
    ForEachMesh(pullerShape.get(), append);
}

bool ZipperSlider::ApplyRowMaterials(const Material2D* sliderRow, const Material2D* pullerRow)
{
    if (sliderShape == nullptr || pullerShape == nullptr || sliderRow == nullptr || pullerRow == nullptr) {
        qCWarning(lcModel, "%s: colourway materials not applied, its slider or puller is missing",
                  qUtf8Printable(GetName()));
        return false;
    }
    ForEachMesh(sliderShape.get(),
                [sliderRow](unsigned int m, MatMesh* mesh) { mesh->SetMaterial(RowFaceOfMesh(sliderRow, m)); });
    ForEachMesh(pullerShape.get(),
                [pullerRow](unsigned int m, MatMesh* mesh) { mesh->SetMaterial(RowFaceOfMesh(pullerRow, m)); });
    return true;
}

bool ZipperSlider::IsAnyMeshSelected() const
{
    if (sliderShape == nullptr || pullerShape == nullptr)
        return false;
    std::vector<MatMesh*> meshes;
    CollectMeshes(meshes);
    for (const MatMesh* mesh : meshes) {
        if (mesh->IsSelected())
            return true;
    }
    return false;
}

bool ZipperSlider::IsSelected() const
{
    return Transformer3D::IsSelected() || (sliderNode != nullptr && sliderNode->IsSelected()) ||
           (pullerNode != nullptr && pullerNode->IsSelected()) || IsAnyMeshSelected();
}

bool ZipperSlider::SelectUnlessLinkedSelected()
{
    if (sliderShape == nullptr || pullerShape == nullptr)
        return false;
    std::vector<MatMesh*> meshes;
    CollectMeshes(meshes);
    for (MatMesh* mesh : meshes)
        mesh->Select();
    return false;
}

void ZipperSlider::Deselect()
{
    Transformer3D::Deselect();
    if (sliderNode != nullptr)
        sliderNode->Deselect();
    if (pullerNode != nullptr)
        pullerNode->Deselect();
    std::vector<MatMesh*> meshes;
    CollectMeshes(meshes);
    for (MatMesh* mesh : meshes)
        mesh->Deselect();
}

void ZipperSlider::SetVisible(bool visible)
{
    Transformer3D::SetVisible(visible);
    if (sliderShape != nullptr)
        sliderShape->SetVisible(visible && shown);
    if (pullerShape != nullptr)
        pullerShape->SetVisible(visible);
}

void ZipperSlider::ToggleShown()
{
    shown = !shown;
    if (sliderShape != nullptr)
        sliderShape->SetVisible(shown);
}

QStringList ZipperSlider::GetFileTexts() const
{
    return {sliderImageName, pullerImageName};
}

} // namespace Quilvane
