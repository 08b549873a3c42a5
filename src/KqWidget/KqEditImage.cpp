/*
 * Lets the user choose an image file by button, thumbnail press or drop, and hands the path on as
 * a signal. A press runs OnPushToolButton, which suspends the views, and then OnFileOpen, which
 * runs the dialog, emits ImageChanged and resumes them. A drop skips the dialog: the library's
 * state and the file itself are checked before the same signal goes out. None of these paths
 * writes filePath, so the receiver has to set it together with the new thumbnail. That stored path
 * supplies both the thumbnail's tooltip and the dialog's start folder.
 */
#include "KqWidget/KqEditImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QUrl>

#include "FileDialog/FileDialogUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

constexpr int kThumbWidth = 61;
constexpr int kThumbHeight = 25;

// An auto-raised tool button paints the Active pixmap while the mouse is over it, so the second
// file serves as the hover look.
QIcon ButtonIcon(const QString& normal, const QString& active)
{
    QIcon icon;
    icon.addFile(normal, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    icon.addFile(active, QSize(1000, 1000), QIcon::Active, QIcon::Off);
    icon.addFile(active, QSize(1000, 1000), QIcon::Selected, QIcon::Off);
    return icon;
}

// Null when there is no library or it has no frame, so callers test the result before using it.
MainFrameBase* MainFrame()
{
    Library* library = Library::GetInstance();
    return library != nullptr ? library->GetMainFrame() : nullptr;
}

bool DropsAllowed()
{
    Library* library = Library::GetInstance();
    return library != nullptr && library->IsDropEnabled();
}

QString ZipperImageFolder()
{
    return GetAssetsFolderPath() + QStringLiteral("Preferences/Zipper_Preset/Image/");
}

bool AssetsFolderReady()
{
    const QString assets = GetAssetsFolderPath();
    return !assets.isEmpty() && QFileInfo(assets).isDir();
}

} // namespace

KqEditImage::KqEditImage(QWidget* parent) : QWidget(parent)
{
    Build();
    label->hide();
}

// No Qt parent is set: until a layout or parent adopts the widget, its creator has to delete it.
// The owner is kept as a plain pointer and is not deleted here.
KqEditImage::KqEditImage(const QString& text, QWidget* ownerWidget, int kind)
    : QWidget(nullptr)
    , owner(ownerWidget)
    , caption(text)
    , imageKind(kind)
{
    Build();
    label->setText(caption);
    label->show();
}

KqEditImage::~KqEditImage() = default;

void KqEditImage::Build()
{
    // Has to come first, because it creates the buttons and labels that the following lines use.
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    btModif->setIcon(ButtonIcon(QStringLiteral(":Quilvanix/Resources/Property/btn_icon_texture_none.svg"),
                                QStringLiteral(":Quilvanix/Resources/Property/btn_icon_texture_over.svg")));
    btDelete->setIcon(ButtonIcon(QStringLiteral(":Quilvanix/Resources/Property/btn_icon_del_none.svg"),
                                 QStringLiteral(":Quilvanix/Resources/Property/btn_icon_del_over.svg")));
    btModif->setAutoRaise(true);
    btDelete->setAutoRaise(true);
    lbModif->setStyleSheet(QStringLiteral("QToolTip {background: #FFFFDC;}"));
    connect(btModif, &QToolButton::clicked, this, [this]() { OnPushToolButton(); });
    connect(btDelete, &QToolButton::clicked, this, [this]() { OnPushDeleteToolButton(); });
    filePath.clear();
    lbModif->installEventFilter(this);
    setAcceptDrops(true);
    // OnFileOpen calls whatever is stored here, so SetOpenFileChooser can swap the dialog without
    // touching the suspend and resume steps around it.
    openFileChooser = [](QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
        return GetOpenFileNameWrapper(parent, title, folder, filter);
    };
}

// The width is tried first and the height takes over when it would overflow. A 100 x 20 image has
// ratio 0.2, giving 61 x 12 drawn 6 pixels down. A 200 x 100 image has ratio 0.5, giving a height
// of 30, which is over 25, so it becomes 50 x 25 at the top left.
void KqEditImage::SetThumbnail(const QImage* image)
{
    if (image == nullptr || image->isNull() || image->width() <= 0) {
        ClearThumbnail();
        return;
    }
    lbModif->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const double ratio = static_cast<double>(image->height()) / static_cast<double>(image->width());
    int height = static_cast<int>(ratio * kThumbWidth);
    int width = kThumbWidth;
    if (height > kThumbHeight) {
        height = kThumbHeight;
        width = static_cast<int>(kThumbHeight / ratio);
    }
    // The canvas has the full thumbnail size whatever the image's shape; the uncovered part stays
    // transparent.
    QPixmap thumb(kThumbWidth, kThumbHeight);
    thumb.fill(Qt::transparent);
    // Truncation can bring a side to 0: a 1000 x 10 image gives a height of 0.61, hence 0. Nothing
    // is drawn then and the thumbnail stays transparent.
    if (width > 0 && height > 0) {
        const QImage scaled = image->scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QPainter painter(&thumb);
        painter.drawImage(0, (kThumbHeight - height) / 2, scaled);
    }
    lbModif->setPixmap(thumb);
    // The tooltip is copied now, and SetFilePath does not refresh it, so set the path before the
    // thumbnail.
    lbModif->setToolTip(filePath);
}

