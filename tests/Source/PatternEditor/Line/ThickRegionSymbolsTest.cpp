#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/InstructionLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// Instruction symbols of a line on the bottom edge (0, 0)-(100, 0) of a
// 100 × 100 pattern, whose inside lies toward +y.
class ThickRegionSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
    }
    void TearDown() override
    {
        region.reset();
        line.reset();
        pattern.reset();
    }

    // The symbol region of an instruction line of the type over the part of
    // the bottom edge, its offset 10 × the symbol scale.
    ThickRegion& Symbol(int type, float from, float to, bool forward = true, float scale = 100.0f)
    {
        region.reset();
        Line* bottom = pattern->GetLineList()[0];
        line = std::make_unique<InstructionLine>(pattern.get(), bottom, bottom, from, to, type);
        line->SetDirectionLinked(line.get(), forward, false);
        line->SetScale(scale);
        region = std::make_unique<ThickRegion>();
        region->SetUpAsWidthBand(line.get(), new float(0.0f), ThickRegionKind::InstructionSymbol, 0,
                                 10.0f * line->GetSymbolScale(), false);
        return *region;
    }
    void Build(ThickRegion& symbol, int type)
    {
        switch (type) {
        case 0: symbol.BuildFoldArcs(); break;
        case 1: symbol.BuildFoldBracket(); break;
        case 2: symbol.BuildEndArrow(true); break;
        case 3: symbol.BuildEndArrow(false); break;
        case 4:
            symbol.BuildEndArrow(true);
            symbol.BuildEndArrow(false);
            break;
        case 5: symbol.BuildShrinkArrows(); break;
        case 7: symbol.BuildCutLineSymbol(); break;
        default: break;
        }
    }

    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<InstructionLine> line;
    std::unique_ptr<ThickRegion> region;
};

bool HasVertex(const ThickRegion& symbol, float x, float y, float tolerance = 1e-4f)
{
    for (const ThickRegionVertex* v : symbol.GetVertices()) {
        if (std::fabs(v->position.x - x) <= tolerance && std::fabs(v->position.y - y) <= tolerance)
            return true;
    }
    return false;
}

void ExpectPlainEdges(const ThickRegion& symbol)
{
    for (const ThickRegionEdge* edge : symbol.GetEdges()) {
        EXPECT_EQ(edge->normal.x, 0.0f);
        EXPECT_EQ(edge->normal.y, 0.0f);
        EXPECT_EQ(edge->outlineLine, nullptr);
        EXPECT_FALSE(edge->isCornerEdge);
        EXPECT_FALSE(edge->isJunctionEdge);
        EXPECT_NE(edge->startIndex, edge->endIndex);
    }
}

} // namespace

TEST_F(ThickRegionSymbolsTest, ScaleIsClampedToATenthAndTenfold)
{
    for (const auto& [percent, scale] :
         std::vector<std::pair<float, float>>{{5, 0.1f}, {100, 1}, {150, 1.5f}, {2000, 10}, {-3, 0.1f}, {NAN, 0.1f}}) {
        InstructionLine instruction;
        instruction.SetScale(percent);
        EXPECT_FLOAT_EQ(instruction.GetSymbolScale(), scale) << percent;
    }
    InstructionLine instruction;
    EXPECT_EQ(instruction.GetThickLineType(), 14);
}

