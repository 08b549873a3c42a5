#pragma once

#include <QLabel>
#include <QString>

namespace Quilvane {

// A small borderless message beside the mouse pointer: a top-level tool
// window that follows the pointer every 15 ms while it shows.
class CursorMsgLabel : public QLabel {
public:
    // Starts hidden, with no text.
    explicit CursorMsgLabel(QWidget* parent = nullptr);
    // Hide mode 1: HideIfAutoHide hides the label; any other: it stays.
    CursorMsgLabel(QWidget* parent, const QString& text, int hideMode = 1);
    ~CursorMsgLabel() override;

    // An empty text hides the label; any other shows it at the pointer.
    void SetMessage(const QString& text);
    // Shows (and follows) or hides the label, keeping its text.
    void SetActive(bool active);
    void SetOffset(int x, int y);
    void SetHideMode(int mode) { hideMode = mode; }
    void HideIfAutoHide();
    void FollowCursor();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void CommonSetup();
    void StopTimer();
    void StartTimer();

    int timer = 0;
    int xOffset = 20;
    int yOffset = 2;
    int hideMode = 1;
};

} // namespace Quilvane
