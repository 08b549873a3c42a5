// The fabric emulator wizard's frame: its ten pages, the buttons and step
// bar of each page, the name editor, the questions before a restart or a
// mode change (and that a save the user asked for must succeed before data
// goes), the save's file names and the tutorial address.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>

#include "Dialog/DialogContext.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_BendingTest.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_ComputeEnd.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_FindDensity.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_NewFabric.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Overview.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Progress.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_StretchTest.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Swatch.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Texture.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_VerifyData.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// The tests compare these texts whole with the last message shown, so a reworded question or
// notice in the wizard has to be changed here too.
const QString kRestartQuestion = QStringLiteral(
    "If you continue, all data sets entered thus far will be deleted. Are you sure you want to proceed?");
const QString kModeQuestion = QStringLiteral(
    "If you switch modes, all of the data sets entered thus far will be deleted. Are you sure you want to proceed?");
const QString kSaved = QStringLiteral("The Fabric (ZFAB) file has been saved.");
const QString kSaveFailed = QStringLiteral("Failed to save the Fabric (ZFAB) file. Please try again.");

// Each test gets its own wizard, editor and temporary folder, while the library is the one shared
// instance. Since that instance outlives a test, the tests compare fabrics with what the library
// or the wizard returns and never with a fixed number or name.
class PPEMainWidgetTest : public ::testing::Test {
protected:
    // The document is set up first because the wizard is then built on a context that points at
    // the same library and editor. The folder check is an ASSERT, so a test does not run its body
    // when there is nowhere to write its files.
    void SetUp() override
    {
        QuilvanixTest::StartDocumentWith(*library, editor);
        wizard = std::make_unique<PPEMainWidget>(DialogContext{library, nullptr, &editor}, nullptr);
        ASSERT_TRUE(folder.isValid());
    }

    // The wizard goes while the editor it was given is still whole; only then is the editor
    // emptied. Swapping the steps would leave a live wizard beside an editor whose document is
    // already cleared.
    void TearDown() override
    {
        wizard.reset();
        editor.ClearEditor();
        editor.ClothItems::DeleteAll();
    }

    // findChild gives null for an unknown name or a wrong type, and most callers use the result at
    // once, so renaming a widget in the wizard ends these tests with a crash and not with a failed
    // comparison.
    template <typename T>
    T* Child(const char* name) const
    {
        return wizard->findChild<T*>(QLatin1String(name));
    }
    QStackedWidget* Stack() const { return Child<QStackedWidget>("stackedWidgetWizard"); }
    QLabel* NameLabel() const { return Child<QLabel>("labelFabricName"); }
    QLineEdit* NameEdit() const { return Child<QLineEdit>("lineEditFabricName"); }

    // The save question is answered with the path (no file dialog).
    void AnswerSaveWith(const QString& path)
    {
        // Takes the place of the file dialog. The path is captured by value, so it stays valid
        // after this call returns, and an empty path plays the part of a cancelled dialog. What
        // the wizard passed in is kept in the fixture for the test to compare afterwards.
        wizard->SetSaveFileAsker(
            [this, path](QWidget*, const QString& caption, const QString& startFolder, const QString& filter) {
                askedCaption = caption;
                askedFolder = startFolder;
                askedFilter = filter;
                return path;
            });
    }

    // Jumps straight to the page on a new, unsaved fabric, passing over the checks that Next would
    // make on the way. The messages are reset last, so a later count covers only what the test
    // itself brings up.
    void StartOnPage(int index)
    {
        wizard->StartNewFabric();
        wizard->GoToPage(index);
        Messages().Reset();
    }

    // Opens the settings anew on each call and reads inside the "Path" group, which is the same
    // place as the "Path/..." keys the tests write directly. A missing key reads as an empty
    // string.
    static QString Stored(const QString& key)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Path"));
        return settings.value(key).toString();
    }

    Library* library = Library::GetInstance();
    PatternEditor editor;
    std::unique_ptr<PPEMainWidget> wizard;
    QTemporaryDir folder;
    // Caption, start folder and filter of the latest save question. They stay empty until the
    // wizard asks through the function set by AnswerSaveWith.
    QString askedCaption;
    QString askedFolder;
    QString askedFilter;
};

