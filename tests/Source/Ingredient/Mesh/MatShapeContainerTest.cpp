#include <gtest/gtest.h>

#include <memory>

#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MatShapeContainer.h"

using namespace Quilvane;

TEST(MatShapeContainer, HoldsEachShapeOnceAndNoNull)
{
    MatShape shape;
    MatShapeContainer group;
    group.AddMatShape(&shape);
    group.AddMatShape(&shape);
    group.AddMatShape(nullptr);
    ASSERT_EQ(group.GetMatShapes().size(), 1u);
    EXPECT_TRUE(group.RemoveMatShape(&shape));
    EXPECT_FALSE(group.RemoveMatShape(&shape));
}

TEST(MatShapeContainer, ChildrenKeepABackLinkThatIsClearedWhenTheyLeave)
{
    MatShapeContainer root;
    MatShapeContainer other;
    auto child = std::make_unique<MatShapeContainer>();
    MatShapeContainer grandchild;
    ASSERT_TRUE(root.AddChild(child.get()));
    ASSERT_TRUE(child->AddChild(&grandchild));
    EXPECT_EQ(child->GetParent(), &root);
    // Loops are refused: the group itself, its parent, its grandparent.
    for (MatShapeContainer* looping : {child.get(), &root})
        EXPECT_FALSE(child->AddChild(looping));
    EXPECT_FALSE(grandchild.AddChild(&root));
    EXPECT_FALSE(root.AddChild(nullptr));
    // Moving to another group leaves the first.
    ASSERT_TRUE(other.AddChild(child.get()));
    EXPECT_TRUE(root.GetChildren().empty());
    EXPECT_EQ(child->GetParent(), &other);
    // A group that goes takes itself off its parent and frees its children.
    child.reset();
    EXPECT_TRUE(other.GetChildren().empty());
    EXPECT_EQ(grandchild.GetParent(), nullptr);
    root.AddChild(&grandchild);
    root.ClearChildren();
    EXPECT_EQ(grandchild.GetParent(), nullptr);
    EXPECT_TRUE(root.GetChildren().empty());
}
