#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"

using namespace Quilvane;

namespace {

class ClothControllerSelectionTest : public QuilvanixTest::ClothControllerFixture {
protected:
    void TearDown() override { Library::GetInstance()->SetCurrent3DTool(0); }

    // Two squares with vertex 1 of the first welded to vertex 0 of the second.
    void MakeWelded()
    {
        a = MakeFlatSquare(0.0f);
        b = MakeFlatSquare(0.0f);
        cloth = Adopt({a.get(), b.get()});
        cloth->LinkVertices({0, 1}, {1, 0});
    }

    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    std::unique_ptr<ClothController> cloth;
};

} // namespace

TEST_F(ClothControllerSelectionTest, SelectVertexReplacesOrAddsByTool)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    cloth->SelectVertex({0, 1});
    cloth->SelectVertex({0, 2});
    EXPECT_EQ(a->setSelectedVertex, (std::set<uint32_t>{2}));
    EXPECT_EQ(cloth->GetPickedVertex(), PLIndex(0, 2));
    // Outside the selection tools the pattern's own state answers, for
    // every vertex.
    EXPECT_TRUE(cloth->IsVertexSelected({0, 0}));

    Library::GetInstance()->SetCurrent3DTool(16);
    cloth->SelectVertex({0, 3});
    EXPECT_EQ(a->setSelectedVertex, (std::set<uint32_t>{2, 3}));
    EXPECT_TRUE(cloth->IsVertexSelected({0, 3}));
    EXPECT_FALSE(cloth->IsVertexSelected({0, 0}));
    EXPECT_FALSE(cloth->IsVertexSelected(kInvalidPLIndex));
    EXPECT_TRUE(cloth->HasSelectedVertices());

    cloth->ClearPatternSelectionState();
    EXPECT_FALSE(cloth->HasSelectedVertices());
}

TEST_F(ClothControllerSelectionTest, AddToVertexSelectionSkipsPinnedVertices)
{
    MakeWelded();
    a->arrPinnedVertex[2] = 1;
    a->setSelectedVertex.insert(0);
    cloth->AddToVertexSelection({{0, 2}, {0, 3}, {1, 1}});
    EXPECT_EQ(a->setSelectedVertex, (std::set<uint32_t>{0, 3}));
    EXPECT_EQ(b->setSelectedVertex, (std::set<uint32_t>{1}));

    std::set<PLIndex> selected;
    cloth->CollectSelectedVertices(selected, false);
    EXPECT_EQ(selected, (std::set<PLIndex>{{0, 0}, {0, 3}, {1, 1}}));
    b->arrPinnedVertex[1] = 1;
    cloth->CollectSelectedVertices(selected, true);
    EXPECT_EQ(selected, (std::set<PLIndex>{{1, 1}}));
}

TEST_F(ClothControllerSelectionTest, PinnedThroughAWeldedVertex)
{
    MakeWelded();
    EXPECT_EQ(cloth->GetRepresentativeVertex({1, 0}), PLIndex(0, 1));
    EXPECT_EQ(cloth->GetRepresentativeVertex({0, 1}), PLIndex(0, 1));
    EXPECT_EQ(cloth->GetRepresentativeVertex({0, 2}), PLIndex(0, 2));
    b->arrPinnedVertex[0] = 1;
    EXPECT_TRUE(cloth->IsVertexPinned({0, 1}));
    PLIndex found = kInvalidPLIndex;
    ASSERT_TRUE(cloth->FindPinnedLinkedVertex({0, 1}, found));
    EXPECT_EQ(found, PLIndex(1, 0));
    EXPECT_FALSE(cloth->IsVertexPinned({0, 2}));
    EXPECT_FALSE(cloth->FindPinnedLinkedVertex({0, 2}, found));

    // Without link sets only the vertex's own flag counts.
    a->ClearVertexLinks();
    b->ClearVertexLinks();
    EXPECT_FALSE(cloth->IsVertexPinned({0, 1}));
    EXPECT_TRUE(cloth->IsVertexPinned({1, 0}));
}

TEST_F(ClothControllerSelectionTest, ConstrainedNeedsAMeshAndWalksTheWeld)
{
    MakeWelded();
    b->arrVertexFlag1[0] = 1; // fixed
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 1}, true, false, false)); // no simulation mesh
    FakeSimulationMesh(*cloth);
    EXPECT_TRUE(cloth->IsVertexConstrained({0, 1}, true, false, false));
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 1}, false, true, true));
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 2}, true, true, true));
    a->arrVertexFlag2[2] = 1; // frozen
    EXPECT_TRUE(cloth->IsVertexConstrained({0, 2}, false, false, true));
    // A requested array that the vertex's pattern lacks answers no.
    a->arrVertexFlag2.clear();
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 2}, false, false, true));
}

