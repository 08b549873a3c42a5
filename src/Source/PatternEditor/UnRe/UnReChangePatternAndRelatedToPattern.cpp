#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"

#include <algorithm>
#include <set>
#include <vector>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/PatternReleaseBatch.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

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

// The mesh points, edge flags and spring indices of the pattern's lines and
// of its inner shapes' lines: they name vertices of a mesh that is rebuilt
// before the pattern comes back.
void ClearLineMeshData(Shape2D* pattern)
{
    std::vector<Shape2D*> shapes{pattern};
    pattern->CollectInnerShapes(shapes);
    for (Shape2D* shape : shapes) {
        for (Line* line : shape->GetLineList())
            line->ClearMeshPoints();
    }
}

// The style library's entries and the record's list change places; the
// library keeps its owns flag, and its listed view follows.
template <class Style>
void ExchangeStyles(ElementPointerLibrary<Style>* store, std::vector<Style*>& kept)
{
    if (store == nullptr)
        return;
    static_cast<std::vector<Style*>&>(*store).swap(kept);
}

// The styles of the state the document does not show that nothing holds any
// more (the store does not list them, no line refers to them) go with the
// record; the added ones first give back the record's reference.
template <class Style>
void ReleaseStyles(const ElementPointerLibrary<Style>* store, const std::vector<Style*>& hidden,
                   const std::vector<Style*>& added)
{
    for (Style* style : added) {
        if (style != nullptr)
            style->DecreaseReferCount();
    }
    std::vector<Style*> candidates(hidden.begin(), hidden.end());
    candidates.insert(candidates.end(), added.begin(), added.end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (Style* style : candidates) {
        const bool shown = store != nullptr && std::find(store->begin(), store->end(), style) != store->end();
        if (style != nullptr && !shown && style->GetReferCount() == 0)
            delete style;
    }
}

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

UnReChangePatternAndRelatedToPattern::UnReChangePatternAndRelatedToPattern(Editor2D* editor, Parts parts)
    : UnReFunctionCloth(editor, parts.text)
    , patternSnapshots(std::move(parts.patternSnapshots))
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
    , stylesGiven(parts.stylesGiven)
    , exchangedTopStitchStyles(std::move(parts.exchangedTopStitchStyles))
    , addedTopStitchStyles(std::move(parts.addedTopStitchStyles))
    , exchangedPuckeringStyles(std::move(parts.exchangedPuckeringStyles))
    , addedPuckeringStyles(std::move(parts.addedPuckeringStyles))
    , lineStates(std::move(parts.lineStates))
    , pairsAfter(std::move(parts.pairsAfter))
    , pairsBefore(std::move(parts.pairsBefore))
    , blockSnapshots(std::move(parts.blockSnapshots))
{
    kqAssert(hierarchyBefore && hierarchyAfter, kSource, __LINE__);
    // The command has already made the new selection: the property page and
    // the lists show it now, not only after an undo and a redo.
    if (editor && editor->GetMainFrame())
        ShowSelectionInViews(editor, selectionAfter);
    for (const std::shared_ptr<Fabric>& fabric : addedFabrics) {
        if (fabric)
            fabric->RefreshSwatches();
    }
    for (TopStitchStyleProperty* style : addedTopStitchStyles) {
        if (style != nullptr)
            style->IncreaseReferCount();
    }
    for (PuckeringProperty* style : addedPuckeringStyles) {
        if (style != nullptr)
            style->IncreaseReferCount();
    }
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    if (frame && !addedFabrics.empty())
        frame->RebuildFabricList(true);
    if (frame && !addedTopStitchStyles.empty())
        frame->RebuildTopStitchStyleList();
    if (frame && !addedPuckeringStyles.empty())
        frame->RebuildPuckeringStyleList();
    library->RebuildColorways();
    if (frame)
        frame->RebuildColorwayList(true);
}

UnReChangePatternAndRelatedToPattern::~UnReChangePatternAndRelatedToPattern()
{
    // Whatever the document shows is the document's; only the side it does
    // not show is freed here, so that clearing the garment before or after
    // frees nothing twice. The attached items go first, while the patterns
    // they hang on still exist; patterns and seam groups then go by their
    // references, each list giving back its own.
    if (OwnsAddedItems())
        DeleteAttached(addedItems);
    if (OwnsRemovedItems())
        DeleteAttached(removedItems);
    ReleaseReferences(exchangedItems);
    ReleaseReferences(addedItems);
    ReleaseReferences(removedItems);
    exchangedFabrics.Clear();
    addedFabrics.Clear();
    if (stylesGiven) {
        Library* library = Library::GetInstance();
        ReleaseStyles(library->GetTopStitchStore(), exchangedTopStitchStyles, addedTopStitchStyles);
        ReleaseStyles(library->GetPuckeringStore(), exchangedPuckeringStyles, addedPuckeringStyles);
    }
}

void UnReChangePatternAndRelatedToPattern::DeleteAttached(const ClothItems& items)
{
    // The attached items (trims, bastings, cut lines, tacks) have no
    // references; the copy's patterns, groups and blocks are left to theirs.
    ClothItems attached(items);
    attached.GetPatterns().Clear(false);
    attached.GetSeamLinePairGroups().Base::clear();
    attached.GetPatternBlocks().GetBlocks().Base::clear();
    attached.GetPatternBlocks().GetBlockConnections().Base::clear();
    attached.DeleteAll();
}

void UnReChangePatternAndRelatedToPattern::ReleaseReferences(ClothItems& items)
{
    Library* library = Library::GetInstance();
    const std::vector<Shape2D*> patterns(items.GetPatterns().begin(), items.GetPatterns().end());
    const std::vector<SeamLinePairGroup*> groups(items.GetSeamLinePairGroups().begin(),
                                                 items.GetSeamLinePairGroups().end());
    items.GetPatterns().Clear(false);
    items.GetSeamLinePairGroups().Base::clear();
    // The pattern blocks' references; nothing is deleted.
    items.Clear(true);
    // Through the Library, which frees what no longer has a reference.
    const PatternReleaseBatch batch;
    for (Shape2D* pattern : patterns)
        library->ReleasePattern(pattern);
    for (SeamLinePairGroup* group : groups)
        library->ReleaseSeamLinePairGroup(group);
}

void UnReChangePatternAndRelatedToPattern::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

int UnReChangePatternAndRelatedToPattern::PostUpdate()
{
    const auto markPatterns = [](const ClothItems& items) {
        for (Shape2D* pattern : items.GetPatterns()) {
            if (pattern)
                Shape2D::MarkForUpdate(pattern, 5, true);
        }
    };
    const auto markGroups = [](const ClothItems& items) {
        for (SeamLinePairGroup* group : items.GetSeamLinePairGroups()) {
            if (group)
                TLinePairExchange::MarkGroupShapes(*group, 5);
        }
    };
    if (const ClothItems* editorItems = Library::GetInstance()->GetPatternEditorItems())
        markPatterns(*editorItems);
    markPatterns(exchangedItems);
    for (const std::unique_ptr<UndoShapePointLine>& snapshot : shapeSnapshots) {
        if (Shape2D* shape = snapshot ? snapshot->GetShape() : nullptr)
            Shape2D::MarkForUpdate(shape, 5, true);
    }
    markGroups(addedItems);
    markGroups(removedItems);
    return GetUpdateLevel();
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

void UnReChangePatternAndRelatedToPattern::Exchange(Editor2D* editor, bool undo)
{
    Library* library = Library::GetInstance();
    if (undo) {
        for (Shape2D* pattern : addedItems.GetPatterns()) {
            if (pattern)
                ClearLineMeshData(pattern);
        }
    } else {
        DropStaleClothControllers(addedItems.GetPatterns());
    }
    DropStaleClothControllers(removedItems.GetPatterns());
    SymmetryPairVector discarded;
    if (undo)
        pairsAfter.UnlinkAll(discarded);
    else
        pairsAfter.LinkAll();

    ClothItems* editorItems = library->GetPatternEditorItems();
    if (editorItems)
        exchangedItems.SwapWith(*editorItems);
    // Fastening and unfastening are such steps: the closed flags and the
    // tacks follow the arbiters now in force.
    PatternEditor* patternEditor = library->GetPatternEditor();
    if (patternEditor &&
        (!addedItems.GetKindItems<ButtonArbiter>().empty() || !removedItems.GetKindItems<ButtonArbiter>().empty()))
        patternEditor->RefreshButtons();
    // The patterns of the state left leave their blocks; those of the state
    // entered join the blocks they lie in.
    if (patternEditor) {
        PatternBlockManager& design = patternEditor->GetPatternBlocks();
        const PatternList& leaving = undo ? addedItems.GetPatterns() : removedItems.GetPatterns();
        const PatternList& returning = undo ? removedItems.GetPatterns() : addedItems.GetPatterns();
        design.RemovePatterns(std::vector<Shape2D*>(leaving.begin(), leaving.end()));
        std::set<PatternBlock*> changedBlocks;
        std::set<PatternBlock*> relatedBlocks;
        std::set<Pattern*> reassigned;
        design.ReassignPatternsToBlocks(std::vector<Shape2D*>(returning.begin(), returning.end()), false, changedBlocks,
                                        relatedBlocks, reassigned);
    }

    FabricLibrary shown;
    library->CopyFabricList(shown);
    library->SetFabricList(exchangedFabrics);
    exchangedFabrics = std::move(shown);
    if (stylesGiven) {
        ExchangeStyles(library->GetTopStitchStore(), exchangedTopStitchStyles);
        ExchangeStyles(library->GetPuckeringStore(), exchangedPuckeringStyles);
        library->RebuildListedTopStitchStyles();
        library->RebuildListedPuckeringStyles();
    }
    // The button head and buttonhole style libraries are not exchanged: no
    // command hands them over.
    for (PatternBlockConnectionSnapshot& snapshot : blockSnapshots) {
        if (snapshot.block)
            static_cast<std::vector<SeamLinePairGroup*>&>(snapshot.block->GetPatternConnections())
                .swap(static_cast<std::vector<SeamLinePairGroup*>&>(snapshot.before));
    }

    for (const std::unique_ptr<UndoPatternAndShape>& snapshot : patternSnapshots)
        UndoPatternAndShape::SwapAll(snapshot.get());
    ExchangeLineStates();
    for (const std::unique_ptr<UndoShapePointLine>& snapshot : shapeSnapshots)
        snapshot->SwapAll();

    if (undo)
        pairsBefore.LinkAll();
    else
        pairsBefore.UnlinkAll(discarded);

    // The stitches follow the parametric lines that moved. The groups the
    // document now shows are refreshed: those of the state left come back
    // only through another exchange, which refreshes them then; the blocks'
    // own sewing follows the lines too.
    if (!lineStates.empty() && editorItems && exchangedItems.GetPatternBlocks().HasBlocks()) {
        std::vector<SeamLinePairGroupList*> lists;
        for (PatternBlock* block : exchangedItems.GetPatternBlocks().GetBlocks())
            if (block)
                lists.push_back(&block->GetPatternConnections());
        RebuildSeamLinePairsOfGroupLists(lists);
    }
    if (!lineStates.empty() && editorItems) {
        for (SeamLinePairGroup* group : editorItems->GetSeamLinePairGroups()) {
            if (group) {
                group->RefreshStitchPairs(true, true);
                group->RefreshPuckeringPairs(true, true);
            }
        }
    }

    RestoreSelectionInViews(editor, undo ? selectionBefore : selectionAfter);
    library->RebuildColorways();
    MainFrameBase* frame = library->GetMainFrame();
    if (frame)
        frame->RebuildColorwayList(true);
    RefreshLists(frame);
}

void UnReChangePatternAndRelatedToPattern::ExchangeLineStates()
{
    std::vector<ParametricLineForUndo> shown;
    shown.reserve(lineStates.size());
    for (const ParametricLineForUndo& state : lineStates)
        shown.emplace_back(state.GetParametricLine());
    for (const ParametricLineForUndo& state : lineStates)
        state.Restore();
    lineStates = std::move(shown);
}

} // namespace Quilvane
