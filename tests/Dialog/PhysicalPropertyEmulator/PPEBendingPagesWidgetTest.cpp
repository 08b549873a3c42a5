// The wizard's swatch, weight-and-thickness and bending pages inside a real
// wizard: what they store in the fabric's measured data, what they show
// again, the order of their complaints, and either decimal separator.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPagesFixture.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Types into the edits of three neighbouring wizard pages, moves with Next and Back or commits a
// page directly, and then compares the fabric's raw record, the messages and the page index. Text
// in an edit reaches the record only on a commit. Next checks the shown fields and refuses with
// one message at a time, while Back stores them unchecked. The bending page holds two sub-pages,
// weft at 0 and warp at 1, and Next and Back step through these before they leave the page. The
// constants must follow the wizard's own page order, since the tests expect Next and Back to lead
// from one to the other.
constexpr int kSwatchPage = 2;
constexpr int kDensityPage = 3;
constexpr int kBendingPage = 4;

using PPEBendingPagesTest = PPEWizardPagesFixture;

// --- Bending test input and page ----------------------------------------

TEST_F(PPEBendingPagesTest, BendingAsksForTheContactDistanceFirstThenTheLength)
{
    // Both fields start out empty, yet only the contact distance is complained about: the check
    // stops at the first missing value and puts the focus there.
    Arrive(kBendingPage);
    QLineEdit* contact = Edit(kBendingPage, "lineEditInputContactDistanceWeft_Bending");
    QLineEdit* length = Edit(kBendingPage, "lineEditInputLengthWeft_Bending");

    wizard->OnClickedNextButton();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please enter the contact distance value A.")});
    // The window's focusWidget() remembers which child was given the focus even while the window
    // is not active, whereas hasFocus() would need an active window.
    EXPECT_EQ(contact->window()->focusWidget(), contact);

    // A typed 0 becomes 0.00 on leaving and still counts as missing.
    TypeText(contact, QStringLiteral("0"));
    Leave(contact);
    EXPECT_EQ(contact->text(), QStringLiteral("0.00"));
    // Messages pile up until they are reset, and the comparison below expects the complete list.
    Messages().Reset();
    wizard->OnClickedNextButton();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please enter the contact distance value A.")});

    // The field is not left this time, so Next has to read the text as typed, not the tidied form.
    TypeText(contact, QStringLiteral("42"));
    Messages().Reset();
    wizard->OnClickedNextButton();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please enter the length value B.")});
    EXPECT_EQ(length->window()->focusWidget(), length);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kBendingPage);
    EXPECT_EQ(Page(kBendingPage)->GetSubPageIndex(), 0);
    // A refused Next stores nothing.
    EXPECT_EQ(Raw().fContactDIstanceWeft1, 0.0f);
}

TEST_F(PPEBendingPagesTest, NextWalksWeftThenWarpAndStoresOnlyTheShownDirection)
{
    Arrive(kBendingPage);
    PPEWizardPage* page = Page(kBendingPage);
    EXPECT_EQ(page->GetSubPageCount(), 2);
    // Marker values: if storing the weft also wrote the empty warp fields, these would turn to 0.
    Raw().fContactDIstanceWarp1 = 3.0f;
    Raw().fContactDIstanceWarp2 = 4.0f;

    // A comma is read as the decimal separator and shown back with a point.
    QLineEdit* weftContact = Edit(kBendingPage, "lineEditInputContactDistanceWeft_Bending");
    TypeText(weftContact, QStringLiteral("12,5"));
    Leave(weftContact);
    EXPECT_EQ(weftContact->text(), QStringLiteral("12.50"));
    // The comma is still in the field when Next reads it, so the commit has to accept it too, not
    // only the tidying on leave.
    TypeText(Edit(kBendingPage, "lineEditInputLengthWeft_Bending"), QStringLiteral("65,5"));
    wizard->OnClickedNextButton();

    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWeft1, 12.5f);
    // The member ending in 1 holds the contact distance A, the one ending in 2 the length B.
    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWeft2, 65.5f);
    EXPECT_EQ(Raw().fContactDIstanceWarp1, 3.0f);
    EXPECT_EQ(Raw().fContactDIstanceWarp2, 4.0f);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kBendingPage);
    // Next from the weft stays on the page and moves to the warp; only Next from the warp goes on
    // to the following page.
    EXPECT_EQ(page->GetSubPageIndex(), 1);
    EXPECT_EQ(Find<QLabel>(kBendingPage, "TitleType")->text(), QStringLiteral("  [Warp]  "));
    // Entering the warp direction shows what its fields held.
    EXPECT_EQ(Edit(kBendingPage, "lineEditInputContactDistanceWarp_Bending")->text(), QStringLiteral("3.00"));

    TypeText(Edit(kBendingPage, "lineEditInputContactDistanceWarp_Bending"), QStringLiteral("38"));
    TypeText(Edit(kBendingPage, "lineEditInputLengthWarp_Bending"), QStringLiteral("60"));
    wizard->OnClickedNextButton();
    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWarp1, 38.0f);
    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWarp2, 60.0f);
    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWeft1, 12.5f);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kBendingPage + 1);
}