// Two crossing strokes 30 × scale along the line and 20 × scale across it,
// with a small octagon beyond the far end of each.
TEST_F(ThickRegionSymbolsTest, CutLineCrossesWithTwoOctagons)
{
    ThickRegion& symbol = Symbol(7, 0.0f, 1.0f, true, 150.0f);
    symbol.BuildCutLineSymbol();
    ExpectPlainEdges(symbol);
    ASSERT_EQ(symbol.GetVertices().size(), 20u);
    EXPECT_EQ(symbol.GetEdges().size(), 18u);
    // Strokes from +x to −x of the middle (50, 0), 45 along and 30 across.
    EXPECT_TRUE(HasVertex(symbol, 72.5f, 15));
    EXPECT_TRUE(HasVertex(symbol, 27.5f, -15));
    EXPECT_TRUE(HasVertex(symbol, 72.5f, -15));
    EXPECT_TRUE(HasVertex(symbol, 27.5f, 15));
    // Each octagon: its centre one beyond its stroke's end, diagonal points
    // 0.75 from it on both axes.
    vec2 along(-45, 30);
    Vec2Normalize(along);
    const vec2 centre = vec2(27.5f, 15) + along;
    EXPECT_TRUE(HasVertex(symbol, centre.x, centre.y + 1));
    EXPECT_TRUE(HasVertex(symbol, centre.x + 0.75f, centre.y + 0.75f));
    EXPECT_TRUE(HasVertex(symbol, centre.x - 0.75f, centre.y - 0.75f));
    EXPECT_TRUE(HasVertex(symbol, centre.x - 0.75f, centre.y + 0.75f));
    EXPECT_TRUE(HasVertex(symbol, 27.5f + along.x + 0.75f, -15 - along.y - 0.75f));

    // Without a direction the strokes are exchanged end for end.
    ThickRegion& reversed = Symbol(7, 1.0f, 0.0f, false, 150.0f);
    reversed.BuildCutLineSymbol();
    EXPECT_TRUE(HasVertex(reversed, 27.5f, 15));
    EXPECT_TRUE(HasVertex(reversed, 72.5f, 15));
    EXPECT_FALSE(HasVertex(reversed, centre.x, centre.y + 1));
}

// Two half circles over the middle, toward the inside of the pattern.
TEST_F(ThickRegionSymbolsTest, FoldArcsRiseInsideThePattern)
{
    ThickRegion& symbol = Symbol(0, 0.0f, 1.0f);
    symbol.BuildFoldArcs();
    ExpectPlainEdges(symbol);
    // Four spans of five samples, joints shared: 17 points and 16 edges each.
    EXPECT_EQ(symbol.GetVertices().size(), 34u);
    EXPECT_EQ(symbol.GetEdges().size(), 32u);
    for (float r : {7.5f, 15.0f}) {
        EXPECT_TRUE(HasVertex(symbol, 50 + r, 0));
        EXPECT_TRUE(HasVertex(symbol, 50, r));
        EXPECT_TRUE(HasVertex(symbol, 50 - r, 0));
    }
    for (const ThickRegionVertex* v : symbol.GetVertices())
        EXPECT_GE(v->position.y, -0.5f);
}

// The arrowheads at the line's ends: tips on the offset line (10 inside),
// arms 5 long and 5 wide; the direction flag moves a directional arrow to
// the other end.
TEST_F(ThickRegionSymbolsTest, EndArrowsFollowTheDirectionFlag)
{
    struct Case {
        int type;
        bool forward;
        std::vector<vec2> tips;
    };
    const std::vector<Case> cases = {
        {2, true, {vec2(20, 10)}},
        {2, false, {vec2(80, 10)}},
        {3, true, {vec2(80, 10)}},
        {3, false, {vec2(20, 10)}},
        {4, true, {vec2(20, 10), vec2(80, 10)}},
    };
    for (const Case& c : cases) {
        ThickRegion& symbol = Symbol(c.type, 0.2f, 0.8f, c.forward);
        Build(symbol, c.type);
        ExpectPlainEdges(symbol);
        EXPECT_EQ(symbol.GetEdges().size(), 2 * c.tips.size()) << c.type << c.forward;
        for (const vec2& tip : c.tips) {
            // The arms open toward the inner part of the line.
            const float inward = tip.x < 50 ? 5.0f : -5.0f;
            EXPECT_TRUE(HasVertex(symbol, tip.x, tip.y)) << c.type << c.forward;
            EXPECT_TRUE(HasVertex(symbol, tip.x + inward, tip.y + 2.5f)) << c.type << c.forward;
            EXPECT_TRUE(HasVertex(symbol, tip.x + inward, tip.y - 2.5f)) << c.type << c.forward;
        }
    }
}

