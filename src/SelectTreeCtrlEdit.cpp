// The avatar editor's add and delete buttons of the arrangement-point and
// bounding-volume lists, each an undo step of the 2D view's pattern editor.
#include <memory>
#include <vector>

#include "SelectTreeCtrl.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReChangeArrangement.h"
#include "Source/PatternEditor/UnRe/UnReChangePan.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// Adds and deletes arrangement points and bounding volumes in the shared library, records each
// change as one undo step and rebuilds the matching list. Each handler first fetches the pattern
// editor and changes nothing without it. After that the order matters: the selection and the old
// list are captured, the library is changed, the selection is captured again, the record goes to
// the editor, and only then is the list rebuilt from the library's new state. Both captures read
// the library's selection, while the deletes take their targets from the tree's selected items.
std::vector<SelectedElement> SelectionSnapshot()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    return selection;
}

} // namespace

void SelectTreeCtrl::OnAdd()
{
    // The new point belongs to its undo record; without the editor that
    // keeps the record nothing is added.
    PatternEditor* editor = GetUndoEditor();
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before = SelectionSnapshot();
    // Held by value and taken before the library changes, so the record gets the list without the
    // new point. With points A and B present, oldList holds A and B, and C reaches the record
    // separately as the added one.
    const ElementVector<Arrangement*> oldList = library->GetArrangements();
    auto* point = new Arrangement();
    library->AddArrangementPoint(point);
    std::vector<SelectedElement> after = SelectionSnapshot();
    editor->AddUndo(std::make_unique<UnReChangeArrangement>(
        editor, tr("Add Point"), oldList, std::vector<Arrangement*>{point}, std::move(before), std::move(after)));
    // The new point is passed as the focus, so the property page is filled from it. The main frame
    // synchronises afterwards, when the point already has its item in the rebuilt list.
    BuildArrangementPointList(library->GetArrangements(), point);
    if (mainFrame != nullptr)
        mainFrame->SyncSelection(point);
}

void SelectTreeCtrl::OnAddPan()
{
    PatternEditor* editor = GetUndoEditor();
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before = SelectionSnapshot();
    const ElementVector<Pan*> oldList = library->GetPans();
    auto* pan = new Pan();
    library->AddPan(pan);
    std::vector<SelectedElement> after = SelectionSnapshot();
    editor->AddUndo(std::make_unique<UnReChangePan>(editor, tr("Add Bounding Volume"), oldList, std::vector<Pan*>{pan},
                                                    std::move(before), std::move(after)));
    BuildBoundingVolumeList(library->GetPans(), pan);
    if (mainFrame != nullptr)
        mainFrame->SyncSelection(pan);
    Redraw3DView();
}

void SelectTreeCtrl::OnDelete()
{
    // The deleted points stay alive in the record's list of before; without
    // the editor that keeps it they stay in the document.
    PatternEditor* editor = GetUndoEditor();
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(editor, QStringLiteral("Delete Arrangement Point"));
    std::vector<SelectedElement> before = SelectionSnapshot();
    const ElementVector<Arrangement*> oldList = library->GetArrangements();
    // The targets come from the tree's items, so this has to run before the rebuild clears them.
    // The library gets the group while it is still empty; whatever it adds there comes ahead of
    // the point record below.
    library->DeleteArrangementPoints(GetSelectedElements(), group.get());
    std::vector<SelectedElement> after = SelectionSnapshot();
    // The empty vector stands where OnAdd passes its new point, because a delete adds none.
    group->Add(std::make_unique<UnReChangeArrangement>(editor, tr("Delete Point"), oldList, std::vector<Arrangement*>(),
                                                       std::move(before), std::move(after)));
    editor->AddUndo(std::move(group));
    setCurrentItem(nullptr);
    BuildArrangementPointList(library->GetArrangements(), nullptr);
}

void SelectTreeCtrl::OnDeletePan()
{
    PatternEditor* editor = GetUndoEditor();
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before = SelectionSnapshot();
    const ElementVector<Pan*> oldList = library->GetPans();
    library->DeleteArrangementVolumes(GetSelectedElements());
    std::vector<SelectedElement> after = SelectionSnapshot();
    editor->AddUndo(std::make_unique<UnReChangePan>(editor, tr("Delete Bounding Volume"), oldList, std::vector<Pan*>(),
                                                    std::move(before), std::move(after)));
    // The current item is dropped before the rebuild destroys the items, and the null focus names
    // no volume for the property page.
    setCurrentItem(nullptr);
    BuildBoundingVolumeList(library->GetPans(), nullptr);
}

} // namespace Quilvane
