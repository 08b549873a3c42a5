// The avatar editor in the started program: opened from the Avatar menu, a
// body shape slider reshapes the avatar, and a garment draped before follows
// the new body when it is simulated again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QSlider>

#include "Dialog/DialogAvatarEditor.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

std::vector<vec3> SkinPositions(const SkinController& skin)
{
    std::vector<vec3> positions = skin.GetBindPositions();
    positions.insert(positions.end(), skin.arrSurfacePosition.begin(), skin.arrSurfacePosition.end());
    return positions;
}

float LargestDifference(const std::vector<vec3>& a, const std::vector<vec3>& b)
{
    if (a.size() != b.size())
        return 1e9f;
    float largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, Vec3Length(a[i] - b[i]));
    return largest;
}

// Every skin vertex a finite point.
bool AllFinite(const std::vector<vec3>& positions)
{
    return std::all_of(positions.begin(), positions.end(),
                       [](const vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); });
}

} // namespace

TEST(StartedProgramAvatarEditor, ASliderOfTheEditorReshapesTheAvatarAndTheGarmentFollows)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host2D = window->Get2DViewWidget();
    PatternEditor* editor = host2D->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Avatar* avatar = Avatar::GetInstalled();
    ASSERT_NE(avatar, nullptr);
    SkinController* skin = avatar->GetLastSkinController();
    ASSERT_NE(skin, nullptr);

    // A tube of two rectangles on the front and back points, draped.
    window->Repaint2DWidget();
    Settle(20);
    window->action_CreateRectanglePattern->setChecked(false);
    window->action_CreateRectanglePattern->trigger();
    const ViewMap map(*host2D);
    Mouse mouse2D(*host2D);
    DrawnRectangle a;
    DrawnRectangle b;
    ASSERT_NO_FATAL_FAILURE(DragTwoRectangles(*editor, map, mouse2D, a, b));
    window->actionSegment_Sewing->setChecked(false);
    window->actionSegment_Sewing->trigger();
    mouse2D.Click(map.ToPixel(NearTop(a.corners, a.right)));
    mouse2D.Click(map.ToPixel(NearTop(b.corners, b.left)));
    mouse2D.Click(map.ToPixel(NearTop(a.corners, a.left)));
    mouse2D.Click(map.ToPixel(NearTop(b.corners, b.right)));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 2u);
    vec3 frontAt;
    vec3 backAt;
    ASSERT_TRUE(ArrangementPosition("Front", frontAt));
    ASSERT_TRUE(ArrangementPosition("Back", backAt));
    window->action_ShowArrangement->setChecked(false);
    window->action_ShowArrangement->trigger();
    window->action_CamFront->trigger();
    window->Repaint3DWidget();
    Settle(10);
    ViewMouse mouse3D(*window->Get3DViewWidget());
    mouse3D.Click(OnScreen(*window, CentreOf(*a.pattern)));
    mouse3D.Click(OnScreen(*window, frontAt));
    window->action_CamBack->trigger();
    window->Repaint3DWidget();
    Settle(10);
    mouse3D.Click(OnScreen(*window, CentreOf(*b.pattern)));
    mouse3D.Click(OnScreen(*window, backAt));
    window->action_CamFront->trigger();
    const auto clothNow = [&] { return ClothPositions({a.pattern, b.pattern}); };
    ASSERT_TRUE(SimulateUntilResting(*window->action_SimStop, clothNow, 1.0f, 15, 900));
    const std::vector<vec3> drapedBefore = clothNow();

    // The editor from the Avatar menu, on its "Avatar Size" tab.
    window->action_AvatarStyle->setChecked(false);
    window->action_AvatarStyle->trigger();
    Settle(10);
    DialogAvatarEditor* dialog = window->GetAvatarEditor();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(dialog->IsAvatarSizeEnabled());
    dialog->avatarEditor->setCurrentWidget(dialog->avatarSize);
    Settle(5);
    // The shipped avatar carries its sizing model: the controls shape it
    // from the start, at the avatar's own measurements.
    ASSERT_TRUE(dialog->widthScrollArea->isEnabled());
    AvatarRoot* root = avatar->GetCurrentAvatarRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->IsBodyMatrixValid());
    skin = dynamic_cast<SkinController*>(root->GetSkinController());
    ASSERT_NE(skin, nullptr);
    const float waistMaximum = root->GetWidthRecord(BodyShapeKey::WaistWidth).fMax;
    EXPECT_EQ(dialog->horizontalSliderWaist->value(), 45) << "691 mm within 487 to 949 mm";

    // The waist slider to its end: the skin widens.
    const std::vector<vec3> skinBefore = SkinPositions(*skin);
    dialog->horizontalSliderWaist->setValue(100);
    Settle(10);
    EXPECT_FLOAT_EQ(root->GetCurrentBody().GetWaistWidth(), waistMaximum);
    EXPECT_GT(LargestDifference(SkinPositions(*skin), skinBefore), 1.0f) << "the avatar's mesh changed";
    EXPECT_TRUE(KeepScreenshot(*dialog, QStringLiteral("avatar-editor.png")));

    // Simulated again, the garment settles on the new body, outside it.
    ASSERT_TRUE(SimulateUntilResting(*window->action_SimStop, clothNow, 1.0f, 15, 900));
    const std::vector<vec3> drapedAfter = clothNow();
    EXPECT_GT(LargestDifference(drapedAfter, drapedBefore), 1.0f) << "the garment re-draped";
    EXPECT_GE(LeastSignedDistance(*skin, drapedAfter), -1.0f) << "a cloth vertex lies inside the reshaped avatar";
    window->Repaint3DWidget();
    Settle(10);
    EXPECT_TRUE(KeepScreenshot(window->window()->grab().toImage(), QStringLiteral("avatar-editor-window.png")));

    // The far ends of the waist and of the height still give a whole body.
    const struct {
        QSlider* slider;
        int position;
        const char* picture;
    } ends[] = {{dialog->horizontalSliderWaist, 1, "avatar-waist-least.png"},
                {dialog->sliderHeight, 1, "avatar-height-least.png"},
                {dialog->sliderHeight, 100, "avatar-height-most.png"}};
    for (const auto& end : ends) {
        const std::vector<vec3> skinThen = SkinPositions(*skin);
        end.slider->setValue(end.position);
        Settle(10);
        EXPECT_GT(LargestDifference(SkinPositions(*skin), skinThen), 1.0f) << end.picture;
        EXPECT_TRUE(AllFinite(SkinPositions(*skin))) << end.picture;
        window->Repaint3DWidget();
        Settle(10);
        EXPECT_TRUE(KeepScreenshot(window->window()->grab().toImage(), QString::fromLatin1(end.picture)));
    }

    // The body types take the table's corners: heavy and tall is its last
    // body, slim and short its first.
    const BodyMatrix& table = root->GetBodyMatrix();
    dialog->heavyTallPushButton->click();
    Settle(5);
    EXPECT_NEAR(root->GetCurrentBody().GetTotalHeight(), table.back().back().GetTotalHeight(), 1.0f);
    EXPECT_NEAR(root->GetCurrentBody().GetWaistWidth(), table.back().back().GetWaistWidth(), 1.0f);
    dialog->slimShortPushButton->click();
    Settle(5);
    EXPECT_NEAR(root->GetCurrentBody().GetTotalHeight(), table.front().front().GetTotalHeight(), 1.0f);
    EXPECT_NEAR(root->GetCurrentBody().GetWaistWidth(), table.front().front().GetWaistWidth(), 1.0f);

    // Closing from the menu unchecks it and hides the editor.
    window->action_AvatarStyle->trigger();
    Settle(5);
    EXPECT_FALSE(dialog->isVisible());
}
