#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class ButtonHead;
class Texture;

// What a button shows in the 2D window: a cross at its main sewing area, a
// circle of its width about it, and a smaller cross at each further area.
struct ButtonMarks2D {
    vec4 mainColor{0.0f, 0.0f, 0.0f, 1.0f};
    vec4 areaColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Line pairs of the crosses: the main one, then the other areas'.
    std::vector<vec2> mainCross;
    std::vector<vec2> areaCrosses;
    // A closed line strip.
    std::vector<vec2> circle;
    float crossWidth = 1.0f;
    float circleWidth = 1.0f;
};

// The lock icon of a button in the 3D window: a textured square of 10 mm
// facing the viewer at the given corner point.
struct ButtonLockIcon {
    Texture* texture = nullptr;
    vec3 origin{0.0f, 0.0f, 0.0f};
};

// The OpenGL side of the button drawing, installed by the render layer at
// start-up; without one buttons draw nothing.
struct ButtonHeadDrawing {
    void (*drawMarks2D)(const ButtonMarks2D& marks) = nullptr;
    void (*drawLockIcon)(const ButtonLockIcon& icon) = nullptr;
};
void SetButtonHeadDrawing(const ButtonHeadDrawing* drawing);
const ButtonHeadDrawing* GetButtonHeadDrawing();

// The marks of the button for the 2D window's flag word; false when it
// shows none (not placed, buttons hidden, on another button, or the flags
// lack 0x10000).
bool BuildButtonMarks2D(const ButtonHead& button, unsigned int flags, ButtonMarks2D& out);

} // namespace Quilvane
