// The 3D window's tool commands in the started program: with a pattern
// placed on the avatar and chosen by a click, the move tool shows its gizmo
// on it; the Press action turns the 3D window to the press tool, whose
// picture has no gizmo, and the Move Pattern action turns it back to the
// move tool, whose gizmo the next click shows again. Segment sewing in 3D
// gives the work to the pattern window's sewing tool. With
// QV_SCREENSHOT_DIR=<folder> the 3D view's pictures go there
// ("ToolMove.png", "ToolPress.png").
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPointF>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/SceneMouse.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::Differing;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::Grab3D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::SceneMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

void Click(QtView3D* scene, QPointF at)
{
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at);
    Settle(2);
}

vec3 CentreOf(const Pattern& pattern)
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    const unsigned count = pattern.GetVertexCount();
    for (unsigned v = 0; v < count; ++v)
        sum = sum + pattern.GetPositions()[v];
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

} // namespace

TEST(StartedProgram3DToolCommands, PressAndMovePatternActionsSwitchThe3DToolAndBack)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};
    Library* library = Library::GetInstance();

    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    Arrangement* front = QuilvanixTest::FindArrangement(QStringLiteral("Front"));
    ASSERT_NE(front, nullptr);
    pattern->AssignArrangement(*front, false, true);
    window->action_CamFront->trigger();
    Settle(10);
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    const vec2 over = scene->GetCurrentCamera()->ProjectToWindow(CentreOf(*pattern));
    const QPointF at(over.x, over.y);

    // The move tool, the pattern chosen: its gizmo shows.
    window->actionMove_Pattern->trigger();
    Settle(2);
    ASSERT_EQ(library->GetCurrent3DTool(), 0);
    library->ClearSelection();
    Click(scene, at);
    auto* move = dynamic_cast<AvatarWindowMoveObjectAction*>(scene->GetCameraAction());
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(pattern->IsSelected());
    EXPECT_TRUE(move->IsGizmoVisible());
    const QImage withGizmo = Grab3D(*window, 10);
    EXPECT_TRUE(KeepScreenshot(withGizmo, QStringLiteral("ToolMove.png")));

    // Press: another tool, and the picture loses the gizmo.
    window->actionPress->trigger();
    Settle(10);
    EXPECT_EQ(library->GetCurrent3DTool(), 20);
    EXPECT_EQ(dynamic_cast<AvatarWindowMoveObjectAction*>(scene->GetCameraAction()), nullptr);
    EXPECT_TRUE(window->actionPress->isChecked());
    EXPECT_FALSE(window->actionMove_Pattern->isChecked());
    const QImage pressing = Grab3D(*window, 10);
    EXPECT_GT(Differing(withGizmo, pressing).size(), 50u) << "the gizmo stayed with the press tool";
    EXPECT_TRUE(KeepScreenshot(pressing, QStringLiteral("ToolPress.png")));

    // Move Pattern again: the move tool, whose gizmo the next click brings
    // back where it was.
    window->actionMove_Pattern->trigger();
    Settle(10);
    EXPECT_EQ(library->GetCurrent3DTool(), 0);
    move = dynamic_cast<AvatarWindowMoveObjectAction*>(scene->GetCameraAction());
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(window->actionMove_Pattern->isChecked());
    library->ClearSelection();
    Click(scene, at);
    EXPECT_TRUE(move->IsGizmoVisible());
    const QImage back = Grab3D(*window, 10);
    EXPECT_LT(Differing(withGizmo, back).size(), Differing(pressing, back).size());

    // Segment sewing in 3D hands the work to the pattern window's sewing
    // tool and starts from an empty selection, one step that Undo takes
    // back.
    ASSERT_TRUE(pattern->IsSelected());
    const int stackBefore = editor->GetCurrentStackPosition();
    window->actionSegment_Sewing_in_3D->setEnabled(true);
    window->actionSegment_Sewing_in_3D->setChecked(false);
    window->actionSegment_Sewing_in_3D->trigger();
    Settle(10);
    EXPECT_EQ(library->GetCurrent3DTool(), 12);
    EXPECT_EQ(editor->GetEditMode(), 5);
    EXPECT_EQ(scene->GetCameraAction(), nullptr);
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(editor->GetCurrentStackPosition(), stackBefore + 1);
    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_TRUE(pattern->IsSelected());
}
