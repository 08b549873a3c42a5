// The symmetric-edit pairing of two selections, its undo record, and taking
// back the moves of move snapshots.
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetricEditStatus.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

// Covers the pairing of two point selections into sides, the record that undoes a change of
// pairing, and the taking back of snapshot moves. Selecting points does not pair them by itself:
// the fixture's Select follows it with an explicit update, which decides from the points held
// whether to extend, refine, swap or start over. Status 0 means no complete pair and 1 means both
// sides are filled. Positions are turned into float pairs, which gtest can compare exactly and
// print.
std::pair<float, float> Xy(const vec2& v)
{
    return {v.x, v.y};
}
std::vector<std::pair<float, float>> Xy(const std::vector<vec2>& list)
{
    std::vector<std::pair<float, float>> out;
    for (const vec2& v : list)
        out.push_back(Xy(v));
    return out;
}

class SymmetricEditTest : public ::testing::Test {
protected:
    // The editor holds plain pointers to patterns that the fixture owns. Members are destroyed in
    // reverse order, so the patterns go before the editor, and its list must be emptied first.
    void TearDown() override { editor().GetPatterns().clear(); }

    PatternEditor& editor() { return garment.editor; }

    Pattern* Add()
    {
        owned.push_back(MakeSquarePattern(100.0f));
        // The editor gets the plain pointer while the fixture keeps ownership. Growing the owning
        // vector moves the unique_ptrs but not the patterns, so earlier pointers stay valid.
        editor().GetPatterns().push_back(owned.back().get());
        return owned.back().get();
    }

    // A plain (or Shift) selection of the listed corners, then the update.
    void Select(std::vector<Point*> points, bool additive = false)
    {
        if (!additive)
            Library::GetInstance()->ClearSelection();
        for (Point* point : points)
            point->Select();
        // The flag has to match how the selection was made: with it the points extend the current
        // side, without it they count as a new selection.
        editor().UpdateSymmetricEditState(0, additive);
    }

    // The shapes of a side, in order.
    std::vector<Shape2D*> Side(int side)
    {
        std::vector<Shape2D*> out;
        for (const ShapePointLine& s : editor().GetSymmetricEditSnapshots(side))
            out.push_back(s.shape);
        return out;
    }

    // Corner 0 is at (0, 0) and corner 2 is the opposite one at (100, 100).
    static Point* Corner(Pattern* p, int i) { return p->GetPointList()[static_cast<size_t>(i)]; }

    QuilvanixTest::LibraryPatternEditor garment;
    std::vector<std::unique_ptr<Pattern>> owned;
};

TEST_F(SymmetricEditTest, TwoSelectionsPairAndLaterSelectionsRefineSwapOrStartOver)
{
    Pattern* p = Add();
    Pattern* q = Add();
    Pattern* r = Add();
    using Shapes = std::vector<Shape2D*>;

    Select({Corner(p, 0)});
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 0);
    EXPECT_EQ(Side(0), Shapes{p});
    EXPECT_TRUE(Side(1).empty());

    // Shift extends the first side.
    Select({Corner(p, 1)}, true);
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 0);
    ASSERT_EQ(editor().GetSymmetricEditSnapshots(0).size(), 1u);
    // Both corners belong to one pattern, so they share a single snapshot instead of getting one
    // each.
    EXPECT_EQ(editor().GetSymmetricEditSnapshots(0)[0].firstList.size(), 2u);

    Select({Corner(q, 0)});
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 1);
    EXPECT_EQ(Side(0), Shapes{p});
    EXPECT_EQ(Side(1), Shapes{q});

    // Still holding one of the second side's points: the second side again.
    Select({Corner(q, 0), Corner(q, 2)});
    EXPECT_EQ(Side(0), Shapes{p});
    ASSERT_EQ(Side(1), Shapes{q});
    EXPECT_EQ(editor().GetSymmetricEditSnapshots(1)[0].firstList.size(), 2u);

    // Holding one of the first side's points: the old second side comes first.
    Select({Corner(p, 0), Corner(r, 0)});
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 1);
    EXPECT_EQ(Side(0), Shapes{q});
    EXPECT_EQ(Side(1), (Shapes{p, r}));

    // Elsewhere: start over with it as the first side.
    Select({Corner(r, 3)});
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 0);
    EXPECT_EQ(Side(0), Shapes{r});
    EXPECT_TRUE(Side(1).empty());
}

TEST_F(SymmetricEditTest, AWholePatternOrAnEmptySelectionClearsTheState)
{
    Pattern* p = Add();
    Pattern* q = Add();
    Select({Corner(p, 0)});
    Select({Corner(q, 0)});
    ASSERT_EQ(editor().GetSymmetricEditStatus(), 1);

    Library::GetInstance()->ClearSelection();
    // The whole pattern is selected and none of its points, which gives no side even though q was
    // part of the pair.
    q->Select();
    editor().UpdateSymmetricEditState(0, false);
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 0);
    EXPECT_TRUE(Side(0).empty());
    EXPECT_TRUE(Side(1).empty());

    // One side is filled again first, so that the empty selection has something to clear.
    Select({Corner(p, 0)});
    Library::GetInstance()->ClearSelection();
    editor().UpdateSymmetricEditState(0, false);
    EXPECT_TRUE(Side(0).empty());
}

TEST_F(SymmetricEditTest, AModeSwitchClearsThePairing)
{
    Pattern* p = Add();
    Pattern* q = Add();
    Select({Corner(p, 0)});
    Select({Corner(q, 0)});
    editor().ClearModeTemporaries();
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 0);
    EXPECT_TRUE(Side(0).empty());
    EXPECT_TRUE(Side(1).empty());
}

