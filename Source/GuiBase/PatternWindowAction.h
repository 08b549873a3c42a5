#pragma once

#include <memory>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

class Camera;
class PatternWindowAction;

// One mouse event as the 2D window's tools see it.
struct PatternWindowMouseRecord {
    // View pixels (device pixels, origin top left).
    vec2 windowPoint{0.0f, 0.0f};
    // Where a menu for the event opens on the screen.
    vec2 screenPoint{0.0f, 0.0f};
    // The button that changed (Qt's button code).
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
};

// A tool of the 2D pattern window: the view first offers each event to the
// tool's view-level hooks (navigation), and what they decline reaches the
// tool's model-space handlers at the point under the mouse.
class PatternWindowAction {
public:
    explicit PatternWindowAction(PatternWindowHost* host) : host(host) {}
    virtual ~PatternWindowAction() = default;
    PatternWindowAction(const PatternWindowAction&) = delete;
    PatternWindowAction& operator=(const PatternWindowAction&) = delete;

    // The 2D edit mode the tool serves.
    int GetMode() const { return mode; }
    void SetMode(int value) { mode = value; }
    // 0 none, 1 pan, 2 zoom: what the last navigation did.
    int GetInteractionState() const { return interactionState; }
    void SetInteractionState(int state) { interactionState = state; }

    // --- Model-space handlers (model millimetres). A press or a release may
    // answer an undo record, which the view pushes onto the editor. ---
    virtual std::unique_ptr<UnReFunction> OnPressAt(const vec2& /*modelPoint*/,
                                                    const PatternWindowMouseRecord& /*event*/)
    {
        return nullptr;
    }
    virtual std::unique_ptr<UnReFunction> OnReleaseAt(const vec2& /*modelPoint*/,
                                                      const PatternWindowMouseRecord& /*event*/)
    {
        return nullptr;
    }
    // A move at the (snapped) model point with the drag delta (the previous
    // mouse point minus this one, pixels).
    virtual void OnMoveAt(const vec2& /*modelPoint*/, const vec2& /*delta*/, const PatternWindowMouseRecord& /*event*/)
    {
    }

    // --- View-level hooks; true takes the event. ---
    // Stores the press point and declines.
    virtual bool OnViewPress(const PatternWindowMouseRecord& event);
    // After every press, with the window point.
    virtual void AfterPress(const vec2& /*windowPoint*/) {}
    // The zoom binding zooms the active camera at the press point by the
    // vertical drag delta as wheel steps (state 2); the panning binding pans
    // it by the negated delta, so that the drawing follows the mouse (state
    // 1); anything else is declined.
    virtual bool OnViewDrag(const PatternWindowMouseRecord& event, const vec2& delta);
    // Clears the selection, asks the view for its context menu (kind 1) at
    // the event's screen point and takes the event.
    virtual bool OnViewRelease(const PatternWindowMouseRecord& event);

    // Delete while the tool is current: a tool that edits its own items
    // takes the selected ones away.
    virtual void OnDelete() {}

    const vec2& GetPressPoint() const { return pressPoint; }
    PatternWindowHost* GetHost() const { return host; }

private:
    PatternWindowHost* host;
    int mode = 0;
    int interactionState = 0;
    vec2 pressPoint{0.0f, 0.0f};
};

} // namespace Quilvane
