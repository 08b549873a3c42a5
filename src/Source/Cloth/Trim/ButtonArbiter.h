#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Pattern/PatternAnchors.h"

namespace Quilvane {

class ButtonHead;
class ButtonHole;
class KqVariantMap;
class Pattern;
class PrintTexture;
class Tack;

// One button fastened through one buttonhole. While it exists both are
// closed, the button sits on the buttonhole's bind point, and the arbiter
// owns the tacks that tie the button to the buttonhole in the simulation.
// The garment container holds and deletes it; it holds its head and its
// hole by element ID, so that one deleted since reads as absent, and never
// touches them when it goes. Its anchor patterns are the button's and the
// buttonhole's.
class ButtonArbiter : public Element, public PatternAnchors {
public:
    static constexpr const char* kGarmentListKey = "listButtonArbiter";
    // The value of GetHeadIndex and GetHoleIndex for an end that was not
    // written.
    static constexpr uint32_t kAbsentIndex = 0xffffffffu;

    ButtonArbiter();
    // Fastens the head through the hole: both are closed, then Fasten.
    ButtonArbiter(ButtonHead* head, ButtonHole* hole);
    // The older garment stream's form (LoadLegacy).
    ButtonArbiter(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes);
    ~ButtonArbiter() override;

    // Pairs the head with the hole (either may be null); the anchors become
    // the head and the hole's pattern. The closed flags and the tacks stay
    // as they are.
    void SetPair(ButtonHead* head, ButtonHole* hole);
    // Null when none is set or it no longer exists.
    ButtonHead* GetHead() const;
    ButtonHole* GetHole() const;
    bool HasHead(const Element* head) const { return head && headID != 0 && head->GetID() == headID; }
    bool HasHole(const Element* hole) const { return hole && holeID != 0 && hole->GetID() == holeID; }

    // --- The tacks. ---
    // Rebuilds them: none unless the head and the hole are placed and the
    // hole's bind points are valid; then one from the head's sewing area 0
    // to the hole's layer bind point and, for a head that is not glued, one
    // from the head's first model point to the hole's bind point. The head's
    // own tacks are rebuilt after. The hole's bind points must be current.
    // Without a hole the arbiter is broken (a programming error).
    void Fasten();
    void DeleteTacks();
    // Both points of each tack's first pair find their triangles again on
    // their patterns' current meshes.
    void RelocateTackPoints();
    const std::vector<std::unique_ptr<Tack>>& GetTacks() const { return tacks; }

    // A cloth controller exists, the head and the hole are placed and both
    // are ready.
    bool IsReadyForSimulation() const;
    // The first tack in the 3D tack colour, while ready (render library,
    // Source/Cloth/Trim/GL/ButtonArbiterDraw.cpp).
    void Draw3D() const;

    // --- Record: "uiButtonHeadIndex" and "uiButtonHoleIndex", the
    // positions of the head and the hole among the buttons and buttonholes
    // a garment write wrote (heads) or a garment read brought, in their
    // order. ---
    // The first position of the head (hole) in the list; kAbsentIndex when
    // it is not there.
    uint32_t GetHeadIndex(const std::vector<Pattern*>& savedHeads) const;
    uint32_t GetHoleIndex(const std::vector<PrintTexture*>& savedHoles) const;
    // False, and the map untouched, when either end was not written: the
    // record would name another button.
    bool Save(KqVariantMap& map, const std::vector<Pattern*>& savedHeads,
              const std::vector<PrintTexture*>& savedHoles) const;
    // False, and the arbiter untouched, when a key is missing or names no
    // button (buttonhole) of the read; else both ends are paired, closed
    // and fastened.
    bool Load(const KqVariantMap& map, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes);
    // The older garment stream's record: the two positions as u32 each.
    // False when the stream ends early; positions naming nothing of the
    // read leave the arbiter unpaired (HasStyledPair is then false).
    bool LoadLegacy(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes);
    // Pairs the head and the hole at the positions; a position outside the
    // list, or one holding another kind, leaves that end unset. A styled
    // pair (HasStyledPair) is closed and fastened.
    void PairLoaded(uint32_t headIndex, uint32_t holeIndex, const std::vector<Pattern*>& heads,
                    const std::vector<PrintTexture*>& holes);
    // Both ends are set and each carries a style of its kind: the only
    // arbiters a garment read keeps.
    bool HasStyledPair() const;

private:
    uint32_t headID = 0;
    uint32_t holeID = 0;
    std::vector<std::unique_ptr<Tack>> tacks;
};

} // namespace Quilvane
