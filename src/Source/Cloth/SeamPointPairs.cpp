// Gathering a pattern's seam points with the points they are sewn to, for
// fitting the pattern to its partners.

#include "Source/Cloth/SeamPointPairs.h"

#include <algorithm>

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"

namespace Quilvane {

// Walks the pairs in order and appends to own and partner together, so the two arrays keep equal
// lengths and matching indices.
SeamPointPairs GatherSeamPointPairs(const Pattern& pattern, const std::vector<SeamLinePair*>& pairs,
                                    const SeamPointGathering& gathering)
{
    SeamPointPairs out;
    const uint32_t ownCount = gathering.withinMeshes ? pattern.GetVertexCount() : 0u;
    const vec3* ownPositions = gathering.withinMeshes ? pattern.GetPositions() : nullptr;
    for (const SeamLinePair* pair : pairs) {
        if (pair == nullptr)
            continue;
        // A pair that has the pattern on both sides takes its first side as the own one.
        const bool firstIsOwn = pair->GetSide1().GetPattern() == &pattern;
        const SeamLine& mine = firstIsOwn ? pair->GetSide1() : pair->GetSide2();
        const SeamLine& other = firstIsOwn ? pair->GetSide2() : pair->GetSide1();
        Pattern* otherPattern = other.GetPattern();
        if (otherPattern == nullptr)
            continue;
        // This also drops a pattern sewn to itself, since its partner would be the pattern being
        // fitted.
        if (gathering.ownSideOnly && (mine.GetPattern() != &pattern || otherPattern == &pattern))
            continue;
        if (gathering.acceptsPartner && !gathering.acceptsPartner(*otherPattern))
            continue;
        const int partnerCount = gathering.withinMeshes ? otherPattern->GetMesh3DVertexCount() : 0;
        // Sides of 5 and 7 mesh vertices give 5 point pairs; the last two of the longer side are
        // left out.
        const size_t count = std::min(mine.GetMeshVertices().size(), other.GetMeshVertices().size());
        const size_t begin = out.own.size();
        for (size_t k = 0; k < count; ++k) {
            const unsigned int a = mine.GetMeshVertices()[k];
            const unsigned int b = other.GetMeshVertices()[k];
            // The test comes before either push, so a skipped point is missing from both arrays. A
            // null position array skips them all.
            if (gathering.withinMeshes) {
                // A seam point outside either mesh takes no part in the fit.
                if (ownPositions == nullptr || a >= ownCount || static_cast<int>(b) >= partnerCount)
                    continue;
                out.own.push_back(ownPositions[a]);
            } else {
                out.own.push_back(pattern.GetMesh3DPosition(static_cast<int>(a)));
            }
            out.partner.push_back(otherPattern->GetMesh3DPosition(static_cast<int>(b)));
        }
        // Runs follow one another without gaps: if the first pair gives 3 points, the second none
        // and the third 2, the runs are [0, 3) and [3, 5).
        if (out.own.size() > begin)
            out.runs.push_back({otherPattern, begin, out.own.size()});
    }
    return out;
}

} // namespace Quilvane
