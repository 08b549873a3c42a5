#pragma once

#include <array>
#include <memory>

#include <QList>
#include <QString>

class QSettings;

namespace Quilvane {

// Every favourite the program creates has this type code.
constexpr int kFavoriteEntryType = 1;

// One favourite folder of the asset browser; also the folder it shows.
struct FavoriteEntry {
    QString name;
    int type = kFavoriteEntryType;
    // Absolute folder path with "/" separators.
    QString path;

    bool operator==(const FavoriteEntry& other) const = default;
};

// What the browser keeps in its favourites store.
struct FavoritesState {
    static constexpr int kColumnCount = 4;
    static constexpr std::array<int, kColumnCount> kDefaultHeaderSectionWidths{230, 140, 90, 70};

    QList<FavoriteEntry> favorites;
    // 0 icon view, 1 list view.
    int viewMode = 0;
    std::array<int, kColumnCount> headerSectionWidths = kDefaultHeaderSectionWidths;
    FavoriteEntry current;
    int currentIndex = 0;
};

// How a load went.
enum class FavoritesLoadResult {
    // A store of the current layout was read.
    Loaded,
    // No store of the current layout (first start or an older layout): the
    // defaults were taken and written.
    Defaults,
    // The store could not be read: the defaults are shown, and the store is
    // left as it is so that nothing of it is lost.
    Unreadable,
};

// Reads and writes the asset browser's favourites store and makes the default
// favourites from the assets folder.
class FavoritesStore {
public:
    // The store in the user's settings: organisation = the program's product
    // text, application "Favorites".
    static std::unique_ptr<QSettings> OpenStore();

    // "major.minor.patch" of the running program, as in the assets folder's name.
    static QString CurrentVersionText();

    // Fills state from the store. The favourites, the view mode and the
    // widths are replaced only as the layout says; error gets a text for the
    // log when the store could not be read or held values out of range.
    // A relocation of paths or the defaults are written back at once.
    static FavoritesLoadResult Load(QSettings& store, const QString& assetsFolder, const QString& versionText,
                                    FavoritesState& state, QString* error = nullptr);
    // Writes the state; the widths only when withWidths (without a file view
    // the stored widths stay). False when the store could not be written.
    static bool Save(QSettings& store, const FavoritesState& state, bool withWidths);

    // The default folders below assetsFolder (which ends with "/") that exist.
    static QList<FavoriteEntry> MakeDefaultFavorites(const QString& assetsFolder);

    // True when a part of path names another version's assets folder.
    static bool IsOtherVersionAssetPath(const QString& path, const QString& versionText);
    // The path inside the current version's assets folder when that folder
    // exists; the path itself otherwise.
    static QString RelocateAssetPath(const QString& path, const QString& versionText);
    // The lines of the relocation report, one "\n%1 is moved to %2" per moved path.
    static QString RelocationReport(const QList<FavoriteEntry>& before, const QList<FavoriteEntry>& after);

    // More array elements than this are not read: a damaged size must not
    // make the load run for ever.
    static constexpr int kMaxFavoriteCount = 4096;
    // Column widths beyond this are refused as damaged.
    static constexpr int kMaxHeaderSectionWidth = 100000;
};

} // namespace Quilvane
