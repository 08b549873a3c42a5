/*
 * Carries a folder entry from its first picture to the finished one and handles hovering,
 * selection, previews, the menu and dragging. The constructor prepares the entry, timers and menu;
 * the derived class then creates its labels, calls LoadFirstThumbnail and starts the refresh
 * timer. If no picture is available at once, the first paint starts a read, and the refresh timer
 * checks the entry until the bytes can be turned into a picture. The flags isFinal and shown end
 * this path: once either is set, no further read is started and the polling stops. Selection is
 * kept in one flag that decides whether hovering may change the look.
 */
#include "AssetBrowser/FinderViewItem.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

#include "AssetBrowser/AsynchronousFileReader.h"
#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderItemCommands.h"
#include "AssetBrowser/FinderViewPreview.h"
#include "AssetBrowser/LibraryFileKinds.h"
#include "GuiLog.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Only entries listed from the local folders have a tooltip with the path.
constexpr int kLocalEntryType = 1;

const QString kParentEntryName = QStringLiteral("..");
const QString kEllipsis = QStringLiteral("...");
const QString kTransparent = QStringLiteral("transparent");

// Cuts off the fraction: 25 at a scale of 1.5 gives 37, not 38.
int Scaled(int size, float scale)
{
    return static_cast<int>(static_cast<float>(size) * scale);
}

// Lower case lets the kind icon and the preview checks treat "PNG" and "png" alike.
QString LowerExtension(const QString& name)
{
    return GetFileExtension(name).toLower();
}

} // namespace

// Creates no labels, so everything that needs them is left to the derived constructor. The three
// timers repeat by default, which is why their slots stop them. None of them is started here.
FinderViewItem::FinderViewItem(LibraryFileEntry entry, FinderFile* fileService, FinderInterface* finder,
                               QuilvanixInterface* mainWindow, QWidget* parent, PictureSize pictureSize)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , finder(finder)
    , mainWindow(mainWindow)
    , entry(std::move(entry))
    , fileService(fileService)
    , pictureSize(pictureSize)
{
    // The listing fields only: the pictures and flags are this item's own.
    this->entry.readStarted = false;
    this->entry.fromCache = false;
    // With the flag cleared, a ready entry later on means that this item's own load or read has
    // delivered, not that the copied entry had been ready elsewhere.
    this->entry.SetReady(false);
    this->entry.thumbnail = QPixmap();
    this->entry.smallIcon = QPixmap();
    // Decided once, at construction. The mouse handlers ask FinderFile again, so they follow a
    // path that has changed since.
    pathIsFile = FinderFile::IsFilePath(this->entry.path);

    setFocusPolicy(Qt::WheelFocus);
    setAcceptDrops(true);

    previewTimer = new QTimer(this);
    previewTimer->setInterval(kPreviewDelayMilliseconds);
    connect(previewTimer, &QTimer::timeout, this, &FinderViewItem::OnPreviewTimer);
    refreshTimer = new QTimer(this);
    refreshTimer->setInterval(kRefreshIntervalMilliseconds);
    connect(refreshTimer, &QTimer::timeout, this, &FinderViewItem::OnRefreshImageTimer);
    retryTimer = new QTimer(this);
    retryTimer->setInterval(kRetryIntervalMilliseconds);
    connect(retryTimer, &QTimer::timeout, this, &FinderViewItem::OnRetryTimer);

    // Must follow pathIsFile, which sets whether the add action is visible.
    BuildMenu();
}

FinderViewItem::~FinderViewItem()
{
    ClosePreviews();
    for (QTimer* timer : {previewTimer, refreshTimer, retryTimer}) {
        timer->stop();
        timer->disconnect();
    }
    // The entry's destruction cancels a read still running into it; the
    // reader keeps its share of the buffer until it stops.
}

// Gives null when the item has no finder.
ThumbnailCache* FinderViewItem::GetThumbnailCache()
{
    return finder ? finder->GetThumbnailCache() : nullptr;
}

