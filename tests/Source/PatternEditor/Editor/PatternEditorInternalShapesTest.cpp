// Adding internal shapes: the shape joins its pattern, linked patterns get
// linked copies, one undo step takes them all away and brings them back,
// and a click that finds no pattern or an outline that would spoil the
// pattern adds nothing.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "SquareGarmentTest.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Checks how internal shapes get into patterns: from a click with an outline, into a pattern with
// linked ones, and into several patterns at once. The tests place squares in the base fixture's
// editor, call one of three adding methods, and compare the inner shape lists, the selection and
// the undo count around undo and redo. Parent and child links are checked beside the lists, since
// a shape has to be in both. Refusals are judged by the message shown and by the counts staying as
// they were.
class InternalShapesTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // The corners run along x, then up y, then back: Square((20, 20), 30) gives (20, 20), (50,
    // 20), (50, 50) and (20, 50).
    static std::vector<vec2> Square(vec2 from, float side)
    {
        return {from, from + vec2(side, 0), from + vec2(side, side), from + vec2(0, side)};
    }
};

// Copies the list into a plain vector, so that order and content can be compared in one check.
std::vector<Shape2D*> InnerShapesOf(const Pattern& pattern)
{
    return std::vector<Shape2D*>(pattern.listInnerShape.begin(), pattern.listInnerShape.end());
}

// Asks for the parent link and exactly one entry among the children, so a shape entered twice
// fails just like a missing one.
bool IsChildOf(const Shape2D* shape, const Pattern* pattern)
{
    return shape->GetParent() == pattern &&
           std::count(pattern->GetChildren().begin(), pattern->GetChildren().end(), shape) == 1;
}

} // namespace

TEST_F(InternalShapesTest, AClickInsideAddsASelectedChildThatUndoAndRedoTakeAndBringBack)
{
    Pattern* pattern = AddSquare(0);
    const size_t steps = editor().GetUndoRecordCount();
    // The false is the hole flag, as the IsHole check below shows; the click at (30, 30) lies
    // inside both the square and the new outline.
    ASSERT_TRUE(editor().AddInternalShapeAtClick(vec2(30, 30), Square(vec2(20, 20), 30), {}, false, nullptr));

    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    Shape2D* shape = pattern->listInnerShape[0];
    EXPECT_TRUE(IsChildOf(shape, pattern));
    EXPECT_TRUE(shape->IsSelected());
    EXPECT_FALSE(shape->IsHole());
    EXPECT_EQ(shape->GetOwnerPattern(), pattern);
    // The outline lies where it was drawn.
    EXPECT_NEAR(shape->GetBoundingRectangle().GetMin().x, 20.0f, 1e-3f);
    EXPECT_NEAR(shape->GetBoundingRectangle().GetMax().y, 50.0f, 1e-3f);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);

    // The shape is still read after the undo and must come back from redo as the same pointer, so
    // the step has to keep it alive meanwhile.
    editor().Undo();
    EXPECT_TRUE(pattern->listInnerShape.empty());
    EXPECT_EQ(std::count(pattern->GetChildren().begin(), pattern->GetChildren().end(), shape), 0);
    EXPECT_FALSE(shape->IsSelected());

    editor().Redo();
    EXPECT_EQ(InnerShapesOf(*pattern), std::vector<Shape2D*>{shape});
    EXPECT_TRUE(IsChildOf(shape, pattern));
    EXPECT_TRUE(shape->IsSelected());
}

TEST_F(InternalShapesTest, LinkedPatternsGetDeselectedLinkedCopiesThatOneUndoRemoves)
{
    // Two instances of the pattern and a symmetric twin with one instance.
    Pattern* pattern = AddSquare(0);
    Pattern* instanceA = AddSquare(200);
    Pattern* instanceB = AddSquare(400);
    Pattern* twin = AddSquare(600);
    Pattern* twinInstance = AddSquare(800);
    static_cast<Instance*>(pattern)->LinkWith(instanceA);
    static_cast<Instance*>(pattern)->LinkWith(instanceB);
    static_cast<Instance*>(twin)->LinkWith(twinInstance);
    // Joins the two groups, so collecting from the pattern reaches instanceA, instanceB, the twin
    // and the twin's own instance: 4, with the pattern itself left out.
    pattern->SetPartner(twin);
    EXPECT_EQ(PatternEditor::CollectLinkedPatterns(pattern).size(), 4u);

    auto* shape = new Shape2D(Square(vec2(20, 20), 30), pattern, true, true, true);
    const size_t steps = editor().GetUndoRecordCount();
    editor().AddInternalShape(pattern, shape, true, nullptr);

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_TRUE(shape->IsSelected());
    std::vector<Shape2D*> ring;
    // The instances form a closed ring, so the walk ends when it is back at the shape. The shape
    // itself is not collected, which leaves the 4 copies.
    for (Instance* member = shape->GetNext(); member != shape; member = member->GetNext())
        ring.push_back(dynamic_cast<Shape2D*>(member));
    ASSERT_EQ(ring.size(), 4u);
    for (Pattern* other : {instanceA, instanceB, twin, twinInstance}) {
        ASSERT_EQ(other->listInnerShape.size(), 1u);
        Shape2D* copy = other->listInnerShape[0];
        EXPECT_NE(std::find(ring.begin(), ring.end(), copy), ring.end());
        EXPECT_TRUE(IsChildOf(copy, other));
        EXPECT_TRUE(copy->IsHole());
        // The select flag holds for the shape handed in, not for the copies made from it.
        EXPECT_FALSE(copy->IsSelected());
        EXPECT_EQ(copy->GetPointList().size(), shape->GetPointList().size());
    }

    editor().Undo();
    for (Pattern* any : {pattern, instanceA, instanceB, twin, twinInstance})
        EXPECT_TRUE(any->listInnerShape.empty());
    editor().Redo();
    for (Pattern* any : {pattern, instanceA, instanceB, twin, twinInstance})
        EXPECT_EQ(any->listInnerShape.size(), 1u);
}

