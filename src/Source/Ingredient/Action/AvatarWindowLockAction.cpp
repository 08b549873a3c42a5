#include "Source/Ingredient/Action/AvatarWindowLockAction.h"

namespace Quilvane {

AvatarWindowLockAction::AvatarWindowLockAction(Camera* camera, Transformer3D* root)
    : AvatarWindowCameraAction(camera, root), AvatarWindowPickingBase(root)
{
}

AvatarWindowLockAction::~AvatarWindowLockAction() = default;

void AvatarWindowLockAction::Reset()
{
    chosenButtons.clear();
    armed = false;
    highlightedButton = nullptr;
}
void AvatarWindowLockAction::Draw(AvatarWindowHost* view, int width, int height)
{
    AvatarWindowCameraAction::Draw(view, width, height);
}
void AvatarWindowLockAction::DrawOverlay() {}
bool AvatarWindowLockAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl,
                                        int& cursor)
{
    return AvatarWindowCameraAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
}
bool AvatarWindowLockAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    return AvatarWindowCameraAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
}
bool AvatarWindowLockAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    return AvatarWindowCameraAction::MouseRelease(x, y, buttons, cursor);
}
bool AvatarWindowLockAction::KeyPress(QKeyEvent* event, int& cursor)
{
    return AvatarWindowCameraAction::KeyPress(event, cursor);
}
void AvatarWindowLockAction::InitTabMode() {}
void AvatarWindowLockAction::ResetLock() {}
void AvatarWindowLockAction::PickHover(int /*x*/, int /*y*/) {}
ButtonHead* AvatarWindowLockAction::GetHoveredButtonHead() const
{
    return nullptr;
}
ButtonHole* AvatarWindowLockAction::GetHoveredButtonHole() const
{
    return nullptr;
}
bool AvatarWindowLockAction::AcceptsButtonHole(const ButtonHole* /*hole*/) const
{
    return false;
}
void AvatarWindowLockAction::UpdateHighlight(const ButtonArbiter* /*arbiter*/) {}
void AvatarWindowLockAction::ChooseButton(ButtonHead* button)
{
    chosenButtons.assign(1, button);
}
void AvatarWindowLockAction::ChooseButtons(const std::vector<ButtonHead*>& buttons)
{
    chosenButtons = buttons;
}
void AvatarWindowLockAction::MatchButtonHoles(std::vector<ButtonHole*>& out) const
{
    out.assign(chosenButtons.size(), nullptr);
}
bool AvatarWindowLockAction::ApplyClick()
{
    return false;
}
void AvatarWindowLockAction::UnfastenButtons(const std::vector<ButtonHead*>& /*buttons*/,
                                             UnReMultipleOperations* /*group*/)
{
}

} // namespace Quilvane
