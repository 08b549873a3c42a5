#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QPainter;
class QScrollBar;

namespace Quilvane {

class AnimationController;
class AnimationEditor;

// The time line of the animation editor: the "layer" cell lists the
// animations, the "track" cell shows the ruler, the animation bars, the
// start/end range, the key frames and the time cursor. Rows are read afresh
// from the playback controller at every paint, so a change of the
// animations only needs a repaint (and UpdateScrollBars for the range).
class TimeLineCell : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // Hit codes of a press, kept in dragMode.
    enum HitCode { HitNone = 0, HitCursor, HitStartHandle, HitEndHandle, HitRangeBar, HitPan, HitRow, HitKeyFrame };

    // The owner is the editor and the parent; kind is "track" or "layer".
    TimeLineCell(QWidget* owner, const QString& kind);
    ~TimeLineCell() override;

    // Moves the animation time to t (snapped to a whole frame, not below 0);
    // nothing while time editing is off. notifyOwner refreshes the editor's
    // current-time box.
    void SetCurrentTime(float t, bool notifyOwner);
    void MoveRangeHandle(float t, bool start);
    void MoveSelectedKeys(float t);
    void SelectKeysInRange();
    int HitTest(int x, int y, int& row) const;
    bool HitTestVisibilityIcon(int x, int y, QMouseEvent* event);
    void HandlePress(int x, int y, int button, int modifiers);

    void UpdateScrollBars();
    void SetVerticalScroll(int v);
    void SetShowSeconds(int flag) { showSeconds = flag; }
    void ScrollToStartTime();
    void UpdateMetrics();

    const QString& GetKind() const { return kind; }
    bool IsTrack() const { return kind == QLatin1String("track"); }
    QScrollBar* GetHorizontalBar() const { return horizontalBar; }
    QScrollBar* GetVerticalBar() const { return verticalBar; }
    int GetDragMode() const { return dragMode; }
    int GetVerticalOffset() const { return verticalOffset; }
    int GetFirstRow() const { return firstRow; }
    int GetRowHeight() const { return rowHeight; }
    int GetRulerHeight() const { return rulerHeight; }

    // Read and written by the editor.
    float displayedTime = 0.0f;
    float timeOffset = 0.0f;
    bool timeEditEnabled = true;

public Q_SLOTS:
    void OnHScrollChange(int x);

    // The cell's key handling for a key that another widget received (the
    // editor and the main window in the animation mode); never propagated.
    void HandleKey(QKeyEvent* event) { keyPressEvent(event); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AnimationEditor* Owner() const;
    float PixelsPerSecond() const;
    float Step() const;
    void DrawContents(QPainter& painter);
    void DrawRuler(QPainter& painter);
    void DrawRows(QPainter& painter);
    void DrawRangeBar(QPainter& painter);
    void DrawKeyFrames(QPainter& painter);
    void DrawCursor(QPainter& painter);
    void HoverKeyFrames(int x, int y);
    bool PointerFrameEquals(float keyTime, int x, bool snapped) const;

    QWidget* owner = nullptr;
    QString kind;
    int dragMode = HitNone;
    int showSeconds = 0;
    QPointF pressPos;
    int rowHeight = 20;
    float panStartOffset = 0.0f;
    int verticalOffset = 0;
    int firstRow = 0;
    QPixmap pointerPixmap;
    QImage visibleIcon;
    QImage hiddenIcon;
    QScrollBar* verticalBar = nullptr;
    QScrollBar* horizontalBar = nullptr;
    QCursor startHandleCursor;
    QCursor endHandleCursor;
    QCursor rowHoverCursor;
    QCursor rowGrabCursor;
    QCursor pointCursor;
    bool buttonDown = false;
    bool keyRangeExtending = false;
    int rulerHeight = 18;
    int majorTickTop = 13;
    int minorTickTop = 15;
    int handleTolerance = 3;
    int cursorWidth = 1;
    int selectedKeyWidth = 2;
    int rangeBarHeight = 5;
    int rowsPerScrollStep = 1;
    int pixelsPerScrollStep = 20;
};

} // namespace Quilvane
