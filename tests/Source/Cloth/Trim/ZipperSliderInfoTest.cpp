/*
 * Checks what reading a zipper part package yields: a container whose zipped content must hold
 * both an image and a mesh entry. Packages are put together from in-memory entries, written to a
 * temporary folder and read back through the constructor, and then validity, thumbnail, entry
 * names and reported messages are compared. Folders in the process work area are counted before
 * and after some of the reads, since a read extracts files there and has to remove them whether it
 * succeeds or not.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/WorkFolders.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::WriteTestFile;

namespace {

struct Entry {
    QString name;
    QByteArray bytes;
};

// The image is encoded in memory; its width and height are what the tests later recognise it by.
QByteArray PngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A single triangle; face indices in OBJ count from 1.
const QByteArray kObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

class ZipperSliderInfoTest : public ::testing::Test {
protected:
    // A container of the type whose content zips the entries (by file name).
    QString WritePackage(const QString& name, int type, const QList<Entry>& entries)
    {
        QStringList files;
        for (const Entry& entry : entries) {
            // Each package gets its own parts folder, so equal entry names in two packages do not
            // overwrite each other.
            const QString path = dir.filePath("parts/" + name + "/" + entry.name);
            WriteTestFile(path, entry.bytes);
            files << path;
        }
        const QString path = dir.filePath(name);
        KqFile writer(path, KQFILE_USING_FILEPATH, type);
        // Compress fills the container with the zipped files and SaveFile then puts it on disk, so
        // a reader must not open the path before both have run.
        EXPECT_TRUE(writer.Compress(path, files));
        EXPECT_TRUE(writer.SaveFile());
        return path;
    }

    // Folders in this process's work area: each read leaves at most its
    // extracted files behind.
    static int WorkFolderCount()
    {
        return static_cast<int>(QDir(GetProcessDataFolder(true)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ZipperSliderInfoTest, APackageWithImageAndMeshIsValidAndLeavesNoExtractedFiles)
{
    const QString path =
        WritePackage("Slider_01.zsd", ZipperSliderInfo::kSliderFileKind,
                     {{"Slider_01.png", PngBytes(4, 3)}, {"Slider_01.obj", kObj}, {"Slider_01.mtl", "newmtl a\n"}});
    // Counted after the package is written, so the comparison covers the read alone.
    const int before = WorkFolderCount();
    ZipperSliderInfo info(path);
    ASSERT_TRUE(info.IsValid());
    EXPECT_EQ(info.GetPath(), path);
    EXPECT_TRUE(info.IsSlider());
    EXPECT_EQ(info.GetThumbnail().size(), QSize(4, 3));
    EXPECT_EQ(info.GetImageEntry(), "Slider_01.png");
    EXPECT_EQ(info.GetObjEntry(), "Slider_01.obj");
    EXPECT_EQ(WorkFolderCount(), before) << "the extraction and the content copy go with the read";
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(ZipperSliderInfoTest, ExtensionsAreComparedIgnoringCaseAndABadImageStillCounts)
{
    const QString puller = WritePackage("Puller_01.zpl", ZipperSliderInfo::kPullerFileKind,
                                        {{"Puller_01.PNG", PngBytes(2, 2)}, {"Puller_01.OBJ", kObj}});
    ZipperSliderInfo capitals(puller, false);
    EXPECT_TRUE(capitals.IsValid());
    // The container's type decides this: the package was written with the puller kind.
    EXPECT_FALSE(capitals.IsSlider());
    EXPECT_EQ(capitals.GetThumbnail().size(), QSize(2, 2));

    // Having the entry is enough for validity. Its bytes need not decode, and then only the
    // thumbnail stays null.
    const QString broken = WritePackage("Broken.zsd", ZipperSliderInfo::kSliderFileKind,
                                        {{"Broken.png", "not an image"}, {"Broken.obj", kObj}});
    ZipperSliderInfo badImage(broken);
    EXPECT_TRUE(badImage.IsValid());
    EXPECT_TRUE(badImage.GetThumbnail().isNull());
}

TEST_F(ZipperSliderInfoTest, BadPackagesAreInvalidAndLeaveNoFilesBehind)
{
    struct Case {
        const char* what;
        QString path;
        bool reported; // "E12013": the package could not be opened or unzipped
    };
    // Begins with the signature of a zip entry, so looking at the first four bytes is not enough
    // to refuse it.
    const QByteArray someBytes("\x50\x4b\x03\x04garbage that is no zip", 27);
    WriteTestFile(dir.filePath("empty.zsd"), QByteArray());
    WriteTestFile(dir.filePath("bytes.zsd"), someBytes);
    const QString notZip = dir.filePath("notzip.zsd");
    {
        // A proper container around content that does not unzip, so the failure comes one stage
        // later than for the loose bytes. The block ends the writer before the file is read.
        KqFile writer(notZip, KQFILE_USING_FILEPATH, ZipperSliderInfo::kSliderFileKind);
        ASSERT_TRUE(writer.SetContent(someBytes));
        ASSERT_TRUE(writer.SaveFile());
    }
    // The first four cases fail on opening or unzipping and are reported. The last three unzip
    // well but lack a mesh or an image, which makes them invalid without a message; c.obj.txt does
    // not count as a mesh because only the last extension matters.
    const Case cases[] = {
        {"missing file", dir.filePath("missing.zsd"), true},
        {"empty file", dir.filePath("empty.zsd"), true},
        {"loose bytes", dir.filePath("bytes.zsd"), true},
        {"content that is no zip", notZip, true},
        {"no mesh", WritePackage("a.zsd", ZipperSliderInfo::kSliderFileKind, {{"a.png", PngBytes(1, 1)}}), false},
        {"no image", WritePackage("b.zsd", ZipperSliderInfo::kSliderFileKind, {{"b.obj", kObj}}), false},
        {"image named like a mesh",
         WritePackage("c.zsd", ZipperSliderInfo::kSliderFileKind, {{"c.obj.txt", kObj}, {"c.png.bak", PngBytes(1, 1)}}),
         false},
    };
    for (const Case& c : cases) {
        // The message recorder is shared by the cases, so it is emptied to make the count belong
        // to this read alone.
        Messages().Reset();
        const int before = WorkFolderCount();
        ZipperSliderInfo info(c.path);
        EXPECT_FALSE(info.IsValid()) << c.what;
        EXPECT_TRUE(info.GetThumbnail().isNull()) << c.what;
        EXPECT_EQ(WorkFolderCount(), before) << c.what;
        if (c.reported) {
            // Stops here when nothing was reported, as the lines below look at the last message.
            ASSERT_EQ(Messages().Count(), 1) << c.what;
            EXPECT_EQ(Messages().Last().errorCode, "E12013") << c.what;
            // The text is compared up to the log part; what follows "log=" is left open.
            EXPECT_TRUE(Messages().Last().text.startsWith("Failed to load the Zipper file. Unzip error. - " + c.path +
                                                          ", log="))
                << c.what << ' ' << Messages().Last().text.toStdString();
        } else {
            EXPECT_EQ(Messages().Count(), 0) << c.what;
        }
    }
}
