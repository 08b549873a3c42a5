// The gizmo of the started program's 3D window on a pattern placed on the
// avatar: a click on the pattern shows it, the document's gizmo type reaches
// it, a press and release of its X arrow on one pixel records nothing, a
// drag of the arrow moves the cloth with the mouse as one undo step, the 3D
// window's Reset Arrangement puts the pattern back on its arrangement point,
// and the window's Undo restores each step. Q pins the selected cloth
// vertices, and Delete with the 3D window focused deletes the selected
// pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <QApplication>
#include <QDir>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/SceneMouse.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::FindArrangement;
using QuilvanixTest::SceneMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

void Click(QtView3D* scene, QPointF at)
{
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at);
}

std::vector<vec3> Positions(const Pattern& pattern)
{
    return std::vector<vec3>(pattern.GetPositions(), pattern.GetPositions() + pattern.GetVertexCount());
}

vec3 MeanOf(const std::vector<vec3>& points)
{
    vec3 sum(0, 0, 0);
    for (const vec3& p : points)
        sum = sum + p;
    return sum * (1.0f / static_cast<float>(points.size()));
}

// The largest distance of a vertex from where it was, after taking away
// the move.
float LargestDeparture(const std::vector<vec3>& from, const std::vector<vec3>& to, const vec3& move)
{
    float largest = 0.0f;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        largest = std::max(largest, Vec3Length(to[i] - from[i] - move));
    return largest;
}

void Key(QtView3D* scene, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(scene, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(scene, &release);
    Settle(2);
}

// A pattern of the started program's garment, placed on the avatar's front
// and selected by a click in the 3D window, which takes the focus.
Pattern* PlaceAndClick(Quilvanix* window)
{
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    if (Arrangement* front = FindArrangement("Front"))
        pattern->AssignArrangement(*front, false, true);
    Settle();
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    const vec2 over = scene->GetCurrentCamera()->ProjectToWindow(MeanOf(Positions(*pattern)));
    Library::GetInstance()->ClearSelection();
    Click(scene, QPointF(over.x, over.y));
    return pattern;
}

} // namespace

