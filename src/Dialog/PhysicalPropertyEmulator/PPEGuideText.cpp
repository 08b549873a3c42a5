/*
 * Builds the emulator's guide texts and names its picture folder; the sized form makes its own
 * opening and leaves the joining to the general one, so both share one layout.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"

namespace Quilvane {

QString GuideHtml(const QStringList& sentences, int pixelSize)
{
    return GuideHtmlWithOpening(
        QStringLiteral("<html><body style=\" font-size: %1px; font-color: #ffffff;\">").arg(pixelSize), sentences);
}

QString GuideHtmlWithOpening(const QString& opening, const QStringList& sentences)
{
    return opening + QLatin1Char('\n') + sentences.join(QStringLiteral("<br>")) + QStringLiteral("</html>");
}

QString EmulatorPictureFolder()
{
    return QStringLiteral(":/Quilvanix/Resources/Physical Propety Emulator/");
}

} // namespace Quilvane
