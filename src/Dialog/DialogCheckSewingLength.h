#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"

class Ui_DialogCheckSewingLength;

namespace Quilvane {

// The tool window of the 2D window's sewing-length check: when the two
// sides of a sewing count as not matching, by an absolute length difference
// (display unit) and a ratio difference (percent), each with a box that
// switches its test. The values are the document's (Library) check
// settings; they are read from the settings when the window is made and
// written when it goes. Modeless: shown and hidden by the 2D window, every change applies
// at once.
class DialogCheckSewingLength : public KqDialog {
    Q_OBJECT
public:
    DialogCheckSewingLength(const DialogContext& context, QWidget* parent);
    ~DialogCheckSewingLength() override;

    Ui_DialogCheckSewingLength* GetForm() const { return ui.get(); }

    // The four values from the settings store into the context's document; a
    // missing key leaves its value, a stored number that does not convert or
    // is not finite falls back to the default.
    void ReadSettings();
    void WriteSettings();

    void ConnectSignals();
    void DisconnectSignals();
    // The fields from the values, in the current display unit.
    void UpdateControls();

public Q_SLOTS:
    void OnCheckLengthDifference(bool on);
    void OnCheckRatioDifference(bool on);
    void OnChangeLengthDifference(double value);
    void OnChangeRatioDifference(double value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<Ui_DialogCheckSewingLength> ui;
};

} // namespace Quilvane
