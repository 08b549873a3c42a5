/*
 * Manages what a mesh refers to: owner and indexed mesh are plain pointers, while the material and
 * the extra texture are counted references. Construction and Reset both go through SetMaterial,
 * which swaps the reference and asks the Library for a default material when given null. Texture
 * edits are passed on to the material, so they affect every mesh sharing it. CreateMatMesh picks
 * the class from a type code and returns a new object that the caller must take charge of.
 */
#include "Source/Ingredient/MatMesh.h"

#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Material.h"
#include "Source/Ingredient/Texture.h"

namespace Quilvane {

MatMesh::MatMesh(MatShape* owner, IndexedMesh* indexedMesh, Material* material)
{
    SetTypeAndName(ELEMENT_MAT_MESH, QStringLiteral("Mesh"));
    // The material member is still null at this point, so the release inside SetMaterial has
    // nothing to let go of.
    Reset(owner, indexedMesh, material);
}

MatMesh::~MatMesh()
{
    ReleaseMaterial();
    SetExtraTexture(nullptr);
    overlaysA.Clear(true);
    overlaysB.Clear(true);
}

Material* MatMesh::GetMaterial(const unsigned int&) { return material; }

void MatMesh::ReleaseMaterial()
{
    if (material != nullptr)
        material->DecreaseReferCount();
    // Nulled so that a repeated release does not lower the count again.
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
    owner = newOwner;
    indexedMesh = newIndexedMesh;
    SetMaterial(newMaterial);
}

void MatMesh::AddTexture(Texture* texture)
{
    if (material == nullptr || texture == nullptr)
        return;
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
    // Setting the same texture again leaves its count untouched.
    if (texture == extraTexture)
        return;
    if (texture != nullptr)
        texture->IncreaseReferCount();
    if (extraTexture != nullptr)
        extraTexture->DecreaseReferCount();
    extraTexture = texture;
}

MatMesh* MatMesh::GetMatMesh(const unsigned int&) { return this; }

void MatMesh::SetPicked(const vec3& worldPoint, int32_t triangle, const vec2& barycentric, int32_t vertex)
{
    pickedWorldPoint = worldPoint;
    pickedTriangle = triangle;
    pickedBarycentric = barycentric;
    pickedVertex = vertex;
}

// An index of -1 means no pick, since 0 is a valid triangle and vertex.
void MatMesh::ClearPicked() { SetPicked(vec3{0.0f, 0.0f, 0.0f}, -1, vec2{0.0f, 0.0f}, -1); }

void MatMesh::SetUnifiedUVs(const vec2* uvs, uint32_t count)
{
    // With a null pointer the count becomes 0, so the assign below copies nothing and empties the
    // array.
    if (uvs == nullptr)
        count = 0;
    arrUnifiedUVs.assign(uvs, uvs + count);
}

PrintOverlayMatMesh::PrintOverlayMatMesh(MatShape* owner, IndexedMesh* indexedMesh, Material* material,
                                         bool isButtonHole, bool isThickRegion)
    : MatMesh(owner, indexedMesh, material), isButtonHole(isButtonHole), isThickRegion(isThickRegion)
{
}

MatMesh* CreateMatMesh(int meshType, MatShape* owner, IndexedMesh* indexedMesh, Material* material)
{
    switch (meshType) {
    case MAT_MESH_PATTERN:
        return new PatternMatMesh(owner, indexedMesh, material);
    case MAT_MESH_TRIM:
        return new TrimMatMesh(owner, indexedMesh, material);
    case MAT_MESH_PRINT_OVERLAY:
        // An overlay made this way has both the buttonhole and the thick region flag false;
        // setting either needs the constructor itself.
        return new PrintOverlayMatMesh(owner, indexedMesh, material);
    default:
        return new MatMesh(owner, indexedMesh, material);
    }
}

} // namespace Quilvane
