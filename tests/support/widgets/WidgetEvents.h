#pragma once

// Input for widget tests, sent through the application as the platform would
// (so event filters and click focus take part), on the offscreen platform.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace QuilvanixTest {

// Shows the window and makes it the active one, so that focus changes send
// their focus events. False when the platform did not activate it.
inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    return QApplication::activeWindow() == &window;
}

// A press and release of the button at the widget's centre. The platform's
// presses give click focus first (sent events do not), so this does too.
inline void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    for (QWidget* target = widget; target != nullptr; target = target->parentWidget()) {
        if (target->isEnabled() && (target->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            target->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (target->isWindow())
            break;
    }
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A key press and release; text is what the key types.
inline void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Types the text one character at a time.
inline void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        Key(widget, c.unicode() >= 'a' && c.unicode() <= 'z' ? Qt::Key_A + (c.unicode() - 'a') : c.unicode(),
            Qt::NoModifier, QString(c));
}

} // namespace QuilvanixTest
