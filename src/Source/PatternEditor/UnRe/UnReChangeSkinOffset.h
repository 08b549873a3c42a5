#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class Transformer3D;

// A change of the skin offsets of avatar subtrees. The nodes are held by
// element ID; one that no longer exists is skipped. Undo and redo are the
// same exchange: each node's held offset goes to its skins, and the offset
// they had is held.
class UnReChangeSkinOffset : public UnReFunctionAvatar {
public:
    // previousOffsets[i] is what nodes[i]'s skins had before the change.
    UnReChangeSkinOffset(Editor2D* editor, const std::vector<Transformer3D*>& nodes,
                         const std::vector<float>& previousOffsets);

    const std::vector<float>& GetHeldOffsets() const { return offsets; }

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    std::vector<uint32_t> nodeIds;
    std::vector<float> offsets;
};

} // namespace Quilvane
