/*
 * Builds a frameless, always-on-top window that shows an enlarged picture of one library file,
 * with nearly all the work done in the constructor. The file's extension decides between one label
 * and three, then the screen room right of x gives the square side used for both pictures and
 * labels. Plain pictures, texture descriptions and container files each take their own loading
 * path, and a path that finds nothing leaves its labels empty but at full size. Showing the window
 * later only brings the title bar to the right scale.
 */
#include "AssetBrowser/FinderViewPreview.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/LibraryFileKinds.h"
#include "GuiLog.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

namespace {

// A file still being copied may deliver more within this time after the
// first read.
constexpr int kMoreDataWaitMilliseconds = 10;
// The title bar hides its close button: the item that opened the window
// closes it.
constexpr int kTitleBarWithoutCloseButton = 1;
constexpr int kInformationMessage = 0;

const QString kWindowFrameStyle = QStringLiteral(
    "QFrame#WindowFrame {border-image: url(:Quilvanix/Resources/Popup/pop_img_titlebar_bg.png) 1; border: 1px "
    "transparent; border-top: 0px transparent;}QLabel {border: 0px transparent;}");

// Decodes the picture the device holds, its type taken from the bytes. An
// unknown type is told to the user when asked to; a damaged picture of a
// known type is logged.
bool DecodePicture(QIODevice* device, const QString& path, bool showMessages, QPixmap& pixmap)
{
    QImageReader reader(device);
    // The reader goes by the bytes and not by the file name, so a PNG saved as a.jpg still
    // decodes.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        if (showMessages)
            ShowTypedMessageBox(QCoreApplication::translate("FinderViewPreview", "Unsupported Image file type : ") +
                                    path,
                                kInformationMessage);
        return false;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcGui, "Image loading error: %s (%s)", qUtf8Printable(path), qUtf8Printable(reader.errorString()));
        return false;
    }
    // The caller's pixmap is written only here, after a successful decode; the earlier false
    // returns leave it as it was.
    pixmap = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32));
    return !pixmap.isNull();
}

// The picture of a file on disk; false for texture descriptions, which are
// no pictures themselves.
bool LoadImageFileEx(QPixmap& pixmap, const QString& path, bool showMessages)
{
    if (GetFileExtension(path).compare(QLatin1String("xtex"), Qt::CaseInsensitive) == 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return DecodePicture(&file, path, showMessages, pixmap);
}

// One width per screen, in logical pixels. Without screens the list is empty, and AvailableWidth
// then falls back to its minimum.
QList<int> ScreenWidths()
{
    QList<int> widths;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() == 1) {
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            widths.append(primary->geometry().width());
        return widths;
    }
    for (const QScreen* screen : screens)
        widths.append(screen->geometry().width());
    return widths;
}

} // namespace

