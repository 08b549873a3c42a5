/*
 * Joins groups of welded vertices, and moves a pattern's button holes behind its other children
 * while keeping the print list in the same order.
 */
#include <algorithm>

#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

// The smaller index becomes the root and holds the full set, while the other members hold just the
// root. With group 2 empty and group 5 = {7}, merging 5 and 2 gives group 2 = {2, 5, 7} and groups
// 5 and 7 = {2}.
void Pattern::MergeVertexGroups(uint32_t a, uint32_t b)
{
    if (a == b || a >= arrWeldGroup.size() || b >= arrWeldGroup.size())
        return;
    const uint32_t root = std::min(a, b);
    const uint32_t other = std::max(a, b);
    std::set<uint32_t>& group = arrWeldGroup[root];
    group.insert(arrWeldGroup[other].begin(), arrWeldGroup[other].end());
    group.insert(other);
    group.insert(root);
    for (uint32_t member : group) {
        if (member != root && member < arrWeldGroup.size())
            arrWeldGroup[member] = {root};
    }
}

void Pattern::OrderChildrenButtonHolesLast()
{
    auto isHole = [](Transformer* child) {
        const auto* print = dynamic_cast<PrintTexture*>(child);
        return print && print->IsButtonHole();
    };
    SuperVector<Transformer*>& children = GetChildren();
    if (std::none_of(children.begin(), children.end(), isHole))
        return;
    // A stable partition keeps the relative order within the holes and within the rest.
    std::stable_partition(children.begin(), children.end(), [&](Transformer* child) { return !isHole(child); });
    // The print list follows the children's new order.
    auto position = [&children](PrintTexture* print) {
        return std::find(children.begin(), children.end(), static_cast<Transformer*>(print)) - children.begin();
    };
    // A print that is not among the children gets the end position and so sorts last.
    std::stable_sort(listPrintTexture.begin(), listPrintTexture.end(),
                     [&](PrintTexture* x, PrintTexture* y) { return position(x) < position(y); });
}

} // namespace Quilvane
