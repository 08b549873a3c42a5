#include <QGridLayout>

#include "Dialog/KqElementListWidgetT.h"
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

} // namespace

void Quilvanix::CreateStyleLists()
{
    if (objectBrowserDock == nullptr)
        return;
    Library* library = Library::GetInstance();
    if (QGridLayout* layout = objectBrowserDock->GetTopStitchStyleLayout(); layout != nullptr && !topStitchStyleList) {
        topStitchStyleList =
            new TopStitchStyleListWidget(objectBrowserDock->GetTopStitchStylePage(),
                                         DialogContext{library, this, nullptr}, &library->GetListedTopStitchStyles());
        topStitchStyleList->SetTypeCode(kTopStitchStyleCode);
        layout->addWidget(topStitchStyleList, 0, 0);
        topStitchStyleList->RefreshList();
    }
    if (QGridLayout* layout = objectBrowserDock->GetPuckeringStyleLayout(); layout != nullptr && !puckeringStyleList) {
        puckeringStyleList =
            new PuckeringStyleListWidget(objectBrowserDock->GetPuckeringStylePage(),
                                         DialogContext{library, this, nullptr}, &library->GetListedPuckeringStyles());
        puckeringStyleList->SetTypeCode(kPuckeringStyleCode);
        puckeringStyleList->pushButtonAssign->setToolTip(QObject::tr("Assign On Puckering"));
        layout->addWidget(puckeringStyleList, 0, 0);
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

void Quilvanix::RefreshElementRows(Element* element)
{
    RefreshLibraryListOfElement(element);
}

} // namespace Quilvane
