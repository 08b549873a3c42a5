// The undo records of line curves, line types, added control points and
// Bezier handle flags.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReAddCubicControlPoint.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveBind.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveLink.h"
#include "Source/PatternEditor/UnRe/UnReChangeLine.h"
#include "Source/PatternEditor/UnRe/UnReChangeLineType.h"

using namespace Quilvane;

namespace {

// A shape of two curved outline lines, each with one control point.
struct CurvedShape {
    // The two lines meet in the shared point b at (40, 0). Both start with type 2 and one control
    // point, so a straightening edit changes type and control points at once.
    CurvedShape()
    {
        Point* a = shape.AppendOutlinePoint(new Point(vec2(0, 0), false));
        Point* b = shape.AppendOutlinePoint(new Point(vec2(40, 0), false));
        Point* c = shape.AppendOutlinePoint(new Point(vec2(40, 40), false));
        lines = {shape.AppendOutlineLine(new Line(a, b, {vec2(20, 10)}, 2, false, ElementOrigin(), ElementOrigin())),
                 shape.AppendOutlineLine(new Line(b, c, {vec2(50, 20)}, 2, false, ElementOrigin(), ElementOrigin()))};
    }

    // Each UndoLine takes its line's state at the moment of this call, so a test has to call it
    // before the edit. The snapshots follow the order of lines.
    UnReChangeLine::Snapshots Snapshots()
    {
        UnReChangeLine::Snapshots snapshots;
        for (Line* line : lines)
            snapshots.push_back(std::make_unique<UndoLine>(line, &shape));
        return snapshots;
    }
    // Copies the pointers, so later comparisons check that the same Point objects came back, not
    // merely points at equal coordinates. The copy also survives changes to the line's own list.
    static std::vector<Point*> PointsOf(const Line* line)
    {
        return {line->GetControlPoints().begin(), line->GetControlPoints().end()};
    }

    Shape2D shape;
    std::vector<Line*> lines;
};

// Looks the element up by id, which lets a test ask about a deleted object without touching its
// memory.
bool Exists(uint32_t id)
{
    return UIDElement::GetInstance()->Find(id) != nullptr;
}

} // namespace

// The edit is made by hand between taking the snapshots and building the record, so the record has
// to pick up the edited state itself when it first undoes.
TEST(LineUndoRecords, LineChangesSwapTypesAndControlPointsBothWays)
{
    CurvedShape fixture;
    const std::vector<Point*> first = CurvedShape::PointsOf(fixture.lines[0]);
    const std::vector<Point*> second = CurvedShape::PointsOf(fixture.lines[1]);
    UnReChangeLine::Snapshots snapshots = fixture.Snapshots();
    // The edit: both lines straight.
    for (Line* line : fixture.lines) {
        // Type 0 is the straight state here. The clear must leave the Point objects alive, because
        // undo is expected to give the same pointers back.
        line->SetTypeOnLinkedLines(0, true);
        line->ClearControlPointsLinked(false);
    }
    UnReChangeLine record(nullptr, std::move(snapshots));
    EXPECT_EQ(record.GetUpdateLevel(), 5);

    // The second round shows that an undo and redo leave the record ready to go again: the type
    // runs 2, 0, 2, 0.
    for (int round = 0; round < 2; ++round) {
        record.Undo(nullptr);
        EXPECT_EQ(fixture.lines[0]->GetType(), 2);
        EXPECT_EQ(CurvedShape::PointsOf(fixture.lines[0]), first);
        EXPECT_EQ(CurvedShape::PointsOf(fixture.lines[1]), second);
        // Undo has to leave the line with curve points too; restoring the type and control points
        // alone would not be enough.
        EXPECT_FALSE(fixture.lines[0]->GetCurvePoints().empty());
        record.Redo(nullptr);
        EXPECT_EQ(fixture.lines[1]->GetType(), 0);
        EXPECT_TRUE(fixture.lines[1]->GetControlPoints().empty());
    }
}

