/*
 * Reassigns the styles of button heads or buttonholes by ID. Undo gives each button its own
 * earlier style, while redo gives all of them the single later one. Both go through Assign, then
 * restore that side's selection and refresh the views. The ID lists are not altered by this, so
 * each direction sets a fixed state rather than exchanging one.
 */
#include "Source/PatternEditor/UnRe/UnReChangeStyle.h"

#include <algorithm>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

namespace Quilvane {

UnReChangeStyle::UnReChangeStyle(Editor2D* editor, const QString& text, int code,
                                 const std::vector<ButtonStyleBase*>& stylesBefore,
                                 const std::vector<Element*>& buttons, ButtonStyleBase* styleAfter,
                                 const std::vector<SelectedElement>& selectionBefore,
                                 const std::vector<SelectedElement>& selectionAfter)
    : UnReFunctionCloth(editor, text)
    , code(code)
    , styleIdAfter(styleAfter != nullptr ? styleAfter->GetID() : 0)
    , selectionBefore(selectionBefore)
    , selectionAfter(selectionAfter)
{
    // The shorter list decides: three styles and two buttons make two entries, and the third style
    // is ignored.
    const size_t count = std::min(stylesBefore.size(), buttons.size());
    for (size_t i = 0; i < count; ++i) {
        // A null button or style is recorded as ID 0, which keeps the two ID lists equally long.
        buttonIds.push_back(buttons[i] != nullptr ? buttons[i]->GetID() : 0);
        styleIdsBefore.push_back(stylesBefore[i] != nullptr ? stylesBefore[i]->GetID() : 0);
    }
}

UnReChangeStyle::~UnReChangeStyle() = default;

void UnReChangeStyle::UndoChange(Editor2D* /*editor*/)
{
    for (size_t i = 0; i < buttonIds.size(); ++i)
        Assign(i, styleIdsBefore[i]);
    RestoreSelection(selectionBefore);
    Refresh();
}

void UnReChangeStyle::RedoChange(Editor2D* /*editor*/)
{
    for (size_t i = 0; i < buttonIds.size(); ++i)
        Assign(i, styleIdAfter);
    RestoreSelection(selectionAfter);
    Refresh();
}

void UnReChangeStyle::Assign(size_t index, uint32_t styleId)
{
    const UIDElement* ids = UIDElement::GetInstance();
    Element* style = styleId != 0 ? ids->Find(styleId) : nullptr;
    // ID 0 means there was no style, and null goes on to the setter. A nonzero ID that finds
    // nothing ends the call instead, so a vanished style is not mistaken for none.
    if (styleId != 0 && style == nullptr)
        return;
    Element* button = ids->Find(buttonIds[index]);
    // The code selects the kind of button expected; an element of another kind fails the cast and
    // is left alone.
    if (code == kButtonHeadStyleType) {
        if (auto* head = dynamic_cast<ButtonHead*>(button))
            head->SetHeadStyle(dynamic_cast<ButtonHeadStyle*>(style));
    } else if (code == kButtonHoleStyleType) {
        if (auto* hole = dynamic_cast<ButtonHole*>(button))
            hole->SetHoleStyle(dynamic_cast<ButtonHoleStyle*>(style));
    }
}

void UnReChangeStyle::Refresh()
{
    Library* library = Library::GetInstance();
    library->RedrawViews();
    // The frame may be absent, in which case just the views are redrawn.
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->RefreshPropertyEditor();
}

} // namespace Quilvane
