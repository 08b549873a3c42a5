// The main window's colourway editor (in its "Colorway List" dock), the
// object browser's fabric list and its two button style lists, and the
// requests of the document that reach them. Every request does nothing
// while its list does not exist.
#include <QGridLayout>
#include <QVBoxLayout>

#include "Dialog/ButtonStyleListWidget.h"
#include "Dialog/DialogColorwayList.h"
#include "Dialog/FabricListWidget.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

namespace Quilvane {

namespace {

constexpr int kButtonStyleListsSwitch = 40;

} // namespace

void Quilvanix::CreateLibraryLists()
{
    if (objectBrowserDock == nullptr)
        return;
    Library* library = Library::GetInstance();
    const DialogContext context{library, this, nullptr};
    if (QGridLayout* layout = objectBrowserDock->GetFabricLayout(); layout != nullptr && fabricList == nullptr) {
        fabricList = new FabricListWidget(objectBrowserDock->GetFabricPage(), context);
        layout->addWidget(fabricList, 0, 0);
        fabricList->RebuildItems();
    }
    if (!library->IsPlugInEnabled(kButtonStyleListsSwitch))
        return;
    const auto make = [&](QWidget* page, QGridLayout* layout, bool buttonKind) -> ButtonStyleListWidget* {
        if (page == nullptr || layout == nullptr)
            return nullptr;
        auto* list = new ButtonStyleListWidget(page, context, buttonKind);
        layout->addWidget(list, 0, 0);
        list->Rebuild();
        return list;
    };
    if (buttonHeadStyleList == nullptr)
        buttonHeadStyleList =
            make(objectBrowserDock->GetButtonHeadStylePage(), objectBrowserDock->GetButtonHeadStyleLayout(), true);
    if (buttonHoleStyleList == nullptr)
        buttonHoleStyleList =
            make(objectBrowserDock->GetButtonHoleStylePage(), objectBrowserDock->GetButtonHoleStyleLayout(), false);
}

// --- The colourway editor. ---

void Quilvanix::RefreshColorwayEditor()
{
    if (colorwayList != nullptr)
        colorwayList->RefreshList();
}

void Quilvanix::RefreshColorwayItems()
{
    if (colorwayList != nullptr)
        colorwayList->RefreshRows();
}

void Quilvanix::RefreshColorwayViewer()
{
    if (colorwayList != nullptr && colorwayList->IsViewerMode())
        colorwayList->RefreshList();
}

void Quilvanix::RefreshColorwayList()
{
    RefreshColorwayEditor();
}

void Quilvanix::RebuildColorwayList(bool /*flag*/)
{
    RefreshColorwayEditor();
}

void Quilvanix::RefreshColorwayListInColorwayMode()
{
    RefreshColorwayEditor();
}

void Quilvanix::RefreshColorwayListIfShown()
{
    RefreshColorwayEditor();
}

QImage Quilvanix::GrabView3DImage(int width, int height, bool /*flag*/)
{
    return Render3DCapture(width, height);
}

// --- The fabric list. ---

void Quilvanix::RebuildFabricList(bool /*flag*/)
{
    if (fabricList != nullptr)
        fabricList->RebuildItems();
}

void Quilvanix::RefreshFabricList()
{
    RebuildFabricList(false);
}

void Quilvanix::RefreshFabricListState()
{
    if (fabricList != nullptr)
        fabricList->RefreshItemStates();
}

void Quilvanix::RefreshFabricThumbnails()
{
    if (fabricList != nullptr)
        fabricList->UpdateItemThumbnails();
}

void Quilvanix::RefreshFabricNames()
{
    if (fabricList != nullptr)
        fabricList->UpdateItemNames();
}

void Quilvanix::RefreshFabricItem(Fabric* fabric)
{
    if (fabricList == nullptr || fabric == nullptr)
        return;
    fabricList->UpdateFabricName(fabric);
    fabricList->UpdateFabricThumbnail(Library::GetInstance()->FindFabricReference(fabric));
}

std::shared_ptr<Fabric> Quilvanix::GetFabricAt(int index) const
{
    return fabricList != nullptr ? fabricList->GetFabricAt(index) : nullptr;
}

int Quilvanix::GetFabricIndex(const Fabric* fabric) const
{
    return fabricList != nullptr ? fabricList->GetRowOfFabric(fabric) : -1;
}

void Quilvanix::SetCurrentFabricRow(int row)
{
    if (fabricList != nullptr)
        fabricList->SetAnchor(row);
}

void Quilvanix::SetFabricCurrent(int index)
{
    SetCurrentFabricRow(index);
}

void Quilvanix::ClearFabricCurrent()
{
    if (fabricList != nullptr)
        fabricList->ResetAnchor();
}

void Quilvanix::SelectFabricItem(std::shared_ptr<Fabric> fabric)
{
    if (fabricList != nullptr && fabric != nullptr)
        fabricList->SetAnchor(fabricList->GetRowOfFabric(fabric.get()));
}

// --- The button and buttonhole style lists. ---

void Quilvanix::RebuildButtonHeadStyleList()
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->Rebuild();
}

