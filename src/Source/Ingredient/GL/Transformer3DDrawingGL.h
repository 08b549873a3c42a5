#pragma once

#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

// The OpenGL side of the nodes' drawing walks.
class Transformer3DDrawingGL : public Transformer3DDrawing {
public:
    void PushWorldMatrix(const Transformer3D& node) override;
    void PopWorldMatrix() override;
    void DrawMarker(const Transformer3D& node, const std::optional<vec4>& color,
                    QOpenGLShaderProgram* program) override;
};

// The program's node drawing, installed once at start-up.
void InstallTransformer3DDrawing();

} // namespace Quilvane
