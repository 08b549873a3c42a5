#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

void ThickRegion::Rebuild(bool) {}
void ThickRegion::BuildInstructionSymbol() {}
void ThickRegion::UpdateInstructionWidth() {}
void ThickRegion::CollectLinePolyline(ThickParametricLine*, ThickRegionEdgeList&, ThickRegionVertexList&, bool) {}
void ThickRegion::ReverseDirection() {}
void ThickRegion::ComputeQuadTexCoords() {}
void ThickRegion::CollectOwnerLineEdges(ThickRegionEdgeList&, ThickRegionVertexList&) {}
void ThickRegion::CollectMeshEdges(ThickRegionEdgeList&, ThickRegionVertexList&) {}

} // namespace Quilvane
