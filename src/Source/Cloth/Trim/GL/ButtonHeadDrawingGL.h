#pragma once

namespace Quilvane {

// Installs the OpenGL drawing of buttons (their 2D marks and 3D lock icons).
void InstallButtonHeadDrawing();

} // namespace Quilvane
