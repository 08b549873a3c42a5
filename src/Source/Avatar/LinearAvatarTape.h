#pragma once

#include "Source/Avatar/TapeMeasure.h"

namespace Quilvane {

// A straight tape laid on the body; made from a tape measure.
class LinearAvatarTape : public TapeMeasure {
public:
    explicit LinearAvatarTape(SkinController* skin = nullptr) : TapeMeasure(skin) { MarkAsTape(true); }
    uint32_t GetMeasureType() const override { return kLinearAvatarTape; }
};

} // namespace Quilvane
