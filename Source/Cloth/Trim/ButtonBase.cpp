#include "Source/Cloth/Trim/ButtonBase.h"

namespace Quilvane {

IPatternPiece* ButtonBase::GetFirstAnchorLine() const
{
    return sewingAreas.empty() ? nullptr : sewingAreas.front().center.GetPattern();
}

bool ButtonBase::IsAnchoredOnLine() const
{
    return !sewingAreas.empty() && sewingAreas.front().center.GetPattern() != nullptr &&
           sewingAreas.front().center.IsValid();
}

vec2 ButtonBase::GetAnchorPosition2D() const
{
    return IsAnchoredOnLine() ? sewingAreas.front().center.GetPosition2D() : vec2(0.0f, 0.0f);
}

} // namespace Quilvane
