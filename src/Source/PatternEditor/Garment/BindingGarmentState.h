#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"

namespace Quilvane {

class Binding;
class ClothItems;
class Editor2D;

// What the binding records exchange with the garment: the 2D tree before and
// after the command, the selection before and after, the pattern list and
// the seam-group list of the state the document does not show (each list
// holding one reference on each of its items, as the editor's lists do, so
// the references travel with the lists), and one snapshot ring per pattern
// family that carries a binding line.
class BindingGarmentState {
public:
    // Taken by a command before it changes anything: the tree, the selection
    // and the two lists of the editor (references taken). The snapshots are
    // the command's to add; Finish takes the tree and selection after.
    explicit BindingGarmentState(Editor2D& editor);
    // Gives the lists' references back (the Library frees what no one holds)
    // and deletes the snapshots and deposits.
    ~BindingGarmentState();
    BindingGarmentState(const BindingGarmentState&) = delete;
    BindingGarmentState& operator=(const BindingGarmentState&) = delete;

    // One snapshot for the pattern unless one is there for it already.
    void AddPatternSnapshot(Pattern* pattern);
    void Finish(Editor2D& editor);

    // The exchange shared by undo and redo: the tree of that side, the
    // binding list (when given) with the editor's, the seam groups, the
    // pattern list and the pattern snapshots; then the record's own step and
    // the selection of that side.
    void Exchange(Editor2D* editor, bool undo, std::vector<Binding*>* bindings, const std::function<void()>& ownStep);

    const std::vector<SelectedElement>& GetSelectionAfter() const { return selectionAfter; }
    const PatternList& GetPatterns() const { return patterns; }
    const SeamLinePairGroupList& GetSeamGroups() const { return seamGroups; }
    const std::vector<std::unique_ptr<UndoPatternAndShape>>& GetPatternSnapshots() const { return patternSnapshots; }

private:
    std::unique_ptr<HierarchyDeposit> depositBefore;
    std::unique_ptr<HierarchyDeposit> depositAfter;
    std::vector<std::unique_ptr<UndoPatternAndShape>> patternSnapshots;
    SeamLinePairGroupList seamGroups{false};
    PatternList patterns{false};
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
