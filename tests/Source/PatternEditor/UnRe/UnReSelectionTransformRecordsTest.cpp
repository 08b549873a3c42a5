// The undo records of the selection's move and turn, and of merged outline
// lines.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/UnRe/UnReMergeLine.h"
#include "Source/PatternEditor/UnRe/UnReRotation.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Patterns take the library's fabric when they are made.
class SelectionTransformRecords : public WithFabric {};
// A fixture of its own, so the merge tests run as a separate suite with the same fabric set up.
class MergeLineRecord : public WithFabric {};

// Compares the nine elements one by one with the float tolerance, so a failure names each element
// that is off instead of only the whole matrix.
void ExpectMatrix(const mat3& actual, const mat3& expected)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "element " << i;
}

// Copies the coordinates, not the points. The points are moved in place, so a list of pointers
// would show the new places instead of the old ones.
std::vector<vec2> Positions(const Shape2D& shape)
{
    std::vector<vec2> out;
    for (const Point* point : shape.GetPointList())
        out.push_back(point->GetPosition2D());
    return out;
}

void ExpectPositions(const std::vector<vec2>& actual, const std::vector<vec2>& expected)
{
    // The sizes are asserted first because the loop reads both lists by the same index. A failed
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "point " << i;
    }
}

// Copies the pointers into a plain vector that can be compared with == and that keeps its content
// when the outline's list changes later. It does not own the items.
template <typename T>
std::vector<T*> Items(const SuperVector<T*>& list)
{
    return std::vector<T*>(list.begin(), list.end());
}

} // namespace

TEST_F(SelectionTransformRecords, MovedPointsAndAMovedWholePatternGoBackExactlyAndAgain)
{
    // Two points of a square moved, and a whole pattern moved.
    auto square = MakePolygon(Square(0, 0, 10));
    PointList moved(false);
    moved.push_back(square->GetPointList()[1]);
    moved.push_back(square->GetPointList()[2]);
    // Both snapshots are taken before anything moves. The record is built after the move and has
    // no other source for the old places, so a snapshot taken later would make the undo go
    // nowhere.
    ShapePointLine partly(square.get(), moved, PointList(false), 0);
    auto pattern = MakeEdgePattern({0, 100});
    ShapePointLine whole(pattern.get(), 0);
    // This flag makes the record treat the pattern as one rigid piece and put back its matrix.
    // Without it the entry would not get the low update level checked below.
    whole.entirelySelected = true;

    const std::vector<vec2> before = Positions(*square);
    const mat3 patternBefore = pattern->GetWorldMatrix();
    for (Point* point : moved)
        Point::TranslateLinked(point, vec2(5, 2), false);
    pattern->TranslateWithTwins(vec2(30, -4));
    const std::vector<vec2> after = Positions(*square);
    const mat3 patternAfter = pattern->GetWorldMatrix();

    // The level follows the entries: a rigid pattern alone gives 1, no entry gives 0, and a rigid
    // pattern together with moved points gives 5, the higher of the two.
    UnReTranslation wholeOnly(nullptr, {whole});
    EXPECT_EQ(wholeOnly.GetUpdateLevel(), 1);
    EXPECT_EQ(UnReTranslation(nullptr, {}).GetUpdateLevel(), 0);

    UnReTranslation move(nullptr, {partly, whole});
    EXPECT_EQ(move.GetUpdateLevel(), 5);
    // The second round starts from the state the first redo left, so it fails if the record loses
    // either state while going back and forth.
    for (int round = 0; round < 2; ++round) {
        move.Undo(nullptr);
        ExpectPositions(Positions(*square), before);
        ExpectMatrix(pattern->GetWorldMatrix(), patternBefore);
        move.Redo(nullptr);
        ExpectPositions(Positions(*square), after);
        ExpectMatrix(pattern->GetWorldMatrix(), patternAfter);
    }
    // The points are the same objects, only their places change.
    EXPECT_EQ(square->GetPointList()[1], moved[0]);
}

