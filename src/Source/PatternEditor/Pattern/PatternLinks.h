#pragma once

#include <vector>

namespace Quilvane {

class Pattern;
class Shape2D;

// The linked copies of a pattern as patterns. Both report through the
// assertions of the linked-copy walk (source "UtilityForLinkedPrimitive").

// Appends the shape itself, which must be a pattern, then every pattern of
// its instance ring.
void FindPatternInstances(Shape2D* shape, std::vector<Pattern*>& out);

// The shape's symmetric partner (with allLinks, the one partner found among
// all its instanced copies); null when it has none. A partner that is not a
// pattern is a programming error.
Pattern* GetSymmetryPattern(Shape2D* shape, bool allLinks);

// The pattern's instances, then those of its symmetric partner (when it has
// one), the pattern itself first.
void FindPatternFamily(Pattern* pattern, std::vector<Pattern*>& out);

} // namespace Quilvane
