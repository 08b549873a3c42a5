#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/VectorExpect.h"
#include "support/WarningCapture.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// Two squares (vertices (0, 0), (10, 0), (0, 10), (10, 10)), each with one
// outline line; the user's seam joins a's (1, 3) to b's (0, 2).
class ClothControllerMergedGraphTest : public QuilvanixTest::ClothControllerFixture {
protected:
    void SetUp() override
    {
        ClothControllerFixture::SetUp();
        a = MakeFlatSquare(0.0f);
        b = MakeFlatSquare(1.0f);
        lineA.GetMeshPointIndices() = {0, 1, 3};
        lineA.GetMeshEdgeFlags() = {true, true, true};
        lineB.GetMeshPointIndices() = {0, 2, 3};
        lineB.GetMeshEdgeFlags() = {true, true, true};
        a->GetLineList().push_back(&lineA);
        b->GetLineList().push_back(&lineB);
        seam = QuilvanixTest::MakeDrapedSeam(a.get(), {1, 3}, b.get(), {0, 2});
        seam->SetAddedByUser(true);
    }
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        cloth.reset();
        a->GetLineList().clear();
        b->GetLineList().clear();
        ClothControllerFixture::TearDown();
    }
    ClothController& Make()
    {
        ClothItems items;
        items.GetPatterns().push_back(a.get());
        items.GetPatterns().push_back(b.get());
        items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        return *cloth;
    }

    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    Line lineA;
    Line lineB;
    std::unique_ptr<SeamLinePairGroup> seam;
    std::unique_ptr<ClothController> cloth;
};

} // namespace

// Sewn points share the lowest node numbers; the sewn stretch becomes one
// edge with a mesh edge from each pattern, the shorter on the cloth standing
// for it.
TEST_F(ClothControllerMergedGraphTest, SewnOutlinesJoinIntoOneGraph)
{
    b->GetPositions()[2] = vec3(0.0f, 5.0f, 1.0f); // b's sewn stretch is 5 mm on the cloth
    const std::unique_ptr<MergedGraph> graph = Make().BuildMergedGraph();
    ASSERT_EQ(graph->GetNodes().size(), 4u);
    const std::vector<std::pair<MergedGraph::Point, int>> nodes = {{{0, 1}, 0}, {{1, 0}, 0}, {{0, 3}, 1}, {{1, 2}, 1},
                                                                   {{0, 0}, 2}, {{1, 3}, 3}, {{0, 2}, -1}};
    for (const auto& [point, node] : nodes)
        EXPECT_EQ(graph->GetNodeIndex(point), node) << point.first << "," << point.second;
    EXPECT_EQ(graph->GetNodeOfPoint({0, 2}), nullptr);
    EXPECT_EQ(graph->GetNode(0)->points, (std::set<MergedGraph::Point>{{0, 1}, {1, 0}}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(graph->GetNode(i)->index, i);
    EXPECT_EQ(graph->GetNode(4), nullptr);
    EXPECT_EQ(graph->GetNode(-1), nullptr);

    ASSERT_EQ(graph->GetEdges().size(), 3u);
    const MergedGraph::Edge* sewn = graph->GetEdge(1, 0);
    ASSERT_NE(sewn, nullptr);
    EXPECT_EQ(sewn, graph->FindEdge(0, 1));
    ASSERT_EQ(sewn->meshEdges.size(), 2u);
    EXPECT_EQ(sewn->meshEdges[1].first, (MergedGraph::Point{1, 0}));
    EXPECT_EQ(sewn->meshEdges[1].line, &lineB);
    EXPECT_FLOAT_EQ(sewn->length2D, 10.0f);
    EXPECT_FLOAT_EQ(sewn->length3D, 5.0f);
    EXPECT_EQ(sewn->representative, 1);
    EXPECT_EQ(graph->GetEdge(2, 3), nullptr);
    // Neighbours both ways, one entry per edge.
    EXPECT_EQ(graph->GetNode(0)->neighbours.size(), 2u);
    EXPECT_EQ(graph->GetNode(3)->neighbours, (std::vector<MergedGraph::Node*>{graph->GetNode(1)}));
    // Seam and outline ends are route ends.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(graph->GetNode(i)->endFlag) << i;
}

// Seams the program made itself merge nothing, and a segment off the mesh
// adds no edge.
TEST_F(ClothControllerMergedGraphTest, OnlyUserSeamsAndMeshEdgesCount)
{
    seam->SetAddedByUser(false);
    lineB.GetMeshEdgeFlags() = {true, false, true};
    const std::unique_ptr<MergedGraph> graph = Make().BuildMergedGraph();
    EXPECT_EQ(graph->GetNodes().size(), 6u);
    EXPECT_EQ(graph->GetNodeIndex({0, 0}), 0);
    EXPECT_EQ(graph->GetNodeIndex({1, 3}), 5);
    EXPECT_EQ(graph->GetEdges().size(), 3u);
    EXPECT_EQ(graph->GetEdge(3, 4), nullptr);
    EXPECT_NE(graph->GetEdge(4, 5), nullptr);
}

// A user seam whose sides differ in length cannot be sewn point by point:
// it merges nothing (with a warning) instead of ending the program.
TEST_F(ClothControllerMergedGraphTest, UnevenSeamSidesMergeNothing)
{
    seam = QuilvanixTest::MakeDrapedSeam(a.get(), {1, 3}, b.get(), {0});
    seam->SetAddedByUser(true);
    QuilvanixTest::WarningCapture warnings;
    const std::unique_ptr<MergedGraph> graph = Make().BuildMergedGraph();
    EXPECT_EQ(graph->GetNodes().size(), 6u);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("differ in length")));
}

// The Library builds the graph of a new cloth once and hands out the same
// graph until another cloth comes; a node stands where its first point is
// on the cloth now.
TEST_F(ClothControllerMergedGraphTest, LibraryBuildsTheGraphOncePerCloth)
{
    Library* library = Library::GetInstance();
    ClothController& c = Make();
    EXPECT_TRUE(c.IsMergedGraphStale());
    library->SetClothController(&c);
    bool rebuilt = false;
    MergedGraph* graph = library->GetMergedGraph(rebuilt, false);
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(rebuilt);
    EXPECT_FALSE(c.IsMergedGraphStale());
    EXPECT_EQ(library->GetMergedGraph(rebuilt, false), graph);
    EXPECT_FALSE(rebuilt);

    b->GetPositions()[3] = vec3(4.0f, 5.0f, 6.0f);
    const MergedGraph::Node* node = graph->GetNodeOfPoint({1, 3});
    ASSERT_NE(node, nullptr);
    QuilvanixTest::ExpectNear(graph->GetPosition3D(*node), vec3(4.0f, 5.0f, 6.0f));
    // The first point of a sewn node is the smaller one.
    QuilvanixTest::ExpectNear(graph->GetPosition3D(*graph->GetNode(0)), a->GetMesh3DPosition(1));

    library->SetClothController(nullptr);
    EXPECT_EQ(library->GetMergedGraph(rebuilt, false), nullptr);
    QuilvanixTest::ExpectNear(MergedGraph().GetPosition3D(MergedGraph::Node()), vec3(0.0f, 0.0f, 0.0f));
}
