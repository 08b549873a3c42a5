// The wizard's stretch-test and review pages inside a real wizard: which rows
// a direction needs, that a row keeps its place in the measured data whatever
// is left empty, the duplicate rule, the in-place editing of the review table
// and what its check and its commit write.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_StretchTest.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPagesFixture.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Indices for GoToPage and GetPage. The three pages are neighbours, so Back from the first stretch
// direction lands on 4 and Next from the last one on 6.
constexpr int kBendingPage = 4;
constexpr int kStretchPage = 5;
constexpr int kReviewPage = 6;
// The three notices separate the kinds of refusal: a value that is missing or zero, a cell of the
// review table still to be filled, and a number repeated within one column.
const QString kVerify = QStringLiteral("Please verify the data entered.");
const QString kEnter = QStringLiteral("Please enter a value.");
const QString kUsed = QStringLiteral("This value has already been used. Please enter a different value.");

// One row's typed length and force; an empty text leaves the edit empty.
struct Row {
    const char* length;
    const char* force;
};

// Adds the naming scheme of the stretch edits to the shared wizard fixture. The review page uses
// the same scheme for its table cells, so both groups of tests build widget names through Cell.
class PPEStretchPagesTest : public PPEWizardPagesFixture {
protected:
    // Builds the common tail of a widget name: "Length", 4 and "Weft" give "Length4Weft_Stretch".
    // The edits put "lineEditInput" in front of it and the review labels "labelInput". Rows count
    // from 1 here.
    static QString Cell(const char* kind, int row, const char* direction)
    {
        return QString::fromLatin1(kind) + QString::number(row) + QString::fromLatin1(direction) +
               QStringLiteral("_Stretch");
    }
    QLineEdit* StretchEdit(int page, const char* kind, int row, const char* direction) const
    {
        return Edit(page, QStringLiteral("lineEditInput") + Cell(kind, row, direction));
    }
    QLabel* ReviewLabel(const QString& cell) const
    {
        return Find<QLabel>(kReviewPage, QStringLiteral("labelInput") + cell);
    }
    // The stretch page current on its weft direction and entered, as Next
    // from the bending page leaves it.
    void ArriveAtStretch() const { Arrive(kStretchPage); }
    // Types the rows into the shown panel of the stretch page.
    void FillPanel(const char* direction, const std::vector<Row>& rows) const
    {
        // All five rows are cleared, not only those in the list, so a shorter list leaves no text
        // from the case before. Row numbers start at 1 and the vector at 0, hence the index row -
        // 1.
        for (int row = 1; row <= 5; ++row) {
            QLineEdit* length = StretchEdit(kStretchPage, "Length", row, direction);
            QLineEdit* force = StretchEdit(kStretchPage, "Force", row, direction);
            length->clear();
            force->clear();
            if (row <= static_cast<int>(rows.size())) {
                Type(length, QString::fromLatin1(rows[static_cast<size_t>(row - 1)].length));
                Type(force, QString::fromLatin1(rows[static_cast<size_t>(row - 1)].force));
            }
        }
    }
    QString TitleType() const { return Find<QLabel>(kStretchPage, QStringLiteral("TitleType"))->text(); }
};

// --- Stretch test input and page --------------------------------------------

