#pragma once

// A small HTTPS client: one GET request at a time, written by hand in
// HTTP/1.1 over a QSslSocket, the reply collected in memory and handed to an
// HttpQtInterface. The request kind selects the request text and what the
// reply becomes (kind 16: an asset's download address, 17: the asset's
// bytes, 15: the room asset list, 11: e-mail invitations). Its owner makes a
// new client for each request; the only reuse is the resume of a paused
// download. GUI thread only.

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QSslSocket>
#include <QString>

class QTimer;

namespace Quilvane {

class HttpQtInterface;
class HttpReplyParser;

class HttpsQt : public QObject {
    Q_OBJECT
public:
    enum Kind { kInvites = 11, kRoomAssetList = 15, kAssetAddress = 16, kDownload = 17 };
    static constexpr int kConnectTimeoutMs = 20000;
    static constexpr int kReplyTimeoutMs = 20000;
    static constexpr int kDefaultPort = 443;
    // The socket's read buffer, and the largest body a reply may have.
    static constexpr int64_t kReadBufferLimit = 900000000;

    explicit HttpsQt(HttpQtInterface* receiver);
    ~HttpsQt() override;

    // text is a full address for kinds 15, 16 and 17, a path on the API
    // server for the other kinds.
    void Request(const QString& text, int kind, int tag, bool resume = false);
    void RequestInvites(const QString& path, int kind, int tag, const QString& emails);
    void RequestPath(const QString& path, int kind, int tag);
    // Final: every later signal does nothing and no request is written.
    void Abort();
    void SetPaused(bool pause);
    void CancelTransfer();

    // The asset platform account for kinds 15 and 16; without it the
    // account is read from the settings and the keyring at each request.
    void SetCredentials(const QString& userName, const QString& password);
    // Shorter waits and a smaller body limit, for tests.
    void SetTimeouts(int connectMs, int replyMs);
    void SetMaxBodyBytes(int64_t bytes) { maxBodyBytes = bytes; }

    // The request text of the current kind (every line ends with CR LF).
    QByteArray ComposeRequest() const;

public Q_SLOTS:
    void OnEncrypted();
    void OnEncryptedBytesWritten(qint64 written);
    void OnReadyRead();
    void OnModeChanged(QSslSocket::SslMode mode);
    void OnPeerVerifyError(const QSslError& error);
    void OnSslErrors(const QList<QSslError>& errors);
    void OnEncryptTimer();
    void OnWriteTimer();

private:
    void OnDisconnected();
    void HandleReply();
    bool CheckStatus();
    void Deliver();
    // Ends the request with an error: one report per request, and the
    // socket stops reading.
    void ReportError(const QString& message);

    QSslSocket* socket = nullptr;
    HttpQtInterface* receiver = nullptr;
    QString host;
    int port = kDefaultPort;
    QString path;
    QString userName;
    QString password;
    bool credentialsGiven = false;
    int kind = -1;
    int tag = 0;
    QString query;
    QString emails;
    QTimer* connectTimer = nullptr;
    QTimer* replyTimer = nullptr;
    int connectTimeoutMs = kConnectTimeoutMs;
    int replyTimeoutMs = kReplyTimeoutMs;
    int64_t maxBodyBytes = kReadBufferLimit;
    bool aborted = false;
    // The current request has been answered with one report.
    bool ended = false;
    bool statusChecked = false;
    bool pausing = false;
    std::unique_ptr<HttpReplyParser> parser;
    // Bytes kept from a paused download; the reply's body follows them.
    QByteArray keptBody;
    int64_t expectedTotal = 0;
    int64_t lastReportedLength = 0;
};

} // namespace Quilvane
