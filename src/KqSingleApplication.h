#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

namespace Quilvane {

class KqLocalPeer;

// The program's application object. A later start of the program under the
// same key finds the running one (isRunning) and may hand it its command
// line (sendMessage). What arrives is offered as messageReceived only when
// it is a batch command line; anything else is logged and dropped, so no
// other process can close the window or start a test run through it.
class KqSingleApplication : public QApplication {
    Q_OBJECT
public:
    KqSingleApplication(const QString& key, int& argc, char** argv);
    // Without a key: no channel, isRunning is false and nothing is sent.
    KqSingleApplication(int& argc, char** argv);
    ~KqSingleApplication() override;
    KqSingleApplication(const KqSingleApplication&) = delete;
    KqSingleApplication& operator=(const KqSingleApplication&) = delete;

    bool isRunning();
    KqLocalPeer* GetPeer() const { return peer; }

    // The start words: each argument decoded from the local 8-bit text, up
    // to argc or the first empty or missing one; the program path is word 0.
    static QStringList StartWords(int argc, char** argv);
    // Whether a word is "-o", "-r", "-p", "-s", "-e", "-clear" or "-GoZ",
    // in any letter case; the program path counts as a word.
    static bool HasForwardOption(const QStringList& words);
    static bool HasForwardOption(int argc, char** argv);
    // Whether a forwarded text may run here: a joined command line ("^"
    // after each word) of at least three words whose word 1 is the batch
    // marker "-View_Shadow", and with none of the automatic-test words.
    static bool IsAcceptedForwardedMessage(const QString& message);

    bool event(QEvent* event) override;

Q_SIGNALS:
    void messageReceived(const QString& message);

public Q_SLOTS:
    bool sendMessage(const QString& message, int timeoutMs);
    bool sendMessage(const QString& message);
    void executeAfterQuit();

private Q_SLOTS:
    void OnPeerMessage(const QString& message);

private:
    KqLocalPeer* peer = nullptr;
};

} // namespace Quilvane
