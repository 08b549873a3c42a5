#pragma once

#include <QDialog>
#include <QPixmap>

#include "AssetBrowser/LibraryFileEntry.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace Quilvane {

class FinderFile;
class TitleBar;

// The larger picture of a library file beside the browser while the pointer
// rests on its item: one picture for images and texture descriptions, the
// three preview images of a container file. The item that opens it closes it.
class FinderViewPreview : public QDialog {
    Q_OBJECT
public:
    // The caller moves the window to (x, y) and shows it; x also bounds its
    // size by the room left on the screens.
    FinderViewPreview(const LibraryFileEntry& entry, FinderFile* fileService, int x, int y, QWidget* parent);
    ~FinderViewPreview() override;

    int GetPictureWidth() const { return pictureWidth; }
    int GetPictureHeight() const { return pictureHeight; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool isImage = false;
    int x = 0;
    int y = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    LibraryFileEntry entry;
};

} // namespace Quilvane
