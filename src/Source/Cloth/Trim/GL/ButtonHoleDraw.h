#pragma once

namespace Quilvane {

// Installs the OpenGL drawing of buttonhole tacks (SetButtonHoleDrawing).
void InstallButtonHoleDrawing();

} // namespace Quilvane
