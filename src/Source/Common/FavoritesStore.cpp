/*
 * Loads, repairs and writes the asset browser's favourites in one QSettings group. Load works on a
 * copy of the caller's state and assigns it just before it returns, so the caller gets a finished
 * state. A store of another layout is cleared and refilled with the default folders; one of this
 * layout is read value by value, its paths are moved to the current version's assets folder where
 * possible, and the result goes back through Save. The group must be closed before Save runs,
 * because Save opens it by name.
 */
#include "Source/Common/FavoritesStore.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "Source/Common/BaseLog.h"
#include "Source/Common/FavoritesStoreVersions.h"
#include "Source/Common/ProgramVersion.h"

namespace Quilvane {

namespace {

const QString kGroup = QStringLiteral("FavoriteList");
const QString kVersionKey = QStringLiteral("version");
const QString kViewModeKey = QStringLiteral("viewMode");
const QString kArrayKey = QStringLiteral("favorite_list");
const QString kNameKey = QStringLiteral("name");
const QString kTypeKey = QStringLiteral("type");
const QString kPathKey = QStringLiteral("path");
const QString kAssetsPrefix = QStringLiteral("Assets_ver_");

// The view modes the browser has.
constexpr int kIconViewMode = 0;
constexpr int kListViewMode = 1;

// Columns count from 0 but their keys from 1: column 0 is stored as headerSectionWidth1 and column
// 3 as headerSectionWidth4.
QString WidthKey(int column)
{
    return QStringLiteral("headerSectionWidth%1").arg(column + 1);
}

// One default favourite: the name it is listed under and its place below the assets folder,
// written without a leading slash because the two are joined as they stand.
struct DefaultFolder {
    const char* name;
    const char* subFolder;
};

// In display order.
constexpr DefaultFolder kDefaultFolders[] = {
    {"Garment", "Garment"},
    {"Avatar", "Avatar/Avatar"},
    {"Hair", "Avatar/Hair"},
    {"Shoes", "Avatar/Shoes"},
    {"Pose", "Avatar/Pose"},
    {"Motion", "Avatar/Motion"},
    {"Hanger", "Avatar/Hanger"},
    {"Fabric", "Materials/Fabric"},
    {"Hardware and Trims", "Materials/Hardware_and_Trims"},
    {"Washing Texture", "Materials/Washing_Texture"},
};

void AddError(QString* error, const QString& text)
{
    if (error == nullptr)
        return;
    if (!error->isEmpty())
        error->append(QLatin1Char('\n'));
    error->append(text);
}

// For an empty list the current entry is a blank FavoriteEntry with index 0, so index 0 alone does
// not prove that a favourite exists.
void MakeFirstCurrent(FavoritesState& state)
{
    state.currentIndex = 0;
    state.current = state.favorites.isEmpty() ? FavoriteEntry() : state.favorites.first();
}

// The four widths when all are in range; the stored ones are refused as a
// whole otherwise, so that the columns never mix two layouts.
bool ReadWidths(QSettings& store, std::array<int, FavoritesState::kColumnCount>& widths)
{
    std::array<int, FavoritesState::kColumnCount> read{};
    for (int column = 0; column < FavoritesState::kColumnCount; ++column) {
        read[column] = store.value(WidthKey(column)).toInt();
        if (read[column] < 0 || read[column] > FavoritesStore::kMaxHeaderSectionWidth)
            return false;
    }
    widths = read;
    return true;
}

} // namespace

std::unique_ptr<QSettings> FavoritesStore::OpenStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       ProgramVersion::GetInstance()->GetText(), QStringLiteral("Favorites"));
}

QString FavoritesStore::CurrentVersionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(ProgramVersion::kBuildMajor)
        .arg(ProgramVersion::kBuildMinor)
        .arg(ProgramVersion::kBuildPatch);
}

