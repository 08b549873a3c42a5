#pragma once

#include "Source/Ingredient/SceneObject.h"

namespace Quilvane {

// A render shape drawn with a material. The render model gives it geometry
// and its material; the Library keeps and purges the document's material
// shapes.
class MatShape : public SceneObject {
public:
    MatShape() { SetType(ELEMENT_MAT_SHAPE); }
};

} // namespace Quilvane
