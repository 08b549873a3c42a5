#include "Services/HttpsQt.h"

#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include "Services/AssetPlatformAccount.h"
#include "Services/HttpQtInterface.h"
#include "Services/HttpReplyParser.h"
#include "Services/JSONParser.h"
#include "Source/Common/SendDefaultDataToServer.h"
#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusPartialContent = 206;
constexpr int kFirstRedirectStatus = 300;
constexpr int kFirstClientErrorStatus = 400;
constexpr int kLastServerErrorStatus = 599;

// A request line or header value with a control character or blank would
// let an address write lines of its own into the request.
bool IsSafeRequestText(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// The start offset of a "Content-Range: bytes N-M/T" value; -1 when it has
// none.
int64_t ContentRangeStart(const QByteArray& value)
{
    const QByteArray prefix = "bytes ";
    if (!value.startsWith(prefix))
        return -1;
    const qsizetype dash = value.indexOf('-', prefix.size());
    if (dash < 0)
        return -1;
    bool ok = false;
    const int64_t start = value.mid(prefix.size(), dash - prefix.size()).toLongLong(&ok);
    return ok ? start : -1;
}

} // namespace

HttpsQt::HttpsQt(HttpQtInterface* receiver) : receiver(receiver)
{
    socket = new QSslSocket();
    socket->setReadBufferSize(kReadBufferLimit);
    // Secure protocols only, and the peer's chain and name are checked.
    socket->setProtocol(QSsl::SecureProtocols);
    socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    connect(socket, &QSslSocket::encrypted, this, &HttpsQt::OnEncrypted);
    connect(socket, &QSslSocket::encryptedBytesWritten, this, &HttpsQt::OnEncryptedBytesWritten);
    connect(socket, &QSslSocket::readyRead, this, &HttpsQt::OnReadyRead);
    connect(socket, &QSslSocket::modeChanged, this, &HttpsQt::OnModeChanged);
    connect(socket, &QSslSocket::peerVerifyError, this, &HttpsQt::OnPeerVerifyError);
    connect(socket, &QSslSocket::sslErrors, this, &HttpsQt::OnSslErrors);
    connect(socket, &QSslSocket::disconnected, this, &HttpsQt::OnDisconnected);
    connectTimer = new QTimer(this);
    connectTimer->setSingleShot(true);
    connect(connectTimer, &QTimer::timeout, this, &HttpsQt::OnEncryptTimer);
    replyTimer = new QTimer(this);
    replyTimer->setSingleShot(true);
    connect(replyTimer, &QTimer::timeout, this, &HttpsQt::OnWriteTimer);
}

HttpsQt::~HttpsQt()
{
    connectTimer->stop();
    replyTimer->stop();
    // The socket's last signals must not reach a half-destroyed client.
    socket->disconnect(this);
    socket->abort();
    delete socket;
}

void HttpsQt::SetCredentials(const QString& name, const QString& secret)
{
    userName = name;
    password = secret;
    credentialsGiven = true;
}

void HttpsQt::SetTimeouts(int connectMs, int replyMs)
{
    connectTimeoutMs = connectMs;
    replyTimeoutMs = replyMs;
}

void HttpsQt::Request(const QString& text, int requestKind, int requestTag, bool resume)
{
    if (aborted)
        return;
    if ((requestKind == kRoomAssetList || requestKind == kAssetAddress) && !credentialsGiven) {
        userName = AssetPlatformAccount::UserName();
        password = AssetPlatformAccount::ReadPassword(userName);
    }
    if (!resume) {
        // The API server's address may name its own port.
        const QUrl apiServer(QStringLiteral("https://") + GetReportHost());
        host = apiServer.host();
        port = apiServer.port(kDefaultPort);
    }
    path = text;
    kind = requestKind;
    tag = requestTag;
    const QUrl url(text);
    if (kind == kRoomAssetList || kind == kAssetAddress || (kind == kDownload && !resume)) {
        host = url.host();
        port = url.port(kDefaultPort);
        path = url.path(QUrl::FullyEncoded);
    }
    if (kind == kDownload && resume)
        path = QUrl(text).path(QUrl::FullyEncoded);
    if (kind == kDownload && !resume)
        query = text.section(QLatin1Char('?'), 1, 1);

    statusChecked = false;
    ended = false;
    if (!resume) {
        keptBody.clear();
        expectedTotal = 0;
    }
    lastReportedLength = keptBody.size();
    parser = std::make_unique<HttpReplyParser>(maxBodyBytes - keptBody.size());

    if (host.isEmpty() || !IsSafeRequestText(host) || !IsSafeRequestText(path) || !IsSafeRequestText(query) ||
        !IsSafeRequestText(emails)) {
        ReportError(QStringLiteral("The address \"%1\" cannot be requested.").arg(text));
        return;
    }
    socket->connectToHostEncrypted(host, static_cast<quint16>(port), QIODevice::ReadWrite);
    connectTimer->start(connectTimeoutMs);
}

