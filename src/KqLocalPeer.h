#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace Quilvane {

// The channel between two starts of the program under one key: the first
// start listens on a local socket that only its user may reach (in the
// user's runtime folder, itself private), a later start finds it there and
// hands it a text. The holder writes a fresh token into a user-only file
// beside the socket; a frame is that token, a 32-bit little-endian byte count
// and that many bytes of UTF-8. A frame with another token, over
// kMaxMessageBytes, or not complete within kReadTimeoutMs, is dropped with
// its connection.
class KqLocalPeer : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;
    static constexpr int kReadTimeoutMs = 10000;

    // folder: where the socket lives; empty means the user's runtime folder.
    KqLocalPeer(const QString& key, QObject* parent = nullptr, const QString& folder = QString());
    ~KqLocalPeer() override;
    KqLocalPeer(const KqLocalPeer&) = delete;
    KqLocalPeer& operator=(const KqLocalPeer&) = delete;

    // True when another process (or peer) already holds the key. Otherwise
    // this peer starts listening, replacing a socket file that a crashed
    // start left, and answers false.
    bool isClient();
    // Writes the text to the peer that holds the key; true once all of it
    // is written within the timeout. A listening peer does not send.
    bool sendMessage(const QString& message, int timeoutMs);

    QString GetSocketPath() const { return socketPath; }
    QString GetTokenPath() const;
    bool IsListening() const;

Q_SIGNALS:
    void messageReceived(const QString& message);

private Q_SLOTS:
    void OnNewConnection();

private:
    void ReadFrame(QLocalSocket* socket);
    bool WriteToken();
    QByteArray ReadToken() const;

    QString socketPath;
    QByteArray token;
    QLocalServer* server = nullptr;
};

} // namespace Quilvane
