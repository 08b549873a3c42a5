/*
 * Keeps a switch on by listening to its own radio button: toggled runs OnCheckValue, which turns
 * an unchecked button back on or refreshes the text of a checked one. Methods that must change the
 * button without that reaction disconnect it first and connect it again afterwards. Build makes
 * both the form and the connection.
 */
#include "KqWidget/KqRadioButton.h"

#include <QLabel>
#include <QLayout>
#include <QRadioButton>

namespace Quilvane {

KqRadioButton::KqRadioButton(QWidget* parent) : QWidget(parent)
{
    Build();
    label->hide();
}

KqRadioButton::KqRadioButton(const QString& caption, QWidget* parent) : QWidget(parent), caption(caption)
{
    Build();
    label->setText(caption);
}

KqRadioButton::~KqRadioButton() = default;

void KqRadioButton::Build()
{
    setupUi(this);
    SetCheckSignalConnected(true);
}

// The label and the switch become new objects, so pointers from GetRadioButton and outside
// connections to the old switch do not survive this call.
void KqRadioButton::Initialize()
{
    // The form's children and layout go first, so that the new form is the
    // only one on the widget.
    delete baseLayout;
    delete label;
    delete radioButton;
    Build();
}

bool KqRadioButton::IsChecked() const
{
    return radioButton->isChecked();
}

void KqRadioButton::SetChecked(bool checked)
{
    SetCheckSignalConnected(false);
    radioButton->setChecked(checked);
    OnCheckValue();
    SetCheckSignalConnected(true);
}

void KqRadioButton::SetButtonChecked(bool checked)
{
    // An unchanged value emits no toggled, so neither the latch nor the text is touched then.
    radioButton->setChecked(checked);
}

// UniqueConnection allows a repeated connect: SetChecked(true) connects inside OnCheckValue and
// again at its own end, yet one toggle runs the latch once.
void KqRadioButton::SetCheckSignalConnected(bool connected)
{
    if (connected)
        connect(radioButton, &QRadioButton::toggled, this, &KqRadioButton::OnCheckValue, Qt::UniqueConnection);
    else
        disconnect(radioButton, &QRadioButton::toggled, this, &KqRadioButton::OnCheckValue);
}

void KqRadioButton::EmitSubItemTriggered(bool value)
{
    Q_EMIT SubItemTriggered(value);
}

void KqRadioButton::UpdateText()
{
    radioButton->setText(radioButton->isChecked() ? QStringLiteral("On") : QStringLiteral("Off"));
}

void KqRadioButton::OnCheckValue()
{
    if (!radioButton->isChecked()) {
        // With the latch connected the switch's toggled(true) comes back here
        // and sets the text.
        radioButton->setChecked(true);
        return;
    }
    SetCheckSignalConnected(false);
    UpdateText();
    SetCheckSignalConnected(true);
}

void KqRadioButton::OnClick()
{
    if (radioButton->isChecked())
        return;
    SetCheckSignalConnected(false);
    radioButton->setChecked(true);
    SetCheckSignalConnected(true);
}

} // namespace Quilvane
