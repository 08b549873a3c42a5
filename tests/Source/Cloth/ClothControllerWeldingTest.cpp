#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "SceneExchange/MeshIndexMaps.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/WarningCapture.h"

using namespace Quilvane;

namespace {

// Three squares of four vertices; the seams are added per test.
class ClothControllerWeldingTest : public QuilvanixTest::ClothControllerFixture {
protected:
    std::vector<std::unique_ptr<Pattern>> patterns;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    std::unique_ptr<ClothController> cloth;

    void SetUp() override
    {
        ClothControllerFixture::SetUp();
        for (float z : {0.0f, 1.0f, 2.0f})
            patterns.push_back(MakeFlatSquare(z));
    }

    SeamLinePairGroup& Sew(int a, std::vector<unsigned int> va, int b, std::vector<unsigned int> vb)
    {
        seams.push_back(
            QuilvanixTest::MakeDrapedSeam(patterns[a].get(), std::move(va), patterns[b].get(), std::move(vb)));
        return *seams.back();
    }

    ClothController& Make()
    {
        ClothItems items;
        for (auto& pattern : patterns)
            items.GetPatterns().push_back(pattern.get());
        for (auto& seam : seams)
            items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        return *cloth;
    }

    std::map<PLIndex, int> Numbers()
    {
        std::map<PLIndex, int> out;
        cloth->BuildRepresentativeVertexList(out, false);
        return out;
    }
};

} // namespace

// The arrangement welds only the seams that came together: a pair within
// 1 mm is welded by the next rebuild; one still 2 mm open keeps its seam
// springs and its own vertices, and one log line names it.
TEST_F(ClothControllerWeldingTest, ArrangementWeldsOnlyTheSeamsThatClosed)
{
    SeamLinePairGroup& closed = Sew(0, {0, 1}, 1, {0, 1});
    SeamLinePairGroup& open = Sew(0, {2, 3}, 2, {2, 3});
    for (SeamLinePairGroup* group : {&closed, &open})
        group->SetDraped(false);
    open.SetName(QStringLiteral("Left side"));
    ClothController& c = Make();
    SeamLinePair* closedPair = closed.GetSeamLinePairs().front();
    SeamLinePair* openPair = open.GetSeamLinePairs().front();
    {
        QuilvanixTest::WarningCapture warnings;
        c.MarkSeamsSewn();
        ASSERT_EQ(warnings.Warnings().size(), 1);
        EXPECT_TRUE(warnings.Contains(QStringLiteral("Left side pair 0")))
            << warnings.Warnings().join("\n").toStdString();
        EXPECT_TRUE(warnings.Contains(QStringLiteral("2.0 mm")));
    }
    EXPECT_TRUE(closed.IsDraped());
    EXPECT_TRUE(open.IsDraped());
    EXPECT_FALSE(c.NeedsArrangement());
    EXPECT_FALSE(closedPair->IsSkipped());
    EXPECT_TRUE(openPair->IsSkipped());

    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    const PatternList& list = c.GetPatterns();
    for (int v : {0, 1})
        EXPECT_EQ(list.FindVertexIndex({0, v}), list.FindVertexIndex({1, v})) << v;
    for (int v : {2, 3})
        EXPECT_NE(list.FindVertexIndex({0, v}), list.FindVertexIndex({2, v})) << v;
    EXPECT_TRUE(closedPair->GetSpringIndices().empty());
    EXPECT_EQ(openPair->GetSpringIndices().size(), 2u);
    // The point caches keep the open pair apart too.
    std::map<PLIndex, int> numbers = Numbers();
    EXPECT_EQ(numbers[PLIndex(0, 0)], numbers[PLIndex(1, 0)]);
    EXPECT_NE(numbers[PLIndex(0, 2)], numbers[PLIndex(2, 2)]);
}

// Without draped sewing every vertex is its own class, numbered in pattern
// and vertex order.
TEST_F(ClothControllerWeldingTest, UnsewnVerticesAreNumberedInOrder)
{
    Sew(0, {1, 3}, 1, {0, 2}).SetDraped(false);
    Make();
    const std::map<PLIndex, int> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 12u);
    int expected = 0;
    for (const auto& [v, n] : numbers)
        EXPECT_EQ(n, expected++) << v.first << "," << v.second;
    EXPECT_EQ(cloth->CountMergedVertices(), 12);
    // An empty cloth still counts one vertex for its caches.
    ClothController empty;
    EXPECT_EQ(empty.CountMergedVertices(), 1);
}

