#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class IndexedMesh;
class Material;

// What the renderer reads of a drawn mesh, whatever class carries it.
class IRenderableObject {
public:
    IRenderableObject() = default;
    IRenderableObject(const IRenderableObject&) = default;
    IRenderableObject& operator=(const IRenderableObject&) = default;
    virtual ~IRenderableObject() = default;

    virtual Material* GetMaterial() const = 0;
    // 0 normal, 4 highlighted.
    virtual uint32_t GetDisplayState() const = 0;
    virtual bool IsReinforced() const = 0;
    virtual float GetTransparentAlpha() const = 0;
    virtual IndexedMesh* GetIndexedMesh() const = 0;
    virtual unsigned int GetID() const = 0;
    // Writes the centre into out and returns it.
    virtual vec3& GetCenter(vec3& out) const = 0;
};

} // namespace Quilvane
