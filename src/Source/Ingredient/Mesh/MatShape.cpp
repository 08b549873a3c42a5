/*
 * Keeps a render shape's links and meshes consistent and answers queries over them. The shape is
 * held by a counted reference, whereas the piece and the thick region are plain pointers whose
 * back links are cleared only while they still point here. The meshes are owned and are deleted
 * with this object, after the links have been released. Setters of display values go to every
 * mesh, while the matching getters read the first one. Counts and index lists are gathered from
 * the shape's indexed meshes or from the render meshes on each call.
 */
#include "Source/Ingredient/Mesh/MatShape.h"

#include <algorithm>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

namespace {
constexpr const char* kSource = "Source/Ingredient/MatShape";
}

MatShape::MatShape()
{
    ResetFields();
}

// Resets the drawing values and the name; the shape, the meshes, the links and the smoothing data
// are left alone.
void MatShape::ResetFields()
{
    SetTypeAndName(ELEMENT_MAT_SHAPE, QStringLiteral("MatShape_%1").arg(GetID()));
    enRenderMode = 6914;
    textureSwitch = true;
    polygonOffset = 0.0f;
    shapeTexture = nullptr;
    unifiedUV = false;
    drawInPass4 = true;
}

MatShape::~MatShape()
{
    // The links go first, while the meshes still exist, so the piece and the band no longer point
    // here when the meshes are deleted.
    ReleaseLinks();
    ClearMatMeshes();
}

void MatShape::ReleaseLinks()
{
    FabricShape2D* piece = fabricShape;
    // Cleared before the piece is called, because the piece's setter also works on this link; the
    // local copy keeps the piece reachable.
    fabricShape = nullptr;
    // A piece that has meanwhile been given another render shape keeps it.
    if (piece && piece->GetRenderMesh() == this)
        piece->SetRenderMesh(nullptr);
    SetThickRegion(nullptr);
    SetShape(nullptr);
    ClearSmoothing();
}

void MatShape::SetThickRegion(ThickRegion* region)
{
    if (region == thickRegion)
        return;
    ThickRegion* old = thickRegion;
    // The own link is changed before the old band is told, so both sides already agree while that
    // call runs.
    thickRegion = region;
    if (old != nullptr && old->GetMatShape() == this)
        old->SetMatShape(nullptr);
    if (region != nullptr) {
        // A band is drawn by one render shape: one that drew it before lets
        // go, so that no shape keeps a link the band no longer knows of.
        MatShape* previous = region->GetMatShape();
        if (previous != nullptr && previous != this && previous->thickRegion == region)
            previous->thickRegion = nullptr;
        region->SetMatShape(this);
    }
}

void MatShape::SetSmoothCounts(uint32_t vertices, uint32_t triangles, uint32_t texCoords)
{
    smoothVertexCount = vertices;
    smoothTriangleCount = triangles;
    smoothTexCoordCount = texCoords;
}

void MatShape::ClearSmoothing()
{
    // The counts are zeroed together with the lists they describe. The materials are plain
    // pointers, so clearing their list does not delete them.
    SetSmoothCounts(0, 0, 0);
    smoothPositions.clear();
    smoothTexCoords.clear();
    smoothTriangleIndices.clear();
    smoothVertexMap.clear();
    smoothMeshIndexCounts.clear();
    smoothMeshPositionIndices.clear();
    smoothMeshTexCoordIndices.clear();
    smoothMaterials.clear();
    smoothResults.clear();
}

mat4 MatShape::GetMatrix() const
{
    const auto* node = dynamic_cast<const Transformer3D*>(GetParent());
    return node != nullptr ? node->GetWorldMatrix() : Mat4Identity();
}

void MatShape::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    if (IsSelected())
        out.emplace_back(this);
}

void MatShape::SetShape(Shape* newShape)
{
    // Setting the same shape again changes nothing, which keeps the count at one reference per
    // link.
    if (newShape == shape)
        return;
    // The new shape is secured before the old one is given back, so giving back the old one cannot
    // take the new one's last reference.
    if (newShape != nullptr) {
        newShape->IncreaseReferCount();
        newShape->SetOwner(this);
    }
    if (shape != nullptr) {
        // Another render shape may have become the owner since; its claim must not be wiped out.
        if (shape->GetOwner() == this)
            shape->SetOwner(nullptr);
        shape->DecreaseReferCount();
    }
    shape = newShape;
}

Element* MatShape::FindByID(unsigned int id)
{
    // The own ID is tested first, so this shape wins over its meshes.
    if (id == GetID())
        return this;
    for (MatMesh* mesh : meshes) {
        if (Element* found = mesh->FindByID(id))
            return found;
    }
    return nullptr;
}

void MatShape::CollectSelected(std::vector<Element*>& out)
{
    if (IsSelected())
        out.push_back(this);
    for (MatMesh* mesh : meshes)
        mesh->CollectSelected(out);
}

MatMesh* MatShape::GetMatMesh(const unsigned int& index)
{
    kqAssert(!meshes.empty(), kSource, __LINE__);
    if (meshes.empty())
        return nullptr;
    MatMesh* first = meshes.front();
    // A single mesh answers for every index, so index 7 also returns it. Callers that need to know
    // whether the index exists use GetMatMeshOrNull.
    if (meshes.size() == 1 || (first->IsClothOrTrim() && first->AsPrintOverlay() != nullptr))
        return first;
    return GetMatMeshAt(index);
}

MatMesh* MatShape::GetMatMeshAt(unsigned int index) const
{
    return index < meshes.size() ? meshes[index] : nullptr;
}

