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
};

} // namespace Quilvane
