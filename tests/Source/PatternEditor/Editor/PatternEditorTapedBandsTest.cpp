// A seam-taped line stands in the pattern as one band shape of the tape's
// width per region of its thick line while the meshes are rebuilt.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;

namespace {

class TapedBandsTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        pattern = MakeEdgePattern({0, 100});
        QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(20, 10, 40, 30));
        for (int k = 0; k < 2; ++k) {
            auto stitch = std::make_unique<StitchProperty>();
            stitch->SetEnabled(true);
            stitch->SetNumberOfLines(1);
            style.GetMultiStitch()->AppendStitch(std::move(stitch));
        }
    }

    // The bands go where the finishing step would take them: the pattern
    // deletes them with itself.
    void TearDown() override
    {
        for (const auto& entry : lines)
            pattern->listInnerShapeOwned.push_back(entry.first);
        pattern->listInnerShapeOwned.SetOwnsItems(true);
        editor().GetTapedThickLines().clear();
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    std::unique_ptr<Pattern> pattern;
    TopStitchStyleProperty style;
    PatternEditor::ChildShapeRecordMap records;
    PatternEditor::BandRegionMap regions;
    PatternEditor::BandLineMap lines;
};

} // namespace

TEST_F(TapedBandsTest, APatternWithoutTapedLinesIsLeftAsItWas)
{
    records[pattern.get()].push_back({3, nullptr});
    editor().CollectTapedLineBands({pattern.get()}, records, regions, lines);
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(records[pattern.get()].size(), 1u);
    EXPECT_TRUE(regions.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(TapedBandsTest, EachRegionOfATapedLineAddsABandOfTheTapeWidth)
{
    Line* bottom = pattern->GetLineList()[0];
    auto tape = std::make_shared<Fabric>();
    bottom->SetSeamTapingWidth(8.0f);
    bottom->RestoreSeamTaping(true, tape);
    ThickParametricLine thick;
    thick.Initialize(pattern.get(), bottom, bottom, 0.0f, 1.0f, true);
    thick.SetTopStitchStyle(&style);
    ASSERT_EQ(thick.GetRegions().size(), 2u);
    editor().GetTapedThickLines()[bottom] = &thick;
    Shape2D* inner = pattern->listInnerShape[0];
    records[pattern.get()].push_back({3, nullptr});

    editor().CollectTapedLineBands({pattern.get()}, records, regions, lines);
    ASSERT_EQ(pattern->listInnerShape.size(), 3u);
    EXPECT_EQ(pattern->listInnerShape[0], inner);
    const std::vector<PatternEditor::ChildShapeRecord>& entries = records[pattern.get()];
    ASSERT_EQ(entries.size(), 3u);
    for (size_t k = 1; k < 3; ++k) {
        Shape2D* band = pattern->listInnerShape[k];
        EXPECT_EQ(entries[k].kind, 1);
        EXPECT_EQ(entries[k].fabric, tape);
        EXPECT_EQ(regions.at(band), thick.GetRegions()[k - 1]);
        EXPECT_EQ(lines.at(band), bottom);
        // The bottom edge runs along y = 0 from x 0 to 100.
        band->RefreshBounds(false, false);
        const BoundingRectangle box = band->GetBoundingRectangle();
        EXPECT_NEAR(box.GetMin().x, 0.0f, 1e-4f);
        EXPECT_NEAR(box.GetMax().x, 100.0f, 1e-4f);
        EXPECT_NEAR(box.GetMin().y, -4.0f, 1e-4f);
        EXPECT_NEAR(box.GetMax().y, 4.0f, 1e-4f);
    }
}

// Prepared, rebuilt and finished: the taped bottom edge gets one band over
// the triangles along it, the partial-fabric shape a set over its own, and
// afterwards the pattern has its own inner shapes and sets again.
TEST_F(TapedBandsTest, TheFourStepsLeaveTrianglesSetsAndTheInnerShapesAsBefore)
{
    Line* bottom = pattern->GetLineList()[0];
    auto tape = std::make_shared<Fabric>();
    bottom->SetSeamTapingWidth(8.0f);
    bottom->RestoreSeamTaping(true, tape);
    Shape2D* inner = pattern->listInnerShape[0];
    auto partial = std::make_shared<Fabric>();
    inner->SetPartialFabric(partial);
    // A 10 mm grid over the pattern's 100 x 50; one set that a file gave.
    std::vector<vec2> rest;
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 11; ++i)
            rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
    }
    static_cast<Mesh2D&>(*pattern) = Mesh2D(rest, QuilvanixTest::GridTriangles(11, 6));
    pattern->listTriangleListPair.emplace_back(nullptr, std::vector<int>{0});

    const std::vector<Pattern*> patterns = {pattern.get()};
    editor().PrepareTapedLineBands(patterns, records, regions, lines);
    const std::vector<PatternEditor::ChildShapeRecord>& entries = records[pattern.get()];
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, 2);
    EXPECT_EQ(entries[0].fabric, partial);
    EXPECT_EQ(entries[1].kind, 1);
    EXPECT_EQ(entries[1].fabric, tape);
    ASSERT_EQ(pattern->listInnerShape.size(), 2u);
    ASSERT_EQ(editor().GetTapedThickLines().count(bottom), 1u);

    // Twice, as every synchronisation does: the sets are made anew, not added.
    for (int run = 0; run < 2; ++run) {
        editor().RebuildChildShapeMeshes(patterns, records, regions, lines);
        ASSERT_EQ(pattern->listTriangleListPair.size(), 3u);
        EXPECT_EQ(pattern->listTriangleListPair[0].first, nullptr);
        // The shape covers 2 x 2 cells; the band the lower triangle of each
        // of the 10 cells along the edge.
        EXPECT_EQ(pattern->listTriangleListPair[1].second.size(), 8u);
        EXPECT_EQ(pattern->listTriangleListPair[2].second.size(), 10u);
    }

    editor().RemoveTapedLineBands(patterns, records, regions, lines);
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(pattern->listInnerShape[0], inner);
    EXPECT_TRUE(editor().GetTapedThickLines().empty());
    EXPECT_TRUE(regions.empty());
    EXPECT_TRUE(lines.empty());
    pattern->ClearChildShapeMeshCaches();
    ASSERT_EQ(pattern->listTriangleListPair.size(), 1u);
    EXPECT_EQ(pattern->listTriangleListPair[0].first, nullptr);
}
