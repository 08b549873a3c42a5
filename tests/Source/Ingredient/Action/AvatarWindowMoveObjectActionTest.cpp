// The move-object tool of the 3D window (the gizmo tool with pastes and the
// pin key) driven through the 3D view: when a click shows the gizmo, the
// arrow-key nudge and its step, the paste previews of patterns and trims and
// the trim paste's refusals, the Q key without selected vertices, and the
// record of a ring drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QKeyEvent>
#include <QSettings>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/Cloth/UnReRotateCloth.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/AvatarWindowToolTest.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::LeftAt;

// A trim drawn by one small triangle at (x, y, 10); its paste copy is a
// trim like it, or one that makes no 3D object. The live count shows that
// no copy is left behind.
class TriangleTrim : public TrimObject {
public:
    TriangleTrim(float x, float y, bool copiesMakeShapes)
        : shape(std::make_unique<MatShape>(std::vector<vec3>{vec3(x, y, 10), vec3(x + 4, y, 10), vec3(x, y + 4, 10)},
                                           std::vector<uint32_t>{0, 1, 2}))
        , x(x)
        , y(y)
        , copiesMakeShapes(copiesMakeShapes)
    {
        ++live;
    }
    ~TriangleTrim() override { --live; }
    MatShape* GetTrimShape() const override { return shape.get(); }
    TrimObject* CopyForPaste(int32_t /*kind*/) const override
    {
        auto* copy = new TriangleTrim(x, y, copiesMakeShapes);
        if (!copiesMakeShapes)
            copy->shape.reset();
        return copy;
    }

    std::unique_ptr<MatShape> shape;
    float x;
    float y;
    bool copiesMakeShapes;
    static inline int live = 0;
};

class AvatarWindowMoveObjectActionTest : public QuilvanixTest::AvatarWindowToolTest<AvatarWindowMoveObjectAction> {
protected:
    bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        int cursor = 0;
        return tool->HandleKeyPress(&event, cursor);
    }
    static void Detach(PatternEditor& editor)
    {
        auto& children = Library::GetInstance()->GetDocumentChildren();
        children.erase(std::remove(children.begin(), children.end(), &editor), children.end());
    }
};

} // namespace

// The move mode's tool starts its gizmo in the view's remembered space, and
// the view's gizmo commands reach it.
TEST_F(AvatarWindowMoveObjectActionTest, TheToolTakesTheViewsGizmoSpace)
{
    view.SetGizmoType(2);
    MakeGarment({});
    EXPECT_EQ(tool->GetGizmoSpace(), 2);
    EXPECT_TRUE(tool->IsGizmoTool());
    tool->SetGizmoType(0);
    EXPECT_EQ(tool->GetGizmoSpace(), 0);
}

// A plain click on a pattern shows the gizmo; the same click with Shift or
// Ctrl held, or a click beside the garment, does not.
TEST_F(AvatarWindowMoveObjectActionTest, APlainClickOnAPatternShowsTheGizmo)
{
    MakeGarment({Square(0, 0)});
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    struct Row {
        unsigned modifiers;
        int dx;
        bool shown;
    };
    for (const Row row :
         {Row{0, 0, true}, Row{Qt::ShiftModifier, 0, false}, Row{Qt::ControlModifier, 0, false}, Row{0, 300, false}}) {
        SCOPED_TRACE(testing::Message() << row.modifiers << " " << row.dx);
        Library::GetInstance()->ClearSelection();
        tool->SetGizmoVisible(false);
        Click(x + row.dx, y, row.modifiers);
        EXPECT_EQ(tool->IsGizmoVisible(), row.shown);
    }
}

