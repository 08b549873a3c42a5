#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// The undo records of the fabric list. Each holds shared references to the
// fabrics that its undo or redo can bring back. Undo and redo of the
// exchanging records are one and the same exchange of held and current state,
// so that repeating them alternates between the two states. Level 0.

// Exchanges the Library's current fabric with the held one; either may be
// empty (the first fabric set in a document has no predecessor).
void ExchangeCurrentFabric(std::shared_ptr<Fabric>& heldCurrent);
// Exchanges the Library's listed-fabric list and current fabric with the held
// ones.
void ExchangeFabricListAndCurrent(FabricLibrary& heldList, std::shared_ptr<Fabric>& heldCurrent);

// Adding or copying fabrics: exchanges the listed-fabric list and the current
// fabric. The added fabrics stay in the fabric list either way.
class UnReAddFabric : public UnReFunctionCloth {
public:
    UnReAddFabric(Editor2D* editor, const QString& text, const FabricLibrary& listedBefore,
                  const FabricLibrary& addedFabrics, const std::shared_ptr<Fabric>& currentBefore,
                  const std::vector<SelectedElement>& selectionBefore,
                  const std::vector<SelectedElement>& selectionAfter);

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(const std::vector<SelectedElement>& selection);

    FabricLibrary otherFabricList;
    FabricLibrary addedFabrics;
    std::shared_ptr<Fabric> otherCurrentFabric;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

// Choosing the default fabric: exchanges the current fabric.
class UnReSetCurrentFabric : public UnReFunctionCloth {
public:
    UnReSetCurrentFabric(Editor2D* editor, const std::shared_ptr<Fabric>& currentBefore);

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* /*editor*/) override { Exchange(); }
    void RedoChange(Editor2D* /*editor*/) override { Exchange(); }

private:
    void Exchange();

    std::shared_ptr<Fabric> otherCurrentFabric;
};

// Moving a fabric from one position of the fabric list to another.
class UnReChangeFabricOrder : public UnReFunctionCloth {
public:
    UnReChangeFabricOrder(Editor2D* editor, int fromIndex, int toIndex);

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    int fromIndex;
    int toIndex;
};

} // namespace Quilvane
