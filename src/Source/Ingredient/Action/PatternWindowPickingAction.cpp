/*
 * Records the pointer's last position and the Shift and Ctrl state at each press and move, with no
 * picking or editing of its own. A release updates the position alone, so the key flags keep what
 * the last press or move reported.
 */
#include "Source/Ingredient/Action/PatternWindowPickingAction.h"

namespace Quilvane {

void PatternWindowPickingAction::Remember(const vec2& point, uint32_t inputFlags, int& cursorId)
{
    cursorId = 0;
    lastPoint = point;
    shiftHeld = (inputFlags & kShiftHeld) != 0;
    ctrlHeld = (inputFlags & kCtrlHeld) != 0;
}

void PatternWindowPickingAction::MousePress(const vec2& point, bool /*doubleClick*/, uint32_t inputFlags, int& cursorId)
{
    Remember(point, inputFlags, cursorId);
}

bool PatternWindowPickingAction::MouseMove(const vec2& point, bool /*buttonDown*/, uint32_t inputFlags, int& cursorId,
                                           const bool* /*dragStarted*/, bool& /*redraw3D*/)
{
    Remember(point, inputFlags, cursorId);
    return true;
}

void PatternWindowPickingAction::MouseRelease(const vec2& point, const vec2& /*drag*/)
{
    lastPoint = point;
}

} // namespace Quilvane
