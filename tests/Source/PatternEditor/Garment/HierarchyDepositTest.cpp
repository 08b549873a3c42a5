// Snapshots of a 2D node's child tree.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"

using namespace Quilvane;

namespace {

// Copies the child list into a vector, so that order and contents can be compared in one
// expectation.
std::vector<Transformer*> ChildrenOf(Transformer& node)
{
    return {node.GetChildren().begin(), node.GetChildren().end()};
}

} // namespace

TEST(HierarchyDeposit, RestoresTheCapturedOrderAtEveryDepth)
{
    Transformer root;
    Transformer a;
    Transformer b;
    Transformer a1;
    Transformer a2;
    root.AddChild(&a);
    root.AddChild(&b);
    a.AddChild(&a1);
    a.AddChild(&a2);
    a.Select();
    // The tree is captured on construction, before any of the moves below.
    const HierarchyDeposit deposit(&root);
    EXPECT_EQ(deposit.GetNode(), &root);

    // Reordered at both levels, and one node moved to another parent.
    a.AddChild(&a1);
    // Adding a node that is already a child moves it to the end, so the root now holds b, a, just
    // as a holds a2, a1.
    root.AddChild(&a);
    b.AddChild(&a2);
    deposit.Restore();
    EXPECT_EQ(ChildrenOf(root), (std::vector<Transformer*>{&a, &b}));
    EXPECT_EQ(ChildrenOf(a), (std::vector<Transformer*>{&a1, &a2}));
    // b was captured without children, so the restore has to take a2 away from it as well as give
    // it back to a.
    EXPECT_TRUE(ChildrenOf(b).empty());
    EXPECT_EQ(a2.GetParent(), &a);
}

// No children is a captured state like any other: a child added later is removed again.
TEST(HierarchyDeposit, ANodeCapturedWithoutChildrenGetsNoneBack)
{
    Transformer root;
    Transformer added;
    const HierarchyDeposit deposit(&root);
    root.AddChild(&added);
    deposit.Restore();
    EXPECT_TRUE(root.GetChildren().empty());
}

TEST(HierarchyDeposit, ASecondCaptureReplacesTheFirstChildrenInsteadOfAddingToThem)
{
    Transformer root;
    Transformer a;
    Transformer b;
    root.AddChild(&a);
    root.AddChild(&b);
    HierarchyDeposit deposit(&root);
    root.AddChild(&a); // now b, a
    // If the second capture added to the first, the deposit would hold a, b, b, a instead of b, a.
    deposit.Capture(&root);
    deposit.Restore();
    EXPECT_EQ(ChildrenOf(root), (std::vector<Transformer*>{&b, &a}));
}
