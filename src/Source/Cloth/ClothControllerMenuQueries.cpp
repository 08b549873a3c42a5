/*
 * Answers questions about the current garment by walking the controller's patterns and seam
 * groups, changing neither. The two tests stop at the first pattern or seam pair that settles the
 * answer, while the pin query gathers its matches into the caller's vector.
 */
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

// Trim patterns are passed over, so a garment without patterns, or with trims alone, counts as
// fully shown.
bool ClothController::AreAllPatternsShown() const
{
    for (const Pattern* pattern : CollectPatterns())
        if (!pattern->IsTrimKind() && !pattern->IsRenderMeshFlagged())
            return false;
    return true;
}

bool ClothController::HasSelectedSewnPattern() const
{
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group == nullptr)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (pair == nullptr)
                continue;
            const Pattern* first = pair->GetSide1().GetPattern();
            const Pattern* second = pair->GetSide2().GetPattern();
            // A pair that joins a pattern to itself does not count as sewn to another one.
            if (first == nullptr || second == nullptr || first == second)
                continue;
            if (first->IsSelected() || second->IsSelected())
                return true;
        }
    }
    return false;
}

void ClothController::CollectSelectedPins(std::vector<Pin*>& out) const
{
    // Earlier contents are dropped, so the result never mixes two queries; the pins stay owned by
    // their patterns and lines.
    out.clear();
    const auto take = [&out](const PinList& pins) {
        for (Pin* pin : pins)
            if (pin != nullptr && pin->IsSelected())
                out.push_back(pin);
    };
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (pattern == nullptr)
            continue;
        if (pattern->listPin != nullptr)
            take(*pattern->listPin);
        for (Line* line : pattern->GetLineList())
            if (line != nullptr)
                take(line->GetPins());
    }
}

} // namespace Quilvane
