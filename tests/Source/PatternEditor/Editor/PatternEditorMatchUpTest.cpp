// Match Up laying one pattern against another, and Unfold mirroring a half
// pattern about its selected outline line, each as one undo step.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

constexpr float kNear = 0.01f;

vec2 WorldOf(const Shape2D& shape, const Point* point)
{
    return LineDetail::Map2D(shape.GetWorldMatrix(), point->GetPosition2D());
}

std::vector<vec2> WorldPoints(const Shape2D& shape)
{
    std::vector<vec2> out;
    for (const Point* point : shape.GetPointList())
        out.push_back(WorldOf(shape, point));
    return out;
}

void ExpectNear(const vec2& actual, const vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
}

void ExpectSamePoints(const std::vector<vec2>& actual, const std::vector<vec2>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ExpectNear(actual[i], expected[i]);
}

class MatchUpAndUnfoldTest : public QuilvanixTest::WithFabric {
protected:
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        for (Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().GetPatterns().clear();
    }

    Pattern* Add(const std::vector<vec2>& positions)
    {
        owned.push_back(std::make_unique<Pattern>(positions));
        Pattern* pattern = owned.back().get();
        editor().GetPatterns().push_back(pattern);
        editor().AddChild(pattern);
        return pattern;
    }

    // The first line of each square selected, the first one picked.
    void SelectFirstLines(Pattern* fixed, Pattern* moving)
    {
        fixed->GetLineList()[0]->Select();
        fixed->SetPickedLine(fixed->GetLineList()[0]);
        moving->GetLineList()[0]->Select();
    }

    // The operation's own group inside the step the editor pushed.
    const UnReMultipleOperations* LastGroup() const
    {
        const auto& stack = garment.editor.GetUndoStack();
        const auto* step = stack.empty() ? nullptr : dynamic_cast<const UnReMultipleOperations*>(stack.back().get());
        if (step == nullptr || step->Count() != 1)
            return nullptr;
        return dynamic_cast<const UnReMultipleOperations*>(step->GetChild(0));
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
    std::vector<std::unique_ptr<Pattern>> owned;
};

} // namespace

TEST_F(MatchUpAndUnfoldTest, MatchingPointsMovesTheOtherPatternOntoThePickedPointWithoutTurningIt)
{
    Pattern* fixed = Add(Rect(0, 0, 100, 100));
    Pattern* moving = Add(Rect(300, 40, 350, 90));
    fixed->GetPointList()[2]->Select();
    fixed->SetPickedPoint(fixed->GetPointList()[2]);
    moving->GetPointList()[0]->Select();
    const std::vector<vec2> before = WorldPoints(*moving);

    editor().MatchUp(3);

    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    ASSERT_NE(LastGroup(), nullptr);
    EXPECT_EQ(LastGroup()->GetText(), QStringLiteral("Match Up"));
    // Selection, move, selection.
    EXPECT_EQ(LastGroup()->Count(), 3);
    const vec2 shift = vec2(100, 100) - before[0];
    std::vector<vec2> expected;
    for (const vec2& point : before)
        expected.push_back(point + shift);
    ExpectSamePoints(WorldPoints(*moving), expected);
    ExpectSamePoints(WorldPoints(*fixed), Rect(0, 0, 100, 100));
    EXPECT_FALSE(fixed->IsSelected());
    EXPECT_FALSE(moving->IsSelected());

    editor().Undo();
    ExpectSamePoints(WorldPoints(*moving), before);
    editor().Redo();
    ExpectSamePoints(WorldPoints(*moving), expected);
}

TEST_F(MatchUpAndUnfoldTest, MatchingLinesLaysTheOtherSegmentAgainstThePickedOneAsOneStep)
{
    // Modes 0 to 2 on one straight line each: the segments meet at their
    // middles, running against each other (both outlines turn the same way),
    // and the straight runs leave no gap to close.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Pattern* fixed = Add(Rect(0, 0, 100, 100));
        Pattern* moving = Add(Rect(300, 300, 400, 400));
        SelectFirstLines(fixed, moving);
        const std::vector<vec2> before = WorldPoints(*moving);
        const size_t steps = editor().GetUndoRecordCount();

        editor().MatchUp(mode);

        ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
        EXPECT_EQ(LastGroup()->Count(), 4);
        const std::vector<vec2> after = WorldPoints(*moving);
        ExpectNear((after[0] + after[1]) * 0.5f, vec2(50, 0));
        // Against the fixed bottom edge: it now runs from right to left, and
        // the square lies below the edge.
        ExpectNear(after[0], vec2(100, 0));
        ExpectNear(after[1], vec2(0, 0));
        ExpectNear(after[2], vec2(0, -100));
        ExpectSamePoints(WorldPoints(*fixed), Rect(0, 0, 100, 100));

        editor().Undo();
        ExpectSamePoints(WorldPoints(*moving), before);
        editor().Redo();
        ExpectSamePoints(WorldPoints(*moving), after);
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().GetPatterns().clear();
        fixed->DetachFromParent();
        moving->DetachFromParent();
    }
}

