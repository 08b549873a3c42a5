#include "Source/PatternEditor/UnRe/UnReToggleZipperSliderShowState.h"

#include "Source/Cloth/Trim/ZipperSlider.h"

namespace Quilvane {

UnReToggleZipperSliderShowState::UnReToggleZipperSliderShowState(Editor2D* editor,
                                                                 const std::vector<ZipperSlider*>& sliders)
    : UnReToggleElements(editor, QStringLiteral("Show Slider"), {sliders.begin(), sliders.end()})
{
}

void UnReToggleZipperSliderShowState::ToggleElement(Element* element) const
{
    if (auto* slider = dynamic_cast<ZipperSlider*>(element))
        slider->ToggleShown();
}

} // namespace Quilvane
