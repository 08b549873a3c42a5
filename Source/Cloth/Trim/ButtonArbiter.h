#pragma once

#include <cstdint>

#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/PatternAnchors.h"

namespace Quilvane {

class ButtonHead;
class ButtonHole;

// Keeps the buttons and buttonholes of a garment paired; the garment container holds and deletes it.
// Its anchor patterns are the button's and the buttonhole's. It holds its head and its hole by element ID,
// so that one deleted since reads as absent.
class ButtonArbiter : public Element, public PatternAnchors {
public:
    static constexpr const char* kGarmentListKey = "listButtonArbiter";

    ButtonArbiter() = default;
    ~ButtonArbiter() override = default;

    // Pairs the head with the hole (either may be null); the anchors become
    // the head and the hole's pattern.
    void SetPair(ButtonHead* head, ButtonHole* hole);
    // Null when none is set or it no longer exists.
    ButtonHead* GetHead() const;
    ButtonHole* GetHole() const;
    bool HasHead(const Element* head) const { return head && headID != 0 && head->GetID() == headID; }

private:
    uint32_t headID = 0;
    uint32_t holeID = 0;
};

} // namespace Quilvane
