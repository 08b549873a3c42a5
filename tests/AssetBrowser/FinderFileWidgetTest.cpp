/*
 * Tests the service that picks what a library entry shows: a folder image, a kind icon, a picture
 * from a container or a sibling file, or a cached thumbnail. The fixture writes small files into a
 * temporary folder, describes them as entries and passes those to LoadThumbnail. Files that can be
 * settled at once leave the entry ready; a plain picture is left waiting until a background reader
 * has delivered its bytes, which SettleThumbnailFromBytes then turns into a thumbnail and a cache
 * record. The cache is shared between the fixture and the service, so tests can fill and inspect
 * it directly.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "AssetBrowser/AsynchronousFileReader.h"
#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/LibraryFileKinds.h"
#include "AssetBrowser/ReaderTestSupport.h"
#include "Source/Common/KqFile.h"

using namespace Quilvane;
using QuilvanixTest::DeleteFinishedReaders;

namespace {

// The ":/" prefix means Qt's resource system, so the tests that open these images need the
// resources built into the test program.
const QString kResources = QStringLiteral(":/Quilvanix/Resources/Library/");

class FinderFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Runs while the service still exists; the readers started with it have to be gone before the
    // members are destroyed.
    void TearDown() override { DeleteFinishedReaders(service); }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // Takes time and size from disk, so write the file before calling this, or the cache
    // comparison works with the wrong time. The type is 1 for folders too, so a folder differs
    // only by what lies on disk.
    LibraryFileEntry EntryOf(const QString& name) const
    {
        LibraryFileEntry entry;
        entry.name = name;
        entry.path = Path(name);
        entry.type = 1;
        const QFileInfo info(entry.path);
        entry.modified = info.lastModified();
        entry.size = info.size();
        return entry;
    }

    // The file is closed when the helper returns, so its bytes are on disk for the next call. A
    // failed assertion leaves only this helper; the test itself goes on.
    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void WriteImage(const QString& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // The format is named explicitly, so the content is PNG whatever the spelling of the
        // suffix.
        ASSERT_TRUE(image.save(Path(name), "PNG"));
    }

    // Reads the entry's file as an item would and waits until it is read.
    static void ReadCompletely(LibraryFileEntry& entry, FinderFile& service)
    {
        ASSERT_TRUE(StartAsynchronousRead(&entry, nullptr, &service));
        // Polls up to 500 times with 10 ms between, about five seconds. The sleep runs no event
        // loop, so readiness has to come from the reader without an event delivered to this
        // thread.
        for (int round = 0; round < 500 && !entry.IsReady(); ++round)
            QThread::msleep(10);
        ASSERT_TRUE(entry.IsReady());
    }

    QTemporaryDir folder;
    // Declared before the service that keeps its address, so it is created earlier and destroyed
    // later.
    ThumbnailCache cache;
    FinderFile service{&cache};
};

TEST_F(FinderFileTest, KindIconsMatchListedExtensionsExactly)
{
    // The match is case-sensitive: "zprj" has its own icon, "ZPRJ" gets the general one. An empty
    // extension is valid input and gets the general one too.
    const struct {
        const char* extension;
        const char* icon;
    } cases[] = {
        {"anm", "library_img_file_anm.svg"},    {"zprj", "library_img_file_zprj.svg"},
        {"ai", "library_img_file_ai.svg"},      {"xtex", "library_img_file_xtex.svg"},
        {"png", "library_img_file_other.svg"}, // a picture kind, but no kind of the table
        {"ZPRJ", "library_img_file_other.svg"}, {"readme", "library_img_file_other.svg"},
        {"", "library_img_file_other.svg"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(service.GetKindIcon(row.extension), kResources + row.icon) << row.extension;
    EXPECT_EQ(GetFileKindIndex("ai"), 32);
    EXPECT_EQ(GetFileKindIndex("Ai"), kOtherFileKindIndex);
}

// Unlike the icon table, these checks ignore case. A file ending in "ZPRJ" is therefore still
// searched for a thumbnail, though its kind icon would be the general one.
TEST_F(FinderFileTest, PictureAndContainerKindsIgnoreLetterCase)
{
    EXPECT_TRUE(IsImageExtension("PNG"));
    EXPECT_TRUE(IsImageExtension("xtex"));
    EXPECT_FALSE(IsImageExtension("svg"));
    EXPECT_TRUE(HasContainerThumbnail("ZPRJ"));
    EXPECT_TRUE(HasContainerThumbnail("trm"));
    EXPECT_FALSE(HasContainerThumbnail("obj"));
}

TEST_F(FinderFileTest, FolderImagesFollowTheScaleLevelAndTheExactAvatarName)
{
    EXPECT_EQ(service.GetAvatarFolderImage("Kid", 4), kResources + "library_img_folder_C01_4.png");
    EXPECT_EQ(service.GetAvatarFolderImage("Female_A", 3), kResources + "library_img_folder_W02_3.png");
    EXPECT_EQ(service.GetAvatarFolderImage("Male_C", 5), kResources + "library_img_folder_M03_5.png");
    // Levels run from 1 to 5. Outside them the two functions differ: the avatar one returns a null
    // string, the plain one the text "None".
    EXPECT_TRUE(service.GetAvatarFolderImage("Male_C", 6).isNull());
    EXPECT_EQ(service.GetFolderImage(4), kResources + "library_img_folder_4.png");
    EXPECT_EQ(service.GetFolderImage(0), "None");
    // A name in another letter case is no avatar folder, which -1 reports. The folder created
    // below has such a name and must still load, as a fixed image.
    EXPECT_EQ(FinderFile::GetAvatarFolderBase("female_a"), -1);
    EXPECT_EQ(FinderFile::GetAvatarFolderBase("Male_B"), 25);

    ASSERT_TRUE(QDir(folder.path()).mkdir("female_a"));
    LibraryFileEntry entry = EntryOf("female_a");
    QPixmap pixmap;
    bool fixed = false;
    bool preview = false;
    EXPECT_TRUE(service.LoadThumbnail(entry, pixmap, fixed, preview, 1.3f, 4, nullptr));
    EXPECT_TRUE(fixed);
}

TEST_F(FinderFileTest, EveryKindIconIsAShippedDrawing)
{
    // The last index is the icon of any other kind (empty extension).
    for (int index = 0; index < kFileKindIconCount; ++index) {
        const QString extension = GetFileKindExtension(index);
        const QString path = service.GetKindIcon(extension);
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFile::exists(path));
        // At scale 1.0 the icon has its base size, so the two pixels probed below lie at known
        // places of the drawing.
        const QImage icon = service.LoadKindIcon(extension, 1.0f).toImage();
        ASSERT_EQ(icon.size(), QSize(FinderFile::kKindIconWidth, FinderFile::kKindIconHeight));
        // An unreadable drawing leaves the whole pixmap clear; the sheet
        // covers the middle, and the folded corner leaves the field clear.
        EXPECT_GT(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(icon.width() - 1, 0)), 0);
    }
}

TEST_F(FinderFileTest, FolderImagesAreShippedAtTheSideOfTheirLevel)
{
    // Shown at their own size: the thumbnail side times the level's factor.
    const int sides[FinderFile::kImagesPerFolderGroup] = {35, 52, 70, 91, 140};
    const char* avatarFolders[] = {"Female_A", "Female_B", "Female_C", "Kid", "Male_A", "Male_B", "Male_C"};
    for (int level = 1; level <= FinderFile::kImagesPerFolderGroup; ++level) {
        // Levels start at 1, the array at 0.
        const QSize side(sides[level - 1], sides[level - 1]);
        const QString plainPath = service.GetFolderImage(level);
        const QImage plain(plainPath);
        ASSERT_FALSE(plain.isNull()) << plainPath.toStdString();
        EXPECT_EQ(plain.size(), side) << plainPath.toStdString();
        for (const char* name : avatarFolders) {
            const QString path = service.GetAvatarFolderImage(name, level);
            SCOPED_TRACE(path.toStdString());
            const QPixmap image(path);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), side);
            // The avatar folders carry a figure on the folder.
            EXPECT_NE(image.toImage().convertToFormat(plain.format()), plain);
        }
    }

    ASSERT_TRUE(QDir(folder.path()).mkdir("Kid"));
    LibraryFileEntry entry = EntryOf("Kid");
    QPixmap pixmap;
    bool fixed = false;
    bool preview = false;
    // The image for level 4 is already 91 wide. Applying the factor 1.3 again would give 118, so
    // the size shows that it is used unscaled.
    ASSERT_TRUE(service.LoadThumbnail(entry, pixmap, fixed, preview, 1.3f, 4, nullptr));
    EXPECT_EQ(pixmap.size(), QSize(91, 91));
}

TEST_F(FinderFileTest, AStaleCacheEntryIsDroppedAndACurrentOneCopied)
{
    const QDateTime made = QDateTime::fromSecsSinceEpoch(1700000000);
    QPixmap picture(70, 70);
    picture.fill(Qt::blue);
    cache.insert("/lib/a.png", {"/lib/a.png", made, picture, picture.scaled(20, 20)});

    LibraryFileEntry entry;
    // A request without a path finds nothing. One with an invalid time finds nothing either, but
    // must not drop the record, since the lookup after it still succeeds.
    EXPECT_FALSE(service.LookUpThumbnailCache({"", made, {}, {}}, entry));
    EXPECT_FALSE(service.LookUpThumbnailCache({"/lib/a.png", QDateTime(), {}, {}}, entry));
    EXPECT_TRUE(service.LookUpThumbnailCache({"/lib/a.png", made, {}, {}}, entry));
    EXPECT_EQ(entry.thumbnail.size(), QSize(70, 70));
    EXPECT_EQ(entry.smallIcon.size(), QSize(20, 20));

    // A time five seconds off means the file has changed, so the lookup fails and also removes the
    // record.
    EXPECT_FALSE(service.LookUpThumbnailCache({"/lib/a.png", made.addSecs(5), {}, {}}, entry));
    EXPECT_FALSE(cache.contains("/lib/a.png"));
}

TEST_F(FinderFileTest, ATextureDescriptionShowsItsSiblingPictureOrItsKindIcon)
{
    WriteBytes("silk.xtex", "description");
    WriteImage("silk.png", 100, 50);
    LibraryFileEntry entry = EntryOf("silk.xtex");
    QPixmap pixmap;
    bool fixed = false;
    bool preview = false;
    // The picture is fitted into a square of 70 times 2.0, which is 140, and keeps its
    // proportions: 100 by 50 becomes 140 by 70. Such a picture is not fixed, while a kind icon is.
    ASSERT_TRUE(service.LoadThumbnail(entry, pixmap, fixed, preview, 2.0f, 5, nullptr));
    EXPECT_EQ(pixmap.size(), QSize(140, 70));
    EXPECT_FALSE(fixed);
    EXPECT_TRUE(entry.IsReady());

    // No "wool.png" exists, so the kind icon is shown. The entry is ready all the same, because
    // nothing is left to read.
    WriteBytes("wool.xtex", "description");
    LibraryFileEntry bare = EntryOf("wool.xtex");
    ASSERT_TRUE(service.LoadThumbnail(bare, pixmap, fixed, preview, 1.0f, 3, nullptr));
    EXPECT_EQ(pixmap.size(), QSize(35, 45));
    EXPECT_TRUE(fixed);
    EXPECT_TRUE(bare.IsReady());
}

TEST_F(FinderFileTest, ContainersShowTheirThumbnailOrTheKindIconWhenDamaged)
{
    {
        // The inner block ends the writer's life before the service opens the same file.
        KqFile writer(Path("a.zprj"), KQFILE_USING_FILEPATH, KqFileTypeProject);
        QImage image(40, 80, QImage::Format_ARGB32);
        image.fill(Qt::green);
        writer.SetThumbnail(image);
        ASSERT_TRUE(writer.SetContent("content"));
        ASSERT_TRUE(writer.SaveFile());
    }
    LibraryFileEntry entry = EntryOf("a.zprj");
    QPixmap pixmap;
    bool fixed = false;
    bool preview = false;
    ASSERT_TRUE(service.LoadThumbnail(entry, pixmap, fixed, preview, 1.0f, 3, nullptr));
    // The longer side decides the scale: 80 shrinks to 70, so 40 becomes 35.
    EXPECT_EQ(pixmap.size(), QSize(35, 70));
    EXPECT_FALSE(fixed);
    EXPECT_TRUE(entry.IsReady());

    // These bytes form no container. The load still returns true, because the kind icon is a valid
    // result, and the flag left false by the first load has to turn true.
    WriteBytes("b.zprj", QByteArray(300, 'x'));
    LibraryFileEntry damaged = EntryOf("b.zprj");
    ASSERT_TRUE(service.LoadThumbnail(damaged, pixmap, fixed, preview, 1.0f, 3, nullptr));
    EXPECT_EQ(pixmap.size(), QSize(35, 45));
    EXPECT_TRUE(fixed);
    EXPECT_FALSE(preview);
}

TEST_F(FinderFileTest, PicturesComeFromTheCacheOrWaitForTheirBytes)
{
    WriteImage("Photo.PNG", 10, 10);
    LibraryFileEntry entry = EntryOf("Photo.PNG");
    QPixmap pixmap;
    bool fixed = false;
    bool preview = false;
    // True here means only that the file can be shown later: the entry is not ready and the pixmap
    // stays null until the bytes have been read.
    ASSERT_TRUE(service.LoadThumbnail(entry, pixmap, fixed, preview, 1.0f, 3, nullptr));
    EXPECT_FALSE(entry.IsReady());
    EXPECT_TRUE(pixmap.isNull());

    ReadCompletely(entry, service);
    // Settling needs the bytes, so it comes after the read. It enlarges the 10 by 10 picture to
    // 70, releases the bytes and stores the result under the entry's path.
    ASSERT_TRUE(service.SettleThumbnailFromBytes(entry, 1.0f));
    EXPECT_EQ(entry.thumbnail.size(), QSize(70, 70));
    EXPECT_EQ(entry.GetBytes(), nullptr);
    EXPECT_TRUE(entry.IsReady());
    ASSERT_TRUE(cache.contains(entry.path));

    // A fresh entry with the same path and time is ready at once from the cache, with no second
    // read.
    LibraryFileEntry listedAgain = EntryOf("Photo.PNG");
    ASSERT_TRUE(service.LoadThumbnail(listedAgain, pixmap, fixed, preview, 1.0f, 3, nullptr));
    EXPECT_TRUE(listedAgain.IsReady());
    EXPECT_TRUE(listedAgain.fromCache);
}

TEST_F(FinderFileTest, DamagedPictureBytesShowTheKindIconAndCacheNothing)
{
    QByteArray broken = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(200, '\x7f');
    WriteBytes("broken.png", broken);
    LibraryFileEntry entry = EntryOf("broken.png");
    ReadCompletely(entry, service);
    // Settling succeeds with the kind icon. That icon must not enter the cache, or it would be
    // served as the picture of this file.
    ASSERT_TRUE(service.SettleThumbnailFromBytes(entry, 1.0f));
    EXPECT_EQ(entry.thumbnail.size(), QSize(35, 45));
    EXPECT_TRUE(cache.isEmpty());

    // A failed load, from damaged or from empty bytes, leaves the caller's pixmap as it was, here
    // 3 by 3.
    QPixmap kept(3, 3);
    EXPECT_FALSE(FinderFile::LoadPixmapFromBytes(kept, broken));
    EXPECT_FALSE(FinderFile::LoadPixmapFromBytes(kept, QByteArray()));
    EXPECT_EQ(kept.size(), QSize(3, 3));
}

TEST_F(FinderFileTest, MissingPathsAndOtherKinds)
{
    // Only a path that does not exist makes the load fail. A file without an extension, such as
    // the one below, loads with the general icon.
    LibraryFileEntry missing = EntryOf("gone.png");
    QPixmap pixmap;
    bool fixed = false;
    bool preview = false;
    EXPECT_FALSE(service.LoadThumbnail(missing, pixmap, fixed, preview, 1.0f, 3, nullptr));

    WriteBytes("README", "text");
    LibraryFileEntry readme = EntryOf("README");
    EXPECT_TRUE(service.LoadThumbnail(readme, pixmap, fixed, preview, 1.0f, 3, nullptr));
    EXPECT_TRUE(fixed);
    EXPECT_EQ(pixmap.size(), QSize(35, 45));
}

} // namespace
