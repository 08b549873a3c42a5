/*
 * Keeps a tree of scene nodes and walks it to pick, select, reorder and look up elements. A node
 * does not own its children by default; AddChild, DetachFromParent and the destructor keep its
 * list and the children's parent links in step. Downward walks are recursive and pass over null
 * entries, while upward walks follow the parent links, so AddChild turns away a child that would
 * close a loop. List order doubles as stacking order: Pick searches from the end, and
 * ChangeChildOrder sorts by orderIndex after renewing it from the list positions.
 */
#include "Source/Ingredient/Transform/Transformer.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>

#include <QDebug>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// Pick compares the node's type with this value to choose the search by layers.
constexpr int PatternEditorRootType = 1;
constexpr int PrintTextureType = 24;
// Bug reports of this check are filed under this line of this file.
constexpr int IndexInParentCheckLine = 81;

// Removes the first occurrence without deleting it, whatever the list's
// owns-items flag says: a node taken out of a list lives on.
bool RemoveFirst(SuperVector<Transformer*>& list, const Transformer* node)
{
    const auto it = std::find(list.begin(), list.end(), node);
    if (it == list.end())
        return false;
    // The qualified call reaches std::vector's own erase, which drops the pointer and leaves the
    // node alone.
    list.std::vector<Transformer*>::erase(it);
    return true;
}

// depth is that of node, and best and bestDepth are carried through the whole recursion. node
// itself is not tested here, so FindDeepestSelected checks the root afterwards.
void FindDeepest(Transformer* node, unsigned int depth, Transformer*& best, unsigned int& bestDepth)
{
    for (Transformer* child : node->GetChildren()) {
        if (child == nullptr)
            continue;
        // Strictly deeper only, so the first met (under the earliest child)
        // wins among equally deep ones.
        if (child->IsSelected() && (best == nullptr || depth + 1 > bestDepth)) {
            best = child;
            bestDepth = depth + 1;
        }
        FindDeepest(child, depth + 1, best, bestDepth);
    }
}

} // namespace

Transformer::Transformer() : children(false)
{
    Reset();
}

Transformer::Transformer(const Transformer& other)
    : SceneObject(other)
    , children(other.children)
    , orderIndex(other.orderIndex)
    , selfID(other.selfID)
    , pickLayer(other.pickLayer)
{
}

// Unlike the copy constructor, assignment leaves this node's child list and orderIndex as they
// are.
Transformer& Transformer::operator=(const Transformer& other)
{
    SceneObject::operator=(other);
    selfID = other.selfID;
    pickLayer = other.pickLayer;
    return *this;
}

Transformer::~Transformer()
{
    // The children's links to this node read as null once it is
    // unregistered; only the parent's list has to let go of it here.
    if (Transformer* node = GetParent()) {
        // The parent link is cleared only when the parent's child list really held this node, the
        // same rule as in DetachFromParent.
        if (RemoveFirst(node->children, this))
            SetParent(nullptr);
    }
    // The list never deletes a child unless someone made it owning.
}

void Transformer::Reset()
{
    SetType(ELEMENT_TRANSFORMER);
    children.SetOwnsItems(false);
    children.Clear(false);
    pickLayer = 0;
}

Element* Transformer::FindByID(unsigned int id)
{
    if (id == GetID())
        return this;
    return FindInChildren(id);
}

Element* Transformer::FindInChildren(unsigned int id)
{
    for (Transformer* child : children) {
        if (child == nullptr)
            continue;
        if (Element* found = child->FindByID(id))
            return found;
    }
    return nullptr;
}

// Appends in tree order, parents before children, without clearing out first. A selected node and
// its selected descendants are all listed.
void Transformer::CollectSelected(std::vector<Element*>& out)
{
    if (IsSelected())
        out.push_back(this);
    for (Transformer* child : children) {
        if (child != nullptr)
            child->CollectSelected(out);
    }
}

// When the parent does not list this node as a child, the link is kept. AddChild relies on that: a
// parent still set after this call tells it that the node is attached in the other way.
void Transformer::DetachFromParent()
{
    Transformer* node = GetParent();
    if (node == nullptr)
        return;
    if (RemoveFirst(node->children, this))
        SetParent(nullptr);
}