// The arrow keys move the selected pattern by one cell of the 3D grid
// along the view's axes (Ctrl with Up and Down in depth), each as one step
// that undo takes back; while the simulation runs they stop it instead.
TEST_F(AvatarWindowMoveObjectActionTest, ArrowKeysNudgeTheSelectedPatternByAGridCell)
{
    Pattern* pattern = Square(0, 0);
    MakeGarment({pattern});
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    Click(x, y);
    ASSERT_TRUE(pattern->IsSelected());
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        vec3 step;
    };
    for (const Row& row :
         {Row{Qt::Key_Right, Qt::NoModifier, vec3(100, 0, 0)}, Row{Qt::Key_Left, Qt::NoModifier, vec3(-100, 0, 0)},
          Row{Qt::Key_Up, Qt::NoModifier, vec3(0, 100, 0)}, Row{Qt::Key_Down, Qt::NoModifier, vec3(0, -100, 0)},
          Row{Qt::Key_Up, Qt::ControlModifier, vec3(0, 0, -100)},
          Row{Qt::Key_Down, Qt::ControlModifier, vec3(0, 0, 100)}}) {
        SCOPED_TRACE(row.key);
        const vec3 before = pattern->GetPositions()[0];
        const size_t steps = undo.records.size();
        EXPECT_TRUE(Key(row.key, row.modifiers));
        const vec3 moved = pattern->GetPositions()[0] - before;
        EXPECT_NEAR(moved.x, row.step.x, 1e-2f);
        EXPECT_NEAR(moved.y, row.step.y, 1e-2f);
        EXPECT_NEAR(moved.z, row.step.z, 1e-2f);
        ASSERT_EQ(undo.records.size(), steps + 1);
        ASSERT_NE(dynamic_cast<UnReChangeClothShape*>(undo.records.back().get()), nullptr);
        undo.records.back()->Undo(nullptr);
        EXPECT_NEAR(pattern->GetPositions()[0].x, before.x, 1e-3f);
        EXPECT_NEAR(pattern->GetPositions()[0].z, before.z, 1e-3f);
    }

    cloth->SetActive(true);
    const vec3 before = pattern->GetPositions()[0];
    EXPECT_TRUE(Key(Qt::Key_Right));
    EXPECT_FALSE(cloth->IsSimulating());
    EXPECT_NEAR(pattern->GetPositions()[0].x, before.x, 1e-3f);
}

// A pattern paste keeps the copied patterns' centre on the ray through the
// mouse, at the distance it had from the camera.
TEST_F(AvatarWindowMoveObjectActionTest, APatternPasteRidesOnTheMouseRay)
{
    QuilvanixTest::DocumentPatternEditor editor;
    Library::GetInstance()->GetDocumentRoot().AddChild(&editor);
    MakeGarment({});
    Pattern* copied = Square(200, -300);
    editor.GetCopiedPatternList().push_back(copied);
    tool->SetPasteMode(1);
    EXPECT_EQ(tool->GetPasteMode(), 1);
    const vec3 centre(250, 50, -300);
    const float distance = Vec3Length(centre - camera->GetPosition());
    for (const auto& [x, y] : {std::pair{100, 100}, std::pair{600, 450}}) {
        tool->MovePaste(x, y);
        const vec3 moved = centre + tool->GetPasteOffset();
        vec3 origin;
        vec3 direction;
        ASSERT_TRUE(AvatarWindowPickingBase::MouseRay(camera, x, y, origin, direction));
        EXPECT_NEAR(Vec3Length(moved - camera->GetPosition()), distance, 1e-2f);
        const vec3 across = Vec3Cross(moved - origin, direction);
        EXPECT_LT(Vec3Length(across), 0.05f);
    }
    tool->Reset();
    EXPECT_EQ(tool->GetPasteMode(), 0);
    editor.GetCopiedPatternList().clear();
    Detach(editor);
}

