// One number per group of sewn-together cloth vertices: the point caches of
// cloth animations store one position per such group.

#include <algorithm>
#include <map>
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLine.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

// Joins vertices in the manner of a union of sets: each starts as its own representative, and a
// draped seam merges the sets of the points it brings together. The sets are then numbered from 0
// without gaps, and each vertex gets the number of its set. The old content of the map is dropped.
void ClothController::BuildRepresentativeVertexList(std::map<PLIndex, int>& out, bool showProgress)
{
    out.clear();
    listPattern.RenumberSelfIndex();
    // Left null when no progress is wanted, which turns report into a no-op.
    Library* library = showProgress ? Library::GetInstance() : nullptr;
    const QString title = QStringLiteral("Representative Vertex List");
    const int patterns = GetPatternCount();
    const auto report = [&](int percent) {
        if (library)
            library->SetProgress(title, percent);
    };
    std::map<PLIndex, std::vector<PLIndex>> members;
    std::map<PLIndex, PLIndex> representative;
    for (int i = 0; i < patterns; ++i) {
        if (const Pattern* pattern = GetPatternAt(i)) {
            for (uint32_t j = 0; j < pattern->GetVertexCount(); ++j) {
                const PLIndex v{i, static_cast<int>(j)};
                members[v] = {v};
                representative[v] = v;
            }
        }
        report(i * 40 / patterns);
    }
    const int groups = static_cast<int>(listSeamLinePairGroup.size());
    for (int g = 0; g < groups; ++g) {
        SeamLinePairGroup* group = listSeamLinePairGroup[static_cast<size_t>(g)];
        // A seam that is not draped has not brought its sides together, so their vertices keep
        // separate numbers.
        if (!group || !group->IsDraped())
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair || pair->bOffsetOnBoundary)
                continue;
            const int a = listPattern.IndexOf(pair->GetSide1().GetPattern());
            const int b = listPattern.IndexOf(pair->GetSide2().GetPattern());
            if (a < 0 || b < 0)
                continue;
            const std::vector<unsigned int>& first = pair->GetSide1().GetMeshVertices();
            const std::vector<unsigned int>& second = pair->GetSide2().GetMeshVertices();
            // Sides of unequal length join only as far as both reach.
            for (size_t k = 0; k < first.size() && k < second.size(); ++k) {
                const PLIndex x{a, static_cast<int>(first[k])};
                const PLIndex y{b, static_cast<int>(second[k])};
                const auto px = representative.find(std::min(x, y));
                const auto py = representative.find(std::max(x, y));
                // A seam point beyond its pattern's mesh joins nothing.
                if (px == representative.end() || py == representative.end())
                    continue;
                // The second set is emptied into the first by pointing each of its members at p.
                // Its own list stays behind in members but is not looked up again, since no vertex
                // has q as representative any more.
                const PLIndex p = px->second;
                const PLIndex q = py->second;
                // Points already joined through another seam must be skipped, because the loop
                // below would otherwise append to the very list it walks.
                if (p == q)
                    continue;
                std::vector<PLIndex>& into = members[p];
                for (const PLIndex& member : members[q]) {
                    into.push_back(member);
                    representative[member] = p;
                }
            }
            report(g * 20 / groups + 40);
        }
    }
    // Representatives are numbered in a pass of their own, as one may come after its members in
    // the map. With vertices 0 to 3, joining 0 with 3 and then 2 with 3 leaves 2 representing 0, 2
    // and 3. Vertex 1 gets number 0 and vertex 2 gets 1; the second pass then gives 1 to vertices
    // 0 and 3.
    int counter = 0;
    for (const auto& [v, r] : representative) {
        if (r == v)
            out[v] = counter++;
    }
    report(80);
    for (const auto& [v, r] : representative) {
        if (r != v)
            out[v] = out[r];
    }
    report(100);
}

// Renews the kept numbering that ApplyCachedPositions uses, then derives the count from it:
// numbers run from 0 without gaps, so the largest plus one is the count. An empty map leaves -1
// and gives 0.
int ClothController::CountMergedVertices()
{
    BuildRepresentativeVertexList(mapRepresentativeVertex, false);
    int largest = -1;
    for (const auto& [v, number] : mapRepresentativeVertex)
        largest = std::max(largest, number);
    return largest + 1;
}

// Blends two cached frames into the patterns: t = 0 gives a, t = 1 gives b, and with values 2 and
// 6 a t of 0.25 gives 3. Both arrays must hold at least count positions. If either is null,
// nothing changes.
void ClothController::ApplyCachedPositions(bool perVertex, uint32_t count, const vec3* a, const vec3* b, float t)
{
    if (!a || !b)
        return;
    const auto blend = [&](uint32_t n) { return a[n] + (b[n] - a[n]) * t; };
    if (perVertex) {
        // This index runs on across patterns, so the cache must list their vertices in pattern
        // order. A pattern without positions is skipped and uses up no entries; vertices past
        // count keep their place.
        uint32_t n = 0;
        for (int i = 0; i < GetPatternCount(); ++i) {
            Pattern* pattern = GetPatternAt(i);
            if (!pattern || !pattern->HasPositions())
                continue;
            for (uint32_t j = 0; j < pattern->GetVertexCount() && n < count; ++j, ++n)
                pattern->GetPositions()[j] = blend(n);
        }
    } else {
        if (mapRepresentativeVertex.empty())
            BuildRepresentativeVertexList(mapRepresentativeVertex, false);
        // Vertices that share a number read the same cache entry, so sewn points land on exactly
        // the same spot.
        for (const auto& [v, r] : mapRepresentativeVertex) {
            if (r < 0 || static_cast<uint32_t>(r) >= count)
                continue;
            // The kept numbering may be older than a re-mesh: entries that
            // no longer name a vertex are passed over.
            Pattern* pattern = GetPatternAt(v.first);
            // A negative vertex index becomes a huge unsigned number in the cast and fails this
            // comparison too.
            if (pattern && pattern->HasPositions() && static_cast<uint32_t>(v.second) < pattern->GetVertexCount())
                pattern->GetPositions()[v.second] = blend(static_cast<uint32_t>(r));
        }
    }
    // The positions were written to the patterns alone, so they are pushed to the solver before
    // the motion is reset.
    PushPatternsToSolver();
    if (HasSimulationMesh())
        ResetMotion();
}

} // namespace Quilvane
