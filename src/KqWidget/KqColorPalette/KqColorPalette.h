#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/KqDialog.h"
#include "Source/Ingredient/KqColor.h"

class QBoxLayout;
class QDialogButtonBox;
class QFrame;
class QPushButton;

namespace Quilvane {

class KqColorLuminancePicker;
class KqColorPaletteColorView;
class KqColorPicker;
class KqColorSwatchPaletteFrame;
class KqCustomColorPalette;
class KqEditor;
class KqPushButton;
class KqSpoidColorPicker;
class TitleBar;

// The program's modal colour dialog: a colour field, a channel strip with
// the eyedropper, the value edits, the user's custom palette and, behind a
// toggle, the swatch library. The caller makes it with a named colour, runs
// exec() and on OK reads the current entry; ColorChanged announces every
// colour on the way, for a live preview.
class KqColorPalette : public KqDialog, public ColorDialogServices {
    Q_OBJECT
public:
    KqColorPalette(QWidget* parent, const KqColor& initial, bool nameEditor);
    ~KqColorPalette() override;

    // The colour being edited and its name; valid until the dialog is
    // deleted, so that callers read it after exec() returns.
    const PaletteColorEntry* GetCurrentEntry() const override { return currentEntry; }
    QString GetCurrentColorName() const;
    // The current entry as a colour of the document (alpha from the entry).
    KqColor GetCurrentKqColor() const;

    // A colour change: every view follows and ColorChanged is emitted.
    void SetCurrentColor(const QColor& color, const QString& name);
    void SetCurrentColor(const KqColor& color) override;
    void SetCurrentColorKeepingName(const QColor& color) override;

    int GetCurrentHue() const override;
    int GetCurrentSaturation() const override;
    int GetCurrentValue() const override;
    int GetCurrentRed() const override;
    int GetCurrentGreen() const override;
    int GetCurrentBlue() const override;
    QColor GetCurrentEntryColor() const override;

    int GetChannelMode() const override { return channelMode; }
    void SetChannelMode(int mode) override;
    void UpdateFieldMarker() override;
    void UpdateFieldImage() override;
    void UpdateStripMarker() override;
    void UpdateStripImage() override;

    void ClearSelection() override;
    PaletteColorEntryList& GetCustomEntries() override { return customEntries; }
    PaletteColorEntryList* GetCurrentSwatchEntries() override;
    QList<PaletteColorEntryList>* GetSwatchEntryLists() override { return &swatchEntries; }
    void CopySwatchesToCustomPalette(bool add) override;
    void SwitchOffLibrary() override;

    QSize GetScaledChipSize() const override;
    QSize GetScaledNameSize() const override;
    float GetScaledFontSize() const override;
    void SetChipDragging(bool dragging) override { chipDragging = dragging; }
    void SwitchOffEyedropper() override { StopEyedropper(); }
    void StopEyedropper();

    void DeleteSelectedColor() override;
    void MoveOrInsertChip(int target, int source, int sourceKind) override;

    KqCustomColorPalette* GetCustomPalette() const { return customPalette; }
    KqColorSwatchPaletteFrame* GetSwatchPaletteFrame() const { return swatchFrame; }
    KqPushButton* GetLibraryButton() const { return libraryButton; }
    QPushButton* GetEyedropperButton() const { return spoidButton; }
    KqColorPicker* GetColorField() const { return colorField; }
    KqColorLuminancePicker* GetChannelStrip() const { return channelStrip; }
    KqColorPaletteColorView* GetValueView() const { return valueView; }
    KqSpoidColorPicker* GetEyedropper() const { return eyedropper; }
    QPushButton* GetOkButton() const { return okButton; }
    QPushButton* GetCancelButton() const { return cancelButton; }
    TitleBar* GetColorTitleBar() const { return titleBar; }

    // Every close ends here once: OK, Cancel, the X button, Escape, the
    // window's close and done() called directly.
    void done(int result) override;

public Q_SLOTS:
    int exec() override;
    void OnSpoidButtonClick(bool checked);
    void OnSwatchButtonClick(bool checked);
    void OnOKButtonClicked();
    void OnCancelButtonClicked();
    void OnEditingFinished();

Q_SIGNALS:
    void ColorChanged(KqColor color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildButtons();
    void Assemble();
    void SetEyedropperOn(bool on);
    // Stops the eyedropper, saves the custom palette when it changed (in a
    // chosen folder when its own cannot be written; interactive asks the
    // user), empties the palettes and forgets the modal record.
    void RunClosingSteps(bool interactive);
    void SaveCustomPalette(bool interactive);
    void DeleteAllEntries();
    void ForgetModalRecord();
    QSize LoadLibrarySize() const;
    void SaveLibrarySize(const QSize& size, bool unscale) const;

    TitleBar* titleBar = nullptr;
    PaletteColorEntry* currentEntry = nullptr;
    PaletteColorEntryList customEntries;
    QList<PaletteColorEntryList> swatchEntries;
    KqEditor* nameEditor = nullptr;
    KqColorPicker* colorField = nullptr;
    KqColorLuminancePicker* channelStrip = nullptr;
    KqColorPaletteColorView* valueView = nullptr;
    KqCustomColorPalette* customPalette = nullptr;
    KqColorSwatchPaletteFrame* swatchFrame = nullptr;
    KqSpoidColorPicker* eyedropper = nullptr;
    QFrame* outerFrame = nullptr;
    QBoxLayout* mainColumn = nullptr;
    QBoxLayout* bodyRow = nullptr;
    QBoxLayout* panelColumn = nullptr;
    QBoxLayout* stripRow = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* spoidButton = nullptr;
    KqPushButton* libraryButton = nullptr;
    bool chipDragging = false;
    int channelMode = 0;
    bool savedTimerState = false;
    bool timerStopped = false;
    bool closed = false;
};

} // namespace Quilvane
