// The 2D window's button tool in the started program, reached through the
// 3D window's Create Button and Edit Button commands: a click near the
// crossing of two straight internal lines of a pattern places a button on
// the crossing, as one step; a drag of the selected button that ends within
// 8 pixels of its press moves nothing and leaves no step, a longer one moves
// it by the drag in one step.
// With QV_SCREENSHOT_DIR=<folder> the 2D window's picture goes there
// ("ButtonTool2D.png", "ButtonTool2DMoved.png").
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/PatternWindowEditButtonAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

float PixelSize(View2DWidget& host)
{
    const QuilvanixTest::ViewMap map(host);
    return Vec2Distance(map.ToModel(QPointF(0, 0)), map.ToModel(QPointF(1, 0)));
}

// Wheel steps over the point until a pixel is at most the size; the size
// reached.
float ZoomIn(View2DWidget& host, const vec2& at, float size)
{
    int direction = 120;
    for (int step = 0; step < 60 && PixelSize(host) > size; ++step) {
        const float was = PixelSize(host);
        const QPointF pixel(QuilvanixTest::ViewMap(host).ToPixel(at));
        QWheelEvent wheel(pixel, QPointF(host.mapToGlobal(pixel.toPoint())), QPoint(), QPoint(0, direction),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&host, &wheel);
        Settle(2);
        if (PixelSize(host) > was)
            direction = -direction;
    }
    return PixelSize(host);
}

std::vector<ButtonHead*> Buttons(const PatternEditor& editor)
{
    std::vector<ButtonHead*> out;
    editor.CollectButtons(out, 0);
    return out;
}

} // namespace

