#pragma once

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
};

} // namespace Quilvane