TEST_F(PPEBendingPagesTest, BackStoresTheShownDirectionUncheckedAndShowsTheWeftAgain)
{
    Arrive(kBendingPage);
    TypeText(Edit(kBendingPage, "lineEditInputContactDistanceWeft_Bending"), QStringLiteral("7.5"));
    TypeText(Edit(kBendingPage, "lineEditInputLengthWeft_Bending"), QStringLiteral("20"));
    wizard->OnClickedNextButton();
    ASSERT_EQ(Page(kBendingPage)->GetSubPageIndex(), 1);

    // Written after the warp fields were filled, so the edit does not know this value. The 0 found
    // later can come only from the commit of the empty field.
    Raw().fContactDIstanceWarp2 = 9.0f;
    TypeText(Edit(kBendingPage, "lineEditInputContactDistanceWarp_Bending"), QStringLiteral("5"));
    Edit(kBendingPage, "lineEditInputLengthWarp_Bending")->clear();
    wizard->OnClickedBackButton();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWarp1, 5.0f);
    // An empty edit is stored as 0 over the earlier 9, without a message, because Back skips the
    // checks that Next makes.
    EXPECT_EQ(Raw().fContactDIstanceWarp2, 0.0f);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kBendingPage);
    EXPECT_EQ(Page(kBendingPage)->GetSubPageIndex(), 0);
    QLineEdit* weftContact = Edit(kBendingPage, "lineEditInputContactDistanceWeft_Bending");
    // Typed as 7.5 and never left, so the two decimals show that the field was filled again from
    // the record.
    EXPECT_EQ(weftContact->text(), QStringLiteral("7.50"));
    EXPECT_EQ(weftContact->window()->focusWidget(), weftContact);

    // From the first sub-page, Back leaves the bending page altogether.
    wizard->OnClickedBackButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kDensityPage);
}

TEST_F(PPEBendingPagesTest, BendingMeasurementsComeFromTheEditsInLengthContactOrder)
{
    TypeText(Edit(kBendingPage, "lineEditInputContactDistanceWeft_Bending"), QStringLiteral("42.00"));
    TypeText(Edit(kBendingPage, "lineEditInputLengthWeft_Bending"), QStringLiteral("65.50"));
    TypeText(Edit(kBendingPage, "lineEditInputContactDistanceWarp_Bending"), QStringLiteral("38,00"));
    TypeText(Edit(kBendingPage, "lineEditInputLengthWarp_Bending"), QStringLiteral("60"));
    // Starts from -1, so an output that was never written differs from one read as 0.
    double values[4] = {-1.0, -1.0, -1.0, -1.0};
    // The outputs are weft length, weft contact distance, warp length and warp contact distance.
    // The length comes before the contact distance, the reverse of the order in which the page
    // asks for them.
    Page(kBendingPage)->GetBendingMeasurements(values[0], values[1], values[2], values[3]);
    EXPECT_DOUBLE_EQ(values[0], 65.5);
    EXPECT_DOUBLE_EQ(values[1], 42.0);
    EXPECT_DOUBLE_EQ(values[2], 60.0);
    EXPECT_DOUBLE_EQ(values[3], 38.0);
    // Nothing reaches the record until the page commits.
    EXPECT_EQ(Raw().fContactDIstanceWeft1, 0.0f);
}

