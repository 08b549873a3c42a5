#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// "Delete Fabric" of one or more fabrics of the fabric panel. A deleted
// fabric stays in the fabric list, unlisted; the record holds a reference to
// each, so that undo can list it again whatever the document dropped in the
// meantime. Undo lists every fabric with the flag it had and puts it back
// into the listed-fabric list at the place its fabric-list position gives;
// redo unlists them again. Both bring back the current fabric and the
// selection of their side. Level 0.
class UnReDeleteFabricList : public UnReFunctionCloth {
public:
    // listedBefore runs parallel to fabrics.
    UnReDeleteFabricList(Editor2D* editor, const FabricLibrary& fabrics, const std::vector<bool>& listedBefore,
                         const std::shared_ptr<Fabric>& currentBefore, const std::shared_ptr<Fabric>& currentAfter,
                         const std::vector<SelectedElement>& selectionBefore,
                         const std::vector<SelectedElement>& selectionAfter);

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const FabricLibrary& GetFabrics() const { return fabrics; }

    // Takes the fabrics out of the listed-fabric list and unlists them; the
    // other entries keep their order.
    static void Unlist(const FabricLibrary& fabrics);

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Show(const std::vector<SelectedElement>& selection, const std::shared_ptr<Fabric>& current);

    FabricLibrary fabrics;
    std::vector<bool> listedBefore;
    std::shared_ptr<Fabric> currentBefore;
    std::shared_ptr<Fabric> currentAfter;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
