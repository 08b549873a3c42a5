#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderWidgetItemInterface.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QFrame;
class QResizeEvent;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace Quilvane {

class FinderFavoriteList;
class FinderView;
class KqFinderWidget;
class QuilvanixInterface;

// The asset browser, the contents of the main window's Library dock: the
// favourites list above a panel with the tool bar over the folder view. It
// owns the browser's state (favourites, the folder shown, the view mode, the
// column widths, the thumbnail cache) and builds its panels anew whenever
// the folder, the view mode or the favourites change; the panels call back
// through FinderInterface. Files are opened by the main window, whose
// interface the browser only passes on to the view.
class Finder : public QWidget,
               public FinderInterface,
               public FinderWidgetItemInterface,
               public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The browser's size at interface scale 1.
    static constexpr int kMinimumWidth = 194;
    static constexpr int kMinimumHeight = 256;
    // The favourites list's fixed height at interface scale 1.
    static constexpr int kFavoriteListHeight = 255;
    // What the favourites list, the tool bar and the frames take of the
    // browser's height; the rest is the view's.
    static constexpr int kViewHeightReserve = 291;
    // The view's least height when the panel fits it.
    static constexpr int kViewMinimumHeight = 114;
    // The delete waits for the end of the entry's own event handler.
    static constexpr int kDeleteDelayMilliseconds = 20;
    // The search field's point the preview windows are placed from, and the
    // windows' overlap past the browser's right edge.
    static constexpr int kPreviewAnchorRaise = 5;
    static constexpr int kPreviewAnchorWidening = 15;
    static constexpr int kViewModeIcon = 0;
    static constexpr int kViewModeList = 1;

    // mainWindow stays the caller's.
    Finder(QuilvanixInterface* mainWindow, QWidget* parent);
    ~Finder() override;

    // FinderInterface.
    void Refresh() override;
    bool SelectFavorite(int index, const FavoriteEntry& entry) override;
    void OpenEntry(const FavoriteEntry& entry) override;
    void ScrollFavoritesToEnd() override;
    void ReplaceFavorite(int index, const FavoriteEntry& entry) override;
    void DeleteFavoriteLater(int index) override;
    void ResetFavorites() override;
    void ClearViewHighlights() override;
    bool AddFavoriteAndOpen(int index, const FavoriteEntry& entry) override;
    void AddFavorite(int index, const FavoriteEntry& entry) override;
    void OnViewItemEntered() override;
    std::vector<LibraryFileEntry>* GetSpareEntryList() override;
    void FitViewToPanel() override;
    ThumbnailCache* GetThumbnailCache() override;
    QRect GetPreviewAnchorRect() override;
    void ClearFavoriteVersionLabels() override;
    bool HighlightFavorite(int index) override;
    void CloseViewPopups() override;
    void UnhighlightFavorite(int index) override;
    int HoverFavoritesAt(int x, int y) override;
    bool DropFavoriteAt(int x, int y) override;
    void SetDraggedFavorite(int index) override;
    int GetViewModeBeforeSearch() override;
    void ShowIconView(int unused) override;
    std::array<int, kColumnCount> GetHeaderSectionWidths() override;
    void SetHeaderSectionWidths(int name, int date, int size, int type) override;

    // FinderWidgetItemInterface: Return or Enter in the search field starts
    // a search; a lost focus does nothing.
    void OnEditFinished(bool focusLost) override;

    // What the main window asks.
    QString GetCurrentFolderPath() const;
    bool FavoritesHaveFocus() const;
    void DeleteSelectedFavorites();

    // Moves favourite from below favourite after (-1: above the first);
    // false, with nothing changed, for indexes out of range.
    bool MoveFavorite(int from, int after);

    // The state and the panels, for the main window's checks and the tests.
    const QList<FavoriteEntry>& GetFavorites() const { return favorites; }
    int GetCurrentIndex() const { return currentIndex; }
    int GetHighlightedIndex() const { return highlightedIndex; }
    const FavoriteEntry& GetCurrentEntry() const { return currentEntry; }
    int GetViewMode() const { return viewMode; }
    bool IsBusy() const { return busy; }
    FinderFavoriteList* GetFavoriteList() const { return favoriteList; }
    FinderView* GetFileView() const { return fileView; }
    KqFinderWidget* GetToolBar() const { return toolBar; }
    FinderFile* GetFileService() const { return fileService.get(); }
    QTimer* GetDeleteTimer() const { return deleteTimer; }

public Q_SLOTS:
    void OnSearchClicked();
    void OnSearchCancelClicked();
    void OnRefreshClicked();
    void OnViewListClicked();
    void OnViewIconClicked();
    void OnDeleteTimer();
    void OnSearchLineEditKeyPressed(QString text);
    void OnSearchLineEditMousePressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadFavorites();
    void SaveFavorites();
    void WriteStore(bool withWidths);
    void CreateFavoritesList();
    void CreateToolBar();
    void CreateFileView();
    void RemoveFavoritesList();
    void RemoveFileView();
    void RemoveToolBar();
    // The tool bar and the file view, torn down and built again, with the
    // bottom panel out of the frame meanwhile.
    void RemoveBottomPanels();
    void CreateBottomPanels();
    bool ShowEntry(FavoriteEntry entry);
    void RebuildAll();
    void StartSearch();
    // The view mode the search left comes back when a folder is opened.
    void ReturnFromSearchMode();
    void FitView(int floor);
    bool IsFavoriteIndex(int index) const;
    // Index -1 and the entry {"", 1, ""}: the view then lists nothing.
    void ShowNoFavorite();
    void TakeOutBottomPanel();
    void PutBackBottomPanel();

    QuilvanixInterface* mainWindow = nullptr;
    std::unique_ptr<FinderFile> fileService;
    QList<FavoriteEntry> favorites;
    int currentIndex = 0;
    int highlightedIndex = -1;
    // The views keep a pointer to it: it stays at this address.
    FavoriteEntry currentEntry;
    ThumbnailCache thumbnailCache;
    // Never made; the interface hands it out as null.
    std::unique_ptr<std::vector<LibraryFileEntry>> spareEntryList;
    FinderFavoriteList* favoriteList = nullptr;
    FinderView* fileView = nullptr;
    KqFinderWidget* toolBar = nullptr;
    QScrollArea* scrollArea = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* frameLayout = nullptr;
    QWidget* bottomPanel = nullptr;
    QVBoxLayout* bottomLayout = nullptr;
    int viewMode = kViewModeIcon;
    int viewModeBeforeSearch = -1;
    std::array<int, kColumnCount> headerSectionWidths = FavoritesState::kDefaultHeaderSectionWidths;
    bool busy = false;
    QTimer* deleteTimer = nullptr;
    // The favourite the delete timer removes, and where it was.
    std::optional<FavoriteEntry> pendingDelete;
    int pendingDeleteIndex = -1;
};

} // namespace Quilvane
