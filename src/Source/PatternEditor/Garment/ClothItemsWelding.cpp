/*
 * Groups garment vertices that must move as one and turns the pattern meshes into a single indexed
 * triangle mesh, plus a flat rest mesh with matching triangle numbers. The groups live in the
 * patterns' arrVertexLink tables: the smallest key of a group, its representative, stores the full
 * set, and the other members store just that representative. BuildSimulationIndex runs the
 * sequence: number the patterns, build the links, number vertices and triangles in the pattern
 * list's index maps, even out linked positions, then write the arrays. GetRestVertexCount and
 * FillRestShape read those maps, so they describe the last build. Keys hold list positions, so
 * reordering the patterns makes links and maps stale until the next build.
 */
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/ClothItemsWelding";

using LinkSet = std::set<GarmentVertexPair>;

// The index maps use signed keys and the link tables unsigned ones; the casts keep a value
// unchanged as long as it fits in an int.
PatternIndexKey ToIndexKey(const GarmentVertexPair& key)
{
    return {static_cast<int>(key.first), static_cast<int>(key.second)};
}

GarmentVertexPair ToVertexPair(const PatternIndexKey& key)
{
    return {static_cast<uint32_t>(key.first), static_cast<uint32_t>(key.second)};
}

uint32_t VertexCount3D(const Pattern& pattern)
{
    return pattern.GetVertexCount();
}

// Without a 3D index array the count is zero whatever the pattern has stored, so loops over the
// triangles never reach a null array.
uint32_t TriangleCount3D(const Pattern& pattern)
{
    return pattern.GetTriangleIndices() ? pattern.GetTriangleCount3D() : 0;
}

// Corners of triangle t in the 3D mesh; false when the mesh has no such
// triangle.
bool Corners3D(const Pattern& pattern, uint32_t triangle, uint32_t (&corners)[3])
{
    // On failure the corners stay unset, so callers must test the result before using them.
    // Triangle 2 reads indices 6, 7 and 8.
    const uint32_t* indices = pattern.GetTriangleIndices();
    if (!indices || triangle >= TriangleCount3D(pattern))
        return false;
    for (int k = 0; k < 3; ++k)
        corners[k] = indices[3 * triangle + k];
    return true;
}

// The bound here is GetOwnVertexCount, while the link tables and the numbering go by
// GetVertexCount. Test this before reading GetPositions, even for a vertex that already has a link
// or a global number.
bool HasPosition(const Pattern& pattern, uint32_t vertex)
{
    return pattern.HasPositions() && vertex < pattern.GetOwnVertexCount();
}

// Among patterns the exclusion test only leaves out button heads hung under
// an excluded 3D object; patterns of this layer are never excluded.
bool IsExcludedPattern(const Pattern& /*pattern*/)
{
    return false;
}

// The pin table may be shorter than the mesh, even empty; a vertex beyond its end counts as not
// pinned.
bool IsPinned(const Pattern& pattern, uint32_t vertex)
{
    return vertex < pattern.arrPinnedVertex.size() && pattern.arrPinnedVertex[vertex] != 0;
}

// The first triangle on edge (a, b) in the pattern's simulation edge table,
// which the welded topology keys by weld representatives.
bool FindFirstSimulationTriangle(const Pattern& pattern, uint32_t a, uint32_t b, uint32_t& triangle)
{
    // The table must match the current links, so RebuildWeldedTopology has to run first;
    // BuildVertexLinks does that when called with collapsedEdges.
    ElementInfo edge;
    if (!pattern.edgeTableSim.Find(pattern.GetWeldRepresentative(a), pattern.GetWeldRepresentative(b), edge))
        return false;
    if (edge.uiIndex >= pattern.arrEdgeTrianglesSim.size() || pattern.arrEdgeTrianglesSim[edge.uiIndex].empty())
        return false;
    triangle = pattern.arrEdgeTrianglesSim[edge.uiIndex].front();
    return true;
}

} // namespace

Pattern* ClothItems::GetKeyPattern(uint32_t patternIndex) const
{
    // An index past the end and an entry that is not a Pattern both give null, so callers skip one
    // case instead of two. A negative position cast to unsigned also ends up here.
    if (patternIndex >= listPattern.size())
        return nullptr;
    return dynamic_cast<Pattern*>(listPattern[patternIndex]);
}

