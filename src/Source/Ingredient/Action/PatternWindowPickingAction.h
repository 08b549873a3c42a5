#pragma once

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowPickingBase.h"

namespace Quilvane {

// The plain picking tool: it remembers where the pointer last was and which
// of Shift and Ctrl were held, for the tools built on it to pick with.
class PatternWindowPickingAction : public PatternWindowAction, public PatternWindowPickingBase {
public:
    explicit PatternWindowPickingAction(PatternWindowHost* host = nullptr) : PatternWindowAction(host) {}

    void MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags, int& cursorId) override;
    // As a press, and asks for a redraw.
    bool MouseMove(const vec2& point, bool buttonDown, uint32_t inputFlags, int& cursorId, const bool* dragStarted,
                   bool& redraw3D) override;
    void MouseRelease(const vec2& point, const vec2& drag) override;

    const vec2& GetLastPoint() const { return lastPoint; }
    bool IsShiftHeld() const { return shiftHeld; }
    bool IsCtrlHeld() const { return ctrlHeld; }

protected:
    // The placement-on-fabric tool's own flag.
    bool placementFlag = false;

private:
    void Remember(const vec2& point, uint32_t inputFlags, int& cursorId);

    vec2 lastPoint{0.0f, 0.0f};
    bool shiftHeld = false;
    bool ctrlHeld = false;
};

} // namespace Quilvane
