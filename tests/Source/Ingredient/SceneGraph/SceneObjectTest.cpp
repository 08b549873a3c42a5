/*
 * Checks how scene objects, transformers and controllers are linked to their parents, and how
 * matrix changes travel through the tree. An object names one parent at a time: a 3D node keeps
 * attached objects and controllers in lists that count a reference, while child transformers sit
 * in a separate list. Attaching, moving, copying and destroying must keep the parent pointer, the
 * list and the count in step. The last tests follow the changed flag and the world matrix through
 * parents and children. Most objects live on the stack, so the order of declaration decides which
 * is destroyed first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/SceneGraph/SceneObject.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

using namespace Quilvane;

namespace {

// Copies the node's list into a vector, so that one EXPECT_EQ checks both the contents and the
// order.
std::vector<SceneObject*> Attached(const Transformer3D& node)
{
    return std::vector<SceneObject*>(node.GetSceneObjects().begin(), node.GetSceneObjects().end());
}

// Clearing the links works on the object's side alone: the child forgets its parent, while the
// parent's list still holds the child.
TEST(SceneObject, FreeAfterConstructionAndAfterClearLinks)
{
    SceneObject object;
    EXPECT_EQ(object.GetParent(), nullptr);
    EXPECT_EQ(object.GetOwner(), nullptr);
    EXPECT_EQ(object.GetType(), 0);

    Transformer parent;
    Transformer child;
    parent.AddChild(&child);
    child.ClearLinks();
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetOwner(), nullptr);
    child.DetachFromParent(); // no parent any more: the list keeps it
    EXPECT_EQ(parent.GetChildren().size(), 1u);
    // Emptied by hand before the two are destroyed: the child no longer knows its parent and so
    // cannot take itself out of this list.
    parent.GetChildren().Clear(false);
}

TEST(SceneObject, DetachFromPlainParentDoesNothing)
{
    // Only a 3D node holds plain scene objects; a copy of a listed node
    // names a transformer parent without being in a 3D list.
    Transformer parent, child;
    parent.AddChild(&child);
    Transformer copy(child);
    // The qualified name calls the base version directly, whatever Transformer itself does on a
    // detach.
    copy.SceneObject::DetachFromParent();
    EXPECT_EQ(copy.GetParent(), &parent);
}

// Copy construction takes over the parent pointer but not a place in the parent's list, whereas
// assignment copies the name and leaves the target's own links untouched.
TEST(SceneObject, CopyNamesTheSameParentAndAssignmentKeepsOwnLinks)
{
    Transformer3D node;
    SceneObject object;
    object.SetName(QStringLiteral("mesh"));
    ASSERT_TRUE(node.AddSceneObject(&object));
    SceneObject copy(object);
    EXPECT_NE(copy.GetID(), object.GetID());
    EXPECT_EQ(copy.GetParent(), &node);
    // No reference is counted because the copy is not attached; it merely names the node.
    EXPECT_EQ(copy.GetReferCount(), 0u);

    SceneObject free;
    free = object;
    EXPECT_EQ(free.GetName(), "mesh");
    EXPECT_EQ(free.GetParent(), nullptr);

    copy.DetachFromParent(); // not in the list: nothing changes
    EXPECT_EQ(Attached(node), std::vector<SceneObject*>{&object});
    EXPECT_EQ(object.GetReferCount(), 1u);
}

// --- the 3D node's attached objects ---

TEST(Transformer3DAttach, RemoveSceneObjectDropsFirstOccurrence)
{
    Transformer3D node;
    SceneObject x, y, z, stranger;
    for (SceneObject* object : {&x, &y, &z})
        ASSERT_TRUE(node.AddSceneObject(object));
    EXPECT_EQ(y.GetParent(), &node);
    EXPECT_EQ(y.GetReferCount(), 1u);

    EXPECT_TRUE(node.RemoveSceneObject(&y));
    EXPECT_EQ(Attached(node), (std::vector<SceneObject*>{&x, &z}));
    EXPECT_EQ(y.GetParent(), nullptr);
    EXPECT_EQ(y.GetReferCount(), 0u);

    // Removing an object twice, one that was never attached, or null gives false and leaves the
    // list and its order as they were.
    EXPECT_FALSE(node.RemoveSceneObject(&y));
    EXPECT_FALSE(node.RemoveSceneObject(&stranger));
    EXPECT_FALSE(node.RemoveSceneObject(nullptr));
    EXPECT_EQ(Attached(node), (std::vector<SceneObject*>{&x, &z}));

    x.DetachFromParent(); // through RemoveSceneObject
    EXPECT_EQ(Attached(node), std::vector<SceneObject*>{&z});
    EXPECT_EQ(x.GetReferCount(), 0u);
}

// An object belongs to one node at a time, so adding it to a second node takes it out of the
// first.
TEST(Transformer3DAttach, AttachingElsewhereMovesTheObject)
{
    Transformer3D first, second;
    SceneObject object;
    first.AddSceneObject(&object);
    first.AddSceneObject(&object); // again: still once
    EXPECT_EQ(Attached(first).size(), 1u);
    second.AddSceneObject(&object);
    EXPECT_TRUE(Attached(first).empty());
    EXPECT_EQ(Attached(second), std::vector<SceneObject*>{&object});
    EXPECT_EQ(object.GetParent(), &second);
    // The count is still 1 after the move: the first node gave up its reference when the second
    // took one.
    EXPECT_EQ(object.GetReferCount(), 1u);
    EXPECT_FALSE(second.AddSceneObject(nullptr));
}

// Attaching root below its own child would close a loop, and a walk through the tree would then
// not end. The node itself is refused for the same reason.
TEST(Transformer3DAttach, NodeCannotHoldItselfOrAnAncestor)
{
    Transformer3D root, node;
    root.AddChild(&node);
    EXPECT_FALSE(node.AddSceneObject(&node));
    EXPECT_FALSE(node.AddSceneObject(&root));
    EXPECT_TRUE(Attached(node).empty());
}

// A transformer can sit in a child list or in an attached list, but not in both, so each add must
// first take it out of the other.
TEST(Transformer3DAttach, TransformerMovesBetweenChildListAndAttachedList)
{
    Transformer3D holder;
    Transformer parent, node;
    parent.AddChild(&node);
    ASSERT_TRUE(holder.AddSceneObject(&node));
    EXPECT_TRUE(parent.GetChildren().empty());
    parent.AddChild(&node);
    EXPECT_TRUE(Attached(holder).empty());
    // Being attached counts a reference and being a child does not, so the count is back to 0
    // after the return to the parent.
    EXPECT_EQ(node.GetReferCount(), 0u);
    EXPECT_EQ(node.GetParent(), &parent);
}

TEST(Transformer3DAttach, DestroyedObjectLeavesTheList)
{
    Transformer3D node;
    SceneObject keep;
    node.AddSceneObject(&keep);
    {
        // Destroyed at the end of the block while still attached. Its destructor has to take it
        // out of the node's list, which would otherwise hold a dangling pointer.
        SceneObject gone;
        node.AddSceneObject(&gone);
    }
    EXPECT_EQ(Attached(node), std::vector<SceneObject*>{&keep});
}

// The reverse of the test above: here the node goes first, and the object and the controller,
// declared outside the block, must be left without a parent or a reference.
TEST(Transformer3DAttach, DestroyedNodeReleasesObjectsAndControllers)
{
    SceneObject object;
    Controller controller;
    {
        Transformer3D node;
        node.AddSceneObject(&object);
        EXPECT_EQ(node.AddController(&controller), &controller);
        // A second add of the same controller is refused with null, and the count below stays at
        // 1.
        EXPECT_EQ(node.AddController(&controller), nullptr);
        EXPECT_EQ(controller.GetReferCount(), 1u);
        EXPECT_EQ(controller.GetParent(), &node);
    }
    EXPECT_EQ(object.GetParent(), nullptr);
    EXPECT_EQ(controller.GetParent(), nullptr);
    EXPECT_EQ(object.GetReferCount(), 0u);
    EXPECT_EQ(controller.GetReferCount(), 0u);
    // The parent is already null, so this must return without reaching for the destroyed node.
    object.DetachFromParent();
}

TEST(Transformer3DAttach, ControllersCanBeRemoved)
{
    Transformer3D node;
    Controller controller;
    node.AddController(&controller);
    EXPECT_TRUE(node.RemoveController(&controller));
    // The controller has already left the list, so a second removal reports false and the count
    // does not drop below 0.
    EXPECT_FALSE(node.RemoveController(&controller));
    EXPECT_EQ(controller.GetReferCount(), 0u);
    EXPECT_TRUE(node.GetControllers().empty());
}

TEST(Transformer3DFind, AttachedObjectsAndControllersBeforeChildren)
{
    // Declared first, so they outlive the node that holds them.
    SceneObject object;
    Controller controller;
    Transformer3D root, child;
    root.AddSceneObject(&object);
    root.AddController(&controller);
    root.AddChild(&child);
    EXPECT_EQ(root.FindByID(root.GetID()), &root);
    EXPECT_EQ(root.FindByID(object.GetID()), &object);
    EXPECT_EQ(root.FindByID(controller.GetID()), &controller);
    EXPECT_EQ(root.FindByID(child.GetID()), &child);
    // The search runs downwards only: the child does not see an object attached to its parent.
    EXPECT_EQ(child.FindByID(object.GetID()), nullptr);

    // A plain transformer above finds them through the 3D node.
    Transformer top;
    top.AddChild(&root);
    EXPECT_EQ(top.FindByID(controller.GetID()), &controller);
}

// --- the changed-matrix flag and the world matrix ---

TEST(Transformer3DHooks, ChangedFlagLooksUpAndClearsUpward)
{
    // The tree has two branches below root: child directly, and belowPlain behind a plain
    // transformer. The plain node lets a clear pass upwards but answers false when asked for the
    // flag, which cuts belowPlain off from changes at root.
    Transformer3D root, child, belowPlain;
    Transformer plain;
    root.AddChild(&child);
    root.AddChild(&plain);
    plain.AddChild(&belowPlain);
    EXPECT_TRUE(root.IsTransformChanged()); // set at construction
    EXPECT_FALSE(plain.IsTransformChanged());

    belowPlain.ClearTransformChanged(0, 0, 0); // passes through the plain node
    EXPECT_FALSE(belowPlain.IsMatrixChangedFlagSet());
    EXPECT_FALSE(root.IsTransformChanged());
    // Child still carries its own flag from construction, as the clear above went up the other
    // branch.
    child.ClearTransformChanged(0, 0, 0);
    EXPECT_FALSE(child.IsTransformChanged());

    const mat4 moved = Mat4Translation(vec3(1, 2, 3));
    root.SetLocalMatrix(moved);
    EXPECT_TRUE(child.IsTransformChanged()); // its own flag is clear: asks up
    EXPECT_FALSE(belowPlain.IsTransformChanged()); // a plain node answers false
    root.ClearTransformChanged(0, 0, 0);
    // Setting an equal matrix does not raise the flag, so setting the same pose again does not
    // count as a change.
    root.SetLocalMatrix(moved); // the same matrix: no change
    EXPECT_FALSE(child.IsTransformChanged());
}

TEST(Transformer3DHooks, WorldMatrixFollowsTheParents)
{
    Transformer3D root, child, grandChild;
    root.SetLocalMatrix(Mat4Translation(vec3(10, 0, 0)));
    child.SetLocalMatrix(Mat4Translation(vec3(0, 5, 0)));
    grandChild.SetLocalMatrix(Mat4Translation(vec3(0, 0, 1)));
    child.AddChild(&grandChild);
    root.AddChild(&child); // updates the world matrices of the added subtree
    // The three translations add up along the chain: (10,0,0), (0,5,0) and (0,0,1) give (10,5,1).
    // The grandchild was added before its parent joined root, so this also shows that the update
    // reaches deeper levels.
    const vec3 t = Mat4GetTranslation(grandChild.GetWorldMatrix());
    EXPECT_EQ(t.x, 10.0f);
    EXPECT_EQ(t.y, 5.0f);
    EXPECT_EQ(t.z, 1.0f);
    EXPECT_EQ(Mat4GetTranslation(grandChild.GetMatrix()).x, 10.0f);

    // The new root matrix reaches the grandchild without anything being added again: its x goes
    // from 10 to -2.
    root.SetLocalMatrix(Mat4Translation(vec3(-2, 0, 0)));
    EXPECT_EQ(Mat4GetTranslation(grandChild.GetWorldMatrix()).x, -2.0f);
}

} // namespace
