#pragma once

#include "Source/Ingredient/ElementVector.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

// The seam groups of a garment; garment containers create it non-owning.
class SeamLinePairGroupList : public ElementVector<SeamLinePairGroup*> {
public:
    explicit SeamLinePairGroupList(bool ownsItems = false) : ElementVector<SeamLinePairGroup*>(ownsItems) {}
};

} // namespace Quilvane