// A page of another type at an index makes its dynamic_cast null, so this pins the order that the
// page numbers in the other tests rely on.
TEST_F(PPEMainWidgetTest, HoldsTheTenPagesInOrderAndNoFabricUntilOneIsStarted)
{
    ASSERT_EQ(Stack()->count(), PPEMainWidget::kPageCount);
    EXPECT_NE(dynamic_cast<PPEWizardPage_Overview*>(wizard->GetPage(0)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_NewFabric*>(wizard->GetPage(1)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_Swatch*>(wizard->GetPage(2)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_FindDensity*>(wizard->GetPage(3)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_BendingTest*>(wizard->GetPage(4)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_StretchTest*>(wizard->GetPage(5)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_VerifyData*>(wizard->GetPage(6)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_Progress*>(wizard->GetPage(7)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_ComputeEnd*>(wizard->GetPage(8)), nullptr);
    EXPECT_NE(dynamic_cast<PPEWizardPage_Texture*>(wizard->GetPage(9)), nullptr);
    // The stack and GetPage have to agree on each index, and each page has to know this wizard as
    // its owner.
    for (int i = 0; i < PPEMainWidget::kPageCount; ++i) {
        EXPECT_EQ(Stack()->widget(i), wizard->GetPage(i)) << i;
        EXPECT_EQ(wizard->GetPage(i)->GetOwner(), wizard.get()) << i;
    }
    // One below the first index and one past the last both give null, so a caller can ask for a
    // page out of range and test the result.
    EXPECT_EQ(wizard->GetPage(-1), nullptr);
    EXPECT_EQ(wizard->GetPage(10), nullptr);
    EXPECT_EQ(wizard->GetFabric(), nullptr);
    EXPECT_FALSE(wizard->IsFabricSaved());
    EXPECT_FALSE(NameLabel()->isHidden());
    EXPECT_TRUE(NameEdit()->isHidden());
    EXPECT_TRUE(Child<QLabel>("labelEditOn")->isHidden());
    // Plain text format keeps a name such as "<b>x</b>" on the label as typed; Qt's automatic
    // format could render it as bold text.
    EXPECT_EQ(NameLabel()->textFormat(), Qt::PlainText);
}

TEST_F(PPEMainWidgetTest, EveryStartMakesAFreshFabricNamedAfterItsNumberOnPageZero)
{
    wizard->StartNewFabric();
    // Holding the first fabric keeps its memory in use, so the later comparison with the second
    // cannot be confused by a new object at the same address.
    const std::shared_ptr<Fabric> first = wizard->GetFabric();
    ASSERT_NE(first, nullptr);
    // The name is built from the fabric's ID, so a fabric with ID 7 is called "Fabric7". The label
    // and the hidden editor both have to carry it from the start.
    EXPECT_EQ(first->GetFabricName(), QStringLiteral("Fabric%1").arg(first->GetID()));
    EXPECT_EQ(NameLabel()->text(), first->GetFabricName());
    EXPECT_EQ(NameEdit()->text(), first->GetFabricName());
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 0);

    // The page and the saved flag are moved off their starting values first; otherwise the checks
    // after the second start would pass even if it reset neither.
    wizard->GoToPage(3);
    wizard->SetFabricSaved(true);
    wizard->StartNewFabric();
    const std::shared_ptr<Fabric> second = wizard->GetFabric();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(NameLabel()->text(), QStringLiteral("Fabric%1").arg(second->GetID()));
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 0);
    EXPECT_FALSE(wizard->IsFabricSaved());
}

TEST_F(PPEMainWidgetTest, EachPageShowsItsButtonsAndLightsItsSteps)
{
    struct PageCase {
        int page;
        // Tutorial, Create New Fabric, Save Fabric, Back, Next, Compute.
        std::array<bool, 6> visible;
        // Number of step labels that are lit, counted from the left: a label is on when its number
        // is at most this. Page 4 has step 3, so labels 1 to 3 use the on style and 4 to 6 the off
        // style.
        int step;
    };
    // Compute stands in for Next on page 6, page 7 offers no button at all, and page 8 lets the
    // user go on but not back. Save Fabric appears on page 9 alone. Pages 6 to 8 share step 5, so
    // the bar stands still from the review until the texture page.
    const PageCase cases[] = {
        {0, {true, false, false, false, true, false}, 0}, {1, {true, true, false, true, true, false}, 0},
        {2, {true, true, false, true, true, false}, 1},   {3, {true, true, false, true, true, false}, 2},
        {4, {true, true, false, true, true, false}, 3},   {5, {true, true, false, true, true, false}, 4},
        {6, {true, true, false, true, false, true}, 5},   {7, {false, false, false, false, false, false}, 5},
        {8, {true, false, false, false, true, false}, 5}, {9, {true, true, true, false, false, false}, 6},
    };
    const char* buttons[] = {"pushButtonTutorial", "pushButtonRestart", "pushButtonSaveFabric",
                             "pushButtonBack",     "pushButtonNext",    "pushButtonCompute"};
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    wizard->StartNewFabric();
    for (const PageCase& c : cases) {
        wizard->GoToPage(c.page);
        EXPECT_EQ(wizard->GetCurrentPageIndex(), c.page);
        // The test asks isHidden and not isVisible because the wizard itself is never shown here:
        // a child of an unshown window is not visible, even when its own state says it should
        // appear.
        for (size_t b = 0; b < 6; ++b)
            EXPECT_EQ(!Child<QPushButton>(buttons[b])->isHidden(), c.visible[b]) << c.page << " " << buttons[b];
        for (int label = 1; label <= 6; ++label) {
            const QString name = QStringLiteral("label_Text_Step%1").arg(label);
            const QString sheet = wizard->findChild<QLabel*>(name)->styleSheet();
            EXPECT_EQ(sheet, label <= c.step ? theme->ppeStepBarOnStyle : theme->ppeStepBarOffStyle)
                << c.page << " " << name.toStdString();
        }
    }
}

// The slots are called directly, which also reaches the cases where the button is hidden, such as
// Next on page 9 and Back on page 0. Both must leave the index where it is and not run past the
// stack.
TEST_F(PPEMainWidgetTest, NextAndBackWalkThePagesWithoutLeavingTheirEnds)
{
    wizard->StartNewFabric();
    wizard->OnClickedNextButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 1);
    wizard->OnClickedNextButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 2);
    wizard->OnClickedBackButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 1);
    // Back on the bending test's first sub-page goes to the page before it.
    wizard->GoToPage(4);
    wizard->OnClickedBackButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 3);
    // The finished page passes on to the texture page, the last one.
    wizard->GoToPage(8);
    wizard->OnClickedNextButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 9);
    wizard->OnClickedNextButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 9);
    wizard->GoToPage(0);
    wizard->OnClickedBackButton();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 0);
}