// A null entry still uses up a position, so the indices can have gaps but keep the list order. The
// argument is not used in this version.
void Transformer::UpdateChildIndices(int)
{
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transformer* child = children[i];
        if (child == nullptr)
            continue;
        child->orderIndex = static_cast<int32_t>(i);
        child->UpdateChildIndices(static_cast<int>(i));
    }
}

// This version does not test the node itself: a hit has to come from a child's own Pick. Without
// children the result is null.
Transformer* Transformer::Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                               bool printFlag)
{
    if (GetType() == PatternEditorRootType && !children.empty())
        return PickByLayer(point, tolerance, clearFlag, flags, camera, printFlag);
    return PickInList(children, point, tolerance, clearFlag, flags, camera, printFlag);
}

// Unlike Pick this asks every child and compares distances. The strict comparison lets the
// earliest child win a tie, and distance stays at FLT_MAX when nothing is hit.
Transformer* Transformer::PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds,
                                      Camera* camera)
{
    distance = FLT_MAX;
    Transformer* best = nullptr;
    for (Transformer* child : children) {
        if (child == nullptr)
            continue;
        float childDistance = FLT_MAX;
        Transformer* hit = child->PickNearest(point, tolerance, childDistance, skipBounds, camera);
        if (hit != nullptr && childDistance < distance) {
            best = hit;
            distance = childDistance;
        }
    }
    return best;
}

int Transformer::GetModeCode()
{
    return 0;
}

// The order matters: DeselectTree also clears this node, so the node is selected after it. The
// ancestors come last.
void Transformer::SelectInTree(bool selectAncestors, bool deselectSiblings, bool deselectDescendants)
{
    Transformer* node = GetParent();
    if (deselectSiblings && node != nullptr) {
        for (Transformer* sibling : node->children) {
            if (sibling != nullptr && sibling != this)
                sibling->DeselectTree();
        }
    }
    if (deselectDescendants)
        DeselectTree();
    if (GetType() == ELEMENT_2D_PATTERN)
        Select();
    else
        SelectUnlessLinkedSelected();
    // Passing false for the descendants is essential: with true the parent would clear its whole
    // subtree, including the selection just made here.
    if (selectAncestors && node != nullptr)
        node->SelectInTree(true, deselectSiblings, false);
}

// Climbs to the root, clearing each ancestor and the subtrees that branch off beside the path.
// This node and everything below it keep their state.
void Transformer::DeselectOthers()
{
    Transformer* node = GetParent();
    if (node == nullptr)
        return;
    node->Deselect();
    for (Transformer* sibling : node->children) {
        if (sibling != nullptr && sibling != this)
            sibling->DeselectTree();
    }
    node->DeselectOthers();
}

void Transformer::DeselectTree()
{
    Deselect();
    for (Transformer* child : children) {
        if (child != nullptr)
            child->DeselectTree();
    }
}

void Transformer::EmptyHook(int) {}

bool Transformer::IsTransformChanged()
{
    return false;
}

// Does nothing to this node; the call travels up the parent chain to an ancestor that handles it.
void Transformer::ClearTransformChanged(int a, int b, int c)
{
    if (Transformer* node = GetParent())
        node->ClearTransformChanged(a, b, c);
}

void Transformer::UpdateWorldTransform() {}

void Transformer::UpdateTree()
{
    for (Transformer* child : children) {
        if (child != nullptr)
            child->UpdateTree();
    }
}

// The new child goes to the end of the list, where Pick looks first. A null child or one that
// would close a loop leaves the tree unchanged, because the checks come before the old parent is
// touched.
void Transformer::AddChild(Transformer* child)
{
    if (child == nullptr)
        return;
    // A node under itself would make every walk of the tree endless: refuse
    // when child is on this node's parent chain or holds this node below it.
    for (const Transformer* node = this; node != nullptr; node = node->GetParent()) {
        if (node == child) {
            qCWarning(lcModel) << "Transformer::AddChild: refused to add a node under itself or its own subtree";
            return;
        }
    }
    if (child->ContainsInSubtree(this)) {
        qCWarning(lcModel) << "Transformer::AddChild: refused to add a node under itself or its own subtree";
        return;
    }
    // A node is listed by one parent only: it leaves the old parent's child
    // list, or a 3D node's attached objects.
    child->DetachFromParent();
    // The qualified call picks the base version, since the one above found no entry in the
    // parent's child list.
    if (child->GetParent() != nullptr)
        child->SceneObject::DetachFromParent();
    children.push_back(child);
    child->SetParent(this);
    child->SetOwner(this);
    // The updates run after the links are set, so that they can see the new parent.
    child->UpdateTree();
    child->UpdateWorldTransform();
}