void FinderViewItem::BuildMenu()
{
    itemMenu = new QMenu(this);
    // The text stays empty until UpdateMenu sets it, each time the menu is about to open.
    addAction = itemMenu->addAction(QString());
    addAction->setObjectName(QStringLiteral("actionAddToWorkplace"));
    addAction->setVisible(pathIsFile);
    copyAction = itemMenu->addAction(tr("Copy the Path"));
    copyAction->setObjectName(QStringLiteral("actionCopyThePath"));
    connect(itemMenu, &QMenu::aboutToShow, this, &FinderViewItem::UpdateMenu);
    connect(addAction, &QAction::triggered, this, &FinderViewItem::OnAddToWorkplace);
    connect(copyAction, &QAction::triggered, this, &FinderViewItem::OnCopyPath);
}

// Starts the polling only. The preview timer is started by enterEvent and the retry timer by a
// read that could not begin.
void FinderViewItem::StartTimers()
{
    refreshTimer->start();
}

// --- Pictures. ---

QPixmap FinderViewItem::LabelPicture(const QPixmap& pixmap) const
{
    // The large picture and an empty one pass through unchanged; for a list row the picture is
    // fitted to the scaled small icon size.
    if (pictureSize == PictureSize::Thumbnail || pixmap.isNull())
        return pixmap;
    return FinderFile::FitPicture(pixmap, Scaled(FinderFile::kSmallIconSize, GetScaleFactor()));
}

void FinderViewItem::ShowOnLabel(const QPixmap& pixmap)
{
    if (thumbnailLabel != nullptr)
        thumbnailLabel->setPixmap(pixmap);
    // Set even without a label, since this flag is what ends the polling and keeps
    // RequestThumbnail from starting a read.
    shown = true;
}

// Settles the picture at once where possible. If the service refuses the path, the kind icon
// becomes the final picture; if it reports a final picture, that one is used; if the entry came
// ready from the cache, the cached size for this item is used. In the remaining case the label is
// left alone until a read has finished.
void FinderViewItem::LoadFirstThumbnail()
{
    if (entry.name.isEmpty() || fileService == nullptr)
        return;
    const float scale = GetScaleFactor();
    if (!fileService->LoadThumbnail(entry, itemPixmap, isFinal, hasPreviewInfo, scale, GetScaleLevel(),
                                    thumbnailLabel)) {
        // An unreadable path shows its kind and is never read.
        const int side = Scaled(FinderFile::kThumbnailSize, scale);
        itemPixmap = LoadScaledPixmap(fileService->GetKindIcon(LowerExtension(entry.name)), QSize(side, side));
        isFinal = true;
    } else if (isFinal) {
        entry.SetReady(true);
    } else if (entry.IsReady() && entry.fromCache) {
        itemPixmap = pictureSize == PictureSize::Thumbnail ? entry.thumbnail : entry.smallIcon;
    }
    // For a list row the kind icon, made at thumbnail size above, is reduced here by LabelPicture.
    if (isFinal || entry.IsReady())
        ShowOnLabel(LabelPicture(itemPixmap));
}

// Runs on every paint, so the checks make sure that one read at most is under way. A read that
// cannot start is tried again after 2 seconds or at the next paint, whichever comes first; each
// failed try restarts that wait.
void FinderViewItem::RequestThumbnail()
{
    if (isFinal || shown)
        return;
    if (entry.readStarted || entry.IsReady()) {
        retryTimer->stop();
        return;
    }
    // The reader is given pointers into this item, so the entry and pixmap must stay at their
    // addresses while it runs.
    if (StartAsynchronousRead(&entry, &itemPixmap, fileService))
        entry.readStarted = true;
    else
        retryTimer->start();
}

void FinderViewItem::OnRetryTimer()
{
    // Stopped first, because RequestThumbnail starts it again if the read still cannot begin. A
    // hidden item is not retried here: its next paint does that.
    retryTimer->stop();
    if (isVisible())
        RequestThumbnail();
}

void FinderViewItem::SettleReadPicture()
{
    // Without bytes shown stays false, so the refresh timer keeps asking.
    if (entry.GetBytes() == nullptr || fileService == nullptr)
        return;
    // Into the browser's cache, where the next listing looks.
    fileService->SettleThumbnailFromBytes(entry, GetScaleFactor(), GetThumbnailCache());
    // The entry holds both sizes at this point, so no fitting through LabelPicture is needed.
    ShowOnLabel(pictureSize == PictureSize::Thumbnail ? entry.thumbnail : entry.smallIcon);
    if (thumbnailLabel != nullptr)
        thumbnailLabel->update();
}