TEST_F(ClothControllerSelectionTest, ButtonHeadIsNeverConstrained)
{
    ButtonHead head;
    head.arrVertexFlag1.assign(1, 1);
    head.arrPinnedVertex.assign(1, 1);
    head.arrVertexFlag2.assign(1, 1);
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get(), &head});
    FakeSimulationMesh(*cloth);
    cloth->GetPatterns().InsertVertexIndex({1, 0}, 99);
    EXPECT_FALSE(cloth->IsVertexConstrained({1, 0}, true, true, true));
    PLIndex found;
    EXPECT_FALSE(cloth->FindPinnedLinkedVertex({1, 0}, found));
    cloth.reset();
}

TEST_F(ClothControllerSelectionTest, FixedVertexKeepsItsFlagWithoutASolverVertex)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    a->setSelectedVertex = {1, 3};
    cloth->FixSelectedVertices();
    EXPECT_EQ(a->arrVertexFlag1, (std::vector<uint8_t>{0, 1, 0, 1}));
}

TEST_F(ClothControllerSelectionTest, PickedPointBlendsTheTriangleCorners)
{
    a = MakeSquare({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}});
    cloth = Adopt({a.get()});
    vec3 position(5, 5, 5);
    vec3 normal(5, 5, 5);
    EXPECT_FALSE(cloth->GetPickedPoint(position, normal));
    QuilvanixTest::ExpectNear(position, vec3(0, 0, 0));
    QuilvanixTest::ExpectNear(normal, vec3(0, 1, 0));

    // Triangle 0 is (0, 1, 3).
    struct Case {
        vec2 weights;
        vec3 position;
    };
    for (const Case& c : {Case{{0, 0}, {0, 0, 0}}, Case{{1, 0}, {10, 0, 0}}, Case{{0.5f, 0.5f}, {10, 5, 0}}}) {
        cloth->SetPickedTriangle({0, 0}, c.weights);
        ASSERT_TRUE(cloth->GetPickedPoint(position, normal));
        QuilvanixTest::ExpectNear(position, c.position);
        QuilvanixTest::ExpectNear(normal, vec3(0, 0, 1));
    }
    // A triangle the mesh no longer has.
    cloth->SetPickedTriangle({0, 5}, {0, 0});
    EXPECT_FALSE(cloth->GetPickedPoint(position, normal));
}

TEST_F(ClothControllerSelectionTest, PinVerticesOfPatterns)
{
    a = MakeFlatSquare(0.0f);
    b = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get(), b.get()});
    PinList pins(true);
    for (uint32_t v : {3u, 1u, 3u})
        pins.push_back(new Pin(1.0f, v, 0, 0));
    PinList* own = b->listPin;
    b->listPin = &pins;
    std::vector<std::set<uint32_t>> sets(5, std::set<uint32_t>{7});
    cloth->CollectPinVerticesOfPatterns({1}, sets);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(sets[0].empty());
    EXPECT_EQ(sets[1], (std::set<uint32_t>{1, 3}));
    b->listPin = own;
}

// Pins made together share one group: a fresh one when asked, else the
// current counter; a vertex already pinned keeps its pin, and an empty set
// leaves even the counter alone.
TEST_F(ClothControllerSelectionTest, PinsAddedInOneGroup)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    ASSERT_NE(a->listPin, nullptr);
    unsigned int& counter = Library::GetInstance()->NextPinGroupIndex();
    const unsigned int start = counter;
    cloth->AddPinsInGroup(true, {});
    EXPECT_EQ(counter, start);

    cloth->AddPinsInGroup(true, {{0, 1}, {0, 2}});
    EXPECT_EQ(counter, start + 1);
    cloth->AddPinsInGroup(false, {{0, 2}, {0, 3}});
    EXPECT_EQ(counter, start + 1);
    std::vector<Pin*> first;
    cloth->CollectPinsOfGroup(start + 1, first);
    EXPECT_EQ(first.size(), 3u);
    std::set<uint32_t> vertices;
    cloth->CollectPinVertices(0, vertices);
    EXPECT_EQ(vertices, (std::set<uint32_t>{1, 2, 3}));
    EXPECT_EQ(a->arrPinnedVertex[3], 1);
    for (Pin* pin : first)
        delete pin;
    a->listPin->clear();
}