// The two lists grow together, so selected[i] is the state of nodes[i].
void Transformer::CollectTree(std::vector<Transformer*>& nodes, std::vector<bool>& selected)
{
    nodes.push_back(this);
    selected.push_back(IsSelected());
    for (Transformer* child : children) {
        if (child != nullptr)
            child->CollectTree(nodes, selected);
    }
}

// Goes backwards, so the child stacked last is asked first and the first hit ends the search. The
// unsigned counter is tested before it is lowered, which makes an empty list run zero times.
Transformer* Transformer::PickInList(const std::vector<Transformer*>& list, const vec2& point, float tolerance,
                                     bool clearFlag, unsigned int flags, Camera* camera, bool printFlag)
{
    for (std::size_t i = list.size(); i-- > 0;) {
        Transformer* entry = list[i];
        if (entry == nullptr)
            continue;
        if (Transformer* hit = entry->Pick(point, tolerance, clearFlag, flags, camera, printFlag))
            return hit;
    }
    return nullptr;
}

Transformer::PrintStacking Transformer::GetPrintStacking() const
{
    return GetType() == PrintTextureType ? PrintStacking::Print : PrintStacking::NotPrint;
}

// Looks at direct children only, and null entries stay in the list. Clearing the parent link
// before the delete spares the destructor a search in this list.
void Transformer::DeleteChildrenOfType(int type)
{
    std::vector<Transformer*> doomed;
    std::vector<Transformer*> kept;
    for (Transformer* child : children) {
        if (child != nullptr && child->GetType() == type)
            doomed.push_back(child);
        else
            kept.push_back(child);
    }
    if (doomed.empty())
        return;
    // Out of the list before deleting, so no destructor finds itself listed.
    static_cast<std::vector<Transformer*>&>(children) = kept;
    for (Transformer* child : doomed) {
        child->SetParent(nullptr);
        delete child;
    }
}

bool Transformer::ContainsInSubtree(const Transformer* node) const
{
    if (node == this)
        return true;
    for (const Transformer* child : children) {
        if (child != nullptr && child->ContainsInSubtree(node))
            return true;
    }
    return false;
}

// Null entries count towards the position. 0 is also the answer without a parent or when the
// parent does not list this node, so 0 alone does not prove a first place.
unsigned int Transformer::GetIndexInParent() const
{
    const Transformer* node = GetParent();
    if (node == nullptr)
        return 0;
    const auto it = std::find(node->children.begin(), node->children.end(), this);
    if (it == node->children.end()) {
        kqAssert(false, "Source/Ingredient/Transformer", IndexInParentCheckLine);
        return 0;
    }
    return static_cast<unsigned int>(it - node->children.begin());
}

Transformer* Transformer::FindOwningPattern()
{
    // Owner links survive detaching, so they can form a loop; a walk longer
    // than the number of live elements has met one.
    std::size_t steps = UIDElement::GetInstance()->Elements().size() + 1;
    // The node itself is tested first. The owner link is followed only where there is no parent.
    for (Transformer* node = this; node != nullptr && steps > 0; --steps) {
        if (node->GetType() == ELEMENT_2D_PATTERN)
            return node;
        Transformer* next = node->GetParent();
        node = next != nullptr ? next : node->GetOwner();
    }
    return nullptr;
}

// The largest unsigned value means not found, and std::min lets any real depth replace it. Called
// with startDepth 0, a grandchild gives 2.
unsigned int Transformer::GetDepthOf(const Transformer* node, unsigned int startDepth) const
{
    if (node == this)
        return startDepth;
    unsigned int best = static_cast<unsigned int>(-1);
    for (const Transformer* child : children) {
        if (child != nullptr)
            best = std::min(best, child->GetDepthOf(node, startDepth + 1));
    }
    return best;
}

