#pragma once

#include <QLabel>
#include <QString>

namespace Quilvane {

// A plain label that takes a dropped file: the first local regular file of
// the drop, of a size a texture may have, is announced with FileChanged.
// Drags are taken while the document accepts drops.
class KqImageLabel : public QLabel {
    Q_OBJECT
public:
    explicit KqImageLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void FileChanged(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace Quilvane
