#pragma once

#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"

namespace Quilvane {

class ButtonHead;
class ButtonHole;
class Pattern;

// The state of buttons and buttonholes before a change, as the commands that
// move, flip or re-anchor them hand it to their undo record: one anchor list
// per button, then one per buttonhole; one 3D transform per button; one 2D
// matrix per buttonhole (at most); the patterns whose print lists change,
// each with a copy of its list.
struct ButtonItemCapture {
    std::vector<ButtonHead*> buttons;
    std::vector<ButtonHole*> buttonHoles;
    std::vector<std::vector<ButtonSewingArea>> anchorLists;
    std::vector<mat4> buttonTransforms;
    std::vector<mat3> holeTransforms;
    std::vector<Pattern*> patterns;
    std::vector<std::vector<PrintTexture*>> printLists;

    bool Empty() const { return buttons.empty() && buttonHoles.empty(); }
};

} // namespace Quilvane