// Polls every 250 ms. A ready entry is decoded here, in the widget's own event handling, rather
// than in the reader, as pixmaps and labels belong to the GUI thread.
void FinderViewItem::OnRefreshImageTimer()
{
    if (isFinal || shown) {
        refreshTimer->stop();
        return;
    }
    if (!entry.IsReady())
        return;
    SettleReadPicture();
    if (shown)
        refreshTimer->stop();
}

// Repeats only the service's part of the first load: shown and the timers stay as they are, so a
// read in progress is not disturbed.
void FinderViewItem::ReloadThumbnail()
{
    if (fileService == nullptr || entry.name.isEmpty())
        return;
    fileService->LoadThumbnail(entry, itemPixmap, isFinal, hasPreviewInfo, GetScaleFactor(), GetScaleLevel(),
                               thumbnailLabel);
    // The list row keeps what the service put on its label itself.
    if (pictureSize == PictureSize::Thumbnail && thumbnailLabel != nullptr && !itemPixmap.isNull())
        thumbnailLabel->setPixmap(itemPixmap);
}

// --- Names, tooltips and looks. ---

bool FinderViewItem::NameFits(const QString& name, int room)
{
    // The comparison is strict: a name of exactly 68 pixels does not fit a room of 68.
    return QFontMetrics(QApplication::font()).horizontalAdvance(name) < room;
}

// Folder names are returned whole even when too wide. For a file the last dot splits the name, and
// the dot itself is dropped: "summer_jacket.png" may become "summer_...png", and "a.b.png" has the
// base "a.b". Without a dot the whole name is the base and the extension is empty.
QString FinderViewItem::ElideName(const QString& name, bool isFile, int room)
{
    const QFontMetrics metrics(QApplication::font());
    if (NameFits(name, room) || !isFile)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    const QString base = dot < 0 ? name : name.left(dot);
    // The ellipsis and extension are reserved first. In a room of 68, with widths of 9 and 20 for
    // them, 39 pixels remain for the base.
    const int baseRoom = room - metrics.horizontalAdvance(kEllipsis) - metrics.horizontalAdvance(extension);
    if (baseRoom <= 0)
        return base + kEllipsis + extension;
    qsizetype length = 0;
    // Measures the whole prefix each time instead of adding up letters, so kerning is included. If
    // not even the first letter fits, only the ellipsis and extension remain.
    while (length < base.size() && metrics.horizontalAdvance(base.left(length + 1)) < baseRoom)
        ++length;
    return base.left(length) + kEllipsis + extension;
}

void FinderViewItem::SetTooltip()
{
    if (providerFrame == nullptr)
        return;
    // Only a local folder shows its path. Other entries show the full name, which makes a
    // shortened label readable.
    const bool fullPath = entry.type == kLocalEntryType && FinderFile::IsDirectoryPath(entry.path);
    providerFrame->setToolTip(fullPath ? entry.path : entry.name);
}

// Builds three complete sheets from one base and registers them under the look keys. The frame
// must exist, and the base must be an open rule, because each look adds the closing brace.
void FinderViewItem::RegisterLooks(const QString& baseSheet, const QString& rightBorder, const QString& cellPrefix,
                                   const QList<QWidget*>& cells)
{
    const ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    const QString base =
        baseSheet.arg(kTransparent, colors->fontSizePx, colors->fontListNormalColor) + rightBorder.arg(kTransparent);
    // The order must match kSelectedLook, kNormalLook and kHoverLook, as the loop uses the key as
    // the index. The selected look sets the text colour a second time, and in a style sheet the
    // later declaration wins; the other two keep the normal colour.
    const QString looks[] = {
        base + QStringLiteral("background-color: %1; color: %2; }")
                   .arg(colors->highlightThumbnailListColor, colors->fontListSelectedColor),
        base + QStringLiteral("background-color: transparent; }"),
        base + QStringLiteral("background-color: %1; }").arg(colors->bgThumbnailHoverColor),
    };
    for (int key = kSelectedLook; key <= kHoverLook; ++key) {
        RegisterStyleSheet(providerFrame, key, looks[key], false);
        // The cells of a list row change look with the row.
        for (QWidget* cell : cells)
            RegisterStyleSheet(cell, key, cellPrefix + looks[key], false);
    }
}

