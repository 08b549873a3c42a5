// The per-segment values the property rows read and write: which segments
// qualify, the order over a pattern and its inner shapes, the units of the
// values, segment lengths that move the outline, and segments named by ID
// for undo.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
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

// The outline points' positions, one by one within 1e-3 mm.
void ExpectAt(const Shape2D& shape, const std::vector<vec2>& expected)
{
    ASSERT_EQ(shape.GetPointList().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const vec2& at = shape.GetPointList()[i]->GetPosition2D();
        EXPECT_NEAR(at.x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(at.y, expected[i].y, 1e-3f) << "point " << i;
    }
}

void ExpectLengths(const Shape2D& shape, const std::vector<float>& expected)
{
    const std::vector<float> lengths = shape.GetSelectedLinesLength();
    ASSERT_EQ(lengths.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(lengths[i], expected[i], 1e-4f) << "segment " << i;
}

// A square of sides 100 whose first side bows out through (50, -20).
struct CurvedShape {
    CurvedShape()
    {
        pattern.BuildFromPoints({vec2(0, 0), vec2(50, -20), vec2(100, 0), vec2(100, 100), vec2(0, 100)},
                                {0, 2, 0, 0, 0}, nullptr, true, false, false);
        EXPECT_EQ(Line(0).GetType(), 2);
    }
    Quilvane::Line& Line(size_t i) { return *pattern.GetLineList()[i]; }
    std::vector<vec2> Positions() const
    {
        std::vector<vec2> out;
        for (const Point* point : pattern.GetPointList())
            out.push_back(point->GetPosition2D());
        return out;
    }

    FakePattern pattern;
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

TEST(Shape2DSegmentValues, LengthIsTheSegmentsOwnAndTypingItMovesTheEndAlongTheSegment)
{
    SegmentedShapes shapes;
    RecordingShapeServices services;
    shapes.Line(shapes.pattern, 2).SetRubberBand(true, 0.5f, 1.0f);
    Library::GetInstance()->SetUnitCode(3); // centimetres
    ExpectLengths(shapes.pattern, {10.0f, 10.0f});
    shapes.pattern.SetSelectedLinesLength(15.0f);
    // Each end moves along its segment; the segments between follow.
    ExpectAt(shapes.pattern, {{0, 0}, {150, 0}, {100, 100}, {-50, 100}});
    ExpectLengths(shapes.pattern, {15.0f, 15.0f});
    EXPECT_NEAR(shapes.Line(shapes.pattern, 1).GetLength(shapes.pattern.GetWorldMatrix()), 111.8034f, 1e-3f);
    // The elastic ratio and the inner shapes stay.
    EXPECT_FLOAT_EQ(shapes.Line(shapes.pattern, 0).GetRubberBandRatio(), 0.8f);
    EXPECT_FLOAT_EQ(shapes.Line(shapes.pattern, 2).GetRubberBandRatio(), 0.5f);
    ExpectAt(*shapes.inner, Square(10, 10, 10));
    // The outline is refreshed and meshed again.
    EXPECT_NE(std::find(services.changed.begin(), services.changed.end(), &shapes.pattern), services.changed.end());
    EXPECT_GT(shapes.pattern.releasedCaches, 0);

    // Zero, below zero and no number leave the outline.
    shapes.pattern.SetSelectedLinesLengthValues({0.0f, std::nanf("")});
    shapes.pattern.SetSelectedLinesLength(-5.0f);
    ExpectAt(shapes.pattern, {{0, 0}, {150, 0}, {100, 100}, {-50, 100}});
    // One value per segment; a short list leaves the later ones.
    shapes.pattern.SetSelectedLinesLengthValues({5.0f});
    ExpectAt(shapes.pattern, {{0, 0}, {50, 0}, {100, 100}, {-50, 100}});

    // A segment of no length has no direction to grow along.
    std::unique_ptr<Shape2D> collapsed = MakePolygon({vec2(0, 0), vec2(0, 0), vec2(10, 0)});
    collapsed->GetLineList()[0]->Select();
    collapsed->SetSelectedLinesLength(5.0f);
    ExpectAt(*collapsed, {{0, 0}, {0, 0}, {10, 0}});
    Library::GetInstance()->SetUnitCode(4);
}

TEST(Shape2DSegmentValues, ACurvedSegmentKeepsItsShapeAtItsNewLength)
{
    Library::GetInstance()->SetUnitCode(4); // millimetres
    CurvedShape shape;
    shape.Line(0).Select();
    const float before = shape.pattern.GetSelectedLinesLength().front();
    EXPECT_GT(before, 100.0f);
    shape.pattern.SetSelectedLinesLength(2.0f * before);
    EXPECT_NEAR(shape.pattern.GetSelectedLinesLength().front(), 2.0f * before, 1e-2f);
    ExpectAt(shape.pattern, {{0, 0}, {200, 0}, {100, 100}, {0, 100}});
    // The curve point is scaled about the start with the end.
    const Point* control = shape.Line(0).GetControlPoints().front();
    EXPECT_NEAR(control->GetPosition2D().x, 100.0f, 1e-3f);
    EXPECT_NEAR(control->GetPosition2D().y, -40.0f, 1e-3f);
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
    // The lengths are kept in millimetres, free of the display unit.
    Library::GetInstance()->SetUnitCode(3); // centimetres
    shapes.pattern.SetSelectedLinesLength(20.0f);
    Library::GetInstance()->SetUnitCode(2); // inches
    shapes.pattern.SetSelectedLinesLengthEntries(length);
    ExpectAt(shapes.pattern, Square(0, 0, 100));
    Library::GetInstance()->SetUnitCode(4);
}

// Undo puts the old lengths back on the segments edited: a curved one and
// the straight one after it, with the selection moved on meanwhile.
TEST(Shape2DSegmentValues, OldLengthsGiveBackThePointsOfTheSegmentsEdited)
{
    Library::GetInstance()->SetUnitCode(4); // millimetres
    CurvedShape shape;
    shape.Line(0).Select();
    shape.Line(1).Select();
    const std::vector<vec2> points = shape.Positions();
    const vec2 control = shape.Line(0).GetControlPoints().front()->GetPosition2D();
    const auto before = shape.pattern.GetSelectedLinesLengthEntries();
    shape.pattern.SetSelectedLinesLengthValues({300.0f, 40.0f});
    EXPECT_NEAR(shape.pattern.GetSelectedLinesLength()[0], 300.0f, 1e-2f);
    EXPECT_NEAR(shape.pattern.GetSelectedLinesLength()[1], 40.0f, 1e-3f);
    const auto after = shape.pattern.GetSelectedLinesLengthEntries();
    shape.Line(0).Deselect();
    shape.Line(1).Deselect();
    shape.Line(3).Select();

    shape.pattern.SetSelectedLinesLengthEntries(before);
    ExpectAt(shape.pattern, points);
    const vec2 back = shape.Line(0).GetControlPoints().front()->GetPosition2D();
    EXPECT_NEAR(back.x, control.x, 1e-3f);
    EXPECT_NEAR(back.y, control.y, 1e-3f);
    EXPECT_FLOAT_EQ(shape.Line(3).GetLength(shape.pattern.GetWorldMatrix()), 100.0f);
    // Redo the same way.
    shape.pattern.SetSelectedLinesLengthEntries(after);
    EXPECT_NEAR(shape.Line(0).GetLength(shape.pattern.GetWorldMatrix()), 300.0f, 1e-2f);
    EXPECT_NEAR(shape.Line(1).GetLength(shape.pattern.GetWorldMatrix()), 40.0f, 1e-3f);
}

// Every segment of a closed outline at once: the last keeps its end, so the
// outline stays closed, and the old lengths still give back the points.
TEST(Shape2DSegmentValues, AWholeOutlineStaysClosed)
{
    Library::GetInstance()->SetUnitCode(4);
    SegmentedShapes shapes;
    shapes.Line(shapes.pattern, 1).Select();
    shapes.Line(shapes.pattern, 3).Select();
    const auto before = shapes.pattern.GetSelectedLinesLengthEntries();
    shapes.pattern.SetSelectedLinesLengthValues({200.0f, 50.0f, 200.0f, 10.0f});
    ExpectAt(shapes.pattern, {{0, 0}, {200, 0}, {200, 50}, {0, 50}});
    shapes.pattern.SetSelectedLinesLengthEntries(before);
    ExpectAt(shapes.pattern, Square(0, 0, 100));
}
