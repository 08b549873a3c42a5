// Picking in the started program's 3D window: a click on a pattern of the
// garment selects it as one undo step, and a drag moves it as one more.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QTemporaryDir>

#include "FileType.h"
#include "InitializeApplication.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/Action/AvatarWindowPickingAction.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/SceneMouse.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::SceneMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

// The same window pixel serves the click and the start of the drag, so both act on the same spot
// of the pattern. The editor's stack position counts the undo steps: one after the click, two
// after the drag. A single Undo at the end must then bring back the drag alone.
TEST(StartedProgram3DPicking, AClickSelectsThePatternUnderTheCursorAndADragMovesIt)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(dynamic_cast<ClothController*>(library->GetClothController()), nullptr);
    // The four corners of the square would not pass this check, so the pattern must carry more
    // vertices than its outline's corners. It also keeps the count away from zero for the division
    // below.
    ASSERT_GT(pattern->GetVertexCount(), 10u);

    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    // The start-up factory gives the move mode the picking tool (inside
    // the move-object tool).
    ASSERT_EQ(library->GetCurrent3DTool(), 0);
    auto* tool = dynamic_cast<AvatarWindowPickingAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    vec3 centre(0, 0, 0);
    // The mean of the vertex positions is the aiming point. On a flat, convex piece such as a
    // square the mean lies on the piece itself, so the pixel it projects to is covered by the
    // pattern and not only near it.
    for (uint32_t i = 0; i < pattern->GetVertexCount(); ++i)
        centre = centre + pattern->GetPositions()[i];
    centre = centre * (1.0f / static_cast<float>(pattern->GetVertexCount()));
    // Window pixels from the top left, as the scene's events carry them.
    const vec2 over = camera->ProjectToWindow(centre);
    const QPointF at(over.x, over.y);
    // A pixel beyond the left or right edge of the viewport would make the click fail for a reason
    // that has nothing to do with picking, so the test stops here in that case.
    ASSERT_GT(at.x(), 0.0);
    ASSERT_LT(at.x(), camera->GetViewportWidth());

    // The pattern must not be selected already, or the check after the click would pass without
    // the click. The stack position is read after this line, so that a step made by the set-up is
    // not counted.
    library->ClearSelection();
    const int before = editor->GetCurrentStackPosition();
    // Press and release at one pixel make the click. The release passes an empty button set
    // because Qt reports the buttons still held after the event, and by then the left one is up.
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at);
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1);

    // A drag to the right moves the pattern to the right, one step more.
    // The click showed the gizmo over the pattern's centre: the drag starts
    // on the pattern, not on a handle.
    tool->SetGizmoVisible(false);
    // Vertex 0 stands for the whole pattern. Its x is read between the click and the drag, so it
    // serves both as the start of the measured shift and as the value Undo has to restore.
    const float x0 = pattern->GetPositions()[0].x;
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    // In Qt a move event names no button of its own and reports the held one in its button set.
    // Two moves of 20 pixels each make a drag of 40, so the step count below also shows that
    // several moves add up to one undo step.
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, Qt::LeftButton, at + QPointF(20, 0));
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, Qt::LeftButton, at + QPointF(40, 0));
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at + QPointF(40, 0));
    const vec3 right = camera->ViewToWorldDirection(vec3(1, 0, 0));
    // The shift in world x is multiplied by the x of the view's right direction, so the sign holds
    // from either side. If right.x is -1, a drag to the right shifts the vertex by, say, -8, and
    // the product is 8, which passes the limit of 5.
    EXPECT_GT((pattern->GetPositions()[0].x - x0) * right.x, 5.0f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 2);
    window->action_EditUndo->trigger();
    Settle();
    // x0 was read after the click, so one Undo has to take back the complete drag to reach it. The
    // tolerance leaves room for float rounding.
    EXPECT_NEAR(pattern->GetPositions()[0].x, x0, 1e-2f);
}

