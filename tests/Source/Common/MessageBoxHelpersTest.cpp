#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

QStringList capturedLog;

void CaptureLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedLog.append(text);
}

// Takes the presenter away and collects the log for one test.
class WithoutPresenter {
public:
    WithoutPresenter() : presenter(SetMessagePresenter(nullptr)), handler(qInstallMessageHandler(CaptureLog))
    {
        capturedLog.clear();
    }
    ~WithoutPresenter()
    {
        qInstallMessageHandler(handler);
        SetMessagePresenter(presenter);
    }

private:
    MessagePresenter* presenter;
    QtMessageHandler handler;
};

void StoreCheckState(const QString& key, int state)
{
    QSettings settings;
    settings.beginGroup("messagebox");
    settings.setValue(key, state);
}

} // namespace

TEST(MessageBoxHelpers, WithoutAPresenterMessagesAreLoggedAndAnsweredWithZero)
{
    WithoutPresenter none;
    EXPECT_EQ(ShowMessageBox("plain"), 0);
    EXPECT_EQ(ShowTypedMessageBox("question", 3), 0);
    EXPECT_EQ(ShowMessageBoxUnlessSuppressed("silenceable", 5, "keyNoPresenter"), 0);
    EXPECT_EQ(ShowMessageBoxWithDetails("failed", 9, "E12013", "/tmp/r.txt"), 0);

    ASSERT_EQ(capturedLog.size(), 4);
    EXPECT_TRUE(capturedLog[0].endsWith("plain"));
    EXPECT_TRUE(capturedLog[1].contains("type 3") && capturedLog[1].endsWith("question"));
    EXPECT_TRUE(capturedLog[3].contains("E12013") && capturedLog[3].contains("/tmp/r.txt"));
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
}

TEST(MessageBoxHelpers, WithMessageBoxesOffNothingIsShownAndEveryAnswerIsZero)
{
    Library::GetInstance()->SetMessageBoxesEnabled(false);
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
    const Case cases[] = {{0, 5, 0}, {2, 5, 0}, {25, 5, 0}, {33, 5, 0}, {3, 1, 1}, {4, 2, 2}, {14, 2, 2}, {7, 3, 3}};
    for (const Case& c : cases) {
        Messages().QueueAnswer(c.answer);
        EXPECT_EQ(ShowTypedMessageBox("t", c.type), c.expected) << "type " << c.type;
        EXPECT_EQ(Messages().Last().type, c.type);
        EXPECT_TRUE(Messages().Last().settingsKey.isEmpty());
    }
}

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
