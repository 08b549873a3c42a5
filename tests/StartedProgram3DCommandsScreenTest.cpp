// The 3D window's commands on pins, accessories and glued trims in the
// started program: Delete with pins selected and the 3D window focused,
// Delete Accessories and Unglue each change the document as one undo step,
// which the window's Undo takes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "InitializeApplication.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/GlueData.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "View2DWidget.h"
#include "support/ArrangementByName.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::FindArrangement;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

// A right triangle with legs of 10 mm at a height of 1600 mm, shifted sideways by x. It comes from
// new, and both users hand it to the Library's material shapes.
MatShape* Triangle(float x)
{
    return new MatShape({vec3(x, 1600, 300), vec3(x + 10, 1600, 300), vec3(x, 1610, 300)}, {0, 1, 2});
}

// A trim drawn by one triangle on a 3D node of its own, which carries its
// glue; the document keeps the render shape.
class NodeTrim : public TrimObject {
public:
    // The shape goes both to the Library's list and onto the node. The node is a plain member,
    // already constructed when the body adds the shape to it.
    NodeTrim() : shape(Triangle(0.0f))
    {
        Library::GetInstance()->GetMaterialShapes().push_back(shape);
        node.AddSceneObject(shape);
    }
    // The shape leaves the node here, in the body, because the node member is destroyed right
    // after it. The shape itself isn't deleted: the Library's list still points to it.
    ~NodeTrim() override { node.RemoveSceneObject(shape); }
    MatShape* GetTrimShape() const override { return shape; }

    Transformer3D node;
    MatShape* shape;
};

// Gathers a pattern's pins from two places, its own list first and then the list of each line,
// skipping null lines. The pointers are the document's own, so tests can compare them to tell
// whether the same pin came back.
std::vector<Pin*> PinsOf(const Pattern& pattern)
{
    std::vector<Pin*> pins(pattern.listPin->begin(), pattern.listPin->end());
    for (Line* line : pattern.GetLineList())
        if (line != nullptr)
            pins.insert(pins.end(), line->GetPins().begin(), line->GetPins().end());
    return pins;
}

// A panel of 400 x 400 mm handed to the editor, which puts it on the cloth.
Pattern* AddPanel(PatternEditor& editor)
{
    Pattern* pattern = QuilvanixTest::AddSquarePattern(editor);
    return pattern;
}

// The plain mean of the cloth's vertex positions, with no weight for area, so a pattern meshed
// anew may give a slightly different centre without having moved. A pattern without vertices gives
// the origin, which avoids a division by zero.
vec3 CentreOf(const Pattern& pattern)
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    const int count = pattern.GetMesh3DVertexCount();
    for (int v = 0; v < count; ++v)
        sum = sum + pattern.GetMesh3DPosition(v);
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

