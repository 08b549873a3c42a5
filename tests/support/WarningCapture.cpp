/*
 * Replaces Qt's process-wide message handler with one that files what is logged into two static
 * lists, one of warnings and criticals and one of everything. The lists and their mutex belong to
 * the process, so the object itself keeps just the handler to put back.
 */
#include "support/WarningCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace QuilvanixTest {

namespace {

// Messages can come from several threads at once.
QMutex& CollectedMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList& Collected()
{
    static QStringList warnings;
    return warnings;
}

QStringList& AllMessages()
{
    static QStringList messages;
    return messages;
}

void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    QMutexLocker locker(&CollectedMutex());
    AllMessages() << message;
    if (type == QtWarningMsg || type == QtCriticalMsg)
        Collected() << message;
}

} // namespace

// The handler goes in before the lists are emptied, so messages that arrive between the two steps
// are dropped with the old ones.
WarningCapture::WarningCapture() : previous(qInstallMessageHandler(&Collect))
{
    QMutexLocker locker(&CollectedMutex());
    Collected().clear();
    AllMessages().clear();
}

WarningCapture::~WarningCapture()
{
    qInstallMessageHandler(previous);
}

QStringList WarningCapture::Warnings() const
{
    QMutexLocker locker(&CollectedMutex());
    return Collected();
}

bool WarningCapture::Contains(const QString& text) const
{
    // Takes no lock here: Warnings() locks the non-recursive mutex itself and returns a copy to
    // walk.
    for (const QString& warning : Warnings()) {
        if (warning.contains(text))
            return true;
    }
    return false;
}

std::string WarningCapture::Printed() const
{
    std::string printed;
    QMutexLocker locker(&CollectedMutex());
    for (const QString& message : AllMessages())
        printed += message.toStdString() + '\n';
    return printed;
}

void WarningCapture::Clear()
{
    QMutexLocker locker(&CollectedMutex());
    Collected().clear();
    AllMessages().clear();
}

} // namespace QuilvanixTest
