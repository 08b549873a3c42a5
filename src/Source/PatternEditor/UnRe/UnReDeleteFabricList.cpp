/*
 * Moves deleted fabrics out of and back into the Library's listed-fabric list, keeping each
 * fabric's listed flag in step with it. The constructor only records the state, so the caller
 * performs the first deletion, for which the static Unlist is available; redo runs the same
 * method. Undo merges the fabrics back into a copy of the current list instead of restoring an old
 * one, so fabrics listed since then stay. Both directions end in Show, which restores selection
 * and current fabric before it rebuilds the panels.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteFabricList.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReDeleteFabricList::UnReDeleteFabricList(Editor2D* editor, const FabricLibrary& deleted,
                                           const std::vector<bool>& listed, const std::shared_ptr<Fabric>& before,
                                           const std::shared_ptr<Fabric>& after,
                                           const std::vector<SelectedElement>& selectedBefore,
                                           const std::vector<SelectedElement>& selectedAfter)
    : UnReFunctionCloth(editor, QCoreApplication::translate("Library", "Delete Fabric"))
    , fabrics(deleted)
    , listedBefore(listed)
    , currentBefore(before)
    , currentAfter(after)
    , selectionBefore(selectedBefore)
    , selectionAfter(selectedAfter)
{
    // Undo reads one flag per fabric, so missing flags are filled in as listed.
    listedBefore.resize(fabrics.size(), true);
}

void UnReDeleteFabricList::Unlist(const FabricLibrary& gone)
{
    Library* library = Library::GetInstance();
    FabricLibrary listed;
    library->CopyFabricList(listed);
    FabricLibrary kept;
    for (const std::shared_ptr<Fabric>& fabric : listed) {
        if (std::find(gone.begin(), gone.end(), fabric) == gone.end())
            kept.push_back(fabric);
    }
    library->SetFabricList(kept);
    // The flag is cleared even on a fabric that was not in the list; the selection is dropped too,
    // so that no unlisted fabric stays selected.
    for (const std::shared_ptr<Fabric>& fabric : gone) {
        if (!fabric)
            continue;
        fabric->Deselect();
        fabric->SetListed(false);
    }
}

void UnReDeleteFabricList::UndoChange(Editor2D* /*editor*/)
{
    Library* library = Library::GetInstance();
    FabricLibrary listed;
    library->CopyFabricList(listed);
    for (size_t i = 0; i < fabrics.size(); ++i) {
        const std::shared_ptr<Fabric>& fabric = fabrics[i];
        if (!fabric)
            continue;
        fabric->SetListed(listedBefore[i]);
        // A fabric that was unlisted before gets only its flag back. The search keeps one that is
        // already in the list from being entered twice.
        if (!listedBefore[i] || std::find(listed.begin(), listed.end(), fabric) != listed.end())
            continue;
        // Back before the first listed entry that stands after it in the
        // fabric list, so that a move made since then is respected.
        const int position = fabric->GetIndexInLibrary();
        // With entries at positions 1, 4 and 6, a fabric at 5 goes in before 6, and one at 9 goes
        // to the end. The search runs anew for each fabric, so it sees those inserted before it.
        auto at = std::find_if(listed.begin(), listed.end(), [position](const std::shared_ptr<Fabric>& other) {
            return other && other->GetIndexInLibrary() > position;
        });
        listed.insert(at, fabric);
    }
    library->SetFabricList(listed);
    Show(selectionBefore, currentBefore);
}

void UnReDeleteFabricList::RedoChange(Editor2D* /*editor*/)
{
    Unlist(fabrics);
    Show(selectionAfter, currentAfter);
}

void UnReDeleteFabricList::Show(const std::vector<SelectedElement>& selection, const std::shared_ptr<Fabric>& current)
{
    // Selecting a fabric makes it current: the kept current fabric comes last.
    RestoreSelection(selection);
    Library* library = Library::GetInstance();
    library->SetCurrentFabric(current, false);
    MainFrameBase* frame = library->GetMainFrame();
    if (frame == nullptr)
        return;
    frame->ClearFabricCurrent();
    frame->RebuildFabricList(true);
    frame->RebuildColorwayList(true);
    // An empty selection passes null, as there is no first entry to show.
    frame->ShowItemProperties(selection.empty() ? nullptr : selection.front().GetElement());
}

} // namespace Quilvane