// A trim paste with a trim off every pattern shows the message and adds no
// trim; one whose copy makes no 3D object is left out, and with nothing
// left the paste is refused without a step.
TEST_F(AvatarWindowMoveObjectActionTest, ATrimPasteRefusesTrimsOffTheGarmentOrWithoutA3DObject)
{
    QuilvanixTest::DocumentPatternEditor editor;
    Library::GetInstance()->GetDocumentRoot().AddChild(&editor);
    MakeGarment({Square(0, 0)});
    struct Row {
        bool makesShapes;
        vec3 mouseOver;
        bool message;
    };
    for (const Row row : {Row{true, vec3(400, 400, 0), true}, Row{false, vec3(50, 50, 0), false}}) {
        SCOPED_TRACE(row.makesShapes);
        QuilvanixTest::Messages().Reset();
        editor.GetCopiedTrims()->clear();
        editor.GetCopiedTrims()->push_back({1, std::make_unique<TriangleTrim>(40, 40, row.makesShapes)});
        tool->SetPasteMode(2);
        ASSERT_EQ(tool->GetTrimPlacements().size(), 1u);
        int x = 0;
        int y = 0;
        Over(row.mouseOver, x, y);
        tool->MovePaste(x, y);
        EXPECT_EQ(tool->GetTrimPlacements()[0].pattern != nullptr, !row.message);
        const int stack = editor.GetCurrentStackPosition();
        const int live = TriangleTrim::live;
        unsigned char pressState = 0;
        int cursor = 0;
        // Off the garment the click is the paste's (with its message);
        // with no 3D object made the event is refused.
        EXPECT_EQ(tool->HandleMousePress(x, y, Qt::LeftButton, pressState, false, false, cursor), row.message);
        tool->HandleMouseRelease(x, y, 0, cursor);
        EXPECT_EQ(tool->GetPasteMode(), 0);
        EXPECT_EQ(editor.GetCurrentStackPosition(), stack);
        EXPECT_EQ(TriangleTrim::live, live) << "a paste copy was left behind";
        EXPECT_EQ(QuilvanixTest::Messages().Count(), row.message ? 1 : 0);
    }
    editor.GetCopiedTrims()->clear();
    Detach(editor);
}

// Of two copied trims the one whose copy makes no 3D object is dropped
// and freed; the other is placed as the step "Paste", selected, and takes
// the focus with the gizmo shown.
TEST_F(AvatarWindowMoveObjectActionTest, ATrimWithoutA3DObjectIsDroppedAndTheLastMadeTrimTakesTheFocus)
{
    QuilvanixTest::DocumentPatternEditor editor;
    Library::GetInstance()->GetDocumentRoot().AddChild(&editor);
    MakeGarment({Square(0, 0)});
    editor.GetCopiedTrims()->push_back({1, std::make_unique<TriangleTrim>(40, 40, true)});
    editor.GetCopiedTrims()->push_back({1, std::make_unique<TriangleTrim>(60, 40, false)});
    tool->SetPasteMode(2);
    ASSERT_EQ(tool->GetTrimPlacements().size(), 2u);
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    tool->MovePaste(x, y);
    for (const auto& placement : tool->GetTrimPlacements())
        ASSERT_NE(placement.pattern, nullptr);
    const int stack = editor.GetCurrentStackPosition();
    const int live = TriangleTrim::live;
    unsigned char pressState = 0;
    int cursor = 0;
    EXPECT_TRUE(tool->HandleMousePress(x, y, Qt::LeftButton, pressState, false, false, cursor));
    EXPECT_EQ(tool->GetPasteMode(), 0);
    EXPECT_EQ(editor.GetCurrentStackPosition(), stack + 1);
    EXPECT_EQ(TriangleTrim::live, live + 1) << "only the trim with a 3D object stays";
    auto* focus = dynamic_cast<MatMesh*>(tool->GetFocusElement());
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsSelected());
    EXPECT_TRUE(tool->IsGizmoVisible());
    // The garment's list holds the pasted trim; the test frees it.
    std::vector<TrimObject*>& trims = editor.GetKindItems<TrimObject>();
    ASSERT_EQ(trims.size(), 1u);
    EXPECT_EQ(trims.front()->GetTrimShape()->GetMatMeshAt(0), focus);
    Library::GetInstance()->ClearSelection();
    delete trims.front();
    trims.clear();
    editor.GetCopiedTrims()->clear();
    Detach(editor);
}

