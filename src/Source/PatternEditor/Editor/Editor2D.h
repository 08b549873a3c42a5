#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer2D.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2DList.h"

class QKeyEvent;

namespace Quilvane {

class MainFrameBase;
class ParametricLine;
class PatternWindowAction;
class PatternWindowGhostBase;
class PatternWindowSnappingBase;
class Shape2D;
class ShapePointLine;
class Transformer;
class UnReFunction;
class UnReMultipleOperations;

// What the hover handling of a 2D editor keeps between pointer moves: the
// shape under the pointer and detail of the editor's own.
struct Editor2DHoverState {
    Shape2D* shape = nullptr;
    void* first = nullptr;
    void* second = nullptr;
    int32_t value = 0;
};

// The common base of the 2D editors: the container of the garment's items
// (ClothItems) and the node "2D Editor" of the 2D scene (Transformer2D). It
// holds the undo stack with its position, the state of the pointer gesture
// in the 2D window, the transform selection with its box, the saved 2D
// camera and the arrow-key step.
//
// The editor never keeps its tool: the current tool is the one the Library's
// 2D view holds, looked up anew on every use; the edit mode is its mode
// number (−1 without a view or a tool).
//
// Lengths are millimetres; pixel tolerances are turned into millimetres with
// the view's active camera.
class Editor2D : public ClothItems, public Transformer2D {
public:
    Editor2D();
    ~Editor2D() override;
    Editor2D(const Editor2D&) = delete;
    Editor2D& operator=(const Editor2D&) = delete;

