/*
 * Paints a two-dimensional field of colours and turns pointer positions into colours for the
 * dialog. ColorAt maps a point to a colour and serves both the image and the picking, so a pick
 * matches the picture; MarkerOf goes the other way. A press or drag stores the marker and sends
 * the colour to the dialog, with ownChange raised so that the following OnColorChanged leaves
 * marker and image as they are. A colour from elsewhere moves the marker and rebuilds the image.
 */
#include "KqWidget/KqColorPalette/KqColorPicker.h"

#include <algorithm>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

const char* const kSource = "KqWidget/KqColorPalette/KqColorPicker";

} // namespace

KqColorPicker::KqColorPicker(QWidget* dialogWidget)
    : QFrame(nullptr)
    , dialog(dynamic_cast<ColorDialogServices*>(dialogWidget))
{
    kqAssert(dialog != nullptr, kSource, 24);
    // Qt need not clear the background first, as paintEvent covers it with the pixmap.
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

KqColorPicker::~KqColorPicker() = default;

QColor KqColorPicker::ColorAt(const QPoint& point, const QSize& size, int mode, const ColorDialogServices& dialog)
{
    // At least 1, so that an empty field does not lead to a division by zero.
    const int w = std::max(size.width(), 1);
    const int h = std::max(size.height(), 1);
    // Hue runs across in modes 1 and 2 and needs 0..360; other channels need 0..255. The vertical
    // channel is full at the top: in a field 256 high, y = 64 gives 255 - 63 = 192.
    const int hx = point.x() * (mode == 1 || mode == 2 ? 360 : 255) / w;
    const int vy = 255 - point.y() * 255 / h;
    QColor color;
    switch (mode) {
    case 0: color.setHsv(dialog.GetCurrentHue(), hx, vy, 255); break;
    case 1: color.setHsv(hx, dialog.GetCurrentSaturation(), vy, 255); break;
    case 2: color.setHsv(hx, vy, dialog.GetCurrentValue(), 255); break;
    case 3: color.setRgb(dialog.GetCurrentRed(), vy, hx, 255); break;
    case 4: color.setRgb(vy, dialog.GetCurrentGreen(), hx, 255); break;
    case 5: color.setRgb(hx, vy, dialog.GetCurrentBlue(), 255); break;
    default: color = QColor(0, 0, 0, 255); break;
    }
    return color;
}

QPoint KqColorPicker::MarkerOf(const QColor& color, const QSize& size, int mode)
{
    float fx = 0.0f;
    float fy = 0.0f;
    switch (mode) {
    case 0:
        fx = color.hsvSaturation() / 255.0f;
        fy = color.value() / 255.0f;
        break;
    case 1:
        fx = color.hsvHue() / 360.0f;
        fy = color.value() / 255.0f;
        break;
    case 2:
        fx = color.hsvHue() / 360.0f;
        fy = color.hsvSaturation() / 255.0f;
        break;
    case 3:
        fx = color.blue() / 255.0f;
        fy = color.green() / 255.0f;
        break;
    case 4:
        fx = color.blue() / 255.0f;
        fy = color.red() / 255.0f;
        break;
    case 5:
        fx = color.red() / 255.0f;
        fy = color.green() / 255.0f;
        break;
    default: break;
    }
    const auto w = static_cast<float>(size.width());
    const auto h = static_cast<float>(size.height());
    // A grey has hue -1, a slightly negative fraction that the cast turns into 0 in fields
    // narrower than 360.
    int x = static_cast<int>(fx * w);
    // The field's last column belongs to the full channel value.
    if (x > 0)
        --x;
    // Full value gives y = 0 and zero gives y = height.
    const int y = static_cast<int>(h - static_cast<float>(static_cast<int>(fy * h)));
    return QPoint(x, y);
}

void KqColorPicker::OnColorChanged(const QColor& color)
{
    // Working the marker out again would move it from under the pointer: in a field 256 wide, x =
    // 128 picks 127, and MarkerOf turns that into 126. The image can stay because a pick does not
    // change the held channel.
    if (ownChange) {
        ownChange = false;
    } else {
        marker = MarkerOf(color, contentsRect().size(), dialog->GetChannelMode());
        RebuildImage();
    }
    update();
}

void KqColorPicker::UpdateMarker()
{
    const int mode = dialog->GetChannelMode();
    QColor color;
    // The colour is built in the mode's own model, so a hue held by the dialog is not lost for a
    // grey through conversion from RGB.
    if (mode <= 2)
        color.setHsv(dialog->GetCurrentHue(), dialog->GetCurrentSaturation(), dialog->GetCurrentValue());
    else
        color.setRgb(dialog->GetCurrentRed(), dialog->GetCurrentGreen(), dialog->GetCurrentBlue());
    marker = MarkerOf(color, contentsRect().size(), mode);
    update();
}

void KqColorPicker::RebuildImage()
{
    const int w = width();
    const int h = height() - 2 * frameWidth();
    if (w <= 0 || h <= 0)
        return;
    const int mode = dialog->GetChannelMode();
    const QSize field = contentsRect().size();
    QImage image(w, h, QImage::Format_RGB32);
    for (int i = 0; i < h; ++i) {
        // Format_RGB32 stores one QRgb per pixel, which the cast relies on.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(i));
        for (int j = 0; j < w; ++j)
            line[j] = ColorAt(QPoint(j, i), field, mode, *dialog).rgb();
    }
    fieldImage = QPixmap::fromImage(image);
    update();
}

void KqColorPicker::PickAtMarker()
{
    const QColor color = ColorAt(marker, contentsRect().size(), dialog->GetChannelMode(), *dialog);
    // Must be raised before the call, as the dialog may report the change back from within it.
    ownChange = true;
    dialog->SetCurrentColorKeepingName(color);
}

void KqColorPicker::mousePressEvent(QMouseEvent* event)
{
    marker = event->position().toPoint();
    PickAtMarker();
}

void KqColorPicker::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void KqColorPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint p = event->position().toPoint();
    // The far edges are included on purpose: at a width of 256, x = 255 gives 254 and x = 256
    // reaches 255.
    marker = QPoint(std::clamp(p.x(), 0, width()), std::clamp(p.y(), 0, height()));
    PickAtMarker();
}

void KqColorPicker::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), fieldImage);
    const int mx = marker.x();
    const int my = marker.y();
    // Both corners belong to a QRect made from two points, so the bars are 20 by 2 and 2 by 20
    // pixels.
    painter.fillRect(QRect(QPoint(mx - 9, my), QPoint(mx + 10, my + 1)), Qt::black);
    painter.fillRect(QRect(QPoint(mx, my - 9), QPoint(mx + 1, my + 10)), Qt::black);
}

void KqColorPicker::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    RebuildImage();
}

} // namespace Quilvane
