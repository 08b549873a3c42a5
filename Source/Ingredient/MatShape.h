#pragma once

#include "Source/Ingredient/SceneObject.h"

namespace Quilvane {

class FabricShape2D;

// A render shape drawn with a material. The render model gives it geometry
// and its material; the Library keeps and purges the document's material
// shapes.
class MatShape : public SceneObject {
public:
    MatShape() { SetType(ELEMENT_MAT_SHAPE); }
    // Clears the drawn piece's pointer to this shape.
    ~MatShape() override;

    // The piece this shape draws (not owned); FabricShape2D::SetRenderMesh
    // sets it, and each side clears the other's pointer when it dies.
    FabricShape2D* GetFabricShape() const { return fabricShape; }
    void SetFabricShape(FabricShape2D* shape) { fabricShape = shape; }

private:
    FabricShape2D* fabricShape = nullptr;
};

} // namespace Quilvane
