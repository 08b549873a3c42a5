/*
 * Holds the grid arithmetic and chip styling that palettes can share. The column count comes
 * first, because both the name width and a chip's borders are worked out from it. These functions
 * are static and keep no state, so callers pass in the zoom, mode and widths each time.
 */
#include "KqWidget/KqColorPalette/PaletteInterface.h"

#include <algorithm>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

PaletteInterface::~PaletteInterface() = default;

int PaletteInterface::ColumnCount(int mode, int available, int chipWidth, int nameWidth, float zoom)
{
    if (mode == 1)
        return 1;
    // Both parts of a named cell grow with the zoom: a name of 80 and a chip of 20 at zoom 1.5
    // need 150 pixels.
    const float cell = mode == 0 ? static_cast<float>(chipWidth) * zoom
                                 : static_cast<float>(nameWidth) * zoom + static_cast<float>(chipWidth) * zoom;
    // A zero or negative cell (no zoom yet) and a width below one cell
    // both give the single column.
    if (!(cell > 0.0f) || static_cast<float>(available) < cell)
        return 1;
    // A chip is at least a pixel wide, which also keeps a tiny zoom from
    // overflowing the count.
    const float count = std::min(static_cast<float>(available) / cell, static_cast<float>(available));
    // The fraction is dropped so that only whole cells count: 100 pixels with cells of 30 give 3
    // columns.
    return std::max(1, static_cast<int>(count));
}

int PaletteInterface::NameWidth(int available, int columns, int chipWidth, float zoom)
{
    // The share of each column is an integer division, so the columns never add up to more than
    // the available width: 200 over 3 gives 66, and a chip of 20 at zoom 1 leaves 46 for the name.
    const float width = static_cast<float>(available / std::max(columns, 1)) - static_cast<float>(chipWidth) * zoom;
    return std::max(0, static_cast<int>(width));
}

QString PaletteInterface::ChipStyleSheet(int index, int columns, int mode, bool selected, bool hovered,
                                         const QString& selectedBackground, const QString& hoverBackground,
                                         const QString& font, const QString& unit)
{
    const int count = std::max(columns, 1);
    const bool firstColumn = mode != 0 || index % count == 0;
    const bool firstRow = index / count == 0;
    // An unselected chip draws left and top lines only at the grid's edge and otherwise relies on
    // its neighbour's right and bottom ones. In mode 0 with 3 columns, index 4 is in column 1 of
    // row 1, so left and top are 0.
    const int left = selected ? (firstColumn ? 2 : 1) : (firstColumn ? 1 : 0);
    const int top = selected ? (firstRow ? 2 : 1) : (firstRow ? 1 : 0);
    const int rightBottom = selected ? 2 : 1;
    // Selection wins over hovering when both hold.
    const QString background = selected  ? selectedBackground
                               : hovered ? hoverBackground
                                         : QStringLiteral("transparent");
    return QStringLiteral("QFrame#Frame_Outter {background: transparent; border: 1px solid %1;}QFrame#ColorLabel "
                          "{border-left: %2px solid %1; border-top: %3px solid %1; border-right: %4px solid %1; "
                          "border-bottom: %4px solid %1;}QLabel#colorNameLabel {background: %5; font: %6%7;}")
        .arg(ColorAndStyleSheet::GetInstance()->borderBaseNormalColor)
        .arg(left)
        .arg(top)
        .arg(rightBottom)
        .arg(background, font, unit);
}

} // namespace Quilvane
