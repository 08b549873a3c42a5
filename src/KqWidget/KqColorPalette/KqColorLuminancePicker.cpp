/*
 * Draws a horizontal strip of one colour channel with a triangle marker below it, and lets the
 * mouse choose that channel's value. A press or drag sets markerX, which becomes a channel value,
 * then a full colour, and goes to the dialog. Changes from elsewhere arrive through
 * OnColorChanged, which moves the marker and rebuilds the cached stripImage that paintEvent draws.
 * The ownChange flag tells the two directions apart.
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

// The dialog's current colour, channel by channel.
struct Channels {
    int hue = 0;
    int saturation = 0;
    int value = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

Channels CurrentChannels(const ColorDialogServices& dialog)
{
    // Filled by position, so this order must match the members of Channels.
    return {dialog.GetCurrentHue(), dialog.GetCurrentSaturation(), dialog.GetCurrentValue(),
            dialog.GetCurrentRed(), dialog.GetCurrentGreen(),      dialog.GetCurrentBlue()};
}

// The colour with the mode's channel set to v and the others as given;
// false for an unknown mode.
bool ColorWithChannel(const Channels& c, int mode, int v, QColor& color)
{
    switch (mode) {
    case 0: color.setHsv(v, c.saturation, c.value); return true;
    case 1: color.setHsv(c.hue, v, c.value); return true;
    case 2: color.setHsv(c.hue, c.saturation, v); return true;
    case 3: color.setRgb(v, c.green, c.blue); return true;
    case 4: color.setRgb(c.red, v, c.blue); return true;
    case 5: color.setRgb(c.red, c.green, v); return true;
    default: return false;
    }
}

} // namespace

KqColorLuminancePicker::KqColorLuminancePicker(QWidget* parent)
    : QWidget(parent)
    , dialog(dynamic_cast<ColorDialogServices*>(parent))
{
    // A parent that doesn't implement the interface leaves dialog null. The event handlers and
    // public updates test for that; ChannelOf, DialogChannel and SetChannelFromMarker rely on
    // their callers having done so.
    kqAssert(dialog != nullptr, kSource, 30);
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

KqColorLuminancePicker::~KqColorLuminancePicker() = default;

int KqColorLuminancePicker::ValueAt(int x, int width, int range)
{
    if (x < 0 || width <= 0)
        return 0;
    // Truncates: x 50 of width 200 in range 255 is 63.75, so 63. At x equal to width the result is
    // the range itself; for hue that is 360, which QColor treats as 0.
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
    // QColor reports hue -1 for greys; they put the marker at the left end.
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
    // The marker stays where the mouse put it, since converting back could shift it: x 50 of 200
    // gives 63, which maps to 49. The image stays valid too, as it doesn't depend on the channel
    // it shows.
    if (ownChange) {
        ownChange = false;
        update();
        return;
    }
    markerX = XOfValue(ChannelOf(color), width(), Range());
    RebuildImage();
    update();
}

void KqColorLuminancePicker::UpdateMarker()
{
    // Moves the marker without scheduling a repaint.
    if (dialog != nullptr)
        markerX = XOfValue(DialogChannel(), width(), Range());
}

void KqColorLuminancePicker::RebuildImage()
{
    if (dialog == nullptr)
        return;
    // Leaves room for the border and, at the bottom, the marker. A widget too small for that keeps
    // its previous image.
    const int w = width() - 1;
    const int h = height() - 6;
    if (w <= 0 || h <= 0)
        return;
    const int mode = dialog->GetChannelMode();
    Channels current = CurrentChannels(*dialog);
    // The hue strip shows pure hues whatever the current colour.
    if (mode == kHueMode)
        current.saturation = current.value = 255;
    QImage image(w, h, QImage::Format_RGB32);
    for (int j = 0; j < w; ++j) {
        QColor color;
        // Uses the full width, as the marker does, so a column's colour is the one a click at that
        // x selects.
        ColorWithChannel(current, mode, ValueAt(j, width(), Range()), color);
        const QRgb pixel = color.rgb();
        for (int i = 0; i < h; ++i)
            image.setPixel(j, i, pixel);
    }
    stripImage = QPixmap::fromImage(image);
    update();
}

void KqColorLuminancePicker::SetChannelFromMarker()
{
    // Raised before the dialog is called, so that an OnColorChanged made during the call already
    // sees it. An unknown mode lowers it again, or the next outside change would be skipped.
    ownChange = true;
    QColor color;
    if (!ColorWithChannel(CurrentChannels(*dialog), dialog->GetChannelMode(), ValueAt(markerX, width(), Range()),
                          color)) {
        kqAssert(false, kSource, 83);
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
    // Accepted so that the release doesn't travel on to the parent.
    event->accept();
}

void KqColorLuminancePicker::mouseMoveEvent(QMouseEvent* event)
{
    if (dialog == nullptr || event->buttons() == Qt::NoButton)
        return;
    // A drag can continue outside the widget, so x is held to the strip's ends.
    markerX = std::clamp(event->position().toPoint().x(), 0, width());
    SetChannelFromMarker();
}

void KqColorLuminancePicker::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.drawPixmap(QRectF(1.0, 1.0, w, h - 5), stripImage, QRectF(stripImage.rect()));
    // The null brush leaves the inside unfilled, so the strip shows through. With height 20 the
    // panel covers rows 0 to 14, and the marker's tip is at 15.
    qDrawShadePanel(&painter, QRect(QPoint(0, 0), QPoint(w - 1, h - 6)), palette(), true, 1, nullptr);
    const QColor mark = palette().color(QPalette::WindowText);
    painter.setPen(mark);
    painter.setBrush(mark);
    const QPolygon triangle({QPoint(markerX, h - 5), QPoint(markerX - 4, h), QPoint(markerX + 4, h)});
    painter.drawPolygon(triangle, Qt::OddEvenFill);
}

void KqColorLuminancePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The columns are computed for one width, so a new size needs a new image.
    RebuildImage();
}

} // namespace Quilvane
