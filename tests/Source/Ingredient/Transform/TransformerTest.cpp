/*
 * Tests the plain Transformer tree: linking and unlinking, copying, destruction, searches,
 * selection, picking and drawing order. The test class Node counts update calls, logs picks and
 * can be told to answer them, then falls back to the base class so that the real walk continues.
 * Trees are mostly compared as strings of child names, where later letters lie higher in the
 * drawing order. Two links per node matter throughout: the parent, which is cleared on detaching,
 * and the owner, which stays until the owner dies. Nodes usually live on the stack, so child lists
 * must not delete them unless a test asks for deletion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Transform/Transformer.h"

using namespace Quilvane;

namespace {

// A node that records the hooks run on it and answers picks as configured.
class Node : public Transformer {
public:
    explicit Node(const char* label = "", int type = ELEMENT_TRANSFORMER)
    {
        SetTypeAndName(type, QString::fromLatin1(label));
    }

    Transformer* Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                      bool printFlag) override
    {
        // Logs before deciding, so nodes that were asked and missed appear in the order too.
        pickOrder.push_back(GetName().toStdString());
        if (answersPick)
            return this;
        return Transformer::Pick(point, tolerance, clearFlag, flags, camera, printFlag);
    }

    Transformer* PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds,
                             Camera* camera) override
    {
        // A negative distance means that this node does not answer itself, and the search goes on
        // through the base class to its children.
        if (nearestDistance >= 0.0f) {
            distance = nearestDistance;
            return this;
        }
        return Transformer::PickNearest(point, tolerance, distance, skipBounds, camera);
    }

    void UpdateTree() override
    {
        ++updateTreeCount;
        Transformer::UpdateTree();
    }
    // Only counts and does not call the base class, unlike UpdateTree, which counts and then
    // continues the walk.
    void UpdateWorldTransform() override { ++updateWorldCount; }

    PrintStacking GetPrintStacking() const override
    {
        return buttonHole ? PrintStacking::ButtonHole : Transformer::GetPrintStacking();
    }

    // Shared by all nodes so that one list shows the order across the tree. A test that reads it
    // has to clear it first, because earlier picks remain in it.
    static std::vector<std::string> pickOrder;
    bool answersPick = false;
    float nearestDistance = -1.0f;
    bool buttonHole = false;
    int updateTreeCount = 0;
    int updateWorldCount = 0;
};

std::vector<std::string> Node::pickOrder;

// Joins the names of the direct children in list order, from the bottom of the drawing order to
// the top; grandchildren do not appear.
std::string Names(const Transformer& node)
{
    std::string out;
    for (const Transformer* child : node.GetChildren())
        out += child->GetName().toStdString();
    return out;
}

std::string Names(const std::vector<Transformer*>& nodes)
{
    std::string out;
    for (const Transformer* node : nodes)
        out += node->GetName().toStdString();
    return out;
}

// root
// ├── a
// │   ├── a1
// │   └── a2
// │       └── a21
// └── b
//     └── b1
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.AddChild(&a);
        root.AddChild(&b);
        a.AddChild(&a1);
        a.AddChild(&a2);
        a2.AddChild(&a21);
        b.AddChild(&b1);
    }
    // Members are destroyed in reverse order: the leaves go first.
    Node root{"root"}, a{"a"}, b{"b"}, a1{"a1"}, a2{"a2"}, a21{"a21"}, b1{"b1"};
};

// --- building the tree ---

TEST(TransformerBuild, NewNodeIsFreeTransformerOfLayerZero)
{
    Transformer t;
    EXPECT_EQ(t.GetType(), ELEMENT_TRANSFORMER);
    EXPECT_EQ(t.GetParent(), nullptr);
    EXPECT_EQ(t.GetOwner(), nullptr);
    EXPECT_TRUE(t.GetChildren().empty());
    // Child lists start without ownership, so destroying a parent leaves its children alive.
    EXPECT_FALSE(t.GetChildren().OwnsItems());
    EXPECT_EQ(t.GetPickLayer(), 0);
    EXPECT_EQ(t.GetOrderIndex(), 0);
    EXPECT_EQ(t.GetSelfID(), 0u);
}

TEST(TransformerBuild, AddChildLinksAppendsAndRunsUpdates)
{
    Node parent("p"), first("x"), second("y");
    parent.AddChild(&first);
    parent.AddChild(&second);
    // A null child is ignored, so the list stays at two entries.
    parent.AddChild(nullptr);
    EXPECT_EQ(Names(parent), "xy");
    EXPECT_EQ(second.GetParent(), &parent);
    EXPECT_EQ(second.GetOwner(), &parent);
    EXPECT_EQ(second.updateTreeCount, 1);
    EXPECT_EQ(second.updateWorldCount, 1);
    EXPECT_EQ(second.GetIndexInParent(), 1u);
    // A node without a parent also reports index 0, so the index alone does not tell a root from a
    // first child.
    EXPECT_EQ(parent.GetIndexInParent(), 0u);
}

TEST(TransformerBuild, AddChildToNewParentLeavesOldOne)
{
    Node oldParent("o"), newParent("n"), child("c"), other("d");
    oldParent.AddChild(&child);
    oldParent.AddChild(&other);
    // Adding to a new parent first takes the child off the old list, so a node is never listed by
    // both.
    newParent.AddChild(&child);
    EXPECT_EQ(Names(oldParent), "d");
    EXPECT_EQ(Names(newParent), "c");
    EXPECT_EQ(child.GetParent(), &newParent);
    EXPECT_EQ(child.GetOwner(), &newParent);
}

TEST(TransformerBuild, AddChildAgainMovesItToTopWithoutDuplicate)
{
    Node parent("p"), x("x"), y("y");
    parent.AddChild(&x);
    parent.AddChild(&y);
    // Adding a child that is already listed removes the old entry and appends a new one, so x
    // moves from the bottom to the top.
    parent.AddChild(&x);
    EXPECT_EQ(Names(parent), "yx");
}

TEST_F(TreeTest, AddChildRefusesLoops)
{
    // Each of the three refused calls must leave both sides untouched. A loop in the child lists
    // would make every recursive walk endless.
    a2.AddChild(&a); // an ancestor
    a21.AddChild(&root); // the root
    a.AddChild(&a); // itself
    EXPECT_EQ(Names(root), "ab");
    EXPECT_EQ(Names(a2), "a21");
    EXPECT_TRUE(a21.GetChildren().empty());
    EXPECT_EQ(a.GetParent(), &root);
}

TEST(TransformerBuild, AddChildRefusesCopyThatSharesTheChildren)
{
    // A copy lists the source's children; putting it under one of them would
    // make a loop of child lists.
    Node parent("p"), child("c");
    parent.AddChild(&child);
    Transformer copy(parent);
    child.AddChild(&copy);
    EXPECT_TRUE(child.GetChildren().empty());
    EXPECT_EQ(copy.GetParent(), nullptr);
}

TEST(TransformerBuild, DetachKeepsOwnerAndReferenceCount)
{
    Node parent("p"), x("x"), y("y");
    parent.AddChild(&x);
    parent.AddChild(&y);
    x.SetReferCount(2);
    x.DetachFromParent();
    EXPECT_EQ(Names(parent), "y");
    EXPECT_EQ(x.GetParent(), nullptr);
    // The owner link survives detaching on purpose of later lookups: FindOwningPattern can still
    // find the pattern of a detached node.
    EXPECT_EQ(x.GetOwner(), &parent);
    EXPECT_EQ(x.GetReferCount(), 2u);
    x.SetReferCount(0);
    x.DetachFromParent(); // detached already: nothing
    EXPECT_EQ(Names(parent), "y");
}

TEST(TransformerBuild, DetachOfNodeTheParentDoesNotListChangesNothing)
{
    Node parent("p"), child("c");
    parent.AddChild(&child);
    Transformer copy(child); // names the parent, which does not list it
    copy.DetachFromParent();
    // The parent link is cleared only if the parent really lists the node, so the copy keeps it
    // and the listed child is not disturbed.
    EXPECT_EQ(copy.GetParent(), &parent);
    EXPECT_EQ(Names(parent), "c");
}

TEST(TransformerBuild, CopySharesChildrenAndLinksWithNewID)
{
    Node parent("p"), source("s"), child("c");
    parent.AddChild(&source);
    source.AddChild(&child);
    source.SetSelfID(7);
    source.SetPickLayer(2);
    Transformer copy(source);
    EXPECT_NE(copy.GetID(), source.GetID());
    EXPECT_EQ(copy.GetParent(), &parent);
    EXPECT_EQ(copy.GetOwner(), &parent);
    ASSERT_EQ(copy.GetChildren().size(), 1u);
    EXPECT_EQ(copy.GetChildren()[0], &child);
    // Sharing goes one way: the copy lists the child, but the child still names the source as its
    // parent.
    EXPECT_EQ(child.GetParent(), &source);
    EXPECT_EQ(copy.GetSelfID(), 7u);
    EXPECT_EQ(copy.GetPickLayer(), 2);
}

TEST(TransformerBuild, AssignmentKeepsTheTargetsPlaceInTheTree)
{
    Node parent("p"), target("t"), source("s"), child("c");
    parent.AddChild(&target);
    source.AddChild(&child);
    source.SetSelfID(9);
    // Unlike copy construction, assignment takes over the name and self ID but neither the links
    // nor the children of the source.
    target = source;
    EXPECT_EQ(target.GetName(), "s");
    EXPECT_EQ(target.GetSelfID(), 9u);
    EXPECT_EQ(target.GetParent(), &parent);
    EXPECT_TRUE(target.GetChildren().empty());
}

TEST(TransformerBuild, ResetEmptiesListWithoutDestroyingChildren)
{
    auto parent = std::make_unique<Node>("p", 17);
    Node child("c");
    parent->AddChild(&child);
    parent->SetPickLayer(2);
    // Even with ownership switched on, Reset must not delete the children. child is on the stack,
    // so deleting it would be an error.
    parent->GetChildren().SetOwnsItems(true);
    parent->Reset();
    EXPECT_EQ(parent->GetType(), ELEMENT_TRANSFORMER);
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_FALSE(parent->GetChildren().OwnsItems());
    EXPECT_EQ(parent->GetPickLayer(), 0);
    EXPECT_EQ(child.GetName(), "c"); // still alive
}

// --- destruction ---

TEST(TransformerDestroy, ChildrenLoseTheirLinksAndParentLosesTheNode)
{
    Node grand("g"), sibling("s"), child("c");
    auto middle = std::make_unique<Node>("m");
    grand.AddChild(middle.get());
    grand.AddChild(&sibling);
    middle->AddChild(&child);
    // Destroying the middle node cuts links both ways: the grandparent forgets it, and its child
    // loses parent and owner. The child does not move up to the grandparent.
    middle.reset();
    EXPECT_EQ(Names(grand), "s");
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetOwner(), nullptr);
    EXPECT_EQ(child.FindOwningPattern(), nullptr);
    EXPECT_EQ(child.GetIndexInParent(), 0u);
    child.DetachFromParent(); // safe: no parent
    grand.AddChild(&child);
    EXPECT_EQ(Names(grand), "sc");
}

TEST(TransformerDestroy, DetachedNodeForgetsDestroyedOwner)
{
    auto pattern = std::make_unique<Node>("p", ELEMENT_2D_PATTERN);
    Node piece("x");
    pattern->AddChild(&piece);
    piece.DetachFromParent();
    EXPECT_EQ(piece.FindOwningPattern(), pattern.get());
    // piece is no longer in the pattern's list, yet its owner link still points there. Destruction
    // has to clear that link as well, or the next lookup would follow a dead pointer.
    pattern.reset();
    EXPECT_EQ(piece.GetOwner(), nullptr);
    EXPECT_EQ(piece.FindOwningPattern(), nullptr);
}

TEST(TransformerDestroy, DestroyedChildLeavesParentsList)
{
    Node parent("p"), x("x");
    auto y = std::make_unique<Node>("y");
    parent.AddChild(&x);
    parent.AddChild(y.get());
    y.reset();
    EXPECT_EQ(Names(parent), "x");
}

TEST(TransformerDestroy, DeleteChildrenOfTypeDestroysOnlyThatType)
{
    Node parent("p"), keepA("a"), keepB("b");
    parent.AddChild(&keepA);
    // Allocated with new because DeleteChildrenOfType deletes its matches; the stack nodes have
    // another type and are spared.
    auto* doomed1 = new Node("x", 24);
    auto* doomed2 = new Node("y", 24);
    parent.AddChild(doomed1);
    parent.AddChild(&keepB);
    parent.AddChild(doomed2);
    // The ID is read now because doomed1 no longer exists after the call.
    const unsigned int id1 = doomed1->GetID();
    doomed1->AddChild(new Node("z")); // not destroyed with its parent
    Transformer* grandChild = doomed1->GetChildren()[0];
    parent.DeleteChildrenOfType(24);
    EXPECT_EQ(Names(parent), "ab");
    EXPECT_EQ(parent.FindByID(id1), nullptr);
    EXPECT_EQ(grandChild->GetParent(), nullptr);
    // The grandchild outlived its parent, so the test has to free it itself.
    delete grandChild;
}

// --- queries ---

TEST_F(TreeTest, FindByIDSearchesTheWholeSubtree)
{
    EXPECT_EQ(root.FindByID(root.GetID()), &root);
    EXPECT_EQ(root.FindByID(a21.GetID()), &a21);
    EXPECT_EQ(root.FindByID(b1.GetID()), &b1);
    EXPECT_EQ(a.FindByID(b1.GetID()), nullptr);
    // No node matches ID 0, so a search for it fails even in a filled tree.
    EXPECT_EQ(root.FindByID(0), nullptr);
}

TEST_F(TreeTest, CollectSelectedAndCollectTreeArePreOrder)
{
    // Selected from the last node to the first, so the result shows walk order rather than
    // selection order.
    b1.Select();
    a2.Select();
    root.Select();
    std::vector<Element*> selected;
    root.CollectSelected(selected);
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0], &root);
    EXPECT_EQ(selected[1], &a2);
    EXPECT_EQ(selected[2], &b1);

    std::vector<Transformer*> nodes;
    std::vector<bool> states;
    root.CollectTree(nodes, states);
    EXPECT_EQ(Names(nodes), "rootaa1a2a21bb1");
    // One state per entry of nodes at the same index: root, a2 and b1, at positions 0, 3 and 6,
    // are selected.
    EXPECT_EQ(states, (std::vector<bool>{true, false, false, true, false, false, true}));
}

TEST_F(TreeTest, SubtreeQueries)
{
    EXPECT_TRUE(root.ContainsInSubtree(&a21));
    EXPECT_TRUE(a21.ContainsInSubtree(&a21));
    EXPECT_FALSE(b.ContainsInSubtree(&a21));

    EXPECT_EQ(root.GetDepthOf(&root), 0u);
    EXPECT_EQ(root.GetDepthOf(&a21), 3u);
    // The second argument is the depth given to the starting node: b1 lies two levels below root,
    // so 5 + 2 = 7.
    EXPECT_EQ(root.GetDepthOf(&b1, 5), 7u);
    // A node outside the subtree yields the largest unsigned value, which callers must test for
    // before using the depth as a number.
    EXPECT_EQ(a.GetDepthOf(&b1), static_cast<unsigned int>(-1));

    EXPECT_EQ(a2.GetIndexInParent(), 1u);
    EXPECT_EQ(b.GetIndexInParent(), 1u);
}

TEST_F(TreeTest, ReachesAncestorWithout)
{
    // The path runs a21, a2, a, root and never meets b. With a as the excluded node it is cut
    // before reaching root.
    EXPECT_TRUE(Transformer::ReachesAncestorWithout(&a21, &root, &b));
    // Here target and excluded node are the same, so the answer is true only because the target is
    // checked first.
    EXPECT_TRUE(Transformer::ReachesAncestorWithout(&a21, &a21, &a21)); // start counts first
    EXPECT_FALSE(Transformer::ReachesAncestorWithout(&a21, &root, &a));
    // b is not on the path upwards, so the walk runs out of parents and fails.
    EXPECT_FALSE(Transformer::ReachesAncestorWithout(&a21, &b, nullptr));
}

TEST(TransformerQuery, FindOwningPatternWalksParentThenOwner)
{
    Node pattern("p", ELEMENT_2D_PATTERN), shape("s", 17), inner("i", 17);
    pattern.AddChild(&shape);
    shape.AddChild(&inner);
    EXPECT_EQ(inner.FindOwningPattern(), &pattern);
    EXPECT_EQ(pattern.FindOwningPattern(), &pattern);
    shape.DetachFromParent();
    // From inner the path goes over the parent link to shape and from there, since shape has no
    // parent now, over the owner link to the pattern.
    EXPECT_EQ(inner.FindOwningPattern(), &pattern); // shape's owner link
    Node loose("l");
    EXPECT_EQ(loose.FindOwningPattern(), nullptr);
}

TEST(TransformerQuery, FindOwningPatternEndsOnOwnerLoop)
{
    Node x("x"), y("y");
    x.AddChild(&y);
    // Detaching keeps x as the owner of y, while the cleared parent link lets x be added below y
    // next. After the second detach the owner links form a ring, and the lookup must still end.
    y.DetachFromParent();
    y.AddChild(&x);
    x.DetachFromParent();
    // x's owner is y and y's owner is x; neither is a pattern.
    EXPECT_EQ(x.FindOwningPattern(), nullptr);
}

TEST(TransformerQuery, IndexInUnlistingParentIsAProgrammingError)
{
    Node parent("p"), child("c");
    parent.AddChild(&child);
    // Carries a link to parent, but parent lists only child, which is the contradiction the next
    // call has to report.
    Transformer copy(child);
    std::vector<std::string> reports;
    const AssertHandler previous = SetAssertHandler([&](const char* source, int, const QString&) {
        reports.push_back(source);
        // Counts the report as handled, so the call goes on and returns 0.
        return true;
    });
    EXPECT_EQ(copy.GetIndexInParent(), 0u);
    // The handler holds a reference to the local reports, so it must be replaced before the test
    // ends.
    SetAssertHandler(previous);
    EXPECT_EQ(reports, std::vector<std::string>{"Source/Ingredient/Transformer"});
}

TEST_F(TreeTest, UpdateChildIndicesRenumbersSubtree)
{
    // Starts from wrong indices so that correct ones can only come from the renumbering. Counting
    // restarts at 0 under each parent: a2 gets 1 as the second child of a, and a21 gets 0 again.
    a.SetOrderIndex(9);
    a2.SetOrderIndex(9);
    a21.SetOrderIndex(9);
    b1.SetOrderIndex(9);
    root.UpdateChildIndices(0);
    EXPECT_EQ(a.GetOrderIndex(), 0);
    EXPECT_EQ(b.GetOrderIndex(), 1);
    EXPECT_EQ(a2.GetOrderIndex(), 1);
    EXPECT_EQ(a21.GetOrderIndex(), 0);
    EXPECT_EQ(b1.GetOrderIndex(), 0);
}

TEST_F(TreeTest, UpdateTreeRunsThroughSubtree)
{
    // The counters already hold the updates that AddChild ran during set-up, so they are cleared
    // to see this call alone.
    a21.updateTreeCount = 0;
    b1.updateTreeCount = 0;
    root.UpdateTree();
    EXPECT_EQ(a21.updateTreeCount, 1);
    EXPECT_EQ(b1.updateTreeCount, 1);
}

// --- selection ---

TEST_F(TreeTest, SelectInTreeSpreadsUpAndClearsSiblingsAndDescendants)
{
    a1.Select();
    a21.Select();
    b.Select();
    b1.Select();
    a2.SelectInTree(true, true, true);
    EXPECT_TRUE(a2.IsSelected());
    EXPECT_FALSE(a21.IsSelected()); // descendants cleared before selecting
    EXPECT_FALSE(a1.IsSelected()); // sibling subtree cleared
    EXPECT_TRUE(a.IsSelected()); // ancestors selected
    EXPECT_TRUE(root.IsSelected());
    EXPECT_FALSE(b.IsSelected()); // the ancestor's siblings too
    EXPECT_FALSE(b1.IsSelected());
}

TEST_F(TreeTest, SelectInTreeWithoutFlagsSelectsOnlyTheNode)
{
    a1.Select();
    a21.Select();
    // With the flags off, neither ancestors, siblings nor descendants change; the node is simply
    // added to the selection.
    a2.SelectInTree(false, false, false);
    EXPECT_TRUE(a2.IsSelected());
    EXPECT_TRUE(a1.IsSelected());
    EXPECT_TRUE(a21.IsSelected());
    EXPECT_FALSE(a.IsSelected());
}

TEST_F(TreeTest, DeselectOthersKeepsOwnSubtree)
{
    for (Transformer* node : std::vector<Transformer*>{&root, &a, &b, &a1, &a2, &a21, &b1})
        node->Select();
    a2.DeselectOthers();
    EXPECT_TRUE(a2.IsSelected());
    EXPECT_TRUE(a21.IsSelected());
    // Only the node and what lies below it keep their state. Ancestors lose theirs too, although
    // they contain the node.
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(a1.IsSelected());
    EXPECT_FALSE(root.IsSelected());
    EXPECT_FALSE(b.IsSelected());
    EXPECT_FALSE(b1.IsSelected());
}

TEST_F(TreeTest, DeselectTreeAndChildren)
{
    a.Select();
    a21.Select();
    // Leaves the node itself selected, whereas DeselectTree below includes it.
    a.DeselectChildren();
    EXPECT_TRUE(a.IsSelected());
    EXPECT_FALSE(a21.IsSelected());
    a21.Select();
    a.DeselectTree();
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(a21.IsSelected());
}

TEST_F(TreeTest, SelectExclusiveClearsEverythingElse)
{
    // Belongs to no tree here, so clearing it shows that SelectExclusive reaches selected elements
    // beyond the tree of its argument.
    Node unrelated("u");
    unrelated.Select();
    b1.Select();
    a21.Select();
    Transformer::SelectExclusive(&a2);
    EXPECT_TRUE(a2.IsSelected());
    EXPECT_FALSE(a21.IsSelected());
    EXPECT_FALSE(b1.IsSelected());
    EXPECT_FALSE(unrelated.IsSelected());
    EXPECT_FALSE(a.IsSelected());
}

TEST_F(TreeTest, SelectListSelectsEachEntry)
{
    a1.Select();
    a21.Select();
    // Clearing happens before the entries are selected, so selecting b1 does not undo a2. With the
    // second flag the ancestors a, b and root can be selected along with them.
    Transformer::SelectList({&a2, &b1}, true, true, false);
    // The first entry's parent subtree was cleared before selecting.
    EXPECT_FALSE(a1.IsSelected());
    EXPECT_FALSE(a21.IsSelected());
    EXPECT_TRUE(a2.IsSelected());
    EXPECT_TRUE(b1.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_TRUE(root.IsSelected());
}

TEST_F(TreeTest, SelectionSearches)
{
    EXPECT_EQ(Transformer::FindFirstSelected(&root), nullptr);
    EXPECT_EQ(Transformer::FindDeepestSelected(&root), nullptr);
    EXPECT_FALSE(root.IsSubtreeSelected());

    // The starting node counts as a candidate, so it is found while nothing below it is selected.
    root.Select();
    EXPECT_EQ(Transformer::FindDeepestSelected(&root), &root);
    a.Select();
    b1.Select();
    a1.Select();
    // Children before the node itself.
    EXPECT_EQ(Transformer::FindFirstSelected(&root), &a1);
    // a1 and b1 are equally deep: the one under the earlier child wins.
    EXPECT_EQ(Transformer::FindDeepestSelected(&root), &a1);
    a21.Select();
    EXPECT_EQ(Transformer::FindDeepestSelected(&root), &a21);
    // b is not selected itself; the selected b1 below it is enough.
    EXPECT_TRUE(b.IsSubtreeSelected());
    EXPECT_TRUE(Transformer::IsSelfOrAncestorSelected(&b)); // through the root
    root.Deselect();
    EXPECT_FALSE(Transformer::IsSelfOrAncestorSelected(&b));
    EXPECT_TRUE(Transformer::IsSelfOrAncestorSelected(&a21));

    std::vector<Transformer*> siblings;
    // Looks at the direct children of a, the parent of a2. a2 is not selected, and a21 lies one
    // level too deep, so a1 alone is found.
    Transformer::CollectSelectedChildrenOfParent(&a2, siblings);
    EXPECT_EQ(Names(siblings), "a1");
}

TEST_F(TreeTest, DeselectOthersKeepingSiblings)
{
    root.Select();
    a1.Select();
    a2.Select();
    a21.Select();
    b1.Select();
    a1.DeselectOthersKeepingSiblings();
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(root.IsSelected());
    EXPECT_FALSE(b1.IsSelected());
    EXPECT_TRUE(a1.IsSelected());
    EXPECT_TRUE(a2.IsSelected()); // selected sibling selected again
    EXPECT_FALSE(a21.IsSelected()); // its subtree cleared
}

// --- picking ---

TEST(TransformerPick, TopmostChildFirst)
{
    Node parent("p"), bottom("x"), middle("y"), top("z");
    parent.AddChild(&bottom);
    parent.AddChild(&middle);
    parent.AddChild(&top);
    bottom.answersPick = true;
    middle.answersPick = true;
    Node::pickOrder.clear();
    // z is asked first and misses, then y answers, and the search stops. x would also answer but
    // never appears in the log.
    EXPECT_EQ(parent.Pick(vec2(0, 0), 1.0f, false, 0, nullptr, false), &middle);
    EXPECT_EQ(Node::pickOrder, (std::vector<std::string>{"p", "z", "y"}));
}

TEST(TransformerPick, EditorRootPicksByLayer)
{
    Node root("r", 1), layer0("a"), layer1("b"), layer2("c");
    root.AddChild(&layer2);
    root.AddChild(&layer1);
    root.AddChild(&layer0);
    layer1.SetPickLayer(1);
    layer2.SetPickLayer(2);
    layer1.answersPick = true;
    layer2.answersPick = true;
    Node::pickOrder.clear();
    // The topmost child is of layer 0 and misses; layer 1 comes before 2.
    EXPECT_EQ(root.Pick(vec2(0, 0), 1.0f, false, 0, nullptr, false), &layer1);
    EXPECT_EQ(Node::pickOrder, (std::vector<std::string>{"r", "a", "b"}));

    std::vector<Transformer*> of2;
    root.CollectChildrenOfLayer(of2, 2);
    EXPECT_EQ(Names(of2), "c");
}

TEST(TransformerPick, NearestKeepsFirstOfEqualDistances)
{
    Node parent("p"), x("x"), y("y"), z("z");
    float distance = 0.0f;
    EXPECT_EQ(parent.PickNearest(vec2(0, 0), 1.0f, distance, false, nullptr), nullptr);
    // Without a hit the distance is still overwritten, with the largest float, so the returned
    // pointer has to be checked and not the distance.
    EXPECT_EQ(distance, 3.4028235e38f);

    parent.AddChild(&x);
    parent.AddChild(&y);
    parent.AddChild(&z);
    x.nearestDistance = 2.0f;
    y.nearestDistance = 1.0f;
    z.nearestDistance = 1.0f;
    // y and z are both at distance 1. A later child replaces the best one only when it is strictly
    // closer, so y stays.
    EXPECT_EQ(parent.PickNearest(vec2(0, 0), 1.0f, distance, false, nullptr), &y);
    EXPECT_EQ(distance, 1.0f);
}

// --- drawing order ---

struct OrderCase {
    int mode;
    const char* selected; // names of the selected children
    // The child names after the call, from bottom to top.
    const char* expected;
};

class ChangeChildOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ChangeChildOrderTest, MovesSelectedChildren)
{
    const OrderCase& c = GetParam();
    Node parent("p"), a("A"), b("B"), cc("C"), d("D");
    for (Node* child : {&a, &b, &cc, &d}) {
        parent.AddChild(child);
        // Names are single letters, so finding one in the string is enough to tell whether the
        // child is selected.
        if (std::string(c.selected).find(child->GetName().toStdString()) != std::string::npos)
            child->Select();
    }
    // True means that the node had children to arrange, not that the order changed: mode 7 leaves
    // it as it was and still returns true.
    EXPECT_TRUE(parent.ChangeChildOrder(c.mode));
    EXPECT_EQ(Names(parent), c.expected);
    // After the move, stored indices must again match list positions without gaps.
    for (std::size_t i = 0; i < parent.GetChildren().size(); ++i)
        EXPECT_EQ(parent.GetChildren()[i]->GetOrderIndex(), static_cast<int>(i));
}

// Mode 0 moves selected children one place up, 1 to the top, 2 one place down and 3 to the bottom.
// Neighbours move as a block: AB in ABCD passes C and gives CABD. Selected children keep their
// order among themselves, so AC in mode 1 gives BDAC, and a block already at its end, such as CD
// in mode 0, stays there.
INSTANTIATE_TEST_SUITE_P(Modes, ChangeChildOrderTest,
                         ::testing::Values(OrderCase{0, "AB", "CABD"}, OrderCase{0, "ABCD", "ABCD"},
                                           OrderCase{0, "D", "ABCD"}, OrderCase{0, "CD", "ABCD"},
                                           OrderCase{0, "AC", "BADC"}, OrderCase{1, "AC", "BDAC"},
                                           OrderCase{1, "", "ABCD"}, OrderCase{2, "C", "ACBD"},
                                           OrderCase{2, "A", "ABCD"}, OrderCase{2, "BD", "BADC"},
                                           OrderCase{3, "CD", "CDAB"}, OrderCase{3, "B", "BACD"},
                                           OrderCase{7, "A", "ABCD"}));

TEST(TransformerOrder, NodeWithoutChildrenIsLeftAlone)
{
    Node lone("l");
    lone.SetOrderIndex(5);
    EXPECT_FALSE(lone.ChangeChildOrder(1));
    // The refusal comes before any renumbering, so the node's own index stays 5.
    EXPECT_EQ(lone.GetOrderIndex(), 5);
}

TEST(TransformerOrder, ButtonHolesStayAbovePrints)
{
    // The hole starts below the print although both have type 24. Whatever the mode does with the
    // selected note, the print must come out earlier in the list, which means lower.
    for (int mode = 0; mode < 4; ++mode) {
        Node parent("p"), hole("H", 24), print("P", 24), note("N", 72);
        hole.buttonHole = true;
        parent.AddChild(&hole);
        parent.AddChild(&print);
        parent.AddChild(&note);
        note.Select();
        parent.ChangeChildOrder(mode);
        const std::string order = Names(parent);
        EXPECT_LT(order.find('P'), order.find('H')) << "mode " << mode << ": " << order;
    }
}

TEST(TransformerOrder, EqualKeysKeepListOrder)
{
    // Prints are renumbered from 0 while the other children keep their
    // positions, so many children share keys; the result must follow the
    // list order among equal keys on every run.
    Node parent("p");
    std::vector<std::unique_ptr<Node>> nodes;
    for (int i = 0; i < 40; ++i) {
        const bool print = i % 2 == 1;
        nodes.push_back(std::make_unique<Node>(print ? "P" : "N", print ? 24 : 72));
        // Keeps the original position in the self ID, so the final order can be read back.
        nodes.back()->SetSelfID(static_cast<uint32_t>(i));
        parent.AddChild(nodes.back().get());
    }
    ASSERT_TRUE(parent.ChangeChildOrder(1)); // nothing selected: positions 0 … 39
    // Child i had key i (annotation) or (i − 1) / 2 (print); sort by key,
    // then by position.
    std::vector<std::pair<int, int>> keyed;
    // Child 5 is a print with key (5 − 1) / 2 = 2, the same key as annotation 2, so 2 comes before
    // 5. The order begins 0, 1, 3, 2, 5, 7.
    for (int i = 0; i < 40; ++i)
        keyed.emplace_back(i % 2 == 1 ? (i - 1) / 2 : i, i);
    // Pairs compare by key first and by position second, which gives the list order among equal
    // keys.
    std::sort(keyed.begin(), keyed.end());
    std::vector<uint32_t> expected, actual;
    for (const auto& [key, position] : keyed)
        expected.push_back(static_cast<uint32_t>(position));
    for (const Transformer* child : parent.GetChildren())
        actual.push_back(child->GetSelfID());
    EXPECT_EQ(actual, expected);
}

TEST(TransformerOrder, RuleAppliesAtEveryLevel)
{
    Node root("r"), a("A"), b("B"), a1("x"), a2("y");
    root.AddChild(&a);
    root.AddChild(&b);
    a.AddChild(&a1);
    a.AddChild(&a2);
    a.Select();
    a1.Select();
    // One call moves A to the top of root and x to the top of A, each among its own siblings.
    EXPECT_TRUE(root.ChangeChildOrder(1));
    EXPECT_EQ(Names(root), "BA");
    EXPECT_EQ(Names(a), "yx");
}

TEST(TransformerOrder, ListedVariantUsesTheListNotTheSelection)
{
    Node root("r"), a("A"), b("B"), c("C"), c1("x"), c2("y");
    for (Node* child : {&a, &b, &c})
        root.AddChild(child);
    c.AddChild(&c1);
    c.AddChild(&c2);
    b.Select(); // ignored by the listed variant
    // C is not listed, but its child x is, so the walk has to enter children that do not move
    // themselves. B is selected and unlisted, and stays at the bottom.
    const std::vector<Element*> listed{&a, &c1};
    EXPECT_TRUE(root.ChangeChildOrderOfListed(1, listed));
    EXPECT_EQ(Names(root), "BCA");
    EXPECT_EQ(Names(c), "yx");
}

} // namespace
