/*
 * Holds the material of one drawn part by reference count, finds the cloth triangle under a ray,
 * and answers questions of place and selection by passing them on. Picking takes two steps:
 * PickTriangle fills a record and the mesh's picked state, then ReportPick hands such a record to
 * the cloth controller. Place is read from the node above the owner, and selected elements are
 * reported by the pattern or print behind the mesh. Construction and Reset both end in
 * SetMaterial, which puts a default material in place of null.
 */
#include "Source/Ingredient/Mesh/MatMesh.h"

#include <algorithm>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

MatMesh::MatMesh(MatShape* owner, IndexedMesh* indexedMesh, Material* material)
{
    SetTypeAndName(ELEMENT_MAT_MESH, QStringLiteral("Mesh"));
    Reset(owner, indexedMesh, material);
}

MatMesh::~MatMesh()
{
    // SetMaterial(nullptr) would not do here: it fetches a new default material and takes a
    // reference to it.
    ReleaseMaterial();
    SetExtraTexture(nullptr);
    overlaysA.Clear(true);
    overlaysB.Clear(true);
}

Material* MatMesh::GetMaterial(const unsigned int&)
{
    return material;
}

void MatMesh::ReleaseMaterial()
{
    if (material != nullptr)
        material->DecreaseReferCount();
    material = nullptr;
}

void MatMesh::SetMaterial(Material* newMaterial)
{
    if (newMaterial == nullptr)
        newMaterial = Library::GetInstance()->NewMaterial();
    // Held before the old one is let go, so giving a mesh its own material
    // never leaves it unreferenced for a moment.
    newMaterial->IncreaseReferCount();
    ReleaseMaterial();
    material = newMaterial;
}

void MatMesh::Reset(MatShape* newOwner, IndexedMesh* newIndexedMesh, Material* newMaterial)
{
    // Only these three members change; picked state, face geometry, edge table, overlays and extra
    // texture stay as they were, so a caller that reuses the mesh must renew them itself.
    owner = newOwner;
    indexedMesh = newIndexedMesh;
    SetMaterial(newMaterial);
}

void MatMesh::AddTexture(Texture* texture)
{
    if (material == nullptr || texture == nullptr)
        return;
    // Without texture coordinates only a kind the material already has gets through. A refused
    // texture is dropped silently, with its reference count untouched.
    if (material->FindTextureByType(texture->GetTextureType()) != nullptr || hasTexCoords)
        material->AddTexture(texture);
}

void MatMesh::RemoveTextures(int type)
{
    if (material != nullptr)
        material->RemoveTexturesByType(type);
}

void MatMesh::ClearTextures()
{
    if (material != nullptr)
        material->ClearTextures();
}

void MatMesh::SetExtraTexture(Texture* texture)
{
    if (texture == extraTexture)
        return;
    // The new texture is held before the old one is released; the early return above leaves the
    // count alone when the same texture is set again.
    if (texture != nullptr)
        texture->IncreaseReferCount();
    if (extraTexture != nullptr)
        extraTexture->DecreaseReferCount();
    extraTexture = texture;
}

MatMesh* MatMesh::GetMatMesh(const unsigned int&)
{
    return this;
}

void MatMesh::SetPicked(const vec3& worldPoint, int32_t triangle, const vec2& barycentric, int32_t vertex)
{
    pickedWorldPoint = worldPoint;
    pickedTriangle = triangle;
    pickedBarycentric = barycentric;
    pickedVertex = vertex;
}

void MatMesh::ClearPicked()
{
    // The −1 values are what mark "no pick". Weights of (0, 0) alone would not, since they also
    // describe a hit exactly on the first corner.
    SetPicked(vec3{0.0f, 0.0f, 0.0f}, -1, vec2{0.0f, 0.0f}, -1);
}

void MatMesh::SetGeometry(uint32_t vertexCount, const std::vector<vec2>& textureCoordinates,
                          const std::vector<uint32_t>& indices)
{
    geometryVertexCount = vertexCount;
    // Coordinates are cut but never padded: for 4 vertices, 6 pairs become 4, while 3 pairs stay
    // 3, so the list can be shorter than the vertex count.
    geometryTexCoords.assign(textureCoordinates.begin(),
                             textureCoordinates.begin() + std::min<size_t>(vertexCount, textureCoordinates.size()));
    // An incomplete last triangle is dropped: 8 indices keep 6.
    geometryIndices.assign(indices.begin(), indices.end() - indices.size() % 3);
    geometryChanged = true;
}

int32_t MatMesh::PickTriangle(const vec3& start, const vec3& end, ClothPickRecord& record)
{
    // Record and picked state are emptied before any return, so a miss cannot leave an earlier
    // pick behind.
    record = ClothPickRecord();
    ClearPicked();
    const FabricShape2D* piece = owner ? owner->GetFabricShape() : nullptr;
    if (!piece || !piece->GetPositions() || !piece->GetTriangleIndices())
        return -1;
    const vec3* positions = piece->GetPositions();
    const uint32_t vertexCount = piece->GetVertexCount();
    const uint32_t* indices = piece->GetTriangleIndices();
    // The direction is not normalised, so r below counts in lengths of start to end: from (0, 0,
    // 10) to (0, 0, 0), r = 0.25 gives the point (0, 0, 7.5).
    const vec3 direction = end - start;
    float nearest = 3.4028235e38f;
    for (uint32_t t = 0; t < piece->GetTriangleCount3D(); ++t) {
        // A triangle naming a vertex past the positions (a mesh being
        // rebuilt) cannot be hit.
        if (indices[3 * t] >= vertexCount || indices[3 * t + 1] >= vertexCount || indices[3 * t + 2] >= vertexCount)
            continue;
        float s = 0.0f;
        float u = 0.0f;
        float r = 0.0f;
        // With equal distances the triangle met first stays, because only a strictly smaller r
        // replaces it.
        if (!RayMeshTriangleIntersect(positions, indices, t, start, direction, s, u, r) || r >= nearest)
            continue;
        nearest = r;
        record.triangle = static_cast<int32_t>(t);
        record.barycentric = vec2(s, u);
        record.point = start + direction * r;
        // Here s and u weigh the second and third corners. For s = 0.2 and u = 0.5 the first
        // corner has 0.3, so the third is nearest and the vertex is indices[3 * t + 2].
        const int corner = NearestPickedCorner(s, u);
        record.vertex = static_cast<int32_t>(indices[3 * t + corner]);
    }
    if (record.triangle >= 0)
        SetPicked(record.point, record.triangle, record.barycentric, record.vertex);
    return record.triangle;
}