// The parameter entry hides the member of the same name, hence the this-> on the copies below. The
// order matters: isImage must be known before the side is worked out and the labels are made, and
// the labels must exist before a loader puts pictures into them.
FinderViewPreview::FinderViewPreview(const LibraryFileEntry& entry, FinderFile*, int x, int y, QWidget* parent)
    : QDialog(parent)
    , x(x)
    , y(y)
{
    // Only what the window shows: no flags, pictures or read state.
    this->entry.name = entry.name;
    this->entry.type = entry.type;
    this->entry.path = entry.path;
    this->entry.modified = entry.modified;
    this->entry.size = entry.size;
    this->entry.kindText = entry.kindText;

    isImage = IsImageExtension(GetFileExtension(entry.name).toLower());
    // The side is fixed once for the life of the window; a later move or a change of screens does
    // not resize the pictures.
    const int side = PictureSide(isImage, AvailableWidth(ScreenWidths(), x));
    pictureWidth = side;
    pictureHeight = side;

    setFocusPolicy(Qt::WheelFocus);

    dialogLayout = new QVBoxLayout(this);
    dialogLayout->setSpacing(0);
    dialogLayout->setContentsMargins(0, 0, 0, 0);
    dialogLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    windowFrame = new QFrame(this);
    // kWindowFrameStyle selects the frame by this object name, so the two must be changed
    // together.
    windowFrame->setObjectName(QStringLiteral("WindowFrame"));
    dialogLayout->addWidget(windowFrame);

    windowFrameLayout = new QVBoxLayout(windowFrame);
    windowFrameLayout->setSpacing(0);
    windowFrameLayout->setContentsMargins(0, 0, 0, 0);
    windowFrameLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    iconFrame = new QFrame(windowFrame);
    iconFrame->setObjectName(QStringLiteral("IconFrame"));
    windowFrameLayout->addWidget(iconFrame);

    iconFrameLayout = new QHBoxLayout(iconFrame);
    iconFrameLayout->setSpacing(0);
    iconFrameLayout->setContentsMargins(0, 0, 0, 0);

    const Qt::Alignment containerAlignment = Qt::AlignHCenter | Qt::AlignBottom;
    firstLabel = new QLabel(iconFrame);
    firstLabel->setAlignment(isImage ? Qt::Alignment(Qt::AlignCenter) : containerAlignment);
    iconFrameLayout->addWidget(firstLabel);
    // The second and third labels exist for non-images only. LoadContainerPreviews uses them
    // without a null check and so may run only in that case.
    if (!isImage) {
        secondLabel = new QLabel(iconFrame);
        secondLabel->setAlignment(containerAlignment);
        iconFrameLayout->addWidget(secondLabel);
        thirdLabel = new QLabel(iconFrame);
        thirdLabel->setAlignment(containerAlignment);
        iconFrameLayout->addWidget(thirdLabel);
    }

    if (!this->entry.name.isEmpty()) {
        const QString extension = GetFileExtension(this->entry.name).toLower();
        if (!isImage) {
            LoadContainerPreviews();
        } else if (extension == QLatin1String("xtex")) {
            LoadTexturePicture();
        } else {
            firstPicture = LoadPreviewImage(this->entry, pictureWidth, pictureHeight);
            if (!firstPicture.isNull())
                firstLabel->setPixmap(firstPicture);
        }
    }

    // The fixed size holds even for labels without a picture, so the window's size depends on the
    // room and the kind of file, not on what could be loaded.
    for (QLabel* label : GetPictureLabels())
        label->setFixedSize(pictureWidth, pictureHeight);

    windowFrame->setStyleSheet(kWindowFrameStyle);
    // Changing window flags hides a visible window in Qt, so this is done here, before the caller
    // shows it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    titleBar = new TitleBar(this, this->entry.name, kTitleBarWithoutCloseButton, false, false, false);
    // As the layout's menu bar, the title bar sits at the top, above the window frame, without
    // being one of the layout's items.
    dialogLayout->setMenuBar(titleBar);
}

FinderViewPreview::~FinderViewPreview() = default;

// Labels come in the order front, left, back for a container. For an image the last two pointers
// are null and are skipped.
QList<QLabel*> FinderViewPreview::GetPictureLabels() const
{
    QList<QLabel*> labels;
    for (QLabel* label : {firstLabel, secondLabel, thirdLabel}) {
        if (label != nullptr)
            labels.append(label);
    }
    return labels;
}

// One screen 1920 wide with x at 1500 leaves 420; with x at 1800 the 120 left is raised to 210.
// Two such screens with x at 1500 leave 2340.
int FinderViewPreview::AvailableWidth(const QList<int>& screenWidths, int x)
{
    int total = 0;
    for (int width : screenWidths)
        total += width;
    return std::max(total - x, kMinimumAvailableWidth);
}

// A room of 420 gives an image a side of 420 and each container picture 420 / 3 = 140; a room of
// 2340 is capped at 500 for both. With AvailableWidth's minimum of 210, the side never falls below
// 210 for an image or 70 for a container.
int FinderViewPreview::PictureSide(bool isImage, int availableWidth)
{
    const int share = isImage ? availableWidth : availableWidth / kContainerPictureCount;
    return std::min(share, kMaximumPictureSide);
}

