#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/DocumentPatternEditor.h"
#include "support/FakePatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::GiveRenderShape;

namespace {

// Two colourways. A pattern cut from a fabric with its own back material,
// with a print of another fabric as its child; a listed button style of a
// third fabric drawn by one trim mesh. Every row holds materials of its own.
class ColorwayMeshesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        for (const auto& fabric : {cloth, printFabric, buttonFabric})
            library->AddFabric(fabric, false, false);
        cloth->SetFaceOwnMaterial(true, kFaceBack);

        pattern = std::make_unique<Pattern>();
        pattern->SetFabric(cloth);
        print = std::make_unique<PrintTexture>(true);
        print->SetFabric(printFabric);
        pattern->AddChild(print.get());
        editor.GetPatterns().push_back(pattern.get());
        shapes = {GiveRenderShape(*pattern, 3), GiveRenderShape(*print, 1)};

        style = new ButtonHeadStyle;
        style->SetFabric(buttonFabric);
        library->AddButtonHeadStyle(style, false, false);
        buttonShape = new MatShape;
        buttonShape->AddMatMesh(new TrimMatMesh);
        style->SetMatShape(buttonShape);
        shapes.push_back(buttonShape);

        // A second colourway made from the first, as the colourway dialog does.
        Coordination snapshot = library->CaptureColorway();
        const int index = static_cast<int>(library->GetColorways().size());
        library->GetColorwaysRef().Insert(index, snapshot);
        library->RestoreColorwayRow(index, snapshot);
        library->RebuildColorways();
        second = static_cast<unsigned int>(index);
    }

    void TearDown() override
    {
        for (MatShape* shape : shapes)
            delete shape;
        pattern->GetChildren().clear();
        editor.DetachFromParent();
        library->PurgeUnreferencedMaterialsAndTextures();
    }

    // Every face mesh shows the material of the colourway's row.
    void ExpectRowMaterials(int row)
    {
        for (unsigned int face = kFaceFront; face < kFaceCount; ++face)
            EXPECT_EQ(pattern->GetFaceRenderMesh(face)->GetMaterial(), cloth->GetFaceMaterialOfColorway(row, face))
                << "row " << row << " face " << face;
        EXPECT_EQ(print->GetFaceRenderMesh(kFaceFront)->GetMaterial(),
                  printFabric->GetFaceMaterialOfColorway(row, kFaceFront))
            << "row " << row;
        EXPECT_EQ(buttonShape->GetMatMeshAt(0)->GetMaterial(), buttonFabric->GetFaceMaterialOfColorway(row, kFaceFront))
            << "row " << row;
    }

    Library* library = nullptr;
    QuilvanixTest::DocumentPatternEditor editor;
    std::shared_ptr<Fabric> cloth = std::make_shared<Fabric>();
    std::shared_ptr<Fabric> printFabric = std::make_shared<Fabric>();
    std::shared_ptr<Fabric> buttonFabric = std::make_shared<Fabric>();
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<PrintTexture> print;
    ButtonHeadStyle* style = nullptr;
    MatShape* buttonShape = nullptr;
    std::vector<MatShape*> shapes;
    unsigned int second = 0;
};

TEST_F(ColorwayMeshesTest, SwitchGivesEveryFaceMeshTheNewRowsMaterial)
{
    ASSERT_GE(second, 1u);
    // The rows are copies: a switch that kept the old materials would show.
    ASSERT_NE(cloth->GetFaceMaterialOfColorway(0, kFaceBack), cloth->GetFaceMaterialOfColorway(second, kFaceBack));
    ASSERT_NE(buttonFabric->GetFaceMaterialOfColorway(0, kFaceFront),
              buttonFabric->GetFaceMaterialOfColorway(second, kFaceFront));

    ASSERT_TRUE(library->SetCurrentColorway(second, false, false));
    ExpectRowMaterials(static_cast<int>(second));
    ASSERT_TRUE(library->SetCurrentColorway(0, false, false));
    ExpectRowMaterials(0);
    // Each row's front is held by its row and, while current, by the mesh
    // of the front face and the side face that shows it.
    EXPECT_EQ(cloth->GetFaceMaterialOfColorway(static_cast<int>(second), kFaceFront)->GetReferCount(), 1u);
    EXPECT_EQ(cloth->GetFaceMaterialOfColorway(0, kFaceFront)->GetReferCount(), 3u);
}

TEST_F(ColorwayMeshesTest, ButtonHoleShowsTheFirstTextureOfItsFrontMaterial)
{
    ButtonHole hole;
    pattern->AddChild(&hole);
    shapes.push_back(GiveRenderShape(hole, 1));
    Material* front = hole.GetFabricConst()->GetFaceMaterial(kFaceFront);
    ASSERT_NE(front, nullptr);
    auto* texture = new Texture(QStringLiteral("hole.png"), 0);
    library->AppendTexture(texture);
    front->AddTexture(texture);

    ASSERT_TRUE(library->SetCurrentColorway(0, false, false));
    EXPECT_EQ(hole.GetPrintTexture(), texture);
    EXPECT_EQ(hole.GetFaceRenderMesh(kFaceFront)->GetMaterial(), front);

    front->ClearTextures();
    ASSERT_TRUE(library->SetCurrentColorway(0, false, false));
    EXPECT_EQ(hole.GetPrintTexture(), nullptr);
    auto& children = pattern->GetChildren();
    children.erase(std::remove(children.begin(), children.end(), &hole), children.end());
}

} // namespace