void MatMesh::ReportPick(const ClothPickRecord& record)
{
    FabricShape2D* piece = owner ? owner->GetFabricShape() : nullptr;
    // A missing piece is reported as a programming error, while a missing controller just ends the
    // call.
    kqAssert(piece != nullptr, "Source/Ingredient/MatMesh", __LINE__);
    Controller* cloth = Library::GetInstance()->GetClothController();
    if (!piece || !cloth)
        return;
    int32_t triangle = record.triangle;
    // A mesh drawn with a back layer holds every triangle twice; the
    // controller counts the front ones.
    const uint32_t front = piece->uiTriangleCount;
    // With 100 front triangles, 130 becomes 30. The sign is tested before the cast so that −1
    // reaches the controller unchanged, and front > 0 keeps the remainder from dividing by zero.
    if (triangle >= 0 && front > 0 && static_cast<uint32_t>(triangle) >= front)
        triangle = static_cast<int32_t>(static_cast<uint32_t>(triangle) % front);
    cloth->SetPickedPoint(this, record.point, triangle, record.barycentric, record.vertex);
}

void MatMesh::SetUnifiedUVs(const vec2* uvs, uint32_t count)
{
    // Null empties the array whatever the count says. Otherwise uvs must hold count pairs and must
    // not point into this mesh's own array, which assign does not allow.
    if (uvs == nullptr)
        count = 0;
    arrUnifiedUVs.assign(uvs, uvs + count);
}

// --- Place in the scene. ---

Transformer3D* MatMesh::GetTransformer3D() const
{
    // Looked up on each call instead of being stored, so a shape placed under another node is
    // followed at once. The cast also yields null for a null parent.
    return owner != nullptr ? dynamic_cast<Transformer3D*>(owner->GetParent()) : nullptr;
}

mat4 MatMesh::GetMatrix() const
{
    const Transformer3D* node = GetTransformer3D();
    return node != nullptr ? node->GetWorldMatrix() : Mat4Identity();
}

vec3 MatMesh::TransformDirection(const vec3& d) const
{
    const Transformer3D* node = GetTransformer3D();
    return node != nullptr ? node->ToWorldDirection(d) : d;
}

bool MatMesh::IsGlueToOtherPatternPossible() const
{
    const Transformer3D* node = GetTransformer3D();
    return node != nullptr && node->IsGlueToOtherPatternPossible();
}

Element* MatMesh::GetGluedPattern() const
{
    // A simulated shape answers before any node is looked up, so glue recorded on its node is not
    // reported.
    if (IsShapeSimulated())
        return nullptr;
    Transformer3D* node = GetTransformer3D();
    if (node == nullptr)
        return nullptr;
    // A zipper part is glued through its slider node.
    Transformer3D* root = node->GetZipperSliderNode();
    return root != nullptr ? root->GetGluedPattern() : nullptr;
}

// --- Selection reports. ---

void PatternMatMesh::CollectSelected(std::vector<Element*>& out)
{
    Pattern* pattern = GetPattern();
    // A cloth surface must have its pattern, hence the assertion; a print overlay without a print
    // is simply passed over below.
    kqAssert(pattern != nullptr, "Source/Ingredient/MatMesh", __LINE__);
    if (pattern != nullptr)
        pattern->CollectSelected(out);
}

void PatternMatMesh::CollectSelectionStates(std::vector<SelectedElement>&) {}

void PrintOverlayMatMesh::CollectSelected(std::vector<Element*>& out)
{
    if (PrintTexture* print = GetPrintTexture())
        print->CollectSelected(out);
}

void PrintOverlayMatMesh::CollectSelectionStates(std::vector<SelectedElement>&) {}

PrintOverlayMatMesh::PrintOverlayMatMesh(MatShape* owner, IndexedMesh* indexedMesh, Material* material,
                                         bool isButtonHole, bool isThickRegion)
    : MatMesh(owner, indexedMesh, material)
    , isButtonHole(isButtonHole)
    , isThickRegion(isThickRegion)
{
}

MatMesh* CreateMatMesh(int meshType, MatShape* owner, IndexedMesh* indexedMesh, Material* material)
{
    switch (meshType) {
    case MAT_MESH_PATTERN: return new PatternMatMesh(owner, indexedMesh, material);
    case MAT_MESH_TRIM: return new TrimMatMesh(owner, indexedMesh, material);
    // The two flags keep their default of false here and have no setters, so an overlay for a
    // buttonhole or thick region has to be made through its constructor.
    case MAT_MESH_PRINT_OVERLAY: return new PrintOverlayMatMesh(owner, indexedMesh, material);
    default: return new MatMesh(owner, indexedMesh, material);
    }
}

} // namespace Quilvane
