/*
 * Takes file drags over a label and turns a usable drop into FileChanged, leaving the decision
 * about what is acceptable to KqEditImage's static functions.
 */
#include "KqWidget/KqImageLabel.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

#include "KqWidget/KqEditImage.h"

namespace Quilvane {

KqImageLabel::KqImageLabel(QWidget* parent) : QLabel(parent)
{
    setAcceptDrops(true);
}

void KqImageLabel::dragEnterEvent(QDragEnterEvent* event)
{
    if (KqEditImage::AcceptsDrags())
        event->acceptProposedAction();
}

void KqImageLabel::dragMoveEvent(QDragMoveEvent* event)
{
    if (KqEditImage::AcceptsDrags())
        event->acceptProposedAction();
}

void KqImageLabel::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (KqEditImage::AcceptsDrags())
        event->accept();
}

void KqImageLabel::dropEvent(QDropEvent* event)
{
    if (!KqEditImage::CanTakeDrop())
        return;
    // An empty path means no usable file: the drop ends without being accepted and without a
    // signal, so receivers of FileChanged get a non-empty path.
    const QString path = KqEditImage::DroppedFilePath(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT FileChanged(path);
}

} // namespace Quilvane