TEST_F(SelectionTransformRecords, RigidPatternsAreMarkedAtOneAndPointwiseShapesAtFive)
{
    auto rigid = MakeEdgePattern({0, 100});
    auto alsoRigid = MakeEdgePattern({0, 50});
    auto square = MakePolygon(Square(0, 0, 10));
    ShapePointLine whole(rigid.get(), 0);
    whole.entirelySelected = true;
    ShapePointLine secondWhole(alsoRigid.get(), 0);
    secondWhole.entirelySelected = true;
    PointList moved(false);
    moved.push_back(square->GetPointList()[1]);
    ShapePointLine partly(square.get(), moved, PointList(false), 0);

    // The after-update returns the record's level and also marks the patterns, each of the two and
    // not just the first.
    UnReTranslation rigidOnly(nullptr, {whole, secondWhole});
    EXPECT_EQ(rigidOnly.PostUpdate(), 1);
    EXPECT_EQ(rigid->GetUpdateLevel(), 1);
    EXPECT_EQ(alsoRigid->GetUpdateLevel(), 1);

    // The record as a whole is at 5 because of the square's moved point, yet each shape is marked
    // at its own level: the rigid pattern stays at 1 and is not raised to 5.
    UnReTranslation mixed(nullptr, {whole, partly});
    EXPECT_EQ(mixed.GetUpdateLevel(), 5);
    EXPECT_EQ(mixed.PostUpdate(), 5);
    EXPECT_EQ(square->GetUpdateLevel(), 5);
    EXPECT_EQ(rigid->GetUpdateLevel(), 1);
}

// A point moved on a pattern changes how the seam's length spreads over its
// lines: the seam's puckerings are laid again on the group's stretch they
// cover, on undo and on redo; a rigidly moved pattern refits nothing.
TEST_F(SelectionTransformRecords, MovedPointsRefitTheSeamPuckerings)
{
    LibraryPatternEditor library;
    PuckeringProperty style;
    // Side 0: two bottom lines of 50 mm; the puckering covers the first half
    // of the seam, the first line.
    SewnEdges seam({0, 50, 100}, 2, {0, 100}, 1);
    auto* puckering = new SeamLineStitchPair();
    puckering->SetStitchType(8);
    puckering->Attach(seam.group.get(), 0.0f, 0.5f, false);
    puckering->SetPuckeringStyle(&style);
    seam.group->AddStitchPair(puckering, 8, false);
    library.editor.GetSeamLinePairGroups().push_back(seam.group.get());
    // Adds up the stitches on side 0, so the covered length can be checked without knowing over
    // how many lines it is spread.
    const auto laidLength = [&] {
        float length = 0.0f;
        for (SeamLineStitch* stitch : puckering->GetStitches(0))
            length += stitch->GetLength(false);
        return length;
    };
    // The range from 0 to 0.5 of a 100 mm seam is 50 mm.
    ASSERT_NEAR(laidLength(), 50.0f, 0.01f);

    // The end of the second line moves from x 100 to x 60: the seam is 60 mm
    // long, its first half 30 mm.
    Point* end = seam.a->GetPointList()[2];
    PointList moved(false);
    moved.push_back(end);
    ShapePointLine partly(seam.a.get(), moved, PointList(false), 0);
    Point::TranslateLinked(end, vec2(-40, 0), false);
    seam.a->RebuildGeometryWithTwins(true, true);
    // Moving the point and rebuilding the outline leave the puckering at 50 mm, although half of
    // the seam is now 30 mm. A later change of this length therefore comes from the record.
    ASSERT_NEAR(laidLength(), 50.0f, 0.01f);

    ShapePointLine rigid(seam.b.get(), 0);
    rigid.entirelySelected = true;
    // The snapshot of the other side was taken where it still stands, so this undo moves nothing.
    // Had it refitted the seam all the same, the length would already have dropped to 30 mm.
    UnReTranslation rigidOnly(nullptr, {rigid});
    rigidOnly.Undo(nullptr);
    EXPECT_NEAR(laidLength(), 50.0f, 0.01f);

    UnReTranslation move(nullptr, {partly});
    // The undo takes the end back to x 100, so half of the seam is 50 mm again. The redo brings it
    // to x 60, and half of 60 mm is 30 mm.
    move.Undo(nullptr);
    EXPECT_NEAR(laidLength(), 50.0f, 0.01f);
    move.Redo(nullptr);
    EXPECT_NEAR(laidLength(), 30.0f, 0.01f);
    EXPECT_EQ(puckering->GetPuckeringStyle(), &style);
    // The editor's list holds a bare pointer to a group that belongs to the seam. The seam is
    // destroyed before the library, so the list is emptied while the group still exists.
    library.editor.GetSeamLinePairGroups().clear();
    seam.group->ClearStitchPairLists();
}

