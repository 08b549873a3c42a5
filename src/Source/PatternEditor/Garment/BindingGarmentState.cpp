/*
 * Holds the side of a binding command that the garment does not show, and trades it with the
 * garment on undo and redo. An object is built before the command runs, gets its pattern snapshots
 * and is closed with Finish; after that Exchange can be called in turn for either direction. The
 * lists are swapped, so the direction only chooses the tree and the selection.
 */
#include "Source/PatternEditor/Garment/BindingGarmentState.h"

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/PatternReleaseBatch.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

BindingGarmentState::BindingGarmentState(Editor2D& editor) : depositBefore(std::make_unique<HierarchyDeposit>(&editor))
{
    Library::GetInstance()->CollectSelectedElements(selectionBefore);
    patterns.AssignFrom(editor.GetPatterns());
    // Only the pointers are assigned through the base class; the ownership flag is copied by hand
    // next to it.
    static_cast<SeamLinePairGroupList::Base&>(seamGroups) = editor.GetSeamLinePairGroups();
    seamGroups.SetOwnsItems(editor.GetSeamLinePairGroups().OwnsItems());
    for (Shape2D* pattern : patterns) {
        if (pattern)
            pattern->IncreaseReferCount();
    }
    for (SeamLinePairGroup* group : seamGroups) {
        if (group)
            group->IncreaseReferCount();
    }
}

BindingGarmentState::~BindingGarmentState()
{
    patternSnapshots.clear();
    depositBefore.reset();
    depositAfter.reset();
    // The lists are copied and emptied first, so that a release which frees an item leaves no
    // member list pointing at it.
    const std::vector<Shape2D*> heldPatterns(patterns.begin(), patterns.end());
    const std::vector<SeamLinePairGroup*> heldGroups(seamGroups.begin(), seamGroups.end());
    patterns.Reset();
    seamGroups.SetOwnsItems(false);
    seamGroups.Base::clear();
    Library* library = Library::GetInstance();
    const PatternReleaseBatch batch;
    for (Shape2D* pattern : heldPatterns)
        library->ReleasePattern(pattern);
    for (SeamLinePairGroup* group : heldGroups)
        library->ReleaseSeamLinePairGroup(group);
}

void BindingGarmentState::AddPatternSnapshot(Pattern* pattern)
{
    if (pattern == nullptr)
        return;
    for (const std::unique_ptr<UndoPatternAndShape>& snapshot : patternSnapshots) {
        if (snapshot->GetPattern() == pattern)
            return;
    }
    patternSnapshots.push_back(std::make_unique<UndoPatternAndShape>(pattern));
}

void BindingGarmentState::Finish(Editor2D& editor)
{
    selectionAfter.clear();
    Library::GetInstance()->CollectSelectedElements(selectionAfter);
    depositAfter = std::make_unique<HierarchyDeposit>(&editor);
}

void BindingGarmentState::Exchange(Editor2D* editor, bool undo, std::vector<Binding*>* bindings,
                                   const std::function<void()>& ownStep)
{
    // Until Finish has run there is no tree for the redo side, and the tree is then left as it is.
    if (const HierarchyDeposit* deposit = undo ? depositBefore.get() : depositAfter.get())
        deposit->Restore();
    ClothItems* garment = editor ? editor : Library::GetInstance()->GetPatternEditorItems();
    if (garment != nullptr) {
        if (bindings != nullptr)
            bindings->swap(garment->GetKindItems<Binding>());
        SeamLinePairGroupList& shownGroups = garment->GetSeamLinePairGroups();
        // The base swap moves pointers only, so the ownership flags are traded separately below.
        static_cast<SeamLinePairGroupList::Base&>(shownGroups).swap(seamGroups);
        const bool owns = shownGroups.OwnsItems();
        shownGroups.SetOwnsItems(seamGroups.OwnsItems());
        seamGroups.SetOwnsItems(owns);
        // Trades the pattern lists through a temporary. With [A, B] shown and [A] held, undo shows
        // [A] and holds [A, B], and redo turns it back. No count changes.
        PatternList shown;
        shown.AssignFrom(garment->GetPatterns());
        garment->GetPatterns().AssignFrom(patterns);
        patterns.AssignFrom(shown);
        // Patterns may now stand at other positions than before.
        garment->GetPatterns().RenumberSelfIndex();
    }
    for (const std::unique_ptr<UndoPatternAndShape>& snapshot : patternSnapshots)
        UndoPatternAndShape::SwapAll(snapshot.get());
    if (ownStep)
        ownStep();
    // Comes last, when the lists again contain the elements to be selected.
    RestoreSelectionInViews(editor, undo ? selectionBefore : selectionAfter);
}

} // namespace Quilvane
