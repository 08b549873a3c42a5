// The main window's avatar editor: made with the layout, shown and closed by
// the Avatar menu's editor entry, and kept in line with the document.
#include <QAction>

#include "CommandSlot.h"
#include "Dialog/DialogAvatarEditor.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

void Quilvanix::CreateAvatarEditorDialog()
{
    avatarEditor = new DialogAvatarEditor(ProgramDialogContext(), this, Library::GetInstance()->IsPlugInEnabled(11));
    ConnectCommandSlot(action_AvatarStyle, "triggered()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnAvatarStyle, ()));
}

void Quilvanix::OnAvatarStyle()
{
    if (avatarEditor == nullptr || action_AvatarStyle == nullptr)
        return;
    if (!action_AvatarStyle->isChecked()) {
        avatarEditor->close();
        return;
    }
    if (avatarEditor->avatarEditor->count() < 1)
        return;
    if (auto* avatar = dynamic_cast<Avatar*>(Library::GetInstance()->GetAvatar())) {
        avatarEditor->SetSavedShowArrangementPoint(avatar->IsShowArrangementPoint());
        avatarEditor->SetSavedShowArrangementVolume(avatar->IsShowArrangementVolume());
        avatarEditor->SetSavedShowMeasure(avatar->IsShowMeasure());
    }
    avatarEditor->activateWindow();
    avatarEditor->setVisible(true);
    avatarEditor->OnCurrentIndexChanged(0);
}

void Quilvanix::ShowAvatarEditorArrangement()
{
    if (avatarEditor == nullptr)
        return;
    avatarEditor->show();
    avatarEditor->SetCurrentTabSilently(avatarEditor->avatarEditor->indexOf(avatarEditor->Arrangement));
    avatarEditor->OnCurrentIndexChanged(0);
    RebuildArrangementPointList(nullptr);
    RebuildBoundingVolumeList(nullptr);
}

void Quilvanix::HideAvatarEditor()
{
    if (avatarEditor != nullptr && avatarEditor->isVisible())
        avatarEditor->close();
}

void Quilvanix::RefreshAvatarEditor()
{
    if (avatarEditor != nullptr)
        avatarEditor->UpdateAvatarSizeTab();
}

void Quilvanix::ClearAvatarEditorSelection()
{
    if (avatarEditor == nullptr)
        return;
    avatarEditor->pTreeWidget->clearSelection();
    avatarEditor->bvTreeWidget->clearSelection();
    avatarEditor->measureTreeWidget->clearSelection();
}

void Quilvanix::RefreshAvatarEditorPage1()
{
    RebuildArrangementPointList(nullptr);
    RebuildBoundingVolumeList(nullptr);
}

void Quilvanix::RefreshAvatarEditorPage2()
{
    if (avatarEditor == nullptr)
        return;
    std::vector<Measure*> measures;
    if (auto* avatar = dynamic_cast<Avatar*>(Library::GetInstance()->GetAvatar()))
        avatar->CollectMeasures(measures);
    avatarEditor->measureTreeWidget->BuildMeasureList(measures, nullptr);
}

void Quilvanix::RebuildArrangementPointList(Element* focus)
{
    if (avatarEditor != nullptr)
        avatarEditor->pTreeWidget->BuildArrangementPointList(Library::GetInstance()->GetArrangements(), focus);
}

void Quilvanix::RebuildBoundingVolumeList(Element* focus)
{
    if (avatarEditor != nullptr)
        avatarEditor->bvTreeWidget->BuildBoundingVolumeList(Library::GetInstance()->GetPans(), focus);
}

void Quilvanix::SyncAvatarEditorLists(Element* element)
{
    if (avatarEditor != nullptr)
        avatarEditor->SyncListSelection(element);
}

void Quilvanix::HandSelectionToAvatarEditor(const std::vector<Element*>& elements)
{
    if (avatarEditor != nullptr)
        avatarEditor->SetSelection(elements);
}

bool Quilvanix::IsAvatarEditorShown() const
{
    return avatarEditor != nullptr && avatarEditor->isVisible();
}

bool Quilvanix::HideAvatarEditorWindow()
{
    if (!IsAvatarEditorShown())
        return false;
    avatarEditor->OnClose();
    return true;
}

} // namespace Quilvane
