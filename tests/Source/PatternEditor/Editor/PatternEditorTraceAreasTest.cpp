// The closed areas of a pattern's outline, internal lines and reference
// lines: lines that cut the pattern make one area per piece, lines with a
// free end make none, and tracing them all adds one internal shape per area
// as one undo step.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "SquareGarmentTest.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

class TraceAreasTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // An open internal line through the points (world positions).
    Shape2D* AddLines(Pattern* pattern, const std::vector<vec2>& points)
    {
        auto* shape = new Shape2D(points, pattern, false, false, true);
        editor().AddInternalShape(pattern, shape, false, nullptr);
        return shape;
    }

    static void AddReferenceLine(Pattern* pattern, const std::vector<vec2>& points)
    {
        auto* reference = new DummyShape2D(points, pattern, 5, false, false);
        pattern->listReferenceLine.push_back(reference);
        pattern->listReferenceLineOwned.push_back(reference);
    }

    struct Areas {
        std::vector<std::vector<vec2>> polygons;
        std::vector<Pattern*> patterns;
    };

    Areas Collect()
    {
        Areas areas;
        editor().CollectTraceAreas(areas.polygons, areas.patterns);
        return areas;
    }

    static double AreaOf(const std::vector<vec2>& polygon)
    {
        double area = 0.0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const vec2& a = polygon[i];
            const vec2& b = polygon[(i + 1) % polygon.size()];
            area += double(a.x) * b.y - double(b.x) * a.y;
        }
        return area / 2.0;
    }

    static std::vector<double> SortedAreas(const Areas& areas)
    {
        std::vector<double> out;
        for (const auto& polygon : areas.polygons)
            out.push_back(AreaOf(polygon));
        std::sort(out.begin(), out.end());
        return out;
    }
};

void ExpectAreas(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.5) << "area " << i;
}

} // namespace

TEST_F(TraceAreasTest, AnUncutPatternHasNoAreaOfItsOwnToTrace)
{
    AddSquare(0);
    EXPECT_TRUE(Collect().polygons.empty());
}

TEST_F(TraceAreasTest, OneLineAcrossTheSquareMakesTwoAreasOfThatPattern)
{
    // The second pattern lies off the origin: areas are found in the world.
    AddSquare(0);
    Pattern* pattern = AddSquare(300);
    AddLines(pattern, {vec2(330, -10), vec2(330, 110)});
    const Areas areas = Collect();
    ExpectAreas(SortedAreas(areas), {3000.0, 7000.0});
    for (Pattern* owner : areas.patterns)
        EXPECT_EQ(owner, pattern);
    // Every area is counter-clockwise and holds only points of the square.
    for (const auto& polygon : areas.polygons)
        for (const vec2& p : polygon) {
            EXPECT_GE(p.x, 300.0f - 1e-3f);
            EXPECT_LE(p.x, 400.0f + 1e-3f);
        }
}

TEST_F(TraceAreasTest, TwoCrossingLinesMakeFourAreasAndAFreeLineAddsNone)
{
    Pattern* pattern = AddSquare(0);
    AddLines(pattern, {vec2(0, 40), vec2(100, 40)});
    AddLines(pattern, {vec2(60, 0), vec2(60, 100)});
    ExpectAreas(SortedAreas(Collect()), {1600.0, 2400.0, 2400.0, 3600.0});

    // A line touching nothing, and one ending on another line without
    // closing anything, change no area.
    AddLines(pattern, {vec2(10, 60), vec2(30, 80)});
    AddLines(pattern, {vec2(80, 40), vec2(80, 20)});
    ExpectAreas(SortedAreas(Collect()), {1600.0, 2400.0, 2400.0, 3600.0});
}

TEST_F(TraceAreasTest, AReferenceLineClosesAnAreaAndIsCutOffOutsideThePattern)
{
    Pattern* pattern = AddSquare(0);
    // Two internal lines from the outline that do not meet: no area yet.
    AddLines(pattern, {vec2(20, 0), vec2(20, 50)});
    AddLines(pattern, {vec2(80, 0), vec2(80, 50)});
    EXPECT_TRUE(Collect().polygons.empty());
    // A reference line running out beyond the outline joins them; the parts
    // beyond the outline enclose nothing of the pattern.
    AddReferenceLine(pattern, {vec2(-50, 50), vec2(150, 50), vec2(150, 200), vec2(-50, 200), vec2(-50, 50)});
    ExpectAreas(SortedAreas(Collect()), {1000.0, 1000.0, 3000.0, 5000.0});
}

