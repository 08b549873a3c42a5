#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QGraphicsScene>

#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/PatternEditor/PatternEditor.h"

class QAction;
class QMenu;

namespace Quilvane {

class CursorMsgLabel;
class SeamLinePairGroupList;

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
    // The widget the cursor is set on: the viewport of the one graphics
    // view that shows the scene; null before the host shows it.
    QWidget* GetCursorWidget() const;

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
    // The view operation of the pop-up menu of a kind (the view tool asks
    // for kind 1 after a release on empty space).
    void ShowDefaultContextMenu(const vec2& screenPoint, int kind) override;
    // Stacked candidates of a click: the user picks one from a menu at the
    // point (global pixels). The row chosen (0 the first candidate), -1 for
    // none; fewer than 2 candidates ask nothing. The pattern editor makes
    // the row its current shape.
    int ChooseOverlappingShape(const PatternEditor::OverlapChoice& choice, const vec2& globalPoint);
    // Several M:N sewing groups under a click: the candidates are indices
    // into groups, those whose position in candidates is set in leaveOut are
    // not offered, nameCounts tells how many candidates bear each name. The
    // chosen group's index is written to index, which stays as it is when
    // nothing is chosen; the answer says whether something was.
    bool ChooseSeamLinePairGroup(const SeamLinePairGroupList& groups, const std::vector<int>& candidates,
                                 const std::vector<bool>& leaveOut, const std::map<QString, int>& nameCounts,
                                 const vec2& globalPoint, int& index);
    // Who runs the menus the view builds itself: the chosen action, null
    // for none. By default the menu's own modal loop; tests answer instead.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;
    void SetMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }
    // Makes the 2D view of the main frame the pattern editor's chooser of
    // stacked candidates; the program installs it at start-up.
    static void InstallOverlapChooser();

    // --- Input (QtView2DInput.cpp) ---

protected:
    // --- Scene, images and auto-pan (QtView2D.cpp) ---

    // --- Input (QtView2DInput.cpp) ---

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
    // No valid id, so that the first call always applies.
    int lastCursorId = 151;

    // --- Numeric entry and click creation (QtView2DNumericEntry.cpp) ---

    // --- Context menus and choosers (QtView2DMenus.cpp) ---
    QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) const;
    MenuRunner menuRunner;

    // --- Input (QtView2DInput.cpp) ---
};

} // namespace Quilvane
