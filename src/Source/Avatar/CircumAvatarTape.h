#pragma once

#include "Source/Avatar/CircumMeasure.h"

namespace Quilvane {

// A circumference tape laid on the body; made from a circumference measure.
class CircumAvatarTape : public CircumMeasure {
public:
    explicit CircumAvatarTape(SkinController* skin = nullptr) : CircumMeasure(skin) { MarkAsTape(true); }
    uint32_t GetMeasureType() const override { return kCircumAvatarTape; }
};

} // namespace Quilvane
