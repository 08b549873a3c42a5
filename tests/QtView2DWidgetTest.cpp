// The 2D window's scene without OpenGL: no current context, the auto-pan
// timer, the auto-saved notice, drags and the cursor message label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include "KqWidget/CursorMsgLabel.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// Exercises the 2D window as a graphics scene with no GL context, so drawing has to be refused
// while timers, drags, labels and printing still work. The fixture ties a frame, a view and a
// document editor together; the frame supplies the window rectangle and cursor position that
// auto-pan reads. Timer behaviour is tested in real time by pumping the event loop until a clock
// has run out, so the waits in these tests matter.
void RunEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Timers fire only while events are processed, so a plain sleep would not do. Each pass is
    // limited to 5 ms to keep the overrun small.
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A 2D window seen by the core through the frame, with the document's
// editor, which draws a polygon unless told otherwise.
class QtView2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.Set2DView(&view);
        frame.Set2DWindowHost(&view);
        editor = std::make_unique<QuilvanixTest::DocumentPatternEditor>();
        view.SetPatternEditor(editor.get());
    }
    void TearDown() override
    {
        // The view lets go of the editor before it is destroyed, since the view lives on until the
        // fixture itself goes.
        view.SetPatternEditor(nullptr);
        editor.reset();
    }

    RecordingMainFrame frame;
    QtView2D view{nullptr};
    std::unique_ptr<QuilvanixTest::DocumentPatternEditor> editor;
};

} // namespace

TEST_F(QtView2DTest, StartsWithTheEditCursorAndBothLabelsHidden)
{
    EXPECT_EQ(view.GetCursorId(), 13);
    EXPECT_FALSE(view.GetCursorLabel()->isVisible());
    EXPECT_FALSE(view.GetCursorMessageLabel()->isVisible());
    EXPECT_EQ(view.GetCursorMessageLabel()->width(), 160);
}

// Without exactly one view whose viewport has a GL context the view reports
// and refuses, and a frame then draws nothing.
TEST_F(QtView2DTest, WithoutAContextMakeCurrentFailsAndTheFrameIsSkipped)
{
    QuilvanixTest::WarningCapture printed;
    // No view shows the scene yet, which is the first of three refusals; one view without GL and
    // two views follow.
    EXPECT_FALSE(view.MakeCurrent());
    EXPECT_EQ(printed.Printed(), "Failed to make current context.\n");

    QGraphicsView shown(&view);
    shown.resize(320, 240);
    // Switched off beforehand, so that a frame drawn by mistake would show up as true.
    editor->SetViewSwitch(PatternEditor::kFrameDrawn, false);
    printed.Clear();
    // Grabbing paints the widget into a pixmap, which runs the scene's drawing without a window on
    // screen.
    shown.grab();
    const std::string error = printed.Printed();
    EXPECT_NE(error.find("Failed to make current context."), std::string::npos);
    EXPECT_FALSE(editor->GetViewSwitch(PatternEditor::kFrameDrawn));
    // The size is kept for the picking all the same.
    EXPECT_GT(view.GetViewportWidth(), 0);

    QGraphicsView second(&view);
    printed.Clear();
    EXPECT_FALSE(view.MakeCurrent());
    QImage image;
    EXPECT_FALSE(view.RenderGarmentImage(image, 64, 64, 15.0f));
    EXPECT_TRUE(image.isNull());
    EXPECT_FALSE(view.SaveSnapshotImage(64, QStringLiteral("/tmp/never-written.png")));
}

TEST_F(QtView2DTest, AutoPanMovesTowardTheCursorWhileDrawingAndStopsWithTheDrawing)
{
    frame.rect2D = QRect(100, 50, 800, 600);
    // The window spans x from 100 to 899, so the cursor is beyond its right edge. Its y of 350 is
    // the middle of the height (50 + 600 / 2), so the camera should move in x only.
    frame.cursor2D = QPoint(1200, 350);
    editor->SetDrawingInProgress(true);
    Camera* camera = view.GetActive2DCamera();
    const vec3 start = camera->GetPosition();

    view.SetAutoPan(true);
    EXPECT_TRUE(view.IsAutoPanTimerRunning());
    RunEventsFor(80);
    const vec3 panned = camera->GetPosition();
    EXPECT_GT(panned.x, start.x);
    EXPECT_FLOAT_EQ(panned.y, start.y);

    // The first tick without a drawing stops the timer and moves nothing.
    editor->SetDrawingInProgress(false);
    RunEventsFor(60);
    EXPECT_FALSE(view.IsAutoPanTimerRunning());
    EXPECT_FALSE(view.IsAutoPanOn());
    EXPECT_FLOAT_EQ(camera->GetPosition().x, panned.x);

    // Off stops it at once; a second on keeps one timer.
    editor->SetDrawingInProgress(true);
    view.SetAutoPan(true);
    // If the second call started another timer, the single off below would leave one running and
    // the camera would go on moving.
    view.SetAutoPan(true);
    view.SetAutoPan(false);
    const float stopped = camera->GetPosition().x;
    RunEventsFor(50);
    EXPECT_FALSE(view.IsAutoPanTimerRunning());
    EXPECT_FLOAT_EQ(camera->GetPosition().x, stopped);
}

