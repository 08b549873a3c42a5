#pragma once

#include <vector>

#include "Source/PatternEditor/UnRe/UnReToggleElements.h"

namespace Quilvane {

class ZipperSlider;

// Sliders shown or hidden at once: undo and redo toggle each again.
class UnReToggleZipperSliderShowState : public UnReToggleElements {
public:
    // Made after the sliders were toggled.
    UnReToggleZipperSliderShowState(Editor2D* editor, const std::vector<ZipperSlider*>& sliders);

    size_t GetSliderCount() const { return GetElementCount(); }

protected:
    void ToggleElement(Element* element) const override;
};

} // namespace Quilvane
