/*
 * Undoes and redoes a change of an avatar's measures or tapes by exchanging the held list with the
 * avatar's. Both directions run the same exchange and differ only in the selection restored
 * afterwards.
 */
#include "Source/PatternEditor/UnReChangeMeasure.h"

#include <algorithm>

#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/UIDElement.h"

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
    // The root is looked up afresh each time. If the ID finds nothing, or something that is not an
    // AvatarRoot, the held list and the selection both stay as they are.
    auto* root = dynamic_cast<AvatarRoot*>(UIDElement::GetInstance()->Find(rootID));
    if (root == nullptr)
        return;
    if (tapes)
        root->ExchangeAvatarTapes(held);
    else
        root->ExchangeMeasures(held);
    RestoreSelection(selection);
}

} // namespace Quilvane