// With nothing entered, the click must not move on to page 7, where every button is hidden and the
// user could not turn back.
TEST_F(PPEMainWidgetTest, ComputeWithoutMeasurementsKeepsTheReviewPageAndTheFabric)
{
    StartOnPage(6);
    // A copy taken before the click, so the density compared at the end is the old value and not
    // the fabric's current one read twice.
    const PatternPhysicalProperty before = wizard->GetFabric()->GetPhysicalProperty();
    // Clicking the button, and not calling a slot, also covers the connection between the two.
    wizard->findChild<QPushButton*>(QStringLiteral("pushButtonCompute"))->click();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 6);
    EXPECT_FALSE(Child<QPushButton>("pushButtonCompute")->isHidden());
    EXPECT_EQ(wizard->GetFabric()->GetPhysicalProperty().fDensity, before.fDensity);
}

TEST_F(PPEMainWidgetTest, TheNameEditorRenamesOnFinishAndEscapeGivesTheShownNameBack)
{
    wizard->show();
    wizard->StartNewFabric();
    // The flag is set so the two ways out of the editor can be told apart: Escape has to leave it
    // true, finishing has to clear it.
    wizard->SetFabricSaved(true);
    const QString original = NameLabel()->text();

    // The press is sent straight to the label, which must swap itself for the editor and show the
    // editing mark beside it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(NameLabel(), &press);
    EXPECT_TRUE(NameLabel()->isHidden());
    EXPECT_FALSE(NameEdit()->isHidden());
    EXPECT_FALSE(Child<QLabel>("labelEditOn")->isHidden());

    NameEdit()->setText(QStringLiteral("typed"));
    // Escape puts the shown name back into the editor before closing it, so the abandoned "typed"
    // cannot reach the fabric by way of a later finish.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(NameEdit(), &escape);
    EXPECT_EQ(NameEdit()->text(), original);
    EXPECT_FALSE(NameLabel()->isHidden());
    EXPECT_TRUE(NameEdit()->isHidden());
    EXPECT_EQ(wizard->GetFabric()->GetFabricName(), original);
    EXPECT_TRUE(wizard->IsFabricSaved());

    // Finishing renames even an unchanged name, and the name is text, not
    // markup.
    const QString markup = QStringLiteral("<b>Denim</b>");
    NameEdit()->setText(markup);
    // Calling the slot takes whatever text the editor holds, whether or not the editor is open.
    // The new name has to reach the fabric, the label and the new-fabric page, and the fabric then
    // counts as unsaved.
    wizard->OnChangedFabName();
    EXPECT_EQ(wizard->GetFabric()->GetFabricName(), markup);
    EXPECT_EQ(NameLabel()->text(), markup);
    EXPECT_FALSE(wizard->IsFabricSaved());
    EXPECT_EQ(static_cast<PPEWizardPage_NewFabric*>(wizard->GetPage(1))->GetShownFabricName(), markup);
    // The same text is finished a second time with the flag set again, to show that an unchanged
    // name clears it too.
    wizard->SetFabricSaved(true);
    wizard->OnChangedFabName();
    EXPECT_FALSE(wizard->IsFabricSaved());
}