// The straight distance in millimetres: a difference of (300, 0, 0) gives 300.
float Distance(const vec3& a, const vec3& b)
{
    const vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

// Each block follows the same path: select, read the stack position, trigger the window's action,
// check the document and a position one higher, then undo and check again. As each block undoes
// its step, the next starts from the document it needs. The pin, the hat and the trim are put in
// place before the position is read, so setting them up never counts as a step.
TEST(StartedProgram3DCommands, DeletingPinsAndAccessoriesAndUngluingAreOneUndoStepEach)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    // Where the stack stands: a new step after an undo replaces the one
    // undone.
    const auto steps = [editor] { return editor->GetCurrentStackPosition(); };

    // A panel on the cloth, pinned at one vertex.
    Pattern* pattern = AddPanel(*editor);
    // The Library hands out the controller by a base type; the pin calls need the ClothController
    // itself, hence the cast and the check for null.
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    const int index = cloth->GetPatternIndex(pattern);
    ASSERT_GE(index, 0);
    // Vertex 5 is pinned below, so the mesh must be large enough to have it.
    ASSERT_GT(pattern->GetVertexCount(), 10u);
    // A vertex is named by a pair: the pattern's index on this cloth, then the vertex's index
    // within the pattern.
    cloth->AddPinsInGroup(true, {{index, 5}});
    ASSERT_EQ(PinsOf(*pattern).size(), 1u);
    Pin* pin = PinsOf(*pattern).front();

    // The Delete action belongs to the whole window, so the focus is moved to the 3D view first
    // and asserted before the command runs.
    window->Focus3DView();
    Settle();
    ASSERT_TRUE(window->Is3DViewFocused());
    // Messages from the start are dropped, so the check at the end of the test speaks for the
    // commands triggered from here on.
    QuilvanixTest::Messages().Reset();

    {
        SCOPED_TRACE("Delete on a selected pin");
        library->ClearSelection();
        pin->Select();
        // Read after the selection and right before the trigger. With the stack at 7, say, the
        // command must leave it at 8.
        const int before = steps();
        window->actionDelete->trigger();
        Settle();
        EXPECT_TRUE(PinsOf(*pattern).empty());
        EXPECT_EQ(steps(), before + 1);
        // The array of pinned vertices must still have one entry for each vertex of the pattern
        // after the pin has gone.
        EXPECT_EQ(pattern->GetVertexCount(), pattern->arrPinnedVertex.size());
        window->action_EditUndo->trigger();
        Settle();
        // The vectors compare pointers, so the undo must bring back the very pin that was deleted.
        // Code that frees the pin on Delete and makes a new one on undo would fail here.
        EXPECT_EQ(PinsOf(*pattern), std::vector<Pin*>{pin});
    }

    {
        SCOPED_TRACE("Delete Accessories");
        AvatarRoot* root = Avatar::GetInstalled()->GetCurrentAvatarRoot();
        ASSERT_NE(root, nullptr);
        auto* hat = new Transformer3D(QStringLiteral("hat"));
        // The document keeps the avatars' render shapes.
        MatShape* hatShape = Triangle(100.0f);
        library->GetMaterialShapes().push_back(hatShape);
        hat->AddSceneObject(hatShape);
        // The whole subtree is marked as an accessory before it joins the avatar; the mark is what
        // sets the hat apart from the other nodes under the root.
        AvatarRoot::SetAccessoryInSubtree(hat, true);
        root->AddChild(hat);
        library->ClearSelection();
        // The selection is made on the hat's mesh, not on its node, so the command has to find its
        // way from the mesh to the accessory that carries it.
        hatShape->GetMatMeshAt(0)->Select();
        const int before = steps();
        window->actionDelete_Accessories->trigger();
        Settle();
        // Deleting takes the hat off its parent but keeps the node in the root's list of removed
        // accessories. That list is what lets the undo hang the same node back, and it has to be
        // empty again afterwards.
        EXPECT_EQ(hat->GetParent(), nullptr);
        EXPECT_EQ(root->GetRemovedAccessories(), std::vector<Transformer3D*>{hat});
        EXPECT_EQ(steps(), before + 1);
        window->action_EditUndo->trigger();
        Settle();
        EXPECT_EQ(hat->GetParent(), root);
        EXPECT_TRUE(root->GetRemovedAccessories().empty());
    }

    {
        SCOPED_TRACE("Unglue");
        // The trim is made with new and stays the test's own to delete, although the editor's list
        // holds a pointer to it for the length of this block.
        auto* trim = new NodeTrim();
        editor->GetKindItems<TrimObject>().push_back(trim);
        GlueData glue;
        // The glue names the panel by its ID and a triangle of it by index. Ungluing is seen in
        // the ID alone: it goes from the panel's ID to 0 and back with the undo, while the index 2
        // stays as it was.
        glue.patternID = pattern->GetID();
        glue.iGluedPatternTriangleIndex = 2;
        Transformer3D::SetGlueData(&trim->node, glue);
        library->ClearSelection();
        // As with the hat, the mesh is what gets selected, and the command must work out the trim
        // and its node from it.
        trim->shape->GetMatMeshAt(0)->Select();
        const int before = steps();
        window->actionUnglue->trigger();
        Settle();
        EXPECT_EQ(trim->node.GetGlueData().patternID, 0u);
        EXPECT_EQ(trim->node.GetGlueData().iGluedPatternTriangleIndex, 2);
        EXPECT_EQ(steps(), before + 1);
        window->action_EditUndo->trigger();
        Settle();
        EXPECT_EQ(trim->node.GetGlueData().patternID, pattern->GetID());
        // The order matters: the selection is cleared while the trim's mesh is still on its node,
        // then the pointer leaves the editor's list, and last the trim is deleted. Deleting it
        // earlier would leave the list with a dangling pointer.
        library->ClearSelection();
        std::erase(editor->GetKindItems<TrimObject>(), trim);
        delete trim;
    }
    // A command that merely tells the user it isn't available would leave this text among the
    // messages. The same check closes the other tests that reset the messages.
    EXPECT_FALSE(
        QuilvanixTest::Messages().Texts().contains(QStringLiteral("This command is not available in this version.")));
}

