#include "KqWidget/KqColorPalette/PaletteInterface.h"

namespace Quilvane {

PaletteInterface::~PaletteInterface() = default;

} // namespace Quilvane
