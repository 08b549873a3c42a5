// The split points the line-split dialog asks for: one at a ratio, equal
// parts, and steps of a length placed from the start, the end or centred.
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "SquareGarmentTest.h"

using namespace Quilvane;

namespace {

// Checks where the line-split dialog's points land on a 100 mm bottom side before anything is
// split. SetUp picks the side at 0.3 and begins the split; the setters then either move the picked
// place or fill the editor's position list, and SplitPickedLine turns the result into one undo
// step. The setters need a split that has begun, and they refuse once it has ended.
class SplitPreviewTest : public QuilvanixTest::SquareGarmentTest {
protected:
    void SetUp() override
    {
        pattern = AddSquare();
        pattern->SetPickedLine(pattern->GetLineList()[0]);
        pattern->SetPickedLineParam(0.3f);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on a
        // split that has begun.
        ASSERT_TRUE(editor().BeginLineSplit(pattern));
    }
    void TearDown() override
    {
        editor().EndLineSplit();
        editor().SetPickedShape(nullptr);
        QuilvanixTest::SquareGarmentTest::TearDown();
    }

    // The split points' distances from the bottom line's start.
    std::vector<float> Points()
    {
        std::vector<float> out;
        // The bottom side starts at x = 0 and runs along the x axis, so x is the distance; this
        // would not hold for points on another side.
        for (const vec2& position : editor().GetSplitPositions())
            out.push_back(position.x);
        return out;
    }

    Pattern* pattern = nullptr;
};

void ExpectPoints(const std::vector<float>& got, const std::vector<float>& want)
{
    // Stops this helper before the loop can index past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3f) << i;
}

} // namespace

TEST_F(SplitPreviewTest, TheLengthsAndTheRatioPointFollowThePickedPlace)
{
    float first = 0.0f;
    float second = 0.0f;
    ASSERT_TRUE(editor().GetSplitLengths(first, second));
    // The picked place at 0.3 of 100 mm leaves 30 before it and 70 after it.
    EXPECT_NEAR(first, 30.0f, 1e-3f);
    EXPECT_NEAR(second, 70.0f, 1e-3f);

    // A point placed earlier must go when a ratio is set, or the split would use it instead of the
    // picked place.
    editor().GetSplitPositions() = {vec2(50, 0)};
    ASSERT_TRUE(editor().SetSplitRatio(0.8f));
    EXPECT_TRUE(editor().GetSplitPositions().empty());
    EXPECT_NEAR(pattern->GetPickedPosition().x, 80.0f, 1e-3f);
    EXPECT_FALSE(editor().SetSplitRatio(1.2f));

    // Accepted, the picked place splits the line as one step.
    const auto steps = editor().GetUndoRecordCount();
    // No shape was set by hand here; BeginLineSplit has provided the one that is split.
    ASSERT_TRUE(editor().SplitPickedLine());
    EXPECT_EQ(pattern->GetLineList().size(), 5u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
}

TEST_F(SplitPreviewTest, AUniformSplitKeepsTheLastPointOffTheEnd)
{
    ASSERT_TRUE(editor().SetUniformSplit(4));
    // Four parts of 25 mm need three points, and the end at 100 is not one of them.
    ExpectPoints(Points(), {25, 50, 75});
    EXPECT_FALSE(editor().SetUniformSplit(1));

    // The new points replace the three from before: two points give 4 + 2 = 6 lines.
    ASSERT_TRUE(editor().SetUniformSplit(3));
    const auto steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(editor().SplitPickedLine());
    EXPECT_EQ(pattern->GetLineList().size(), 6u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    editor().Undo();
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
}

TEST_F(SplitPreviewTest, LengthStepsArePlacedFromTheStartTheEndOrCentred)
{
    // The kind places the steps from the start (0), from the end (1) or centred (2). Counts are
    // numbers of pieces, so there is one point fewer.
    struct Case {
        int kind;
        int requested;
        std::vector<float> points;
        int count;
    };
    // The step is 0.3 of 100, or 30 mm. Asking for 9 pieces gives 4, since a point at 120 would be
    // past the end. From the end, 4 pieces give 70, 40 and 10; centred, the middle piece of 3 runs
    // from 35 to 65.
    const Case cases[] = {
        {0, 4, {30, 60, 90}, 4}, {0, 9, {30, 60, 90}, 4}, {0, 3, {30, 60}, 3}, {0, 2, {30}, 2},
        {1, 4, {10, 40, 70}, 4}, {1, 3, {40, 70}, 3},     {2, 3, {35, 65}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " count " << c.requested);
        // The count is passed by reference and comes back as the number of pieces that fit, so a
        // copy is handed over.
        int count = c.requested;
        ASSERT_TRUE(editor().SetSplitByLength(0.3f, count, c.kind));
        ExpectPoints(Points(), c.points);
        EXPECT_EQ(count, c.count);
    }
    // A step of zero length or one that reaches the end of the line leaves no point to place.
    for (const float ratio : {0.0f, 1.0f, 1.5f}) {
        int count = 3;
        EXPECT_FALSE(editor().SetSplitByLength(ratio, count, 0)) << ratio;
    }
}

TEST_F(SplitPreviewTest, SelectedLinesAroundThePickedOneMakeTheChain)
{
    // The bottom and right edges, 200 mm, picked 30 mm along the bottom.
    pattern->GetLineList()[0]->Select();
    pattern->GetLineList()[1]->Select();
    ASSERT_TRUE(editor().BeginLineSplit(pattern));
    ASSERT_EQ(editor().GetPickedLines().size(), 2u);
    float first = 0.0f;
    float second = 0.0f;
    ASSERT_TRUE(editor().GetSplitLengths(first, second));
    EXPECT_NEAR(first, 30.0f, 1e-3f);
    EXPECT_NEAR(second, 170.0f, 1e-3f);

    // On the 200 mm chain 0.75 is 150 mm, which is 50 mm up the right edge, so the picked line
    // changes too.
    ASSERT_TRUE(editor().SetSplitRatio(0.75f));
    EXPECT_EQ(pattern->GetPickedLine(), pattern->GetLineList()[1]);
    EXPECT_NEAR(pattern->GetPickedPosition().y, 50.0f, 1e-3f);

    // Equal parts fall on both lines and split them in one step; the one
    // on the corner between them gives no point.
    ASSERT_TRUE(editor().SetUniformSplit(4));
    // The points lie at 50, 100 and 150 mm. The one at 100 is the shared corner; it is listed here
    // but skipped by the split, which gives 4 + 2 = 6 lines.
    ASSERT_EQ(editor().GetSplitPositions().size(), 3u);
    const auto steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(editor().SplitPickedLine());
    EXPECT_EQ(pattern->GetLineList().size(), 6u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    Library::GetInstance()->ClearSelection();
}

TEST_F(SplitPreviewTest, NoSplitLinesPlaceNothing)
{
    // TearDown ends the split once more, so a second EndLineSplit has to be harmless.
    editor().EndLineSplit();
    int count = 3;
    float first = 0.0f;
    float second = 0.0f;
    EXPECT_FALSE(editor().GetSplitLengths(first, second));
    EXPECT_FALSE(editor().SetSplitRatio(0.5f));
    EXPECT_FALSE(editor().SetUniformSplit(3));
    EXPECT_FALSE(editor().SetSplitByLength(0.3f, count, 0));
    // Beginning again needs a picked line, so with none the shape is refused just like a null one.
    pattern->SetPickedLine(nullptr);
    EXPECT_FALSE(editor().BeginLineSplit(pattern));
    EXPECT_FALSE(editor().BeginLineSplit(nullptr));
}
