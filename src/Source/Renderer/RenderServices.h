#pragma once

namespace Quilvane {

// Gives the record of install points (Services.h) the install functions of
// the render layer's services: the OpenGL drawing of patterns, nodes, skins,
// shapes and the garment, image textures and their binding, buffer objects
// and the context query. The program calls it before it installs the
// start-up services; calling it again changes nothing.
void RegisterRenderServiceInstalls();

} // namespace Quilvane