QPixmap FinderViewPreview::LoadPreviewImage(const LibraryFileEntry& entry, int width, int height)
{
    QFile file(entry.path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QPixmap();
    QByteArray bytes = file.readAll();
    while (file.waitForReadyRead(kMoreDataWaitMilliseconds)) {
        const QByteArray more = file.readAll();
        if (more.isEmpty())
            break;
        bytes += more;
    }
    // The size is asked for after the reading, so growth in the meantime shows up: 4096 bytes read
    // against 8192 on disk gives a null pixmap.
    const qint64 sizeOnDisk = QFileInfo(entry.path).size();
    file.close();
    // Half a picture is never shown: a file still being copied into the
    // folder waits for the next hover.
    if (bytes.size() != sizeOnDisk)
        return QPixmap();
    // Decoded from the bytes checked above, not from the file again.
    QBuffer buffer(&bytes);
    // The buffer works on bytes without copying them, so bytes must stay alive and unchanged until
    // the decoding is done.
    buffer.open(QIODevice::ReadOnly);
    QPixmap picture;
    if (!DecodePicture(&buffer, entry.path, true, picture))
        return QPixmap();
    return FinderFile::FitPicture(picture, width, height);
}

QPixmap FinderViewPreview::FitPreviewPixmap(const QPixmap& pixmap) const
{
    if (pixmap.width() == kMaximumPictureSide && pixmap.height() == kMaximumPictureSide)
        return pixmap;
    // The height follows the aspect ratio: a 250 x 250 preview at a picture width of 400 becomes
    // 400 x 400.
    return pixmap.scaledToWidth(pictureWidth, Qt::SmoothTransformation);
}

// Each of the three views is fetched on its own, so a missing one leaves just its own label empty
// and the others keep their places. A container with an invalid header or no previews leaves all
// three empty.
void FinderViewPreview::LoadContainerPreviews()
{
    KqFile container(entry.path, KQFILE_USING_FILEPATH);
    if (container.IsHeaderValid() && container.HasPreviewImages()) {
        QImage front;
        QImage left;
        QImage back;
        if (container.GetPreviewFrontImage(front) && !front.isNull()) {
            firstPicture = FitPreviewPixmap(QPixmap::fromImage(front));
            firstLabel->setPixmap(firstPicture);
        }
        if (container.GetPreviewLeftImage(left) && !left.isNull()) {
            secondPicture = FitPreviewPixmap(QPixmap::fromImage(left));
            secondLabel->setPixmap(secondPicture);
        }
        if (container.GetPreviewBackImage(back) && !back.isNull()) {
            thirdPicture = FitPreviewPixmap(QPixmap::fromImage(back));
            thirdLabel->setPixmap(thirdPicture);
        }
    }
    container.Release();
}

void FinderViewPreview::LoadTexturePicture()
{
    // The picture saved beside a texture description stands for it, as for
    // its thumbnail. The description's own colour texture waits for a reader
    // of texture descriptions, which the program does not have yet.
    QPixmap picture;
    // No messages are asked for here, so a missing or unsupported neighbouring picture simply
    // leaves the label empty.
    if (!LoadImageFileEx(picture, RemoveFileExtension(entry.path) + QStringLiteral(".png"), false))
        return;
    firstPicture = FinderFile::FitPicture(picture, pictureWidth, pictureHeight);
    firstLabel->setPixmap(firstPicture);
}

// This cannot be done in the constructor, because the caller moves the window afterwards and only
// then is its screen settled. The factor is updated before Rescale, and both come before the base
// class handles the event.
void FinderViewPreview::showEvent(QShowEvent* event)
{
    // The title bar takes the scale of the screen the window opens on.
    titleBar->UpdateScaleFactorForScreen(KqResizingWidgetInterface::GetScreenNumber(this));
    titleBar->Rescale();
    QDialog::showEvent(event);
}

} // namespace Quilvane
