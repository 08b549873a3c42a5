#pragma once

#include <vector>

#include "Simulation/MathTypes.h"

class QOpenGLShaderProgram;

namespace Quilvane {

class Camera;
class MatShape;

// The OpenGL side of render-shape drawing, installed by the render layer at
// start-up; without one render shapes draw nothing.
class MatShapeDrawing {
public:
    virtual ~MatShapeDrawing() = default;
    // One pass of the shape (3 opaque, 1 transparent, 4 shadow map).
    virtual void Draw(MatShape& shape, int pass, QOpenGLShaderProgram* program) = 0;
    // The outline step: the style-line silhouettes of garment meshes.
    virtual void DrawOutline(MatShape& shape, Camera* camera) = 0;
};
void SetMatShapeDrawing(MatShapeDrawing* drawing);
MatShapeDrawing* GetMatShapeDrawing();

} // namespace Quilvane
