#pragma once

#include <vector>

#include <QList>
#include <QWidget>

#include "Services/HttpQtInterface.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

class FinderInterface;
class FinderListWidgetItem;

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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const QList<FavoriteEntry>* favorites = nullptr;
    int currentIndex = 0;
    int highlightedIndex = -1;
    int draggedIndex = -1;
    int dropIndex = -2;
    FavoriteEntry currentEntry;
    FinderInterface* finder = nullptr;
    QWidget* parentWidget = nullptr;
    std::vector<FinderListWidgetItem*> entries;
};

} // namespace Quilvane