// Fold bracket: a leader from each end up to the offset line and an
// arrowhead pointing at the line; shrink: two arrowheads at the quarters
// pointing to the middle.
TEST_F(ThickRegionSymbolsTest, BracketAndShrinkArrows)
{
    ThickRegion& bracket = Symbol(1, 0.2f, 0.8f);
    bracket.BuildFoldBracket();
    ExpectPlainEdges(bracket);
    EXPECT_EQ(bracket.GetEdges().size(), 6u);
    for (float x : {20.0f, 80.0f}) {
        EXPECT_TRUE(HasVertex(bracket, x, 0));
        EXPECT_TRUE(HasVertex(bracket, x, 10));
        EXPECT_TRUE(HasVertex(bracket, x - 2.5f, 5));
        EXPECT_TRUE(HasVertex(bracket, x + 2.5f, 5));
    }

    ThickRegion& shrink = Symbol(5, 0.0f, 1.0f);
    shrink.BuildShrinkArrows();
    EXPECT_EQ(shrink.GetEdges().size(), 4u);
    EXPECT_TRUE(HasVertex(shrink, 25, 10, 1e-3f));
    EXPECT_TRUE(HasVertex(shrink, 20, 12.5f, 1e-3f));
    EXPECT_TRUE(HasVertex(shrink, 20, 7.5f, 1e-3f));
    EXPECT_TRUE(HasVertex(shrink, 75, 10, 1e-3f));
    EXPECT_TRUE(HasVertex(shrink, 80, 12.5f, 1e-3f));
    EXPECT_TRUE(HasVertex(shrink, 80, 7.5f, 1e-3f));
}

// A line around the whole outline has no ends: the end symbols stay empty,
// the middle symbols still draw.
TEST_F(ThickRegionSymbolsTest, WholeLoopDrawsOnlyTheMiddleSymbols)
{
    for (int type : {0, 1, 2, 3, 4, 5, 7}) {
        ThickRegion& symbol = Symbol(type, 0.0f, 0.0f);
        ASSERT_TRUE(line->IsWholeLoop(false));
        Build(symbol, type);
        EXPECT_EQ(symbol.GetEdges().empty(), type >= 1 && type <= 5) << type;
    }
}

TEST_F(ThickRegionSymbolsTest, NonInstructionLineGivesNoSymbol)
{
    Line* bottom = pattern->GetLineList()[0];
    ThickParametricLine plain(pattern.get(), bottom, bottom, 0.2f, 0.8f, 14);
    ThickRegion symbol;
    symbol.SetUpAsWidthBand(&plain, new float(0.0f), ThickRegionKind::InstructionSymbol, 0, 10.0f, false);
    for (int type : {0, 1, 2, 5, 7}) {
        Build(symbol, type);
        EXPECT_TRUE(symbol.GetEdges().empty()) << type;
    }
}