TEST(StartedProgram3DGizmo, TheXArrowMovesThePlacedPatternAsOneStepThatResetAndUndoTakeBack)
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
    Arrangement* front = FindArrangement("Front");
    ASSERT_NE(front, nullptr);
    pattern->AssignArrangement(*front, false, true);
    Settle();
    const std::vector<vec3> placed = Positions(*pattern);

    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    auto* tool = dynamic_cast<AvatarWindowMoveObjectAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const vec2 over = camera->ProjectToWindow(MeanOf(placed));
    const QPointF at(over.x, over.y);

    library->ClearSelection();
    Click(scene, at);
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_EQ(tool->GetFocusElement(), pattern);
    EXPECT_TRUE(tool->IsGizmoVisible());

    // The document's gizmo type reaches the tool's gizmo through the window.
    library->SetGizmoType(1);
    EXPECT_EQ(tool->GetGizmo().GetHandleSet(), Gizmo::HandleSetSelect);
    library->SetGizmoType(0);
    EXPECT_EQ(tool->GetGizmo().GetHandleSet(), Gizmo::HandleSetAll);
    // The tool started again: a click focuses the pattern once more.
    Click(scene, at);
    ASSERT_EQ(tool->GetFocusElement(), pattern);
    ASSERT_TRUE(tool->IsGizmoVisible());

    // Where the gizmo draws its X arrow: two thirds along its first segment.
    mat4 frame = pattern->GetMatrix();
    frame[12] = tool->GetFocusPoint().x;
    frame[13] = tool->GetFocusPoint().y;
    frame[14] = tool->GetFocusPoint().z;
    vec2 grab(-1, -1);
    vec2 along(0, 0);
    for (const GizmoPrimitive& primitive : tool->GetGizmo().BuildPrimitives(pattern, frame))
        if (primitive.name == Gizmo::HandleMoveX && primitive.points.size() >= 2) {
            const vec3& a = primitive.points[0];
            const vec3& b = primitive.points[1];
            const float height = static_cast<float>(camera->GetViewportHeight());
            grab = vec2(a.x + (b.x - a.x) * 0.66f, height - (a.y + (b.y - a.y) * 0.66f));
            along = vec2(b.x - a.x, a.y - b.y);
            break;
        }
    ASSERT_GE(grab.x, 0.0f) << "the gizmo draws no X arrow";
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    ASSERT_GT(length, 5.0f);
    along = along * (1.0f / length);
    const QPointF handle(grab.x, grab.y);

    // A press and release on one pixel of the arrow is no move.
    const int start = editor->GetCurrentStackPosition();
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, {}, handle);
    Click(scene, handle);
    EXPECT_EQ(editor->GetCurrentStackPosition(), start);
    EXPECT_LT(LargestDeparture(placed, Positions(*pattern), vec3(0, 0, 0)), 1e-3f);
    EXPECT_TRUE(tool->IsGizmoVisible());

    // A drag of 40 pixels along the arrow.
    const QPointF step(along.x * 40.0, along.y * 40.0);
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, {}, handle);
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, handle);
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, Qt::LeftButton, handle + step * 0.5);
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, Qt::LeftButton, handle + step);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, handle + step);

    // The whole cloth moved along the world X axis, by the distance that
    // carries its centre 40 pixels along the arrow on the screen.
    const std::vector<vec3> moved = Positions(*pattern);
    const vec3 move = MeanOf(moved) - MeanOf(placed);
    EXPECT_GT(std::fabs(move.x), 10.0f);
    EXPECT_NEAR(move.y, 0.0f, 0.05f);
    EXPECT_NEAR(move.z, 0.0f, 0.05f);
    EXPECT_LT(LargestDeparture(placed, moved, move), 0.05f);
    const vec2 shift = camera->ProjectToWindow(MeanOf(moved)) - camera->ProjectToWindow(MeanOf(placed));
    EXPECT_NEAR(shift.x, step.x(), 1.5);
    EXPECT_NEAR(shift.y, step.y(), 1.5);
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_EQ(editor->GetCurrentStackPosition(), start + 1);
    // The gizmo stays on the moved pattern.
    EXPECT_TRUE(tool->IsGizmoVisible());
    EXPECT_EQ(tool->GetFocusElement(), pattern);

    // A capture's hide flags reach the gizmo: bit 8 hides it, a clear bit
    // shows it again (camera preset 2 and fit 0 leave the camera alone).
    window->SetThumbnailCameraView(2, 0, 1 << 8);
    EXPECT_FALSE(tool->IsGizmoVisible());
    window->SetThumbnailCameraView(2, 0, 0);
    EXPECT_TRUE(tool->IsGizmoVisible());
    Settle();

    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        window->Repaint3DWidget();
        Settle(10);
        const QString file = QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("gizmo-on-pattern.png"));
        EXPECT_TRUE(window->Get3DViewWidget()->grabFramebuffer().save(file));
    }

    // The 3D window's Reset Arrangement: back on the arrangement point, as
    // one more step.
    window->actionInitialize_Selected_Pattern_Arrangement->trigger();
    Settle();
    EXPECT_LT(LargestDeparture(placed, Positions(*pattern), vec3(0, 0, 0)), 1.0f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), start + 2);

    // Undo takes back the reset, then the drag; the gizmo follows the
    // pattern each time.
    window->action_EditUndo->trigger();
    Settle();
    EXPECT_LT(LargestDeparture(moved, Positions(*pattern), vec3(0, 0, 0)), 1e-2f);
    const vec3 focusMoved = tool->GetFocusPoint();
    window->action_EditUndo->trigger();
    Settle();
    EXPECT_LT(LargestDeparture(placed, Positions(*pattern), vec3(0, 0, 0)), 1e-2f);
    EXPECT_LT(Vec3Length(tool->GetFocusPoint() - (focusMoved - move)), 1.0f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), start);
    EXPECT_EQ(tool->GetFocusElement(), pattern);
}

