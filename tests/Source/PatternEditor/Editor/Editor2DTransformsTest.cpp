// The transform box of the 2D editor: the kinds of its handles, and finished
// moves, turns and scalings of the selection recorded for undo.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReRotation.h"
#include "Source/PatternEditor/UnRe/UnReScaling.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// A pattern editor over a 2D view, with patterns it shows.
class Editor2DTransformsTest : public QuilvanixTest::PatternMeshTest {
protected:
    // The window is attached to the frame before the editor is built, so the editor has a 2D view
    // from its first call on.
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        frame.Set2DWindowHost(&window);
        editor = std::make_unique<PatternEditor>();
    }
    void TearDown() override
    {
        // The editor's own list holds only raw pointers, so the fixture frees the patterns itself,
        // and does so while the editor they are children of still exists.
        patterns.clear();
        editor.reset();
    }

    // The fixture owns the pattern and the editor merely refers to it. It has to enter both the
    // pattern list and the child tree. The returned pointer stays valid when more patterns are
    // added, since the vector moves only the owning pointers.
    Pattern* AddPattern(float x0, float y0, float x1, float y1)
    {
        patterns.push_back(std::make_unique<Pattern>(Rect(x0, y0, x1, y1)));
        Pattern* pattern = patterns.back().get();
        editor->GetPatterns().push_back(pattern);
        editor->AddChild(pattern);
        pattern->RefreshBounds(true, false);
        return pattern;
    }

    RecordingMainFrame frame;
    Fake2DWindow window;
    std::unique_ptr<PatternEditor> editor;
    std::vector<std::unique_ptr<Pattern>> patterns;
};

// Points are taken through the world matrix, so the result is the same whether a transform rewrote
// the points or only the matrix. The matrix is stored by columns: entries 6 and 7 are the shift,
// so a shift of (10, -5) takes (0, 0) to (10, -5).
std::vector<vec2> WorldOutline(const Shape2D& shape)
{
    std::vector<vec2> out;
    const mat3 world = shape.GetWorldMatrix();
    for (const Point* point : shape.GetPointList()) {
        const vec2 p = point->GetPosition2D();
        out.emplace_back(world[0] * p.x + world[3] * p.y + world[6], world[1] * p.x + world[4] * p.y + world[7]);
    }
    return out;
}

void ExpectSamePoints(const std::vector<vec2>& actual, const std::vector<vec2>& expected, const char* what)
{
    // A failed size check leaves only this helper, not the calling test, but it keeps the loop
    // from reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << what << " " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << what << " " << i;
    }
}

struct FlatMesh {
    std::vector<vec2> vertices;
    std::vector<uint32_t> triangles;
};

// The arrays are copied, so a state captured before a transform is not changed by later meshing of
// the pattern.
FlatMesh MeshOf(const Pattern& pattern)
{
    return {pattern.baRest, pattern.baTri};
}

void ExpectSameMesh(const FlatMesh& actual, const FlatMesh& expected, const char* what)
{
    // Triangle indices must match exactly while vertices get a small tolerance: the same mesh has
    // to come back, not merely one that covers the same outline.
    EXPECT_EQ(actual.triangles, expected.triangles) << what;
    ExpectSamePoints(actual.vertices, expected.vertices, what);
}

// The meaning of the value depends on the kind it is used with: a move repeats the offset in it, a
// turn has the angle in degrees in x, a scaling has the factors in x and y.
ShapePointLine Entry(Shape2D* shape, const vec2& offset, const vec3& value, const vec2& pivot)
{
    ShapePointLine entry(shape, 0);
    entry.offset = offset;
    entry.transformValue = value;
    entry.pivot = pivot;
    return entry;
}

} // namespace

