#pragma once

#include <cstdint>
#include <memory>

#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/Action.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

class QKeyEvent;

namespace Quilvane {

class Camera;
class PatternEditor;
class PatternWindowAction;

// One pointer event as the view-level hooks of a 2D tool see it.
struct ViewPointerEvent {
    // View pixels (device pixels, origin top left, y down).
    vec2 windowPoint{0.0f, 0.0f};
    // Where a menu for the event opens on the screen.
    vec2 screenPoint{0.0f, 0.0f};
    // The button that changed (Qt's button code; 1 is the primary button).
    int button = 0;
};

// What a 2D window tool needs of its view: the camera that maps its points
// and the view's menu. The 2D view base implements it.
class PatternWindowHost {
public:
    virtual ~PatternWindowHost() = default;
    virtual Camera* GetActive2DCamera() const = 0;
    // The view's current tool; null when it has none.
    virtual PatternWindowAction* GetCurrentTool() const { return nullptr; }
    // The view's own context menu of a kind at a screen point.
    virtual void ShowDefaultContextMenu(const vec2& screenPoint, int kind) = 0;
    // The pattern point (millimetres, y up) under a view pixel; the base
    // flips y against the camera's viewport and unprojects through it.
    virtual vec2 PixelToPattern(const vec2& windowPoint) const;
};

// A tool of the 2D pattern window, made for one 2D edit mode. The pattern
// editor hands its mode tool the pattern-space mouse and key hooks; the 2D
// view drives its own tool through the view-level operations, which offer
// each event to the pixel hooks first (navigation) and pass what those
// decline on at the pattern point under the mouse.
class PatternWindowAction : public Action {
public:
    // The keyboard part of the input flags: the Qt modifier bits, and bits
    // of their own while Space or D is held.
    static constexpr uint32_t kShiftHeld = 0x02000000;
    static constexpr uint32_t kCtrlHeld = 0x04000000;
    static constexpr uint32_t kAltHeld = 0x08000000;
    static constexpr uint32_t kSpaceHeld = 0x20;
    static constexpr uint32_t kDKeyHeld = 0x44;

    // Without a host the tool works through the Library's 2D view.
    explicit PatternWindowAction(PatternWindowHost* host = nullptr) : host(host) {}
    ~PatternWindowAction() override;

    // The 2D edit mode the tool was made for; -1 until set.
    int GetMode() const { return mode; }
    void SetMode(int value) { mode = static_cast<int16_t>(value); }
    // 0 idle, 1 panning, 2 zooming; tools use further values. Nothing sets it
    // back to 0 when a drag ends.
    int GetInteractionState() const { return interactionState; }
    void SetInteractionState(int state) { interactionState = state; }
    // The last pixel press, and the reference point of a zoom drag.
    const vec2& GetPressPoint() const { return pressPoint; }
    // Where the tool's pop-up menus and dialogs open (screen pixels times the
    // window's pixel scale); the pattern editor stores it before a press.
    const vec2& GetPopupPoint() const { return popupPoint; }
    void SetPressPoint(const vec2& screenPoint) { popupPoint = screenPoint; }

    // --- Pattern-space hooks (millimetres, y up), called on the mode tool
    // by the pattern editor. cursorId is the cursor the window shows after
    // the event; 0 leaves the arrow. ---
    virtual void MousePress(const vec2& /*point*/, bool /*doubleClick*/, uint32_t /*inputFlags*/, int& /*cursorId*/) {}
    // dragStarted: the editor's flag, set on the first move with a button
    // held. The answer asks for a 2D redraw; redraw3D adds the 3D window.
    virtual bool MouseMove(const vec2& /*point*/, bool /*buttonDown*/, uint32_t /*inputFlags*/, int& /*cursorId*/,
                           const bool* /*dragStarted*/, bool& /*redraw3D*/)
    {
        return false;
    }
    // drag: the view tool's current point minus the editor's press point.
    virtual void MouseRelease(const vec2& /*point*/, const vec2& /*drag*/) {}
    virtual void KeyPress(QKeyEvent* /*event*/, int& /*cursorId*/) {}
    virtual void KeyRelease(QKeyEvent* /*event*/, int& /*cursorId*/) {}
    // With the pattern-space projection current (GL units are millimetres).
    virtual void Draw() {}
    virtual void ClearToolState() {}
    // The code of the context menu the window opens for a pop-up release at
    // the point (0 opens none); -1 leaves the answer to the pattern editor.
    virtual int PopupMenuCodeAt(const vec2& /*point*/) { return -1; }

    // --- View-level hooks. A press or a release may hand back an undo
    // record, which the view operation pushes onto the editor's stack. ---
    virtual void ViewPress(const vec2& /*point*/, std::unique_ptr<UnReFunction>& /*record*/) {}
    virtual void ViewRelease(const vec2& /*point*/, std::unique_ptr<UnReFunction>& /*record*/) {}
    // delta: the previous mouse point minus this one, pixels.
    virtual void ViewDrag(const vec2& /*point*/, const vec2& /*delta*/) {}
    // Records the press point; declines.
    virtual bool ViewPixelPress(const ViewPointerEvent& event);
    // After every press, taken or not.
    virtual void ViewPixelPressDone(const ViewPointerEvent& /*event*/) {}
    // The zoom binding zooms the active camera by the drag away from the
    // press point (state 2); the panning binding pans it by the negated
    // delta, so that the drawing follows the mouse (state 1); anything else
    // is declined.
    virtual bool ViewPixelDrag(const ViewPointerEvent& event, const vec2& delta);
    // Clears the selection and asks the view for its context menu (kind 1)
    // at the event's screen point; takes the event.
    virtual bool ViewPixelRelease(const ViewPointerEvent& event);

    // --- The view's operations on its tool. ---
    void OnViewPress(const ViewPointerEvent& event);
    void OnViewRelease(const ViewPointerEvent& event);
    void OnViewMove(const ViewPointerEvent& event, const vec2& delta);
    // Zooms the active camera about the pixel position by the view-control
    // preset's increment times the delta (the other way while its zoom
    // direction is 0).
    void OnViewWheel(int delta, const vec2& windowPoint);
    // The zoom steps of a wheel amount: the preset's zoom increment times
    // the amount, truncated, the other way while its zoom direction is 0;
    // without a preset the amount itself.
    static int16_t WheelZoomSteps(float amount);

    // The pattern point under a view pixel; the pixel itself without a view.
    vec2 ViewToPattern(const vec2& windowPoint) const;
    // The view the tool works in: its host, else the Library's 2D view.
    PatternWindowHost* GetView() const;
    Camera* GetCamera() const;
    static PatternEditor* GetPatternEditor();
    PatternWindowHost* GetHost() const { return host; }

private:
    // The point a view-level hook receives: converted, and snapped when the
    // tool snaps.
    vec2 SnappedPatternPoint(const vec2& windowPoint);
    static void PushUndo(std::unique_ptr<UnReFunction> record);

    PatternWindowHost* host;
    vec2 pressPoint{0.0f, 0.0f};
    vec2 popupPoint{0.0f, 0.0f};
    int16_t mode = -1;
    int32_t interactionState = 0;
};

} // namespace Quilvane
