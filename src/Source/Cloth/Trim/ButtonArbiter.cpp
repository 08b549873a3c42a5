/*
 * Ties one button to one buttonhole and rebuilds that tie from saved records. Both ends are kept
 * as element IDs and looked up in the registry at each use, so the methods work on what GetHead
 * and GetHole return at that moment and must expect null. SetPair records the IDs and the anchor
 * patterns, and Fasten then turns a placed pair into tacks. Both loading routes turn list
 * positions into a head and a hole and meet in PairLoaded, which closes and fastens just a styled
 * pair. Saving runs the other way, from IDs to positions.
 */
#include "Source/Cloth/Trim/ButtonArbiter.h"

#include <algorithm>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ParametricPointPair.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/ButtonArbiter";

// The search compares addresses after converting each T* to Element, so T must be a complete type
// here. With an item held at positions 2 and 5 the answer is 2.
template <class T>
uint32_t FirstIndexOf(const std::vector<T*>& list, const Element* item)
{
    if (!item)
        return ButtonArbiter::kAbsentIndex;
    const auto at = std::find(list.begin(), list.end(), item);
    return at == list.end() ? ButtonArbiter::kAbsentIndex : static_cast<uint32_t>(at - list.begin());
}

} // namespace

ButtonArbiter::ButtonArbiter() = default;

ButtonArbiter::ButtonArbiter(ButtonHead* head, ButtonHole* hole)
{
    SetPair(head, hole);
    if (head)
        head->SetClosed(true);
    if (hole)
        hole->SetClosed(true);
    Fasten();
}

// A constructor cannot hand back LoadLegacy's answer. After a stream that ends early both IDs are
// still 0, so HasStyledPair is false and tells the caller that nothing was paired.
ButtonArbiter::ButtonArbiter(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes)
{
    LoadLegacy(file, heads, holes);
}

ButtonArbiter::~ButtonArbiter()
{
    DeleteTacks();
}

void ButtonArbiter::SetPair(ButtonHead* head, ButtonHole* hole)
{
    headID = head ? head->GetID() : 0u;
    holeID = hole ? hole->GetID() : 0u;
    // The old anchors go first; otherwise a second SetPair would add the new patterns to those of
    // the former pair.
    ClearAnchorPatterns();
    AddAnchorPattern(head);
    const ParametricPoint* anchor = hole ? hole->GetParametricPoint() : nullptr;
    if (anchor)
        AddAnchorPattern(dynamic_cast<const Element*>(anchor->GetPattern()));
}

ButtonHead* ButtonArbiter::GetHead() const
{
    return headID == 0 ? nullptr : dynamic_cast<ButtonHead*>(UIDElement::GetInstance()->Find(headID));
}

ButtonHole* ButtonArbiter::GetHole() const
{
    return holeID == 0 ? nullptr : dynamic_cast<ButtonHole*>(UIDElement::GetInstance()->Find(holeID));
}

void ButtonArbiter::Fasten()
{
    ButtonHole* hole = GetHole();
    kqAssert(hole != nullptr, kSource, __LINE__);
    // Deleted before the checks below, so a pair that can no longer be tied ends with no tacks
    // instead of keeping those of its former place.
    DeleteTacks();
    ButtonHead* head = GetHead();
    if (!head || !hole || !head->IsAnchoredOnLine() || !hole->IsAnchoredOnLine())
        return;
    const ParametricPoint& bindPoint = hole->GetBindPoint();
    const ParametricPoint& layerBindPoint = hole->GetLayerBindPoint();
    if (!bindPoint.IsValid() || !layerBindPoint.IsValid())
        return;
    // Length 0 asks for the two points to meet. Area 0 can be read because ButtonBase's
    // IsAnchoredOnLine demands a non-empty area list.
    tacks.push_back(std::make_unique<Tack>(head->GetSewingAreas()[0].center, layerBindPoint, 0.0f));
    // A glued button rides on the cloth: only a free one is held at the
    // hole by its own model.
    if (!head->IsGlued())
        tacks.push_back(std::make_unique<Tack>(head->GetModelPoint(0), bindPoint, 0.0f));
    head->RebuildTacks();
}

void ButtonArbiter::DeleteTacks()
{
    tacks.clear();
}

