// The 2D window's grading commands: "Remove Graded Size" takes the selected
// patterns out of grading as one undo step that gives their sizes back.
#include <memory>
#include <vector>

#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Grades patterns by hand, runs the remove command on the view and compares table names and size
// positions before the command, after it, and after undo and redo. Grade gives a pattern a table
// name and two positions for each point, and SizesOfFirstPoint reads them back from the one point
// whose sizes differ. The command works on the selection, so each test decides what is selected
// before the call.
class QtView2DGradingCommandsTest : public View2DCommandTest {
protected:
    // A pattern of a two-size table whose first outline point is 10 mm
    // further right in the second size.
    static void Grade(Pattern* pattern)
    {
        pattern->SetGradeRuleName(QStringLiteral("Size Group 1"));
        // Gives the points two sizes each, so even those that do not move between sizes have a
        // second entry that undo must bring back.
        pattern->ResetSizePositions(2);
        Point* first = pattern->GetPointList()[0];
        const vec2 at = first->GetPosition2D();
        // The first size stays at the point's own place: a point at (0, 5) gets (0, 5) and (10,
        // 5).
        first->SetSizePositions({at, vec2(at.x + 10.0f, at.y)});
    }
    static std::vector<vec2> SizesOfFirstPoint(const Pattern* pattern)
    {
        return pattern->GetPointList()[0]->GetSizePositions();
    }
};

TEST_F(QtView2DGradingCommandsTest, RemoveGradedSizeTakesTheSelectionOutOfGradingAsOneStep)
{
    Pattern* front = AddPattern(0.0f);
    Pattern* back = AddPattern(200.0f);
    Grade(front);
    Grade(back);
    // A copy taken before the command, to compare with what undo restores.
    const std::vector<vec2> graded = SizesOfFirstPoint(front);
    ASSERT_EQ(graded.size(), 2u);
    front->Select();
    const int64_t steps = editor().GetUndoRecordCount();

    view->OnRemoveGradedSize();
    EXPECT_TRUE(front->GetGradingTableName().isEmpty());
    for (const Point* point : front->GetPointList())
        EXPECT_EQ(point->GetSizeCount(), 1u);
    // The one size left must sit where the point itself is, so removing the grading does not move
    // the outline.
    EXPECT_EQ(SizesOfFirstPoint(front)[0].x, front->GetPointList()[0]->GetPosition2D().x);
    EXPECT_EQ(back->GetGradingTableName(), QStringLiteral("Size Group 1")) << "not selected";
    EXPECT_EQ(SizesOfFirstPoint(back).size(), 2u);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);

    editor().Undo();
    EXPECT_EQ(front->GetGradingTableName(), QStringLiteral("Size Group 1"));
    ASSERT_EQ(SizesOfFirstPoint(front).size(), 2u);
    EXPECT_EQ(SizesOfFirstPoint(front)[1].x, graded[1].x);
    // Point 1 was never shifted by Grade, yet it needs its second entry back too.
    EXPECT_EQ(front->GetPointList()[1]->GetSizeCount(), 2u);

    editor().Redo();
    EXPECT_TRUE(front->GetGradingTableName().isEmpty());
    EXPECT_EQ(SizesOfFirstPoint(front).size(), 1u);
}

TEST_F(QtView2DGradingCommandsTest, RemoveGradedSizeRecordsNothingWhenNothingIsGraded)
{
    Pattern* front = AddPattern(0.0f);
    Pattern* back = AddPattern(200.0f);
    // Only the back pattern is graded and it is never selected, so neither call may touch it: the
    // first finds no selection, the second a selected pattern without grading.
    Grade(back);
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnRemoveGradedSize();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "no selection";
    front->Select();
    view->OnRemoveGradedSize();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps) << "the selected pattern is not graded";
    EXPECT_EQ(back->GetGradingTableName(), QStringLiteral("Size Group 1"));
}

TEST_F(QtView2DGradingCommandsTest, WithoutAPatternEditorRemoveGradedSizeDoesNothing)
{
    Pattern* front = AddPattern(0.0f);
    Grade(front);
    front->Select();
    // Done after grading and selecting, so the missing editor is the only reason left for the
    // command to do nothing.
    view->SetPatternEditor(nullptr);
    const int64_t steps = editor().GetUndoRecordCount();
    view->OnRemoveGradedSize();
    EXPECT_EQ(front->GetGradingTableName(), QStringLiteral("Size Group 1"));
    EXPECT_EQ(SizesOfFirstPoint(front).size(), 2u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

} // namespace
} // namespace QuilvanixTest
