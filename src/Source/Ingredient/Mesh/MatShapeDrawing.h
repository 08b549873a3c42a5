#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"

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
    // The geometry of every mesh without materials, each under its pick
    // name when loadNames is set; passFlag draws a piece's triangles rather
    // than its quads.
    virtual void DrawMeshGeometry(MatShape& shape, bool loadNames, bool passFlag, bool flag) = 0;
    // The geometry under a fixed light and a grey material, at the matrix.
    virtual void DrawWithDefaultLight(MatShape& shape, const mat4& matrix) = 0;
    // The geometry in one colour, under the owning node's world matrix.
    virtual void DrawFlatColour(MatShape& shape, const vec4& colour) = 0;
};
void SetMatShapeDrawing(MatShapeDrawing* drawing);
MatShapeDrawing* GetMatShapeDrawing();

} // namespace Quilvane
