/*
 * Stores a pairing as two element IDs, 0 meaning none, and resolves them through the element
 * registry at each read. Setting a pair also rebuilds the anchor patterns.
 */
#include "Source/Cloth/Trim/ButtonArbiter.h"

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/UIDElement.h"

namespace Quilvane {

void ButtonArbiter::SetPair(ButtonHead* head, ButtonHole* hole)
{
    headID = head ? head->GetID() : 0u;
    holeID = hole ? hole->GetID() : 0u;
    // Without clearing, the anchors of the former pair would stay beside the new ones.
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

} // namespace Quilvane
