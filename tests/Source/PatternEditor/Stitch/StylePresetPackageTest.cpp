/*
 * Exercises the packing and unpacking of style presets on real files in a temporary folder.
 * Archives and containers are built by the shared helpers, then go through Open, and the tests
 * read the result code, the extracted paths and the folder they lie in. The opposite way is tested
 * by letting Write pack a set of files and listing the archive's entries with minizip, so that the
 * packer is not checked by its own reader. A last test follows the lifetime of the temporary
 * record file.
 */
#include <gtest/gtest.h>

#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <minizip/unzip.h>

#include "Source/PatternEditor/Stitch/StylePresetPackage.h"

#include "tests/support/PresetPackages.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Used alike for writing containers, opening packages and reading a written preset back, so that
// the type expected is the type stored.
constexpr int kType = 25;

class StylePresetPackageTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test writes to a folder that
    // could not be created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString At(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// The entry names of a container's archive.
QStringList EntryNames(const QString& containerPath)
{
    // Reads the container through KqFile rather than StylePresetPackage. Any failure on the way
    // gives an empty list, which then differs from the names a test expects.
    KqFile container(containerPath, KQFILE_USING_FILEPATH, kType, QStringLiteral("r"), false);
    QByteArray content;
    if (!container.IsHeaderValid() || !container.ReadContent(content))
        return {};
    // unzOpen64 takes a path, so the content has to go through a file. The folder is declared
    // before the archive is opened and so outlives the handle, which is closed before the folder
    // is removed.
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("content.zip"));
    if (!WriteBytesTo(zipPath, content))
        return {};
    QStringList names;
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    // For a null handle unzGoToFirstFile returns an error code, so the call in the initialiser
    // needs no check of its own. The loop ends when unzGoToNextFile reports the end of the list.
    for (int status = unzGoToFirstFile(zip); zip != nullptr && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK)
            names << QString::fromUtf8(name);
    }
    if (zip != nullptr)
        unzClose(zip);
    // Makes the result independent of the order of packing. Upper case sorts before lower case, so
    // "Style.ptp.tmp" comes ahead of "button.obj".
    names.sort();
    return names;
}

} // namespace

TEST_F(StylePresetPackageTest, ContainerAndBareArchiveUnpackAlike)
{
    // Both files carry the same archive bytes, so the container around one of them is the only
    // difference Open can see.
    const QByteArray archive = ArchiveOf({{"Cotton.ptp.tmp", QByteArray("record")}, {"wrinkle.png", PngBytes()}});
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Cotton.ptp")), kType, archive));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Bare.ptp")), archive));

    for (const char* name : {"Cotton.ptp", "Bare.ptp"}) {
        StylePresetPackage package;
        QString item;
        QString log;
        ASSERT_EQ(package.Open(At(QLatin1String(name)), kType, item, log), StylePresetPackage::OpenResult::Unpacked)
            << name;
        EXPECT_EQ(package.WasContainer(), QByteArray(name) == "Cotton.ptp");
        ASSERT_EQ(package.Extracted().size(), 2);
        // The suffix is asked for in upper case while the entry has it in lower case, so matching
        // must ignore case. The entry also keeps its own name when the preset is called Bare.ptp.
        EXPECT_EQ(package.RecordFiles({QStringLiteral(".PTP.TMP")}),
                  QStringList{package.Folder() + QStringLiteral("Cotton.ptp.tmp")});
        EXPECT_EQ(package.RecordFolder(), package.Folder());
        // Nothing is unpacked beside the preset file.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
    }
}

TEST_F(StylePresetPackageTest, UnsafeOrBrokenPackagesAreRefusedAndLeaveNothing)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        StylePresetPackage::OpenResult result;
    };
    // Two entries point outside the target folder, one archive holds the same name twice and one
    // file is plain text; these fail while unzipping. The gzip signature 1f 8b already fails on
    // opening. Its length of 12 is given because the zero byte would end a C string after three
    // bytes; it counts 4 signature bytes, 7 letters and the closing zero.
    const Case cases[] = {
        {"slip.ptp", ArchiveOf({{"../escaped.png", PngBytes()}}), StylePresetPackage::OpenResult::UnzipFailed},
        {"absolute.ptp", ArchiveOf({{"/tmp/escaped.png", PngBytes()}}), StylePresetPackage::OpenResult::UnzipFailed},
        {"twice.ptp", ArchiveOf({{"a.png", PngBytes()}, {"a.png", PngBytes()}}),
         StylePresetPackage::OpenResult::UnzipFailed},
        {"text.ptp", QByteArray("not an archive"), StylePresetPackage::OpenResult::UnzipFailed},
        {"gzip.ptp", QByteArray("\x1f\x8b\x08\x00garbage", 12), StylePresetPackage::OpenResult::PackageNotOpened},
    };
    for (const Case& c : cases) {
        const QString path = At(QLatin1String(c.name));
        ASSERT_TRUE(WriteBytesTo(path, c.bytes));
        StylePresetPackage package;
        QString item;
        QString log;
        EXPECT_EQ(package.Open(path, kType, item, log), c.result) << c.name;
        EXPECT_TRUE(package.Extracted().isEmpty()) << c.name;
    }
    // "../escaped.png" would land in the parent if unpacked in the test folder, and in the test
    // folder if unpacked one level below it, so both places are looked at.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder.path()).absolutePath() + QStringLiteral("/escaped.png")));
    EXPECT_FALSE(QFileInfo::exists(At(QStringLiteral("escaped.png"))));

    StylePresetPackage missing;
    QString item;
    QString log;
    EXPECT_EQ(missing.Open(At(QStringLiteral("none.ptp")), kType, item, log),
              StylePresetPackage::OpenResult::PackageNotOpened);
}