// A chain of seams joins its vertices into one class, numbered where its
// first member stands; offset seams do not weld.
TEST_F(ClothControllerWeldingTest, DrapedSeamsWeldAndChainsJoin)
{
    Sew(0, {3}, 1, {2});
    Sew(1, {2}, 2, {0});
    Sew(0, {0}, 2, {3}).GetSeamLinePairs().front()->bOffsetOnBoundary = true;
    Make();
    const std::map<PLIndex, int> numbers = Numbers();
    EXPECT_EQ(numbers.at({1, 2}), numbers.at({0, 3}));
    EXPECT_EQ(numbers.at({2, 0}), 3);
    EXPECT_NE(numbers.at({2, 3}), numbers.at({0, 0}));
    // The classes stay compact: 12 vertices in 10 classes.
    EXPECT_EQ(numbers.at({2, 3}), 9);
    EXPECT_EQ(cloth->CountMergedVertices(), 10);
    // Seam points beyond a pattern's mesh join nothing.
    Sew(0, {1, 40}, 1, {0, 1});
    Make();
    EXPECT_EQ(cloth->CountMergedVertices(), 9);
}

// Cached positions blend into the patterns per vertex or per welded class;
// classes past the cache's count stay where they are, and the solver
// follows.
TEST_F(ClothControllerWeldingTest, CachedPositionsBlendIntoThePatterns)
{
    Sew(0, {3}, 1, {2});
    Make();
    FakeSimulationMesh(*cloth);
    std::vector<vec3> from(12, vec3(0, 0, 0));
    std::vector<vec3> to;
    for (int k = 0; k < 12; ++k)
        to.emplace_back(0.0f, 0.0f, 10.0f * static_cast<float>(k));
    // Welded classes: (0, 3) and (1, 2) share class 3.
    cloth->ApplyCachedPositions(false, 5, from.data(), to.data(), 0.5f);
    EXPECT_EQ(patterns[0]->GetMesh3DPosition(3).z, 15.0f);
    EXPECT_EQ(patterns[1]->GetMesh3DPosition(2).z, 15.0f);
    EXPECT_EQ(patterns[1]->GetMesh3DPosition(0).z, 20.0f);
    // Class 5 and on are beyond the count.
    EXPECT_EQ(patterns[1]->GetMesh3DPosition(1).z, 1.0f);
    EXPECT_EQ(cloth->arrPosition[3].z, 15.0f);

    cloth->ApplyCachedPositions(true, 12, from.data(), to.data(), 1.0f);
    EXPECT_EQ(patterns[2]->GetMesh3DPosition(3).z, 110.0f);
    EXPECT_EQ(patterns[1]->GetMesh3DPosition(2).z, 60.0f);
    EXPECT_EQ(cloth->arrPosition[11].z, 110.0f);
}

// An export welds the seams between the exported patterns (weld type 2;
// type 3 only those touching a selected pattern; any other type none),
// numbering a class at its smallest member; the prints drawn on them follow
// with pattern indices of their own.
TEST_F(ClothControllerWeldingTest, ExportNumberingWeldsByTheChosenType)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    const int savedMode = display.GetClothRenderMode();
    display.SetRenderMode(1);
    Sew(1, {2}, 0, {3});
    Sew(0, {0}, 2, {1}).SetDraped(false);
    Make();
    PrintTexture print;
    const std::vector<float> positions(9, 0.0f);
    const std::vector<uint32_t> indices{0, 1, 2};
    auto* shape =
        new ClothShape(3, positions.data(), nullptr, nullptr, {3u}, {indices.data()}, nullptr, &print, nullptr);
    Library::GetInstance()->GetShapes().push_back(shape);
    MatShape printShape(shape, nullptr, nullptr);
    print.SetRenderMesh(&printShape);
    patterns[1]->listPrintTexture.push_back(&print);

    std::map<PLIndex, int> numbers;
    std::map<PLIndex, bool> representatives;
    const std::vector<Pattern*> given{patterns[0].get(), patterns[1].get()};
    struct Case {
        int weldType;
        bool selectSecond;
        bool welded;
    };
    for (const Case& c : {Case{2, false, true}, Case{3, false, false}, Case{3, true, true}, Case{1, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.weldType << c.selectSecond);
        patterns[1]->setSelectedVertex.clear();
        if (c.selectSecond)
            patterns[1]->setSelectedVertex = {0};
        cloth->BuildExportVertexNumbering(given, numbers, representatives, c.weldType, 0);
        // Undraped sewing welds too; the sewing to the third pattern, which
        // is not exported, does not.
        EXPECT_EQ(numbers.at({1, 2}) == numbers.at({0, 3}), c.welded);
        EXPECT_TRUE(representatives.at({0, 3}));
        EXPECT_EQ(representatives.at({1, 2}), !c.welded);
        EXPECT_TRUE(representatives.at({0, 0}));
        EXPECT_EQ(numbers.size(), 8u + 3u);
        // The print takes pattern index 2, after the largest given one.
        const int files = c.welded ? 7 : 8;
        EXPECT_EQ(numbers.at({1, 3}), files - 1);
        EXPECT_EQ(numbers.at({2, 0}), files);
        EXPECT_EQ(numbers.at({2, 2}), files + 2);
        EXPECT_TRUE(representatives.at({2, 1}));
    }
    patterns[1]->listPrintTexture.clear();
    print.SetRenderMesh(nullptr);
    display.SetRenderMode(savedMode);
}

