// Splitting lines at positions: straight and curved lines take new points
// as one undo step, positions next to points give none, a seam keeps its
// stretch of outline, and a refused split changes nothing.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "SquareGarmentTest.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// Splits sides of 100 mm squares through the editor and checks the outline, the undo steps and the
// seams that result. A test picks a line on the shape, puts 2D positions into the editor's own
// list and calls the split, which reads both from there. A successful split empties that list and
// a refused one leaves it filled, so the fixture clears it afterwards. The later tests add a mesh
// and compare the 3D length of the pieces before and after the cloth is remeshed.
class SplitLinesTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // The library is reached through one shared instance, so a selection left by an earlier test
    // could otherwise reach this one.
    void SetUp() override { Library::GetInstance()->ClearSelection(); }
    void TearDown() override
    {
        // Refused splits leave their positions in the editor, so these are dropped here, together
        // with the picked lines and shape, before the base fixture tears down.
        editor().GetSplitPositions().clear();
        editor().GetPickedLines().clear();
        editor().SetPickedShape(nullptr);
        QuilvanixTest::SquareGarmentTest::TearDown();
    }

    // Splits the pattern's bottom line at the positions as its own step.
    bool SplitBottom(Pattern* pattern, const std::vector<vec2>& positions, bool validate = true)
    {
        // The list's first line is the bottom one, running from (0, 0) to (100, 0) in the
        // pattern's own coordinates.
        pattern->SetPickedLine(pattern->GetLineList()[0]);
        editor().GetSplitPositions() = positions;
        // The null record makes the split push its own undo step. Passing false for validate
        // leaves out the check before the split, so positions too near a point are skipped instead
        // of refusing the call.
        return editor().SplitLinesAtPositions(pattern, nullptr, validate, false);
    }

    // The outline's corners in order.
    static std::vector<vec2> Corners(const Pattern* pattern)
    {
        std::vector<vec2> out;
        // In a closed outline each line starts where the one before it ends, so the start points
        // alone give one corner per line.
        for (const Line* line : pattern->GetLineList())
            out.push_back(line->GetStartPoint()->GetPosition2D());
        return out;
    }
};

void ExpectAt(const vec2& actual, const vec2& expected)
{
    // The components are compared within 0.001 because split points are computed in floats and
    // need not come out exact.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(SplitLinesTest, AStraightLineSplitsAtTwoPositionsInOneStepThatUndoAndRedoTakeAndBringBack)
{
    Pattern* pattern = AddSquare();
    // Counted after the square is added, so that the difference below comes from the split alone.
    const auto steps = editor().GetUndoRecordCount();

    // Given far end first: the pieces still run in order along the line.
    ASSERT_TRUE(SplitBottom(pattern, {vec2(70, 0), vec2(30, 0)}));

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    const std::vector<vec2> corners = Corners(pattern);
    // Four corners and two new points make six, the new ones following corner 0 because the bottom
    // is the first line.
    ASSERT_EQ(corners.size(), 6u);
    ExpectAt(corners[1], vec2(30, 0));
    ExpectAt(corners[2], vec2(70, 0));
    ExpectAt(pattern->GetLineList()[2]->GetEndPoint()->GetPosition2D(), vec2(100, 0));
    EXPECT_TRUE(editor().GetSplitPositions().empty());

    editor().Undo();
    EXPECT_EQ(Corners(pattern).size(), 4u);
    ExpectAt(pattern->GetLineList()[0]->GetEndPoint()->GetPosition2D(), vec2(100, 0));
    editor().Redo();
    EXPECT_EQ(Corners(pattern).size(), 6u);
}

TEST_F(SplitLinesTest, ACurveSplitsAtTwoPositionsAndEachPieceKeepsTheCurvePointsOnIt)
{
    Pattern* pattern = AddSquare();
    Line* bottom = pattern->GetLineList()[0];
    // The two curve points pull the bottom side below the square; they lie at x 20 and 80, so the
    // split places at 0.4 and 0.6 fall between them.
    bottom->SetFromPositions(bottom->GetStartPoint(), bottom->GetEndPoint(), {vec2(20, -10), vec2(80, -10)},
                             Mat3Identity(), nullptr);
    pattern->RebuildGeometryWithTwins(true, true);
    // Type 2 is what the line reports once it has curve points, and the pieces are held to the
    // same value below.
    ASSERT_EQ(bottom->GetType(), 2);
    // The length and the two places are read before the split, while the whole curve is still
    // there to measure.
    const float length = bottom->GetLength(Mat3Identity());
    const vec2 a = bottom->EvaluateAt(0.4f);
    const vec2 b = bottom->EvaluateAt(0.6f);

    ASSERT_TRUE(SplitBottom(pattern, {a, b}));

    ASSERT_EQ(pattern->GetLineList().size(), 6u);
    // The new points lie on the old curve, and each piece keeps the curve
    // points on its stretch (the middle one, having none, one on the way).
    const vec2 atA = pattern->GetLineList()[1]->GetStartPoint()->GetPosition2D();
    const vec2 atB = pattern->GetLineList()[2]->GetStartPoint()->GetPosition2D();
    // The tolerance is wider than in ExpectAt: the new point has to lie close to the requested
    // place on the curve, not match it to 0.001.
    EXPECT_LT(Vec2Distance(atA, a), 0.05f);
    EXPECT_LT(Vec2Distance(atB, b), 0.05f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pattern->GetLineList()[i]->GetType(), 2);
        // The outer pieces keep one of the two old curve points each, and the middle piece gets a
        // new one so that it can still bend.
        EXPECT_EQ(pattern->GetLineList()[i]->GetControlPoints().size(), 1u);
    }
    ExpectAt(pattern->GetLineList()[0]->GetControlPoints()[0]->GetPosition2D(), vec2(20, -10));
    ExpectAt(pattern->GetLineList()[2]->GetControlPoints()[0]->GetPosition2D(), vec2(80, -10));
    float pieces = 0.0f;
    for (int i = 0; i < 3; ++i)
        pieces += pattern->GetLineList()[i]->GetLength(Mat3Identity());
    // Straight pieces would come out shorter than the curve, so a sum within 1% of the old length
    // shows that the shape was kept.
    EXPECT_NEAR(pieces, length, length * 0.01f) << "the pieces follow the curve";

    editor().Undo();
    ASSERT_EQ(pattern->GetLineList().size(), 4u);
    // Undo must bring back both original curve points and drop the one made for the middle piece.
    EXPECT_EQ(pattern->GetLineList()[0]->GetControlPoints().size(), 2u);
    EXPECT_NEAR(pattern->GetLineList()[0]->GetLength(Mat3Identity()), length, 1e-2f);
    editor().Redo();
    EXPECT_EQ(pattern->GetLineList().size(), 6u);
}

