// The press in the sewing modes: segment sewing takes the hovered segments
// side by side and joins the garment as one group, free sewing lays each
// line from two presses along the outline, Edit Sewing picks a seam line.

#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/PressBranchFixture.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Compared as a whole with the message shown when a finished group cannot be sewn.
const QString kUnsewable = QStringLiteral("The difference between the Sewing Lines is disproportionately large or "
                                          "there is an unusual overlapping of Sewing Lines.");

class PressSewingTest : public PressBranchTest {
protected:
    void SetUp() override
    {
        PressBranchTest::SetUp();
        a = AddSquare(0, 0, 100);
        b = AddSquare(150, 0, 100);
    }

    // The move handler's part: the segment under the point is hovered and
    // the current side's last line lies as given.
    void HoverSegment(int16_t mode, const vec2& point, ThickParametricLine* fitted)
    {
        window.SetMode(mode);
        // A cursor of its own, so that the hover does not overwrite the one the tests read after a
        // press.
        int hoverCursor = 0;
        editor().UpdateHover(point, hoverCursor, false);
        SeamLinePairGroup& group = editor().GetSewingGroup();
        // The sewing stage doubles as the index of the side being filled: 0 for the first side, 1
        // for the second.
        const int side = static_cast<int>(editor().GetSewingStage());
        // A side without lines gets an empty one first, since the values below are set on an
        // existing last line.
        if (group.GetSide(side).empty())
            group.AddSideLine(new ThickParametricLine(), side, false);
        // Fills the group's own line from the fitted one. The group never holds the fitted line
        // itself, which is why it is deleted right after and callers can pass a fresh PartOfLine
        // without keeping it.
        group.GetLastLineOfSide(side)->Set(fitted->GetShape(), fitted->GetStartLine(), fitted->GetEndLine(),
                                           fitted->GetStartRatio(), fitted->GetEndRatio(), fitted->GetDirection(),
                                           false);
        delete fitted;
    }

    // Takes no point: the press works on the hovered segment and the current side's last line, so
    // HoverSegment has to run before it.
    void PressSegment(int16_t mode) { editor().PressSegmentSewing(mode, cursor); }

    // Free sewing takes the point itself and needs no hover beforehand. Two calls lay one line,
    // the first fixing its start and the second its end.
    void PressFree(const vec2& point)
    {
        window.SetMode(7);
        editor().PressFreeSewing(7, point, cursor);
    }

    SeamLinePairGroupList& Groups() { return editor().GetSeamLinePairGroups(); }

    Pattern* a = nullptr;
    Pattern* b = nullptr;
    int cursor = -1;
};

// Sews the whole right side of a to the left side of b taken in two halves. The group stays in
// progress until a press without Shift ends the second side.
TEST_F(PressSewingTest, ThreeSegmentPressesWithShiftInBetweenMakeOneGroup)
{
    const size_t steps = Steps();
    HoverSegment(5, vec2(100, 50), PartOfLine(*a, 1, 0.0f, 1.0f));
    PressSegment(5);
    EXPECT_EQ(cursor, 20);
    // A plain press ends the first side, so the stage moves from 0 to 1.
    EXPECT_EQ(editor().GetSewingStage(), 1u);

    // Shift adds another segment to the side instead of ending it.
    HoverSegment(5, vec2(150, 75), PartOfLine(*b, 3, 0.0f, 0.5f));
    Shift();
    PressSegment(5);
    EXPECT_EQ(editor().GetSewingStage(), 1u);
    ASSERT_NE(editor().GetSewingInProgress(), nullptr);
    // Two lines after one press on this side: the pressed half, and an open line that the next
    // hover fills. The final count is also two, so the last press leaves no open line behind.
    EXPECT_EQ(editor().GetSewingInProgress()->GetSide(1).size(), 2u);
    EXPECT_TRUE(Groups().empty());

    // Lets go of Shift, so that the next press ends the side and completes the group.
    Hold(0);
    HoverSegment(5, vec2(150, 25), PartOfLine(*b, 3, 0.5f, 1.0f));
    PressSegment(5);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Groups()[0]->GetSide(0).size(), 1u);
    EXPECT_EQ(Groups()[0]->GetSide(1).size(), 2u);
    ASSERT_EQ(Steps(), steps + 1);
    // Records count from zero, so the index equal to the old count is the record that was just
    // added.
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Add SeamLines"));
    EXPECT_EQ(editor().GetSewingInProgress(), nullptr);
    EXPECT_EQ(editor().GetSewingStage(), 0u);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(PressSewingTest, APlainPressOnTheSecondSideCompletesTheGroupAndTheNextStartsAnother)
{
    HoverSegment(5, vec2(100, 50), PartOfLine(*a, 1, 0.0f, 1.0f));
    PressSegment(5);
    HoverSegment(5, vec2(150, 50), PartOfLine(*b, 3, 0.0f, 1.0f));
    PressSegment(5);
    EXPECT_EQ(Groups().size(), 1u);
    HoverSegment(5, vec2(50, 0), PartOfLine(*a, 0, 0.0f, 1.0f));
    PressSegment(5);
    // The third press belongs to a new group, which joins the garment only when its own second
    // side is done.
    EXPECT_EQ(Groups().size(), 1u);
    EXPECT_EQ(editor().GetSewingStage(), 1u);
}

