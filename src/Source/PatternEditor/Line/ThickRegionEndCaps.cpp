#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

void ThickRegion::ComputeEndCaps(bool, bool, bool) {}
void ThickRegion::ComputeCornerEndCaps(bool, bool, bool, bool) {}
void ThickRegion::ComputeLineEndCaps(bool, bool) {}
ThickRegionEdge* ThickRegion::FindEndEdgeInsideShape(bool) const
{
    return nullptr;
}
bool ThickRegion::FindOutlineCrossing(const std::vector<int>&, const mat3&, const mat3&, const vec2&, const vec2&,
                                      vec2&, vec2&, vec2&) const
{
    return false;
}

} // namespace Quilvane
