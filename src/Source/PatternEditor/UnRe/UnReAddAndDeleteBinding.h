#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "Source/PatternEditor/Garment/BindingGarmentState.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Binding;

// Undo of adding or deleting whole bindings: the editor's binding list, its
// seam groups, its pattern list, the 2D tree, what hangs on the patterns
// under the bindings' lines and the selection of the state not shown are
// exchanged with the live ones, so that a deleted binding comes back at its
// former place with its strips, binding patterns and sewing groups.
//
// The bindings that exist on one side only belong to the record while the
// document does not show that side: the added ones while the record is
// undone, the deleted ones while it is done.
class UnReAddAndDeleteBinding : public UnReFunctionCloth {
public:
    // bindings: the editor's binding list before the command.
    UnReAddAndDeleteBinding(Editor2D* editor, std::unique_ptr<BindingGarmentState> state,
                            std::vector<Binding*> bindings, std::vector<Binding*> addedBindings,
                            std::vector<Binding*> removedBindings);
    ~UnReAddAndDeleteBinding() override;

    int GetUpdateLevel() const override { return 5; }
    // The pattern editor's bindings that the record added or deleted are
    // rebuilt on the cloth.
    int PostUpdate() override;
    void Print(FILE* stream) const override;

    const std::vector<Binding*>& GetAddedBindings() const { return addedBindings; }
    const std::vector<Binding*>& GetRemovedBindings() const { return removedBindings; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    std::unique_ptr<BindingGarmentState> state;
    std::vector<Binding*> bindings;
    std::vector<Binding*> addedBindings;
    std::vector<Binding*> removedBindings;
};

} // namespace Quilvane
