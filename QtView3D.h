#pragma once

#include <QGraphicsScene>

#include "Source/GuiBase/GL/View3DBase.h"

class QAction;
class QGraphicsSceneMouseEvent;
class QGraphicsSceneWheelEvent;
class QKeyEvent;
class QTimer;

namespace Quilvane {

class Library;
class View3DWidget;

// The 3D garment window: a graphics scene that draws the 3D scene through
// OpenGL as its background and carries the overlay panels as items, and at
// once the 3D view of the core. Its 1 ms timer drives the simulation and
// the animation of the whole program; the frame-ready flag of the view base
// paces it to one step per painted frame. Only View3DWidget creates it.
class QtView3D : public QGraphicsScene, public View3DBase {
    Q_OBJECT
public:
    QtView3D(QWidget* mainWindow, View3DWidget* host);
    ~QtView3D() override;
    QtView3D(const QtView3D&) = delete;
    QtView3D& operator=(const QtView3D&) = delete;

    View3DWidget* GetHostWidget() const { return host; }
    QWidget* GetMainWindow() const { return mainWindow; }
    // Device pixels per scene unit (events are logical pixels, the GL
    // viewport device pixels); 1.0 without a host.
    double GetPixelRatio() const;

    // --- Scene, tick and frame (QtView3D.cpp) ---

    // --- Input (QtView3DInput.cpp) ---
    // The recorders of the Library's input words (keyboard word: the
    // modifiers and 0x20 while Space is held; button word: the buttons).
    void RecordKeyInput(const QKeyEvent* event);
    void RecordKeyReleaseInput();
    void RecordMouseInput(const QGraphicsSceneMouseEvent* event);
    // Also sets the view's flags of the held buttons.
    void RecordPressInput(const QGraphicsSceneMouseEvent* event);
    // Clears the released button's bit and flag (the left button also the
    // double-click flag).
    void RecordReleaseInput(const QGraphicsSceneMouseEvent* event);
    void RecordWheelInput(const QGraphicsSceneWheelEvent* event);
    // Set by every press, cleared by the first move beyond the click
    // tolerance; the tool sees no move before that.
    bool IsClickPending() const { return clickPending; }
    // The click tolerance in logical pixels, either way from the press.
    static constexpr int kClickTolerance = 2;

    // --- Play, record and simulation commands (QtView3DCommands.cpp) ---
public Q_SLOTS:
    void OnPlaySimulationAndAnimation();
    void OnPlayAnimation();
    void OnClickedPlayButton();
    void OnToggleMotionPlay();
    void OnRecordAnimation();
    void OnMotionRepeat();
    void OnFastSimulation();
    void OnNormalSimulation();
    void OnCompleteSimulation();
    void OnCompleteNonlinearSimulation();
    void OnUndoNormalSimulation();
    void OnUndoCompleteSimulation();
    void OnUndoCompleteNonlinearSimulation();

public:
    // The main window's action of that object name; null without it.
    QAction* FindMainWindowAction(const char* name) const;
    // Its check state; false without it.
    bool IsMainWindowActionChecked(const char* name) const;

protected:
    // --- Scene, tick and frame (QtView3D.cpp) ---

    // --- Input (QtView3DInput.cpp) ---
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab goes to the 3D tools (its Tab mode), not to the items' focus chain.
    bool event(QEvent* event) override;

private:
    QWidget* mainWindow = nullptr;
    View3DWidget* host = nullptr;

    // --- Scene, tick and frame (QtView3D.cpp) ---

    // --- Input (QtView3DInput.cpp) ---
    // The opening of press, move, release and wheel: false when the event
    // is dropped (3D input blocked) or the scene's items took it.
    template <class Event, class Handler>
    bool OpenInputEvent(Event* event, Handler sceneHandler);
    MouseEventRecord MakeMouseRecord(const QGraphicsSceneMouseEvent* event) const;
    // The window point (device pixels, y up) in the sketch board's 2D world.
    vec2 SketchWorldPoint(const QPointF& scenePos) const;
    void PressInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record);
    void MoveInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record);
    void ReleaseInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record);
    void PlaceGraphicAt(const MouseEventRecord& record);
    // Play mode 2; true when the key was the sketch board's.
    bool KeyPressInSketchMode(QKeyEvent* event);
    // The hidden developer keys (debug builds only).
    void HandleDeveloperKeys(QKeyEvent* event);
    bool clickPending = false;
    QPointF lastScenePos{-1.0, -1.0};
    QPoint leftPressScreenPos;
    QPoint rightPressScreenPos;

    // --- Play, record and simulation commands (QtView3DCommands.cpp) ---
    // The simulation quality commands that the undo stack can take back.
    void ChangeSimulationQualityWithUndo(void (Library::*change)(), const QString& text);
};

} // namespace Quilvane
