#pragma once

// Drops as a view hands them to its scene, and the drop data the desktop
// and the program's lists give.

#include <memory>

#include <QApplication>
#include <QByteArray>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QList>
#include <QMimeData>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace QuilvanixTest {

// Files from the desktop: one URL per entry (a local path, or an address
// as it stands when it has a scheme).
inline std::unique_ptr<QMimeData> FileDropData(const QStringList& entries)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& entry : entries)
        urls << (entry.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(entry) : QUrl(entry));
    data->setUrls(urls);
    return data;
}

// A drag of a library list: the index under the element type's format.
inline std::unique_ptr<QMimeData> ListDropData(const QString& format, const QByteArray& index)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(format, index);
    return data;
}

// The drop at the scene position; whether the scene accepted it.
inline bool DropOnScene(QGraphicsScene& scene, const QMimeData& data, QPointF at, QWidget* source = nullptr)
{
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setScenePos(at);
    event.setMimeData(&data);
    event.setSource(source);
    event.setPossibleActions(Qt::CopyAction);
    event.setProposedAction(Qt::CopyAction);
    QApplication::sendEvent(&scene, &event);
    return event.isAccepted();
}

} // namespace QuilvanixTest
