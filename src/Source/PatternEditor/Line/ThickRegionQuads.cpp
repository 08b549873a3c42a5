#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

void ThickRegion::AddQuad(ThickRegionQuad quad, bool, bool)
{
    quads.push_back(std::move(quad));
}
void ThickRegion::BuildBandQuads() {}
void ThickRegion::BuildStitchQuads(bool) {}
void ThickRegion::BuildOutlineShapes(std::vector<Shape2D*>&, std::vector<Shape2D*>&) const {}

} // namespace Quilvane
