#include "AssetBrowser/FinderView.h"

namespace Quilvane {

FinderView::FinderView(const FavoriteEntry*, FinderFile*, FinderInterface*, QuilvanixInterface*, int viewMode,
                       QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , viewMode(viewMode)
{
}

FinderView::~FinderView() = default;

void FinderView::Resize(int width, int minimumHeight)
{
    resize(width, minimumHeight);
}
void FinderView::ClearSelection() {}
void FinderView::ClosePreviews() {}
bool FinderView::IsSearching() const
{
    return false;
}
void FinderView::Search(const QString&) {}
void FinderView::ClearSearch() {}
void FinderView::Sort(int, bool) {}
void FinderView::OnHeaderSectionClicked(int) {}

} // namespace Quilvane