TEST_F(PPEStretchPagesTest, StretchDirectionNeedsThreeRowsAndReportsTheFirstBadEditInOrder)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        // Empty when the panel is complete.
        QString message;
        // Kind and row name the edit that must receive the focus; they stay null and 0 for a
        // complete panel, where they are not read.
        const char* kind;
        int row;
    };
    // Rows 1 to 3 are required, row 4 is optional, and row 5 needs row 4. Duplicates are compared
    // as numbers, so "10" equals "10.000" and "12,5" equals "12.5", and the first edit of the pair
    // is reported. Lengths and forces are compared apart, which is why a force of 20 may stand
    // beside a length of 20.
    const std::vector<Case> cases = {
        {"rows 1-3", {{"10", "0.1"}, {"20", "0.2"}, {"30", "0.3"}}, {}, nullptr, 0},
        {"rows 1-4", {{"10", "0.1"}, {"20", "0.2"}, {"30", "0.3"}, {"40", "0.4"}}, {}, nullptr, 0},
        {"row 5 without row 4",
         {{"10", "0.1"}, {"20", "0.2"}, {"30", "0.3"}, {"", ""}, {"50", "0.5"}},
         kVerify,
         "Length",
         4},
        {"a length without its force", {{"10", "0.1"}, {"20", ""}, {"30", "0.3"}}, kVerify, "Force", 2},
        {"a typed 0 is not empty", {{"10", "0.1"}, {"0", "0.2"}, {"30", "0.3"}}, kVerify, "Length", 2},
        {"only two rows", {{"10", "0.1"}, {"20", "0.2"}}, kVerify, "Length", 3},
        {"10 and 10.000", {{"10", "0.1"}, {"10.000", "0.2"}, {"30", "0.3"}}, kUsed, "Length", 1},
        {"equal forces", {{"10", "0.2"}, {"20", "0.1"}, {"30", "0.2"}}, kUsed, "Force", 1},
        {"a force equal to a length", {{"10", "20"}, {"20", "0.1"}, {"30", "0.3"}}, {}, nullptr, 0},
        {"either decimal separator", {{"12,5", "0,1"}, {"12.5", "0.2"}, {"30", "0.3"}}, kUsed, "Length", 1},
    };
    ArriveAtStretch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillPanel("Weft", c.rows);
        Messages().Reset();
        // A copy of the stored list; the comparison after a refusal would otherwise look at the
        // same list twice.
        const std::vector<float> before = Raw().fWeftLengthList;
        const bool complete = Page(kStretchPage)->IsPageComplete();
        EXPECT_EQ(complete, c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(Messages().Count(), 0);
            continue;
        }
        EXPECT_EQ(Messages().Texts(), QStringList{c.message});
        QLineEdit* reported = StretchEdit(kStretchPage, c.kind, c.row, "Weft");
        // Asks the window which child holds its focus. Unlike hasFocus, this also works when the
        // test window is not the active one.
        EXPECT_EQ(reported->window()->focusWidget(), reported);
        EXPECT_EQ(Raw().fWeftLengthList, before) << "a refused check stores nothing";
    }
}

TEST_F(PPEStretchPagesTest, NextWalksTheDirectionsStoringEachOnItsOwnLists)
{
    ArriveAtStretch();
    EXPECT_EQ(TitleType(), QStringLiteral("  [Weft]  "));
    FillPanel("Weft", {{"10", "0.1"}, {"20", "0.2"}, {"30", "0.3"}});
    wizard->resize(1650, 900);
    EXPECT_TRUE(KeepScreenshot(*wizard, QStringLiteral("emulator_stretch_page.png")));
    // Next stores the shown direction and moves on to the next one inside the same page, so the
    // page index stays at 5 while the sub-page goes from 0 to 1. The warp lists must still be
    // empty at this point.
    wizard->OnClickedNextButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kStretchPage);
    EXPECT_EQ(Page(kStretchPage)->GetSubPageIndex(), 1);
    EXPECT_EQ(TitleType(), QStringLiteral("  [Warp]  "));
    EXPECT_EQ(Raw().fWeftLengthList, (std::vector<float>{10.0f, 20.0f, 30.0f}));
    EXPECT_EQ(Raw().fWeftForceList, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(Raw().fWarpLengthList.empty());

    FillPanel("Warp", {{"11", "0.15"}, {"21", "0.25"}, {"31", "0.35"}, {"41", "0.45"}});
    wizard->OnClickedNextButton();
    FillPanel("Bias", {{"5", "0.05"}, {"6", "0.06"}, {"7", "0.07"}, {"8", "0.08"}, {"9", "0.09"}});
    // Bias is the last direction, so this Next leaves the stretch page for the review.
    wizard->OnClickedNextButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kReviewPage);
    EXPECT_EQ(Raw().fWarpForceList, (std::vector<float>{0.15f, 0.25f, 0.35f, 0.45f}));
    EXPECT_EQ(Raw().fBiasLengthList, (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f, 9.0f}));
    EXPECT_EQ(Raw().fWeftLengthList.size(), 3u) << "the other directions are not touched";

    // The review shows every pair in its row, with three decimals.
    EXPECT_EQ(ReviewLabel(Cell("Force", 4, "Warp"))->text(), QStringLiteral("0.450"));
    EXPECT_EQ(ReviewLabel(Cell("Length", 5, "Bias"))->text(), QStringLiteral("9.000"));
    // Only three weft rows were entered, so the fourth cell stays blank and does not show "0.000".
    EXPECT_EQ(ReviewLabel(Cell("Length", 4, "Weft"))->text(), QString());
    EXPECT_TRUE(KeepScreenshot(*wizard, QStringLiteral("emulator_review_page.png")));

    // The list starts with one map of its own to show that the page appends weft, warp and bias
    // behind it: 1 + 3 gives 4, with weft at index 1 and bias at index 3.
    std::vector<std::map<float, float>> maps(1);
    Page(kStretchPage)->GetStretchMeasurements(maps);
    ASSERT_EQ(maps.size(), 4u) << "appended to what the list held";
    // Each map goes from force to length, both scaled for the calculation: the force by 1000, so
    // 0.1 becomes 100, while the length 10 keeps its value.
    EXPECT_EQ(maps[1], (std::map<float, float>{{100.0f, 10.0f}, {200.0f, 20.0f}, {300.0f, 30.0f}}));
    EXPECT_EQ(maps[3].size(), 5u);
}

