// Replacing a run of outline lines with copies of another shape's lines, the
// selected-line run, and moving the points of an offset outline.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

const std::vector<vec2> kSquareCorners = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};

std::vector<Line*> Lines(const Shape2D& shape, const std::vector<size_t>& indices)
{
    std::vector<Line*> out;
    for (size_t i : indices)
        out.push_back(shape.GetLineList()[i]);
    return out;
}

void ExpectNear(const vec2& actual, const vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

// Two lines of the square, the corner between them included, give way to the
// three lines of a zigzag walked backwards; the run's ends stay.
TEST(Shape2DReplaceLines, ARunBecomesTheOtherShapesLinesBetweenTheSameEnds)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    Shape2D zigzag({vec2(100, 100), vec2(80, 50), vec2(90, 20), vec2(0, 0)}, nullptr, false, false, false);
    Point* first = shape.GetPointList()[0];
    Point* last = shape.GetPointList()[2];
    shape.GetLineList()[0]->AddNotch(0.5f, NotchInfo());

    std::vector<Line*> newLines;
    std::vector<Point*> newPoints;
    ASSERT_TRUE(shape.ReplaceLinesFromShape(&zigzag, Lines(shape, {0, 1}), Lines(zigzag, {0, 1, 2}), false, newLines,
                                            newPoints));
    ASSERT_EQ(newLines.size(), 3u);
    ASSERT_EQ(newPoints.size(), 2u);
    ASSERT_EQ(shape.GetLineList().size(), 5u);
    ASSERT_EQ(shape.GetPointList().size(), 5u);
    const std::vector<vec2> expected = {vec2(0, 0), vec2(90, 20), vec2(80, 50), vec2(100, 100), vec2(0, 100)};
    for (size_t i = 0; i < expected.size(); ++i) {
        const Line* line = shape.GetLineList()[i];
        ExpectNear(line->GetStartPoint()->GetPosition2D(), expected[i]);
        EXPECT_EQ(line->GetEndPoint(), shape.GetLineList()[(i + 1) % 5]->GetStartPoint()) << i;
    }
    EXPECT_EQ(newLines.front()->GetStartPoint(), first);
    EXPECT_EQ(newLines.back()->GetEndPoint(), last);
    // The notch of the replaced edge is on a new line.
    size_t notches = 0;
    for (const Line* line : newLines)
        notches += line->GetNotches().size();
    EXPECT_EQ(notches, 1u);
}

TEST(Shape2DReplaceLines, MissingOrBrokenRunsChangeNothing)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    Shape2D other({vec2(0, 0), vec2(50, 20), vec2(100, 0)}, nullptr, false, false, false);
    std::vector<Line*> newLines;
    std::vector<Point*> newPoints;
    const std::vector<Line*> edge = Lines(shape, {0});
    const std::vector<Line*> source = Lines(other, {0, 1});
    EXPECT_FALSE(shape.ReplaceLinesFromShape(nullptr, edge, source, true, newLines, newPoints));
    EXPECT_FALSE(shape.ReplaceLinesFromShape(&shape, edge, edge, true, newLines, newPoints));
    EXPECT_FALSE(shape.ReplaceLinesFromShape(&other, {}, source, true, newLines, newPoints));
    EXPECT_FALSE(shape.ReplaceLinesFromShape(&other, edge, {}, true, newLines, newPoints));
    // Lines with a gap between them are no run.
    EXPECT_FALSE(shape.ReplaceLinesFromShape(&other, Lines(shape, {0, 2}), source, true, newLines, newPoints));
    // The whole closed outline leaves no ends to keep.
    EXPECT_FALSE(shape.ReplaceLinesFromShape(&other, Lines(shape, {0, 1, 2, 3}), source, true, newLines, newPoints));
    EXPECT_EQ(shape.GetLineList().size(), 4u);
    EXPECT_TRUE(newLines.empty());
}

TEST(Shape2DReplaceLines, TheSelectedRunWrapsRoundAndAGapBreaksIt)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    std::vector<Line*> run;
    EXPECT_FALSE(shape.CollectSelectedLineRun(run));
    shape.GetLineList()[3]->Select();
    shape.GetLineList()[0]->Select();
    ASSERT_TRUE(shape.CollectSelectedLineRun(run));
    EXPECT_EQ(run, Lines(shape, {3, 0}));
    shape.GetLineList()[0]->Deselect();
    shape.GetLineList()[1]->Select();
    EXPECT_FALSE(shape.CollectSelectedLineRun(run));
    EXPECT_TRUE(run.empty());

    // An open outline does not wrap.
    Shape2D open({vec2(0, 0), vec2(10, 0), vec2(20, 0), vec2(30, 0)}, nullptr, false, false, false);
    open.GetLineList()[0]->Select();
    open.GetLineList()[2]->Select();
    EXPECT_FALSE(open.CollectSelectedLineRun(run));
}

// Inward normals per line: every corner of the square moves outward along
// its bisector by half a unit; a straight point whose two vectors
// agree stays where it is.
TEST(Shape2DReplaceLines, OffsetPointsMoveAlongTheBisectorByHalfAUnit)
{
    Shape2D shape(kSquareCorners, nullptr, true, false, false);
    const vec2 normals[] = {vec2(0, 1), vec2(-1, 0), vec2(0, -1), vec2(1, 0)};
    std::vector<vec2> offsets;
    for (const vec2& normal : normals) {
        offsets.push_back(normal);
        offsets.push_back(normal);
    }
    shape.OffsetOutlinePoints(0, {0, 1, 2, 3}, offsets);
    const float h = 0.5f / std::sqrt(2.0f);
    const vec2 expected[] = {vec2(-h, -h), vec2(100 + h, -h), vec2(100 + h, 100 + h), vec2(-h, 100 + h)};
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(shape.GetPointList()[i]->GetPosition2D(), expected[i]);

    Shape2D straight({vec2(0, 0), vec2(50, 0), vec2(100, 0), vec2(50, 50)}, nullptr, true, false, false);
    // The lines without offset still carry the vectors their neighbours
    // hand the points beside them.
    const std::vector<vec2> vectors = {vec2(0, 1), vec2(0, 1), vec2(0, 1), vec2(0, 1),
                                       vec2(1, 0), vec2(0, 0), vec2(0, 0), vec2(0, -1)};
    straight.OffsetOutlinePoints(0, {0, 1, -1, -1}, vectors);
    ExpectNear(straight.GetPointList()[1]->GetPosition2D(), vec2(50, 0));
    ExpectNear(straight.GetPointList()[0]->GetPosition2D(), vec2(0, -0.5f));
    ExpectNear(straight.GetPointList()[2]->GetPosition2D(), vec2(100.5f, 0));
    // Between two lines without offset a point stays.
    ExpectNear(straight.GetPointList()[3]->GetPosition2D(), vec2(50, 50));
}
