/*
 * Asks for one line of text, with an optional picture and an optional check box. The constructor
 * builds the whole form, hides the parts not asked for and then shrinks the dialog to what is
 * left. A call to exec either runs the normal modal loop or passes the dialog to an answer
 * function shared by the whole process, which SetAnswer installs. The callers' code is the same in
 * both cases, since the result code and the widgets are read in the same way.
 */
#include "KqWidget/DialogInsertString.h"

#include <utility>

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

#include "KqWidget/KqOutterFrame.h"

namespace Quilvane {

namespace {

// A static inside a function is created on first use, so it is ready even if called while other
// globals are being initialized. An empty function means that no answer is installed.
DialogInsertString::Answer& InstalledAnswer()
{
    static DialogInsertString::Answer answer;
    return answer;
}

// A panel of the dialog with its row layout.
QHBoxLayout* AddPanel(QDialog* dialog, QVBoxLayout* into, KqOutterFrame*& frame, const char* frameName,
                      const char* layoutName)
{
    // The frame is a reference to the form's pointer, so this assignment fills the member itself.
    // Callers rely on it, because they use that member as the parent of the panel's widgets right
    // after the call.
    frame = new KqOutterFrame(dialog);
    frame->setObjectName(QLatin1String(frameName));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(frame);
    row->setObjectName(QLatin1String(layoutName));
    row->setSpacing(5);
    row->setContentsMargins(10, 5, 10, 5);
    into->addWidget(frame);
    return row;
}

} // namespace

void Ui::DialogInsertString::SetupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DialogInsertString"));
    dialog->resize(287, 117);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(4, 4, 4, 4);

    horizontalLayout = AddPanel(dialog, verticalLayout, frame, "frame", "horizontalLayout");
    customLabel = new QLabel(frame);
    customLabel->setObjectName(QStringLiteral("customLabel"));
    customLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    customLabel->setMinimumSize(20, 20);
    // The fixed 20 by 20 is only the form's default; the constructor replaces it with the
    // picture's size when there is one.
    customLabel->setMaximumSize(20, 20);
    horizontalLayout->addWidget(customLabel);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    lineEdit = new QLineEdit(frame);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    lineEdit->setMinimumSize(150, 25);
    // QWIDGETSIZE_MAX is Qt's value for no limit, so the line edit can widen freely from 150 while
    // its height stays at 25.
    lineEdit->setMaximumSize(QWIDGETSIZE_MAX, 25);
    horizontalLayout->addWidget(lineEdit);

    horizontalLayout_2 = AddPanel(dialog, verticalLayout, frame_2, "frame_2", "horizontalLayout_2");
    checkBox = new QCheckBox(frame_2);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    horizontalLayout_2->addWidget(checkBox);

    hLayout = new QHBoxLayout();
    hLayout->setObjectName(QStringLiteral("hLayout"));
    hLayout->setSpacing(1);
    hLayout->setContentsMargins(0, 0, 0, 0);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    hLayout->addItem(horizontalSpacer);
    okButton = new QPushButton(dialog);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(73, 29);
    hLayout->addWidget(okButton);
    cancelButton = new QPushButton(dialog);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setMinimumSize(73, 29);
    hLayout->addWidget(cancelButton);
    verticalLayout->addLayout(hLayout);

    RetranslateUi(dialog);
}

void Ui::DialogInsertString::RetranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DialogInsertString", "Dialog"));
    label->setText(QCoreApplication::translate("DialogInsertString", "Insert String"));
    checkBox->setText(QCoreApplication::translate("DialogInsertString", "CheckBox"));
    okButton->setText(QCoreApplication::translate("DialogInsertString", "OK"));
    cancelButton->setText(QCoreApplication::translate("DialogInsertString", "Cancel"));
}

DialogInsertString::DialogInsertString(QWidget* parent, const QString& title, const QString& labelText,
                                       const QString& initialText, bool showCheckBox, const QString& checkBoxText,
                                       bool showPicture, const QPixmap& picture)
    : KqDialog(parent)
{
    SetupUi(this);
    // No close button: OK, Cancel and Escape end the dialog.
    BuildFrame(title, 1);

    customLabel->setVisible(showPicture);
    if (showPicture) {
        // The label takes exactly the picture's size, so a 32 by 32 picture gives a 32 by 32 label
        // and is not cropped to the default 20 by 20.
        customLabel->setFixedSize(picture.size());
        customLabel->setPixmap(picture);
    }
    label->setText(labelText);
    lineEdit->setText(initialText);
    lineEdit->selectAll();
    // The whole panel is hidden, not just the check box, so that no empty frame remains.
    frame_2->setVisible(showCheckBox);
    checkBox->setText(checkBoxText);
    // Hiding widgets only marks the layout as outdated. Activating it now recomputes the dialog's
    // minimum size, which the next line reads; without this the resize could use a size that still
    // counts the hidden panels.
    layout()->activate();
    resize(minimumSize());

    SetUpOkCancelButtons(okButton, cancelButton);
    InstallFilterOnChildFrames();
}

void DialogInsertString::HideTypedText()
{
    // Only the display changes: lineEdit->text() still returns what was typed.
    lineEdit->setEchoMode(QLineEdit::Password);
}

int DialogInsertString::exec()
{
    // With no answer installed this is the ordinary exec, which blocks until the user ends the
    // dialog.
    const Answer& answer = InstalledAnswer();
    if (!answer)
        return KqDialog::exec();
    const int result = answer(*this);
    // Storing the code makes result() agree with the return value. It neither closes the dialog
    // nor emits accepted or rejected, as a real click would.
    setResult(result);
    return result;
}

DialogInsertString::Answer DialogInsertString::SetAnswer(Answer answer)
{
    // The old answer is moved out and returned in the same step, so a test can keep it and install
    // it again when it is done.
    return std::exchange(InstalledAnswer(), std::move(answer));
}

} // namespace Quilvane