TEST(LineUndoRecords, AddedControlPointsDieWithTheRecordOnlyWhenUndone)
{
    CurvedShape fixture;
    Line* line = fixture.lines[0];
    const std::vector<Point*> before = CurvedShape::PointsOf(line);

    // The command: a snapshot, then a second control point on the line.
    const auto addPoint = [&] {
        // The snapshot comes before SetControlPointsLinked, so it holds one control point while
        // the line ends up with two.
        std::vector<std::unique_ptr<UndoLine>> snapshots;
        snapshots.push_back(std::make_unique<UndoLine>(line, &fixture.shape));
        auto* point = new Point(vec2(30, 5), false);
        // The lists built with false go out of scope with the lambda while the point lives on, so
        // they must not own their entries.
        PointList points(false);
        points.assign(line->GetControlPoints().begin(), line->GetControlPoints().end());
        points.push_back(point);
        line->SetControlPointsLinked(points, false);
        PointList added(false);
        added.push_back(point);
        auto record = std::make_unique<UnReAddCubicControlPoint>(nullptr, added, std::move(snapshots),
                                                                 std::vector<SelectedElement>{},
                                                                 std::vector<SelectedElement>{SelectedElement(point)});
        return std::make_pair(std::move(record), point);
    };

    auto [record, point] = addPoint();
    const std::vector<Point*> after = CurvedShape::PointsOf(line);
    record->Undo(nullptr);
    EXPECT_EQ(CurvedShape::PointsOf(line), before);
    record->Redo(nullptr);
    EXPECT_EQ(CurvedShape::PointsOf(line), after);
    EXPECT_TRUE(point->IsSelected());
    // Undone a second time, so that the record dies in the undone state. The selection list for
    // that side is empty, hence the point is no longer selected.
    record->Undo(nullptr);
    EXPECT_FALSE(point->IsSelected());
    // The id is read before the reset, since the record deletes the point with itself and the
    // pointer dangles afterwards.
    const uint32_t id = point->GetID();
    record.reset();
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(CurvedShape::PointsOf(line), before);

    // A point the line took over is the line's, whatever the record's state.
    auto [adopted, owned] = addPoint();
    line->AdoptControlPoints();
    adopted->Undo(nullptr);
    const uint32_t ownedId = owned->GetID();
    adopted.reset();
    EXPECT_TRUE(Exists(ownedId));
}

// The ownership rule mirrors that of added points: here the record deletes its points if it dies
// done and leaves them alone if it dies undone.
TEST(LineUndoRecords, RemovedPointsOfALineTypeChangeGoOnlyWhenTheRecordDiesDone)
{
    CurvedShape fixture;
    Line* line = fixture.lines[1];
    const auto straighten = [&] {
        UnReChangeLine::Snapshots snapshots;
        snapshots.push_back(std::make_unique<UndoLine>(line, &fixture.shape));
        // A point the line does not own, handed to the record.
        auto* loose = new Point(vec2(1, 1), false);
        PointList removed(false);
        removed.push_back(loose);
        line->SetTypeOnLinkedLines(0, true);
        line->ClearControlPointsLinked(false);
        std::vector<PointList> lists;
        lists.push_back(removed);
        return std::make_pair(std::make_unique<UnReChangeLineType>(nullptr, std::move(snapshots), std::move(lists),
                                                                   QStringLiteral("Straight")),
                              loose->GetID());
    };

    auto [done, doneId] = straighten();
    EXPECT_EQ(done->GetText(), QStringLiteral("Straight"));
    done.reset();
    EXPECT_FALSE(Exists(doneId));

    // The first half left the line at type 0. Without this the next snapshot would hold 0 as well,
    // and the undo below could not return to 2.
    line->SetTypeOnLinkedLines(2, true);
    auto [undone, undoneId] = straighten();
    undone->Undo(nullptr);
    EXPECT_EQ(line->GetType(), 2);
    undone.reset();
    // Neither the line nor the dead record owns the point now, so the test finds it by id and
    // deletes it itself. The assertion stops the test first if it is gone.
    auto* kept = dynamic_cast<Point*>(UIDElement::GetInstance()->Find(undoneId));
    ASSERT_NE(kept, nullptr);
    delete kept;
}

TEST(LineUndoRecords, HandleFlagsToggleFromThePointsFlagAtThatMoment)
{
    Point point(vec2(0, 0), false);
    point.SetHandleShared(true);
    UnReBezierCurveLink link(nullptr, &point);
    EXPECT_TRUE(link.GetFlagValue());
    link.Undo(nullptr);
    EXPECT_FALSE(point.IsHandleShared());
    // Changed by hand in between: redo negates what it finds.
    point.SetHandleShared(true);
    // The flag is true at this moment, so negating gives false. Writing back the value reported
    // above, which was true, would fail here.
    link.Redo(nullptr);
    EXPECT_FALSE(point.IsHandleShared());

    // The bind flag starts false, so undo gives true and redo false. The shared flag must keep its
    // value, as the two records work on separate flags.
    UnReBezierCurveBind bind(nullptr, &point);
    bind.Undo(nullptr);
    EXPECT_TRUE(point.IsHandleBinded());
    bind.Redo(nullptr);
    EXPECT_FALSE(point.IsHandleBinded());
    EXPECT_FALSE(point.IsHandleShared());
}
