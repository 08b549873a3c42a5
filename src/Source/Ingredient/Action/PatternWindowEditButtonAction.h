#pragma once

#include <cstdint>

#include "Source/Cloth/Trim/ButtonItem.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"

namespace Quilvane {

class ButtonArbiter;
class Camera;

// The 2D window's button tool of modes 45 (create a button), 46 (create a
// buttonhole), 47 (edit buttons), 48 (fasten) and 64 (paste buttons). The 3D
// window's matching tool owns the selection, the moving copies and the
// fastening; this tool turns 2D pointer events into calls on it, snaps the
// placement point and draws the 2D overlay.
class PatternWindowEditButtonAction : public PatternWindowAction {
public:
    // camera: the active 2D camera, not owned.
    PatternWindowEditButtonAction(Camera* camera, int16_t mode, PatternWindowHost* host = nullptr);
    ~PatternWindowEditButtonAction() override;

    // The modes the tool serves, registered with the mode-tool factory.
    static void Register();

    bool Delete() override;
    void SelectAll() override;
    void Reset() override;
    bool HasPendingEdit() const override;
    void MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags, int& cursorId) override;
    bool MouseMove(const vec2& point, bool buttonDown, uint32_t inputFlags, int& cursorId, const bool* dragStarted,
                   bool& redraw3D) override;
    void MouseRelease(const vec2& point, const vec2& drag) override;
    void KeyPress(QKeyEvent* event, int& cursorId) override;
    void KeyRelease(QKeyEvent* event, int& cursorId) override;
    void Draw() override;

    // The 3D tool's arrow-key release in the 2D window: applies the nudge
    // as one step.
    void CommitNudge();
    // Forgets the cached button item (the 3D tool's copies were cleared).
    void ClearCachedItem();

private:
    Camera* camera = nullptr;
    int16_t mode = 0;
    vec2 lastMovePosition{0.0f, 0.0f};
    vec2 lastPressPosition{0.0f, 0.0f};
    ParametricPoint pointerPoint;
    ButtonArbiter* hoveredArbiter = nullptr;
    bool createOnRelease = false;
    ButtonItem hoveredItem;
    vec2 grabOffset{0.0f, 0.0f};
};

} // namespace Quilvane
