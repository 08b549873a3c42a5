#pragma once

#include <memory>

#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/Material2DList.h"

namespace Quilvane {

class Fabric;

// A zipper trim; the garment container holds and deletes it. Its tape is
// cut from its fabric; its slider and puller keep a material of their own
// per colourway.
class Zipper : public Element {
public:
    Zipper() = default;
    ~Zipper() override = default;

    const std::shared_ptr<Fabric>& GetFabric() const { return fabric; }
    void SetFabric(std::shared_ptr<Fabric> value) { fabric = std::move(value); }
    Material2DList& GetSliderMaterials() { return sliderMaterials; }
    const Material2DList& GetSliderMaterials() const { return sliderMaterials; }
    Material2DList& GetPullerMaterials() { return pullerMaterials; }
    const Material2DList& GetPullerMaterials() const { return pullerMaterials; }

private:
    std::shared_ptr<Fabric> fabric;
    Material2DList sliderMaterials;
    Material2DList pullerMaterials;
};

} // namespace Quilvane
