#include "Source/Cloth/ClothControllerDrawing.h"

#include "Source/Cloth/ClothController.h"

namespace Quilvane {

namespace {
ClothControllerDrawing* installed = nullptr;
}

void SetClothControllerDrawing(ClothControllerDrawing* drawing)
{
    installed = drawing;
}

ClothControllerDrawing* GetClothControllerDrawing()
{
    return installed;
}

void ClothController::Draw(bool outline, Camera* camera, bool shaderOn)
{
    if (installed != nullptr)
        installed->Draw(*this, outline, camera, shaderOn);
}

} // namespace Quilvane
