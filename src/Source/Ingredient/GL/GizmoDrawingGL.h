#pragma once

#include "Source/Ingredient/Transform/Gizmo.h"

namespace Quilvane {

// The OpenGL side of the gizmo: its primitives in immediate mode over an
// orthographic projection of the camera's viewport in pixels.
class GizmoDrawingGL : public GizmoDrawing {
public:
    void Draw(const Camera& camera, const std::vector<GizmoPrimitive>& primitives) override;
};

// The program's gizmo drawing, installed once at start-up.
void InstallGizmoDrawing();

} // namespace Quilvane