TEST_F(TraceAreasTest, LinesLyingOnTheOutlineAndAClosedInternalShapeAddNoCopiesOfThem)
{
    Pattern* pattern = AddSquare(0);
    // A reference line over the whole outline, and a closed internal shape.
    AddReferenceLine(pattern, {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100), vec2(0, 0)});
    auto* closed = new Shape2D({vec2(20, 20), vec2(40, 20), vec2(40, 40), vec2(20, 40)}, pattern, true, false, true);
    editor().AddInternalShape(pattern, closed, false, nullptr);
    EXPECT_TRUE(Collect().polygons.empty());
    // A line along half the bottom edge and up splits the square in two.
    AddLines(pattern, {vec2(0, 0), vec2(50, 0), vec2(50, 100)});
    ExpectAreas(SortedAreas(Collect()), {5000.0, 5000.0});
    // An open line drawn round a loop is no shape yet: its area is traced.
    AddLines(pattern, {vec2(60, 60), vec2(90, 60), vec2(90, 90), vec2(60, 90), vec2(60, 60)});
    ExpectAreas(SortedAreas(Collect()), {900.0, 5000.0, 5000.0});
}

TEST_F(TraceAreasTest, TracingAllAreasAddsOneShapePerAreaAsOneStepThatUndoAndRedoTakeAndBringBack)
{
    Pattern* pattern = AddSquare(300);
    AddLines(pattern, {vec2(300, 40), vec2(400, 40)});
    AddLines(pattern, {vec2(360, 0), vec2(360, 100)});
    const size_t shapes = pattern->listInnerShape.size();
    const size_t steps = editor().GetUndoRecordCount();
    const int shown = QuilvanixTest::Messages().Count();

    ASSERT_TRUE(editor().TraceInternalShape(0, 1, 0, nullptr));
    ASSERT_EQ(pattern->listInnerShape.size(), shapes + 4);
    for (size_t i = shapes; i < pattern->listInnerShape.size(); ++i)
        EXPECT_TRUE(pattern->listInnerShape[i]->IsClosedNonHole());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
    // The traced areas are the pattern's shapes now: nothing new is left.
    EXPECT_TRUE(Collect().polygons.empty());

    editor().Undo();
    EXPECT_EQ(pattern->listInnerShape.size(), shapes);
    EXPECT_EQ(Collect().polygons.size(), 4u);
    editor().Redo();
    EXPECT_EQ(pattern->listInnerShape.size(), shapes + 4);

    // A second trace finds nothing, records nothing and says nothing.
    const size_t after = editor().GetUndoRecordCount();
    EXPECT_FALSE(editor().TraceInternalShape(0, 1, 0, nullptr));
    EXPECT_EQ(pattern->listInnerShape.size(), shapes + 4);
    EXPECT_EQ(editor().GetUndoRecordCount(), after);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown);
}

TEST_F(TraceAreasTest, AnEmptyGarmentTracesNothing)
{
    const size_t steps = editor().GetUndoRecordCount();
    EXPECT_FALSE(editor().TraceInternalShape(0, 1, 0, nullptr));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(TraceAreasTest, WithAnOuterRecordTheTraceGoesIntoIt)
{
    Pattern* pattern = AddSquare(0);
    AddLines(pattern, {vec2(30, -10), vec2(30, 110)});
    const size_t steps = editor().GetUndoRecordCount();
    UnReMultipleOperations outer(&editor(), QStringLiteral("Outer"));
    ASSERT_TRUE(editor().TraceInternalShape(0, 1, 0, &outer));
    EXPECT_EQ(outer.Count(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(pattern->listInnerShape.size(), 3u);
}

TEST_F(TraceAreasTest, ACurvedLineBoundsItsAreasAlongTheCurveNotItsChord)
{
    Pattern* pattern = AddSquare(0);
    auto* curve = new Shape2D({vec2(50, -10), vec2(90, 50), vec2(50, 110)}, {0, 1, 0}, pattern, false, false, true);
    editor().AddInternalShape(pattern, curve, false, nullptr);
    const Areas areas = Collect();
    ASSERT_EQ(areas.polygons.size(), 2u);
    const std::vector<double> sizes = SortedAreas(areas);
    EXPECT_NEAR(sizes[0] + sizes[1], 10000.0, 0.5);
    EXPECT_LT(sizes[0], 4500.0);
    for (const auto& polygon : areas.polygons)
        EXPECT_GT(polygon.size(), 5u);
}

TEST_F(TraceAreasTest, AnAreaThePatternRefusesIsSkippedAndTheOthersAreStillTraced)
{
    // Two lines 0.05 apart: the strip between them has sides too short for
    // an outline, the areas above and below are sound.
    Pattern* pattern = AddSquare(0);
    AddLines(pattern, {vec2(-10, 50), vec2(110, 50)});
    AddLines(pattern, {vec2(-10, 50.05f), vec2(110, 50.05f)});
    ASSERT_EQ(Collect().polygons.size(), 3u);
    const size_t shapes = pattern->listInnerShape.size();
    const int shown = QuilvanixTest::Messages().Count();

    ASSERT_TRUE(editor().TraceInternalShape(0, 1, 0, nullptr));
    EXPECT_EQ(pattern->listInnerShape.size(), shapes + 2);
    // The refusal says why.
    EXPECT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
    editor().Undo();
    EXPECT_EQ(pattern->listInnerShape.size(), shapes);
}
