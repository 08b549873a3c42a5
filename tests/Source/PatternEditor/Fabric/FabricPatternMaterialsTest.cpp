#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/DocumentPatternEditor.h"
#include "support/FakePatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::GiveRenderShape;

namespace {

// A pattern cut from the fabric with front, back and side meshes, a print
// of the same fabric on it, and a pattern of another fabric.
class FabricPatternMaterialsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        library->AddFabric(fabric, false, false);
        library->AddFabric(other, false, false);
        pattern = std::make_unique<Pattern>();
        pattern->SetFabric(fabric);
        stranger = std::make_unique<Pattern>();
        stranger->SetFabric(other);
        print = std::make_unique<PrintTexture>(true);
        print->SetFabric(fabric);
        pattern->listPrintTexture.push_back(print.get());
        editor.GetPatterns().push_back(pattern.get());
        editor.GetPatterns().push_back(stranger.get());
        shapes = {GiveRenderShape(*pattern, 3), GiveRenderShape(*print, 1), GiveRenderShape(*stranger, 3)};
    }

    void TearDown() override
    {
        for (MatShape* shape : shapes)
            delete shape;
        pattern->listPrintTexture.clear();
        editor.DetachFromParent();
        library->PurgeUnreferencedMaterialsAndTextures();
    }

    Material* MeshMaterial(FabricShape2D& piece, unsigned int face)
    {
        return piece.GetRenderMesh()->GetMatMeshAt(face)->GetMaterial();
    }

    Library* library = nullptr;
    QuilvanixTest::DocumentPatternEditor editor;
    std::shared_ptr<Fabric> fabric = std::make_shared<Fabric>();
    std::shared_ptr<Fabric> other = std::make_shared<Fabric>();
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<Pattern> stranger;
    std::unique_ptr<PrintTexture> print;
    std::vector<MatShape*> shapes;
};

TEST_F(FabricPatternMaterialsTest, MeshesTakeTheCurrentFaceMaterials)
{
    FaceMaterial* back = fabric->SetFaceOwnMaterial(true, kFaceBack);
    ASSERT_NE(back, nullptr);
    Material* strangerBack = MeshMaterial(*stranger, kFaceBack);
    fabric->UpdatePatternMaterials();

    FaceMaterial* front = fabric->GetFaceMaterial(kFaceFront);
    EXPECT_EQ(MeshMaterial(*pattern, kFaceFront), front);
    EXPECT_EQ(MeshMaterial(*pattern, kFaceBack), back);
    // The side has no material of its own: it shows the front.
    EXPECT_EQ(MeshMaterial(*pattern, kFaceSide), front);
    EXPECT_EQ(MeshMaterial(*print, kFaceFront), front);
    EXPECT_EQ(MeshMaterial(*stranger, kFaceBack), strangerBack);

    // Back made the same as the front again: the back mesh shows the front.
    fabric->SetFaceMaterial(kFaceBack, nullptr);
    fabric->UpdatePatternMaterials();
    EXPECT_EQ(MeshMaterial(*pattern, kFaceBack), front);
    EXPECT_EQ(back->GetReferCount(), 0u);
    // The front is held by the fabric's row and by four meshes.
    EXPECT_EQ(front->GetReferCount(), 5u);
}

} // namespace

TEST_F(FabricPatternMaterialsTest, ANewTextureOfAMaterialReachesThePiecesShowingIt)
{
    // The back gets its own material without a refresh; giving that
    // material a texture refreshes the pieces of the fabric that shows it.
    auto* back = new FaceMaterial();
    fabric->SetFaceMaterial(kFaceBack, back);
    EXPECT_NE(MeshMaterial(*pattern, kFaceBack), back);
    auto* texture = new Texture(QStringLiteral("/textures/rib.png"), kTextureNormalMap);
    library->AppendTexture(texture);
    back->SetTextureOfKind(texture, kTextureNormalMap);
    EXPECT_EQ(back->GetNormalMapTexture(), texture);
    EXPECT_EQ(MeshMaterial(*pattern, kFaceBack), back);
    back->SetTextureOfKind(nullptr, kTextureNormalMap);
    EXPECT_EQ(back->GetNormalMapTexture(), nullptr);
}

TEST_F(FabricPatternMaterialsTest, UsageFlagsFollowThePatterns)
{
    auto unused = std::make_shared<Fabric>();
    unused->SetUsed(true);
    FabricLibrary list{fabric, unused};
    list.UpdateInUseFlags(false);
    EXPECT_TRUE(fabric->IsUsed());
    EXPECT_TRUE(other->IsUsed()); // outside the list, but a pattern uses it
    EXPECT_FALSE(unused->IsUsed());

    // No pattern is selected: the flags are cleared.
    fabric->SetUsedBySelectedPattern(true);
    FabricLibrary::UpdatePatternUsageFlags();
    EXPECT_FALSE(fabric->IsUsedBySelectedPattern());

    // Textured use needs the in-use mark and a front base texture.
    EXPECT_FALSE(fabric->HasTexturedPatternUse());
    auto* base = new Texture(QStringLiteral("/textures/weave.png"), kTextureBaseColor);
    library->AppendTexture(base);
    fabric->GetFaceMaterialRaw(kFaceFront)->AddTexture(base);
    EXPECT_TRUE(fabric->HasTexturedPatternUse());
    fabric->SetUsed(false);
    EXPECT_FALSE(fabric->HasTexturedPatternUse());
}

TEST_F(FabricPatternMaterialsTest, PiecesWithInnerRegionsOfTheFabricCountOncePerRegion)
{
    std::vector<std::unique_ptr<Shape2D>> regions;
    for (int i = 0; i < 2; ++i) {
        regions.push_back(std::make_unique<Shape2D>());
        regions.back()->SetPartialFabric(other);
        pattern->listInnerShape.push_back(regions.back().get());
    }
    std::vector<Pattern*> users;
    other->CollectPatternsUsingFabric(users);
    EXPECT_EQ(users, (std::vector<Pattern*>{pattern.get(), pattern.get(), stranger.get()}));
    fabric->CollectPatternsUsingFabric(users);
    EXPECT_EQ(users, std::vector<Pattern*>{pattern.get()});
    pattern->listInnerShape.clear();
}
