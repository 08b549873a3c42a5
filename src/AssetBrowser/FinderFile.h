#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

#include "AssetBrowser/LibraryFileEntry.h"

class QLabel;

namespace Quilvane {

using ThumbnailCache = QMap<QString, ThumbnailCacheEntry>;

// The asset browser's service for the pictures of its items: kind icons,
// folder images and thumbnails, with the thumbnail cache that the browser
// owns. Interface thread only.
class FinderFile : public QObject {
    Q_OBJECT

public:
    // Thumbnail size in the icon view and icon size in the list view, in
    // pixels at interface scale 1.
    static constexpr int kThumbnailSize = 70;
    static constexpr int kSmallIconSize = 20;
    // A kind icon is drawn at this size (scale 1).
    static constexpr int kKindIconWidth = 35;
    static constexpr int kKindIconHeight = 45;
    // Images per folder picture: one per interface scale level 1 to 5.
    static constexpr int kImagesPerFolderGroup = 5;

    explicit FinderFile(ThumbnailCache* cache, QObject* parent = nullptr);

    QString GetKindIcon(const QString& extension) const;
    // Called with one of the avatar folder names only; null beyond the list.
    QString GetAvatarFolderImage(const QString& folderName, int level) const;
    QString GetFolderImage(int level) const;
    // The base index of a avatar folder name in the avatar-folder list, -1
    // for any other name (the names are matched case-sensitively).
    static int GetAvatarFolderBase(const QString& folderName);

    // A cached thumbnail of the probe's path made at the probe's time goes
    // into the entry; a cache entry of another time is stale and dropped.
    bool LookUpThumbnailCache(const ThumbnailCacheEntry& probe, LibraryFileEntry& entry);
    // Inserts a cache entry unless the path has one or the thumbnail is null.
    bool InsertThumbnailCache(const ThumbnailCacheEntry& value);

    // The item's picture: folder image, container thumbnail, the picture of
    // a texture description, or kind icon; for plain pictures only the cache
    // (the bytes are read asynchronously). False for unreadable paths.
    bool LoadThumbnail(LibraryFileEntry& entry, QPixmap& pixmap, bool& isFixedIcon, bool& hasPreviewInfo, float scale,
                       int level, QLabel* label);

    // Decodes a picture held in bytes; false (and the pixmap untouched) when
    // the bytes hold no picture that decodes.
    static bool LoadPixmapFromBytes(QPixmap& pixmap, const QByteArray& bytes);
    // Turns the completed bytes of an entry into its thumbnail and small icon
    // and caches them; damaged bytes give the kind icon and cache nothing.
    // The bytes are freed either way. False while the bytes are incomplete.
    bool SettleThumbnailFromBytes(LibraryFileEntry& entry, float scale);
    // The same, caching into the given cache (none when null).
    bool SettleThumbnailFromBytes(LibraryFileEntry& entry, float scale, ThumbnailCache* cache);

    // Picture fitted into size × size: the longer side becomes size.
    static QPixmap FitPicture(const QPixmap& picture, int size);
    // Scaled to height when taller than wide, else to width.
    static QPixmap FitPicture(const QPixmap& picture, int width, int height);
    QPixmap LoadKindIcon(const QString& extension, float scale) const;

    static bool IsDirectoryPath(const QString& path);
    static bool IsFilePath(const QString& path);
    static bool IsReadablePath(const QString& path);

    // Readers alive for this browser, from their construction to their
    // deletion. The readers hold the counter too, so it outlives the service.
    int GetLiveReaderCount() const { return *m_liveReaders; }
    std::shared_ptr<int> GetLiveReaderCounter() const { return m_liveReaders; }
    ThumbnailCache* GetThumbnailCache() const { return m_cache; }

private:
    std::shared_ptr<int> m_liveReaders = std::make_shared<int>(0);
    ThumbnailCache* m_cache = nullptr;
    QStringList m_kindIcons;
    QStringList m_avatarFolderImages;
    QStringList m_folderImages;
};

} // namespace Quilvane
