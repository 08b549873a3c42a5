#pragma once

#include <QDialog>
#include <QList>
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
    // The side of every picture at most, and the size container previews
    // are stored at (shown as they are).
    static constexpr int kMaximumPictureSide = 500;
    // The room right of x is never taken as less than this.
    static constexpr int kMinimumAvailableWidth = 210;
    // A container shows its front, left and back previews side by side.
    static constexpr int kContainerPictureCount = 3;

    // The caller moves the window to (x, y) and shows it; x also bounds its
    // size by the room left on the screens.
    FinderViewPreview(const LibraryFileEntry& entry, FinderFile* fileService, int x, int y, QWidget* parent);
    ~FinderViewPreview() override;

    int GetPictureWidth() const { return pictureWidth; }
    int GetPictureHeight() const { return pictureHeight; }
    // The picture labels: one for an image, three for a container.
    QList<QLabel*> GetPictureLabels() const;

    // The room right of x: the width of the one screen, or the sum of the
    // widths of all screens, less x; at least kMinimumAvailableWidth.
    static int AvailableWidth(const QList<int>& screenWidths, int x);
    // The side of each (square) picture for that room.
    static int PictureSide(bool isImage, int availableWidth);

    // A plain picture read completely and fitted into width × height; null
    // for a missing or unreadable file, and for one whose size on disk is
    // not what was read (it is still being written). An unsupported picture
    // type is told to the user.
    static QPixmap LoadPreviewImage(const LibraryFileEntry& entry, int width, int height);

    // A container's preview image at the picture width; the stored size
    // itself is shown unscaled.
    QPixmap FitPreviewPixmap(const QPixmap& pixmap) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadContainerPreviews();
    void LoadTexturePicture();

    bool isImage = false;
    int x = 0;
    int y = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    LibraryFileEntry entry;

    QVBoxLayout* dialogLayout = nullptr;
    QFrame* windowFrame = nullptr;
    QVBoxLayout* windowFrameLayout = nullptr;
    QFrame* iconFrame = nullptr;
    QHBoxLayout* iconFrameLayout = nullptr;
    QLabel* firstLabel = nullptr;
    QPixmap firstPicture;
    QLabel* secondLabel = nullptr;
    QPixmap secondPicture;
    QLabel* thirdLabel = nullptr;
    QPixmap thirdPicture;
    TitleBar* titleBar = nullptr;
};

} // namespace Quilvane
