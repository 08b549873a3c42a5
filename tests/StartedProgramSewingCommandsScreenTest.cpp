// The 2D window's link and sewing commands in the started program, run
// through the window's actions: Remove Linked Editing takes a pattern out of
// its symmetric pair, Hide Sewing (Selected) takes the seam off the 2D view;
// Duplicate to Symmetric Pattern copies the selected button onto the twin;
// each is one undo step that the Edit menu's Undo takes back. With
// QV_SCREENSHOT_DIR=<folder> the 2D view's pictures go there.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "View3DWidget.h"
#include "support/BoxButtonStyle.h"
#include "support/SewnPatterns.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/SceneMouse.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::Grab2D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::SceneMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

TEST(StartedProgramSewingCommands, RemoveLinkedEditingAndHideSewingRunThroughTheWindowsActionsUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetPlayMode(), PlayModeSimulation);

    Pattern* left = QuilvanixTest::AddPattern(*editor, {{-500, 0}, {-100, 0}, {-100, 400}, {-500, 400}});
    Pattern* right = QuilvanixTest::AddPattern(*editor, {{100, 0}, {500, 0}, {500, 400}, {100, 400}});
    // Both sides unlinked on every way out: the garment's clearing frees the
    // twins one after the other.
    struct Unpair {
        Pattern* a;
        Pattern* b;
        ~Unpair()
        {
            a->SetPartner(nullptr);
            b->SetPartner(nullptr);
        }
    } unpair{left, right};
    static_cast<Symmetry*>(left)->SetPartner(right);
    ASSERT_EQ(static_cast<Symmetry*>(left)->GetPartner(), right);

    // Remove Linked Editing through the 2D pattern menu's action.
    library->ClearSelection();
    left->Select();
    const int steps = editor->GetCurrentStackPosition();
    QuilvanixTest::Messages().Reset();
    window->action_Remove_Linked_Editing->trigger();
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0) << "no \"not available\"";
    EXPECT_EQ(static_cast<Symmetry*>(left)->GetPartner(), nullptr);
    ASSERT_EQ(editor->GetCurrentStackPosition(), steps + 1);
    window->action_EditUndo->trigger();
    EXPECT_EQ(static_cast<Symmetry*>(left)->GetPartner(), right);
    left->SetPartner(nullptr);
    right->SetPartner(nullptr);

    // The two bottom edges sewn; the seam shows in the 2D view.
    // The 2D window draws seam lines while its display word says so.
    editor->SetDisplayFlags(editor->GetDisplayFlags() | 0x200000u);
    const QImage unsewn = Grab2D(*window, 10);
    SeamLinePairGroupList groups(false);
    groups.push_back(QuilvanixTest::SewLines(*left, 1, *right, 1));
    editor->AddSeamLinePairGroupsDirect(groups, false);
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 1u);
    SeamLinePairGroup* seam = editor->GetSeamLinePairGroups()[0];
    const QImage sewn = Grab2D(*window, 10);
    ASSERT_FALSE(QuilvanixTest::Differing(unsewn, sewn).empty()) << "the seam is not drawn";
    EXPECT_TRUE(KeepScreenshot(sewn, QStringLiteral("sewing-commands-sewn.png")));

    // Hide Sewing (Selected): the seam leaves the picture; Undo brings it back.
    library->ClearSelection();
    seam->Select();
    const QImage selected = Grab2D(*window, 10);
    const int sewnSteps = editor->GetCurrentStackPosition();
    window->actionHide_Seam_Line->trigger();
    EXPECT_FALSE(seam->IsShown());
    ASSERT_EQ(editor->GetCurrentStackPosition(), sewnSteps + 1);
    const QImage hidden = Grab2D(*window, 10);
    EXPECT_FALSE(QuilvanixTest::Differing(selected, hidden).empty()) << "the hidden seam is still drawn";
    EXPECT_TRUE(KeepScreenshot(hidden, QStringLiteral("sewing-commands-hidden.png")));

    window->action_EditUndo->trigger();
    EXPECT_TRUE(seam->IsShown());
    EXPECT_TRUE(QuilvanixTest::Differing(selected, Grab2D(*window, 10)).empty());
    library->ClearSelection();
}

TEST(StartedProgramSewingCommands, DuplicateToSymmetricPatternCopiesTheSelectedButtonOntoTheTwinAsOneStep)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Library* library = Library::GetInstance();
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle(10.0f, 3.0f, 20.0f);
    const GarmentClearedAtEnd cleared{editor};
    // Twins with the same outline in their own coordinates, the right one
    // moved over: the copy keeps the anchor's place on the pattern.
    Pattern* left = QuilvanixTest::AddPattern(*editor, {{-500, 0}, {-100, 0}, {-100, 400}, {-500, 400}});
    auto* right = new Pattern(std::vector<vec2>{{-500, 0}, {-100, 0}, {-100, 400}, {-500, 400}});
    right->TranslateByWorldOffset(vec2(600, 0));
    right->RefreshBounds(true, false);
    PatternList added(false);
    added.push_back(right);
    editor->AddPatterns(added, false, nullptr);
    Settle();
    struct Unpair {
        Pattern* a;
        Pattern* b;
        ~Unpair()
        {
            a->SetPartner(nullptr);
            b->SetPartner(nullptr);
        }
    } unpair{left, right};
    left->SetPartner(right);
    // The garment's start chose the library's own current style.
    library->SetCurrentButtonHeadStyle(style.get());

    // A button clicked onto the left pattern with the 3D button tool.
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    window->actionCreate_Button->setEnabled(true);
    window->actionCreate_Button->trigger();
    Settle();
    ASSERT_NE(dynamic_cast<AvatarWindowEditButtonAction*>(scene->GetCameraAction()), nullptr);
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const vec2 over = camera->ProjectToWindow(QuilvanixTest::CentreOf(*left));
    const QPointF at(over.x, over.y);
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at);
    Settle();
    std::vector<ButtonHead*> buttons;
    editor->CollectButtons(buttons, 0);
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(buttons[0]->GetSewingAreas()[0].center.GetPattern(), left);
    buttons[0]->SelectSewingArea(0);

    const int steps = editor->GetCurrentStackPosition();
    ASSERT_TRUE(PatternEditor::IsEditButtonToolCurrent());
    QuilvanixTest::Messages().Reset();
    window->actionDuplicate_To_Symmetric_Pattern_Head_to_Head->setEnabled(true);
    window->actionDuplicate_To_Symmetric_Pattern_Head_to_Head->trigger();
    Settle();
    buttons.clear();
    editor->CollectButtons(buttons, 0);
    ASSERT_EQ(buttons.size(), 2u) << QuilvanixTest::Messages().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(buttons[1]->GetSewingAreas()[0].center.GetPattern(), right);
    EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 1);
    EXPECT_TRUE(KeepScreenshot(Grab2D(*window, 10), QStringLiteral("sewing-commands-button-twin.png")));

    window->action_EditUndo->trigger();
    Settle();
    buttons.clear();
    editor->CollectButtons(buttons, 0);
    EXPECT_EQ(buttons.size(), 1u);
    // The undone copy goes with its redo step, before its style.
    editor->DiscardRedoRecords();
    library->ClearSelection();
    library->SetCurrentButtonHeadStyle(nullptr);
}
