/*
 * Shows a message with a check box that lets the user silence it, and keeps that choice in the
 * settings. The constructor reads the stored flag for the caller's key into the reference
 * argument, then builds the box whatever the flag says, so the decision not to show it lies with
 * the caller. Setting writes the flag back when OK is clicked, under the same group and key that
 * the constructor reads.
 */
#include "KqWidget/DialogErrorMsgBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include "KqWidget/KqSubFrame.h"
#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

// Reading and writing share this constant, so that the flag is looked up where it was stored.
// Changing the text would lose the choices users have already made.
const QString kSettingsGroup = QStringLiteral("Environment Option");

QPushButton* AddFormButton(QDialog* dialog, QHBoxLayout* row, const char* name)
{
    auto* button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    button->setMinimumSize(73, 29);
    row->addWidget(button);
    return button;
}

} // namespace

void Ui::DialogErrorMsgBox::SetupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DialogErrorMsgBox"));
    dialog->resize(400, 138);
    dialog->setMinimumSize(400, 138);
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    dialog->setStyleSheet(QString());
    // Unlike a dialog of fixed size, this one can be enlarged by the user; the minimum of 400 by
    // 138 set above stops it from shrinking below its form.
    dialog->setSizeGripEnabled(true);
    verticalLayout_2 = new QVBoxLayout(dialog);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setContentsMargins(4, 4, 4, 10);

    frame = new KqSubFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(false);
    verticalLayout->addWidget(label);
    checkBox = new QCheckBox(frame);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    verticalLayout->addWidget(checkBox);
    verticalLayout_2->addWidget(frame);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(1);
    // This spacer and the equal one after the buttons share the spare width, which keeps OK and
    // Cancel centred.
    horizontalSpacer = new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    okButton = AddFormButton(dialog, horizontalLayout, "okButton");
    cancelButton = AddFormButton(dialog, horizontalLayout, "cancelButton");
    horizontalSpacer_2 = new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer_2);
    verticalLayout_2->addLayout(horizontalLayout);

    RetranslateUi(dialog);
}

void Ui::DialogErrorMsgBox::RetranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DialogErrorMsgBox", "DialogErrorMsgBox"));
    checkBox->setText(QCoreApplication::translate("DialogErrorMsgBox", "Don't Show Again"));
    okButton->setText(QCoreApplication::translate("DialogErrorMsgBox", "OK"));
    cancelButton->setText(QCoreApplication::translate("DialogErrorMsgBox", "Cancel"));
}

DialogErrorMsgBox::DialogErrorMsgBox(const QString& message, const QString& settingsKey, bool& suppressed,
                                     QWidget* parent)
    : KqDialog(parent)
{
    ui.SetupUi(this);
    // The caller's variable is overwritten in every case, so its value before the call does not
    // matter.
    suppressed = ReadSettingValue(kSettingsGroup, settingsKey).toBool();
    // The form turns wrapping off; it is turned on here so that a long message breaks into lines
    // instead of widening the box.
    ui.label->setWordWrap(true);
    ui.label->setText(message);
    // The parameter hides the member of the same name, so this-> is needed. Setting uses the
    // stored key after the constructor has returned.
    this->settingsKey = settingsKey;

    // The settings key is also what the frame gets as its title, so callers should choose a key
    // that reads well to the user.
    BuildFrame(settingsKey);
    SetUpOkCancelButtons(ui.okButton, ui.cancelButton);
    // Only OK is connected to Setting, so a tick followed by Cancel is not stored by it.
    connect(ui.okButton, &QPushButton::clicked, this, &DialogErrorMsgBox::Setting);
    InstallFilterOnChildFrames();
}

void DialogErrorMsgBox::Setting()
{
    // The state is written ticked or not, so OK with an empty check box stores false over an
    // earlier true.
    SetSettingValue(kSettingsGroup, settingsKey, ui.checkBox->isChecked());
}

} // namespace Quilvane