MatMesh* MatShape::GetMatMeshOrNull(unsigned int index) const
{
    if (meshes.size() == 1 && index != 0)
        return nullptr;
    return GetMatMeshAt(index);
}

void MatShape::AddMatMesh(MatMesh* mesh)
{
    if (mesh == nullptr)
        return;
    // Reset gets the mesh's own indexed mesh and material back, so only the owner changes. The
    // mesh must not be in another shape's list, since each list deletes its meshes.
    mesh->Reset(this, mesh->GetIndexedMesh(), mesh->GetMaterial());
    meshes.push_back(mesh);
}

void MatShape::ClearMatMeshes()
{
    // The argument asks for deletion, so mesh pointers obtained earlier are invalid afterwards.
    meshes.Clear(true);
}

bool MatShape::IsTrim() const
{
    return !meshes.empty() && meshes.front()->GetMeshType() == MAT_MESH_TRIM;
}

bool MatShape::IsFirstMeshClothOrTrim() const
{
    return !meshes.empty() && meshes.front()->IsClothOrTrim();
}

PrintOverlayMatMesh* MatShape::GetPrintOverlayMatMesh()
{
    // Tested here because GetMatMesh asserts on an empty list, while having no meshes is a normal
    // case for this query.
    if (meshes.empty())
        return nullptr;
    MatMesh* mesh = GetMatMesh(0);
    return mesh ? mesh->AsPrintOverlay() : nullptr;
}

uint32_t MatShape::GetMeshDisplayState() const
{
    // Speaks for the other meshes only if they were given the same value, as SetMeshDisplayState
    // does.
    return meshes.empty() ? 0u : meshes.front()->GetDisplayState();
}

float MatShape::GetTransparentAlpha() const
{
    return meshes.empty() ? 0.0f : meshes.front()->GetTransparentAlpha();
}

void MatShape::SetMeshDisplayState(uint32_t state)
{
    for (MatMesh* mesh : meshes)
        mesh->SetDisplayState(state);
}

void MatShape::SetReinforced(bool on)
{
    for (MatMesh* mesh : meshes)
        mesh->SetReinforced(on);
}

void MatShape::SetTransparentAlpha(float alpha)
{
    for (MatMesh* mesh : meshes)
        mesh->SetTransparentAlpha(alpha);
}

void MatShape::CollectImages(std::set<Image*, ElementIdLess>& out) const
{
    for (const MatMesh* mesh : meshes) {
        const Material* material = mesh->GetMaterial();
        if (material == nullptr)
            continue;
        for (const Texture* texture : material->GetTextures()) {
            // The set keeps an image once, even when several textures or meshes share it.
            if (texture != nullptr && texture->GetImage() != nullptr)
                out.insert(texture->GetImage());
        }
    }
}

std::vector<Image*> MatShape::CollectBaseColourImages() const
{
    std::vector<Image*> images;
    for (const MatMesh* mesh : meshes) {
        const Material* material = mesh->GetMaterial();
        if (material == nullptr)
            continue;
        for (const Texture* texture : material->GetTextures()) {
            // Repeats are kept here: two meshes sharing a material with one base-colour image add
            // that image twice.
            if (texture != nullptr && texture->GetTextureType() == kTextureBaseColor && texture->GetImage() != nullptr)
                images.push_back(texture->GetImage());
        }
    }
    return images;
}

} // namespace Quilvane

namespace Quilvane {

// --- Shape queries. ---

Pattern* MatShape::GetPattern() const
{
    return shape != nullptr ? shape->GetPattern() : nullptr;
}

FabricShape2D* MatShape::GetShapeSource() const
{
    // The cast gives null both for a plain shape and for no shape.
    const auto* cloth = dynamic_cast<const ClothShape*>(shape);
    return cloth != nullptr ? cloth->GetFabricShape2D() : nullptr;
}

uint32_t MatShape::GetVertexCount() const
{
    return shape != nullptr && shape->GetPositionData() != nullptr ? shape->GetVertexCount() : 0u;
}

uint32_t MatShape::GetIndexCount() const
{
    uint32_t total = 0;
    if (shape != nullptr) {
        // Sums the counts the indexed meshes declare, not the lengths of their lists; CopyIndices
        // compares the two.
        for (const IndexedMesh* mesh : shape->GetIndexedMeshes())
            total += mesh->GetIndexCount();
    }
    return total;
}

void MatShape::CopyIndices(uint32_t* buffer) const
{
    uint32_t copied = 0;
    if (shape != nullptr) {
        for (const IndexedMesh* mesh : shape->GetIndexedMeshes()) {
            const std::vector<uint32_t>& indices = mesh->GetPositionIndices();
            // Reading stops at the end of the list even if the declared count is larger.
            const uint32_t n = std::min<uint32_t>(mesh->GetIndexCount(), static_cast<uint32_t>(indices.size()));
            // Lists of 6 and 3 indices land at offsets 0 and 6. The values are copied unchanged,
            // as the meshes index the same positions of the shape.
            std::copy(indices.begin(), indices.begin() + n, buffer + copied);
            copied += n;
        }
    }
    // Holds when every list is as long as its declared count; a shorter one leaves the end of the
    // buffer unwritten.
    kqAssert(copied == GetIndexCount(), kSource, __LINE__);
}

uint32_t MatShape::GetPrimitiveCount() const
{
    uint32_t total = 0;
    // Goes over the render meshes, not the shape's indexed meshes, so a render mesh without
    // geometry adds nothing.
    for (const MatMesh* mesh : meshes) {
        if (mesh->GetIndexedMesh() != nullptr)
            total += mesh->GetIndexedMesh()->GetPrimitiveCount();
    }
    return total;
}

} // namespace Quilvane