namespace {

// The link set of a key, or null when the key names no pattern of the list
// or no vertex of that pattern's link table.
LinkSet* FindLinkSet(Pattern* pattern, const GarmentVertexPair& key)
{
    // The result points into arrVertexLink and dangles once that table is resized, so it must not
    // be kept across BuildVertexLinks.
    if (!pattern || key.second >= pattern->arrVertexLink.size())
        return nullptr;
    return &pattern->arrVertexLink[key.second];
}

} // namespace

GarmentVertexPair ClothItems::GetLinkRepresentative(const GarmentVertexPair& key) const
{
    // Handing the key back makes an unknown vertex look like a group of one, which lets callers
    // compare representatives without a separate error path.
    Pattern* pattern = GetKeyPattern(key.first);
    if (!pattern || key.second >= pattern->arrVertexLink.size())
        return key;
    return pattern->GetLinkRepresentative(key);
}

GarmentVertexPair ClothItems::GetLinkRepresentative2(const GarmentVertexPair& key) const
{
    // LinkVertices does not write arrVertexLink2, so merging two groups there leaves this answer
    // as it was.
    Pattern* pattern = GetKeyPattern(key.first);
    if (!pattern || key.second >= pattern->arrVertexLink2.size())
        return key;
    return pattern->GetLinkRepresentative2(key);
}

// Example: linking (0,5) with (1,2) stores {(0,5), (1,2)} at (0,5) and {(0,5)} at (1,2). Linking
// (1,2) with (0,3) then resolves (1,2) to (0,5), moves the set to (0,3) as {(0,3), (0,5), (1,2)}
// and points both other members at (0,3).
void ClothItems::LinkVertices(const GarmentVertexPair& a, const GarmentVertexPair& b)
{
    const GarmentVertexPair ra = GetLinkRepresentative(a);
    const GarmentVertexPair rb = GetLinkRepresentative(b);
    // The two are already in one group. Going on would make rSet and sSet the same object and
    // insert a set into itself.
    if (ra == rb)
        return;
    const GarmentVertexPair r = std::min(ra, rb);
    const GarmentVertexPair s = std::max(ra, rb);
    // Both sets are looked up before either is changed, so a bad key leaves the groups as they
    // were.
    LinkSet* rSet = FindLinkSet(GetKeyPattern(r.first), r);
    LinkSet* sSet = FindLinkSet(GetKeyPattern(s.first), s);
    if (!rSet || !sSet)
        return;
    // A vertex that was never linked has an empty set, so copying sSet alone would lose it; r and
    // s are therefore added by name as well.
    rSet->insert(sSet->begin(), sSet->end());
    rSet->insert(s);
    rSet->insert(r);
    // Redirecting the former members of s straight to r keeps lookups to one step, with no chains.
    // Skipping r matters: its set is the one being iterated and must keep the full membership.
    for (const GarmentVertexPair& member : *rSet) {
        if (member == r)
            continue;
        if (LinkSet* memberSet = FindLinkSet(GetKeyPattern(member.first), member)) {
            memberSet->clear();
            memberSet->insert(r);
        }
    }
}

