// The favourites list's online asset update.
#include "AssetBrowser/FinderFavoriteList.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Services/HttpsQt.h"

namespace Quilvane {

void FinderFavoriteList::BuildProgressPanel(QVBoxLayout*) {}
void FinderFavoriteList::RequestAssetList() {}
void FinderFavoriteList::UpdateProgressText() {}
void FinderFavoriteList::CancelRequest() {}
void FinderFavoriteList::CancelUpdate() {}
void FinderFavoriteList::UpdateClicked() {}
void FinderFavoriteList::OnDownloadTimer() {}
void FinderFavoriteList::OnDeleteTimer() {}
void FinderFavoriteList::MarketPlaceClicked() {}
void FinderFavoriteList::MyItemsClicked() {}
void FinderFavoriteList::IssueRequest(const QString&, int) {}
bool FinderFavoriteList::BeginReply()
{
    return false;
}
void FinderFavoriteList::DownloadNextAsset() {}
void FinderFavoriteList::SkipLoadedAssets() {}
void FinderFavoriteList::RequestItem(const QString&) {}
void FinderFavoriteList::RequestDownload(const QString&) {}
void FinderFavoriteList::UpdateStatistics() {}
void FinderFavoriteList::CompleteUpdate() {}
void FinderFavoriteList::ReportNetworkIssue(int) {}
void FinderFavoriteList::EndUpdate() {}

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
