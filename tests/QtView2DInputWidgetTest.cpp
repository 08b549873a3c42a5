// The 2D window's input, driven through a graphics view as the host shows
// the scene: the mapping of scene positions into the model, the drag
// threshold, the wheel and key zoom, and the keys the view handles itself.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A main frame that notes the two calls the input tests care about and lets a test choose the
// answer to the cancel request.
class InputFrame : public RecordingMainFrame {
public:
    void Focus2DView() override { calls << QStringLiteral("Focus2DView"); }
    bool CancelCurrentTool() override
    {
        calls << QStringLiteral("CancelCurrentTool");
        return cancelsTools;
    }
    // False means the window had no tool to cancel, which leaves Escape to the editor.
    bool cancelsTools = false;
};

// A viewport of a screen with two device pixels to the logical one.
class DoubleDensityViewport : public QWidget {
protected:
    // Qt reads the pixel ratio through this function, once as a whole number and once multiplied
    // by a fixed scale. Both must agree: 2 * scale divided by scale gives 2.0 again. Other metrics
    // keep their normal values.
    int metric(PaintDeviceMetric metric) const override
    {
        if (metric == PdmDevicePixelRatio)
            return 2;
        if (metric == PdmDevicePixelRatioScaled)
            return static_cast<int>(2 * devicePixelRatioFScale());
        return QWidget::metric(metric);
    }
};

// The scene in an 800 x 600 view whose scene rectangle is the viewport, over
// a pattern camera on which model x is scene x and model y is 600 - scene y.
class QtView2DInputTest : public WithFabric {
protected:
    // The mouse preset is written first, so the result does not depend on settings stored earlier.
    // The editor is then hooked into the document, the scene gets its editor and frame, and the
    // view comes last because it shows the finished scene.
    void SetUp() override
    {
        WithFabric::SetUp();
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        settings.remove(QStringLiteral("3D ViewControl"));
        ASSERT_TRUE(WriteViewControlPreset(settings, ViewControlRegularMouse));

        InstallPatternEditorQueries();
        Library* library = Library::GetInstance();
        // The editor goes under the document root only when the library does not already find it,
        // so it is not added twice.
        if (library->GetPatternEditor() != &editor)
            library->GetDocumentRoot().AddChild(&editor);
        editor.SetMainFrame(&frame);

        scene = std::make_unique<QtView2D>(&mainWindow);
        scene->SetPatternEditor(&editor);
        scene->SetMainFrame(&frame);
        frame.Set2DWindowHost(scene.get());
        frame.Set2DView(scene.get());
        scene->Resize(800, 600);
        Camera* camera = scene->GetPatternCamera();
        camera->SetViewportSize(0, 0, 800, 600);
        // Half extents of 400 by 300 over 800 by 600 pixels make one pixel one model unit, which
        // lets the tests read expected points straight from pixel positions.
        camera->SetOrthoExtents(400.0f, 300.0f);
        camera->SetPosition(vec3(400.0f, 300.0f, 1000.0f));

        // With a scene rectangle the size of the viewport, no frame and no scroll bars, a viewport
        // pixel and a scene position are the same numbers.
        scene->setSceneRect(0, 0, 800, 600);
        view = std::make_unique<QGraphicsView>(scene.get());
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(800, 600);
        view->show();
        // Pending show and resize events are handled now, so the viewport has its final size
        // before the first mouse event.
        QApplication::processEvents();
    }
    // The view goes before the scene it shows, and the frame drops its pointers before the scene
    // is destroyed. After that the state shared through the library and the settings is reset, and
    // the editor is emptied.
    void TearDown() override
    {
        view.reset();
        frame.Set2DWindowHost(nullptr);
        frame.Set2DView(nullptr);
        scene.reset();
        Library* library = Library::GetInstance();
        library->SetPlayMode(PlayModeAnimation);
        library->SetHeldKeyBits(0);
        library->SetHeldMouseButtons(0);
        QSettings().remove(QStringLiteral("preference/Etc/GizmoType"));
        editor.ClearEditor();
        editor.ClothItems::DeleteAll();
    }

