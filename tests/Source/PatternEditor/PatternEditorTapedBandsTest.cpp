// A seam-taped line stands in the pattern as one band shape of the tape's
// width per region of its thick line while the meshes are rebuilt.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LibraryPatternEditor.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/MultiStitchProperty.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/StitchProperty.h"
#include "Source/PatternEditor/ThickParametricLine.h"
#include "Source/PatternEditor/TopStitchStyleProperty.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;

namespace {

// Each test runs against an edge pattern with one inner rectangle and a top stitch style, and
// shares three maps that CollectTapedLineBands fills.
class TapedBandsTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        pattern = MakeEdgePattern({0, 100});
        // The rectangle is the only inner shape before the call, so an added band shows up as
        // growth of listInnerShape beyond one.
        QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(20, 10, 40, 30));
        // Two enabled stitches give a thick line with this style two regions, so a taped line
        // should yield two bands.
        for (int k = 0; k < 2; ++k) {
            auto stitch = std::make_unique<StitchProperty>();
            stitch->SetEnabled(true);
            style.GetMultiStitch()->AppendStitch(std::move(stitch));
        }
    }

    // The bands go where the finishing step would take them: the pattern
    // deletes them with itself.
    void TearDown() override
    {
        // The keys of lines are the bands the call created; handing them to the owned list is what
        // gets them freed.
        for (const auto& entry : lines)
            pattern->listInnerShapeOwned.push_back(entry.first);
        pattern->listInnerShapeOwned.SetOwnsItems(true);
        // The map stores the address of a thick line local to the test body, which is already
        // destroyed here, so the entry must go before the editor does.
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
    // The record pairs with the inner rectangle, so that records and listInnerShape start out with
    // equal lengths.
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
    // The tape on the line is not enough for this test: the thick line registered here supplies
    // the regions.
    editor().GetTapedThickLines()[bottom] = &thick;
    Shape2D* inner = pattern->listInnerShape[0];
    records[pattern.get()].push_back({3, nullptr});

    editor().CollectTapedLineBands({pattern.get()}, records, regions, lines);
    ASSERT_EQ(pattern->listInnerShape.size(), 3u);
    EXPECT_EQ(pattern->listInnerShape[0], inner);
    const std::vector<PatternEditor::ChildShapeRecord>& entries = records[pattern.get()];
    ASSERT_EQ(entries.size(), 3u);
    // Index 0 stays with the rectangle and its record, so band k belongs to region k - 1: band 1
    // to region 0, band 2 to region 1.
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
        // The tape width of 8 is split evenly about the edge, giving y from -4 to 4, while in x
        // the band stops at the line's ends.
        EXPECT_NEAR(box.GetMin().y, -4.0f, 1e-4f);
        EXPECT_NEAR(box.GetMax().y, 4.0f, 1e-4f);
    }
}
