#pragma once

#include <QColor>
#include <QFrame>
#include <QPoint>

namespace Quilvane {

// A sunken swatch painted in one colour. A press reports the colour, a
// drag carries it out as colour data, and a dropped colour becomes the
// swatch's own (without a signal).
class KqColorShow : public QFrame {
    Q_OBJECT
public:
    explicit KqColorShow(QWidget* parent = nullptr);
    ~KqColorShow() override;

    void SetColor(const QColor& color);
    QColor GetColor() const { return color; }

Q_SIGNALS:
    void CurrentColorChanged(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QColor color = QColor(0, 0, 0, 255);
    QColor droppedColor;
    bool pressed = false;
    QPoint pressPoint;
};

} // namespace Quilvane
