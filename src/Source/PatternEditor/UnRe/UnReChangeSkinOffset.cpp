/*
 * Swaps the skin offsets of a set of transformer nodes with the ones held, looking each node up by
 * ID on every undo and redo. The two lists run in parallel by index.
 */
#include "Source/PatternEditor/UnRe/UnReChangeSkinOffset.h"

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

UnReChangeSkinOffset::UnReChangeSkinOffset(Editor2D* editor, const std::vector<Transformer3D*>& nodes,
                                           const std::vector<float>& previousOffsets)
    : UnReFunctionAvatar(editor, QStringLiteral("Skin Offset"))
    , offsets(previousOffsets)
{
    nodeIds.reserve(nodes.size());
    // A null node is kept as ID 0 so that later nodes still line up with their offsets.
    for (const Transformer3D* node : nodes)
        nodeIds.push_back(node != nullptr ? node->GetID() : 0);
    // Three nodes with two offsets get 0 as the third; surplus offsets are dropped.
    offsets.resize(nodeIds.size(), 0.0f);
}

void UnReChangeSkinOffset::UndoChange(Editor2D*)
{
    Exchange();
}

void UnReChangeSkinOffset::RedoChange(Editor2D*)
{
    Exchange();
}

void UnReChangeSkinOffset::Exchange()
{
    for (size_t i = 0; i < nodeIds.size(); ++i) {
        auto* node = dynamic_cast<Transformer3D*>(UIDElement::GetInstance()->Find(nodeIds[i]));
        if (node == nullptr)
            continue;
        const float current = node->GetSkinOffset();
        node->SetSkinOffset(offsets[i]);
        offsets[i] = current;
    }
}

} // namespace Quilvane
