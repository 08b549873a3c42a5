/*
 * Undoes and redoes a change of patterns together with what hangs on them: cloth items, fabrics,
 * line states, shape snapshots, symmetry pairs, hierarchy and selection. Undo and Redo first
 * restore their side's hierarchy and then run one Exchange, which trades the held state for the
 * document's. Since each exchange leaves the other side in the record, the calls must alternate.
 * On destruction the record gives up what it holds, and for added and removed items the ownership
 * tests decide whether attached items are deleted too.
 */
#include "Source/PatternEditor/UnReChangePatternAndRelatedToPattern.h"

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/ParametricLine.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/UndoSelectionViews.h"

namespace Quilvane {

namespace {

const char* const kSource = "UndoFunctions";

// A pattern keeps its cloth controller only while that is the current one.
void DropStaleClothControllers(const PatternList& patterns)
{
    Controller* current = Library::GetInstance()->GetClothController();
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && pattern->GetClothController() != current)
            pattern->SetClothController(nullptr);
    }
}

// Does nothing without a main frame. The colourway list is not among these; Exchange rebuilds it
// just before the call.
void RefreshLists(MainFrameBase* frame)
{
    if (!frame)
        return;
    frame->RebuildFabricList(true);
    frame->RebuildTopStitchStyleList();
    frame->RebuildPuckeringStyleList();
    frame->RefreshButtonStyleList();
    frame->RefreshButtonHoleStyleList();
}

} // namespace

// The parts are taken by value, so their lists move into the record without a copy. The body then
// brings the swatches, colourways and lists up to date, because the change has already been made
// when the record is built.
UnReChangePatternAndRelatedToPattern::UnReChangePatternAndRelatedToPattern(Editor2D* editor, Parts parts)
    : UnReFunctionCloth(editor, parts.text)
    , shapeSnapshots(std::move(parts.shapeSnapshots))
    , hierarchyBefore(std::move(parts.hierarchyBefore))
    , hierarchyAfter(std::move(parts.hierarchyAfter))
    , selectionBefore(std::move(parts.selectionBefore))
    , selectionAfter(std::move(parts.selectionAfter))
    , exchangedItems(parts.exchangedItems)
    , addedItems(parts.addedItems)
    , removedItems(parts.removedItems)
    , exchangedFabrics(std::move(parts.exchangedFabrics))
    , addedFabrics(std::move(parts.addedFabrics))
    , lineStates(std::move(parts.lineStates))
    , pairsAfter(std::move(parts.pairsAfter))
    , pairsBefore(std::move(parts.pairsBefore))
{
    kqAssert(hierarchyBefore && hierarchyAfter, kSource, __LINE__);
    for (const std::shared_ptr<Fabric>& fabric : addedFabrics) {
        if (fabric)
            fabric->RefreshSwatches();
    }
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    // The fabric list is rebuilt only when the change added fabrics, the colourways in every case.
    if (frame && !addedFabrics.empty())
        frame->RebuildFabricList(true);
    library->RebuildColorways();
    if (frame)
        frame->RebuildColorwayList(true);
}

UnReChangePatternAndRelatedToPattern::~UnReChangePatternAndRelatedToPattern()
{
    // Whatever the document shows is the document's; only the side it does
    // not show is freed here, so that clearing the garment before or after
    // frees nothing twice. Patterns and seam groups go by their references:
    // each list gives back its own.
    exchangedItems.Clear(true);
    GiveUp(addedItems, OwnsAddedItems());
    GiveUp(removedItems, OwnsRemovedItems());
    exchangedFabrics.Clear();
    addedFabrics.Clear();
}

void UnReChangePatternAndRelatedToPattern::GiveUp(ClothItems& items, bool deleteAttached)
{
    if (deleteAttached) {
        // The attached items (trims, bastings, cut lines, tacks) have no
        // references: they go with the list, its patterns and groups stay
        // to the references below.
        ClothItems attached(items);
        // Patterns, groups and blocks leave this copy first, so DeleteAll reaches only the
        // attached items. The original list still holds its patterns and groups, whose references
        // the final Clear gives back.
        attached.GetPatterns().Clear(false);
        attached.GetSeamLinePairGroups().Base::clear();
        attached.GetPatternBlocks().Clear();
        attached.DeleteAll();
    }
    items.Clear(true);
}

void UnReChangePatternAndRelatedToPattern::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

void UnReChangePatternAndRelatedToPattern::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    if (hierarchyBefore)
        hierarchyBefore->Restore();
    Exchange(editor, true);
}

void UnReChangePatternAndRelatedToPattern::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    if (hierarchyAfter)
        hierarchyAfter->Restore();
    Exchange(editor, false);
}

// Trades the held state for the shown one. The direction matters only for the symmetry pairs, the
// controller check on the added patterns and the choice of selection; the other steps are the same
// both ways.
void UnReChangePatternAndRelatedToPattern::Exchange(Editor2D* editor, bool undo)
{
    Library* library = Library::GetInstance();
    // The added patterns are checked only on redo, which brings them back. The removed ones are
    // checked both ways.
    if (!undo)
        DropStaleClothControllers(addedItems.GetPatterns());
    DropStaleClothControllers(removedItems.GetPatterns());
    SymmetryPairVector discarded;
    // The pairs of the state after the change are handled before the items are swapped, those of
    // the state before it once items, lines and snapshots are in place. Undo unlinks the first and
    // links the second; redo does the reverse.
    if (undo)
        pairsAfter.UnlinkAll(discarded);
    else
        pairsAfter.LinkAll();

    if (ClothItems* editorItems = library->GetPatternEditorItems())
        exchangedItems.SwapWith(*editorItems);

    // A three-step swap: copy the shown list, install the held one, then keep the copy for the
    // next call.
    FabricLibrary shown;
    library->CopyFabricList(shown);
    library->SetFabricList(exchangedFabrics);
    exchangedFabrics = std::move(shown);

    ExchangeLineStates();
    for (const std::unique_ptr<UndoShapePointLine>& snapshot : shapeSnapshots)
        snapshot->SwapAll();

    if (undo)
        pairsBefore.LinkAll();
    else
        pairsBefore.UnlinkAll(discarded);

    // Comes after the swaps, so the selection is restored against the items now shown.
    RestoreSelectionInViews(editor, undo ? selectionBefore : selectionAfter);
    library->RebuildColorways();
    MainFrameBase* frame = library->GetMainFrame();
    if (frame)
        frame->RebuildColorwayList(true);
    RefreshLists(frame);
}

void UnReChangePatternAndRelatedToPattern::ExchangeLineStates()
{
    // The current state of every line is captured before any is set, so setting one line cannot
    // alter what is recorded for a later one. The new list keeps the old order.
    std::vector<ParametricLineForUndo> shown;
    shown.reserve(lineStates.size());
    for (const ParametricLineForUndo& state : lineStates)
        shown.emplace_back(state.GetParametricLine());
    for (const ParametricLineForUndo& state : lineStates) {
        ParametricLine* line = state.GetParametricLine();
        // Only the start and end lines and their ratios are restored; shape and direction are
        // passed back as the line has them now.
        if (line)
            line->Set(line->GetShape(), state.GetStartLine(), state.GetEndLine(), state.GetStartRatio(),
                      state.GetEndRatio(), line->GetDirection(), false);
    }
    lineStates = std::move(shown);
}

} // namespace Quilvane
