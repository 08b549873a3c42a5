#pragma once

#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"

namespace Quilvane {

// The document's puckering styles (the store owns them; the listed view
// borrows them and has the store as its companion).
class PuckeringPropertyLibrary : public ElementPointerLibrary<PuckeringProperty> {
public:
    PuckeringPropertyLibrary(bool ownsItems, SuperVector<PuckeringProperty*>* companion = nullptr);

    // Clears the used-by-selection flags of the companion's entries; nothing
    // without a companion.
    void UpdateUsedBySelection() override;
    // Clears the in-use flags of this library's entries.
    void UpdateUsed() override;
};

} // namespace Quilvane
