/*
 * Builds the guide texts and one input widget for each of three directions, then passes the
 * wizard's page calls on to those inputs. The current index of stackedWidgetInput is the shared
 * state: ShowDirection sets it and CurrentInput uses it to pick from inputs, so both must keep the
 * same order. Checking, loading and committing touch only the direction shown, while ResetPage and
 * GetStretchMeasurements go through all of them.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_StretchTest.h"

#include <QSize>

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Bias.h"
#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Warp.h"
#include "Dialog/PhysicalPropertyEmulator/PPEStretchTestInput_Weft.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/PhysicalPropertyEmulator/PPEWizardPage_StretchTest";
constexpr int kTextKind = 8;
// Bounds the label and name arrays in ShowDirection and is asserted against the inputs. Another
// direction needs an entry in each of them as well as a new count here.
constexpr size_t kDirectionCount = 3;

} // namespace

PPEWizardPage_StretchTest::PPEWizardPage_StretchTest(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));

    // Turns a list of sentences into guide markup at 12 pixels unless told otherwise; the
    // introduction below asks for 14.
    const auto guide = [this](QObject* target, const QStringList& sentences, int pixelSize = 12) {
        SetScaledText(target, kTextKind, GuideHtml(sentences, pixelSize));
    };
    guide(labelGuide1,
          {QObject::tr("The stretch test will allow you to measure the stretchability and threshold at which a fabric "
                       "will no longer stretch. To do this you will explore the relationship between length of stretch "
                       "and force applied to the fabric, then record and input your findings into the Emulator Mode of "
                       "Norrat. The reading from the Length Ruler and Digital Force Gauge combined will be one set of "
                       "measurements. You will need a minimum of 3 sets and a maximum of 5 sets for each swatch.  When "
                       "testing, you will need to determine, which unit of length will be your constant.")},
          14);
    guide(labelGuide2, {QObject::tr("1. Wind the Control Lever until the needle aligns with 0 on the Length Ruler."),
                        QObject::tr("Do not reset the Control Lever or Digital Force Gauge until the test has been "
                                    "fully completed.")});
    guide(labelGuide3, {QObject::tr("2. Loosen the Clamps at each end of the Fabric Bed.")});
    guide(labelGuide4,
          {QObject::tr("3. Insert both ends of the swatch between the Jig openings, aligning the 10mm line marks.")});
    guide(labelGuide5, {QObject::tr("4. Tighten the Clamps at each end to secure the swatch ends.")});
    guide(labelGuide6, {QObject::tr("5. Turn on the Digital Force Gauge.")});
    guide(labelGuide7, {QObject::tr("6. Determine Length constant:")});
    guide(labelGuide8,
          {QObject::tr("High Stretch Fabric: Turn the Control Lever until the Digital Force Gauge reads .010. If the "
                       "needle along the Ruler is past 1mm you will use this first established Length value as the "
                       "first reading, then increase the length value by 10mm  at a time for the remaining sets of "
                       "this test.")});
    guide(
        labelGuide9,
        {QObject::tr("Low Stretch Fabrics: Turn the Control Lever until the Digital Force Gauge reads .010. If the "
                     "needle along the Ruler is at 1mm or less, stretch the fabric to 1mm and use the resulting Force "
                     "value for the first round of the test. Then, increase the Length value by 1mm for the rest of "
                     "the four rounds. *If the fabric cannot be stretched for all five rounds, only perform three "
                     "rounds.")});
    guide(labelGuide10,
          {QObject::tr("7. Steadily increase the Length Value by the appropriate amount as determined by Step 6 to "
                       "complete your 3 to 5 sets of measurements. Enter each set (Length Value and its resulting "
                       "Digital Force Gauge value) in the L and F boxes. Do not reset the Control Lever or Digital "
                       "Force Gauge until the test has been fully completed.")});
    guide(labelGuide11,
          {QObject::tr("8. Once the test has been completed for a swatch, reset the Control Lever so the needle aligns "
                       "with 0 on the Length Ruler. Then unscrew the clamp at each end and remove the swatch. If you "
                       "are finished testing you can turn the Digital Force Gauge off. In between each swatch test you "
                       "should turn the digital force gauge off and then back on after the needle has been returned to "
                       "the 0 mark.")});
    guide(labelGuide12, {QObject::tr("9. Click Next to Continue.")});

    InitStyle();
    // Needs the stack that setupUi created.
    CreateInputs();
}

PPEWizardPage_StretchTest::~PPEWizardPage_StretchTest()
{
    // Only the pointers go; the inputs were created with a parent, and Qt's widget tree deletes
    // them.
    inputs.clear();
}

void PPEWizardPage_StretchTest::InitStyle()
{
    SetScaledStyleSheet(TitleText, QStringLiteral("font: 18px; color: #ffffff;"));
    SetScaledStyleSheet(TitleType, QStringLiteral("font: 18px; color: #ffffff;"));
    for (QLabel* direction : {labelButtonWeft, labelButtonWarp, labelButtonBias})
        SetScaledStyleSheet(direction, QStringLiteral("font: 14px; color: #ffffff"));
    SetScaledPixmap(GuideSub_Img, QSize(360, 156), EmulatorPictureFolder() + "FabricEmulator_img_detailview.svg");
}

void PPEWizardPage_StretchTest::CreateInputs()
{
    // The order is the direction index used throughout the page: 0 weft, 1 warp, 2 bias. Changing
    // it here alone would show one direction's input under another's title.
    inputs = {new PPEStretchTestInput_Weft(this), new PPEStretchTestInput_Warp(this),
              new PPEStretchTestInput_Bias(this)};
    // Added in vector order, because CurrentInput uses the stack's index directly as an index into
    // the vector.
    for (PPEStretchTestInput* input : inputs)
        AddScaledWidget(input, stackedWidgetInput);
}

PPEStretchTestInput* PPEWizardPage_StretchTest::CurrentInput() const
{
    const int index = stackedWidgetInput->currentIndex();
    // An empty stack reports -1, which the cast to size_t would turn into a huge index; the range
    // test comes first and gives null instead.
    return index >= 0 && index < static_cast<int>(inputs.size()) ? inputs[static_cast<size_t>(index)] : nullptr;
}

void PPEWizardPage_StretchTest::ShowDirection(int direction)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString activeSheet = QStringLiteral("QLabel {color: %1;}").arg(theme->ppeActivateLabelTextColor);
    const QString inactiveSheet = QStringLiteral("QLabel {color: %1;}").arg(theme->ppeDeactivateLabelTextColor);
    // Runs parallel to names below: both are indexed by direction.
    QLabel* const labels[] = {labelButtonWeft, labelButtonWarp, labelButtonBias};
    const QString names[] = {QObject::tr("Weft"), QObject::tr("Warp"), QObject::tr("Bias")};
    QString name;
    if (direction >= 0 && direction < static_cast<int>(kDirectionCount)) {
        name = names[direction];
        // Styles all the labels, not just the new one, so the direction lit before goes dark.
        for (int i = 0; i < static_cast<int>(kDirectionCount); ++i)
            labels[i]->setStyleSheet(i == direction ? activeSheet : inactiveSheet);
    }
    // Direction 1 gives "[Warp]" between its spaces. For an index such as 3 the name is still
    // empty here, and the labels and the shown input stay as they were.
    TitleType->setText(QStringLiteral("  [") + name + QStringLiteral("]  "));
    // Tested against the stack's own count, apart from the label check above.
    if (direction >= 0 && direction < stackedWidgetInput->count())
        stackedWidgetInput->setCurrentIndex(direction);
}

void PPEWizardPage_StretchTest::ResetPage()
{
    for (PPEStretchTestInput* input : inputs)
        input->ResetInput();
    // Goes through ShowDirection, so the labels, the title and the stack return to weft together.
    SetSubPageIndex(0);
}

bool PPEWizardPage_StretchTest::IsPageComplete()
{
    kqAssert(inputs.size() == kDirectionCount, kSource, __LINE__);
    PPEStretchTestInput* input = CurrentInput();
    // Judges the shown direction only, so a true result says nothing about the other two. With no
    // current input there is nothing to ask for, and the page counts as complete.
    return input == nullptr || input->IsInputComplete();
}

void PPEWizardPage_StretchTest::EnterPage()
{
    kqAssert(inputs.size() == kDirectionCount, kSource, __LINE__);
    // Loads the shown direction only; the others keep what their edits hold.
    if (PPEStretchTestInput* input = CurrentInput())
        input->LoadInput();
}

void PPEWizardPage_StretchTest::CommitPage()
{
    if (PPEStretchTestInput* input = CurrentInput())
        input->CommitInput();
}

// Appends to the caller's vector without clearing it: an empty vector ends with weft at 0, warp at
// 1 and bias at 2. A direction without measurements still adds its map, which keeps these
// positions fixed. A map holds one entry per key, so two sets with the same force cannot both
// remain.
void PPEWizardPage_StretchTest::GetStretchMeasurements(std::vector<std::map<float, float>>& forceToLength) const
{
    for (const PPEStretchTestInput* input : inputs) {
        std::map<float, float> measurements;
        input->GetMeasurements(measurements);
        // The map is made anew in each round, so it can be moved out instead of copied.
        forceToLength.push_back(std::move(measurements));
    }
}

// Switching neither stores the old input nor loads the new one. CommitPage and EnterPage act on
// the shown input, so a commit belongs before the switch and an entry after it.
void PPEWizardPage_StretchTest::SetSubPageIndex(int index)
{
    ShowDirection(index);
}

int PPEWizardPage_StretchTest::GetSubPageIndex() const
{
    return stackedWidgetInput->currentIndex();
}

int PPEWizardPage_StretchTest::GetSubPageCount() const
{
    return stackedWidgetInput->count();
}

} // namespace Quilvane