TEST_F(PPEMainWidgetTest, RestartBeforeTheLastPageAsksAndNoKeepsTheData)
{
    StartOnPage(3);
    const std::shared_ptr<Fabric> kept = wizard->GetFabric();
    // Answers are given as the number of the chosen button: 1 declines this question and 0 goes
    // ahead.
    Messages().QueueAnswer(1);
    wizard->OnClickedRestartButton();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kRestartQuestion);
    EXPECT_EQ(wizard->GetFabric(), kept);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 3);

    Messages().QueueAnswer(0);
    wizard->OnClickedRestartButton();
    // The old fabric is still held by this test, so a different pointer really means a new fabric
    // was made.
    EXPECT_NE(wizard->GetFabric(), kept);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 0);
}

TEST_F(PPEMainWidgetTest, RestartOnTheLastPageAsksToSaveOnlyWhatIsNotSaved)
{
    StartOnPage(9);
    // A fabric marked as saved has nothing to lose, so the restart goes through with no question,
    // even on the last page.
    wizard->SetFabricSaved(true);
    std::shared_ptr<Fabric> previous = wizard->GetFabric();
    wizard->OnClickedRestartButton();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_NE(wizard->GetFabric(), previous);

    // No: the data goes unsaved.
    StartOnPage(9);
    // Read again after StartOnPage, which has itself just made a new fabric; the earlier pointer
    // would differ whatever the restart did.
    previous = wizard->GetFabric();
    Messages().QueueAnswer(1);
    wizard->OnClickedRestartButton();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Save Fabric?"));
    EXPECT_NE(wizard->GetFabric(), previous);

    // Yes and then no file chosen: nothing is thrown away.
    StartOnPage(9);
    previous = wizard->GetFabric();
    AnswerSaveWith(QString());
    Messages().QueueAnswer(0);
    wizard->OnClickedRestartButton();
    EXPECT_EQ(wizard->GetFabric(), previous);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 9);

    // Yes and saved: the new fabric follows.
    AnswerSaveWith(folder.filePath(QStringLiteral("kept")));
    Messages().QueueAnswer(0);
    wizard->OnClickedRestartButton();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("kept.zfab"))));
    EXPECT_NE(wizard->GetFabric(), previous);
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 0);
}

