#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class FabricShape2D;

// Giving the selected patterns a new fabric. Undo and redo are one exchange
// of the listed-fabric list and the current fabric; undo gives each changed
// pattern the fabric at its index before, redo the one at its index after.
// The new fabric stays in the fabric list either way. Patterns are named by
// ID; one that no longer exists is skipped. Level 0.
class UnReAssignToNewFabric : public UnReFunctionCloth {
public:
    // The three lists run in parallel: a pattern and its fabric indices
    // (positions in the Library's fabric list) before and after.
    UnReAssignToNewFabric(Editor2D* editor, const FabricLibrary& listedBefore, const std::shared_ptr<Fabric>& newFabric,
                          const std::shared_ptr<Fabric>& currentBefore, const std::vector<int>& indicesBefore,
                          const std::vector<int>& indicesAfter, const std::vector<FabricShape2D*>& patterns,
                          const std::vector<SelectedElement>& selectionBefore,
                          const std::vector<SelectedElement>& selectionAfter);

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(const std::vector<int>& indices, const std::vector<SelectedElement>& selection);

    FabricLibrary otherFabricList;
    // Kept so that the fabric outlives a purge while the step can bring it back.
    std::shared_ptr<Fabric> newFabric;
    std::shared_ptr<Fabric> otherCurrentFabric;
    std::vector<int> indicesBefore;
    std::vector<int> indicesAfter;
    std::vector<SelectedElement> patterns;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
