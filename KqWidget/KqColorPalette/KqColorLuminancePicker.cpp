/*
 * Draws a horizontal strip that runs through one colour channel, with a triangular marker below
 * it, and turns mouse positions into values of that channel. A press or drag sets markerX, and
 * SetChannelFromMarker joins the new value with the dialog's other channels and hands the colour
 * to the dialog. Changes from elsewhere come in through OnColorChanged, which places the marker
 * and rebuilds the strip. The flag ownChange tells the two directions apart. The dialog's channel
 * mode decides which channel is meant throughout.
 */
#include "KqWidget/KqColorPalette/KqColorLuminancePicker.h"

#include <algorithm>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QtWidgets/qdrawutil.h>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

const char* const kSource = "KqWidget/KqColorPalette/KqColorLuminancePicker";

constexpr int kHueMode = 0;

} // namespace

KqColorLuminancePicker::KqColorLuminancePicker(QWidget* parent)
    : QWidget(parent)
    , dialog(dynamic_cast<ColorDialogServices*>(parent))
{
    // The parent widget itself must implement ColorDialogServices. With any other parent the
    // pointer stays null, and the functions that test it return early.
    kqAssert(dialog != nullptr, kSource, 30);
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

KqColorLuminancePicker::~KqColorLuminancePicker() = default;

// Truncates, so the way back through XOfValue can lose a pixel: at width 200 and range 255, x 50
// gives 63.75, hence 63, and 63 gives x 49. Only x equal to the width reaches the full range.
int KqColorLuminancePicker::ValueAt(int x, int width, int range)
{
    if (x < 0 || width <= 0)
        return 0;
    return static_cast<int>(static_cast<float>(x) / static_cast<float>(width) * static_cast<float>(range));
}

int KqColorLuminancePicker::XOfValue(int value, int width, int range)
{
    if (value < 0 || range <= 0)
        return 0;
    return static_cast<int>(static_cast<float>(width) * (static_cast<float>(value) / static_cast<float>(range)));
}

int KqColorLuminancePicker::Range() const
{
    return dialog != nullptr && dialog->GetChannelMode() == kHueMode ? 360 : 255;
}

int KqColorLuminancePicker::ChannelOf(const QColor& color) const
{
    switch (dialog->GetChannelMode()) {
    // Qt reports hue -1 for greys; they put the marker at the left end.
    case 0: return std::max(color.hsvHue(), 0);
    case 1: return color.hsvSaturation();
    case 2: return color.value();
    case 3: return color.red();
    case 4: return color.green();
    case 5: return color.blue();
    default: return 0;
    }
}

int KqColorLuminancePicker::DialogChannel() const
{
    switch (dialog->GetChannelMode()) {
    case 0: return dialog->GetCurrentHue();
    case 1: return dialog->GetCurrentSaturation();
    case 2: return dialog->GetCurrentValue();
    case 3: return dialog->GetCurrentRed();
    case 4: return dialog->GetCurrentGreen();
    case 5: return dialog->GetCurrentBlue();
    default: return 0;
    }
}

void KqColorLuminancePicker::OnColorChanged(const QColor& color)
{
    if (dialog == nullptr)
        return;
    // The flag covers one notification. The marker stays where the pointer put it, free of
    // rounding, and the strip is kept because it is drawn from the other channels, which the
    // picker did not move.
    if (ownChange) {
        ownChange = false;
        update();
        return;
    }
    markerX = XOfValue(ChannelOf(color), width(), Range());
    RebuildImage();
    update();
}

// Requests no repaint, so the new position shows at the next paint.
void KqColorLuminancePicker::UpdateMarker()
{
    if (dialog != nullptr)
        markerX = XOfValue(DialogChannel(), width(), Range());
}

void KqColorLuminancePicker::RebuildImage()
{
    if (dialog == nullptr)
        return;
    const int w = width() - 1;
    const int h = height() - 6;
    if (w <= 0 || h <= 0)
        return;
    const int mode = dialog->GetChannelMode();
    const int hue = dialog->GetCurrentHue();
    const int saturation = dialog->GetCurrentSaturation();
    const int value = dialog->GetCurrentValue();
    const int red = dialog->GetCurrentRed();
    const int green = dialog->GetCurrentGreen();
    const int blue = dialog->GetCurrentBlue();
    QImage image(w, h, QImage::Format_RGB32);
    for (int j = 0; j < w; ++j) {
        // Divides by the full widget width, not the image width, so that column j shows the value
        // a click at x = j picks.
        const int v = ValueAt(j, width(), Range());
        QColor color;
        switch (mode) {
        // Full saturation and value keep the hue strip colourful even while the current colour is
        // grey or black.
        case 0: color.setHsv(v, 255, 255); break;
        case 1: color.setHsv(hue, v, value); break;
        case 2: color.setHsv(hue, saturation, v); break;
        case 3: color.setRgb(v, green, blue); break;
        case 4: color.setRgb(red, v, blue); break;
        case 5: color.setRgb(red, green, v); break;
        default: break;
        }
        const QRgb pixel = color.rgb();
        for (int i = 0; i < h; ++i)
            image.setPixel(j, i, pixel);
    }
    stripImage = QPixmap::fromImage(image);
    update();
}

void KqColorLuminancePicker::SetChannelFromMarker()
{
    // Set before the dialog gets the colour, since OnColorChanged may already run inside that
    // call.
    ownChange = true;
    const int v = ValueAt(markerX, width(), Range());
    const int hue = dialog->GetCurrentHue();
    const int saturation = dialog->GetCurrentSaturation();
    const int value = dialog->GetCurrentValue();
    const int red = dialog->GetCurrentRed();
    const int green = dialog->GetCurrentGreen();
    const int blue = dialog->GetCurrentBlue();
    QColor color;
    switch (dialog->GetChannelMode()) {
    case 0: color.setHsv(v, saturation, value); break;
    case 1: color.setHsv(hue, v, value); break;
    case 2: color.setHsv(hue, saturation, v); break;
    case 3: color.setRgb(v, green, blue); break;
    case 4: color.setRgb(red, v, blue); break;
    case 5: color.setRgb(red, green, v); break;
    default:
        kqAssert(false, kSource, 83);
        // No colour is sent in this case, so the flag must not stay set and swallow the next
        // change from outside.
        ownChange = false;
        return;
    }
    dialog->SetCurrentColorKeepingName(color);
}

void KqColorLuminancePicker::mousePressEvent(QMouseEvent* event)
{
    if (dialog == nullptr)
        return;
    markerX = event->position().toPoint().x();
    SetChannelFromMarker();
}

void KqColorLuminancePicker::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void KqColorLuminancePicker::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, moves also arrive while no button is held; those must not change the
    // colour.
    if (dialog == nullptr || event->buttons() == Qt::NoButton)
        return;
    // A drag goes on outside the widget, so x is limited. The right end, x = width, gives hue 360,
    // which Qt takes as 0; ownChange keeps the marker from jumping to the left end.
    markerX = std::clamp(event->position().toPoint().x(), 0, width());
    SetChannelFromMarker();
}

void KqColorLuminancePicker::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.drawPixmap(QRectF(1.0, 1.0, w, h - 5), stripImage, QRectF(stripImage.rect()));
    qDrawShadePanel(&painter, QRect(QPoint(0, 0), QPoint(w - 1, h - 6)), palette(), true, 1, nullptr);
    const QColor mark = palette().color(QPalette::WindowText);
    painter.setPen(mark);
    painter.setBrush(mark);
    // The tip lies just below the frame: at height 20 the frame ends in row 14 and the tip is at
    // 15.
    const QPolygon triangle({QPoint(markerX, h - 5), QPoint(markerX - 4, h), QPoint(markerX + 4, h)});
    painter.drawPolygon(triangle, Qt::OddEvenFill);
}

void KqColorLuminancePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The image has one column per value position of the current width, so a new size needs a new
    // image.
    RebuildImage();
}

} // namespace Quilvane
