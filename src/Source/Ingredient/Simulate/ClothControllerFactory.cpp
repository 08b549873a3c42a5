/*
 * Holds one process-wide factory pointer, which the setter replaces without deleting the previous
 * one; passing null uninstalls it.
 */
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"

namespace Quilvane {

namespace {

ClothControllerFactory* installedFactory = nullptr;

} // namespace

ClothControllerFactory* GetClothControllerFactory()
{
    return installedFactory;
}

void SetClothControllerFactory(ClothControllerFactory* factory)
{
    installedFactory = factory;
}

} // namespace Quilvane
