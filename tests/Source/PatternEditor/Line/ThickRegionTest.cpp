#include <memory>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// A 100 × 100 pattern moved by (10, 20) in the pattern window, with a plain
// thick line along its first outline line.
class ThickRegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        pattern->SetLocalMatrix(QuilvanixTest::TranslationMatrix(10.0f, 20.0f));
        line = std::make_unique<ThickParametricLine>(pattern.get(), pattern->GetLineList()[0],
                                                     pattern->GetLineList()[0], 0.0f, 1.0f, 3);
    }

    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ThickParametricLine> line;
};

TEST_F(ThickRegionTest, FindOrAddVertexMergesPointsCloserThanTheTolerance)
{
    ThickRegionVertexList vertices;
    ThickRegionVertex* first = ThickRegion::FindOrAddVertex(vec2(1.0f, 1.0f), vertices);
    EXPECT_EQ(ThickRegion::FindOrAddVertex(vec2(1.0f + 0.5e-5f, 1.0f), vertices), first);
    ThickRegionVertex* second = ThickRegion::FindOrAddVertex(vec2(1.0f + 2e-5f, 1.0f), vertices);
    ThickRegionVertex* third = ThickRegion::FindOrAddVertex(vec2(5.0f, 5.0f), vertices);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(third->index, 2);
    EXPECT_EQ(second->flag, 0);
    EXPECT_VEC2_NEAR(second->position, 1.0f + 2e-5f, 1.0f, 0.0f);
    for (ThickRegionVertex* v : vertices)
        delete v;
}

