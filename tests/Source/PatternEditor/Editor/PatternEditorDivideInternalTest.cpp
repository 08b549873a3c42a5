// Dividing internal shapes at their selected points or lines: the pieces
// replace the shape where it lay, open outlines keep their ends, closed ones
// open at the division, holes, sewn shapes and locked patterns stay whole,
// and the whole division is one undo step.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/SewnPatterns.h"
#include "support/ShapeWorld.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::World;

// The outline points of the shape in the world, in order.
std::vector<vec2> WorldPoints(const Shape2D& shape)
{
    // The positions come out in world space, so pieces can be compared with the shape they came
    // from, whatever their own local frames are.
    std::vector<vec2> out;
    for (const Point* point : shape.GetPointList())
        out.push_back(World(shape, point));
    return out;
}

void ExpectPoints(const Shape2D& shape, const std::vector<vec2>& want)
{
    const std::vector<vec2> got = WorldPoints(shape);
    // A failed assertion leaves only this helper, not the calling test; it keeps the loop from
    // reading past the end of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
    }
}

class DivideInternalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // release() gives up the smart pointer's ownership; the raw pointer goes to the editor,
        // and TearDown empties the editor instead of deleting the pattern itself.
        pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        // Off the origin, so that a piece which lost the pattern's offset would land 200 away from
        // the expected points.
        pattern->TranslateByWorldOffset(vec2(200, 0));
        pattern->RefreshBounds(true, false);
        editor().AddPattern(pattern, false, nullptr);
    }

    void TearDown() override
    {
        // The selection and the current shape are let go before the items are deleted, so the
        // editor does not keep a current shape that is gone.
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // An internal shape through the positions (relative to the pattern's
    // corner), added without a step and nothing selected.
    Shape2D* AddInner(const std::vector<vec2>& positions, bool closed, bool hole = false)
    {
        // Positions are written relative to the square's corner and shifted to the world here:
        // (20, 50) becomes (220, 50).
        auto* shape = new Shape2D(Shifted(positions), pattern, closed, hole, true);
        editor().AddInternalShape(pattern, shape, false, nullptr);
        editor().ClearEditor();
        Library::GetInstance()->ClearSelection();
        return shape;
    }

    // The shape is current with the point picked and selected.
    void PickPoints(Shape2D* shape, const std::vector<size_t>& indices)
    {
        // The indices count in the shape's point list and must not be empty, since the first one
        // also becomes the picked point. Earlier selections are not cleared here.
        for (size_t i : indices)
            shape->GetPointList()[i]->Select();
        editor().SetCurrentShape(shape);
        shape->SetPickedPoint(shape->GetPointList()[indices.front()]);
    }

    std::vector<vec2> Shifted(const std::vector<vec2>& positions) const
    {
        std::vector<vec2> out;
        // This offset has to match the translation in SetUp.
        for (const vec2& p : positions)
            out.push_back(p + vec2(200, 0));
        return out;
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* pattern = nullptr;
};

// Three points make two lines, so index 1 is the only point with a line on both sides.
const std::vector<vec2> kOpenLine = {vec2(20, 50), vec2(50, 50), vec2(80, 60)};
const std::vector<vec2> kSquareInside = {vec2(20, 20), vec2(60, 20), vec2(60, 60), vec2(20, 60)};

} // namespace

TEST_F(DivideInternalTest, AnOpenLineSplitsAtItsSelectedMiddlePointAsOneUndoStep)
{
    Shape2D* line = AddInner(kOpenLine, false);
    PickPoints(line, {1});
    // Argument 0 divides at points; the line test passes 1.
    ASSERT_TRUE(editor().DivideInternal(0));

    ASSERT_EQ(pattern->listInnerShape.size(), 2u);
    // Both pieces hold the division point: the first runs from (220, 50) to (250, 50), the second
    // from there to (280, 60).
    ExpectPoints(*pattern->listInnerShape[0], Shifted({kOpenLine[0], kOpenLine[1]}));
    ExpectPoints(*pattern->listInnerShape[1], Shifted({kOpenLine[1], kOpenLine[2]}));
    for (Shape2D* piece : pattern->listInnerShape) {
        EXPECT_FALSE(piece->GetLineList().IsClosed());
        EXPECT_EQ(piece->GetOwnerPattern(), pattern);
        // Every line carries its position in its list.
        for (size_t k = 0; k < piece->GetLineList().size(); ++k)
            EXPECT_EQ(piece->GetLineList()[k]->GetListIndex(), static_cast<uint32_t>(k));
    }
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);

    editor().Undo();
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    // Undo brings back the very same object, not a copy, so pointers taken before the division can
    // be used again.
    EXPECT_EQ(pattern->listInnerShape[0], line);
    ExpectPoints(*line, Shifted(kOpenLine));
    editor().Redo();
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
}

