#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Transformer3D;

// 3D objects (scene props, trims, avatars with their joints) moved in the
// 3D window. The record keeps, by element ID, each node's local matrix
// before the move and takes the one after it when it is made; undo and redo
// put one or the other back. A node deleted since is passed over.
class UnReTransformTransformer3D : public UnReFunctionCloth {
public:
    // nodes and startMatrices in the same order; the current local matrices
    // are the state after the move.
    UnReTransformTransformer3D(Editor2D* editor, const std::vector<Transformer3D*>& nodes,
                               const std::vector<mat4>& startMatrices);

    size_t GetNodeCount() const { return nodeIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(const std::vector<mat4>& matrices) const;

    std::vector<uint32_t> nodeIds;
    std::vector<mat4> before;
    std::vector<mat4> after;
};

} // namespace Quilvane
