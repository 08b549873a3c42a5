#pragma once

#include "Source/Ingredient/Animation/KeyFrame.h"

namespace Quilvane {

// The pin groups of the document's cloth controller, as the pin key frames
// switch them: a group's pins are those of every pattern (its own pins,
// then those of its lines) with that group index.
class ClothPinGroups : public PinGroupAccess {
public:
    bool FindGroupState(uint32_t group, bool& active) const override;
    // Switches the pins and lets the solver fix or free their vertices.
    void SetGroupActive(uint32_t group, bool active) override;
    std::vector<uint32_t> SelectedGroups() const override;
};

// Installs one ClothPinGroups for the pin key frames.
void InstallClothPinGroups();

} // namespace Quilvane
