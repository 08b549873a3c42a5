/*
 * Supplies the asset browser with pictures for folders and files, and keeps a thumbnail cache
 * reached through a pointer that the service may also hold as null. LoadThumbnail picks the
 * picture by what the path is and then by extension. For plain images it only consults the cache;
 * on a miss the entry stays unready until SettleThumbnailFromBytes decodes its completed bytes and
 * fills the cache. An entry is trusted only while its modification time equals the file's. The
 * icon and folder image lists are built once in the constructor, and the getters index into them.
 */
#include "AssetBrowser/FinderFile.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

#include <array>
#include <utility>

#include "AssetBrowser/LibraryFileKinds.h"
#include "GuiLog.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"

namespace Quilvane {

namespace {

const QString kLibraryResources = QStringLiteral(":/Quilvanix/Resources/Library/");
// Not a loadable path: it fills index 0 of the folder image lists so that levels can count from 1.
const QString kNoImage = QStringLiteral("None");

// The avatar folder names with their image groups, in list order.
constexpr std::array<std::pair<const char*, const char*>, 7> kAvatarFolders = {{
    {"Female_A", "W02"},
    {"Female_B", "W01"},
    {"Female_C", "W03"},
    {"Kid", "C01"},
    {"Male_A", "M02"},
    {"Male_B", "M01"},
    {"Male_C", "M03"},
}};

int Scaled(int size, float scale)
{
    // The cast drops the fraction: 35 at scale 1.5 is 52.5 and gives 52.
    return static_cast<int>(static_cast<float>(size) * scale);
}

void ShowOnLabel(QLabel* label, const QPixmap& pixmap)
{
    // A null pixmap leaves the label's present picture in place instead of blanking it.
    if (label && !pixmap.isNull())
        label->setPixmap(pixmap);
}

// A cache entry goes in unless the path has one or the thumbnail is null.
bool InsertInto(ThumbnailCache* cache, const ThumbnailCacheEntry& value)
{
    // An existing entry is never overwritten, so a stale one has to be erased by
    // LookUpThumbnailCache before a newer thumbnail can take its place.
    if (!cache || value.path.isEmpty() || value.thumbnail.isNull() || cache->contains(value.path))
        return false;
    cache->insert(value.path, value);
    return true;
}

bool LoadPicture(const QString& path, QPixmap& out)
{
    QImage image;
    if (!QFileInfo(path).isFile() || !image.load(path) || image.isNull())
        return false;
    out = QPixmap::fromImage(image);
    return !out.isNull();
}

} // namespace

FinderFile::FinderFile(ThumbnailCache* cache, QObject* parent) : QObject(parent), m_cache(cache)
{
    // In kind-index order; the last is the icon of any other kind.
    for (int index = 0; index < kFileKindIconCount; ++index)
        m_kindIcons << kLibraryResources + GetKindIconFileName(GetFileKindExtension(index));

    // The lists must keep this layout: the placeholder, then five images per avatar folder in
    // table order. GetAvatarFolderImage relies on it for its arithmetic.
    m_avatarFolderImages << kNoImage;
    for (const auto& folder : kAvatarFolders) {
        for (int number = 1; number <= kImagesPerFolderGroup; ++number)
            m_avatarFolderImages
                << kLibraryResources +
                       QStringLiteral("library_img_folder_%1_%2.png").arg(QLatin1String(folder.second)).arg(number);
    }
    m_folderImages << kNoImage;
    for (int number = 1; number <= kImagesPerFolderGroup; ++number)
        m_folderImages << kLibraryResources + QStringLiteral("library_img_folder_%1.png").arg(number);
}

QString FinderFile::GetKindIcon(const QString& extension) const
{
    // An index outside the list gives an empty string, not a failure.
    return m_kindIcons.value(GetFileKindIndex(extension));
}

int FinderFile::GetAvatarFolderBase(const QString& folderName)
{
    for (size_t group = 0; group < kAvatarFolders.size(); ++group) {
        // The result is an offset, not yet a usable index: "Kid" is group 3, so it gives 15, and
        // its level 1 image is at 16.
        if (folderName == QLatin1String(kAvatarFolders[group].first))
            return static_cast<int>(group) * kImagesPerFolderGroup;
    }
    return -1;
}

// The level must be 1 to 5, because the groups lie next to each other. "Female_B" has base 5, so
// level 2 reads index 7, the second W01 image, while level 6 would read the first W03 image.
QString FinderFile::GetAvatarFolderImage(const QString& folderName, int level) const
{
    const int base = GetAvatarFolderBase(folderName);
    if (base < 0)
        return QString();
    return m_avatarFolderImages.value(base + level);
}

QString FinderFile::GetFolderImage(int level) const
{
    return m_folderImages.value(level);
}

bool FinderFile::LookUpThumbnailCache(const ThumbnailCacheEntry& probe, LibraryFileEntry& entry)
{
    if (probe.path.isEmpty() || !probe.modified.isValid() || !m_cache)
        return false;
    const auto found = m_cache->find(probe.path);
    if (found == m_cache->end())
        return false;
    // Any difference counts, not just a later time, so a file replaced by an older copy also loses
    // its cached thumbnail.
    if (found->modified != probe.modified) {
        // The file changed after its thumbnail was made.
        m_cache->erase(found);
        return false;
    }
    entry.thumbnail = found->thumbnail;
    entry.smallIcon = found->smallIcon;
    return true;
}

bool FinderFile::InsertThumbnailCache(const ThumbnailCacheEntry& value)
{
    return InsertInto(m_cache, value);
}

QPixmap FinderFile::FitPicture(const QPixmap& picture, int size)
{
    return FitPicture(picture, size, size);
}

QPixmap FinderFile::FitPicture(const QPixmap& picture, int width, int height)
{
    // Only one side is set and the other follows the aspect ratio: with 70 for both, 200 × 100
    // becomes 70 × 35 and 100 × 200 becomes 35 × 70. Smaller pictures are enlarged, and square
    // ones take the width branch.
    if (picture.height() > picture.width())
        return picture.scaledToHeight(height, Qt::SmoothTransformation);
    return picture.scaledToWidth(width, Qt::SmoothTransformation);
}

QPixmap FinderFile::LoadKindIcon(const QString& extension, float scale) const
{
    return LoadScaledPixmap(GetKindIcon(extension),
                            QSize(Scaled(kKindIconWidth, scale), Scaled(kKindIconHeight, scale)));
}

// The two flags are only ever set to true here, so the caller must clear them first. A true result
// does not promise a pixmap: for plain images the pixmap is left untouched.
bool FinderFile::LoadThumbnail(LibraryFileEntry& entry, QPixmap& pixmap, bool& isFixedIcon, bool& hasPreviewInfo,
                               float scale, int level, QLabel* label)
{
    if (!IsReadablePath(entry.path))
        return false;
    const int size = Scaled(kThumbnailSize, scale);

    if (IsDirectoryPath(entry.path)) {
        const QString folderName = QFileInfo(entry.path).fileName();
        // The avatar images go by the folder's own name, wherever that folder lies.
        const QString image =
            GetAvatarFolderBase(folderName) >= 0 ? GetAvatarFolderImage(folderName, level) : GetFolderImage(level);
        pixmap = QPixmap(image);
        isFixedIcon = true;
        return true;
    }
    if (!IsFilePath(entry.path)) {
        // Neither folder nor regular file: the label gets the pixmap the caller passed in.
        ShowOnLabel(label, pixmap);
        return false;
    }

    const QString extension = GetFileExtension(entry.name).toLower();
    if (extension == QLatin1String("xtex")) {
        // The picture saved beside a texture description stands for it.
        QPixmap picture;
        if (LoadPicture(RemoveFileExtension(entry.path) + QStringLiteral(".png"), picture)) {
            pixmap = FitPicture(picture, size);
            ShowOnLabel(label, pixmap);
        } else {
            pixmap = LoadKindIcon(extension, scale);
            isFixedIcon = true;
        }
        entry.SetReady(true);
    } else if (IsImageExtension(extension)) {
        ThumbnailCacheEntry probe;
        probe.path = entry.path;
        probe.modified = QFileInfo(entry.path).lastModified();
        // A hit puts the pictures into the entry, not into the pixmap argument.
        if (LookUpThumbnailCache(probe, entry)) {
            entry.SetReady(true);
            entry.fromCache = true;
        }
    } else if (HasContainerThumbnail(extension)) {
        KqFile container(entry.path, KQFILE_USING_FILEPATH);
        if (container.IsHeaderValid() && container.HasThumbnail()) {
            QImage image;
            // The fabric thumbnail is tried only after the general one fails, and only for the two
            // fabric types.
            const bool loaded =
                container.GetThumbnail(image) ||
                ((container.GetType() == KqFileTypeFabric || container.GetType() == KqFileTypeZippedFabric) &&
                 container.GetFabricThumbnail(image));
            if (loaded && !image.isNull()) {
                pixmap = FitPicture(QPixmap::fromImage(image), size);
            } else {
                pixmap = LoadKindIcon(extension, scale);
                isFixedIcon = true;
            }
            if (container.HasAllPreviewImages())
                hasPreviewInfo = true;
            if (container.HasFabricInfo() && !container.GetFabricInfo().isEmpty()) {
                qCDebug(lcGui) << "Has Fabric Information";
                hasPreviewInfo = true;
            }
        } else {
            pixmap = LoadKindIcon(extension, scale);
            isFixedIcon = true;
        }
        // Tested outside the thumbnail branch, so a container without a thumbnail can still report
        // preview information.
        if (container.IsHeaderValid() && container.HasTopstitchPreview()) {
            qCDebug(lcGui) << "Has Topstitch Preview Image";
            hasPreviewInfo = true;
        }
        // Must stay after the last query on the container.
        container.Release();
        entry.SetReady(true);
    } else {
        pixmap = LoadKindIcon(extension, scale);
        isFixedIcon = true;
    }
    return true;
}

bool FinderFile::LoadPixmapFromBytes(QPixmap& pixmap, const QByteArray& bytes)
{
    QImage image;
    // No format is named, so Qt recognises it from the data and a wrong file extension does not
    // matter.
    if (bytes.isEmpty() || !image.loadFromData(bytes) || image.isNull())
        return false;
    QPixmap decoded = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32));
    if (decoded.isNull())
        return false;
    pixmap = decoded;
    return true;
}

