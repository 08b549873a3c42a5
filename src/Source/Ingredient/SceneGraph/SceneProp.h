#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Avatar/ModelParameter.h"

namespace Quilvane {

// A prop of the scene associated with an element (by its ID). The avatar
// code loads the prop's scene object into it; the import settings of its
// model mesh are its model parameters.
class Transformer3D;

class SceneProp : public ModelParameter {
public:
    explicit SceneProp(uint32_t elementID = 0) : elementID(elementID) {}
    // The hierarchy is Clear's to delete.
    virtual ~SceneProp() = default;

    uint32_t GetElementID() const { return elementID; }
    Transformer3D* GetTransformer() const { return transformer; }
    void SetTransformer(Transformer3D* node) { transformer = node; }
    // Deletes the held hierarchy and purges what nothing references.
    void Clear();
    // Takes the held hierarchy off its parent (the prop loading's undo).
    void Detach();
    // The matrix of the hierarchy's last node in pre-order (asserted held).
    mat4 GetMatrix() const;

private:
    uint32_t elementID;
    Transformer3D* transformer = nullptr;
};

} // namespace Quilvane
