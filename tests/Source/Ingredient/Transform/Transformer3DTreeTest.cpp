/*
 * Checks what a Transformer3D does with the things attached to it: which children it deletes, how
 * lists and back links are undone, how world and local matrices relate, and in which order it
 * walks and draws. Deletion is observed through a counter that the nodes increase when they die.
 * The drawing tests replace the process-wide drawing interface with a recorder and let the scene
 * objects write into the same log, so the order of all calls can be compared as one list. Their
 * fixture installs the recorder before each test and removes it, together with the hooks,
 * afterwards.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

using namespace Quilvane;

namespace {

// Counts its own destruction.
class CountedNode : public Transformer3D {
public:
    // Nodes of one test share the counter by reference, so it has to outlive them all.
    explicit CountedNode(int& deaths, int type = 3) : deaths(deaths) { SetType(type); }
    ~CountedNode() override { ++deaths; }
    int& deaths;
};

TEST(Transformer3DTree, DeleteChildrenSparesZipperSliderNodes)
{
    int deaths = 0;
    auto* root = new CountedNode(deaths);
    auto* child = new CountedNode(deaths);
    auto* grandchild = new CountedNode(deaths);
    // Lives on the stack with type 69, so DeleteChildren must only unlink it; deleting it would
    // free memory that was never allocated.
    CountedNode slider(deaths, 69);
    root->AddChild(child);
    child->AddChild(grandchild);
    root->AddChild(&slider);
    root->DeleteChildren();
    // child and grandchild, so deletion goes through the whole branch and not just the direct
    // children.
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_EQ(slider.GetParent(), nullptr);

    // DeleteOwned takes the node out of its parent and empties the pointer.
    Transformer3D parent;
    Transformer3D* owned = root;
    parent.AddChild(owned);
    owned->AddChild(new CountedNode(deaths));
    Transformer3D::DeleteOwned(owned);
    EXPECT_EQ(owned, nullptr);
    // Two more deaths: the old root and the child just given to it.
    EXPECT_EQ(deaths, 4);
    EXPECT_TRUE(parent.GetChildren().empty());
}

TEST(Transformer3DTree, ResetWorldToIdentityKeepsLocalMatrices)
{
    Transformer3D root, child;
    root.AddChild(&child);
    root.SetLocalMatrix(Mat4Translation(vec3(10.0f, 0.0f, 0.0f)));
    child.SetLocalMatrix(Mat4Translation(vec3(0.0f, 3.0f, 0.0f)));
    root.UpdateWorldMatrix();
    // Replaces root's world matrix but leaves its local matrix at x = 10. Children are recomputed
    // from the new world matrix, so child ends at (0, 3, 0) and not at (10, 3, 0).
    root.ResetWorldToIdentity();
    EXPECT_FLOAT_EQ(root.GetWorldPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(child.GetWorldPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(child.GetWorldPosition().y, 3.0f);
}

TEST(Transformer3DTree, SelectionWalksNodeObjectsControllersThenChildren)
{
    SceneObject object;
    Controller controller;
    Transformer3D root, child;
    root.AddSceneObject(&object);
    root.AddController(&controller);
    root.AddChild(&child);
    // Selects in the reverse of the expected order, so the result can only come from the walk and
    // not from the order of selection.
    for (Element* e : std::vector<Element*>{&child, &controller, &object, &root})
        e->Select();
    std::vector<Element*> selected;
    root.CollectSelected(selected);
    EXPECT_EQ(selected, (std::vector<Element*>{&root, &object, &controller, &child}));
    root.DeselectAll();
    selected.clear();
    root.CollectSelected(selected);
    EXPECT_TRUE(selected.empty());
}

TEST(Transformer3DTree, SceneObjectsAndControllersLeaveLinked)
{
    SceneObject a, b, unlisted;
    Controller controller;
    Transformer3D node;
    b.SetType(22);
    node.AddSceneObject(&a);
    node.AddSceneObject(&b);
    node.AddController(&controller);
    EXPECT_FALSE(node.RemoveSceneObject(&unlisted));
    EXPECT_EQ(node.GetSceneObjects().size(), 2u);
    EXPECT_EQ(node.RemoveSceneObjectsOfType(22), 1u);
    EXPECT_EQ(b.GetParent(), nullptr);
    // Leaving the list clears the parent link and also gives back the reference that adding the
    // object took.
    EXPECT_EQ(b.GetReferCount(), 0u);
    node.DetachSceneObjects();
    node.DetachControllers();
    EXPECT_TRUE(node.GetSceneObjects().empty());
    EXPECT_TRUE(node.GetControllers().empty());
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(controller.GetParent(), nullptr);
    EXPECT_EQ(controller.GetReferCount(), 0u);

    // A controller destroyed while attached leaves the node's list.
    {
        Controller gone;
        // Goes out of scope at the closing brace while still attached, so its destruction has to
        // remove it from the node.
        node.AddController(&gone);
    }
    EXPECT_TRUE(node.GetControllers().empty());
}

TEST(Transformer3DTree, ElementOperationsAnswerWithTheNodesOwn)
{
    Transformer3D node;
    // Calling through the base class shows that the node's own overrides answer.
    Element& element = node;
    element.Translate(vec3(4.0f, 0.0f, 0.0f), false);
    EXPECT_FLOAT_EQ(element.GetPosition().x, 4.0f);
    // With axis argument 3 the x scale doubles while the z scale stays 1. The axis read afterwards
    // still has length one, so the scale does not leak into it.
    element.Scale(2.0f, Mat4Identity(), 3);
    EXPECT_FLOAT_EQ(node.GetWorldMatrix()[0], 2.0f);
    EXPECT_FLOAT_EQ(node.GetWorldMatrix()[10], 1.0f);
    EXPECT_FLOAT_EQ(element.GetAxis(0).x, 1.0f);
    // Without render shapes the centre is the origin.
    EXPECT_FLOAT_EQ(element.GetCenter().x, 0.0f);
    EXPECT_EQ(element.GlueToPattern(nullptr, 0, vec3(1.0f, 0.0f, 0.0f), nullptr), &node);
}

TEST(Transformer3DTree, WeightRowsAreStoredOnce)
{
    Transformer3D node;
    JointWeight weights[2];
    weights[1].uiInfluenceCount = 1;
    weights[1].arrJointIndex = {7};
    weights[1].arrWeight = {1.0f};
    EXPECT_TRUE(node.StoreUnsmoothedWeights(weights, 2, 1));
    // Once rows exist, a second store is refused and changes nothing: the count stays 2 and does
    // not become 1.
    EXPECT_FALSE(node.StoreUnsmoothedWeights(weights, 1, 1));
    EXPECT_EQ(node.GetWeightRowCount(), 2u);
    EXPECT_TRUE(node.GetWeightRow(0).empty());
    // One influence gives a row of two entries. The influence sits at index 1, so a reader must
    // start there and not at 0. The vertex without influences has an empty row.
    ASSERT_EQ(node.GetWeightRow(1).size(), 2u);
    EXPECT_EQ(node.GetWeightRow(1)[1].arrJointIndex[0], 7u);
    node.ResetToDefaults();
    EXPECT_EQ(node.GetWeightRowCount(), 0u);
}

// Records what the walks ask of OpenGL.
class RecordingDrawing : public Transformer3DDrawing {
public:
    void PushWorldMatrix(const Transformer3D& node) override { log.push_back("push " + node.GetName().toStdString()); }
    void PopWorldMatrix() override { log.push_back("pop"); }
    void DrawMarker(const Transformer3D& node, const std::optional<vec4>& c, QOpenGLShaderProgram*) override
    {
        color = c;
        log.push_back("marker " + node.GetName().toStdString());
    }
    std::vector<std::string> log;
    // Holds the colour of the latest marker. Empty means that the node asked for no colour of its
    // own.
    std::optional<vec4> color;
};

class NamedObject : public SceneObject {
public:
    // Writes into the recorder's log, which puts object calls between the push and pop that
    // surround them.
    NamedObject(std::vector<std::string>& log, const char* name) : log(log) { SetName(name); }
    void Draw(int, QOpenGLShaderProgram*) override { log.push_back("draw " + GetName().toStdString()); }
    void DrawForSelection(bool, bool) override { log.push_back("pick " + GetName().toStdString()); }
    std::vector<std::string>& log;
};

class Transformer3DDraw : public ::testing::Test {
protected:
    void SetUp() override { SetTransformer3DDrawing(&drawing); }
    void TearDown() override
    {
        // The recorder is a member of the fixture, so the global pointer must not outlive it.
        SetTransformer3DDrawing(nullptr);
        SetTransformer3DHooks({});
    }
    RecordingDrawing drawing;
};

TEST_F(Transformer3DDraw, ChildrenFirstThenTheShapesUnderTheWorldMatrix)
{
    NamedObject top(drawing.log, "a"), below(drawing.log, "b");
    Transformer3D root(QStringLiteral("root")), child(QStringLiteral("child"));
    root.AddSceneObject(&top);
    child.AddSceneObject(&below);
    root.AddChild(&child);
    root.Draw(3, nullptr);
    // The child's pop comes before root's push, so the matrices are not nested: each node pushes
    // its complete world matrix for its own shapes.
    EXPECT_EQ(drawing.log, (std::vector<std::string>{"push child", "draw b", "pop", "push root", "draw a", "pop"}));
    drawing.log.clear();
    root.DrawForSelection(false, false);
    EXPECT_EQ(drawing.log, (std::vector<std::string>{"push child", "pick b", "pop", "push root", "pick a", "pop"}));
    drawing.log.clear();
    // Hiding root also silences its child, since nothing at all is logged.
    root.SetVisible(false);
    root.Draw(3, nullptr);
    EXPECT_TRUE(drawing.log.empty());
}

TEST_F(Transformer3DDraw, AccessoriesHideWhileTheAvatarIsMeasured)
{
    NamedObject hair(drawing.log, "hair");
    Transformer3D accessory(QStringLiteral("acc"));
    accessory.SetAccessory(true);
    accessory.AddSceneObject(&hair);
    int mode = 0;
    Transformer3DHooks hooks;
    // Captures mode by reference, so the loops can switch modes without installing the hooks
    // again.
    hooks.editMode3D = [&mode] { return mode; };
    SetTransformer3DHooks(hooks);
    for (const int hidden : {2, 7, 24, 35, 38}) {
        mode = hidden;
        drawing.log.clear();
        accessory.Draw(3, nullptr);
        EXPECT_TRUE(drawing.log.empty()) << "mode " << hidden;
    }
    // Includes direct neighbours of the hidden modes, such as 1, 8, 23, 34 and 39, so a range that
    // is one too wide would show up.
    for (const int shown : {0, 1, 8, 23, 34, 39}) {
        mode = shown;
        drawing.log.clear();
        accessory.Draw(3, nullptr);
        // The three entries are the push, the one object and the pop.
        EXPECT_EQ(drawing.log.size(), 3u) << "mode " << shown;
    }
}

TEST_F(Transformer3DDraw, MarkerColoursFollowTheNodesRole)
{
    Transformer3D node(QStringLiteral("n"));
    node.DrawShapes(3, nullptr, false);
    EXPECT_TRUE(drawing.log.empty());
    node.SetTransformerShapeRender(true);
    const Transformer3D* pelvis = nullptr;
    Transformer3DHooks hooks;
    hooks.isAvatarPelvis = [&pelvis](const Transformer3D* n) { return n == pelvis; };
    SetTransformer3DHooks(hooks);

    node.DrawShapes(3, nullptr, false);
    ASSERT_TRUE(drawing.color.has_value());
    EXPECT_FLOAT_EQ(drawing.color->y, 0.9f);
    node.Select();
    node.DrawShapes(3, nullptr, false);
    EXPECT_FLOAT_EQ(drawing.color->z, 0.0f);
    pelvis = &node;
    node.Deselect();
    node.DrawShapes(3, nullptr, false);
    // The expected red part is 119 / 255. The node is deselected first, so the colour comes from
    // the pelvis role alone.
    EXPECT_FLOAT_EQ(drawing.color->x, 0.46666667f);
    // An accessory keeps the current colour.
    pelvis = nullptr;
    node.SetAccessory(true);
    node.DrawShapes(3, nullptr, false);
    // The colour still held a value from the previous marker, so finding it empty shows that a
    // marker was drawn and passed none.
    EXPECT_FALSE(drawing.color.has_value());
}

} // namespace