    // --- The editor's interface; the subclasses override most. ---
    // The current tool's mode number; −1 without a 2D view or a tool.
    virtual int16_t GetEditMode() const;
    // Sets the current tool's mode number without replacing the tool; the
    // tool, or null without a view or a tool.
    virtual PatternWindowAction* SetToolMode(int16_t mode);
    // Back to an idle gesture; the undo stack, the camera and the settings
    // stay.
    virtual void Reset();
    virtual bool IsGraphicTransformActive() const { return false; }
    virtual void Refresh3DView() {}
    // The push of a finished record; the base drops nothing and keeps
    // nothing (the pattern editor owns its pushes).
    virtual void AddUndo(UnReFunction* record);
    virtual void Undo() {}
    virtual void Redo() {}
    virtual void DiscardRedoRecords() {}
    virtual void KeyPress(int key, int flag, QKeyEvent* event);
    virtual void KeyRelease(int key);
    virtual void ApplyGradingSize(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
    virtual void CollectSelectedPatterns(std::vector<Shape2D*>& /*out*/, int /*flags*/) {}
    // The drawn polyline is finished; called by the polygon drawing.
    virtual void FinishPolygon(Shape2D* /*shapeUnderClick*/, bool /*closedAtFirstPoint*/) {}
    virtual void CollectSelectedTransformers(std::vector<Transformer*>& /*out*/) {}
    // Called when a nudge starts.
    virtual void RebuildTransformSelection() {}
    virtual void GetShapeCursor(Shape2D* /*shape*/, int& /*cursor*/) {}
    virtual void RefreshSelectedPoints() {}
    virtual void UpdateHover(const vec2& /*point*/, int& /*cursor*/, bool /*keepSelection*/) {}
    virtual void FinishBoxSelection(bool /*additive*/) {}
    virtual bool CheckPickedPoint() { return false; }
    virtual void ForwardToMainFrame(int /*value*/) {}
    // The shape hit at the point; with snap, adjusted moves onto it. The
    // base hits nothing.
    virtual Shape2D* PickShapeAt(Shape2D* candidate, const vec2& point, vec2& adjusted, bool snap);
    // The trace of mode 22 (Return and Enter call it with zeros).
    virtual bool TraceInternalShape(int /*a*/, int /*b*/, unsigned /*c*/, UnReFunction* /*record*/) { return false; }
    // True skips the view-navigation bindings in the input preamble.
    virtual bool CapturesPointerInput() const { return false; }
    virtual bool IsPointerCaptureEnabled() const { return false; }

    // The transform kind of the selection box's hovered handle.
    int GetHoveredTransformKind() const override;

    // --- Set-up and the undo stack. ---
    // Called by the constructor and by the subclasses' re-initialisation.
    void Initialize();
    MainFrameBase* GetMainFrame() const { return mainFrame; }
    void SetMainFrame(MainFrameBase* frame) { mainFrame = frame; }
    // Empties the transform selection without deleting its shapes.
    void ClearTransformSelection();
    // Deletes the display list, empties the transform selection and deletes
    // every record of the undo stack, which starts again from its bottom.
    void ClearEditor();
    // Copy the 2D view's active camera into the saved one, and back.
    void SaveViewCamera();
    void RestoreViewCamera();
    const Camera& GetSavedCamera() const { return savedCamera; }

    int64_t GetUndoRecordCount() const { return static_cast<int64_t>(undoStack.size()); }
    int32_t GetLastUndoIndex() const { return static_cast<int32_t>(undoStack.size()) - 1; }
    int32_t GetCurrentStackPosition() const { return curStackPos; }
    const std::vector<std::unique_ptr<UnReFunction>>& GetUndoStack() const { return undoStack; }
    // Keep only the avatar-side records (kind 2), when the garment is
    // emptied; and the other way round, when the avatar side is replaced.
    // Both move curStackPos and savedPos down for every removed record at or
    // below them and tell the main frame's history.
    void PurgeClothRecords(int& savedPos);
    void PurgeAvatarRecords(int& savedPos);
    // "stack size: %d, curStackPos: %d\n", then "[i] " and each record's
    // print.
    void PrintUndoStack(FILE* stream) const;

    // Sets the edited parametric line's shape, lines and parameters when
    // one is being edited; otherwise nothing.
    void SetEditedParametricLine(Shape2D* shape, Line* startLine, Line* endLine, float startParameter,
                                 float endParameter, bool direction);
    void SetEditedParametricLineTarget(ParametricLine* line);

    // --- Smart panning: the 2D view feeds the pointer while it is active. ---
    // Only with the Library's "UseSmartPanning" option on; false also ends
    // both pauses.
    void SetSmartPanningActive(bool active);
    bool IsSmartPanningActive() const { return smartPanningActive; }
    bool IsSmartPanningPaused() const { return smartPanningPausedByMenu || smartPanningPausedByWindow; }
    // Ignored while smart panning is not active.
    void SetSmartPanningPausedByMenu(bool paused);
    void SetSmartPanningPausedByWindow(bool paused);

    // --- Accessors. ---
    bool IsTransformPointAndLine() const { return transformPointAndLine; }
    void SetTransformPointAndLine(bool on) { transformPointAndLine = on; }
    bool GetShowMemo() const { return showMemo; }
    void SetShowMemo(bool on) { showMemo = on; }
    const vec2& GetNudgeOrigin() const { return nudgeOrigin; }
    const vec2& GetNudgePosition() const { return nudgePosition; }
    bool IsNudging() const { return nudging; }
    int32_t GetActiveSelectionIndex() const { return activeSelectionIndex; }
    float GetSelectedLinesLength() const { return selectedLinesLength; }
    // The pivot and the reference point kept in the selection box.
    vec2 GetSelectionBoxPivot() const;
    vec2 GetSelectionBoxReference() const;
    void SetSelectionBoxPivot(const vec2& point);
    void SetSelectionBoxReference(const vec2& point);
    BoundingRectangle& GetSelectionBox() { return selectionBox; }
    const BoundingRectangle& GetSelectionBox() const { return selectionBox; }
    bool HasTransformSelection() const { return !transformSelection.empty(); }
    Shape2DList& GetTransformSelection() { return transformSelection; }
    bool GetGridAutoAdjust() const { return gridAutoAdjust; }
    void SetGridAutoAdjust(bool on) { gridAutoAdjust = on; }
    Shape2D* GetCurrentShape() const { return currentShape; }
    void SetCurrentShape(Shape2D* shape) { currentShape = shape; }
    Shape2D* GetHoveredShape() const { return hoverState.shape; }
    bool IsToolButtonDown() const { return toolButtonDown; }
    bool IsPanning() const { return panning; }
    bool IsPopupPending() const { return popupPending; }
    const vec2& GetPressPoint() const { return pressPoint; }
    // A typed position (the measure box) moves the press point the tools
    // and dialogs centre on.
    void SetPressPoint(const vec2& point) { pressPoint = point; }
    const vec2& GetLastPoint() const { return lastPoint; }
    bool IsDragStarted() const { return dragStarted; }
    int16_t GetDragModeOverride() const { return dragModeOverride; }
    bool IsControlHeld() const { return controlHeld; }
    const std::vector<vec2>& GetGuidePoints() const { return guidePoints; }
    // The direction guides go (a tool's Shift release).
    void ClearGuidePoints() { guidePoints.clear(); }
    const std::vector<int32_t>& GetPenCurveStarts() const { return penCurveStarts; }
    const std::vector<int32_t>& GetPenCornerMarks() const { return penCornerMarks; }
    bool IsBoxSelecting() const { return boxSelecting; }
    void SetBoxSelecting(bool on) { boxSelecting = on; }
    // x0, y0, x1, y1.
    void SetBoxRect(float x0, float y0, float x1, float y1);
    bool IsClosingPreview() const { return closingPreview; }
    void SetClosingPreview(bool on) { closingPreview = on; }
    void SetGhostSource(const std::vector<vec2>* source) { ghostSource = source; }
    bool GetSnapClickToShape() const { return snapClickToShape; }
    void SetSnapClickToShape(bool on) { snapClickToShape = on; }
    std::vector<vec2>& GetFeedbackPoints() { return feedbackPoints; }
    LineList& GetPickedLines() { return pickedLines; }
    // The sum of the world lengths of the selected outline lines of every
    // pattern and its internal shapes, in modes 9, 12 and 16 without a
    // transform selection.
    void UpdateSelectedLinesLength();

    // --- The current tool (Editor2DModes.cpp). ---
    // The Library's 2D view's current tool; null without one.
    static PatternWindowAction* GetCurrentTool();
    // The tool as a ghost keeper (an assertion when it is not one) or as a
    // snapping tool (null when it is not one).
    static PatternWindowGhostBase* GetGhostTool();
    static PatternWindowSnappingBase* GetSnappingTool();
    // The active camera of the Library's 2D view; null without one.
    static Camera* GetActive2DCamera();
    // n pixels in millimetres on the active 2D camera (0 without one).
    static float PixelsToMillimetres(float pixels);
    // The same, never below the least pick size: at high zoom a few pixels
    // would be too tight to hit anything.
    static constexpr float kLeastPickMillimetres = 0.55f;
    static float PixelsToMillimetresAtLeast(float pixels);
    // Some of the modifier bits are among the held keys.
    static bool IsModifierHeld(int bits);

    // Ghost accessors (the current tool's ghost polyline).
    std::vector<vec2>& GetGhostPoints() const;
    std::vector<int32_t>& GetGhostPointTypes() const;
    void AddGhostPoint(vec2 point) const;
    void AddGhostPointType(int32_t type) const;
    void SetGhostPoint(size_t index, const vec2& point) const;
    void SetGhostPointType(size_t index, int32_t type) const;
    void SetGhostPoints(const std::vector<vec2>& points) const;
    void SetGhostPointTypes(const std::vector<int32_t>& types) const;
    std::vector<vec2>& ClearGhostPoints() const;
    std::vector<int32_t>& ClearGhostPointTypes() const;
    void PopGhostPoint() const;
    void PopGhostPointType() const;
    vec2 GetGhostCurrentPoint() const;
    void SetGhostCurrentPoint(const vec2& point) const;

    // Edit-mode predicates.
    bool IsPolygonDrawMode() const;
    bool IsPolygonOrPointEditMode() const;
    bool IsShapeCreationMode() const;
    bool IsPointAddMode() const;
    bool IsGrainOrTextureMode() const;
    bool IsPlacingCopyMode() const;
    bool IsAnnotationPlacingMode() const;
    bool IsSewingMode() const;
    bool IsTopstitchMode() const;
    bool IsSubLayerMode() const;
    bool IsBoxOrLassoSelectionMode() const;
    static bool IsBoxOrLassoSelectionModeNumber(int16_t mode);
    bool IsBoxOrLassoPinningMode() const;
    static bool IsBoxOrLassoPinningModeNumber(int16_t mode);
    bool IsButtonMode() const;
    static bool IsButtonModeNumber(int16_t mode);
    bool IsRoundCornerMode() const;
    bool IsUVGuideMode() const;
    bool IsPleatsFoldMode() const;
    bool IsPleatsSewingMode() const;
    bool IsPuckeringMode() const;
    bool IsBrushMode() const;
    bool IsTackMode() const;
    static bool IsTackModeNumber(int16_t mode);
    bool IsOuterSeamAllowanceMode() const;
    bool IsNotchMode() const;
    static bool IsMode75Or76Number(int16_t mode);

    // Predicates on the editor's state.
    bool IsEditModeWithoutSelection() const;
    bool CanMoveSelectedPoints() const;
    bool CanMoveWholeShape() const;
    bool IsHoveringShapeRotation() const;
    bool IsHoveringPivotRotation() const;
    bool IsOnlyPickedCornerPointSelected() const;
    bool AreSelectedElementsEditable() const;
    bool IsPickedPointOfOtherKind() const;
    bool IsPickedShapeKind15() const;
    bool AreSelectedTransformersWhole();

    // --- Pointer input preamble (Editor2DInput.cpp): true means consumed. ---
    bool PreprocessPress(const vec2& screenPoint, vec2& scenePoint, int& cursor, bool pressFlag);
    bool PreprocessMove(const vec2& screenPoint, vec2& scenePoint, const vec2& sceneDelta, bool buttonHeld, int& cursor,
                        bool& firstDrag, int& dragPointMode, vec2& ghostDelta);
    bool PreprocessRelease(int& cursor, int& dragPointMode, vec2& deltaFromPress);
    // What a drag moves in the current mode: 2 points, 1 curves, 0 nothing.
    int GetDragPointMode() const;

    // --- Polygon and curve drawing (Editor2DPolygon.cpp). ---
    void AddPolygonPoint(const vec2& point);
    void AddCurveHandleClick(vec2& point);
    void DragPolygonHandle();
    bool UpdatePolygonHover(bool shift);
    void BuildGhostDrawList(PatternWindowGhostBase* tool, std::vector<vec2>& points, std::vector<int32_t>& types) const;
    // OpenGL, inside the 2D view's paint (GL/Editor2DDraw.cpp).
    void DrawGhost();
    void DrawClosingPreview();

    // --- Direction constraints, guides, box and grid (Editor2DConstraints.cpp). ---
    void ConstrainToAxisDirections(vec2& offset, const vec2& reference);
    void ConstrainToDirections(vec2& offset, const vec2& reference, const std::vector<vec2>& directions);
    void ConstrainToShapeLine(vec2& offset, Shape2D* shape);
    void ConstrainToPickedElement(vec2& offset);
    // OpenGL (GL/Editor2DDraw.cpp).
    void DrawAlignmentGuides(bool needsCurrentShape) const;
    void DrawSelectionRectangle() const;
    void DrawGrid(int viewportWidth) const;
    // The 2D grid properties of the editor's property page. Without a
    // snapping tool the switches read false and the distance 0; a distance
    // that is not a finite number is refused, one below 0.1 mm becomes 0.1.
    bool GetShowGrid() const;
    void SetShowGrid(bool on);
    bool GetSnapToGrid() const;
    void SetSnapToGrid(bool on);
    double GetGridDistanceDisplay() const;
    void SetGridDistanceDisplay(double value);

    // The smallest grid step in millimetres; a tool's step below it (or not
    // finite) counts as this.
    static constexpr float kMinGridStep = 0.1f;
    // A grid family with more lines than this is not drawn (it would be
    // denser than the pixels of any screen).
    static constexpr int kMaxGridLinesPerFamily = 4000;
    // One grid of lines: vertical lines at x = k × step for k from xFirst to
    // xLast, each running from y = yFirst × step to yLast × step, and the
    // horizontal lines the other way round. drawn is false for a grid that
    // is not shown (too fine, or over the line cap); its ranges still hold.
    struct GridLines {
        float step = 0.0f;
        double xFirst = 0.0, xLast = -1.0, yFirst = 0.0, yLast = -1.0;
        bool drawn = false;
    };
    // The fine and coarse grids over the active 2D camera for a viewport w
    // pixels wide. The fine grid is drawn only with more than ten pixels a
    // cell (a view narrower than one cell has no fine grid); the coarse one
    // is ten steps wide while the grid adjusts with the zoom. False (both
    // not drawn) while the grid is hidden or there is no camera or snapping
    // tool.
    bool ComputeGrid(int viewportWidth, GridLines& fine, GridLines& coarse) const;
    // The current tool's grid step, at least kMinGridStep; 0 without a
    // snapping tool.
    static float GetGridStep();

    // --- Transform of the selection with undo (Editor2DTransforms.cpp). ---
    int GetHandleTransformKind() const;
    bool IsTransformBoxActive();
    void ApplyTransformToShapes(int kind, int pointMode, const std::vector<Shape2D*>& shapes, const vec3& value,
                                const vec2& pivot, bool flag);
    void ApplyTransformToSelection(int kind, int pointMode, const vec3& value);
    void RestoreLinkedTransforms(int kind);
    void MoveShapesByOffsets(int pointMode, const std::vector<Shape2D*>& shapes, const std::vector<vec2>& offsets);
    void TransformShapesWithUndo(int kind, std::vector<ShapePointLine>& entries, bool flag,
                                 UnReMultipleOperations* existing);
    void RefitSelectionBox(std::vector<ShapePointLine>& entries, bool flag);

    // --- Keys and the arrow-key nudge (Editor2DKeys.cpp). ---
    void NudgeSelection(int key, vec2& delta, bool flag);
    // Raised to 0.1 mm when smaller (non-finite values take the default),
    // at most 100000 mm; written to the settings.
    void SetArrowKeyMovement(double millimetres);
    double GetArrowKeyMovement() const { return arrowKeyMovement; }
    void SetArrowKeyMovementDisplay(double value);
    double GetArrowKeyMovementDisplay() const;
    // The step the settings give when they hold none: 6.35 mm with the inch
    // unit, else 10.
    static double DefaultArrowKeyMovement();

protected:
    // The picked point, else the picked position on the picked line, in
    // world coordinates; false (out unchanged) without either.
    static bool GetPickedWorldPosition(const Shape2D& shape, vec2& out);
    // Moves every shape of the transform selection by the offset: a wholly
    // selected shape as a whole, a selected one by its selected points and
    // lines.
    void MoveTransformSelection(const vec2& offset);

    std::vector<std::unique_ptr<UnReFunction>> undoStack;
    int32_t curStackPos = -1;
    int16_t dragModeOverride = -1;
    Camera savedCamera;
    bool showMemo = true;
    bool transformPointAndLine = false;
    double arrowKeyMovement = 10.0;
    bool toolButtonDown = false;
    bool panning = false;
    bool popupPending = false;
    bool dragStateFlags[3] = {false, false, false};
    Shape2D* currentShape = nullptr;
    bool snapClickToShape = false;
    bool gridAutoAdjust = true;
    bool pressFlag = false;
    vec2 pressPoint{0.0f, 0.0f};
    std::vector<int32_t> penCurveStarts;
    std::vector<int32_t> penCornerMarks;
    Editor2DHoverState hoverState;
    bool editedParametricLineActive = false;
    ParametricLine* editedParametricLine = nullptr;
    std::vector<vec2> feedbackPoints;
    LineList pickedLines;
    Shape2DList transformSelection;
    BoundingRectangle selectionBox;
    MainFrameBase* mainFrame = nullptr;
    uint32_t displayList = 0;
    vec2 lastPoint{0.0f, 0.0f};
    bool nudging = false;
    vec2 nudgeOrigin{0.0f, 0.0f};
    vec2 nudgePosition{0.0f, 0.0f};
    int32_t activeSelectionIndex = -1;
    bool dragStarted = false;
    bool boxSelecting = false;
    bool closingPreview = false;
    float boxRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool controlHeld = false;
    std::vector<vec2> guidePoints;
    vec2 zoomAnchor{0.0f, 0.0f};
    bool smartPanningActive = false;
    bool smartPanningPausedByMenu = false;
    bool smartPanningPausedByWindow = false;
    std::unique_ptr<Shape2D> tracedShape;
    const std::vector<vec2>* ghostSource = nullptr;
    float selectedLinesLength = 0.0f;

public:
    // PatternEditorLabels.cpp, GL/PatternEditorDrawing.cpp: a selected
    // pattern that the transform box moves (no curved pattern, buttonhole,
    // trim or print).
    bool HasBoxTransformableSelection();
};

} // namespace Quilvane
