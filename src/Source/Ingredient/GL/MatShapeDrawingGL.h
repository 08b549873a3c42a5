#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Mesh/MatShapeDrawing.h"

namespace Quilvane {

class glShader;
class MatMesh;
class Material;
class Shape;

// The OpenGL side of render-shape drawing: the pass set-up of each shape
// (culling, depth offset, polygon mode), the per-mesh pass filter and
// material binding, and the style-line silhouettes of garments.
class MatShapeDrawingGL : public MatShapeDrawing {
public:
    void Draw(MatShape& shape, int pass, QOpenGLShaderProgram* program) override;
    void DrawOutline(MatShape& shape, Camera* camera) override;
    void DrawMeshGeometry(MatShape& shape, bool loadNames, bool passFlag, bool flag) override;
    void DrawWithDefaultLight(MatShape& shape, const mat4& matrix) override;
    void DrawFlatColour(MatShape& shape, const vec4& colour) override;

    // A translucent fill in the colour over the mesh, both faces, pulled
    // towards the eye beyond the surface.
    static void DrawSelectionOverlay(MatMesh& mesh, const vec4& colour);
    // The same over every mesh of a shape drawn on its own, outside the
    // shape's pass (a tool's highlight of what it points at).
    static void DrawShapeSelectionOverlay(MatShape& shape, const vec4& colour);
    // The mesh's positions only (a pattern mesh under its pattern's pick
    // name, a print culled by its side setting).
    static void DrawGeometry(MatMesh& mesh, bool passFlag);

    // Lines given as end-point pairs, in the width and RGBA colour.
    static void DrawLines(const std::vector<vec3>& lines, float width, const float colour[4]);

private:
    void DrawMesh(MatMesh& mesh, int pass, bool textureSwitch, glShader* shader);
    // Hands the shape's positions and normals to its vertex-buffer handler.
    static void HandOverStreams(Shape& geometry);
    // The back-side material of the pattern the shape renders when it is
    // drawn two-sided (cloth render mode 1, a back material other than the
    // front one); null otherwise.
    static Material* BackSideMaterial(MatShape& shape);
};

// The program's render-shape drawing, installed once at start-up.
void InstallMatShapeDrawing();

} // namespace Quilvane