// The scene's fits and its shadow light ask the Library's avatars and
// garment: the light aims at the body's middle rather than the origin at
// its feet, and Fit to Garment aims at the panel on the cloth.
TEST(StartedProgram3DCommands, TheFitsAndTheShadowLightFindTheAvatarAndTheGarment)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    View3DBase* view = program.window->Get3DView();
    ASSERT_NE(view, nullptr);
    vec3 low;
    vec3 high;
    ASSERT_TRUE(Avatar::GetInstalled()->GetBoundingBox(low, high));
    // The middle of the avatar's bounding box: a body from 0 to 1800 mm in height gives 900, far
    // from the feet, so the 1 mm tolerance below tells the two apart.
    const vec3 body = (low + high) * 0.5f;
    const vec3 light = view->GetAvatarCenter();
    EXPECT_NEAR(light.x, body.x, 1.0f);
    EXPECT_NEAR(light.y, body.y, 1.0f);
    EXPECT_NEAR(light.z, body.z, 1.0f);

    PatternEditor* editor = program.window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    // The panel is added after the light's centre has been checked, so that check sees the avatar
    // without it.
    Pattern* pattern = AddPanel(*editor);
    ASSERT_GT(pattern->GetMesh3DVertexCount(), 0);
    // The bounds start inside out, the low corner at the largest float and the high one at its
    // negative, so the first vertex replaces both. The assertion above makes sure there is a
    // vertex.
    vec3 panelLow(FLT_MAX, FLT_MAX, FLT_MAX);
    vec3 panelHigh(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int v = 0; v < pattern->GetMesh3DVertexCount(); ++v) {
        const vec3 p = pattern->GetMesh3DPosition(v);
        panelLow = vec3(std::min(panelLow.x, p.x), std::min(panelLow.y, p.y), std::min(panelLow.z, p.z));
        panelHigh = vec3(std::max(panelHigh.x, p.x), std::max(panelHigh.y, p.y), std::max(panelHigh.z, p.z));
    }
    view->FitCameraToGarment(false);
    const vec3 pivot = view->GetCurrentCamera()->GetPivot();
    // The fit is compared with the middle of the panel's box and not with the mean of its
    // vertices, which would depend on how the mesh spreads them.
    const vec3 panel = (panelLow + panelHigh) * 0.5f;
    EXPECT_NEAR(pivot.x, panel.x, 1.0f);
    EXPECT_NEAR(pivot.y, panel.y, 1.0f);
    EXPECT_NEAR(pivot.z, panel.z, 1.0f);
}

