#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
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

// Bands laid by hand along a chain of points on a 100 × 100 pattern; the
// line runs along the pattern's first edge, the chain is given directly.
class ThickRegionQuadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        Line* first = pattern->GetLineList()[0];
        line = std::make_unique<ThickParametricLine>(pattern.get(), first, first, 0.0f, 1.0f, 3);
        stitch.SetThickness(1.0f);
        puckering.SetHeight(2.0f);
    }
    void TearDown() override
    {
        region.reset();
        line.reset();
        pattern.reset();
    }

    ThickRegion& Puckering(int side = 1)
    {
        region = std::make_unique<ThickRegion>(line.get(), &puckering, side, false);
        return *region;
    }
    ThickRegion& Stitch(float length, float space, bool clip = false)
    {
        stitch.SetStitchLength(length);
        stitch.SetStitchSpace(space);
        region = std::make_unique<ThickRegion>(line.get(), &stitch, false, 0, clip, false);
        return *region;
    }

    // The chain through the points, each edge's normal its direction turned
    // counter-clockwise.
    static void LayChain(ThickRegion& band, const std::vector<vec2>& points)
    {
        for (const vec2& p : points) {
            auto* vertex = new ThickRegionVertex;
            vertex->position = p;
            vertex->index = static_cast<int32_t>(band.GetVertices().size());
            band.GetVertices().push_back(vertex);
        }
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            vec2 d = points[i + 1] - points[i];
            Vec2Normalize(d);
            band.GetEdges().push_back(
                new ThickRegionEdge(static_cast<int32_t>(i), static_cast<int32_t>(i + 1), vec2(-d.y, d.x), nullptr));
        }
    }

    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ThickParametricLine> line;
    std::unique_ptr<ThickRegion> region;
    StitchProperty stitch;
    PuckeringProperty puckering;
};

struct Span {
    float from;
    float to;
};

// The x extent of each quad of a band along the x axis.
std::vector<Span> SpansAlongX(const ThickRegion& band)
{
    std::vector<Span> spans;
    for (const ThickRegionQuad& quad : band.GetQuads()) {
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (const vec2& c : quad.corners)
            lo = std::fmin(lo, c.x), hi = std::fmax(hi, c.x);
        spans.push_back({lo, hi});
    }
    return spans;
}

void ExpectSpans(const std::vector<Span>& actual, const std::vector<Span>& expected, const char* label)
{
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].from, expected[i].from, 1e-4f) << label << " quad " << i;
        EXPECT_NEAR(actual[i].to, expected[i].to, 1e-4f) << label << " quad " << i;
    }
}

} // namespace

// Along a straight line: a band of width 2 is cut into pieces of five widths
// while longer than ten; a stitch row lays dashes and gaps, a short rest
// joining the piece before it.
TEST_F(ThickRegionQuadsTest, StraightLineGivesBandPiecesAndStitchDashes)
{
    struct Case {
        const char* label;
        bool band;
        float length;
        float dash;
        float gap;
        std::vector<Span> spans;
    };
    const std::vector<Case> cases = {
        {"width 2 over 100",
         true,
         100.0f,
         0,
         0,
         {{0, 10}, {10, 20}, {20, 30}, {30, 40}, {40, 50}, {50, 60}, {60, 70}, {70, 80}, {80, 100}}},
        {"width 2 over exactly ten widths", true, 20.0f, 0, 0, {{0, 20}}},
        {"width 2 over 21", true, 21.0f, 0, 0, {{0, 10}, {10, 21}}},
        {"length 10 with 3/1", false, 10.0f, 3, 1, {{0, 3}, {4, 7}, {8, 10}}},
        // The rest 8-9 is shorter than half a dash and lengthens the gap.
        {"length 9 with 3/1", false, 9.0f, 3, 1, {{0, 3}, {4, 7}}},
        {"length 10 with 3/0", false, 10.0f, 3, 0, {{0, 3}, {3, 6}, {6, 10}}},
        {"length 2 with 3/1", false, 2.0f, 3, 1, {{0, 2}}},
        {"length 1 with 3/1", false, 1.0f, 3, 1, {}},
    };
    for (const Case& c : cases) {
        ThickRegion& band = c.band ? Puckering() : Stitch(c.dash, c.gap);
        LayChain(band, {vec2(0, 0), vec2(c.length, 0)});
        if (c.band)
            band.BuildBandQuads();
        else
            band.BuildStitchQuads(true);
        ExpectSpans(SpansAlongX(band), c.spans, c.label);
        for (const ThickRegionQuad& quad : band.GetQuads()) {
            EXPECT_EQ(quad.corners.size(), 4u) << c.label;
            EXPECT_EQ(quad.endCode, 0) << c.label;
        }
    }
}

