// What the point and line menus ask of the pattern editor: each selection
// gives the answers of the commands behind the entries, and asking changes
// neither the garment, the selection, the picks nor the undo stack.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "SquareGarmentTest.h"

using namespace Quilvane;

namespace {

// The answers of every query, in one comparable record.
struct Answers {
    // Every answer starts as false, so Answers{} means that no command is offered, and a test sets
    // only the ones it expects to be true.
    bool snap = false;
    bool deleteCurves = false;
    bool toCurve = false;
    bool toSegment = false;
    bool align = false;
    bool cubic = false;
    bool createDart = false;
    bool editDart = false;
    bool foldDart = false;
    // The return value of GetOverlappingPointActions alone; its four flags are checked apart from
    // this record.
    bool overlapping = false;
    bool attach = false;
    bool cutPoint = false;
    bool cutLine = false;
    bool perpendicularAtPoint = false;
    bool perpendicularAlongLine = false;
    bool intersection = false;
};

// Compares field by field and not as a whole, so that a failure names the query and the remaining
// answers are still checked.
void ExpectAnswers(const Answers& got, const Answers& want)
{
    EXPECT_EQ(got.snap, want.snap) << "snap to inner point";
    EXPECT_EQ(got.deleteCurves, want.deleteCurves) << "delete all curve points";
    EXPECT_EQ(got.toCurve, want.toCurve) << "convert to curve point";
    EXPECT_EQ(got.toSegment, want.toSegment) << "convert to segment point";
    EXPECT_EQ(got.align, want.align) << "align points";
    EXPECT_EQ(got.cubic, want.cubic) << "convert to cubic spline";
    EXPECT_EQ(got.createDart, want.createDart) << "create outline dart";
    EXPECT_EQ(got.editDart, want.editDart) << "edit outline dart";
    EXPECT_EQ(got.foldDart, want.foldDart) << "fold dart";
    EXPECT_EQ(got.overlapping, want.overlapping) << "overlapping points";
    EXPECT_EQ(got.attach, want.attach) << "attach point";
    EXPECT_EQ(got.cutPoint, want.cutPoint) << "cut internal point";
    EXPECT_EQ(got.cutLine, want.cutLine) << "cut internal line";
    EXPECT_EQ(got.perpendicularAtPoint, want.perpendicularAtPoint) << "perpendicular line at the point";
    EXPECT_EQ(got.perpendicularAlongLine, want.perpendicularAlongLine) << "perpendicular line along the line";
    EXPECT_EQ(got.intersection, want.intersection) << "add point at intersection";
}

// What a query could change: the undo stack, the selection bit by bit, the
// current and picked shapes and every shape's picks and points.
struct EditorState {
    size_t undoSteps = 0;
    std::vector<std::string> selection;
    Shape2D* current = nullptr;
    Shape2D* picked = nullptr;
    // Holds addresses and counts side by side. They are only compared, never followed.
    std::vector<const void*> picks;

    // The default comparison covers every member, so a member added here is compared without
    // further work.
    bool operator==(const EditorState&) const = default;
};

// Writes the element's ID, a colon, the point bits, a slash, the line bits, then a slash and the
// bits of each control point group. ID 7 with point bits 0, 1 and line bits 1, 0 begins "7:01/10".
// The slashes keep a bit that moves from one group to the next from giving the same text.
std::string Describe(const SelectedElement& element)
{
    std::string out = std::to_string(element.GetElementID()) + ":";
    for (const bool bit : element.GetPointBits())
        out += bit ? '1' : '0';
    out += '/';
    for (const bool bit : element.GetLineBits())
        out += bit ? '1' : '0';
    for (const SelectedElement::Bits& bits : element.GetControlPointBits()) {
        out += '/';
        for (const bool bit : bits)
            out += bit ? '1' : '0';
    }
    return out;
}

class PointLineQueriesTest : public QuilvanixTest::SquareGarmentTest {
protected:
    // The selection and both shape pointers are cleared while the garment still exists, and the
    // undo group, which was built on the editor, goes before the base class tears down.
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        editor().SetPickedShape(nullptr);
        bezierGroup.reset();
        SquareGarmentTest::TearDown();
    }

    // An open internal line through the world positions, nothing selected.
    Shape2D* AddLine(Pattern* pattern, const std::vector<vec2>& points)
    {
        auto* line = new Shape2D(points, pattern, false, false, true);
        editor().AddInternalShape(pattern, line, false, nullptr);
        Library::GetInstance()->ClearSelection();
        return line;
    }