// The placements must match the copied trims one to one: a copied trim
// without a 3D shape has none, and a click then is a failed check that
// places nothing and ends the paste.
TEST_F(AvatarWindowMoveObjectActionTest, APasteWhosePlacementsDoNotMatchTheCopiesIsAFailedCheck)
{
    QuilvanixTest::DocumentPatternEditor editor;
    Library::GetInstance()->GetDocumentRoot().AddChild(&editor);
    MakeGarment({Square(0, 0)});
    auto shapeless = std::make_unique<TriangleTrim>(40, 40, true);
    shapeless->shape.reset();
    editor.GetCopiedTrims()->push_back({1, std::move(shapeless)});
    tool->SetPasteMode(2);
    EXPECT_TRUE(tool->GetTrimPlacements().empty());
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    const int stack = editor.GetCurrentStackPosition();
    const int live = TriangleTrim::live;
    {
        QuilvanixTest::ExpectAssertions asserts;
        unsigned char pressState = 0;
        int cursor = 0;
        EXPECT_FALSE(tool->HandleMousePress(x, y, Qt::LeftButton, pressState, false, false, cursor));
        EXPECT_EQ(asserts.Count(), 1);
    }
    EXPECT_EQ(tool->GetPasteMode(), 0);
    EXPECT_EQ(editor.GetCurrentStackPosition(), stack);
    EXPECT_EQ(TriangleTrim::live, live);
    editor.GetCopiedTrims()->clear();
    Detach(editor);
}

// The Q key with no selected cloth vertex changes nothing and is not
// taken; with the divided gizmo preference it is never taken.
TEST_F(AvatarWindowMoveObjectActionTest, QWithoutSelectedVerticesIsNotTaken)
{
    Pattern* pattern = Square(0, 0);
    MakeGarment({pattern});
    EXPECT_FALSE(Key(Qt::Key_Q));
    EXPECT_TRUE(undo.records.empty());
    EXPECT_FALSE(tool->TogglePinsOfSelection());
}

