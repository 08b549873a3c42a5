#include <QGridLayout>

#include "Dialog/KqListWidget.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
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

template <class List>
std::vector<Element*> ListedElements(const List& list)
{
    std::vector<Element*> elements;
    for (auto* style : list)
        if (style != nullptr && style->IsListed())
            elements.push_back(style);
    return elements;
}

} // namespace

void Quilvanix::CreateStyleLists()
{
    if (objectBrowserDock == nullptr)
        return;
    if (QGridLayout* layout = objectBrowserDock->GetTopStitchStyleLayout(); layout != nullptr && !topStitchStyleList) {
        topStitchStyleList = new KqListWidget(
            objectBrowserDock->GetTopStitchStylePage(), this, kTopStitchStyleCode,
            [] { return ListedElements(Library::GetInstance()->GetListedTopStitchStyles()); },
            [](const Element& element) {
                return static_cast<const TopStitchStyleProperty&>(element).GetPreviewPixmap();
            });
        layout->addWidget(topStitchStyleList, 0, 0);
        topStitchStyleList->RefreshList();
    }
    if (QGridLayout* layout = objectBrowserDock->GetPuckeringStyleLayout(); layout != nullptr && !puckeringStyleList) {
        puckeringStyleList = new KqListWidget(
            objectBrowserDock->GetPuckeringStylePage(), this, kPuckeringStyleCode,
            [] { return ListedElements(Library::GetInstance()->GetListedPuckeringStyles()); },
            [](const Element& element) { return static_cast<const PuckeringProperty&>(element).GetPreviewPixmap(); });
        layout->addWidget(puckeringStyleList, 0, 0);
        puckeringStyleList->RefreshList();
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

void Quilvanix::RefreshElementRows(Element* element)
{
    RefreshLibraryListOfElement(element);
}

} // namespace Quilvane