TEST_F(PPEBendingPagesTest, DirectionIndicatorsFollowTheSubPageAndIgnoreUnknownIndices)
{
    PPEWizardPage* page = Page(kBendingPage);
    auto* title = Find<QLabel>(kBendingPage, "TitleType");
    auto* weft = Find<QLabel>(kBendingPage, "labelButtonWeft");
    auto* warp = Find<QLabel>(kBendingPage, "labelButtonWarp");
    auto* stack = Find<QStackedWidget>(kBendingPage, "stackedWidgetInput");
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // Built from the theme's colours, so the test checks which label is highlighted and does not
    // depend on the colour values.
    const QString active = QStringLiteral("QLabel {color: %1;}").arg(theme->ppeActivateLabelTextColor);
    const QString inactive = QStringLiteral("QLabel {color: %1;}").arg(theme->ppeDeactivateLabelTextColor);

    EXPECT_EQ(title->text(), QStringLiteral("  [Weft]  "));
    EXPECT_EQ(weft->styleSheet(), active);
    EXPECT_EQ(warp->styleSheet(), inactive);
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("PPEBendingTestInput_Weft"));

    page->SetSubPageIndex(1);
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("PPEBendingTestInput_Warp"));
    // An index outside the two sub-pages changes the title only, to empty brackets; the highlight
    // and the current index stay on the warp.
    page->SetSubPageIndex(5);
    EXPECT_EQ(title->text(), QStringLiteral("  []  "));
    EXPECT_EQ(warp->styleSheet(), active);
    EXPECT_EQ(weft->styleSheet(), inactive);
    EXPECT_EQ(page->GetSubPageIndex(), 1);

    // A new fabric empties both directions and starts on the weft again.
    TypeText(Edit(kBendingPage, "lineEditInputLengthWarp_Bending"), QStringLiteral("3"));
    wizard->StartNewFabric();
    EXPECT_EQ(page->GetSubPageIndex(), 0);
    EXPECT_EQ(title->text(), QStringLiteral("  [Weft]  "));
    EXPECT_TRUE(Edit(kBendingPage, "lineEditInputLengthWarp_Bending")->text().isEmpty());
}

TEST_F(PPEBendingPagesTest, MeasurementFieldsTakeOnlyValuesUpToAThousandWithTwoDecimals)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Characters are refused one by one. In 1000.5 the point still passes, but the 5 would exceed
    // 1000, so "1000." remains. A third decimal, a minus sign and a space are dropped. The comma
    // stays as typed here, because it turns into a point only when the field is left.
    const Case cases[] = {
        {"1000", "1000"}, {"1000.5", "1000."}, {"12.345", "12.34"}, {"-3", "3"}, {"1 2", "12"}, {"0,75", "0,75"},
    };
    // The review page has edits of the same names: each is looked for on its
    // own page.
    const std::pair<int, const char*> fields[] = {{kBendingPage, "lineEditInputContactDistanceWeft_Bending"},
                                                  {kDensityPage, "lineEditInputThickness_Density"}};
    for (const auto& [page, name] : fields) {
        QLineEdit* edit = Edit(page, name);
        ASSERT_NE(edit, nullptr) << name;
        for (const Case& row : cases) {
            // Each row expects its own text alone, so TypeText has to replace what the row before
            // left in the field.
            TypeText(edit, QString::fromLatin1(row.typed));
            EXPECT_EQ(edit->text(), QString::fromLatin1(row.shown)) << name << " " << row.typed;
        }
        // Leaving an empty field keeps it empty; a press selects the value.
        edit->clear();
        // An empty field must not become 0.00 here, unlike a typed 0.
        Leave(edit);
        EXPECT_TRUE(edit->text().isEmpty());
        TypeText(edit, QStringLiteral("5.5"));
        // Placing the cursor removes any selection, so the selection found below must come from
        // the mouse press.
        edit->setCursorPosition(1);
        SendMouse(edit, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("5.5")) << name;
    }
}

