#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPoint>

namespace Quilvane {

class ColorDialogServices;

// The colour dialog's colour field: two channels vary across it while the
// dialog's channel (its mode) stays at the current colour's value. A press
// or a drag sets the dialog's colour to the colour under the pointer; a
// black cross marks the current colour.
class KqColorPicker : public QFrame {
public:
    // The argument must be the colour dialog; its layout adopts the field.
    explicit KqColorPicker(QWidget* dialog);
    ~KqColorPicker() override;

    // The colour at a point of a field of the given size in a channel mode,
    // the held channel taken from the dialog; and the marker of a colour.
    static QColor ColorAt(const QPoint& point, const QSize& size, int mode, const ColorDialogServices& dialog);
    static QPoint MarkerOf(const QColor& color, const QSize& size, int mode);

    // The dialog's colour changed: the marker follows and the image is
    // rebuilt, unless the change came from the field itself.
    void OnColorChanged(const QColor& color);
    void RebuildImage();
    // The marker at the dialog's current colour.
    void UpdateMarker();

    QPoint GetMarker() const { return marker; }
    const QPixmap& GetFieldImage() const { return fieldImage; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PickAtMarker();

    QPixmap fieldImage;
    QPoint marker;
    bool ownChange = false;
    ColorDialogServices* dialog = nullptr;
};

} // namespace Quilvane
