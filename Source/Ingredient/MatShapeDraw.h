#pragma once

#include <vector>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/MatShapeDrawing.h"

namespace Quilvane {

class glShader;
class MatMesh;

// The OpenGL side of render-shape drawing: the pass set-up of each shape
// (culling, depth offset, polygon mode), the per-mesh pass filter and
// material binding, and the style-line silhouettes of garments.
class MatShapeDrawingGL : public MatShapeDrawing {
public:
    void Draw(MatShape& shape, int pass, QOpenGLShaderProgram* program) override;
    void DrawOutline(MatShape& shape, Camera* camera) override;

    // Lines given as end-point pairs, in the width and RGBA colour.
    static void DrawLines(const std::vector<vec3>& lines, float width, const float colour[4]);

private:
    void DrawMesh(MatMesh& mesh, int pass, bool textureSwitch, glShader* shader);
};

// The program's render-shape drawing, installed once at start-up.
void InstallMatShapeDrawing();

} // namespace Quilvane
