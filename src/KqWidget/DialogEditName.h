#pragma once

#include <QString>

#include "KqWidget/KqDialog.h"

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace Quilvane {

class KqOutterFrame;

namespace Ui {

// The form of the rename dialog: one panel with the name field, and the OK
// and Cancel buttons.
class DialogEditName {
public:
    void SetupUi(QDialog* dialog);
    void RetranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    KqOutterFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit_Name = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace Ui

// A rename dialog with one text field.
class DialogEditName : public KqDialog, public Ui::DialogEditName {
    Q_OBJECT
public:
    // The name starts selected; an empty title keeps "Rename".
    DialogEditName(const QString& title, const QString& initialText, QWidget* parent = nullptr);
    explicit DialogEditName(QWidget* parent = nullptr);

    QString GetName() const;
    void ApplyButtonStyle();
    // OK accepts and Cancel rejects; connecting twice still ends once.
    void ConnectButtons();
    void DisconnectButtons();

private:
    void SharedSetup();

    TitleBar* titleBar = nullptr;
};

} // namespace Quilvane
