/*
 * Builds the top stitch and puckering style lists inside the object browser dock and passes the
 * window's requests on to them. CreateStyleLists has to run first: until then the two list
 * pointers are unset, and the calls that go to a list do nothing. Refreshes come in several
 * grades, from reading the list again down to updating only names, thumbnails or item states. The
 * rebuild and reload calls all end in the same refresh of their list.
 */
#include <QGridLayout>
#include <QStackedLayout>

#include "Dialog/KqElementListWidgetT.h"
#include "Dialog/KqListWidget.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "PropertyGrid/TopStitchStylePropertyWidget.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

constexpr int kTopStitchStyleCode = 42;
constexpr int kPuckeringStyleCode = 62;

} // namespace

// May be called more than once. Each list is made only if its layout exists and the list does not,
// so a second call leaves a finished list alone and adds one that could not be made before.
void Quilvanix::CreateStyleLists()
{
    if (objectBrowserDock == nullptr)
        return;
    Library* library = Library::GetInstance();
    if (QGridLayout* layout = objectBrowserDock->GetTopStitchStyleLayout(); layout != nullptr && !topStitchStyleList) {
        // The widget gets the address of the library's own container of listed styles, not a
        // separate collection built here.
        topStitchStyleList =
            new TopStitchStyleListWidget(objectBrowserDock->GetTopStitchStylePage(),
                                         DialogContext{library, this, nullptr}, &library->GetListedTopStitchStyles());
        // The type code is set before the first fill, so the list already has it when its items
        // are made.
        topStitchStyleList->SetTypeCode(kTopStitchStyleCode);
        layout->addWidget(topStitchStyleList, 0, 0);
        topStitchStyleList->RefreshList();
    }
    if (QGridLayout* layout = objectBrowserDock->GetPuckeringStyleLayout(); layout != nullptr && !puckeringStyleList) {
        puckeringStyleList =
            new PuckeringStyleListWidget(objectBrowserDock->GetPuckeringStylePage(),
                                         DialogContext{library, this, nullptr}, &library->GetListedPuckeringStyles());
        puckeringStyleList->SetTypeCode(kPuckeringStyleCode);
        // QObject::tr looks the text up in the QObject translation context, so its translation has
        // to be filed there and not under the window's class.
        puckeringStyleList->pushButtonAssign->setToolTip(QObject::tr("Assign On Puckering"));
        layout->addWidget(puckeringStyleList, 0, 0);
        // The first fill goes through RebuildItems; later refreshes of this list use RefreshList.
        puckeringStyleList->RebuildItems();
    }
}

void Quilvanix::RefreshTopStitchStylePanel()
{
    if (topStitchStyleList != nullptr)
        topStitchStyleList->RefreshList();
}

void Quilvanix::RefreshPuckeringStyleList()
{
    if (puckeringStyleList != nullptr)
        puckeringStyleList->RefreshList();
}

void Quilvanix::RefreshTopstitchStyleNames()
{
    if (topStitchStyleList != nullptr)
        topStitchStyleList->UpdateItemNames();
}

void Quilvanix::RefreshPuckeringNames()
{
    if (puckeringStyleList != nullptr)
        puckeringStyleList->UpdateItemNames();
}

void Quilvanix::RefreshTopstitchStyleThumbnails()
{
    if (topStitchStyleList != nullptr)
        topStitchStyleList->UpdateItemThumbnails();
}

namespace {

TopStitchStyleListWidget* AsTopStitchList(KqListWidget* list)
{
    // A null list and a list of another class both come back as null, so callers need just one
    // check.
    return dynamic_cast<TopStitchStyleListWidget*>(list);
}

PuckeringStyleListWidget* AsPuckeringList(KqListWidget* list)
{
    return dynamic_cast<PuckeringStyleListWidget*>(list);
}

// A new style goes to the end of its list, so the list shows its end.
void AddStyleAtEnd(KqListWidget* list)
{
    if (list == nullptr)
        return;
    list->OnAdd();
    list->ScrollToEnd();
}

} // namespace