TEST_F(SplitLinesTest, APositionNextToAPointOfTheLineGivesNoPoint)
{
    // The check before the split refuses 0.5 mm from the line's end and
    // changes nothing, the positions staying for the caller; 0.6 mm passes.
    Pattern* pattern = AddSquare();
    const auto steps = editor().GetUndoRecordCount();
    // One bad position refuses the whole call: (50, 0) alone would pass, but 99.5 lies 0.5 mm from
    // the corner at 100.
    EXPECT_FALSE(SplitBottom(pattern, {vec2(50, 0), vec2(99.5f, 0)}));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    EXPECT_EQ(editor().GetSplitPositions().size(), 2u);
    EXPECT_TRUE(SplitBottom(pattern, {vec2(99.4f, 0)}));
    EXPECT_EQ(pattern->GetLineList().size(), 5u);

    // Without the check such a position is skipped and the others split.
    Pattern* other = AddSquare(200);
    // Here 99.6 lies 0.4 mm from the corner and is dropped, while 50 still splits, so the call
    // succeeds with 4 + 1 = 5 lines.
    EXPECT_TRUE(SplitBottom(other, {vec2(50, 0), vec2(99.6f, 0)}, false));
    ASSERT_EQ(other->GetLineList().size(), 5u);
    ExpectAt(other->GetLineList()[1]->GetStartPoint()->GetPosition2D(), vec2(50, 0));
}

TEST_F(SplitLinesTest, EmptyPositionsSplitAtThePickedPlace)
{
    Pattern* pattern = AddSquare();
    // The parameter is set before SplitBottom picks the line, so picking must leave it as it is.
    // On the 100 mm side 0.25 gives x = 25.
    pattern->SetPickedLineParam(0.25f);
    EXPECT_TRUE(SplitBottom(pattern, {}));
    ASSERT_EQ(pattern->GetLineList().size(), 5u);
    ExpectAt(pattern->GetLineList()[1]->GetStartPoint()->GetPosition2D(), vec2(25, 0));
}

