#pragma once

// The colour dialog's services answering as an idle dialog would: black,
// the hue channel, empty entry lists and chips at scale one; every command
// does nothing. A test's fake dialog overrides what it records or needs.

#include <QColor>
#include <QSize>
#include <QWidget>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"

namespace QuilvanixTest {

class ColorDialogStub : public QWidget, public Quilvane::ColorDialogServices {
public:
    void SetCurrentColor(const Quilvane::KqColor&) override {}
    void SetCurrentColorKeepingName(const QColor&) override {}
    int GetCurrentHue() const override { return 0; }
    int GetCurrentSaturation() const override { return 0; }
    int GetCurrentValue() const override { return 0; }
    int GetCurrentRed() const override { return 0; }
    int GetCurrentGreen() const override { return 0; }
    int GetCurrentBlue() const override { return 0; }
    int GetChannelMode() const override { return 0; }
    void ClearSelection() override {}
    Quilvane::PaletteColorEntryList& GetCustomEntries() override { return custom; }
    Quilvane::PaletteColorEntryList* GetCurrentSwatchEntries() override { return nullptr; }
    QSize GetScaledChipSize() const override { return QSize(22, 22); }
    QSize GetScaledNameSize() const override { return QSize(60, 22); }
    float GetScaledFontSize() const override { return 11.0f; }
    void SetChipDragging(bool) override {}
    void SwitchOffEyedropper() override {}
    void DeleteSelectedColor() override {}
    void MoveOrInsertChip(int, int, int) override {}
    QColor GetCurrentEntryColor() const override { return QColor(); }
    void SetChannelMode(int) override {}
    void UpdateFieldMarker() override {}
    void UpdateFieldImage() override {}
    void UpdateStripMarker() override {}
    void UpdateStripImage() override {}

    // The custom palette's entries; the fake deletes any it adds.
    Quilvane::PaletteColorEntryList custom;
};

} // namespace QuilvanixTest
