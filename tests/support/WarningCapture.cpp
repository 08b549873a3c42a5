#include "support/WarningCapture.h"

namespace QuilvanixTest {

namespace {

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
    AllMessages() << message;
    if (type == QtWarningMsg || type == QtCriticalMsg)
        Collected() << message;
}

} // namespace

WarningCapture::WarningCapture() : previous(qInstallMessageHandler(&Collect))
{
    Collected().clear();
    AllMessages().clear();
}

WarningCapture::~WarningCapture()
{
    qInstallMessageHandler(previous);
}

const QStringList& WarningCapture::Warnings() const
{
    return Collected();
}

bool WarningCapture::Contains(const QString& text) const
{
    for (const QString& warning : Collected()) {
        if (warning.contains(text))
            return true;
    }
    return false;
}

std::string WarningCapture::Printed() const
{
    std::string printed;
    for (const QString& message : AllMessages())
        printed += message.toStdString() + '\n';
    return printed;
}

void WarningCapture::Clear()
{
    Collected().clear();
    AllMessages().clear();
}

} // namespace QuilvanixTest
