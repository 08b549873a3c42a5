/*
 * Keeps pattern IDs in the order they were added and answers whether one of them belongs to a
 * given group of patterns.
 */
#include "Source/PatternEditor/Pattern/PatternAnchors.h"

#include <algorithm>

#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

void PatternAnchors::AddAnchorPattern(const Element* pattern)
{
    if (!pattern)
        return;
    const unsigned int id = pattern->GetID();
    if (std::find(anchorPatternIDs.begin(), anchorPatternIDs.end(), id) == anchorPatternIDs.end())
        anchorPatternIDs.push_back(id);
}

bool PatternAnchors::LiesOnAnyPattern(const std::vector<Shape2D*>& patterns) const
{
    // Null entries are passed over, and an empty list on either side gives false.
    return std::any_of(patterns.begin(), patterns.end(), [this](const Shape2D* pattern) {
        return pattern &&
               std::find(anchorPatternIDs.begin(), anchorPatternIDs.end(), pattern->GetID()) != anchorPatternIDs.end();
    });
}

} // namespace Quilvane