void ClothItems::BuildVertexLinks(bool collapsedEdges)
{
    // Keys name patterns by list position: number them before the first
    // link is made, not only before the seams.
    const uint32_t patternCount = listPattern.RenumberSelfIndex();

    // The tables of the whole garment are emptied and sized before linking starts, because
    // LinkVertices silently drops a pair when either side has no slot yet.
    for (uint32_t i = 0; i < patternCount; ++i) {
        if (Pattern* pattern = GetKeyPattern(i)) {
            pattern->arrVertexLink.clear();
            pattern->arrVertexLink.resize(VertexCount3D(*pattern));
        }
    }

    // Tiny triangles melt into one vertex; slivers lose their short edge.
    for (uint32_t i = 0; i < patternCount; ++i) {
        Pattern* pattern = GetKeyPattern(i);
        if (!pattern)
            continue;
        const uint32_t triangleCount = TriangleCount3D(*pattern);
        for (uint32_t t = 0; t < triangleCount; ++t) {
            uint32_t c[3];
            if (!Corners3D(*pattern, t, c))
                continue;
            // Corners 4, 7 and 9, if not linked before, become one group under 4. No edge is left
            // to collapse afterwards, hence the jump past the sliver test.
            if (pattern->IsTinyTriangle2D(t)) {
                LinkVertices({i, c[0]}, {i, c[1]});
                LinkVertices({i, c[0]}, {i, c[2]});
                continue;
            }
            uint32_t a = 0;
            uint32_t b = 0;
            if (pattern->FindCollapsingEdge(t, a, b))
                LinkVertices({i, a}, {i, b});
        }
    }

    listPattern.RenumberSelfIndex();

    // Draped seams: the two sides move as one.
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsDraped())
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair || !pair->TakesPart())
                continue;
            const std::vector<unsigned int>& side1 = pair->GetSide1().GetMeshVertices();
            const std::vector<unsigned int>& side2 = pair->GetSide2().GetMeshVertices();
            // Sides of unequal length are reported and left open.
            if (pair->GetSewnPointCount() == 0)
                continue;
            // A side on a pattern outside this garment has no key here.
            const int p1 = listPattern.IndexOf(pair->GetSide1().GetPattern());
            const int p2 = listPattern.IndexOf(pair->GetSide2().GetPattern());
            if (p1 < 0 || p2 < 0)
                continue;
            // side2 is indexed by the length of side1, so this loop depends on the sewn point
            // count having ruled out unequal sides.
            for (size_t j = 0; j < side1.size(); ++j) {
                const GarmentVertexPair k1{static_cast<uint32_t>(p1), side1[j]};
                const GarmentVertexPair k2{static_cast<uint32_t>(p2), side2[j]};
                // A pattern sewn to itself can name the same vertex on both sides, as at the tip
                // of a dart; there is nothing to merge then.
                if (k1 != k2)
                    LinkVertices(k1, k2);
            }
        }
    }

    if (collapsedEdges) {
        for (uint32_t i = 0; i < patternCount; ++i) {
            Pattern* pattern = GetKeyPattern(i);
            if (!pattern)
                continue;
            std::vector<uint32_t> first;
            std::vector<uint32_t> second;
            pattern->CollectCollapsedEdges(first, second);
            // The two lists are parallel, entry j of each forming one edge; the shorter length
            // guards against a missing partner.
            const size_t count = std::min(first.size(), second.size());
            for (size_t j = 0; j < count; ++j)
                LinkVertices({i, first[j]}, {i, second[j]});
        }
        // This needs its own loop: linking inside one pattern can also merge groups that reach
        // into others through draped seams, so representatives are final only once the loop above
        // has finished. Without collapsedEdges this rebuild is skipped too.
        for (uint32_t i = 0; i < patternCount; ++i) {
            if (Pattern* pattern = GetKeyPattern(i))
                pattern->RebuildWeldedTopology();
        }
    }

    for (uint32_t i = 0; i < patternCount; ++i) {
        if (Pattern* pattern = GetKeyPattern(i))
            pattern->OnShapeChangedHook();
    }
}

bool ClothItems::FindAnchorMember(const GarmentVertexPair& key, GarmentVertexPair& anchor) const
{
    const Pattern* own = GetKeyPattern(key.first);
    if (!own || own->IsButtonHead())
        return false;
    // A member other than the representative stores just the representative, so the full
    // membership has to be read from there.
    const GarmentVertexPair representative = GetLinkRepresentative(key);
    const LinkSet* group = FindLinkSet(GetKeyPattern(representative.first), representative);
    // An unlinked vertex has an empty set; standing in for its own group lets it still be its own
    // anchor when it is pinned or its pattern is inactive.
    const LinkSet single{key};
    const LinkSet& members = group && !group->empty() ? *group : single;
    // The set is sorted, so among several anchors the lowest pattern index wins, then the lowest
    // vertex. An inactive pattern and a pin rank equally.
    for (const GarmentVertexPair& member : members) {
        const Pattern* pattern = GetKeyPattern(member.first);
        if (!pattern)
            continue;
        if (!pattern->IsActive() || IsPinned(*pattern, member.second)) {
            anchor = member;
            return true;
        }
    }
    return false;
}

