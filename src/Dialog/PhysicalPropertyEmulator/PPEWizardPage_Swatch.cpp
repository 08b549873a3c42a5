/*
 * Guides the user through cutting the swatches and offers two sizes, keeping the chosen one as a
 * length in the fabric's raw data. ResetPage binds that record and refills the combo box,
 * EnterPage turns the stored length into a selection, and CommitPage turns the selection back into
 * a length. A change of selection reaches OnIndexChangedRectangle, which rewrites the sizes
 * written on the swatch pictures. ResetPage has to run before EnterPage and CommitPage, since
 * until then there is no record for them to read or write.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Swatch.h"

#include <memory>

#include <QEvent>
#include <QLabel>
#include <QSize>

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr int kTextKind = 8;
// The stored length is the cut length less the 20 mm the clamps hold.
constexpr float kLongSwatchLength = 200.0f;
constexpr float kShortSwatchLength = 100.0f;
const QString kWidthText = QStringLiteral("30.00mm");

} // namespace

PPEWizardPage_Swatch::PPEWizardPage_Swatch(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    // One arg call fills both markers, because QString::arg replaces each occurrence of the
    // lowest-numbered one.
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));

    SetScaledText(labelGuide1, kTextKind, GuideHtml({QObject::tr("1. Confirm the grainline of the fabric.")}));
    SetScaledText(labelGuide2, kTextKind,
                  GuideHtml({QObject::tr("2. Prepare a total of three swatches with the provided stencil.")}));
    SetScaledText(labelGuideDot, kTextKind,
                  GuideHtml({QObject::tr("Each swatch will represent a different grain, cut in the (1) weft, (2) "
                                         "warp, and (3) bias directions, measuring 220mm x 30mm in size."),
                             QObject::tr("These will be used to measure the weight, bending, and stretch properties "
                                         "of the fabric.")}));
    SetScaledText(labelGuideNote, kTextKind,
                  GuideHtml({QObject::tr("Even out any wrinkles by gently ironing the fabric, but do not use any "
                                         "steam.")},
                            11));
    SetScaledText(labelGuideNote2, kTextKind,
                  GuideHtml({QObject::tr("If enough fabric is unavailable, cut 120mm x 30mm swatches, then adjust "
                                         "the swatch width and height field in the Emulator."),
                             QObject::tr("Please note this will reduce the accuracy of the results.")},
                            11));
    SetScaledText(labelGuide3, kTextKind,
                  GuideHtml({QObject::tr("3. Cut the swatches along the drawn guidelines, being as precise as "
                                         "possible for accurate measurements.")}));
    SetScaledText(labelGuide4, kTextKind, GuideHtml({QObject::tr("4. Click Next to continue.")}));
    SetScaledText(labelInputNote, kTextKind,
                  GuideHtml({QObject::tr("All units are measured in millimeters for accuracy.")}));

    // The form calls the long side "Width" and the 30 mm side "Height", hence the crossed names.
    // Both lists must be filled before the two calls below, which walk them.
    lengthLabels = {labelWeftWidth, labelWarpWidth, labelBiasWidth};
    widthLabels = {labelWeftHeight, labelWarpHeight, labelBiasHeight};
    OnIndexChangedRectangle(0);
    InitStyle();

    comboBoxSwatchSize->installEventFilter(this);
    connect(comboBoxSwatchSize, &QComboBox::currentIndexChanged, this, &PPEWizardPage_Swatch::OnIndexChangedRectangle);
}

PPEWizardPage_Swatch::~PPEWizardPage_Swatch()
{
    // Only the pointers go; the labels belong to the widget tree and are deleted with it.
    lengthLabels.clear();
    widthLabels.clear();
}

void PPEWizardPage_Swatch::InitStyle()
{
    SetScaledStyleSheet(labelTitle, QStringLiteral("font: 18px; color: #ffffff;"));
    for (QLabel* label : {WeftText, WarpText, BiasText, labelRectangleWidthHeight})
        SetScaledStyleSheet(label, QStringLiteral("font: 12px; color: #ffffff; background: transparent;"));
    for (QLabel* label : {labelGuideNoteImage, labelGuideNoteImage2, NoteImage})
        SetScaledPixmap(label, QSize(32, 13), EmulatorPictureFolder() + "FabricEmulator_img_note.svg");
    WeftSwatch->SetBackgroundImagePath(EmulatorPictureFolder() + "FabricEmulator_img_swatch_02weft.svg");
    WarpSwatch->SetBackgroundImagePath(EmulatorPictureFolder() + "FabricEmulator_img_swatch_03warp.svg");
    BiasSwatch->SetBackgroundImagePath(EmulatorPictureFolder() + "FabricEmulator_img_swatch_04bias.svg");
    // Registered with their places on the pictures, so that a scale change
    // keeps them there.
    for (const std::vector<QLabel*>* labels : {&lengthLabels, &widthLabels}) {
        for (QLabel* label : *labels) {
            SetScaledStyleSheet(label, QStringLiteral("font: 11px; color: #ffffff;"));
            SetScaledGeometry(label, label->geometry());
        }
    }
}

void PPEWizardPage_Swatch::ResetPage()
{
    // The shared pointer ends with this method, so rawData stays valid only as long as the wizard
    // itself keeps the fabric.
    const std::shared_ptr<Fabric> fabric = GetOwner() != nullptr ? GetOwner()->GetFabric() : nullptr;
    rawData = fabric ? fabric->GetRawData() : nullptr;
    // Clearing a filled box emits index -1, which OnIndexChangedRectangle ignores, so the old
    // sizes stay on the labels until the first entry is added.
    comboBoxSwatchSize->clear();
    // The first entry selects itself and so writes the labels.
    comboBoxSwatchSize->addItem(QIcon(), QStringLiteral("220.00 x 30.00"), QVariant());
    comboBoxSwatchSize->addItem(QIcon(), QStringLiteral("120.00 x 30.00"), QVariant());
    for (int i = 0; i < comboBoxSwatchSize->count(); ++i)
        comboBoxSwatchSize->setItemData(i, static_cast<int>(Qt::AlignCenter), Qt::TextAlignmentRole);
}

bool PPEWizardPage_Swatch::IsPageComplete()
{
    return true;
}

void PPEWizardPage_Swatch::EnterPage()
{
    // Only the two sizes the page offers select an entry; anything else a
    // file brought keeps the shown choice, which Next then stores.
    if (rawData != nullptr) {
        // Exact comparison works here: 200 and 100 have exact float values, and CommitPage stores
        // the same constants. A stored 150 matches neither and leaves the selection as it is.
        if (rawData->fRectangleSampleSizeWidth == kLongSwatchLength)
            comboBoxSwatchSize->setCurrentIndex(0);
        else if (rawData->fRectangleSampleSizeWidth == kShortSwatchLength)
            comboBoxSwatchSize->setCurrentIndex(1);
    }
    comboBoxSwatchSize->setFocus(Qt::OtherFocusReason);
}

void PPEWizardPage_Swatch::CommitPage()
{
    // The record is null when there was no owner or no fabric at the last reset.
    if (rawData == nullptr)
        return;
    // An empty box has index -1, which matches neither branch and leaves the stored length alone.
    if (comboBoxSwatchSize->currentIndex() == 0)
        rawData->fRectangleSampleSizeWidth = kLongSwatchLength;
    else if (comboBoxSwatchSize->currentIndex() == 1)
        rawData->fRectangleSampleSizeWidth = kShortSwatchLength;
}

// Reads the box and not the record, so a choice counts before CommitPage has stored it: "120.00 x
// 30.00" gives 100. With no entry selected the argument is left untouched, so the caller must
// initialise it.
void PPEWizardPage_Swatch::GetSwatchLength(double& millimetres) const
{
    if (comboBoxSwatchSize->currentIndex() == 0)
        millimetres = kLongSwatchLength;
    else if (comboBoxSwatchSize->currentIndex() == 1)
        millimetres = kShortSwatchLength;
}

void PPEWizardPage_Swatch::OnIndexChangedSquare(int /*index*/) {}

void PPEWizardPage_Swatch::OnIndexChangedRectangle(int index)
{
    // The labels show the cut length, 20 mm more than the value stored for the same index: index 1
    // writes 120.00mm here, while CommitPage stores 100.
    QString lengthText;
    if (index == 0)
        lengthText = QStringLiteral("220.00mm");
    else if (index == 1)
        lengthText = QStringLiteral("120.00mm");
    else
        return;
    for (QLabel* label : lengthLabels)
        label->setText(lengthText);
    for (QLabel* label : widthLabels)
        label->setText(kWidthText);
}

bool PPEWizardPage_Swatch::eventFilter(QObject* watched, QEvent* event)
{
    return PPEWizardPage::eventFilter(watched, event);
}

} // namespace Quilvane