TEST_F(PPEStretchPagesTest, BackStoresAnIncompleteRowInItsPlace)
{
    ArriveAtStretch();
    // Row 2's force left empty and row 4 holding a lone length: Back stores
    // without a check, and no value moves to another row's place.
    FillPanel("Weft", {{"10", "0.1"}, {"20", ""}, {"30", "0.3"}, {"40", ""}});
    wizard->OnClickedBackButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kBendingPage);
    // An empty edit inside the filled range is stored as 0, so both lists have four entries and
    // the same index always means the same row. Row 5 is empty in both columns and is not stored.
    EXPECT_EQ(Raw().fWeftLengthList, (std::vector<float>{10.0f, 20.0f, 30.0f, 40.0f}));
    EXPECT_EQ(Raw().fWeftForceList, (std::vector<float>{0.1f, 0.0f, 0.3f, 0.0f}));
    EXPECT_EQ(Messages().Count(), 0);

    // Coming back shows each entry in its own row again.
    ArriveAtStretch();
    EXPECT_EQ(StretchEdit(kStretchPage, "Force", 2, "Weft")->text(), QString());
    EXPECT_EQ(StretchEdit(kStretchPage, "Force", 3, "Weft")->text(), QStringLiteral("0.300"));
    EXPECT_EQ(StretchEdit(kStretchPage, "Length", 4, "Weft")->text(), QStringLiteral("40.000"));
    EXPECT_EQ(StretchEdit(kStretchPage, "Length", 5, "Weft")->text(), QString());
    QLineEdit* first = StretchEdit(kStretchPage, "Length", 1, "Weft");
    EXPECT_EQ(first->window()->focusWidget(), first);

    // A second store replaces the lists; emptied trailing rows drop out.
    FillPanel("Weft", {{"10", "0.1"}, {"20", "0.2"}, {"30", "0.3"}});
    // Commits in place, without leaving the page. Row 4 is now empty in both columns, so the lists
    // shrink from four entries to three.
    Page(kStretchPage)->CommitPage();
    EXPECT_EQ(Raw().fWeftLengthList, (std::vector<float>{10.0f, 20.0f, 30.0f}));
    EXPECT_EQ(Raw().fWeftForceList, (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST_F(PPEStretchPagesTest, MeasurementsSkipEmptyRowsAndOrderByForce)
{
    ArriveAtStretch();
    // Row 3 has a force but no length, so it yields no pair. The forces 0.5, 0.25 and 1 become the
    // keys 500, 250 and 1000, which the map puts in rising order whatever the row order. Nothing
    // has been committed here, so the typed text alone must be enough.
    FillPanel("Weft", {{"12", "0.5"}, {"8", "0.25"}, {"", "0.7"}, {"20", "1"}});
    std::vector<std::map<float, float>> maps;
    Page(kStretchPage)->GetStretchMeasurements(maps);
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0], (std::map<float, float>{{250.0f, 8.0f}, {500.0f, 12.0f}, {1000.0f, 20.0f}}));
    // Directions without values still add an empty map, which keeps the positions of weft, warp
    // and bias fixed.
    EXPECT_TRUE(maps[1].empty());
    EXPECT_TRUE(maps[2].empty());
}

TEST_F(PPEStretchPagesTest, LeavingAnEditRewritesItWithThreeDecimals)
{
    ArriveAtStretch();
    QLineEdit* length = StretchEdit(kStretchPage, "Length", 1, "Weft");
    QLineEdit* force = StretchEdit(kStretchPage, "Force", 1, "Weft");
    Type(length, QStringLiteral("2.5"));
    Leave(length);
    EXPECT_EQ(length->text(), QStringLiteral("2.500"));
    Type(force, QStringLiteral("12,5"));
    // The comma is accepted on input, but the rewritten text uses a point.
    Leave(force);
    EXPECT_EQ(force->text(), QStringLiteral("12.500"));
    QLineEdit* empty = StretchEdit(kStretchPage, "Length", 2, "Weft");
    // An edit left empty must stay empty; writing "0.000" into it would turn a missing value into
    // a typed zero, which the check treats differently.
    Leave(empty);
    EXPECT_EQ(empty->text(), QString());
}

