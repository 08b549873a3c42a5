#pragma once

#include "Source/Ingredient/SceneObject.h"

namespace Quilvane {

// A render shape of the scene (a mesh drawn in the 3D view). The render
// model gives it geometry; the Library keeps and purges the document's
// shapes.
class Shape : public SceneObject {
public:
    Shape() { SetType(ELEMENT_SHAPE); }
};

} // namespace Quilvane
