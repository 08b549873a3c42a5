#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternList;
class SeamLinePairGroupList;

// Activating, deactivating or freezing patterns and seam groups for the
// simulation. Undo and redo are one toggle: the changed patterns' active and
// freeze flags and the 3D positions of all the controller's patterns are
// exchanged with the held ones, and every changed group's active flag flips.
// Elements are named by ID; one that is gone is skipped.
class UnReActivatePatternAndSeamLinePairGroup : public UnReFunctionCloth {
public:
    // The flag lists hold one bit per changed pattern or none; lists of
    // another length leave the record empty.
    UnReActivatePatternAndSeamLinePairGroup(Editor2D* editor, const PatternList& allPatterns,
                                            const PatternList& changedPatterns,
                                            const SeamLinePairGroupList& changedGroups,
                                            const std::vector<bool>& activeFlags, const std::vector<bool>& freezeFlags);

    void Print(FILE* stream) const override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Toggle();

    std::vector<uint32_t> allPatternIds;
    std::vector<uint32_t> changedPatternIds;
    std::vector<uint32_t> changedGroupIds;
    std::vector<bool> activeFlags;
    std::vector<bool> freezeFlags;
    std::vector<uint32_t> counts;
    std::vector<std::vector<vec3>> positions;
};

} // namespace Quilvane
