/*
 * Runs HttpsQt against a local TLS peer with scripted answers, then checks both the request bytes
 * that reach the peer and the callbacks that reach the receiver. A test sets up a peer, takes a
 * client from the fixture, sends a request and calls Settle, which turns the Qt event loop until a
 * callback has been recorded. A callback that ends a request also aborts the client and queues its
 * deletion, so the receiver normally ends the client's life and the fixture's TearDown covers the
 * rest. The default TLS configuration is process-wide state: the fixture adds the test authority
 * before a test and restores the old configuration after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "Services/HttpQtInterface.h"
#include "Services/HttpsQt.h"
#include "Source/Common/SettingsUtility.h"
#include "support/TlsPeer.h"

using namespace Quilvane;
using QuilvanixTest::Answer;
using QuilvanixTest::TestCertificates;
using QuilvanixTest::TlsPeer;

namespace {

// Records each call; the calls that end a request release the client as an
// owner does.
class RecordingReceiver : public HttpQtInterface {
public:
    // Records the call without going through End, so the client is neither aborted nor queued for
    // deletion here.
    void OnListReply(const QVariantList&) override { calls.push_back("list"); }
    void OnRoomAssetList(QString text) override { End("rooms " + text.toStdString()); }
    void OnAssetAddress(QString address) override { End("address " + address.toStdString()); }
    void OnDownloadFinished(const QByteArray& bytes) override
    {
        // The bytes are copied before End aborts the client, so the test's copy does not depend on
        // what becomes of the referenced buffer.
        data = bytes;
        End("download");
    }
    void OnInvitesSent(const QVariantMap& reply) override
    {
        map = reply;
        End("invites");
    }
    void OnReceiveProgress(qint64 growth) override
    {
        // The argument is the growth since the last report, so the sum is the number of body bytes
        // so far: reports of 10 and 4990 give 5000.
        progress += growth;
        // The hook is optional, and calling an empty std::function would throw.
        if (onProgress)
            onProgress(progress);
    }
    void OnHttpError(QString message, int kind, int tag) override
    {
        // Message, kind and tag are joined by blanks, so a test can compare a whole report as one
        // text: "error Not Found 17 5" is the message "Not Found", kind 17 and tag 5.
        End("error " + message.toStdString() + " " + std::to_string(kind) + " " + std::to_string(tag));
    }
    void OnConnectTimeout(int, int) override { End("connect timeout"); }
    void OnReplyTimeout(int, int) override { End("reply timeout"); }

    // Runs the event loop until a request ended (or the limit passed), then
    // a little longer so that a second report would be seen.
    void Settle(int limitMs = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        // Ends at the first recorded call or at the limit. Reaching the limit is no failure by
        // itself; the test's own check of calls has to notice the empty list.
        while (calls.empty() && timer.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        timer.restart();
        while (timer.elapsed() < kAfterMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Turns null by itself once the client is destroyed, so End and TearDown can use it whether or
    // not the queued deletion has already run.
    QPointer<HttpsQt> client;
    bool keepClient = false;
    std::vector<std::string> calls;
    QByteArray data;
    QVariantMap map;
    qint64 progress = 0;
    // Receives the running total, not the growth, and may act on the client from inside the
    // callback.
    std::function<void(qint64)> onProgress;

private:
    // Common end of a request. The call is recorded first, then the client is stopped at once but
    // deleted later, because End can run inside a call made by the client, whose object must
    // outlive that call.
    void End(const std::string& call)
    {
        calls.push_back(call);
        if (client && !keepClient) {
            client->Abort();
            client->deleteLater();
        }
    }
    static constexpr int kAfterMs = 150;
};

// Shares one set of certificates among the tests of the suite, while the receiver and the saved
// TLS configuration are new for each test. The client points to the receiver, so it has to be gone
// before the fixture is.
class HttpsQtTest : public testing::Test {
protected:
    // The certificates come from an external command, so they are made once for the suite and not
    // once per test.
    static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { certificates.reset(); }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without certificates.
        ASSERT_TRUE(certificates->made) << "the openssl command made no test certificates";
        // The untouched configuration is saved first; TearDown restores it, and the test of an
        // untrusted server goes back to it.
        original = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = original;
        trusting.addCaCertificate(certificates->authority);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    void TearDown() override
    {
        // Covers a client that no callback released, such as one the test aborted itself. Deleting
        // a null pointer does nothing, so a client already gone needs no extra check.
        delete receiver.client;
        QSslConfiguration::setDefaultConfiguration(original);
    }

    // The new client has no parent and is tracked through receiver.client alone. A test that calls
    // this again must have had the earlier client released, or the pointer to it is lost.
    HttpsQt* NewClient()
    {
        receiver.client = new HttpsQt(&receiver);
        receiver.client->SetTimeouts(kShortTimeoutMs, kShortTimeoutMs);
        return receiver.client;
    }

    // Used for both the connect and the reply limit. It must stay well below Settle's default of
    // 15000 ms, or Settle would give up before a timeout could be reported.
    static constexpr int kShortTimeoutMs = 1500;
    static std::unique_ptr<TestCertificates> certificates;
    QSslConfiguration original;
    RecordingReceiver receiver;
};

std::unique_ptr<TestCertificates> HttpsQtTest::certificates;

} // namespace

// Sends the same 5000 bytes framed by length, by chunks and by the close of the connection; the
// receiver must see the same result each time.
TEST_F(HttpsQtTest, DownloadsOfEveryFramingComplete)
{
    const QByteArray body(5000, 'q');
    QByteArray chunked;
    // Cuts the body into chunks of at most 1500 bytes with their sizes in hexadecimal: 1500, 1500,
    // 1500 and 500 bytes become 5dc, 5dc, 5dc and 1f4.
    for (qsizetype at = 0; at < body.size(); at += 1500)
        chunked +=
            QByteArray::number(std::min<qsizetype>(1500, body.size() - at), 16) + "\r\n" + body.mid(at, 1500) + "\r\n";
    // A chunk of size 0 and an empty line end the chunked body.
    chunked += "0\r\n\r\n";
    // The pieces are cut at awkward places: inside a header name, 10 bytes into the body, and at
    // byte 2000 of the chunked text, which lies in the second chunk. The read-to-close case sets
    // the answer's flag, since without a length the close alone marks the end.
    const struct {
        const char* name;
        Answer answer;
    } cases[] = {
        {"lower-case length, header split",
         {{"HTTP/1.1 200 OK\r\ncontent-", "length: 5000\r\n\r\n" + body.left(10), body.mid(10)}}},
        {"chunked", {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunked.left(2000), chunked.mid(2000)}}},
        {"read to close", {{"HTTP/1.1 200 OK\r\n\r\n" + body.left(100), body.mid(100)}, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settle stops waiting as soon as calls is not empty, so a call left from the previous
        // case would end the wait too early.
        receiver.calls.clear();
        receiver.progress = 0;
        TlsPeer peer(*certificates, {c.answer});
        NewClient()->Request(peer.Url(QStringLiteral("/assets/a%20b.zip")), HttpsQt::kDownload, 7);
        receiver.Settle();
        EXPECT_EQ(receiver.calls, std::vector<std::string>{"download"});
        EXPECT_EQ(receiver.data, body);
        // Progress counts body bytes alone: headers, chunk sizes and line breaks must not be part
        // of the sum.
        EXPECT_EQ(receiver.progress, body.size());
        ASSERT_EQ(peer.requests.size(), 1u);
        // The address has no query: the request line's path still ends in "?".
        EXPECT_TRUE(peer.requests[0].startsWith("GET /assets/a%20b.zip? HTTP/1.1\r\nHost: 127.0.0.1\r\n"))
            << peer.requests[0].toStdString();
        // A fresh download has no bytes yet and so asks for no range.
        EXPECT_FALSE(peer.requests[0].contains("Range:"));
    }
}

TEST_F(HttpsQtTest, PausedDownloadResumesFromTheBytesItHas)
{
    // The letter changes exactly where the transfer is interrupted, so a resume from a wrong
    // offset shows up in the content.
    const QByteArray body = QByteArray(1000, 'a') + QByteArray(2000, 'b');
    // The first answer promises 3000 bytes but holds 1000, which leaves the client waiting when it
    // is paused. The second supplies bytes 1000 to 2999, the missing 2000.
    TlsPeer peer(
        *certificates,
        {{{"HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n" + body.left(1000)}},
         {{"HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1000-2999/3000\r\nContent-Length: 2000\r\n\r\n",
           body.mid(1000)}}});
    HttpsQt* client = NewClient();
    bool paused = false;
    receiver.onProgress = [&](qint64 total) {
        if (total == 1000 && !paused) {
            paused = true;
            // The pause is put off to the next turn of the event loop, so it does not happen
            // inside the client's progress call. With the client as context, the timer's function
            // is dropped if the client is destroyed first.
            QTimer::singleShot(0, client, [client] {
                client->SetPaused(true);
                client->SetPaused(false);
            });
        }
    };
    client->Request(peer.Url(QStringLiteral("/file?token=1")), HttpsQt::kDownload, 3);
    receiver.Settle();
    EXPECT_TRUE(paused);
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"download"});
    EXPECT_EQ(receiver.data, body);
    // Pausing and resuming must lead to a second request, not to more reading from the first
    // answer.
    ASSERT_EQ(peer.requests.size(), 2u);
    EXPECT_TRUE(peer.requests[1].startsWith("GET /file?token=1 HTTP/1.1\r\n"));
    // The range starts at the count of bytes already held and has no end, so the server is asked
    // for the rest of the file.
    EXPECT_TRUE(peer.requests[1].contains("\r\nAccept-Ranges: bytes\r\nRange: bytes=1000-\r\n"));
}

TEST_F(HttpsQtTest, HostileAnswersAreRefusedAndNothingIsDelivered)
{
    // Each row names the one report expected, with tag 5 at its end. The 10 GB row sends two body
    // bytes, so the refusal must come from the announced length: 10737418240 is above 900000000.
    // The page row has no status line at all.
    const struct {
        const char* name;
        int kind;
        QByteArray reply;
        std::string call;
    } cases[] = {
        {"redirect to another host", HttpsQt::kDownload,
         "HTTP/1.1 302 Found\r\nLocation: https://elsewhere.invalid/x\r\nContent-Length: 4\r\n\r\nBODY",
         "error The server redirected the download to \"https://elsewhere.invalid/x\"; the download is refused. 17 5"},
        {"10 GB body", HttpsQt::kDownload, "HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\nxx",
         "error The reply's body of 10737418240 bytes is larger than the limit of 900000000 bytes. 17 5"},
        {"not found", HttpsQt::kDownload, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
         "error Not Found 17 5"},
        {"page", HttpsQt::kAssetAddress, "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n",
         "error Html Error 16 5"},
        {"redirect of an address", HttpsQt::kAssetAddress, "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n",
         "error HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n 16 5"},
        {"array for the room list", HttpsQt::kRoomAssetList, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n[]",
         "error Failed to parse the result packet. 15 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        receiver.calls.clear();
        receiver.data.clear();
        TlsPeer peer(*certificates, {{{c.reply}}});
        HttpsQt* client = NewClient();
        client->SetCredentials(QString(), QString());
        client->Request(peer.Url(QStringLiteral("/x")), c.kind, 5);
        receiver.Settle();
        // Comparing the whole list also rejects a second report that arrives during Settle's extra
        // wait.
        EXPECT_EQ(receiver.calls, std::vector<std::string>{c.call});
        EXPECT_TRUE(receiver.data.isEmpty());
    }
}

TEST_F(HttpsQtTest, AddressAndRoomListRepliesBecomeTexts)
{
    // Address replies lose their surrounding quotes or blanks, while a query inside the address
    // stays. The room list is passed on as its JSON text.
    const struct {
        int kind;
        QByteArray body;
        std::string call;
    } cases[] = {
        {HttpsQt::kAssetAddress, "\"abc\"", "address abc"},
        {HttpsQt::kAssetAddress, "  https://host/a?b  ", "address https://host/a?b"},
        {HttpsQt::kRoomAssetList, "{}", "rooms {}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        receiver.calls.clear();
        TlsPeer peer(*certificates, {{{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(c.body.size()) +
                                       "\r\n\r\n" + c.body}}});
        HttpsQt* client = NewClient();
        client->SetCredentials(QString(), QString());
        // For these two kinds the query is left off the request line, as the expected request
        // below shows; a download keeps it.
        client->Request(peer.Url(QStringLiteral("/api/room/assets/default?ignored")), c.kind, 1);
        receiver.Settle();
        EXPECT_EQ(receiver.calls, std::vector<std::string>{c.call});
        ASSERT_EQ(peer.requests.size(), 1u);
        // An empty account still sends its line: the encoded colon alone.
        EXPECT_EQ(peer.requests[0], QByteArray("GET /api/room/assets/default HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                               "Authorization: Basic Og==\r\nCache-Control: no-cache\r\n"
                                               "X-User-Provider: 0\r\n\r\n"));
    }
}

TEST_F(HttpsQtTest, InvitationsGoToTheApiServerAndComeBackAsAMap)
{
    const QByteArray body = "{\"sent\": 2}";
    TlsPeer peer(*certificates,
                 {{{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body}}});
    // The invitation call gets a path and no host, so the peer's address and port must be in the
    // settings before the request.
    SetSettingValue(QStringLiteral("Online"), QStringLiteral("ReportHost"), QUrl(peer.Url(QString())).authority());
    SetSettingValue(QStringLiteral("Login Info"), QStringLiteral("UserID"), QStringLiteral("u42"));
    NewClient()->RequestInvites(QStringLiteral("/invite/"), HttpsQt::kInvites, 8, QStringLiteral("a@b.c,d@e.f"));
    receiver.Settle();
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"invites"});
    EXPECT_EQ(receiver.map.value(QStringLiteral("sent")).toInt(), 2);
    ASSERT_EQ(peer.requests.size(), 1u);
    EXPECT_EQ(peer.requests[0], QByteArray("GET /invite/u42?emails=a@b.c,d@e.f HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                           "Cache-Control: no-cache\r\n\r\n"));
}

TEST_F(HttpsQtTest, TimeOutsFireOnceForASilentHandshakeOrReply)
{
    {
        // A peer that takes the connection and never answers the handshake.
        QTcpServer silent;
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        // The TCP connection succeeds but the TLS handshake gets no answer, so the connect limit
        // of 1500 ms has to end the request.
        NewClient()->Request(QStringLiteral("https://127.0.0.1:%1/a").arg(silent.serverPort()), HttpsQt::kDownload, 2);
        receiver.Settle();
        EXPECT_EQ(receiver.calls, std::vector<std::string>{"connect timeout"});
    }
    receiver.calls.clear();
    {
        // With no scripted answer the peer completes the handshake and takes the request but stays
        // silent.
        TlsPeer peer(*certificates, std::vector<Answer>());
        NewClient()->Request(peer.Url(QStringLiteral("/a")), HttpsQt::kDownload, 2);
        receiver.Settle();
        EXPECT_EQ(receiver.calls, std::vector<std::string>{"reply timeout"});
        // The recorded request shows that the connect phase was over, so this was the other limit.
        EXPECT_EQ(peer.requests.size(), 1u);
    }
    receiver.calls.clear();
    {
        // The body stops short of its length and the server closes.
        TlsPeer peer(*certificates, {{{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}, true}});
        NewClient()->Request(peer.Url(QStringLiteral("/a")), HttpsQt::kDownload, 2);
        receiver.Settle();
        // Three of the ten promised bytes are not delivered as a finished download; the early
        // close ends as a reply timeout.
        EXPECT_EQ(receiver.calls, std::vector<std::string>{"reply timeout"});
    }
}

TEST_F(HttpsQtTest, AnUntrustedServerIsRefusedBeforeTheRequestIsWritten)
{
    // Takes back the trust that SetUp added. This must happen before the client is made and
    // connects.
    QSslConfiguration::setDefaultConfiguration(original);
    TlsPeer peer(*certificates, {{{"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx"}}});
    NewClient()->Request(peer.Url(QStringLiteral("/a")), HttpsQt::kDownload, 4);
    receiver.Settle();
    ASSERT_EQ(receiver.calls.size(), 1u);
    // Tests for the prefix alone, because the rest of the message depends on the TLS library.
    EXPECT_EQ(receiver.calls[0].rfind("error ", 0), 0u);
    EXPECT_TRUE(peer.requests.empty());
}

TEST_F(HttpsQtTest, AbortDuringATransferSilencesTheClient)
{
    TlsPeer peer(*certificates, {{{"HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n0123456789", "0123456789"}}});
    HttpsQt* client = NewClient();
    // Aborts from inside the progress callback, after the first ten of twenty bytes.
    receiver.onProgress = [&](qint64 total) {
        if (total >= 10)
            client->Abort();
    };
    client->Request(peer.Url(QStringLiteral("/a")), HttpsQt::kDownload, 1);
    // No call is expected, so Settle runs to its limit. The 3000 ms are longer than the client's
    // 1500 ms timeouts, so a timer that survived the abort would be seen.
    receiver.Settle(3000);
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_EQ(receiver.progress, 10);
}