bool FinderFile::SettleThumbnailFromBytes(LibraryFileEntry& entry, float scale)
{
    return SettleThumbnailFromBytes(entry, scale, m_cache);
}

bool FinderFile::SettleThumbnailFromBytes(LibraryFileEntry& entry, float scale, ThumbnailCache* cache)
{
    const QByteArray* bytes = entry.GetBytes();
    if (!bytes)
        return false;
    QPixmap picture;
    const bool decoded = LoadPixmapFromBytes(picture, *bytes);
    // The bytes pointer belongs to the entry's data and must not be used past this point.
    entry.ReleaseBytes();
    if (!decoded) {
        // A damaged picture shows its kind; caching nothing lets a repaired
        // file get its thumbnail on the next listing.
        entry.thumbnail = LoadKindIcon(GetFileExtension(entry.name).toLower(), scale);
        entry.smallIcon = LoadScaledPixmap(GetKindIcon(GetFileExtension(entry.name).toLower()),
                                           QSize(Scaled(kSmallIconSize, scale), Scaled(kSmallIconSize, scale)));
        // True means the entry is settled, not that its picture decoded.
        return true;
    }
    // Both sizes are made from the full picture, so the small icon is not scaled twice. At scale
    // 1.5 the longer sides are 105 and 30.
    entry.thumbnail = FitPicture(picture, Scaled(kThumbnailSize, scale));
    entry.smallIcon = FitPicture(picture, Scaled(kSmallIconSize, scale));
    ThumbnailCacheEntry value;
    value.path = entry.path;
    value.modified = QFileInfo(entry.path).lastModified();
    value.thumbnail = entry.thumbnail;
    value.smallIcon = entry.smallIcon;
    // If the path is already cached this changes nothing, yet the entry keeps its new pictures.
    InsertInto(cache, value);
    return true;
}

bool FinderFile::IsDirectoryPath(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool FinderFile::IsFilePath(const QString& path)
{
    // Qt follows symbolic links here, and a missing path is neither a file nor a directory.
    return QFileInfo(path).isFile();
}

bool FinderFile::IsReadablePath(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isReadable();
}

} // namespace Quilvane
