#pragma once

#include <vector>

namespace Quilvane {

class ButtonHead;
class ButtonHole;
class Pattern;

// Button heads, buttonholes and their pieces as the button code and the
// garment record reader and writer see them. The lists own nothing: the
// elements belong to the pattern editor's garment.
struct ButtonPieces {
    std::vector<ButtonHead*> buttonHeads;
    std::vector<ButtonHole*> buttonHoles;
    std::vector<Pattern*> buttonHeadPieces;
    std::vector<Pattern*> buttonHolePieces;

    void Clear()
    {
        buttonHeads.clear();
        buttonHoles.clear();
        buttonHeadPieces.clear();
        buttonHolePieces.clear();
    }
};

} // namespace Quilvane
