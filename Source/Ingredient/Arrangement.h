#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// An arrangement point of the avatar. The picking tool marks the picked one
// active.
class Arrangement : public Element {
public:
    Arrangement() = default;

    int GetActiveMark() const { return activeMark; }
    void SetActiveMark(int value) { activeMark = value; }

private:
    int activeMark = 0;
};

} // namespace Quilvane
