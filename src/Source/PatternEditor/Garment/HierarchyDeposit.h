#pragma once

#include <memory>
#include <vector>

namespace Quilvane {

class Transformer;

// A snapshot of a 2D node's child tree: which nodes hang where and in which
// order, at every depth. Restoring it puts that structure back; the nodes'
// contents are the records' own business. The nodes themselves are not
// owned.
class HierarchyDeposit {
public:
    // Takes the snapshot at once; the node is required.
    explicit HierarchyDeposit(Transformer* node);
    virtual ~HierarchyDeposit();
    HierarchyDeposit(const HierarchyDeposit&) = delete;
    HierarchyDeposit& operator=(const HierarchyDeposit&) = delete;

    // Drops what was held and captures the node's tree as it is now.
    void Capture(Transformer* node);
    // Empties the node's child list (deleting and detaching nothing), then
    // adds the captured children back in their order, each restoring its own
    // tree in turn. Children added since the capture are no longer listed.
    void Restore() const;

    Transformer* GetNode() const { return node; }
    // Whether the node was selected at capture; Restore does not use it.
    bool WasSelected() const { return selected; }

private:
    Transformer* node = nullptr;
    bool selected = false;
    std::vector<std::unique_ptr<HierarchyDeposit>> children;
};

} // namespace Quilvane
