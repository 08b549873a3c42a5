/*
 * Undoes and redoes a change to an avatar's measure or tape list by trading the record's list with
 * the avatar root's. One exchange serves both directions, and only the selection restored
 * afterwards differs. The root is looked up by ID on every step.
 */
#include "Source/PatternEditor/UnRe/UnReChangeMeasure.h"

#include <algorithm>

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReChangeMeasure::UnReChangeMeasure(Editor2D* editor, AvatarRoot* root, const QString& label,
                                     std::vector<Measure*> previous, std::vector<SelectedElement> before,
                                     std::vector<SelectedElement> after)
    : UnReChangeMeasure(editor, root, label, std::move(previous), std::move(before), std::move(after), false)
{
}

UnReChangeMeasure::UnReChangeMeasure(Editor2D* editor, AvatarRoot* root, const QString& label,
                                     std::vector<Measure*> previous, std::vector<SelectedElement> before,
                                     std::vector<SelectedElement> after, bool tapes)
    : UnReFunctionAvatar(editor, label)
    , rootID(root != nullptr ? root->GetID() : 0)
    , tapes(tapes)
    , held(std::move(previous))
    , before(std::move(before))
    , after(std::move(after))
{
}

void UnReChangeMeasure::UndoChange(Editor2D*)
{
    Exchange(before);
}

void UnReChangeMeasure::RedoChange(Editor2D*)
{
    Exchange(after);
}

void UnReChangeMeasure::Exchange(const std::vector<SelectedElement>& selection)
{
    auto* root = dynamic_cast<AvatarRoot*>(UIDElement::GetInstance()->Find(rootID));
    // Without the root neither the list nor the selection is touched.
    if (root == nullptr)
        return;
    // After the call the held list is the one just replaced, so the next step brings it back.
    if (tapes)
        root->ExchangeAvatarTapes(held);
    else
        root->ExchangeMeasures(held);
    RestoreSelection(selection);
}

} // namespace Quilvane
