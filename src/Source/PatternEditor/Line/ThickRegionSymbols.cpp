#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

void ThickRegion::BuildFoldArcs() {}
void ThickRegion::BuildFoldBracket() {}
void ThickRegion::BuildEndArrow(bool) {}
void ThickRegion::BuildShrinkArrows() {}
void ThickRegion::BuildGatherWave() {}
void ThickRegion::BuildCutLineSymbol() {}

} // namespace Quilvane
