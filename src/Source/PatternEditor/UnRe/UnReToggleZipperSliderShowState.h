#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ZipperSlider;

// Sliders shown or hidden at once: undo and redo toggle each again. The
// sliders are held by element ID; one that no longer exists is passed over.
class UnReToggleZipperSliderShowState : public UnReFunctionCloth {
public:
    // Made after the sliders were toggled.
    UnReToggleZipperSliderShowState(Editor2D* editor, const std::vector<ZipperSlider*>& sliders);

    size_t GetSliderCount() const { return sliderIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Toggle() const;

    std::vector<uint32_t> sliderIds;
};

} // namespace Quilvane
