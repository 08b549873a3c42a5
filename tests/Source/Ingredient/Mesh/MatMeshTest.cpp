/*
 * Checks how render meshes and the shapes holding them count their hold on materials, textures and
 * a Shape, and how meshes are looked up by index. Materials and textures sit in the lists of the
 * one Library instance, so dropping to a count of 0 does not free them; a purge does, and several
 * tests end with one. ShapeWithMeshes builds a MatShape from a mesh class code, and the lookup
 * tests read its meshes back through getters that differ in how they treat an index out of range.
 * The last tests link a MatShape to a fabric piece or a button style and delete it to show that
 * the link is cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

using namespace Quilvane;

namespace {

bool Listed(Material* material)
{
    // Compares addresses only, so it can still be asked about a material the purge has already
    // freed.
    const auto& list = Library::GetInstance()->GetMaterials();
    return std::find(list.begin(), list.end(), material) != list.end();
}

// Pieces take the Library's current fabric when made.
class MatShapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Library is shared by the whole run, so a fabric left by an earlier test is kept and
        // no second one is made.
        if (!Library::GetInstance()->GetCurrentFabric())
            Library::GetInstance()->CreateDefaultFabric();
    }
};

// A material the Library lists, so that purges see it as the meshes do.
Material* ListedMaterial()
{
    return Library::GetInstance()->NewMaterial();
}

// A shape with `count` meshes of the class; the first may be simulated.
std::unique_ptr<MatShape> ShapeWithMeshes(int meshType, int count, bool simulatedFirst = false)
{
    auto shape = std::make_unique<MatShape>();
    for (int i = 0; i < count; ++i) {
        // The mesh starts without an owning shape; AddMatMesh makes the link, which
        // MeshLookupByIndex checks through GetMatShape.
        MatMesh* mesh = CreateMatMesh(meshType, nullptr, nullptr, nullptr);
        mesh->SetClothSimulated(simulatedFirst && i == 0);
        shape->AddMatMesh(mesh);
    }
    return shape;
}

TEST(MatMesh, NewMeshHoldsANewListedDefaultMaterial)
{
    // Made on the heap so that it can be deleted halfway through and its material looked at
    // afterwards.
    auto* mesh = new MatMesh;
    EXPECT_EQ(mesh->GetType(), ELEMENT_MAT_MESH);
    EXPECT_EQ(mesh->GetName(), QStringLiteral("Mesh"));
    EXPECT_EQ(mesh->GetPickedTriangle(), -1);
    EXPECT_EQ(mesh->GetPickedVertex(), -1);
    EXPECT_FLOAT_EQ(mesh->GetTransparentAlpha(), 0.5f);
    EXPECT_EQ(mesh->GetDisplayState(), 0u);

    Material* material = mesh->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(Listed(material));
    EXPECT_EQ(material->GetReferCount(), 1u);
    // A single mesh answers for itself whatever the index: 2 and 7 still give its own material and
    // the mesh.
    EXPECT_EQ(mesh->GetMaterial(2u), material);
    EXPECT_EQ(mesh->GetMatMesh(7u), mesh);

    delete mesh;
    // Given back, not deleted: the Library's purge frees it.
    EXPECT_TRUE(Listed(material));
    EXPECT_EQ(material->GetReferCount(), 0u);
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
    EXPECT_FALSE(Listed(material));
}

TEST(MatMesh, SetMaterialAndResetKeepTheCounts)
{
    Material* first = ListedMaterial();
    Material* second = ListedMaterial();
    // Declared outside the block so that it outlives the mesh that Reset points at it.
    MatShape owner;
    {
        // The block ends the mesh's life early, so the count it gives back can be checked after
        // the brace.
        TrimMatMesh mesh(nullptr, nullptr, first);
        EXPECT_EQ(first->GetReferCount(), 1u);

        mesh.SetMaterial(second);
        EXPECT_EQ(first->GetReferCount(), 0u);
        EXPECT_EQ(second->GetReferCount(), 1u);

        // The same material again: still held once.
        mesh.SetMaterial(second);
        EXPECT_EQ(second->GetReferCount(), 1u);

        // A null material does not leave the mesh bare: GetMaterial still answers, with a new
        // listed material, and the old one goes back to 0.
        mesh.SetMaterial(nullptr);
        Material* made = mesh.GetMaterial();
        EXPECT_NE(made, second);
        EXPECT_TRUE(Listed(made));
        EXPECT_EQ(second->GetReferCount(), 0u);

        // Only the pointer value matters here. It is compared after Reset and does not point to a
        // real IndexedMesh, so nothing may be read through it.
        auto* indexed = reinterpret_cast<IndexedMesh*>(&owner);
        mesh.Reset(&owner, indexed, first);
        EXPECT_EQ(mesh.GetMatShape(), &owner);
        EXPECT_EQ(mesh.GetIndexedMesh(), indexed);
        // Reset swaps the hold as SetMaterial does: the made material drops from 1 to 0 and the
        // first one rises from 0 to 1.
        EXPECT_EQ(made->GetReferCount(), 0u);
        EXPECT_EQ(first->GetReferCount(), 1u);
    }
    EXPECT_EQ(first->GetReferCount(), 0u);
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
}

TEST(MatMesh, TexturesGoIntoTheMaterial)
{
    auto* library = Library::GetInstance();
    TrimMatMesh mesh(nullptr, nullptr, ListedMaterial());
    Material* material = mesh.GetMaterial();
    auto* base = new Texture(QString(), kTextureBaseColor);
    auto* otherBase = new Texture(QString(), kTextureBaseColor);
    auto* normal = new Texture(QString(), kTextureNormalMap);
    // A kind that is neither base colour nor normal map; this texture goes through
    // SetExtraTexture, apart from the material's own list.
    auto* extra = new Texture(QString(), 7);
    for (Texture* texture : {base, otherBase, normal, extra})
        library->AppendTexture(texture);

    mesh.AddTexture(base);
    mesh.AddTexture(normal);
    EXPECT_EQ(material->GetTextures().size(), 2u);
    // Same kind as the first base texture, so it takes its place instead of joining the list. The
    // replaced one falls to 0 but stays alive in the Library and is used again below.
    mesh.AddTexture(otherBase);
    EXPECT_EQ(material->GetBaseColorTexture(), otherBase);
    EXPECT_EQ(base->GetReferCount(), 0u);
    EXPECT_EQ(otherBase->GetReferCount(), 1u);

    // Without texture coordinates only a kind the material has is replaced.
    mesh.SetHasTexCoords(false);
    // With the normal map gone, adding one again is refused because the kind is absent. The base
    // colour kind is still there, held by otherBase, so base can replace it.
    material->RemoveTexturesByType(kTextureNormalMap);
    mesh.AddTexture(normal);
    EXPECT_EQ(material->FindTextureByType(kTextureNormalMap), nullptr);
    mesh.AddTexture(base);
    EXPECT_EQ(material->GetBaseColorTexture(), base);
    // Null is accepted; no expectation follows, so the line only shows that the call returns.
    mesh.AddTexture(nullptr);

    // The normal map was removed above, so taking out the base colour leaves the material with no
    // textures.
    mesh.RemoveTextures(kTextureBaseColor);
    EXPECT_TRUE(material->GetTextures().empty());
    EXPECT_EQ(base->GetReferCount(), 0u);

    // The extra texture is held once while set, whatever the repeats.
    mesh.SetExtraTexture(extra);
    mesh.SetExtraTexture(extra);
    EXPECT_EQ(extra->GetReferCount(), 1u);
    {
        // A second mesh adds its own hold, 1 to 2, and gives it back when the block ends.
        MatMesh other;
        other.SetExtraTexture(extra);
        EXPECT_EQ(extra->GetReferCount(), 2u);
    }
    EXPECT_EQ(extra->GetReferCount(), 1u);
    mesh.SetExtraTexture(nullptr);
    EXPECT_EQ(extra->GetReferCount(), 0u);

    // Clearing purges the textures nothing holds any more.
    mesh.SetHasTexCoords(true);
    // The material is empty by now, so both kinds can only go in because texture coordinates are
    // switched on again.
    mesh.AddTexture(base);
    mesh.AddTexture(normal);
    // The purge may free the textures made in this test, so their raw pointers must not be used
    // after this call.
    mesh.ClearTextures();
    EXPECT_TRUE(material->GetTextures().empty());
}

TEST(MatShape, MeshLookupByIndex)
{
    const auto single = ShapeWithMeshes(MAT_MESH_PATTERN, 1);
    MatMesh* only = single->GetMatMeshAt(0);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->GetMatShape(), single.get());
    EXPECT_EQ(single->GetName(), QStringLiteral("MatShape_%1").arg(single->GetID()));
    // With one mesh, GetMatMesh gives it for each index tried, even 9, while GetMatMeshOrNull and
    // GetMatMeshAt accept only 0 and return null beyond it.
    for (unsigned int index : {0u, 1u, 2u, 9u})
        EXPECT_EQ(single->GetMatMesh(index), only) << index;
    EXPECT_EQ(single->GetMatMeshOrNull(0), only);
    EXPECT_EQ(single->GetMatMeshOrNull(1), nullptr);
    EXPECT_EQ(single->GetMatMeshOrNull(2), nullptr);
    EXPECT_EQ(single->GetMatMeshAt(1), nullptr);

    // With several meshes the fallback is gone: indices 0 to 2 give their own mesh, and 3, one
    // past the end, gives null.
    const auto faces = ShapeWithMeshes(MAT_MESH_PATTERN, 3);
    for (unsigned int index : {0u, 1u, 2u}) {
        EXPECT_EQ(faces->GetMatMesh(index), faces->GetMatMeshAt(index));
        EXPECT_EQ(faces->GetMatMeshOrNull(index), faces->GetMatMeshAt(index));
    }
    EXPECT_EQ(faces->GetMatMesh(3), nullptr);
    EXPECT_EQ(faces->GetMatMeshOrNull(3), nullptr);
    EXPECT_EQ(faces->GetPrintOverlayMatMesh(), nullptr);
    EXPECT_FALSE(faces->IsTrim());

    // A simulated print overlay first answers every index; a resting one
    // does not.
    const auto simulated = ShapeWithMeshes(MAT_MESH_PRINT_OVERLAY, 3, true);
    for (unsigned int index : {0u, 1u, 2u})
        EXPECT_EQ(simulated->GetMatMesh(index), simulated->GetMatMeshAt(0));
    EXPECT_EQ(simulated->GetPrintOverlayMatMesh(), simulated->GetMatMeshAt(0));
    // Being simulated changes GetMatMesh only: index 2 reaches the third mesh here, while
    // GetPrintOverlayMatMesh gives the first mesh in both shapes.
    const auto resting = ShapeWithMeshes(MAT_MESH_PRINT_OVERLAY, 3);
    EXPECT_EQ(resting->GetMatMesh(2), resting->GetMatMeshAt(2));
    EXPECT_EQ(resting->GetPrintOverlayMatMesh(), resting->GetMatMeshAt(0));

    const auto trims = ShapeWithMeshes(MAT_MESH_TRIM, 2);
    EXPECT_TRUE(trims->IsTrim());
    EXPECT_TRUE(trims->IsFirstMeshClothOrTrim());
    EXPECT_EQ(trims->GetMatMesh(1), trims->GetMatMeshAt(1));

    // Any other class code makes plain meshes.
    const auto plain = ShapeWithMeshes(42, 1);
    EXPECT_EQ(plain->GetMatMeshAt(0)->GetMeshType(), MAT_MESH_PLAIN);
}

TEST(MatShape, ValuesWithoutMeshesAndOfTheFirstMesh)
{
    // Without meshes the getters answer fixed values instead of failing. The alpha is 0 here, not
    // the 0.5 a new mesh starts with.
    MatShape empty;
    EXPECT_EQ(empty.GetMeshDisplayState(), 0u);
    EXPECT_FLOAT_EQ(empty.GetTransparentAlpha(), 0.0f);
    EXPECT_EQ(empty.GetMatMeshAt(0), nullptr);
    EXPECT_EQ(empty.GetMatMeshOrNull(0), nullptr);
    EXPECT_FALSE(empty.IsTrim());
    EXPECT_EQ(empty.GetPrintOverlayMatMesh(), nullptr);
    EXPECT_EQ(empty.GetRenderMode(), 6914u);
    EXPECT_TRUE(empty.IsDrawnInPass4());

    const auto shape = ShapeWithMeshes(MAT_MESH_PATTERN, 2);
    EXPECT_FLOAT_EQ(shape->GetTransparentAlpha(), 0.5f);
    shape->SetMeshDisplayState(4);
    shape->SetTransparentAlpha(0.25f);
    // Gives the second mesh a different state, so the 4 read back next can only come from the
    // first mesh.
    shape->GetMatMeshAt(1)->SetDisplayState(0);
    EXPECT_EQ(shape->GetMeshDisplayState(), 4u);
    EXPECT_FLOAT_EQ(shape->GetTransparentAlpha(), 0.25f);

    MatMesh* second = shape->GetMatMeshAt(1);
    // The search covers the shape itself as well as its meshes; ID 0 matches nothing.
    EXPECT_EQ(shape->FindByID(second->GetID()), second);
    EXPECT_EQ(shape->FindByID(shape->GetID()), shape.get());
    EXPECT_EQ(shape->FindByID(0), nullptr);
}

TEST(MatShape, CollectsTheImagesOfItsMaterials)
{
    auto* library = Library::GetInstance();
    const auto shape = ShapeWithMeshes(MAT_MESH_PATTERN, 2);
    Image front, normal, back;
    auto* frontBase = new Texture(QString(), kTextureBaseColor);
    auto* frontNormal = new Texture(QString(), kTextureNormalMap);
    auto* backBase = new Texture(QString(), kTextureBaseColor);
    frontBase->SetImage(&front);
    frontNormal->SetImage(&normal);
    backBase->SetImage(&back);
    for (Texture* texture : {frontBase, frontNormal, backBase})
        library->AppendTexture(texture);
    shape->GetMatMeshAt(0)->AddTexture(frontBase);
    shape->GetMatMeshAt(0)->AddTexture(frontNormal);
    shape->GetMatMeshAt(1)->AddTexture(backBase);

    ImageSet images;
    shape->CollectImages(images);
    EXPECT_EQ(images, (ImageSet{&front, &normal, &back}));
    // The base colour list follows mesh order and leaves out the normal map, while the set above
    // holds all three images.
    EXPECT_EQ(shape->CollectBaseColourImages(), (std::vector<Image*>{&front, &back}));

    // The images live on the stack: detach them before clearing purges the
    // textures.
    for (Texture* texture : {frontBase, frontNormal, backBase})
        texture->SetImage(nullptr);
    for (int i = 0; i < 2; ++i)
        shape->GetMatMeshAt(i)->ClearTextures();
}

TEST_F(MatShapeTest, DestroyingReleasesShapeMeshesAndPieceLink)
{
    Shape shape;
    Material* material = ListedMaterial();
    FabricShape2D piece;
    auto* matShape = new MatShape;
    matShape->SetShape(&shape);
    // Setting the same shape twice must not count it twice, or it would never get back to 0.
    matShape->SetShape(&shape);
    EXPECT_EQ(shape.GetReferCount(), 1u);
    matShape->AddMatMesh(new PatternMatMesh(nullptr, nullptr, material));
    // Each mesh holds the shared material separately, hence the count of 2.
    matShape->AddMatMesh(new PatternMatMesh(nullptr, nullptr, material));
    EXPECT_EQ(material->GetReferCount(), 2u);
    piece.SetRenderMesh(matShape);
    EXPECT_EQ(matShape->GetFabricShape(), &piece);

    // One delete has to undo three links: the piece's pointer, the hold on the Shape and both
    // meshes' holds on the material.
    delete matShape;
    EXPECT_EQ(piece.GetRenderMesh(), nullptr);
    EXPECT_EQ(shape.GetReferCount(), 0u);
    EXPECT_EQ(material->GetReferCount(), 0u);
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
}

TEST_F(MatShapeTest, FabricShapeFacesAnswerTheRenderShapesMeshes)
{
    FabricShape2D piece;
    EXPECT_EQ(piece.GetMatMesh(0), nullptr);
    EXPECT_EQ(piece.GetFaceRenderMesh(0), nullptr);

    // A render shape still without meshes answers nothing, without asserting.
    auto* shape = new MatShape;
    piece.SetRenderMesh(shape);
    EXPECT_EQ(piece.GetMatMesh(1), nullptr);
    EXPECT_EQ(piece.GetFaceRenderMesh(1), nullptr);

    shape->AddMatMesh(new PatternMatMesh);
    MatMesh* front = shape->GetMatMeshAt(0);
    // The two getters part here: with one mesh, GetMatMesh falls back to it for face 1, but
    // GetFaceRenderMesh gives null.
    EXPECT_EQ(piece.GetMatMesh(1), front);
    EXPECT_EQ(piece.GetFaceRenderMesh(0), front);
    EXPECT_EQ(piece.GetFaceRenderMesh(1), nullptr);

    shape->AddMatMesh(new PatternMatMesh);
    shape->AddMatMesh(new PatternMatMesh);
    for (unsigned int face : {0u, 1u, 2u}) {
        EXPECT_EQ(piece.GetMatMesh(face), shape->GetMatMeshAt(face));
        EXPECT_EQ(piece.GetFaceRenderMesh(face), shape->GetMatMeshAt(face));
    }
    // The piece is still linked at this point; deleting the shape clears that link, as the test
    // above shows.
    delete shape;
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
}

TEST(ButtonStyleTrimMeshes, AMatShapeDeletedElsewhereReadsAsAbsent)
{
    ButtonHeadStyle style;
    EXPECT_EQ(style.GetFirstTrimMesh(), nullptr);
    auto* shape = new MatShape;
    // A pattern mesh goes first, so the first trim mesh is at index 1 and a getter that just took
    // mesh 0 would fail.
    shape->AddMatMesh(new PatternMatMesh);
    shape->AddMatMesh(new TrimMatMesh);
    shape->AddMatMesh(new TrimMatMesh);
    style.SetMatShape(shape);
    EXPECT_EQ(shape->GetReferCount(), 1u);
    // Only the trim meshes draw the button.
    EXPECT_EQ(style.GetFirstTrimMesh(), shape->GetMatMeshAt(1));
    EXPECT_EQ(style.GetTrimMeshes().size(), 2u);
    // Deleted although the style still counts it; the style must then answer null and an empty
    // list, not a stale pointer.
    delete shape;
    EXPECT_EQ(style.GetMatShape(), nullptr);
    EXPECT_TRUE(style.GetTrimMeshes().empty());
    Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
}

} // namespace
