/*
 * Carries four check values between the settings store, the Library of the dialog's context and
 * the form's controls. The constructor loads the stored values into the Library and the destructor
 * stores them back, so in between the Library holds the live values and the controls only mirror
 * them. Showing the dialog refills the controls with their signals disconnected and then connects
 * them, so edits reach the slots only after a first showing. Each slot writes one value to the
 * Library and has its views redrawn.
 */
#include "Dialog/DialogCheckSewingLength.h"

#include <cmath>
#include <memory>

#include <QSettings>

#include "Dialog/ParameterFields.h"
#include "KqWidget/TitleBar.h"
#include "Source/Ingredient/Library/Library.h"
#include "ui_DialogCheckSewingLength.h"

namespace Quilvane {

namespace {

const QString kSettingsGroup = QStringLiteral("CheckSewingLength");
const QString kCheckLengthKey = QStringLiteral("CheckLengthDifference");
const QString kCheckRatioKey = QStringLiteral("CheckRatioDifference");
const QString kLengthKey = QStringLiteral("LengthDifference");
const QString kRatioKey = QStringLiteral("RatioDifference");
constexpr float kDefaultLength = 5.0f;
// A fraction, not a percentage: 0.1 stands in the ratio field as 10.
constexpr float kDefaultRatio = 0.1f;

// The check's group of the program's settings store.
std::unique_ptr<QSettings> OpenSettings()
{
    // The two groups nest, so a key ends up under preference/CheckSewingLength. They stay open for
    // as long as the returned object lives.
    auto settings = std::make_unique<QSettings>();
    settings->beginGroup(QStringLiteral("preference"));
    settings->beginGroup(kSettingsGroup);
    return settings;
}

float ReadNumber(const QSettings& settings, const QString& key, float fallback)
{
    bool ok = false;
    // A conversion can succeed and still give infinity or NaN, so finiteness is tested apart from
    // ok.
    const float value = settings.value(key).toFloat(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

} // namespace

DialogCheckSewingLength::DialogCheckSewingLength(const DialogContext& context, QWidget* parent)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DialogCheckSewingLength>())
{
    ui->setupUi(this);
    TitleBar* bar = BuildFrame(windowTitle(), 1, false, true);
    bar->SetFixedWidths(5, 5, 15, 20);
    bar->SetMinimumWindowSize(bar->sizeHint().width(), 0);
    bar->SetMaximumWindowSize(width(), height());
    // Holds the window at its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Fills the Library only; the controls get their values when the dialog is shown.
    ReadSettings();
    ui->doubleSpinBoxLengthDifference->setFocus(Qt::OtherFocusReason);
    ui->doubleSpinBoxLengthDifference->selectAll();
    InstallFilterOnChildFrames();
}

// Defined here because the header only declares the form type, and unique_ptr needs it complete to
// delete it. The Library is read once more, so it has to outlive the dialog.
DialogCheckSewingLength::~DialogCheckSewingLength()
{
    WriteSettings();
}

void DialogCheckSewingLength::ReadSettings()
{
    Library* library = GetContext().library;
    if (library == nullptr)
        return;
    std::unique_ptr<QSettings> settings = OpenSettings();
    if (settings->contains(kCheckLengthKey))
        library->SetSewingLengthChecked(settings->value(kCheckLengthKey).toBool());
    if (settings->contains(kCheckRatioKey))
        library->SetSewingRatioChecked(settings->value(kCheckRatioKey).toBool());
    if (settings->contains(kLengthKey))
        library->SetSewingLengthTolerance(ReadNumber(*settings, kLengthKey, kDefaultLength));
    if (settings->contains(kRatioKey))
        library->SetSewingRatioTolerance(ReadNumber(*settings, kRatioKey, kDefaultRatio));
}

void DialogCheckSewingLength::WriteSettings()
{
    const Library* library = GetContext().library;
    if (library == nullptr)
        return;
    std::unique_ptr<QSettings> settings = OpenSettings();
    settings->setValue(kCheckLengthKey, library->IsSewingLengthChecked());
    settings->setValue(kCheckRatioKey, library->IsSewingRatioChecked());
    // Stored as the Library holds it, not as displayed, so a later change of the display unit does
    // not alter its meaning.
    settings->setValue(kLengthKey, static_cast<double>(library->GetSewingLengthTolerance()));
    settings->setValue(kRatioKey, static_cast<double>(library->GetSewingRatioTolerance()));
}

void DialogCheckSewingLength::ConnectSignals()
{
    // UniqueConnection keeps a repeated call from connecting a slot twice, which would run it
    // twice for one change.
    connect(ui->checkBoxLengthDifference, &QCheckBox::toggled, this, &DialogCheckSewingLength::OnCheckLengthDifference,
            Qt::UniqueConnection);
    connect(ui->checkBoxRatioDifference, &QCheckBox::toggled, this, &DialogCheckSewingLength::OnCheckRatioDifference,
            Qt::UniqueConnection);
    connect(ui->doubleSpinBoxLengthDifference, &QDoubleSpinBox::valueChanged, this,
            &DialogCheckSewingLength::OnChangeLengthDifference, Qt::UniqueConnection);
    connect(ui->doubleSpinBoxRatioDifference, &QDoubleSpinBox::valueChanged, this,
            &DialogCheckSewingLength::OnChangeRatioDifference, Qt::UniqueConnection);
}

// Has to mirror ConnectSignals: a control connected there but left out here would write back to
// the Library while UpdateControls fills it.
void DialogCheckSewingLength::DisconnectSignals()
{
    disconnect(ui->checkBoxLengthDifference, &QCheckBox::toggled, this,
               &DialogCheckSewingLength::OnCheckLengthDifference);
    disconnect(ui->checkBoxRatioDifference, &QCheckBox::toggled, this,
               &DialogCheckSewingLength::OnCheckRatioDifference);
    disconnect(ui->doubleSpinBoxLengthDifference, &QDoubleSpinBox::valueChanged, this,
               &DialogCheckSewingLength::OnChangeLengthDifference);
    disconnect(ui->doubleSpinBoxRatioDifference, &QDoubleSpinBox::valueChanged, this,
               &DialogCheckSewingLength::OnChangeRatioDifference);
}

void DialogCheckSewingLength::UpdateControls()
{
    // setChecked and setValue emit their signals when the value changes. Left connected, the slots
    // would store the field's rounded value in the Library and redraw for each control.
    DisconnectSignals();
    const Library* library = GetContext().library;
    if (library != nullptr) {
        ui->labelLengthDifferenceUnit->setText(library->GetUnitName());
        ui->checkBoxLengthDifference->setChecked(library->IsSewingLengthChecked());
        ui->checkBoxRatioDifference->setChecked(library->IsSewingRatioChecked());
        // The decimals go before the value because the spin box rounds what it is given to its
        // current decimals: 0.125 set at one decimal would be cut before a third became available.
        ui->doubleSpinBoxLengthDifference->setDecimals(library->GetUnitDecimals());
        ui->doubleSpinBoxLengthDifference->setValue(
            ParameterFields::ToDisplay(library, library->GetSewingLengthTolerance()));
        ui->doubleSpinBoxRatioDifference->setValue(static_cast<double>(library->GetSewingRatioTolerance()) * 100.0);
    }
    // Connected even without a Library, which is why the slots test for one themselves.
    ConnectSignals();
}

void DialogCheckSewingLength::showEvent(QShowEvent* event)
{
    // Done at each showing, so values or a unit changed while the dialog was hidden are picked up.
    UpdateControls();
    KqDialog::showEvent(event);
}

void DialogCheckSewingLength::Redraw()
{
    if (Library* library = GetContext().library)
        library->RedrawViews();
}

void DialogCheckSewingLength::OnCheckLengthDifference(bool on)
{
    if (Library* library = GetContext().library)
        library->SetSewingLengthChecked(on);
    Redraw();
}

void DialogCheckSewingLength::OnCheckRatioDifference(bool on)
{
    if (Library* library = GetContext().library)
        library->SetSewingRatioChecked(on);
    Redraw();
}

void DialogCheckSewingLength::OnChangeLengthDifference(double value)
{
    // The field's value is in the display unit and is converted back before it is stored.
    if (Library* library = GetContext().library)
        library->SetSewingLengthTolerance(static_cast<float>(ParameterFields::FromDisplay(library, value)));
    Redraw();
}

void DialogCheckSewingLength::OnChangeRatioDifference(double value)
{
    // The inverse of the step in UpdateControls: 10 percent is stored as 0.1.
    if (Library* library = GetContext().library)
        library->SetSewingRatioTolerance(static_cast<float>(value / 100.0));
    Redraw();
}

} // namespace Quilvane
