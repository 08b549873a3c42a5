#include "Source/Cloth/Trim/ButtonBase.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

void SaveAnchorRecord(KqVariantMap& map, const ParametricPoint& anchor)
{
    if (!anchor.GetPattern())
        return;
    KqVariantMap center;
    anchor.Save(center);
    KqVariantMapInsert(map, "mapCenter", KqVariantFromMap(center));
}

AnchorRecordRead LoadAnchorRecord(const KqVariantMap& map, int version, unsigned int patternBase,
                                  ParametricPoint& anchor)
{
    if (!KqVariantMapContains(map, "mapCenter"))
        return AnchorRecordRead::Absent;
    KqVariantMap center;
    unsigned int stored = 0;
    // Read into a scratch point, so that a damaged record keeps the
    // anchor as it was; an anchor must name its pattern.
    ParametricPoint read;
    const PatternList none;
    if (!KqVariantMapGetMap(map, "mapCenter", center) || !KqVariantMapGetUInt(center, "uiPatternSelfIndex", stored) ||
        !read.Load(center, version, none, patternBase, true, true)) {
        qCWarning(lcModel, "Button anchor record: a damaged anchor is not read; the button stays unplaced");
        return AnchorRecordRead::Damaged;
    }
    anchor = read;
    return AnchorRecordRead::Pending;
}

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

void ButtonBase::UpdateAnchorMeasures()
{
    for (ButtonSewingArea& area : sewingAreas) {
        IPatternPiece* pattern = area.center.GetPattern();
        if (pattern && area.center.IsValid())
            area.measure.BuildForPoint(pattern->GetPatternShape(), area.center.GetPosition2D(), false);
    }
}

bool IsButtonOrButtonHole(const Element* element)
{
    if (dynamic_cast<const ButtonHead*>(element) != nullptr || dynamic_cast<const ButtonHole*>(element) != nullptr)
        return true;
    const auto* overlay = dynamic_cast<const PrintOverlayMatMesh*>(element);
    return overlay != nullptr && overlay->IsButtonHole();
}

} // namespace Quilvane
