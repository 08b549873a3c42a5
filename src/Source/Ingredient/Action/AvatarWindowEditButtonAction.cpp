#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"

#include "Source/Cloth/Trim/ButtonBase.h"

namespace Quilvane {

AvatarWindowEditButtonAction::AvatarWindowEditButtonAction(Camera* camera, Transformer3D* root, int gizmoSpace)
    : AvatarWindowGizmoAction(camera, root, gizmoSpace)
{
    ResetState();
    InitTabMode();
}

AvatarWindowEditButtonAction::~AvatarWindowEditButtonAction()
{
    ClearCopies();
}

bool AvatarWindowEditButtonAction::Delete()
{
    return false;
}
void AvatarWindowEditButtonAction::SelectAll() {}
void AvatarWindowEditButtonAction::Reset()
{
    AvatarWindowGizmoAction::Reset();
}
void AvatarWindowEditButtonAction::ClearHover()
{
    AvatarWindowGizmoAction::ClearHover();
}
void AvatarWindowEditButtonAction::Draw(AvatarWindowHost* view, int width, int height)
{
    AvatarWindowGizmoAction::Draw(view, width, height);
}
void AvatarWindowEditButtonAction::DrawOverlay()
{
    AvatarWindowGizmoAction::DrawOverlay();
}
void AvatarWindowEditButtonAction::SetTabMode(int /*mode*/) {}
void AvatarWindowEditButtonAction::InitTabMode() {}
bool AvatarWindowEditButtonAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift,
                                              bool ctrl, int& cursor)
{
    return AvatarWindowGizmoAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
}
bool AvatarWindowEditButtonAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    return AvatarWindowGizmoAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
}
bool AvatarWindowEditButtonAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    return AvatarWindowGizmoAction::MouseRelease(x, y, buttons, cursor);
}
bool AvatarWindowEditButtonAction::KeyPress(QKeyEvent* event, int& cursor)
{
    return AvatarWindowGizmoAction::KeyPress(event, cursor);
}
bool AvatarWindowEditButtonAction::KeyRelease(QKeyEvent* event, int& cursor)
{
    return AvatarWindowGizmoAction::KeyRelease(event, cursor);
}
bool AvatarWindowEditButtonAction::IsBusy() const
{
    return busy || distributePreview;
}
void AvatarWindowEditButtonAction::DeleteSelected() {}
void AvatarWindowEditButtonAction::ResetState()
{
    currentItem.Clear();
    hoverItem.Clear();
    pickPoint = ParametricPoint();
    dragOffset = vec2{0.0f, 0.0f};
    nudgeItem.Clear();
    busy = false;
}
void AvatarWindowEditButtonAction::FinishDrag(int /*x*/, int /*y*/) {}
void AvatarWindowEditButtonAction::CancelDrag() {}
bool AvatarWindowEditButtonAction::HandleArrowKeyPress(QKeyEvent* /*event*/, bool /*evaluate*/)
{
    return false;
}
bool AvatarWindowEditButtonAction::HandleArrowKeyRelease(QKeyEvent* /*event*/, bool /*evaluate*/)
{
    return false;
}

} // namespace Quilvane
