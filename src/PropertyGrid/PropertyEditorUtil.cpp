#include "PropertyGrid/PropertyEditorUtil.h"

#include <algorithm>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

PropertyEditorUtil::~PropertyEditorUtil() = default;

void PropertyEditorUtil::SetSelection(const std::vector<Element*>& elements)
{
    // Sorted by element ID and without duplicates or nulls, so that the
    // order is the same from run to run.
    selection.clear();
    for (Element* element : elements)
        if (element != nullptr)
            selection.push_back(element);
    std::sort(selection.begin(), selection.end(),
              [](const Element* a, const Element* b) { return a->GetID() < b->GetID(); });
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
}

void PropertyEditorUtil::SetElementType(int type)
{
    elementType = type;
}

} // namespace Quilvane
