#include "Source/Ingredient/Action/PatternWindowEditButtonAction.h"

namespace Quilvane {

PatternWindowEditButtonAction::PatternWindowEditButtonAction(Camera* cam, int16_t editMode, PatternWindowHost* host)
    : PatternWindowAction(host), camera(cam), mode(editMode)
{
}

PatternWindowEditButtonAction::~PatternWindowEditButtonAction() = default;

void PatternWindowEditButtonAction::Register() {}
bool PatternWindowEditButtonAction::Delete()
{
    return false;
}
void PatternWindowEditButtonAction::SelectAll() {}
void PatternWindowEditButtonAction::Reset() {}
bool PatternWindowEditButtonAction::HasPendingEdit() const
{
    return false;
}
void PatternWindowEditButtonAction::MousePress(const vec2& /*point*/, bool /*doubleClick*/, uint32_t /*inputFlags*/,
                                               int& /*cursorId*/)
{
}
bool PatternWindowEditButtonAction::MouseMove(const vec2& /*point*/, bool /*buttonDown*/, uint32_t /*inputFlags*/,
                                              int& /*cursorId*/, const bool* /*dragStarted*/, bool& /*redraw3D*/)
{
    return false;
}
void PatternWindowEditButtonAction::MouseRelease(const vec2& /*point*/, const vec2& /*drag*/) {}
void PatternWindowEditButtonAction::KeyPress(QKeyEvent* /*event*/, int& /*cursorId*/) {}
void PatternWindowEditButtonAction::KeyRelease(QKeyEvent* /*event*/, int& /*cursorId*/) {}
void PatternWindowEditButtonAction::Draw() {}
void PatternWindowEditButtonAction::CommitNudge() {}
void PatternWindowEditButtonAction::ClearCachedItem() {}

} // namespace Quilvane