void KqEditImage::SetThumbnail(const QPixmap& pixmap)
{
    if (pixmap.isNull()) {
        ClearThumbnail();
        return;
    }
    const QImage image = pixmap.toImage();
    SetThumbnail(&image);
}

void KqEditImage::ClearThumbnail()
{
    lbModif->setPixmap(QPixmap());
    lbModif->setToolTip(QString());
}

QString KqEditImage::ImageFileFilter()
{
    return QStringLiteral("Image File (*.jpg *.jpeg *.png *.bmp *.wbmp *.psd *.ico *.tga *.tif *.tiff *.gif *.mng "
                          "*.jng *.dds *.hdr *.koa *.lbm *.iff *.pbm *.pcd *.pcx *.pgm *.ppm *.ras *.cut *.xmb *.xpm "
                          "*.sgi *.g3 *.exr *.j2k *.jp2 *.pfm *.pict *.pct)");
}

// The folder of an existing current file comes first, then the remembered folder from the
// settings, then the default for the image kind. The remembered folder is returned without a check
// that it still exists.
QString KqEditImage::DialogStartFolder() const
{
    const QFileInfo current(filePath);
    if (!filePath.isEmpty() && current.exists()) {
        QString folder = current.absolutePath();
        if (imageKind == ZipperPresetImages) {
            const QString presets =
                QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Preset/Zipper"));
            // Both sides are cleaned so that differences such as doubled separators do not defeat
            // the comparison. The switch to the assets folder is made only when that folder is
            // there; otherwise the dialog stays beside the current file.
            if (QDir::cleanPath(folder) == presets && AssetsFolderReady())
                folder = ZipperImageFolder();
        }
        return folder;
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    QString folder = settings.value(QStringLiteral("LastLoadedTextureImageFilePath")).toString();
    if (folder.isEmpty())
        folder = imageKind == ZipperPresetImages ? ZipperImageFolder() : GetAssetsFolderPath();
    return folder;
}

// Looks at the file's kind and size, not at its extension or content. The limit is inclusive: 256
// << 20 is 268435456 bytes, and a file of exactly that size passes.
bool KqEditImage::IsAcceptableImageFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A link counts by what it names: a link to a device or a folder is
    // refused like the thing itself.
    const QFileInfo target(info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath());
    return target.exists() && target.isFile() && target.size() <= kMaxImageFileBytes;
}

bool KqEditImage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == lbModif &&
        watched->objectName() == QStringLiteral("lbModif") && lbModif->isEnabled())
        OnPushToolButton();
    // The base class returns false, so the label still receives the press after the dialog has
    // closed.
    return QWidget::eventFilter(watched, event);
}

void KqEditImage::SetEditable(bool /*editable*/) {}

void KqEditImage::RefreshFromElements(const std::vector<Element*>& /*elements*/) {}

void KqEditImage::OnTextureChanged(const QString& /*path*/) {}

void KqEditImage::OnTextureChanged(const QString& /*path*/, int /*page*/) {}

void KqEditImage::OnPushToolButton()
{
    // The matching resume is in OnFileOpen, so an override that suspends the views must also see
    // that they resume.
    if (MainFrameBase* frame = MainFrame())
        frame->SuspendViewInteraction();
    OnFileOpen();
}

void KqEditImage::OnPushDeleteToolButton() {}

void KqEditImage::OnFileOpen()
{
    // An empty std::function would throw when called, so a missing chooser is treated like a
    // cancelled dialog.
    const QString path =
        openFileChooser ? openFileChooser(this, tr("Open File"), DialogStartFolder(), ImageFileFilter()) : QString();
    // Directly connected slots run to their end here, before the views resume below.
    if (!path.isEmpty())
        Q_EMIT ImageChanged(path);
    btModif->setChecked(false);
    if (MainFrameBase* frame = MainFrame())
        frame->ResumeViewInteraction();
}

void KqEditImage::OnFileChanged(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        Q_EMIT ImageChanged(path);
}

void KqEditImage::dragEnterEvent(QDragEnterEvent* event)
{
    // The payload is not examined yet; dropEvent decides whether it holds a usable file.
    if (AcceptsDrags())
        event->acceptProposedAction();
}

void KqEditImage::dragMoveEvent(QDragMoveEvent* event)
{
    if (DropsAllowed())
        event->acceptProposedAction();
}

void KqEditImage::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (DropsAllowed())
        event->accept();
}

void KqEditImage::dropEvent(QDropEvent* event)
{
    // Asked again at the drop, since the library's state may have changed since the drag entered.
    if (!CanTakeDrop())
        return;
    const QString path = DroppedFilePath(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT ImageChanged(path);
}

QString KqEditImage::DroppedFilePath(const QMimeData* data)
{
    if (data == nullptr)
        return QString();
    // One path at most is returned. With a web address, a folder and two image files in that
    // order, the first two are skipped and the first image file wins.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (IsAcceptableImageFile(path))
            return path;
    }
    return QString();
}

bool KqEditImage::AcceptsDrags()
{
    return DropsAllowed();
}

bool KqEditImage::CanTakeDrop()
{
    Library* library = Library::GetInstance();
    // The order matters: DropsAllowed is false without a library, so the short circuit keeps the
    // null pointer from being used.
    return DropsAllowed() && !library->IsProgressVisible();
}

} // namespace Quilvane
