#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace Quilvane {

class ColorDialogServices;

// The colour dialog's channel strip: a bar showing the whole range of the
// dialog's channel (hue, saturation, value, red, green or blue) with the
// other channels at the current colour, and a triangle under the current
// value. A press or a drag sets that channel.
class KqColorLuminancePicker : public QWidget {
    Q_OBJECT
public:
    // The parent must be the colour dialog.
    explicit KqColorLuminancePicker(QWidget* parent);
    ~KqColorLuminancePicker() override;

    // The channel value at x on a strip of the given width (range 360 for hue,
    // 255 otherwise), and the x of a value.
    static int ValueAt(int x, int width, int range);
    static int XOfValue(int value, int width, int range);

    int GetMarkerX() const { return markerX; }
    const QPixmap& GetStripImage() const { return stripImage; }

public Q_SLOTS:
    // The dialog's colour changed: the marker follows and the image is
    // rebuilt, unless the change came from the strip itself.
    void OnColorChanged(const QColor& color);
    void RebuildImage();
    // The marker at the dialog's current channel value.
    void UpdateMarker();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Range() const;
    int ChannelOf(const QColor& color) const;
    int DialogChannel() const;
    void SetChannelFromMarker();

    QPixmap stripImage;
    int markerX = 0;
    bool ownChange = false;
    ColorDialogServices* dialog = nullptr;
};

} // namespace Quilvane
