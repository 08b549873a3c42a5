#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

#include "Services/HttpQtInterface.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QFrame;
class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QUrl;
class QVBoxLayout;

namespace Quilvane {

class FinderInterface;
class FinderListWidgetItem;
class HttpsQt;
struct OnlineAssetItem;

// Who answers the Add button's folder question in place of the platform's
// folder dialog: the chosen folder, "" for cancel.
using FavoriteFolderAsker = std::function<QString(QWidget* parent, const QString& caption, const QString& folder)>;
// Who opens the market-place pages in place of the desktop's web browser.
using PageOpener = std::function<void(const QUrl& page)>;

// True when the global point lies inside the widget's rectangle, edges
// included.
bool ContainsGlobalPoint(const QWidget* widget, int x, int y);

// The upper panel of the asset browser: the title bar with Add and Reset
// over one entry per favourite. It only shows the browser's favourites and
// turns the user's actions into calls of the browser, which builds a new
// list after every change of the favourites.
class FinderFavoriteList : public QWidget, public HttpQtInterface, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // favorites stays the browser's; the list only reads it.
    FinderFavoriteList(const QList<FavoriteEntry>* favorites, int currentIndex, const FavoriteEntry& currentEntry,
                       int highlightedIndex, FinderInterface* finder, QWidget* parent);
    ~FinderFavoriteList() override;

    void DeleteHighlightedFavorites();
    void ClearVersionLabels();
    void SuspendFocusLossHandling(int index);
    void ResumeFocusLossHandling(int index);
    bool HasFocusedEntry() const;
    void HighlightEntry(int index);
    void UnhighlightEntry(int index);
    void SetCurrentEntry(int index);
    void ClearCurrentEntry(int index);
    // Sets the drop index from a global position and draws the drop line;
    // the number of entries.
    int ShowDropIndicator(int x, int y);
    void ClearDropIndicators();
    void ScrollToEnd();

    int GetDraggedIndex() const { return draggedIndex; }
    void SetDraggedIndex(int index) { draggedIndex = index; }
    // -1 above the first entry, i below entry i, -2 nowhere.
    int GetDropIndex() const { return dropIndex; }
    int GetCurrentIndex() const { return currentIndex; }
    int GetHighlightedIndex() const { return highlightedIndex; }
    const std::vector<FinderListWidgetItem*>& GetEntries() const { return entries; }
    const FavoriteEntry& GetCurrentFavorite() const { return currentEntry; }
    QScrollArea* GetScrollArea() const { return scrollArea; }
    QToolButton* GetAddButton() const { return addButton; }
    QToolButton* GetResetButton() const { return resetButton; }
    // Replaces the platform's folder dialog of the Add button; an empty
    // asker brings the platform's dialog back.
    void SetFolderAsker(FavoriteFolderAsker asker) { folderAsker = std::move(asker); }

    // Where the Add button's folder dialog opens: group "Path" of the
    // program's settings.
    static constexpr const char* kAddPathGroup = "Path";
    static constexpr const char* kAddPathKey = "favoriteAddPath";

    // The online asset update: brings the assets folder up to date with the
    // asset platform's published files, one download after another.
    void RequestAssetList();
    void UpdateProgressText();
    // Stops and releases the running request, if any.
    void CancelRequest();
    // The user's cancel: the running request ends, nothing more is fetched
    // and the progress panel goes.
    void CancelUpdate();
    bool IsUpdating() const { return busy; }
    QToolButton* GetUpdateButton() const { return updateButton; }
    QWidget* GetProgressPanel() const { return progressPanel; }
    QProgressBar* GetProgressBar() const { return progressBar; }
    QLabel* GetProgressLabel() const { return progressLabel; }
    QToolButton* GetCancelButton() const { return cancelButton; }
    HttpsQt* GetRequest() const { return request; }
    // Replaces the desktop's web browser of the market-place pages; an empty
    // opener brings it back.
    void SetPageOpener(PageOpener opener) { pageOpener = std::move(opener); }
    // The largest body each new client accepts, for tests; 0 keeps the
    // client's own limit.
    void SetRequestBodyLimit(int64_t bytes) { requestBodyLimit = bytes; }
    // The progress text of the byte counts, the current file's speed and the
    // time left.
    static QString FormatProgressText(int64_t received, int64_t total, double speedMB, int64_t remainingMs);

