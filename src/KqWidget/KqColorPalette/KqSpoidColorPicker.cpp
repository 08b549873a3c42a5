#include "KqWidget/KqColorPalette/KqSpoidColorPicker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "KqWidget/CursorMsgLabel.h"
#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

const char* const kSource = "KqWidget/KqColorPalette/KqSpoidColorPicker";

constexpr qreal kVisibleOpacity = 0.1f;

} // namespace

KqSpoidColorPicker::KqSpoidColorPicker(QWidget* dialogWidget)
    : QWidget(nullptr)
    , timer(new QTimer(this))
    , message(new CursorMsgLabel(nullptr, tr("Press ESC to exit the Eyedropper.")))
    , dialog(dynamic_cast<ColorDialogServices*>(dialogWidget))
{
    kqAssert(dialog != nullptr, kSource, 31);
    setObjectName(QStringLiteral("KqSpoidColorPicker"));
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(kVisibleOpacity);
    // Interval 0: the pointer is read whenever the event loop is idle.
    connect(timer, &QTimer::timeout, this, &KqSpoidColorPicker::OnTimer);
    SetEyedropperCursor(this, true);
}

KqSpoidColorPicker::~KqSpoidColorPicker()
{
    timer->stop();
    delete timer;
    delete message;
}

void KqSpoidColorPicker::SetActive(bool active)
{
    if (active) {
        timer->start();
        show();
    } else {
        timer->stop();
        hide();
    }
    message->SetActive(active);
}

bool KqSpoidColorPicker::IsActive() const
{
    return timer->isActive();
}

QColor KqSpoidColorPicker::GrabScreenPixel(const QPoint& globalPosition)
{
    QScreen* screen = QGuiApplication::screenAt(globalPosition);
    if (screen == nullptr)
        return QColor();
    // The desktop window's coordinates start at the screen's corner.
    const QPoint local = globalPosition - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull())
        return QColor();
    return QColor(pixel.pixel(0, 0));
}

void KqSpoidColorPicker::OnTimer()
{
    const QPoint p = QCursor::pos();
    if (p == lastPosition)
        return;
    // The pixel is read before the window moves onto it: the window still
    // stands on the last position, which is not p. Without a compositor the
    // opacity alone would not keep the window out of the picture.
    setWindowOpacity(0.0);
    const QColor grabbed = GrabScreenPixel(p);
    setWindowOpacity(kVisibleOpacity);
    if (grabbed.isValid())
        color = grabbed;
    // Every click now lands on the eyedropper.
    setGeometry(QRect(p, p));
    lastPosition = p;
}

void KqSpoidColorPicker::mousePressEvent(QMouseEvent* /*event*/)
{
    activateWindow();
    dialog->SetCurrentColorKeepingName(color);
}

void SetEyedropperCursor(QWidget* widget, bool on)
{
    if (widget == nullptr)
        return;
    if (!on) {
        widget->unsetCursor();
        return;
    }
    const QPixmap image(QStringLiteral(":/Quilvanix/Resources/Cursors/spoid.png"), "Format_RGB32");
    widget->setCursor(QCursor(image, 0, -1));
}

} // namespace Quilvane
