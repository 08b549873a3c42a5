#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class QTimer;

namespace Quilvane {

class ColorDialogServices;
class CursorMsgLabel;

// The colour dialog's eyedropper: a nearly transparent 1 x 1 pixel window
// kept under the mouse pointer, so that every click outside the dialog lands
// on it. It reads the screen pixel under the pointer whenever the pointer
// moves, and a click gives that colour to the dialog.
class KqSpoidColorPicker : public QWidget {
    Q_OBJECT
public:
    // The argument must be the colour dialog; the eyedropper is a window of
    // its own, created hidden.
    explicit KqSpoidColorPicker(QWidget* dialog);
    ~KqSpoidColorPicker() override;

    // On: polls the pointer, shows the window and the Escape hint; off: stops
    // and hides both.
    void SetActive(bool active);
    bool IsActive() const;

    QColor GetColor() const { return color; }
    QPoint GetLastPosition() const { return lastPosition; }

    // The colour of the screen pixel at a global position, or an invalid
    // colour when no screen shows it.
    static QColor GrabScreenPixel(const QPoint& globalPosition);

public Q_SLOTS:
    void OnTimer();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPoint lastPosition;
    QColor color = QColor(255, 255, 255, 255);
    QTimer* timer = nullptr;
    CursorMsgLabel* message = nullptr;
    ColorDialogServices* dialog = nullptr;
};

// Gives the widget the eyedropper cursor, or unsets its cursor.
void SetEyedropperCursor(QWidget* widget, bool on);

} // namespace Quilvane
