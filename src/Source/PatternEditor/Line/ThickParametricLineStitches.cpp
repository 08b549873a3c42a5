// The thick line's topstitch style and the stitch bands laid from it.
#include <algorithm>
#include <memory>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

// A style draws at most this many stitch lines.
constexpr int kStitchLinesPerStyle = 5;

} // namespace

TopStitchStyleProperty* ThickParametricLine::GetTopStitchStyle() const
{
    return static_cast<TopStitchStyleProperty*>(topStitchStyle.Get());
}

void ThickParametricLine::SetTopStitchStyle(TopStitchStyleProperty* style)
{
    topStitchStyle.Set(style);
    if (style == nullptr)
        RetireRegions();
    RebuildStitchRegions();
}

void ThickParametricLine::RebuildStitchRegions()
{
    regions.Clear(true);
    const TopStitchStyleProperty* style = GetTopStitchStyle();
    const MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
    if (preset == nullptr)
        return;
    const int count = std::min(preset->GetStitchCount(), kStitchLinesPerStyle);
    for (int index = 0; index < count; ++index) {
        const StitchProperty* stitch = preset->GetStitch(index);
        if (stitch == nullptr || !stitch->IsEnabled())
            continue;
        auto region = std::make_unique<ThickRegion>(this, index);
        region->RefreshColorway();
        regions.push_back(region.release());
    }
}

void ThickParametricLine::RetireRegions()
{
    for (ThickRegion* region : regions)
        retiredRegions.push_back(region);
    // The retired list owns them now: empty the list without deleting.
    regions.std::vector<ThickRegion*>::clear();
}

void ThickParametricLine::AddTrimObject(TrimObject* trim)
{
    if (trim != nullptr)
        trimObjects.push_back(trim);
}

void ThickParametricLine::ClearTrimObjects()
{
    std::vector<TrimObject*> old;
    old.swap(trimObjects);
    for (TrimObject* trim : old)
        delete trim;
}

void ThickParametricLine::RefreshColorway()
{
    for (ThickRegion* region : regions) {
        if (region != nullptr)
            region->RefreshColorway();
    }
    for (ThickRegion* region : retiredRegions) {
        if (region != nullptr)
            region->RefreshColorway();
    }
}

} // namespace Quilvane
