/*
 * Checks how the library turns a JSON tree of rooms into a flat list of downloadable items and
 * where each item would be stored. A load walks the tree, leaves out files already present with
 * the announced size, and resets the current index and the count; text that is not a JSON object
 * changes nothing. The path of an item is then built from its room path and file name, and is
 * empty when either could lead out of the assets folder. Tests that need files on disk make them
 * through the fixture, which removes them afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// The process's assets folder is shared by the tests of the run: each test
// removes the files it made there.
class LibraryOnlineAssetsTest : public ::testing::Test {
protected:
    // Entries are removed in the order they were recorded. When a folder comes first its files go
    // with it, and the later attempts to remove them simply fail.
    void TearDown() override
    {
        for (const QString& path : made)
            QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    }

    // A file of that many bytes at a path below the assets folder.
    void MakeFile(const QString& relativePath, int size)
    {
        // A failed assert in here ends only this helper, not the calling test. The path is
        // recorded last, once the file has its full size.
        const QString path = assets + relativePath;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
        made << path;
    }

    // Joins room path and file name with a bar and keeps the list's order, so one comparison
    // checks paths, names and order together.
    QStringList Names() const
    {
        QStringList names;
        for (const OnlineAssetItem& item : library->GetAssetItems())
            names << item.roomPath + QLatin1Char('|') + item.fileName;
        return names;
    }

    Library* library = Library::GetInstance();
    // Relative paths are appended without a separator, so the folder path has to end in a slash.
    const QString assets = GetAssetsFolderPath();
    QStringList made;
};

TEST_F(LibraryOnlineAssetsTest, WalksSubRoomsBeforeItemsAndMapsTheAssetsRoomOntoTheFolder)
{
    // Starts from an index other than 0, so that the reset by the load can be seen.
    library->SetCurrentAssetItem(3);
    ASSERT_TRUE(library->LoadOnlineAssetItems(QStringLiteral(R"(
      {"RoomId": 1, "Name": "Assets",
       "Styles": [{"ItemId": "r1", "Version": "3", "FileSize": "10", "FileName": "Root.zpac"}],
       "Rooms": [
         {"RoomId": 2, "Name": "Fabric",
          "Styles": [{"ItemId": "f1", "Version": "1", "FileSize": "20", "FileName": "Cotton.zpac"},
                     {"ItemId": "f2", "Version": "1", "FileSize": "0", "FileName": ".DS_Store"}],
          "Rooms": [{"Name": "Knit", "Styles": [{"ItemId": "k1", "FileName": "Rib.zpac"}]},
                    {"Name": "Assets", "Styles": [{"ItemId": "k2", "FileName": "Deep.zpac"}]}]},
         {"RoomId": 3, "Name": "Avatar",
          "Styles": [{"ItemId": "a1", "Version": "2", "FileSize": "30", "FileName": "Female.avt"}]}]}
    )")));
    // Sub-rooms come before a room's own items at every level, so Knit and the inner Assets
    // precede Cotton, and Root is last. Only a root called Assets is left out of the paths of its
    // sub-rooms; the inner one keeps its name. Of the six records, the .DS_Store one yields no
    // item.
    EXPECT_EQ(Names(), QStringList({"Fabric/Knit|Rib.zpac", "Fabric/Assets|Deep.zpac", "Fabric|Cotton.zpac",
                                    "Avatar|Female.avt", "/Assets|Root.zpac"}));
    EXPECT_EQ(library->GetAssetItemCount(), 5);
    EXPECT_EQ(library->GetCurrentAssetItem(), 0);

    const std::vector<OnlineAssetItem>& items = library->GetAssetItems();
    EXPECT_EQ(items[2].itemId, QStringLiteral("f1"));
    EXPECT_EQ(items[2].version, QStringLiteral("1"));
    EXPECT_EQ(items[2].fileSize, QStringLiteral("20"));
    EXPECT_FALSE(items[2].loaded || items[2].tried);
    EXPECT_EQ(Library::GetOnlineAssetItemPath(items[2]), assets + QStringLiteral("Fabric/Cotton.zpac"));
    // The root room's own items go to a folder Assets, after two slashes.
    EXPECT_EQ(Library::GetOnlineAssetItemPath(items[4]), assets + QStringLiteral("/Assets/Root.zpac"));

    // A root of another name keeps its name in every path.
    ASSERT_TRUE(library->LoadOnlineAssetItems(
        QStringLiteral(R"({"Name": "Shop", "Rooms": [{"Name": "Trim", "Styles": [{"FileName": "b.btn"}]}]})")));
    // The second load replaces the five earlier items instead of adding to them.
    EXPECT_EQ(Names(), QStringList({"/Shop/Trim|b.btn"}));
}

TEST_F(LibraryOnlineAssetsTest, ReadsNumbersAsTextsAndPassesOverValuesOfTheWrongKind)
{
    // Rooms is an object here instead of a list and is passed over. Of the six entries in Styles
    // only the two objects become items.
    ASSERT_TRUE(library->LoadOnlineAssetItems(QStringLiteral(R"(
      {"Name": 7, "Rooms": {"Name": "NotAList"},
       "Styles": [1, "x", null, [],
                  {"ItemId": 12, "Version": 1.5, "FileSize": 3000000000, "FileName": "a.zpac"},
                  {"ItemId": true, "Version": null, "FileSize": {}, "FileName": ["b"]}]}
    )")));
    const std::vector<OnlineAssetItem>& items = library->GetAssetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].roomPath, QStringLiteral("/7"));
    EXPECT_EQ(items[0].itemId, QStringLiteral("12"));
    EXPECT_EQ(items[0].version, QStringLiteral("1.5"));
    // The size is above the signed 32-bit range and must come out in full digits, without an
    // exponent.
    EXPECT_EQ(items[0].fileSize, QStringLiteral("3000000000"));
    // Booleans, nulls, objects and lists become empty texts, but the record itself is kept.
    EXPECT_EQ(items[1].itemId, QString());
    EXPECT_EQ(items[1].version, QString());
    EXPECT_EQ(items[1].fileSize, QString());
    EXPECT_EQ(items[1].fileName, QString());
    // A room without a name still adds its "/".
    ASSERT_TRUE(library->LoadOnlineAssetItems(QStringLiteral(R"({"Styles": [{"FileName": "c.pos"}]})")));
    EXPECT_EQ(Names(), QStringList({"/|c.pos"}));
}

TEST_F(LibraryOnlineAssetsTest, PresentFilesOfTheAnnouncedSizeAreLeftOut)
{
    // The folder is recorded before its files, so teardown also removes Folder.zpac, which is made
    // without the helper.
    made << assets + QStringLiteral("OnlineSizes");
    MakeFile(QStringLiteral("OnlineSizes/Same.zpac"), 4);
    MakeFile(QStringLiteral("OnlineSizes/Other.zpac"), 3);
    MakeFile(QStringLiteral("OnlineSizes/Empty.zpac"), 0);
    ASSERT_TRUE(QDir().mkpath(assets + QStringLiteral("OnlineSizes/Folder.zpac")));
    // Where an escaping name would lead, with the announced size.
    MakeFile(QStringLiteral("../Escape.zpac"), 5);
    ASSERT_TRUE(library->LoadOnlineAssetItems(QStringLiteral(R"(
      {"Name": "Assets", "Rooms": [{"Name": "OnlineSizes", "Styles": [
        {"FileName": "Same.zpac", "FileSize": "4"},
        {"FileName": "Other.zpac", "FileSize": 4},
        {"FileName": "Missing.zpac", "FileSize": "4"},
        {"FileName": "Empty.zpac", "FileSize": "none"},
        {"FileName": "Folder.zpac", "FileSize": "0"},
        {"FileName": "../../Escape.zpac", "FileSize": "5"}]}]}
    )")));
    // Only Same.zpac is left out, with 4 bytes against "4". Other has 3 bytes, Missing does not
    // exist, and "none" does not match the 0 bytes of Empty. Folder.zpac is a directory, so the
    // announced 0 does not count. The escaping name stays although a file of 5 bytes lies where it
    // points.
    EXPECT_EQ(Names(), QStringList({"OnlineSizes|Other.zpac", "OnlineSizes|Missing.zpac", "OnlineSizes|Empty.zpac",
                                    "OnlineSizes|Folder.zpac", "OnlineSizes|../../Escape.zpac"}));
    // The update lists the escaping one as failed: it has no path.
    EXPECT_EQ(Library::GetOnlineAssetItemPath(library->GetAssetItems().back()), QString());
}

TEST_F(LibraryOnlineAssetsTest, TextThatIsNoObjectLeavesTheListAndCounts)
{
    // White space around the object is accepted.
    ASSERT_TRUE(library->LoadOnlineAssetItems(
        QStringLiteral("  \n{\"Name\": \"Assets\", \"Styles\": [{\"FileName\": \"a.zpac\"}]}\n ")));
    // Neither 1 nor 7 fits a list of one item, and the tried mark is not set by a load, so a
    // partial reset by a failing text would show.
    library->SetCurrentAssetItem(1);
    library->SetAssetItemCount(7);
    library->GetAssetItems().front().tried = true;
    for (const char* text :
         {"", "   ", "not json", "[{\"Name\": \"Assets\"}]", "{\"Name\": \"Assets\"", "{}}", "\"{}\"", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(library->LoadOnlineAssetItems(QString::fromUtf8(text)));
        // An assert, because front() on an empty list is undefined.
        ASSERT_EQ(library->GetAssetItems().size(), 1u);
        EXPECT_TRUE(library->GetAssetItems().front().tried);
        EXPECT_EQ(library->GetCurrentAssetItem(), 1);
        EXPECT_EQ(library->GetAssetItemCount(), 7);
    }
    // An empty object is a tree without items.
    EXPECT_TRUE(library->LoadOnlineAssetItems(QStringLiteral("{}")));
    EXPECT_TRUE(library->GetAssetItems().empty());
    EXPECT_EQ(library->GetCurrentAssetItem(), 0);
    EXPECT_EQ(library->GetAssetItemCount(), 0);
}

TEST_F(LibraryOnlineAssetsTest, RecordsPastTheBoundAreDroppedWithOneWarning)
{
    QString styles;
    for (int i = 0; i < Library::kMaxOnlineAssetItems + 2; ++i)
        styles += QStringLiteral("{\"FileName\":\"%1\"},").arg(i);
    // JSON allows no comma after the last element.
    styles.chop(1);
    // The capture must exist before the load, or the warning would be missed.
    QuilvanixTest::WarningCapture warnings;
    ASSERT_TRUE(library->LoadOnlineAssetItems(QStringLiteral("{\"Styles\":[%1]}").arg(styles)));
    EXPECT_EQ(library->GetAssetItemCount(), Library::kMaxOnlineAssetItems);
    ASSERT_EQ(library->GetAssetItems().size(), static_cast<size_t>(Library::kMaxOnlineAssetItems));
    // File names are the record numbers, so this shows that the first records are kept and the two
    // at the end dropped. Those two share one warning.
    EXPECT_EQ(library->GetAssetItems().back().fileName, QString::number(Library::kMaxOnlineAssetItems - 1));
    EXPECT_EQ(warnings.Warnings().size(), 1);
}

TEST_F(LibraryOnlineAssetsTest, PathIsEmptyForNamesThatLeaveTheAssetsFolder)
{
    struct Case {
        const char* roomPath;
        const char* fileName;
        // Below the assets folder; null for no path.
        const char* expected;
    };
    // Dots inside a name are allowed; a segment that is exactly "." or ".." is not. Slashes may
    // separate rooms but may not occur in a file name, and backslashes, colons and control
    // characters give no path. A leading slash of the room path is kept, and an empty room path
    // adds no separator.
    const Case cases[] = {
        {"", "a.zpac", "a.zpac"},
        {"Fabric/Knit", "a.zpac", "Fabric/Knit/a.zpac"},
        {"/Assets", "a.zpac", "/Assets/a.zpac"},
        {"Fabric", "..a..zpac", "Fabric/..a..zpac"},
        {"Fabric", ".hidden", "Fabric/.hidden"},
        {"Fa bric", "\u00e9t\u00e9.zpac", "Fa bric/\u00e9t\u00e9.zpac"},
        {"Fabric", "", nullptr},
        {"Fabric", ".", nullptr},
        {"Fabric", "..", nullptr},
        {"Fabric", "../../x", nullptr},
        {"Fabric", "a/b", nullptr},
        {"Fabric", "/etc/passwd", nullptr},
        {"Fabric", "..\\x", nullptr},
        {"Fabric", "a\\b", nullptr},
        {"Fabric", "c:x", nullptr},
        {"Fabric", "a\nb", nullptr},
        {"Fabric", "a\tb", nullptr},
        {"..", "a", nullptr},
        {"/..", "a", nullptr},
        {"Fabric/../..", "a", nullptr},
        {"/Assets/..", "a", nullptr},
        {"Fabric/.", "a", nullptr},
        {"Fabric\\..", "a", nullptr},
        {"Fa:bric", "a", nullptr},
        {"Fab\x01ric", "a", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.roomPath) + " | " + c.fileName);
        const OnlineAssetItem item =
            Library::MakeOnlineAssetItem(QString::fromUtf8(c.fileName), QStringLiteral("1"), QStringLiteral("id"),
                                         QString::fromUtf8(c.roomPath), QStringLiteral("1"));
        // Qt compares a null and an empty QString as equal, so this checks only that the path is
        // empty.
        EXPECT_EQ(Library::GetOnlineAssetItemPath(item),
                  c.expected ? assets + QString::fromUtf8(c.expected) : QString());
    }
}

} // namespace