// Show Arrangement Points, the named views and Zoom Extents All from the
// window's own actions.
TEST(StartedProgram3DCommands, ArrangementPointsAndTheViewsAnswerFromTheWindow)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View3DBase* view = window->Get3DView();
    ASSERT_NE(view, nullptr);
    Avatar* avatar = Avatar::GetInstalled();
    QuilvanixTest::Messages().Reset();

    QAction* show = window->action_ShowArrangement;
    // Triggering a checkable action flips its check mark, so the mark is first cleared: the first
    // trigger then switches the points on and the second switches them off. Clearing it with
    // setChecked doesn't send the triggered signal.
    show->setChecked(false);
    show->trigger();
    Settle();
    EXPECT_TRUE(avatar->IsShowArrangementPoint());
    show->trigger();
    Settle();
    EXPECT_FALSE(avatar->IsShowArrangementPoint());

    // The pointer is fetched once and read after each command below, so the named views must move
    // this camera and not put another in its place.
    Camera* camera = view->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    window->actionCam_Top->trigger();
    EXPECT_NEAR(camera->GetPosition().y, 3500.0f, 1.0f);
    // For a direction of length one, a component beyond 0.9 means within about 26 degrees of the
    // axis: here nearly straight down, and for the back view along positive z.
    EXPECT_LT(camera->GetViewDirection().y, -0.9f);
    window->action_CamBack->trigger();
    EXPECT_GT(camera->GetViewDirection().z, 0.9f);

    // The whole scene in view, a panel before the avatar: the camera turns
    // about their middle.
    AddPanel(*window->Get2DViewWidget()->GetScene()->GetPatternEditor());
    // The pivot is first thrown far from the scene, so a command that leaves it alone can't pass
    // the check below.
    camera->SetPivot(vec3(5000.0f, 5000.0f, 5000.0f));
    window->actionZoom_Extents_All_3D->trigger();
    vec3 low;
    vec3 high;
    ASSERT_TRUE(avatar->GetBoundingBox(low, high));
    const vec3 pivot = camera->GetPivot();
    // Only x and y are held against the avatar's box. The panel before the avatar takes part in
    // the fit and can pull the middle forward, so z is left open.
    EXPECT_TRUE(pivot.x >= low.x && pivot.x <= high.x && pivot.y >= low.y && pivot.y <= high.y)
        << pivot.x << " " << pivot.y;

    window->actionSet_Simulation_Property->trigger();
    window->action_World_Coordinate_Gizmo->trigger();
    // The world gizmo is type 0, which the view must report after the second command; the first of
    // the two is covered by the message check alone.
    EXPECT_EQ(view->GetGizmoType(), 0);
    EXPECT_FALSE(
        QuilvanixTest::Messages().Texts().contains(QStringLiteral("This command is not available in this version.")));
}

