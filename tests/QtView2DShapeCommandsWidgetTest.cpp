// The 2D window's shape editing commands: turning and mirroring the
// selection as one undo step, a mirrored symmetric pair, the drawing order,
// deleting by play mode and the commands without a pattern editor.
#include <cmath>
#include <memory>
#include <vector>

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using Slot = void (QtView2D::*)();

// Applies the pattern's 3 x 3 matrix to a local corner by hand. The nine values are stored column
// by column, so m[6] and m[7] are the shift: without a turn and with a shift of (10, 5), the
// corner (100, 0) comes out at (110, 5). The result is the same whether a command changes the
// matrix or the points, which lets the tests compare positions without knowing which.
vec2 WorldCorner(const Pattern* pattern, size_t index)
{
    const mat3 m = pattern->GetWorldMatrix();
    const vec2& q = pattern->GetPointList()[index]->GetPosition2D();
    return vec2(m[0] * q.x + m[3] * q.y + m[6], m[1] * q.x + m[4] * q.y + m[7]);
}

std::vector<vec2> WorldCorners(const Pattern* pattern)
{
    std::vector<vec2> out;
    for (size_t i = 0; i < pattern->GetPointList().size(); ++i)
        out.push_back(WorldCorner(pattern, i));
    return out;
}

// The tolerance of 0.001 mm leaves room for float rounding in the sines and matrix products; a
// test for equality could fail on turned corners.
void ExpectNear(const vec2& got, const vec2& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

void ExpectSameCorners(const std::vector<vec2>& got, const std::vector<vec2>& want)
{
    // Guards the indexing below. A failed ASSERT returns from this helper only, so the calling
    // test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(got[i], want[i]);
    }
}