    // The shape clicked at the point or the line, as the window's pick
    // leaves it.
    void Pick(Shape2D* shape, Point* point, Line* line)
    {
        // Sets the picks on two levels: the shape in the editor, the point and line in the shape.
        // A null point or line wipes that shape's earlier pick, so a second call on the same shape
        // replaces the first; picks on other shapes stay.
        editor().SetPickedShape(shape);
        editor().SetCurrentShape(shape);
        shape->SetPickedPoint(point);
        shape->SetPickedLine(line);
    }

    EditorState State()
    {
        EditorState state;
        state.undoSteps = editor().GetUndoRecordCount();
        // The elements are described in the order the library returns them, so a changed order
        // counts as a change too.
        std::vector<SelectedElement> selected;
        Library::GetInstance()->CollectSelectedElements(selected);
        for (const SelectedElement& element : selected)
            state.selection.push_back(Describe(element));
        state.current = editor().GetCurrentShape();
        state.picked = editor().GetPickedShape();
        for (Shape2D* shape : editor().GetPatterns()) {
            // The outline comes first, then the pattern's internal shapes, so both calls of State
            // visit the shapes in the same order as long as nothing has changed.
            std::vector<Shape2D*> shapes{shape};
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                shapes.insert(shapes.end(), pattern->listInnerShape.begin(), pattern->listInnerShape.end());
            for (Shape2D* each : shapes) {
                state.picks.push_back(each->GetPickedPoint());
                state.picks.push_back(each->GetPickedLine());
                // The counts are stored as pointer values to share one list with the picks. Each
                // shape adds four entries: picked point, picked line, number of points, number of
                // lines.
                state.picks.push_back(reinterpret_cast<const void*>(each->GetPointList().size()));
                state.picks.push_back(reinterpret_cast<const void*>(each->GetLineList().size()));
            }
        }
        return state;
    }

    // Every query asked, with the check that asking changed nothing.
    Answers Ask()
    {
        // The state is taken once before the first query and once after the last, so a failure
        // shows that some query changed the editor but not which one.
        const EditorState before = State();
        Answers a;
        PatternEditor& e = editor();
        a.snap = e.CanSnapToInnerPoint();
        a.deleteCurves = e.CanDeleteAllCurvePoints();
        a.toCurve = e.CanConvertToCurvePoint();
        a.toSegment = e.CanConvertToSegmentPoint();
        a.align = e.CanAlignPoints();
        a.cubic = e.CanConvertToCubicSpline();
        a.createDart = e.CanCreateOutlineDart();
        a.editDart = e.CanEditOutlineDart();
        a.foldDart = e.CanFoldDart();
        // The flags start as true so that a query answering false has to clear them itself; one it
        // left untouched would fail the check below.
        bool flags[4] = {true, true, true, true};
        a.overlapping = e.GetOverlappingPointActions(flags[0], flags[1], flags[2], flags[3]);
        if (!a.overlapping) {
            for (const bool flag : flags)
                EXPECT_FALSE(flag) << "a flag set without overlapping points";
        }
        a.attach = e.CanAttachPoint();
        a.cutPoint = e.CanCutInternalPoint();
        a.cutLine = e.CanCutInternalLine();
        // The argument picks the variant: 1 asks for the line at the point, 0 for the line along
        // the selected line.
        a.perpendicularAtPoint = e.CanAddPerpendicularInternalLine(1);
        a.perpendicularAlongLine = e.CanAddPerpendicularInternalLine(0);
        a.intersection = e.CanAddPointAtIntersection();
        EXPECT_TRUE(State() == before) << "a query changed the editor";
        return a;
    }

    // A member and not a local, so that the group of the Bezier conversion lives until TearDown,
    // past the end of the test body.
    std::unique_ptr<UnReMultipleOperations> bezierGroup;
};

} // namespace

TEST_F(PointLineQueriesTest, NothingSelectedOffersNoCommand)
{
    // The garment has an outline and an internal line, so the queries have shapes to look at and
    // must refuse for want of a selection.
    Pattern* pattern = AddSquare();
    AddLine(pattern, {vec2(20, 50), vec2(50, 50), vec2(80, 50)});
    ExpectAnswers(Ask(), Answers{});
    // Without any garment either.
    editor().ClearEditor();
    editor().ClothItems::DeleteAll();
    ExpectAnswers(Ask(), Answers{});
}

TEST_F(PointLineQueriesTest, ASegmentPointOffersThePointCommandsOfItsCorner)
{
    Pattern* pattern = AddSquare();
    Point* corner = pattern->GetPointList()[1];
    // The corner is both selected in the library and picked in its shape, the two places a click
    // leaves its mark.
    corner->Select();
    Pick(pattern, corner, nullptr);

    Answers want;
    want.toCurve = true;
    want.toSegment = true;
    want.align = true;
    // Any corner between two lines takes a new dart or is a dart's tip.
    want.createDart = true;
    want.editDart = true;
    want.perpendicularAtPoint = true;
    // Answers not set in want must be false, so this also checks that an outline corner offers no
    // internal cut, no attaching and no merge.
    ExpectAnswers(Ask(), want);
}

