#include "AssetBrowser/FinderViewPreview.h"

namespace Quilvane {

FinderViewPreview::FinderViewPreview(const LibraryFileEntry& entry, FinderFile*, int x, int y, QWidget* parent)
    : QDialog(parent)
    , x(x)
    , y(y)
{
    this->entry.name = entry.name;
    this->entry.path = entry.path;
}

FinderViewPreview::~FinderViewPreview() = default;

void FinderViewPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

} // namespace Quilvane