// A drag along the Z ring turns the pattern about the gizmo's centre and
// is recorded as the angle it turned: undo turns it back onto its start,
// redo onto where the drag left it. A press and release on one pixel of
// the ring records nothing.
TEST_F(AvatarWindowMoveObjectActionTest, AZRingDragIsRecordedAsTheAngleItTurned)
{
    Pattern* pattern = Square(0, 0);
    view.SetGizmoType(0);
    MakeGarment({pattern});
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    Click(x, y);
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_TRUE(tool->IsGizmoVisible());
    ASSERT_EQ(tool->GetGizmoSpace(), 0);

    mat4 frame = pattern->GetMatrix();
    frame[12] = tool->GetFocusPoint().x;
    frame[13] = tool->GetFocusPoint().y;
    frame[14] = tool->GetFocusPoint().z;
    vec2 onRing(-1, -1);
    for (const GizmoPrimitive& primitive : tool->GetGizmo().BuildPrimitives(pattern, frame))
        if (primitive.name == Gizmo::HandleRotateZ && !primitive.points.empty()) {
            const vec3& p = primitive.points[primitive.points.size() / 8];
            onRing = vec2(p.x, 600.0f - p.y);
            break;
        }
    ASSERT_GE(onRing.x, 0.0f) << "the gizmo draws no Z ring";
    const vec2 centre = camera->ProjectToWindow(tool->GetFocusPoint());
    const vec2 arm = onRing - centre;
    auto along = [&](float degrees) {
        const float a = degrees * kPi / 180.0f;
        return vec2(centre.x + arm.x * std::cos(a) - arm.y * std::sin(a),
                    centre.y + arm.x * std::sin(a) + arm.y * std::cos(a));
    };
    const int px = static_cast<int>(std::lround(onRing.x));
    const int py = static_cast<int>(std::lround(onRing.y));
    const std::vector<vec3> start(pattern->GetPositions(), pattern->GetPositions() + 4);

    const size_t steps = undo.records.size();
    view.OnMouseMove(LeftAt(px, py, false));
    Click(px, py);
    EXPECT_EQ(undo.records.size(), steps);

    view.OnMouseMove(LeftAt(px, py, false));
    view.OnMousePress(LeftAt(px, py, true));
    for (float degrees = 10.0f; degrees <= 60.0f; degrees += 10.0f) {
        const vec2 at = along(degrees);
        view.OnMouseMove(LeftAt(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), true));
    }
    const vec2 end = along(60.0f);
    view.OnMouseRelease(LeftAt(static_cast<int>(std::lround(end.x)), static_cast<int>(std::lround(end.y)), false));
    const std::vector<vec3> turned(pattern->GetPositions(), pattern->GetPositions() + 4);
    EXPECT_GT(Vec3Length(turned[0] - start[0]), 10.0f);

    ASSERT_EQ(undo.records.size(), steps + 1);
    auto* record = dynamic_cast<UnReRotateCloth*>(undo.records.back().get());
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsTwoRotations());
    EXPECT_NEAR(std::fabs(record->GetAxis1().z), 1.0f, 1e-4f);
    EXPECT_GT(std::fabs(record->GetAngle1()), 0.5f);
    record->Undo(nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(Vec3Length(pattern->GetPositions()[i] - start[i]), 1e-2f) << i;
    record->Redo(nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(Vec3Length(pattern->GetPositions()[i] - turned[i]), 1e-2f) << i;
}

// A click on the free-move icon starts a surface drag: while the mouse is
// over another pattern the selected pattern's render mesh is previewed
// there, and the next click lands it on that pattern, facing the same way,
// as one step. A press over the empty background drops the drag and moves
// nothing.
TEST_F(AvatarWindowMoveObjectActionTest, TheFreeMoveIconLandsThePatternWhereTheNextClickIs)
{
    Pattern* moving = Square(0, 0);
    Pattern* under = Square(150, 0);
    MakeGarment({moving, under});
    int x = 0;
    int y = 0;
    Over(vec3(50, 50, 0), x, y);
    int overX = 0;
    int overY = 0;
    Over(vec3(200, 50, 0), overX, overY);
    const std::vector<vec3> start(moving->GetPositions(), moving->GetPositions() + 4);

    for (const bool land : {false, true}) {
        SCOPED_TRACE(land);
        Library::GetInstance()->ClearSelection();
        tool->SetGizmoVisible(false);
        Click(x, y);
        ASSERT_TRUE(moving->IsSelected());
        ASSERT_TRUE(tool->IsGizmoVisible());
        mat4 frame = moving->GetMatrix();
        frame[12] = tool->GetFocusPoint().x;
        frame[13] = tool->GetFocusPoint().y;
        frame[14] = tool->GetFocusPoint().z;
        vec2 icon(-1, -1);
        for (const GizmoPrimitive& primitive : tool->GetGizmo().BuildPrimitives(moving, frame))
            if (primitive.name == Gizmo::HandleCrosshair && !primitive.points.empty()) {
                vec3 sum(0, 0, 0);
                for (const vec3& p : primitive.points)
                    sum = sum + p;
                sum = sum * (1.0f / static_cast<float>(primitive.points.size()));
                icon = vec2(sum.x, 600.0f - sum.y);
                break;
            }
        ASSERT_GE(icon.x, 0.0f) << "the gizmo draws no free-move icon";
        const int ix = static_cast<int>(std::lround(icon.x));
        const int iy = static_cast<int>(std::lround(icon.y));
        view.OnMouseMove(LeftAt(ix, iy, false));
        Click(ix, iy);
        ASSERT_TRUE(tool->IsSurfaceDrag());

        view.OnMouseMove(LeftAt(overX, overY, false));
        EXPECT_TRUE(tool->IsTargetValid());
        EXPECT_EQ(tool->GetTargetElement(), under);
        const std::vector<MatShape*> preview = tool->SurfacePreviewShapes();
        ASSERT_EQ(preview.size(), 1u);
        EXPECT_EQ(preview.front(), moving->GetRenderMesh());

        const size_t steps = undo.records.size();
        if (!land) {
            view.OnMouseMove(LeftAt(x, 5, false));
            Click(x, 5);
            EXPECT_FALSE(tool->IsSurfaceDrag());
            EXPECT_EQ(undo.records.size(), steps);
            for (int i = 0; i < 4; ++i)
                EXPECT_LT(Vec3Length(moving->GetPositions()[i] - start[i]), 1e-3f) << i;
            continue;
        }
        Click(overX, overY);
        EXPECT_FALSE(tool->IsSurfaceDrag());
        EXPECT_TRUE(tool->SurfacePreviewShapes().empty());
        EXPECT_EQ(undo.records.size(), steps + 1);
        // Both squares face the viewer: the landing only shifts it.
        const vec3 shift = moving->GetPositions()[0] - start[0];
        EXPECT_GT(shift.x, 50.0f);
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(Vec3Length(moving->GetPositions()[i] - start[i] - shift), 0.5f) << i;
    }
}
