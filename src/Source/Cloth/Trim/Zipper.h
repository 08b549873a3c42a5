#pragma once

#include <array>
#include <memory>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"

namespace Quilvane {

class Fabric;
class Pattern;
class ZipperSlider;

// A zipper trim; the garment container holds and deletes it. Its tape is
// cut from its fabric; its slider and puller keep a material of their own
// per colourway.
class Zipper : public Element {
public:
    static constexpr int kElementType = 67;
    static constexpr const char* kGarmentListKey = "listZipper";

    // Type 67, name "Zipper", no slider.
    Zipper();
    // Deletes the slider.
    ~Zipper() override;

    const std::shared_ptr<Fabric>& GetFabric() const { return fabric; }
    void SetFabric(std::shared_ptr<Fabric> value) { fabric = std::move(value); }
    Material2DList& GetSliderMaterials() { return sliderMaterials; }
    const Material2DList& GetSliderMaterials() const { return sliderMaterials; }
    Material2DList& GetPullerMaterials() { return pullerMaterials; }
    const Material2DList& GetPullerMaterials() const { return pullerMaterials; }

    // The 3D slider and puller; null when none. The zipper owns it; setting
    // another deletes the old one.
    ZipperSlider* GetSlider() const { return slider.get(); }
    void SetSlider(std::unique_ptr<ZipperSlider> value);
    // Whether the slider or one of its parts is selected; false without one.
    bool IsSliderSelected() const;
    // Both tapes' usable flags at once.
    bool AreTapesUsable() const { return tapesUsable; }
    void SetTapesUsable(bool value) { tapesUsable = value; }

    // Each slider mesh and each puller mesh takes its material of colourway
    // row `row` (the first row for a list without that row). A zipper from
    // a damaged garment may lack its slider or puller: then false, with a
    // log line, and nothing changes.
    bool ApplyColorwayMaterials(unsigned int row);

private:
    std::shared_ptr<Fabric> fabric;
    Material2DList sliderMaterials;
    Material2DList pullerMaterials;
    std::unique_ptr<ZipperSlider> slider;
    bool tapesUsable = true;

    // ZipperTapes.cpp: the two sides of the zipper. Each side's tape runs
    // along a group of lines on the garment (the zipper owns those lines)
    // and carries the teeth pattern made for it, on which the zipper holds
    // one reference.
public:
    static constexpr int kSideCount = 2;
    // Side 0 or 1 (asserted).
    ParametricLineGroup& GetTapeLine(int side);
    const ParametricLineGroup& GetTapeLine(int side) const;
    // The side's teeth pattern; null when none was made or it no longer
    // exists.
    Pattern* GetTeethPattern(int side) const;
    // Takes a reference on the new pattern and releases the old one through
    // the Library.
    void SetTeethPattern(int side, Pattern* pattern);
    // The tapes still fit the garment: their lengths differ by at most
    // kMaxTapeLengthDifference and every line of both lies on a pattern of
    // the pattern editor, on lines of its outline.
    bool IsValid() const;
    static constexpr float kMaxTapeLengthDifference = 10.0f; // mm

private:
    std::array<ParametricLineGroup, kSideCount> tapeLines;
    std::array<HeldElement, kSideCount> teethPatterns;
};

} // namespace Quilvane
