/*
 * Ties the application object to the single-instance channel. The keyed constructor creates the
 * peer, isRunning asks it whether the key is held, and sendMessage passes a text to the holder;
 * without a peer both answer false. Texts that arrive take the opposite way through OnPeerMessage,
 * which passes on only those IsAcceptedForwardedMessage lets through. The word tests are static
 * and work from their arguments alone.
 */
#include "KqSingleApplication.h"

#include "GuiLog.h"
#include "KqLocalPeer.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/StartCommandLine.h"

namespace Quilvane {

namespace {

constexpr int kDefaultSendTimeoutMs = 5000;

} // namespace

KqSingleApplication::KqSingleApplication(const QString& key, int& argc, char** argv) : QApplication(argc, argv)
{
    connect(this, &QCoreApplication::aboutToQuit, this, &KqSingleApplication::executeAfterQuit);
    // A child of the application object, which deletes it; the destructor has nothing to do for
    // it.
    peer = new KqLocalPeer(key, this);
    // Queued: the command line never runs inside the socket's handling.
    connect(peer, &KqLocalPeer::messageReceived, this, &KqSingleApplication::OnPeerMessage, Qt::QueuedConnection);
}

KqSingleApplication::KqSingleApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    connect(this, &QCoreApplication::aboutToQuit, this, &KqSingleApplication::executeAfterQuit);
}

KqSingleApplication::~KqSingleApplication() = default;

bool KqSingleApplication::isRunning()
{
    // More than a question: when nobody holds the key, this call makes the process its holder, and
    // from then on sendMessage answers false.
    return peer != nullptr && peer->isClient();
}

QStringList KqSingleApplication::StartWords(int argc, char** argv)
{
    QStringList words;
    if (argv == nullptr)
        return words;
    for (int i = 0; i < argc; ++i) {
        // Stops rather than skips: "app", "-o", "", "-p" gives only "app" and "-o".
        if (argv[i] == nullptr || argv[i][0] == '\0')
            break;
        words << FromLocal8Bit(QByteArray(argv[i]));
    }
    return words;
}

bool KqSingleApplication::HasForwardOption(const QStringList& words)
{
    static const QStringList options = {QStringLiteral("-o"),  QStringLiteral("-r"), QStringLiteral("-p"),
                                        QStringLiteral("-s"),  QStringLiteral("-e"), QStringLiteral("-clear"),
                                        QStringLiteral("-GoZ")};
    for (const QString& word : words) {
        // Whole words are compared: "-CLEAR" counts, "-clearall" does not.
        if (options.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool KqSingleApplication::HasForwardOption(int argc, char** argv)
{
    return HasForwardOption(StartWords(argc, argv));
}

bool KqSingleApplication::IsAcceptedForwardedMessage(const QString& message)
{
    // "app^-View_Shadow^file^" splits into four parts; without the empty last one three words
    // remain, just enough.
    QStringList words = message.split(QLatin1Char('^'));
    // Every word ends in "^": the text after the last one is empty.
    if (!words.isEmpty() && words.last().isEmpty())
        words.removeLast();
    // The size is tested first, so word 1 exists when it is read.
    if (words.size() < 3 || !IsBatchMarker(words.at(1)))
        return false;
    static const QStringList testWords = {QStringLiteral("-Test"), QStringLiteral("-Open_test"),
                                          QStringLiteral("-GoZ_Install")};
    // One such word at any place, word 0 included, refuses the whole line.
    for (const QString& word : words) {
        if (testWords.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool KqSingleApplication::event(QEvent* event)
{
    return QApplication::event(event);
}

bool KqSingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    return peer != nullptr && peer->sendMessage(message, timeoutMs);
}

bool KqSingleApplication::sendMessage(const QString& message)
{
    return sendMessage(message, kDefaultSendTimeoutMs);
}

void KqSingleApplication::executeAfterQuit()
{
    // The views' OpenGL resources go with the main window, which the start-up
    // controller deletes after the loop while the contexts still exist;
    // releasing them here as well would free them twice.
}

void KqSingleApplication::OnPeerMessage(const QString& message)
{
    if (!IsAcceptedForwardedMessage(message)) {
        // Only the first 200 characters are logged, as a forwarded text can be as long as the
        // channel allows.
        qCWarning(lcGui, "A forwarded command line was ignored: it is no batch command line: %s",
                  qUtf8Printable(message.left(200)));
        return;
    }
    Q_EMIT messageReceived(message);
}

} // namespace Quilvane