// A stitch row's length and gap and a band's width come from records: a
// value that is not a usable length leaves the band empty instead of asking
// for billions of pieces.
TEST_F(ThickRegionQuadsTest, UnusableLengthsGiveAnEmptyBand)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float dash;
        float gap;
    } stitchCases[] = {{1e-7f, 1}, {3, 1e-7f}, {0.009f, 1}, {nan, 1}, {3, inf}, {-3, 1}, {3, -1}, {0, 0}};
    for (const auto& c : stitchCases) {
        ThickRegion& band = Stitch(c.dash, c.gap);
        LayChain(band, {vec2(0, 0), vec2(50, 0)});
        band.BuildStitchQuads(true);
        EXPECT_TRUE(band.GetQuads().empty()) << c.dash << " / " << c.gap;
        EXPECT_TRUE(ThickRegion::LayOutStitchDashes(band.GetEdges(), band.GetVertices(), c.dash, c.gap).empty());
    }
    for (float width : {1e-7f, 0.0f, nan, inf}) {
        puckering.SetHeight(width);
        ThickRegion& band = Puckering();
        LayChain(band, {vec2(0, 0), vec2(50, 0)});
        band.BuildBandQuads();
        EXPECT_TRUE(band.GetQuads().empty()) << width;
    }
}

// Lengths just above the smallest still lay their pieces, but never more
// quads than the cap.
TEST_F(ThickRegionQuadsTest, QuadsStopAtTheCap)
{
    ThickRegion& row = Stitch(0.01f, 0.01f);
    LayChain(row, {vec2(0, 0), vec2(10000, 0)});
    row.BuildStitchQuads(true);
    EXPECT_EQ(row.GetQuads().size(), ThickRegion::kMaxQuads);

    puckering.SetHeight(0.01f);
    ThickRegion& band = Puckering();
    LayChain(band, {vec2(0, 0), vec2(100000, 0)});
    band.BuildBandQuads();
    EXPECT_EQ(band.GetQuads().size(), ThickRegion::kMaxQuads);
}

// A real corner ends the piece in progress there; a slight bend is crossed
// by measuring the chord.
TEST_F(ThickRegionQuadsTest, DashesEndAtCornersAndCrossSlightBends)
{
    ThickRegion& square = Stitch(3, 1);
    LayChain(square, {vec2(0, 0), vec2(5, 0), vec2(5, 5)});
    const std::vector<ThickRegion::StitchDash> pieces =
        ThickRegion::LayOutStitchDashes(square.GetEdges(), square.GetVertices(), 3, 1);
    // Dash 0-3, the gap lengthened to the corner, dash up the second edge and
    // again the gap to the end.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_TRUE(pieces[0].isStitch);
    EXPECT_VEC2_NEAR(pieces[1].start, 3, 0, 1e-5f);
    EXPECT_VEC2_NEAR(pieces[1].end, 5, 0, 1e-5f);
    EXPECT_FALSE(pieces[1].isStitch);
    EXPECT_VEC2_NEAR(pieces[2].start, 5, 0, 1e-5f);
    EXPECT_VEC2_NEAR(pieces[2].end, 5, 3, 1e-4f);
    EXPECT_TRUE(pieces[2].isStitch);
    // Side directions turn toward the edge normals (+y, then −x).
    EXPECT_VEC2_NEAR(pieces[0].sideDirection, 0, 1, 1e-6f);
    EXPECT_VEC2_NEAR(pieces[2].sideDirection, -1, 0, 1e-6f);
    EXPECT_VEC2_NEAR(pieces[3].end, 5, 5, 1e-5f);

    const float a = 5.0f * 3.14159265f / 180.0f;
    ThickRegion& bent = Stitch(3, 1);
    LayChain(bent, {vec2(0, 0), vec2(5, 0), vec2(5 + 10 * std::cos(a), 10 * std::sin(a))});
    const std::vector<ThickRegion::StitchDash> across =
        ThickRegion::LayOutStitchDashes(bent.GetEdges(), bent.GetVertices(), 3, 1);
    ASSERT_GE(across.size(), 3u);
    // The second dash starts before the bend and ends on the second edge,
    // one dash length away.
    EXPECT_VEC2_NEAR(across[2].start, 4, 0, 1e-5f);
    EXPECT_GT(across[2].end.x, 5.0f);
    EXPECT_GT(across[2].end.y, 0.0f);
    EXPECT_NEAR(Vec2Distance(across[2].start, across[2].end), 3.0f, 0.05f);
}

