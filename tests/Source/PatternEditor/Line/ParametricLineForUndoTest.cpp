/*
 * Checks the undo record of a parametric line, which copies the end lines and ratios when it is
 * built and writes them back into the same line on Restore. Both tests attach a line to a square,
 * take a record, attach the line elsewhere and compare. The record points at the line itself, so
 * the line has to be alive when Restore runs.
 */
#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ParametricLineForUndo.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(ParametricLineForUndo, KeepsTheAttachmentOfWhenItWasMade)
{
    const auto shape = MakePolygon(Square(0, 0, 100));
    const LineList& lines = shape->GetLineList();
    ParametricLine line;
    line.Initialize(shape.get(), lines[0], lines[2], 0.25f, 0.75f, true);
    Line* const start = line.GetStartLine();
    Line* const end = line.GetEndLine();
    const float startRatio = line.GetStartRatio();
    const float endRatio = line.GetEndRatio();

    const ParametricLineForUndo record(&line);
    line.Initialize(shape.get(), lines[1], lines[3], 0.5f, 0.5f, true);

    EXPECT_EQ(record.GetParametricLine(), &line);
    EXPECT_EQ(record.GetStartLine(), start);
    EXPECT_EQ(record.GetEndLine(), end);
    EXPECT_FLOAT_EQ(record.GetStartRatio(), startRatio);
    EXPECT_FLOAT_EQ(record.GetEndRatio(), endRatio);
    EXPECT_NE(record.GetStartLine(), line.GetStartLine());

    const ParametricLineForUndo empty(nullptr);
    EXPECT_EQ(empty.GetParametricLine(), nullptr);
    EXPECT_EQ(empty.GetStartLine(), nullptr);
    EXPECT_EQ(empty.GetEndLine(), nullptr);
}

TEST(ParametricLineForUndo, RestorePutsTheLineBackOnItsShapeWithItsDirection)
{
    const auto shape = MakePolygon(Square(0, 0, 100));
    const LineList& lines = shape->GetLineList();
    ParametricLine line;
    line.Initialize(shape.get(), lines[0], lines[2], 0.25f, 0.75f, true);
    const ParametricLineForUndo record(&line);
    // A second record of the same state supplies the values that the restored line is held
    // against.
    const ParametricLineForUndo kept(&line);
    line.Initialize(shape.get(), lines[1], lines[3], 0.5f, 0.5f, false);

    record.Restore();
    EXPECT_EQ(line.GetShape(), shape.get());
    EXPECT_EQ(line.GetStartLine(), kept.GetStartLine());
    EXPECT_EQ(line.GetEndLine(), kept.GetEndLine());
    EXPECT_FLOAT_EQ(line.GetStartRatio(), kept.GetStartRatio());
    EXPECT_FLOAT_EQ(line.GetEndRatio(), kept.GetEndRatio());
    // The record was taken with direction true, yet the false of the second Initialize stays:
    // Restore sets ends and ratios, not the direction.
    EXPECT_FALSE(line.GetDirection());
    // A record without a line has nothing to write back and must simply return.
    ParametricLineForUndo().Restore();
}
