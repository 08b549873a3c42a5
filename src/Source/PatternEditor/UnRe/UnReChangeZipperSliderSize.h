#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ZipperSlider;

// A size applied to zipper sliders ("Size"): each slider's size preset index
// and size before and after. The sliders are held by element ID; one that no
// longer exists is passed over. Undo and redo set the one or the other
// through ZipperSlider::SetSize, which scales the meshes back.
class UnReChangeZipperSliderSize : public UnReFunctionCloth {
public:
    struct SizeState {
        int presetIndex = 0;
        float size = 0.0f;
    };

    // before[i] is what sliders[i] had; the sliders' current values are the
    // state after the change.
    UnReChangeZipperSliderSize(Editor2D* editor, const std::vector<ZipperSlider*>& sliders,
                               const std::vector<SizeState>& before);

    size_t GetSliderCount() const { return sliderIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(const std::vector<SizeState>& states) const;

    std::vector<uint32_t> sliderIds;
    std::vector<SizeState> before;
    std::vector<SizeState> after;
};

} // namespace Quilvane
