#pragma once

#include <vector>

#include "Source/Cloth/UnReAttachPins.h"

namespace Quilvane {

class Pattern;
class Pin;

// Pins let go of the avatar: the inverse of gluing them. Their vertices
// stay where they are; undo glues the pins again on the triangles they
// keep, redo lets them go.
class UnReDetachPins : public UnReAttachPins {
public:
    // patterns and pins run in parallel, one entry per pin; the pins are
    // free already.
    UnReDetachPins(Editor2D* editor, const std::vector<Pattern*>& patterns, const std::vector<Pin*>& pins);
};

} // namespace Quilvane