// Rearrange puts the selected pattern back on its arrangement point, Reset
// to 2D stands it flat before the avatar; each is one undo step, and the
// unselected pattern stays where it was moved.
TEST(StartedProgram3DCommands, RearrangeAndResetTo2DAreOneUndoStepEach)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const auto steps = [editor] { return editor->GetCurrentStackPosition(); };
    Pattern* front = AddPanel(*editor);
    Pattern* back = AddPanel(*editor);
    Arrangement* frontPoint = FindArrangement("Front");
    Arrangement* backPoint = FindArrangement("Back");
    ASSERT_NE(frontPoint, nullptr);
    ASSERT_NE(backPoint, nullptr);
    // Both patterns get a placement of their own before anything moves, and the centres taken
    // after it are the places that the commands must bring them back to.
    front->AssignArrangement(*frontPoint, false, true);
    back->AssignArrangement(*backPoint, false, true);
    Settle();
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    const vec3 frontPlaced = CentreOf(*front);
    const vec3 backPlaced = CentreOf(*back);

    // The whole garment moved 300 mm aside.
    cloth->TransformPatterns(Mat4Translation(vec3(300.0f, 0.0f, 0.0f)));
    const vec3 frontMoved = CentreOf(*front);
    const vec3 backMoved = CentreOf(*back);
    // Makes sure the garment did move by the 300 mm. Had it stayed put, the checks on Rearrange
    // would pass with the command doing nothing.
    ASSERT_NEAR(Distance(frontMoved, frontPlaced), 300.0f, 1.0f);
    library->ClearSelection();
    front->Select();
    QuilvanixTest::Messages().Reset();

    {
        SCOPED_TRACE("Rearrange the selected pattern");
        const int before = steps();
        window->actionInitialize_Selected_Pattern_Arrangement->trigger();
        Settle();
        EXPECT_LT(Distance(CentreOf(*front), frontPlaced), 1.0f);
        // The pattern that isn't selected must stay where the move left it, 300 mm from its
        // placement, and not follow the selected one.
        EXPECT_LT(Distance(CentreOf(*back), backMoved), 1.0f);
        EXPECT_EQ(steps(), before + 1);
        window->action_EditUndo->trigger();
        Settle();
        EXPECT_LT(Distance(CentreOf(*front), frontMoved), 1.0f);
    }
    {
        SCOPED_TRACE("Rearrange all");
        // The undo above left both patterns 300 mm aside, so this command has work to do on each.
        // It isn't undone, and the next block relies on both standing at their placements.
        window->action_DrapePattern->trigger();
        Settle();
        EXPECT_LT(Distance(CentreOf(*front), frontPlaced), 1.0f);
        EXPECT_LT(Distance(CentreOf(*back), backPlaced), 1.0f);
    }
    {
        SCOPED_TRACE("Reset the selected pattern to its 2D arrangement");
        vec3 low;
        vec3 high;
        ASSERT_TRUE(Avatar::GetInstalled()->GetBoundingBox(low, high));
        const int before = steps();
        window->actionReset_To_2D_Arrangement->trigger();
        Settle();
        // Upright in a plane clear in front of the body.
        float nearest = 1e9f;
        float farthest = -1e9f;
        for (int v = 0; v < front->GetMesh3DVertexCount(); ++v) {
            nearest = std::min(nearest, front->GetMesh3DPosition(v).z);
            farthest = std::max(farthest, front->GetMesh3DPosition(v).z);
        }
        EXPECT_LT(farthest - nearest, 1.0f);
        // The panel's nearest vertex must lie beyond the avatar's box on positive z, the side that
        // counts as the front. With a depth under 1 mm the panel then stands wholly clear of the
        // body.
        EXPECT_GT(nearest, high.z);
        EXPECT_LT(Distance(CentreOf(*back), backPlaced), 1.0f);
        EXPECT_EQ(steps(), before + 1);
        window->action_EditUndo->trigger();
        Settle();
        // The undo leads back to the placement and not to the moved position, because Rearrange
        // all came between.
        EXPECT_LT(Distance(CentreOf(*front), frontPlaced), 1.0f);
    }
    EXPECT_FALSE(
        QuilvanixTest::Messages().Texts().contains(QStringLiteral("This command is not available in this version.")));
}

// Over a picked pattern, Arrange to Plane switches the selected pattern
// between the flat and the curved placement, one undo step each way.
TEST(StartedProgram3DCommands, ArrangeToPlaneSwitchesTheShapeStyleAsOneUndoStep)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View3DBase* view = window->Get3DView();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = AddPanel(*editor);
    Library::GetInstance()->ClearSelection();
    pattern->Select();
    // The command works on the pattern the hover rests on: the garment's
    // first pattern. A change of selection clears the hover.
    const auto hoverOnThePattern = [view, pattern] {
        view->RefreshHover();
        return view->GetPickingTool() != nullptr && view->GetPickingTool()->GetFocusElement() == pattern;
    };
    ASSERT_TRUE(hoverOnThePattern());
    // The type's number carries no meaning for the test; it is kept to see it change and come
    // back.
    const int type = pattern->GetArrangementType();
    const int before = editor->GetCurrentStackPosition();
    window->actionArrange_to_Plane->trigger();
    Settle();
    EXPECT_NE(pattern->GetArrangementType(), type);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1);
    // The hover is refreshed and checked again before the second trigger, as the first command may
    // have cost it the pattern it rested on.
    ASSERT_TRUE(hoverOnThePattern());
    window->actionArrange_to_Plane->trigger();
    Settle();
    EXPECT_EQ(pattern->GetArrangementType(), type);
    // This takes back just the second switch, so the pattern must show the other type again and
    // not the one it began with.
    window->action_EditUndo->trigger();
    Settle();
    EXPECT_NE(pattern->GetArrangementType(), type);
}

