#pragma once

#include <functional>

#include <QPixmap>
#include <QString>

#include "KqWidget/KqDialog.h"

class QCheckBox;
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

// The form of the one-line text dialog: a panel with a picture, a label and
// the line edit, a panel with a check box, and the OK and Cancel buttons.
class DialogInsertString {
public:
    void SetupUi(QDialog* dialog);
    void RetranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    KqOutterFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* customLabel = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit = nullptr;
    KqOutterFrame* frame_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QCheckBox* checkBox = nullptr;
    QHBoxLayout* hLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace Ui

// Asks for one line of text, optionally with a check box and a small
// picture. Callers read lineEdit and checkBox after exec() accepted.
class DialogInsertString : public KqDialog, public Ui::DialogInsertString {
    Q_OBJECT
public:
    DialogInsertString(QWidget* parent, const QString& title, const QString& labelText, const QString& initialText,
                       bool showCheckBox = false, const QString& checkBoxText = QString(), bool showPicture = false,
                       const QPixmap& picture = QPixmap());

    // What is typed shows as dots (a password).
    void HideTypedText();

    // Runs the modal loop, or hands the dialog to the installed answer,
    // which reads it, fills it in and returns the result code instead.
    int exec() override;
    // Tests install an answer so that no dialog waits for a user; an empty
    // one brings the modal loop back. Returns the answer it replaced.
    using Answer = std::function<int(DialogInsertString& dialog)>;
    static Answer SetAnswer(Answer answer);
};

} // namespace Quilvane