// Sewn partners come from every seam pair, both ways round; the lists are
// built once, and with coincidentOnly only pairs closer than 1 mm count.
TEST_F(ClothControllerWeldingTest, SewnPartnersBothWaysRound)
{
    Sew(0, {1, 3}, 1, {0, 2}).SetDraped(false);
    Sew(1, {1}, 2, {0});
    patterns[1]->GetPositions()[0] = vec3(10.0f, 0.0f, 0.5f); // 0.5 mm from (0, 1)
    Make();
    EXPECT_TRUE(cloth->FindSewnPartners({0, 1}).empty());
    cloth->BuildSewnVertexLinks(false);
    EXPECT_EQ(cloth->FindSewnPartners({0, 1}), (std::set<PLIndex>{{1, 0}}));
    EXPECT_EQ(cloth->FindSewnPartners({1, 0}), (std::set<PLIndex>{{0, 1}}));
    EXPECT_EQ(cloth->FindSewnPartners({1, 2}), (std::set<PLIndex>{{0, 3}}));
    EXPECT_EQ(cloth->FindSewnPartners({1, 1}), (std::set<PLIndex>{{2, 0}}));
    EXPECT_TRUE(cloth->FindSewnPartners({0, 0}).empty());
    EXPECT_TRUE(cloth->FindSewnPartners({7, 0}).empty());
    // Built lists stay until the patterns change.
    cloth->BuildSewnVertexLinks(true);
    EXPECT_EQ(cloth->FindSewnPartners({1, 2}), (std::set<PLIndex>{{0, 3}}));
    cloth->ResetItemState();
    cloth->BuildSewnVertexLinks(true);
    EXPECT_EQ(cloth->FindSewnPartners({0, 1}), (std::set<PLIndex>{{1, 0}}));
    EXPECT_TRUE(cloth->FindSewnPartners({1, 2}).empty());
    EXPECT_TRUE(cloth->FindSewnPartners({1, 1}).empty());
}

// The export maps number the welded vertices once and mark the written
// ones; without welding every vertex is written.
TEST_F(ClothControllerWeldingTest, MeshIndexMapsFollowTheWeldType)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    const int savedMode = display.GetClothRenderMode();
    display.SetRenderMode(1);
    Sew(0, {1, 3}, 1, {0, 2});
    Make();
    struct Case {
        int weldType;
        uint32_t vertexCount;
        bool partnerWritten;
    };
    for (const Case& c : {Case{2, 10, false}, Case{0, 12, true}}) {
        MeshIndexMaps maps;
        maps.texCoordStartBefore[0] = 5;
        cloth->FillMeshIndexMaps(maps, c.weldType, 0);
        EXPECT_EQ(maps.vertexCount, c.vertexCount);
        EXPECT_EQ(maps.patternCount, 3u);
        EXPECT_TRUE(maps.texCoordStartBefore.empty());
        EXPECT_TRUE(maps.IsWritten({0, 1}));
        EXPECT_EQ(maps.IsWritten({1, 0}), c.partnerWritten);
        EXPECT_FALSE(maps.IsWritten({9, 9}));
        EXPECT_EQ(maps.GetVertexIndex({1, 0}) == maps.GetVertexIndex({0, 1}), !c.partnerWritten);
        ASSERT_EQ(maps.normals.size(), 3u);
        EXPECT_EQ(maps.normals[0].size(), 4u);
    }
    display.SetRenderMode(savedMode);
}

