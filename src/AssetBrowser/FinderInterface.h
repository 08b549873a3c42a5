#pragma once

#include <array>
#include <vector>

#include <QRect>

#include "AssetBrowser/FinderFile.h"
#include "Source/Common/FavoritesStore.h"

namespace Quilvane {

class LibraryFileEntry;

// What the favourites list, the folder view and the file items ask of the
// asset browser that owns them. The browser implements it; the panels are
// rebuilt often and keep no state the browser needs.
class FinderInterface {
public:
    static constexpr int kColumnCount = FavoritesState::kColumnCount;

    virtual ~FinderInterface() = default;
    // Shows the current folder again.
    virtual void Refresh() = 0;
    // Makes favourite index current and shows entry (the favourite or one
    // of its sub-folders); false while a rebuild runs or for a bad index.
    virtual bool SelectFavorite(int index, const FavoriteEntry& entry) = 0;
    // Shows the folder of entry.
    virtual void OpenEntry(const FavoriteEntry& entry) = 0;
    virtual void ScrollFavoritesToEnd() = 0;
    // Renames or re-points favourite index and saves; no rebuild.
    virtual void ReplaceFavorite(int index, const FavoriteEntry& entry) = 0;
    // Removes favourite index from a timer, outside the caller's handler.
    virtual void DeleteFavoriteLater(int index) = 0;
    // Replaces the favourites by the default ones.
    virtual void ResetFavorites() = 0;
    // Every item of the folder view loses its selection mark.
    virtual void ClearViewHighlights() = 0;
    // Appends entry and shows it without saving.
    virtual bool AddFavoriteAndOpen(int index, const FavoriteEntry& entry) = 0;
    // Appends entry, makes it current, saves and rebuilds.
    virtual void AddFavorite(int index, const FavoriteEntry& entry) = 0;
    virtual void OnViewItemEntered() = 0;
    // Never created: always null.
    virtual std::vector<LibraryFileEntry>* GetSpareEntryList() = 0;
    // Fits the folder view to the browser's size.
    virtual void FitViewToPanel() = 0;
    virtual ThumbnailCache* GetThumbnailCache() = 0;
    // Global rectangle beside which the file previews open (at right + 1,
    // top); the null rectangle without a tool bar.
    virtual QRect GetPreviewAnchorRect() = 0;
    // Only the hovered favourite shows its assets version.
    virtual void ClearFavoriteVersionLabels() = 0;
    virtual bool HighlightFavorite(int index) = 0;
    // Every item of the folder view stops its hover timer and closes its
    // previews.
    virtual void CloseViewPopups() = 0;
    virtual void UnhighlightFavorite(int index) = 0;
    // A drag of a favourite at the global point; the favourites' count.
    virtual int HoverFavoritesAt(int x, int y) = 0;
    // Drops the dragged favourite at the global point; true when it moved.
    virtual bool DropFavoriteAt(int x, int y) = 0;
    virtual void SetDraggedFavorite(int index) = 0;
    // The view mode when the last search started, -1 before any.
    virtual int GetViewModeBeforeSearch() = 0;
    // Back to the icon view (the argument is not used).
    virtual void ShowIconView(int unused) = 0;
    // The list-view column widths: name, date, size, type.
    virtual std::array<int, kColumnCount> GetHeaderSectionWidths() = 0;
    virtual void SetHeaderSectionWidths(int name, int date, int size, int type) = 0;
};

} // namespace Quilvane
