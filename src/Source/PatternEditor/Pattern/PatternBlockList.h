#pragma once

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"

namespace Quilvane {

class Shape2D;

// A vector of pattern blocks: the design's blocks, the document's block
// pool, or a temporary set of blocks handed to the design's operations.
class PatternBlockList : public TransformerVector<PatternBlock*> {
public:
    explicit PatternBlockList(bool ownsItems = false) : TransformerVector<PatternBlock*>(ownsItems) {}
    PatternBlockList(const PatternBlockList&) = default;
    PatternBlockList& operator=(const PatternBlockList&) = default;
    ~PatternBlockList() override = default;

    bool Contains(const Shape2D* block) const { return IndexOf(block) >= 0; }
    // The position of the block, −1 when it is not listed.
    int IndexOf(const Shape2D* block) const;
};

} // namespace Quilvane