TEST_F(PPEStretchPagesTest, PlusTilesOpenRowsFourAndFiveUntilTheFirstReset)
{
    // A page built for this test alone, because the tiles are wanted in the state they have before
    // any reset. As a local object it is gone before TearDown destroys the wizard it was built on.
    PPEWizardPage_StretchTest page(wizard.get());
    auto* panel = page.findChild<QWidget*>(QStringLiteral("page_Weft"));
    ASSERT_NE(panel, nullptr);
    // The tiles and boxes count from 0 while the edits count from 1: "labelPlus3" and
    // "widgetInput3" belong to row 4, whose length edit is "lineEditInputLength4Weft_Stretch".
    auto* tile4 = panel->findChild<QLabel*>(QStringLiteral("labelPlus4"));
    auto* tile3 = panel->findChild<QLabel*>(QStringLiteral("labelPlus3"));
    auto* box3 = panel->findChild<QWidget*>(QStringLiteral("widgetInput3"));
    ASSERT_NE(tile4, nullptr);
    ASSERT_NE(tile3, nullptr);
    EXPECT_FALSE(tile3->isHidden());
    EXPECT_FALSE(tile4->isHidden());
    // Row 5's tile opens row 4 too, which then has the focus.
    SendMouse(tile4, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(tile4->isHidden());
    EXPECT_TRUE(tile3->isHidden());
    EXPECT_FALSE(box3->isHidden());
    QLineEdit* row4 = panel->findChild<QLineEdit*>(QStringLiteral("lineEditInputLength4Weft_Stretch"));
    EXPECT_EQ(page.focusWidget(), row4);

    // After a reset the tiles stay hidden, so from then on rows 4 and 5 are reached without them.
    page.ResetPage();
    EXPECT_TRUE(tile3->isHidden());
    EXPECT_TRUE(tile4->isHidden());
    EXPECT_EQ(page.GetSubPageCount(), 3);
    // Only 0 to 2 are directions. An index of 5 leaves the brackets of the title empty and reads
    // back as 0.
    page.SetSubPageIndex(5);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("TitleType"))->text(), QStringLiteral("  []  "));
    EXPECT_EQ(page.GetSubPageIndex(), 0);
}

// --- Review and compute page ------------------------------------------------

class PPEReviewPageTest : public PPEStretchPagesTest {
protected:
    // A record that passes the review check as it stands: both single measurements, all four
    // contact distances and three full rows for each direction, with no number repeated inside a
    // column. Weft and warp share the same forces, which is allowed. The tests start from this and
    // spoil one thing at a time.
    void FillRecord() const
    {
        PhysicalProperty_RawData& raw = Raw();
        raw.fThicknessDensity = 0.5f;
        raw.fMassDensity = 3.25f;
        raw.fContactDIstanceWeft1 = 40.0f;
        raw.fContactDIstanceWeft2 = 70.0f;
        raw.fContactDIstanceWarp1 = 45.0f;
        raw.fContactDIstanceWarp2 = 75.0f;
        raw.fWeftLengthList = {10.0f, 20.0f, 30.0f};
        raw.fWeftForceList = {0.1f, 0.2f, 0.3f};
        raw.fWarpLengthList = {11.0f, 21.0f, 31.0f};
        raw.fWarpForceList = {0.1f, 0.2f, 0.3f};
        raw.fBiasLengthList = {5.0f, 6.0f, 7.0f};
        raw.fBiasForceList = {0.05f, 0.06f, 0.07f};
    }
    // Entering the page copies the record into the table, so the record has to be filled before
    // this call. The name hides the fixture's Arrive that takes a page number; ArriveAtStretch
    // still reaches that one.
    void Arrive() const
    {
        wizard->GoToPage(kReviewPage);
        Page(kReviewPage)->EnterPage();
    }
    QLineEdit* ReviewEdit(const QString& cell) const
    {
        return Edit(kReviewPage, QStringLiteral("lineEditInput") + cell);
    }
    // A press on the cell's label opens it; the typed text ends with Return.
    void Retype(const QString& cell, const QString& text) const
    {
        // This works only while no other cell is open, since a press on a second value is then
        // ignored. Each call closes its own cell again, so calls can follow one another.
        SendMouse(ReviewLabel(cell), QEvent::MouseButtonPress, Qt::LeftButton);
        QLineEdit* edit = ReviewEdit(cell);
        edit->clear();
        Type(edit, text);
        // The validator does not accept an empty text, so Return does not
        // end that edit: leaving the cell does.
        if (text.isEmpty())
            Leave(edit);
        else
            Key(edit, Qt::Key_Return);
    }
};

