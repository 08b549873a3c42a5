#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QWidget>

#include "Services/HttpQtInterface.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace Quilvane {

class FinderInterface;
class FinderListWidgetItem;

// Who answers the Add button's folder question in place of the platform's
// folder dialog: the chosen folder, "" for cancel.
using FavoriteFolderAsker = std::function<QString(QWidget* parent, const QString& caption, const QString& folder)>;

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

    // HttpQtInterface: the replies of the online asset update, which waits
    // for its own work; until then nothing asks, and they do nothing.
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
    void BuildWidgets();
    void BuildEntries();
    QToolButton* MakeTitleButton(const char* objectName, const QString& toolTip, const char* iconName);
    // The entry of the index, null for an index that names none.
    FinderListWidgetItem* EntryAt(int index) const;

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
};

} // namespace Quilvane
