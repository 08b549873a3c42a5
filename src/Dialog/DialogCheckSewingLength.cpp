#include "Dialog/DialogCheckSewingLength.h"

#include <QSettings>

#include "Dialog/ParameterFields.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Sewing/SewingLengthCheck.h"
#include "ui_DialogCheckSewingLength.h"

namespace Quilvane {

namespace {

const QString kSettingsGroup = QStringLiteral("CheckSewingLength");
const QString kCheckLengthKey = QStringLiteral("CheckLengthDifference");
const QString kCheckRatioKey = QStringLiteral("CheckRatioDifference");
const QString kLengthKey = QStringLiteral("LengthDifference");
const QString kRatioKey = QStringLiteral("RatioDifference");
constexpr float kDefaultLength = 5.0f;
constexpr float kDefaultRatio = 0.1f;

QSettings* OpenSettings()
{
    const ProgramVersion* version = ProgramVersion::GetInstance();
    auto* settings = new QSettings(version != nullptr ? version->GetText() : QString(), QStringLiteral("preference"));
    settings->beginGroup(kSettingsGroup);
    return settings;
}

float ReadNumber(const QSettings& settings, const QString& key, float fallback)
{
    bool ok = false;
    const float value = settings.value(key).toFloat(&ok);
    return ok ? value : fallback;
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
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ReadSettings();
    ui->doubleSpinBoxLengthDifference->setFocus(Qt::OtherFocusReason);
    ui->doubleSpinBoxLengthDifference->selectAll();
    InstallFilterOnChildFrames();
}

DialogCheckSewingLength::~DialogCheckSewingLength()
{
    WriteSettings();
}

void DialogCheckSewingLength::ReadSettings()
{
    std::unique_ptr<QSettings> settings(OpenSettings());
    SewingLengthCheck& check = SewingLengthCheck::Current();
    if (settings->contains(kCheckLengthKey))
        check.checkLengthDifference = settings->value(kCheckLengthKey).toBool();
    if (settings->contains(kCheckRatioKey))
        check.checkRatioDifference = settings->value(kCheckRatioKey).toBool();
    if (settings->contains(kLengthKey))
        check.lengthDifference = ReadNumber(*settings, kLengthKey, kDefaultLength);
    if (settings->contains(kRatioKey))
        check.ratioDifference = ReadNumber(*settings, kRatioKey, kDefaultRatio);
}

void DialogCheckSewingLength::WriteSettings()
{
    std::unique_ptr<QSettings> settings(OpenSettings());
    const SewingLengthCheck& check = SewingLengthCheck::Current();
    settings->setValue(kCheckLengthKey, check.checkLengthDifference);
    settings->setValue(kCheckRatioKey, check.checkRatioDifference);
    settings->setValue(kLengthKey, static_cast<double>(check.lengthDifference));
    settings->setValue(kRatioKey, static_cast<double>(check.ratioDifference));
}

void DialogCheckSewingLength::ConnectSignals()
{
    connect(ui->checkBoxLengthDifference, &QCheckBox::toggled, this, &DialogCheckSewingLength::OnCheckLengthDifference,
            Qt::UniqueConnection);
    connect(ui->checkBoxRatioDifference, &QCheckBox::toggled, this, &DialogCheckSewingLength::OnCheckRatioDifference,
            Qt::UniqueConnection);
    connect(ui->doubleSpinBoxLengthDifference, &QDoubleSpinBox::valueChanged, this,
            &DialogCheckSewingLength::OnChangeLengthDifference, Qt::UniqueConnection);
    connect(ui->doubleSpinBoxRatioDifference, &QDoubleSpinBox::valueChanged, this,
            &DialogCheckSewingLength::OnChangeRatioDifference, Qt::UniqueConnection);
}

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
    DisconnectSignals();
    const Library* library = GetContext().library;
    const SewingLengthCheck& check = SewingLengthCheck::Current();
    ui->labelLengthDifferenceUnit->setText(library != nullptr ? library->GetUnitName() : QStringLiteral("mm"));
    ui->checkBoxLengthDifference->setChecked(check.checkLengthDifference);
    ui->checkBoxRatioDifference->setChecked(check.checkRatioDifference);
    ui->doubleSpinBoxLengthDifference->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    ui->doubleSpinBoxLengthDifference->setValue(ParameterFields::ToDisplay(library, check.lengthDifference));
    ui->doubleSpinBoxRatioDifference->setValue(static_cast<double>(check.ratioDifference) * 100.0);
    ConnectSignals();
}

void DialogCheckSewingLength::showEvent(QShowEvent* event)
{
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
    SewingLengthCheck::Current().checkLengthDifference = on;
    Redraw();
}

void DialogCheckSewingLength::OnCheckRatioDifference(bool on)
{
    SewingLengthCheck::Current().checkRatioDifference = on;
    Redraw();
}

void DialogCheckSewingLength::OnChangeLengthDifference(double value)
{
    SewingLengthCheck::Current().lengthDifference =
        static_cast<float>(ParameterFields::FromDisplay(GetContext().library, value));
    Redraw();
}

void DialogCheckSewingLength::OnChangeRatioDifference(double value)
{
    SewingLengthCheck::Current().ratioDifference = static_cast<float>(value / 100.0);
    Redraw();
}

} // namespace Quilvane