TEST_F(PPEMainWidgetTest, LeavingTheModeAsksFirstAndAFailedSaveKeepsTheMode)
{
    StartOnPage(4);
    // Answer 2 on the page 4 warning refuses the change, and the fabric stays. On the texture page
    // further down, the same number answers the save question and does not hold the user back.
    Messages().QueueAnswer(2);
    EXPECT_FALSE(wizard->ConfirmModeChange());
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kModeQuestion);
    EXPECT_EQ(Messages().Last().type, 16);
    EXPECT_NE(wizard->GetFabric(), nullptr);

    Messages().QueueAnswer(0);
    EXPECT_TRUE(wizard->ConfirmModeChange());
    // Agreeing drops the fabric, so each part below has to call StartOnPage before it can ask
    // again.
    EXPECT_EQ(wizard->GetFabric(), nullptr);

    // On the texture page the warning is not shown; Cancel on the save
    // question still leaves.
    StartOnPage(9);
    Messages().QueueAnswer(2);
    EXPECT_TRUE(wizard->ConfirmModeChange());
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Save Fabric?")});
    EXPECT_EQ(wizard->GetFabric(), nullptr);

    // Proceed with a save that fails keeps the mode and the fabric.
    StartOnPage(9);
    // Nothing creates the folders "missing/folder" inside the temporary folder, so writing the
    // file there fails.
    AnswerSaveWith(folder.filePath(QStringLiteral("missing/folder/cotton")));
    Messages().QueueAnswer(0);
    EXPECT_FALSE(wizard->ConfirmModeChange());
    // The save question is recorded along with the failure notice, so the list is searched and not
    // compared whole.
    EXPECT_TRUE(Messages().Texts().contains(kSaveFailed));
    EXPECT_NE(wizard->GetFabric(), nullptr);
    EXPECT_FALSE(wizard->IsFabricSaved());
}

// One pattern wears the library's current fabric and the other the emulator's. Discarding must
// move the second to the current fabric, so that no pattern is left with a fabric the wizard has
// given up, and must leave the first as it was.
TEST_F(PPEMainWidgetTest, DiscardingGivesThePatternsThatTookTheEmulatorFabricTheCurrentOne)
{
    wizard->StartNewFabric();
    const std::shared_ptr<Fabric> emulated = wizard->GetFabric();
    const std::shared_ptr<Fabric> current = library->GetCurrentFabric();
    ASSERT_NE(current, nullptr);
    auto* own = new Pattern(QuilvanixTest::kSquare);
    editor.GetPatterns().AddPattern(own, &editor);
    own->SetFabric(current);
    auto* tried = new Pattern(QuilvanixTest::kSquare);
    editor.GetPatterns().AddPattern(tried, &editor);
    tried->SetFabric(emulated);

    wizard->DiscardFabric();
    EXPECT_EQ(wizard->GetFabric(), nullptr);
    EXPECT_EQ(tried->GetFabricConst(), current);
    EXPECT_EQ(own->GetFabricConst(), current);
}