// With the 3D window focused, Paste previews the copied pattern under the
// mouse, and a click places the copy there: its centre on the ray through
// the click, as one undo step.
TEST(StartedProgram3DGizmo, PasteInThe3DWindowPlacesTheCopyUnderTheClick)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    auto* tool = dynamic_cast<AvatarWindowMoveObjectAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    Camera* camera = scene->GetCurrentCamera();
    const vec2 over = camera->ProjectToWindow(MeanOf(Positions(*pattern)));
    library->ClearSelection();
    // The click selects the pattern and gives the 3D window the focus.
    Click(scene, QPointF(over.x, over.y));
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_TRUE(window->Is3DViewFocused());
    editor->CopySelection(true);

    window->action_EditPaste->trigger();
    Settle();
    ASSERT_EQ(tool->GetPasteMode(), 1);
    const size_t patterns = editor->GetPatterns().size();
    const int steps = editor->GetCurrentStackPosition();
    const QPointF target(over.x + 150.0, over.y - 40.0);
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, {}, target);
    Click(scene, target);
    EXPECT_EQ(tool->GetPasteMode(), 0);
    ASSERT_EQ(editor->GetPatterns().size(), patterns + 1);
    EXPECT_GT(editor->GetCurrentStackPosition(), steps);
    auto* copy = dynamic_cast<Pattern*>(editor->GetPatterns().back());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, pattern);
    vec3 low(1e9f, 1e9f, 1e9f);
    vec3 high(-1e9f, -1e9f, -1e9f);
    for (const vec3& p : Positions(*copy)) {
        low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    const vec2 landed = camera->ProjectToWindow((low + high) * 0.5f);
    EXPECT_NEAR(landed.x, target.x(), 2.0);
    EXPECT_NEAR(landed.y, target.y(), 2.0);
}

// Q in the 3D window pins the selected cloth vertices; with the current
// vertex pinned it takes their pins off; with none selected it pins
// nothing.
TEST(StartedProgram3DGizmo, QPinsTheSelectedClothVerticesAndTakesThePinsOff)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Pattern* pattern = PlaceAndClick(window);
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_TRUE(window->Is3DViewFocused());
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth, nullptr);
    const int index = cloth->GetPatternIndex(pattern);
    ASSERT_GE(index, 0);
    ASSERT_GE(pattern->GetVertexCount(), 3u);
    const std::set<PLIndex> chosen = {PLIndex{index, 0}, PLIndex{index, 2}};
    const PLIndex other{index, 1};
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(dynamic_cast<AvatarWindowMoveObjectAction*>(scene->GetCameraAction()), nullptr);

    cloth->SelectVertices(chosen, true);
    Key(scene, Qt::Key_Q);
    for (const PLIndex& v : chosen)
        EXPECT_TRUE(cloth->IsVertexPinned(v)) << v.second;
    EXPECT_FALSE(cloth->IsVertexPinned(other));

    cloth->SetPickedVertex(PLIndex{index, 0});
    Key(scene, Qt::Key_Q);
    for (const PLIndex& v : chosen)
        EXPECT_FALSE(cloth->IsVertexPinned(v)) << v.second;

    cloth->SelectVertices({}, true);
    cloth->SetPickedVertex(kInvalidPLIndex);
    Key(scene, Qt::Key_Q);
    for (const PLIndex& v : chosen)
        EXPECT_FALSE(cloth->IsVertexPinned(v)) << v.second;
}

// Delete with the 3D window focused deletes the selected pattern as one
// step that the window's Undo takes back.
TEST(StartedProgram3DGizmo, DeleteInThe3DWindowDeletesTheSelectedPattern)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const size_t before = editor->GetPatterns().size();
    Pattern* pattern = PlaceAndClick(window);
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_TRUE(window->Is3DViewFocused());
    ASSERT_EQ(editor->GetPatterns().size(), before + 1);
    const int steps = editor->GetCurrentStackPosition();

    window->actionDelete->trigger();
    Settle();
    EXPECT_EQ(editor->GetPatterns().size(), before);
    EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 1);

    window->action_EditUndo->trigger();
    Settle();
    EXPECT_EQ(editor->GetPatterns().size(), before + 1);
}