    // The asset platform's settings, in the account's group: its address
    // ("https://host[:port]", no path), the certificate instruction page and
    // the market-place and my-items pages.
    static constexpr const char* kPlatformAddressKey = "Address";
    static constexpr const char* kInstructionPageKey = "InstructionPage";
    static constexpr const char* kMarketPlacePageKey = "MarketPlacePage";
    static constexpr const char* kMyItemsPageKey = "MyItemsPage";
    // The market-place pages' paths on the platform without their settings.
    static constexpr const char* kDefaultMarketPlacePath = "/move/2203";
    static constexpr const char* kDefaultMyItemsPath = "/move/2202";

    // HttpQtInterface: the replies of the online asset update.
    void OnListReply(const QVariantList& list) override;
    void OnRoomAssetList(QString text) override;
    void OnAssetAddress(QString address) override;
    void OnDownloadFinished(const QByteArray& data) override;
    void OnInvitesSent(const QVariantMap& map) override;
    void OnReceiveProgress(qint64 growth) override;
    void OnHttpError(QString message, int kind, int tag) override;
    void OnConnectTimeout(int kind, int tag) override;
    void OnReplyTimeout(int kind, int tag) override;

public Q_SLOTS:
    void AddClicked();
    void ResetClicked();
    void UpdateClicked();
    void OnDownloadTimer();
    void OnDeleteTimer();
    void MarketPlaceClicked();
    void MyItemsClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWidgets();
    void BuildEntries();
    QToolButton* MakeTitleButton(const char* objectName, const QString& toolTip, const char* iconName);
    // The entry of the index, null for an index that names none.
    FinderListWidgetItem* EntryAt(int index) const;
    // Adds the folder as the last favourite, as the Add button does, and
    // keeps its parent as the folder the next Add opens.
    void AddFolderFavorite(const QString& path);

    // The online asset update (FinderFavoriteListUpdate.cpp).
    void BuildProgressPanel(QVBoxLayout* slot);
    void IssueRequest(const QString& address, int kind);
    // Stops and releases the running request; false when the update was
    // cancelled meanwhile (it then ends here).
    bool BeginReply();
    void DownloadNextAsset();
    void SkipLoadedAssets();
    // The record being fetched; null when the current index names none.
    OnlineAssetItem* CurrentAssetItem();
    // Zeroes the byte counts, speeds and times of the statistics.
    void ResetStatistics();
    void RequestItem(const QString& address);
    void RequestDownload(const QString& address);
    void UpdateStatistics();
    void CompleteUpdate();
    void ReportNetworkIssue(int kind);
    void EndUpdate();
    // The platform's address from the settings, without a trailing "/".
    static QString PlatformAddress();
    void OpenPage(const char* key, const char* defaultPath);

    const QList<FavoriteEntry>* favorites = nullptr;
    int currentIndex = 0;
    int highlightedIndex = -1;
    int draggedIndex = -1;
    int dropIndex = -2;
    FavoriteEntry currentEntry;
    FinderInterface* finder = nullptr;
    QWidget* parentWidget = nullptr;
    std::vector<FinderListWidgetItem*> entries;
    FavoriteFolderAsker folderAsker;

    QVBoxLayout* mainLayout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* frameLayout = nullptr;
    QWidget* titleBar = nullptr;
    QLabel* titleLabel = nullptr;
    QToolButton* addButton = nullptr;
    QToolButton* resetButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidget = nullptr;
    QVBoxLayout* entriesLayout = nullptr;

    // The online asset update's state.
    HttpsQt* request = nullptr;
    int64_t totalBytes = 0;
    int64_t receivedBytes = 0;
    int64_t fileBytes = 0;
    QElapsedTimer fileTimer;
    QElapsedTimer overallTimer;
    QElapsedTimer throttleTimer;
    double fileSpeed = 0.0;
    double fileSpeedMB = 0.0;
    double overallSpeed = 0.0;
    double overallSpeedMB = 0.0;
    double percent = 0.0;
    int64_t elapsed = 0;
    int64_t remaining = 0;
    QString currentItemAddress;
    bool busy = false;
    bool pauseRequested = false;
    bool cancelRequested = false;
    QTimer downloadTimer;
    QTimer deleteTimer;
    QObject* pendingDelete = nullptr;
    QToolButton* updateButton = nullptr;
    QWidget* progressPanel = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* progressLabel = nullptr;
    QToolButton* cancelButton = nullptr;
    // The running request's kind: only a download's bytes count.
    int requestKind = 0;
    // The account, read once per update.
    QString userName;
    QString password;
    int64_t requestBodyLimit = 0;
    PageOpener pageOpener;
};

} // namespace Quilvane
