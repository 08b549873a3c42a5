// The 3D window's Create Button action in the started program: it chooses
// the button tool, and a click on the draped cloth puts a button of the
// current style there as one undo step. With QV_SCREENSHOT_DIR=<folder> the
// 3D view's picture goes there ("ButtonTool3D.png").
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QImage>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/BoxButtonStyle.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/SceneMouse.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::SceneMouse;
using QuilvanixTest::Settle;

TEST(StartedProgramButtonTool, TheCreateButtonActionThenAClickOnTheClothMakesOneButton)
{
    QuilvanixTest::StartedEditor program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = program.editor;
    // A 20 mm button, large enough to show; the style outlives the garment.
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle(10.0f, 3.0f, 20.0f);
    library->SetCurrentButtonHeadStyle(style.get());
    const QuilvanixTest::GarmentClearedAtEnd cleared{editor};
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(dynamic_cast<ClothController*>(library->GetClothController()), nullptr);
    ASSERT_GT(pattern->GetVertexCount(), 10u);
    // The garment's start chose the library's own current style.
    library->SetCurrentButtonHeadStyle(style.get());

    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    window->actionCreate_Button->setEnabled(true);
    window->actionCreate_Button->trigger();
    Settle();
    ASSERT_EQ(library->GetCurrent3DTool(), Tool3DCreateButton);
    ASSERT_NE(dynamic_cast<AvatarWindowEditButtonAction*>(scene->GetCameraAction()), nullptr);
    EXPECT_EQ(editor->GetEditMode(), 45) << "the 2D window follows with its button creation";

    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const vec2 over = camera->ProjectToWindow(QuilvanixTest::CentreOf(*pattern));
    const QPointF at(over.x, over.y);
    const int before = editor->GetCurrentStackPosition();
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at);
    Settle();

    std::vector<ButtonHead*> buttons;
    editor->CollectButtons(buttons, 0);
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_FALSE(buttons[0]->GetSewingAreas().empty());
    EXPECT_EQ(buttons[0]->GetSewingAreas()[0].center.GetPattern(), pattern);
    EXPECT_EQ(buttons[0]->GetHeadStyle(), style.get());
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1);

    // The editor reaches the tool through the query and the request the
    // start-up installed: it knows the tool is current, sees its copies and
    // has them dropped with the copy buffer.
    auto* tool = dynamic_cast<AvatarWindowEditButtonAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(PatternEditor::IsEditButtonToolCurrent());
    buttons[0]->SelectSewingArea(0);
    tool->MakeCopyInPlace(false);
    ASSERT_FALSE(tool->GetCopies().empty());
    EXPECT_TRUE(PatternEditor::AskEditButtonTool(PatternEditor::EditButtonToolCall::HasCopies));
    editor->ClearCopyBuffer();
    EXPECT_TRUE(tool->GetCopies().empty());
    buttons[0]->DeselectSewingArea(0);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(QuilvanixTest::Grab3D(*window, 10), QStringLiteral("ButtonTool3D.png")));

    // The step goes back whole.
    window->action_EditUndo->trigger();
    Settle();
    buttons.clear();
    editor->CollectButtons(buttons, 0);
    EXPECT_TRUE(buttons.empty());
    // The undone button goes with its redo step, before its style.
    editor->DiscardRedoRecords();
    library->SetCurrentButtonHeadStyle(nullptr);
}
