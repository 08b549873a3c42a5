#pragma once

#include <cstdint>

namespace Quilvane {

// A prop of the scene associated with an element (by its ID). The avatar
// code loads the prop's scene object into it.
class SceneProp {
public:
    explicit SceneProp(uint32_t elementID = 0) : elementID(elementID) {}
    virtual ~SceneProp() = default;

    uint32_t GetElementID() const { return elementID; }

private:
    uint32_t elementID;
};

} // namespace Quilvane