TEST_F(PPEReviewPageTest, AFreshFabricAsksForTheThicknessFirst)
{
    Arrive();
    EXPECT_EQ(Find<QComboBox>(kReviewPage, QStringLiteral("comboBoxRectangle"))->currentText(),
              QStringLiteral("220.00 x 30.00"));
    EXPECT_EQ(ReviewLabel(QStringLiteral("Thickness_Density"))->text(), QString());
    // A copy of the whole record, to show that a refused check writes nothing to it.
    const PhysicalProperty_RawData before = Raw();
    EXPECT_FALSE(Page(kReviewPage)->IsPageComplete());
    // Every cell is empty here, yet only one notice appears: the check stops at the first missing
    // value and opens that cell for typing.
    EXPECT_EQ(Messages().Texts(), QStringList{kEnter});
    EXPECT_FALSE(ReviewEdit(QStringLiteral("Thickness_Density"))->isHidden());
    EXPECT_TRUE(ReviewLabel(QStringLiteral("Thickness_Density"))->isHidden());
    EXPECT_TRUE(Raw() == before);
}

TEST_F(PPEReviewPageTest, TheCheckFollowsTheRowRulesOfTheStretchPanels)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> edits;
        QString message;
        // The cells opened for the user.
        QStringList opened;
    };
    // Missing cells ask for a value and a typed zero asks to verify, whereas the stretch panels
    // use the verify text for both. An incomplete row opens each of its empty cells, while a
    // duplicate opens the first of the pair. Equal numbers count as duplicates only within one
    // column of one direction, so a weft force of 20 beside a weft length of 20 passes.
    const std::vector<Case> cases = {
        {"the stored values", {}, {}, {}},
        {"row 5 without row 4",
         {{Cell("Length", 5, "Warp"), "51"}, {Cell("Force", 5, "Warp"), "0.5"}},
         kEnter,
         {Cell("Length", 4, "Warp"), Cell("Force", 4, "Warp")}},
        {"a typed 0", {{Cell("Force", 2, "Bias"), "0.000"}}, kVerify, {Cell("Force", 2, "Bias")}},
        {"12 and 12.000 in one column",
         {{Cell("Length", 1, "Weft"), "12"}, {Cell("Length", 3, "Weft"), "12.000"}},
         kUsed,
         {Cell("Length", 1, "Weft")}},
        {"one number as a length and a force, and in two directions",
         {{Cell("Force", 1, "Weft"), "20"}, {Cell("Length", 1, "Warp"), "10"}},
         {},
         {}},
        {"rows 4 and 5 filled",
         {{Cell("Length", 4, "Bias"), "8"},
          {Cell("Force", 4, "Bias"), "0.08"},
          {Cell("Length", 5, "Bias"), "9"},
          {Cell("Force", 5, "Bias"), "0.09"}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the new fabric comes first, then its record is filled, and arriving
        // copies that record into the table. Edits from the case before are gone by then.
        wizard->StartNewFabric();
        FillRecord();
        Arrive();
        for (const auto& [cell, text] : c.edits)
            Retype(cell, text);
        // Reset after the edits, so that only what the check itself reports is compared.
        Messages().Reset();
        EXPECT_EQ(Page(kReviewPage)->IsPageComplete(), c.message.isEmpty());
        EXPECT_EQ(Messages().Texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        for (const QString& cell : c.opened)
            EXPECT_FALSE(ReviewEdit(cell)->isHidden()) << cell.toStdString();
    }
}

TEST_F(PPEReviewPageTest, EditingRoundsTheShownValueAndEscapeKeepsTheOldOne)
{
    FillRecord();
    Arrive();
    // Bending distances show two decimals, so 1.239 becomes 1.24; stretch values show three, so
    // "1,2" becomes "1.200".
    Retype(QStringLiteral("ContactDistanceWeft_Bending"), QStringLiteral("1.239"));
    EXPECT_EQ(ReviewLabel(QStringLiteral("ContactDistanceWeft_Bending"))->text(), QStringLiteral("1.24"));
    EXPECT_TRUE(ReviewEdit(QStringLiteral("ContactDistanceWeft_Bending"))->isHidden());
    Retype(Cell("Length", 2, "Weft"), QStringLiteral("1,2"));
    EXPECT_EQ(ReviewLabel(Cell("Length", 2, "Weft"))->text(), QStringLiteral("1.200"));

    // Escape abandons the edit.
    QLabel* mass = ReviewLabel(QStringLiteral("Mass_Density"));
    SendMouse(mass, QEvent::MouseButtonPress, Qt::LeftButton);
    QLineEdit* massEdit = ReviewEdit(QStringLiteral("Mass_Density"));
    massEdit->clear();
    Type(massEdit, QStringLiteral("9"));
    // While one cell is open, a press on another value opens nothing.
    SendMouse(ReviewLabel(QStringLiteral("Thickness_Density")), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(ReviewEdit(QStringLiteral("Thickness_Density"))->isHidden());
    // Escape has to put the shown 3.25 back into the edit as well as close it, so the abandoned 9
    // is not there to be read by the commit.
    Key(massEdit, Qt::Key_Escape);
    EXPECT_EQ(massEdit->text(), QStringLiteral("3.25"));
    EXPECT_FALSE(mass->isHidden());
    EXPECT_TRUE(massEdit->isHidden());

    Page(kReviewPage)->CommitPage();
    // The commit stores the rounded value the table shows, 1.24, and not the typed 1.239.
    EXPECT_FLOAT_EQ(Raw().fContactDIstanceWeft1, 1.24f);
    EXPECT_FLOAT_EQ(Raw().fMassDensity, 3.25f);
    EXPECT_EQ(Raw().fWeftLengthList, (std::vector<float>{10.0f, 1.2f, 30.0f}));
}

TEST_F(PPEReviewPageTest, RowsKeepTheirPlacesBetweenTheRecordAndTheTable)
{
    FillRecord();
    // A record stored by Back with a hole in the weft forces, and more rows
    // than the table has in the bias lengths.
    Raw().fWeftForceList = {0.1f, 0.0f, 0.3f};
    // Six lengths for a table of five rows: the first five are shown, and the sixth is lost at the
    // next commit, as the check after Back confirms.
    Raw().fBiasLengthList = {5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f};
    Raw().fRectangleSampleSizeWidth = 100.0f;
    Arrive();
    auto* combo = Find<QComboBox>(kReviewPage, QStringLiteral("comboBoxRectangle"));
    // A stored width of 100 selects the second entry.
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(ReviewLabel(Cell("Force", 2, "Weft"))->text(), QString());
    EXPECT_EQ(ReviewLabel(Cell("Force", 3, "Weft"))->text(), QStringLiteral("0.300"));
    EXPECT_EQ(ReviewLabel(Cell("Length", 5, "Bias"))->text(), QStringLiteral("9.000"));
    EXPECT_EQ(ReviewLabel(QStringLiteral("Mass_Density"))->text(), QStringLiteral("3.25"));

    // Emptying a length keeps its force in the same row.
    Retype(Cell("Length", 2, "Warp"), QString());
    EXPECT_EQ(ReviewLabel(Cell("Length", 2, "Warp"))->text(), QString());
    // Back commits the table without checking it, so the emptied warp length does not hold the
    // user on the page. It is stored as 0, and 31 stays third beside its force 0.3.
    wizard->OnClickedBackButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), kStretchPage);
    EXPECT_EQ(Raw().fWarpLengthList, (std::vector<float>{11.0f, 0.0f, 31.0f}));
    EXPECT_EQ(Raw().fWarpForceList, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(Raw().fWeftForceList, (std::vector<float>{0.1f, 0.0f, 0.3f}));
    EXPECT_EQ(Raw().fBiasLengthList, (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f, 9.0f}));
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeWidth, 100.0f);

    // A width that is neither choice leaves the combo, and the commit then
    // stores the choice shown.
    Raw().fRectangleSampleSizeWidth = 150.0f;
    // The earlier part left the combo on index 1. Setting it to 0 first shows that arriving with
    // 150 does not touch the selection; the commit then replaces 150 with 200, the width stored
    // for that entry.
    combo->setCurrentIndex(0);
    Arrive();
    EXPECT_EQ(combo->currentIndex(), 0);
    Page(kReviewPage)->CommitPage();
    EXPECT_FLOAT_EQ(Raw().fRectangleSampleSizeWidth, 200.0f);
}

} // namespace
} // namespace QuilvanixTest
