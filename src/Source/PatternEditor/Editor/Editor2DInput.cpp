// The preamble that every pointer event of the 2D window runs before the
// editor's own handling: view navigation (pan, zoom, context menu) against
// the tool's input, snapping of the point, and the gesture's state.

#include <algorithm>
#include <cmath>

#include <Qt>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Point kinds of a picked point.
constexpr int kCornerPoint = 0;
constexpr int kCurvePoint = 3;
// Pick flags of the context-menu pick: lines in the point-add and notch
// modes, points, lines and insides in the others.
constexpr unsigned int kMenuPickLines = 4;
// The value 21 is 16 + 4 + 1, so it contains the bit of kMenuPickLines and adds two more kinds of
// element to the pick.
constexpr unsigned int kMenuPickDefault = 21;
// Pick tolerances in pixels, and the smallest one in millimetres.
constexpr float kPickPixels = 6.0f;
constexpr float kSewingPickPixels = 18.0f;
// Keeps the tolerance above zero in the point-add and notch modes, since PixelsToMillimetres gives
// 0 without a camera and very little at a close zoom.
constexpr float kMinPickMillimetres = 0.1f;
// The context menu's button in the click-tracking word.
constexpr int kPopupButtonBit = 2;

bool IsPointEditMode(int16_t mode)
{
    return mode == EditModeEditPattern || mode == EditModeEditCurvePoint;
}

} // namespace

// Returns true when the press is used up by navigation, the general context menu or a missing tool
// click, and false when the editor should go on with it. The point is adjusted in place, so on
// false the caller continues with the snapped scenePoint. Press state is written only after the
// navigation exits, which keeps a pan or zoom from looking like the start of a tool gesture.
bool Editor2D::PreprocessPress(const vec2& screenPoint, vec2& scenePoint, int& cursor, bool flag)
{
    const int16_t mode = GetEditMode();
    Library* library = Library::GetInstance();

    // The override is chosen from the hovered shape, not from currentShape, and before any early
    // return. A picked point goes before a picked line, so Alt has an effect only where no point
    // is picked.
    if (IsPointerCaptureEnabled() && IsPointEditMode(mode) && hoverState.shape != nullptr) {
        if (const Point* point = hoverState.shape->GetPickedPoint()) {
            if (point->GetKind() == kCornerPoint)
                dragModeOverride = -1;
            else if (point->GetKind() == kCurvePoint)
                dragModeOverride = EditModeEditCurvePoint;
        } else if (hoverState.shape->GetPickedLine() != nullptr && IsModifierHeld(Qt::AltModifier)) {
            dragModeOverride = EditModeChangeToCurve;
        }
    }

    // While the pointer is captured, menu, pan and zoom are not tested at all and the tool-click
    // test below is passed over, so the press reaches the tool.
    const bool captured = CapturesPointerInput();
    if (!captured) {
        const bool popup = IsPopupMenuInput();
        if ((mode == EditModeRotateToCustomAxis || mode == EditModeRotateToAxis) && popup)
            return true;
        // With the tool button already down, a popup press opens no menu and falls through to the
        // pan and zoom tests.
        if (popup && !toolButtonDown) {
            popupPending = true;
            Camera* camera = GetActive2DCamera();
            const float pickTolerance = PixelsToMillimetres(kPickPixels);
            if (IsSewingMode()) {
                float distance = 0.0f;
                // The cast makes currentShape null when the hit is no Shape2D, so the menu does
                // not act on the shape of an earlier pick.
                currentShape = dynamic_cast<Shape2D*>(
                    PickNearest(scenePoint, PixelsToMillimetres(kSewingPickPixels), distance, false, camera));
            } else if (mode == EditModeRoundCorner || mode == EditModeFoldDart) {
                // Leaves before any pick: currentShape stays as it was, while popupPending is
                // already set.
                return false;
            } else if (mode == EditModePointAdd || mode == EditModeEditNotch) {
                // At 0.01 mm a pixel the 6 pixels come to 0.06 mm, which is raised to 0.1 mm.
                currentShape = dynamic_cast<Shape2D*>(Pick(scenePoint, std::max(pickTolerance, kMinPickMillimetres),
                                                           false, kMenuPickLines, camera, false));
            } else if (mode != EditModeEditTexture) {
                currentShape =
                    dynamic_cast<Shape2D*>(Pick(scenePoint, pickTolerance, false, kMenuPickDefault, camera, false));
                // The print-texture tool's menu does not act on patterns.
                if (mode == EditModeTransformGraphic && dynamic_cast<Pattern*>(currentShape) != nullptr)
                    currentShape = nullptr;
            }
            // These tools open a menu of their own for the picked element.
            const bool toolMenu =
                IsButtonMode() || mode == EditModeSlashAndSpread || IsTopstitchMode() || IsPuckeringMode();
            return !toolMenu;
        }
        if (IsPanningInput()) {
            cursor = 1;
            panning = true;
            return true;
        }
        if (IsZoomInput()) {
            // PreprocessMove measures the zoom drag from this anchor, so it must be set at the
            // press.
            zoomAnchor = screenPoint;
            if (!library->HasSelection())
                cursor = 2;
            return true;
        }
    }

    // The fold-dart mode goes on even without a tool click; the other modes stop here unless the
    // pointer is captured.
    if (mode != EditModeFoldDart && !captured && !IsToolClickInput())
        return true;

    pressFlag = flag;
    toolButtonDown = true;

    PatternWindowSnappingBase* snapping = GetSnappingTool();
    const bool polygonMode = IsPolygonDrawMode();
    // The grid comes before the Shift constraint, which then measures from the snapped point.
    if (polygonMode && snapping != nullptr && snapping->IsGridOn())
        scenePoint = snapping->SnapToGrid(scenePoint);

    bool smartGuides = false;
    if (polygonMode) {
        const std::vector<vec2>& ghost = GetGhostPoints();
        if (!ghost.empty() && IsModifierHeld(Qt::ShiftModifier)) {
            // Held on the axes and diagonals through the previous point.
            const vec2 previous = ghost.back();
            // ConstrainToDirections reads the pointer from the ghost's current point, so it must
            // be stored before the call. With the previous point at (100, 100), the pointer at
            // (150, 104) and the grid off, the x axis is nearest at 4 mm, the offset is (50, 0)
            // and the point becomes (150, 100).
            SetGhostCurrentPoint(scenePoint);
            vec2 offset(0.0f, 0.0f);
            ConstrainToAxisDirections(offset, previous);
            scenePoint = previous + offset;
        } else {
            // Smart guides apply only without the Shift constraint, because a guide could pull the
            // point off its held direction.
            smartGuides = true;
        }
    } else if (mode == EditModeSlashAndSpread || mode == EditModeAddAnnotation || mode == EditModeAddSymbol ||
               mode == EditModeAddInstructionLine || mode == EditModeGradingEdit) {
        // These modes leave before pressPoint, lastPoint and the ghost's current point are set, so
        // all three keep their earlier values.
        return false;
    }

    if (smartGuides && snapping != nullptr && snapping->IsSmartGuideSnappingOn())
        scenePoint = snapping->SnapToSmartGuide(scenePoint);

    // Stored after all snapping: pressPoint is the base of the total delta at release, lastPoint
    // that of the first move's ghostDelta.
    pressPoint = scenePoint;
    lastPoint = scenePoint;
    SetGhostCurrentPoint(scenePoint);
    return false;
}

