// Reads arbitrary bytes as the asset browser's favourites store. Nothing may
// crash, hang or assert; every value that comes back is in range; a store
// that cannot be read is left as it was; what was read saves and reads back.
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "Source/Common/FavoritesStore.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

bool InRange(const FavoritesState& state)
{
    if (state.viewMode != 0 && state.viewMode != 1)
        return false;
    for (int width : state.headerSectionWidths) {
        if (width < 0 || width > FavoritesStore::kMaxHeaderSectionWidth)
            return false;
    }
    if (state.favorites.size() > FavoritesStore::kMaxFavoriteCount)
        return false;
    return state.currentIndex == 0 &&
           state.current == (state.favorites.isEmpty() ? FavoriteEntry() : state.favorites.first());
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QTemporaryDir& run = QuilvanixFuzz::RunFolder();
    const QString assets = run.filePath(QStringLiteral("Assets_ver_7.1.2")) + QLatin1Char('/');
    QDir().mkpath(assets + QStringLiteral("Garment"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString storePath = run.filePath(QStringLiteral("Favorites.ini"));
    QuilvanixFuzz::WriteWholeFile(storePath, bytes);

    FavoritesState state;
    FavoritesLoadResult result = FavoritesLoadResult::Loaded;
    {
        QSettings store(storePath, QSettings::IniFormat);
        result = FavoritesStore::Load(store, assets, QStringLiteral("7.1.2"), state);
    }
    Check(InRange(state));
    if (result == FavoritesLoadResult::Unreadable)
        Check(ReadAll(storePath) == bytes);

    // What was read writes a store of the current layout that reads back alike.
    const QString againPath = run.filePath(QStringLiteral("Again.ini"));
    QFile::remove(againPath);
    {
        QSettings store(againPath, QSettings::IniFormat);
        Check(FavoritesStore::Save(store, state, true));
    }
    FavoritesState again;
    {
        QSettings store(againPath, QSettings::IniFormat);
        Check(FavoritesStore::Load(store, assets, QStringLiteral("7.1.2"), again) == FavoritesLoadResult::Loaded);
    }
    Check(again.favorites.size() == state.favorites.size());
    Check(again.viewMode == state.viewMode && again.headerSectionWidths == state.headerSectionWidths);
    QFile::remove(againPath);
    return 0;
}