TEST_F(Editor2DTransformsTest, HandlesGiveTheirTransformKinds)
{
    struct Row {
        int handle;
        int kind;
        int pointAndLineKind;
    };
    // Handle 8 is the only row whose kind depends on the point-and-line switch, 1 without it and
    // 12 with it. Both -1, for no handle, and 10 give kind 0.
    const Row rows[] = {{-1, 0, 0}, {0, 2, 2}, {1, 8, 8}, {2, 3, 3},  {3, 7, 7},   {4, 5, 5},
                        {5, 9, 9},  {6, 4, 4}, {7, 6, 6}, {8, 1, 12}, {9, 11, 11}, {10, 0, 0}};
    for (const Row& row : rows) {
        editor->GetSelectionBox().SetHoverHandle(row.handle);
        editor->SetTransformPointAndLine(false);
        EXPECT_EQ(editor->GetHoveredTransformKind(), row.kind) << "handle " << row.handle;
        editor->SetTransformPointAndLine(true);
        EXPECT_EQ(editor->GetHoveredTransformKind(), row.pointAndLineKind) << "handle " << row.handle;
    }

    // The active handle is the one taken at the press.
    BoundingRectangle& box = editor->GetSelectionBox();
    box.SetCorners(vec2(0, 0), vec2(100, 100));
    // Point A is moved well away from the places picked below, so that it cannot be what those
    // picks hit.
    box.SetPointA(vec2(500, 500));
    editor->SetTransformPointAndLine(false);
    // The handles lie outside the box: this position is 20 beyond the corner (100, 100) in both
    // directions. A pick also stores the handle, which the next line turns into kind 5 as in the
    // table.
    ASSERT_EQ(box.PickHandle(vec2(120, 120), 1.0f), 4);
    EXPECT_EQ(editor->GetHandleTransformKind(), 5);
    ASSERT_EQ(box.PickHandle(vec2(50, 150), 1.0f), BoundingRectangle::kRotationHandle);
    EXPECT_EQ(editor->GetHandleTransformKind(), 1);
    // A miss must replace the handle stored by the pick before it, or the kind would still be that
    // of a turn.
    ASSERT_EQ(box.PickHandle(vec2(300, 300), 1.0f), -1);
    EXPECT_EQ(editor->GetHandleTransformKind(), 0);
}