// Hide Pattern with Show All Patterns, Create Pin with Remove All Pins, and
// Activate Pattern over the hovered pattern, from the window's own actions:
// each changes the garment as one undo step.
TEST(StartedProgram3DCommands, HidingPinningAndActivatingAreOneUndoStepEach)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    View3DBase* view = window->Get3DView();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const auto steps = [editor] { return editor->GetCurrentStackPosition(); };
    const auto undo = [window] {
        window->action_EditUndo->trigger();
        Settle();
    };
    Pattern* pattern = AddPanel(*editor);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    QuilvanixTest::Messages().Reset();

    {
        SCOPED_TRACE("Hide Pattern, then Show All Patterns");
        library->ClearSelection();
        pattern->Select();
        ASSERT_TRUE(pattern->IsRenderMeshFlagged());
        const int before = steps();
        window->actionHide_Pattern->trigger();
        Settle();
        EXPECT_FALSE(pattern->IsRenderMeshFlagged());
        // The Show Cloth check mark has to follow the pattern's visibility: off once the panel is
        // hidden, on again after Show All Patterns.
        EXPECT_FALSE(window->action_ShowCloth->isChecked());
        EXPECT_EQ(steps(), before + 1);
        window->actionShow_All_Patterns->trigger();
        Settle();
        EXPECT_TRUE(pattern->IsRenderMeshFlagged());
        EXPECT_TRUE(window->action_ShowCloth->isChecked());
        EXPECT_EQ(steps(), before + 2);
        // Two steps were made, so two undos run in reverse: the first takes back Show All Patterns
        // and leaves the panel hidden, the second takes back the hiding.
        undo();
        EXPECT_FALSE(pattern->IsRenderMeshFlagged());
        undo();
        EXPECT_TRUE(pattern->IsRenderMeshFlagged());
    }
    {
        SCOPED_TRACE("Create Pin on the selected vertices, then Remove All Pins");
        library->ClearSelection();
        const int index = cloth->GetPatternIndex(pattern);
        ASSERT_GE(index, 0);
        ASSERT_GT(pattern->GetVertexCount(), 10u);
        // Picks vertices 5 and 6 of the panel on the cloth, after the old selection is cleared, so
        // the command has exactly two to pin.
        cloth->SelectVertices({{index, 5}, {index, 6}}, true);
        const int before = steps();
        window->actionCreate_Pin->trigger();
        Settle();
        EXPECT_EQ(PinsOf(*pattern).size(), 2u);
        EXPECT_EQ(steps(), before + 1);
        window->actionRemove_All_Pins->trigger();
        Settle();
        EXPECT_TRUE(PinsOf(*pattern).empty());
        EXPECT_EQ(steps(), before + 2);
        // The removal alone is undone, which must bring back both pins. They stay on the panel for
        // the next block, which doesn't look at pins.
        undo();
        EXPECT_EQ(PinsOf(*pattern).size(), 2u);
    }
    {
        SCOPED_TRACE("Activate Pattern over the hovered pattern");
        library->ClearSelection();
        pattern->Select();
        // The hover is refreshed after the selection, since a change of selection clears it;
        // swapped, the command would find no pattern under the hover.
        view->RefreshHover();
        ASSERT_NE(view->GetPickingTool(), nullptr);
        ASSERT_EQ(view->GetPickingTool()->GetFocusElement(), pattern);
        ASSERT_TRUE(pattern->IsActive());
        const int before = steps();
        // On an active pattern the command works as a switch and turns it inactive, hence the
        // assertion above that it starts active.
        window->actionActivate_Pattern->trigger();
        Settle();
        EXPECT_FALSE(pattern->IsActive());
        EXPECT_EQ(steps(), before + 1);
        undo();
        EXPECT_TRUE(pattern->IsActive());
    }
    EXPECT_FALSE(
        QuilvanixTest::Messages().Texts().contains(QStringLiteral("This command is not available in this version.")));
}

