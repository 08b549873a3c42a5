/*
 * Reads the anchor of a button from its first sewing area only, while the measures are refreshed
 * for each area. A position is given out only after the anchor has passed the check for an area, a
 * pattern and a valid centre.
 */
#include "Source/Cloth/Trim/ButtonBase.h"

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/PatternEditor/IPatternPiece.h"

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
    // The origin stands in for a missing anchor, so (0, 0) alone does not tell the two apart;
    // IsAnchoredOnLine does.
    return IsAnchoredOnLine() ? sewingAreas.front().center.GetPosition2D() : vec2(0.0f, 0.0f);
}

void ButtonBase::UpdateAnchorMeasures()
{
    for (ButtonSewingArea& area : sewingAreas) {
        IPatternPiece* pattern = area.center.GetPattern();
        // An area that fails this test keeps the measure it had.
        if (pattern && area.center.IsValid())
            area.measure.BuildForPoint(pattern->GetPatternShape(), area.center.GetPosition2D(), false);
    }
}

bool IsButtonOrButtonHole(const Element* element)
{
    if (dynamic_cast<const ButtonHead*>(element) != nullptr || dynamic_cast<const ButtonHole*>(element) != nullptr)
        return true;
    // A print overlay mesh counts as well, but only when it is marked as a buttonhole.
    const auto* overlay = dynamic_cast<const PrintOverlayMatMesh*>(element);
    return overlay != nullptr && overlay->IsButtonHole();
}

} // namespace Quilvane
