/*
 * Puts a set of cloth items into the garment and records the change as one undoable step.
 * AddClothItemsNamed does the work, and the adders for patterns, tack lines and trims wrap their
 * items in a set and pass it on with empty fabric and style lists. The selection and the hierarchy
 * are captured before the first insertion and again after the last, and both captures go into the
 * same record. That record joins the caller's outer group if there is one, and otherwise goes to
 * AddUndo.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <QCoreApplication>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/GarmentMeasure.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// The garment lists the addition appends without selecting their items.
bool IsSelectedOnAdd(const std::string& key)
{
    return key != "listPiping" && key != "listBinding" && key != "listButtonArbiter" && key != "listZipper";
}

// Zippers never enter through an addition.
bool IsAddedKind(const std::string& key)
{
    return key != "listZipper";
}

// Appends each non-null style to the Library's library, and to the list
// that library feeds (with a reference) when it has one.
template <class Library, class Style>
void AppendStyles(Library& target, const std::vector<Style*>& styles)
{
    for (Style* style : styles) {
        if (!style)
            continue;
        // The reference is counted for the entry in the companion list, so a style whose library
        // has no companion keeps its count unchanged.
        if (auto* companion = target.GetCompanion()) {
            companion->push_back(style);
            style->IncreaseReferCount();
        }
        target.push_back(style);
    }
}

// Null items are skipped, and a false select makes the call do nothing, so callers can pass their
// own flag straight through.
template <class T>
void SelectEach(const std::vector<T*>& items, bool select)
{
    if (!select)
        return;
    for (T* item : items)
        if (item)
            item->SelectUnlessLinkedSelected();
}

} // namespace

// The order is fixed: capture the old state, insert the items kind by kind, capture the new state,
// build the record. An insertion placed after the second capture would be absent from the record's
// hierarchy and selection. The set is not left as it came, because its list of seam line pair
// groups is replaced on the way.
void PatternEditor::AddClothItemsNamed(ClothItems& items, const FabricLibrary& fabrics,
                                       const TopStitchStylePropertyLibrary& styles,
                                       const PuckeringPropertyLibrary& puckering, const SymmetryPairVector& pairs,
                                       bool select, UnReMultipleOperations* outer, const QString& name)
{
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(this, QString());

    UnReChangePatternAndRelatedToPattern::Parts parts;
    // The old selection must be read before ClearSelection, or the record would hold an empty one.
    // The clearing does not depend on select, so the previous selection goes even when the new
    // items are not to be selected.
    library->CollectSelectedElements(parts.selectionBefore);
    library->ClearSelection();
    parts.exchangedItems.AssignFrom(*this, true);
    library->CopyFabricList(parts.exchangedFabrics);
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(this);

    // A copy: the set's list may be the editor's own.
    const std::vector<Shape2D*> patterns(items.GetPatterns().begin(), items.GetPatterns().end());
    // Collects the links that Unlink breaks in the loop below. They become pairsBefore in the
    // record, while the pairs given by the caller become pairsAfter.
    SymmetryPairVector dissolved;
    for (Shape2D* pattern : patterns) {
        if (!pattern)
            continue;
        GetPatterns().AddPattern(pattern, nullptr);
        // A linked instance keeps no symmetric twin; the record links it
        // again on undo.
        if (auto* asPattern = dynamic_cast<Pattern*>(pattern)) {
            // Both tests must hold: a pattern with a partner but no instance link keeps its
            // partner, and a linked one without a partner pattern has nothing to dissolve.
            if (dynamic_cast<Pattern*>(asPattern->GetPartner()) && asPattern->IsLinked())
                asPattern->Unlink(dissolved);
        }
        AddChild(pattern);
        if (select)
            pattern->Select();
    }
    // In the modular design every added pattern joins the block it lies in.
    if (library->GetPlayMode() == PlayModeModularDesign && !patterns.empty()) {
        // Blocks are assigned after the loop, when the patterns are already in the garment, and
        // before hierarchyAfter is taken. The three sets are outputs of the call that are not read
        // again here.
        std::set<PatternBlock*> changedBlocks;
        std::set<PatternBlock*> relatedBlocks;
        std::set<Pattern*> reassigned;
        GetPatternBlocks().ReassignPatternsToBlocks(patterns, true, changedBlocks, relatedBlocks, reassigned);
    }

    std::vector<SeamLinePairGroup*> added;
    // The loop walks a temporary copy, so it stays valid even if AddGroup changes the list it came
    // from.
    for (SeamLinePairGroup* seamGroup :
         std::vector<SeamLinePairGroup*>(items.GetSeamLinePairGroups().begin(), items.GetSeamLinePairGroups().end()))
        if (seamGroup)
            GetSeamLinePairGroups().AddGroup(seamGroup, added, true);
    SeamLinePairGroupList addedList(false);
    for (SeamLinePairGroup* seamGroup : added)
        addedList.push_back(seamGroup);
    // From here on the set names the groups reported through added, which is what addedItems picks
    // up below. The cast to the plain vector assigns the elements alone and leaves the rest of the
    // list object as it was.
    static_cast<std::vector<SeamLinePairGroup*>&>(items.GetSeamLinePairGroups()) = addedList;
    SelectEach<SeamLinePairGroup>(addedList, select);

    for (const SubLayer& layer : items.GetSubLayers())
        GetSubLayers().push_back(layer);
    SelectEach(items.GetBastings(), select);
    GetBastings().insert(GetBastings().end(), items.GetBastings().begin(), items.GetBastings().end());
    // Unlike the bastings and measures next to them, tack line pairs are not selected at this
    // point.
    for (TackLinePair* pair : items.GetTackLinePairs())
        GetTackLinePairs().push_back(pair);
    SelectEach(items.GetGarmentMeasures(), select);
    GetGarmentMeasures().insert(GetGarmentMeasures().end(), items.GetGarmentMeasures().begin(),
                                items.GetGarmentMeasures().end());
    for (PatternBlock* block : items.GetPatternBlocks().GetBlocks()) {
        // A block the garment already holds is neither added a second time nor selected.
        if (!block || GetPatternBlocks().GetBlocks().Contains(block))
            continue;
        if (select)
            block->SelectUnlessLinkedSelected();
        GetPatternBlocks().AddBlock(block, this);
    }

    for (const std::shared_ptr<Fabric>& fabric : fabrics)
        if (fabric)
            library->AddFabric(fabric, false, false);
    // The temporary vector has the exact type from which AppendStyles deduces Style, and it keeps
    // the loop apart from the library list that grows during it.
    AppendStyles(library->GetListedTopStitchStyles(),
                 std::vector<TopStitchStyleProperty*>(styles.begin(), styles.end()));
    AppendStyles(library->GetListedPuckeringStyles(),
                 std::vector<PuckeringProperty*>(puckering.begin(), puckering.end()));

    SelectEach(std::vector<CutLineShape*>(items.GetCutLineShapes().begin(), items.GetCutLineShapes().end()), select);
    GetCutLineShapes().insert(GetCutLineShapes().end(), items.GetCutLineShapes().begin(),
                              items.GetCutLineShapes().end());
    // The kinds of the higher folders (pipings, bindings, button arbiters,
    // trims …), list by list.
    for (const std::unique_ptr<ElementKindList>& kind : items.GetKindLists()) {
        if (!kind || !IsAddedKind(kind->GetKey()))
            continue;
        // With select true, the elements under listPiping are appended but stay unselected, while
        // those under a key that IsSelectedOnAdd does not name are selected one by one.
        if (select && IsSelectedOnAdd(kind->GetKey()))
            for (size_t i = 0; i < kind->GetCount(); ++i)
                if (Element* element = kind->GetElement(i))
                    element->SelectUnlessLinkedSelected();
        // A null result leaves this kind out of the garment and the loop goes on with the next
        // one.
        if (ElementKindList* own = GetOrMakeKindList(kind->GetKey()))
            own->AppendFrom(*kind, 0);
    }

    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(this);
    library->CollectSelectedElements(parts.selectionAfter);
    // This has to follow the replacement of the seam group list above, so that the record names
    // the groups that were really added.
    parts.addedItems.AppendAll(items);
    parts.addedFabrics = fabrics;
    parts.pairsAfter = pairs;
    parts.pairsBefore = dissolved;
    group->Add(std::make_unique<UnReChangePatternAndRelatedToPattern>(this, std::move(parts)));

    RefreshSelectionBox();

    // With an outer group the name goes to that group and AddUndo is not called here, so
    // registering the step is left to whoever owns the outer group.
    if (outer) {
        outer->Add(std::move(group));
        if (!name.isEmpty())
            outer->SetText(name);
        return;
    }
    if (!name.isEmpty())
        group->SetText(name);
    AddUndo(group.release());
}

void PatternEditor::AddClothItems(ClothItems& items, const FabricLibrary& fabrics,
                                  const TopStitchStylePropertyLibrary& styles,
                                  const PuckeringPropertyLibrary& puckering, const SymmetryPairVector& pairs,
                                  bool select, UnReMultipleOperations* outer)
{
    // The empty name sets no text on either group, so an outer group keeps the name it had.
    AddClothItemsNamed(items, fabrics, styles, puckering, pairs, select, outer, QString());
}

void PatternEditor::AddPatterns(const PatternList& patterns, bool select, UnReMultipleOperations* outer)
{
    // An empty list does not return early: the call still clears the selection and records a step.
    ClothItems items;
    for (Shape2D* pattern : patterns)
        items.GetPatterns().push_back(pattern);
    AddClothItems(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                  PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), select, outer);
}

void PatternEditor::AddPattern(Pattern* pattern, bool select, UnReMultipleOperations* outer)
{
    PatternList patterns(false);
    patterns.push_back(pattern);
    AddPatterns(patterns, select, outer);
}

void PatternEditor::AddTackLinePairs(const std::vector<TackLinePair*>& pairs, UnReMultipleOperations* outer)
{
    if (pairs.empty())
        return;
    ClothItems items;
    for (TackLinePair* pair : pairs) {
        if (!pair)
            continue;
        // The count rises once for each non-null entry, so a pair listed twice is counted twice
        // and added twice. AddClothItemsNamed does not raise it, so a caller that fills a set with
        // pairs directly gets no such increase.
        pair->IncreaseUseCount();
        items.GetTackLinePairs().push_back(pair);
    }
    AddClothItemsNamed(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                       PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, outer, QString());
}

void PatternEditor::AddTackLinePair(TackLinePair* pair, UnReMultipleOperations* outer)
{
    if (pair) {
        pair->GetLine(0).SelectUnlessLinkedSelected();
        pair->GetLine(1).SelectUnlessLinkedSelected();
    }
    AddTackLinePairs({pair}, outer);
}

void PatternEditor::AddTrims(const std::vector<TrimObject*>& trims, UnReMultipleOperations* outer)
{
    if (trims.empty())
        return;
    ClothItems items;
    // The list is a reference into the set, so inserting here puts the trims among the kind lists
    // that AddClothItemsNamed walks.
    std::vector<TrimObject*>& list = items.GetKindItems<TrimObject>();
    list.insert(list.end(), trims.begin(), trims.end());
    // Without an outer group this text names the new step. With one, it replaces the text of the
    // outer group.
    AddClothItemsNamed(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                       PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, outer,
                       QCoreApplication::translate("PatternEditor", "Add Trim"));
}

void PatternEditor::AddTrim(TrimObject* trim, UnReMultipleOperations* outer)
{
    AddTrims({trim}, outer);
}

} // namespace Quilvane