TEST_F(PointLineQueriesTest, ACurvePointOffersItsConversionsButNoCornerCommand)
{
    Pattern* pattern = AddSquare();
    Line* line = pattern->GetLineList()[0];
    bezierGroup = std::make_unique<UnReMultipleOperations>(&editor(), QString());
    editor().SetCurrentShape(pattern);
    // Asserted because the next steps take the control point at index 1, which a straight line
    // does not have.
    ASSERT_TRUE(editor().ConvertLineToBezier(line, bezierGroup.get()));
    // Leaves the handle below as the only selected element, whatever the conversion selected.
    Library::GetInstance()->ClearSelection();
    Point* handle = line->GetControlPoints()[1];
    handle->Select();
    Pick(pattern, handle, nullptr);

    Answers want;
    // Conversion to a curve point stays false, since the handle is one already, and so do both
    // dart commands, which work on corners.
    want.toSegment = true;
    want.align = true;
    want.cubic = true;
    ExpectAnswers(Ask(), want);

    // The whole curve selected: its curve points can all go.
    line->Select();
    // The handle is still selected along with the line; only the current shape and the picked
    // point are taken away. The query is asked directly, because the other answers do not matter
    // here.
    editor().SetCurrentShape(nullptr);
    pattern->SetPickedPoint(nullptr);
    EXPECT_TRUE(editor().CanDeleteAllCurvePoints());
}

TEST_F(PointLineQueriesTest, OverlappingCornersOfTwoPatternsCanBeAttachedButNotMerged)
{
    Pattern* fixed = AddSquare(0.0f);
    // The second square starts where the first one ends, so corner 1 of the first and corner 0 of
    // the second lie on one spot.
    Pattern* moving = AddSquare(100.0f);
    Point* corner = fixed->GetPointList()[1];
    corner->Select();
    moving->GetPointList()[0]->Select();
    Pick(fixed, corner, nullptr);

    Answers want;
    want.toCurve = true;
    want.toSegment = true;
    want.align = true;
    want.createDart = true;
    want.editDart = true;
    // The only answer that differs from those for a single selected corner. Overlapping stays
    // false although the two corners coincide.
    want.attach = true;
    want.perpendicularAtPoint = true;
    ExpectAnswers(Ask(), want);
}

TEST_F(PointLineQueriesTest, AnInternalLineOffersItsCutIntersectionAndPerpendicular)
{
    Pattern* pattern = AddSquare();
    // Three segments at height 50 run over x = 20 to 40, 40 to 80 and 80 to 90. The upright line
    // added next crosses at x = 65, inside the middle one, which is why that segment offers the
    // intersection.
    Shape2D* line = AddLine(pattern, {vec2(20, 50), vec2(40, 50), vec2(80, 50), vec2(90, 50)});
    AddLine(pattern, {vec2(65, 20), vec2(65, 80)});
    Line* middle = line->GetLineList()[1];
    middle->Select();
    Pick(line, nullptr, middle);

    Answers want;
    // Snapping and merging stay false, because the middle segment touches neither open end of the
    // line.
    want.foldDart = true;
    want.cutLine = true;
    want.perpendicularAlongLine = true;
    want.intersection = true;
    ExpectAnswers(Ask(), want);

    // Its end segment selected instead: the snap to the outline and the
    // merges of its end apply; nothing lies at that end to join.
    Library::GetInstance()->ClearSelection();
    Line* last = line->GetLineList().back();
    last->Select();
    Pick(line, nullptr, last);
    const Answers atEnd = Ask();
    EXPECT_TRUE(atEnd.snap);
    EXPECT_TRUE(atEnd.overlapping);
    // The query may return true and still clear all four flags: the selection holds an open end,
    // but no merge has a partner for it.
    bool flags[4] = {true, true, true, true};
    ASSERT_TRUE(editor().GetOverlappingPointActions(flags[0], flags[1], flags[2], flags[3]));
    for (const bool flag : flags)
        EXPECT_FALSE(flag);
}

TEST_F(PointLineQueriesTest, AnOutlineLineOffersItsLineCommands)
{
    Pattern* pattern = AddSquare();
    Line* line = pattern->GetLineList()[0];
    line->Select();
    Pick(pattern, nullptr, line);

    Answers want;
    // The internal cut stays false because the line belongs to the outline, and the intersection
    // because no other line crosses it.
    want.foldDart = true;
    want.perpendicularAlongLine = true;
    // A selected line aligns its end points; without a picked point the
    // dart commands work at the corner where the outline closes.
    want.align = true;
    want.createDart = true;
    want.editDart = true;
    ExpectAnswers(Ask(), want);
}

