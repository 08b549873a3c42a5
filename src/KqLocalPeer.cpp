/*
 * Settles who holds a key and carries one text per connection to the holder. The constructor only
 * works out the socket path; isClient is the step that probes for a holder and, when nobody
 * answers, makes this peer listen and write its token. A sender connects first, then reads the
 * token file and writes token, count and text as one block. On the holder's side OnNewConnection
 * hands each socket to ReadFrame, which may run several times for one frame and ends in
 * messageReceived once the frame is complete.
 */
#include "KqLocalPeer.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include "GuiLog.h"

namespace Quilvane {

namespace {

constexpr int kConnectTimeoutMs = 1000;
// Counted in hex characters as they stand in the file and the frame: 16 random bytes give 32 of
// them.
constexpr int kTokenBytes = 32;
// The bytes gathered so far sit on the socket itself, so connections never mix and the bytes go
// when the socket does.
const char* const kBufferProperty = "kqPeerBuffer";

} // namespace

KqLocalPeer::KqLocalPeer(const QString& key, QObject* parent, const QString& folder) : QObject(parent)
{
    QString base = folder;
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // The user id in the name keeps users apart even in a shared fallback
    // folder; the key may hold anything, the file name only safe letters.
    QString safeKey = key;
    for (QChar& c : safeKey) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    // Key "my app/1" and user 1000 give "my_app_1-1000.peer". No percent sign is left in the key
    // by now, so the second arg cannot land inside it.
    socketPath = QDir(base).filePath(QStringLiteral("%1-%2.peer").arg(safeKey).arg(::getuid()));
}

KqLocalPeer::~KqLocalPeer()
{
    // Only the holder removes the token file; a peer that found another holder must leave that
    // one's file alone.
    if (IsListening()) {
        server->close();
        QFile::remove(GetTokenPath());
    }
}

QString KqLocalPeer::GetTokenPath() const
{
    return socketPath + QStringLiteral(".token");
}

bool KqLocalPeer::WriteToken()
{
    // 16 raw bytes, filled as 32 / 8 = 4 words of 32 bits.
    QByteArray random(kTokenBytes / 2, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), kTokenBytes / 8);
    token = random.toHex();
    // QSaveFile puts the file in place only at commit, so a reader never meets a half-written
    // token.
    QSaveFile file(GetTokenPath());
    // Readable by the user alone before a byte is in it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    file.write(token);
    return file.commit();
}

QByteArray KqLocalPeer::ReadToken() const
{
    QFile file(GetTokenPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // A missing or short file yields fewer than kTokenBytes, which sendMessage takes as no token.
    return file.read(kTokenBytes);
}

bool KqLocalPeer::IsListening() const
{
    return server != nullptr && server->isListening();
}

bool KqLocalPeer::isClient()
{
    // Without this a second call would connect to this peer's own server and report it as another
    // holder.
    if (IsListening())
        return false;
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(kConnectTimeoutMs)) {
            probe.abort();
            return true;
        }
    }
    // Nobody answers: a socket file left there is stale.
    QLocalServer::removeServer(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &KqLocalPeer::OnNewConnection);
    if (!server->listen(socketPath)) {
        qCWarning(lcGui, "The single-instance channel does not listen at %s: %s", qUtf8Printable(socketPath),
                  qUtf8Printable(server->errorString()));
        // Whoever took the name in between is the running instance.
        const bool taken = server->serverError() == QAbstractSocket::AddressInUseError;
        // The error was read above because it goes with the server.
        delete server;
        server = nullptr;
        return taken;
    }
    if (!WriteToken()) {
        // Without a token nobody can send: the channel stays shut.
        qCWarning(lcGui, "The single-instance channel has no token file at %s", qUtf8Printable(GetTokenPath()));
        // The answer is still false, so this start goes on as the first one, only without a
        // channel.
        server->close();
    }
    return false;
}

bool KqLocalPeer::sendMessage(const QString& message, int timeoutMs)
{
    if (IsListening())
        return false;
    // The limit counts UTF-8 bytes, not characters: an "é" takes two.
    const QByteArray body = message.toUtf8();
    if (body.size() > kMaxMessageBytes) {
        qCWarning(lcGui, "A message of %lld bytes is too long for the single-instance channel",
                  static_cast<long long>(body.size()));
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray key = ReadToken();
    if (key.size() != kTokenBytes)
        return false;
    QByteArray frame(4, '\0');
    // For the text "Hi" the count is 2, stored as 02 00 00 00, and the whole frame is 32 + 4 + 2 =
    // 38 bytes.
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    frame = key + frame + body;
    socket.write(frame);
    // Each wait gets the full timeoutMs again. Success means the bytes were written, not that the
    // holder accepted them.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void KqLocalPeer::OnNewConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrame(socket); });
        // Pending sockets belong to the server; deleting them on disconnect keeps them from piling
        // up while it lives.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A sender that never finishes its frame does not keep the socket.
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
        // The frame may already be here.
        ReadFrame(socket);
    }
}

void KqLocalPeer::ReadFrame(QLocalSocket* socket)
{
    // The count sits at offset 32 and the text starts at 36. With the read limit below, a
    // connection gathers at most 36 + 65536 + 1 = 65573 bytes.
    constexpr qint64 head = kTokenBytes + 4;
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    // Reads only what a frame can hold: the token, the count, then at most
    // the limit.
    buffer += socket->read(head + kMaxMessageBytes + 1 - buffer.size());
    socket->setProperty(kBufferProperty, buffer);
    // Judged as soon as 32 bytes are here, before the count behind them is looked at.
    if (buffer.size() >= kTokenBytes && buffer.left(kTokenBytes) != token) {
        qCWarning(lcGui, "A single-instance message without this session's token was dropped");
        socket->abort();
        return;
    }
    if (buffer.size() < head)
        return;
    // Held in 64 bits, so even the largest 32-bit count stays positive and fails the limit check.
    const qint64 length = qFromLittleEndian<quint32>(buffer.constData() + kTokenBytes);
    if (length > kMaxMessageBytes) {
        qCWarning(lcGui, "A single-instance message of %lld bytes was dropped", static_cast<long long>(length));
        socket->abort();
        return;
    }
    // Not complete yet: the next readyRead comes back here, or the timer ends the connection.
    if (buffer.size() < head + length)
        return;
    const QString message = QString::fromUtf8(buffer.constData() + head, static_cast<int>(length));
    // One frame per connection.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->setProperty(kBufferProperty, QVariant());
    socket->disconnectFromServer();
    // Emitted last, when the socket needs nothing more, whatever the receivers do.
    Q_EMIT messageReceived(message);
}

} // namespace Quilvane
