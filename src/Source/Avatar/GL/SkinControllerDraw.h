#pragma once

namespace Quilvane {

// Installs the OpenGL drawing of the skins' outlines, once at start-up.
void InstallSkinOutlineDrawing();

} // namespace Quilvane
