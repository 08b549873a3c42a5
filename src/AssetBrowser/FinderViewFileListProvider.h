#pragma once

#include <QWidget>

#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

class FinderInterface;
class FinderWidget;
class QuilvanixInterface;

// One row of the folder view's list: icon and name, then date, size and type cells.
class FinderViewFileListProvider : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    FinderViewFileListProvider(LibraryFileEntry entry, FinderFile* fileService, FinderInterface* finder,
                               QuilvanixInterface* mainWindow, QWidget* parent);
    ~FinderViewFileListProvider() override;

    virtual ThumbnailCache* GetThumbnailCache();

    void ClosePreviews();
    void Deselect();
    void ApplyLook(int key);
    void RequestThumbnail();
    void ReloadThumbnail();
    const LibraryFileEntry& GetEntry() const { return entry; }
    bool IsSelected() const { return selected; }

protected:
    LibraryFileEntry entry;
    bool selected = false;

    // The date, size, type and blank cells the view places in the tree
    // columns 1 to 4; the row owns them.
    FinderWidget* GetDateCell() const { return dateCell; }
    FinderWidget* GetSizeCell() const { return sizeCell; }
    FinderWidget* GetTypeCell() const { return typeCell; }
    FinderWidget* GetBlankCell() const { return blankCell; }

private:
    FinderWidget* dateCell = nullptr;
    FinderWidget* sizeCell = nullptr;
    FinderWidget* typeCell = nullptr;
    FinderWidget* blankCell = nullptr;
};

} // namespace Quilvane