TEST_F(MatchUpAndUnfoldTest, MatchUpWithoutAFittingSelectionRecordsNothing)
{
    Pattern* fixed = Add(Rect(0, 0, 100, 100));
    Pattern* moving = Add(Rect(300, 0, 400, 100));
    const std::vector<vec2> before = WorldPoints(*moving);
    // Nothing selected.
    for (int mode = 0; mode <= 3; ++mode)
        editor().MatchUp(mode);
    // Lines selected, but points asked for; a split run on the other one.
    SelectFirstLines(fixed, moving);
    moving->GetLineList()[2]->Select();
    EXPECT_FALSE(editor().CanMatchUpLines());
    EXPECT_FALSE(editor().CanMatchUpPoints());
    editor().MatchUp(0);
    editor().MatchUp(3);
    // A mode out of range.
    moving->GetLineList()[2]->Deselect();
    EXPECT_TRUE(editor().CanMatchUpLines());
    editor().MatchUp(4);
    editor().MatchUp(-1);
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    ExpectSamePoints(WorldPoints(*moving), before);
}

TEST_F(MatchUpAndUnfoldTest, MatchingTheClosingLinesOfBothOutlinesTakesTheRunAcrossTheFirstPoint)
{
    Pattern* fixed = Add(Rect(0, 0, 100, 100));
    Pattern* moving = Add(Rect(300, 0, 400, 100));
    // The closing line and the first one: one run through point 0.
    fixed->GetLineList()[3]->Select();
    fixed->GetLineList()[0]->Select();
    fixed->SetPickedLine(fixed->GetLineList()[0]);
    moving->GetLineList()[1]->Select();
    EXPECT_TRUE(editor().CanMatchUpLines());
}

TEST_F(MatchUpAndUnfoldTest, UnfoldingATriangleMirrorsItsThirdPointAcrossTheFoldLine)
{
    // The fold line first, then the closing line.
    for (size_t fold : {0u, 2u}) {
        SCOPED_TRACE(fold);
        Pattern* triangle = Add({vec2(0, 0), vec2(100, 0), vec2(40, 60)});
        const std::vector<vec2> before = WorldPoints(*triangle);
        triangle->GetLineList()[fold]->Select();
        triangle->SetPickedLine(triangle->GetLineList()[fold]);
        const size_t steps = editor().GetUndoRecordCount();

        editor().Unfold();

        ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
        EXPECT_EQ(LastGroup()->GetText(), QStringLiteral("Unfold"));
        const std::vector<vec2> after = WorldPoints(*triangle);
        ASSERT_EQ(after.size(), 4u);
        ASSERT_EQ(triangle->GetLineList().size(), 4u);
        EXPECT_TRUE(triangle->GetLineList().IsClosed());
        // The fold line left the outline; the shape no longer picks it.
        EXPECT_EQ(triangle->GetPickedLine(), nullptr);
        if (fold == 0) {
            ExpectSamePoints(after, {vec2(0, 0), vec2(40, -60), vec2(100, 0), vec2(40, 60)});
        } else {
            // Mirrored across the line from (40, 60) to (0, 0): (100, 0)
            // lands where the reflection puts it, after the fold start.
            const vec2 axis = vec2(-40, -60) * (1.0f / std::sqrt(40.0f * 40.0f + 60.0f * 60.0f));
            const vec2 d = vec2(100, 0) - vec2(40, 60);
            const float along = d.x * axis.x + d.y * axis.y;
            const vec2 mirrored = vec2(40, 60) + axis * (2.0f * along) - d;
            ExpectNear(after[3], mirrored);
            ExpectNear(after[0], vec2(0, 0));
            ExpectNear(after[2], vec2(40, 60));
        }
        // Every line joins two neighbouring outline points.
        for (size_t i = 0; i < 4; ++i) {
            const Line* line = triangle->GetLineList()[i];
            EXPECT_EQ(line->GetStartPoint(), triangle->GetPointList()[i]);
            EXPECT_EQ(line->GetEndPoint(), triangle->GetPointList()[(i + 1) % 4]);
        }

        editor().Undo();
        ExpectSamePoints(WorldPoints(*triangle), before);
        EXPECT_EQ(triangle->GetLineList().size(), 3u);
        editor().Redo();
        ExpectSamePoints(WorldPoints(*triangle), after);
        EXPECT_EQ(triangle->GetLineList().size(), 4u);
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().GetPatterns().clear();
        triangle->DetachFromParent();
    }
}

