// The region operations of stitch pairs and their lists: each forwards to
// the thick-line operation of every stitch.
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

// The pair is const, yet the callback receives each region as non-const, so a visitor may change
// regions through a const pair; constness here covers the pair and not its stitches.
void SeamLineStitchPair::VisitRegions(const std::function<void(ThickRegion&)>& visit) const
{
    ForEachStitch([&visit](SeamLineStitch& stitch) { stitch.VisitRegions(visit); });
}

void SeamLineStitchPair::CollectRegionMeshes(std::vector<MatShape*>& shapes, std::vector<QString>& names) const
{
    ForEachStitch([&](SeamLineStitch& stitch) { stitch.CollectRegionMeshes(shapes, names); });
}

// The maps and both counters are passed on by reference, so each stitch continues from the state
// the previous one left. An export that spans several pairs must hand the same four objects to
// every call.
void SeamLineStitchPair::ExportRegions(std::map<IndexPair, uint32_t>& numbers, std::set<IndexPair>& used,
                                       uint32_t& meshCounter, uint32_t& vertexCounter) const
{
    ForEachStitch([&](SeamLineStitch& stitch) { stitch.ExportRegions(numbers, used, meshCounter, vertexCounter); });
}

// The first stitch that reports a hit wins, with side 0 searched before side 1. The order of the
// lists decides the result; hits are not compared with one another.
MatShape* SeamLineStitchPair::Pick(const ThickRegionPickQuery& query, int& hit) const
{
    // Cleared before the loops so that a pair without stitches still reports no hit.
    hit = 0;
    for (const std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        for (const SeamLineStitch* stitch : *side) {
            if (stitch == nullptr)
                continue;
            MatShape* picked = stitch->Pick(query, hit);
            // The hit value decides, not the returned pointer, so a caller must test hit in the
            // same way.
            if (hit != 0)
                return picked;
        }
    }
    return nullptr;
}

uint32_t SeamLineStitchPair::CountQuads() const
{
    uint32_t count = 0;
    ForEachStitch([&count](SeamLineStitch& stitch) { count += stitch.CountQuads(); });
    return count;
}

uint32_t SeamLineStitchPair::CountTriangles() const
{
    uint32_t count = 0;
    ForEachStitch([&count](SeamLineStitch& stitch) { count += stitch.CountTriangles(); });
    return count;
}

uint32_t SeamLineStitchPair::CountVertices() const
{
    uint32_t count = 0;
    ForEachStitch([&count](SeamLineStitch& stitch) { count += stitch.CountVertices(); });
    return count;
}

void SeamLineStitchPairList::SelectAll()
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->Select();
    }
}

void SeamLineStitchPairList::VisitRegions(const std::function<void(ThickRegion&)>& visit) const
{
    for (const SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->VisitRegions(visit);
    }
}

void SeamLineStitchPairList::CollectRegionMeshes(std::vector<MatShape*>& shapes, std::vector<QString>& names) const
{
    for (const SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->CollectRegionMeshes(shapes, names);
    }
}

void SeamLineStitchPairList::ExportRegions(std::map<IndexPair, uint32_t>& numbers, std::set<IndexPair>& used,
                                           uint32_t& meshCounter, uint32_t& vertexCounter) const
{
    for (const SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->ExportRegions(numbers, used, meshCounter, vertexCounter);
    }
}

// Pairs are tried in list order and the search ends at the first hit, so later pairs are never
// asked.
MatShape* SeamLineStitchPairList::Pick(const ThickRegionPickQuery& query, int& hit) const
{
    // Each pair's Pick clears hit again, but an empty list or one of null entries never gets that
    // far and relies on this line.
    hit = 0;
    for (const SeamLineStitchPair* pair : *this) {
        if (pair == nullptr)
            continue;
        MatShape* picked = pair->Pick(query, hit);
        if (hit != 0)
            return picked;
    }
    return nullptr;
}

// Null pairs add nothing: pairs with 4 and 6 quads and a null between them give 10. An empty list
// gives 0.
uint32_t SeamLineStitchPairList::SumRegionCounts(RegionCount kind) const
{
    uint32_t sum = 0;
    for (const SeamLineStitchPair* pair : *this) {
        if (pair == nullptr)
            continue;
        // Any kind other than Quads or Triangles falls through to the vertex count, so a new
        // RegionCount value needs its own branch here.
        sum += kind == RegionCount::Quads       ? pair->CountQuads()
               : kind == RegionCount::Triangles ? pair->CountTriangles()
                                                : pair->CountVertices();
    }
    return sum;
}

} // namespace Quilvane
