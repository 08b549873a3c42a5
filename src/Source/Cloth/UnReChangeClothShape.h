#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Pattern;
class PatternList;
class SeamLinePairGroupList;

// A change of the simulated garment's 3D shape: the vertex positions, draped
// flags, offset matrices and arrangements of its patterns and the draped
// flags of its seam groups as they were when the record was made. Undo and
// redo are the same exchange: the held shape goes back on the patterns
// through the Library's cloth controller, and the shape they had is held.
// Patterns and groups are held by element ID. When a pattern is gone or its
// vertex count changed (it was re-meshed since), the exchange changes
// nothing at all.
class UnReChangeClothShape : public UnReFunctionCloth {
public:
    UnReChangeClothShape(Editor2D* editor, const PatternList& patterns, const SeamLinePairGroupList& groups,
                         bool synchronized);

    void Print(FILE* stream) const override;
    size_t GetPatternCount() const { return patternIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    // The exchange of the cloth state; false when it changed nothing.
    bool ExchangeClothState(Editor2D* editor);
    // The patterns of the record, in order; false when one is gone.
    bool FindPatterns(std::vector<Pattern*>& out) const;

private:
    struct Snapshot {
        std::vector<uint32_t> counts;
        std::vector<std::vector<vec3>> positions;
        std::vector<bool> draped;
        std::vector<mat4> offsetMatrices;
        std::vector<Arrangement> arrangements;
    };
    static Snapshot Take(const std::vector<Pattern*>& patterns);

    std::vector<uint32_t> patternIds;
    std::vector<uint32_t> groupIds;
    Snapshot held;
    std::vector<bool> groupDraped;
};

} // namespace Quilvane
