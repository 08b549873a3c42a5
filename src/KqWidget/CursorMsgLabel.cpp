/*
 * Keeps a text window beside the pointer by moving it at each tick of a timer. SetMessage and
 * SetActive switch the timer and the visibility together, so a hidden label does not go on
 * ticking. Both stop the timer before starting it, which keeps it to one at a time.
 */
#include "KqWidget/CursorMsgLabel.h"

#include <QCursor>
#include <QTimerEvent>

namespace Quilvane {

namespace {

constexpr int kFollowIntervalMs = 15;

} // namespace

CursorMsgLabel::CursorMsgLabel(QWidget* parent) : QLabel(parent)
{
    CommonSetup();
    SetMessage(QString());
}

CursorMsgLabel::CursorMsgLabel(QWidget* parent, const QString& text, int hideMode) : QLabel(parent)
{
    CommonSetup();
    // A text that is not empty shows the label and starts the timer already here.
    SetMessage(text);
    this->hideMode = hideMode;
}

CursorMsgLabel::~CursorMsgLabel()
{
    StopTimer();
}

void CursorMsgLabel::CommonSetup()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QLabel {font-size: 10px; color: black;}"));
}

void CursorMsgLabel::StopTimer()
{
    if (timer != 0)
        killTimer(timer);
    // Zero stands for no timer, so stopping twice does no harm.
    timer = 0;
}

void CursorMsgLabel::StartTimer()
{
    // Overwrites the id, so a running timer must be stopped first or it could no longer be killed.
    timer = startTimer(kFollowIntervalMs);
}

void CursorMsgLabel::SetMessage(const QString& text)
{
    if (text.isEmpty()) {
        StopTimer();
        hide();
        return;
    }
    setText(text);
    StopTimer();
    StartTimer();
    show();
}

void CursorMsgLabel::SetActive(bool active)
{
    StopTimer();
    if (active)
        StartTimer();
    setVisible(active);
}

void CursorMsgLabel::SetOffset(int x, int y)
{
    xOffset = x;
    yOffset = y;
}

void CursorMsgLabel::HideIfAutoHide()
{
    if (hideMode != 1)
        return;
    StopTimer();
    hide();
}

void CursorMsgLabel::FollowCursor()
{
    const QPoint pointer = QCursor::pos();
    // With the pointer at 100, 200 and the default offsets the corner goes to 120, 202; the size
    // stays.
    setGeometry(pointer.x() + xOffset, pointer.y() + yOffset, width(), height());
}

void CursorMsgLabel::timerEvent(QTimerEvent*)
{
    FollowCursor();
}

} // namespace Quilvane