TEST_F(PressSewingTest, AResetDuringSegmentSewingDropsTheGroupInProgress)
{
    HoverSegment(5, vec2(100, 50), PartOfLine(*a, 1, 0.0f, 1.0f));
    PressSegment(5);
    HoverSegment(5, vec2(150, 50), PartOfLine(*b, 3, 0.0f, 0.5f));
    ASSERT_NE(editor().GetSewingInProgress(), nullptr);
    ASSERT_EQ(editor().GetSewingStage(), 1u);
    // The pending line points into the group in progress. Reset has to clear it together with the
    // group, or it would point to a line that no longer belongs to any sewing.
    editor().SetPendingSewingLine(editor().GetSewingInProgress()->GetLastLineOfSide(1));

    editor().Reset();
    EXPECT_EQ(editor().GetSewingInProgress(), nullptr);
    EXPECT_EQ(editor().GetSewingStage(), 0u);
    EXPECT_EQ(editor().GetPendingSewingLine(), nullptr);
    EXPECT_EQ(editor().GetDragModeOverride(), -1);

    // The next press starts a fresh group on the first side.
    HoverSegment(5, vec2(50, 0), PartOfLine(*a, 0, 0.0f, 1.0f));
    PressSegment(5);
    // Stage 1 after a single press proves that the new group began on side 0. A stage left over
    // from the dropped group would have made this press complete a group.
    EXPECT_EQ(editor().GetSewingStage(), 1u);
    ASSERT_NE(editor().GetSewingInProgress(), nullptr);
    EXPECT_EQ(editor().GetSewingInProgress()->GetSide(0).size(), 1u);
    EXPECT_TRUE(Groups().empty());
}

// In mode 6 a plain press adds to the same side, where mode 5 would go on to the other one.
TEST_F(PressSewingTest, OneToManySegmentSewingNeverMovesTheSide)
{
    HoverSegment(6, vec2(100, 50), PartOfLine(*a, 1, 0.0f, 1.0f));
    PressSegment(6);
    EXPECT_EQ(cursor, 133);
    HoverSegment(6, vec2(50, 0), PartOfLine(*a, 0, 0.0f, 1.0f));
    PressSegment(6);
    EXPECT_EQ(editor().GetSewingStage(), 0u);
    ASSERT_NE(editor().GetSewingInProgress(), nullptr);
    // Two pressed segments plus the open line waiting for the next hover.
    EXPECT_EQ(editor().GetSewingInProgress()->GetSide(0).size(), 3u);
}

TEST_F(PressSewingTest, SegmentSewingThatSewsALineOntoItselfIsRefusedWithTheMessage)
{
    const size_t steps = Steps();
    HoverSegment(5, vec2(100, 50), PartOfLine(*a, 1, 0.0f, 1.0f));
    PressSegment(5);
    // Exactly the same stretch of the same line as on the first side. The press completes the
    // group, and the check made at that point refuses it.
    HoverSegment(5, vec2(100, 50), PartOfLine(*a, 1, 0.0f, 1.0f));
    PressSegment(5);
    EXPECT_TRUE(Groups().empty());
    EXPECT_EQ(Steps(), steps);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kUnsewable);
    // The refused group is dropped as well, so it cannot leak into the next sewing.
    EXPECT_EQ(editor().GetSewingInProgress(), nullptr);
}

TEST_F(PressSewingTest, ASegmentPressWithNothingHoveredDoesNothing)
{
    window.SetMode(5);
    int hoverCursor = 0;
    // The point lies in the gap between the squares, 25 from either of them, so the hover finds no
    // segment.
    editor().UpdateHover(vec2(125, 50), hoverCursor, false);
    PressSegment(5);
    EXPECT_EQ(editor().GetSewingInProgress(), nullptr);
    EXPECT_EQ(editor().GetSewingStage(), 0u);
}