TEST_F(SplitLinesTest, PickedLinesTakeThePositionsNearestToThem)
{
    Pattern* pattern = AddSquare();
    // Two lines are picked through the editor's list and none on the shape, so SplitBottom is not
    // used here.
    editor().GetPickedLines() = {pattern->GetLineList()[0], pattern->GetLineList()[1]};
    // The positions are listed against the order of the lines, so they must be matched by distance
    // and not by index.
    editor().GetSplitPositions() = {vec2(100, 40), vec2(50, 0)};
    const auto steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(editor().SplitLinesAtPositions(pattern, nullptr, true, false));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    const std::vector<vec2> corners = Corners(pattern);
    ASSERT_EQ(corners.size(), 6u);
    ExpectAt(corners[1], vec2(50, 0));
    // The order is (0, 0), (50, 0), (100, 0), (100, 40), so the old corner at index 2 stays
    // between the two new points.
    ExpectAt(corners[3], vec2(100, 40));
    editor().Undo();
    EXPECT_EQ(Corners(pattern).size(), 4u);
}

TEST_F(SplitLinesTest, ASewnLineKeepsItsSeamOverBothPiecesAndUndoGivesItBack)
{
    Pattern* a = AddSquare();
    Pattern* b = AddSquare(200);
    SeamLinePairGroupList groups(false);
    // SewLines counts lines from 1, so its 1 is the line at index 0, as the asserts below confirm.
    groups.push_back(QuilvanixTest::SewLines(*a, 1, *b, 1));
    editor().AddSeamLinePairGroupsDirect(groups, false);
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    // The pointer is kept through split, undo and redo, because the seam line is changed in place
    // and not replaced.
    ThickParametricLine* seam = editor().GetSeamLinePairGroups()[0]->GetSideLines(0)[0];
    Line* bottom = a->GetLineList()[0];
    ASSERT_EQ(seam->GetStartLine(), bottom);
    ASSERT_EQ(seam->GetEndLine(), bottom);

    ASSERT_TRUE(SplitBottom(a, {vec2(40, 0)}));

    ASSERT_EQ(a->GetLineList().size(), 5u);
    EXPECT_EQ(seam->GetStartLine(), a->GetLineList()[0]);
    EXPECT_NEAR(seam->GetStartRatio(), 0.0f, 1e-4f);
    // The seam now runs from ratio 0 of the piece 0 to 40 to ratio 1 of the piece 40 to 100, which
    // is the same stretch as before.
    EXPECT_EQ(seam->GetEndLine(), a->GetLineList()[1]);
    EXPECT_NEAR(seam->GetEndRatio(), 1.0f, 1e-4f);

    editor().Undo();
    EXPECT_EQ(a->GetLineList().size(), 4u);
    // This compares addresses: undo has to put the original line object back, not an equal copy,
    // or the seam would refer to another line.
    EXPECT_EQ(seam->GetEndLine(), bottom);
    EXPECT_NEAR(seam->GetEndRatio(), 1.0f, 1e-4f);
    editor().Redo();
    EXPECT_EQ(seam->GetEndLine(), a->GetLineList()[1]);
}

TEST_F(SplitLinesTest, SplitPickedLineRefusesAPlaceNextToAPointOfTheShape)
{
    Pattern* pattern = AddSquare();
    pattern->SetPickedLine(pattern->GetLineList()[0]);
    // SplitPickedLine takes no shape argument and works on the editor's picked shape, so that must
    // be set as well as the picked line.
    editor().SetPickedShape(pattern);
    const auto steps = editor().GetUndoRecordCount();
    // On 100 mm, 0.998 is 99.8, just 0.2 mm from the corner, which is too near.
    pattern->SetPickedLineParam(0.998f);
    EXPECT_FALSE(editor().SplitPickedLine());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(pattern->GetLineList().size(), 4u);

    pattern->SetPickedLineParam(0.5f);
    EXPECT_TRUE(editor().SplitPickedLine());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(pattern->GetLineList().size(), 5u);
}

TEST_F(SplitLinesTest, NoShapeOrNoPickedLineSplitsNothing)
{
    EXPECT_FALSE(editor().SplitLinesAtPositions(nullptr, nullptr, true, false));
    // No shape has been picked in this test, so the call has nothing to work on.
    EXPECT_FALSE(editor().SplitPickedLine());
    Pattern* pattern = AddSquare();
    editor().GetSplitPositions() = {vec2(50, 0)};
    // A valid position is not enough: with no line picked on the shape or in the editor there is
    // nothing to split.
    EXPECT_FALSE(editor().SplitLinesAtPositions(pattern, nullptr, true, false));
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
}

