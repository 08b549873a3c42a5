#include "Source/PatternEditor/UnRe/UnReAddAndDeleteBinding.h"

#include <algorithm>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

UnReAddAndDeleteBinding::UnReAddAndDeleteBinding(Editor2D* editor, std::unique_ptr<BindingGarmentState> state,
                                                 std::vector<Binding*> bindings, std::vector<Binding*> addedBindings,
                                                 std::vector<Binding*> removedBindings)
    : UnReFunctionCloth(editor)
    , state(std::move(state))
    , bindings(std::move(bindings))
    , addedBindings(std::move(addedBindings))
    , removedBindings(std::move(removedBindings))
{
    if (this->state)
        ShowSelectionInViews(editor, this->state->GetSelectionAfter());
}

UnReAddAndDeleteBinding::~UnReAddAndDeleteBinding()
{
    // Before the state gives back its references: the bindings' strips
    // still hang on living patterns.
    for (Binding* binding : OwnsAddedItems() ? addedBindings : std::vector<Binding*>())
        delete binding;
    for (Binding* binding : OwnsRemovedItems() ? removedBindings : std::vector<Binding*>())
        delete binding;
}

int UnReAddAndDeleteBinding::PostUpdate()
{
    ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    if (garment == nullptr)
        return GetUpdateLevel();
    const auto listed = [](const std::vector<Binding*>& list, const Binding* binding) {
        return std::find(list.begin(), list.end(), binding) != list.end();
    };
    for (Binding* binding : garment->GetKindItems<Binding>()) {
        if (binding != nullptr && (listed(addedBindings, binding) || listed(removedBindings, binding)))
            binding->SetDirtyLevel(5);
    }
    return GetUpdateLevel();
}

void UnReAddAndDeleteBinding::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

void UnReAddAndDeleteBinding::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    if (state)
        state->Exchange(editor, true, &bindings, nullptr);
}

void UnReAddAndDeleteBinding::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    if (state)
        state->Exchange(editor, false, &bindings, nullptr);
}

} // namespace Quilvane
