#pragma once

#include <QGraphicsScene>

#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/GL/View2DBase.h"

namespace Quilvane {

class CursorMsgLabel;

// The scene of the 2D pattern window, shown by one graphics view whose
// viewport is the OpenGL host View2DWidget, and at once the 2D view of the
// core. It draws no items of its own: the pattern editor draws every frame
// with OpenGL in the background pass.
class QtView2D : public QGraphicsScene, public View2DBase {
    Q_OBJECT
public:
    explicit QtView2D(QWidget* mainWindow);
    ~QtView2D() override;
    QtView2D(const QtView2D&) = delete;
    QtView2D& operator=(const QtView2D&) = delete;

    QWidget* GetMainWindow() const { return mainWindow; }
    // Device pixels per scene unit: the GL viewport and picking are in
    // device pixels, events in logical ones. 1.0 until a view shows the
    // scene.
    double GetDeviceScale() const;
    // Every input and drag handler returns at once while input is off.
    bool IsInputEnabled() const { return inputEnabled; }
    void SetInputEnabled(bool on) { inputEnabled = on; }

    // --- Scene, images and auto-pan (QtView2D.cpp) ---

    // --- Cursors (QtView2DCursor.cpp) ---
    // Shows the cursor of the id on the main window's 2D view widget; the
    // same id again costs nothing.
    void UpdateCursor(int cursorId);

    // --- Numeric entry and click creation (QtView2DNumericEntry.cpp) ---
    // Each answers whether it handled the event (the press handler then
    // does nothing else for it). Points are model points (millimetres).
    bool EnterPolygonSegmentLength(const vec2& modelPoint);
    bool ShowSplitLineDialog(bool rightButton);
    bool ShowNotchDistanceDialog();
    bool ShowLineLengthDialog();
    bool ShowMoveDistanceDialog();
    bool ShowNumericTransformDialog();
    bool ShowRoundCornerDialog();
    bool ShowPasteCountDialog();
    bool ShowSlashAndSpreadDialog(const vec2& modelPoint);
    // A release in the rectangle, circle and dart modes (1, 2, 4, 17, 18).
    bool CreateShapeByClick(int mode);
    // A left release in mode 15 (place a graphic).
    bool InsertGraphicAt(const vec2& modelPoint);

    // --- Context menus and choosers (QtView2DMenus.cpp) ---
    // The main window's menu of a popup-menu kind at a global position;
    // fromRelease: asked by the release handler, whose table differs a
    // little from the one of the view operation.
    void ShowPopupMenuOfKind(unsigned kind, const vec2& globalPoint, bool fromRelease);
    // The one-entry menus of the notch tool (mode 69) and the outer seam
    // allowance tool (mode 68); true when handled.
    bool ShowNotchMenu(const vec2& modelPoint, const vec2& screenPoint);
    bool ShowOuterSeamAllowanceMenu(const vec2& modelPoint, const vec2& screenPoint);

    // --- Input (QtView2DInput.cpp) ---
    // The model point (millimetres) under a scene position: scaled to
    // device pixels, flipped to a bottom-left origin and unprojected through
    // the active 2D camera.
    vec2 SceneToModel(const QPointF& scenePos) const;

protected:
    // --- Scene, images and auto-pan (QtView2D.cpp) ---

    // --- Input (QtView2DInput.cpp) ---
    // Each offers the event to the scene's items first and handles only
    // what no item accepted.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* mainWindow = nullptr;
    // Set on every press; while set and the left button is held, moves
    // within 2 pixels of the press are ignored.
    bool dragThresholdPending = true;
    // The button word at press and double click, compared at release.
    int buttonsAtPress = 0;
    bool inputEnabled = true;
    // Follows the cursor at (30, 2) with a tool's status text.
    CursorMsgLabel* cursorLabel = nullptr;
    // The second label (160 pixels wide) of the cursor-message operations.
    CursorMsgLabel* cursorMessageLabel = nullptr;

    // --- Scene, images and auto-pan (QtView2D.cpp) ---

    // --- Cursors (QtView2DCursor.cpp) ---

    // --- Numeric entry and click creation (QtView2DNumericEntry.cpp) ---

    // --- Context menus and choosers (QtView2DMenus.cpp) ---

    // --- Input (QtView2DInput.cpp) ---
    // The Library's held-key and mouse-button words from a mouse event;
    // withDKey adds the D-key bit (moves only).
    static void RebuildMouseInput(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool withDKey);
    // The held-key word alone (keys and the wheel).
    static void RebuildModifierWord(Qt::KeyboardModifiers modifiers);
    // The press handling that depends on the edit mode, after the editor's
    // own press.
    void HandleModePress(int mode, const vec2& modelPoint, const vec2& screenPoint);
    // The keys that the view handles itself (others stay unaccepted); false
    // when the key must leave even the cursor alone.
    bool HandleViewKey(QKeyEvent* event, int mode);
    // F1 and Meta: the keyboard's stand-in for the right button.
    void HandlePopupKey(int key, int mode);
    // Pins on the selected cloth vertices, as one undo step.
    static void PinSelectedClothVertices();
    // The editor's states that the numeric dialogs start from.
    bool IsPlacingLineEnd() const;
    bool HasMovableSelection() const;
    void Redraw3D(bool force);
    // Shows or hides the hint of the rotate-to-axis tool while it waits for
    // the line to turn.
    void UpdateRotationHint(int modeBefore);
};

} // namespace Quilvane
