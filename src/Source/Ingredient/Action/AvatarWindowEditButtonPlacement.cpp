#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"

namespace Quilvane {

Pattern* AvatarWindowEditButtonAction::PickPatternUnderMouse(int /*x*/, int /*y*/)
{
    return nullptr;
}
void AvatarWindowEditButtonAction::PickPointOnPattern(ParametricPoint& out, int /*x*/, int /*y*/)
{
    out = ParametricPoint();
}
int AvatarWindowEditButtonAction::IsBackSide(const ParametricPoint& /*point*/, bool /*evaluate*/) const
{
    return 0;
}
void AvatarWindowEditButtonAction::CreateButtonAtPoint(const ParametricPoint& /*point*/, bool /*evaluateSide*/,
                                                       UnReMultipleOperations* /*group*/)
{
}
bool AvatarWindowEditButtonAction::CanMoveSelected(const vec2& /*offset*/, bool /*useOwnOffsets*/)
{
    return false;
}
bool AvatarWindowEditButtonAction::CheckMovedAnchor(const ParametricPoint& /*anchor*/, const vec2& /*offset*/,
                                                    std::vector<std::pair<Pattern*, Pattern*>>& /*map*/)
{
    return false;
}
bool AvatarWindowEditButtonAction::MoveButton(ButtonBase* /*item*/, std::vector<Pattern*>& /*touched*/,
                                              const vec2& /*offset*/, bool /*isButton*/, bool /*evaluate*/)
{
    return false;
}
bool AvatarWindowEditButtonAction::MoveSelectedByDragOffset(bool /*evaluate*/, UnReMultipleOperations* /*group*/)
{
    return false;
}
bool AvatarWindowEditButtonAction::MoveSelectedByOwnOffsets(bool /*evaluate*/, UnReMultipleOperations* /*group*/)
{
    return false;
}
void AvatarWindowEditButtonAction::CollectCopySources(std::vector<ButtonBase*>& /*items*/,
                                                      std::vector<vec2>& /*positions*/,
                                                      std::vector<mat3>& /*matrices*/, bool /*evaluate*/)
{
}
bool AvatarWindowEditButtonAction::GetReferencePoint(bool /*followPartner*/, vec2& /*out*/)
{
    return false;
}
bool AvatarWindowEditButtonAction::UpdateDragOffset(const vec2& /*position*/, bool /*from3D*/)
{
    return false;
}
void AvatarWindowEditButtonAction::MakeCopies(const vec2& offset, unsigned int /*repeat*/, bool /*evaluate*/)
{
    dragOffset = offset;
}
void AvatarWindowEditButtonAction::MakeCopyInPlace(bool /*evaluate*/) {}
void AvatarWindowEditButtonAction::UpdateCopies(const vec2& /*position*/, bool /*from3D*/) {}
void AvatarWindowEditButtonAction::ClearCopies()
{
    copies.clear();
}
void AvatarWindowEditButtonAction::CommitCopies(int /*kind*/, bool /*evaluate*/) {}
bool AvatarWindowEditButtonAction::FinishPaste(bool /*evaluate*/)
{
    return false;
}
bool AvatarWindowEditButtonAction::SelectAt(const vec2& /*position*/, bool /*keepCopies*/,
                                            UnReMultipleOperations* /*group*/)
{
    return false;
}

} // namespace Quilvane
