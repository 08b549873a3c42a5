#pragma once

#include "Source/GuiBase/Action.h"

namespace Quilvane {

class Camera;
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
    AvatarWindowAction(Camera* camera, Transformer3D* root) : camera(camera), root(root) {}
    ~AvatarWindowAction() override;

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
    virtual bool OnMousePress(int /*x*/, int /*y*/, int /*buttons*/, unsigned char& /*pressState*/, bool /*shift*/,
                              bool /*ctrl*/, int& /*cursor*/)
    {
        ClearFinished();
        return false;
    }
    virtual bool OnMouseMove(int /*x*/, int /*y*/, bool /*shift*/, bool /*ctrl*/, int& /*cursor*/,
                             bool& /*selectionChanged*/)
    {
        ClearFinished();
        return false;
    }
    virtual bool OnMouseRelease(int /*x*/, int /*y*/, int /*buttons*/, int& /*cursor*/)
    {
        ClearFinished();
        return false;
    }
    virtual bool OnWheel(int /*delta*/, int /*x*/, int /*y*/, int& /*cursor*/) { return false; }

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

    int pressX = 0;
    int pressY = 0;
    int lastX = 0;
    int lastY = 0;

    Camera* GetCamera() const { return camera; }
    Transformer3D* GetRoot() const { return root; }

private:
    Camera* camera;
    Transformer3D* root;
    int variant = 0;
};

} // namespace Quilvane