TEST_F(StylePresetPackageTest, EntriesInSubfoldersAreNoPresetFiles)
{
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("deep.ptp")),
                             ArchiveOf({{"sub/wrinkle.png", PngBytes()}, {"deep.ptp.tmp", QByteArray("x")}})));
    StylePresetPackage package;
    QString item;
    QString log;
    ASSERT_EQ(package.Open(At(QStringLiteral("deep.ptp")), kType, item, log), StylePresetPackage::OpenResult::Unpacked);
    // The entry under sub/ does not make Open fail; it is just not among the extracted files.
    EXPECT_EQ(package.Extracted(), QStringList{package.Folder() + QStringLiteral("deep.ptp.tmp")});
}

TEST_F(StylePresetPackageTest, OnlyPicturesAndModelsArePacked)
{
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("wrinkle.png")), PngBytes()));
    // A picture's name with text inside. Like notes.obj below, it has to be turned down for its
    // content, not its extension.
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("secret.png")), QByteArray("user:password")));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("button.obj")), QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("notes.obj")), QByteArray("hello")));
    ASSERT_TRUE(QFile::link(At(QStringLiteral("wrinkle.png")), At(QStringLiteral("linked.png"))));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Style.ptp.tmp")), QByteArray("record")));

    EXPECT_TRUE(StylePresetPackage::IsPackableFile(At(QStringLiteral("wrinkle.png"))));
    EXPECT_FALSE(StylePresetPackage::IsPackableFile(At(QStringLiteral("linked.png"))));
    EXPECT_FALSE(StylePresetPackage::IsPackableFile(QString()));

    // Of these six, only wrinkle.png and button.obj may be packed. The other four are left out
    // without making Write fail, so the archive has three entries together with the record.
    const std::set<QString> files{At(QStringLiteral("wrinkle.png")), At(QStringLiteral("secret.png")),
                                  At(QStringLiteral("button.obj")),  At(QStringLiteral("notes.obj")),
                                  At(QStringLiteral("linked.png")),  At(QStringLiteral("missing.png"))};
    bool compressed = false;
    QString log;
    const QString preset = At(QStringLiteral("Style.ptp"));
    ASSERT_TRUE(
        StylePresetPackage::Write(preset, kType, At(QStringLiteral("Style.ptp.tmp")), files, {}, compressed, log));
    EXPECT_TRUE(compressed);
    EXPECT_EQ(EntryNames(preset), (QStringList{QStringLiteral("Style.ptp.tmp"), QStringLiteral("button.obj"),
                                               QStringLiteral("wrinkle.png")}));
}

TEST(StylePresetRecordFile, NamesTheRecordAfterThePresetAndGoesWithTheObject)
{
    QString recordFolder;
    {
        // The folder in the preset path need not exist, because only the file name is taken:
        // "Cotton" and the suffix "ptp.tmp" give "Cotton.ptp.tmp".
        const StylePresetRecordFile record(QStringLiteral("/any/where/Cotton.ptp"), QStringLiteral("ptp.tmp"));
        ASSERT_FALSE(record.Path().isEmpty());
        EXPECT_EQ(QFileInfo(record.Path()).fileName(), QStringLiteral("Cotton.ptp.tmp"));
        recordFolder = QFileInfo(record.Path()).absolutePath();
        // Puts a file into the folder, so that the destructor has to remove a folder that is not
        // empty.
        ASSERT_TRUE(WriteBytesTo(record.Path(), QByteArray("x")));
    }
    EXPECT_FALSE(QFileInfo::exists(recordFolder));
}
