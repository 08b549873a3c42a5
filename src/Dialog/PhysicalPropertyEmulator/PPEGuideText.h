#pragma once

#include <QString>
#include <QStringList>

namespace Quilvane {

// The emulator pages show their guide sentences as one HTML fragment per
// label: the opening, a line feed, the sentences joined by "<br>", then the
// closing tag. The sentences come translated; the opening sets the size.
QString GuideHtml(const QStringList& sentences, int pixelSize = 12);
// The same with an opening of the caller's.
QString GuideHtmlWithOpening(const QString& opening, const QStringList& sentences);
// The resource folder of the emulator's pictures, ending in "/".
QString EmulatorPictureFolder();

} // namespace Quilvane
