// Replace as Pattern Outline and the line swap behind it: a pattern's
// selected outline run redrawn along an internal shape's selected lines.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"
#include "support/ShapeWorld.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::ExpectOutline;

// Holds one 100 by 100 square pattern in a fresh editor for each test. The tests follow one order:
// AddInternal, then SelectOutline, then a snapshot of the undo count, then the operation.
// AddInternal clears the selection, so outline lines selected before it would be lost, and the
// setup must not count as steps of the operation.
class ReplaceOutlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        editor().AddPattern(pattern, false, nullptr);
    }

    void TearDown() override
    {
        // The selection is dropped while the selected lines still exist, ahead of the calls that
        // empty the editor. The qualified name in the last call picks the ClothItems version,
        // whatever the editor declares under that name.
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // An internal shape of the pattern through the positions, its lines
    // selected.
    Shape2D* AddInternal(const std::vector<vec2>& positions, bool closed)
    {
        auto* shape = new Shape2D(positions, pattern, closed, false, false);
        editor().AddInternalShape(pattern, shape, false, nullptr);
        // Leaves only this shape's lines selected. It also drops the lines of an internal shape
        // added earlier, which a test wanting both has to select again.
        Library::GetInstance()->ClearSelection();
        for (Line* line : shape->GetLineList())
            line->Select();
        return shape;
    }

    // Adds to the selection without clearing it, so the internal lines chosen by AddInternal stay
    // selected beside the outline. Index 0 is the edge from (0, 0) to (100, 0), the one that
    // kNotched redraws.
    void SelectOutline(const std::vector<int>& indices)
    {
        for (int index : indices)
            pattern->GetLineList()[index]->Select();
    }

    std::vector<vec2> Outline() const { return QuilvanixTest::OutlineStarts(*pattern); }

    size_t InnerCount() const { return pattern->listInnerShape.size(); }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* pattern = nullptr;
};

const std::vector<vec2> kSquare = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};
// The square after its first edge has been redrawn through (50, 20): the corners keep their order
// and one point comes in between the first two.
const std::vector<vec2> kNotched = {vec2(0, 0), vec2(50, 20), vec2(100, 0), vec2(100, 100), vec2(0, 100)};

} // namespace

TEST_F(ReplaceOutlineTest, TheRunFollowsTheInternalLineWhichGoesAndOneUndoBringsBothBack)
{
    // Drawn from either end, the outline keeps its orientation.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        std::vector<vec2> line = {vec2(0, 0), vec2(50, 20), vec2(100, 0)};
        // The line now runs (100, 0), (50, 20), (0, 0), against the direction of the outline edge
        // it replaces. The expected outline is the same for both rounds.
        if (reversed)
            std::swap(line.front(), line.back());
        Shape2D* internal = AddInternal(line, false);
        SelectOutline({0});
        // Records are counted from 0, so the count before the operation is also the index of the
        // record it adds, as used for the text check below.
        const int64_t steps = editor().GetUndoRecordCount();

        editor().ReplaceAsPatternOutline();
        ExpectOutline(Outline(), kNotched);
        // The ends of the internal line lie on the corners (0, 0) and (100, 0) and must not be
        // added a second time: 4 corners and the one middle point make 5.
        EXPECT_EQ(pattern->GetPointList().size(), 5u);
        EXPECT_EQ(InnerCount(), 0u);
        ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
        EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Replace as Pattern Outline"));

        editor().Undo();
        ExpectOutline(Outline(), kSquare);
        ASSERT_EQ(InnerCount(), 1u);
        // Undo has to bring back the same object, not an equal copy, since other holders of the
        // pointer would otherwise be left with a stale shape.
        EXPECT_EQ(pattern->listInnerShape[0], internal);

        editor().Redo();
        ExpectOutline(Outline(), kNotched);
        EXPECT_EQ(InnerCount(), 0u);

        editor().Undo();
        Library::GetInstance()->ClearSelection();
        // The next round starts from a plain square again.
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
        // The member is set to the new square because the helpers and the next round reach the
        // pattern through it.
        pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        editor().AddPattern(pattern, false, nullptr);
    }
}

