// The main window's answers to the core: whether the document changed since
// its save, the enable switches, the shape locks and the demarcation line.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/GuiBase/RenderState3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "View2DWidget.h"
#include "support/CapsuleBody.h"

using namespace Quilvane;

namespace {

// The editor belongs to the window's 2D view; callers only borrow the pointer and must not use it
// after the window is gone.
PatternEditor* EditorOf(Quilvanix& window)
{
    return window.Get2DView()->GetPatternEditor();
}

// Adds an undo entry that holds no real change. That is enough here, since the modified state
// follows the position in the undo stack and not the contents.
void AddEdit(PatternEditor& editor)
{
    editor.AddUndo(std::make_unique<UnReFunction>(&editor, UnReKindGeneral, QStringLiteral("Edit")));
}

// The record goes into a local map and is thrown away; what the test needs is that the editor
// notes the save at its current position.
void SaveGarment(PatternEditor& editor)
{
    KqVariantMap map;
    ASSERT_TRUE(editor.SaveGarmentRecord(map));
}

} // namespace

// Traced by position: the first edit moves from -1 to 0 and the save marks 0. The second edit
// gives 1, modified; undo returns to 0, unmodified; another undo gives -1, modified again; redo
// returns to 0.
TEST(QuilvanixMainFrameOperations, TheDocumentIsModifiedExactlyWhileItsUndoPositionIsNotTheSavedOne)
{
    Quilvanix window;
    PatternEditor* editor = EditorOf(window);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(window.IsDocumentModified());

    AddEdit(*editor);
    EXPECT_TRUE(window.IsDocumentModified());
    SaveGarment(*editor);
    EXPECT_FALSE(window.IsDocumentModified());
    AddEdit(*editor);
    EXPECT_TRUE(window.IsDocumentModified());
    editor->Undo();
    EXPECT_FALSE(window.IsDocumentModified());
    // Past the save point the document differs from its file again, even
    // with nothing left done.
    editor->Undo();
    ASSERT_EQ(editor->GetCurrentStackPosition(), -1);
    EXPECT_TRUE(window.IsDocumentModified());
    editor->Redo();
    EXPECT_FALSE(window.IsDocumentModified());
}

TEST(QuilvanixMainFrameOperations, EnableSwitchesReachTheirActions)
{
    Quilvanix window;
    // Off comes first and on second, so a switch that does nothing fails in at least one of the
    // two rounds, whatever state the window started in.
    for (bool enabled : {false, true}) {
        window.EnablePlaybackActions(enabled);
        for (QAction* action :
             {window.actionGo_to_Start, window.actionAnimation_Play, window.actionGo_to_End, window.actionRepeat})
            EXPECT_EQ(action->isEnabled(), enabled) << action->text().toStdString();
        window.SetSimulateActionEnabled(enabled);
        EXPECT_EQ(window.action_SimStop->isEnabled(), enabled);
        window.SetMenuBarEnabled(enabled);
        EXPECT_EQ(window.myMenuBar->isEnabled(), enabled);
        window.actionShow_Light->setChecked(enabled);
        EXPECT_EQ(window.IsShowLightsChecked(), enabled);
    }
    // Without the light toggle (its feature off) the lights are not shown.
    delete window.actionShow_Light;
    // The pointer must be nulled after the delete, because IsShowLightsChecked reads this member
    // and takes null as "not shown".
    window.actionShow_Light = nullptr;
    EXPECT_FALSE(window.IsShowLightsChecked());
}

TEST(QuilvanixMainFrameOperations, UnlockingClearsPatternsAndTheirInternalShapes)
{
    Quilvanix window;
    PatternEditor* editor = EditorOf(window);
    std::vector<std::unique_ptr<Pattern>> owned;
    Pattern* pattern = QuilvanixTest::AddSquareToEditor(*editor, owned, 0.0f);
    Pattern* second = QuilvanixTest::AddSquareToEditor(*editor, owned, 200.0f);
    Shape2D inner({vec2(10, 10), vec2(20, 10), vec2(20, 20)}, pattern, true, false, false);
    // The pattern's list takes the address of a local shape, so the entry has to come out again
    // before the test ends.
    pattern->listInnerShape.push_back(&inner);
    for (Shape2D* shape : std::initializer_list<Shape2D*>{pattern, second, &inner})
        shape->SetLocked(true);

    // One call must reach all three shapes: both patterns and the inner shape, which the editor
    // knows only through its pattern.
    window.UnlockAllShapes();
    for (Shape2D* shape : std::initializer_list<Shape2D*>{pattern, second, &inner})
        EXPECT_FALSE(shape->IsLocked());

    // The local shape and the owned patterns are destroyed before the window, which is declared
    // first. Emptying both lists keeps the window's editor from holding pointers to them while it
    // is torn down.
    pattern->listInnerShape.clear();
    editor->GetPatterns().clear();
}