TEST_F(PointLineQueriesTest, TheMergeFlagsFollowTheSelectedEndsOfOnePattern)
{
    // Lines 0 and 1 meet end to start; lines 2 and 3 lie apart on one row.
    struct End {
        // Index into the four lines built for each case; last chooses the final point of that
        // line, otherwise its first.
        int line;
        bool last;
    };
    struct Case {
        const char* name;
        std::vector<End> ends;
        // The flags expected from the query: join with a neighbouring end, merge at the average,
        // merge at the picked point.
        bool join;
        bool merge;
        bool toPoint;
    };
    const std::vector<Case> cases = {
        {"one end beside another", {{0, true}}, true, false, false},
        {"two ends apart, the picked one kept", {{2, true}, {3, false}}, false, true, true},
        {"three ends", {{0, true}, {2, true}, {3, false}}, true, false, false},
        {"a lone end", {{2, false}}, false, false, false},
    };
    // The first case selects one end only, and its neighbour is found by position. The third adds
    // another end to the pair of the second case, which switches both merges off and leaves the
    // join.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pattern* pattern = AddSquare();
        const std::vector<Shape2D*> lines = {
            AddLine(pattern, {vec2(10, 10), vec2(30, 10)}), AddLine(pattern, {vec2(30.3f, 10), vec2(50, 10)}),
            AddLine(pattern, {vec2(10, 60), vec2(40, 60)}), AddLine(pattern, {vec2(50, 60), vec2(80, 60)})};
        for (const End& end : c.ends) {
            Shape2D* line = lines[static_cast<size_t>(end.line)];
            Point* point = end.last ? line->GetPointList().back() : line->GetPointList().front();
            point->Select();
        }
        // The first end is the one clicked.
        Shape2D* clicked = lines[static_cast<size_t>(c.ends.front().line)];
        Pick(clicked, c.ends.front().last ? clicked->GetPointList().back() : clicked->GetPointList().front(), nullptr);
        bool mergeToAverage = false;
        bool mergeToPoint = false;
        bool intersectAndMerge = false;
        bool join = false;
        EXPECT_TRUE(editor().GetOverlappingPointActions(mergeToAverage, mergeToPoint, intersectAndMerge, join));
        EXPECT_EQ(join, c.join);
        EXPECT_EQ(mergeToAverage, c.merge);
        EXPECT_EQ(mergeToPoint, c.toPoint);
        // Parallel lines never meet.
        EXPECT_FALSE(intersectAndMerge);

        // The merges themselves agree with their flags.
        const size_t steps = editor().GetUndoRecordCount();
        // Mode 1 merges at the picked point and mode 0 joins neighbouring ends; each may add a
        // record only if its flag was set. The first case goes from 0 to 1 at the second call, the
        // second has 1 after the first call and stays there. No case sets both flags, so the first
        // merge never uses up ends that the second needs.
        editor().MergeInternalLines(1);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps + (c.toPoint ? 1u : 0u));
        editor().MergeInternalLines(0);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps + (c.toPoint ? 1u : 0u) + (c.join ? 1u : 0u));
        // Each case builds its own square at the same place, so the old garment must go, and the
        // selection and shape pointers are cleared before it does.
        Library::GetInstance()->ClearSelection();
        editor().SetCurrentShape(nullptr);
        editor().SetPickedShape(nullptr);
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }
}

TEST_F(PointLineQueriesTest, SelectedEndsInTwoPatternsMergeInNeither)
{
    Pattern* left = AddSquare(0.0f);
    Pattern* right = AddSquare(200.0f);
    // The selected ends lie at x = 90 and x = 210. Two ends apart within one pattern would allow
    // both merges, as the second case of the table above shows; here the ends belong to different
    // patterns.
    Shape2D* a = AddLine(left, {vec2(10, 10), vec2(90, 10)});
    Shape2D* b = AddLine(right, {vec2(210, 10), vec2(290, 10)});
    a->GetPointList().back()->Select();
    b->GetPointList().front()->Select();
    bool flags[4] = {true, true, true, true};
    // The return value is still true, since open ends are selected. Only the flags, which start as
    // true and must all be cleared, say that no merge is possible.
    EXPECT_TRUE(editor().GetOverlappingPointActions(flags[0], flags[1], flags[2], flags[3]));
    for (const bool flag : flags)
        EXPECT_FALSE(flag);
}