// Band joints: a slight bend keeps its mitre, a turn of more than about 20
// degrees is squared off and the body quad before it is marked.
TEST_F(ThickRegionQuadsTest, SharpJointsAreSquaredSlightOnesMitred)
{
    struct Case {
        float degrees;
        bool squared;
    };
    for (const Case& c : {Case{10, false}, Case{19, false}, Case{21, true}, Case{90, true}}) {
        const float a = c.degrees * 3.14159265f / 180.0f;
        ThickRegion& band = Puckering(1);
        LayChain(band, {vec2(0, 0), vec2(10, 0), vec2(10 + 10 * std::cos(a), 10 * std::sin(a))});
        band.BuildBandQuads();
        ASSERT_EQ(band.GetQuads().size(), 2u) << c.degrees;
        const ThickRegionQuad& first = band.GetQuads()[0];
        const ThickRegionQuad& second = band.GetQuads()[1];
        EXPECT_EQ(first.flag, c.squared) << c.degrees;
        EXPECT_VEC2_NEAR(first.corners[3], 10, 0, 1e-5f);
        if (c.squared) {
            // Full width straight off the edge.
            EXPECT_VEC2_NEAR(first.corners[2], 10, 2, 1e-5f);
        } else {
            // Both quads share the mitre point on the bisector.
            const float half = a / 2;
            const float reach = 2.0f / std::cos(half);
            EXPECT_VEC2_NEAR(first.corners[2], 10 - reach * std::sin(half), reach * std::cos(half), 1e-4f);
            EXPECT_VEC2_NEAR(second.corners[1], first.corners[2].x, first.corners[2].y, 1e-5f);
        }
        // The first start has no neighbour: straight across.
        EXPECT_VEC2_NEAR(first.corners[0], 0, 0, 1e-6f);
        EXPECT_VEC2_NEAR(first.corners[1], 0, 2, 1e-6f);
    }
}

// Side codes place the band on, beside or across the chain.
TEST_F(ThickRegionQuadsTest, SideCodesPlaceTheBand)
{
    struct Case {
        int side;
        float low;
        float high;
    };
    for (const Case& c : {Case{0, -1, 1}, Case{1, 0, 2}, Case{2, -2, 0}, Case{3, -1, 1}, Case{5, -2, 0}}) {
        ThickRegion& band = Puckering(c.side);
        LayChain(band, {vec2(0, 0), vec2(10, 0)});
        band.BuildBandQuads();
        ASSERT_EQ(band.GetQuads().size(), 1u) << c.side;
        const std::vector<vec2>& k = band.GetQuads()[0].corners;
        EXPECT_VEC2_NEAR(k[0], 0, c.low, 1e-6f);
        EXPECT_VEC2_NEAR(k[1], 0, c.high, 1e-6f);
        EXPECT_VEC2_NEAR(k[2], 10, c.high, 1e-6f);
        EXPECT_VEC2_NEAR(k[3], 10, c.low, 1e-6f);
    }
}

// With clipping on, a dash wholly off the pattern is dropped.
TEST_F(ThickRegionQuadsTest, ClippedRowDropsDashesOffThePattern)
{
    ThickRegion& row = Stitch(3, 1, true);
    LayChain(row, {vec2(90, 50), vec2(110, 50)});
    row.BuildStitchQuads(true);
    const std::vector<Span> spans = SpansAlongX(row);
    ASSERT_FALSE(spans.empty());
    for (const Span& s : spans)
        EXPECT_LT(s.from, 100.0f);
    // Unclipped, the dashes past the edge are kept.
    ThickRegion& all = Stitch(3, 1, false);
    LayChain(all, {vec2(90, 50), vec2(110, 50)});
    all.BuildStitchQuads(true);
    EXPECT_GT(all.GetQuads().size(), spans.size());
}

// The band's outline as shapes: around the whole band, and along one side.
TEST_F(ThickRegionQuadsTest, OutlineShapesFollowTheQuads)
{
    ThickRegion& band = Puckering(1);
    LayChain(band, {vec2(0, 0), vec2(100, 0)});
    band.BuildBandQuads();
    ASSERT_EQ(band.GetQuads().size(), 9u);
    std::vector<Shape2D*> closed, open;
    band.BuildOutlineShapes(closed, open);
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_EQ(open.size(), 1u);
    // Ten points along each long side.
    EXPECT_EQ(closed[0]->GetPointList().size(), 20u);
    for (Shape2D* shape : closed)
        delete shape;
    for (Shape2D* shape : open)
        delete shape;

    std::vector<Shape2D*> none;
    Puckering(1).BuildOutlineShapes(none, none);
    EXPECT_TRUE(none.empty());
}