void HttpsQt::RequestInvites(const QString& requestPath, int requestKind, int requestTag, const QString& addresses)
{
    emails = addresses;
    Request(requestPath, requestKind, requestTag, false);
}

void HttpsQt::RequestPath(const QString& requestPath, int requestKind, int requestTag)
{
    Request(requestPath, requestKind, requestTag, false);
}

void HttpsQt::Abort()
{
    aborted = true;
    connectTimer->stop();
    replyTimer->stop();
}

void HttpsQt::SetPaused(bool pause)
{
    if (kind != kDownload || !parser || !statusChecked || expectedTotal <= 0 || ended)
        return;
    if (pause) {
        replyTimer->stop();
        keptBody.append(parser->Body());
        parser = std::make_unique<HttpReplyParser>(maxBodyBytes - keptBody.size());
        // The close that the pause makes is no end of the reply.
        pausing = true;
        socket->abort();
        pausing = false;
        expectedTotal = keptBody.size();
    } else {
        Request(QStringLiteral("https://%1%2").arg(host, path), kind, tag, true);
    }
}

void HttpsQt::CancelTransfer()
{
    replyTimer->stop();
    socket->abort();
}

QByteArray HttpsQt::ComposeRequest() const
{
    QString text;
    if (kind == kRoomAssetList || kind == kAssetAddress) {
        const QByteArray account = (userName + QLatin1Char(':') + password).toLatin1();
        text = QStringLiteral("GET ") + path + QStringLiteral(" HTTP/1.1\r\n");
        text += QStringLiteral("Host: ") + host + QStringLiteral("\r\n");
        text +=
            QStringLiteral("Authorization: Basic ") + QString::fromLatin1(account.toBase64()) + QStringLiteral("\r\n");
        text += QStringLiteral("Cache-Control: no-cache\r\n");
        text += QStringLiteral("X-User-Provider: %1\r\n").arg(QStringLiteral("0"));
    } else if (kind == kDownload) {
        text = QStringLiteral("GET ") + path + QLatin1Char('?') + query + QStringLiteral(" HTTP/1.1\r\n");
        text += QStringLiteral("Host: ") + host + QStringLiteral("\r\n");
        text += QStringLiteral("User-Agent: Mozilla/5.0\r\n");
        text += QStringLiteral("Cache-Control: no-cache\r\n");
        text += QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n");
        if (!keptBody.isEmpty()) {
            text += QStringLiteral("Accept-Ranges: bytes\r\n");
            text += QStringLiteral("Range: bytes=%1-\r\n").arg(keptBody.size());
        }
    } else if (kind == kInvites) {
        const QString userId = ReadSettingValue(QStringLiteral("Login Info"), QStringLiteral("UserID")).toString();
        text = QStringLiteral("GET ") + path + userId + QStringLiteral("?emails=") + emails +
               QStringLiteral(" HTTP/1.1\r\n");
        text += QStringLiteral("Host: ") + host + QStringLiteral("\r\n");
        text += QStringLiteral("Cache-Control: no-cache\r\n");
    } else {
        return QByteArray();
    }
    text += QStringLiteral("\r\n");
    return text.toLatin1();
}

void HttpsQt::OnEncrypted()
{
    connectTimer->stop();
    if (aborted || ended)
        return;
    if (!socket->isEncrypted()) {
        ended = true;
        receiver->OnConnectTimeout(kind, tag);
        return;
    }
    const QByteArray request = ComposeRequest();
    if (request.isEmpty())
        return;
    socket->write(request);
    replyTimer->start(replyTimeoutMs);
}

void HttpsQt::OnEncryptedBytesWritten(qint64) {}

void HttpsQt::OnModeChanged(QSslSocket::SslMode) {}

void HttpsQt::OnReadyRead()
{
    replyTimer->stop();
    if (aborted || ended || !parser)
        return;
    parser->Feed(socket->readAll());
    HandleReply();
}

