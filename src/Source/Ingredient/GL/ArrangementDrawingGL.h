#pragma once

namespace Quilvane {

class Arrangement;

// The OpenGL drawing of the avatar's arrangement points, in the 3D window's
// frame while they are shown.
class ArrangementDrawingGL {
public:
    // A disc of the radius (mm) just off the volume the point names, in the
    // colour of its state (selected, twin selected, under the mouse), ringed
    // when the point has a twin; nothing when it is hidden or names no
    // volume.
    static void Draw(const Arrangement& point, float radius);
    // Every point of the document with the arrangement point radius.
    static void DrawAll();
};

} // namespace Quilvane
