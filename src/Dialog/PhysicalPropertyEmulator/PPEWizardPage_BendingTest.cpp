/*
 * Runs the bending test as two sub-pages, weft first and then warp, next to a fixed column of
 * instructions. The input panels sit in a stack whose current index decides which one
 * IsPageComplete, EnterPage and CommitPage act on, while ResetPage and GetBendingMeasurements deal
 * with both. Switching the sub-page neither stores nor loads anything, so the inputs must be
 * committed before a switch and the page entered after it.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_BendingTest.h"

#include <QLineEdit>
#include <QSize>

#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput_Warp.h"
#include "Dialog/PhysicalPropertyEmulator/PPEBendingTestInput_Weft.h"
#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/PhysicalPropertyEmulator/PPEWizardPage_BendingTest";
constexpr int kTextKind = 8;
// Expected size of inputs, checked by the asserts in IsPageComplete and EnterPage.
constexpr int kDirectionCount = 2;
// The step texts beside the pictures use the opening without a blank after
// the colon.
const QString kStepOpening = QStringLiteral("<html><body style=\" font-size:12px; font-color: #ffffff;\">");

} // namespace

PPEWizardPage_BendingTest::PPEWizardPage_BendingTest(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    // The selectors name the two widgets, so the background does not spread to their children. The
    // single argument fills both places marked %1.
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));

    SetScaledText(labelGuide1, kTextKind,
                  GuideHtml({QObject::tr("The Bending Test is performed twice: first for the weft swatch, then for "
                                         "the warp swatch.")}));
    // Wraps the sentences of one step in the opening above, so the step labels share one font
    // size.
    const auto step = [](const QStringList& sentences) { return GuideHtmlWithOpening(kStepOpening, sentences); };
    SetScaledText(GuideSub1_Text1, kTextKind,
                  step({QObject::tr("1. Slide open the 1-1 Ruler of the Bending Test device.")}));
    SetScaledText(
        GuideSub1_Text2, kTextKind,
        step({QObject::tr("2. Turn the 1-2 Clamp back, then place the end of the swatch under the roller.")}));
    SetScaledText(GuideSub1_Text3, kTextKind, step({QObject::tr("3. Pull down the 1-2 Clamp to affix the swatch.")}));
    SetScaledText(GuideSub2_Text1, kTextKind,
                  step({QObject::tr("4. Wind the 1-4 Control Lever clockwise, then stop when the fabric hits the "
                                    "ground.")}));
    SetScaledText(GuideSub3_Text1, kTextKind,
                  step({QObject::tr("5. Measure and enter this point of contact as the Contact Distance (A)."),
                        QObject::tr("If the edge of the swatch does not fall perpendicular to the ruler, record each "
                                    "end of the edge separately and use an average of the two.")}));
    SetScaledText(GuideSub3_Text2, kTextKind,
                  step({QObject::tr("6. Place the 1-1 Ruler beneath the swatch, then enter the measured length (B) in "
                                    "the Emulator.")}));
    SetScaledText(GuideSub3_Text3, kTextKind, step({QObject::tr("7. Click Next to continue.")}));

    InitStyle();
    CreateInputs();
}

PPEWizardPage_BendingTest::~PPEWizardPage_BendingTest()
{
    // Forgets the pointers without deleting the panels.
    inputs.clear();
}

void PPEWizardPage_BendingTest::InitStyle()
{
    SetScaledStyleSheet(labelButtonWeft, QStringLiteral("color: #ffffff; font:14px;"));
    SetScaledStyleSheet(labelButtonWarp, QStringLiteral("color: #ffffff; font:14px;"));
    SetScaledStyleSheet(TitleText, QStringLiteral("font: 18px; color: #ffffff;"));
    SetScaledStyleSheet(TitleType, QStringLiteral("font: 18px; color: #ffffff;"));
    SetScaledPixmap(GuideSub1_Img, QSize(240, 145), EmulatorPictureFolder() + "FabricEmulator_img_step_3_1x3.png");
    SetScaledPixmap(GuideSub1_Img_2, QSize(240, 140), EmulatorPictureFolder() + "FabricEmulator_img_step_3_2x3.png");
    SetScaledPixmap(GuideSub3_Img, QSize(240, 120), EmulatorPictureFolder() + "FabricEmulator_img_step_3_3x3.png");
}

// The order matters: ShowDirection and CurrentInput take index 0 for weft and 1 for warp, in the
// vector as well as in the stack.
void PPEWizardPage_BendingTest::CreateInputs()
{
    weftInput = new PPEBendingTestInput_Weft(this);
    warpInput = new PPEBendingTestInput_Warp(this);
    inputs = {weftInput, warpInput};
    for (PPEBendingTestInput* input : inputs)
        AddScaledWidget(input, stackedWidgetInput);
}

// Null when the stack is empty, where its index is -1, or when its index lies beyond the inputs.
// The callers treat null as nothing to do.
PPEBendingTestInput* PPEWizardPage_BendingTest::CurrentInput() const
{
    const int index = stackedWidgetInput->currentIndex();
    return index >= 0 && index < static_cast<int>(inputs.size()) ? inputs[static_cast<size_t>(index)] : nullptr;
}

// Marks the active direction in three places: the colours of the two labels, the title and the
// stack. Direction 1 highlights the warp label, dims the weft label and titles the page "  [Warp]
// " in the untranslated text.
void PPEWizardPage_BendingTest::ShowDirection(int direction)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString activeSheet = QStringLiteral("QLabel {color: %1;}").arg(theme->ppeActivateLabelTextColor);
    const QString inactiveSheet = QStringLiteral("QLabel {color: %1;}").arg(theme->ppeDeactivateLabelTextColor);
    QString name;
    if (direction == 0) {
        name = QObject::tr("Weft");
        labelButtonWeft->setStyleSheet(activeSheet);
        labelButtonWarp->setStyleSheet(inactiveSheet);
    } else if (direction == 1) {
        name = QObject::tr("Warp");
        labelButtonWarp->setStyleSheet(activeSheet);
        labelButtonWeft->setStyleSheet(inactiveSheet);
    }
    TitleType->setText(QStringLiteral("  [") + name + QStringLiteral("]  "));
    // An index outside the stack leaves the current panel in place.
    if (direction >= 0 && direction < stackedWidgetInput->count())
        stackedWidgetInput->setCurrentIndex(direction);
}

// Resets both panels and not just the visible one, so no value of the previous fabric waits on the
// warp sub-page. The page then starts again at weft.
void PPEWizardPage_BendingTest::ResetPage()
{
    for (PPEBendingTestInput* input : inputs)
        input->ResetInput();
    SetSubPageIndex(0);
}

// Judges the visible direction only; the warp inputs get their check when their own sub-page is
// current. Without a current panel the page counts as complete and does not block the wizard.
bool PPEWizardPage_BendingTest::IsPageComplete()
{
    kqAssert(inputs.size() == kDirectionCount, kSource, __LINE__);
    PPEBendingTestInput* input = CurrentInput();
    return input == nullptr || input->IsInputComplete();
}

// Loads the visible panel alone, so it has to be called again after each change of sub-page.
void PPEWizardPage_BendingTest::EnterPage()
{
    kqAssert(inputs.size() == kDirectionCount, kSource, __LINE__);
    if (PPEBendingTestInput* input = CurrentInput())
        input->LoadInput();
}

// Must run while the panel to be stored is still current; after a switch it would store the other
// direction instead.
void PPEWizardPage_BendingTest::CommitPage()
{
    if (PPEBendingTestInput* input = CurrentInput())
        input->CommitInput();
}

// Reads the edits of both panels whichever is visible, and not the values stored in the fabric. A
// field that is empty or holds no number gives 0, so the caller has to expect zeros.
void PPEWizardPage_BendingTest::GetBendingMeasurements(double& weftLength, double& weftContact, double& warpLength,
                                                       double& warpContact) const
{
    weftLength = ReadMeasurementText(weftInput->lineEditLength->text());
    weftContact = ReadMeasurementText(weftInput->lineEditContactDistance->text());
    warpLength = ReadMeasurementText(warpInput->lineEditLength->text());
    warpContact = ReadMeasurementText(warpInput->lineEditContactDistance->text());
}

// Changes the display only; EnterPage fills the panel that has become visible.
void PPEWizardPage_BendingTest::SetSubPageIndex(int index)
{
    ShowDirection(index);
}

int PPEWizardPage_BendingTest::GetSubPageIndex() const
{
    return stackedWidgetInput->currentIndex();
}

// Counted from the stack, so a further panel there adds a step to the wizard. ShowDirection and
// kDirectionCount would have to be extended along with it.
int PPEWizardPage_BendingTest::GetSubPageCount() const
{
    return stackedWidgetInput->count();
}

} // namespace Quilvane