void HttpsQt::OnDisconnected()
{
    if (aborted || ended || pausing || !parser)
        return;
    parser->Feed(socket->readAll());
    // A body without a length ends with the connection; any other reply
    // that stops short is left to the reply timer.
    if (parser->GetState() == HttpReplyParser::State::Body && parser->DeclaredLength() < 0 && !parser->IsChunked())
        parser->Finish();
    HandleReply();
}

void HttpsQt::HandleReply()
{
    if (parser->GetState() == HttpReplyParser::State::Failed) {
        ReportError(parser->Error());
        return;
    }
    if (parser->HeaderComplete() && !statusChecked) {
        statusChecked = true;
        if (!CheckStatus())
            return;
        if (parser->DeclaredLength() >= 0)
            expectedTotal = keptBody.size() + parser->DeclaredLength();
    }
    const int64_t bodyLength = keptBody.size() + parser->Body().size();
    receiver->OnReceiveProgress(bodyLength - lastReportedLength);
    if (aborted || ended)
        return;
    lastReportedLength = bodyLength;
    if (parser->GetState() == HttpReplyParser::State::Complete) {
        Deliver();
        return;
    }
    replyTimer->start(replyTimeoutMs);
}

bool HttpsQt::CheckStatus()
{
    const int status = parser->StatusCode();
    if (status >= kFirstClientErrorStatus && status <= kLastServerErrorStatus) {
        ReportError(parser->ReasonPhrase());
        return false;
    }
    if (kind != kDownload) {
        if (status != kStatusOk) {
            ReportError(QString::fromLatin1(parser->HeaderText()));
            return false;
        }
        return true;
    }
    // A download takes only the asset itself: a redirect could lead to any
    // host and its body is not the asset.
    if (status >= kFirstRedirectStatus && status < kFirstClientErrorStatus) {
        ReportError(QStringLiteral("The server redirected the download to \"%1\"; the download is refused.")
                        .arg(QString::fromLatin1(parser->HeaderValue("Location"))));
        return false;
    }
    if (status == kStatusOk) {
        // A server that ignored the Range line sends the whole asset again.
        keptBody.clear();
        lastReportedLength = 0;
        return true;
    }
    if (status == kStatusPartialContent && !keptBody.isEmpty() &&
        ContentRangeStart(parser->HeaderValue("Content-Range")) == keptBody.size())
        return true;
    ReportError(QString::fromLatin1(parser->HeaderText()));
    return false;
}

void HttpsQt::Deliver()
{
    ended = true;
    replyTimer->stop();
    if (kind == kDownload) {
        if (keptBody.isEmpty()) {
            receiver->OnDownloadFinished(parser->Body());
        } else {
            const QByteArray whole = keptBody + parser->Body();
            receiver->OnDownloadFinished(whole);
        }
        if (!aborted) {
            keptBody.clear();
            parser.reset();
        }
        return;
    }
    QString text = QString::fromLatin1(parser->Body()).trimmed();
    if (kind == kAssetAddress) {
        if (text.startsWith(QLatin1Char('"'))) {
            text.remove(0, 1);
            text.chop(1);
        }
        receiver->OnAssetAddress(text);
        return;
    }
    if (!JSONParser::IsObjectText(text)) {
        receiver->OnHttpError(QStringLiteral("Failed to parse the result packet."), kind, tag);
        return;
    }
    if (kind == kRoomAssetList) {
        receiver->OnRoomAssetList(text);
    } else if (kind == kInvites) {
        const QVariantMap map = JSONParser::ParseMap(text);
        receiver->OnInvitesSent(map);
    }
}

void HttpsQt::ReportError(const QString& message)
{
    ended = true;
    connectTimer->stop();
    replyTimer->stop();
    socket->abort();
    if (!aborted)
        receiver->OnHttpError(message, kind, tag);
}

void HttpsQt::OnPeerVerifyError(const QSslError& error)
{
    connectTimer->stop();
    if (aborted || ended)
        return;
    ReportError(error.errorString());
}

void HttpsQt::OnSslErrors(const QList<QSslError>& errors)
{
    connectTimer->stop();
    if (aborted || ended)
        return;
    QString text;
    for (const QSslError& error : errors)
        text += error.errorString() + QLatin1Char('\n');
    ReportError(text);
}

void HttpsQt::OnEncryptTimer()
{
    connectTimer->stop();
    if (aborted || ended)
        return;
    ended = true;
    socket->abort();
    receiver->OnConnectTimeout(kind, tag);
}

void HttpsQt::OnWriteTimer()
{
    replyTimer->stop();
    if (aborted || ended)
        return;
    ended = true;
    socket->abort();
    receiver->OnReplyTimeout(kind, tag);
}

} // namespace Quilvane