// A slanted end gets a cap quad beside a squared body; a line around the
// whole outline has no ends and so no caps, whatever directions are stored.
TEST_F(ThickRegionQuadsTest, SlantedEndsGetCapQuadsButNotOnAWholeLoop)
{
    vec2 slant(1, 1);
    Vec2Normalize(slant);
    ThickRegion& band = Puckering(1);
    LayChain(band, {vec2(0, 0), vec2(10, 0)});
    ThickRegionEdge* edge = band.GetEdges().front();
    band.TrimEnds(edge, edge, vec2(0, 0), vec2(10, 0), slant, vec2(-slant.x, slant.y));
    band.BuildBandQuads();
    ASSERT_EQ(band.GetQuads().size(), 3u);
    const ThickRegionQuad& start = band.GetQuads()[0];
    const ThickRegionQuad& body = band.GetQuads()[1];
    const ThickRegionQuad& end = band.GetQuads()[2];
    EXPECT_EQ(start.endCode, 1);
    EXPECT_EQ(body.endCode, 0);
    EXPECT_EQ(end.endCode, 3);
    // The body is squared at x = 2 and x = 8; the caps take the triangles.
    EXPECT_VEC2_NEAR(body.corners[0], 2, 0, 1e-5f);
    EXPECT_VEC2_NEAR(body.corners[1], 2, 2, 1e-5f);
    EXPECT_VEC2_NEAR(body.corners[2], 8, 2, 1e-5f);
    EXPECT_VEC2_NEAR(body.corners[3], 8, 0, 1e-5f);
    EXPECT_VEC2_NEAR(start.corners[0], 0, 0, 1e-5f);
    EXPECT_VEC2_NEAR(start.corners[2], 2, 2, 1e-5f);
    EXPECT_VEC2_NEAR(start.corners[3], 2, 0, 1e-5f);
    EXPECT_VEC2_NEAR(end.corners[0], 8, 0, 1e-5f);
    EXPECT_VEC2_NEAR(end.corners[1], 8, 2, 1e-5f);
    EXPECT_VEC2_NEAR(end.corners[3], 10, 0, 1e-5f);

    Line* first = pattern->GetLineList()[0];
    line = std::make_unique<ThickParametricLine>(pattern.get(), first, first, 0.0f, 0.0f, 3);
    ASSERT_TRUE(line->IsWholeLoop(false));
    ThickRegion& loop = Puckering(1);
    LayChain(loop, {vec2(0, 0), vec2(10, 0)});
    ThickRegionEdge* only = loop.GetEdges().front();
    loop.TrimEnds(only, only, vec2(0, 0), vec2(10, 0), slant, vec2(-slant.x, slant.y));
    loop.BuildBandQuads();
    ASSERT_EQ(loop.GetQuads().size(), 1u);
    EXPECT_EQ(loop.GetQuads()[0].endCode, 0);
}

// The whole road of a stitch row along the pattern's first edge: sampled,
// offset inside, cut into dashes and mapped, every dash one texture.
TEST_F(ThickRegionQuadsTest, RebuiltStitchRowLaysDashesBesideTheEdge)
{
    stitch.SetStitchLength(3);
    stitch.SetStitchSpace(1);
    stitch.SetOffset(2);
    ThickRegion row(line.get(), &stitch, false, 0, true, true);
    row.Rebuild(false);
    const std::vector<Span> spans = SpansAlongX(row);
    ASSERT_GE(spans.size(), 20u);
    size_t full = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const ThickRegionQuad& quad = row.GetQuads()[i];
        ASSERT_EQ(quad.corners.size(), 4u);
        EXPECT_EQ(quad.texCoords.size(), 4u);
        for (const vec2& c : quad.corners) {
            EXPECT_GE(c.y, 1.5f - 1e-4f) << i;
            EXPECT_LE(c.y, 2.5f + 1e-4f) << i;
        }
        if (std::fabs(spans[i].to - spans[i].from - 3.0f) < 1e-3f)
            ++full;
        if (i > 0)
            EXPECT_NEAR(spans[i].from - spans[i - 1].to, 1.0f, 1e-3f) << i;
    }
    EXPECT_GE(full + 1, spans.size());
}
