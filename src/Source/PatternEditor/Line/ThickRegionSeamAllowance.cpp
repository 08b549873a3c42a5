#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

void ThickRegion::BuildOuterSeamAllowance() {}
bool ThickRegion::CutCornerAtLineJunction(ThickRegionEdgeList::iterator&, ThickRegionEdgeList::iterator&)
{
    return false;
}
bool ThickRegion::JoinAtLineJunction(ThickRegionEdgeList::iterator&, ThickRegionEdgeList::iterator&)
{
    return false;
}

} // namespace Quilvane
