#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Arrangement.h"
#include "Source/PatternEditor/UnReFunctionCloth.h"

namespace Quilvane {

class PatternList;
class SeamLinePairGroupList;

// A change of the simulated garment's 3D shape: the vertex positions, draped
// flags, offset matrices and arrangements of its patterns as they were when
// the record was made. Undo and redo are the same exchange: the held shape
// goes back on the patterns through the Library's cloth controller, and the
// shape they had is held. The patterns are held by element ID; one that no
// longer exists is skipped, and one whose vertex count changed is left as
// it is.
class UnReChangeClothShape : public UnReFunctionCloth {
public:
    UnReChangeClothShape(Editor2D* editor, const PatternList& patterns, const SeamLinePairGroupList& groups, int flag);

    int GetFlag() const { return flag; }
    size_t GetPatternCount() const { return patternIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    struct Snapshot {
        std::vector<uint32_t> counts;
        std::vector<std::vector<vec3>> positions;
        std::vector<bool> draped;
        std::vector<mat4> offsetMatrices;
        std::vector<Arrangement> arrangements;
    };
    // The shape of the patterns that still exist, in record order.
    Snapshot Take(const PatternList& patterns) const;
    void Exchange();

    std::vector<uint32_t> patternIds;
    std::vector<uint32_t> groupIds;
    Snapshot held;
    int flag;
};

} // namespace Quilvane