// What the command adds to its composite: one move record for all entries,
// nothing for the pivot handle, and in the point-and-line turn a record for
// the whole shapes and one for the moved points, the unselected shape in
// neither.
TEST_F(Editor2DTransformsTest, FinishedTransformsRecordIntoTheComposite)
{
    Pattern* first = AddPattern(0, 0, 100, 100);
    Pattern* second = AddPattern(200, 0, 300, 100);
    first->Select();
    second->Select();

    const std::vector<vec2> firstAtStart = WorldOutline(*first);
    const std::vector<vec2> secondAtStart = WorldOutline(*second);
    // On its own the command pushes its composite, or nothing at all.
    std::vector<ShapePointLine> nothing{Entry(first, vec2(5, 5), vec3(5, 5, 0), vec2(0, 0))};
    editor->TransformShapesWithUndo(11, nothing, false, nullptr);
    EXPECT_EQ(editor->GetUndoRecordCount(), 0);
    ExpectSamePoints(WorldOutline(*first), firstAtStart, "kind 11 moves nothing");

    std::vector<ShapePointLine> moves{Entry(first, vec2(10, -5), vec3(10, -5, 0), vec2(0, 0)),
                                      Entry(second, vec2(10, -5), vec3(10, -5, 0), vec2(0, 0))};
    editor->TransformShapesWithUndo(0, moves, false, nullptr);
    ASSERT_EQ(editor->GetUndoRecordCount(), 1);
    // The push wraps the command's composite in the history step.
    const auto* step = dynamic_cast<const UnReMultipleOperations*>(editor->GetUndoRecord(0));
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->Count(), 1);
    const auto* pushed = dynamic_cast<const UnReMultipleOperations*>(step->GetChild(0));
    ASSERT_NE(pushed, nullptr);
    ASSERT_EQ(pushed->Count(), 1);
    const auto* translation = dynamic_cast<const UnReTranslation*>(pushed->GetChild(0));
    ASSERT_NE(translation, nullptr);
    // Both entries share one translation record, with a snapshot for each shape, so that one undo
    // moves the two back together.
    EXPECT_EQ(translation->GetSnapshots().size(), 2u);

    // Into a given composite the command adds and pushes nothing.
    UnReMultipleOperations composite(editor.get(), QStringLiteral("Transform"));
    editor->TransformShapesWithUndo(11, nothing, false, &composite);
    EXPECT_EQ(composite.Count(), 0);
    // The second pattern is expected at the place the pushed move gave it, for instance (200, 0)
    // at (210, -5); the kind 11 call in between must not have added to that.
    std::vector<vec2> secondMoved = secondAtStart;
    for (vec2& p : secondMoved)
        p = vec2(p.x + 10, p.y - 5);
    ExpectSamePoints(WorldOutline(*second), secondMoved, "moved");

    // Point-and-line turn: the first pattern whole, one corner of the second,
    // a third not selected.
    Pattern* third = AddPattern(400, 0, 500, 100);
    // The second pattern is no longer selected as a whole but by one corner, which sends it down
    // the point branch of the command while the first takes the whole-shape branch.
    second->Deselect();
    second->GetPointList()[0]->Select();
    editor->SetTransformPointAndLine(true);
    const std::vector<vec2> thirdBefore = WorldOutline(*third);
    const std::vector<vec2> secondBefore = WorldOutline(*second);
    const std::vector<vec2> firstBeforeTurn = WorldOutline(*first);
    const vec2 pivot(200, -5);
    PointList corner(false);
    corner.push_back(second->GetPointList()[0]);
    // This entry names a corner and no lines, so it stands for part of the shape; its value and
    // pivot are set by hand because the helper builds entries for whole shapes only.
    ShapePointLine partial(second, corner, PointList(false), 0);
    partial.transformValue = vec3(90, 0, 0);
    partial.pivot = pivot;
    // The third pattern gets the same turn as the first, so only its missing selection can keep it
    // in place and out of the records.
    std::vector<ShapePointLine> turns{Entry(first, vec2(0, 0), vec3(90, 0, 0), pivot), partial,
                                      Entry(third, vec2(0, 0), vec3(90, 0, 0), pivot)};
    editor->TransformShapesWithUndo(12, turns, false, &composite);
    // The count is still the one from the earlier move, because the turn went into the given
    // composite.
    EXPECT_EQ(editor->GetUndoRecordCount(), 1);
    ASSERT_EQ(composite.Count(), 2);
    const auto* rotation = dynamic_cast<const UnReRotation*>(composite.GetChild(0));
    // Moved points are recorded as a translation even though the command was a turn, and that
    // record follows the one for whole shapes.
    const auto* pointMove = dynamic_cast<const UnReTranslation*>(composite.GetChild(1));
    ASSERT_NE(rotation, nullptr);
    ASSERT_NE(pointMove, nullptr);
    ASSERT_EQ(rotation->GetSnapshots().size(), 1u);
    EXPECT_EQ(rotation->GetSnapshots()[0].shape, first);
    ASSERT_EQ(pointMove->GetSnapshots().size(), 1u);
    EXPECT_EQ(pointMove->GetSnapshots()[0].shape, second);
    ExpectSamePoints(WorldOutline(*third), thirdBefore, "not selected");
    // A quarter turn about the pivot: the selected corner of the second
    // pattern alone, every corner of the first.
    const auto turned = [&pivot](const vec2& p) { return vec2(pivot.x - (p.y - pivot.y), pivot.y + (p.x - pivot.x)); };
    std::vector<vec2> secondExpected = secondBefore;
    secondExpected[0] = turned(secondBefore[0]);
    ExpectSamePoints(WorldOutline(*second), secondExpected, "turned corner");
    std::vector<vec2> firstExpected = firstBeforeTurn;
    for (vec2& p : firstExpected)
        p = turned(p);
    ExpectSamePoints(WorldOutline(*first), firstExpected, "turned pattern");
}

