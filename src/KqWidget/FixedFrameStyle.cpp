#include "KqWidget/FixedFrameStyle.h"

#include <QFrame>

namespace Quilvane {

void ApplyFixedFrameStyle(QFrame* frame, const QString& objectName, const QString& styleTemplate,
                          const QStringList& colours)
{
    // Through QObject: the frame classes hide setObjectName so that form code
    // cannot rename them.
    static_cast<QObject*>(frame)->setObjectName(objectName);
    QString style = styleTemplate.arg(objectName);
    for (const QString& colour : colours)
        style = style.arg(colour);
    frame->setStyleSheet(style);
}

} // namespace Quilvane