TEST_F(SymmetricEditTest, TheRecordSetsTheStateBeforeAndAfter)
{
    Pattern* p = Add();
    Pattern* q = Add();
    Select({Corner(p, 0)});
    const int32_t status = editor().GetSymmetricEditStatus();
    // The old state is copied by value, because the next selection changes what the editor holds.
    const std::vector<ShapePointLine> first = editor().GetSymmetricEditSnapshots(0);
    const std::vector<ShapePointLine> second = editor().GetSymmetricEditSnapshots(1);
    Select({Corner(q, 0)});
    // If both states were equal, the undo check below would pass without testing anything.
    ASSERT_FALSE(editor().IsSameSymmetricEditState(status, first, second));

    // The state before comes first and the state after second. The record is run directly, without
    // going through the editor's undo stack.
    UnReChangeSymmetricEditStatus record(&editor(), status, first, second, editor().GetSymmetricEditStatus(),
                                         editor().GetSymmetricEditSnapshots(0), editor().GetSymmetricEditSnapshots(1));
    record.Undo(&editor());
    EXPECT_TRUE(editor().IsSameSymmetricEditState(status, first, second));
    record.Redo(&editor());
    EXPECT_EQ(editor().GetSymmetricEditStatus(), 1);
    EXPECT_EQ(Side(1), std::vector<Shape2D*>{q});
}

TEST_F(SymmetricEditTest, RevertingPointMovesRestoresPositionsSizePositionsAndLinkedCopies)
{
    Pattern* p = Add();
    Pattern* copy = Add();
    p->LinkWith(copy);
    // Two size positions per corner, the second shifted by (1, 2), show whether a revert restores
    // the whole list and not just the current position.
    for (int i = 0; i < 4; ++i)
        Corner(p, i)->SetSizePositions({Corner(p, i)->GetPosition2D(), Corner(p, i)->GetPosition2D() + vec2(1, 2)});
    std::vector<std::vector<vec2>> sizesBefore;
    for (int i = 0; i < 4; ++i)
        sizesBefore.push_back(Corner(p, i)->GetSizePositions());

    Library::GetInstance()->ClearSelection();
    // Three of the four corners are selected, so the shape counts as partly selected and its
    // points are moved, not the shape as a whole.
    for (int i = 0; i < 3; ++i)
        Corner(p, i)->Select();
    std::vector<ShapePointLine> snapshots;
    const vec2 offset(7.0f, -3.0f);
    editor().TransformSelectedPatterns(0, snapshots, offset, 0, nullptr);
    ASSERT_EQ(snapshots.size(), 1u);
    ASSERT_FALSE(snapshots[0].entirelySelected);
    snapshots[0].Apply(false);
    // Corner 0 has moved from (0, 0) by the offset, so there is a real move to take back.
    ASSERT_EQ(Xy(Corner(p, 0)->GetPosition2D()), Xy(vec2(7.0f, -3.0f)));

    editor().RevertSnapshotMoves(snapshots, false);
    // The loop includes corner 3, which was not selected and must be unchanged. Exact comparison
    // works because these small whole numbers are added and subtracted in floats without rounding.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Xy(Corner(p, i)->GetSizePositions()), Xy(sizesBefore[static_cast<size_t>(i)])) << i;
        EXPECT_EQ(Xy(Corner(copy, i)->GetPosition2D()), Xy(Corner(p, i)->GetPosition2D())) << i;
    }
    EXPECT_EQ(Xy(Corner(p, 0)->GetPosition2D()), Xy(vec2(0.0f, 0.0f)));
    EXPECT_EQ(Xy(Corner(p, 2)->GetPosition2D()), Xy(vec2(100.0f, 100.0f)));
}

TEST_F(SymmetricEditTest, RevertingAWholeShapeMoveTranslatesItBack)
{
    Pattern* p = Add();
    Library::GetInstance()->ClearSelection();
    p->Select();
    std::vector<ShapePointLine> snapshots;
    editor().TransformSelectedPatterns(0, snapshots, vec2(20.0f, 5.0f), 0, nullptr);
    ASSERT_EQ(snapshots.size(), 1u);
    // Selecting the pattern itself marks the snapshot as whole, which is the other path through
    // the revert.
    ASSERT_TRUE(snapshots[0].entirelySelected);
    snapshots[0].Apply(false);
    // A whole move shows in the pattern's world offset, so that is read here instead of the
    // corners.
    ASSERT_EQ(Xy(QuilvanixTest::WorldOffset(*p)), Xy(vec2(20.0f, 5.0f)));
    editor().RevertSnapshotMoves(snapshots, true);
    EXPECT_EQ(Xy(QuilvanixTest::WorldOffset(*p)), Xy(vec2(0.0f, 0.0f)));
}

TEST_F(SymmetricEditTest, RestoringTheSelectionSelectsBothSidesUnlessShiftIsHeld)
{
    Pattern* p = Add();
    Pattern* q = Add();
    Select({Corner(p, 0), Corner(p, 1)});
    Select({Corner(q, 2)});
    Library::GetInstance()->ClearSelection();
    // Selected without an update, so the pairing made above stays as it was while the selection
    // differs from it.
    Corner(p, 0)->Select();

    editor().RestoreSymmetricEditSelection(true);
    // With Shift held the restore must not add the paired points to the selection.
    EXPECT_FALSE(Corner(q, 2)->IsSelected());
    editor().RestoreSymmetricEditSelection(false);
    EXPECT_TRUE(Corner(p, 1)->IsSelected());
    EXPECT_TRUE(Corner(q, 2)->IsSelected());
    // Corner 0 of q was never part of the pair, so points come back one by one and not as whole
    // shapes.
    EXPECT_FALSE(Corner(q, 0)->IsSelected());
}

} // namespace