// Undoing and redoing a finished move or scaling of a meshed pattern puts
// its outline and its flat mesh back as they were in each state.
TEST_F(Editor2DTransformsTest, UndoAndRedoRestoreTheOutlineAndTheFlatMesh)
{
    struct Row {
        const char* what;
        int kind;
        vec2 offset;
        vec3 value;
    };
    // The move shifts by (30, -20). The scaling works about the origin, so the 100 by 50 outline
    // becomes 200 by 75.
    const Row rows[] = {{"move", 0, vec2(30, -20), vec3(30, -20, 0)}, {"scaling", 2, vec2(0, 0), vec3(2.0f, 1.5f, 0)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pattern* pattern = AddPattern(0, 0, 100, 50);
        pattern->SetEdgeLength(20.0f);
        // The pattern is meshed before the transform, so that there is a flat mesh for undo to
        // bring back.
        ASSERT_TRUE(pattern->Remesh(false, false));
        pattern->Select();
        const std::vector<vec2> outlineBefore = WorldOutline(*pattern);
        const FlatMesh meshBefore = MeshOf(*pattern);

        std::vector<ShapePointLine> entries{Entry(pattern, row.offset, row.value, vec2(0, 0))};
        // The count is compared with its value at the start of the row, since the records of the
        // previous row are still on the stack.
        const int64_t records = editor->GetUndoRecordCount();
        editor->TransformShapesWithUndo(row.kind, entries, false, nullptr);
        ASSERT_EQ(editor->GetUndoRecordCount(), records + 1);
        // A scaled pattern is meshed anew when the cloth catches up.
        if (row.kind != 0)
            ASSERT_TRUE(pattern->Remesh(false, false));
        const std::vector<vec2> outlineAfter = WorldOutline(*pattern);
        const FlatMesh meshAfter = MeshOf(*pattern);
        // Guards against a transform that did nothing, which would let all the comparisons below
        // pass. Under the scaling a corner at x 0 would stay there, so the check needs one from
        // the right-hand side.
        ASSERT_NE(outlineAfter[2].x, outlineBefore[2].x);

        // The second round shows that a redo leaves the record able to undo again, and that no
        // error builds up from one pass to the next.
        for (int round = 0; round < 2; ++round) {
            editor->Undo();
            ExpectSamePoints(WorldOutline(*pattern), outlineBefore, "undone outline");
            ExpectSameMesh(MeshOf(*pattern), meshBefore, "undone mesh");
            editor->Redo();
            ExpectSamePoints(WorldOutline(*pattern), outlineAfter, "redone outline");
            ExpectSameMesh(MeshOf(*pattern), meshAfter, "redone mesh");
        }
        // Rows share the editor, so this pattern must be deselected before the next row selects
        // its own.
        pattern->Deselect();
    }
}

TEST_F(Editor2DTransformsTest, TheBoxActsOnSelectedPatternsInItsModes)
{
    Pattern* pattern = AddPattern(0, 0, 100, 100);
    window.SetMode(21);
    EXPECT_FALSE(editor->IsTransformBoxActive());
    pattern->Select();
    EXPECT_TRUE(editor->IsTransformBoxActive());
    // In mode 9 a selected pattern alone does not bring up the box; the point-and-line switch has
    // to be on as well.
    window.SetMode(9);
    EXPECT_FALSE(editor->IsTransformBoxActive());
    editor->SetTransformPointAndLine(true);
    EXPECT_TRUE(editor->IsTransformBoxActive());
    pattern->Deselect();
}

// While the box is dragged each step starts again from the shape that a
// selected shape stands for: two quarter turns of the drag leave one.
TEST_F(Editor2DTransformsTest, ADragStartsEachStepFromTheShapeItStandsFor)
{
    Pattern* original = AddPattern(0, 0, 100, 100);
    Pattern* moving = AddPattern(0, 0, 100, 100);
    // The link by ID is what makes the second pattern stand for the first. Both start at the same
    // place, so one start outline serves for the two.
    moving->SetLinkID(original->GetID());
    original->Select();
    moving->Select();
    // Only the linked pattern enters the transform selection, so the original is selected too but
    // must not move.
    editor->GetTransformSelection().push_back(moving);
    editor->SetSelectionBoxPivot(vec2(0, 0));
    const std::vector<vec2> start = WorldOutline(*original);

    editor->ApplyTransformToSelection(1, 0, vec3(90, 0, 0));
    // The same value is given again, as a drag reports its total and not its increment. If steps
    // added up, a corner at (100, 0) would end at (-100, 0) instead of (0, 100).
    editor->ApplyTransformToSelection(1, 0, vec3(90, 0, 0));
    std::vector<vec2> turned = start;
    for (vec2& p : turned)
        p = vec2(-p.y, p.x);
    ExpectSamePoints(WorldOutline(*moving), turned, "one quarter turn");
    ExpectSamePoints(WorldOutline(*original), start, "the original stays");

    // A move starts from the original as well.
    editor->ApplyTransformToSelection(0, 0, vec3(30, 0, 0));
    std::vector<vec2> moved = start;
    for (vec2& p : moved)
        p.x += 30;
    ExpectSamePoints(WorldOutline(*moving), moved, "moved from the original");
    editor->ClearTransformSelection();
    original->Deselect();
    moving->Deselect();
}