TEST_F(ThickRegionTest, EachConstructorSetsItsKindSideAndLayerAndBuildsNothingWithoutRebuild)
{
    PuckeringProperty puckering;
    StitchProperty stitch;
    const int side = 5;
    struct Case {
        const char* name;
        std::unique_ptr<ThickRegion> region;
        ThickRegionKind kind;
        int side;
        int layer;
    };
    Case cases[] = {
        {"default", std::make_unique<ThickRegion>(), ThickRegionKind::Stitch, 0, 2},
        {"puckering", std::make_unique<ThickRegion>(line.get(), &puckering, 1, false), ThickRegionKind::Puckering, 1,
         2},
        {"value", std::make_unique<ThickRegion>(line.get(), int64_t(7), ThickRegionKind::WidthBand, 2, false),
         ThickRegionKind::WidthBand, 2, 0},
        {"seam map",
         std::make_unique<ThickRegion>(line.get(), static_cast<SeamLineNormalMapProperty*>(nullptr), side, false),
         ThickRegionKind::SeamNormalMap, 5, 0},
        {"stitch map", std::make_unique<ThickRegion>(line.get(), static_cast<StitchNormalMapProperty*>(nullptr), false),
         ThickRegionKind::StitchNormalMap, 0, 2},
        {"stitch", std::make_unique<ThickRegion>(line.get(), &stitch, false, 3, true, false), ThickRegionKind::Stitch,
         3, 2},
        {"stitch as map", std::make_unique<ThickRegion>(line.get(), &stitch, true, 1, true, false),
         ThickRegionKind::StitchNormalMap, 1, 2},
        {"width band", std::make_unique<ThickRegion>(line.get(), new float(4.0f), side, 6.0f, false),
         ThickRegionKind::WidthBand, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ThickRegion& r = *c.region;
        EXPECT_EQ(r.GetKind(), c.kind);
        EXPECT_EQ(r.GetSide(), c.side);
        EXPECT_EQ(r.GetRenderLayer(), c.layer);
        EXPECT_EQ(r.GetName(), QStringLiteral("ThickRegion"));
        EXPECT_TRUE(r.GetEdges().empty());
        EXPECT_TRUE(r.GetVertices().empty());
        EXPECT_TRUE(r.GetQuads().empty());
        EXPECT_EQ(r.GetWidthScale(), 1.0f);
        EXPECT_EQ(r.GetRow(), 0u);
        EXPECT_EQ(r.GetStitchIndex(), 0);
        EXPECT_FALSE(r.GetTexCoordsOnBind());
        EXPECT_VEC2_NEAR(r.GetStartCap(), 0.0f, 0.0f, 0.0f);
        EXPECT_VEC2_NEAR(r.GetEndCap(), 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(r.GetVertexBuffers(), nullptr);
    }
    // Only a stitch row clips to its pattern; a normal-map band never does.
    EXPECT_TRUE(cases[5].region->GetClipToPattern());
    EXPECT_FALSE(cases[6].region->GetClipToPattern());
    EXPECT_EQ(cases[1].region->GetPuckering(), &puckering);
    EXPECT_EQ(cases[5].region->GetStitch(), &stitch);
    EXPECT_EQ(*cases[7].region->GetOwnedWidth(), 4.0f);
    EXPECT_EQ(cases[7].region->GetWidthValue(), 6.0f);
}

TEST_F(ThickRegionTest, ClearEmptiesTheRecordsAndKeepsTheOwnedWidth)
{
    ThickRegion region(line.get(), new float(3.0f), 2, 0.0f, false);
    region.Clear();
    EXPECT_TRUE(region.GetEdges().empty());

    ThickRegion::FindOrAddVertex(vec2(0, 0), region.GetVertices());
    ThickRegion::FindOrAddVertex(vec2(1, 0), region.GetVertices());
    region.GetEdges().push_back(new ThickRegionEdge(0, 1, nullptr));
    region.GetQuads().push_back(ThickRegionQuad{});
    region.Clear();
    EXPECT_TRUE(region.GetEdges().empty());
    EXPECT_TRUE(region.GetVertices().empty());
    EXPECT_TRUE(region.GetQuads().empty());
    ASSERT_NE(region.GetOwnedWidth(), nullptr);
    EXPECT_EQ(*region.GetOwnedWidth(), 3.0f);
}

TEST_F(ThickRegionTest, TransformsMapPatternSpaceIntoTheShapesSpace)
{
    PuckeringProperty puckering;
    ThickRegion region(line.get(), &puckering, 1, false);
    ThickRegion::FindOrAddVertex(vec2(10.0f, 20.0f), region.GetVertices());
    ThickRegion::FindOrAddVertex(vec2(60.0f, 25.0f), region.GetVertices());
    ThickRegionQuad quad;
    quad.corners = {vec2(10, 20), vec2(10, 22), vec2(20, 22), vec2(20, 20)};
    region.GetQuads().push_back(quad);

    region.TransformVerticesToShape();
    EXPECT_VEC2_NEAR(region.GetVertices()[0]->position, 0.0f, 0.0f, 1e-5f);
    EXPECT_VEC2_NEAR(region.GetVertices()[1]->position, 50.0f, 5.0f, 1e-5f);
    // The quads are mapped on their own.
    EXPECT_VEC2_NEAR(region.GetQuads()[0].corners[2], 20.0f, 22.0f, 0.0f);
    region.TransformQuadsToShape();
    EXPECT_VEC2_NEAR(region.GetQuads()[0].corners[0], 0.0f, 0.0f, 1e-5f);
    EXPECT_VEC2_NEAR(region.GetQuads()[0].corners[2], 10.0f, 2.0f, 1e-5f);

    // (5, 5) lies inside the pattern's outline but outside the moved pattern.
    EXPECT_TRUE(region.IsPointInsideShape(vec2(15.0f, 25.0f)));
    EXPECT_FALSE(region.IsPointInsideShape(vec2(5.0f, 5.0f)));
}

TEST_F(ThickRegionTest, DestroyingARegionLeavesItsStyleAndRenderShapeAlone)
{
    StitchProperty stitch;
    stitch.SetRenderType(2);
    {
        ThickRegion region(line.get(), &stitch, false, 0, false, false);
    }
    // The style is still whole.
    EXPECT_EQ(stitch.GetRenderType(), 2);
    EXPECT_NE(stitch.GetMaterials().GetCurrent(), nullptr);
}

TEST_F(ThickRegionTest, SettingARegionUpAgainLetsGoOfWhatItHeld)
{
    // A width band set up again with a new value owns only the new one; the
    // same value handed back stays owned.
    ThickRegion region(line.get(), new float(1.0f), 2, 0.0f, false);
    float* again = new float(2.0f);
    region.SetUpAsWidthBand(line.get(), again, ThickRegionKind::WidthBand, 2, 0.0f, false);
    EXPECT_EQ(region.GetOwnedWidth(), again);
    region.SetUpAsWidthBand(line.get(), again, ThickRegionKind::WidthBand, 2, 0.0f, false);
    ASSERT_EQ(region.GetOwnedWidth(), again);
    EXPECT_EQ(*region.GetOwnedWidth(), 2.0f);
    EXPECT_FALSE(region.GetClipToPattern());
}

} // namespace