void ButtonArbiter::RelocateTackPoints()
{
    for (const std::unique_ptr<Tack>& tack : tacks) {
        // Only the first pair is handled, and a tack without pairs is passed over because front()
        // on an empty list is undefined.
        if (!tack || tack->GetPairs().empty())
            continue;
        ParametricPointPair& pair = tack->GetPairs().front();
        pair.mapParamPoint0.Relocate();
        pair.mapParamPoint1.Relocate();
    }
}

bool ButtonArbiter::IsReadyForSimulation() const
{
    if (!Library::GetInstance()->GetClothController())
        return false;
    const ButtonHead* head = GetHead();
    if (!head || !head->IsAnchoredOnLine())
        return false;
    const ButtonHole* hole = GetHole();
    return hole && hole->IsAnchoredOnLine() && head->IsReadyForSimulation() && hole->IsReadyForSimulation();
}

uint32_t ButtonArbiter::GetHeadIndex(const std::vector<Pattern*>& savedHeads) const
{
    return FirstIndexOf(savedHeads, GetHead());
}

uint32_t ButtonArbiter::GetHoleIndex(const std::vector<PrintTexture*>& savedHoles) const
{
    return FirstIndexOf(savedHoles, GetHole());
}

bool ButtonArbiter::Save(KqVariantMap& map, const std::vector<Pattern*>& savedHeads,
                         const std::vector<PrintTexture*>& savedHoles) const
{
    const uint32_t head = GetHeadIndex(savedHeads);
    const uint32_t hole = GetHoleIndex(savedHoles);
    // Both positions are looked up before the first insert, so a refused record leaves no
    // half-written pair in the map.
    if (head == kAbsentIndex || hole == kAbsentIndex)
        return false;
    KqVariantMapInsert(map, "uiButtonHeadIndex", KqVariantFromUInt(head));
    KqVariantMapInsert(map, "uiButtonHoleIndex", KqVariantFromUInt(hole));
    return true;
}

bool ButtonArbiter::Load(const KqVariantMap& map, const std::vector<Pattern*>& heads,
                         const std::vector<PrintTexture*>& holes)
{
    // A missing position is no position: read as 0 it would fasten the
    // first button of the read.
    unsigned int headIndex = 0;
    unsigned int holeIndex = 0;
    if (!KqVariantMapGetUInt(map, "uiButtonHeadIndex", headIndex) ||
        !KqVariantMapGetUInt(map, "uiButtonHoleIndex", holeIndex))
        return false;
    // Checked here although PairLoaded looks both ends up again: PairLoaded overwrites the current
    // pair at once, while a refused record must leave it alone.
    ButtonHead* head = headIndex < heads.size() ? dynamic_cast<ButtonHead*>(heads[headIndex]) : nullptr;
    ButtonHole* hole = holeIndex < holes.size() ? dynamic_cast<ButtonHole*>(holes[holeIndex]) : nullptr;
    if (!head || !hole)
        return false;
    PairLoaded(headIndex, holeIndex, heads, holes);
    return true;
}

void ButtonArbiter::PairLoaded(uint32_t headIndex, uint32_t holeIndex, const std::vector<Pattern*>& heads,
                               const std::vector<PrintTexture*>& holes)
{
    ButtonHead* head = headIndex < heads.size() ? dynamic_cast<ButtonHead*>(heads[headIndex]) : nullptr;
    ButtonHole* hole = holeIndex < holes.size() ? dynamic_cast<ButtonHole*>(holes[holeIndex]) : nullptr;
    SetPair(head, hole);
    // A pair the read will drop leaves its ends as they are.
    if (!HasStyledPair())
        return;
    head->SetClosed(true);
    hole->SetClosed(true);
    Fasten();
}

bool ButtonArbiter::LoadLegacy(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes)
{
    uint32_t headIndex = 0;
    uint32_t holeIndex = 0;
    // Both numbers are read before anything is paired, the head's position first. Positions are
    // not range checked here; PairLoaded turns a bad one into an unset end.
    if (!ReadStreamUInt32(file, headIndex) || !ReadStreamUInt32(file, holeIndex))
        return false;
    PairLoaded(headIndex, holeIndex, heads, holes);
    return true;
}

bool ButtonArbiter::HasStyledPair() const
{
    const ButtonHead* head = GetHead();
    const ButtonHole* hole = GetHole();
    return head && head->GetHeadStyle() && hole && hole->GetHoleStyle();
}

} // namespace Quilvane
