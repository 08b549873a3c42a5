/*
 * Builds a small rename dialog around one line edit and hands the typed text back through GetName.
 * Both constructors go through SharedSetup, which creates the form, adds the frame with its title
 * bar and connects OK to accept and Cancel to reject. The constructor that takes a title then
 * fills the field, and it drops those two connections before SetUpOkCancelButtons takes over the
 * buttons. The form has to be created before anything else runs, since the other methods use its
 * widget pointers directly.
 */
#include "KqWidget/DialogEditName.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

#include "KqWidget/KqOutterFrame.h"
#include "KqWidget/TitleBar.h"

namespace Quilvane {

namespace {

// The dialog is the parent and so owns the button, while the row only places it. Minimum and
// maximum height are both 29, so a button can grow in width from 73 but not in height.
QPushButton* AddFormButton(QDialog* dialog, QHBoxLayout* row, const char* name, const char* icon)
{
    auto* button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(73, 29);
    button->setMaximumHeight(29);
    button->setIcon(QIcon(QLatin1String(icon)));
    row->addWidget(button);
    return button;
}

} // namespace

void Ui::DialogEditName::SetupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DialogEditName"));
    dialog->resize(243, 119);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    // SetFixedSize holds the dialog at the layout's size hint, so the user cannot resize it and
    // the 243 by 119 set above is only a starting value.
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
    verticalLayout->setContentsMargins(4, 4, 4, 10);

    frame = new KqOutterFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout_2 = new QHBoxLayout(frame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(20, 20, 20, 20);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    lineEdit_Name = new QLineEdit(frame);
    lineEdit_Name->setObjectName(QStringLiteral("lineEdit_Name"));
    horizontalLayout->addWidget(lineEdit_Name);
    horizontalLayout_2->addLayout(horizontalLayout);
    verticalLayout->addWidget(frame);

    buttonLayout = new QHBoxLayout();
    buttonLayout->setObjectName(QStringLiteral("buttonLayout"));
    buttonLayout->setSizeConstraint(QLayout::SetMinimumSize);
    // The expanding spacer comes first in the row and takes the spare width, which pushes both
    // buttons to the right.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    buttonLayout->addItem(horizontalSpacer);
    okButton =
        AddFormButton(dialog, buttonLayout, "okButton", ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_ok_none.png");
    cancelButton = AddFormButton(dialog, buttonLayout, "cancelButton",
                                 ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_cancel_none.png");
    verticalLayout->addLayout(buttonLayout);

    // The texts come last because RetranslateUi writes to the label and to both buttons, which
    // must exist by then.
    RetranslateUi(dialog);
}

void Ui::DialogEditName::RetranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DialogEditName", "Rename"));
    label->setText(QCoreApplication::translate("DialogEditName", "Name"));
    okButton->setText(QCoreApplication::translate("DialogEditName", "OK"));
    cancelButton->setText(QCoreApplication::translate("DialogEditName", "Cancel"));
}

DialogEditName::DialogEditName(const QString& title, const QString& initialText, QWidget* parent) : KqDialog(parent)
{
    SharedSetup();
    lineEdit_Name->setText(initialText);
    // With everything selected, the first key typed replaces the old name.
    lineEdit_Name->selectAll();
    if (!title.isEmpty())
        titleBar->SetTitle(title);
    // The icons come with the buttons' connections, which must not double.
    DisconnectButtons();
    SetUpOkCancelButtons(okButton, cancelButton);
    ApplyButtonStyle();
}

DialogEditName::DialogEditName(QWidget* parent) : KqDialog(parent)
{
    SharedSetup();
}

void DialogEditName::SharedSetup()
{
    SetupUi(this);
    // SetupUi has already set the window title, so the frame starts with the translated "Rename".
    // This has to stay after SetupUi.
    titleBar = BuildFrame(windowTitle());
    ConnectButtons();
    // The label gets its text from the form but is hidden for both constructors, so the field has
    // the panel to itself.
    label->hide();
}

QString DialogEditName::GetName() const
{
    return lineEdit_Name->text();
}

void DialogEditName::ApplyButtonStyle()
{
    SetScaledStyleSheet(
        this, QStringLiteral("QPushButton {border-image: url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_none.png) 5; "
                             "border-width: 5px;}QPushButton:hover {border-image: "
                             "url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_over.png) 5;}QPushButton:pressed "
                             "{border-image: url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_press.png) 5;}"));
}

void DialogEditName::ConnectButtons()
{
    // Qt can compare member function slots such as these, which UniqueConnection depends on; it
    // would not work with a lambda.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept, Qt::UniqueConnection);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject, Qt::UniqueConnection);
}

void DialogEditName::DisconnectButtons()
{
    // Only these two signal and slot pairs are cut, so other listeners on the buttons keep their
    // connections.
    disconnect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    disconnect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace Quilvane
