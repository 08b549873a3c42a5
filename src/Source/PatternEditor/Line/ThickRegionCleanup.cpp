#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

void ThickRegion::RemoveCollapsingEdges(ThickRegionEdgeList&, ThickRegionVertexList&, float) {}
void ThickRegion::MergeShortEdges() {}
void ThickRegion::SplitAtSelfIntersections() {}
void ThickRegion::SplitEdgeAtPoints(const std::vector<vec2>&, ThickRegionEdgeList::iterator&) {}
void ThickRegion::RemoveEdgesNearOutline() {}
bool ThickRegion::IsClearOfOutline(const vec2&, const vec2&) const
{
    return true;
}
void ThickRegion::RoundCorners() {}
void ThickRegion::SetEdgeNormalToward(ThickRegionEdge&, const vec2&) const {}
void ThickRegion::MakeStitchQuad(const vec2&, const vec2&, const vec2&, std::vector<vec2>&) const {}

} // namespace Quilvane
