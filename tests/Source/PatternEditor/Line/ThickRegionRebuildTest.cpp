/*
 * Checks how a ThickRegion turns a line on a pattern's outline into a band. Sampling the line
 * gives edges over shared points, a rebuild can go on to quads, and ComputeQuadTexCoords lays the
 * texture over those. Some tests run a single step on hand-made input; others build the band
 * through the constructor or Rebuild. The expected values use two spaces: pattern space, which
 * includes the pattern's move, and the shape's own space, where the square starts at (0, 0). A
 * region reads its line and stitch again when rebuilt, so tests change either and rebuild the same
 * region.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/InstructionLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// The source polyline a test collects; its records are freed with it.
struct Polyline {
    ThickRegionEdgeList edges;
    ThickRegionVertexList points;
    // Both lists hold raw pointers that this destructor deletes, so a copied Polyline would delete
    // each record twice. Pass it by reference.
    ~Polyline()
    {
        for (ThickRegionEdge* e : edges)
            delete e;
        for (ThickRegionVertex* p : points)
            delete p;
    }
    // Start and end position of every edge, in order.
    std::vector<std::pair<vec2, vec2>> Segments() const
    {
        std::vector<std::pair<vec2, vec2>> out;
        // Edges hold indices, not positions, and these count only within the points list filled by
        // the same call.
        for (const ThickRegionEdge* e : edges)
            out.emplace_back(points[e->startIndex]->position, points[e->endIndex]->position);
        return out;
    }
};

// A 100 × 100 pattern moved by (10, 20): outline line i runs from corner i
// to corner i + 1, counter-clockwise from (0, 0) in the pattern's space.
class ThickRegionRebuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        // The move makes the two spaces differ by (10, 20), so a result given in the wrong space
        // fails instead of passing by chance.
        pattern->SetLocalMatrix(QuilvanixTest::TranslationMatrix(10.0f, 20.0f));
    }
    Line* L(int i) const { return pattern->GetLineList()[i]; }
    std::unique_ptr<ThickParametricLine> MakeLine(int startLine, float startRatio, int endLine, float endRatio,
                                                  bool forward, int type = 3)
    {
        auto line =
            std::make_unique<ThickParametricLine>(pattern.get(), L(startLine), L(endLine), startRatio, endRatio, type);
        line->SetDirectionLinked(line.get(), forward, false);
        return line;
    }
    // Corners of a quad strip along x: quad k runs from x[k] to x[k + 1].
    static std::vector<ThickRegionQuad> Strip(const std::vector<float>& x)
    {
        std::vector<ThickRegionQuad> quads;
        // Corners 0 and 1 are the start side of a quad and 2 and 3 its end side; the texture
        // coordinate tests count on this order. Writing k + 1 < size also keeps an empty list from
        // wrapping below zero.
        for (size_t k = 0; k + 1 < x.size(); ++k) {
            ThickRegionQuad q;
            q.corners = {vec2(x[k], 0), vec2(x[k], 1), vec2(x[k + 1], 1), vec2(x[k + 1], 0)};
            quads.push_back(q);
        }
        return quads;
    }

    std::unique_ptr<Pattern> pattern;
};

// The do/while makes both checks one statement, so the macro can be the body of a loop without
// braces. The seg argument is evaluated twice.
#define EXPECT_SEGMENT(seg, ax, ay, bx, by)                                                                            \
    do {                                                                                                               \
        EXPECT_VEC2_NEAR((seg).first, (ax), (ay), 1e-4f);                                                              \
        EXPECT_VEC2_NEAR((seg).second, (bx), (by), 1e-4f);                                                             \
    } while (0)

TEST_F(ThickRegionRebuildTest, SamplingWalksTheOutlineInTheLinesDirectionInPatternSpace)
{
    struct Case {
        const char* name;
        int startLine;
        float startRatio;
        int endLine;
        float endRatio;
        bool forward;
        std::vector<std::pair<vec2, vec2>> expected;
    };
    // Pattern-space corners: (10, 20), (110, 20), (110, 120), (10, 120).
    const Case cases[] = {
        {"forward over three lines",
         0,
         0.5f,
         2,
         0.5f,
         true,
         {{vec2(60, 20), vec2(110, 20)}, {vec2(110, 20), vec2(110, 120)}, {vec2(110, 120), vec2(60, 120)}}},
        {"backward, each later line from parameter 1",
         2,
         0.5f,
         0,
         0.5f,
         false,
         {{vec2(60, 120), vec2(110, 120)}, {vec2(110, 120), vec2(110, 20)}, {vec2(110, 20), vec2(60, 20)}}},
        {"backward wrapping past line 0",
         0,
         0.5f,
         3,
         0.5f,
         false,
         {{vec2(60, 20), vec2(10, 20)}, {vec2(10, 20), vec2(10, 70)}}},
        {"forward around to an earlier point of the start line",
         0,
         0.5f,
         0,
         0.25f,
         true,
         {{vec2(60, 20), vec2(110, 20)},
          {vec2(110, 20), vec2(110, 120)},
          {vec2(110, 120), vec2(10, 120)},
          {vec2(10, 120), vec2(10, 20)},
          {vec2(10, 20), vec2(35, 20)}}},
        {"whole loop from the middle of a line",
         1,
         0.5f,
         1,
         0.5f,
         true,
         {{vec2(110, 70), vec2(110, 120)},
          {vec2(110, 120), vec2(10, 120)},
          {vec2(10, 120), vec2(10, 20)},
          {vec2(10, 20), vec2(110, 20)},
          {vec2(110, 20), vec2(110, 70)}}},
        {"whole loop from a corner",
         0,
         0.0f,
         0,
         0.0f,
         true,
         {{vec2(10, 20), vec2(110, 20)},
          {vec2(110, 20), vec2(110, 120)},
          {vec2(110, 120), vec2(10, 120)},
          {vec2(10, 120), vec2(10, 20)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = MakeLine(c.startLine, c.startRatio, c.endLine, c.endRatio, c.forward);
        // The typed null selects the stitch constructor, since other overloads take pointers too.
        // The last argument is false, so nothing is built here and the sampling step runs alone,
        // into the test's own lists.
        ThickRegion region(line.get(), static_cast<StitchProperty*>(nullptr), false, 0, false, false);
        Polyline polyline;
        region.CollectLinePolyline(line.get(), polyline.edges, polyline.points, false);
        const auto segments = polyline.Segments();
        // Stops the test on a wrong count, because the loop below indexes the expected list with
        // the same k.
        ASSERT_EQ(segments.size(), c.expected.size());
        for (size_t k = 0; k < segments.size(); ++k)
            EXPECT_SEGMENT(segments[k], c.expected[k].first.x, c.expected[k].first.y, c.expected[k].second.x,
                           c.expected[k].second.y);
        // Edges that meet share one point; a loop closes on its first point.
        const bool closed = c.expected.front().first.x == c.expected.back().second.x &&
                            c.expected.front().first.y == c.expected.back().second.y;
        EXPECT_EQ(polyline.points.size(), segments.size() + (closed ? 0 : 1));
        // A stitch band keeps no outline line on its edges.
        for (const ThickRegionEdge* e : polyline.edges)
            EXPECT_EQ(e->outlineLine, nullptr);
    }
}

TEST_F(ThickRegionRebuildTest, WidthBandsKeepTheOutlineLineOfEachEdge)
{
    auto line = MakeLine(0, 0.5f, 1, 0.5f, true, 13);
    ThickRegion region(line.get(), new float(10.0f), 2, 0.0f, false);
    Polyline polyline;
    region.CollectLinePolyline(line.get(), polyline.edges, polyline.points, false);
    ASSERT_EQ(polyline.edges.size(), 2u);
    EXPECT_EQ(polyline.edges.front()->outlineLine, L(0));
    EXPECT_EQ(polyline.edges.back()->outlineLine, L(1));
}

TEST_F(ThickRegionRebuildTest, ALineOnAnInnerShapeShowingBothSidesIsSampledTwice)
{
    // The line belongs to the inner shape, so it is built directly; MakeLine would tie it to the
    // pattern's own outline.
    Shape2D* inner = QuilvanixTest::AddInner(*pattern, Rect(20, 20, 40, 40));
    auto line =
        std::make_unique<ThickParametricLine>(inner, inner->GetLineList()[0], inner->GetLineList()[1], 0.0f, 1.0f, 3);
    ThickRegion region(line.get(), static_cast<StitchProperty*>(nullptr), false, 0, false, false);
    for (const bool both : {false, true}) {
        SCOPED_TRACE(both);
        // The flag changes after the region was made, so sampling has to ask the line for it at
        // each call.
        line->SetBothSideOnInnerShape(both);
        Polyline polyline;
        region.CollectLinePolyline(line.get(), polyline.edges, polyline.points, false);
        ASSERT_EQ(polyline.edges.size(), both ? 4u : 2u);
        // The inner shape lies in the moved pattern.
        EXPECT_SEGMENT(polyline.Segments()[0], 30, 40, 50, 40);
        // The second pass finds the three points of the first and adds none. Both passes run the
        // same way: the first edge ends at the middle point and the last edge at the point after
        // it, hence the difference of one.
        EXPECT_EQ(polyline.points.size(), 3u);
        if (both)
            EXPECT_EQ(polyline.edges.back()->endIndex, polyline.edges.front()->endIndex + 1);
    }
}

TEST_F(ThickRegionRebuildTest, MeshSamplingJoinsTheClothVerticesAlongEachLine)
{
    // A 3 × 3 grid mesh over the pattern; its first outline line runs
    // through vertices 0, 1 and 2.
    std::vector<vec2> rest;
    // Row by row, so vertex j * 3 + i lies at (50 i, 50 j) and the bottom row is 0, 1, 2.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            rest.emplace_back(50.0f * static_cast<float>(i), 50.0f * static_cast<float>(j));
    // Assigning through the base reference replaces only the mesh part; the pattern keeps its
    // outline lines and its matrix.
    static_cast<Mesh2D&>(*pattern) = Mesh2D(rest, QuilvanixTest::GridTriangles(3, 3));
    std::vector<vec3> flat;
    for (const vec2& p : rest)
        flat.emplace_back(p.x, p.y, 0.0f);
    L(0)->GetMeshPointIndices() = {0, 1, 2};
    L(0)->UpdateMeshPointRatios(flat, rest, QuilvanixTest::IdentityMatrix());

    struct Case {
        float from;
        size_t edges;
    };
    // Ends at the same mesh vertex join nothing.
    for (const Case c : {Case{0.0f, 2u}, Case{0.5f, 1u}, Case{0.9f, 0u}}) {
        SCOPED_TRACE(c.from);
        // The end is always vertex 2. A start at 0 begins at vertex 0 and gives two edges, 0.5
        // begins at vertex 1 and gives one, and 0.9 already resolves to vertex 2, so no edge is
        // left.
        auto line = MakeLine(0, c.from, 0, 1.0f, true);
        ThickRegion region(line.get(), new float(1.0f), 2, 0.0f, false);
        Polyline polyline;
        region.CollectMeshEdges(polyline.edges, polyline.points);
        ASSERT_EQ(polyline.edges.size(), c.edges);
        if (c.edges > 0) {
            // Only the last edge is compared, since it is the same for both starts: vertices 1 and
            // 2, moved by (10, 20).
            EXPECT_SEGMENT(polyline.Segments().back(), 60, 20, 110, 20);
            EXPECT_EQ(polyline.edges.back()->outlineLine, L(0));
        }
    }
}

TEST_F(ThickRegionRebuildTest, ReverseDirectionReversesTheChainAndKeepsTheNormals)
{
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true);
    ThickRegion region(line.get(), static_cast<StitchProperty*>(nullptr), false, 0, false, false);
    // The region gets edges but no vertices: reversing works on the indices and the order of the
    // list alone. The two normals differ so that a swap between edges would show.
    region.GetEdges().push_back(new ThickRegionEdge(0, 1, vec2(0, 1), nullptr));
    region.GetEdges().push_back(new ThickRegionEdge(1, 2, vec2(-1, 0), nullptr));
    region.ReverseDirection();
    ASSERT_EQ(region.GetEdges().size(), 2u);
    // The chain 0, 1, 2 becomes 2, 1, 0. Each normal travels with its own edge and is not negated,
    // so the band stays on the same side of the line.
    const ThickRegionEdge* first = region.GetEdges().front();
    const ThickRegionEdge* second = region.GetEdges().back();
    EXPECT_EQ(first->startIndex, 2);
    EXPECT_EQ(first->endIndex, 1);
    EXPECT_VEC2_NEAR(first->normal, -1.0f, 0.0f, 0.0f);
    EXPECT_EQ(second->startIndex, 1);
    EXPECT_EQ(second->endIndex, 0);
    EXPECT_VEC2_NEAR(second->normal, 0.0f, 1.0f, 0.0f);
}

TEST_F(ThickRegionRebuildTest, StitchDashesTakeOneTextureEachAndZigzagRowsOneHalf)
{
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true);
    StitchProperty stitch;
    // Corners 0 and 3 lie on one long side of the dash and 1 and 2 on the other. Side codes 3 and
    // 4 both put v = 0.5 on the first of these and run outwards from there, one to v = 1 and the
    // other to v = 0.
    struct Case {
        int side;
        std::vector<vec2> expected;
    };
    const Case cases[] = {
        {0, {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)}},
        {2, {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)}},
        {3, {vec2(0, 0.5f), vec2(0, 1), vec2(1, 1), vec2(1, 0.5f)}},
        // The lower half of the texture.
        {4, {vec2(0, 0.5f), vec2(0, 0), vec2(1, 0), vec2(1, 0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ThickRegion region(line.get(), &stitch, false, c.side, false, false);
        // The dashes are 3 and 4 long, yet both must get the same coordinates: u runs from 0 to 1
        // over each dash whatever its length.
        region.GetQuads() = Strip({0.0f, 3.0f, 7.0f});
        region.ComputeQuadTexCoords();
        for (const ThickRegionQuad& quad : region.GetQuads()) {
            ASSERT_EQ(quad.texCoords.size(), 4u);
            for (int k = 0; k < 4; ++k)
                EXPECT_VEC2_NEAR(quad.texCoords[k], c.expected[k].x, c.expected[k].y, 0.0f);
        }
    }
}

TEST_F(ThickRegionRebuildTest, ABandStripRunsOnAndEndsOnAWholeRepeat)
{
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true);
    SeamLineNormalMapProperty seam;
    // Repeats every 15: 37.5 in all is 2.5 repeats, ended at u = 3.
    ThickRegion region(line.get(), &seam, 1, false);
    // Here u follows the length: 15 / 15 = 1 and 30 / 15 = 2. The last quad is only half a repeat
    // long, but its end moves from 2.5 up to 3, so the texture is squeezed there and not cut off
    // mid-repeat.
    region.GetQuads() = Strip({0.0f, 15.0f, 30.0f, 37.5f});
    region.ComputeQuadTexCoords();
    const std::vector<ThickRegionQuad>& q = region.GetQuads();
    ASSERT_EQ(q.size(), 3u);
    const float expected[3][4][2] = {
        {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
        {{1, 0}, {1, 1}, {2, 1}, {2, 0}},
        {{2, 0}, {2, 1}, {3, 1}, {3, 0}},
    };
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_VEC2_NEAR(q[i].texCoords[k], expected[i][k][0], expected[i][k][1], 1e-5f);

    // Side code 5 swaps the corners across the band at both ends of a quad.
    const int mirrored = 5;
    ThickRegion swapped(line.get(), &seam, mirrored, false);
    // Half a repeat, rounded up to u = 1 at the end. The side code changes only v, which starts at
    // 1 on corner 0 instead of 0.
    swapped.GetQuads() = Strip({0.0f, 7.5f});
    swapped.ComputeQuadTexCoords();
    const ThickRegionQuad& only = swapped.GetQuads()[0];
    EXPECT_VEC2_NEAR(only.texCoords[0], 0.0f, 1.0f, 1e-5f);
    EXPECT_VEC2_NEAR(only.texCoords[1], 0.0f, 0.0f, 1e-5f);
    EXPECT_VEC2_NEAR(only.texCoords[2], 1.0f, 0.0f, 1e-5f);
    EXPECT_VEC2_NEAR(only.texCoords[3], 1.0f, 1.0f, 1e-5f);
}

TEST_F(ThickRegionRebuildTest, CapQuadsHoldTheirStartAndEndCoordinates)
{
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true);
    SeamLineNormalMapProperty seam;
    ThickRegion region(line.get(), &seam, 1, false);
    // A start cap of length 3, a body of 15, an end cap (code 3) of 6.
    region.GetQuads() = Strip({0.0f, 3.0f, 18.0f, 24.0f});
    // The codes have to be set before the coordinates are computed, as they decide how each quad
    // moves u on.
    region.GetQuads()[0].endCode = 1;
    region.GetQuads()[2].endCode = 3;
    region.ComputeQuadTexCoords();
    const std::vector<ThickRegionQuad>& q = region.GetQuads();
    // The start cap runs back from u = 0 and closes on its own start.
    EXPECT_VEC2_NEAR(q[0].texCoords[0], -0.2f, 0.0f, 1e-5f);
    // The cap's length gives 3 / 15 = 0.2 of a repeat. Corner 1 alone stays at u = 0; the other
    // three lie at -0.2.
    EXPECT_VEC2_NEAR(q[0].texCoords[1], 0.0f, 1.0f, 1e-5f);
    EXPECT_VEC2_NEAR(q[0].texCoords[2], -0.2f, 1.0f, 1e-5f);
    EXPECT_VEC2_NEAR(q[0].texCoords[3], -0.2f, 0.0f, 1e-5f);
    // The body goes on from the cap's end corners.
    EXPECT_VEC2_NEAR(q[1].texCoords[0], -0.2f, 0.0f, 1e-5f);
    // The body is one full repeat long, so it ends at 0.8. Only the last quad of a strip is
    // rounded to a whole repeat.
    EXPECT_VEC2_NEAR(q[1].texCoords[2], -0.2f + 1.0f, 1.0f, 1e-5f);
    EXPECT_VEC2_NEAR(q[1].texCoords[3], -0.2f + 1.0f, 0.0f, 1e-5f);
    // The end cap (code 3) moves only its second side on, then the strip
    // ends on the next whole repeat.
    EXPECT_VEC2_NEAR(q[2].texCoords[0], 0.8f, 0.0f, 1e-5f);
    // The cap adds 6 / 15 = 0.4, which takes corner 2 from 0.8 to 1.2 and then up to 2. Corner 3
    // does not move on, so it goes from 0.8 up to 1, and the two end corners differ by a whole
    // repeat.
    EXPECT_VEC2_NEAR(q[2].texCoords[2], 2.0f, 1.0f, 1e-5f);
    EXPECT_VEC2_NEAR(q[2].texCoords[3], 1.0f, 0.0f, 1e-5f);
}

TEST_F(ThickRegionRebuildTest, ASpanOfNoLengthKeepsWhatTheRegionHad)
{
    auto line = MakeLine(0, 0.3f, 0, 0.3f, true);
    // Meeting ends are an empty line here, not the whole loop.
    line->SetFullLoopOnMeet(false);
    StitchProperty stitch;
    ThickRegion region(line.get(), &stitch, false, 0, false, false);
    // The region is filled by hand so that a rebuild which cleared it would be noticed.
    ThickRegion::FindOrAddVertex(vec2(0, 0), region.GetVertices());
    ThickRegion::FindOrAddVertex(vec2(1, 0), region.GetVertices());
    region.GetEdges().push_back(new ThickRegionEdge(0, 1, nullptr));
    region.Rebuild(false);
    // The rebuild must find the empty span before it clears anything. An unusable width or an
    // instruction type without a symbol behaves differently and does leave the region empty.
    EXPECT_EQ(region.GetEdges().size(), 1u);
    EXPECT_EQ(region.GetVertices().size(), 2u);
}

TEST_F(ThickRegionRebuildTest, AnInstructionLinesWidthFollowsItsScaleAndType)
{
    struct Case {
        int type;
        float scale;
        float width;
    };
    // Scales are percent, held within 10 % and 1000 %; type 8 keeps the
    // value the region had.
    const Case cases[] = {{0, 5.0f, 1.0f},    {0, 2000.0f, 100.0f}, {1, 2000.0f, 150.0f},
                          {7, 100.0f, 10.0f}, {1, 100.0f, 15.0f},   {8, 100.0f, 4.0f}};
    // At 100 percent types 0 and 7 are 10 wide and type 1 is 15. A scale of 5 counts as 10
    // percent, giving 1 for type 0, and 2000 counts as 1000 percent, giving 100 for type 0 and 150
    // for type 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " scale " << c.scale);
        InstructionLine line(pattern.get(), L(0), L(0), 0.0f, 1.0f, c.type);
        line.SetScale(c.scale);
        // The 4 given here is the value type 8 must still have afterwards; the other cases
        // overwrite it, and the offset follows the width.
        ThickRegion band(&line, new float(1.0f), 2, 4.0f, false);
        band.UpdateInstructionWidth();
        EXPECT_FLOAT_EQ(band.GetWidthValue(), c.width);
        EXPECT_FLOAT_EQ(band.GetOffset(), c.width);
    }
    // Any other line keeps the width it was given.
    auto plain = MakeLine(0, 0.0f, 0, 1.0f, true, 14);
    ThickRegion band(plain.get(), new float(1.0f), 2, 4.0f, false);
    band.UpdateInstructionWidth();
    EXPECT_FLOAT_EQ(band.GetWidthValue(), 4.0f);
}

TEST_F(ThickRegionRebuildTest, InstructionTypesWithoutASymbolLeaveTheSymbolEmpty)
{
    for (const int type : {8, 9}) {
        SCOPED_TRACE(type);
        InstructionLine line(pattern.get(), L(0), L(0), 0.0f, 1.0f, type);
        // The constructor takes no kind, so the region is made as a width band first and
        // SetUpAsWidthBand then turns it into a symbol.
        ThickRegion symbol(&line, new float(1.0f), 2, 0.0f, false);
        symbol.SetUpAsWidthBand(&line, new float(1.0f), ThickRegionKind::InstructionSymbol, 2, 0.0f, false);
        // A leftover vertex shows that the rebuild empties the region, and does not merely add
        // nothing.
        ThickRegion::FindOrAddVertex(vec2(0, 0), symbol.GetVertices());
        symbol.Rebuild(false);
        EXPECT_TRUE(symbol.GetEdges().empty());
        EXPECT_TRUE(symbol.GetVertices().empty());
    }
    // A symbol type draws its symbol, mapped into the pattern's space.
    InstructionLine line(pattern.get(), L(0), L(0), 0.0f, 1.0f, InstructionLine::kArrowAtEnd);
    ThickRegion symbol(&line, new float(1.0f), 2, 0.0f, false);
    symbol.SetUpAsWidthBand(&line, new float(1.0f), ThickRegionKind::InstructionSymbol, 2, 0.0f, false);
    symbol.Rebuild(false);
    ASSERT_FALSE(symbol.GetEdges().empty());
    for (const ThickRegionVertex* v : symbol.GetVertices())
        EXPECT_LT(v->position.x, 101.0f);
}

TEST_F(ThickRegionRebuildTest, ABandOfUnusableWidthOrRepeatIsLeftEmpty)
{
    auto line = MakeLine(0, 0.0f, 1, 1.0f, true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float width;
        bool built;
    };
    // A width band's own value may be negative: its sign gives the side.
    const Case cases[] = {{5.0f, true},    {-5.0f, true},    {0.01f, true}, {0.0f, false},
                          {0.005f, false}, {-0.005f, false}, {nan, false},  {inf, false}};
    // The size of the width is what counts, so 0.005 is refused with either sign while 0.01 still
    // builds. Not-a-number compares false with everything and infinity exceeds any minimum, so
    // neither is caught by a plain check for too small a width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ThickRegion band(line.get(), new float(c.width), 1, 0.0f, false);
        band.Rebuild(false);
        EXPECT_EQ(!band.GetQuads().empty(), c.built);
        if (!c.built)
            EXPECT_TRUE(band.GetEdges().empty());
    }

    // A stitch whose dash and gap add up to almost nothing lays no dashes.
    StitchProperty stitch;
    stitch.SetThickness(1.0f);
    stitch.SetStitchLength(3.0f);
    stitch.SetStitchSpace(1.0f);
    // The region keeps using the stitch behind this pointer, so the stitch must outlive it; the
    // changes further down reach the row on its next rebuild.
    ThickRegion row(line.get(), &stitch, false, 0, false, false);
    row.Rebuild(false);
    // The row must have dashes at this point, or its being empty at the end would prove nothing.
    EXPECT_FALSE(row.GetQuads().empty());
    // Nor does a stitch of negative or not-a-number width.
    for (const float width : {-1.0f, nan}) {
        StitchProperty bad;
        bad.SetStitchLength(3.0f);
        bad.SetStitchSpace(1.0f);
        bad.SetThickness(width);
        // Built in the constructor this time, so the check on the width has to hold on that path
        // as well as in Rebuild.
        ThickRegion badRow(line.get(), &bad, false, 0, false, true);
        EXPECT_TRUE(badRow.GetEdges().empty());
        EXPECT_TRUE(badRow.GetQuads().empty());
    }
    stitch.SetStitchLength(1e-7f);
    stitch.SetStitchSpace(0.0f);
    // Guards the premise of the last check: with a larger pitch the row could rightly have dashes.
    ASSERT_LT(stitch.GetPitch(), 0.01f);
    // This row had quads from its first build, so the rebuild has to drop them and not just stop
    // early.
    row.Rebuild(false);
    EXPECT_TRUE(row.GetQuads().empty());
}

TEST_F(ThickRegionRebuildTest, AStitchRowIsBuiltAlongTheLineMappedIntoTheShapesSpace)
{
    StitchProperty stitch;
    stitch.SetThickness(1.0f);
    stitch.SetStitchLength(3.0f);
    stitch.SetStitchSpace(1.0f);
    // An offset of 2 and a thickness of 1 put the dashes between 2 and 3 from the line, which is
    // the 2.5 plus or minus 0.5 checked below. The absolute value there leaves open on which side
    // they lie.
    stitch.SetOffset(2.0f);
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true);
    ThickRegion row(line.get(), &stitch, false, 1, false, true);
    const std::vector<ThickRegionQuad>& quads = row.GetQuads();
    ASSERT_FALSE(quads.empty());
    for (const ThickRegionQuad& quad : quads) {
        ASSERT_EQ(quad.corners.size(), 4u);
        ASSERT_EQ(quad.texCoords.size(), 4u);
        // Along the first outline line of the pattern, in its own space.
        for (const vec2& corner : quad.corners) {
            EXPECT_GE(corner.x, -1e-3f);
            EXPECT_LE(corner.x, 100.0f + 1e-3f);
            EXPECT_NEAR(std::fabs(corner.y), 2.5f, 0.5f + 1e-3f);
        }
    }
    // The vertices of a stitch row stay in pattern space.
    ASSERT_FALSE(row.GetVertices().empty());
    for (const ThickRegionVertex* v : row.GetVertices())
        EXPECT_NEAR(v->position.y, 20.0f, 5.0f);
}

TEST_F(ThickRegionRebuildTest, AnOuterSeamAllowanceLiesOutsideThePatternInTheShapesSpace)
{
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true, 13);
    // The line has to be in the pattern's list before the region is made, because the constructor
    // below builds the band at once.
    pattern->GetOuterSeamAllowanceLines().push_back(line.get());
    // A 10 mm allowance keeps -10: it lies away from the pattern.
    ThickRegion band(line.get(), new float(-10.0f), 2, 0.0f, true);
    ASSERT_FALSE(band.GetVertices().empty());
    // The band's outline in the pattern's own space, 10 below line 0.
    bool outside = false;
    for (const ThickRegionVertex* v : band.GetVertices()) {
        EXPECT_GE(v->position.x, -10.0f - 1e-3f);
        EXPECT_LE(v->position.x, 110.0f + 1e-3f);
        EXPECT_GE(v->position.y, -10.0f - 1e-3f);
        EXPECT_LE(v->position.y, 1e-3f);
        // The bounds above would also accept a band lying flat on the line, so at least one vertex
        // must reach the full distance of 10.
        outside = outside || std::fabs(v->position.y + 10.0f) < 1e-3f;
    }
    EXPECT_TRUE(outside);
    // Quads are the render side's business for this band.
    EXPECT_TRUE(band.GetQuads().empty());
    // The list holds raw pointers and this line dies at the end of the test, before the fixture's
    // pattern does.
    pattern->GetOuterSeamAllowanceLines().clear();
}

TEST_F(ThickRegionRebuildTest, AReversedLineRunsItsBandTheOtherWay)
{
    StitchProperty stitch;
    stitch.SetThickness(1.0f);
    stitch.SetStitchLength(3.0f);
    stitch.SetStitchSpace(1.0f);
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true);
    ThickRegion row(line.get(), &stitch, false, 0, false, true);
    ASSERT_FALSE(row.GetEdges().empty());
    // Taken by value, because the rebuild below replaces the vertices it is read from.
    const vec2 start = row.GetVertices()[row.GetEdges().front()->startIndex]->position;
    line->SetReverseDirection(true);
    row.Rebuild(false);
    ASSERT_FALSE(row.GetEdges().empty());
    const vec2 reversedEnd = row.GetVertices()[row.GetEdges().back()->endIndex]->position;
    EXPECT_VEC2_NEAR(reversedEnd, start.x, start.y, 1e-4f);
    // The dashes start from the line's far end: the first one touches x = 100.
    ASSERT_FALSE(row.GetQuads().empty());
    // Starting from 0 is enough, since the quads lie in the shape's own space, where the line runs
    // from x = 0 to 100.
    float right = 0.0f;
    for (const vec2& c : row.GetQuads().front().corners)
        right = std::max(right, c.x);
    EXPECT_NEAR(right, 100.0f, 1e-3f);
}

TEST_F(ThickRegionRebuildTest, ASeamNormalMapBandRunsOneStripAlongTheLine)
{
    SeamLineNormalMapProperty seam;
    seam.SetThickness(2.0f);
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true, 4);
    ThickRegion band(line.get(), &seam, 1, true);
    const std::vector<ThickRegionQuad>& quads = band.GetQuads();
    ASSERT_FALSE(quads.empty());
    // Each quad starts where the one before ended; 100 mm at one repeat per
    // 15 mm is 6.67 repeats, ended at u = 7.
    for (size_t k = 1; k < quads.size(); ++k) {
        // Corners 0 and 1 of a quad continue corners 3 and 2 of the one before, so the texture has
        // no jump where they meet.
        EXPECT_VEC2_NEAR(quads[k].texCoords[0], quads[k - 1].texCoords[3].x, quads[k - 1].texCoords[3].y, 1e-5f);
        EXPECT_VEC2_NEAR(quads[k].texCoords[1], quads[k - 1].texCoords[2].x, quads[k - 1].texCoords[2].y, 1e-5f);
    }
    EXPECT_NEAR(quads.front().texCoords[0].x, 0.0f, 1e-5f);
    // Compared exactly: the end is set to a whole number, so no rounding error from adding up the
    // lengths may remain.
    EXPECT_EQ(quads.back().texCoords[2].x, 7.0f);
    EXPECT_EQ(quads.back().texCoords[3].x, 7.0f);
    // In the pattern's own space, along its first line.
    for (const ThickRegionQuad& quad : quads)
        for (const vec2& c : quad.corners) {
            EXPECT_GE(c.x, -1e-3f);
            EXPECT_LE(c.x, 100.0f + 1e-3f);
            EXPECT_LE(std::fabs(c.y), 2.0f + 1e-3f);
        }
}

TEST_F(ThickRegionRebuildTest, AStitchRowClipsToItsPatternOnlyFromItsSecondRebuild)
{
    StitchProperty stitch;
    stitch.SetThickness(1.0f);
    stitch.SetStitchLength(3.0f);
    stitch.SetStitchSpace(1.0f);
    // A negative offset lays the row outside the pattern.
    stitch.SetOffset(-5.0f);
    auto line = MakeLine(0, 0.0f, 0, 1.0f, true);
    // The fifth argument asks for clipping and the last one builds at once, so this first build
    // already runs with the flag set.
    ThickRegion row(line.get(), &stitch, false, 1, true, true);
    EXPECT_TRUE(row.GetClipToPattern());
    EXPECT_FALSE(row.GetQuads().empty());
    // The whole row lies outside the pattern, so once clipping takes effect no dash is left.
    row.Rebuild(false);
    EXPECT_TRUE(row.GetQuads().empty());
}

} // namespace