void ClothItems::AverageLinkedPositions()
{
    const uint32_t patternCount = static_cast<uint32_t>(listPattern.size());
    for (uint32_t i = 0; i < patternCount; ++i) {
        Pattern* pattern = GetKeyPattern(i);
        if (!pattern)
            continue;
        for (uint32_t v = 0; v < pattern->arrVertexLink.size(); ++v) {
            const LinkSet& group = pattern->arrVertexLink[v];
            // Full sets sit at representatives; other members hold one entry and unlinked vertices
            // none. The size test therefore handles each group once, at its representative.
            if (group.size() < 2)
                continue;
            vec3 position(0.0f, 0.0f, 0.0f);
            GarmentVertexPair anchor;
            Pattern* anchorPattern = nullptr;
            if (FindAnchorMember({i, v}, anchor)) {
                anchorPattern = GetKeyPattern(anchor.first);
                // An anchor without a stored position cannot hold the group, so the code falls
                // back to the mean.
                if (anchorPattern && !HasPosition(*anchorPattern, anchor.second))
                    anchorPattern = nullptr;
            }
            if (anchorPattern) {
                position = anchorPattern->GetPositions()[anchor.second];
            } else {
                // Members weigh equally: x values 0, 0 and 3 give 1. Those without a position are
                // left out of both the sum and the count.
                int count = 0;
                for (const GarmentVertexPair& member : group) {
                    const Pattern* memberPattern = GetKeyPattern(member.first);
                    if (!memberPattern || !HasPosition(*memberPattern, member.second))
                        continue;
                    position += memberPattern->GetPositions()[member.second];
                    ++count;
                }
                // No member has a position, so there is nothing to spread, and the division below
                // would be by zero.
                if (count == 0)
                    continue;
                position = position * (1.0f / static_cast<float>(count));
            }
            // This overwrites the patterns' own 3D positions, not a copy, and has to wait until
            // the mean is complete.
            for (const GarmentVertexPair& member : group) {
                Pattern* memberPattern = GetKeyPattern(member.first);
                if (memberPattern && HasPosition(*memberPattern, member.second))
                    memberPattern->GetPositions()[member.second] = position;
            }
        }
    }
}

