#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/Action.h"

namespace Quilvane {

class Camera;
class Element;
class ClothItems;
class Transformer3D;
class View3DBase;

// A tool of the 3D window: the one the 3D edit mode selected receives the
// window's input through the 3D view base. The tools of the 3D window derive
// from it; this base navigates nothing and asks for nothing, so that a mode
// without a tool of its own still has one. The finished flag of the base
// marks the current input event as taken: the default mouse hooks clear it,
// and a release that ends with it set opens no context menu.
class AvatarWindowAction : public Action {
public:
    AvatarWindowAction(Camera* camera, Transformer3D* root);
    ~AvatarWindowAction() override;

    // The 3D edit mode Tab switches to: 0 unless the tool sets it here or
    // when Tab brought it from another mode.
    virtual void InitTabMode() { tabMode = 0; }
    virtual void SetTabReturnMode(int /*previousMode*/) {}
    int GetTabMode() const { return tabMode; }

    // Drops the gesture: the tool's own reset, then its picks.
    void Reset() override
    {
        OnReset();
        ClearPicking();
    }
    virtual void OnReset() {}
    virtual void ClearPicking() {}
    // The same before the garment is replaced by another (the arguments of
    // the scene's new cloth controller).
    virtual void ResetForGarment(ClothItems* /*garment*/, ClothItems* /*newItems*/, bool /*flag*/) { Reset(); }
    // Asked on every tick of the simulation timer: whether the tool needs
    // another frame drawn (an animated handle).
    virtual bool NeedsRedraw() const { return false; }
    // The simulation was switched on.
    virtual void OnSimulationStart() {}

    // Draws the scene and the tool's overlays into the view's frame; false
    // leaves the scene to draw itself (the tool has no overlays).
    virtual bool DrawScene(View3DBase* /*view*/, int /*width*/, int /*height*/) { return false; }
    virtual void AfterDraw(View3DBase* /*view*/) {}

    // Input in view pixels (device pixels, origin top left); cursor is the
    // view's requested cursor id, which the tool may change. Each answers
    // whether it handled the event (the view then redraws).
    // The default hooks mark the event untaken and keep the held keys (a
    // move keeps them only outside a tool click).
    virtual bool OnMousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor);
    virtual bool OnMouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged);
    virtual bool OnMouseRelease(int /*x*/, int /*y*/, int /*buttons*/, int& /*cursor*/)
    {
        ClearFinished();
        return false;
    }
    virtual bool OnWheel(int /*delta*/, int /*x*/, int /*y*/, int& /*cursor*/) { return false; }

    // Where the 3D window's focus command looks: one garment pattern or one
    // mesh by its own centre and normal, anything else by the average centre
    // and normal; the normal faces the camera, and the radius reaches round
    // every element. False without an element.
    virtual bool ComputeFocus(const std::vector<Element*>& elements, const Camera* camera, vec3& centre, vec3& normal,
                              float& radius) const;

    // The view's calls of the mouse hooks: a press is the new press point
    // and current point, a move the new current point.
    bool HandleMousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor);
    bool HandleMouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged);
    // View pixels of the last press and of the last press or move.
    const vec2& GetPressPoint() const { return pressPoint; }
    const vec2& GetCurrentPoint() const { return currentPoint; }
    void SetPressPoint(const vec2& point) { pressPoint = point; }
    void SetCurrentPoint(const vec2& point) { currentPoint = point; }
    // The camera matrix at the last press the camera took.
    const mat4& GetPressView() const { return pressView; }
    void SetPressView(const mat4& view) { pressView = view; }
    bool IsShiftDown() const { return shiftDown; }
    bool IsCtrlDown() const { return ctrlDown; }

    // The variant of a tool that serves several edit modes (the measure and
    // tape tools); the tool refreshes itself when it changes.
    int GetVariant() const { return variant; }
    virtual void SetVariant(int value) { variant = value; }
    // Gizmo tools take the view's gizmo type.
    virtual bool IsGizmoTool() const { return false; }
    virtual void SetGizmoType(int /*type*/) {}
    // A move with a tool click over the gizmo starts its drag.
    virtual void BeginGizmoDrag() {}
    // The camera the tool navigates; a camera tool follows the view's.
    virtual void SetCamera(Camera* value) { camera = value; }

    Camera* GetCamera() const { return camera; }
    Transformer3D* GetRoot() const { return root; }

protected:
    int32_t tabMode = 0;

private:
    vec2 pressPoint{0.0f, 0.0f};
    vec2 currentPoint{0.0f, 0.0f};
    mat4 pressView;
    bool shiftDown = false;
    bool ctrlDown = false;
    Camera* camera;
    Transformer3D* root;
    int variant = 0;
};

} // namespace Quilvane
