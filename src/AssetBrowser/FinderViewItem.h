#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QAction;
class QDrag;
class QFrame;
class QLabel;
class QMenu;
class QTimer;

namespace Quilvane {

class FinderInterface;
class FinderViewPreview;
class QuilvanixInterface;

// What an entry of the folder view does whatever way it is shown, an icon
// or a list row: the entry with its thumbnail pipeline (the first picture,
// the read on the first paint, the polled decoding and the cache), the hover
// previews, the looks and the user's commands. The two item classes build
// their own widgets and hand their labels over.
class FinderViewItem : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // Looks, the keys of the style sheets registered on the item's frame.
    static constexpr int kSelectedLook = 0;
    static constexpr int kNormalLook = 1;
    static constexpr int kHoverLook = 2;

    static constexpr int kPreviewDelayMilliseconds = 500;
    static constexpr int kRefreshIntervalMilliseconds = 250;
    static constexpr int kRetryIntervalMilliseconds = 2000;

    ~FinderViewItem() override;

    // The browser's cache, where decoded pictures are kept by path.
    virtual ThumbnailCache* GetThumbnailCache();

    void ClosePreviews();
    void Deselect();
    void ApplyLook(int key);
    // Starts reading the picture unless it is settled or being read; the
    // item's paint calls it, so only items that are shown read their file.
    void RequestThumbnail();
    // The first picture again, at the current interface scale.
    void ReloadThumbnail();
    const LibraryFileEntry& GetEntry() const { return entry; }
    bool IsSelected() const { return selected; }

    // For the browser's tests and look-ups: the open preview window, the
    // labels and the menu.
    FinderViewPreview* GetPreviewWindow() const;
    QLabel* GetThumbnailLabel() const { return thumbnailLabel; }
    QLabel* GetNameLabel() const { return nameLabel; }
    QMenu* GetItemMenu() const { return itemMenu; }
    bool IsThumbnailShown() const { return shown; }
    bool IsThumbnailFinal() const { return isFinal; }

    // The name as a label of the room shows it: whole when it fits, else a
    // file's base shortened before "..." and its extension.
    static QString ElideName(const QString& name, bool isFile, int room);
    // The name's width in the application font stays below the room.
    static bool NameFits(const QString& name, int room);

public Q_SLOTS:
    void UpdateMenu();
    void OnAddToWorkplace();
    void OnOpenCadFile();
    void OnAddCadFile();
    void OnUpdateCadFile();
    void OnCopyPath();
    void OnPreviewTimer();
    void OnRefreshImageTimer();
    void OnRetryTimer();

protected:
    // The icon item shows the large thumbnail; the list row its small icon.
    enum class PictureSize { Thumbnail, SmallIcon };

    FinderViewItem(LibraryFileEntry entry, FinderFile* fileService, FinderInterface* finder,
                   QuilvanixInterface* mainWindow, QWidget* parent, PictureSize pictureSize);

    // The derived constructors call these once their widgets exist.
    void LoadFirstThumbnail();
    void SetTooltip();
    void RegisterLooks(const QString& baseSheet, const QString& rightBorder, const QString& cellPrefix,
                       const QList<QWidget*>& cells);
    void StartTimers();

    // A mouse release at the point of the item; within tells whether it
    // counts as on the picture or the name.
    void HandleMouseRelease(QMouseEvent* event, bool within);
    // Whether the point of the item lies on the thumbnail or the name label.
    bool IsWithinLabels(const QPoint& point) const;

    // Runs the drag; tests replace it so that no drag loop starts.
    virtual void ExecuteDrag(QDrag* drag);

    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    bool selected = false;
    QPoint dragOrigin;
    FinderInterface* finder = nullptr;
    QuilvanixInterface* mainWindow = nullptr;
    LibraryFileEntry entry;
    FinderFile* fileService = nullptr;
    // The add action is offered for entries that were files when listed.
    bool pathIsFile = false;

    QMenu* itemMenu = nullptr;
    QAction* addAction = nullptr;
    QAction* copyAction = nullptr;

    QFrame* providerFrame = nullptr;
    QLabel* thumbnailLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QPixmap itemPixmap;
    bool isFinal = false;
    bool shown = false;
    bool hasPreviewInfo = false;

private:
    void BuildMenu();
    void OpenMenu();
    // The picture the label shows: the large one as it is, or the small one.
    QPixmap LabelPicture(const QPixmap& pixmap) const;
    void ShowOnLabel(const QPixmap& pixmap);
    void SettleReadPicture();
    void CloseEveryPreview();

    PictureSize pictureSize;
    QTimer* previewTimer = nullptr;
    QTimer* refreshTimer = nullptr;
    QTimer* retryTimer = nullptr;
    // The fabric information and topstitch windows wait for their own
    // subsystem; their kinds open this picture preview meanwhile.
    QPointer<FinderViewPreview> previewWindow;
};

} // namespace Quilvane
