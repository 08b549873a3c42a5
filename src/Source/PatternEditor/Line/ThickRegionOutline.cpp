#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

void ThickRegion::ComputeEdgeNormals(ThickParametricLine*, ThickRegionEdgeList&, ThickRegionVertexList&) {}
void ThickRegion::AddOffsetEdges(const ThickRegionEdgeList&, const ThickRegionVertexList&, float) {}
void ThickRegion::BuildBandOutline(ThickRegionEdgeList&, ThickRegionVertexList&) {}
void ThickRegion::JoinOffsetEdges() {}
void ThickRegion::TrimEnds(ThickRegionEdge*, ThickRegionEdge*, const vec2&, const vec2&, const vec2&, const vec2&) {}
float ThickRegion::CollectEdgeBounds(std::vector<vec2>&, std::vector<vec2>&, float) const
{
    return 0.0f;
}

} // namespace Quilvane
