#pragma once

#include "Source/Ingredient/Avatar/AvatarDisplayState.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/Material/RenderProperties.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Editing3DProperties.h"

namespace Quilvane {

// How the document is shown: the render, lighting and 3D-editing
// properties, the fit map, the cloth and avatar display states and the
// sketch display state.
struct LibraryViewStates {
    RenderProperties renderProperties;
    // Set while the render settings apply a whole image preset.
    bool applyingImageSettings = false;
    Editing3DProperties editing3DProperties;
    LightProperties lightProperties;
    FitmapProperties fitmapProperties;
    // Read from the settings when the Library is made and written back by
    // its clearing.
    ClothControllerDisplayState clothDisplayState;
    AvatarDisplayState avatarDisplayState;
    short sketchDisplayState = 25;
};

} // namespace Quilvane
