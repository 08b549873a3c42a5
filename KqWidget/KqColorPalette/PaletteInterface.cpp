#include "KqWidget/KqColorPalette/PaletteInterface.h"

#include <algorithm>

namespace Quilvane {

PaletteInterface::~PaletteInterface() = default;

int PaletteInterface::ColumnCount(int mode, int available, int chipWidth, int nameWidth, float zoom)
{
    if (mode == 1)
        return 1;
    const float cell = mode == 0 ? static_cast<float>(chipWidth) * zoom
                                 : static_cast<float>(nameWidth) * zoom + static_cast<float>(chipWidth) * zoom;
    // A zero or negative cell (no zoom yet) and a width below one cell
    // both give the single column.
    if (!(cell > 0.0f) || static_cast<float>(available) < cell)
        return 1;
    // A chip is at least a pixel wide, which also keeps a tiny zoom from
    // overflowing the count.
    const float count = std::min(static_cast<float>(available) / cell, static_cast<float>(available));
    return std::max(1, static_cast<int>(count));
}

int PaletteInterface::NameWidth(int available, int columns, int chipWidth, float zoom)
{
    const float width = static_cast<float>(available / std::max(columns, 1)) - static_cast<float>(chipWidth) * zoom;
    return std::max(0, static_cast<int>(width));
}

} // namespace Quilvane
