#include "Source/PatternEditor/Garment/HierarchyDeposit.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Transform/Transformer.h"

namespace Quilvane {

HierarchyDeposit::HierarchyDeposit(Transformer* node)
{
    Capture(node);
}

HierarchyDeposit::~HierarchyDeposit()
{
    // Front to back, as the children were captured.
    for (auto& child : children)
        child.reset();
}

void HierarchyDeposit::Capture(Transformer* captured)
{
    kqAssert(captured != nullptr, "UndoFunctions", __LINE__);
    node = captured;
    children.clear();
    if (!node) {
        selected = false;
        return;
    }
    selected = node->IsSelected();
    for (Transformer* child : node->GetChildren()) {
        if (child)
            children.push_back(std::make_unique<HierarchyDeposit>(child));
    }
}

void HierarchyDeposit::Restore() const
{
    if (!node)
        return;
    // The plain vector clear: the list may own its nodes, which must stay.
    node->GetChildren().std::vector<Transformer*>::clear();
    for (const auto& child : children) {
        node->AddChild(child->node);
        child->Restore();
    }
}

} // namespace Quilvane
