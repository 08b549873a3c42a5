/*
 * Takes two numbers, a weight and a thickness, in two line edits and moves them between the form
 * and the fabric's raw record. ResetPage binds rawData and empties the edits, EnterPage fills them
 * from the record and CommitPage writes them back, so the last two leave the values alone until a
 * reset has found a fabric. GetWeightAndThickness reads the edits rather than the record and so
 * also returns text not yet committed.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_FindDensity.h"

#include <memory>

#include <QEvent>
#include <QLineEdit>
#include <QSize>

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"
#include "KqWidget/KqDoubleValidator.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr int kTextKind = 8;
// Shared by the validator, the formatting of stored values and the key filter, so that all three
// work with the same number of decimals.
constexpr int kDecimals = 2;

} // namespace

PPEWizardPage_FindDensity::PPEWizardPage_FindDensity(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    // One arg() call replaces both %1 marks. The object names keep the background to these two
    // widgets instead of every child.
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));

    SetScaledText(labelGuide1, kTextKind, GuideHtml({QObject::tr("1. Turn on the scale.")}));
    SetScaledText(labelGuide2, kTextKind, GuideHtml({QObject::tr("2. Place all three swatches on the scale.")}));
    SetScaledText(labelGuide3, kTextKind, GuideHtml({QObject::tr("3. Enter the displayed weight in the Emulator.")}));
    SetScaledText(labelGuideR1, kTextKind, GuideHtml({QObject::tr("1. Loosen Clamp A")}));
    SetScaledText(labelGuideR2, kTextKind, GuideHtml({QObject::tr("2. Place one of the swatches into the gap.")}));
    SetScaledText(labelGuideR3, kTextKind, GuideHtml({QObject::tr("3. Push down on the Thickness Gauge lever B.")}));
    SetScaledText(labelGuideR4, kTextKind,
                  GuideHtml({QObject::tr("4. Enter the measured thickness in the Emulator.")}));
    SetScaledText(labelGuideR5, kTextKind, GuideHtml({QObject::tr("5. Click Next when complete.")}));

    lineEdits = {lineEditInputThickness_Density, lineEditInputMass_Density};
    // setValidator does not take ownership: the one validator shared by both edits belongs to the
    // page through its parent argument.
    auto* validator = new KqDoubleValidator(0.0, 1000.0, kDecimals, this);
    for (QLineEdit* edit : lineEdits) {
        edit->installEventFilter(this);
        edit->setValidator(validator);
    }
    InitStyle();
}

PPEWizardPage_FindDensity::~PPEWizardPage_FindDensity()
{
    // Drops only the pointers; the edits are deleted with the form's widgets.
    lineEdits.clear();
}

void PPEWizardPage_FindDensity::InitStyle()
{
    labelMass->setStyleSheet(QStringLiteral("color: #ffffff;"));
    labelThickness->setStyleSheet(QStringLiteral("color: #ffffff;"));
    SetScaledStyleSheet(labelTitle, QStringLiteral("font: 18px; color: #ffffff;"));
    SetScaledStyleSheet(labelTitle2, QStringLiteral("font: 18px; color: #ffffff;"));
    SetScaledPixmap(ScaleImg, QSize(260, 250), EmulatorPictureFolder() + "FabricEmulator_img_scale.svg");
    SetScaledPixmap(ThicknessImg, QSize(250, 250), EmulatorPictureFolder() + "FabricEmulator_img_step_0_5.svg");
}

void PPEWizardPage_FindDensity::ResetPage()
{
    // The wizard owns the fabric; only its record is kept, until the next
    // reset binds the next fabric's.
    const std::shared_ptr<Fabric> fabric = GetOwner() != nullptr ? GetOwner()->GetFabric() : nullptr;
    // Null without an owner or a fabric; EnterPage then fills nothing and CommitPage returns at
    // once. The local shared pointer ends with this method, so it does not keep the record alive.
    rawData = fabric ? fabric->GetRawData() : nullptr;
    for (QLineEdit* edit : lineEdits)
        edit->clear();
}

bool PPEWizardPage_FindDensity::IsPageComplete()
{
    // The thickness is asked for first, although the weight comes first on
    // the page.
    return RequireMeasurement(lineEditInputThickness_Density,
                              QObject::tr("Please enter the thickness of the fabric.")) &&
           RequireMeasurement(lineEditInputMass_Density, QObject::tr("Please enter the weight of the swatch."));
}

void PPEWizardPage_FindDensity::EnterPage()
{
    if (rawData != nullptr) {
        // A stored 0 is a value not entered: the edit keeps its text.
        if (rawData->fThicknessDensity != 0.0f)
            lineEditInputThickness_Density->setText(FormatMeasurementText(rawData->fThicknessDensity, kDecimals));
        // Each value is tested on its own: a record with thickness 0.35 and mass 0 fills the
        // thickness and leaves the weight empty after a reset.
        if (rawData->fMassDensity != 0.0f)
            lineEditInputMass_Density->setText(FormatMeasurementText(rawData->fMassDensity, kDecimals));
    }
    // Runs with or without a record.
    SelectMeasurementEdit(lineEditInputMass_Density);
}

void PPEWizardPage_FindDensity::CommitPage()
{
    if (rawData == nullptr)
        return;
    // The edits are read as double and narrowed to the record's float, so a stored value can
    // differ in its last digits from what GetWeightAndThickness returns.
    rawData->fThicknessDensity = static_cast<float>(ReadMeasurementText(lineEditInputThickness_Density->text()));
    rawData->fMassDensity = static_cast<float>(ReadMeasurementText(lineEditInputMass_Density->text()));
}

// The thickness comes out first, against the order in the method's name. Both are doubles, so
// swapped arguments would still compile.
void PPEWizardPage_FindDensity::GetWeightAndThickness(double& thickness, double& weight) const
{
    thickness = ReadMeasurementText(lineEditInputThickness_Density->text());
    weight = ReadMeasurementText(lineEditInputMass_Density->text());
}

bool PPEWizardPage_FindDensity::eventFilter(QObject* watched, QEvent* event)
{
    // The cast gives null for an object that is no line edit; the helper is then skipped and false
    // lets the event go on to its target.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    return edit != nullptr && FilterMeasurementEditEvent(edit, event, kDecimals);
}

} // namespace Quilvane
