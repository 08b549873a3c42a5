#pragma once

namespace Quilvane {

// What the graphics card check found; nothing is supported until it ran.
struct LibraryGraphicCard {
    bool graphicCardChecked = false;
    bool shaderSupported = false;
    bool shadowSupported = false;
    bool normalMapSupported = false;
    bool vboSupported = false;
    int maxTextureSize = 0;
};

} // namespace Quilvane
