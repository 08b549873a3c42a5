// The 3D window's Button Lock in the started program: a panel stands at the
// avatar's front with a button and a buttonhole on it; the Button Lock
// action turns the 3D view to the lock tool and the 2D editor to its lock
// mode; a click on the button and one on the buttonhole in the 3D view
// fasten the two as one step, which the Edit menu's Undo takes back. With
// QV_SCREENSHOT_DIR=<folder> the 3D view's pictures go there
// ("ButtonLockChosen.png", "ButtonLockFastened.png").
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QImage>

#include "Quilvanix.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowLockAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/BoxButtonStyle.h"
#include "support/PatternPoint.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/ViewMouse.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::Grab3D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::OnScreen;
using QuilvanixTest::PointOn;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::ViewMouse;

TEST(StartedProgramButtonLock, ClicksOnAButtonAndAButtonholeInThe3DViewFastenThem)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const QuilvanixTest::LargeButtonStyles styles;
    const GarmentClearedAtEnd cleared{editor};

    // 1. A 400 mm square at the avatar's front, the button on its left half
    // and the buttonhole on its right half, the cloth made with both.
    Pattern* panel = QuilvanixTest::AddSquarePattern(*editor);
    Arrangement* front = QuilvanixTest::FindArrangement(QStringLiteral("Front"));
    ASSERT_NE(front, nullptr);
    panel->AssignArrangement(*front, false, true);
    Settle(10);
    auto* button = new ButtonHead(styles.head.get(), {PointOn(*panel, vec2(-100.0f, 200.0f))}, {0});
    ASSERT_TRUE(button->IsAnchoredOnLine());
    editor->GetPatterns().AddPattern(button, nullptr);
    editor->AddChild(button);
    const vec2 holeCentre = LineDetail::Map2D(panel->GetWorldMatrix(), vec2(100.0f, 200.0f));
    auto* hole = new ButtonHole(styles.hole.get(), {PointOn(*panel, vec2(100.0f, 200.0f))}, {0}, holeCentre);
    hole->SetOwningPattern(panel);
    hole->SetSize(44.0f, 6.0f);
    panel->listPrintTexture.push_back(hole);
    panel->listPrintTextureOwned.SetOwnsItems(true);
    panel->listPrintTextureOwned.push_back(hole);
    panel->AddChild(hole);
    hole->UpdateBindPoints(false);
    ASSERT_TRUE(hole->IsAnchoredOnLine());
    // The buttonhole's print is meshed over its rectangle in the panel's
    // frame, so that the cloth gives it a surface of its own to be hit on.
    static_cast<Mesh2D&>(*hole) =
        Mesh2D({vec2(78, 197), vec2(122, 197), vec2(122, 203), vec2(78, 203)}, {0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(editor->SynchronizeCloth(true, true));
    button->ApplyStyleMesh(nullptr);
    Settle(10);
    ASSERT_NE(Library::GetInstance()->GetClothController(), nullptr);

    // 2. The Button Lock action: the lock tool in 3D, the lock mode in 2D.
    window->action_CamFront->trigger();
    window->actionButton_Lock->setChecked(false);
    window->actionButton_Lock->trigger();
    Settle(10);
    View3DBase* view = window->Get3DView();
    auto* tool = dynamic_cast<AvatarWindowLockAction*>(view->GetCameraAction());
    ASSERT_NE(tool, nullptr) << "the Button Lock action did not give the lock tool";
    EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 31);
    EXPECT_EQ(editor->GetEditMode(), 48);

    // 3. A click on the button chooses it; a click on the buttonhole
    // fastens it there, as one step.
    ViewMouse mouse(*window->Get3DViewWidget());
    const int stackBefore = editor->GetCurrentStackPosition();
    const QPoint buttonOnScreen = OnScreen(*window, button->GetModelPoint(1).GetPosition3D());
    const QPoint holeOnScreen = OnScreen(*window, hole->GetCenter());
    // The pictures look at both, four times enlarged.
    const QRect around = QRect(buttonOnScreen, holeOnScreen).normalized().adjusted(-40, -30, 40, 30);
    const auto picture = [&] { return Grab3D(*window, 10).copy(around); };
    const QImage idle = picture();
    mouse.Click(buttonOnScreen);
    EXPECT_EQ(tool->GetChosenButtons(), std::vector<ButtonHead*>{button}) << "the click missed the button";
    EXPECT_TRUE(tool->IsArmed());
    const QImage chosen = picture();
    EXPECT_GT(QuilvanixTest::Differing(idle, chosen).size(), 10u) << "the chosen button is not highlighted";
    EXPECT_TRUE(KeepScreenshot(chosen.scaled(chosen.size() * 4), QStringLiteral("ButtonLockChosen.png")));
    mouse.Click(holeOnScreen);
    EXPECT_EQ(editor->FindButtonHoleOfHead(button), hole) << "the click on the buttonhole did not fasten";
    EXPECT_TRUE(button->IsClosed());
    EXPECT_TRUE(hole->IsClosed());
    EXPECT_FALSE(tool->IsArmed());
    EXPECT_EQ(editor->GetCurrentStackPosition(), stackBefore + 1);
    // Over the buttonhole, the tool highlights it.
    mouse.Move(holeOnScreen);
    const QImage fastened = picture();
    EXPECT_TRUE(KeepScreenshot(fastened.scaled(fastened.size() * 4), QStringLiteral("ButtonLockFastened.png")));

    // 4. Undone from the Edit menu, the two are open again.
    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_EQ(editor->FindButtonHoleOfHead(button), nullptr);
    EXPECT_FALSE(button->IsClosed());
    EXPECT_FALSE(hole->IsClosed());
}
