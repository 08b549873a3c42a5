#pragma once

#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/PatternAnchors.h"

namespace Quilvane {

// Keeps the buttons and buttonholes of a garment paired; the garment container holds and deletes it.
// Its anchor patterns are the button's and the buttonhole's.
class ButtonArbiter : public Element, public PatternAnchors {
public:
    static constexpr const char* kGarmentListKey = "listButtonArbiter";

    ButtonArbiter() = default;
    ~ButtonArbiter() override = default;
};

} // namespace Quilvane
