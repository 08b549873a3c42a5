#pragma once

#include <QColor>
#include <QList>
#include <QSize>

#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "Source/Ingredient/KqColor.h"

namespace Quilvane {

// What the colour dialog offers the swatch chips and the channel strip: its
// current colour, its entry lists and the custom palette's edits. The
// dialog widget implements it; tests implement it with a fake.
class ColorDialogServices {
public:
    virtual ~ColorDialogServices() = default;

    // The dialog's colour and name; every view follows.
    virtual void SetCurrentColor(const KqColor& color) = 0;
    // The colour as given (an HSV colour keeps its hue), the name kept.
    virtual void SetCurrentColorKeepingName(const QColor& color) = 0;
    // Channel values of the current colour: hue 0 to 359, the others 0 to
    // 255.
    virtual int GetCurrentHue() const = 0;
    virtual int GetCurrentSaturation() const = 0;
    virtual int GetCurrentValue() const = 0;
    virtual int GetCurrentRed() const = 0;
    virtual int GetCurrentGreen() const = 0;
    virtual int GetCurrentBlue() const = 0;
    // The channel the strip shows: 0 hue, 1 saturation, 2 value, 3 red,
    // 4 green, 5 blue.
    virtual int GetChannelMode() const = 0;

    // Deselects every entry of every list and re-styles the chips.
    virtual void ClearSelection() = 0;
    // The custom palette's entries, and those of the swatch library's
    // current tab (null when the tab has none).
    virtual PaletteColorEntryList& GetCustomEntries() = 0;
    virtual PaletteColorEntryList* GetCurrentSwatchEntries() = 0;

    // Chip and name sizes and the font size at the dialog's scale.
    virtual QSize GetScaledChipSize() const = 0;
    virtual QSize GetScaledNameSize() const = 0;
    virtual float GetScaledFontSize() const = 0;
    // Whether a chip is being dragged.
    virtual void SetChipDragging(bool dragging) = 0;
    virtual void SwitchOffEyedropper() = 0;

    // The custom palette's edits: deletes its selected colour; moves the
    // custom chip at source before target, or inserts a copy of the current
    // colour at target for a swatch chip (sourceKind 1).
    virtual void DeleteSelectedColor() = 0;
    virtual void MoveOrInsertChip(int target, int source, int sourceKind) = 0;

    // The dialog's current colour as an entry (name and colour), or null
    // while it has none; the custom palette adds copies of it.
    virtual const PaletteColorEntry* GetCurrentEntry() const { return nullptr; }
    // The swatch library's entry lists, one per file tab in tab order; the
    // library adds and removes them with its tabs. Null without a library.
    virtual QList<PaletteColorEntryList>* GetSwatchEntryLists() { return nullptr; }
    // The library's current tab into the custom palette, after its colours
    // (add) or in their place.
    virtual void CopySwatchesToCustomPalette(bool add) {}
    // The library panel was hidden: its toggle goes off.
    virtual void SwitchOffLibrary() {}

    // The colour of the dialog's current entry, as it was when the dialog
    // was opened until the first change.
    virtual QColor GetCurrentEntryColor() const = 0;
    // A new channel for the strip and the field; the four updates follow it
    // (each does nothing while its widget does not exist).
    virtual void SetChannelMode(int mode) = 0;
    virtual void UpdateFieldMarker() = 0;
    virtual void UpdateFieldImage() = 0;
    virtual void UpdateStripMarker() = 0;
    virtual void UpdateStripImage() = 0;
};

} // namespace Quilvane
