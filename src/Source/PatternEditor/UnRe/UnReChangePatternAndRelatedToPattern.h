#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/ParametricLineForUndo.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

class PuckeringProperty;
class TopStitchStyleProperty;

// Undo of the commands that replace whole parts of the garment at once (add,
// delete, divide, merge, cut or import patterns with what hangs on them).
// The record keeps the complete item lists of the state the document does
// not show and exchanges them with the pattern editor's on every undo and
// redo, with the Library's fabric list and style libraries, symmetric links, parametric line
// attachments, what hangs on the patterns (pattern snapshots), shape
// snapshots, the transformer tree and the selection.
// Elements change hands; none is copied, so they keep their identities.
//
// Ownership follows the record's done flag: the attached items that exist
// only after the command (added) are the record's while it is undone, those
// that exist only before it (removed) while it is done; the other side's are
// the document's. Patterns and seam groups are reference-counted: the
// exchanged lists hold one reference on each of their items (as the
// editor's lists do, the references travel with the lists), the added and
// removed lists one more; all go back when the record dies.
//
// The lists of shapes, dummy shapes and prints handed over for deletion with
// the record stay empty: no command hands any over.
class UnReChangePatternAndRelatedToPattern : public UnReFunctionCloth {
public:
    // What the command hands over; the deposits and snapshots become the
    // record's.
    struct Parts {
        QString text;
        // One snapshot ring per pattern family whose inner lists the
        // command changed, taken before the change.
        std::vector<std::unique_ptr<UndoPatternAndShape>> patternSnapshots;
        std::vector<std::unique_ptr<UndoShapePointLine>> shapeSnapshots;
        std::unique_ptr<HierarchyDeposit> hierarchyBefore;
        std::unique_ptr<HierarchyDeposit> hierarchyAfter;
        std::vector<SelectedElement> selectionBefore;
        std::vector<SelectedElement> selectionAfter;
        // The editor's lists before the command, holding one reference on
        // each pattern and seam group (AssignFrom with references).
        ClothItems exchangedItems;
        // Each holding one reference on its patterns and seam groups.
        ClothItems addedItems;
        ClothItems removedItems;
        // The Library's fabric list before the command, and the fabrics the
        // command added.
        FabricLibrary exchangedFabrics;
        FabricLibrary addedFabrics;
        // With stylesGiven: the Library's topstitch and puckering styles
        // before the command, and the styles it added (the record takes one
        // reference on each added style).
        bool stylesGiven = false;
        std::vector<TopStitchStyleProperty*> exchangedTopStitchStyles;
        std::vector<TopStitchStyleProperty*> addedTopStitchStyles;
        std::vector<PuckeringProperty*> exchangedPuckeringStyles;
        std::vector<PuckeringProperty*> addedPuckeringStyles;
        std::vector<ParametricLineForUndo> lineStates;
        SymmetryPairVector pairsAfter;
        SymmetryPairVector pairsBefore;
        // Blocks whose own sewing the command changed, with their lists
        // before the change.
        std::vector<PatternBlockConnectionSnapshot> blockSnapshots;
    };

    UnReChangePatternAndRelatedToPattern(Editor2D* editor, Parts parts);
    ~UnReChangePatternAndRelatedToPattern() override;

    int GetUpdateLevel() const override { return 5; }
    // At 5: the patterns of both states (the editor's and the exchanged
    // ones), the shapes of the outline snapshots and the shapes under the
    // seam groups that the command added or removed.
    int PostUpdate() override;
    void Print(FILE* stream) const override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(Editor2D* editor, bool undo);
    void ExchangeLineStates();
    // Deletes the list's attached items, which are then out of the document.
    static void DeleteAttached(const ClothItems& items);
    // The list's references on its patterns and seam groups go back.
    static void ReleaseReferences(ClothItems& items);

    std::vector<std::unique_ptr<UndoPatternAndShape>> patternSnapshots;
    std::vector<std::unique_ptr<UndoShapePointLine>> shapeSnapshots;
    std::unique_ptr<HierarchyDeposit> hierarchyBefore;
    std::unique_ptr<HierarchyDeposit> hierarchyAfter;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
    ClothItems exchangedItems;
    ClothItems addedItems;
    ClothItems removedItems;
    FabricLibrary exchangedFabrics;
    FabricLibrary addedFabrics;
    bool stylesGiven = false;
    std::vector<TopStitchStyleProperty*> exchangedTopStitchStyles;
    std::vector<TopStitchStyleProperty*> addedTopStitchStyles;
    std::vector<PuckeringProperty*> exchangedPuckeringStyles;
    std::vector<PuckeringProperty*> addedPuckeringStyles;
    std::vector<ParametricLineForUndo> lineStates;
    SymmetryPairVector pairsAfter;
    SymmetryPairVector pairsBefore;
    std::vector<PatternBlockConnectionSnapshot> blockSnapshots;
};

} // namespace Quilvane
