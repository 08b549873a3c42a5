// The avatar editor in the started program: opened from the Avatar menu, a
// body shape slider reshapes the avatar, and a garment draped before follows
// the new body when it is simulated again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>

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

// The shipped avatar carries no sizing model; the test gives it one of its
// own: a 2 x 2 preset table on its own joints whose wide column is the skin
// widened by 15 % about its vertical axis, one segment over every vertex
// anchored at the first joint, and measurement records around the presets.
// Rows grow in height, columns in girth and shoulder, as a sizing model must.
void GiveSizingModel(AvatarRoot& root, SkinController& skin)
{
    const std::vector<vec3> bind = skin.GetBindPositions();
    vec3 centre(0.0f, 0.0f, 0.0f);
    for (const vec3& p : bind)
        centre = centre + p * (1.0f / static_cast<float>(bind.size()));
    root.GetLengthMeasures().assign(11, BodyLengthMeasure{});
    root.GetFatnessMeasures().assign(17, BodyFatnessMeasure{});
    for (auto& record : root.GetLengthMeasures()) {
        record.fMin = 100.0f;
        record.fMax = 2000.0f;
    }
    for (auto& record : root.GetFatnessMeasures()) {
        record.fMin = 600.0f;
        record.fMax = 1000.0f;
    }
    root.CreateBodyMatrix(2, 2);
    for (size_t r = 0; r < 2; ++r)
        for (size_t c = 0; c < 2; ++c) {
            const float widen = c == 0 ? 1.0f : 1.15f;
            std::vector<vec3> positions;
            for (const vec3& p : bind)
                positions.push_back(
                    vec3(centre.x + (p.x - centre.x) * widen, p.y, centre.z + (p.z - centre.z) * widen));
            root.SetMatrixBody(r, c, QStringLiteral("r%1c%2").arg(r).arg(c), skin.GetJoints(), positions);
            Body& body = root.GetBodyMatrix()[r][c];
            body.listBodyLengthMeasurement = {
                900, 1050, 1300.0f + 100.0f * r, 480, 90, 175, 380.0f + 10.0f * c, 560, 560, 290, 290};
            body.listBodyFatnessMeasurement.assign(17, 700.0f + 200.0f * c);
        }
    BodySegment segment;
    segment.qsName = QStringLiteral("whole");
    for (uint32_t v = 0; v < bind.size(); ++v) {
        segment.arrVertexIndex.push_back(v);
        segment.arrVertexWeight.push_back(1.0f);
    }
    segment.iBodyJointIndex0 = 0;
    segment.iBodyJointIndex1 = -1;
    segment.uiBodyFatnessMeasurementIndex = 5;
    root.GetBodySegments().assign(1, segment);
    root.GetCurrentBody() = root.GetBodyMatrix()[0][0];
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
    // Without a sizing model the controls have nothing to shape.
    EXPECT_FALSE(dialog->widthScrollArea->isEnabled());
    AvatarRoot* root = avatar->GetCurrentAvatarRoot();
    ASSERT_NE(root, nullptr);
    skin = dynamic_cast<SkinController*>(root->GetSkinController());
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->GetBindPositions().size(), skin->uiVertexCount);
    ASSERT_EQ(skin->GetJoints().size(), skin->GetJointCount());
    GiveSizingModel(*root, *skin);
    ASSERT_TRUE(root->IsBodyMatrixValid());
    dialog->avatarEditor->setCurrentWidget(dialog->Measure);
    dialog->avatarEditor->setCurrentWidget(dialog->avatarSize);
    Settle(5);
    ASSERT_TRUE(dialog->widthScrollArea->isEnabled());
    EXPECT_EQ(dialog->horizontalSliderWaist->value(), 26) << "700 mm within 600 to 1000 mm";

    // The waist slider to its end: the skin widens.
    const std::vector<vec3> skinBefore = SkinPositions(*skin);
    dialog->horizontalSliderWaist->setValue(100);
    Settle(10);
    EXPECT_FLOAT_EQ(root->GetCurrentBody().GetWaistWidth(), 1000.0f);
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

    // Closing from the menu unchecks it and hides the editor.
    window->action_AvatarStyle->trigger();
    Settle(5);
    EXPECT_FALSE(dialog->isVisible());
}