class QtView2DShapeCommandsTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.KeepLibraryUndoStack();
        view = std::make_unique<QtView2D>(&mainWindow);
        view3D = std::make_unique<QtView3D>(&mainWindow, nullptr);
        garment.frame.Set2DView(view.get());
        garment.frame.Set3DView(view3D.get());
        view->SetPatternEditor(&editor());
        view->SetMainFrame(&garment.frame);
        view3D->SetMainFrame(&garment.frame);
        // The library is one shared instance and some tests change its play mode, so each test
        // starts from a mode in which the commands act.
        Library::GetInstance()->SetPlayMode(PlayModeSimulation);
        // Done last, so that a message from building the views does not count in a test that
        // expects none.
        Messages().Reset();
    }

    void TearDown() override
    {
        // The inner shapes belong to the fixture's inners, while the patterns hold plain pointers
        // to them. They are detached and dropped from each pattern's list before the patterns are
        // let go, so that no pattern is left pointing at a shape that is freed separately.
        for (auto& inner : inners)
            inner->DetachFromParent();
        for (Shape2D* shape : editor().GetPatterns())
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                pattern->listInnerShape.clear();
        Library::GetInstance()->SetPlayMode(PlayModeSimulation);
        Library::GetInstance()->ClearCurrentAction();
        Library::GetInstance()->ClearSelection();
        for (Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        // The frame lets go of both views before they are destroyed, or it would keep dangling
        // pointers.
        garment.frame.Set2DView(nullptr);
        garment.frame.Set3DView(nullptr);
        view3D.reset();
        view.reset();
    }

    PatternEditor& editor() { return garment.editor; }
    // The undo position: a step undone and then replaced keeps the stack's size.
    int Steps() const { return garment.editor.GetCurrentStackPosition(); }

    // The corners start at the lower left and go on to the lower right, so point 1 is (x + side,
    // y) and point 3 is (x, y + side); the tests address them by these indexes. The pattern is
    // handed to the editor, and the tests never delete the pointer returned here.
    Pattern* AddSquare(float x, float y, float side)
    {
        auto* pattern = new Pattern(std::vector<vec2>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    // A shape inside the pattern over the corners, closed or an open line.
    Shape2D* AddInner(Pattern* pattern, const std::vector<vec2>& corners, bool closed)
    {
        // The shape is owned by inners; the pattern gets a plain pointer in its list and a child
        // link, and TearDown has to undo both.
        inners.push_back(std::make_unique<Shape2D>(corners, pattern, closed, false, false));
        pattern->listInnerShape.push_back(inners.back().get());
        pattern->AddChild(inners.back().get());
        return inners.back().get();
    }

    QWidget mainWindow;
    LibraryPatternEditor garment;
    std::vector<std::unique_ptr<Shape2D>> inners;
    std::unique_ptr<QtView2D> view;
    std::unique_ptr<QtView3D> view3D;
};

TEST_F(QtView2DShapeCommandsTest, EachTurnCommandTurnsTheSelectionAboutThePivotAsOneStep)
{
    struct Row {
        Slot slot;
        float degrees;
    };
    const Row rows[] = {{&QtView2D::OnTurnLeftIn45, 45.0f},
                        {&QtView2D::OnTurnLeftIn90, 90.0f},
                        {&QtView2D::OnTurnRightIn45, -45.0f},
                        {&QtView2D::OnTurnRightIn90, -90.0f}};
    Pattern* square = AddSquare(0, 0, 100);
    const std::vector<vec2> start = WorldCorners(square);
    const vec2 pivot(50.0f, 50.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.degrees);
        square->Select();
        editor().SetSelectionBoxPivot(pivot);
        const int before = Steps();
        (view.get()->*row.slot)();
        ASSERT_EQ(Steps(), before + 1);
        // The corner (100, 0) about (50, 50).
        const float a = row.degrees * 3.1415927f / 180.0f;
        // Seen from the pivot the corner is at (50, -50). Turned by 45 degrees it lands on
        // (120.71, 50), by 90 on (100, 100) and by -90 on (0, 0), so a positive angle is a turn to
        // the left.
        ExpectNear(WorldCorner(square, 1), vec2(50.0f + 50.0f * std::cos(a) + 50.0f * std::sin(a),
                                                50.0f + 50.0f * std::sin(a) - 50.0f * std::cos(a)));
        editor().Undo();
        ExpectSameCorners(WorldCorners(square), start);
    }
    // Nothing selected: nothing turns and no step is left.
    Library::GetInstance()->ClearSelection();
    const int before = Steps();
    view->OnTurnLeftIn90();
    EXPECT_EQ(Steps(), before);
    ExpectSameCorners(WorldCorners(square), start);
}

TEST_F(QtView2DShapeCommandsTest, MirroringFlipsAboutTheReferencePivotAndUndoPutsItBack)
{
    Pattern* square = AddSquare(0, 0, 100);
    const std::vector<vec2> start = WorldCorners(square);
    square->Select();
    // Off the box centre: the mirror follows the pivot.
    editor().SetSelectionBoxReference(vec2(200.0f, 30.0f));
    const int before = Steps();
    view->OnReflectLr();
    ASSERT_EQ(Steps(), before + 1);
    // Mirrored about x = 200 a corner goes to 2 * 200 - x: corner 0 moves from (0, 0) to (400, 0)
    // and corner 1 from (100, 0) to (300, 0). The heights stay.
    for (size_t i = 0; i < start.size(); ++i)
        ExpectNear(WorldCorner(square, i), vec2(400.0f - start[i].x, start[i].y));
    editor().Undo();
    ExpectSameCorners(WorldCorners(square), start);
    editor().Redo();
    ExpectNear(WorldCorner(square, 0), vec2(400.0f, 0.0f));
    editor().Undo();

    square->Select();
    // The reference set above still counts here, now through its y: about y = 30 a corner goes to
    // 60 - y, so (0, 100) lands on (0, -40).
    view->OnReflectUd();
    for (size_t i = 0; i < start.size(); ++i)
        ExpectNear(WorldCorner(square, i), vec2(start[i].x, 60.0f - start[i].y));
}

TEST_F(QtView2DShapeCommandsTest, MirroringWithNothingToMirrorAddsNoStep)
{
    Pattern* square = AddSquare(0, 0, 100);
    const int before = Steps();
    view->OnReflectLr();
    EXPECT_EQ(Steps(), before);
    // The UV editor and the placement mode keep the command to their tool.
    square->Select();
    // Both commands are tried in both modes with the square selected, so only the mode can hold
    // them back.
    for (PlayMode mode : {PlayModeUVEditor, PlayModePlacementOnFabric}) {
        Library::GetInstance()->SetPlayMode(mode);
        view->OnReflectLr();
        view->OnTurnLeftIn90();
        EXPECT_EQ(Steps(), before);
    }
    ExpectNear(WorldCorner(square, 1), vec2(100.0f, 0.0f));
}

TEST_F(QtView2DShapeCommandsTest, ASelectedSymmetricPairIsMirroredOnceAndKeepsItsSelection)
{
    Pattern* left = AddSquare(-150, 0, 100);
    Pattern* right = AddSquare(50, 0, 100);
    // With both twins selected, a command that also carries the partner of each selected piece
    // along would handle every piece twice.
    static_cast<Symmetry*>(left)->SetPartner(right);
    left->Select();
    right->Select();
    const std::vector<vec2> leftStart = WorldCorners(left);
    const int before = Steps();
    view->OnReflectLr();
    ASSERT_EQ(Steps(), before + 1);
    // Mirrored once the left half's first corner lies right of its second;
    // mirrored through both halves it would be back as it was.
    EXPECT_GT(WorldCorner(left, 0).x, WorldCorner(left, 1).x);
    EXPECT_GT(WorldCorner(right, 0).x, WorldCorner(right, 1).x);
    EXPECT_TRUE(left->IsSelected());
    EXPECT_TRUE(right->IsSelected());
    editor().Undo();
    ExpectSameCorners(WorldCorners(left), leftStart);
    EXPECT_TRUE(left->IsSelected());
    EXPECT_TRUE(right->IsSelected());
}

TEST_F(QtView2DShapeCommandsTest, TheOrderCommandsMoveTheSelectionInTheDrawingOrder)
{
    struct Row {
        Slot slot;
        int selected; // which of a, b, c
        std::vector<int> order;
    };
    // Later in the list means further to the front. From a, b, c, bringing a forward gives b, a, c
    // and bringing it to the front gives b, c, a; sending c backward gives a, c, b and sending it
    // to the back gives c, a, b.
    const Row rows[] = {{&QtView2D::OnBringForward, 0, {1, 0, 2}},
                        {&QtView2D::OnBringToFront, 0, {1, 2, 0}},
                        {&QtView2D::OnSendBackward, 2, {0, 2, 1}},
                        {&QtView2D::OnSendToBack, 2, {2, 0, 1}}};
    const std::vector<Pattern*> squares = {AddSquare(0, 0, 50), AddSquare(100, 0, 50), AddSquare(200, 0, 50)};
    // Turns the editor's list into indexes into squares. A shape that is not among them would give
    // 3, which matches no expected order.
    const auto order = [&] {
        std::vector<int> out;
        for (Shape2D* shape : editor().GetPatterns())
            out.push_back(static_cast<int>(std::find(squares.begin(), squares.end(), shape) - squares.begin()));
        return out;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selected);
        Library::GetInstance()->ClearSelection();
        squares[static_cast<size_t>(row.selected)]->Select();
        const int before = Steps();
        (view.get()->*row.slot)();
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_EQ(order(), row.order);
        editor().Undo();
        EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(QtView2DShapeCommandsTest, SendingOneTwinToTheBackTakesTheOtherAlong)
{
    Pattern* a = AddSquare(0, 0, 50);
    Pattern* b = AddSquare(100, 0, 50);
    Pattern* twin = AddSquare(200, 0, 50);
    static_cast<Symmetry*>(b)->SetPartner(twin);
    b->Select();
    view->OnSendToBack();
    const PatternList& patterns = editor().GetPatterns();
    ASSERT_EQ(patterns.size(), 3u);
    // Only the last place is checked, so the twins may come in either order. Had b gone alone, the
    // list would be b, a, twin and the last place would not hold a.
    EXPECT_EQ(patterns[2], a);
}

TEST_F(QtView2DShapeCommandsTest, DeletingActsOnlyInTheEditingPlayModes)
{
    Pattern* square = AddSquare(0, 0, 100);
    square->Select();
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    view->OnDeletePattern();
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    // The piece and its selection are unchanged since the refused attempt, so the play mode alone
    // decides that it goes now.
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    view->OnDeletePattern();
    EXPECT_EQ(editor().GetPatterns().size(), 0u);
    editor().Undo();
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
}

TEST_F(QtView2DShapeCommandsTest, PointsLineUpOnThePickedPointsAxisAsOneStep)
{
    auto* pattern = new Pattern(std::vector<vec2>{{0, 0}, {100, 0}, {100, 80}, {50, 120}, {0, 100}});
    editor().AddPattern(pattern, false, nullptr);
    const PointList& points = pattern->GetPointList();
    points[2]->Select();
    points[4]->Select();
    // The picked point supplies the line to align on: its y = 100 moves (100, 80) to (100, 100),
    // while the picked point itself stays at (0, 100).
    pattern->SetPickedPoint(points[4]);
    const int before = Steps();
    view->OnAlignPointToXAxis();
    ASSERT_EQ(Steps(), before + 1);
    ExpectNear(WorldCorner(pattern, 2), vec2(100.0f, 100.0f));
    ExpectNear(WorldCorner(pattern, 4), vec2(0.0f, 100.0f));
    editor().Undo();
    ExpectNear(WorldCorner(pattern, 2), vec2(100.0f, 80.0f));

    // Along the Y axis: the top point onto x = 100 of the picked one.
    Library::GetInstance()->ClearSelection();
    points[3]->Select();
    // This time the picked point is not selected. It gives x = 100 and must stay where it is while
    // (50, 120) moves to (100, 120).
    pattern->SetPickedPoint(points[2]);
    view->OnAlignPointToYAxis();
    ExpectNear(WorldCorner(pattern, 3), vec2(100.0f, 120.0f));
    ExpectNear(WorldCorner(pattern, 2), vec2(100.0f, 80.0f));
}

TEST_F(QtView2DShapeCommandsTest, AlignedPointsThatBreakTheOutlineGoBackUnrecorded)
{
    Pattern* square = AddSquare(0, 0, 100);
    const std::vector<vec2> start = WorldCorners(square);
    // The left side onto x = 100 folds the square flat.
    square->GetPointList()[0]->Select();
    square->GetPointList()[3]->Select();
    // Corners 0 and 3 would land on (100, 0) and (100, 100), on top of corners 1 and 2, and leave
    // an outline without area. The command then has to put them back and record nothing.
    square->SetPickedPoint(square->GetPointList()[2]);
    const int before = Steps();
    view->OnAlignPointToYAxis();
    EXPECT_EQ(Steps(), before);
    ExpectSameCorners(WorldCorners(square), start);
}

TEST_F(QtView2DShapeCommandsTest, GrainAlignmentAllowsForThePiecesOwnTurn)
{
    Pattern* square = AddSquare(0, 0, 100);
    // One grain line, for the one colourway.
    square->InsertAt(0, GrainLineInfo());
    ShapePointLine::TurnWholeShape(square, 30.0f, vec2(50.0f, 50.0f));
    square->Select();
    // Without a current piece nothing happens.
    const int before = Steps();
    view->OnAlignGrainXAxis();
    EXPECT_EQ(Steps(), before);
    editor().SetCurrentShape(square);
    const float start = square->GetGrainAngle();
    view->OnAlignGrainXAxis();
    ASSERT_EQ(Steps(), before + 1);
    // The handle holds the angle as seen in the drawing, while the piece stores it without its own
    // turn: 90 - 30 = 60.
    EXPECT_NEAR(square->GetGrainAngle(), 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(editor().GetGrainHandleAngle(), 90.0f);
    view->OnAlignGrainYAxis();
    // Here 0 - 30 = -30, which is stored as the same direction counted from 0 to 360, that is 330.
    EXPECT_NEAR(square->GetGrainAngle(), 330.0f, 1e-3f);
    EXPECT_FLOAT_EQ(editor().GetGrainHandleAngle(), 0.0f);
    editor().Undo();
    editor().Undo();
    EXPECT_NEAR(square->GetGrainAngle(), start, 1e-3f);
}

TEST_F(QtView2DShapeCommandsTest, OnlyClosedInternalShapesOfTheOtherKindTurnIntoHoles)
{
    Pattern* square = AddSquare(0, 0, 100);
    Shape2D* closed = AddInner(square, {{20, 20}, {40, 20}, {40, 40}, {20, 40}}, true);
    Shape2D* open = AddInner(square, {{60, 20}, {80, 60}}, false);
    // Both are selected at once, so one command has to convert the closed shape and pass over the
    // open one within a single step.
    closed->Select();
    open->Select();
    const int before = Steps();
    view->OnConvertToHole();
    ASSERT_EQ(Steps(), before + 1);
    EXPECT_TRUE(closed->IsHole());
    EXPECT_FALSE(open->IsHole());
    // Already a hole: nothing more to convert.
    view->OnConvertToHole();
    EXPECT_EQ(Steps(), before + 1);
    editor().Undo();
    EXPECT_FALSE(closed->IsHole());
    editor().Redo();
    EXPECT_TRUE(closed->IsHole());
    closed->Select();
    view->OnConvertToInternalShape();
    EXPECT_FALSE(closed->IsHole());
    // One step for the conversion that was redone and one for turning the hole back.
    EXPECT_EQ(Steps(), before + 2);
}

TEST_F(QtView2DShapeCommandsTest, TextureCommandsWithoutASelectedPieceRecordNothing)
{
    AddSquare(0, 0, 100);
    const int before = Steps();
    for (Slot slot :
         {&QtView2D::OnFlipTextureHorizontally, &QtView2D::OnFlipTextureVertically, &QtView2D::OnResetFabricAngle,
          &QtView2D::OnConvertToHole, &QtView2D::OnConvertToInternalShape, &QtView2D::OnAlignPointToXAxis})
        (view.get()->*slot)();
    EXPECT_EQ(Steps(), before);
}

TEST_F(QtView2DShapeCommandsTest, ReferenceLinesCopyTheOutlinesOfThePatternAndItsTwinAsOneStep)
{
    Pattern* left = AddSquare(-150, 0, 100);
    Pattern* right = AddSquare(50, 0, 100);
    static_cast<Symmetry*>(left)->SetPartner(right);
    AddInner(left, {{-130, 20}, {-110, 20}, {-110, 40}}, true);
    // Only the left piece is selected; the line on the right one has to come through the partner
    // link.
    left->Select();
    const int before = Steps();
    view->OnCreateReferenceLine();
    ASSERT_EQ(Steps(), before + 1);
    EXPECT_EQ(left->listReferenceLine.size(), 2u) << "the outline and the internal shape";
    EXPECT_EQ(right->listReferenceLine.size(), 1u);
    editor().Undo();
    EXPECT_TRUE(left->listReferenceLine.empty());
    EXPECT_TRUE(right->listReferenceLine.empty());
    editor().Redo();
    EXPECT_EQ(left->listReferenceLine.size(), 2u);

    left->Select();
    // Deleting follows the partner link as well: the selection names the left piece, and the right
    // one still loses its line.
    view->OnDeleteReferenceLine();
    EXPECT_TRUE(left->listReferenceLine.empty());
    EXPECT_TRUE(right->listReferenceLine.empty());
    editor().Undo();
    EXPECT_EQ(left->listReferenceLine.size(), 2u);
}

TEST_F(QtView2DShapeCommandsTest, AButtonHeadGetsNoReferenceLine)
{
    // A pattern that answers as a button head does.
    struct HeadPattern : Pattern {
        using Pattern::Pattern;
        // The command works on a Pattern, so overriding this virtual function is enough to make an
        // ordinary 20 mm square count as a button head.
        bool IsButtonHeadPattern() const override { return true; }
    };
    auto* head = new HeadPattern(std::vector<vec2>{{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    editor().AddPattern(head, false, nullptr);
    head->Select();
    const int before = Steps();
    view->OnCreateReferenceLine();
    EXPECT_EQ(Steps(), before);
    EXPECT_TRUE(head->listReferenceLine.empty());
}

TEST_F(QtView2DShapeCommandsTest, DeletingCurvePointsStraightensTheSelectedCurvesOnly)
{
    // The bottom line bends through three curve points; the right one is
    // straight.
    ShapeOutline outline;
    outline.closed = true;
    outline.points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // One entry for each line, the fourth closing the outline from the last point back to the
    // first. Only entry 0, from (0, 0) to (100, 0), gets curve points.
    outline.segments.resize(4);
    outline.segments[0].type = 2;
    outline.segments[0].controlPoints = {{25, -10}, {50, -15}, {75, -10}};
    auto* square = new Pattern(outline, nullptr);
    editor().AddPattern(square, false, nullptr);
    // The same pointer is read after the command and after the undo, so both have to change the
    // line in place and not replace it.
    Line* bottom = square->GetLineList()[0];
    Line* right = square->GetLineList()[1];
    ASSERT_EQ(bottom->GetCurvePointCount(), 3u);
    bottom->Select();
    // The straight line is selected along with the curve but has nothing to remove, so it must not
    // add a step of its own.
    right->Select();
    const int before = Steps();
    view->OnDeleteCurvePoint();
    ASSERT_EQ(Steps(), before + 1);
    EXPECT_EQ(bottom->GetCurvePointCount(), 0u);
    EXPECT_TRUE(bottom->IsSelected());
    editor().Undo();
    EXPECT_EQ(bottom->GetCurvePointCount(), 3u);
}

TEST_F(QtView2DShapeCommandsTest, OverlappingOutlinePointsGoAsOneStep)
{
    // The corner (0.4, 100) lies 0.4 mm from (0, 100).
    auto* pattern = new Pattern(std::vector<vec2>{{0, 0}, {100, 0}, {100, 100}, {0.4f, 100}, {0, 100}});
    editor().AddPattern(pattern, false, nullptr);
    Pattern* clean = AddSquare(200, 0, 100);
    // Only the clean piece is selected, yet the other one is expected to lose its extra point: the
    // command goes through the whole drawing and not the selection.
    clean->Select();
    const int before = Steps();
    view->OnDeleteShotLine();
    ASSERT_EQ(Steps(), before + 1);
    EXPECT_EQ(pattern->GetPointList().size(), 4u);
    EXPECT_EQ(clean->GetPointList().size(), 4u);
    editor().Undo();
    EXPECT_EQ(pattern->GetPointList().size(), 5u);

    // Nothing short left: no step, and the selection stays.
    editor().Redo();
    clean->Select();
    const int after = Steps();
    view->OnDeleteShotLine();
    EXPECT_EQ(Steps(), after);
    EXPECT_TRUE(clean->IsSelected());
}

TEST_F(QtView2DShapeCommandsTest, WithoutAPatternEditorNoCommandDoesAnything)
{
    Pattern* square = AddSquare(0, 0, 100);
    // With the square selected, the commands would have something to turn, mirror, reorder or
    // delete if they still reached the editor.
    square->Select();
    view->SetPatternEditor(nullptr);
    const int before = Steps();
    for (Slot slot : {&QtView2D::OnTurnLeftIn45, &QtView2D::OnTurnLeftIn90, &QtView2D::OnTurnRightIn45,
                      &QtView2D::OnTurnRightIn90, &QtView2D::OnReflectLr, &QtView2D::OnReflectUd,
                      &QtView2D::OnPatternFitScreen, &QtView2D::OnSelectedPatternFitScreen, &QtView2D::OnZoomToSelected,
                      &QtView2D::OnBringForward, &QtView2D::OnBringToFront, &QtView2D::OnSendBackward,
                      &QtView2D::OnSendToBack, &QtView2D::OnDeletePattern, &QtView2D::OnDeleteAnnotation,
                      &QtView2D::OnDeleteBaseLine, &QtView2D::OnConvertToCurvePoint, &QtView2D::OnConvertToCubicSpline})
        (view.get()->*slot)();
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    ExpectNear(WorldCorner(square, 1), vec2(100.0f, 0.0f));
    // This counts from the Reset at the end of SetUp, so a command that changed nothing but put up
    // a message would be noticed too.
    EXPECT_EQ(Messages().Count(), 0);
}

} // namespace
} // namespace QuilvanixTest
