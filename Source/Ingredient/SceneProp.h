#pragma once

#include <cstdint>

#include "Source/Ingredient/ModelParameter.h"

namespace Quilvane {

// A prop of the scene associated with an element (by its ID). The avatar
// code loads the prop's scene object into it; the import settings of its
// model mesh are its model parameters.
class SceneProp : public ModelParameter {
public:
    explicit SceneProp(uint32_t elementID = 0) : elementID(elementID) {}
    virtual ~SceneProp() = default;

    uint32_t GetElementID() const { return elementID; }

private:
    uint32_t elementID;
};

} // namespace Quilvane