bool Transformer::IsSubtreeSelected() const
{
    if (IsSelected())
        return true;
    for (const Transformer* child : children) {
        if (child != nullptr && child->IsSubtreeSelected())
            return true;
    }
    return false;
}

void Transformer::CollectChildrenOfLayer(std::vector<Transformer*>& out, int layer) const
{
    for (Transformer* child : children) {
        if (child != nullptr && child->pickLayer == layer)
            out.push_back(child);
    }
}

// A hit in layer 0 wins over layers 1 and 2, whatever the list order. Within one layer the later
// child wins, and children with a pickLayer outside 0 to 2 are not asked.
Transformer* Transformer::PickByLayer(const vec2& point, float tolerance, bool clearFlag, unsigned int flags,
                                      Camera* camera, bool printFlag)
{
    for (int layer = 0; layer <= 2; ++layer) {
        std::vector<Transformer*> list;
        CollectChildrenOfLayer(list, layer);
        if (Transformer* hit = PickInList(list, point, tolerance, clearFlag, flags, camera, printFlag))
            return hit;
    }
    return nullptr;
}

void Transformer::DeselectChildren()
{
    for (Transformer* child : children) {
        if (child != nullptr)
            child->DeselectTree();
    }
}

// Siblings that are selected stay so but lose the selection below them. DeselectTree clears the
// sibling too, hence the Select after it. Unselected siblings are passed over with their subtrees
// untouched.
void Transformer::DeselectOthersKeepingSiblings()
{
    Transformer* node = GetParent();
    if (node == nullptr)
        return;
    node->Deselect();
    node->DeselectOthers();
    for (Transformer* sibling : node->children) {
        if (sibling == nullptr || sibling == this || !sibling->IsSelected())
            continue;
        sibling->DeselectTree();
        sibling->Select();
    }
}

bool Transformer::ChangeChildOrder(int mode)
{
    return ChangeChildOrderWith(mode, nullptr);
}

bool Transformer::ChangeChildOrderOfListed(int mode, const std::vector<Element*>& list)
{
    return ChangeChildOrderWith(mode, &list);
}

bool Transformer::ChangeChildOrderWith(int mode, const std::vector<Element*>* listed)
{
    if (children.empty())
        return false;
    // Makes each key match the list position, as the swaps below assume. Removing the nulls
    // afterwards leaves gaps in the keys but not a different order.
    UpdateChildIndices(0);

    // Null entries take no part: the order change works on the real children.
    children.std::vector<Transformer*>::erase(std::remove(children.begin(), children.end(), nullptr), children.end());
    const std::size_t count = children.size();
    // marked[i] belongs to children[i], so the switch changes only the keys; the list is sorted
    // once all of them are set.
    std::vector<bool> marked(count);
    for (std::size_t i = 0; i < count; ++i) {
        Transformer* child = children[i];
        marked[i] =
            listed != nullptr ? std::find(listed->begin(), listed->end(), child) != listed->end() : child->IsSelected();
    }

    switch (mode) {
    case 0: // bring forward: each marked child passes the next unmarked one
        // Running from the end keeps marked neighbours in order. For A, B, C with A and B marked,
        // B first swaps keys with C, then A does, which gives C, A, B. Starting with A would end
        // in B, C, A.
        for (std::size_t i = count; i-- > 0;) {
            if (!marked[i])
                continue;
            for (std::size_t j = i + 1; j < count; ++j) {
                if (!marked[j]) {
                    std::swap(children[i]->orderIndex, children[j]->orderIndex);
                    break;
                }
            }
        }
        break;
    case 1: { // bring to front
        // The unmarked children are numbered first, then the marked ones, each group in its old
        // order: A, B, C with A marked becomes B, C, A.
        int32_t next = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!marked[i])
                children[i]->orderIndex = next++;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (marked[i])
                children[i]->orderIndex = next++;
        }
        break;
    }
    case 2: // send backward: each marked child passes the previous unmarked one
        for (std::size_t i = 0; i < count; ++i) {
            if (!marked[i])
                continue;
            for (std::size_t j = i; j-- > 0;) {
                if (!marked[j]) {
                    std::swap(children[i]->orderIndex, children[j]->orderIndex);
                    break;
                }
            }
        }
        break;
    case 3: { // send to back
        int32_t next = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (marked[i])
                children[i]->orderIndex = next++;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!marked[i])
                children[i]->orderIndex = next++;
        }
        break;
    }
    default: break;
    }
    // Stable, so children with equal keys keep their list order and the
    // result is the same on every run.
    std::stable_sort(children.begin(), children.end(), OrderIndexLess);

    // Button holes stay above the other prints of this node.
    int32_t next = 0;
    // Prints and button holes share one counter, so each button hole gets a higher key than any
    // print. Other children keep the keys from above, so duplicate keys can occur.
    for (Transformer* child : children) {
        if (child->GetPrintStacking() == PrintStacking::Print)
            child->orderIndex = next++;
    }
    for (Transformer* child : children) {
        if (child->GetPrintStacking() == PrintStacking::ButtonHole)
            child->orderIndex = next++;
    }
    std::stable_sort(children.begin(), children.end(), OrderIndexLess);

    // The same change is made at every level below. The result is true whenever there were
    // children, even if no order changed.
    for (Transformer* child : children)
        child->ChangeChildOrderWith(mode, listed);
    return true;
}

