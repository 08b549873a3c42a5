/*
 * Writes style presets to disk and reads them back, covering puckering, topstitch, seam allowance
 * and stitch files. A preset is an archive with a record and a picture, and it may be wrapped in a
 * container with a header or stand bare. Tests either let a style save itself or assemble a
 * package by hand to get a version, length or entry name that no save would give. Refused files
 * are checked in two ways: the style must be unchanged and the recorded messages must fit. The
 * folder test fills the process-wide Library and destroys it between steps to start again from
 * empty lists.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <QFileInfo>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Sewing/SeamAllowancePresetFile.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPresetFile.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchPresetFile.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopstitchStylePresetFile.h"

#include "tests/support/PresetPackages.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class StylePresetFilesTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Only builds the path; the file need not exist, which the tests with missing files rely on.
    QString At(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// Saves any style that has a Save into a map. Tests use the map as the record of a hand-made
// package, or as a snapshot to compare before and after a load.
template <class T>
KqVariantMap RecordOf(T& style)
{
    KqVariantMap map;
    style.Save(map);
    return map;
}

// The content of a container, as an older writer's bare package.
QByteArray ContentOf(const QString& path, int type)
{
    // Opening checks the header against the given type. If the header or the content cannot be
    // read the result is empty, and loading the bare file written from it then fails the test.
    KqFile container(path, KQFILE_USING_FILEPATH, type, QStringLiteral("r"), false);
    QByteArray content;
    if (!container.IsHeaderValid() || !container.ReadContent(content))
        return {};
    return content;
}

} // namespace

TEST_F(StylePresetFilesTest, PuckeringPresetRoundTripsInContainerAndBareForm)
{
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("wrinkle.png")), PngBytes(8)));
    PuckeringProperty style(QStringLiteral("Cotton"));
    style.SetSourceFilePath(At(QStringLiteral("wrinkle.png")));
    style.SetDensity(73);
    style.SetHeight(7.5f);
    style.SetIntensity(-4);
    const QString path = At(QStringLiteral("Cotton.ptp"));
    ASSERT_TRUE(style.SaveToFile(path));
    // A save that returns true but shows the user a message still counts as a failure.
    EXPECT_EQ(Messages().Count(), 0) << qPrintable(Messages().Texts().join(';'));
    // Takes the container away and keeps the archive inside, so the same record can be read in
    // both forms.
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Bare.ptp")), ContentOf(path, PuckeringPresetFile::kFileType)));

    for (const char* name : {"Cotton.ptp", "Bare.ptp"}) {
        // Starts with another name, so "Cotton" must have come from the record.
        PuckeringProperty read(QStringLiteral("Other"));
        ASSERT_TRUE(read.LoadFromFile(At(QLatin1String(name)))) << name;
        EXPECT_EQ(read.GetName(), QStringLiteral("Cotton"));
        EXPECT_EQ(read.GetDensity(), 73);
        EXPECT_FLOAT_EQ(read.GetHeight(), 7.5f);
        EXPECT_EQ(read.GetIntensity(), -4);
    }
}

TEST_F(StylePresetFilesTest, PuckeringImagesAreTheOnesThePackageCarries)
{
    // A received record names a file elsewhere on this machine; the package
    // carries a picture of that name, and only that one is used.
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("wrinkle.png")), PngBytes(8)));
    PuckeringProperty style(QStringLiteral("Received"));
    style.SetSourceFilePath(At(QStringLiteral("wrinkle.png")));
    // The record names the picture in the test folder, while the package carries a different
    // picture under the same file name.
    ASSERT_TRUE(
        WriteBytesTo(At(QStringLiteral("Received.ptp")),
                     ArchiveOf({{"Received.ptp.tmp", MapBytes(RecordOf(style))}, {"wrinkle.png", PngBytes()}})));
    PuckeringProperty read;
    ASSERT_TRUE(read.LoadFromFile(At(QStringLiteral("Received.ptp"))));
    const QFileInfo source(read.GetSourceFilePath());
    EXPECT_EQ(source.fileName(), QStringLiteral("wrinkle.png"));
    // The path must lead away from the test folder, to the picture taken out of the package, and
    // that file must still be there after loading.
    EXPECT_NE(source.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_TRUE(source.isFile());
}

TEST_F(StylePresetFilesTest, BadPuckeringPresetsAreRefusedAndTheLibrarySkipsThem)
{
    PuckeringProperty good(QStringLiteral("Good"));
    good.SetDensity(61);
    ASSERT_TRUE(good.SaveToFile(At(QStringLiteral("Good.ptp"))));
    const QByteArray image = PngBytes();
    // Version 280 is above what the reader accepts, so the filler behind it does not matter. The
    // next file has the accepted 279 but only 6 bytes of record, so it passes the version check
    // and fails on length.
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Newer.ptp")), PuckeringPresetFile::kFileType,
                               ArchiveOf({{"Newer.ptp.tmp", U32(280) + QByteArray(64, '\1')}, {"a.png", image}})));
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Short.ptp")), PuckeringPresetFile::kFileType,
                               ArchiveOf({{"Short.ptp.tmp", U32(279) + QByteArray(6, '\1')}, {"a.png", image}})));
    // A valid container whose archive has no record entry.
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Other.ptp")), PuckeringPresetFile::kFileType,
                               ArchiveOf({{"readme.txt", QByteArray("x")}})));
    // The entry name leads out of the folder it would be unpacked into, and unpacking stops with
    // an error.
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Slip.ptp")), ArchiveOf({{"../Slip.ptp.tmp", QByteArray("x")}})));

    for (const char* name : {"Newer.ptp", "Short.ptp", "Other.ptp", "Slip.ptp", "Missing.ptp"}) {
        // Cleared on each round, so the message checks below see only the current file.
        Messages().Reset();
        PuckeringProperty style(QStringLiteral("Held"));
        // Comparing whole records shows that a failed load leaves no half-read value in any saved
        // setting.
        const KqVariantMap before = RecordOf(style);
        EXPECT_FALSE(style.LoadFromFile(At(QLatin1String(name)))) << name;
        EXPECT_TRUE(RecordOf(style) == before) << name;
        if (QByteArray(name) == "Newer.ptp") {
            EXPECT_EQ(Messages().Texts(),
                      QStringList{QStringLiteral("The PTP file was made on the higher version of the software")});
        }
        if (QByteArray(name) == "Slip.ptp") {
            ASSERT_EQ(Messages().Count(), 1);
            EXPECT_TRUE(Messages().Last().text.contains(QStringLiteral("Unzip error")))
                << qPrintable(Messages().Last().text);
        }
    }

    PuckeringPropertyLibrary library(true);
    std::vector<PuckeringProperty*> loaded;
    // The good file stands between two bad ones, so a failure must neither end the loop nor add a
    // null entry.
    library.LoadPresets(
        {At(QStringLiteral("Newer.ptp")), At(QStringLiteral("Good.ptp")), At(QStringLiteral("Missing.ptp"))}, loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->GetDensity(), 61);
    // The loaded styles are handed over through the vector, and the test deletes them itself.
    for (PuckeringProperty* style : loaded)
        delete style;
}

TEST_F(StylePresetFilesTest, TopstitchPresetReadsSewRecordsAndTheTopLevelObjectFlag)
{
    TopStitchStyleProperty style(QStringLiteral("Double"));
    style.SetStitchObject(false);
    style.SetSameMaterial(true);
    const QString path = At(QStringLiteral("Double.sst"));
    ASSERT_TRUE(style.SaveToFile(path));
    TopStitchStyleProperty read(QStringLiteral("Other"));
    ASSERT_TRUE(read.LoadPreset(path));
    EXPECT_EQ(read.GetName(), QStringLiteral("Double"));
    EXPECT_FALSE(read.IsStitchObject());
    EXPECT_TRUE(read.UsesSameMaterial());

    // An older ".sew" package: its record file is named so, and the flag at
    // the top level wins over the record's own.
    KqVariantMap record = RecordOf(style);
    // Turns the record's own flag to true so that it disagrees with the second key. The two keys
    // differ only in the case of their last letters, so they must be matched exactly.
    KqVariantMapRemove(record, "bIsStitchObj");
    KqVariantMapInsert(record, "bIsStitchObj", KqVariantFromBool(true));
    KqVariantMapInsert(record, "bIsStitchOBJ", KqVariantFromBool(false));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Old.sew")),
                             ArchiveOf({{"Old.sew.tmp", MapBytes(record)}, {"a.png", PngBytes()}})));
    TopStitchStyleProperty old(QStringLiteral("Other"));
    // Starts as true, so the false read afterwards can only come from the file.
    old.SetStitchObject(true);
    ASSERT_TRUE(old.LoadPreset(At(QStringLiteral("Old.sew"))));
    EXPECT_FALSE(old.IsStitchObject());

    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Newer.sst")), TopstitchStylePresetFile::kFileType,
                               ArchiveOf({{"Newer.sst.tmp", U32(280) + QByteArray(8, '\1')}, {"a.png", PngBytes()}})));
    Messages().Reset();
    EXPECT_FALSE(read.LoadPreset(At(QStringLiteral("Newer.sst"))));
    // The message speaks of SEW although the file ends in ".sst".
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The SEW file was made on the higher version of the software")});
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Empty.sst")), ArchiveOf({{"notes.txt", QByteArray("x")}})));
    EXPECT_FALSE(read.LoadPreset(At(QStringLiteral("Empty.sst"))));
}

TEST_F(StylePresetFilesTest, SeamAllowancePresetsAcceptVersion1000AndTakeTheFileName)
{
    SeamAllowanceProperty style(QStringLiteral("Narrow"));
    ASSERT_TRUE(style.SaveToFile(At(QStringLiteral("Narrow.sap"))));
    SeamAllowanceProperty read(QStringLiteral("Other"));
    ASSERT_TRUE(read.LoadPreset(At(QStringLiteral("Narrow.sap"))));
    EXPECT_EQ(read.GetDisplayName(), QStringLiteral("Narrow"));

    // The record is a version, a length of 4 and the four letters of "Wide", with nothing after
    // the name. Version 1000 may end there and still load; 1001 is refused. Both packages call the
    // entry Wide.sap.tmp, and Newer.sap still gets as far as the version check, so the entry need
    // not be named after its package.
    const auto nameOnly = [](uint32_t version) {
        QByteArray record = U32(version) + U32(4) + QByteArray("Wide");
        return ArchiveOf({{"Wide.sap.tmp", record}, {"a.png", PngBytes()}});
    };
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Wide.sap")), SeamAllowancePresetFile::kFileType, nameOnly(1000)));
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Newer.sap")), SeamAllowancePresetFile::kFileType, nameOnly(1001)));
    SeamAllowanceProperty wide;
    ASSERT_TRUE(wide.LoadPreset(At(QStringLiteral("Wide.sap"))));
    EXPECT_EQ(wide.GetDisplayName(), QStringLiteral("Wide"));

    Messages().Reset();
    SeamAllowanceProperty newer(QStringLiteral("Kept"));
    // The display name is set separately from the constructor's name, because it is the one
    // checked after the refusal.
    newer.SetDisplayName(QStringLiteral("Kept"));
    EXPECT_FALSE(newer.LoadPreset(At(QStringLiteral("Newer.sap"))));
    EXPECT_EQ(newer.GetDisplayName(), QStringLiteral("Kept"));
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The SAP file was made on the higher version of the software")});

    // Nothing read is no success, whether the package holds no record or
    // does not open.
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Empty.sap")), ArchiveOf({{"notes.txt", QByteArray("x")}})));
    EXPECT_FALSE(newer.LoadPreset(At(QStringLiteral("Empty.sap"))));
    EXPECT_FALSE(newer.LoadPreset(At(QStringLiteral("Missing.sap"))));
}

// A saved ".sap" holds the whole record: every setting and the puckering
// style read back; a record cut short is refused and changes nothing.
TEST_F(StylePresetFilesTest, SeamAllowancePresetsKeepTheWholeRecordAndRefuseACutOne)
{
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("ruche.png")), PngBytes(8)));
    SeamAllowanceProperty style(QStringLiteral("Wide"));
    style.SetTextSetting(QStringLiteral("note"));
    style.SetIntegerSettingB(11);
    style.SetSeamType(1);
    style.SetIntegerSettingC(12);
    style.SetIntegerSettingD(13);
    style.SetIntegerSettingE(14);
    style.SetFloatSettingA(7.5f);
    style.SetFloatSettingB(0.6f);
    style.SetFlagSetting(true);
    style.SetPuckeringRenderType(2);
    // Points at the style's own puckering, so the calls below change what the style saves.
    PuckeringProperty* puckering = style.GetPuckering();
    puckering->SetSourceFilePath(At(QStringLiteral("ruche.png")));
    // Path and texture are set separately, both from the same picture.
    puckering->SetTexture(Library::GetInstance()->AddTexture(At(QStringLiteral("ruche.png"))));
    ASSERT_NE(puckering->GetTexture(), nullptr);
    puckering->SetDensity(30);
    puckering->SetHeight(2.5f);
    puckering->SetIntensity(-3);
    puckering->SetStitchDistance(1.25f);
    puckering->SetLockAspectRatio(true);
    const QString path = At(QStringLiteral("Wide.sap"));
    ASSERT_TRUE(style.SaveToFile(path));
    EXPECT_EQ(Messages().Count(), 0) << qPrintable(Messages().Texts().join(';'));

    SeamAllowanceProperty read(QStringLiteral("Other"));
    ASSERT_TRUE(read.LoadPreset(path));
    EXPECT_EQ(read.GetDisplayName(), QStringLiteral("Wide"));
    EXPECT_EQ(read.GetTextSetting(), QStringLiteral("note"));
    EXPECT_EQ(read.GetSeamType(), 1);
    EXPECT_EQ(read.GetIntegerSettingE(), 14);
    // 7.5 has an exact float form, so a plain comparison works.
    EXPECT_EQ(read.GetFloatSettingA(), 7.5f);
    EXPECT_TRUE(read.GetFlagSetting());
    EXPECT_EQ(read.GetPuckering()->GetDensity(), 30);
    EXPECT_EQ(read.GetPuckering()->GetIntensity(), -3);
    // The render type was set on the seam allowance style and is read back from its puckering.
    EXPECT_EQ(read.GetPuckering()->GetRenderType(), 2);
    EXPECT_TRUE(read == style);

    // The same record cut inside the puckering style, as a package.
    std::unique_ptr<FILE, int (*)(FILE*)> record(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(style.SaveToBinary(record.get()));
    // After writing, the file position equals the record's length; the rewind is needed before the
    // bytes can be read back.
    QByteArray bytes(static_cast<qsizetype>(std::ftell(record.get())), '\0');
    std::rewind(record.get());
    ASSERT_EQ(std::fread(bytes.data(), 1, static_cast<size_t>(bytes.size()), record.get()),
              static_cast<size_t>(bytes.size()));
    // The version goes in front by hand and is a valid one, so the 6 bytes missing at the end are
    // the only reason to refuse the file.
    const QByteArray cut = U32(SeamAllowancePresetFile::kHighestVersion) + bytes.chopped(6);
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Cut.sap")), SeamAllowancePresetFile::kFileType,
                               ArchiveOf({{"Cut.sap.tmp", cut}, {"a.png", PngBytes()}})));
    SeamAllowanceProperty kept(QStringLiteral("Kept"));
    kept.SetDisplayName(QStringLiteral("Kept"));
    // A full copy taken before the load, so the comparison covers more than the display name.
    const SeamAllowanceProperty before(kept);
    EXPECT_FALSE(kept.LoadPreset(At(QStringLiteral("Cut.sap"))));
    EXPECT_TRUE(kept == before);
}

TEST_F(StylePresetFilesTest, PresetFoldersFillTheLibrarysPresetListsWithWhatReads)
{
    Library* library = Library::GetInstance();
    PuckeringProperty ruche(QStringLiteral("Ruche"));
    ruche.SetDensity(40);
    // The upper-case ending must be found too. The prefixes a, b and c give the files a clear
    // order by name, which matters for the topstitch files below.
    ASSERT_TRUE(ruche.SaveToFile(At(QStringLiteral("a-Ruche.PTP"))));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("b-Broken.ptp")), QByteArray("no package")));
    TopStitchStyleProperty single(QStringLiteral("Single"));
    ASSERT_TRUE(single.SaveToFile(At(QStringLiteral("a-Single.sew"))));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("b-Broken.SEW")), QByteArray("no package")));
    // A readable file placed after the broken one: it would raise the count to 2 if reading went
    // on.
    ASSERT_TRUE(single.SaveToFile(At(QStringLiteral("c-After.sew"))));
    KqVariantMap stitchRecord;
    // The name is the only value in this record, and that is enough for the preset to load.
    SetValueMapString(stitchRecord, "qsSTPName", QStringLiteral("Satin"));
    ASSERT_TRUE(WriteContainer(At(QStringLiteral("Satin.STP")), StitchPresetFile::kFileType,
                               ArchiveOf({{"Satin.ss", MapBytes(stitchRecord)}, {"satin.png", PngBytes()}})));
    ASSERT_TRUE(WriteBytesTo(At(QStringLiteral("Broken.stp")), QByteArray("no package")));

    Messages().Reset();
    // Returns the number of presets read. The broken file is passed over here, while the topstitch
    // reader ends at it.
    EXPECT_EQ(PuckeringPresetFile::LoadLibraryPresets(folder.path()), 1);
    ASSERT_EQ(library->GetPuckeringPresets().size(), 1u);
    EXPECT_EQ(library->GetPuckeringPresets()[0]->GetDensity(), 40);
    // Reading stops at the first topstitch preset that does not read.
    std::vector<std::unique_ptr<TopStitchStyleProperty>> topStitchPresets;
    EXPECT_EQ(TopstitchStylePresetFile::LoadLibraryPresets(folder.path(), topStitchPresets), 1);
    EXPECT_EQ(library->GetTopStitchPresets().size(), 1u);
    EXPECT_EQ(StitchPresetFile::LoadLibraryPresets(folder.path()), 1);
    // The file list counts both stitch files, the broken one included, while only one became a
    // preset.
    EXPECT_EQ(library->GetStitchPresetFiles().size(), 2);
    EXPECT_EQ(library->GetStitchPresets().size(), 1u);
    // The broken files were reported, one each.
    EXPECT_EQ(Messages().Count(), 3) << qPrintable(Messages().Texts().join(';'));

    // The Library lets go of the presets before their owner deletes them.
    Library::DestroyInstance();
    EXPECT_EQ(topStitchPresets.front()->GetReferCount(), 0u);

    // An empty puckering list gets a default style; the user hears of it
    // when the folder is there but holds nothing readable.
    Messages().Reset();
    QTemporaryDir empty;
    // The default style is not counted: the call returns 0 although the list then holds one entry.
    EXPECT_EQ(PuckeringPresetFile::LoadLibraryPresets(empty.path()), 0);
    EXPECT_EQ(Library::GetInstance()->GetPuckeringPresets().size(), 1u);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("No Puckering Preset files (PTP).")});
    // Starts over with an empty list; otherwise the default from the step before would already be
    // in it.
    Library::DestroyInstance();
    Messages().Reset();
    // For a folder that does not exist the default is still added, but no message is shown.
    EXPECT_EQ(PuckeringPresetFile::LoadLibraryPresets(empty.filePath(QStringLiteral("gone"))), 0);
    EXPECT_EQ(Library::GetInstance()->GetPuckeringPresets().size(), 1u);
    EXPECT_EQ(Messages().Count(), 0);
}