void FinderViewItem::ApplyLook(int key)
{
    ReapplyStyleSheets(key);
}

// An item still under the mouse gets the normal look too; the hover look comes back with the next
// enterEvent.
void FinderViewItem::Deselect()
{
    selected = false;
    ApplyLook(kNormalLook);
    update();
}

// --- Previews. ---

void FinderViewItem::CloseEveryPreview()
{
    if (previewWindow) {
        previewWindow->close();
        // Deletion waits for the event loop, so a window that is still handling an event is not
        // destroyed under it. The pointer is cleared below at once, which makes a second call do
        // nothing.
        previewWindow->deleteLater();
    }
    previewWindow = nullptr;
}

FinderViewPreview* FinderViewItem::GetPreviewWindow() const
{
    return previewWindow.data();
}

// Also stops the pending timer, otherwise a preview could still open after the action that closed
// it.
void FinderViewItem::ClosePreviews()
{
    if (previewTimer != nullptr)
        previewTimer->stop();
    CloseEveryPreview();
}

// Opens one preview when the mouse has rested for 500 ms. Folders have none, and a file needs an
// image extension or the preview flag from LoadThumbnail.
void FinderViewItem::OnPreviewTimer()
{
    previewTimer->stop();
    if (FinderFile::IsDirectoryPath(entry.path))
        return;
    const QString extension = LowerExtension(entry.name);
    if (!IsImageExtension(extension) && !hasPreviewInfo)
        return;
    const QRect anchor = finder ? finder->GetPreviewAnchorRect() : QRect();
    // QRect counts the right edge as part of the rectangle: left 100 and width 300 give right 399,
    // so the preview starts at 400. Without a finder the empty QRect has right -1 and top 0, which
    // gives (0, 0).
    const QPoint position(anchor.right() + 1, anchor.top());
    if (extension == QLatin1String("zfab"))
        qCDebug(lcGui) << "pos.x : " << anchor.left() << ", pos.y : " << anchor.top()
                       << ", rect.width : " << anchor.width() << ", rect.height: " << anchor.height();
    // The fabric information and topstitch preview windows wait for their own subsystem.
    CloseEveryPreview();
    previewWindow = new FinderViewPreview(entry, fileService, position.x(), position.y(), this);
    previewWindow->move(position);
    previewWindow->show();
}

// --- Events. ---

bool FinderViewItem::IsWithinLabels(const QPoint& point) const
{
    for (const QLabel* label : {thumbnailLabel, nameLabel}) {
        if (label == nullptr)
            continue;
        // The labels lie in frames: their geometry is taken in the item's
        // own coordinates.
        const QRect area(label->mapTo(this, QPoint(0, 0)), label->size());
        if (area.contains(point))
            return true;
    }
    return false;
}

void FinderViewItem::OpenMenu()
{
    ApplyScaledMenuStyle(itemMenu);
    // popup returns at once, and the menu's aboutToShow signal runs UpdateMenu before it appears.
    itemMenu->popup(QCursor::pos());
}

// Any button released anywhere on the item selects it, provided it has a path. The menu and the
// drag origin come after that and need a release that counts as on the picture or name.
void FinderViewItem::HandleMouseRelease(QMouseEvent* event, bool within)
{
    ClosePreviews();
    if (entry.path.isEmpty())
        return;
    if (!selected) {
        // The old highlights are cleared before this item takes its own, so that the clearing
        // cannot undo the new selection.
        if (finder != nullptr)
            finder->ClearViewHighlights();
        selected = true;
        ApplyLook(kSelectedLook);
        update();
    }
    // The parent entry has no menu.
    if (nameLabel != nullptr && nameLabel->text() == kParentEntryName)
        return;
    if (!within)
        return;
    // A folder reacts to the right button only, and its menu offers just the path, as the add
    // action is hidden.
    if (FinderFile::IsDirectoryPath(entry.path)) {
        if (event->button() == Qt::RightButton)
            OpenMenu();
        return;
    }
    // A path that is neither folder nor file, such as one deleted since the listing, stays
    // selected but does nothing more.
    if (!FinderFile::IsFilePath(entry.path))
        return;
    if (event->button() == Qt::LeftButton) {
        if (FinderItemCommands::FileStartsDrag(entry.path))
            dragOrigin = event->position().toPoint();
    } else if (event->button() == Qt::RightButton) {
        if (FinderItemCommands::FileHasMenu(entry.path))
            OpenMenu();
    }
}

