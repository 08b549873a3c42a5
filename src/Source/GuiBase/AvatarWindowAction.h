#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/Action.h"
#include "Source/Ingredient/Element/SelectedElement.h"

class QKeyEvent;

namespace Quilvane {

class Camera;
class Element;
class ClothItems;
class Transformer3D;

// What a 3D tool needs of its view, which lives in the render layer: the
// scene's own frame and the display-mode changes. The 3D view base
// implements it and hands itself to the tool it makes.
class AvatarWindowHost {
public:
    virtual ~AvatarWindowHost() = default;
    // The scene graph at width x height with the scene overlays and the
    // avatar's overlay passes.
    virtual void DrawSceneFrame(int width, int height) = 0;
    // Each resets the view's tool before the mode changes.
    virtual void SetClothRenderMode(int mode) = 0;
    virtual void SetMapDisplayMode(int mode) = 0;
    // The picking tool's hover follows a selection made without it.
    virtual void AlignPickingWithSelection() {}
    // Frames per second the view measured lately; 0 before it measured.
    virtual float GetFrameRate() const { return 0.0f; }
    // The view's tick timer, which also drives the simulation.
    virtual void SetTimerRunning(bool /*run*/) {}
};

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

    // The 3D edit mode Tab switches to: 0 unless the tool sets it here.
    virtual void InitTabMode() { tabMode = 0; }
    // Right after a Tab switch, on the new tool: the mode it came from.
    virtual void SetTabMode(int /*previousMode*/) {}
    int GetTabMode() const { return tabMode; }
    // Both held-key flags off, both points at the origin, the saved camera
    // matrix the identity, then the tool's own Tab mode.
    void ResetNavigationState();

    // Undo and Redo leave the document alone while this is true. Tools
    // answer through HasPendingEdit, the hook the 2D tools share.
    bool IsEditing() const { return HasPendingEdit(); }

    // Drops the gesture: the tool's own reset, then its picks.
    void Reset() override
    {
        ClearToolState();
        ClearHover();
    }
    virtual void ClearToolState() {}
    virtual void ClearHover() {}
    // The same before the garment is replaced by another (the arguments of
    // the scene's new cloth controller).
    virtual void ResetForGarment(ClothItems* /*garment*/, ClothItems* /*newItems*/, bool /*flag*/) { Reset(); }
    // Asked on every tick of the simulation timer: whether the tool needs
    // another frame drawn (an animated handle).
    virtual bool WantsRedraw() const { return false; }
    // The simulation was switched on.
    virtual void OnSimulationStart() {}

    // The view's frame: the scene, then the tool's overlay. A tool that
    // draws more calls the base first.
    virtual void Draw(AvatarWindowHost* view, int width, int height);
    virtual void DrawOverlay() {}
    virtual void SetGizmoVisible(bool /*show*/) {}

    // Without a main frame's 2D window nothing is deleted; with one its
    // Delete Pattern runs.
    bool Delete() override;
    // Every garment pattern of the cloth (no trim, no button head), as one
    // selection step when that changed the selection.
    void SelectAll() override;
    // The display-mode menu: the view resets the tool and changes the mode
    // of the cloth, when there is a cloth and a view.
    virtual void SetClothDisplayMode(int mode);
    virtual void SetMapDisplayMode(int map);
    // The textured surface, which most tools work on; tool constructors
    // call it after ClearHover and before InitTabMode.
    virtual void ApplyClothDisplay();

    // Input in view pixels (device pixels, origin top left); cursor is the
    // view's requested cursor id, which the tool may change. Each answers
    // whether it handled the event (the view then redraws).
    // The default hooks mark the event untaken and keep the held keys (a
    // move keeps them only outside a tool click).
    virtual bool MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor);
    virtual bool MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged);
    virtual bool MouseRelease(int /*x*/, int /*y*/, int /*buttons*/, int& /*cursor*/)
    {
        ClearFinished();
        return false;
    }
    virtual bool Wheel(int /*delta*/, int /*x*/, int /*y*/, int& /*cursor*/) { return false; }
    // Keys: the defaults take Shift and Ctrl from the held modifiers
    // (outside a tool click) and leave the key to the view; true takes it.
    virtual bool KeyPress(QKeyEvent* event, int& cursor);
    virtual bool KeyRelease(QKeyEvent* event, int& cursor);

    // Where the 3D window's focus command looks: one garment pattern at the
    // cloth's picked point on it (its own centre and normal without one),
    // one mesh at its picked anchor, anything else by the average centre and
    // normal; the normal faces the camera, and the radius reaches round every
    // element. False, the outputs untouched, without an element.
    virtual bool GetFocusTarget(const std::vector<Element*>& elements, const Camera* camera, vec3& centre, vec3& normal,
                                float& radius) const;

    // The view's calls of the mouse hooks: a press is the new press point
    // and current point, a move the new current point.
    bool HandleMousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor);
    bool HandleMouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged);
    bool HandleMouseRelease(int x, int y, int buttons, int& cursor) { return MouseRelease(x, y, buttons, cursor); }
    bool HandleMouseWheel(int delta, int x, int y, int& cursor) { return Wheel(delta, x, y, cursor); }
    // A key event starts untaken, as a mouse event does.
    bool HandleKeyPress(QKeyEvent* event, int& cursor);
    bool HandleKeyRelease(QKeyEvent* event, int& cursor);
    // View pixels of the last press and of the last press or move.
    const vec2& GetPressPoint() const { return pressPoint; }
    const vec2& GetCurrentPoint() const { return currentPoint; }
    void SetPressPoint(const vec2& point) { pressPoint = point; }
    void SetCurrentPoint(const vec2& point) { currentPoint = point; }
    // The camera's view matrix as a navigation started (a press, or the end
    // of the last navigation drag).
    const mat4& GetSavedCameraMatrix() const { return savedCameraMatrix; }
    void SetSavedCameraMatrix(const mat4& view) { savedCameraMatrix = view; }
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
    // The view that made the tool; null for a tool without one (tests,
    // batch runs), which then draws and switches nothing.
    AvatarWindowHost* GetHost() const { return host; }
    void SetHost(AvatarWindowHost* value) { host = value; }

    // Whether two selection snapshots name the same elements with the same
    // sub-selections, in order.
    static bool IsSameSelection(const std::vector<SelectedElement>& a, const std::vector<SelectedElement>& b);
    // Pushes one selection step from before to the current selection, when
    // the two differ and the pattern editor keeps an undo stack.
    static void RecordSelectionChange(const std::vector<SelectedElement>& before);

protected:
    int32_t tabMode = 0;

private:
    vec2 pressPoint{0.0f, 0.0f};
    vec2 currentPoint{0.0f, 0.0f};
    mat4 savedCameraMatrix;
    bool shiftDown = false;
    bool ctrlDown = false;
    Camera* camera;
    Transformer3D* root;
    AvatarWindowHost* host = nullptr;
    int variant = 0;
};

} // namespace Quilvane
