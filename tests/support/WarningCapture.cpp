#include "support/WarningCapture.h"

namespace QuilvanixTest {

namespace {

QStringList& Collected()
{
    static QStringList warnings;
    return warnings;
}

void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        Collected() << message;
}

} // namespace

WarningCapture::WarningCapture() : previous(qInstallMessageHandler(&Collect))
{
    Collected().clear();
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

void WarningCapture::Clear()
{
    Collected().clear();
}

} // namespace QuilvanixTest