bool ClothItems::BuildSimulationIndex(unsigned int& simulatedVertexCount, unsigned int& simulatedTriangleCount,
                                      unsigned int& totalVertexCount, unsigned int& totalTriangleCount,
                                      std::vector<float>& positions, std::vector<int>& triangles, bool onlySimulated)
{
    const uint32_t patternCount = static_cast<uint32_t>(listPattern.size());
    // Tested before the maps are cleared, so a false return leaves the previous index, the counts
    // and the output arrays untouched.
    if (onlySimulated) {
        bool any = false;
        for (uint32_t i = 0; i < patternCount && !any; ++i) {
            const Pattern* pattern = GetKeyPattern(i);
            any = pattern && (pattern->IsActive() || pattern->IsFrozen());
        }
        if (!any)
            return false;
    }

    // Stale entries must go before numbering, since an insert that finds its key already present
    // hands out no new number.
    listPattern.ClearIndexMaps();
    listPattern.RenumberSelfIndex();
    // Passing true matters here: it also rebuilds the welded topology that the border search below
    // reads through edgeTableSim.
    BuildVertexLinks(true);

    // Where an active pattern is sewn to an inactive one, the triangles on
    // both sides of the seam join the mesh so the seam has cloth to hold.
    std::vector<GarmentVertexPair> borderVertices;
    std::vector<GarmentVertexPair> borderTriangles;
    if (onlySimulated) {
        for (SeamLinePairGroup* group : listSeamLinePairGroup) {
            if (!group || !group->IsActive())
                continue;
            for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (!pair)
                    continue;
                const int p1 = listPattern.IndexOf(pair->GetSide1().GetPattern());
                const int p2 = listPattern.IndexOf(pair->GetSide2().GetPattern());
                Pattern* pattern1 = p1 < 0 ? nullptr : GetKeyPattern(static_cast<uint32_t>(p1));
                Pattern* pattern2 = p2 < 0 ? nullptr : GetKeyPattern(static_cast<uint32_t>(p2));
                if (!pattern1 || !pattern2 || pattern1->IsActive() == pattern2->IsActive())
                    continue;
                const std::vector<unsigned int>& side1 = pair->GetSide1().GetMeshVertices();
                const std::vector<unsigned int>& side2 = pair->GetSide2().GetMeshVertices();
                // Unlike the draped welding, unequal sides are accepted here and matched up to the
                // shorter one.
                const size_t count = std::min(side1.size(), side2.size());
                // Neighbouring seam vertices form an edge, so 5 vertices give 4 edges. Writing j +
                // 1 < count also copes with a count of zero, where count - 1 would wrap around.
                for (size_t j = 0; j + 1 < count; ++j) {
                    uint32_t t1 = 0;
                    uint32_t t2 = 0;
                    if (!FindFirstSimulationTriangle(*pattern1, side1[j], side1[j + 1], t1) ||
                        !FindFirstSimulationTriangle(*pattern2, side2[j], side2[j + 1], t2))
                        continue;
                    uint32_t c1[3];
                    uint32_t c2[3];
                    if (!Corners3D(*pattern1, t1, c1) || !Corners3D(*pattern2, t2, c2))
                        continue;
                    // Neighbouring edges can push the same triangle or vertex again; repeats are
                    // harmless because the map inserts below number a key once.
                    borderTriangles.push_back({static_cast<uint32_t>(p1), t1});
                    borderTriangles.push_back({static_cast<uint32_t>(p2), t2});
                    for (int k = 0; k < 3; ++k) {
                        borderVertices.push_back({static_cast<uint32_t>(p1), c1[k]});
                        borderVertices.push_back({static_cast<uint32_t>(p2), c2[k]});
                    }
                }
            }
        }
    }

    int n = 0;
    int m = 0;
    // Gives a pattern's vertices and triangles the next free numbers. With followLinks a whole
    // group shares one: if pattern 0 has 4 vertices, pattern 1 has 3 and (0,1) is linked to (1,0),
    // pattern 0 takes 0 to 3, (1,0) gets 1 and pattern 1 continues with 4 and 5, making 6 in
    // total.
    const auto insertPattern = [&](uint32_t i, Pattern& pattern, bool followLinks) {
        const uint32_t vertexCount = VertexCount3D(pattern);
        for (uint32_t v = 0; v < vertexCount; ++v) {
            if (!listPattern.InsertVertexIndex(ToIndexKey({i, v}), n))
                continue;
            if (followLinks && v < pattern.arrVertexLink.size() && !pattern.arrVertexLink[v].empty()) {
                const GarmentVertexPair representative = GetLinkRepresentative({i, v});
                const LinkSet* group = FindLinkSet(GetKeyPattern(representative.first), representative);
                // Members on inactive patterns are numbered too, so a weld to such a pattern still
                // shares a single simulated vertex.
                if (group && group->size() > 1) {
                    for (const GarmentVertexPair& member : *group)
                        listPattern.InsertVertexIndex(ToIndexKey(member), n);
                }
            }
            // The counter moves on after the group has been entered; advancing it per member would
            // split the weld.
            ++n;
        }
        const uint32_t triangleCount = TriangleCount3D(pattern);
        for (uint32_t t = 0; t < triangleCount; ++t) {
            if (listPattern.InsertTriangleIndex(ToIndexKey({i, t}), m))
                ++m;
        }
    };

    for (uint32_t i = 0; i < patternCount; ++i) {
        Pattern* pattern = GetKeyPattern(i);
        if (!pattern)
            continue;
        if (onlySimulated && (!pattern->IsActive() || IsExcludedPattern(*pattern)))
            continue;
        insertPattern(i, *pattern, true);
    }
    // The active side already has its numbers, so new entries come from the inactive side. Links
    // are not followed here.
    for (const GarmentVertexPair& key : borderVertices) {
        if (listPattern.InsertVertexIndex(ToIndexKey(key), n))
            ++n;
    }
    for (const GarmentVertexPair& key : borderTriangles) {
        if (listPattern.InsertTriangleIndex(ToIndexKey(key), m))
            ++m;
    }
    // Taken before frozen patterns are added, so simulated vertices and triangles fill the front
    // of the arrays and the numbers from these counts upward are not simulated.
    simulatedVertexCount = static_cast<unsigned int>(n);
    simulatedTriangleCount = static_cast<unsigned int>(m);

    if (onlySimulated) {
        for (uint32_t i = 0; i < patternCount; ++i) {
            Pattern* pattern = GetKeyPattern(i);
            // Links are not followed for frozen patterns: a vertex already numbered through a weld
            // or a border triangle keeps that number, and the rest get one each.
            if (pattern && pattern->IsFrozen() && !IsExcludedPattern(*pattern))
                insertPattern(i, *pattern, false);
        }
    }
    totalVertexCount = static_cast<unsigned int>(n);
    totalTriangleCount = static_cast<unsigned int>(m);

    positions.assign(3 * static_cast<size_t>(n), 0.0f);
    triangles.assign(3 * static_cast<size_t>(m), 0);
    // Must come before the copy below: several keys can share one global number and write the same
    // slot, so their positions have to agree first.
    AverageLinkedPositions();

    for (const auto& [indexKey, g] : listPattern.GetVertexIndexMap()) {
        const GarmentVertexPair key = ToVertexPair(indexKey);
        GarmentVertexPair source = key;
        GarmentVertexPair anchor;
        if (FindAnchorMember(key, anchor))
            source = anchor;
        // A key without a position writes nothing, leaving the slot to another key with the same
        // number, or at zero if there is none.
        const Pattern* pattern = GetKeyPattern(source.first);
        if (!pattern || !HasPosition(*pattern, source.second))
            continue;
        const vec3& p = pattern->GetPositions()[source.second];
        positions[3 * static_cast<size_t>(g)] = p.x;
        positions[3 * static_cast<size_t>(g) + 1] = p.y;
        positions[3 * static_cast<size_t>(g) + 2] = p.z;
    }

    for (const auto& [indexKey, g] : listPattern.GetTriangleIndexMap()) {
        const Pattern* pattern = GetKeyPattern(static_cast<uint32_t>(indexKey.first));
        uint32_t c[3];
        const bool found = pattern && Corners3D(*pattern, static_cast<uint32_t>(indexKey.second), c);
        kqAssert(found, kSource, __LINE__);
        if (!found)
            continue;
        // Corners are looked up under the triangle's own pattern, and welded ones yield shared
        // numbers. A triangle melted by welding is kept with repeated corners, such as 4, 4, 4, so
        // triangle numbers still line up with the rest mesh.
        for (int k = 0; k < 3; ++k) {
            const int corner = listPattern.FindVertexIndex({indexKey.first, static_cast<int>(c[k])});
            kqAssert(corner >= 0, kSource, __LINE__);
            triangles[3 * static_cast<size_t>(g) + k] = corner < 0 ? 0 : corner;
        }
    }
    return true;
}

