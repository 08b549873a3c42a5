#pragma once

#include <QString>

#include "KqWidget/KqCustomWidget.h"

namespace Quilvane {

// The widget base of the custom colour palette and of the swatch palette:
// chips and the colour dialog reach either palette only through these
// operations. The base implementations do nothing.
class PaletteInterface : public KqCustomWidget {
public:
    explicit PaletteInterface(QWidget* parent = nullptr) : KqCustomWidget(parent) {}
    ~PaletteInterface() override;

    // The palette's members back to their values after construction.
    virtual void ResetMembers() {}
    virtual void EmptyHook() {}
    // The chip zoom (1.0 normal size); 0 in the base, which chips refuse.
    virtual float GetZoomFactor() { return 0.0f; }
    // Re-styles the chip at index: whether its entry is selected and whether
    // the pointer is over it.
    virtual void UpdateChipStyle(int index, bool hovered) {}
    // UpdateChipStyle (i, false) for every chip in order.
    virtual void UpdateAllChipStyles() {}
    // Deletes every chip (deferred) and empties the chip list.
    virtual void ClearChips() {}

    // Columns of a chip grid in display mode 0 (chips only), 1 (one chip
    // with its name per row) or any other (chips with names side by side):
    // how many chips, or chips with names, of the zoomed widths fit in the
    // available width, and never fewer than one, so that a narrow palette
    // still lays its chips out in one column.
    static int ColumnCount(int mode, int available, int chipWidth, int nameWidth, float zoom);
    // The width left for a chip's name in each of the columns; not negative.
    static int NameWidth(int available, int columns, int chipWidth, float zoom);
    // The style of the chip at index in a grid of the columns: neighbours
    // share one 1-pixel line, a selected chip draws its own thicker frame,
    // and the name takes the selected or hovered background. In a mode
    // other than 0 every chip starts its row. The font is in the unit
    // ("px" or "pt").
    static QString ChipStyleSheet(int index, int columns, int mode, bool selected, bool hovered,
                                  const QString& selectedBackground, const QString& hoverBackground,
                                  const QString& font, const QString& unit);
};

} // namespace Quilvane
