// The per-segment values the property rows read and write: which segments
// qualify, the order over a pattern and its inner shapes, the units of the
// values, and segments named by ID for undo.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A pattern (square of sides 100) whose lines 0 and 2 are selected, with an
// inner square (sides 10) whose line 1 is selected; and a symmetric twin of
// the pattern with nothing selected itself.
struct SegmentedShapes {
    SegmentedShapes()
    {
        pattern.BuildPolygon(Square(0, 0, 100), nullptr, true, false, false);
        twin.BuildPolygon(Square(200, 0, 100), nullptr, true, false, false);
        pattern.inner.push_back(inner.get());
        pattern.SetPartner(&twin);
        Line(pattern, 0).Select();
        Line(pattern, 2).Select();
        Line(*inner, 1).Select();
    }
    static Quilvane::Line& Line(Shape2D& shape, size_t i) { return *shape.GetLineList()[i]; }

    FakePattern pattern;
    FakePattern twin;
    std::unique_ptr<Shape2D> inner = MakePolygon(Square(10, 10, 10));
};

} // namespace

TEST(Shape2DSegmentValues, OwnOutlineThenInnerShapesAndTwinSelectedSegmentsQualify)
{
    SegmentedShapes shapes;
    shapes.Line(shapes.pattern, 2).SetRubberBand(true, 1.0f, 1.0f);
    shapes.Line(*shapes.inner, 1).SetRubberBand(true, 1.0f, 1.0f);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesRubberBand(), (std::vector<bool>{false, true, true}));
    // The twin's lines 0 and 2 qualify through their selected twins.
    EXPECT_EQ(shapes.twin.GetSelectedLinesRubberBand(), (std::vector<bool>{false, false}));
    shapes.twin.SetSelectedLinesRubberBand(true);
    EXPECT_TRUE(shapes.Line(shapes.twin, 0).IsRubberBand());
    EXPECT_TRUE(shapes.Line(shapes.twin, 2).IsRubberBand());
    EXPECT_FALSE(shapes.Line(shapes.twin, 1).IsRubberBand());
    EXPECT_TRUE(MakePolygon(Square(0, 0, 5))->GetSelectedLinesRubberBand().empty());
}

TEST(Shape2DSegmentValues, ValueListGoesBackEntryByEntry)
{
    SegmentedShapes shapes;
    shapes.pattern.SetSelectedLinesSideRadiusPercentValues({10, 20, 30});
    EXPECT_EQ(shapes.Line(shapes.pattern, 0).GetSideRadiusPercent(), 10);
    EXPECT_EQ(shapes.Line(shapes.pattern, 2).GetSideRadiusPercent(), 20);
    EXPECT_EQ(shapes.Line(*shapes.inner, 1).GetSideRadiusPercent(), 30);
    // A short list leaves the later segments, extra entries are ignored.
    shapes.pattern.SetSelectedLinesSideRadiusPercentValues({40});
    EXPECT_EQ(shapes.pattern.GetSelectedLinesSideRadiusPercent(), (std::vector<int>{40, 20, 30}));
    shapes.pattern.SetSelectedLinesSideRadiusPercentValues({1, 2, 3, 4});
    EXPECT_EQ(shapes.pattern.GetSelectedLinesSideRadiusPercent(), (std::vector<int>{1, 2, 3}));
    // The single form reaches every qualifying segment, inner shapes too.
    shapes.pattern.SetSelectedLinesSideRadiusPercent(55);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesSideRadiusPercent(), (std::vector<int>{55, 55, 55}));
    EXPECT_EQ(shapes.Line(shapes.pattern, 1).GetSideRadiusPercent(), 100);
}

// Undo must reach the segments edited, whatever is selected by then.
TEST(Shape2DSegmentValues, EntriesNameTheSegmentsNotTheSelection)
{
    SegmentedShapes shapes;
    shapes.Line(shapes.pattern, 0).SetSideGeometry(false, 100, 0);
    const Shape2D::SegmentEntryList<bool> before = shapes.pattern.GetSelectedLinesSideGeometryEntries();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].first, shapes.Line(shapes.pattern, 0).GetID());
    EXPECT_NE(before[0].first, before[1].first);
    shapes.pattern.SetSelectedLinesSideGeometry(true);
    shapes.Line(shapes.pattern, 0).Deselect();
    shapes.Line(shapes.pattern, 1).Select();
    shapes.pattern.SetSelectedLinesSideGeometryEntries(before);
    EXPECT_FALSE(shapes.Line(shapes.pattern, 0).HasSideGeometry());
    EXPECT_TRUE(shapes.Line(shapes.pattern, 1).HasSideGeometry());
    EXPECT_TRUE(shapes.Line(shapes.pattern, 2).HasSideGeometry());
}

