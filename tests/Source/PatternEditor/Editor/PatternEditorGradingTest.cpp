// Taking patterns out of grading: the pattern and its inner shapes lose
// their sizes, into the caller's composite step, and undo gives them back.
#include <memory>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

// Checks that a grading rule comes off a pattern and its inner shape together. The one test grades
// both to three sizes, strips them through a composite step that the test itself holds, then runs
// that step's undo and redo directly instead of the editor's.
class PatternEditorGrading : public QuilvanixTest::WithFabric {};

TEST_F(PatternEditorGrading, UnassignResetsTheInnerShapesIntoTheOuterStepAndUndoes)
{
    QuilvanixTest::LibraryPatternEditor garment;
    QuilvanixTest::PatternWithInner<> graded;
    graded.inner->SetType(17);
    graded.pattern.SetGradeRuleName(QStringLiteral("Size Group 1"));
    graded.pattern.ResetSizePositions(3);
    graded.inner->ResetSizePositions(3);
    // The same corner is read before, after and once undone, so undo has to restore the sizes on
    // this very point.
    Point* innerCorner = graded.inner->GetPointList()[0];
    ASSERT_EQ(innerCorner->GetSizeCount(), 3u);

    PatternList patterns;
    patterns.push_back(&graded.pattern);
    UnReMultipleOperations outer(&garment.editor, QStringLiteral("Delete Grading Rule"));
    // Counted after the composite is built, so the comparison below covers only what
    // UnassignGradingRule does.
    const size_t steps = garment.editor.GetUndoRecordCount();
    garment.editor.UnassignGradingRule(patterns, &outer);
    EXPECT_EQ(outer.Count(), 1);
    EXPECT_EQ(garment.editor.GetUndoRecordCount(), steps) << "the record goes into the composite";
    EXPECT_TRUE(graded.pattern.GetGradingTableName().isEmpty());
    // An ungraded point keeps one size position, so the count falls from 3 to 1, not to 0.
    EXPECT_EQ(graded.pattern.GetPointList()[2]->GetSizeCount(), 1u);
    EXPECT_EQ(innerCorner->GetSizeCount(), 1u);

    outer.Undo(&garment.editor);
    EXPECT_EQ(graded.pattern.GetGradingTableName(), QStringLiteral("Size Group 1"));
    EXPECT_EQ(graded.pattern.GetPointList()[2]->GetSizeCount(), 3u);
    EXPECT_EQ(innerCorner->GetSizeCount(), 3u);

    // Unassigning what is no longer graded adds nothing.
    outer.Redo(&garment.editor);
    UnReMultipleOperations again(&garment.editor, QString());
    garment.editor.UnassignGradingRule(patterns, &again);
    EXPECT_EQ(again.Count(), 0);
}

} // namespace
