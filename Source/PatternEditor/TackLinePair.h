#pragma once

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A pair of tacked lines. Several garment containers may share one (undo
// snapshots); its own use count tells the last holder to delete it.
class TackLinePair : public Element {
public:
    TackLinePair() = default;
    ~TackLinePair() override = default;

    unsigned int GetUseCount() const { return uiUseCount; }
    void IncreaseUseCount() { ++uiUseCount; }
    // Never below 0.
    void DecreaseUseCount()
    {
        if (uiUseCount > 0)
            --uiUseCount;
    }

private:
    unsigned int uiUseCount = 1;
};

} // namespace Quilvane