// Returns true when the move was spent on zooming or panning. On false with a popup pending,
// firstDrag, dragPointMode and ghostDelta are left untouched, so the caller must have initialised
// them.
bool Editor2D::PreprocessMove(const vec2& screenPoint, vec2& scenePoint, const vec2& sceneDelta, bool buttonHeld,
                              int& cursor, bool& firstDrag, int& dragPointMode, vec2& ghostDelta)
{
    const bool captured = CapturesPointerInput();
    toolButtonDown = IsToolClickInput();
    popupPending = !captured && IsPopupMenuInput();
    panning = !captured && IsPanningInput();

    if (!captured) {
        if (IsZoomInput()) {
            const float dx = screenPoint.x - zoomAnchor.x;
            const float dy = screenPoint.y - zoomAnchor.y;
            // The vertical drag unless the horizontal one is larger.
            const float drag = std::fabs(dx) > std::fabs(dy) ? dx : dy;
            const AVPreset* preset = Library::GetInstance()->GetAVPreset();
            // A drag of 5 pixels with an increment of 10 gives 5 × 10 × 4 = 200 steps, or -200
            // when the zoom direction is 0.
            float steps = drag * preset->GetZoomIncrement() * 4.0f;
            if (preset->GetZoomDirection() == 0)
                steps = -steps;
            if (Camera* camera = GetActive2DCamera())
                camera->ZoomOrthoByWheel(SaturatingCast<int16_t>(steps));
            cursor = 2;
            // The anchor follows the pointer, so each event zooms by the movement since the last
            // one and not by the whole drag again.
            zoomAnchor = screenPoint;
            return true;
        }
        if (popupPending)
            return false;
        if (panning) {
            cursor = 1;
            // The camera moves against the pointer, which makes the pattern follow it: a delta of
            // (5, 0) shifts the camera by (-5, 0).
            if (Camera* camera = GetActive2DCamera())
                camera->Translate(vec3(-sceneDelta.x, -sceneDelta.y, 0.0f));
            return true;
        }
    }

    dragPointMode = GetDragPointMode();
    // Must be read before dragStarted is set below, or no move would count as the first.
    firstDrag = !dragStarted && buttonHeld;
    if (buttonHeld)
        dragStarted = true;

    PatternWindowSnappingBase* snapping = GetSnappingTool();
    if (snapping != nullptr && snapping->IsGridOn()) {
        // Shift and Control hold the drag on directions, where ConstrainToDirections rounds the
        // length to the grid itself, so the pointer is not snapped here.
        const bool freePointDrag = CanMoveSelectedPoints() && buttonHeld && !IsModifierHeld(Qt::ShiftModifier) &&
                                   !IsModifierHeld(Qt::ControlModifier);
        if (IsPolygonDrawMode() || freePointDrag)
            scenePoint = snapping->SnapToGrid(scenePoint);
    }

    SetGhostCurrentPoint(scenePoint);
    // The delta is taken between snapped points: it stays zero while the pointer remains at one
    // grid point, then jumps by a whole step. lastPoint may be replaced only afterwards.
    ghostDelta = GetGhostCurrentPoint() - lastPoint;
    lastPoint = scenePoint;
    return false;
}

