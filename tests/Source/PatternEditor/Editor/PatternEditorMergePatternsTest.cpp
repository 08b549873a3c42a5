// Merging two patterns along their selected outline runs or their 1:1
// sewing: the merged pattern replaces both as one undo step "Merge", and
// selections that name no single range each merge nothing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/SewnPatterns.h"
#include "support/ShapeWorld.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::World;

vec2 Map(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// The outline corners in the world, as a sorted set (the start corner is
// the implementation's choice).
std::vector<std::pair<float, float>> SortedCorners(const Shape2D& shape)
{
    std::vector<std::pair<float, float>> out;
    for (const Point* point : shape.GetPointList()) {
        const vec2 p = World(shape, point);
        out.emplace_back(std::round(p.x * 100.0f) / 100.0f, std::round(p.y * 100.0f) / 100.0f);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class MergePatternsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = AddSquare(0.0f);
        b = AddSquare(200.0f);
        baseSteps = editor().GetUndoRecordCount();
    }

    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    Pattern* AddSquare(float x)
    {
        Pattern* pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        if (x != 0.0f)
            pattern->TranslateByWorldOffset(vec2(x, 0));
        pattern->RefreshBounds(true, false);
        editor().AddPattern(pattern, false, nullptr);
        Library::GetInstance()->ClearSelection();
        return pattern;
    }

    static void SelectLines(Shape2D* shape, const std::vector<size_t>& lines)
    {
        for (size_t k : lines)
            shape->GetLineList()[k]->Select();
    }

    Pattern* OnlyPattern()
    {
        if (editor().GetPatterns().size() != 1)
            return nullptr;
        return dynamic_cast<Pattern*>(editor().GetPatterns()[0]);
    }

    // A line of first sewn to a line of second, added to the garment
    // before the steps the test counts.
    SeamLinePairGroup* Sew(Shape2D& first, size_t line0, Shape2D& second, size_t line1)
    {
        auto* group = new SeamLinePairGroup();
        group->AddSideLine(QuilvanixTest::WholeLine(first, line0), 0, false);
        group->AddSideLine(QuilvanixTest::WholeLine(second, line1), 1, false);
        SeamLinePairGroupList groups(false);
        groups.push_back(group);
        EXPECT_TRUE(editor().AddSeamLines(groups, false, nullptr));
        Library::GetInstance()->ClearSelection();
        baseSteps = editor().GetUndoRecordCount();
        return group;
    }

    // The steps made by the test itself, after adding the patterns.
    size_t Steps() const { return garment.editor.GetUndoRecordCount() - baseSteps; }

    QString TopUndoText() const
    {
        const auto& stack = garment.editor.GetUndoStack();
        return stack.empty() ? QString() : stack.back()->GetText();
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* a = nullptr;
    Pattern* b = nullptr;
    size_t baseSteps = 0;
};

const std::vector<std::pair<float, float>> kJoinedRectangle = {{0, 0},     {0, 100}, {100, 0},
                                                               {100, 100}, {200, 0}, {200, 100}};

TEST_F(MergePatternsTest, SelectedEdgesJoinTwoPatternsIntoOneAsOneUndoStep)
{
    // The right edge of a and the left edge of b, 100 mm apart: b moves
    // onto a.
    SelectLines(a, {1});
    SelectLines(b, {3});
    ASSERT_EQ(editor().GetMergeSelectionState(false), PatternEditor::kMergeNotApplicable);
    editor().MergePatterns(a);

    Pattern* merged = OnlyPattern();
    ASSERT_NE(merged, nullptr);
    EXPECT_NE(merged, a);
    EXPECT_NE(merged, b);
    EXPECT_EQ(SortedCorners(*merged), kJoinedRectangle);
    EXPECT_EQ(merged->GetLineList().size(), 6u);
    EXPECT_TRUE(merged->IsSelected());
    ASSERT_EQ(Steps(), 1u);
    EXPECT_EQ(TopUndoText(), QStringLiteral("Merge"));

    editor().Undo();
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(editor().GetPatterns()[0], a);
    EXPECT_EQ(editor().GetPatterns()[1], b);
    EXPECT_EQ(a->GetLineList().size(), 4u);
    EXPECT_EQ(b->GetLineList().size(), 4u);

    editor().Redo();
    ASSERT_NE(OnlyPattern(), nullptr);
    EXPECT_EQ(SortedCorners(*OnlyPattern()), kJoinedRectangle);
}

TEST_F(MergePatternsTest, TheSecondEdgeIsFittedToTheFirstAndItsPatternTurned)
{
    // b's bottom edge joins a's right edge: b turns a quarter.
    SelectLines(a, {1});
    SelectLines(b, {0});
    editor().MergePatterns(a);
    Pattern* merged = OnlyPattern();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(SortedCorners(*merged), kJoinedRectangle);
}

TEST_F(MergePatternsTest, APatternWithItsSymmetricPartnerMergesThroughTheLinkedLines)
{
    QuilvanixTest::MirrorPatterns(*a, *b);
    // Only a's right edge is selected: b's right edge counts through the
    // link, and the pair is unlinked in the same step.
    SelectLines(a, {1});
    editor().MergePatterns(a);
    Pattern* merged = OnlyPattern();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(SortedCorners(*merged), kJoinedRectangle);
    EXPECT_EQ(merged->GetPartner(), nullptr);
    ASSERT_EQ(Steps(), 1u);

    editor().Undo();
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(a->GetPartner(), static_cast<Symmetry*>(b));
    EXPECT_EQ(b->GetPartner(), static_cast<Symmetry*>(a));
}

TEST_F(MergePatternsTest, InternalShapesOfBothPatternsComeAlongWhereTheyLay)
{
    // b turns a quarter onto a (as above): its internal line turns with it.
    auto* inA = new Shape2D(std::vector<vec2>{vec2(20, 20), vec2(40, 20)}, a, false, false, true);
    editor().AddInternalShape(a, inA, false, nullptr);
    auto* inB = new Shape2D(std::vector<vec2>{vec2(250, 10), vec2(250, 30)}, b, false, false, true);
    editor().AddInternalShape(b, inB, false, nullptr);
    Library::GetInstance()->ClearSelection();
    baseSteps = editor().GetUndoRecordCount();
    SelectLines(a, {1});
    SelectLines(b, {0});
    editor().MergePatterns(a);
    Pattern* merged = OnlyPattern();
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->listInnerShape.size(), 2u);
    EXPECT_EQ(SortedCorners(*merged->listInnerShape[0]), (std::vector<std::pair<float, float>>{{20, 20}, {40, 20}}));
    // b's (250, 10)-(250, 30) lies 50 along its merge edge and 10 to 30
    // into b: on a's edge x = 100 at y = 50, then 10 to 30 beyond it.
    EXPECT_EQ(SortedCorners(*merged->listInnerShape[1]), (std::vector<std::pair<float, float>>{{110, 50}, {130, 50}}));
    ASSERT_EQ(Steps(), 1u);
    editor().Undo();
    EXPECT_EQ(a->listInnerShape.size(), 1u);
    EXPECT_EQ(b->listInnerShape.size(), 1u);
}

TEST_F(MergePatternsTest, AMergeWhoseOutlineCrossesItselfChangesNothing)
{
    // A U whose slot is 100 wide and deep, and a 150 square merged onto the
    // slot's floor: fitted to the floor, its far side still sticks out
    // through the slot's walls.
    auto* u = new Pattern(std::vector<vec2>{vec2(0, 500), vec2(300, 500), vec2(300, 700), vec2(200, 700),
                                            vec2(200, 600), vec2(100, 600), vec2(100, 700), vec2(0, 700)});
    u->RefreshBounds(true, false);
    editor().AddPattern(u, false, nullptr);
    Pattern* square = QuilvanixTest::MakeSquarePattern(150.0f).release();
    square->TranslateByWorldOffset(vec2(600, 500));
    square->RefreshBounds(true, false);
    editor().AddPattern(square, false, nullptr);
    Library::GetInstance()->ClearSelection();
    baseSteps = editor().GetUndoRecordCount();

    SelectLines(u, {4});
    SelectLines(square, {0});
    editor().MergePatterns(u);
    // The selection itself was sound: the joined outline refused it.
    EXPECT_EQ(editor().GetMergeSelectionState(false), PatternEditor::kMergeable);
    ASSERT_EQ(editor().GetPatterns().size(), 4u);
    EXPECT_EQ(editor().GetPatterns()[2], u);
    EXPECT_EQ(editor().GetPatterns()[3], square);
    EXPECT_EQ(u->GetLineList().size(), 8u);
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(MergePatternsTest, TwoSymmetricPairsMergeIntoOneSymmetricPair)
{
    Pattern* a2 = AddSquare(0.0f);
    a2->TranslateByWorldOffset(vec2(0, 300));
    Pattern* b2 = AddSquare(200.0f);
    b2->TranslateByWorldOffset(vec2(0, 300));
    QuilvanixTest::MirrorPatterns(*a, *a2);
    QuilvanixTest::MirrorPatterns(*b, *b2);
    baseSteps = editor().GetUndoRecordCount();
    SelectLines(a, {1});
    SelectLines(b, {3});
    editor().MergePatterns(a);

    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    auto* merged = dynamic_cast<Pattern*>(editor().GetPatterns()[0]);
    auto* twin = dynamic_cast<Pattern*>(editor().GetPatterns()[1]);
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(merged->GetPartner(), static_cast<Symmetry*>(twin));
    EXPECT_EQ(merged->GetLineList()[0]->GetPartner(), static_cast<Symmetry*>(twin->GetLineList()[0]));
    EXPECT_EQ(merged->GetLineList().size(), 6u);
    ASSERT_EQ(Steps(), 1u);

    editor().Undo();
    ASSERT_EQ(editor().GetPatterns().size(), 4u);
    EXPECT_EQ(a->GetPartner(), static_cast<Symmetry*>(a2));
    EXPECT_EQ(b->GetPartner(), static_cast<Symmetry*>(b2));
    editor().Redo();
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
}

TEST_F(MergePatternsTest, SelectionsThatNameNoSingleRangeMergeNothing)
{
    struct Case {
        const char* name;
        std::vector<size_t> linesA;
        std::vector<size_t> linesB;
        bool pickA;
        PatternEditor::MergeSelectionState want;
    };
    const Case cases[] = {
        {"every line of a", {0, 1, 2, 3}, {3}, true, PatternEditor::kMergeInvalid},
        {"two runs on a", {0, 2}, {3}, true, PatternEditor::kMergeInvalid},
        {"only a selected, no partner", {1}, {}, true, PatternEditor::kMergeInvalid},
        {"nothing picked", {1}, {3}, false, PatternEditor::kMergeNotApplicable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library::GetInstance()->ClearSelection();
        SelectLines(a, c.linesA);
        SelectLines(b, c.linesB);
        editor().MergePatterns(c.pickA ? a : nullptr);
        EXPECT_EQ(editor().GetMergeSelectionState(false), c.want);
        EXPECT_EQ(editor().GetPatterns().size(), 2u);
        EXPECT_EQ(Steps(), 0u);
    }

    // A third selected pattern.
    Pattern* c = AddSquare(400.0f);
    SelectLines(a, {1});
    SelectLines(b, {3});
    SelectLines(c, {0});
    editor().MergePatterns(a);
    EXPECT_EQ(editor().GetMergeSelectionState(false), PatternEditor::kMergeInvalid);
    EXPECT_EQ(editor().GetPatterns().size(), 3u);
}

TEST_F(MergePatternsTest, ARangeOverTheOutlineStartEndsAboveOne)
{
    // With nothing selected the merge only takes a as its pick.
    editor().MergePatterns(a);
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    SelectLines(a, {3, 0});
    SelectLines(b, {1});
    Shape2D* first = nullptr;
    Shape2D* second = nullptr;
    float ranges[4];
    SeamLineList seams0;
    SeamLineList seams1;
    ASSERT_EQ(editor().CheckMergeSelection(first, second, ranges, seams0, seams1, false), PatternEditor::kMergeable);
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_NEAR(ranges[0], 0.75f, 1e-4f);
    EXPECT_NEAR(ranges[1], 1.25f, 1e-4f);
    EXPECT_NEAR(ranges[2], 0.25f, 1e-4f);
    EXPECT_NEAR(ranges[3], 0.5f, 1e-4f);
}

TEST_F(MergePatternsTest, TheSewingBetweenTwoPatternsNamesTheirRanges)
{
    // a's right edge sewn to b's left edge.
    SeamLinePairGroup* sewn = Sew(*a, 1, *b, 3);
    sewn->Select();
    ThickParametricLine* onA = sewn->GetSideLines(0).front();
    ASSERT_EQ(onA->GetShape(), a);
    editor().MergePatternsBySeamLine(sewn, onA);

    Pattern* merged = OnlyPattern();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(SortedCorners(*merged), kJoinedRectangle);
    ASSERT_EQ(Steps(), 1u);
    editor().Undo();
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
}

TEST_F(MergePatternsTest, SeamLineSelectionsThatAreNotOneToOneBetweenTwoPatternsAreRefused)
{
    Pattern* c = AddSquare(400.0f);
    baseSteps = editor().GetUndoRecordCount();
    SeamLinePairGroup* first = Sew(*a, 1, *b, 3);
    SeamLinePairGroup* second = Sew(*b, 1, *c, 3);
    first->Select();
    second->Select();
    ThickParametricLine* onA = first->GetSideLines(0).front();
    // Three patterns sewn.
    editor().MergePatternsBySeamLine(first, onA);
    EXPECT_EQ(editor().GetMergeSelectionState(true), PatternEditor::kMergeInvalid);
    EXPECT_EQ(editor().GetPatterns().size(), 3u);
    // Two patterns, neither holding the picked seam line.
    first->Deselect();
    editor().MergePatternsBySeamLine(second, onA);
    EXPECT_EQ(editor().GetMergeSelectionState(true), PatternEditor::kMergeInvalid);
    EXPECT_EQ(editor().GetPatterns().size(), 3u);
    // A seam line no longer in the garment's sewing is no pick.
    editor().MergePatternsBySeamLine(first, onA);
    editor().GetSeamLinePairGroups().erase(
        std::find(editor().GetSeamLinePairGroups().begin(), editor().GetSeamLinePairGroups().end(), first));
    EXPECT_EQ(editor().GetPickedSeamLine(), nullptr);
    editor().GetSeamLinePairGroups().push_back(first);
    // No seam line picked at all.
    editor().MergePatternsBySeamLine(nullptr, nullptr);
    EXPECT_EQ(editor().GetMergeSelectionState(true), PatternEditor::kMergeNotApplicable);
    EXPECT_EQ(Steps(), 0u);
}

TEST(MergeTransform, EdgesMeetMidpointOnMidpointWithTheHalfTurnOnlyForLikeWindings)
{
    const vec2 a0(100, 100), b0(100, 0), a1(0, 0), b1(0, 60);
    for (bool same : {true, false}) {
        SCOPED_TRACE(same);
        const mat3 m = PatternEditor::ComputeMergeTransform(a0, b0, a1, b1, same);
        const vec2 mid = Map(m, vec2(0, 30));
        EXPECT_NEAR(mid.x, 100.0f, 1e-3f);
        EXPECT_NEAR(mid.y, 50.0f, 1e-3f);
        // Like windings run the joined edges against each other: A1 comes
        // to B0's end; otherwise to A0's.
        const vec2 start = Map(m, a1);
        EXPECT_NEAR(start.x, 100.0f, 1e-3f);
        EXPECT_NEAR(start.y, same ? 20.0f : 80.0f, 1e-3f);
    }
    // A degenerate edge counts as pointing along +x.
    const mat3 still = PatternEditor::ComputeMergeTransform(vec2(0, 0), vec2(0, 0), vec2(5, 5), vec2(5, 5), false);
    const vec2 moved = Map(still, vec2(6, 5));
    EXPECT_NEAR(moved.x, 1.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
}

} // namespace