TEST(StartedProgramButtonTool2D, APlacedButtonSnapsToTheCrossingAndAShortDragMovesNothing)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = program.editor;
    const QuilvanixTest::GarmentClearedAtEnd cleared{editor};
    Library* library = Library::GetInstance();

    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    window->Repaint2DWidget();
    Settle(10);
    // The wheel zooms in on the pattern's middle until a pixel is at most
    // 1.2 mm, so that drags stay clear of the snapping of line ends.
    const float pixel = ZoomIn(*host, vec2(0.0f, 200.0f), 1.2f);
    std::printf("one pixel is %.3f mm\n", pixel);
    ASSERT_LE(pixel, 1.2f);
    const QuilvanixTest::ViewMap map(*host);
    // The crossing lies 0.3 mm right of and 0.2 mm above the model point
    // under a pixel, so that a click on that pixel lands 0.36 mm from it.
    const QPoint clicked = map.ToPixel(vec2(0.0f, 200.0f));
    const vec2 under = map.ToModel(QPointF(clicked));
    const vec2 crossing = under + vec2(0.3f, 0.2f);
    QuilvanixTest::AddInternalLine(*pattern, vec2(crossing.x - 150.0f, crossing.y),
                                   vec2(crossing.x + 150.0f, crossing.y));
    QuilvanixTest::AddInternalLine(*pattern, vec2(crossing.x, crossing.y - 150.0f),
                                   vec2(crossing.x, crossing.y + 150.0f));

    // The 3D window's Create Button: the 3D button tool and, in the 2D
    // window, mode 45 with its tool.
    window->actionCreate_Button->trigger();
    window->Repaint2DWidget();
    Settle(20);
    EXPECT_EQ(editor->GetEditMode(), EditModeCreateButton);
    View3DBase* view3D = window->Get3DView();
    ASSERT_NE(view3D, nullptr);
    ASSERT_NE(dynamic_cast<AvatarWindowEditButtonAction*>(view3D->GetCameraAction()), nullptr)
        << "Create Button made no 3D button tool";
    ASSERT_NE(dynamic_cast<PatternWindowEditButtonAction*>(editor->GetCompanionTool()), nullptr)
        << "mode 45 made no 2D button tool";

    QuilvanixTest::Mouse mouse(*host);
    const int64_t before = editor->GetUndoRecordCount();
    mouse.Click(clicked);
    Settle(10);
    std::vector<ButtonHead*> buttons = Buttons(*editor);
    ASSERT_EQ(buttons.size(), 1u) << "the click placed no button";
    ButtonHead* button = buttons.front();
    const vec2 placed = static_cast<ButtonBase*>(button)->GetAnchorPosition2D();
    std::printf("clicked %.3f %.3f, crossing %.3f %.3f, placed %.3f %.3f\n", under.x, under.y, crossing.x, crossing.y,
                placed.x, placed.y);
    EXPECT_LT(Vec2Distance(placed, crossing), 0.01f) << "the button is not on the crossing";
    EXPECT_EQ(editor->GetUndoRecordCount(), before + 1);

    // A click well off the crossing (3 pixels along a diagonal, more than
    // 0.55 mm) is not drawn onto it.
    const QPoint off = clicked + QPoint(3, -3);
    mouse.Click(off);
    Settle(10);
    buttons = Buttons(*editor);
    ASSERT_EQ(buttons.size(), 2u);
    const vec2 second = static_cast<ButtonBase*>(buttons.back())->GetAnchorPosition2D();
    EXPECT_GT(Vec2Distance(second, crossing), 0.55f) << "a far click was drawn onto the crossing";
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(host->grabFramebuffer(), QStringLiteral("ButtonTool2D.png")));

    // Edit Button: the first button selected by a click on it.
    window->actionEdit_Button_Button_Hole->trigger();
    window->Repaint2DWidget();
    Settle(20);
    EXPECT_EQ(editor->GetEditMode(), EditModeEditButton);
    ASSERT_NE(dynamic_cast<PatternWindowEditButtonAction*>(editor->GetCompanionTool()), nullptr);
    library->ClearSelection();
    const QPoint onButton = map.ToPixel(placed);
    mouse.Click(onButton);
    Settle(10);
    ASSERT_TRUE(button->GetSewingAreas()[0].selected) << "the click did not select the button";

    // A drag of 5 pixels: nothing moves, no step.
    const int64_t selected = editor->GetUndoRecordCount();
    mouse.Drag(onButton, onButton + QPoint(5, 0));
    Settle(10);
    EXPECT_LT(Vec2Distance(static_cast<ButtonBase*>(button)->GetAnchorPosition2D(), placed), 1e-3f)
        << "a drag under 8 pixels moved the button";
    EXPECT_EQ(editor->GetUndoRecordCount(), selected) << "a drag under 8 pixels left a step";

    // A drag of 40 pixels moves it by the drag, in one step.
    mouse.Drag(onButton, onButton + QPoint(40, 0));
    Settle(10);
    const vec2 moved = static_cast<ButtonBase*>(button)->GetAnchorPosition2D();
    std::printf("moved from %.3f %.3f to %.3f %.3f\n", placed.x, placed.y, moved.x, moved.y);
    EXPECT_NEAR(moved.x - placed.x, 40.0f * pixel, 1.5f * pixel);
    EXPECT_NEAR(moved.y, placed.y, 1.5f * pixel);
    EXPECT_EQ(editor->GetUndoRecordCount(), selected + 1);

    // The Right arrow key in the 2D window nudges the selected button by
    // the arrow step, committed as one step at the key's release.
    mouse.Click(map.ToPixel(moved));
    Settle(10);
    ASSERT_TRUE(button->GetSewingAreas()[0].selected);
    const int64_t beforeNudge = editor->GetUndoRecordCount();
    const float step = static_cast<float>(editor->GetArrowKeyMovement());
    host->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(host, &press);
    Settle(5);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(host, &release);
    Settle(10);
    const vec2 nudged = static_cast<ButtonBase*>(button)->GetAnchorPosition2D();
    std::printf("nudged by %.3f %.3f (step %.3f)\n", nudged.x - moved.x, nudged.y - moved.y, step);
    EXPECT_NEAR(nudged.x - moved.x, step, 1e-2f) << "the arrow key did not nudge the button";
    EXPECT_NEAR(nudged.y, moved.y, 1e-2f);
    EXPECT_EQ(editor->GetUndoRecordCount(), beforeNudge + 1);
    window->Repaint2DWidget();
    Settle(5);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(host->grabFramebuffer(), QStringLiteral("ButtonTool2DMoved.png")));
}
