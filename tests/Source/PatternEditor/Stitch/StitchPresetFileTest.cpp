/*
 * Builds stitch preset packages in a temporary folder, loads them through
 * StitchProperty::LoadFromFile, and checks what SaveToFile writes. A package is a zip archive,
 * either wrapped in a KqFile container or bare, and it needs both a stitch record ending in .ss
 * and an image to be read. The record is either a value map or binary data; in a container the
 * binary data starts with a version word. Besides the loaded values, the tests count the messages
 * shown, since some packages are refused with a message and others silently.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <minizip/unzip.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Stitch/StitchPresetFile.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

#include "support/layouts/GarmentStreamLayout.h"
#include "tests/support/PresetPackages.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Each test gets a folder of its own, which QTemporaryDir deletes along with the fixture, so
// packages of the same name can't meet across tests.
class StitchPresetFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // was never created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString At(const QString& name) const { return folder.filePath(name); }

    // Gives a record in the map form. The cast makes the call go to the const Save. The preset
    // name is then written under its own key, which the test of mapped and binary names relies on
    // to find "Kept Name" after loading.
    QByteArray MapRecord() const
    {
        StitchProperty stitch;
        stitch.SetSTPName(QStringLiteral("Kept Name"));
        KqVariantMap map;
        static_cast<const StitchProperty&>(stitch).Save(map);
        SetValueMapString(map, "qsSTPName", stitch.GetSTPName());
        return MapBytes(map);
    }

    QTemporaryDir folder;
};

// Lists the archive entries inside a saved container. An invalid header, unreadable content or a
// failed write gives an empty list, so a caller sees missing names.
QStringList ArchiveNames(const QString& containerPath)
{
    KqFile container(containerPath, KQFILE_USING_FILEPATH, StitchPresetFile::kFileType, QStringLiteral("r"), false);
    QByteArray content;
    if (!container.IsHeaderValid() || !container.ReadContent(content))
        return {};
    // The archive is opened by path, so the content read from the container goes to a file first.
    // The folder is declared before the handle and outlives it: the archive is closed before the
    // folder is removed.
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("content.zip"));
    if (!WriteBytesTo(zipPath, content))
        return {};
    QStringList names;
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    // If the archive can't be opened, zip is null, the condition stops the loop at once and the
    // list stays empty.
    for (int status = unzGoToFirstFile(zip); zip != nullptr && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK)
            names << QString::fromUtf8(name);
    }
    if (zip != nullptr)
        unzClose(zip);
    // Sorted so that the result doesn't depend on the order in which entries were packed.
    names.sort();
    return names;
}

} // namespace

TEST_F(StitchPresetFileTest, AContainerWithAMapRecordReadsAndTakesItsTexture)
{
    const QString path = At(QStringLiteral("Satin.STP"));
    ASSERT_TRUE(WriteContainer(path, StitchPresetFile::kFileType,
                               ArchiveOf({{"Satin.ss", MapRecord()}, {"satin.thread.png", PngBytes()}})));
    StitchProperty stitch;
    ASSERT_TRUE(stitch.LoadFromFile(path));
    // The texture is the package's first image, by its name up to the first
    // dot and its extension.
    const QFileInfo texture(stitch.GetTexturePath());
    EXPECT_EQ(texture.fileName(), QStringLiteral("satin.png"));
    // The picture is unpacked somewhere other than beside the package, so loading doesn't add
    // files to the user's folder.
    EXPECT_NE(texture.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(StitchPresetFileTest, PackagesThatReadNothingOrTooNewAreRefused)
{
    const QByteArray image = PngBytes();
    // container chooses between the wrapped and the bare form of the archive. A null message means
    // that the refusal must be silent.
    struct Case {
        const char* name;
        bool container;
        QByteArray archive;
        const char* message;
    };
    // Each package lacks one thing needed for reading. Version 280 is one above the 279 that a
    // later test reads, so this pair marks the upper limit. The entry "../Slip.ss" points out of
    // the folder it is unpacked to and must end the whole load as an unzip error, although its
    // record and image are otherwise complete.
    const Case cases[] = {
        // A record but no image: nothing is read.
        {"NoImage.STP", true, ArchiveOf({{"NoImage.ss", MapRecord()}}), nullptr},
        // An image but no record.
        {"NoRecord.STP", true, ArchiveOf({{"a.png", image}}), nullptr},
        {"Newer.STP", true, ArchiveOf({{"Newer.ss", U32(280) + QByteArray(40, '\0')}, {"a.png", image}}),
         "The STP file was made on the higher version of the software"},
        {"Slip.STP", false, ArchiveOf({{"../Slip.ss", MapRecord()}, {"a.png", image}}),
         "Failed to load the Topstitch file. Unzip error."},
        // A bare package's binary entry counts as version 83; one cut short
        // reads nothing.
        {"Short.STP", false, ArchiveOf({{"Short.ss", QByteArray(6, '\0')}, {"a.png", image}}), nullptr},
    };
    for (const Case& c : cases) {
        // Reset for every case, so that the count below belongs to this package alone.
        Messages().Reset();
        const QString path = At(QLatin1String(c.name));
        ASSERT_TRUE(c.container ? WriteContainer(path, StitchPresetFile::kFileType, c.archive)
                                : WriteBytesTo(path, c.archive));
        StitchProperty stitch;
        // Remembered before the load, because a refused package must leave the stitch with the
        // texture it had.
        const QString texture = stitch.GetTexturePath();
        EXPECT_FALSE(stitch.LoadFromFile(path)) << c.name;
        EXPECT_EQ(stitch.GetTexturePath(), texture) << c.name;
        if (c.message != nullptr) {
            // Asserted, since Last() below needs a message to return.
            ASSERT_EQ(Messages().Count(), 1) << c.name;
            EXPECT_TRUE(Messages().Last().text.startsWith(QLatin1String(c.message)))
                << qPrintable(Messages().Last().text);
        } else {
            EXPECT_EQ(Messages().Count(), 0) << c.name;
        }
    }
    StitchProperty stitch;
    EXPECT_FALSE(stitch.LoadFromFile(At(QStringLiteral("Missing.STP"))));
    // From the package's folder, "../Slip.ss" would land in the parent folder, so that is where a
    // stray file is looked for.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder.path()).absolutePath() + QStringLiteral("/Slip.ss")));
}

TEST_F(StitchPresetFileTest, SavingPacksTheTextureWithItsVariantsAndLeavesNoRecord)
{
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("zig.png")), PngBytes()));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("zig_thin.png")), PngBytes()));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("zig.thick.png")), PngBytes()));
    StitchProperty stitch;
    // Only the plain texture is set. The two variants beside it, one spelled with an underscore
    // and one with a dot, have to be found by name when saving.
    stitch.SetTexturePath(At(QStringLiteral("zig.png")));
    const QString path = At(QStringLiteral("Zig.STP"));
    // A file already stands at the target path; saving must replace it, not fail or append to it.
    ASSERT_TRUE(WriteBytesTo(path, QByteArray("old")));
    ASSERT_TRUE(stitch.SaveToFile(path));
    const QStringList names = ArchiveNames(path);
    // Checks that the names are present, not that they are the only ones. The record is named
    // after the package: Zig.STP holds Zig.ss.
    for (const char* name : {"Zig.ss", "zig.png", "zig_thin.png", "zig.thick.png"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name << qPrintable(names.join(','));
    EXPECT_EQ(Messages().Count(), 0);

    StitchProperty read;
    // With three images in the archive, loading must still come back to the plain texture, not to
    // a variant.
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(QFileInfo(read.GetTexturePath()).fileName(), QStringLiteral("zig.png"));
    // The record file is gone from every work folder.
    EXPECT_FALSE(QFileInfo::exists(At(QStringLiteral("Zig.ss"))));
}

TEST_F(StitchPresetFileTest, AMapRecordKeepsItsPresetNameAndABinaryOneTakesThePackageName)
{
    // The data file holds the record without a version word, so U32(279) is put in front of it
    // when the package is built.
    QFile binary(QStringLiteral(QV_TEST_DATA_DIR "/StitchRecord/v279.bin"));
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    const QByteArray record = binary.readAll();
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Binary.STP")), StitchPresetFile::kFileType,
                               ArchiveOf({{"Binary.ss", U32(279) + record}, {"thread.png", PngBytes()}})));
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Mapped.STP")), StitchPresetFile::kFileType,
                               ArchiveOf({{"Mapped.ss", MapRecord()}, {"thread.png", PngBytes()}})));

    StitchProperty fromBinary;
    ASSERT_TRUE(fromBinary.LoadFromFile(At(QStringLiteral("Binary.STP"))));
    // The package's base name becomes the preset name here, while the mapped record below keeps
    // its own although its file is called Mapped.STP.
    EXPECT_EQ(fromBinary.GetSTPName(), QStringLiteral("Binary"));
    EXPECT_TRUE(fromBinary.IsEnabled());
    StitchProperty fromMap;
    ASSERT_TRUE(fromMap.LoadFromFile(At(QStringLiteral("Mapped.STP"))));
    EXPECT_EQ(fromMap.GetSTPName(), QStringLiteral("Kept Name"));
}

TEST_F(StitchPresetFileTest, ShortBinaryEntriesOfOlderPresetsRead)
{
    // A bare package's entry has no version word and counts as 83: the
    // material, offset, width, length and the curve flag.
    ByteLayout old;
    WriteStreamMaterial(old, 83, 1, "thread.png");
    // The three floats are offset, width and length, and the byte is the curve flag, in the order
    // in which they are read.
    old.F32(4.0f).F32(0.5f).F32(2.5f).U8(1);
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Old.STP")),
                             ArchiveOf({{"Old.ss", old.ToByteArray()}, {"thread.png", PngBytes()}})));
    StitchProperty fromBare;
    ASSERT_TRUE(fromBare.LoadFromFile(At(QStringLiteral("Old.STP"))));
    EXPECT_FLOAT_EQ(fromBare.GetOffset(), 4.0f);
    EXPECT_FLOAT_EQ(fromBare.GetThickness(), 0.5f);
    EXPECT_FLOAT_EQ(fromBare.GetStitchLength(), 2.5f);
    EXPECT_TRUE(fromBare.IsCurved());
    // Such a record carries no names, so both the type name and the preset name come from the file
    // name Old.STP.
    EXPECT_EQ(fromBare.GetStitchTypeName(), QStringLiteral("Old"));
    EXPECT_EQ(fromBare.GetSTPName(), QStringLiteral("Old"));

    // Version 218 has the type name, the thread, space, render type and the
    // data words, but no puckering flag.
    ByteLayout v218;
    v218.Text("Zigzag");
    WriteStreamMaterial(v218, 218, 1, "thread.png");
    // Offset, width and length come first as in the older form, followed by the thread thickness,
    // the curve flag, the space and the render type. A field out of place would shift all that
    // follow.
    v218.F32(3.0f).F32(0.5f).F32(2.0f).F32(0.3f).U8(0).F32(1.0f).I32(2);
    // Eighteen data words, each 100 plus its position, so the value read shows which word it came
    // from.
    for (int i = 0; i < 18; ++i)
        v218.I32(i + 100);
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Zig.STP")), StitchPresetFile::kFileType,
                               ArchiveOf({{"Zig.ss", U32(218) + v218.ToByteArray()}, {"thread.png", PngBytes()}})));
    StitchProperty from218;
    ASSERT_TRUE(from218.LoadFromFile(At(QStringLiteral("Zig.STP"))));
    EXPECT_EQ(from218.GetStitchTypeName(), QStringLiteral("Zigzag"));
    EXPECT_FLOAT_EQ(from218.GetStitchSpace(), 1.0f);
    EXPECT_EQ(from218.GetRenderType(), 2);
    EXPECT_FALSE(from218.IsPuckeringShown());
    EXPECT_EQ(from218.GetStitchData()[0], 100);
    EXPECT_EQ(from218.GetSTPName(), QStringLiteral("Zig"));
}