TEST_F(PPEMainWidgetTest, SavingNamesTheFabricBeforeTheFirstDotAndAddsTheExtension)
{
    struct SaveCase {
        const char* answer;
        const char* file;
        const char* name;
    };
    // ".old" is not the fabric extension, so "cotton.old" keeps it and gains ".zfab", while the
    // fabric name stops at the first dot: "cotton". The extension is matched in either case, so
    // "linen.ZFAB" is written under that very name, with no second extension.
    const SaveCase cases[] = {
        {"cotton.old", "cotton.old.zfab", "cotton"},
        {"cotton", "cotton.zfab", "cotton"},
        {"linen.ZFAB", "linen.ZFAB", "linen"},
    };
    for (const SaveCase& c : cases) {
        // A new start for each case clears the saved flag and the messages, so the flag and the
        // single notice checked below come from this save.
        StartOnPage(9);
        AnswerSaveWith(folder.filePath(QLatin1String(c.answer)));
        EXPECT_TRUE(wizard->SaveFabric()) << c.answer;
        const QString written = folder.filePath(QLatin1String(c.file));
        EXPECT_TRUE(QFileInfo::exists(written)) << c.answer;
        EXPECT_EQ(wizard->GetFabric()->GetFabricName(), QLatin1String(c.name));
        EXPECT_EQ(NameLabel()->text(), QLatin1String(c.name));
        EXPECT_TRUE(wizard->IsFabricSaved());
        EXPECT_EQ(Messages().Texts(), QStringList{kSaved});
        // The folder is stored with a closing slash and without the file name, ready to serve as
        // the start folder of the next question.
        EXPECT_EQ(Stored(QStringLiteral("CurrentFabricFilePath")), QDir(folder.path()).absolutePath() + "/");
        EXPECT_EQ(askedCaption, QStringLiteral("Save File"));
        EXPECT_EQ(askedFilter, QStringLiteral("Fabric Files (*.zfab)"));

        // Reading the file into an empty fabric shows that its content is usable and not only that
        // a file exists.
        Fabric reread;
        EXPECT_TRUE(reread.ReadFabricFile(written, true)) << c.answer;
    }
    // The next question starts in the folder of the last save.
    AnswerSaveWith(QString());
    // The result is ignored because this save is cancelled on purpose; only the start folder it
    // asked with matters.
    wizard->SaveFabric();
    EXPECT_EQ(askedFolder, QDir(folder.path()).absolutePath() + "/");
}

TEST_F(PPEMainWidgetTest, ACancelledSaveForgetsTheFolderAndChangesNothingElse)
{
    StartOnPage(9);
    // A known folder is stored first. The question has to start there, and only the cancel that
    // follows may replace it with the fabric folder under the assets.
    QSettings().setValue(QStringLiteral("Path/CurrentFabricFilePath"), folder.path() + "/");
    const QString name = wizard->GetFabric()->GetFabricName();
    AnswerSaveWith(QString());
    EXPECT_FALSE(wizard->SaveFabric());
    EXPECT_EQ(askedFolder, folder.path() + "/");
    EXPECT_EQ(Stored(QStringLiteral("CurrentFabricFilePath")), GetAssetsFolderPath() + "Materials/Fabric/");
    EXPECT_EQ(wizard->GetFabric()->GetFabricName(), name);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FALSE(wizard->IsFabricSaved());
}

TEST_F(PPEMainWidgetTest, TheTutorialOpensOnlyAnHttpsAddress)
{
    QList<QUrl> opened;
    // The function keeps a reference to the local list, so Tutorial must not be pressed after this
    // test's body has ended. Returning true reports the address as opened.
    wizard->SetUrlOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // An empty setting and three schemes other than https. Each must bring up the notice and must
    // never reach the opener.
    const char* refused[] = {"", "http://support.example.com", "file:///etc/passwd", "javascript:alert(1)"};
    for (const char* address : refused) {
        QSettings().setValue(QStringLiteral("Path/EmulatorTutorialAddress"), QLatin1String(address));
        Messages().Reset();
        wizard->OnClickedTutorialButton();
        EXPECT_TRUE(opened.isEmpty()) << address;
        ASSERT_EQ(Messages().Count(), 1) << address;
        EXPECT_EQ(Messages().Last().text, QStringLiteral("This command is not available in this version."));
    }
    // The setting holds only the scheme and host. The wizard adds the article's path, which is why
    // the opened address is longer than the stored one.
    QSettings().setValue(QStringLiteral("Path/EmulatorTutorialAddress"), QStringLiteral("https://support.example.com"));
    wizard->OnClickedTutorialButton();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://support.example.com/hc/en-us/articles/115015983027")));
}

} // namespace