void FinderViewItem::mouseReleaseEvent(QMouseEvent* event)
{
    HandleMouseRelease(event, IsWithinLabels(event->position().toPoint()));
}

// Qt delivers the first click's release before the double click, so an entry with a path is
// already selected here.
void FinderViewItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    ClosePreviews();
    if (event->button() != Qt::LeftButton)
        return;
    FinderItemCommands::Activate(entry, finder, mainWindow);
}

// Unless mouse tracking is on, Qt sends moves only while a button is held, so plain hovering does
// not close the preview here.
void FinderViewItem::mouseMoveEvent(QMouseEvent* event)
{
    ClosePreviews();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The distance is the sum of both directions: 6 across and 3 down make 9, which is still no
    // drag at a start distance of 10.
    if ((event->position().toPoint() - dragOrigin).manhattanLength() < QApplication::startDragDistance())
        return;
    // Created on the heap because Qt deletes the drag itself after it has run; the drag in turn
    // owns its mime data.
    auto* drag = new QDrag(this);
    drag->setMimeData(FinderItemCommands::MakeDragData(entry.path));
    ExecuteDrag(drag);
}

void FinderViewItem::ExecuteDrag(QDrag* drag)
{
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

// Closes what other items left open before the timer starts, and each entry begins the full delay
// anew. A selected item keeps its look.
void FinderViewItem::enterEvent(QEnterEvent* event)
{
    if (finder != nullptr)
        finder->CloseViewPopups();
    previewTimer->start();
    if (!selected) {
        ApplyLook(kHoverLook);
        update();
    }
    QWidget::enterEvent(event);
}

void FinderViewItem::leaveEvent(QEvent* event)
{
    if (finder != nullptr)
        finder->CloseViewPopups();
    if (!selected) {
        ApplyLook(kNormalLook);
        update();
    }
    QWidget::leaveEvent(event);
}

void FinderViewItem::paintEvent(QPaintEvent*)
{
    RequestThumbnail();
    // The item's own style sheet draws its background.
    QStyleOption option;
    // A QWidget subclass with its own paintEvent has to draw this primitive itself, or a style
    // sheet background would not appear.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void FinderViewItem::resizeEvent(QResizeEvent*) {}

// Qt sends the later move and drop events only to a widget that has accepted the enter event.
void FinderViewItem::dragEnterEvent(QDragEnterEvent* event)
{
    ClosePreviews();
    event->acceptProposedAction();
}

void FinderViewItem::dragMoveEvent(QDragMoveEvent* event)
{
    ClosePreviews();
    event->acceptProposedAction();
}

void FinderViewItem::dragLeaveEvent(QDragLeaveEvent* event)
{
    ClosePreviews();
    event->accept();
}

void FinderViewItem::dropEvent(QDropEvent* event)
{
    ClosePreviews();
    event->acceptProposedAction();
}

// --- Commands. ---

void FinderViewItem::UpdateMenu()
{
    ClosePreviews();
    // The condition is the one that made the action visible, so a hidden action is left without
    // text.
    if (pathIsFile)
        addAction->setText(FinderItemCommands::AddActionText(entry.path));
}

void FinderViewItem::OnAddToWorkplace()
{
    ClosePreviews();
    FinderItemCommands::AddToWorkplace(mainWindow, entry.path);
}

void FinderViewItem::OnOpenCadFile()
{
    ClosePreviews();
}

void FinderViewItem::OnAddCadFile()
{
    ClosePreviews();
}

void FinderViewItem::OnUpdateCadFile()
{
    ClosePreviews();
}

// Needs no ClosePreviews call: when chosen from the menu, UpdateMenu has already closed them.
void FinderViewItem::OnCopyPath()
{
    FinderItemCommands::CopyPath(entry.path);
}

} // namespace Quilvane