TEST_F(MatchUpAndUnfoldTest, UnfoldRefusesAnyButOneSelectedOutlineLine)
{
    Pattern* square = Add(Rect(0, 0, 100, 100));
    Pattern* other = Add(Rect(300, 0, 400, 100));
    QuilvanixTest::Messages().Reset();
    editor().Unfold();
    square->GetLineList()[0]->Select();
    other->GetLineList()[0]->Select();
    editor().Unfold();
    other->GetLineList()[0]->Deselect();
    square->GetLineList()[1]->Select();
    editor().Unfold();
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
    EXPECT_EQ(square->GetPointList().size(), 4u);
    EXPECT_EQ(square->GetLineList().size(), 4u);
    // Each refusal tells the user why.
    const QString refusal = QStringLiteral("Unfold cannot be applied to the selected segment.");
    EXPECT_EQ(QuilvanixTest::Messages().Texts(), QStringList({refusal, refusal, refusal}));
}

TEST_F(MatchUpAndUnfoldTest, TheReferencePointFollowsTheRunsDirectionAndBulge)
{
    Pattern* square = Add(Rect(0, 0, 100, 100));
    Pattern* other = Add(Rect(300, 0, 400, 100));
    const LineList& lines = square->GetLineList();
    struct Case {
        std::vector<size_t> run;
        int mode;
        vec2 reference;
    };
    const Case cases[] = {
        // Upwards: start and end swap.
        {{0, 1}, 0, vec2(100, 50)},
        {{0, 1}, 2, vec2(50, 0)},
        {{1, 2}, 0, vec2(50, 100)},
        // Downwards: as asked.
        {{2, 3}, 0, vec2(50, 100)},
        {{2, 3}, 2, vec2(0, 50)},
        // The chord pushed out to the corner it bulges to.
        {{0, 1}, 1, vec2(100, 0)},
        {{0}, 1, vec2(50, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<Line*> run;
        for (size_t k : c.run)
            run.push_back(lines[k]);
        vec2 segments[4];
        vec2 references[2];
        PatternEditor::GetMatchUpReferences(c.mode, square, other, run, {other->GetLineList()[0]}, segments,
                                            references);
        ExpectNear(references[0], c.reference);
    }
}

TEST_F(MatchUpAndUnfoldTest, MatchingCentresClosesTheGapBetweenBulgingRuns)
{
    // Both runs bulge by 20; the other one's deepest point lies off its
    // chord's middle, so after the turn the runs stand apart.
    Pattern* fixed = Add({vec2(0, 0), vec2(50, -20), vec2(100, 0), vec2(100, 100), vec2(0, 100)});
    Pattern* moving = Add({vec2(300, 300), vec2(310, 280), vec2(400, 300), vec2(400, 400), vec2(300, 400)});
    for (Pattern* pattern : {fixed, moving}) {
        pattern->GetLineList()[0]->Select();
        pattern->GetLineList()[1]->Select();
    }
    fixed->SetPickedLine(fixed->GetLineList()[0]);

    editor().MatchUp(1);

    ASSERT_NE(LastGroup(), nullptr);
    // Selection, move, turn, the closing move, selection.
    EXPECT_EQ(LastGroup()->Count(), 5);
    // The turned run went up until it met the fixed run's tip.
    const std::vector<vec2> after = WorldPoints(*moving);
    ExpectNear(after[0], vec2(100, -40 + 20.0f * 40.0f / 90.0f));
    ExpectNear(after[1], vec2(90, -20 + 20.0f * 40.0f / 90.0f));
    ExpectNear(after[2], vec2(0, -40 + 20.0f * 40.0f / 90.0f));
}
