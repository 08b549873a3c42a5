#pragma once

#include <QString>

#include "KqWidget/KqDialog.h"

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace Quilvane {

class KqSubFrame;

namespace Ui {

// The form of the error box: the message and the "Don't Show Again" check
// box in a panel, and the OK and Cancel buttons between spacers.
class DialogErrorMsgBox {
public:
    void SetupUi(QDialog* dialog);
    void RetranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout_2 = nullptr;
    KqSubFrame* frame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QCheckBox* checkBox = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
};

} // namespace Ui

// A message the user can silence: OK with "Don't Show Again" ticked stores
// the flag under the caller's key in the settings group "Environment Option".
// The constructor reports a silenced key, and the caller then does not show
// the box.
class DialogErrorMsgBox : public KqDialog {
    Q_OBJECT
public:
    DialogErrorMsgBox(const QString& message, const QString& settingsKey, bool& suppressed, QWidget* parent = nullptr);

    const Ui::DialogErrorMsgBox& Form() const { return ui; }

public Q_SLOTS:
    // Stores the check box's state under the key.
    void Setting();

private:
    Ui::DialogErrorMsgBox ui;
    QString settingsKey;
};

} // namespace Quilvane
