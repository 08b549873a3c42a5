#pragma once

// Stands for the asset browser in the tests of the favourites list and its
// entries: records every call the panels make, and hands the highlight and
// version-label requests on to the panels as the browser does.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "AssetBrowser/FinderInterface.h"

namespace QuilvanixTest {

class RecordingFavoriteFinder : public Quilvane::FinderInterface {
public:
    // The calls, as "Name(index)" or "Name(x,y)"; the records that the
    // favourite operations were given, in order.
    QStringList calls;
    std::vector<Quilvane::FavoriteEntry> records;

    // What the browser does with a request: the list's operation of the
    // same name, wired by the test.
    std::function<void(int)> onHighlight;
    std::function<void(int)> onUnhighlight;
    std::function<void()> onClearVersionLabels;
    bool dropMoves = false;

    void Refresh() override { calls << QStringLiteral("Refresh"); }
    bool SelectFavorite(int index, const Quilvane::FavoriteEntry& entry) override
    {
        Record("SelectFavorite", index, entry);
        return true;
    }
    void OpenEntry(const Quilvane::FavoriteEntry& entry) override { Record("OpenEntry", -1, entry); }
    void ScrollFavoritesToEnd() override { calls << QStringLiteral("ScrollFavoritesToEnd"); }
    void ReplaceFavorite(int index, const Quilvane::FavoriteEntry& entry) override
    {
        Record("ReplaceFavorite", index, entry);
    }
    void DeleteFavoriteLater(int index) override { Call("DeleteFavoriteLater", index); }
    void ResetFavorites() override { calls << QStringLiteral("ResetFavorites"); }
    void ClearViewHighlights() override { calls << QStringLiteral("ClearViewHighlights"); }
    bool AddFavoriteAndOpen(int index, const Quilvane::FavoriteEntry& entry) override
    {
        Record("AddFavoriteAndOpen", index, entry);
        return true;
    }
    void AddFavorite(int index, const Quilvane::FavoriteEntry& entry) override { Record("AddFavorite", index, entry); }
    void OnViewItemEntered() override {}
    std::vector<Quilvane::LibraryFileEntry>* GetSpareEntryList() override { return nullptr; }
    void FitViewToPanel() override {}
    Quilvane::ThumbnailCache* GetThumbnailCache() override { return nullptr; }
    QRect GetPreviewAnchorRect() override { return QRect(); }
    void ClearFavoriteVersionLabels() override
    {
        calls << QStringLiteral("ClearFavoriteVersionLabels");
        if (onClearVersionLabels)
            onClearVersionLabels();
    }
    bool HighlightFavorite(int index) override
    {
        Call("HighlightFavorite", index);
        if (onHighlight)
            onHighlight(index);
        return true;
    }
    void CloseViewPopups() override {}
    void UnhighlightFavorite(int index) override
    {
        Call("UnhighlightFavorite", index);
        if (onUnhighlight)
            onUnhighlight(index);
    }
    int HoverFavoritesAt(int x, int y) override
    {
        calls << QStringLiteral("HoverFavoritesAt(%1,%2)").arg(x).arg(y);
        return 0;
    }
    bool DropFavoriteAt(int, int) override
    {
        calls << QStringLiteral("DropFavoriteAt");
        return dropMoves;
    }
    void SetDraggedFavorite(int index) override { Call("SetDraggedFavorite", index); }
    int GetViewModeBeforeSearch() override { return -1; }
    void ShowIconView(int) override {}
    std::array<int, kColumnCount> GetHeaderSectionWidths() override { return {}; }
    void SetHeaderSectionWidths(int, int, int, int) override {}

    // The calls whose text starts with the name.
    QStringList CallsOf(const QString& name) const
    {
        QStringList found;
        for (const QString& call : calls)
            if (call == name || call.startsWith(name + QLatin1Char('(')))
                found << call;
        return found;
    }

private:
    void Call(const char* name, int index) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }
    void Record(const char* name, int index, const Quilvane::FavoriteEntry& entry)
    {
        Call(name, index);
        records.push_back(entry);
    }
};

} // namespace QuilvanixTest
