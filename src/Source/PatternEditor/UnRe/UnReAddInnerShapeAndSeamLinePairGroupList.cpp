/*
 * Switches the document between the states before and after the command with one Exchange for both
 * directions. The pattern snapshots and the editor's seam group list are swapped with the record's
 * copies, so the record then holds the opposite state. For these parts undo and redo must
 * alternate. The hierarchy and the selection are kept twice instead, and the direction picks the
 * copy. The constructor expects the command to be done already: it changes no pattern, takes a
 * reference on the added groups and shows the new selection.
 */
#include "Source/PatternEditor/UnRe/UnReAddInnerShapeAndSeamLinePairGroupList.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

namespace {

const char* const kSource = "UndoFunctions";

// The mesh points of the shape's lines name vertices of a mesh that is
// rebuilt before the shape is shown again.
void ClearLineMeshData(Shape2D* shape)
{
    for (Line* line : shape->GetLineList())
        line->ClearMeshPoints();
}

} // namespace

UnReAddInnerShapeAndSeamLinePairGroupList::UnReAddInnerShapeAndSeamLinePairGroupList(Editor2D* editor, Parts parts)
    : UnReFunctionCloth(editor, QString())
    , addedShapes(std::move(parts.addedShapes))
    , patternSnapshots(std::move(parts.patternSnapshots))
    , exchangedGroups(false)
    , addedGroups(std::move(parts.addedGroups))
    , selectionBefore(std::move(parts.selectionBefore))
    , selectionAfter(std::move(parts.selectionAfter))
    , hierarchyBefore(std::move(parts.hierarchyBefore))
    , hierarchyAfter(std::move(parts.hierarchyAfter))
{
    kqAssert(addedShapes.size() == patternSnapshots.size(), kSource, __LINE__);
    kqAssert(hierarchyBefore && hierarchyAfter, kSource, __LINE__);
    // Assigning through the base copies the list contents without the ownership flag, so the flag
    // is carried over by the separate call below.
    static_cast<SeamLinePairGroupList::Base&>(exchangedGroups) =
        static_cast<const SeamLinePairGroupList::Base&>(parts.exchangedGroups);
    exchangedGroups.SetOwnsItems(parts.exchangedGroups.OwnsItems());
    // The record's own hold on the groups it brought; given back on death.
    for (SeamLinePairGroup* group : addedGroups)
        if (group)
            group->IncreaseReferCount();
    // A record made without an editor still stores its state; just the view updates are left out.
    if (editor) {
        editor->Refresh3DView();
        ShowSelectionInViews(editor, selectionAfter);
    }
}

UnReAddInnerShapeAndSeamLinePairGroupList::~UnReAddInnerShapeAndSeamLinePairGroupList()
{
    patternSnapshots.clear();
    // The patterns' owned lists keep the added shapes in either state and
    // free them with the patterns.
    for (Shape2DList& list : addedShapes) {
        // Ownership goes off before the pointers are dropped. The list's own destructor runs after
        // this body and then finds nothing to delete.
        list.SetOwnsItems(false);
        list.Base::clear();
    }
    Library* library = Library::GetInstance();
    // Balances the IncreaseReferCount calls of the constructor. Both loops skip null entries, so
    // the counts match.
    for (SeamLinePairGroup* group : addedGroups)
        if (group)
            library->ReleaseSeamLinePairGroup(group);
    // The record may hold the list of either state here, and its flag may have changed in an
    // exchange, so it is switched off whatever it was.
    exchangedGroups.SetOwnsItems(false);
    exchangedGroups.Base::clear();
}

int UnReAddInnerShapeAndSeamLinePairGroupList::PostUpdate()
{
    for (const Shape2DList& list : addedShapes) {
        for (Shape2D* shape : list) {
            // The pattern that owns the shape is marked, not the shape. A null shape or one
            // without an owner is passed over.
            if (Shape2D* owner = shape ? shape->GetOwnerPattern() : nullptr)
                Shape2D::MarkForUpdate(owner, 5, true);
        }
    }
    for (SeamLinePairGroup* group : addedGroups)
        if (group)
            TLinePairExchange::MarkGroupShapes(*group, 5);
    return GetUpdateLevel();
}

void UnReAddInnerShapeAndSeamLinePairGroupList::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

void UnReAddInnerShapeAndSeamLinePairGroupList::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Exchange(editor, true);
}

void UnReAddInnerShapeAndSeamLinePairGroupList::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Exchange(editor, false);
}

// The order counts: the hierarchy comes first, then the patterns' lists, then the editor's groups.
// The selection is last, so it is restored on a document already in the target state.
void UnReAddInnerShapeAndSeamLinePairGroupList::Exchange(Editor2D* editor, bool undo)
{
    (undo ? hierarchyBefore : hierarchyAfter)->Restore();
    for (const std::unique_ptr<UndoPatternAndShape>& snapshot : patternSnapshots) {
        Pattern* pattern = snapshot ? snapshot->GetPattern() : nullptr;
        // The swap below takes shapes out of this list or puts them back while the patterns still
        // own them elsewhere, so the list itself must not own them. The fixed numbers tell a
        // failure in undo (2573) from one in redo (2620).
        kqAssert(!pattern || !pattern->listInnerShape.OwnsItems(), kSource, undo ? 2573 : 2620);
    }
    for (const Shape2DList& list : addedShapes)
        for (Shape2D* shape : list)
            if (shape)
                ClearLineMeshData(shape);
    for (const std::unique_ptr<UndoPatternAndShape>& snapshot : patternSnapshots)
        if (snapshot)
            UndoPatternAndShape::SwapAll(snapshot.get());
    // A null editor or one of another kind fails the cast, and the group lists then stay as they
    // are.
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor)) {
        SeamLinePairGroupList& groups = patternEditor->GetSeamLinePairGroups();
        // The base swap exchanges the contents alone, so the ownership flags are crossed by hand
        // to stay with their contents. If the editor's flag is true and the record's false, the
        // editor ends with false and the record with true.
        static_cast<SeamLinePairGroupList::Base&>(groups).swap(
            static_cast<SeamLinePairGroupList::Base&>(exchangedGroups));
        const bool owns = groups.OwnsItems();
        groups.SetOwnsItems(exchangedGroups.OwnsItems());
        exchangedGroups.SetOwnsItems(owns);
    }
    RestoreSelectionInViews(editor, undo ? selectionBefore : selectionAfter);
    if (editor)
        editor->Refresh3DView();
}

} // namespace Quilvane
