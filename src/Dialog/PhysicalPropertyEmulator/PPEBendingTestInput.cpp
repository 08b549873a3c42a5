/*
 * Input panel for one direction of the bending test, with one edit for the contact distance and
 * one for the length. The object names given through SetEditNames decide which raw-data fields the
 * edits stand for, so they must be set before loading or committing. ResetInput binds the record
 * of the owner's current fabric and empties the edits, LoadInput fills them from it, and
 * CommitInput writes their text back. IsInputComplete is a separate check that CommitInput does
 * not make itself.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput.h"

#include <memory>

#include <QEvent>
#include <QLineEdit>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_BendingTest.h"
#include "KqWidget/KqDoubleValidator.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr int kDecimals = 2;

// The raw-data field an edit of either direction fills; null for any other
// name, so a panel never writes the other direction's fields.
float* FieldOfEdit(PhysicalProperty_RawData& rawData, const QString& objectName)
{
    // Both members of a pair are named contact distance, but the one ending in 1 takes the contact
    // distance and the one ending in 2 the length: lineEditInputLengthWarp_Bending maps to
    // fContactDIstanceWarp2.
    if (objectName == QLatin1String("lineEditInputContactDistanceWeft_Bending"))
        return &rawData.fContactDIstanceWeft1;
    if (objectName == QLatin1String("lineEditInputLengthWeft_Bending"))
        return &rawData.fContactDIstanceWeft2;
    if (objectName == QLatin1String("lineEditInputContactDistanceWarp_Bending"))
        return &rawData.fContactDIstanceWarp1;
    if (objectName == QLatin1String("lineEditInputLengthWarp_Bending"))
        return &rawData.fContactDIstanceWarp2;
    return nullptr;
}

} // namespace

PPEBendingTestInput::PPEBendingTestInput(PPEWizardPage_BendingTest* bendingPage)
    : QWidget(nullptr)
    , KqResizingWidgetInterface(this)
    , page(bendingPage)
{
    setupUi(this);
    // Reset, load and commit loop over this list, so an edit left out of it takes no part in them.
    lineEdits = {lineEditContactDistance, lineEditLength};
    auto* validator = new KqDoubleValidator(0.0, 1000.0, kDecimals, this);
    for (QLineEdit* edit : lineEdits) {
        edit->setValidator(validator);
        edit->installEventFilter(this);
    }
    const QString captionSheet =
        QStringLiteral("color: #ffffff; font: %1;").arg(ColorAndStyleSheet::GetInstance()->fontSizePx);
    SetScaledStyleSheet(label, captionSheet);
    SetScaledStyleSheet(label_2, captionSheet);
}

PPEBendingTestInput::~PPEBendingTestInput()
{
    lineEdits.clear();
}

void PPEBendingTestInput::SetPictures(const QString& contactDistancePath, const QString& lengthPath)
{
    widgetImage1->SetBackgroundImagePath(contactDistancePath);
    widgetImage2->SetBackgroundImagePath(lengthPath);
}

void PPEBendingTestInput::SetEditNames(const QString& contactDistanceName, const QString& lengthName)
{
    // FieldOfEdit compares these names exactly; an edit with another name is silently skipped by
    // load and commit.
    lineEditContactDistance->setObjectName(contactDistanceName);
    lineEditLength->setObjectName(lengthName);
}

void PPEBendingTestInput::ResetInput()
{
    // The wizard owns the fabric; only its record is kept, until the next
    // reset binds the next fabric's.
    PPEMainWidget* owner = page != nullptr ? page->GetOwner() : nullptr;
    const std::shared_ptr<Fabric> fabric = owner != nullptr ? owner->GetFabric() : nullptr;
    // Without a page, owner or fabric the record is null, and LoadInput and CommitInput then
    // transfer nothing.
    rawData = fabric ? fabric->GetRawData() : nullptr;
    // LoadInput leaves an edit alone when the stored value is 0, so text from the previous fabric
    // would stay if it were not cleared here.
    for (QLineEdit* edit : lineEdits)
        edit->clear();
}

bool PPEBendingTestInput::IsInputComplete()
{
    // The length is checked only once the contact distance has passed.
    return RequireMeasurement(lineEditContactDistance, QObject::tr("Please enter the contact distance value A.")) &&
           RequireMeasurement(lineEditLength, QObject::tr("Please enter the length value B."));
}

void PPEBendingTestInput::CommitInput()
{
    if (rawData == nullptr)
        return;
    for (QLineEdit* edit : lineEdits) {
        if (float* field = FieldOfEdit(*rawData, edit->objectName()))
            *field = static_cast<float>(ReadMeasurementText(edit->text()));
    }
}

void PPEBendingTestInput::LoadInput()
{
    if (rawData != nullptr) {
        for (QLineEdit* edit : lineEdits) {
            const float* field = FieldOfEdit(*rawData, edit->objectName());
            // A stored 0 is a value not entered: the edit keeps its text.
            if (field != nullptr && *field != 0.0f)
                edit->setText(FormatMeasurementText(*field, kDecimals));
        }
    }
    // This runs without a record too, so the first edit is selected either way.
    SelectMeasurementEdit(lineEditContactDistance);
}

bool PPEBendingTestInput::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // False lets the event go on to the watched object, as for anything that is not a line edit.
    return edit != nullptr && FilterMeasurementEditEvent(edit, event, kDecimals);
}

} // namespace Quilvane
