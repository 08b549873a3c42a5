#pragma once

#include "KqWidget/KqDialog.h"
#include "ui_DialogGraphicOption.h"

class QApplication;
class QToolButton;

namespace Quilvane {

// The settings a first start asks for before the main window exists: the
// length unit, the menu language, the 3D view-control preset and the
// rendering switches. Every start reads the stored rendering switches into
// the run-time graphic options through ReadSettings, whether the dialog is
// shown or not; OK stores everything and stops the dialog from showing at
// later starts.
class DialogGraphicOption : public KqDialog, private Ui::DialogGraphicOption {
    Q_OBJECT
public:
    // Builds the dialog and writes the first-run values that are missing.
    explicit DialogGraphicOption(QApplication* application, QWidget* parent = nullptr);
    ~DialogGraphicOption() override;

    // Shows the stored values and applies the rendering switches to the
    // run-time graphic options; reads turnOffOption.
    void ReadSettings();
    // Copies shadow, shader, VBO and the sample count into the run-time
    // graphic options.
    void ApplyToGraphicOption();
    // True once the user confirmed the dialog at an earlier start.
    bool IsTurnedOff() const { return turnOffOption; }

    // The first-run values, key by key, for the keys that are absent.
    static void WriteDefaultSettings();

public Q_SLOTS:
    void WriteSettings();
    void OnUseShader();
    void OnGraphicOptionExpandButtonClicked();
    void OnAntialiasingComboBoxClicked();

private:
    void BuildExpandHeader();
    void UpdateExpandButtonIcon();
    void ApplyStyleSheets();

    QApplication* application = nullptr;
    QToolButton* graphicExpandButton = nullptr;
    bool turnOffOption = false;
    bool expanded = false;
};

} // namespace Quilvane
