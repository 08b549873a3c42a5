#pragma once

// Input for widget tests, sent through the application as the platform would
// (so event filters and click focus take part), on the offscreen platform.

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace QuilvanixTest {

// Runs the event loop until done() holds; false after milliseconds.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A few rounds of the event loop, for what a change posts.
inline void Settle(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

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

// A press, release or double click delivered straight to the widget, at
// its centre unless a position is given.
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint position = QPoint(-1, -1))
{
    const QPointF local = position.x() < 0 ? QPointF(widget->rect().center()) : QPointF(position);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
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
    SendMouse(widget, QEvent::MouseButtonPress, button);
    SendMouse(widget, QEvent::MouseButtonRelease, button);
}

inline void DoubleClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(widget, QEvent::MouseButtonDblClick, button);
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

// Shows the window and lets the display draw it: true once its window is
// exposed and has had settleMs to draw (screen tests, on a real display).
inline bool ShowOnScreen(QWidget& window, int settleMs = 500)
{
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed() && timer.elapsed() > settleMs)
            return true;
    }
    return false;
}

// The texts of the popup menu that open() shows, which is then closed;
// {"<no menu>"} when none shows.
inline QStringList PopupTexts(const std::function<void()>& open)
{
    QStringList texts = {QStringLiteral("<no menu>")};
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            texts.clear();
            for (QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        }
    });
    open();
    QApplication::processEvents();
    return texts;
}

} // namespace QuilvanixTest
