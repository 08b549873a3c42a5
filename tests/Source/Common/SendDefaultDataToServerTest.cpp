/*
 * Drives SendDefaultDataToServer against HTTP peers on the local machine and checks both sides:
 * what the peer received and how the sender reported the end. The fixture sets the program
 * version, user data and a short time-out, and a test then points the ErrorLogUrl setting at its
 * peer. Sends through the report interface and SendAndWait are checked as soon as they return,
 * while the other sends need FinishCounter to run the event loop first. The last two tests need no
 * peer: they check the built request, the choice of endpoint and the cleaned attachment names.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "Source/Common/ProgramVersion.h"
#include "Source/Common/SendDefaultDataToServer.h"
#include "Source/Common/SettingsUtility.h"
#include "support/LocalHttpPeer.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Counts the finish signals; Settle runs the event loop until count of them
// came (or the limit passed), then a little longer, so that a second signal
// of one request would be counted too.
struct FinishCounter {
    // The lambda holds a bare this, so the counter has to stay at its address for as long as the
    // sender can signal.
    explicit FinishCounter(SendDefaultDataToServer& sender)
    {
        QObject::connect(&sender, &SendDefaultDataToServer::SendDataFinished, [this] { ++count; });
    }
    // The expected value is a total since construction, not a number of further signals. Reaching
    // the limit is not reported here, so the caller has to check count afterwards.
    void Settle(int expected, int limitMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        // The 20 ms cap brings control back to the count and the time limit even while events keep
        // arriving.
        while (count < expected && timer.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QEventLoop loop;
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
    }
    int count = 0;
};

// Takes the pages the desktop would open.
class PageCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices finds the slot by its name, so Open has to stay invokable and take a single
    // QUrl. Only the https scheme is routed here.
    PageCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    // The registration is process-wide; taking it back keeps the https pages of later tests away
    // from this object.
    ~PageCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    Q_INVOKABLE void Open(const QUrl& url) { opened.push_back(url); }
    std::vector<QUrl> opened;
};

// The file closes when it leaves scope, so the bytes are on disk by the time the caller uses the
// path. The path is good only as long as the temporary folder lives.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// GoogleTest builds a new fixture for each test, so the sender, the folder and the finish count
// start afresh. ProgramVersion is a shared instance and is therefore set again every time.
class SendDefaultDataToServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // These numbers come back in the first report: 71 as ProductID, and 4, 1, 99 and 32511
        // joined as Version 4.1.99.32511.
        ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix 71 Test"), 4242);
        ReportUserInfo info;
        info.userId = QStringLiteral("tester");
        info.osType = 3;
        info.osName = QStringLiteral("Debian GNU/Linux 12");
        info.processorName = QStringLiteral("x86_64");
        sender.SetUserInfo(info);
        // Well below the ten seconds Settle allows, so an unanswered request ends by its own
        // time-out and not by the limit of the wait.
        sender.SetTimeout(2000);
    }
    void UsePeer(const LocalPeer& peer) { UseEndpoint(peer.Url()); }
    static void UseEndpoint(const QString& url) { SetSettingValue("Online", "ErrorLogUrl", url); }

    QTemporaryDir folder;
    SendDefaultDataToServer sender;
    // Must stay declared after sender: members are initialized in order of declaration, and this
    // one connects to the sender at once.
    FinishCounter finishes{sender};
};

} // namespace

TEST_F(SendDefaultDataToServerTest, AReportReachesThePeerWithItsFieldsAndFilesAndFinishesOnce)
{
    LocalPeer peer;
    UsePeer(peer);
    const QString bugReport = WriteFile(folder, "BugReport_2026_01_02.txt",
                                        "kqError filePath = C:\\work\\Source\\Common\\Utility, line = 42\nmore\n");
    // The explicit length keeps the zero byte; built from the bare literal, the array would end
    // after MDMP.
    const QString dump = WriteFile(folder, "crash dump (1).dmp", QByteArray("MDMP\0\x01", 6));

    ErrorReport report;
    report.message = QString::fromUtf8("Das Muster lässt sich nicht öffnen.");
    report.description = QStringLiteral("I opened a file.");
    report.errorCode = QStringLiteral("E12013");
    report.attachments = {bugReport, dump};
    // The report flow of the interface waits for the answer.
    static_cast<ReportSender&>(sender).Send(report);
    EXPECT_EQ(finishes.count, 1);
    EXPECT_TRUE(sender.LastRequestSucceeded());

    ASSERT_EQ(peer.requests.size(), 1u);
    const ReceivedRequest& request = peer.requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/errorlog");
    EXPECT_TRUE(request.headers.at("content-type").startsWith("multipart/form-data"));
    EXPECT_EQ(FieldNames(request), kReportFieldNames);
    EXPECT_EQ(Field(request, "UserID"), "tester");
    EXPECT_EQ(Field(request, "ProductID"), "71");
    EXPECT_EQ(Field(request, "ProductFullName"), "Quilvanix 71 Test");
    EXPECT_EQ(Field(request, "OSType"), "3");
    EXPECT_EQ(Field(request, "Version"), "4.1.99.32511");
    EXPECT_EQ(Field(request, "MacModelName"), "x86_64");
    EXPECT_EQ(Field(request, "CPU"), "x86_64");
    EXPECT_EQ(Field(request, "ErrorCode"), "E12013");
    EXPECT_EQ(Field(request, "ErrorMessage"), report.message);
    EXPECT_EQ(Field(request, "Section"), "TZ-WARNING");
    // The location comes from the bug report's kqError line: the last part of the path, Utility,
    // and the line number 42. The user's description follows it.
    EXPECT_EQ(Field(request, "Contents"), "Utility 42\n, \nI opened a file.");
    EXPECT_EQ(Field(request, "IsOk"), "1");
    EXPECT_EQ(Field(request, "Session_id"), "");
    const std::vector<FormPart> files = Files(request);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "file");
    EXPECT_EQ(files[0].fileName, "BugReport_2026_01_02.txt");
    EXPECT_EQ(files[0].body, "kqError filePath = C:\\work\\Source\\Common\\Utility, line = 42\nmore\n");
    // The spaces and parentheses of "crash dump (1).dmp" are dropped from the sent name; the file
    // on disk keeps its own.
    EXPECT_EQ(files[1].fileName, "crashdump1.dmp");
    EXPECT_EQ(files[1].body, QByteArray("MDMP\0\x01", 6));
}

TEST_F(SendDefaultDataToServerTest, SectionAndContentsFollowTheKindOfReport)
{
    LocalPeer peer;
    UsePeer(peer);
    struct Case {
        QString code;
        bool application;
        QString contents;
        const char* section;
        const char* sentContents;
    };
    // The letter of the code does not settle the section: E12013 went out as TZ-WARNING in the
    // test above, while E11000 gives TZ-CRASH here. The application flag turns that same code into
    // TZ-APP.
    const Case cases[] = {
        {"W14009", false, "", "TZ-WARNING", ""},
        {"E11000", false, "x", "TZ-CRASH", "x"},
        {"E11000", true, "", "TZ-APP", ""},
    };
    for (const Case& c : cases) {
        // Only the second case sets contents, and the third expects none, so a text given to
        // SetContents has to serve one Send and not linger for the next.
        if (!c.contents.isEmpty())
            sender.SetContents(c.contents);
        // No wait separates the sends; Settle(3) collects their finishes together. The comparison
        // by index below relies on the peer listing the requests in the order they were sent.
        sender.Send(QStringLiteral("m"), c.application, false, c.code, {});
    }
    finishes.Settle(3);
    EXPECT_EQ(finishes.count, 3);
    ASSERT_EQ(peer.requests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Field(peer.requests[i], "Section"), cases[i].section);
        EXPECT_EQ(Field(peer.requests[i], "Contents"), cases[i].sentContents);
        EXPECT_EQ(Field(peer.requests[i], "IsOk"), "0");
    }
    // An empty description sends the default text.
    sender.SetContents(QString());
    static_cast<ReportSender&>(sender).Send(ErrorReport{"m", "", "E12000", {}, true});
    ASSERT_EQ(peer.requests.size(), 4u);
    EXPECT_EQ(Field(peer.requests[3], "Contents"), "Crash Issue Report by App!!");
    EXPECT_EQ(Field(peer.requests[3], "IsOk"), "0");
}

TEST_F(SendDefaultDataToServerTest, EveryFailedRequestFinishesExactlyOnce)
{
    // Listening on a port the system picks and closing it again gives a port number on which
    // nothing listens, so the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/errorlog").arg(closed.serverPort());
    closed.close();
    // This peer still records the request, as the count at the end of the test shows, but the
    // sender has to run into its time-out.
    LocalPeer silent(false);
    LocalPeer failing(true, "500 Internal Server Error", "no");
    sender.SetTimeout(300);

    struct Case {
        const char* what;
        QString url;
    };
    // Plain http works for the loopback address, which the peers use; the fourth case shows that
    // it has to fail for any other network host such as report.example.com.
    const Case cases[] = {
        {"connection refused", refused},  {"time-out", silent.Url()},
        {"server error", failing.Url()},  {"plain http over the network", "http://report.example.com/errorlog"},
        {"no address", "not an address"},
    };
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseEndpoint(c.url);
        sender.Send(QStringLiteral("m"), false, true, QStringLiteral("E12000"), {});
        // The expected total grows by one per case, so a late second finish of one request would
        // also upset the cases after it.
        finishes.Settle(++expected);
        EXPECT_EQ(finishes.count, expected);
        EXPECT_FALSE(sender.LastRequestSucceeded());
        // A failed request has to leave the pending count as well, or the sender would go on
        // looking busy.
        EXPECT_EQ(sender.GetPendingCount(), 0);
    }
    // One request each: neither a time-out nor a 500 answer may lead to a second try.
    EXPECT_EQ(silent.requests.size(), 1u);
    EXPECT_EQ(failing.requests.size(), 1u);
}

TEST_F(SendDefaultDataToServerTest, UnreadableAttachmentsLeaveTheReportButFailTheUploadAndNothingCarriesOver)
{
    LocalPeer peer;
    UsePeer(peer);
    // A folder exists but is no file to read (the tests may run as root, who
    // reads every file).
    const QString unreadable = folder.filePath("BugReport_folder.txt");
    ASSERT_TRUE(QDir().mkpath(unreadable));
    const QString missing = folder.filePath("BugReport_missing.txt");
    const QString saved = WriteFile(folder, "garment.zpac", "zpac");

    // The upload cannot go without its file: no request, one finish, and
    // its credentials and file do not go with the next request.
    sender.SetCredentials("platform.example.com", "user", "pass", "local");
    // One readable file is not enough: saved could be sent, yet the unreadable folder next to it
    // stops the whole upload.
    EXPECT_FALSE(sender.SendAndWait(peer.Url(), {saved, unreadable}, true));
    EXPECT_EQ(finishes.count, 1);
    EXPECT_TRUE(peer.requests.empty());

    // A report goes out even when none of its attachments can be read; it then carries its fields
    // and no file parts.
    sender.Send(QStringLiteral("m"), false, true, QStringLiteral("E12000"), {unreadable, missing});
    finishes.Settle(2);
    EXPECT_EQ(finishes.count, 2);
    ASSERT_EQ(peer.requests.size(), 1u);
    EXPECT_EQ(FieldNames(peer.requests[0]), kReportFieldNames);
    EXPECT_TRUE(Files(peer.requests[0]).empty());
    EXPECT_EQ(peer.requests[0].headers.count("authorization"), 0u);
    EXPECT_EQ(peer.requests[0].headers.count("x-user-provider"), 0u);

    // The upload itself: the file alone, with the credentials.
    sender.SetCredentials(QStringLiteral("127.0.0.1"), "user", "pass", "local");
    // A path that does not exist is passed over and the upload goes on, unlike the existing but
    // unreadable path above, which stopped it.
    EXPECT_TRUE(sender.SendAndWait(peer.Url(), {saved, missing}, true));
    EXPECT_EQ(finishes.count, 3);
    ASSERT_EQ(peer.requests.size(), 2u);
    EXPECT_EQ(peer.requests[1].headers["authorization"], "Basic dXNlcjpwYXNz");
    EXPECT_EQ(peer.requests[1].headers["x-user-provider"], "local");
    // The file is the only part, so none of the report's form fields may travel with an upload.
    ASSERT_EQ(peer.requests[1].parts.size(), 1u);
    EXPECT_EQ(peer.requests[1].parts[0].fileName, "garment.zpac");
    EXPECT_EQ(peer.requests[1].parts[0].body, "zpac");
}

TEST_F(SendDefaultDataToServerTest, OnlyAnHttpsPageOnTheConfiguredHostOfAnApplicationReportIsOpened)
{
    PageCatcher pages;
    LocalPeer peer;
    UsePeer(peer);
    struct Case {
        QByteArray answer;
        bool application;
        bool opened;
    };
    const Case cases[] = {
        {"https://127.0.0.1/feedback?id=7\r\n", true, true},
        {"https://127.0.0.1/feedback", false, false},
        {"http://127.0.0.1/feedback", true, false},
        {"https://elsewhere.example/feedback", true, false},
        {"https://127.0.0.1@elsewhere.example/", true, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        pages.opened.clear();
        peer.answer = c.answer;
        // Has to be set before every Send, because Send uses the wish up; the check right after it
        // expects the flag to be cleared already.
        sender.SetOpenReplyUrl(true);
        sender.Send(QStringLiteral("FeedBack Button Clicked by User"), c.application, true, QStringLiteral("None"), {});
        EXPECT_FALSE(sender.IsOpenReplyUrl());
        // One more than the present count is the right target only because the finish of this Send
        // has not been counted yet.
        finishes.Settle(finishes.count + 1);
        ASSERT_EQ(pages.opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(pages.opened[0], QUrl("https://127.0.0.1/feedback?id=7"));
        }
    }

    // The same through the report interface, as the title bar's issue
    // reporting sends it.
    pages.opened.clear();
    peer.answer = "https://127.0.0.1/feedback?id=7";
    ErrorReport issue;
    issue.message = QStringLiteral("FeedBack Button Clicked by User");
    issue.description = QStringLiteral("None");
    issue.applicationReport = true;
    issue.openReplyPage = true;
    // openReplyPage takes the place of SetOpenReplyUrl here, and no Settle is needed because this
    // overload returns after the answer has been handled.
    sender.Send(issue);
    ASSERT_EQ(pages.opened.size(), 1u);
    EXPECT_EQ(Field(peer.requests.back(), "Section"), "TZ-APP");
}

TEST(SendDefaultDataToServer, RequestsUseSecureProtocolsWithVerificationAndTheirHeadersInOrder)
{
    const QNetworkRequest request = MakeReportRequest(
        QUrl("https://report.example.com/errorlog"),
        {{"Host", "report.example.com"}, {"X-Injected", "a\r\nEvil: 1"}, {"X-User-Provider", "p"}}, 1234);
    EXPECT_EQ(request.sslConfiguration().protocol(), QSsl::SecureProtocols);
    EXPECT_EQ(request.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
    // The header whose value contains a line break is left out altogether, not shortened, and the
    // other two keep their order.
    EXPECT_EQ(request.rawHeaderList(), (QList<QByteArray>{"Host", "X-User-Provider"}));
    EXPECT_EQ(request.transferTimeout(), 1234);

    // The endpoint is a setting: the host override file or the settings.
    EXPECT_EQ(GetErrorLogUrl(), QStringLiteral("https://%1/errorlog").arg(kDefaultReportHost));
    // ReportHost replaces the host alone; the https scheme and the /errorlog path stay.
    SetSettingValue("Online", "ReportHost", "reports.example.org");
    EXPECT_EQ(GetErrorLogUrl(), "https://reports.example.org/errorlog");
    // ErrorLogUrl is a whole address and wins over ReportHost, which is still set from the step
    // above.
    SetSettingValue("Online", "ErrorLogUrl", "https://relay.example.org/in");
    EXPECT_EQ(GetErrorLogUrl(), "https://relay.example.org/in");
}

TEST(SendDefaultDataToServer, AttachmentsAreSentUnderTheirCleanedNames)
{
    // Both slashes and backslashes end the folder part. An empty base name becomes Crash_Report,
    // and a name without a dot counts as the extension, so "report" turns into
    // Crash_Report.report. Accented letters, hyphens and quotes are dropped, while brackets and ^
    // stay: "résumé-[v2]^.txt" is sent as "rsum[v2]^.txt".
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\dumps\\crash dump (1).dmp", "crashdump1.dmp"},
        {"/tmp/.dmp", "Crash_Report.dmp"},
        {"report", "Crash_Report.report"},
        {"", "Crash_Report."},
        {"/x/r\xc3\xa9sum\xc3\xa9-[v2]^.txt", "rsum[v2]^.txt"},
        {"/x/\"quoted\".txt", "quoted.txt"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(GetAttachmentSendName(QString::fromUtf8(path)), name) << path;
}

#include "SendDefaultDataToServerTest.moc"
