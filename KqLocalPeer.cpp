#include "KqLocalPeer.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

namespace Quilvane {

namespace {

constexpr int kConnectTimeoutMs = 1000;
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
    socketPath = QDir(base).filePath(QStringLiteral("%1-%2.peer").arg(safeKey).arg(::getuid()));
}

KqLocalPeer::~KqLocalPeer()
{
    if (server != nullptr)
        server->close();
}

bool KqLocalPeer::IsListening() const
{
    return server != nullptr && server->isListening();
}

bool KqLocalPeer::isClient()
{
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
        qWarning("The single-instance channel does not listen at %s: %s", qUtf8Printable(socketPath),
                 qUtf8Printable(server->errorString()));
        // Whoever took the name in between is the running instance.
        const bool taken = server->serverError() == QAbstractSocket::AddressInUseError;
        delete server;
        server = nullptr;
        return taken;
    }
    return false;
}

bool KqLocalPeer::sendMessage(const QString& message, int timeoutMs)
{
    if (IsListening())
        return false;
    const QByteArray body = message.toUtf8();
    if (body.size() > kMaxMessageBytes) {
        qWarning("A message of %lld bytes is too long for the single-instance channel",
                 static_cast<long long>(body.size()));
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray frame(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    frame += body;
    socket.write(frame);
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A sender that never finishes its frame does not keep the socket.
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
        // The frame may already be here.
        ReadFrame(socket);
    }
}

void KqLocalPeer::ReadFrame(QLocalSocket* socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    // Reads only what a frame can hold: the count, then at most the limit.
    buffer += socket->read(4 + kMaxMessageBytes + 1 - buffer.size());
    socket->setProperty(kBufferProperty, buffer);
    if (buffer.size() < 4)
        return;
    const qint64 length = qFromLittleEndian<quint32>(buffer.constData());
    if (length > kMaxMessageBytes) {
        qWarning("A single-instance message of %lld bytes was dropped", static_cast<long long>(length));
        socket->abort();
        return;
    }
    if (buffer.size() < 4 + length)
        return;
    const QString message = QString::fromUtf8(buffer.constData() + 4, static_cast<int>(length));
    // One frame per connection.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->setProperty(kBufferProperty, QVariant());
    socket->disconnectFromServer();
    Q_EMIT messageReceived(message);
}

} // namespace Quilvane
