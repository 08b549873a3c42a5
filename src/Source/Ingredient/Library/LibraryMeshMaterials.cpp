// The materials the render meshes take when they are given none, and the
// meshes' materials after a colourway switch.
#include "Source/Ingredient/Library/Library.h"

#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The piece's material of the face in the current colourway (the front one
// for a face without its own); null without a fabric.
Material* FaceMaterialOf(const FabricShape2D& shape, unsigned int face)
{
    return shape.HasFabric() ? shape.GetFabricConst()->GetFaceMaterial(face) : nullptr;
}

// Each face mesh takes the face's material and the texture mapping of the
// face is brought up to date. A piece without a fabric keeps its materials:
// a null material would give each mesh a new default one on every switch.
// meshFace is the face the 2D mesh update runs with (a negative value: none).
void ApplyFaceMaterials(FabricShape2D& shape, int meshFace)
{
    for (unsigned int face = kFaceFront; face < kFaceCount; ++face) {
        MatMesh* mesh = shape.GetFaceRenderMesh(face);
        if (mesh == nullptr)
            continue;
        if (Material* material = FaceMaterialOf(shape, face))
            mesh->SetMaterial(material);
        if (meshFace >= 0) {
            int option = meshFace == 0 ? 0 : static_cast<int>(face);
            shape.Mesh2D::UpdateTextureCoordinates(&option);
        }
        shape.UpdateTextureCoordinates(static_cast<int>(face));
    }
}

std::vector<FabricShape2D*> ChildPieces(Pattern& pattern)
{
    std::vector<FabricShape2D*> out;
    for (Transformer* child : pattern.GetChildren()) {
        if (auto* piece = dynamic_cast<FabricShape2D*>(child))
            out.push_back(piece);
    }
    return out;
}

} // namespace

Material* Library::NewMaterial(Texture* texture)
{
    auto* material = new Material();
    material->AddTexture(texture);
    stores->materials.push_back(material);
    return material;
}

void Library::ApplyButtonStyleMeshMaterials()
{
    for (ButtonHeadStyle* style : stores->listedButtonStyles) {
        if (style == nullptr)
            continue;
        // A style read without its button mesh has nothing to show.
        TrimMatMesh* mesh = style->GetFirstTrimMesh();
        if (mesh == nullptr || !style->GetFabric())
            continue;
        if (Material* material = style->GetFabric()->GetFaceMaterial(kFaceFront))
            mesh->SetMaterial(material);
    }
}

void Library::ApplyPatternMeshMaterials()
{
    std::vector<Pattern*> editorPatterns;
    CollectPatternEditorPatterns(editorPatterns);
    for (Pattern* pattern : editorPatterns) {
        ApplyFaceMaterials(*pattern, pattern->IsButtonHead() ? 0 : -1);
        for (FabricShape2D* child : ChildPieces(*pattern)) {
            auto* print = dynamic_cast<PrintTexture*>(child);
            if (print != nullptr && print->IsButtonHole()) {
                print->TakeFrontMaterialImage();
                ApplyFaceMaterials(*print, 0);
            } else {
                ApplyFaceMaterials(*child, 1);
            }
        }
    }
}

void Library::RefreshPatternMaterialCaches()
{
    std::vector<Pattern*> editorPatterns;
    CollectPatternEditorPatterns(editorPatterns);
    for (Pattern* pattern : editorPatterns) {
        pattern->RefreshMaterialCaches();
        for (FabricShape2D* child : ChildPieces(*pattern))
            child->RefreshMaterialCaches();
    }
}

} // namespace Quilvane