TEST_F(InternalShapesTest, SeveralPatternsMakeOneStepThatSelectsAllNewShapes)
{
    Pattern* first = AddSquare(0);
    Pattern* second = AddSquare(200);
    PatternList patterns(false);
    patterns.push_back(first);
    patterns.push_back(second);
    for (const bool select : {true, false}) {
        SCOPED_TRACE(select);
        // One list for each pattern, in the same order: lists[0] goes into first and lists[1] into
        // second. Each round makes new shapes, as the previous ones were taken away by undo.
        std::vector<Shape2DList> lists(2, Shape2DList(false));
        lists[0].push_back(new Shape2D(Square(vec2(10, 10), 20), first, true, false, true));
        // The second square was added at 200, so 210 to 230 in x puts this shape as far inside it
        // as 10 to 30 does in the first.
        lists[1].push_back(new Shape2D(Square(vec2(210, 10), 20), second, true, false, true));
        editor().AddShapesWithoutSewing(patterns, lists, select, nullptr);
        EXPECT_TRUE(IsChildOf(lists[1][0], second));
        // Each pattern's step selects its own shapes; only the flag selects
        // them all.
        EXPECT_EQ(lists[0][0]->IsSelected(), select);
        EXPECT_TRUE(lists[1][0]->IsSelected());
        // One undo takes both patterns' shapes away.
        editor().Undo();
        EXPECT_TRUE(first->listInnerShape.empty());
        EXPECT_TRUE(second->listInnerShape.empty());
    }
}

TEST_F(InternalShapesTest, RefusedOutlinesAddNothingAndLeaveNoStep)
{
    Pattern* pattern = AddSquare(0);
    ASSERT_TRUE(editor().AddInternalShapeAtClick(vec2(30, 30), Square(vec2(20, 20), 30), {}, true, nullptr));
    // Counted after the standing hole from (20, 20) to (50, 50) has gone in, so that hole's own
    // step is not mistaken for one left by a refusal.
    const size_t steps = editor().GetUndoRecordCount();

    struct Case {
        const char* name;
        vec2 click;
        std::vector<vec2> outline;
        QString message;
    };
    // The last two clicks lie within the pattern, so these cases get past the click check and fail
    // on the outline. The second outline runs from 40 to 70 both ways and shares the part from 40
    // to 50 with the standing hole.
    const std::vector<Case> cases{
        {"beside every pattern", vec2(500, 500), Square(vec2(490, 490), 20), "Please click within a Pattern."},
        {"hole over a hole", vec2(45, 45), Square(vec2(40, 40), 30), "Holes cannot overlap."},
        {"hole beside the pattern", vec2(50, 50), Square(vec2(150, 20), 20), "Holes must be placed within a Pattern."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew in each round, because the count runs on from case to case; each refusal has
        // to add exactly one message.
        const int shown = QuilvanixTest::Messages().Count();
        EXPECT_FALSE(editor().AddInternalShapeAtClick(c.click, c.outline, {}, true, nullptr));
        ASSERT_EQ(QuilvanixTest::Messages().Count(), shown + 1);
        EXPECT_EQ(QuilvanixTest::Messages().Last().text, c.message);
        EXPECT_EQ(pattern->listInnerShape.size(), 1u);
        EXPECT_EQ(pattern->GetChildren().size(), 1u);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    }
    // No outline at all is no request.
    EXPECT_FALSE(editor().AddInternalShapeAtClick(vec2(30, 30), {}, {}, true, nullptr));
}