// start itself is tested too. ancestor is checked before blocker, so if both are the same node the
// answer is true.
bool Transformer::ReachesAncestorWithout(const Transformer* start, const Transformer* ancestor,
                                         const Transformer* blocker)
{
    for (const Transformer* node = start; node != nullptr; node = node->GetParent()) {
        if (node == ancestor)
            return true;
        if (node == blocker)
            return false;
    }
    return false;
}

bool Transformer::IsSelfOrAncestorSelected(const Transformer* node)
{
    for (; node != nullptr; node = node->GetParent()) {
        if (node->IsSelected())
            return true;
    }
    return false;
}

// Descendants are searched before the node itself, so a selected child is returned rather than its
// selected parent.
Transformer* Transformer::FindFirstSelected(Transformer* node)
{
    if (node == nullptr)
        return nullptr;
    for (Transformer* child : node->children) {
        if (Transformer* found = FindFirstSelected(child))
            return found;
    }
    return node->IsSelected() ? node : nullptr;
}

Transformer* Transformer::FindDeepestSelected(Transformer* node)
{
    if (node == nullptr)
        return nullptr;
    Transformer* best = nullptr;
    unsigned int bestDepth = 0;
    FindDeepest(node, 0, best, bestDepth);
    if (best != nullptr)
        return best;
    return node->IsSelected() ? node : nullptr;
}

bool Transformer::OrderIndexLess(const Transformer* a, const Transformer* b)
{
    return a->orderIndex < b->orderIndex;
}

// A null node just clears the selection.
void Transformer::SelectExclusive(Transformer* node)
{
    Library::GetInstance()->ClearSelection();
    if (node != nullptr)
        node->SelectInTree(false, true, true);
}

// Only the first node's parent tree is cleared, once and before the loop. Siblings are left alone
// in the loop, otherwise each node would deselect the one before. With deselectDescendants, a
// parent listed after its child deselects that child again.
void Transformer::SelectList(const std::vector<Transformer*>& nodes, bool selectAncestors, bool deselectParentTree,
                             bool deselectDescendants)
{
    if (nodes.empty())
        return;
    if (deselectParentTree && nodes.front() != nullptr) {
        if (Transformer* node = nodes.front()->GetParent())
            node->DeselectTree();
    }
    for (Transformer* node : nodes) {
        if (node != nullptr)
            node->SelectInTree(selectAncestors, false, deselectDescendants);
    }
}

// node itself is included when it is selected. Without a parent out stays unchanged.
void Transformer::CollectSelectedChildrenOfParent(const Transformer* node, std::vector<Transformer*>& out)
{
    if (node == nullptr)
        return;
    const Transformer* parentNode = node->GetParent();
    if (parentNode == nullptr)
        return;
    for (Transformer* child : parentNode->children) {
        if (child != nullptr && child->IsSelected())
            out.push_back(child);
    }
}

} // namespace Quilvane