TEST_F(SplitLinesTest, ASplitLeavingThePatternInvalidIsTakenBackWhole)
{
    // An internal line of 0.05 mm fails the check after the split.
    Pattern* pattern = AddSquare();
    QuilvanixTest::AddInner(
        *pattern, new Shape2D(std::vector<vec2>{vec2(50, 50), vec2(50.05f, 50)}, pattern, false, false, false));
    // The pattern is invalid before the split already, so the later failure comes from the
    // internal line and not from the position at 30.
    ASSERT_FALSE(pattern->IsOutlineValid(false, true));
    const auto steps = editor().GetUndoRecordCount();

    EXPECT_FALSE(SplitBottom(pattern, {vec2(30, 0)}));
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    // The step that was taken back must not stay behind as a record.
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(editor().GetSplitPositions().size(), 1u) << "the positions stay for the caller";
}

TEST_F(SplitLinesTest, AnInternalLineSplitsInsideItsPattern)
{
    Pattern* pattern = AddSquare();
    Shape2D* inner = QuilvanixTest::AddInner(
        *pattern, new Shape2D(std::vector<vec2>{vec2(20, 50), vec2(80, 50)}, pattern, false, false, false));
    // The line is picked on the inner shape, and that shape is the one handed to the split, not
    // the pattern around it.
    inner->SetPickedLine(inner->GetLineList()[0]);
    editor().GetSplitPositions() = {vec2(50, 50)};

    ASSERT_TRUE(editor().SplitLinesAtPositions(inner, nullptr, true, false));
    // The open shape has a single line from x 20 to 80, and splitting it at 50 gives two.
    ASSERT_EQ(inner->GetLineList().size(), 2u);
    ExpectAt(inner->GetLineList()[1]->GetStartPoint()->GetPosition2D(), vec2(50, 50));
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    editor().Undo();
    EXPECT_EQ(inner->GetLineList().size(), 1u);
}

TEST_F(SplitLinesTest, ASplitTheClothCannotFollowReportsThatNothingWasSplit)
{
    // The right edge pulled to 0.05 mm: the cloth cannot be rebuilt from the
    // outline, so the step is taken back even without the check.
    Pattern* pattern = AddSquare();
    // Corner 2 is moved by writing to its position directly, so the geometry has to be rebuilt
    // before anything reads it.
    pattern->GetPointList()[2]->GetPosition2D() = vec2(100, 0.05f);
    pattern->RebuildGeometryWithTwins(true, true);
    const auto position = editor().GetCurrentStackPosition();

    EXPECT_FALSE(SplitBottom(pattern, {vec2(30, 0)}, false));
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    // The step is made and then undone, so the undo stack must stand where it stood before the
    // call.
    EXPECT_EQ(editor().GetCurrentStackPosition(), position);
}

namespace {

// The 3D length the property page shows with the line alone selected.
float Measured3D(Pattern* pattern, Line* line)
{
    // The length covers the selected lines, so the other sides are deselected first to keep them
    // out of the sum.
    for (Line* other : pattern->GetLineList())
        other->Deselect();
    line->Select();
    const float length = pattern->GetSelectedLines3DLength(false);
    line->Deselect();
    return length;
}

// A meshed square whose bottom side is split
// into a composite record, so that the pieces are read before the cloth
// remeshes the pattern.
class MeshedSplitTest : public SplitLinesTest {
protected:
    Pattern* MeshedSquare()
    {
        Pattern* pattern = AddSquare();
        // An EXPECT is used because gtest's ASSERT macros return without a value and cannot stand
        // in a function that returns a pointer.
        EXPECT_TRUE(pattern->Remesh(false, false));
        return pattern;
    }

    bool SplitBottomInto(Pattern* pattern, const vec2& position)
    {
        pattern->SetPickedLine(pattern->GetLineList()[0]);
        editor().GetSplitPositions() = {position};
        // With a record passed in, the split goes into that record, and the tests undo it through
        // the record instead of the editor.
        return editor().SplitLinesAtPositions(pattern, &record, true, false);
    }

    // Gtest builds a new fixture object per test, so the record starts empty. Calling editor()
    // here works because the base class is constructed before this member.
    UnReMultipleOperations record{&editor(), QString()};
};

} // namespace

