#pragma once

#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

// The record behind the 3D garment editing page (bodice length, front neck
// depth, neck width, waist width): the page edits the garment through it, so
// it keeps no values of its own.
class Editing3DProperties : public SceneObject {
public:
    Editing3DProperties();
    ~Editing3DProperties() override;
};

} // namespace Quilvane
