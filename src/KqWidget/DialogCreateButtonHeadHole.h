#pragma once

#include "KqWidget/KqDialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QWidget;

namespace Quilvane {

// The small modal dialog that asks the number of sewing layers of the
// selected buttons and buttonholes (1 to 99). The face row is kept hidden.
class DialogCreateButtonHeadHole : public KqDialog {
    Q_OBJECT
public:
    DialogCreateButtonHeadHole(QWidget* parent, int layers);

    int GetNumberOfLayers() const;

    QWidget* widget = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* comboBoxFace = nullptr;
    QLabel* label_4 = nullptr;
    QSpinBox* spinBoxNOL = nullptr;
    QPushButton* pushButtonOK = nullptr;
    QPushButton* pushButtonCancel = nullptr;

public Q_SLOTS:
    void OnCancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TitleBar* titleBar = nullptr;
};

// The pattern editor's sewing-layer command asks through this dialog, with
// no parent.
void InstallSewingLayerAsker();

} // namespace Quilvane
