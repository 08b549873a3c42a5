#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class Element;
class Shape2D;

// The patterns a garment item is placed on, kept by element ID: the item
// never reaches its patterns through them, it only tells whether it hangs
// on one of a set that leaves the garment (and a freed pattern's address
// taken by a new one cannot pass for it).
class PatternAnchors {
public:
    // A null pattern and one already listed are not added.
    void AddAnchorPattern(const Element* pattern);
    void ClearAnchorPatterns() { anchorPatternIDs.clear(); }
    const std::vector<unsigned int>& GetAnchorPatternIDs() const { return anchorPatternIDs; }
    bool LiesOnAnyPattern(const std::vector<Shape2D*>& patterns) const;

private:
    std::vector<unsigned int> anchorPatternIDs;
};

} // namespace Quilvane
