/*
 * Checks a parametric line as a span of a shape's outline: two ends, each a line with a ratio
 * along it, and a direction that says which way round the span runs. Outline parameters from 0 to
 * 1 are turned into such ends, and lengths, fractions and positions are worked out from them. The
 * tests go on to edits and the notice they give a group, mirrored twins, picking and selection,
 * and copying to other shapes. Mostly the shape is a square whose numbers can be followed by hand.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternFixtures.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

using namespace Quilvane;
using QuilvanixTest::TestPattern;

namespace {

// A square of side 25: outline length 100, so outline parameters are
// hundredths of the way round; the lines cover [0, 0.25], [0.25, 0.5] …
std::unique_ptr<TestPattern> MakeSquare(bool closed)
{
    auto shape = std::make_unique<TestPattern>();
    shape->BuildPolygon({{0, 0}, {25, 0}, {25, 25}, {0, 25}}, closed);
    return shape;
}

// Initialises the line over outline parameters s to e.
void Span(ParametricLine& line, Shape2D* shape, float s, float e, bool direction)
{
    float ts = 0;
    float te = 0;
    Line* start = shape->GetLineList().FindLineAt(s, ts);
    Line* end = shape->GetLineList().FindLineAt(e, te);
    line.Initialize(shape, start, end, ts, te, direction);
}

// Stands in for a seam pair group and counts how often the line reports that its pairs are out of
// date.
class CountingGroup : public SeamLinePairGroupLink {
public:
    void InvalidatePairs() override { ++count; }
    int count = 0;
};

// Mirrored partners: the shape and each of its lines.
void PairShapes(TestPattern& a, TestPattern& b)
{
    // Shape and lines are linked separately, line i to line i, so b must have at least as many
    // lines as a. The twin tests rely on both links: one gives the twin its shape, the other its
    // end lines.
    a.Symmetry::SetPartner(&b);
    for (size_t i = 0; i < a.GetLineList().size(); ++i)
        a.GetLineList()[i]->SetPartner(b.GetLineList()[i]);
}

} // namespace

TEST(ParametricLineSpan, CoincidentEndsByOutlineAndFlag)
{
    auto closed = MakeSquare(true);
    ParametricLine line;
    Line* first = closed->GetLineList()[0];
    // Both ends sit on the same spot. On a closed outline such a span can mean nothing or the
    // whole way round, and after Initialize it means the whole way: fraction 1, length 100.
    line.Initialize(closed.get(), first, first, 0.4f, 0.4f, true);
    EXPECT_TRUE(line.IsValid(false));
    EXPECT_TRUE(line.IsWholeLoop(false));
    EXPECT_EQ(line.GetCoveredFraction(false), 1.0f);
    EXPECT_FLOAT_EQ(line.GetLength(false), 100.0f);
    EXPECT_TRUE(line.CoversLine(first));
    EXPECT_FALSE(line.CoversLine(closed->GetLineList()[1]));
    // With the flag off the same two ends mean an empty span, which has length 0 and is not valid.
    line.SetFullLoopOnMeet(false);
    EXPECT_FALSE(line.IsValid(false));
    EXPECT_EQ(line.GetLength(false), 0.0f);

    auto open = MakeSquare(false);
    ParametricLine onOpen;
    // An open outline has no way round, so meeting ends are invalid here without touching the
    // flag.
    onOpen.Initialize(open.get(), open->GetLineList()[1], open->GetLineList()[1], 0.5f, 0.5f, true);
    EXPECT_FALSE(onOpen.IsValid(false));
    EXPECT_FALSE(onOpen.IsWholeLoop(false));

    Shape2D orphan;
    orphan.BuildPolygon({{0, 0}, {1, 0}, {1, 1}}, nullptr, true, false, false);
    ParametricLine withoutPattern;
    // The check is skipped if no lines were built, as the next line indexes two of them. The ends
    // are on different lines, so the invalid result does not come from meeting ends.
    if (!orphan.GetLineList().empty()) {
        withoutPattern.Initialize(&orphan, orphan.GetLineList()[0], orphan.GetLineList()[1], 0.5f, 0.5f, true);
        EXPECT_FALSE(withoutPattern.IsValid(false));
    }
}

TEST(ParametricLineSpan, WrappingSpanInBothDirections)
{
    auto shape = MakeSquare(true);
    ParametricLine line;
    // Forwards from 0.9 the span passes the outline's start: 0.9 to 1 and then 0 to 0.1, 0.2 in
    // all. The parameter 0 is therefore its middle, at the corner (0, 0).
    Span(line, shape.get(), 0.9f, 0.1f, true);
    EXPECT_NEAR(line.GetCoveredFraction(false), 0.2f, 1e-5f);
    EXPECT_TRUE(line.ContainsOutlineParameter(0.95f, true, false));
    EXPECT_TRUE(line.ContainsOutlineParameter(0.05f, true, false));
    EXPECT_FALSE(line.ContainsOutlineParameter(0.5f, true, false));
    EXPECT_NEAR(line.GetLength(false), 20.0f, 1e-3f);
    EXPECT_NEAR(line.GetFractionOfOutlineParameter(0.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(line.GetPositionAtFraction(0.5f).x, 0.0f, 1e-4f);

    // The same ends the other way round cover the remaining 0.8, from 0.9 down to 0.1.
    Span(line, shape.get(), 0.9f, 0.1f, false);
    EXPECT_NEAR(line.GetCoveredFraction(false), 0.8f, 1e-5f);
    EXPECT_FALSE(line.ContainsOutlineParameter(0.95f, true, false));
    EXPECT_TRUE(line.ContainsOutlineParameter(0.5f, true, false));
    EXPECT_TRUE(line.ContainsRange(0.4f, 0.6f, false));
    // The range must lie in the span as a whole; 0.05 is outside, so 0.05 to 0.6 is refused.
    EXPECT_FALSE(line.ContainsRange(0.05f, 0.6f, false));

    // The ends come back exactly near the fractions 0 and 1.
    EXPECT_EQ(line.GetOutlineParameterAtFraction(0.0005f, false), line.GetStartOutlineParameter(false));
    EXPECT_EQ(line.GetOutlineParameterAtFraction(0.9995f, false), line.GetEndOutlineParameter(false));

    Line* found = nullptr;
    float t = 0;
    // Half way back from 0.9 is 0.5: the end of the second line.
    ASSERT_TRUE(line.FindLineAtFraction(0.5f, found, t));
    EXPECT_EQ(found, shape->GetLineList()[1]);
    EXPECT_NEAR(t, 1.0f, 1e-4f);
    ASSERT_TRUE(line.FindLineAtDistanceFromStart(5.0f, found, t));
    EXPECT_EQ(found, shape->GetLineList()[3]);
    EXPECT_NEAR(t, 0.4f, 1e-4f);
    ASSERT_TRUE(line.FindLineAtDistanceFromEnd(5.0f, found, t));
    EXPECT_EQ(found, shape->GetLineList()[0]);
    EXPECT_NEAR(t, 0.6f, 1e-4f);
}

TEST(ParametricLineSpan, TheRangeEndsAreOnePointOnlyWhenClosed)
{
    auto closed = MakeSquare(true);
    auto open = MakeSquare(false);
    ParametricLine a;
    Span(a, closed.get(), 0.0f, 0.3f, true);
    // On a closed outline 1 and 0 are the same point. The second argument decides whether that
    // counts: with true, 1 is accepted because the span holds 0; with false it is compared as it
    // stands.
    EXPECT_TRUE(a.ContainsOutlineParameter(1.0f, true, false));
    EXPECT_FALSE(a.ContainsOutlineParameter(1.0f, false, false));
    ParametricLine b;
    Span(b, open.get(), 0.0f, 0.3f, true);
    EXPECT_FALSE(b.ContainsOutlineParameter(1.0f, true, false));
}

TEST(ParametricLineSpan, OverlapsNeedAnInnerPoint)
{
    auto shape = MakeSquare(true);
    ParametricLine a, b, c, d;
    Span(a, shape.get(), 0.2f, 0.4f, true);
    Span(b, shape.get(), 0.4f, 0.6f, true);
    Span(c, shape.get(), 0.3f, 0.5f, true);
    Span(d, shape.get(), 0.2f, 0.4f, true);
    // The two spans touch at 0.4 and share no length, which is not an overlap.
    EXPECT_FALSE(a.Overlaps(&b, false));
    EXPECT_TRUE(a.Overlaps(&c, false));
    // Equal spans have no end strictly inside one another, so a comparison of ends alone would
    // miss this overlap.
    EXPECT_TRUE(a.Overlaps(&d, false));
    EXPECT_TRUE(a.OverlapsLine(shape.get(), shape->GetLineList()[1]));
    EXPECT_FALSE(a.OverlapsLine(shape.get(), shape->GetLineList()[3]));
}

TEST(ParametricLineEdits, NormalisedEndsNeverSitOnTheFarSide)
{
    auto closed = MakeSquare(true);
    Line* last = closed->GetLineList()[3];
    ParametricLine line;
    line.Initialize(closed.get(), last, closed->GetLineList()[1], 0.9995f, 0.5f, true);
    EXPECT_EQ(line.GetStartLine(), closed->GetLineList()[0]);
    EXPECT_EQ(line.GetStartRatio(), 0.0f);

    auto open = MakeSquare(false);
    line.Initialize(open.get(), open->GetLineList()[2], open->GetLineList()[0], 0.9995f, 0.5f, true);
    EXPECT_EQ(line.GetStartLine(), open->GetLineList()[2]);
    EXPECT_EQ(line.GetStartRatio(), 1.0f);

    ParametricLine end;
    end.Initialize(closed.get(), closed->GetLineList()[0], closed->GetLineList()[2], 0.5f, 0.0004f, true);
    EXPECT_EQ(end.GetEndLine(), closed->GetLineList()[1]);
    EXPECT_EQ(end.GetEndRatio(), 1.0f);
}

TEST(ParametricLineEdits, ReverseMoveAndStoredEnds)
{
    auto shape = MakeSquare(true);
    ParametricLine line;
    Span(line, shape.get(), 0.1f, 0.35f, true);
    Line* start = line.GetStartLine();
    const float ratio = line.GetStartRatio();
    line.Reverse(false);
    EXPECT_FALSE(line.GetDirection());
    // Reversing swaps the ends and turns the direction, so a second reversal must give back the
    // first state exactly, without rounding.
    line.Reverse(false);
    EXPECT_EQ(line.GetStartLine(), start);
    EXPECT_EQ(line.GetStartRatio(), ratio);
    EXPECT_TRUE(line.GetDirection());

    // Moves the start and leaves the end: 0.1 - 0.2 = -0.1 wraps to 0.9, and from there to 0.35 is
    // 0.45 of the outline.
    line.MoveEnds(true, false, -0.2f, false);
    EXPECT_NEAR(line.GetStartOutlineParameter(false), 0.9f, 1e-5f);
    EXPECT_NEAR(line.GetCoveredFraction(false), 0.45f, 1e-5f);

    // The stored ratios are kept apart from the line ends and are read by passing true. A start of
    // 1 is read as 0 and an end of 0 as 1, so this pair spans the whole loop and not nothing.
    line.SetStartOutlineRatio(1.0f);
    line.SetEndOutlineRatio(0.0f);
    EXPECT_EQ(line.GetStartOutlineParameter(true), 0.0f);
    EXPECT_EQ(line.GetEndOutlineParameter(true), 1.0f);
    EXPECT_TRUE(line.IsWholeLoop(true));
    // The length from stored ratios uses this set length, not the geometry: 1.0 × 80 where the
    // square itself measures 100.
    shape->GetLineList().SetSegmentLength(80.0f);
    EXPECT_FLOAT_EQ(line.GetLength(true), 80.0f);
}

TEST(ParametricLineEdits, GroupIsToldOfGeometryChanges)
{
    auto shape = MakeSquare(true);
    CountingGroup group;
    ParametricLine line;
    Span(line, shape.get(), 0.1f, 0.3f, true);
    // The group has to be set after Span, because Initialize drops it, as the end of this test
    // shows.
    line.SetGroup(&group);
    line.SetStartRatio(0.2f);
    line.SetEndLine(shape->GetLineList()[1]);
    EXPECT_EQ(group.count, 2);
    // These three edits do not notify the group, so the count stays at 2. Code that moves an end
    // through them has to invalidate the pairs itself.
    line.SetEndPoint(true, shape->GetLineList()[0], 0.3f);
    line.Reverse(false);
    line.NormalizeEnds();
    EXPECT_EQ(group.count, 2);
    line.Set(shape.get(), shape->GetLineList()[0], shape->GetLineList()[1], 0.1f, 0.2f, true, false);
    EXPECT_EQ(group.count, 3);
    Span(line, shape.get(), 0.1f, 0.3f, true);
    EXPECT_EQ(line.GetGroup(), nullptr);
}

TEST(ParametricLineEdits, ADraggedLineBecomesASpanWhenItsEndMoves)
{
    auto shape = MakeSquare(true);
    ParametricLine line;
    line.Initialize(shape.get(), shape->GetLineList()[0], shape->GetLineList()[0], 0.4f, 0.4f, true);
    line.SetFullLoopOnMeet(false);
    EXPECT_FALSE(line.IsValid(false));
    // Setting an end point switches the full loop flag back on. The span now runs from 0.4 to 0.8
    // of a 25 long line, which is 10.
    line.SetEndPoint(false, shape->GetLineList()[0], 0.8f);
    EXPECT_TRUE(line.IsFullLoopOnMeet());
    EXPECT_NEAR(line.GetLength(false), 10.0f, 1e-4f);
}

TEST(ParametricLineTwins, SetMirrorAndDirectionReachTheTwin)
{
    auto left = MakeSquare(true);
    auto right = MakeSquare(true);
    PairShapes(*left, *right);
    ParametricLine line;
    ParametricLine twin;
    line.SetPartner(&twin);
    // The last argument passes the change on to the twin, which gets the partner shape, the
    // partner lines and the same ratios.
    line.Set(left.get(), left->GetLineList()[0], left->GetLineList()[2], 0.5f, 0.25f, true, true);
    EXPECT_EQ(twin.GetShape(), right.get());
    EXPECT_EQ(twin.GetEndLine(), right->GetLineList()[2]);
    EXPECT_EQ(twin.GetEndRatio(), 0.25f);

    ParametricLine::SetDirectionLinked(&line, false, true);
    EXPECT_FALSE(twin.GetDirection());

    line.Reverse(true);
    EXPECT_EQ(twin.GetStartLine(), right->GetLineList()[2]);

    ParametricLine mirrored;
    // No twin link is needed here, just a shape with a partner. A shape without one makes
    // MirrorFrom return false.
    EXPECT_TRUE(mirrored.MirrorFrom(line));
    EXPECT_EQ(mirrored.GetShape(), right.get());
    auto lone = MakeSquare(true);
    ParametricLine onLone;
    Span(onLone, lone.get(), 0.1f, 0.2f, true);
    EXPECT_FALSE(mirrored.MirrorFrom(onLone));
}

TEST(ParametricLineQueries, PickingAndTangent)
{
    auto shape = MakeSquare(true);
    ParametricLine line;
    Span(line, shape.get(), 0.1f, 0.3f, true);
    // The ends are at (10, 0) and (25, 5). A distance equal to the radius is a miss, so 2.0 gives
    // 0 and 1.9 gives 1, the start; 2 is the end.
    EXPECT_EQ(line.HitTestEnds(vec2(10, 2), 0.9f, 2.0f, false), 0);
    EXPECT_EQ(line.HitTestEnds(vec2(10, 1.9f), 0.9f, 2.0f, false), 1);
    EXPECT_EQ(line.HitTestEnds(vec2(25, 5), 0.9f, 1.0f, false), 2);
    // Far from both ends the outline parameter decides: 0.2 lies on the span and gives 3, the line
    // as a whole, where the 0.9 above did not.
    EXPECT_EQ(line.HitTestEnds(vec2(99, 99), 0.2f, 1.0f, false), 3);
    EXPECT_TRUE(line.IsInsideRect(vec2(0, 0), vec2(25, 5.01f)));
    // The span runs through the corner (25, 0), which a rectangle ending at x = 24 leaves out.
    EXPECT_FALSE(line.IsInsideRect(vec2(0, 0), vec2(24, 5)));
    const vec2 tangent = line.GetTangentAtFraction(0.9f);
    EXPECT_NEAR(tangent.y, 1.0f, 1e-5f);
    EXPECT_TRUE(line.IsNearEnd(false, 0.31f, 0.02f));
    EXPECT_FALSE(line.IsNearEnd(false, 0.4f, 0.02f));

    std::vector<float> starts, ends;
    line.GetEndParametersOnLine(shape->GetLineList()[0], starts, ends);
    EXPECT_EQ(starts, (std::vector<float>{line.GetStartOutlineParameter(false)}));
    EXPECT_EQ(ends, (std::vector<float>{-1.0f}));
}

TEST(ParametricLineSelection, SelectedPartFollowsSelection)
{
    auto shape = MakeSquare(true);
    ParametricLine a, b;
    Span(a, shape.get(), 0.1f, 0.2f, true);
    Span(b, shape.get(), 0.3f, 0.4f, true);
    EXPECT_EQ(a.GetName(), QStringLiteral("ParamLine_%1").arg(a.GetID()));
    a.Select();
    EXPECT_EQ(a.GetSelectedPart(), 3);
    a.Deselect();
    EXPECT_FALSE(a.IsSelected());
    a.SetSelectedPart(1);
    EXPECT_TRUE(a.IsSelected());
    // With true the call toggles: a was selected and is dropped, b was not and becomes selected as
    // a whole.
    ParametricLine::SelectLines({&a, &b}, true, false);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_EQ(b.GetSelectedPart(), 3);
    ParametricLine::SelectLines({&a}, false, false);
    EXPECT_TRUE(a.IsSelected());
}

TEST(ParametricLineCopy, CopiedShapesAndPlacement)
{
    auto source = MakeSquare(true);
    auto copy = MakeSquare(true);
    ParametricLine line;
    Span(line, source.get(), 0.3f, 0.6f, true);
    ParametricLine assigned;
    // The line's shape is looked up in the first list and replaced by the shape at the same place
    // in the second, with end lines matched by index. A shape missing from the first list makes
    // the call fail, as the swapped lists below show.
    EXPECT_TRUE(assigned.AssignFromCopiedShapes({source.get()}, line, {copy.get()}));
    EXPECT_EQ(assigned.GetShape(), copy.get());
    EXPECT_EQ(assigned.GetEndLine(), copy->GetLineList()[line.GetEndLineIndex()]);
    EXPECT_FALSE(assigned.AssignFromCopiedShapes({copy.get()}, line, {source.get()}));

    PatternList oldList, newList;
    oldList.push_back(source.get());
    newList.push_back(copy.get());
    ParametricLine fromPatterns;
    EXPECT_TRUE(fromPatterns.AssignFromCopiedPatterns(oldList, line, newList));
    EXPECT_EQ(fromPatterns.GetShape(), copy.get());

    ParametricLine placed;
    ASSERT_TRUE(placed.PlaceOnShape(copy.get(), &line, 0.0f, 1.0f, true, false));
    EXPECT_NEAR(placed.GetLength(false), 30.0f, 1.0f);

    auto tiny = std::make_unique<TestPattern>();
    // The outline of this triangle is about 0.34 long, against the 30 the line measures, and
    // placing it is refused.
    tiny->BuildPolygon({{0, 0}, {0.1f, 0}, {0.1f, 0.1f}}, true);
    ParametricLine refused;
    EXPECT_FALSE(refused.PlaceOnShape(tiny.get(), &line, 0.0f, 1.0f, true, false));
}
