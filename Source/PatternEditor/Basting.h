#pragma once

#include <QString>

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// The element that holds cloth points together during simulation; tacks
// derive from it. The garment container holds and deletes it.
class Basting : public Element {
public:
    Basting() { SetName(QStringLiteral("Basting")); }
    ~Basting() override = default;

    // The distance the basting holds its points at, in the display unit; a
    // plain basting has none.
    virtual float GetDisplayDistance() const { return 0.0f; }
    // Whether one of its points lies on a curved pattern.
    virtual bool HasCurvedPatternPoint() const { return false; }
};

} // namespace Quilvane
