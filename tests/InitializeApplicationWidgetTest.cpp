// The start-up controller's steps before the main window: the joined command
// line, the hand-over to a running instance, the one initialisation timer,
// and the orderly end without OpenGL.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include "InitializeApplication.h"
#include "KqLocalPeer.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "SplashWidget.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

struct Argv {
    explicit Argv(std::vector<QByteArray> words) : words(std::move(words))
    {
        for (QByteArray& word : this->words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
    }
    int count() const { return static_cast<int>(words.size()); }
    std::vector<QByteArray> words;
    std::vector<char*> pointers;
};

} // namespace

TEST(InitializeApplication, JoinsTheStartWordsAndStartsItsTimerOnce)
{
    struct Case {
        std::vector<QByteArray> argv;
        const char* joined;
    };
    const Case cases[] = {
        {{"/bin/q"}, "/bin/q^"},
        {{"/bin/q", "-View_Shadow", "-o", "coat.zpac"}, "/bin/q^-View_Shadow^-o^coat.zpac^"},
        {{"/bin/q", "", "-o", "coat.zpac"}, "/bin/q^"},
    };
    for (const Case& c : cases) {
        Argv argv(c.argv);
        int argc = argv.count();
        QPointer<SplashWidget> splash = new SplashWidget(&argc, argv.pointers.data(), nullptr, nullptr);
        splash->GetStartTimer()->stop();
        {
            InitializeApplication initializer(&argc, argv.pointers.data(), nullptr, splash);
            EXPECT_EQ(initializer.GetJoinedCommandLine(), QString::fromUtf8(c.joined));
            QTimer* timer = initializer.GetInitializeTimer();
            ASSERT_NE(timer, nullptr);
            EXPECT_TRUE(timer->isActive());
            EXPECT_EQ(timer->interval(), InitializeApplication::kStartDelayMs);
            EXPECT_EQ(initializer.GetMainWindow(), nullptr) << "the window waits for the timer";
            EXPECT_FALSE(initializer.HasQuit());
        }
        delete splash.data();
    }
    // Without a splash the caller builds the window: no timer runs.
    InitializeApplication direct(nullptr, nullptr, nullptr);
    EXPECT_FALSE(direct.GetInitializeTimer()->isActive());
    EXPECT_TRUE(direct.GetJoinedCommandLine().isEmpty());
}

TEST(InitializeApplication, ASecondStartHandsItsWordsOverOnlyWithAForwardableOption)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString key = QStringLiteral("Quilvanix");

    // No instance runs: this start becomes the one that holds the key.
    // No instance runs: this start, even without options, becomes the one
    // that holds the key.
    KqLocalPeer first(key, nullptr, folder.path());
    const QStringList plain = {QStringLiteral("/bin/q")};
    EXPECT_FALSE(
        InitializeApplication::ForwardToRunningInstance(first, plain, InitializeApplication::JoinCommandLine(plain)));
    EXPECT_TRUE(first.IsListening());
    const QStringList open = {QStringLiteral("/bin/q"), QStringLiteral("-o"), QStringLiteral("coat.zpac")};
    const QString joined = InitializeApplication::JoinCommandLine(open);
    EXPECT_EQ(joined, QStringLiteral("/bin/q^-o^coat.zpac^"));
    QStringList received;
    QObject::connect(&first, &KqLocalPeer::messageReceived, [&received](const QString& text) { received << text; });

    // A project to open is no forwardable option: a second full instance.
    KqLocalPeer second(key, nullptr, folder.path());
    const QStringList project = {QStringLiteral("/bin/q"), QStringLiteral("dress.zprj")};
    EXPECT_FALSE(InitializeApplication::ForwardToRunningInstance(second, project,
                                                                 InitializeApplication::JoinCommandLine(project)));
    EXPECT_FALSE(second.IsListening());

    // "-o" goes to the running instance, and this start ends.
    EXPECT_TRUE(InitializeApplication::ForwardToRunningInstance(second, open, joined));
    QDeadlineTimer deadline(1000);
    while (received.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0), joined);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);

    // Nothing to give: the user hears that the program runs.
    EXPECT_TRUE(InitializeApplication::ForwardToRunningInstance(second, open, QString()));
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("The program is already running."));
}

TEST(InitializeApplication, WithoutOpenGLTheTimedStartSaysSoOnceAndEndsWithoutAWindow)
{
    // The offscreen platform has no OpenGL at all.
    Argv argv({"/bin/q"});
    int argc = argv.count();
    QPointer<SplashWidget> splash = new SplashWidget(&argc, argv.pointers.data(), nullptr, nullptr);
    splash->GetStartTimer()->stop();
    QPointer<InitializeApplication> initializer =
        new InitializeApplication(&argc, argv.pointers.data(), nullptr, splash);
    // The start-up installs the program's message boxes: the test answers.
    SetMessagePresenter(&QuilvanixTest::Messages());
    QMetaObject::invokeMethod(initializer->GetInitializeTimer(), "timeout");
    EXPECT_TRUE(initializer->HasQuit());
    EXPECT_FALSE(initializer->GetInitializeTimer()->isActive());
    EXPECT_EQ(initializer->GetMainWindow(), nullptr);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_TRUE(QuilvanixTest::Messages().Last().text.startsWith(
        QStringLiteral("Your graphic card driver does not support for OpenGL 1.3 or above.")));
    // The splash and the controller go with the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    EXPECT_TRUE(initializer.isNull());
    EXPECT_EQ(InitializeApplication::GetInstance(), nullptr);
}

TEST(InitializeApplication, TheApplicationSheetJoinsTheWidgetSheetsInTheirFixedOrder)
{
    auto* application = static_cast<QApplication*>(QCoreApplication::instance());
    {
        InitializeApplication initializer(nullptr, nullptr, application);
        // Later rules win in a style sheet: the order is part of the look.
        using S = ColorAndStyleSheet;
        const QString expected =
            S::GetMainWindowStyleSheet() + S::GetGroupFrameStyleSheet() + S::GetTabBarStyleSheet() +
            S::GetDialogStyleSheet() + S::GetMenuBarStyleSheet(1.0f) + S::GetPushButtonStyleSheet() +
            S::GetToolButtonStyleSheet() + S::GetLabelStyleSheet() + S::GetLineEditStyleSheet() +
            S::GetComboBoxStyleSheet() + S::GetRadioButtonStyleSheet() + S::GetSpinBoxStyleSheet() +
            S::GetSizeGripStyleSheet() + S::GetScrollBarStyleSheet() + S::GetSliderStyleSheet() +
            S::GetCheckBoxStyleSheet() + S::GetTreeViewStyleSheet() + S::GetListViewStyleSheet() +
            S::GetFileButtonStyleSheet() + S::GetListButtonStyleSheet() + S::GetFinderButtonStyleSheet() +
            S::GetTitleBarStyleSheet() + S::GetToolTipStyleSheet();
        EXPECT_EQ(application->styleSheet(), expected);
    }
    application->setStyleSheet(QString());
}
