#include "AssetBrowser/FinderFavoriteList.h"

#include <QKeyEvent>

namespace Quilvane {

bool ContainsGlobalPoint(const QWidget* widget, int x, int y)
{
    if (widget == nullptr)
        return false;
    const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return x >= rect.left() && x <= rect.right() + 1 && y >= rect.top() && y <= rect.bottom() + 1;
}

FinderFavoriteList::FinderFavoriteList(const QList<FavoriteEntry>* favorites, int currentIndex,
                                       const FavoriteEntry& currentEntry, int highlightedIndex, FinderInterface* finder,
                                       QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , favorites(favorites)
    , currentIndex(currentIndex)
    , highlightedIndex(highlightedIndex)
    , currentEntry(currentEntry)
    , finder(finder)
    , parentWidget(parent)
{
}

FinderFavoriteList::~FinderFavoriteList() = default;

void FinderFavoriteList::DeleteHighlightedFavorites() {}
void FinderFavoriteList::ClearVersionLabels() {}
void FinderFavoriteList::SuspendFocusLossHandling(int) {}
void FinderFavoriteList::ResumeFocusLossHandling(int) {}
bool FinderFavoriteList::HasFocusedEntry() const
{
    return false;
}
void FinderFavoriteList::HighlightEntry(int index)
{
    highlightedIndex = index;
}
void FinderFavoriteList::UnhighlightEntry(int) {}
void FinderFavoriteList::SetCurrentEntry(int index)
{
    currentIndex = index;
}
void FinderFavoriteList::ClearCurrentEntry(int) {}
int FinderFavoriteList::ShowDropIndicator(int, int)
{
    return static_cast<int>(entries.size());
}
void FinderFavoriteList::ClearDropIndicators()
{
    dropIndex = -2;
}
void FinderFavoriteList::ScrollToEnd() {}
void FinderFavoriteList::AddClicked() {}
void FinderFavoriteList::ResetClicked() {}
void FinderFavoriteList::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void FinderFavoriteList::OnListReply(const QVariantList&) {}
void FinderFavoriteList::OnRoomAssetList(QString) {}
void FinderFavoriteList::OnAssetAddress(QString) {}
void FinderFavoriteList::OnDownloadFinished(const QByteArray&) {}
void FinderFavoriteList::OnInvitesSent(const QVariantMap&) {}
void FinderFavoriteList::OnReceiveProgress(qint64) {}
void FinderFavoriteList::OnHttpError(QString, int, int) {}
void FinderFavoriteList::OnConnectTimeout(int, int) {}
void FinderFavoriteList::OnReplyTimeout(int, int) {}

} // namespace Quilvane