void Quilvanix::ReloadButtonHeadStyleList()
{
    RebuildButtonHeadStyleList();
}

void Quilvanix::RefreshButtonStyleList()
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->RefreshStates();
}

void Quilvanix::UpdateButtonStyleList()
{
    RefreshButtonStyleList();
}

void Quilvanix::UpdateButtonHeadStyleListState()
{
    RefreshButtonStyleList();
}

void Quilvanix::SelectButtonHeadStyle(ButtonHeadStyle* /*style*/)
{
    RefreshButtonStyleList();
}

void Quilvanix::RefreshButtonHeadStyleItem(ButtonHeadStyle* style)
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->UpdateName(style);
}

void Quilvanix::RefreshButtonHeadStyleNames()
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->UpdateNames();
}

void Quilvanix::RefreshButtonHeadStyleThumbnails()
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->UpdateThumbnails();
}

int Quilvanix::GetButtonHeadStyleIndex(const ButtonHeadStyle* style) const
{
    return buttonHeadStyleList != nullptr ? buttonHeadStyleList->GetIndexOfStyle(style) : -1;
}

ButtonHeadStyle* Quilvanix::GetButtonHeadStyleAt(int index) const
{
    return buttonHeadStyleList != nullptr ? dynamic_cast<ButtonHeadStyle*>(buttonHeadStyleList->GetStyleAt(index))
                                          : nullptr;
}

void Quilvanix::DeleteSelectedButtonStyles()
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->DeleteSelectedStyles();
}

void Quilvanix::ClearButtonHeadStyleCurrent()
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->ResetAnchor();
}

void Quilvanix::SetButtonHeadStyleCurrent(int index)
{
    if (buttonHeadStyleList != nullptr)
        buttonHeadStyleList->SetAnchorIndex(index);
}

void Quilvanix::RebuildButtonHoleStyleList()
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->Rebuild();
}

void Quilvanix::ReloadButtonHoleStyleList()
{
    RebuildButtonHoleStyleList();
}

void Quilvanix::RefreshButtonHoleStyleList()
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->RefreshStates();
}

void Quilvanix::UpdateButtonHoleStyleList()
{
    RefreshButtonHoleStyleList();
}

void Quilvanix::UpdateButtonHoleStyleListState()
{
    RefreshButtonHoleStyleList();
}

void Quilvanix::SelectButtonHoleStyle(ButtonHoleStyle* /*style*/)
{
    RefreshButtonHoleStyleList();
}

void Quilvanix::RefreshButtonHoleStyleItem(ButtonHoleStyle* style)
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->UpdateName(style);
}

void Quilvanix::RefreshButtonHoleStyleNames()
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->UpdateNames();
}

void Quilvanix::RefreshButtonHoleStyleThumbnails()
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->UpdateThumbnails();
}

int Quilvanix::GetButtonHoleStyleIndex(const ButtonHoleStyle* style) const
{
    return buttonHoleStyleList != nullptr ? buttonHoleStyleList->GetIndexOfStyle(style) : -1;
}

ButtonHoleStyle* Quilvanix::GetButtonHoleStyleAt(int index) const
{
    return buttonHoleStyleList != nullptr ? dynamic_cast<ButtonHoleStyle*>(buttonHoleStyleList->GetStyleAt(index))
                                          : nullptr;
}

void Quilvanix::DeleteSelectedButtonHoleStyles()
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->DeleteSelectedStyles();
}

void Quilvanix::ClearButtonHoleStyleCurrent()
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->ResetAnchor();
}

void Quilvanix::SetButtonHoleStyleCurrent(int index)
{
    if (buttonHoleStyleList != nullptr)
        buttonHoleStyleList->SetAnchorIndex(index);
}

} // namespace Quilvane
