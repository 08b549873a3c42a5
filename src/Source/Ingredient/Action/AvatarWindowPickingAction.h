#pragma once

#include <memory>
#include <vector>

#include "Source/GuiBase/AvatarWindowCameraAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"

namespace Quilvane {

class Arrangement;
class UnReFunction;

// The selection tool of the 3D window and the base of the tools that select
// what they edit. The camera navigation gets every event first; a plain
// tool click then selects the element under the mouse (one selection step
// when the selection changed), makes it the focus and moves the orbit pivot
// to it; a drag moves the focus element in the view plane (a pattern
// through the cloth, a 3D object with what moves with it) and its release
// records one step when the dragged point moved.
class AvatarWindowPickingAction : public AvatarWindowCameraAction, public AvatarWindowPickingBase {
public:
    AvatarWindowPickingAction(Camera* camera, Transformer3D* root);
    ~AvatarWindowPickingAction() override;

    bool MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor) override;
    bool MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged) override;
    bool MouseRelease(int x, int y, int buttons, int& cursor) override;
    void ClearHover() override { ClearPickHover(); }

    // The arrangement hover of the gizmo tools; nothing here.
    virtual void SetArrangementHover(bool /*on*/) {}
    virtual bool IsArrangementHover() const { return false; }

    // The axis lock of the camera, the press flags and the saved pivot (the
    // camera's) start again.
    void ResetPickingState();
    // The selection step of a click: result comes in as the camera's answer
    // and leaves as whether something was hit.
    void PickAndSelect(int x, int y, unsigned int kinds, bool& result, bool doubleClick);
    // A click on an arrangement point: the selected patterns, and the
    // unselected twins of selected ones on the point's twin, are placed
    // there as one step.
    void PlaceSelectedPatterns(const Arrangement& point);
    // With arrangement points shown and patterns selected: the point under
    // the mouse is hovered and the selected patterns preview their place on
    // it; false when no point is under the mouse.
    bool HoverArrangementPoint(int x, int y);
    // The orbit pivot goes to the focus element, or back to the last pivot
    // taken from one when the focus gives none.
    void UpdateCameraPivot();
    // The dragged point moved by 1e-5 or more since the drag started.
    bool HasDragMoved() const;
    // The step of a pattern move prepared at the press, pushed.
    void RecordClothMove();
    // The step of a 3D object move, pushed; the moved avatars follow.
    void RecordObjectMove();
    // A pin's drag moves its vertex on the draped mesh, and the cloth with
    // it.
    static void MovePinnedVertex(const Pin& pin, const vec3& step);

    // The release of the popup-menu binding where it was pressed selects
    // like a click and opens the main window's menu for what it selected;
    // the result comes in as the camera's answer.
    bool ReleasePopupMenu(int x, int y, bool result, int& cursor);
    // The main window's menu for the focus element at the screen point
    // (logical pixels): false without a main frame, a focus element, or on
    // a pan, which has none. A zipper's menu first makes the zipper the only
    // selection.
    bool ShowContextMenu(int x, int y);
    // The menu of the selection and pinning tools: the selected cloth
    // points of a pattern focus, or a pin focus.
    bool ShowClothEditContextMenu(int x, int y);
    // What a click in the current mode may take of a hit: the button tools
    // (modes 31 and 32) take buttons, buttonholes and their gizmo only;
    // zipper parts are not selectable while their feature is off; the teeth
    // of a zipper stand for the zipper, and the puller of a shown slider
    // that is not selected for the slider's body. Null when the hit is
    // dropped.
    static Element* FilterClickHit(Element* hit);

    // Subclasses drag handles or bands of their own while these are set;
    // every press clears them.
    bool IsGizmoGrabbed() const { return gizmoGrabbed; }
    void SetGizmoGrabbed(bool on) { gizmoGrabbed = on; }
    bool IsBandDragging() const { return bandDragging; }
    void SetBandDragging(bool on) { bandDragging = on; }
    bool IsSimulatingAtPress() const { return simulatingAtPress; }
    bool IsSimulationMove() const { return simulationMove; }
    const vec3& GetSavedPivot() const { return savedPivot; }

private:
    // The input is a plain tool click: no navigation binding is held.
    static bool IsPlainToolClick();
    // Whether the mode's tool places its focus itself (grain line, texture).
    static bool PlacesOwnFocus(int mode);

    bool simulatingAtPress = false;
    bool simulationMove = false;
    bool gizmoGrabbed = false;
    bool bandDragging = false;
    bool arrangementPressed = false;
    bool doubleClickAtPress = false;
    bool noArrangementSelected = false;
    vec3 savedPivot{0.0f, 0.0f, 0.0f};
    // The garment's shape as the press found it, pushed as the move's step
    // when a pattern drag moved it.
    std::unique_ptr<UnReFunction> pendingClothMove;
};

} // namespace Quilvane
