#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "AssetBrowser/LibraryFileEntry.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

class FinderFile;
class FinderInterface;
class FinderViewFileIconProvider;
class FinderViewFileListProvider;
class QuilvanixInterface;

// The contents of one folder in the asset browser, as a grid of icon items
// or as a list with the columns name, date, size and type. The browser
// builds a new view for every folder and view mode.
class FinderView : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // currentFolder stays the browser's; its path is the folder shown. The
    // folder is listed and laid out here.
    FinderView(const FavoriteEntry* currentFolder, FinderFile* fileService, FinderInterface* finder,
               QuilvanixInterface* mainWindow, int viewMode, QWidget* parent);
    ~FinderView() override;

    void Resize(int width, int minimumHeight);
    int GetItemHeight() const { return itemHeight; }
    void SetItemWidth(int width) { itemWidth = width; }
    void SetItemHeight(int height) { itemHeight = height; }
    void ClearSelection();
    void ClosePreviews();

    bool IsSearching() const;
    void Search(const QString& text);
    void ClearSearch();
    void Sort(int column, bool flag);

    int GetViewMode() const { return viewMode; }
    const QList<FinderViewFileIconProvider*>& GetIconItems() const { return iconItems; }
    const QList<FinderViewFileListProvider*>& GetListRows() const { return listRows; }

public Q_SLOTS:
    void OnHeaderSectionClicked(int section);

private:
    int viewMode = 0;
    int itemWidth = 84;
    int itemHeight = 114;
    QList<FinderViewFileIconProvider*> iconItems;
    QList<FinderViewFileListProvider*> listRows;
};

} // namespace Quilvane