namespace {

bool HasTriangleInMap(const PatternList& list, uint32_t patternIndex)
{
    const auto& map = list.GetTriangleIndexMap();
    // The map is sorted by pattern, then triangle, so the first key not below (pattern, 0) tells.
    // For pattern 2 and keys (1,7) and (3,0) it lands on (3,0), and the answer is false.
    const auto it = map.lower_bound({static_cast<int>(patternIndex), 0});
    return it != map.end() && it->first.first == static_cast<int>(patternIndex);
}

} // namespace

unsigned int ClothItems::GetRestVertexCount() const
{
    unsigned int count = 0;
    // Counts map entries rather than global numbers, so two welded vertices count twice: each
    // pattern piece keeps its own flat outline.
    for (const auto& entry : listPattern.GetVertexIndexMap()) {
        const Pattern* pattern = GetKeyPattern(static_cast<uint32_t>(entry.first.first));
        if (pattern && !pattern->IsCurvedPattern())
            ++count;
    }
    // Curved patterns take their rest vertices from the 2D mesh, whose count is separate from the
    // 3D one. They are counted whole, even if just a border triangle is in the map.
    for (uint32_t i = 0; i < listPattern.size(); ++i) {
        const Pattern* pattern = GetKeyPattern(i);
        if (pattern && pattern->IsCurvedPattern() && !IsExcludedPattern(*pattern) &&
            (pattern->IsActive() || pattern->IsFrozen() || HasTriangleInMap(listPattern, i)))
            count += pattern->uiVertexCount2D;
    }
    return count;
}

