/*
 * Reduces an element to one number that says what part of it is selected, and finds the first list
 * entry with a given number.
 */
#include "Quilvanix.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

using namespace Quilvane;

int Quilvanix::GetSelectionKind(const Element* element)
{
    if (element == nullptr)
        return 0;
    const int type = element->GetType();
    // Other element types answer with their own type, selected or not.
    if (type != ELEMENT_2D_PATTERN && type != ELEMENT_2D_SHAPE)
        return type;
    const auto* shape = dynamic_cast<const Shape2D*>(element);
    if (shape == nullptr || !shape->IsSelected())
        return 0;
    // The widest selection wins: a selected line hides a selected point.
    if (shape->IsWhollySelected(true))
        return ELEMENT_2D_PATTERN;
    if (shape->HasSelectedLine())
        return ELEMENT_2D_LINE;
    if (shape->HasSelectedPoint())
        return ELEMENT_2D_POINT;
    return ELEMENT_2D_SHAPE;
}

Element* Quilvanix::FindFirstOfSelectionKind(int kind, const std::vector<Element*>& elements)
{
    for (Element* element : elements) {
        if (GetSelectionKind(element) == kind)
            return element;
    }
    return nullptr;
}