bool Editor2D::PreprocessRelease(int& cursor, int& dragPointMode, vec2& deltaFromPress)
{
    const bool captured = CapturesPointerInput();
    // The result is not used; the call is there for the assertion that a present tool keeps a
    // ghost.
    GetGhostTool();

    if (IsPanningInput() && !captured) {
        panning = false;
        cursor = 0;
        return true;
    }

    if (!IsButtonMode()) {
        if (!captured && IsPopupMenuInput()) {
            popupPending = false;
            Library* library = Library::GetInstance();
            const bool zoomedWithSelection = IsZoomInput() && library->HasSelection();
            if (toolButtonDown || zoomedWithSelection ||
                (GetEditMode() == EditModePointAdd && currentShape != nullptr)) {
                // Toggling the bit makes the word differ from its value at the press whichever way
                // it stood: 3 becomes 1, and 1 becomes 3. That suppresses the menu.
                cursor = 0;
                // The view opens its menu only while the word is as it was
                // at the press.
                library->SetHeldMouseButtons(library->GetHeldMouseButtons() ^ kPopupButtonBit);
                return true;
            }
        } else {
            toolButtonDown = false;
        }
        dragPointMode = GetDragPointMode();
    }

    deltaFromPress = GetGhostCurrentPoint() - pressPoint;
    return false;
}

// Gives 2 for dragging as a curve point, 1 for changing a line to a curve and 0 for a plain drag.
// The override from the press counts only while pointer capture is enabled.
int Editor2D::GetDragPointMode() const
{
    const int16_t mode = GetEditMode();
    const Point* picked = currentShape != nullptr ? currentShape->GetPickedPoint() : nullptr;
    // Holding D makes a picked corner count as no corner, so a drag in the point-edit modes gives
    // 2 instead of 0.
    const bool cornerPicked = IsPointEditMode(mode) && picked != nullptr && picked->GetKind() == kCornerPoint &&
                              !Library::GetInstance()->IsKeyHeld(Qt::Key_D);
    if (!IsPointerCaptureEnabled()) {
        if (IsPointEditMode(mode) && !cornerPicked)
            return 2;
        return mode == EditModeChangeToCurve ? 1 : 0;
    }
    // An override of -1 records a press on a corner. It leads to 2 only when that corner no longer
    // counts, for instance with D held; a curve-point override gives 2 in whatever mode is
    // running.
    if ((IsPointEditMode(mode) && dragModeOverride == -1 && !cornerPicked) ||
        dragModeOverride == EditModeEditCurvePoint)
        return 2;
    return mode == EditModeChangeToCurve || dragModeOverride == EditModeChangeToCurve ? 1 : 0;
}

} // namespace Quilvane
