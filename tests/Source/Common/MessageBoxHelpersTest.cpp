/*
 * Calls the message box helpers and checks the number they return and what reached the presenter,
 * the log or the report sender. An answer can come from the presenter's queued reply, the stored
 * check state, the default for the box type, or be 0 because boxes are switched off. The tests
 * work on process-wide state such as the Library instance, the recorded messages and the settings.
 * The order of calls inside a test therefore matters: recorded messages add up until Reset.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>

#include "Source/Common/ICrashHandleService.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Global because a Qt message handler is a plain function and cannot carry the list with it.
QStringList capturedLog;

void CaptureLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedLog.append(text);
}

// Takes the presenter away (the test environment brings it back for the
// next test) and collects the log for one test.
class WithoutPresenter {
public:
    // Qt hands back the previous handler, which the destructor puts back. The list is cleared
    // last, so that nothing logged while the presenter was being removed counts for the test.
    WithoutPresenter() : handler(qInstallMessageHandler(CaptureLog))
    {
        SetMessagePresenter(nullptr);
        capturedLog.clear();
    }
    ~WithoutPresenter() { qInstallMessageHandler(handler); }

private:
    QtMessageHandler handler;
};

// State 2 silences a message, 1 does not. The group has to be the one the helpers read, or the
// stored state would have no effect.
void StoreCheckState(const QString& key, int state)
{
    QSettings settings;
    settings.beginGroup("messagebox");
    settings.setValue(key, state);
}

} // namespace

TEST(MessageBoxHelpers, WithoutAPresenterMessagesAreLoggedAndQuestionsTakeTheirDefaultAnswer)
{
    WithoutPresenter none;
    EXPECT_EQ(ShowMessageBox("plain"), 0);
    EXPECT_EQ(ShowTypedMessageBox("question", 3), 1);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("silenceable", 5, "keyNoPresenter"), 1);
    EXPECT_EQ(ShowMessageBoxWithDetails("failed", 9, "E12013", "/tmp/r.txt"), 2);

    // Each of the four calls logs one line. The plain message is logged without an answer, the
    // question with its type and the answer taken, and the box with details also with its code and
    // path.
    ASSERT_EQ(capturedLog.size(), 4);
    EXPECT_TRUE(capturedLog[0].endsWith("plain"));
    EXPECT_FALSE(capturedLog[0].contains("answer"));
    EXPECT_TRUE(capturedLog[1].contains("type 3, answer 1") && capturedLog[1].endsWith("question"));
    EXPECT_TRUE(capturedLog[3].contains("E12013") && capturedLog[3].contains("/tmp/r.txt"));
    // ShowMessageBox suspends view interaction around a box; with no presenter it must not stay
    // suspended.
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
}

// Nobody answering never agrees to anything: every question takes the answer
// of its box closed without a button.
TEST(MessageBoxHelpers, UnansweredQuestionsNeverAgree)
{
    struct Case {
        int type;
        int expected;
    };
    const Case cases[] = {
        {0, 0},  {1, 0},  {2, 0},  {25, 0}, {26, 0}, {33, 0}, // only OK
        {3, 1},  {5, 1},  {17, 1}, {32, 1}, // "No"
        {4, 2},  {7, 2},  {8, 2},  {11, 2}, {12, 2}, {13, 2},
        {14, 2}, {15, 2}, {16, 2}, {27, 2}, {31, 2}, // "Cancel", "Close"
        {9, 2},  {10, 2}, {30, 2}, // reports: not sent
    };
    WithoutPresenter none;
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    for (const Case& c : cases) {
        // DefaultAnswer and both helpers have to agree, or the answer would depend on which helper
        // a caller uses.
        EXPECT_EQ(DefaultAnswer(c.type), c.expected) << "type " << c.type;
        EXPECT_EQ(ShowTypedMessageBox("t", c.type), c.expected) << "type " << c.type;
        EXPECT_EQ(ShowMessageBoxWithDetails("d", c.type, "E12013", "/tmp/r.txt"), c.expected) << "type " << c.type;
    }
    EXPECT_TRUE(sender->reports.empty());
    // The silenceable question of type 15 as well; a silenced one counts as
    // answered with its first button.
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("q", 15, "unsilenced15"), 2);
    // Type 15 has just answered 2 and now gives 0, so the stored state counts even with no
    // presenter there.
    StoreCheckState("silenced15", 2);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("q", 15, "silenced15"), 0);
}

TEST(MessageBoxHelpers, WithMessageBoxesOffNothingIsShownAndEveryAnswerIsZero)
{
    Library::GetInstance()->SetMessageBoxesEnabled(false);
    // A reply other than 0 makes a leak visible: a box that got past the switch could return this
    // 2.
    Messages().SetDefaultAnswer(2);
    EXPECT_EQ(ShowMessageBox("a"), 0);
    EXPECT_EQ(ShowTypedMessageBox("b", 4), 0);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("c", 5, "keyOff"), 0);
    // Even a type that would answer 1 unshown.
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("d", 3, "keyOff"), 0);
    EXPECT_EQ(ShowMessageBoxWithDetails("e", 10, "E11000", ""), 0);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(MessageBoxHelpers, ShowMessageBoxSuspendsViewInteractionAndRestoresIt)
{
    Library* library = Library::GetInstance();
    // Both starting values are tried, since the helper has to put back what it found and not
    // simply switch interaction on.
    for (const bool before : {true, false}) {
        library->SetViewInteractionEnabled(before);
        Messages().Reset();
        Messages().QueueAnswer(7);
        EXPECT_EQ(ShowMessageBox("info", QSize(200, 100)), 0);
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_FALSE(Messages().Entries()[0].viewInteractionEnabled);
        EXPECT_EQ(Messages().Last().type, 0);
        EXPECT_EQ(Messages().Last().size, QSize(200, 100));
        EXPECT_EQ(library->IsViewInteractionEnabled(), before);
    }
    // The other helpers leave it alone.
    library->SetViewInteractionEnabled(true);
    ShowTypedMessageBox("q", 3);
    EXPECT_TRUE(Messages().Entries().back().viewInteractionEnabled);
}

TEST(MessageBoxHelpers, ShowTypedMessageBoxAnswersZeroForOkOnlyTypes)
{
    struct Case {
        int type;
        int answer;
        int expected;
    };
    // For 0, 2, 25 and 33 the presenter's 5 is turned into 0; the other types pass the reply
    // through, so type 7 gives 3.
    const Case cases[] = {{0, 5, 0}, {2, 5, 0}, {25, 5, 0}, {33, 5, 0}, {3, 1, 1}, {4, 2, 2}, {14, 2, 2}, {7, 3, 3}};
    for (const Case& c : cases) {
        Messages().QueueAnswer(c.answer);
        EXPECT_EQ(ShowTypedMessageBox("t", c.type), c.expected) << "type " << c.type;
        EXPECT_EQ(Messages().Last().type, c.type);
        EXPECT_TRUE(Messages().Last().settingsKey.isEmpty());
    }
}

// The count runs on through the whole test: 1 and 2 after the shown messages, still 2 after the
// silenced one, then 3 after the question. It is what tells a silenced message from a shown one,
// as both kinds of information return 0.
TEST(MessageBoxHelpers, SuppressibleMessagesFollowTheStoredCheckState)
{
    StoreCheckState("infoSilenced", 2);
    StoreCheckState("questionSilenced", 2);
    StoreCheckState("infoStoredOne", 1);

    // Information: shown unless silenced, always 0.
    Messages().QueueAnswer(4);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("shown", 26, "infoFresh"), 0);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().settingsKey, "infoFresh");
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("stored 1 is unchecked", 1, "infoStoredOne"), 0);
    EXPECT_EQ(Messages().Count(), 2);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("silenced", 1, "infoSilenced"), 0);
    EXPECT_EQ(Messages().Count(), 2);

    // Questions: the answer, or 0 (the first button) when silenced.
    Messages().QueueAnswer(1);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("asked", 5, "questionFresh"), 1);
    EXPECT_EQ(Messages().Count(), 3);
    // A reply of 1 is waiting, so the 0 expected next can come from the silencing but not from the
    // presenter.
    Messages().QueueAnswer(1);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("silenced", 15, "questionSilenced"), 0);
    EXPECT_EQ(Messages().Count(), 3);

    // Types without the check box are not shown.
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("never", 3, "infoFresh"), 1);
    EXPECT_EQ(Messages().Count(), 3);
}

TEST(MessageBoxHelpers, DetailsReachThePresenterAndItsAnswerComesBack)
{
    Messages().QueueAnswer(2);
    EXPECT_EQ(ShowMessageBoxWithDetails("text", 14, "W14010", "/a/b.txt", QSize(300, 80)), 2);
    const MessageRequest& box = Messages().Last();
    EXPECT_EQ(box.text, "text");
    EXPECT_EQ(box.type, 14);
    EXPECT_EQ(box.errorCode, "W14010");
    EXPECT_EQ(box.attachmentPath, "/a/b.txt");
    EXPECT_EQ(box.size, QSize(300, 80));
}

TEST(MessageBoxHelpers, EveryReportBoxSendsOnlyWhenAccepted)
{
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    for (const int type : {9, 10, 30}) {
        sender->reports.clear();
        // 2 declines and 0, the first button, accepts. Declining is tried first, while the list is
        // empty, so it also shows that putting up the box sends nothing by itself.
        Messages().QueueAnswer(2);
        EXPECT_EQ(ShowMessageBoxWithDetails("cancelled", type, "W14009", ""), 2);
        EXPECT_TRUE(sender->reports.empty()) << "type " << type;
        Messages().QueueAnswer(0);
        EXPECT_EQ(ShowMessageBoxWithDetails("accepted", type, "W14009", ""), 0);
        ASSERT_EQ(sender->reports.size(), 1u) << "type " << type;
        EXPECT_EQ(sender->reports[0].message, "accepted");
    }
}

namespace {

// Supplies a fixed dump path for the notices to be searched for. It writes no file; WriteMinidump
// just reports success.
class FixedDumpService : public ICrashHandleService {
public:
    void SetLaunchCrashDialog(bool) override {}
    bool WriteMinidump() override { return true; }
    QString GetLastMinidumpPath() const override { return QStringLiteral("/data/Kept/Crash_1.txt"); }
};

} // namespace

// Before anything is sent a report box says that nothing was, what a report
// carries and which button sends it; the report carries the message alone.
TEST(MessageBoxHelpers, AReportBoxTellsWhatAReportCarriesAndWhichButtonSendsIt)
{
    // The service is registered by address, so this object has to outlive the calls below, and
    // nullptr takes it out again before the test ends.
    FixedDumpService dumps;
    SetCrashHandleService(&dumps);
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    struct Case {
        int type;
        const char* code;
        const char* file;
        QStringList named;
        QStringList notNamed;
    };
    // Type 9 names the code and the given file but not the dump. Type 30 is given neither, so the
    // phrases for them must be absent too. Type 10 adds the dump path and has button labels of its
    // own.
    const Case cases[] = {
        {9,
         "E12013",
         "/tmp/BugReport_1.txt",
         {"Nothing has been sent", "E12013", "/tmp/BugReport_1.txt", "operating system", "\"Send Report\"",
          "\"Don't Send\""},
         {"Crash_1"}},
        {30, "", "", {"Nothing has been sent", "\"Send Report\""}, {"error code", "the file"}},
        {10,
         "E11000",
         "/tmp/BugReport_2.txt",
         {"E11000", "/tmp/BugReport_2.txt", "/data/Kept/Crash_1.txt", "\"Report and Quit\"", "\"Cancel\""},
         {"Send Report"}},
    };
    for (const Case& c : cases) {
        Messages().Reset();
        sender->reports.clear();
        Messages().QueueAnswer(0);
        ShowMessageBoxWithDetails("It failed", c.type, QString::fromLatin1(c.code), QString::fromLatin1(c.file));
        ASSERT_EQ(Messages().Count(), 1);
        const QString notice = Messages().Last().reportNotice;
        for (const QString& text : c.named)
            EXPECT_TRUE(notice.contains(text))
                << c.type << ": " << text.toStdString() << " in " << notice.toStdString();
        for (const QString& text : c.notNamed)
            EXPECT_FALSE(notice.contains(text)) << c.type << ": " << text.toStdString();
        EXPECT_EQ(Messages().Last().text, "It failed");
        ASSERT_EQ(sender->reports.size(), 1u);
        EXPECT_EQ(sender->reports[0].message, "It failed");
    }
    // Other boxes carry no notice.
    ShowMessageBoxWithDetails("note", 14, "W14010", "/a/b.txt");
    // Type 14 was given a code and a file as well, and these alone must not bring up a notice.
    EXPECT_TRUE(Messages().Last().reportNotice.isEmpty());
    SetCrashHandleService(nullptr);
}