// A rebuild, a reload and the numbered rebuild all read the library again;
// the lists keep no state of their own that a reload would have to drop.
void Quilvanix::RebuildTopStitchStyleList()
{
    RefreshTopStitchStylePanel();
}

void Quilvanix::RebuildPuckeringStyleList()
{
    RefreshPuckeringStyleList();
}

void Quilvanix::ReloadTopStitchStyleList()
{
    RefreshTopStitchStylePanel();
}

void Quilvanix::ReloadPuckeringStyleList()
{
    RefreshPuckeringStyleList();
}

// The three numbers are ignored: whatever their values, the call does the same refresh as
// RebuildTopStitchStyleList.
void Quilvanix::RebuildTopstitchStyleList(int /*a*/, int /*b*/, int /*c*/)
{
    RefreshTopStitchStylePanel();
}

void Quilvanix::RebuildPuckeringList(int /*a*/, int /*b*/, int /*c*/)
{
    RefreshPuckeringStyleList();
}

// Icons and thumbnails are one thing here, so a change to the thumbnail update reaches both calls.
void Quilvanix::RefreshPuckeringStyleIcons()
{
    RefreshPuckeringThumbnails();
}

void Quilvanix::RefreshPuckeringThumbnails()
{
    if (puckeringStyleList != nullptr)
        puckeringStyleList->UpdateItemThumbnails();
}

void Quilvanix::ShowSelectedTopstitchStyleProperties()
{
    if (TopStitchStyleListWidget* list = AsTopStitchList(topStitchStyleList))
        list->ShowListSelection();
}

void Quilvanix::ShowSelectedPuckeringProperties()
{
    if (PuckeringStyleListWidget* list = AsPuckeringList(puckeringStyleList))
        list->ShowListSelection();
}

void Quilvanix::SyncTopstitchStyleCurrent()
{
    // Touches only the states of the items; names and thumbnails have their own calls above.
    if (topStitchStyleList != nullptr)
        topStitchStyleList->UpdateItemStates();
}

void Quilvanix::SyncPuckeringCurrent()
{
    if (puckeringStyleList != nullptr)
        puckeringStyleList->UpdateItemStates();
}

void Quilvanix::AddTopstitchStyle()
{
    AddStyleAtEnd(topStitchStyleList);
}

void Quilvanix::AddPuckering()
{
    AddStyleAtEnd(puckeringStyleList);
}

void Quilvanix::ImportTopstitchStyleFiles(const QStringList& paths)
{
    // Without a list the paths are dropped and the caller is not told.
    if (TopStitchStyleListWidget* list = AsTopStitchList(topStitchStyleList))
        list->AddPresetFiles(paths);
}

void Quilvanix::ImportPuckeringFiles(const QStringList& paths)
{
    if (PuckeringStyleListWidget* list = AsPuckeringList(puckeringStyleList))
        list->AddPresetFiles(paths);
}

void Quilvanix::ScrollTopstitchStyleListToEnd()
{
    if (topStitchStyleList != nullptr)
        topStitchStyleList->ScrollToEnd();
}

void Quilvanix::ScrollPuckeringListToEnd()
{
    if (puckeringStyleList != nullptr)
        puckeringStyleList->ScrollToEnd();
}

// Hands the elements to the top stitch page in place, without bringing that page to the front.
void Quilvanix::SetTopstitchStylePageSelection(std::vector<Element*> elements)
{
    const int index = GetPropertyPageIndex(QStringLiteral("TopStitchStylePropertyE"));
    QStackedLayout* stack = GetPropertyPageStack();
    if (index < 0 || stack == nullptr)
        return;
    // The cast gives null when the stack has no widget at this index or one of another class, and
    // the selection is then left as it was.
    if (auto* page = qobject_cast<TopStitchStylePropertyWidget*>(stack->widget(index)))
        page->SetSelection(elements);
}

void Quilvanix::RefreshElementRows(Element* element)
{
    RefreshLibraryListOfElement(element);
}

} // namespace Quilvane
