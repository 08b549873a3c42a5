#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

#include "AssetBrowser/FinderListOrder.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QGridLayout;
class QHBoxLayout;
class QHeaderView;
class QPaintEvent;
class QTreeWidget;

namespace Quilvane {

class FinderFile;
class FinderInterface;
class FinderViewFileIconProvider;
class FinderViewFileListProvider;
class KqFinderFrame;
class QuilvanixInterface;

// The contents of one folder in the asset browser, as a grid of icon items
// or as a list with the columns name, date, size and type. The browser
// builds a new view for every folder and view mode.
class FinderView : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The size of one icon cell at interface scale 1.
    static constexpr int kItemWidth = 84;
    static constexpr int kItemHeight = 114;
    // The width the view starts with, before the browser fits it.
    static constexpr int kInitialViewWidth = 194;
    static constexpr int kHeaderFontSize = 11;
    // The list's columns: name, date, size, type and a blank one that
    // stretches.
    static constexpr int kTreeColumnCount = 5;
    static constexpr int kNormalLook = 1;

    // currentFolder stays the browser's; its path is the folder shown. The
    // folder is listed and laid out here.
    FinderView(const FavoriteEntry* currentFolder, FinderFile* fileService, FinderInterface* finder,
               QuilvanixInterface* mainWindow, int viewMode, QWidget* parent);
    ~FinderView() override;

    void Resize(int width, int minimumHeight);
    int GetItemHeight() const { return itemHeight; }
    int GetItemWidth() const { return itemWidth; }
    void SetItemWidth(int width) { itemWidth = width; }
    void SetItemHeight(int height) { itemHeight = height; }
    int GetHeaderFontSize() const { return kHeaderFontSize; }
    void SetHeaderFontSize(int pixels);
    void ClearSelection();
    void ClosePreviews();

    bool IsSearching() const;
    void Search(const QString& text);
    void ClearSearch();
    void Sort(int column, bool flag);

    int GetViewMode() const { return viewMode; }
    const QList<FinderViewFileIconProvider*>& GetIconItems() const { return iconItems; }
    const QList<FinderViewFileListProvider*>& GetListRows() const { return listRows; }
    // The listed records, the parent entry first; empty when the folder
    // could not be shown.
    const std::vector<LibraryFileEntry>& GetRecords() const { return records; }
    int GetColumnCount() const { return columnCount; }
    int GetViewWidth() const { return viewWidth; }
    int GetContentHeight() const { return contentHeight; }
    // The list (list mode; null in icon mode).
    QTreeWidget* GetTree() const { return tree; }
    // Whether the list row is shown by the current search.
    bool IsRowShown(const FinderViewFileListProvider* row) const;

    // The listing of a folder, as the view shows it: the subfolders, then
    // the files, each in file-name order, with the project thumbnails and
    // the helper files left out; the parent entry ".." first. False (and
    // nothing listed) for an empty path, a missing folder (with a message),
    // a root folder or one that cannot be read.
    static bool ListFolder(const QString& path, std::vector<LibraryFileEntry>& records);
    // Removes the picture a project file keeps beside itself: for every
    // "vadi", "zprj" or "zblc" file the first file named like it with the
    // extension "png" (exact name).
    static void HideProjectThumbnails(QStringList& fileNames);
    // The text after the last "." of the name, the whole name without one.
    static QString KindTextOfName(const QString& name);

    // Reports the list's column widths to the browser (nothing in icon
    // mode), before the view goes or the browser saves its store.
    void SaveColumnWidths();

public Q_SLOTS:
    void OnHeaderSectionClicked(int section);

protected:
    void OnResized() override;
    void ScaleLabelFont(float factor) override;
    void SetScaledItemSize(const QSize& size) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Build();
    bool ReadFolder(const QString& path);
    void Populate();
    void ClearItems();
    void BuildListFrame();
    void ApplyTreeStyle();
    void FillTreeRows();
    void LayoutItems();
    void RebuildListFrame();
    void DropTree();
    // Takes the list rows and their cells out of the tree's cell holders,
    // which die with the tree; the rows live on for the next list.
    void DetachRowsFromTree();
    // The displayed rows follow the order's rows; rows it dropped go.
    void ApplyListOrder();
    void RegisterItemSize();
    void UpdateOrderRows();

    int columnCount = 1;
    int viewWidth = kInitialViewWidth;
    int contentHeight = 0;
    bool firstPaint = true;
    int itemWidth = kItemWidth;
    int itemHeight = kItemHeight;
    QList<FinderViewFileIconProvider*> iconItems;
    QList<FinderViewFileListProvider*> listRows;
    std::vector<LibraryFileEntry> records;
    const FavoriteEntry* currentFolder = nullptr;
    FinderFile* fileService = nullptr;
    FinderInterface* finder = nullptr;
    QuilvanixInterface* mainWindow = nullptr;
    QHBoxLayout* mainLayout = nullptr;
    KqFinderFrame* frame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* frameLayout = nullptr;
    QTreeWidget* tree = nullptr;
    QHeaderView* header = nullptr;
    QElapsedTimer clock;
    int viewMode = 0;
    // Searching and the column order; the search hits are paths.
    FinderListOrder order;
    bool searching = false;
};

} // namespace Quilvane