TEST_F(SelectionTransformRecords, TurnedShapesExchangeTheirMatricesEitherWay)
{
    auto pattern = MakeEdgePattern({0, 100});
    auto square = MakePolygon(Square(0, 0, 10));
    // Taken before the turn, because the record gets the old matrices from these snapshots.
    const ShapePointLine patternSnapshot(pattern.get(), 0);
    const ShapePointLine squareSnapshot(square.get(), 0);
    const mat3 patternBefore = pattern->GetWorldMatrix();
    const mat3 squareBefore = square->GetWorldMatrix();
    pattern->RotateAboutPoint(40.0f, vec2(10, 10));
    square->RotateAboutPoint(40.0f, vec2(10, 10));
    const mat3 patternAfter = pattern->GetWorldMatrix();

    // A turned pattern alone gives level 2. With the plain square beside it the record rises to 5.
    EXPECT_EQ(UnReRotation(nullptr, {patternSnapshot}).GetUpdateLevel(), 2);
    UnReRotation turn(nullptr, {patternSnapshot, squareSnapshot});
    EXPECT_EQ(turn.GetUpdateLevel(), 5);
    turn.Undo(nullptr);
    ExpectMatrix(pattern->GetWorldMatrix(), patternBefore);
    ExpectMatrix(square->GetWorldMatrix(), squareBefore);
    turn.Redo(nullptr);
    ExpectMatrix(pattern->GetWorldMatrix(), patternAfter);
}

namespace {

// The first two bottom lines of a merged into one, with both seam lines on
// them moved onto the merged line, as the merge command leaves it.
struct MergedEdge {
    // Does the merge by hand in the order the record relies on: keep the old outline, replace the
    // lines, move the seam ends while noting where they were, then build the record from all of
    // it.
    MergedEdge()
    {
        Pattern& pattern = *seam.a;
        oldPoints = Items(pattern.GetPointList());
        oldLines = Items(pattern.GetLineList());
        first = seam.group->GetSideLines(0)[0];
        second = seam.group->GetSideLines(0)[1];

        // Must be made before the lists are changed, since the undo brings the old outline back
        // from it.
        auto snapshot = std::make_unique<UndoShapePointLine>(&pattern);
        // The merged line reuses the outer end points of the two old lines. Only the point between
        // them, at index 1, drops out of the outline below.
        merged = new Line(oldPoints[0], oldPoints[2], false, ElementOrigin());
        LineList& lines = pattern.GetLineList();
        lines.erase(lines.begin(), lines.begin() + 2);
        lines.insert(lines.begin(), merged);
        PointList& points = pattern.GetPointList();
        points.erase(points.begin() + 1);
        pattern.SyncOwningCopies();
        pattern.RebuildGeometryWithTwins(true, true);

        std::vector<UnReMergeLine::Reattachment> entries;
        // Moves one end of a seam line onto the merged line. The old line and ratio are read into
        // the entry first; after the setters they could no longer be found.
        const auto reattach = [&](ParametricLine* line, bool atStart, float ratio) {
            UnReMergeLine::Reattachment entry;
            entry.parametricLine = line;
            entry.group = seam.group.get();
            entry.atStart = atStart;
            entry.line = atStart ? line->GetStartLine() : line->GetEndLine();
            entry.ratio = atStart ? line->GetStartRatio() : line->GetEndRatio();
            entries.push_back(entry);
            if (atStart) {
                line->SetStartLine(merged);
                line->SetStartRatio(ratio);
            } else {
                line->SetEndLine(merged);
                line->SetEndRatio(ratio);
            }
        };
        // The joint at x 50 is the middle of the merged 100 mm line. The first seam line therefore
        // covers 0 to 0.5 of it and the second 0.5 to 1, where each used to cover 0 to 1 of its
        // own line.
        reattach(first, true, 0.0f);
        reattach(first, false, 0.5f);
        reattach(second, true, 0.5f);
        reattach(second, false, 1.0f);

        UnReMergeLine::Snapshots snapshots;
        snapshots.push_back(std::move(snapshot));
        // The record's lists run parallel, with one entry for each shape. The merge adds no point,
        // so the single entry here stays null.
        std::vector<std::unique_ptr<PointList>> newPoints(1);
        std::vector<std::unique_ptr<LineList>> newLines;
        newLines.push_back(std::make_unique<LineList>(true));
        newLines.back()->push_back(merged);
        record = std::make_unique<UnReMergeLine>(nullptr, std::vector<Shape2D*>{&pattern}, std::move(snapshots),
                                                 std::move(newPoints), std::move(newLines),
                                                 std::vector<std::vector<UnReMergeLine::Reattachment>>{entries},
                                                 std::vector<SelectedElement>{}, std::vector<SelectedElement>{});
    }