// The popup-menu button released where it was pressed selects the pattern
// under the cursor as one undo step, as a click does, before its menu opens.
TEST(StartedProgram3DPicking, APopupClickSelectsThePatternUnderTheCursor)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_GT(pattern->GetVertexCount(), 10u);
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    vec3 centre(0, 0, 0);
    // As in the click test, the mean of the vertices gives a point on the square to aim at.
    for (uint32_t i = 0; i < pattern->GetVertexCount(); ++i)
        centre = centre + pattern->GetPositions()[i];
    centre = centre * (1.0f / static_cast<float>(pattern->GetVertexCount()));
    const vec2 over = camera->ProjectToWindow(centre);
    const QPointF at(over.x, over.y);

    library->ClearSelection();
    const int before = editor->GetCurrentStackPosition();
    // This is the click of the first test with the right button: same pixel for press and release,
    // and no button held once it is released.
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::RightButton, Qt::RightButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::RightButton, {}, at);
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1);
    // The tool is looked up only after the click because only its resulting state matters. Its
    // focus element has to be the pattern itself, since the pattern entries of the menus go by
    // that focus and not by the selection alone.
    auto* tool = dynamic_cast<AvatarWindowPickingAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetFocusElement(), pattern);
}

// After an add the picking tool takes the first selected element as its
// focus, at the centre of the selection.
TEST(StartedProgram3DPicking, AddingAGarmentTurnsThePickingToolToTheSelection)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    auto* tool = dynamic_cast<AvatarWindowPickingAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    tool->ClearPickHover();
    // This takes the place of the question about adding a garment. Both flags have to be set, one
    // for accepting and one for adding; the vector is left as the window passed it.
    window->askAddGarment = [](bool& accepted, bool& add, vec3&) {
        accepted = true;
        add = true;
    };
    QString folder;
    // The data folder macro has to be a string literal, because it is joined with the rest of the
    // path at compile time.
    ASSERT_TRUE(window->LoadFileByKind(FileType::Garment, true, nullptr, folder, QString(),
                                       QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi"),
                                       false, false, true));
    Settle();
    std::vector<SelectedElement> selected;
    library->CollectSelectedElements(selected);
    ASSERT_FALSE(selected.empty()) << "the added garment is not selected";
    vec3 sum(0, 0, 0);
    int counted = 0;
    // The selection may hold elements other than patterns, and these do not count towards the
    // centre. Each pattern has the same weight whatever its size: pattern centres at x = 0 and x =
    // 100 give 50.
    for (const SelectedElement& entry : selected)
        if (const auto* pattern = dynamic_cast<const Pattern*>(entry.GetElement())) {
            sum = sum + pattern->GetCenter();
            ++counted;
        }
    ASSERT_GT(counted, 0);
    const vec3 centre = sum * (1.0f / static_cast<float>(counted));
    // The order of the collected selection matters here: the focus has to be its first element,
    // while the focus point is the mean over all the selected patterns.
    EXPECT_EQ(tool->GetFocusElement(), selected.front().GetElement());
    EXPECT_NEAR(Vec3Length(tool->GetFocusPoint() - centre), 0.0f, 1e-3f);
    EXPECT_EQ(tool->GetFocusNormal().z, 1.0f);
}

// The pattern entries of the menus follow the pattern the 3D tools picked
// among the selected ones.
TEST(StartedProgram3DPicking, ThePatternMenuEntriesFollowThePickedPattern)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    // The two outlines lie side by side, one from x = -200 to 0 and the other from 100 to 300,
    // with a gap of 100 so that they do not overlap.
    auto* loose = new Pattern(std::vector<vec2>{{-200, 0}, {0, 0}, {0, 400}, {-200, 400}});
    auto* frozen = new Pattern(std::vector<vec2>{{100, 0}, {300, 0}, {300, 400}, {100, 400}});
    PatternList added(false);
    added.push_back(loose);
    added.push_back(frozen);
    editor->AddPatterns(added, false, nullptr);
    Settle();
    frozen->SetFreeze(true);
    Library::GetInstance()->ClearSelection();
    // Both patterns are selected, so the selection cannot tell which of them the menu entry is
    // about. Only the tool's focus differs between the rounds below.
    loose->Select();
    frozen->Select();
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    auto* tool = dynamic_cast<AvatarWindowPickingAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    // The order makes the expected text change on each turn: Unfreeze, Freeze, Unfreeze. An entry
    // that kept its text from the round before would fail.
    for (Pattern* picked : {frozen, loose, frozen}) {
        tool->SetFocusElementId(picked->GetID());
        // The focus has to be set before the menus are updated, as the text is read straight
        // afterwards.
        window->OnUpdateMenu();
        EXPECT_EQ(window->actionFreeze_Only_Pattern->text().trimmed(),
                  picked == frozen ? QStringLiteral("Unfreeze") : QStringLiteral("Freeze"));
    }
    Library::GetInstance()->ClearSelection();
}
