#pragma once

#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

// The OpenGL drawing of patterns in the 2D window, for SetPatternDrawing.
const PatternDrawing& GetPatternDrawingGL();

} // namespace Quilvane
