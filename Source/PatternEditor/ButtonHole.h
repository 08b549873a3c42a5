#pragma once

#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

// A button hole: a print that stays above the other prints of its pattern.
class ButtonHole : public PrintTexture {
public:
    ButtonHole();
    // A copy of the hole and its print part.
    ButtonHole(ButtonHole& source, const vec2& offset, bool linkCopy);
    ~ButtonHole() override;

    bool IsButtonHole() const override { return true; }
    PrintStacking GetPrintStacking() const override { return PrintStacking::ButtonHole; }
};

} // namespace Quilvane
