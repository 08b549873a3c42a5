/*
 * Undo records for adding fabrics, choosing the current one and reordering the list. The first two
 * hold the state not in effect and swap it with the Library's through the free exchange functions,
 * so undo and redo are the same step and must alternate. Reordering stores two positions instead
 * and moves the fabric back or forth. Each record then has the main frame, if there is one,
 * rebuild its lists.
 */
#include "Source/PatternEditor/UnRe/UnReFabricList.h"

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

MainFrameBase* MainFrame()
{
    return Library::GetInstance()->GetMainFrame();
}

// Shows the first element of the selection (none when it is empty or its
// element is gone) in the property editor.
void ShowSelection(const std::vector<SelectedElement>& selection)
{
    if (MainFrameBase* frame = MainFrame())
        frame->ShowItemProperties(selection.empty() ? nullptr : selection.front().GetElement());
}

} // namespace

UnReAddFabric::UnReAddFabric(Editor2D* editor, const QString& text, const FabricLibrary& listedBefore,
                             const FabricLibrary& addedFabrics, const std::shared_ptr<Fabric>& currentBefore,
                             const std::vector<SelectedElement>& selectionBefore,
                             const std::vector<SelectedElement>& selectionAfter)
    : UnReFunctionCloth(editor, text)
    , otherFabricList(listedBefore)
    , addedFabrics(addedFabrics)
    , otherCurrentFabric(currentBefore)
    , selectionBefore(selectionBefore)
    , selectionAfter(selectionAfter)
{
    // The caller passes the state from before the addition, so the constructor only brings
    // colourway entries and views up to date; the exchange first runs on undo.
    for (const std::shared_ptr<Fabric>& fabric : addedFabrics) {
        if (fabric)
            fabric->RefreshColorwayEntries();
    }
    ShowSelection(selectionAfter);
    if (MainFrameBase* frame = MainFrame()) {
        frame->RebuildFabricList(true);
        frame->RebuildColorwayList(true);
    }
}

void UnReAddFabric::UndoChange(Editor2D* /*editor*/)
{
    Exchange(selectionBefore);
}

void UnReAddFabric::RedoChange(Editor2D* /*editor*/)
{
    Exchange(selectionAfter);
}

void ExchangeCurrentFabric(std::shared_ptr<Fabric>& heldCurrent)
{
    Library* library = Library::GetInstance();
    // The current fabric is read into its own shared pointer before it is replaced, which keeps it
    // alive through the change until heldCurrent takes it.
    std::shared_ptr<Fabric> current = library->GetCurrentFabric();
    library->SetCurrentFabric(heldCurrent, false);
    heldCurrent = current;
}

void ExchangeFabricListAndCurrent(FabricLibrary& heldList, std::shared_ptr<Fabric>& heldCurrent)
{
    Library* library = Library::GetInstance();
    // The held list is copied first because CopyFabricList overwrites heldList with the Library's
    // list; without the copy, SetFabricList would put that same list back.
    FabricLibrary held = heldList;
    library->CopyFabricList(heldList);
    library->SetFabricList(held);
    ExchangeCurrentFabric(heldCurrent);
}

void UnReAddFabric::Exchange(const std::vector<SelectedElement>& selection)
{
    ExchangeFabricListAndCurrent(otherFabricList, otherCurrentFabric);

    Quilvane::RestoreSelection(selection);
    ShowSelection(selection);
    if (MainFrameBase* frame = MainFrame())
        frame->RebuildFabricList(true);
}

UnReSetCurrentFabric::UnReSetCurrentFabric(Editor2D* editor, const std::shared_ptr<Fabric>& currentBefore)
    : UnReFunctionCloth(editor, QCoreApplication::translate("Library", "Set Default Fabric"))
    , otherCurrentFabric(currentBefore)
{
}

void UnReSetCurrentFabric::Exchange()
{
    ExchangeCurrentFabric(otherCurrentFabric);
    if (MainFrameBase* frame = MainFrame())
        frame->RebuildFabricList(true);
}

UnReChangeFabricOrder::UnReChangeFabricOrder(Editor2D* editor, int fromIndex, int toIndex)
    : UnReFunctionCloth(editor, QCoreApplication::translate("Library", "Edit Order"))
    , fromIndex(fromIndex)
    , toIndex(toIndex)
{
}

void UnReChangeFabricOrder::UndoChange(Editor2D* /*editor*/)
{
    // Undo passes the positions in reverse: a record made with 1 and 3 calls MoveFabric(3, 1) here
    // and MoveFabric(1, 3) on redo. The positions fit only a list in the order this record left,
    // so later moves have to be undone first.
    Library::GetInstance()->MoveFabric(toIndex, fromIndex);
    if (MainFrameBase* frame = MainFrame()) {
        frame->RebuildFabricList(false);
        frame->RebuildColorwayList(false);
    }
}

void UnReChangeFabricOrder::RedoChange(Editor2D* /*editor*/)
{
    Library::GetInstance()->MoveFabric(fromIndex, toIndex);
    if (MainFrameBase* frame = MainFrame()) {
        frame->RebuildFabricList(false);
        frame->RebuildColorwayList(false);
    }
}

} // namespace Quilvane
