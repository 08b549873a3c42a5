#pragma once

#include <QWidget>

#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

class FinderInterface;
class FinderWidget;
class QuilvanixInterface;

// One entry of the folder view's icon grid: a thumbnail with the name below.
class FinderViewFileIconProvider : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    FinderViewFileIconProvider(LibraryFileEntry entry, FinderFile* fileService, FinderInterface* finder,
                               QuilvanixInterface* mainWindow, QWidget* parent);
    ~FinderViewFileIconProvider() override;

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
};

} // namespace Quilvane
