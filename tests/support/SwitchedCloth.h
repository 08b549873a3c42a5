#pragma once

#include "Source/Ingredient/Simulate/Controller.h"

namespace QuilvanixTest {

// A garment controller that only keeps its simulation switch.
class SwitchedCloth : public Quilvane::Controller {
public:
    bool IsSimulating() const override { return simulating; }
    bool SetSimulating(bool start) override
    {
        simulating = start;
        return true;
    }
    bool simulating = false;
};

} // namespace QuilvanixTest
