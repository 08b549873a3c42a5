/*
 * Sends requests through the HTTP client to a peer on the local machine and checks which callback
 * each one ends in. A test first writes the peer's address to the host setting, then sends one Get
 * and lets the receiver run the event loop. The receiver notes its callbacks as strings, so
 * comparing the whole list also shows that no second callback came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

#include "Services/HttpQt.h"
#include "Services/HttpQtInterface.h"
#include "Source/Common/SettingsUtility.h"
#include "support/LocalHttpPeer.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class ListReceiver : public HttpQtInterface {
public:
    void OnListReply(const QVariantList& list) override
    {
        calls.push_back("list " + std::to_string(list.size()));
        received = list;
    }
    void OnRoomAssetList(QString) override { calls.push_back("rooms"); }
    void OnAssetAddress(QString) override { calls.push_back("address"); }
    void OnDownloadFinished(const QByteArray&) override { calls.push_back("download"); }
    void OnInvitesSent(const QVariantMap&) override { calls.push_back("invites"); }
    void OnReceiveProgress(qint64) override { calls.push_back("progress"); }
    void OnHttpError(QString message, int kind, int tag) override
    {
        // Message and kind are joined without a space: "HTTP 203 Error\n" with kind 4 and tag 9
        // becomes "error HTTP 203 Error\n4 9".
        calls.push_back("error " + message.toStdString() + std::to_string(kind) + " " + std::to_string(tag));
    }
    void OnConnectTimeout(int, int) override { calls.push_back("connect timeout"); }
    void OnReplyTimeout(int, int) override { calls.push_back("reply timeout"); }

    // Waits up to 10 seconds for the first callback, then keeps the loop running for another 150
    // ms so that a surplus callback would be caught too.
    void Settle()
    {
        QElapsedTimer timer;
        timer.start();
        while (calls.empty() && timer.elapsed() < kLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        timer.restart();
        while (timer.elapsed() < kAfterMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::vector<std::string> calls;
    QVariantList received;

private:
    static constexpr int kLimitMs = 10000;
    static constexpr int kAfterMs = 150;
};

// The API server host is the local peer's address.
void UsePeerAsApiHost(const LocalPeer& peer)
{
    // Just the port is taken from the peer's URL; the setting holds host and port without a
    // scheme.
    const QUrl url(peer.Url());
    SetSettingValue(QStringLiteral("Online"), QStringLiteral("ReportHost"),
                    QStringLiteral("127.0.0.1:%1").arg(url.port()));
}

} // namespace

TEST(HttpQt, RepliesAreDeliveredAsListsAndErrorsByTheirNetworkCode)
{
    const struct {
        QByteArray status;
        QByteArray body;
        std::string call;
    } cases[] = {
        {"200 OK", "[1, \"two\", {\"three\": 3}]", "list 3"},
        {"200 OK", "{\"not\": \"a list\"}", "list 0"},
        {"200 OK", "", "list 0"},
        // The network layer's code for 404, not the HTTP status.
        {"404 Not Found", "[]", "error HTTP 203 Error\n4 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        LocalPeer peer(true, c.status, c.body);
        UsePeerAsApiHost(peer);
        ListReceiver receiver;
        HttpQt client(&receiver);
        client.Get(QStringLiteral("/api/items"), 4, 9);
        receiver.Settle();
        EXPECT_EQ(receiver.calls, std::vector<std::string>{c.call});
        // Stops the test before the index below if no request arrived, and also rules out a
        // repeated one.
        ASSERT_EQ(peer.requests.size(), 1u);
        EXPECT_EQ(peer.requests[0].path, QByteArray("/api/items"));
    }
}

TEST(HttpQt, ARefusedConnectionIsReportedWithTheRequestsKindAndTag)
{
    // Listening and closing again yields a port on which nobody answers. Qt reports the refusal as
    // network error 1.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    SetSettingValue(QStringLiteral("Online"), QStringLiteral("ReportHost"), QStringLiteral("127.0.0.1:%1").arg(port));
    ListReceiver receiver;
    HttpQt client(&receiver);
    client.Get(QStringLiteral("/x"), 2, 5);
    receiver.Settle();
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"error HTTP 1 Error\n2 5"});
}
