/*
 * Exercises the operations that walk a Transformer3D hierarchy from one node downwards: collecting
 * nodes and shapes, reading and writing skin settings, finding skins, and copying a skeleton. Four
 * of the tests build the same five-node Tree on the stack, hang shapes or controllers on chosen
 * nodes, call a query on the root or on a branch, and compare the pointers that come back.
 * Expected lists depend on child order, so a comes before b. The cloth test also sets the
 * controller in the Library singleton and has to clear it again. The last test needs no tree and
 * compares three ways of turning view directions into Euler angles.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/SkinMesh.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/EulerAngles.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

using namespace Quilvane;

namespace {

// A controller that carries a skin mesh, as skin controllers do.
class TestSkin : public Controller {
public:
    explicit TestSkin(float offset) { mesh.SetSurfaceOffset(offset); }
    SkinMesh* GetSkinMesh() const override { return &mesh; }
    // Mutable because GetSkinMesh is const yet hands out a pointer through which callers change
    // the mesh.
    mutable SkinMesh mesh;
};

// root ─ a ─ accessory ─ c
//      └ b (joint)
struct Tree {
    // Links the nodes in the order that fixes every expected list: a is added to root before b, so
    // a depth-first walk meets root, a, accessory, c, b.
    Tree()
    {
        a.SetName(QStringLiteral("a"));
        b.SetName(QStringLiteral("b"));
        b.SetType(ELEMENT_JOINT);
        accessory.SetAccessory(true);
        root.AddChild(&a);
        a.AddChild(&accessory);
        accessory.AddChild(&c);
        root.AddChild(&b);
    }
    // Takes scene objects and controllers off the nodes while all five nodes still exist. The
    // tests keep those objects on their own stack, so the nodes must end up holding none of them.
    ~Tree()
    {
        for (Transformer3D* node : {&root, &a, &b, &accessory, &c}) {
            node->DetachSceneObjects();
            node->DetachControllers();
        }
    }
    // Each child is declared after its parent, so reverse destruction removes children before the
    // node that lists them.
    Transformer3D root, a, b, accessory, c;
};

TEST(Transformer3DSubtree, CollectionsLeaveAccessoriesOut)
{
    Tree tree;
    std::vector<Transformer3D*> nodes;
    tree.root.CollectSubtree(nodes);
    // CollectSubtree keeps the accessory itself. CollectTransformers below drops that one node but
    // still descends through it, which is why c stays in its list.
    EXPECT_EQ(nodes, (std::vector<Transformer3D*>{&tree.root, &tree.a, &tree.accessory, &tree.c, &tree.b}));
    nodes.clear();
    tree.root.CollectTransformers(nodes);
    EXPECT_EQ(nodes, (std::vector<Transformer3D*>{&tree.root, &tree.a, &tree.c, &tree.b}));
    nodes.clear();
    tree.root.CollectJoints(nodes);
    EXPECT_EQ(nodes, (std::vector<Transformer3D*>{&tree.b}));

    MatShape onA, onC, onB;
    tree.a.AddSceneObject(&onA);
    tree.c.AddSceneObject(&onC);
    tree.b.AddSceneObject(&onB);
    // Only CollectMatShapes called with true respects this switch; onB still appears among the
    // render shapes.
    tree.b.SetEnableExportOBJ(false);
    std::vector<MatShape*> shapes;
    tree.root.CollectRenderShapes(shapes);
    // onC is missing because its node lies below the accessory, although c is not marked as an
    // accessory itself.
    EXPECT_EQ(shapes, (std::vector<MatShape*>{&onA, &onB}));
    std::map<unsigned int, MatShape*> byId;
    tree.root.CollectMatShapes(byId, true);
    // The two entries are onA and onC: this collection enters accessories, and onB is left out by
    // the export switch on its node. Passing false brings the count to three.
    EXPECT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId.count(onB.GetID()), 0u);
    byId.clear();
    tree.root.CollectMatShapes(byId, false);
    EXPECT_EQ(byId.size(), 3u);
    EXPECT_EQ(tree.root.FindFirstRenderShape(), &onA);
    EXPECT_EQ(tree.b.FindFirstRenderShape(), &onB);

    // Flags per non-accessory node: whether a proper ancestor is listed.
    std::vector<bool> flags;
    tree.root.MarkDescendants(flags, {static_cast<int>(tree.a.GetID())}, false, true);
    // The flags stand for root, a, c, b in that order. Only c lies below the listed a, and a does
    // not count as its own ancestor.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, false}));
    flags.clear();
    tree.c.SetSelfID(77);
    tree.root.MarkDescendants(flags, {77}, true, false);
    // Even root is flagged, and it has no ancestor in the tree, so these values cannot all come
    // from a listed node above.
    EXPECT_EQ(flags, (std::vector<bool>{true, true, true, true}));
}

TEST(Transformer3DSubtree, SkinSettingsReachEverySkinOnce)
{
    // Declared first: the nodes let go of them before they go.
    TestSkin first(3.0f), second(5.0f);
    Controller plain;
    Tree tree;
    // Without skins the getters fall back to zero or false, while the two questions about all
    // skins hold because no skin contradicts them.
    EXPECT_FLOAT_EQ(tree.root.GetSkinsCentre().x, 0.0f);
    EXPECT_FLOAT_EQ(tree.root.GetSkinOffset(), 0.0f);
    EXPECT_FALSE(tree.root.IsSkinCollidable());
    EXPECT_TRUE(tree.root.HaveSkinsSameSkinOffset());
    EXPECT_TRUE(tree.root.HasSkinCollisionData());

    // The same skin hangs on two nodes, so the collection below also shows that a repeated
    // controller is listed once.
    tree.a.AddController(&first);
    tree.c.AddController(&first);
    tree.b.AddController(&plain);
    EXPECT_TRUE(tree.root.HaveSkinsSameSkinOffset());
    tree.b.AddController(&second);
    std::vector<Controller*> skins;
    tree.root.CollectSkinControllers(skins);
    EXPECT_EQ(skins, (std::vector<Controller*>{&first, &second}));

    // With offsets 3 and 5 in the tree, the getter answers with the first skin in walk order.
    EXPECT_FLOAT_EQ(tree.root.GetSkinOffset(), 3.0f);
    EXPECT_FALSE(tree.root.HaveSkinsSameSkinOffset());
    // A negative offset is refused, so the second skin keeps 5 instead of taking the new value.
    tree.root.SetSkinOffset(-1.0f);
    EXPECT_FLOAT_EQ(second.mesh.GetSurfaceOffset(), 5.0f);
    tree.root.SetSkinOffset(2.0f);
    EXPECT_TRUE(tree.root.HaveSkinsSameSkinOffset());
    EXPECT_FLOAT_EQ(second.mesh.GetSurfaceOffset(), 2.0f);

    tree.root.SetSkinStaticFriction(-0.1f);
    // The refused negative value leaves the friction the skins started with, 0.8.
    EXPECT_FLOAT_EQ(tree.root.GetSkinStaticFriction(), 0.8f);
    tree.root.SetSkinStaticFriction(0.4f);
    tree.root.SetSkinKineticFriction(0.2f);
    EXPECT_TRUE(tree.root.HaveSkinsSameStaticFriction());
    EXPECT_FLOAT_EQ(second.mesh.fStaticFrictionCoefficient, 0.4f);
    EXPECT_FLOAT_EQ(tree.root.GetSkinKineticFriction(), 0.2f);
    tree.root.SetSkinsCollidable(false);
    EXPECT_FALSE(second.mesh.bCollidable);
    tree.root.SetSkinsActive(false);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(plain.IsActive());

    // Offsets per avatar with one undo step.
    TestSkin third(1.0f);
    Transformer3D otherAvatar;
    otherAvatar.AddController(&third);
    UnReMultipleOperations group(nullptr, QStringLiteral("Offsets"));
    // Pairs roots and offsets by position: each skin below tree.root gets 4 and the one on
    // otherAvatar gets 6. Three skins change, yet the group holds a single step.
    SetSkinOffsetsWithUndo({&tree.root, &otherAvatar}, {4.0f, 6.0f}, group);
    EXPECT_FLOAT_EQ(second.mesh.GetSurfaceOffset(), 4.0f);
    EXPECT_FLOAT_EQ(third.mesh.GetSurfaceOffset(), 6.0f);
    ASSERT_EQ(group.Count(), 1);
    group.Undo(nullptr);
    // Undo returns each skin to its own earlier offset, 2 for the tree and 1 for the other avatar,
    // so the step has to remember values per skin.
    EXPECT_FLOAT_EQ(second.mesh.GetSurfaceOffset(), 2.0f);
    EXPECT_FLOAT_EQ(third.mesh.GetSurfaceOffset(), 1.0f);
    group.Redo(nullptr);
    EXPECT_FLOAT_EQ(first.mesh.GetSurfaceOffset(), 4.0f);
    EXPECT_FLOAT_EQ(third.mesh.GetSurfaceOffset(), 6.0f);
    // otherAvatar is a bare node without Tree's destructor, so its controller is taken off by
    // hand.
    otherAvatar.DetachControllers();

    // The centre of the box around every skin's vertices.
    first.mesh.uiVertexCount = 2;
    first.mesh.arrPosition = {vec3(-10.0f, 0.0f, 0.0f), vec3(0.0f, 100.0f, 4.0f)};
    second.mesh.uiVertexCount = 1;
    second.mesh.arrPosition = {vec3(30.0f, 20.0f, -4.0f)};
    // The result is the middle of the bounds, not the mean of the vertices. In x the bounds run
    // from -10 to 30, giving 10, where the mean would be about 6.7; y spans 0 to 100 and z spans
    // -4 to 4.
    const vec3 centre = tree.root.GetSkinsCentre();
    EXPECT_FLOAT_EQ(centre.x, 10.0f);
    EXPECT_FLOAT_EQ(centre.y, 50.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
}

// A cloth that records the colliders taken from it.
class RecordingCloth : public Controller {
public:
    void RemoveCollider(Mesh* collider) override { removed.push_back(collider); }
    std::vector<Mesh*> removed;
};

TEST(Transformer3DSubtree, SkinsAreFoundThroughTheirRenderShapes)
{
    TestSkin small(0.0f), large(0.0f), other(0.0f);
    small.mesh.uiVertexCount = 3;
    large.mesh.uiVertexCount = 8;
    other.mesh.uiVertexCount = 3;
    Controller plain;
    Shape smallSource, largeSource, plainSource, otherSource;
    // A skin is reached in steps: render shape, its source shape, that shape's controller, then
    // the controller's skin mesh.
    smallSource.SetController(&small);
    largeSource.SetController(&large);
    plainSource.SetController(&plain);
    otherSource.SetController(&other);
    // Made in ID order: body, plainShape, hand, outside, accessoryShape.
    MatShape body, plainShape, hand, outside, accessoryShape;
    body.SetName(QStringLiteral("Body"));
    hand.SetName(QStringLiteral("Hand"));
    body.SetShape(&smallSource);
    plainShape.SetShape(&plainSource);
    hand.SetShape(&largeSource);
    accessoryShape.SetShape(&otherSource);
    Tree tree;
    tree.b.AddSceneObject(&hand);
    tree.b.AddSceneObject(&body);
    tree.a.AddSceneObject(&plainShape);
    // Accessories take part: the queries visit every render shape by ID.
    tree.c.AddSceneObject(&accessoryShape);
    // The only skin attached to a node as a controller. The others hang on source shapes alone,
    // which matters for the cloth check at the end.
    tree.b.AddController(&large);

    // Both body and accessoryShape lead to skins with 3 vertices. A tree walk would meet
    // accessoryShape first, but body has the lower ID and wins; asking from a leaves only
    // accessoryShape.
    EXPECT_EQ(tree.root.FindSkinByVertexCount(3), &small);
    EXPECT_EQ(tree.root.FindSkinByVertexCount(8), &large);
    EXPECT_EQ(tree.root.FindSkinByVertexCount(5), nullptr);
    EXPECT_EQ(tree.a.FindSkinByVertexCount(3), &other);
    EXPECT_EQ(tree.root.FindSkinByVertexCountAndName(8, QStringLiteral("Hand")), &large);
    // Count and name must match on the same render shape: the skin with 3 vertices belongs to
    // Body, and Hand has 8.
    EXPECT_EQ(tree.root.FindSkinByVertexCountAndName(3, QStringLiteral("Hand")), nullptr);
    EXPECT_EQ(tree.root.FindSkinOfRenderShape(&body), &small);
    EXPECT_EQ(tree.root.FindSkinOfRenderShape(&plainShape), nullptr);
    EXPECT_EQ(tree.root.FindSkinOfRenderShape(&outside), nullptr);
    EXPECT_EQ(tree.a.FindSkinOfRenderShape(&hand), nullptr);
    EXPECT_EQ(tree.root.FindSkinOfRenderShape(nullptr), nullptr);

    // Without a cloth nothing happens; with one, every attached skin leaves
    // its colliders.
    tree.root.RemoveSkinsFromCloth();
    RecordingCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    tree.root.RemoveSkinsFromCloth();
    // The singleton would otherwise keep a pointer to the local cloth after the test returns.
    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_EQ(cloth.removed, (std::vector<Mesh*>{&large.mesh}));
    for (MatShape* shape : {&body, &plainShape, &hand, &outside, &accessoryShape})
        shape->SetShape(nullptr);
}

TEST(Transformer3DSubtree, CopiesOfASkeleton)
{
    Tree tree;
    tree.root.SetName(QStringLiteral("root"));
    tree.b.SetLocalMatrix(Mat4Translation(vec3(0.0f, 7.0f, 0.0f)));
    tree.c.SetLocalMatrix(Mat4Translation(vec3(1.0f, 0.0f, 0.0f)));

    Transformer3D* copy = nullptr;
    // CreateCopy allocates the nodes and returns them through the pointer, which has to be null on
    // entry. The caller must free the result, as DeleteOwned does below.
    tree.root.CreateCopy(copy);
    ASSERT_NE(copy, nullptr);
    std::vector<Transformer3D*> nodes;
    copy->CollectSubtree(nodes);
    // The accessory and everything below it stay behind.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->GetName(), QStringLiteral("root"));
    // Each copied node stores the ID of its source as its self ID, so copies can be traced back
    // although they have IDs of their own.
    EXPECT_EQ(nodes[0]->GetSelfID(), tree.root.GetID());
    EXPECT_EQ(nodes[2]->GetSelfID(), tree.b.GetID());
    // b is a joint, but its copy is a plain transformer: the type is not carried over.
    EXPECT_EQ(nodes[2]->GetType(), ELEMENT_TRANSFORMER);
    EXPECT_FLOAT_EQ(nodes[2]->GetWorldPosition().y, 7.0f);

    bool same = true;
    Transformer3D::HasSameStructure(&tree.root, copy, same);
    EXPECT_TRUE(same);
    // a's accessory is not counted: a and its copy agree.
    Transformer3D::HasSameStructure(&tree.a, nodes[1], same);
    EXPECT_TRUE(same);
    // root has two children that count, while a has none once its accessory is ignored.
    Transformer3D::HasSameStructure(&tree.root, &tree.a, same);
    EXPECT_FALSE(same);

    // A pointer that holds a node already is left alone.
    Transformer3D* held = copy;
    tree.b.CreateCopy(held);
    EXPECT_EQ(held, copy);

    // Only the common child indices take the matrices.
    Transformer3D small;
    Transformer3D smallChild;
    small.AddChild(&smallChild);
    // Index 0 is the copy of a, still at the origin. The copy of b with y = 7 sits at index 1,
    // where small has no child, so nothing takes its matrix.
    small.CopyLocalMatricesFrom(copy);
    EXPECT_FLOAT_EQ(smallChild.GetLocalPosition().y, 0.0f);
    copy->GetChild3D(0)->SetLocalMatrix(Mat4Translation(vec3(0.0f, 0.0f, 9.0f)));
    small.CopyLocalMatricesFrom(copy);
    EXPECT_FLOAT_EQ(smallChild.GetLocalPosition().z, 9.0f);
    // Only local matrices are copied; the world matrix of smallChild has not been recomputed, so
    // its world position stays at zero.
    EXPECT_FLOAT_EQ(smallChild.GetWorldPosition().z, 0.0f);

    Transformer3D::DeleteOwned(copy);
    Transformer3D joint;
    Transformer3D::InitNode(&joint, ELEMENT_JOINT, QStringLiteral("Spine"), Mat4Translation(vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(joint.GetType(), ELEMENT_JOINT);
    EXPECT_EQ(joint.GetName(), QStringLiteral("Spine"));
    EXPECT_FLOAT_EQ(joint.GetLocalPosition().y, 1.0f);
}

TEST(Transformer3DSubtree, UnwoundViewAngles)
{
    // Looking away from +z: the plain angles, roll included.
    const vec3 d(0.0f, 0.6f, -0.8f), u(0.0f, 0.8f, 0.6f);
    // Both vectors have length one and are perpendicular, 0.6 · 0.8 − 0.8 · 0.6 = 0, so together
    // with their cross product they form a proper frame.
    const vec3 plain = DirectionToEulerAngles(d, u, Vec3Cross(d, u));
    const vec3 unwound = DirectionToEulerAnglesUnwound(d, u, Vec3Cross(d, u));
    EXPECT_FLOAT_EQ(unwound.x, plain.x);
    EXPECT_FLOAT_EQ(unwound.y, 0.0f);
    EXPECT_FLOAT_EQ(unwound.z, plain.z);
    // Towards +z and upright: the yaw turns towards zero, then the frame
    // counts as upside down (roll π, yaw negated).
    const vec3 towards(0.6f, 0.0f, 0.8f), up(0.0f, 1.0f, 0.0f);
    const vec3 flipped = DirectionToEulerAnglesUnwound(towards, up, Vec3Cross(towards, up));
    // The yaw of this direction is atan2(0.6, 0.8), about 0.64 radians, and comes back with its
    // sign reversed.
    EXPECT_NEAR(flipped.y, -std::atan2(0.6f, 0.8f), 1e-6f);
    EXPECT_FLOAT_EQ(flipped.z, 3.1415927f);
    const vec3 corrected = DirectionToEulerAnglesCorrected(towards, up);
    EXPECT_FLOAT_EQ(flipped.x, corrected.x);
    EXPECT_FLOAT_EQ(flipped.y, corrected.y);
}

} // namespace
