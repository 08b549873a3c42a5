#include "Source/Ingredient/SelectedElement.h"

#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/UIDElement.h"

namespace Quilvane {

SelectedElement::SelectedElement(const Element* source)
    : element(const_cast<Element*>(source))
    , uiElementID(source ? source->GetID() : 0)
{
}

SelectedElement::SelectedElement(const Element* source, std::vector<int32_t> subItems) : SelectedElement(source)
{
    arrSubItem = std::move(subItems);
}

void SelectedElement::Restore() const
{
    if (Element* registered = GetElement())
        registered->SelectFromRecord(*this);
}

Element* SelectedElement::GetElement() const
{
    if (!element)
        return nullptr;
    Element* registered = UIDElement::GetInstance()->Find(uiElementID);
    return registered == element ? element : nullptr;
}

} // namespace Quilvane
