// The asset browser's favourites store: first start, older layouts, the move
// to a new version's assets folder, and damaged stores that must cost nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPair>
#include <QSettings>
#include <QTemporaryDir>

#include "Source/Common/FavoritesStore.h"
#include "Source/Common/FavoritesStoreVersions.h"
#include "Source/Common/ProgramVersion.h"

using namespace Quilvane;

namespace {

// Must agree with the folder name built in SetUp. Otherwise Load would take the fixture's own
// assets folder for one of another version.
const QString kVersion = QStringLiteral("7.1.2");

// The fuzz target's seeds: stores our writer makes, an older layout, and
// damaged copies of a good one.
QList<QPair<QString, QByteArray>> SeedStores()
{
    QTemporaryDir folder;
    // Writes a state to a file with the real writer and returns the file's bytes. For an older
    // version it changes just the version number, so the rest keeps the current layout.
    const auto written = [&folder](const FavoritesState& state, int version) {
        const QString path = folder.filePath(QStringLiteral("seed.ini"));
        // QSettings adds to an existing file, so keys of the previous seed would survive without
        // this.
        QFile::remove(path);
        {
            // The block ends the life of the QSettings, which writes its pending values at the
            // latest in its destructor. Reading the file earlier could miss them.
            QSettings store(path, QSettings::IniFormat);
            FavoritesStore::Save(store, state, true);
            if (version != kFavoritesStoreVersion)
                store.setValue(QStringLiteral("FavoriteList/version"), version);
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    FavoritesState good;
    good.viewMode = 1;
    good.headerSectionWidths = {200, 120, 80, 60};
    good.favorites = {{"Garment", 1, "/seed/Assets_ver_7.1.2/Garment"},
                      {"Fabric \u00e9", 1, "/seed/Assets_ver_7.0.4/Materials/Fabric"},
                      {"Mine", 3, "/home/seed/My Folder"}};
    const QByteArray goodBytes = written(good, kFavoritesStoreVersion);
    // The replacement finds its text because the good state has three favourites. With another
    // number of entries "size=3" would not occur and the seed would stay undamaged without any
    // error; the same holds for the two values replaced below.
    QByteArray huge = goodBytes;
    huge.replace("size=3", "size=2000000000");
    QByteArray values = goodBytes;
    values.replace("viewMode=1", "viewMode=-7").replace("headerSectionWidth1=200", "headerSectionWidth1=-1");
    return {
        {"good.ini", goodBytes},
        {"empty-list.ini", written(FavoritesState(), kFavoritesStoreVersion)},
        {"old-version.ini", written(good, 1)},
        {"first-start.ini", QByteArray()},
        {"broken-size.ini", huge},
        {"broken-values.ini", values},
        {"broken-cut.ini", goodBytes.left(goodBytes.size() / 2)},
    };
}

// Gives each test its own temporary folder with an assets path and a store path. Load and Save
// open a QSettings of their own for each call, so the tests hold no store object between a save
// and the load that follows.
class FavoritesStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The closing slash is part of the value: the tests append sub-folders to it directly. The
        // folder itself is not created here, so a test without MakeFolder runs without any assets.
        assets = root.filePath(QStringLiteral("Assets_ver_7.1.2")) + QLatin1Char('/');
        storePath = root.filePath(QStringLiteral("Favorites.ini"));
    }

    // A failed ASSERT in a helper leaves just the helper; the test itself goes on with the failure
    // recorded.
    void MakeFolder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }

    FavoritesLoadResult Load(FavoritesState& state, QString* error = nullptr)
    {
        QSettings store(storePath, QSettings::IniFormat);
        return FavoritesStore::Load(store, assets, kVersion, state, error);
    }

    void Save(const FavoritesState& state, bool withWidths = true)
    {
        QSettings store(storePath, QSettings::IniFormat);
        ASSERT_TRUE(FavoritesStore::Save(store, state, withWidths));
    }