// Quadrangulate and Triangulate mesh the selected pattern anew (the quad
// wish stays with the pattern while this build meshes in triangles), Flip Normal
// turns it over, and the pin commands glue its pin to the avatar and let it
// go: each from the window's own action, each one undo step.
TEST(StartedProgram3DCommands, MeshKindsFlipsAndAvatarPinsAreOneUndoStepEach)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const auto steps = [editor] { return editor->GetCurrentStackPosition(); };
    const auto undo = [window] {
        window->action_EditUndo->trigger();
        Settle();
    };
    Pattern* pattern = AddPanel(*editor);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    QuilvanixTest::Messages().Reset();

    {
        SCOPED_TRACE("Quadrangulate, then Triangulate");
        library->ClearSelection();
        pattern->Select();
        // Set directly and before the position is read: the quad wish starts from a known state,
        // and this call can't be counted as a step of the command.
        pattern->SetQuadMesh(false);
        const int before = steps();
        window->action_Quadrangulate_Selected->trigger();
        Settle();
        EXPECT_TRUE(pattern->GetQuadMeshWish());
        EXPECT_EQ(steps(), before + 1);
        window->action_Triangulate_Selected->trigger();
        Settle();
        EXPECT_FALSE(pattern->GetQuadMeshWish());
        EXPECT_EQ(steps(), before + 2);
        undo();
        EXPECT_TRUE(pattern->GetQuadMeshWish());
        undo();
        EXPECT_FALSE(pattern->GetQuadMeshWish());
    }
    {
        SCOPED_TRACE("Flip Normal");
        ASSERT_NE(window->actionFlip_Normal, nullptr);
        library->ClearSelection();
        pattern->Select();
        // The centre is compared with a tolerance of 5 mm and not 1, because the new mesh may
        // spread its vertices differently and so shift their mean.
        const vec3 centre = CentreOf(*pattern);
        const int before = steps();
        window->actionFlip_Normal->trigger();
        Settle();
        EXPECT_EQ(steps(), before + 1);
        // Meshed anew, the cloth stays where it was.
        EXPECT_LT(Distance(CentreOf(*pattern), centre), 5.0f);
        undo();
        EXPECT_EQ(steps(), before);
        EXPECT_LT(Distance(CentreOf(*pattern), centre), 5.0f);
    }
    {
        SCOPED_TRACE("Attach All Pins to Avatar, then Detach All Pins from Avatar");
        library->ClearSelection();
        // The meshes made anew came with a new cloth.
        cloth = dynamic_cast<ClothController*>(library->GetClothController());
        ASSERT_NE(cloth, nullptr);
        // The index is asked of the controller just fetched, since an index or pointer kept from
        // the cloth before the remeshing may no longer fit.
        const int index = cloth->GetPatternIndex(pattern);
        ASSERT_GE(index, 0);
        ASSERT_GT(pattern->GetVertexCount(), 10u);
        cloth->AddPinsInGroup(true, {{index, 5}});
        ASSERT_EQ(PinsOf(*pattern).size(), 1u);
        // The same pin is watched through both commands and both undos: attached, detached,
        // attached again, and detached as it began. The commands must therefore change the pin in
        // place and not exchange it for another.
        Pin* pin = PinsOf(*pattern).front();
        const int before = steps();
        window->actionAttach_All_Pins_to_Avatar->trigger();
        Settle();
        EXPECT_TRUE(pin->IsAttached());
        EXPECT_EQ(steps(), before + 1);
        window->actionDetach_All_Pins_from_Avatar->trigger();
        Settle();
        EXPECT_FALSE(pin->IsAttached());
        EXPECT_EQ(steps(), before + 2);
        undo();
        EXPECT_TRUE(pin->IsAttached());
        undo();
        EXPECT_FALSE(pin->IsAttached());
    }
    EXPECT_FALSE(
        QuilvanixTest::Messages().Texts().contains(QStringLiteral("This command is not available in this version.")));
}
