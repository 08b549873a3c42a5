#pragma once

#include <vector>

#include "Source/PatternEditor/UnRe/UnReSetParameter.h"

namespace Quilvane {

class Pattern;

// Patterns switched between triangle and quad meshes: each keeps its wish
// for quads, and undo and redo give it the other one back. Every switch
// re-meshes the patterns and builds the cloth anew, so the record asks for
// the full cloth update.
class UnReTriQuadConversion : public UnReSetParameter<Pattern, bool> {
public:
    // patterns: those whose wish changed, before: the wish each had.
    UnReTriQuadConversion(Editor2D* editor, const std::vector<Pattern*>& patterns, std::vector<bool> before);
};

} // namespace Quilvane
