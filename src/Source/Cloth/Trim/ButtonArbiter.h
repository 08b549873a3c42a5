#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Pattern/PatternAnchors.h"

namespace Quilvane {

class ButtonHead;
class ButtonHole;
class Pattern;
class PrintTexture;

// Keeps the buttons and buttonholes of a garment paired; the garment container holds and deletes it.
// Its anchor patterns are the button's and the buttonhole's. It holds its head and its hole by element ID,
// so that one deleted since reads as absent.
class ButtonArbiter : public Element, public PatternAnchors {
public:
    static constexpr const char* kGarmentListKey = "listButtonArbiter";

    ButtonArbiter() = default;
    // The older garment stream's form (LoadLegacy).
    ButtonArbiter(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes);
    ~ButtonArbiter() override = default;

    // Pairs the head with the hole (either may be null); the anchors become
    // the head and the hole's pattern.
    void SetPair(ButtonHead* head, ButtonHole* hole);
    // Null when none is set or it no longer exists.
    ButtonHead* GetHead() const;
    ButtonHole* GetHole() const;
    // Pairs the head and the hole at the positions among those a garment
    // read brought (in the order they were read); a position outside the
    // list, or one holding another kind, leaves that end unset.
    void PairLoaded(uint32_t headIndex, uint32_t holeIndex, const std::vector<Pattern*>& heads,
                    const std::vector<PrintTexture*>& holes);
    // The older garment stream's record: the two positions as u32 each,
    // paired as PairLoaded pairs them. False when the stream ends early.
    bool LoadLegacy(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes);
    // Both ends are set and each carries a style of its kind: the only
    // arbiters a garment read keeps.
    bool HasStyledPair() const;
    bool HasHead(const Element* head) const { return head && headID != 0 && head->GetID() == headID; }

private:
    uint32_t headID = 0;
    uint32_t holeID = 0;
};

} // namespace Quilvane