TEST(QuilvanixMainFrameOperations, The2DCameraComesBackAsTheRecordCapturedIt)
{
    Quilvanix window;
    Camera* camera = window.Get2DView()->GetActive2DCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetViewMatrix(Mat4Translation(vec3(12, -4, 0)));
    camera->SetViewportSize(1, 2, 300, 200);
    RenderState2D state;
    window.Capture2DDisplayState(state);
    ASSERT_TRUE(state.hasCamera);

    // The camera is moved to other values after the capture, so the expectations can pass only if
    // the restore really writes them back.
    camera->SetViewMatrix(Mat4Translation(vec3(-50, 7, 0)));
    camera->SetViewportSize(0, 0, 10, 10);
    window.Restore2DDisplayState(state);
    // Elements 12 and 13 of the matrix hold the x and y of the translation, here 12 and -4.
    EXPECT_EQ(camera->GetViewMatrix()[12], 12.0f);
    EXPECT_EQ(camera->GetViewMatrix()[13], -4.0f);
    EXPECT_EQ(camera->GetViewportX(), 1);
    EXPECT_EQ(camera->GetViewportY(), 2);
    EXPECT_EQ(camera->GetViewportWidth(), 300);
    EXPECT_EQ(camera->GetViewportHeight(), 200);
}

TEST(QuilvanixMainFrameOperations, The2DWindowsCentreIsHalfItsSizeFromItsScreenCorner)
{
    Quilvanix window;
    // An odd width shows the rounding: 301 / 2 is 150 in whole numbers, and 200 / 2 is 100.
    window.Get2DViewWidget()->resize(301, 200);
    const QRect rect = window.Get2DViewRect();
    EXPECT_EQ(window.Get2DWindowCentre(), rect.topLeft() + QPoint(150, 100));
}

TEST(QuilvanixMainFrameOperations, AThumbnailViewHidesByItsMaskAndTheCapturedStateComesBack)
{
    Quilvanix window;
    View3DBase* view = window.Get3DView();
    // The grid starts visible and the display flag clear, the opposite of what the mask below
    // produces, so each change can be seen.
    view->SetGridVisibleQuietly(1);
    view->SetDisplayFlagPair(false, true);
    RenderState3D state;
    window.CaptureViewDisplayState(state);

    // The grid (4) hidden and the scene's display flag (512) set.
    window.SetThumbnailCameraView(7, 0, 4 | 512);
    EXPECT_FALSE(view->IsGrid3DVisible());
    EXPECT_TRUE(view->GetDisplayFlag());
    EXPECT_TRUE(view->GetDisplayFlagPairSecond());
    // A clear mask shows everything again.
    window.SetThumbnailCameraView(7, 0, 0);
    EXPECT_TRUE(view->IsGrid3DVisible());
    EXPECT_FALSE(view->GetDisplayFlag());

    // The mask is applied again because the clear mask has just brought back the starting state,
    // and a restore would have nothing to show.
    window.SetThumbnailCameraView(7, 0, 4 | 512);
    window.RestoreViewDisplayState(state);
    EXPECT_TRUE(view->IsGrid3DVisible());
    EXPECT_FALSE(view->GetDisplayFlag());
}

TEST(QuilvanixMainFrameOperations, AThumbnailOfAKindSwitchesByItsMaskAndTheRestoreBringsTheShadowsBack)
{
    Quilvanix window;
    View3DBase* view = window.Get3DView();
    GraphicOption* graphics = GraphicOption::GetInstance();
    view->SetGridVisibleQuietly(1);
    view->SetDisplayFlagPair(true, false);
    graphics->SetViewShadow(true);
    RenderState3D state;
    window.CaptureViewDisplayState(state);

    // A kind without a thumbnail view changes nothing.
    window.PrepareThumbnailScene(5, 6, 0);
    EXPECT_TRUE(view->IsGrid3DVisible());
    EXPECT_TRUE(graphics->GetViewShadow());

    // Kind 79 hides the grid and the shadows and clears the display flag.
    window.PrepareThumbnailScene(79, 6, 0);
    EXPECT_FALSE(view->IsGrid3DVisible());
    EXPECT_FALSE(graphics->GetViewShadow());
    EXPECT_FALSE(view->GetDisplayFlag());
    window.RestoreViewDisplayState(state);
    EXPECT_TRUE(view->IsGrid3DVisible());
    EXPECT_TRUE(graphics->GetViewShadow());
    EXPECT_TRUE(view->GetDisplayFlag());

    // The other kinds keep the shadows as they are.
    for (bool shadows : {true, false}) {
        graphics->SetViewShadow(shadows);
        window.PrepareThumbnailScene(2, 6, 0);
        EXPECT_EQ(graphics->GetViewShadow(), shadows);
        window.RestoreViewDisplayState(state);
        EXPECT_EQ(graphics->GetViewShadow(), shadows);
    }
}

class DemarcationLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The avatar is registered before the window is made, so the window finds it from the
        // start.
        Library::GetInstance()->SetAvatar(&avatar);
        window = std::make_unique<Quilvanix>();
        // Replaces the question to the user with one the test answers: it records what was asked,
        // hands over the prepared text and returns whether it counts as accepted. The lambda
        // refers to the fixture, which outlives the window.
        window->SetDemarcationLineQuestion(
            [this](const QString& title, const QString& label, const QString& start, QString& text) {
                questions.push_back({title, label, start});
                text = answer;
                return accept;
            });
    }
    void TearDown() override
    {
        // The order matters. The render shapes leave their nodes first, while those still exist,
        // and let go of the mesh shape, which belongs to the body, before they are deleted. Then
        // the window goes, the library forgets the avatar, the avatar is cleared, and the bodies
        // come last.
        for (auto [node, matShape] : renderShapes) {
            node->RemoveSceneObject(matShape);
            matShape->SetShape(nullptr);
            delete matShape;
        }
        window.reset();
        Library::GetInstance()->SetAvatar(nullptr);
        avatar.Clear();
        bodies.clear();
    }
    // A body of the avatar with a selected render mesh over its skin.
    QuilvanixTest::CapsuleBody& AddSelectedBody(float offset)
    {
        bodies.push_back(std::make_unique<QuilvanixTest::CapsuleBody>());
        QuilvanixTest::CapsuleBody& body = *bodies.back();
        body.root->SetLocalMatrix(Mat4Translation(vec3(offset, 0, 0)));
        // The body hands its root over to the avatar but stays in the list, since its shape and
        // skin are still used by the test.
        avatar.AddAvatarRoot(body.ReleaseRoot());
        auto* matShape = new MatShape;
        matShape->SetShape(body.shape.get());
        auto* mesh = new MatMesh(matShape, body.shape->GetIndexedMeshes()[0]);
        matShape->AddMatMesh(mesh);
        body.hip->AddSceneObject(matShape);
        // The node and the shape are noted together because TearDown has to detach the shape from
        // exactly this node.
        renderShapes.push_back({body.hip, matShape});
        // The selection on the render mesh is what leads AskDemarcationLine to the skin
        // underneath.
        mesh->Select();
        return body;
    }

    struct Question {
        QString title;
        QString label;
        QString start;
    };
    Avatar avatar;
    std::unique_ptr<Quilvanix> window;
    std::vector<std::unique_ptr<QuilvanixTest::CapsuleBody>> bodies;
    std::vector<std::pair<Transformer3D*, MatShape*>> renderShapes;
    std::vector<Question> questions;
    QString answer;
    bool accept = true;
};

TEST_F(DemarcationLine, WithoutASelectedAvatarMeshNothingIsAsked)
{
    window->AskDemarcationLine();
    EXPECT_TRUE(questions.empty());
}

TEST_F(DemarcationLine, TheNumberTypedGoesToEverySelectedSkinAndAnythingElseChangesNothing)
{
    QuilvanixTest::CapsuleBody& first = AddSelectedBody(0.0f);
    QuilvanixTest::CapsuleBody& second = AddSelectedBody(300.0f);
    // Two different values show that a rejected answer leaves each skin with its own number and
    // does not copy one to the other.
    first.skin->SetDemarcationLine(12.5f);
    second.skin->SetDemarcationLine(40.0f);

    struct Case {
        const char* text;
        bool accepted;
    };
    // A cancelled question, and texts that are no finite number.
    for (const Case& c : {Case{"30", false}, Case{"abc", true}, Case{"", true}, Case{"inf", true}}) {
        answer = QString::fromLatin1(c.text);
        accept = c.accepted;
        window->AskDemarcationLine();
        EXPECT_FLOAT_EQ(first.skin->GetDemarcationLine(), 12.5f) << c.text;
        EXPECT_FLOAT_EQ(second.skin->GetDemarcationLine(), 40.0f) << c.text;
    }
    // Four cases give four questions: the user is asked once per call, not once for each selected
    // skin.
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].title, QStringLiteral("Set demarcation Line."));
    EXPECT_EQ(questions[0].label, QStringLiteral("Insert only number"));
    // The first skin's value starts the question.
    EXPECT_EQ(questions[0].start, QStringLiteral("12.500000"));

    // Spaces around the number are accepted, and both skins get the same value, whatever they had
    // before.
    answer = QStringLiteral(" 33.25 ");
    accept = true;
    window->AskDemarcationLine();
    EXPECT_FLOAT_EQ(first.skin->GetDemarcationLine(), 33.25f);
    EXPECT_FLOAT_EQ(second.skin->GetDemarcationLine(), 33.25f);
}
