#include "Source/PatternEditor/UnRe/UnReToggleElements.h"

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

UnReToggleElements::UnReToggleElements(Editor2D* editor, const QString& text,
                                       const std::vector<const Element*>& elements)
    : UnReFunctionCloth(editor, text)
{
    for (const Element* element : elements)
        elementIds.push_back(element != nullptr ? element->GetID() : 0);
}

void UnReToggleElements::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    ToggleAll();
}

void UnReToggleElements::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    ToggleAll();
}

void UnReToggleElements::ToggleAll() const
{
    for (Element* element : FindElements())
        ToggleElement(element);
}

std::vector<Element*> UnReToggleElements::FindElements() const
{
    std::vector<Element*> found;
    for (uint32_t id : elementIds) {
        if (Element* element = UIDElement::GetInstance()->Find(id))
            found.push_back(element);
    }
    return found;
}

} // namespace Quilvane
