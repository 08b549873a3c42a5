#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

class Camera;

// The node of the scene tree: a scene object with an ordered list of child
// transformers. List order is drawing order, the last child on top. The node
// does not own its children: destroying it leaves them alive (their links to
// it then read as null) and takes it out of its own parent's list.
//
// Tree-wide operations rest on it: search by ID, selection that spreads up
// and down the tree, picking from the topmost child down, the change of
// drawing order and the update hooks that run through a subtree.
class Transformer : public SceneObject {
public:
    // How a child takes part in the stacking rule of prints: button holes
    // always stay above the other prints of the same node.
    enum class PrintStacking { NotPrint, Print, ButtonHole };

    Transformer();
    // A new ID; the copy names the source's parent and owner (no list holds
    // it) and shares the source's children, whose parent stays the source.
    Transformer(const Transformer& other);
    // Assigns the element's values, selfID and pickLayer; the tree links and
    // the child list stay this node's own.
    Transformer& operator=(const Transformer& other);
    ~Transformer() override;

    // Type code 3, an empty non-owning child list, pick layer 0. The children
    // are not destroyed.
    void Reset();

    // --- Element operations made recursive. ---
    // This node, then every child's subtree in list order.
    Element* FindByID(unsigned int id) override;
    // Selected nodes of the subtree in pre-order.
    void CollectSelected(std::vector<Element*>& out) override;

    // Takes this node out of its parent's child list (first occurrence) and
    // clears the parent link; the owner link stays. Nothing when the parent
    // does not list it.
    void DetachFromParent() override;

