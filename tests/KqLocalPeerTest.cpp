// The channel between two starts of the program: who holds the key, what
// reaches the holder, and what a foreign or broken sender cannot do.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include "KqLocalPeer.h"

using namespace Quilvane;

namespace {

// Runs the loop until the spy has a signal or a second has passed.
bool WaitFor(const QStringList& spy)
{
    QDeadlineTimer deadline(1000);
    while (spy.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !spy.isEmpty();
}

} // namespace

TEST(KqLocalPeer, TheFirstHoldsTheKeyInAUserOnlySocketAndTheSecondSendsToIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KqLocalPeer first(QStringLiteral("Quilvanix"), nullptr, folder.path());
    KqLocalPeer second(QStringLiteral("Quilvanix"), nullptr, folder.path());
    KqLocalPeer other(QStringLiteral("Other key"), nullptr, folder.path());
    ASSERT_EQ(first.GetSocketPath(), second.GetSocketPath());
    EXPECT_NE(first.GetSocketPath(), other.GetSocketPath());

    EXPECT_FALSE(first.isClient());
    EXPECT_TRUE(first.IsListening());
    // Asked again, the holder is still no client.
    EXPECT_FALSE(first.isClient());
    const QFile::Permissions access = QFileInfo(first.GetSocketPath()).permissions();
    EXPECT_FALSE(access & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    const QFile::Permissions tokenAccess = QFileInfo(first.GetTokenPath()).permissions();
    EXPECT_EQ(tokenAccess & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_TRUE(second.isClient());
    EXPECT_FALSE(second.IsListening());
    EXPECT_FALSE(other.isClient()) << "another key is another instance";

    QStringList received;
    QObject::connect(&first, &KqLocalPeer::messageReceived, [&received](const QString& text) { received << text; });
    const QString text = QStringLiteral("/usr/bin/quilvanix^-View_Shadow^-o^/home/ä/coat.zpac^");
    EXPECT_TRUE(second.sendMessage(text, 1000));
    ASSERT_TRUE(WaitFor(received));
    EXPECT_EQ(received.takeFirst(), text);
    // A second message on a new connection arrives as well.
    EXPECT_TRUE(second.sendMessage(QStringLiteral("b^"), 1000));
    ASSERT_TRUE(WaitFor(received));
    EXPECT_EQ(received.takeFirst(), QStringLiteral("b^"));
    // The holder does not send to itself.
    EXPECT_FALSE(first.sendMessage(text, 100));
}

TEST(KqLocalPeer, ASocketLeftByACrashedStartIsTakenOverAndNobodyReceivesWithoutAHolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KqLocalPeer peer(QStringLiteral("Quilvanix"), nullptr, folder.path());
    EXPECT_FALSE(peer.sendMessage(QStringLiteral("a^"), 100)) << "no instance runs";
    QFile stale(peer.GetSocketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_FALSE(peer.isClient());
    EXPECT_TRUE(peer.IsListening());
}

TEST(KqLocalPeer, FramesWithoutTheTokenOverTheLimitOrCutShortAreDropped)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KqLocalPeer holder(QStringLiteral("Quilvanix"), nullptr, folder.path());
    ASSERT_FALSE(holder.isClient());
    QStringList received;
    QObject::connect(&holder, &KqLocalPeer::messageReceived, [&received](const QString& text) { received << text; });

    KqLocalPeer sender(QStringLiteral("Quilvanix"), nullptr, folder.path());
    EXPECT_FALSE(sender.sendMessage(QString(KqLocalPeer::kMaxMessageBytes + 1, QLatin1Char('a')), 1000));

    QFile tokenFile(holder.GetTokenPath());
    ASSERT_TRUE(tokenFile.open(QIODevice::ReadOnly));
    const QByteArray token = tokenFile.readAll();
    ASSERT_EQ(token.size(), 32);
    const auto sendRaw = [&](quint32 count, const QByteArray& body, const QByteArray& key) {
        QLocalSocket socket;
        socket.connectToServer(holder.GetSocketPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        QByteArray frame(4, '\0');
        qToLittleEndian<quint32>(count, frame.data());
        socket.write(key + frame + body);
        ASSERT_TRUE(socket.waitForBytesWritten(1000));
        socket.disconnectFromServer();
    };
    // A count beyond the limit, whatever follows.
    sendRaw(0xFFFFFFF0u, QByteArray(100, 'x'), token);
    // Fewer bytes than the count promised.
    sendRaw(10, QByteArray("abc"), token);
    // A sound frame without this session's token.
    QByteArray wrong = token;
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    sendRaw(3, QByteArray("no^"), wrong);
    sendRaw(3, QByteArray("no^"), QByteArray());
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(received.isEmpty());
    // The holder still serves a sound frame afterwards.
    sendRaw(3, QByteArray("ok^"), token);
    ASSERT_TRUE(WaitFor(received));
    EXPECT_EQ(received.takeFirst(), QStringLiteral("ok^"));
}
