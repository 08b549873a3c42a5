#pragma once

#include <QString>
#include <QStringList>

class QFrame;

namespace Quilvane {

// Gives a panel frame its fixed object name and the style rule that selects
// it by that name: "%1" of the template is the name, "%2" onwards the
// colours in order. The colours are read once, by the caller, when the frame
// is made; later theme changes do not reach the frame.
void ApplyFixedFrameStyle(QFrame* frame, const QString& objectName, const QString& styleTemplate,
                          const QStringList& colours = {});

} // namespace Quilvane