    // --- The node's own virtual operations. ---
    // Renumbers the subtree: each child's orderIndex becomes its position.
    virtual void UpdateChildIndices(int index);
    // The picked element under point, or null: the pattern editor's root
    // (type code 1) picks by layer, any other node over its own children.
    virtual Transformer* Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                              bool printFlag);
    // The child hit with the smallest distance; distance is the largest float
    // when nothing is hit.
    virtual Transformer* PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds,
                                     Camera* camera);
    // The 2D editors answer the code of their current edit mode.
    virtual int GetModeCode();
    virtual void SelectInTree(bool selectAncestors, bool deselectSiblings, bool deselectDescendants);
    // Deselects the parent and the parent's other subtrees, up to the root;
    // this node's own subtree keeps its state.
    virtual void DeselectOthers();
    // Deselects this node and its whole subtree.
    virtual void DeselectTree();
    virtual void EmptyHook(int value);
    // False here; 3D nodes answer their changed-matrix flag.
    virtual bool IsTransformChanged();
    // Passed on to the parent with the same arguments.
    virtual void ClearTransformChanged(int a, int b, int c);
    virtual void UpdateWorldTransform();
    // UpdateTree on every child in list order.
    virtual void UpdateTree();
    // Appends child at the end (top) of the list and names this node as its
    // parent and owner. A child held by another node leaves that node first;
    // one that is already here moves to the top. A child that would end up
    // below itself (this node, an ancestor, or a node whose list holds this
    // node) is refused with a log line: the tree would become a loop.
    virtual void AddChild(Transformer* child);
    // Pre-order snapshot of the subtree with each node's selection state.
    virtual void CollectTree(std::vector<Transformer*>& nodes, std::vector<bool>& selected);
    // Asks list entries from the last (topmost) to the first; the first hit.
    virtual Transformer* PickInList(const std::vector<Transformer*>& list, const vec2& point, float tolerance,
                                    bool clearFlag, unsigned int flags, Camera* camera, bool printFlag);
    // Type code 24 (prints) is a print; button holes override this.
    virtual PrintStacking GetPrintStacking() const;

    // --- Tree queries and edits. ---
    SuperVector<Transformer*>& GetChildren() { return children; }
    const SuperVector<Transformer*>& GetChildren() const { return children; }

    // Destroys and removes every child of the type code; the others keep
    // their order.
    void DeleteChildrenOfType(int type);
    // True when node is this node or lies in the subtree of a child.
    bool ContainsInSubtree(const Transformer* node) const;
    // Position in the parent's child list; 0 without a parent. A parent that
    // does not list this node is a programming error.
    unsigned int GetIndexInParent() const;
    // The first node with type code 15 (a pattern) from this node upward,
    // along the parent link, or the owner link where the parent is null.
    Transformer* FindOwningPattern();
    // Depth of node below this one, this one counting as startDepth; the
    // smallest over all paths; all bits set when node is not in the subtree.
    unsigned int GetDepthOf(const Transformer* node, unsigned int startDepth = 0) const;
    // True when this node or a node below it is selected.
    bool IsSubtreeSelected() const;
    // Appends every child whose pickLayer equals layer, in list order.
    void CollectChildrenOfLayer(std::vector<Transformer*>& out, int layer) const;
    // Children of layer 0 through PickInList, then layer 1, then layer 2.
    Transformer* PickByLayer(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                             bool printFlag);
    // DeselectTree on every child.
    void DeselectChildren();
    // The parent's Deselect and DeselectOthers; the parent's other selected
    // children are deselected with their subtrees and then selected again.
    void DeselectOthersKeepingSiblings();

    // Drawing order of the children: mode 0 bring forward, 1 bring to front,
    // 2 send backward, 3 send to back, for the selected children; the rule
    // is applied at every level below. False for a node without children.
    bool ChangeChildOrder(int mode);
    // The same with the entries of list (compared by address) counting as
    // the selected children.
    bool ChangeChildOrderOfListed(int mode, const std::vector<Element*>& list);

    void SetPickLayer(int layer) { pickLayer = layer; }
    int GetPickLayer() const { return pickLayer; }
    int GetOrderIndex() const { return orderIndex; }
    void SetOrderIndex(int index) { orderIndex = index; }
    uint32_t GetSelfID() const { return selfID; }
    void SetSelfID(uint32_t id) { selfID = id; }

    // --- Operations on nodes given by the caller. ---
    // Walks up from start along the parent links: true when ancestor is met
    // (start included) before blocker.
    static bool ReachesAncestorWithout(const Transformer* start, const Transformer* ancestor,
                                       const Transformer* blocker);
    // True when node or a node above it is selected.
    static bool IsSelfOrAncestorSelected(const Transformer* node);
    // Depth first, children in list order before the node itself.
    static Transformer* FindFirstSelected(Transformer* node);
    // The deepest selected node below node (under the earliest child among
    // equally deep ones); else node itself when selected; else null.
    static Transformer* FindDeepestSelected(Transformer* node);
    // orderIndex of a below that of b: the sort order of child lists.
    static bool OrderIndexLess(const Transformer* a, const Transformer* b);
    // Clears the whole selection, then selects node with its subtree.
    static void SelectExclusive(Transformer* node);
    // For a non-empty list: DeselectTree on the first entry's parent when
    // deselectParentTree is set, then SelectInTree(selectAncestors, false,
    // deselectDescendants) on every entry.
    static void SelectList(const std::vector<Transformer*>& nodes, bool selectAncestors, bool deselectParentTree,
                           bool deselectDescendants);
    // Appends the selected children of node's parent, in list order.
    static void CollectSelectedChildrenOfParent(const Transformer* node, std::vector<Transformer*>& out);

protected:
    // Searches the children's subtrees, in list order.
    Element* FindInChildren(unsigned int id);

    SuperVector<Transformer*> children;
    int32_t orderIndex = 0;
    uint32_t selfID = 0;
    int32_t pickLayer = 0;

private:
    // The order change over this node's children with the given selection
    // state per child, then the recursion through pick.
    bool ChangeChildOrderWith(int mode, const std::vector<Element*>* listed);
};

} // namespace Quilvane