    void UseMode(int mode) { editor.SetEditMode(static_cast<uint16_t>(mode), false, false); }

    // Mouse events as the platform delivers them to the view's viewport:
    // the view fills in the press and the last positions.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The event goes to the viewport, the widget in which a graphics view receives its mouse
        // input, and is handled before the call returns. The button is the one that caused the
        // event; the held set is what is down after it.
        QWidget* viewport = view->viewport();
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, at, button, button);
    }
    // A move is caused by no button, so only the held set tells a drag from a hover.
    void Move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) { Mouse(QEvent::MouseMove, at, Qt::NoButton, held); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Wheel(QPoint at, int delta)
    {
        QWidget* viewport = view->viewport();
        // Only the angle is filled in, not the pixel distance, as for an ordinary mouse wheel; 120
        // is one notch in Qt's units.
        QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
    // A key press straight to the scene (the view hands keys on as they
    // are); whether the scene took it.
    bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(scene.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(scene.get(), &release);
        // The answer comes from the press alone. Qt creates events as accepted, so false means
        // that the scene explicitly let the key go on.
        return press.isAccepted();
    }

    std::vector<vec2>& Ghost() const
    {
        // Works only while the scene's view tool is a pattern window ghost; the points are
        // returned by reference, so each call shows the current state.
        return dynamic_cast<PatternWindowGhostBase*>(scene->GetViewTool())->GetGhostPoints();
    }
    Camera* PatternCamera() const { return scene->GetPatternCamera(); }

    InputFrame frame;
    PatternEditor editor;
    QWidget mainWindow;
    std::unique_ptr<QtView2D> scene;
    std::unique_ptr<QGraphicsView> view;
};

// Compares each axis by itself, not the distance between the points.
void ExpectNear(const vec2& actual, const vec2& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST_F(QtView2DInputTest, APressReachesTheEditorAtTheModelPointUnlessAnItemOrTheSwitchTakesIt)
{
    UseMode(0);
    Press(QPoint(100, 100));
    Release(QPoint(100, 100));
    ASSERT_EQ(Ghost().size(), 1u) << "a press in the polygon mode adds a point";
    // Scene y 100 is model y 600 - 100 = 500.
    ExpectNear(Ghost()[0], vec2(100.0f, 500.0f));
    EXPECT_EQ(frame.Count(QStringLiteral("Focus2DView")), 1);

    // The ghost count has to stay at one here, as any press that got through would add a second
    // point.
    scene->SetInputEnabled(false);
    Press(QPoint(200, 100));
    Release(QPoint(200, 100));
    EXPECT_EQ(Ghost().size(), 1u);
    scene->SetInputEnabled(true);

    // A movable item takes the presses on it, and the moves of its drag.
    auto* item = scene->addRect(QRectF(300, 300, 50, 50));
    // The item covers 300 to 350 on both axes, so the press at 320 hits it. The drag to 330 then
    // moves it by 10, and the editor gets no point.
    item->setFlag(QGraphicsItem::ItemIsMovable);
    Press(QPoint(320, 320));
    Move(QPoint(330, 330));
    Release(QPoint(330, 330));
    EXPECT_EQ(Ghost().size(), 1u);
    EXPECT_FLOAT_EQ(item->pos().x(), 10.0f) << "the item was dragged";
}

TEST_F(QtView2DInputTest, OnADoubleDensityScreenTheModelPointIsFoundInDevicePixels)
{
    // The view takes ownership of the new viewport. It starts without the old one's size, so the
    // resize and the event pass below lay it out again.
    view->setViewport(new DoubleDensityViewport);
    view->resize(800, 600);
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(scene->GetDeviceScale(), 2.0);
    // The GL viewport and the camera count device pixels.
    scene->Resize(1600, 1200);
    // The viewport doubles but the extents stay, so a device pixel is half a model unit. The
    // logical press at (100, 100) is device pixel (200, 200), which gives x 200 / 2 = 100 and y
    // 600 - 200 / 2 = 500, the same point as on a normal screen.
    PatternCamera()->SetViewportSize(0, 0, 1600, 1200);
    PatternCamera()->SetOrthoExtents(400.0f, 300.0f);

    UseMode(0);
    Press(QPoint(100, 100));
    Release(QPoint(100, 100));
    ASSERT_EQ(Ghost().size(), 1u);
    ExpectNear(Ghost()[0], vec2(100.0f, 500.0f));
}

TEST_F(QtView2DInputTest, ALeftDragStartsOnlyBeyondTwoPixelsOfThePress)
{
    UseMode(9);
    // The first jitter (2, -2) is about 2.83 pixels long and still no drag, so the two pixels
    // count along each axis. Three pixels along one axis are enough.
    const struct {
        QPoint jitter;
        QPoint beyond;
    } cases[] = {
        {QPoint(2, -2), QPoint(3, 0)},
        {QPoint(-2, 2), QPoint(0, -3)},
    };
    for (const auto& c : cases) {
        // The trace number tells the cases apart: 30 for the move to the right and -3 for the move
        // up.
        SCOPED_TRACE(c.beyond.x() * 10 + c.beyond.y());
        const QPoint start(400, 300);
        // The editor's drag flag from the case before goes.
        editor.Reset();
        Press(start);
        Move(start + c.jitter);
        EXPECT_FALSE(editor.IsDragStarted()) << "a click's jitter is no drag";
        Move(start + c.beyond);
        EXPECT_TRUE(editor.IsDragStarted());
        // The first case ends at (403, 300). In the second the pointer goes up three pixels, which
        // is y 303 in the model.
        ExpectNear(editor.GetLastPoint(), vec2(400.0f + c.beyond.x(), 300.0f - c.beyond.y()));
        // Once started, every move counts, however small.
        Move(start + c.beyond + QPoint(1, 0));
        ExpectNear(editor.GetLastPoint(), vec2(401.0f + c.beyond.x(), 300.0f - c.beyond.y()));
        Release(start + c.beyond + QPoint(1, 0));
    }
}

TEST_F(QtView2DInputTest, APanningDragMovesTheCameraByTheModelDelta)
{
    UseMode(21);
    const vec3 before = PatternCamera()->GetPosition();
    // The threshold holds only the left button: the first small move pans.
    Press(QPoint(100, 100), Qt::MiddleButton);
    // A single pixel would be below the limit for a left drag, but the middle button pans at once.
    // The camera goes one unit left, so the drawing appears to move right with the mouse.
    Move(QPoint(101, 100), Qt::MiddleButton);
    EXPECT_FLOAT_EQ(PatternCamera()->GetPosition().x, before.x - 1.0f);
    Move(QPoint(101, 150), Qt::MiddleButton);
    // The pointer went 50 pixels down, so the camera rises by 50 units and the drawing sinks on
    // the screen.
    Release(QPoint(101, 150), Qt::MiddleButton);
    // Down the screen is down the model: the drawing follows the mouse.
    EXPECT_FLOAT_EQ(PatternCamera()->GetPosition().y, before.y + 50.0f);
    EXPECT_EQ(Library::GetInstance()->GetHeldMouseButtons(), 0) << "the released button is let go";
}

TEST_F(QtView2DInputTest, TheWheelZoomsAboutTheCursorWithinTenAndTenThousandMillimetres)
{
    UseMode(21);
    const QPoint cursor(200, 150);
    // Taken before the zoom: the cursor at (200, 150) lies over model point (200, 450).
    const vec2 under = scene->SceneToModel(QPointF(cursor));
    Wheel(cursor, 120);
    EXPECT_NE(PatternCamera()->GetHalfWidth(), 400.0f);
    // The point under the cursor stays, to the pixel the window point is
    // rounded to.
    ExpectNear(scene->SceneToModel(QPointF(cursor)), under, 2.0f * PatternCamera()->GetHalfWidth() / 400.0f);
    EXPECT_EQ(scene->GetCursorId(), 2);

    std::vector<float> bounds;
    for (int delta : {120, -120}) {
        // Two hundred notches each way are enough to run into both limits; the second run starts
        // from the limit the first one reached.
        for (int i = 0; i < 200; ++i)
            Wheel(cursor, delta);
        bounds.push_back(PatternCamera()->GetHalfWidth());
        // Half height over half width must stay 300 / 400 = 0.75, even at the limits, or the
        // drawing would be distorted.
        EXPECT_FLOAT_EQ(PatternCamera()->GetHalfHeight() / PatternCamera()->GetHalfWidth(), 0.75f);
    }
    // Sorting keeps the test free of which wheel direction zooms in; it asks only for the two
    // limits, as half widths.
    std::sort(bounds.begin(), bounds.end());
    EXPECT_EQ(bounds, (std::vector<float>{10.0f, 10000.0f}));
}

TEST_F(QtView2DInputTest, PlusAndEqualsZoomInMinusZoomsOut)
{
    const struct {
        int key;
        bool in;
    } cases[] = {{Qt::Key_Plus, true}, {Qt::Key_Equal, true}, {Qt::Key_Minus, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const float before = PatternCamera()->GetHalfWidth();
        EXPECT_TRUE(Key(c.key));
        // A smaller half width shows less of the model, which is zooming in. Each case is compared
        // with the value just before it, since the camera is not reset between them.
        EXPECT_EQ(PatternCamera()->GetHalfWidth() < before, c.in);
        EXPECT_FLOAT_EQ(PatternCamera()->GetHalfHeight() / PatternCamera()->GetHalfWidth(), 0.75f);
    }
}

TEST_F(QtView2DInputTest, DeleteTakesTapingInSeamTapingSewingInTheSewingModesElseGoesToTheEditor)
{
    PatternList list(false);
    Pattern* a = MakeEdgePattern({0, 100}).release();
    Pattern* b = MakeEdgePattern({0, 100}).release();
    b->TranslateByWorldOffset(vec2(200.0f, 0.0f));
    list.push_back(a);
    list.push_back(b);
    editor.AddPatterns(list, false, nullptr);
    // The seam joins the first line of each of the two patterns.
    auto* group = new SeamLinePairGroup();
    group->AddSideLine(WholeLine(*a, 0), 0, false);
    group->AddSideLine(WholeLine(*b, 0), 1, false);
    SeamLinePairGroupList groups(false);
    groups.push_back(group);
    ASSERT_TRUE(editor.AddSeamLines(groups, false, nullptr));
    // A line other than the sewn one, so the taping and the seam do not get in each other's way.
    Line* line = a->GetLineList()[1];

    UseMode(44);
    line->Select();
    ASSERT_TRUE(editor.SetSeamTapingOnSelection(true));
    // In mode 44 Delete removes the taping but not the line: the same line object is asked again
    // afterwards.
    EXPECT_TRUE(Key(Qt::Key_Delete));
    EXPECT_FALSE(line->IsSeamTaping());

    // Mode 21 has to come first: there the selected seam survives the key, so it is still there
    // for mode 5, which deletes it. The other way round, the front of an empty list would be asked
    // for.
    for (int mode : {21, 5}) {
        SCOPED_TRACE(mode);
        UseMode(mode);
        Library::GetInstance()->ClearSelection();
        editor.GetSeamLinePairGroups().front()->Select();
        EXPECT_TRUE(Key(Qt::Key_Delete));
        EXPECT_EQ(editor.GetSeamLinePairGroups().size(), mode == 5 ? 0u : 1u);
    }
    EXPECT_EQ(editor.GetPatterns().size(), 2u) << "no pattern goes in the sewing modes";
}

TEST_F(QtView2DInputTest, EscapeCancelsThroughTheWindowOrElseTheEditorsTool)
{
    for (bool windowCancels : {true, false}) {
        SCOPED_TRACE(windowCancels);
        frame.cancelsTools = windowCancels;
        UseMode(16);
        // Mode 19 is entered from 16, so the mode left afterwards shows who cancelled: 19 stays if
        // the window took the key, and 16 returns if the editor's own tool was cancelled.
        UseMode(19);
        editor.GetCopiedPatternList().push_back(new Pattern(Rect(0, 0, 10, 10)));
        EXPECT_TRUE(Key(Qt::Key_Escape));
        EXPECT_EQ(editor.GetEditMode(), windowCancels ? 19 : 16);
        // Emptied in each round, so the next one starts with just the one pattern it copies
        // itself.
        editor.ClearCopyBuffer();
    }
    // The window is asked first in both rounds, even when it declines.
    EXPECT_EQ(frame.Count(QStringLiteral("CancelCurrentTool")), 2);
}

TEST_F(QtView2DInputTest, KeysTheViewLeavesAloneAndTheModularSaveKey)
{
    EXPECT_FALSE(Key(Qt::Key_K)) << "an unknown key goes on to the window";
    EXPECT_TRUE(Key(Qt::Key_Q)) << "pins, without a cloth to pin nothing";
    // The same key is accepted just above and passed on once this setting is stored; TearDown
    // removes the setting again.
    QSettings().setValue(QStringLiteral("preference/Etc/GizmoType"), QStringLiteral("Divided"));
    EXPECT_FALSE(Key(Qt::Key_Q)) << "the divided gizmo's key";

    // F8 is tested in this play mode, which TearDown sets back to animation.
    Library::GetInstance()->SetPlayMode(PlayModeModularDesign);
    EXPECT_TRUE(Key(Qt::Key_F8));
    EXPECT_EQ(frame.savedKinds, std::vector<int>{70});
}

TEST_F(QtView2DInputTest, QPinsTheSelectedClothVerticesAsOneStepAndKeepsTheirPins)
{
    // A mesh of two by two vertices, numbered 0 to 3, in two triangles.
    auto square = MakeMeshPattern({{0, 0}, {10, 0}, {0, 10}, {10, 10}}, GridTriangles(2, 2));
    // The arrays are parallel to the vertices, so each one gets an entry for all four.
    square->arrPinnedVertex.assign(4, 0);
    square->arrVertexFlag1.assign(4, 0);
    square->arrVertexFlag2.assign(4, 0);
    ClothItems items;
    items.GetPatterns().push_back(square.get());
    auto cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    cloth->GetPatterns().RenumberSelfIndex();
    square->arrVertexLink.assign(4, {});
    // The key finds the cloth through the library, so the controller has to be registered there.
    Library::GetInstance()->SetClothController(cloth.get());
    RecordingUndoStack stack;
    // Vertex 1 is pinned beforehand without a record, since the stack must hold exactly one step
    // after the key.
    cloth->AddPinsInGroup(true, {{0, 1}});

    // Vertex 1 is already pinned and 2 is not. The expected result {1, 2} shows that the key adds
    // missing pins and does not toggle those in place.
    square->setSelectedVertex = {1, 2};
    EXPECT_TRUE(Key(Qt::Key_Q));
    std::set<uint32_t> pinned;
    cloth->CollectPinVertices(0, pinned);
    EXPECT_EQ(pinned, (std::set<uint32_t>{1, 2})) << "the pin already there stays";
    EXPECT_EQ(stack.records.size(), 1u);
    // Pinning uses up the selection, so a second press would not pin the same vertices again.
    EXPECT_TRUE(square->setSelectedVertex.empty());
    // Unregistered while the controller still exists, because the library outlives this test and
    // would be left with a dangling pointer.
    Library::GetInstance()->SetClothController(nullptr);
    // The pattern's pin list does not own its pins.
    stack.records.clear();
    // The step records are dropped first, so none of them outlives the pins deleted here. The list
    // is then cleared so it keeps no freed pointers.
    for (Pin* pin : *square->listPin)
        delete pin;
    square->listPin->clear();
}
