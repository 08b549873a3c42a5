#pragma once

namespace Quilvane {

class Camera;
class ClothController;

// The OpenGL side of the cloth controller's drawing, installed by the render
// layer at start-up; without one the controller draws nothing.
class ClothControllerDrawing {
public:
    virtual ~ClothControllerDrawing() = default;
    // The overlay of the simulated garment over its render shapes.
    virtual void Draw(ClothController& cloth, bool outline, Camera* camera, bool shaderOn) = 0;
};
void SetClothControllerDrawing(ClothControllerDrawing* drawing);
ClothControllerDrawing* GetClothControllerDrawing();

} // namespace Quilvane
