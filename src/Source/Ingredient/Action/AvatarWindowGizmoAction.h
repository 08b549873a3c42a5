#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Action/AvatarWindowPickingAction.h"
#include "Source/Ingredient/Element/SelectedElement.h"

namespace Quilvane {

class Gizmo;
class MatShape;
class Pattern;
class UnReFunction;

// The picking tool with a transform gizmo on the focus element: dragging a
// ring rotates it, an arrow or a plane square moves it, a scale handle
// scales the selected trims, and the release records the change as one
// step. The free-move and glue icons start a surface drag: the element
// follows the mouse over the garment (without glue over the avatar too) and
// lands re-oriented to the surface at the release. Arrow keys nudge the
// selected patterns by the 3D grid's cell. The move-object, cloth-edit,
// button and garment-measure tools derive from it.
//
// Cursor ids it writes besides the picking tool's: 0 the 3D pointer,
// 3 rotation, 5 diagonal, 6 vertical and 8 horizontal resize, 9 move-all.
class AvatarWindowGizmoAction : public AvatarWindowPickingAction {
public:
    AvatarWindowGizmoAction(Camera* camera, Transformer3D* root, int gizmoSpace);
    ~AvatarWindowGizmoAction() override;

    void Reset() override;
    void SetGizmoVisible(bool show) override;
    void ClearHover() override;
    void DrawOverlay() override;
    void OnSimulationStart() override;
    bool MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor) override;
    bool MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged) override;
    bool MouseRelease(int x, int y, int buttons, int& cursor) override;
    bool KeyPress(QKeyEvent* event, int& cursor) override;
    bool KeyRelease(QKeyEvent* event, int& cursor) override;
    void SetArrangementHover(bool on) override { arrangementHover = on; }
    bool IsArrangementHover() const override { return arrangementHover; }
    bool IsGizmoTool() const override { return true; }
    // The view's gizmo mode commands (World, Screen, Local, Scale).
    void SetGizmoType(int type) override { SetGizmoSpace(type); }
    void SetCamera(Camera* value) override;

    void SetGizmoSpace(int space);
    int GetGizmoSpace() const;
    bool IsGizmoVisible() const { return gizmoShown; }
    // The handle set of the library's gizmo type (0 combined, 1 divided).
    void ApplyGizmoHandleSet(int type);
    // After the selection or the objects changed behind the tool (an undo,
    // a command that moved them): a focus that left the selection goes to
    // the first selected element, the gizmo hides when nothing is selected,
    // and the focus point follows the element.
    void FollowSelection();
    void SetSurfaceDrag(bool on) { surfaceDrag = on; }
    bool IsSurfaceDrag() const { return surfaceDrag; }
    bool IsGlueMode() const { return glueMode; }
    bool IsTranslateOnly() const { return translateOnly; }
    bool IsTargetValid() const { return targetValid; }
    Gizmo& GetGizmo() const { return *gizmo; }

    // Whether the gizmo applies to the current focus element.
    bool CanShowGizmo() const;
    // The frame the focus element leaves from in a surface drag.
    void CaptureSurfaceStart();
    // The frame on the surface under the mouse where the element would
    // land; false when nothing can take it.
    bool UpdateDragTarget(int x, int y, bool allowMeshes);
    void ChooseGizmoSpace(Element* element);
    // The gizmo on the focus element: mode 0 draws it, 1 picks it.
    void DrawGizmo(int mode, int x, int y);
    void CancelScaleDrag();
    // One grid cell along the view axes of the key: Up and Down in y (with
    // Ctrl in depth), Right and Left in x.
    void NudgeSelection(int key, bool ctrl);
    // The step of a gizmo drag on a pattern or a pin, pushed: a ring drag
    // as the angle it turned, the whole drag from the press to (x, y); a
    // move as the garment's shape before it.
    void RecordRotation(int x, int y, Element* element);
    void RecordPatternDrag();
    // The step of a gizmo drag on a 3D object, pushed.
    void RecordTransform();
    // The handle the gizmo finds under the window position (y down);
    // false when none is there, which also clears the hover.
    bool HoverHandle(int x, int y);
    // The start frame carried onto the target frame (the orientation kept
    // with translate only).
    mat4 SurfaceMoveMatrix() const;
    // What a running surface drag previews where the element would land:
    // the render meshes of the selected patterns, or the shapes of the
    // selected 3D objects; empty without a valid target.
    std::vector<MatShape*> SurfacePreviewShapes() const;
    const vec3& GetTargetPoint() const { return targetPoint; }
    const vec3& GetStartPoint() const { return startPoint; }
    Pattern* GetTargetElement() const { return targetElement; }

private:
    void ResetDragState();
    void DrawSurfacePreview();
    // What the gizmo turns and moves: for a pattern the selected patterns.
    Element* DragTarget() const;
    void CaptureRingStart(int x, int y);
    void ApplySurfaceDrag();
    void StartSurfaceDrag(bool glue);
    // The centre a drag turns about: the focus point.
    vec3 DragCentre() const;
    mat4 GizmoFrame() const;
    // The viewport pixels (bottom-left origin) of a window position.
    vec2 PickPointOf(int x, int y) const;

    std::unique_ptr<Gizmo> gizmo;
    // The gizmo's target while it drags a pattern: the selected patterns.
    std::unique_ptr<Element> patternMover;
    bool surfaceDrag = false;
    bool glueMode = false;
    bool translateOnly = false;
    bool gizmoShown = false;
    bool arrangementHover = false;
    bool targetValid = false;
    float sideSign = 1.0f;
    vec3 targetPoint{0.0f, 0.0f, 0.0f};
    vec3 targetNormal{0.0f, 1.0f, 0.0f};
    vec3 targetDirection{0.0f, 0.0f, 1.0f};
    vec3 targetBarycentric{0.0f, 0.0f, 1.0f};
    Pattern* targetElement = nullptr;
    Element* glueOwner = nullptr;
    int targetTriangle = 0;
    vec3 startPoint{0.0f, 0.0f, 0.0f};
    vec3 startNormal{0.0f, 1.0f, 0.0f};
    vec3 startDirection{0.0f, 0.0f, 1.0f};
    bool mayRetarget = true;
    int scaleAxis = 0;
    // Shift or Ctrl held at the press: the click shows no gizmo.
    bool modifierAtPress = false;
    // The garment as the handle press found it: the step of a pattern drag.
    std::unique_ptr<UnReFunction> pendingPatternDrag;
    // A ring drag as its press found it: the axes the gizmo turns about,
    // the pivot, the gizmo's angle, the press point and the selection.
    vec3 ringAxis{1.0f, 0.0f, 0.0f};
    vec3 ringSecondAxis{0.0f, 1.0f, 0.0f};
    vec3 ringPivot{0.0f, 0.0f, 0.0f};
    float ringStartAngle = 0.0f;
    vec2 ringPress{0.0f, 0.0f};
    std::vector<SelectedElement> ringSelection;
};

} // namespace Quilvane
