// The base of the 2D tools: its starting state, the zoom drag and what it
// does without a view.
#include <gtest/gtest.h>

#include <QSettings>

#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "support/Fake2DWindow.h"
#include "support/ViewControlCodes.h"

using namespace Quilvane;

namespace {

ViewPointerEvent At(float x, float y)
{
    ViewPointerEvent event;
    event.windowPoint = vec2(x, y);
    event.screenPoint = vec2(x + 1000.0f, y + 2000.0f);
    event.button = 1;
    return event;
}

// The regular-mouse preset: Alt with the left button zooms.
void HoldZoomBinding()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    ASSERT_TRUE(WriteViewControlPreset(settings, 1));
    settings.endGroup();
    Library* library = Library::GetInstance();
    library->ReloadAVPreset();
    library->SetHeldKeyBits(QuilvanixTest::kAlt);
    library->SetHeldMouseButtons(QuilvanixTest::kLeft);
    ASSERT_TRUE(IsZoomInput());
}

} // namespace

TEST(PatternWindowAction, ANewToolHasNoModeAndTakesNoCommand)
{
    PatternWindowDummyAction tool;
    EXPECT_EQ(tool.GetMode(), -1);
    EXPECT_EQ(tool.GetInteractionState(), 0);
    EXPECT_FALSE(tool.Delete());
    EXPECT_FALSE(tool.HasPendingEdit());
    EXPECT_FALSE(tool.IsFinished());
    // Modes are 16-bit numbers.
    tool.SetMode(21 + 65536);
    EXPECT_EQ(tool.GetMode(), 21);
}

// The zoom follows the larger axis of the drag from the press point, the
// vertical one on a tie, and each step starts from where the last ended.
TEST(PatternWindowAction, AZoomDragWithEqualAxesFollowsTheVerticalOne)
{
    HoldZoomBinding();
    Fake2DWindow window;
    PatternWindowDummyAction tool(&window);
    Camera* camera = window.GetActive2DCamera();
    tool.OnViewPress(At(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(tool.GetPressPoint().x, 400.0f);

    const float before = camera->GetHalfWidth();
    // dx 10, dy -10: 4 x -10 wheel units in, which divides the width by the
    // factor that as many units out would multiply it by.
    tool.OnViewMove(At(410.0f, 290.0f), vec2(-10.0f, 10.0f));
    EXPECT_FLOAT_EQ(camera->GetHalfWidth(), before / (1.0f + 40.0f / 500.0f));
    EXPECT_EQ(tool.GetInteractionState(), 2);
    EXPECT_FLOAT_EQ(tool.GetPressPoint().x, 410.0f);
    // Now dx 20 beats dy 0: out again.
    const float zoomed = camera->GetHalfWidth();
    tool.OnViewMove(At(430.0f, 290.0f), vec2(-20.0f, 0.0f));
    EXPECT_GT(camera->GetHalfWidth(), zoomed);
}

TEST(PatternWindowAction, WithoutAViewNothingHappens)
{
    HoldZoomBinding();
    Element element;
    element.Select();
    PatternWindowDummyAction tool;
    tool.OnViewMove(At(10.0f, 10.0f), vec2(1.0f, 1.0f));
    EXPECT_EQ(tool.GetInteractionState(), 0);
    tool.OnViewWheel(120, vec2(1.0f, 1.0f));
    EXPECT_EQ(tool.GetInteractionState(), 0);
    EXPECT_FALSE(tool.ViewPixelRelease(At(1.0f, 1.0f)));
    EXPECT_TRUE(element.IsSelected());
    EXPECT_FLOAT_EQ(tool.ViewToPattern(vec2(3.0f, 4.0f)).x, 3.0f);
}