// The operation needs one open run on the outline and one open run on a single internal shape.
// Each case breaks one of these conditions, and the outline, the inner shapes and the undo count
// must all stay as they were.
TEST_F(ReplaceOutlineTest, WithoutOneClearPairNothingHappens)
{
    struct Case {
        const char* name;
        std::vector<int> outline;
        bool closedInternal;
        bool secondInternal;
    };
    // Edges 0 and 2 lie opposite each other and form no single run. All four edges, like a closed
    // internal shape, form a ring without a start or end to join at.
    const Case cases[] = {
        {"gap in the outline run", {0, 2}, false, false},
        {"whole outline selected", {0, 1, 2, 3}, false, false},
        {"closed internal shape selected all round", {0}, true, false},
        {"two internal shapes with selected lines", {0}, false, true},
        {"no outline line selected", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shape2D* internal = c.closedInternal
                                ? AddInternal({vec2(20, 20), vec2(60, 20), vec2(60, 60), vec2(20, 60)}, true)
                                : AddInternal({vec2(0, 0), vec2(50, 20), vec2(100, 0)}, false);
        if (c.secondInternal) {
            // The lines are copied out because the second AddInternal clears the selection.
            // Selecting them again leaves the lines of both shapes selected, which is the
            // ambiguity this case needs.
            std::vector<Line*> keep(internal->GetLineList().begin(), internal->GetLineList().end());
            AddInternal({vec2(0, 0), vec2(50, 40), vec2(100, 0)}, false);
            for (Line* line : keep)
                line->Select();
        }
        SelectOutline(c.outline);
        const int64_t steps = editor().GetUndoRecordCount();
        // The pattern is shared by all the cases and its internal shapes pile up, up to 6 after
        // the last one, so the count is compared with its value just before the call rather than
        // with a fixed number.
        const size_t inner = InnerCount();

        editor().ReplaceAsPatternOutline();
        ExpectOutline(Outline(), kSquare);
        EXPECT_EQ(InnerCount(), inner);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        Library::GetInstance()->ClearSelection();
    }
}

// The peak at (50, 150) lies above the top edge at y = 100, so the new run would cut that edge
// near x = 33 and again near x = 67. The internal shape must survive the refusal too.
TEST_F(ReplaceOutlineTest, AReplacementThatCrossesTheOutlineIsRefused)
{
    AddInternal({vec2(0, 0), vec2(50, 150), vec2(100, 0)}, false);
    SelectOutline({0});
    const int64_t steps = editor().GetUndoRecordCount();

    editor().ReplaceAsPatternOutline();
    ExpectOutline(Outline(), kSquare);
    EXPECT_EQ(InnerCount(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

// A seam on a line that would leave the outline would be left naming it.
TEST_F(ReplaceOutlineTest, ASewnRunIsRefusedWithAMessage)
{
    Pattern* other = QuilvanixTest::MakeSquarePattern(100.0f).release();
    editor().AddPattern(other, false, nullptr);
    SeamLinePairGroupList groups(false);
    groups.push_back(QuilvanixTest::SewLines(*pattern, 1, *other, 1));
    ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
    editor().ClearEditor();
    AddInternal({vec2(0, 0), vec2(50, 20), vec2(100, 0)}, false);
    SelectOutline({0});
    const size_t steps = editor().GetUndoRecordCount();
    // Compared as a difference, so that messages shown before the call do not count.
    const int shown = QuilvanixTest::Messages().Count();

    editor().ReplaceAsPatternOutline();
    ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("Sewn outline lines cannot be replaced. Delete their sewing first."));
    ExpectOutline(Outline(), kSquare);
    EXPECT_EQ(InnerCount(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
}

// Covers the swap without the menu command around it. With a group, the swap is put into that
// group and the editor's undo list stays untouched; with a null group it records a step itself.
// Unlike the command, it leaves the internal shape in place.
TEST_F(ReplaceOutlineTest, TheLineSwapMakesItsOwnStepOnlyWithoutAGroup)
{
    Shape2D* internal = AddInternal({vec2(0, 0), vec2(50, 20), vec2(100, 0)}, false);
    const std::vector<Line*> source(internal->GetLineList().begin(), internal->GetLineList().end());
    const std::vector<Line*> first{pattern->GetLineList()[0]};
    const int64_t steps = editor().GetUndoRecordCount();

    // Three refusals: a shape swapped with itself, a missing second shape and an empty run on the
    // outline. None may leave a step behind.
    EXPECT_FALSE(editor().MergeShapesAlongLines(pattern, pattern, first, first, nullptr, true));
    EXPECT_FALSE(editor().MergeShapesAlongLines(pattern, nullptr, first, source, nullptr, true));
    EXPECT_FALSE(editor().MergeShapesAlongLines(pattern, internal, {}, source, nullptr, true));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    UnReMultipleOperations group(&editor(), QStringLiteral("outer"));
    ASSERT_TRUE(editor().MergeShapesAlongLines(pattern, internal, first, source, &group, true));
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    ExpectOutline(Outline(), kNotched);
    // Undone through the group itself, because the editor has no record of this swap and its own
    // Undo would take back something else.
    group.Undo(&editor());
    ExpectOutline(Outline(), kSquare);

    // The outline edge is read from the list again, since the swap and its undo have changed the
    // outline since the first pointer was taken. The source lines can be reused because the
    // internal shape was not altered.
    ASSERT_TRUE(editor().MergeShapesAlongLines(pattern, internal, {pattern->GetLineList()[0]}, source, nullptr, true));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Swap Line"));
    ExpectOutline(Outline(), kNotched);
    // The internal shape stays: only the outline changed.
    EXPECT_EQ(InnerCount(), 1u);
    editor().Undo();
    ExpectOutline(Outline(), kSquare);
}