TEST_F(MeshedSplitTest, EachPieceOfAMeshedSideMeasuresItsOwnPartIn3DAndUndoGivesTheSideItsRunBack)
{
    Pattern* pattern = MeshedSquare();
    Line* bottom = pattern->GetLineList()[0];
    // Copied, because the split changes the lines' index lists and the old run is compared again
    // afterwards.
    const std::vector<uint32_t> run = bottom->GetMeshPointIndices();
    // Five points mean a spacing of 25 mm at most, so the 65 mm piece may measure up to about 90
    // and still cannot pass for the old 100.
    ASSERT_GE(run.size(), 5u);
    EXPECT_NEAR(Measured3D(pattern, bottom), 100.0f, 0.01f);

    ASSERT_TRUE(SplitBottomInto(pattern, vec2(35, 0)));

    ASSERT_EQ(pattern->GetLineList().size(), 5u);
    Line* near = pattern->GetLineList()[0];
    Line* far = pattern->GetLineList()[1];
    // Within one mesh spacing of each piece's own length, never the old
    // side's.
    const float spacing = 100.0f / static_cast<float>(run.size() - 1) + 0.01f;
    EXPECT_NEAR(Measured3D(pattern, near), 35.0f, spacing);
    EXPECT_NEAR(Measured3D(pattern, far), 65.0f, spacing);
    // The pieces hold the old run between them, in order.
    std::vector<uint32_t> joined = near->GetMeshPointIndices();
    joined.insert(joined.end(), far->GetMeshPointIndices().begin(), far->GetMeshPointIndices().end());
    // The split point adds no index of its own and no mesh point is held twice, so joining the two
    // lists gives exactly the old run.
    EXPECT_EQ(joined, run);
    // The edge flags run parallel to the point indices, so both lists must be cut at the same
    // place.
    EXPECT_EQ(near->GetMeshEdgeFlags().size(), near->GetMeshPointIndices().size());
    EXPECT_EQ(far->GetMeshEdgeFlags().size(), far->GetMeshPointIndices().size());
    ASSERT_FALSE(near->GetMeshPointRatios().empty());
    // Ratios are relative to the piece, so the last one is 1 even though 35 mm need not fall on a
    // mesh point.
    EXPECT_FLOAT_EQ(near->GetMeshPointRatios().back(), 1.0f);

    record.Undo(&editor());
    ASSERT_EQ(pattern->GetLineList().size(), 4u);
    EXPECT_EQ(pattern->GetLineList()[0]->GetMeshPointIndices(), run);
    EXPECT_NEAR(Measured3D(pattern, pattern->GetLineList()[0]), 100.0f, 0.01f);
    record.Redo(&editor());
    ASSERT_EQ(pattern->GetLineList().size(), 5u);
    EXPECT_NEAR(Measured3D(pattern, pattern->GetLineList()[0]), 35.0f, spacing);
    EXPECT_NEAR(Measured3D(pattern, pattern->GetLineList()[1]), 65.0f, spacing);
}

TEST_F(MeshedSplitTest, PiecesOfASideMovedOffItsMeshHoldNoMeshPointsAndMeasureTheir2DLength)
{
    Pattern* pattern = MeshedSquare();
    Line* bottom = pattern->GetLineList()[0];
    ASSERT_FALSE(bottom->GetMeshPointIndices().empty());
    // The side leaves its mesh points behind: which piece holds which is
    // unknown until the next remesh.
    Point::MoveLinked(bottom->GetEndPoint(), vec2(100, -20), false);
    // The side now runs from (0, 0) to (100, -20), which puts its middle at (50, -10), the place
    // split below.
    pattern->RebuildGeometryWithTwins(true, true);

    ASSERT_TRUE(SplitBottomInto(pattern, vec2(50, -10)));

    ASSERT_EQ(pattern->GetLineList().size(), 5u);
    for (int i = 0; i < 2; ++i) {
        Line* piece = pattern->GetLineList()[i];
        EXPECT_TRUE(piece->GetMeshPointIndices().empty()) << i;
        // With no mesh points to measure along, the length falls back to 2D, about 50.99 mm for
        // each half.
        EXPECT_NEAR(Measured3D(pattern, piece), piece->GetLength(pattern->GetWorldMatrix()), 1e-3f) << i;
    }
}

TEST_F(MeshedSplitTest, TheClothRemeshesTheSplitSideAndEachPieceMeasuresItself)
{
    Pattern* pattern = MeshedSquare();

    // Without a record the cloth follows at once, so the new mesh has points at the split and the
    // tolerance can be 0.5 mm instead of a whole spacing.
    ASSERT_TRUE(SplitBottom(pattern, {vec2(35, 0)}));

    EXPECT_NEAR(Measured3D(pattern, pattern->GetLineList()[0]), 35.0f, 0.5f);
    EXPECT_NEAR(Measured3D(pattern, pattern->GetLineList()[1]), 65.0f, 0.5f);
    editor().Undo();
    EXPECT_NEAR(Measured3D(pattern, pattern->GetLineList()[0]), 100.0f, 0.5f);
}