TEST_F(DivideInternalTest, NothingIsDividedWithoutADivisionPoint)
{
    // One refused division: the points to select, and whether the shape is a hole, has a picked
    // point or lies in a locked pattern.
    struct Case {
        const char* name;
        bool hole;
        std::vector<size_t> points;
        bool picked;
        bool locked;
    };
    // At the end of an open line there is nothing on one side to split off, so ends do not count,
    // not even both together.
    const std::vector<Case> cases = {
        {"an end of an open line", false, {0}, true, false}, {"both ends of an open line", false, {0, 2}, true, false},
        {"no picked point", false, {1}, false, false},       {"a hole", true, {1}, true, false},
        {"a locked pattern", false, {1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shapes of earlier cases stay in the pattern, so the list grows and the newest shape
        // is found at its back.
        Shape2D* shape = c.hole ? AddInner(kSquareInside, true, true) : AddInner(kOpenLine, false);
        PickPoints(shape, c.points);
        // The point stays selected and only the pick is removed, which shows that selection alone
        // is not enough.
        if (!c.picked)
            shape->SetPickedPoint(nullptr);
        // Locked only after the shape has been added, and unlocked at the end of the round, so the
        // lock cannot be what refuses the calls after the loop.
        pattern->SetLocked(c.locked);
        EXPECT_FALSE(editor().DivideInternal(0));
        EXPECT_EQ(pattern->listInnerShape.back(), shape);
        EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
        pattern->SetLocked(false);
    }
    // Without a current shape there is nothing to divide.
    editor().SetCurrentShape(nullptr);
    EXPECT_FALSE(editor().DivideInternal(0));
    EXPECT_FALSE(editor().DivideInternal(1));
}

TEST_F(DivideInternalTest, AClosedShapeOpensAtItsSelectedPoints)
{
    Shape2D* square = AddInner(kSquareInside, true);
    // Two opposite corners cut the outline into 0-1-2 and 2-3-0. The second piece runs past the
    // end of the point list back to its start, and both corners appear in both pieces.
    PickPoints(square, {0, 2});
    ASSERT_TRUE(editor().DivideInternal(0));
    ASSERT_EQ(pattern->listInnerShape.size(), 2u);
    ExpectPoints(*pattern->listInnerShape[0], Shifted({kSquareInside[0], kSquareInside[1], kSquareInside[2]}));
    ExpectPoints(*pattern->listInnerShape[1], Shifted({kSquareInside[2], kSquareInside[3], kSquareInside[0]}));
    editor().Undo();

    // One point opens the outline there: an open line all the way round.
    Library::GetInstance()->ClearSelection();
    // Undo has put the same square back, so its pointer is still good. The selection was cleared
    // first because corners 0 and 2 would otherwise divide it again.
    PickPoints(square, {3});
    ASSERT_TRUE(editor().DivideInternal(0));
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    Shape2D* opened = pattern->listInnerShape[0];
    EXPECT_FALSE(opened->GetLineList().IsClosed());
    // The four lines are all kept, but the open outline has five points, as corner 3 now stands at
    // both ends.
    EXPECT_EQ(opened->GetLineList().size(), 4u);
    ExpectPoints(*opened,
                 Shifted({kSquareInside[3], kSquareInside[0], kSquareInside[1], kSquareInside[2], kSquareInside[3]}));
}

TEST_F(DivideInternalTest, DividingAtALineLeavesItsPieceSelected)
{
    // Four points give three lines; the middle one, index 1, runs from (30, 30) to (50, 10).
    const std::vector<vec2> zigzag = {vec2(10, 10), vec2(30, 30), vec2(50, 10), vec2(70, 30)};
    Shape2D* shape = AddInner(zigzag, false);
    Line* middle = shape->GetLineList()[1];
    middle->Select();
    editor().SetCurrentShape(shape);
    shape->SetPickedLine(middle);
    ASSERT_TRUE(editor().DivideInternal(1));

    // Both ends of the chosen line are division points, so the three lines become three pieces in
    // their old order, the chosen one at index 1.
    ASSERT_EQ(pattern->listInnerShape.size(), 3u);
    Shape2D* piece = pattern->listInnerShape[1];
    ExpectPoints(*piece, Shifted({zigzag[1], zigzag[2]}));
    EXPECT_TRUE(piece->GetLineList()[0]->IsSelected());
    EXPECT_FALSE(pattern->listInnerShape[0]->GetLineList()[0]->IsSelected());
    EXPECT_FALSE(pattern->listInnerShape[2]->GetLineList()[0]->IsSelected());
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    editor().Undo();
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(pattern->listInnerShape[0], shape);
}

TEST_F(DivideInternalTest, AnInstancedPatternsCopyIsDividedWithItOnce)
{
    Pattern* instance = QuilvanixTest::MakeSquarePattern(100.0f).release();
    instance->TranslateByWorldOffset(vec2(400, 0));
    instance->RefreshBounds(true, false);
    editor().AddPattern(instance, false, nullptr);
    // Linked before the internal shape is added, so that adding it to one pattern also gives the
    // other its copy, as the size check below confirms.
    static_cast<Instance*>(pattern)->LinkWith(instance);
    Shape2D* line = AddInner(kOpenLine, false);
    ASSERT_EQ(instance->listInnerShape.size(), 1u);
    PickPoints(line, {1});
    // The copy's point is selected too, as a user picking either would see.
    instance->listInnerShape[0]->GetPointList()[1]->Select();
    ASSERT_TRUE(editor().DivideInternal(0));

    ASSERT_EQ(pattern->listInnerShape.size(), 2u);
    ASSERT_EQ(instance->listInnerShape.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Shape2D* piece = pattern->listInnerShape[i];
        // The new pieces are linked pair by pair: piece i of one pattern leads to piece i of the
        // other, so the order has to be the same in both lists.
        EXPECT_EQ(static_cast<Instance*>(piece)->GetNext(), static_cast<Instance*>(instance->listInnerShape[i]));
        EXPECT_EQ(instance->listInnerShape[i]->GetPointList().size(), 2u);
    }
    // One record covers both patterns, so a single undo restores the two of them.
    ASSERT_EQ(editor().GetUndoRecordCount(), 1u);
    editor().Undo();
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(instance->listInnerShape.size(), 1u);
}

TEST_F(DivideInternalTest, ASewnLineStaysWholeRatherThanLoseItsSewing)
{
    Shape2D* line = AddInner(kOpenLine, false);
    SeamLinePairGroupList groups(false);
    groups.push_back(QuilvanixTest::SewLines(*line, 1, *pattern, 1));
    ASSERT_TRUE(editor().AddSeamLines(groups, false, nullptr));
    editor().ClearEditor();
    Library::GetInstance()->ClearSelection();
    // The same pick divides this line in the first test; the sewing is the only difference.
    PickPoints(line, {1});
    EXPECT_FALSE(editor().DivideInternal(0));
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(pattern->listInnerShape[0], line);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    // Neither the sewing, added without a step, nor the refused division leaves a record.
    EXPECT_EQ(editor().GetUndoRecordCount(), 0u);
}

TEST_F(DivideInternalTest, DestroyingShapeListsEmptiesThem)
{
    std::vector<Shape2DList> lists(2);
    // These shapes have no owner pattern. The test keeps no pointer to them and leaves their
    // destruction to the call below, one list holding an open shape and the other a closed one.
    lists[0].push_back(new Shape2D(kOpenLine, nullptr, false, false, false));
    lists[1].push_back(new Shape2D(kSquareInside, nullptr, true, false, false));
    PatternEditor::DestroyShapeLists(lists);
    EXPECT_TRUE(lists[0].empty());
    EXPECT_TRUE(lists[1].empty());
}