TEST_F(PressSewingTest, FourFreeSewingPressesSewTwoStretches)
{
    const size_t steps = Steps();
    PressFree(vec2(100, 20));
    EXPECT_EQ(cursor, 21);
    PressFree(vec2(100, 80));
    EXPECT_EQ(editor().GetSewingStage(), 1u);
    const ThickParametricLine* first = editor().GetSewingGroup().GetLastLineOfSide(0);
    EXPECT_EQ(first->GetShape(), a);
    // From y 20 to y 80 along the right side. Going round the other way would give 400 - 60 = 340,
    // so the length also shows which way the line was laid.
    EXPECT_NEAR(first->GetLength(false), 60.0f, 0.01f);

    PressFree(vec2(150, 20));
    PressFree(vec2(150, 80));
    ASSERT_EQ(Groups().size(), 1u);
    const ThickParametricLine* second = Groups()[0]->GetLastLineOfSide(1);
    EXPECT_EQ(second->GetShape(), b);
    EXPECT_NEAR(second->GetLength(false), 60.0f, 0.01f);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(PressSewingTest, AFreeSewingPressSnapsToTheEndOfASeamOnTheShape)
{
    auto* sewn = new SeamLinePairGroup();
    // Covers the lower half of the right side, so the seam ends at (100, 50), ratio 0.5.
    sewn->AddSideLine(PartOfLine(*a, 1, 0.0f, 0.5f), 0, false);
    sewn->AddSideLine(PartOfLine(*b, 3, 0.5f, 1.0f), 1, false);
    Groups().Append(sewn);

    // 4 mm from the seam's end at (100, 50), within the 10-pixel snap.
    PressFree(vec2(100, 54));
    const ThickParametricLine* line = editor().GetSewingGroup().GetLastLineOfSide(0);
    EXPECT_EQ(line->GetStartLine(), a->GetLineList()[1]);
    // Without the snap the press at y 54 would start at ratio 0.54.
    EXPECT_FLOAT_EQ(line->GetStartRatio(), 0.5f);
}

TEST_F(PressSewingTest, TheSecondSideSnapsToTheLengthOfTheFirst)
{
    PressFree(vec2(100, 20));
    PressFree(vec2(100, 80));
    // 58 mm down the left side of b: within the snap of 60.
    PressFree(vec2(150, 80));
    // The presses are 80 - 22 = 58 apart. The end is moved on by 2, so that both sides come out
    // equally long.
    PressFree(vec2(150, 22));
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_NEAR(Groups()[0]->GetLastLineOfSide(1)->GetLength(false), 60.0f, 0.01f);
}

TEST_F(PressSewingTest, AFreeSewingPressBesideEveryPatternStartsNothing)
{
    PressFree(vec2(125, 50));
    // No ghost point either: a press that meets no outline leaves no half-begun line for the next
    // press to end.
    EXPECT_TRUE(Ghost().empty());
    EXPECT_EQ(editor().GetSewingInProgress(), nullptr);
}

TEST_F(PressSewingTest, AnEditSewingPressSelectsTheSeamLineUnderItAndRecordsTheChange)
{
    auto* sewn = new SeamLinePairGroup();
    sewn->AddSideLine(PartOfLine(*a, 1, 0.0f, 1.0f), 0, false);
    sewn->AddSideLine(PartOfLine(*b, 3, 0.0f, 1.0f), 1, false);
    Groups().Append(sewn);
    const size_t steps = Steps();

    window.SetMode(11);
    editor().PressEditSewing(vec2(100, 50), vec2(0, 0), cursor);
    EXPECT_EQ(cursor, 22);
    // The press picks the whole group, but marks as selected only the line that was hit. The line
    // sewn to it on b stays unselected.
    EXPECT_EQ(editor().GetPickedSeamGroup(), sewn);
    EXPECT_TRUE(sewn->GetSide(0)[0]->IsSelected());
    EXPECT_FALSE(sewn->GetSide(1)[0]->IsSelected());
    // A change of selection is an undo record of its own, and so is taking the seam out again
    // below.
    EXPECT_EQ(Steps(), steps + 1);

    // Shift on the selected seam takes it out again.
    Shift();
    editor().PressEditSewing(vec2(100, 50), vec2(0, 0), cursor);
    EXPECT_FALSE(sewn->GetSide(0)[0]->IsSelected());
    EXPECT_EQ(Steps(), steps + 2);

    // Beside every pattern: the rubber band starts.
    Hold(0);
    editor().PressEditSewing(vec2(125, 200), vec2(0, 0), cursor);
    EXPECT_TRUE(editor().IsRubberBandActive());
    // Starting the rubber band also lets go of the group picked before.
    EXPECT_EQ(editor().GetPickedSeamGroup(), nullptr);
}

} // namespace
} // namespace QuilvanixTest