// An export's fill takes the listed patterns in the list's order, welds
// only them, keys every other listed shape above the largest pattern key
// (the key KeyOfShape gives back to the export) and gives unit normals,
// (1, 0, 0) where a vertex has only a collapsed triangle.
TEST_F(ClothControllerWeldingTest, FillFromTheExportOptionsFollowsTheObjectList)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    const int savedMode = display.GetClothRenderMode();
    display.SetRenderMode(1);
    patterns[2] = MakeSquare({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
    Sew(0, {1, 3}, 1, {0, 2});
    Make();
    cloth->GetPatterns().RenumberSelfIndex();
    const auto renderShape = [](Pattern* pattern, uint32_t n) {
        const std::vector<float> positions(3 * n, 0.0f);
        const std::vector<uint32_t> indices{0, 1, 2};
        auto* shape =
            new ClothShape(n, positions.data(), nullptr, nullptr, {3u}, {indices.data()}, nullptr, pattern, pattern);
        Library::GetInstance()->GetShapes().push_back(shape);
        return std::make_unique<MatShape>(shape, nullptr, nullptr);
    };
    auto second = renderShape(patterns[1].get(), 4);
    auto trim = renderShape(nullptr, 3);
    auto first = renderShape(patterns[0].get(), 4);
    auto degenerate = renderShape(patterns[2].get(), 4);
    ASSERT_EQ(second->GetPattern(), patterns[1].get());

    struct Case {
        int weldType;
        uint32_t vertexCount;
    };
    for (const Case& c : {Case{2, 4 + 4 - 2 + 3 + 4}, Case{0, 4 + 4 + 3 + 4}}) {
        MeshExchangeOption options;
        options.weldType = c.weldType;
        options.objects = {second.get(), trim.get(), first.get(), degenerate.get()};
        MeshIndexMaps maps;
        cloth->FillMeshIndexMaps(options, maps);
        EXPECT_EQ(maps.patterns, (std::vector<Pattern*>{patterns[1].get(), patterns[0].get(), patterns[2].get()}));
        EXPECT_EQ(maps.KeyOfShape(0), 1);
        EXPECT_EQ(maps.KeyOfShape(2), 0);
        EXPECT_EQ(maps.KeyOfShape(3), 2);
        EXPECT_EQ(maps.KeyOfShape(1), 3);
        EXPECT_EQ(maps.KeyOfShape(4), -1);
        EXPECT_EQ(maps.vertexCount, c.vertexCount) << c.weldType;
        uint32_t written = 0;
        for (const auto& [key, kept] : maps.writtenMap)
            written += kept ? 1u : 0u;
        EXPECT_EQ(written, c.vertexCount);
        // The list's first pattern is numbered first.
        EXPECT_EQ(maps.FindVertexIndex({1, 0}), 0);
        EXPECT_EQ(maps.FindVertexIndex({1, 1}), 1);
        const bool welded = c.weldType == 2;
        EXPECT_EQ(maps.FindVertexIndex({1, 0}) == maps.FindVertexIndex({0, 1}), welded);
        EXPECT_EQ(maps.IsWritten({1, 0}), !welded);
        EXPECT_TRUE(maps.IsWritten({0, 1}));
        // The trim's vertices follow every pattern's, each written.
        for (int v = 0; v < 3; ++v) {
            EXPECT_TRUE(maps.IsWritten({3, v}));
            EXPECT_EQ(maps.FindVertexIndex({3, v}), static_cast<int>(c.vertexCount) - 3 + v);
        }
        EXPECT_EQ(maps.FindVertexIndex({4, 0}), -1);
        ASSERT_EQ(maps.normals.size(), 3u);
        const vec3 n = maps.normals[0][0];
        EXPECT_NEAR(Vec3Length(n), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-5f);
        for (const vec3& collapsed : maps.normals[2]) {
            EXPECT_FLOAT_EQ(collapsed.x, 1.0f);
            EXPECT_FLOAT_EQ(collapsed.y, 0.0f);
        }
    }
    // A list without patterns registers only its other shapes.
    MeshExchangeOption trimOnly;
    trimOnly.objects = {trim.get()};
    MeshIndexMaps maps;
    cloth->FillMeshIndexMaps(trimOnly, maps);
    EXPECT_TRUE(maps.patterns.empty());
    EXPECT_EQ(maps.KeyOfShape(0), 0);
    EXPECT_EQ(maps.vertexCount, 3u);
    display.SetRenderMode(savedMode);
}
