#include "AssetBrowser/FinderViewFileListProvider.h"
#include "AssetBrowser/FinderWidget.h"

namespace Quilvane {

FinderViewFileListProvider::FinderViewFileListProvider(LibraryFileEntry entry, FinderFile*, FinderInterface*,
                                                       QuilvanixInterface*, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , entry(std::move(entry))
{
    dateCell = new FinderWidget;
    sizeCell = new FinderWidget;
    typeCell = new FinderWidget;
    blankCell = new FinderWidget;
}

FinderViewFileListProvider::~FinderViewFileListProvider()
{
    delete dateCell;
    delete sizeCell;
    delete typeCell;
    delete blankCell;
}

ThumbnailCache* FinderViewFileListProvider::GetThumbnailCache()
{
    return nullptr;
}
void FinderViewFileListProvider::ClosePreviews() {}
void FinderViewFileListProvider::Deselect()
{
    selected = false;
}
void FinderViewFileListProvider::ApplyLook(int) {}
void FinderViewFileListProvider::RequestThumbnail() {}
void FinderViewFileListProvider::ReloadThumbnail() {}

} // namespace Quilvane
