#include "Source/Cloth/Trim/ButtonArbiter.h"

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void ButtonArbiter::SetPair(ButtonHead* head, ButtonHole* hole)
{
    headID = head ? head->GetID() : 0u;
    holeID = hole ? hole->GetID() : 0u;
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

ButtonArbiter::ButtonArbiter(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes)
{
    LoadLegacy(file, heads, holes);
}

void ButtonArbiter::PairLoaded(uint32_t headIndex, uint32_t holeIndex, const std::vector<Pattern*>& heads,
                               const std::vector<PrintTexture*>& holes)
{
    ButtonHead* head = headIndex < heads.size() ? dynamic_cast<ButtonHead*>(heads[headIndex]) : nullptr;
    ButtonHole* hole = holeIndex < holes.size() ? dynamic_cast<ButtonHole*>(holes[holeIndex]) : nullptr;
    SetPair(head, hole);
}

bool ButtonArbiter::LoadLegacy(FILE* file, const std::vector<Pattern*>& heads, const std::vector<PrintTexture*>& holes)
{
    uint32_t headIndex = 0;
    uint32_t holeIndex = 0;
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