TEST_F(PPEBendingPagesTest, EachNewFabricBindsThePagesToItsOwnRecord)
{
    // This copy of the shared pointer keeps the first fabric alive after the wizard has moved on,
    // so its record can still be read at the end and its address cannot be reused by the new
    // fabric.
    const std::shared_ptr<Fabric> first = wizard->GetFabric();
    wizard->StartNewFabric();
    ASSERT_NE(wizard->GetFabric(), first);

    TypeText(Edit(kBendingPage, "lineEditInputContactDistanceWeft_Bending"), QStringLiteral("11"));
    // CommitPage stores without the checks made by Next, so one filled field per page is enough.
    Page(kBendingPage)->CommitPage();
    TypeText(Edit(kDensityPage, "lineEditInputMass_Density"), QStringLiteral("4"));
    Page(kDensityPage)->CommitPage();
    Find<QComboBox>(kSwatchPage, "comboBoxSwatchSize")->setCurrentIndex(1);
    Page(kSwatchPage)->CommitPage();

    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWeft1, 11.0f);
    EXPECT_FLOAT_EQ(Raw().fMassDensity, 4.0f);
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeWidth, 100.0f);
    // Equal to a freshly constructed record, so none of the three commits reached the fabric the
    // pages served before.
    EXPECT_EQ(*first->GetRawData(), PhysicalProperty_RawData());
}

// --- Weight and thickness -------------------------------------------------

TEST_F(PPEBendingPagesTest, DensityAsksForTheThicknessFirstThenTheWeight)
{
    Arrive(kDensityPage);
    QLineEdit* thickness = Edit(kDensityPage, "lineEditInputThickness_Density");
    QLineEdit* weight = Edit(kDensityPage, "lineEditInputMass_Density");
    // The focus starts on the weight although the check asks for the thickness first, so the first
    // refusal has to move it.
    EXPECT_EQ(weight->window()->focusWidget(), weight);

    wizard->OnClickedNextButton();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please enter the thickness of the fabric.")});
    EXPECT_EQ(thickness->window()->focusWidget(), thickness);

    TypeText(thickness, QStringLiteral("0,35"));
    Leave(thickness);
    EXPECT_EQ(thickness->text(), QStringLiteral("0.35"));
    Messages().Reset();
    wizard->OnClickedNextButton();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please enter the weight of the swatch.")});
    EXPECT_EQ(weight->window()->focusWidget(), weight);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kDensityPage);
    // The thickness was already valid when Next was refused, yet nothing was stored, as on the
    // bending page.
    EXPECT_EQ(Raw().fThicknessDensity, 0.0f);

    TypeText(weight, QStringLiteral("12.4"));
    double readThickness = 0.0;
    double readWeight = 0.0;
    // Reads the edits, thickness first and then weight, before anything has been committed.
    Page(kDensityPage)->GetWeightAndThickness(readThickness, readWeight);
    EXPECT_DOUBLE_EQ(readThickness, 0.35);
    EXPECT_DOUBLE_EQ(readWeight, 12.4);

    Messages().Reset();
    wizard->OnClickedNextButton();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FLOAT_EQ(Raw().fThicknessDensity, 0.35f);
    EXPECT_FLOAT_EQ(Raw().fMassDensity, 12.4f);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kBendingPage);
}

TEST_F(PPEBendingPagesTest, DensityShowsStoredValuesAndBackStoresWhatIsTyped)
{
    // Set before arriving, because the fields are filled from the record when the page is entered.
    Raw().fMassDensity = 7.5f;
    Arrive(kDensityPage);
    EXPECT_EQ(Edit(kDensityPage, "lineEditInputMass_Density")->text(), QStringLiteral("7.50"));
    // A stored 0 is shown as an empty field, not as 0.00, so a missing value looks missing.
    EXPECT_TRUE(Edit(kDensityPage, "lineEditInputThickness_Density")->text().isEmpty());

    TypeText(Edit(kDensityPage, "lineEditInputMass_Density"), QStringLiteral("9,25"));
    wizard->OnClickedBackButton();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FLOAT_EQ(Raw().fMassDensity, 9.25f);
    // Back accepts the empty thickness and keeps it at 0 while the weight is stored.
    EXPECT_EQ(Raw().fThicknessDensity, 0.0f);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kSwatchPage);
}

// --- Swatch ---------------------------------------------------------------