TEST_F(QtView2DTest, TheAutoSavedNoticeEndsOneSecondAfterTheFirstNotice)
{
    QElapsedTimer clock;
    clock.start();
    view.NotifyAutoSaved();
    EXPECT_TRUE(view.IsAutoSavedNoticeShown());
    EXPECT_EQ(view.GetStatus(), 1);
    RunEventsFor(500);
    view.NotifyAutoSaved();
    // The second notice came at about 500 ms. Had it restarted the second, the end would be near
    // 1500 ms; shown at 900 and gone by 1150 proves that the first notice sets it.
    while (clock.elapsed() < 900)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(view.IsAutoSavedNoticeShown());
    while (clock.elapsed() < 1150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(view.IsAutoSavedNoticeShown());
    // The editor's drawing shows the notice once the window's action is on.
    editor->SetAutoSaveNoticeEnabled(true);
    view.NotifyAutoSaved();
    EXPECT_TRUE(editor->IsAutoSaveNoticeShowing());
}

TEST_F(QtView2DTest, DragsAreTakenOnlyWithInputAndDropsEnabled)
{
    struct Case {
        bool input;
        bool drops;
        bool accepted;
    };
    // Accepted only when both switches are on; the other two cases turn off one each.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        view.SetInputEnabled(c.input);
        Library::GetInstance()->SetDropEnabled(c.drops);
        for (const QEvent::Type type :
             {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove, QEvent::GraphicsSceneDragLeave}) {
            QMimeData data;
            // The event is built by hand and sent straight to the scene, so no real drag or mouse
            // is needed.
            QGraphicsSceneDragDropEvent event(type);
            event.setMimeData(&data);
            event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
            event.setProposedAction(Qt::CopyAction);
            QCoreApplication::sendEvent(&view, &event);
            EXPECT_EQ(event.isAccepted(), c.accepted) << c.input << c.drops << " type " << type;
            // A leave event offers no drop, so the action is checked for enter and move only.
            if (c.accepted && type != QEvent::GraphicsSceneDragLeave) {
                EXPECT_EQ(event.dropAction(), Qt::CopyAction);
            }
        }
    }
    // The library outlives this test, and the last case left drops disabled.
    Library::GetInstance()->SetDropEnabled(true);
}

TEST_F(QtView2DTest, CursorMessageShowsFollowsAndHides)
{
    CursorMsgLabel* label = view.GetCursorMessageLabel();
    view.ShowCursorMessage(QStringLiteral("12.5 mm"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("12.5 mm"));
    view.HideCursorMessage();
    EXPECT_FALSE(label->isVisible());
    // The text is not given again: hiding kept it, and this call shows the label with it.
    view.SetCursorMessageValue(1);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("12.5 mm"));
    // An empty message hides the label instead of showing an empty box.
    view.SetCursorMessage(QString());
    EXPECT_FALSE(label->isVisible());
    // The first label is the input's, untouched by these.
    EXPECT_FALSE(view.GetCursorLabel()->isVisible());
}

TEST_F(QtView2DTest, PrintErasesThePageFirst)
{
    QImage page(200, 100, QImage::Format_ARGB32);
    // Red, so that any pixel the print leaves alone differs from the white background set on the
    // painter.
    page.fill(Qt::red);
    QPainter painter(&page);
    painter.setBackground(Qt::white);
    view.Print(&painter);
    // Ends the painting before the image is read.
    painter.end();
    // This point and the next are each 3 pixels in from opposite corners of the 200 by 100 page,
    // so an erase of only part of it would be noticed.
    EXPECT_EQ(page.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(196, 96), qRgb(255, 255, 255));
}