FavoritesLoadResult FavoritesStore::Load(QSettings& store, const QString& assetsFolder, const QString& versionText,
                                         FavoritesState& state, QString* error)
{
    FavoritesState next = state;
    next.favorites.clear();
    next.current = FavoriteEntry();
    next.currentIndex = 0;

    if (store.status() != QSettings::NoError) {
        // The user's favourites may still be in that file: show the defaults
        // now, and write nothing over it.
        AddError(error, QStringLiteral("The favourites store %1 cannot be read; the default favourites are shown "
                                       "and the store is left as it is.")
                            .arg(store.fileName()));
        next.favorites = MakeDefaultFavorites(assetsFolder);
        MakeFirstCurrent(next);
        state = next;
        return FavoritesLoadResult::Unreadable;
    }

    store.beginGroup(kGroup);
    // A missing version reads as 0, so a first start takes the same branch as another layout.
    const int version = store.value(kVersionKey).toInt();
    if (version != kFavoritesStoreVersion) {
        // QSettings takes keys relative to the open group; with the group still open, the removal
        // would look for a FavoriteList inside FavoriteList.
        store.endGroup();
        // An older layout's view mode and widths mean nothing in this one; left
        // in the group they would be read as this layout's at the next start.
        store.remove(kGroup);
        next.favorites = MakeDefaultFavorites(assetsFolder);
        MakeFirstCurrent(next);
        // Saved without widths, so the store holds none after the removal above and the next load
        // keeps the caller's widths.
        if (!Save(store, next, false))
            AddError(error, QStringLiteral("The favourites store %1 cannot be written.").arg(store.fileName()));
        state = next;
        return FavoritesLoadResult::Defaults;
    }

    if (store.contains(kViewModeKey)) {
        const int viewMode = store.value(kViewModeKey).toInt();
        if (viewMode == kIconViewMode || viewMode == kListViewMode)
            next.viewMode = viewMode;
        else
            AddError(error, QStringLiteral("The stored view mode %1 is unknown; it is not used.").arg(viewMode));
    }
    // The first column's key stands for all four, since Save writes the widths together or not at
    // all.
    if (store.contains(WidthKey(0)) && !ReadWidths(store, next.headerSectionWidths))
        AddError(error, QStringLiteral("The stored column widths are out of range; they are not used."));

    const int storedSize = store.beginReadArray(kArrayKey);
    // With a stored size of 5000 the count is 4096 and the error text gets a line; a negative size
    // gives 0.
    const int count = qBound(0, storedSize, kMaxFavoriteCount);
    if (storedSize > count)
        AddError(
            error,
            QStringLiteral("The store lists %1 favourites; only the first %2 are read.").arg(storedSize).arg(count));
    bool relocate = false;
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        // An element without a folder is a hole in a damaged list, not a favourite.
        if (!store.contains(kPathKey))
            continue;
        FavoriteEntry entry;
        entry.name = store.value(kNameKey).toString();
        entry.type = store.value(kTypeKey).toInt();
        entry.path = store.value(kPathKey).toString();
        relocate = relocate || IsOtherVersionAssetPath(entry.path, versionText);
        next.favorites.append(entry);
    }
    store.endArray();
    store.endGroup();
    if (relocate) {
        const QList<FavoriteEntry> stored = next.favorites;
        for (FavoriteEntry& entry : next.favorites)
            entry.path = RelocateAssetPath(entry.path, versionText);
        // The user learns of the moves from the log only.
        const QString report = RelocationReport(stored, next.favorites);
        if (!report.isEmpty())
            qCInfo(lcBase).noquote() << "Favourites moved to this version's assets folder:" << report;
    }
    // Written back even when no path moved, which also clears holes and entries past the limit out
    // of the store. An empty list is not written, and current then stays the blank entry set at
    // the top.
    if (!next.favorites.isEmpty()) {
        if (!Save(store, next, false))
            AddError(error, QStringLiteral("The favourites store %1 cannot be written.").arg(store.fileName()));
        MakeFirstCurrent(next);
    }
    state = next;
    return FavoritesLoadResult::Loaded;
}

// Returns the store's status after sync, when the values have been handed to the file. The caller
// must have no group open, or the keys would land below it.
bool FavoritesStore::Save(QSettings& store, const FavoritesState& state, bool withWidths)
{
    store.beginGroup(kGroup);
    store.setValue(kVersionKey, kFavoritesStoreVersion);
    store.setValue(kViewModeKey, state.viewMode);
    if (withWidths) {
        for (int column = 0; column < FavoritesState::kColumnCount; ++column)
            store.setValue(WidthKey(column), state.headerSectionWidths[column]);
    }
    // Elements of a longer earlier list would only be ignored on reading;
    // they go, so that the store holds no stale folders.
    store.remove(kArrayKey);
    store.beginWriteArray(kArrayKey, static_cast<int>(state.favorites.size()));
    for (int i = 0; i < state.favorites.size(); ++i) {
        store.setArrayIndex(i);
        store.setValue(kNameKey, state.favorites[i].name);
        store.setValue(kTypeKey, state.favorites[i].type);
        store.setValue(kPathKey, state.favorites[i].path);
    }
    store.endArray();
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

// Folders that do not exist are left out, so the result may be shorter than the table or empty. An
// empty assetsFolder returns early, as the sub-folders would otherwise be looked up in the working
// directory.
QList<FavoriteEntry> FavoritesStore::MakeDefaultFavorites(const QString& assetsFolder)
{
    QList<FavoriteEntry> favorites;
    if (assetsFolder.isEmpty())
        return favorites;
    for (const DefaultFolder& folder : kDefaultFolders) {
        const QString path = assetsFolder + QLatin1String(folder.subFolder);
        if (QFileInfo(path).isDir())
            favorites.append({QLatin1String(folder.name), kFavoriteEntryType, path});
    }
    return favorites;
}

// With versionText 2.1.0, /data/Assets_ver_2.0.0/Garment gives true, while
// /data/Assets_ver_2.1.0/Garment and a path without such a part give false.
bool FavoritesStore::IsOtherVersionAssetPath(const QString& path, const QString& versionText)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (part.startsWith(kAssetsPrefix) && QString(part).remove(kAssetsPrefix) != versionText)
            return true;
    }
    return false;
}

// The whole rewritten path has to exist as a folder, not just the versioned part of it: with
// versionText 2.1.0, /data/Assets_ver_2.0.0/Hair becomes /data/Assets_ver_2.1.0/Hair only if that
// Hair folder is there.
QString FavoritesStore::RelocateAssetPath(const QString& path, const QString& versionText)
{
    QString result = path;
    QStringList parts = path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (QString& part : parts) {
        if (!part.startsWith(kAssetsPrefix))
            continue;
        part = kAssetsPrefix + versionText;
        const QString joined = parts.join(QLatin1Char('/'));
        // If several parts carry the prefix, the last one decides, with the earlier ones already
        // replaced in the joined path.
        result = QFileInfo(joined).isDir() ? joined : path;
    }
    return result;
}

// Entries are paired by position, so both lists must have the same order; the surplus of a longer
// list is ignored.
QString FavoritesStore::RelocationReport(const QList<FavoriteEntry>& before, const QList<FavoriteEntry>& after)
{
    QString report;
    const qsizetype count = qMin(before.size(), after.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (before[i].path != after[i].path)
            report += QStringLiteral("\n%1 is moved to %2").arg(before[i].path, after[i].path);
    }
    return report;
}

} // namespace Quilvane
