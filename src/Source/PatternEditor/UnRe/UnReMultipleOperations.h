#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// A group of undo records that forms one step: undone from the last child to
// the first, redone from the first to the last. It owns its children.
class UnReMultipleOperations : public UnReFunction {
public:
    UnReMultipleOperations(Editor2D* editor, const QString& text);
    ~UnReMultipleOperations() override;

    // Appends the record; a synchronised child marks the group synchronised.
    // A null record is ignored.
    void Add(std::unique_ptr<UnReFunction> record);
    // The number of direct children; the caller keeps a group only when it
    // holds at least one.
    int Count() const { return static_cast<int>(children.size()); }
    // Direct children plus the records of nested groups.
    int CountRecords() const;
    const UnReFunction* GetChild(int index) const;
    // Destroys the children of one side when that part of the document is
    // replaced: with avatarSide false every child but the avatar-side ones
    // (clearing the garment), with it true the avatar-side ones (removing
    // the avatars). Nested groups lose theirs in turn and go once empty; the
    // kept children keep their order.
    void RemoveChildren(bool avatarSide);

    // The highest level of the children; 0 without children.
    int GetUpdateLevel() const override;
    // Runs every child's after-change work in order, then returns the level.
    int PostUpdate() override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    std::vector<std::unique_ptr<UnReFunction>> children;
};

} // namespace Quilvane
