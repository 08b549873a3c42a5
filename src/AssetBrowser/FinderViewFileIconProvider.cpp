#include "AssetBrowser/FinderViewFileIconProvider.h"

namespace Quilvane {

FinderViewFileIconProvider::FinderViewFileIconProvider(LibraryFileEntry entry, FinderFile*, FinderInterface*,
                                                       QuilvanixInterface*, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , entry(std::move(entry))
{
}

FinderViewFileIconProvider::~FinderViewFileIconProvider() = default;

ThumbnailCache* FinderViewFileIconProvider::GetThumbnailCache()
{
    return nullptr;
}
void FinderViewFileIconProvider::ClosePreviews() {}
void FinderViewFileIconProvider::Deselect()
{
    selected = false;
}
void FinderViewFileIconProvider::ApplyLook(int) {}
void FinderViewFileIconProvider::RequestThumbnail() {}
void FinderViewFileIconProvider::ReloadThumbnail() {}

} // namespace Quilvane
