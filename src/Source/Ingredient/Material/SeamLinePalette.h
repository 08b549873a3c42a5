#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The colours new seam lines take in turn, as Library::NextPaletteColor
// hands them out: their number, and colour (index mod that number) with
// components in 0..1.
unsigned int GetSeamLinePaletteSize();
vec3 GetSeamLinePaletteColor(unsigned int index);
// Whether the colour is exactly one of the palette's.
bool IsSeamLinePaletteColor(const vec3& color);

} // namespace Quilvane
