/*
 * Stands in for the dialog by keeping one colour and deriving the channel getters from it. Both
 * colour setters log their name and go through ChangeTo, which stores the colour and then passes
 * it to the attached view and field. The other commands only add to calls, except the channel
 * mode, which is stored as well.
 */
#pragma once

// The colour dialog as its value row, field and eyedropper see it: the
// current colour, the channel mode and a record of the calls. Like the real
// dialog it writes every colour change back into the row and the field that
// are attached.

#include <algorithm>

#include <QColor>
#include <QStringList>
#include <QWidget>

#include "KqWidget/KqColorPalette/KqColorPaletteColorView.h"
#include "KqWidget/KqColorPalette/KqColorPicker.h"
#include "support/widgets/ColorDialogStub.h"

namespace QuilvanixTest {

class FakeColorDialog : public ColorDialogStub {
public:
    void SetCurrentColor(const Quilvane::KqColor& color) override
    {
        calls << QStringLiteral("SetCurrentColor");
        // fromRgbF takes components from 0 to 1, while the getters below read 0 to 255: a red of
        // 1.0 comes back as 255. Alpha is left opaque.
        ChangeTo(QColor::fromRgbF(color.GetRed(), color.GetGreen(), color.GetBlue()));
    }
    void SetCurrentColorKeepingName(const QColor& color) override
    {
        calls << QStringLiteral("SetCurrentColorKeepingName");
        ChangeTo(color);
    }
    // Qt gives a hue of -1 for greys, black and white; the clamp turns that into 0, so the initial
    // black reads as hue 0.
    int GetCurrentHue() const override { return std::max(current.hsvHue(), 0); }
    int GetCurrentSaturation() const override { return current.hsvSaturation(); }
    int GetCurrentValue() const override { return current.value(); }
    int GetCurrentRed() const override { return current.red(); }
    int GetCurrentGreen() const override { return current.green(); }
    int GetCurrentBlue() const override { return current.blue(); }
    int GetChannelMode() const override { return mode; }
    // Handed out by reference, so what the caller changes is changed in entries itself.
    Quilvane::PaletteColorEntryList& GetCustomEntries() override { return entries; }
    void SwitchOffEyedropper() override { calls << QStringLiteral("SwitchOffEyedropper"); }
    QColor GetCurrentEntryColor() const override { return entryColor; }
    void SetChannelMode(int newMode) override
    {
        // The number goes into the entry, so mode 2 is logged as "SetChannelMode 2".
        calls << QStringLiteral("SetChannelMode %1").arg(newMode);
        mode = newMode;
    }
    void UpdateFieldMarker() override { calls << QStringLiteral("UpdateFieldMarker"); }
    void UpdateFieldImage() override { calls << QStringLiteral("UpdateFieldImage"); }
    void UpdateStripMarker() override { calls << QStringLiteral("UpdateStripMarker"); }
    void UpdateStripImage() override { calls << QStringLiteral("UpdateStripImage"); }

    // Adds nothing to calls itself, so a test can call it directly to change the colour without
    // leaving an entry.
    void ChangeTo(const QColor& color)
    {
        // Stored before the widgets are told, so a widget that asks for the channels while
        // updating reads the new colour.
        current = color;
        if (view != nullptr)
            view->SetColor(color);
        if (field != nullptr)
            field->OnColorChanged(color);
    }

    QColor current = QColor(0, 0, 0);
    // Independent of current and different from its initial black, so a test can tell which of the
    // two was used.
    QColor entryColor = QColor(10, 20, 30);
    int mode = 0;
    QStringList calls;
    Quilvane::PaletteColorEntryList entries;
    // Null means not attached and is skipped by ChangeTo. A test that destroys either widget
    // earlier must reset its pointer before the next colour change.
    Quilvane::KqColorPaletteColorView* view = nullptr;
    Quilvane::KqColorPicker* field = nullptr;
};

} // namespace QuilvanixTest