    // Writes raw text past FavoritesStore::Save, for layouts and values that Save would not
    // produce.
    void WriteStore(const QByteArray& text)
    {
        QFile file(storePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray ReadStore()
    {
        QFile file(storePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Builds entries whose name is the last part of the path, so "/u/one" is named "one". The type
    // is the one the store expects, which lets a list be compared with what Load returns.
    static FavoritesState Named(const QStringList& paths)
    {
        FavoritesState state;
        for (const QString& path : paths)
            state.favorites.append({QFileInfo(path).fileName(), kFavoriteEntryType, path});
        return state;
    }

    QTemporaryDir root;
    QString assets;
    QString storePath;
};

TEST_F(FavoritesStoreTest, OtherVersionPartsAreFoundByTheirExactPrefix)
{
    struct Case {
        const char* path;
        bool other;
    };
    // The prefix has to open a path part and match in case, so "MyAssets_ver_7.0.4" does not
    // count. In "Assets_ver_Assets_ver_7.1.2" both prefixes are removed, which leaves 7.1.2, the
    // current version.
    const Case cases[] = {
        {"/d/Documents/Quilvanix/Assets_ver_7.0.4/Materials/Fabric", true},
        {"/d/Documents/Quilvanix/Assets_ver_7.1.2/Materials/Fabric", false},
        // Nothing after the prefix is still another version.
        {"/d/Assets_ver_/Garment", true},
        {"/d/assets_ver_7.0.4/Garment", false},
        {"/d/MyAssets_ver_7.0.4/Garment", false},
        // Every occurrence of the prefix goes before the comparison.
        {"/d/Assets_ver_Assets_ver_7.1.2", false},
        {"/d/plain/folder", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FavoritesStore::IsOtherVersionAssetPath(QString::fromUtf8(c.path), kVersion), c.other) << c.path;
}

TEST_F(FavoritesStoreTest, APathMovesOnlyWhereTheNewVersionHasTheFolder)
{
    const QString oldFabric = root.filePath(QStringLiteral("Assets_ver_7.0.4/Materials/Fabric"));
    const QString oldTrims = root.filePath(QStringLiteral("Assets_ver_7.0.4/Materials/Trims"));
    // Of the two folders just Fabric exists under the new version, so Trims has to keep its old
    // path even though that folder does not exist either.
    MakeFolder(assets + QStringLiteral("Materials/Fabric"));
    EXPECT_EQ(FavoritesStore::RelocateAssetPath(oldFabric, kVersion), assets + QStringLiteral("Materials/Fabric"));
    EXPECT_EQ(FavoritesStore::RelocateAssetPath(oldTrims, kVersion), oldTrims);

    // Loading moves the one that can move, leaves the other, and writes both back.
    Save(Named({oldFabric, oldTrims}));
    FavoritesState state;
    EXPECT_EQ(Load(state), FavoritesLoadResult::Loaded);
    ASSERT_EQ(state.favorites.size(), 2);
    EXPECT_EQ(state.favorites[0].path, assets + QStringLiteral("Materials/Fabric"));
    EXPECT_EQ(state.favorites[1].path, oldTrims);
    // The current entry must be the moved one; copying it before the move would leave it on the
    // old path.
    EXPECT_EQ(state.current, state.favorites[0]);
    // Looks into the store itself after Load has returned. QSettings counts array elements from 1,
    // so element 1 is favorites[0].
    QSettings store(storePath, QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("FavoriteList/favorite_list/1/path")).toString(), state.favorites[0].path);
}

TEST_F(FavoritesStoreTest, FirstStartWritesTheExistingDefaultsInTheirOrder)
{
    // The folders are made in an order unlike the expected one, so the result shows the order of
    // the default list and not that of creation.
    for (const char* sub : {"Materials/Fabric", "Garment", "Avatar/Pose"})
        MakeFolder(assets + QLatin1String(sub));
    FavoritesState state;
    EXPECT_EQ(Load(state), FavoritesLoadResult::Defaults);
    QStringList names;
    for (const FavoriteEntry& entry : state.favorites) {
        names << entry.name;
        EXPECT_EQ(entry.type, kFavoriteEntryType);
        EXPECT_TRUE(entry.path.startsWith(assets));
    }
    // The name is the last path part: Avatar/Pose appears as "Pose". Defaults whose folder is
    // missing are left out.
    EXPECT_EQ(names, (QStringList{"Garment", "Pose", "Fabric"}));
    EXPECT_EQ(state.current.name, QStringLiteral("Garment"));

    // From now on the store has the current layout and the same list.
    FavoritesState again;
    // The result changes from Defaults to Loaded because the first call has written the list by
    // itself.
    EXPECT_EQ(Load(again), FavoritesLoadResult::Loaded);
    EXPECT_EQ(again.favorites, state.favorites);
    EXPECT_TRUE(FavoritesStore::MakeDefaultFavorites(QString()).isEmpty());
}

TEST_F(FavoritesStoreTest, AnOlderLayoutIsIgnoredWholly)
{
    MakeFolder(assets + QStringLiteral("Garment"));
    // An ini file of QSettings writes the slash of a key as a backslash, so "favorite_list\size"
    // is the key favorite_list/size.
    WriteStore("[FavoriteList]\nversion=1\nviewMode=1\nheaderSectionWidth1=11\nheaderSectionWidth2=12\n"
               "favorite_list\\size=1\nfavorite_list\\1\\name=Old\nfavorite_list\\1\\path=/old\n");
    FavoritesState state;
    EXPECT_EQ(Load(state), FavoritesLoadResult::Defaults);
    EXPECT_EQ(state.viewMode, 0);
    EXPECT_EQ(state.headerSectionWidths, FavoritesState::kDefaultHeaderSectionWidths);
    ASSERT_EQ(state.favorites.size(), 1);
    EXPECT_EQ(state.favorites[0].name, QStringLiteral("Garment"));
    // Nothing of the older layout comes back at the next start.
    FavoritesState next;
    // Raising just the version number would let the old widths 11 and 12 return here, so the old
    // keys have to be removed as well.
    EXPECT_EQ(Load(next), FavoritesLoadResult::Loaded);
    EXPECT_EQ(next.favorites, state.favorites);
    EXPECT_EQ(next.headerSectionWidths, FavoritesState::kDefaultHeaderSectionWidths);
}

TEST_F(FavoritesStoreTest, AnEmptyListStaysEmptyAndAShorterListReadsShorter)
{
    MakeFolder(assets + QStringLiteral("Garment"));
    FavoritesState state = Named({"/a", "/b", "/c", "/d", "/e"});
    state.viewMode = 1;
    state.headerSectionWidths = {1, 2, 3, 4};
    Save(state);
    // Three entries follow five, so entries 4 and 5 must be removed from the store. The view mode
    // is written even when the widths are not, and so it goes back to 0.
    Save(Named({"/x", "/y", "/z"}), false);
    FavoritesState read;
    EXPECT_EQ(Load(read), FavoritesLoadResult::Loaded);
    EXPECT_EQ(read.favorites, Named({"/x", "/y", "/z"}).favorites);
    EXPECT_EQ(read.viewMode, 0);
    // Saved without a file view: the widths of the first save stay.
    EXPECT_EQ(read.headerSectionWidths, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_FALSE(
        QSettings(storePath, QSettings::IniFormat).contains(QStringLiteral("FavoriteList/favorite_list/4/path")));

    // A saved empty list differs from a first start: the Garment folder exists, yet no default may
    // come back.
    Save(FavoritesState());
    // Starts with an entry so that the test notices a Load that leaves the old list in place.
    FavoritesState empty = Named({"/kept"});
    EXPECT_EQ(Load(empty), FavoritesLoadResult::Loaded);
    EXPECT_TRUE(empty.favorites.isEmpty());
    EXPECT_EQ(empty.current, FavoriteEntry());
}

TEST_F(FavoritesStoreTest, DamagedValuesAreRefusedWithATextAndTheRestIsRead)
{
    // A size of two thousand million, an unknown view mode, a negative width
    // and an element without a folder.
    WriteStore("[FavoriteList]\nversion=2\nviewMode=9\nheaderSectionWidth1=-5\nheaderSectionWidth2=10\n"
               "favorite_list\\size=2000000000\nfavorite_list\\1\\name=One\nfavorite_list\\1\\type=x\n"
               "favorite_list\\1\\path=/one\nfavorite_list\\2\\name=Hole\nfavorite_list\\3\\path=/three\n");
    FavoritesState state;
    QString error;
    // Damaged values do not make the load fail: the result is Loaded, and the error text is the
    // sign that something was refused.
    EXPECT_EQ(Load(state, &error), FavoritesLoadResult::Loaded);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(state.viewMode, 0);
    // One refused width sends all four back to the defaults, the valid 10 included.
    EXPECT_EQ(state.headerSectionWidths, FavoritesState::kDefaultHeaderSectionWidths);
    // Element 2 has a name but no path and is skipped, while element 3 is still read. The claimed
    // size must not decide how long the loop runs or how much memory is reserved.
    ASSERT_EQ(state.favorites.size(), 2);
    // The type "x" is no number and reads as 0, but the entry itself stays.
    EXPECT_EQ(state.favorites[0], (FavoriteEntry{"One", 0, "/one"}));
    EXPECT_EQ(state.favorites[1].path, QStringLiteral("/three"));
}

TEST_F(FavoritesStoreTest, AnUnreadableStoreShowsTheDefaultsAndIsLeftAsItIs)
{
    MakeFolder(assets + QStringLiteral("Garment"));
    // A folder where the file should be cannot be read as a store.
    MakeFolder(storePath);
    FavoritesState state;
    QString error;
    // The defaults are shown but not saved, unlike at a first start, so whatever stands at the
    // path is kept.
    EXPECT_EQ(Load(state, &error), FavoritesLoadResult::Unreadable);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(state.favorites.size(), 1);
    EXPECT_TRUE(QFileInfo(storePath).isDir());
}

TEST_F(FavoritesStoreTest, FuzzSeedsAreWhatTheWriterMakes)
{
    const QString corpus = QStringLiteral(QV_TEST_DATA_DIR "/../../fuzz/corpus/FavoritesStore/");
    // Setting the variable is enough, whatever its value. The seeds are then written first and
    // compared afterwards, so such a run accepts the writer's present output.
    const bool regenerate = qEnvironmentVariableIsSet("QV_REGENERATE_TEST_DATA");
    for (const auto& [name, bytes] : SeedStores()) {
        SCOPED_TRACE(name.toStdString());
        if (regenerate) {
            QFile out(corpus + name);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
        }
        QFile file(corpus + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The comparison is by byte, so any change in the writer's format fails here until the
        // seeds are made anew.
        EXPECT_EQ(file.readAll(), bytes);
    }
}

TEST_F(FavoritesStoreTest, TheUsersStoreIsTheProgramsFavoritesSettings)
{
    // The organisation name decides which settings OpenStore uses. A name of the test's own keeps
    // the user's real favourites out of reach.
    ProgramVersion::GetInstance()->Set(ProgramVersion::kBuildGeneration, 7, 1, 2, 0, QStringLiteral("StoreTest"), 0);
    const FavoritesState state = Named({"/u/one", "/u/two"});
    {
        const std::unique_ptr<QSettings> store = FavoritesStore::OpenStore();
        EXPECT_EQ(store->organizationName(), QStringLiteral("StoreTest"));
        EXPECT_EQ(store->applicationName(), QStringLiteral("Favorites"));
        ASSERT_TRUE(FavoritesStore::Save(*store, state, true));
    }
    // A second store object, opened after the first has been destroyed, has to find the saved
    // list.
    const std::unique_ptr<QSettings> store = FavoritesStore::OpenStore();
    FavoritesState read;
    EXPECT_EQ(FavoritesStore::Load(*store, assets, kVersion, read), FavoritesLoadResult::Loaded);
    EXPECT_EQ(read.favorites, state.favorites);
    // These settings lie outside the temporary folder, so the test empties them itself and then
    // drops the version it had set.
    store->clear();
    ProgramVersion::DestroyInstance();
}

} // namespace