TEST(Shape2DSegmentValues, ValuesInTheRowsUnits)
{
    SegmentedShapes shapes;
    Quilvane::Line& line = shapes.Line(shapes.pattern, 0);
    line.SetRubberBand(true, 0.507f, 23900000.0f);
    line.SetSideGeometry(false, 70, 3);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesRubberBandRatio().front(), 50);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesRubberBandStrength().front(), 23);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesSideRadiusPercent().front(), 0);
    EXPECT_TRUE(shapes.pattern.GetSelectedLinesDoubleSide().front());
    shapes.pattern.SetSelectedLinesRubberBandRatioValues({50});
    shapes.pattern.SetSelectedLinesRubberBandStrengthValues({40});
    EXPECT_FLOAT_EQ(line.GetRubberBandRatio(), 0.5f);
    EXPECT_FLOAT_EQ(line.GetRubberBandK(), 40000000.0f);
    EXPECT_EQ(shapes.pattern.GetSelectedLinesSeamTapingStretch().front(), 0.0f);
}

TEST(Shape2DSegmentValues, LengthIsTheElasticLengthOfTheOwnOutlineInTheDisplayUnit)
{
    SegmentedShapes shapes;
    shapes.Line(shapes.pattern, 2).SetRubberBand(true, 0.5f, 1.0f);
    Library::GetInstance()->SetUnitCode(3); // centimetres
    const std::vector<float> lengths = shapes.pattern.GetSelectedLinesLength();
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_NEAR(lengths[1], 5.0f, 1e-4f);
    shapes.pattern.SetSelectedLinesLength(4.0f);
    EXPECT_NEAR(shapes.Line(shapes.pattern, 0).GetRubberBandRatio(), 0.4f, 1e-5f);
    EXPECT_NEAR(shapes.Line(shapes.pattern, 2).GetRubberBandRatio(), 0.4f, 1e-5f);
    // Zero and no number leave the ratio.
    shapes.pattern.SetSelectedLinesLengthValues({0.0f, std::nanf("")});
    EXPECT_NEAR(shapes.Line(shapes.pattern, 0).GetRubberBandRatio(), 0.4f, 1e-5f);
    EXPECT_NEAR(shapes.Line(shapes.pattern, 2).GetRubberBandRatio(), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(shapes.Line(*shapes.inner, 1).GetRubberBandRatio(), 0.8f);
    EXPECT_FLOAT_EQ(shapes.pattern.GetSelectedLines3DLength(true), 0.0f);
}

// The rows show the strength and ratio truncated and the length in the
// display unit; what a record keeps must give back the stored values.
TEST(Shape2DSegmentValues, EntriesGiveBackTheStoredValuesTheRowsRound)
{
    SegmentedShapes shapes;
    Quilvane::Line& line = shapes.Line(shapes.pattern, 0);
    line.SetRubberBand(true, 0.507f, 23900000.0f);
    const auto strength = shapes.pattern.GetSelectedLinesRubberBandStrengthEntries();
    const auto ratio = shapes.pattern.GetSelectedLinesRubberBandRatioEntries();
    const auto length = shapes.pattern.GetSelectedLinesLengthEntries();
    shapes.pattern.SetSelectedLinesRubberBandStrength(40);
    shapes.pattern.SetSelectedLinesRubberBandRatio(60);
    shapes.pattern.SetSelectedLinesRubberBandStrengthEntries(strength);
    shapes.pattern.SetSelectedLinesRubberBandRatioEntries(ratio);
    EXPECT_EQ(line.GetRubberBandK(), 23900000.0f);
    EXPECT_EQ(line.GetRubberBandRatio(), 0.507f);
    shapes.pattern.SetSelectedLinesLength(20.0f);
    Library::GetInstance()->SetUnitCode(2); // inches
    shapes.pattern.SetSelectedLinesLengthEntries(length);
    EXPECT_EQ(line.GetRubberBandRatio(), 0.507f);
}
