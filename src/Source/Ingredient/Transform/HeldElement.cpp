#include "Source/Ingredient/Transform/HeldElement.h"

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

HeldElement::~HeldElement()
{
    Set(nullptr);
}

Element* HeldElement::Get() const
{
    if (element == nullptr)
        return nullptr;
    // IDs are never handed out twice, so a registered ID still names the
    // element the count was taken on.
    return UIDElement::GetInstance()->Find(id) == element ? element : nullptr;
}

void HeldElement::Set(Element* newElement)
{
    Element* old = Get();
    if (newElement == old && newElement != nullptr)
        return;
    if (newElement != nullptr)
        newElement->IncreaseReferCount();
    if (old != nullptr)
        old->DecreaseReferCount();
    element = newElement;
    id = newElement != nullptr ? newElement->GetID() : 0;
}

} // namespace Quilvane
