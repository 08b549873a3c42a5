#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

#include <algorithm>

namespace Quilvane {

UnReMultipleOperations::UnReMultipleOperations(Editor2D* editor, const QString& text)
    : UnReFunction(editor, UnReKindComposite, text)
{
}

UnReMultipleOperations::~UnReMultipleOperations()
{
    // Last first, the reverse of the order in which the changes were made.
    while (!children.empty())
        children.pop_back();
}

void UnReMultipleOperations::Add(std::unique_ptr<UnReFunction> record)
{
    if (!record)
        return;
    if (record->IsSynchronized())
        SetSynchronized(true);
    children.push_back(std::move(record));
}

int UnReMultipleOperations::CountRecords() const
{
    int count = Count();
    for (const auto& child : children) {
        if (const auto* group = dynamic_cast<const UnReMultipleOperations*>(child.get()))
            count += group->CountRecords();
    }
    return count;
}

const UnReFunction* UnReMultipleOperations::GetChild(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return children[static_cast<size_t>(index)].get();
}

void UnReMultipleOperations::RemoveChildren(bool avatarSide)
{
    // Last first, as the records were made.
    for (auto it = children.end(); it != children.begin();) {
        --it;
        bool remove = false;
        if ((*it)->GetKind() == UnReKindComposite) {
            if (auto* group = dynamic_cast<UnReMultipleOperations*>(it->get())) {
                group->RemoveChildren(avatarSide);
                remove = group->CountRecords() == 0;
            }
        } else {
            remove = ((*it)->GetKind() == UnReKindAvatar) == avatarSide;
        }
        if (remove)
            it = children.erase(it);
    }
}

void UnReMultipleOperations::UndoChange(Editor2D* editor)
{
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->Undo(editor);
}

void UnReMultipleOperations::RedoChange(Editor2D* editor)
{
    for (auto& child : children)
        child->Redo(editor);
}

int UnReMultipleOperations::GetUpdateLevel() const
{
    int level = 0;
    for (const auto& child : children)
        level = std::max(level, child->GetUpdateLevel());
    return level;
}

int UnReMultipleOperations::PostUpdate()
{
    for (auto& child : children)
        child->PostUpdate();
    return GetUpdateLevel();
}

} // namespace Quilvane
