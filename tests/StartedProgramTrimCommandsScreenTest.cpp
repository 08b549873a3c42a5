// The 3D window's trim commands in the started program: a selected piping
// hidden through the window's "Hide Piping" action leaves the 3D picture,
// the window's Undo brings it back, and "Show All Pipings" shows it again;
// "Unlock" lets a selected fastened button go as one step. With
// QV_SCREENSHOT_DIR=<folder> the pictures go there.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QImage>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/BoxButtonStyle.h"
#include "support/PatternPoint.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::Differing;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::Grab3D;
using QuilvanixTest::StartedEditor;

// Both tests start their own program, build a small garment straight through the editor, and then
// work only through the window's actions. Each command is checked on the objects themselves and on
// the editor's undo stack position, which must grow by exactly one per effective command. The
// piping test also compares grabbed 3D images, while the button test follows the pairing that the
// editor reports between head and hole. Selection is the input of the hide and unlock commands, so
// it is set just before they run and emptied at the end.
TEST(StartedProgramTrimCommands, AHiddenPipingLeavesThePictureAndUndoBringsItBack)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};

    // The piping's tube: a square on the cloth, in front of the camera.
    Pattern* tube = QuilvanixTest::AddSquarePattern(*editor);
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth, nullptr);
    // A negative index means the pattern is not part of the cloth, so the piping would have no
    // tube there to draw.
    ASSERT_GE(cloth->GetPatternIndex(tube), 0);
    auto* piping = new Piping;
    piping->SetPattern(tube);
    editor->GetKindItems<Piping>().push_back(piping);
    window->action_CamFront->trigger();
    // Drops whatever the setup left selected, so that the piping is the only thing the hide
    // command can act on.
    Library::GetInstance()->ClearSelection();
    piping->Select();

    // This is the reference for every later comparison. Camera and selection are not touched
    // between the grabs, so a difference comes from the commands.
    const QImage shown = Grab3D(*window, 10);
    const int before = editor->GetCurrentStackPosition();
    window->action_HidePiping->trigger();
    ASSERT_TRUE(piping->IsHidden());
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1);
    const QImage hidden = Grab3D(*window, 10);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(shown, QStringLiteral("trim-commands-piping-shown.png")));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(hidden, QStringLiteral("trim-commands-piping-hidden.png")));
    // A bare "not equal" would pass on a few stray pixels; more than 1000 differences are asked
    // for, whereas the way back must show none.
    EXPECT_GT(Differing(shown, hidden).size(), 1000u) << "the tube leaves the picture";

    window->action_EditUndo->trigger();
    EXPECT_FALSE(piping->IsHidden());
    EXPECT_TRUE(Differing(shown, Grab3D(*window, 10)).empty()) << "undo draws the picture as it was";

    // Hidden again through the action, then every piping shown.
    window->action_HidePiping->trigger();
    // Must hold before going on: if the piping were still visible here, the checks after "Show
    // All" would pass without the action doing anything.
    ASSERT_TRUE(piping->IsHidden());
    window->action_ShowAll3DPipings->trigger();
    EXPECT_FALSE(piping->IsHidden());
    EXPECT_TRUE(Differing(shown, Grab3D(*window, 10)).empty());
    Library::GetInstance()->ClearSelection();
}

TEST(StartedProgramTrimCommands, UnlockLetsTheSelectedFastenedButtonGoAsOneStep)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const QuilvanixTest::LargeButtonStyles styles;
    // Locals are destroyed in reverse order, so this goes first, while the styles that the button
    // and hole were built from by raw pointer, and the program, still exist.
    const GarmentClearedAtEnd cleared{editor};

    // A panel with a button fastened to a buttonhole, both on the cloth.
    Pattern* panel = QuilvanixTest::AddSquarePattern(*editor);
    auto* button = new ButtonHead(styles.head.get(), {QuilvanixTest::PointOn(*panel, vec2(-100.0f, 200.0f))}, {0});
    editor->GetPatterns().AddPattern(button, nullptr);
    editor->AddChild(button);
    // The hole takes its centre in world coordinates, hence the panel's matrix, while its bind
    // point is given in the panel's own.
    const vec2 holeCentre = LineDetail::Map2D(panel->GetWorldMatrix(), vec2(100.0f, 200.0f));
    auto* hole =
        new ButtonHole(styles.hole.get(), {QuilvanixTest::PointOn(*panel, vec2(100.0f, 200.0f))}, {0}, holeCentre);
    hole->SetOwningPattern(panel);
    panel->listPrintTexture.push_back(hole);
    // The same pointer goes into both lists, but only this one is switched to own its items.
    panel->listPrintTextureOwned.SetOwnsItems(true);
    panel->listPrintTextureOwned.push_back(hole);
    panel->AddChild(hole);
    hole->UpdateBindPoints(false);
    ASSERT_TRUE(editor->SynchronizeCloth(true, true));
    editor->AddButtonArbiters({new ButtonArbiter(button, hole)}, nullptr);
    editor->RefreshButtons();
    QuilvanixTest::Settle(10);
    ASSERT_EQ(editor->FindButtonHoleOfHead(button), hole);
    ASSERT_TRUE(button->IsClosed());

    // Nothing selected: no step.
    Library::GetInstance()->ClearSelection();
    // Both checks below count from this value: with a stack at 5, the empty selection must leave 5
    // and the real unlock must give 6.
    const int before = editor->GetCurrentStackPosition();
    window->actionButton_Unlock->trigger();
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    EXPECT_EQ(editor->FindButtonHoleOfHead(button), hole);

    button->Select();
    window->actionButton_Unlock->trigger();
    EXPECT_EQ(editor->FindButtonHoleOfHead(button), nullptr);
    EXPECT_FALSE(button->IsClosed());
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1);

    window->action_EditUndo->trigger();
    QuilvanixTest::Settle(10);
    EXPECT_EQ(editor->FindButtonHoleOfHead(button), hole);
    EXPECT_TRUE(button->IsClosed());
    Library::GetInstance()->ClearSelection();
}
