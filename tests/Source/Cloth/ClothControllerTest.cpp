#include <memory>

#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

class ClothControllerTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> MakeSquare(float z)
    {
        return QuilvanixTest::MakeMeshPattern({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, QuilvanixTest::GridTriangles(2, 2),
                                              {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}});
    }
};

} // namespace

TEST_F(ClothControllerTest, NewControllerIsAnInactiveEmptyCloth)
{
    ClothController cloth;
    EXPECT_EQ(cloth.GetType(), ELEMENT_CLOTH_CONTROLLER);
    EXPECT_EQ(cloth.GetName(), QStringLiteral("Cloth Controller"));
    EXPECT_FALSE(cloth.IsActive());
    EXPECT_EQ(cloth.GetPatternCount(), 0);
    EXPECT_FALSE(cloth.HasSimulationMesh());
    EXPECT_EQ(cloth.GetVertexCount(), 0u);
    EXPECT_EQ(cloth.GetPickedVertex(), kInvalidPLIndex);
    EXPECT_EQ(cloth.GetPickedTriangle(), kInvalidPLIndex);
    EXPECT_EQ(cloth.GetRimSegmentCount(), 18);
    EXPECT_TRUE(cloth.GetShowSelectionOverlay());
    EXPECT_EQ(cloth.GetSolver(), nullptr);
}

TEST_F(ClothControllerTest, PLIndexOrderAndValidity)
{
    EXPECT_LT(PLIndex(0, 5), PLIndex(1, 0));
    EXPECT_LT(PLIndex(0, 4), PLIndex(0, 5));
    for (const PLIndex& invalid : {PLIndex(-1, -1), PLIndex(-1, 3), PLIndex(2, -1)})
        EXPECT_FALSE(IsValidPLIndex(invalid));
    EXPECT_TRUE(IsValidPLIndex(PLIndex(0, 0)));
}

TEST_F(ClothControllerTest, AdoptedPatternsPointAtTheControllerUntilItGoes)
{
    auto a = MakeSquare(0.0f);
    auto b = MakeSquare(5.0f);
    ClothItems items;
    items.GetPatterns().push_back(a.get());
    items.GetPatterns().push_back(b.get());
    {
        ClothController cloth(items, {}, DeforQuilvaneProperty());
        EXPECT_EQ(a->GetClothController(), &cloth);
        EXPECT_EQ(a->GetReferCount(), 1u);
        EXPECT_EQ(cloth.GetPatternIndex(b.get()), 1);
        EXPECT_EQ(cloth.GetVertexCount(), 8u);
        // Patterns but no mesh yet.
        EXPECT_FALSE(cloth.HasSimulationMesh());
    }
    EXPECT_EQ(a->GetClothController(), nullptr);
    EXPECT_EQ(b->GetClothController(), nullptr);
    EXPECT_EQ(a->GetReferCount(), 0u);
}

TEST_F(ClothControllerTest, TheLibraryReachesTheGarmentItemsOfItsClothController)
{
    auto a = MakeSquare(0.0f);
    ClothItems items;
    items.GetPatterns().push_back(a.get());
    ClothController cloth(items, {}, DeforQuilvaneProperty());
    Library* library = Library::GetInstance();
    library->SetClothController(&cloth);
    EXPECT_EQ(library->GetClothControllerItems(), nullptr) << "nothing installed";
    InstallClothControllerItemsQuery();
    ASSERT_EQ(library->GetClothControllerItems(), static_cast<ClothItems*>(&cloth));
    EXPECT_EQ(library->GetClothControllerItems()->GetPatterns().size(), 1u);
    library->SetClothController(nullptr);
    EXPECT_EQ(library->GetClothControllerItems(), nullptr);
}

// The simulation mesh needs positions and both index maps; clearing it
// keeps the colliders and the solver parameters, and the selection resets
// leave no picked element behind.
TEST_F(ClothControllerTest, SimulationMeshNeedsBothMapsAndClearingKeepsColliders)
{
    auto a = MakeSquare(0.0f);
    ClothItems items;
    items.GetPatterns().push_back(a.get());
    Mesh collider;
    DeforQuilvaneProperty parameters;
    parameters.fTimeStep = 0.02f;
    ClothController cloth(items, {&collider}, parameters);
    cloth.ClearSimulation();
    EXPECT_FALSE(cloth.HasSimulationMesh());
    ASSERT_EQ(cloth.listCollider.size(), 1u);

    cloth.RebuildSimulationMesh();
    ASSERT_TRUE(cloth.HasSimulationMesh());
    PatternList& list = cloth.GetPatterns();
    const auto vertices = list.GetVertexIndexMap();
    list.ClearIndexMaps();
    for (const auto& [key, g] : vertices)
        list.InsertVertexIndex(key, g);
    EXPECT_FALSE(cloth.HasSimulationMesh()); // the triangle map is empty

    cloth.ClearSimulation();
    EXPECT_FALSE(cloth.HasSimulationMesh());
    EXPECT_TRUE(list.GetVertexIndexMap().empty());
    ASSERT_EQ(cloth.listCollider.size(), 1u);
    EXPECT_EQ(cloth.listCollider[0], &collider);
    EXPECT_EQ(cloth.fTimeStep, 0.02f);

    cloth.SetPickedTriangle({0, 1}, vec2(0.25f, 0.5f));
    cloth.SetPickedVertex({0, 2});
    a->setSelectedVertex.insert(3);
    cloth.Select();
    cloth.Deselect();
    EXPECT_FALSE(cloth.IsSelected());
    EXPECT_EQ(cloth.GetPickedTriangle(), kInvalidPLIndex);
    EXPECT_EQ(cloth.GetPickedVertex(), kInvalidPLIndex);
    EXPECT_EQ(cloth.GetPickedBarycentric().x, 0.0f);
    EXPECT_EQ(cloth.GetPickedBarycentric().y, 0.0f);
    EXPECT_TRUE(a->setSelectedVertex.empty());
}