    // Declared first because the constructor's body works on it. Members are destroyed in reverse
    // order, so the record goes before the patterns and the seam it refers to.
    SewnEdges seam{{0, 50, 100}, 2, {0, 100}, 1};
    std::vector<Point*> oldPoints;
    std::vector<Line*> oldLines;
    ParametricLine* first = nullptr;
    ParametricLine* second = nullptr;
    Line* merged = nullptr;
    std::unique_ptr<UnReMergeLine> record;
};

} // namespace

TEST_F(MergeLineRecord, UndoSplitsTheLineBackWithItsSeamsAndRedoMergesAgain)
{
    MergedEdge edge;
    Pattern& pattern = *edge.seam.a;
    const std::vector<Line*> mergedLines = Items(pattern.GetLineList());
    const std::vector<Point*> mergedPoints = Items(pattern.GetPointList());
    EXPECT_EQ(edge.record->GetUpdateLevel(), 5);

    edge.record->Undo(nullptr);
    EXPECT_EQ(Items(pattern.GetLineList()), edge.oldLines);
    EXPECT_EQ(Items(pattern.GetPointList()), edge.oldPoints);
    // Both ends of the first seam line return to the first old line, where the end ratio is 1
    // again instead of 0.5. The second seam line starts at 0 of its own line.
    EXPECT_EQ(edge.first->GetStartLine(), edge.oldLines[0]);
    EXPECT_EQ(edge.first->GetEndLine(), edge.oldLines[0]);
    EXPECT_FLOAT_EQ(edge.first->GetEndRatio(), 1.0f);
    EXPECT_EQ(edge.second->GetStartLine(), edge.oldLines[1]);
    EXPECT_FLOAT_EQ(edge.second->GetStartRatio(), 0.0f);
    EXPECT_FALSE(edge.seam.group->GetBuiltPairs().empty());

    edge.record->Redo(nullptr);
    EXPECT_EQ(Items(pattern.GetLineList()), mergedLines);
    EXPECT_EQ(Items(pattern.GetPointList()), mergedPoints);
    // The redo uses the same merged line object as before, not a new one, and the joint is at 0.5
    // of it again.
    EXPECT_EQ(edge.second->GetStartLine(), edge.merged);
    EXPECT_FLOAT_EQ(edge.second->GetStartRatio(), 0.5f);
    EXPECT_EQ(edge.first->GetEndLine(), edge.merged);
}

// Whichever state the record dies in, the outline keeps what it shows and
// the record frees the rest once (the sanitizer run checks both).
TEST_F(MergeLineRecord, DiesDoneOrUndoneWithoutTouchingTheOutline)
{
    // The record has different lines left over in each state: the two old ones while the merge
    // stands, and the merged one after an undo.
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "undone" : "done");
        MergedEdge edge;
        if (undone)
            edge.record->Undo(nullptr);
        edge.record.reset();
        const LineList& lines = edge.seam.a->GetLineList();
        // The merge turned two lines into one, so the outline is one line shorter unless it was
        // undone.
        EXPECT_EQ(lines.size(), undone ? edge.oldLines.size() : edge.oldLines.size() - 1);
        EXPECT_EQ(lines[0], undone ? edge.oldLines[0] : edge.merged);
        // Reads through the first line after the record is gone, which would touch freed memory if
        // the record had deleted a line still in the outline. Both the old first line and the
        // merged one start at old point 0.
        EXPECT_EQ(lines[0]->GetStartPoint(), edge.oldPoints[0]);
    }
}