void ClothItems::FillRestShape(std::vector<float>& positions, std::vector<int>& corners,
                               std::vector<float>* angles) const
{
    std::map<PatternIndexKey, int> restVertex;
    // The count sizes the arrays and addVertex writes without a bounds check, so the filters in
    // GetRestVertexCount and in the two loops below must be changed together.
    const unsigned int restCount = GetRestVertexCount();
    positions.assign(3 * static_cast<size_t>(restCount), 0.0f);
    if (angles)
        angles->assign(restCount, 0.0f);

    int r = 0;
    const auto addVertex = [&](const PatternIndexKey& key, const vec2& rest, float angle) {
        restVertex[key] = r;
        positions[3 * static_cast<size_t>(r)] = rest.x;
        positions[3 * static_cast<size_t>(r) + 1] = rest.y;
        positions[3 * static_cast<size_t>(r) + 2] = 1.0f;
        if (angles)
            (*angles)[static_cast<size_t>(r)] = angle;
        ++r;
    };

    for (const auto& entry : listPattern.GetVertexIndexMap()) {
        const Pattern* pattern = GetKeyPattern(static_cast<uint32_t>(entry.first.first));
        if (!pattern || pattern->IsCurvedPattern())
            continue;
        const auto v = static_cast<size_t>(entry.first.second);
        // A missing rest position becomes (0, 0) instead of being skipped, which keeps the vertex
        // findable when the corners are filled.
        const vec2 rest = v < pattern->baRest.size() ? pattern->baRest[v] : vec2(0.0f, 0.0f);
        // A file may hold fewer grain lines than colourways: such a pattern
        // lies along its own axes rather than stopping the load.
        const bool hasGrain = GrainLineInfoList::CurrentColorwayIndex() < pattern->GetGrainLineCount();
        // The world rotation is added even without a grain line: a grain of 30 and a rotation of
        // 90 give 120, and no grain gives 90.
        const float grain = hasGrain ? pattern->GetCurrentAngle() : 0.0f;
        addVertex(entry.first, rest, grain + pattern->GetWorldRotationDegrees());
    }
    for (uint32_t i = 0; i < listPattern.size(); ++i) {
        const Pattern* pattern = GetKeyPattern(i);
        if (!pattern || !pattern->IsCurvedPattern() || IsExcludedPattern(*pattern) ||
            !(pattern->IsActive() || pattern->IsFrozen() || HasTriangleInMap(listPattern, i)))
            continue;
        // If baRest is shorter than the 2D vertex count, fewer vertices are added and the reserved
        // slots at the end stay zero.
        for (uint32_t l = 0; l < pattern->uiVertexCount2D && l < pattern->baRest.size(); ++l)
            addVertex({static_cast<int>(i), static_cast<int>(l)}, pattern->baRest[l], 0.0f);
    }

    corners.assign(3 * listPattern.GetTriangleIndexMap().size(), 0);
    for (const auto& [key, g] : listPattern.GetTriangleIndexMap()) {
        const Pattern* pattern = GetKeyPattern(static_cast<uint32_t>(key.first));
        const auto t = static_cast<size_t>(key.second);
        // Triangle t needs entries 3t to 3t + 2, so triangle 1 requires at least 6 entries in
        // baTri.
        const bool found = pattern && 3 * t + 2 < pattern->baTri.size() &&
                           static_cast<size_t>(g) < listPattern.GetTriangleIndexMap().size();
        kqAssert(found, kSource, __LINE__);
        if (!found)
            continue;
        for (size_t k = 0; k < 3; ++k) {
            // The rest keys of flat patterns come from 3D vertex numbers, so this lookup relies on
            // baTri using the same numbering for them; for curved patterns both sides are 2D
            // numbers.
            const auto it = restVertex.find({key.first, static_cast<int>(pattern->baTri[3 * t + k])});
            kqAssert(it != restVertex.end(), kSource, __LINE__);
            corners[3 * static_cast<size_t>(g) + k] = it == restVertex.end() ? 0 : it->second;
        }
    }
}

} // namespace Quilvane