// The gather wave along a straight chain: crests 5 to alternate sides
// between marks 10 apart, the last mark moved to the end.
TEST_F(ThickRegionSymbolsTest, GatherWaveStepsEveryTen)
{
    struct Case {
        std::vector<float> cuts;
        std::vector<vec2> crests;
        std::vector<vec2> absent;
    };
    const std::vector<Case> cases = {
        // Shorter than one step: one step from start to end.
        {{0, 7}, {vec2(3.5f, 5)}, {}},
        // Steps ending at 10 and at 25 (the mark at 20 moved to the end).
        {{0, 25}, {vec2(5, 5), vec2(17.5f, -5)}, {vec2(20, 0)}},
        // The distance carries over the edges of the chain.
        {{0, 4, 8, 12, 28}, {vec2(5, 5), vec2(19, -5)}, {vec2(20, 0)}},
    };
    for (const Case& c : cases) {
        ThickRegionEdgeList chain;
        ThickRegionVertexList points;
        for (size_t i = 0; i < c.cuts.size(); ++i) {
            auto* v = new ThickRegionVertex;
            v->position = vec2(c.cuts[i], 0);
            v->index = static_cast<int32_t>(i);
            points.push_back(v);
            if (i > 0)
                chain.push_back(new ThickRegionEdge(static_cast<int32_t>(i - 1), static_cast<int32_t>(i), nullptr));
        }
        const std::vector<vec2> wave = ThickRegion::LayOutGatherWave(chain, points);
        auto has = [&wave](const vec2& p) {
            for (const vec2& q : wave) {
                if (Vec2Distance(p, q) < 1e-4f)
                    return true;
            }
            return false;
        };
        ASSERT_FALSE(wave.empty());
        EXPECT_VEC2_NEAR(wave.front(), 0, 0, 1e-6f);
        EXPECT_VEC2_NEAR(wave.back(), c.cuts.back(), 0, 1e-6f);
        for (const vec2& crest : c.crests)
            EXPECT_TRUE(has(crest)) << crest.x;
        for (const vec2& p : c.absent)
            EXPECT_FALSE(has(p)) << p.x;
        // Ten samples per step.
        EXPECT_EQ(wave.size(), 10 * c.crests.size() + 1);
        for (ThickRegionEdge* e : chain)
            delete e;
        for (ThickRegionVertex* v : points)
            delete v;
    }
}

// The gather wave rides on the offset copy of the line, 10 inside.
TEST_F(ThickRegionSymbolsTest, GatherWaveFollowsTheOffsetLine)
{
    ThickRegion& symbol = Symbol(6, 0.2f, 0.8f);
    symbol.BuildGatherWave();
    ExpectPlainEdges(symbol);
    // Six steps of two spans sampled five times, the joints shared.
    EXPECT_EQ(symbol.GetVertices().size(), 49u);
    EXPECT_EQ(symbol.GetEdges().size(), 48u);
    EXPECT_TRUE(HasVertex(symbol, 20, 10));
    EXPECT_TRUE(HasVertex(symbol, 80, 10));
    for (int step = 0; step < 6; ++step)
        EXPECT_TRUE(HasVertex(symbol, 25.0f + 10 * step, step % 2 == 0 ? 15.0f : 5.0f)) << step;
}

// A line of no length (its ratios from a record) shows no symbol and raises
// no assertion.
TEST_F(ThickRegionSymbolsTest, LineOfNoLengthShowsNoSymbol)
{
    for (int type : {0, 1, 2, 3, 4, 5, 7}) {
        ThickRegion& symbol = Symbol(type, 0.5f, 0.5f);
        line->SetFullLoopOnMeet(false);
        ASSERT_FALSE(line->IsWholeLoop(false));
        Build(symbol, type);
        EXPECT_TRUE(symbol.GetEdges().empty()) << type;
        EXPECT_TRUE(symbol.GetVertices().empty()) << type;
    }
}

// On an inner shape the symbol turns inside it, and the line's flip turns it
// out; on a pattern the flip does not count.
TEST_F(ThickRegionSymbolsTest, FlipTurnsTheSymbolOnAnInnerShapeOnly)
{
    Shape2D* inner = QuilvanixTest::AddInner(*pattern, Rect(20, 20, 60, 60));
    Line* bottom = inner->GetLineList()[0];
    for (bool flip : {false, true}) {
        InstructionLine arrow(inner, bottom, bottom, 0.2f, 0.8f, 2);
        arrow.SetFlip(flip);
        ThickRegion symbol;
        symbol.SetUpAsWidthBand(&arrow, new float(0.0f), ThickRegionKind::InstructionSymbol, 0, 10.0f, false);
        symbol.BuildEndArrow(true);
        EXPECT_TRUE(HasVertex(symbol, 28, flip ? 10.0f : 30.0f)) << flip;
    }
    ThickRegion& onPattern = Symbol(2, 0.2f, 0.8f);
    line->SetFlip(true);
    onPattern.BuildEndArrow(true);
    EXPECT_TRUE(HasVertex(onPattern, 20, 10));
}
