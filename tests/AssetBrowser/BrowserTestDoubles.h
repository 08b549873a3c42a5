#pragma once

// Stand-ins for the main window and the asset browser in the tests of the
// browser's panels and items.

#include <array>
#include <vector>

#include <QRect>
#include <QString>
#include <QStringList>

#include "AssetBrowser/FinderInterface.h"
#include "QuilvanixInterface.h"

namespace QuilvanixTest {

// Stands for the main window: the calls that open or place a file, one line
// each, and the refreshes of the 3D window's panels.
class RecordingMainWindow : public Quilvane::QuilvanixInterface {
public:
    void OpenFileFromPath(const QString& path, bool first, bool second) override
    {
        calls << QStringLiteral("open %1 %2 %3").arg(path).arg(first).arg(second);
    }
    void OpenFileOfKind(unsigned int kind, const QString& path, bool flag) override
    {
        calls << QStringLiteral("kind %1 %2 %3").arg(kind).arg(path).arg(flag);
    }
    void SetPatternEditorValue(const QString&, int) override {}
    void InsertPrintTexture(const QString& path, int value) override
    {
        calls << QStringLiteral("graphic %1 %2").arg(path).arg(value);
    }
    void ChangeModeByName(const QString&, int) override {}
    void Get2DToolBarMenuActions(QList<QAction*>&) override {}
    void Get3DToolBarMenuActions(QList<QAction*>&) override {}
    void SetExternalFlag(bool) override {}
    void RefreshViewPanels(int, int) override { ++refreshes; }
    void SyncToolBarActions() override {}

    QStringList calls;
    int refreshes = 0;
};

// Stands for the browser: does nothing, owns a thumbnail cache and keeps the
// column widths it is given. A test overrides what it watches.
class IdleFinder : public Quilvane::FinderInterface {
public:
    void Refresh() override {}
    bool SelectFavorite(int, const Quilvane::FavoriteEntry&) override { return false; }
    void OpenEntry(const Quilvane::FavoriteEntry&) override {}
    void ScrollFavoritesToEnd() override {}
    void ReplaceFavorite(int, const Quilvane::FavoriteEntry&) override {}
    void DeleteFavoriteLater(int) override {}
    void ResetFavorites() override {}
    void ClearViewHighlights() override {}
    bool AddFavoriteAndOpen(int, const Quilvane::FavoriteEntry&) override { return false; }
    void AddFavorite(int, const Quilvane::FavoriteEntry&) override {}
    void OnViewItemEntered() override {}
    std::vector<Quilvane::LibraryFileEntry>* GetSpareEntryList() override { return nullptr; }
    void FitViewToPanel() override {}
    Quilvane::ThumbnailCache* GetThumbnailCache() override { return &cache; }
    QRect GetPreviewAnchorRect() override { return QRect(); }
    void ClearFavoriteVersionLabels() override {}
    bool HighlightFavorite(int) override { return false; }
    void CloseViewPopups() override {}
    void UnhighlightFavorite(int) override {}
    int HoverFavoritesAt(int, int) override { return 0; }
    bool DropFavoriteAt(int, int) override { return false; }
    void SetDraggedFavorite(int) override {}
    int GetViewModeBeforeSearch() override { return -1; }
    void ShowIconView(int) override {}
    std::array<int, kColumnCount> GetHeaderSectionWidths() override { return widths; }
    void SetHeaderSectionWidths(int name, int date, int size, int type) override { widths = {name, date, size, type}; }

    Quilvane::ThumbnailCache cache;
    std::array<int, kColumnCount> widths{230, 140, 90, 70};
};

} // namespace QuilvanixTest
