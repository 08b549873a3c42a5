#include "Source/Cloth/Trim/Zipper.h"

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"

namespace Quilvane {

ZipperTeethPattern* Zipper::FlipTeethNormal(const ParametricLineGroupElement* tapeLine)
{
    for (int side = 0; side < kSideCount; ++side) {
        if (tapeLine != &tapeLines[static_cast<size_t>(side)])
            continue;
        ZipperTeethPattern* strip = GetTeeth(side);
        if (strip != nullptr)
            strip->ToggleNormalFlipped();
        return strip;
    }
    return nullptr;
}

ZipperTeethPattern* Zipper::FlipCurrentTeethNormal()
{
    ZipperTeethPattern* strip = GetTeeth(secondPosition);
    if (strip != nullptr)
        strip->ToggleNormalFlipped();
    return strip;
}

void Zipper::ResetSliderArrangement()
{
    if (slider)
        slider->ResetArrangement();
}

ZipperSlider* Zipper::ToggleSliderShown()
{
    if (!slider)
        return nullptr;
    slider->ToggleShown();
    return slider.get();
}

} // namespace Quilvane