TEST_F(PPEBendingPagesTest, SwatchSizeWritesTheLabelsAndStoresTheLengthLessTheClamps)
{
    auto* combo = Find<QComboBox>(kSwatchPage, "comboBoxSwatchSize");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("220.00 x 30.00"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("120.00 x 30.00"));
    EXPECT_EQ(combo->currentIndex(), 0);
    const char* lengths[] = {"labelWeftWidth", "labelWarpWidth", "labelBiasWidth"};
    const char* widths[] = {"labelWeftHeight", "labelWarpHeight", "labelBiasHeight"};
    // The three swatches, weft, warp and bias, share one size: the length follows the combo box
    // and the width is 30 mm for both entries.
    const auto expectLabels = [&](const QString& length) {
        for (const char* name : lengths)
            EXPECT_EQ(Find<QLabel>(kSwatchPage, name)->text(), length) << name;
        for (const char* name : widths)
            EXPECT_EQ(Find<QLabel>(kSwatchPage, name)->text(), QStringLiteral("30.00mm")) << name;
    };
    expectLabels(QStringLiteral("220.00mm"));

    Arrive(kSwatchPage);
    combo->setCurrentIndex(1);
    expectLabels(QStringLiteral("120.00mm"));
    double length = -1.0;
    Page(kSwatchPage)->GetSwatchLength(length);
    // The clamps take 20 mm of the cut length: 120 - 20 = 100 here, and 220 - 20 = 200 for the
    // other entry.
    EXPECT_DOUBLE_EQ(length, 100.0);
    wizard->OnClickedNextButton();
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeWidth, 100.0f);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kDensityPage);

    Arrive(kSwatchPage);
    combo->setCurrentIndex(0);
    wizard->OnClickedNextButton();
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeWidth, 200.0f);
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeHeight, 30.0f);
}

TEST_F(PPEBendingPagesTest, SwatchEntrySelectsOnlyTheTwoOfferedLengths)
{
    auto* combo = Find<QComboBox>(kSwatchPage, "comboBoxSwatchSize");
    // 100 is the stored form of the 120 mm entry, so entering the page has to select index 1.
    Raw().fRectangleSampleSizeWidth = 100.0f;
    Raw().fRectangleSampleSizeHeight = 25.0f;
    Arrive(kSwatchPage);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->window()->focusWidget(), combo);

    // 150 belongs to neither entry (only 200 and 100 do), so entering again leaves the selection
    // where it was.
    Raw().fRectangleSampleSizeWidth = 150.0f;
    Page(kSwatchPage)->EnterPage();
    EXPECT_EQ(combo->currentIndex(), 1);
    Page(kSwatchPage)->CommitPage();
    // The commit writes the selected entry's length over the unmatched 150, while the height of 25
    // is left alone.
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeWidth, 100.0f);
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeHeight, 25.0f);
}

TEST_F(PPEBendingPagesTest, NoPageShowsAFormPlaceholder)
{
    for (int index : {kSwatchPage, kDensityPage, kBendingPage}) {
        for (const QLabel* label : Page(index)->findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("//Guide"))) << label->objectName().toStdString();
            EXPECT_FALSE(label->text().contains(QStringLiteral("//note"))) << label->objectName().toStdString();
            // TextLabel is the text Qt Designer gives a new label, so finding it would mean that
            // the page never set its own.
            EXPECT_NE(label->text(), QStringLiteral("TextLabel")) << label->objectName().toStdString();
        }
    }
    // Guide sentences are HTML fragments without a closing body tag; two
    // sentences of one label are joined by a line break.
    EXPECT_EQ(Find<QLabel>(kDensityPage, "labelGuide1")->text(),
              QStringLiteral("<html><body style=\" font-size: 12px; font-color: #ffffff;\">\n"
                             "1. Turn on the scale.</html>"));
    EXPECT_EQ(Find<QLabel>(kSwatchPage, "labelGuideNote2")->text(),
              QStringLiteral("<html><body style=\" font-size: 11px; font-color: #ffffff;\">\nIf enough fabric is "
                             "unavailable, cut 120mm x 30mm swatches, then adjust the swatch width and height field in "
                             "the Emulator.<br>Please note this will reduce the accuracy of the results.</html>"));
    EXPECT_EQ(Find<QLabel>(kBendingPage, "GuideSub3_Text3")->text(),
              QStringLiteral("<html><body style=\" font-size:12px; font-color: #ffffff;\">\n"
                             "7. Click Next to continue.</html>"));
    // The bending series has three different guide pictures.
    const QImage first = Find<QLabel>(kBendingPage, "GuideSub1_Img")->pixmap().toImage();
    const QImage second = Find<QLabel>(kBendingPage, "GuideSub1_Img_2")->pixmap().toImage();
    const QImage third = Find<QLabel>(kBendingPage, "GuideSub3_Img")->pixmap().toImage();
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
}

} // namespace
} // namespace QuilvanixTest
