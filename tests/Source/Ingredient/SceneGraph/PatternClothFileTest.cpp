// The outer layers of pattern-and-cloth files and the fields before the
// garment: the stream form's header of each version, the value-map form's
// words and map, and the package kinds with their members taken by base
// name only.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <minizip/zip.h>
#include <zlib.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "support/PatternClothMapFormBytes.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/ClothFileInfoLayout.h"

using namespace Quilvane;
using QuilvanixTest::CheckedRecordText;
using QuilvanixTest::OlderClothFileInfoEntry;

namespace {

QByteArray U32(uint32_t value)
{
    return QuilvanixTest::ByteLayout().U32(value).ToByteArray();
}

// The length word counts bytes, not characters, and the text follows it. Text("A;B") is the word 3
// and then three bytes, and Text("") is the zero word alone.
QByteArray Text(const QByteArray& text)
{
    return QuilvanixTest::ByteLayout().U32(uint32_t(text.size())).Raw(text).ToByteArray();
}

// Hands back an open temporary file holding the bytes, since the readers take a FILE. The caller
// closes it, and closing also deletes it, so no test has a path to clean up.
FILE* StreamOf(const QByteArray& bytes)
{
    FILE* file = std::tmpfile();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
    std::rewind(file);
    return file;
}

// One row of the header table. The fields after result are compared only when result is Read, so
// refused rows hold zeros and empty values that are never looked at.
struct HeaderCase {
    const char* name;
    QByteArray bytes;
    bool gzip;
    StreamHeaderResult result;
    unsigned version;
    unsigned saveType;
    QString clothIds;
    std::vector<QString> historyIds;
};

TEST(PatternClothStreamHeader, EachVersionReadsItsFieldsOrIsRefused)
{
    const QByteArray bob = OlderClothFileInfoEntry(100, CheckedRecordText(QStringLiteral("7 bob 1000 42 ")));
    const std::vector<HeaderCase> cases = {
        {"v40 has no history: one oldest record", U32(40), false, StreamHeaderResult::Read, 40, 0, "", {"Norrat"}},
        {"v45 counts its history in text", U32(45) + "History 0\n", false, StreamHeaderResult::Read, 45, 0, "", {}},
        {"v100 with one record",
         U32(100) + U32(9) + Text("A;B") + U32(1) + bob,
         false,
         StreamHeaderResult::Read,
         100,
         9,
         "A;B",
         {"bob"}},
        {"v1000 is the highest",
         U32(1000) + U32(3) + Text("") + U32(0),
         false,
         StreamHeaderResult::Read,
         1000,
         3,
         "",
         {}},
        {"v1001 is refused", U32(1001), false, StreamHeaderResult::HigherVersion, 0, 0, "", {}},
        {"a cut version word", QByteArray("\x28\x00", 2), false, StreamHeaderResult::Corrupted, 0, 0, "", {}},
        {"a cloth ID list longer than the file",
         U32(100) + U32(0) + U32(1u << 30),
         false,
         StreamHeaderResult::Corrupted,
         0,
         0,
         "",
         {}},
        {"a history count beyond the file",
         U32(100) + U32(0) + Text("") + U32(0xFFFFFFFFu),
         false,
         StreamHeaderResult::HistoryCorrupted,
         0,
         0,
         "",
         {}},
        {"a cut history record",
         U32(100) + U32(0) + Text("") + U32(1) + bob.left(bob.size() - 8),
         false,
         StreamHeaderResult::HistoryCorrupted,
         0,
         0,
         "",
         {}},
        {"gzip kind: the header line",
         "Quilvane Pattern and Cloth File Format 40\n",
         true,
         StreamHeaderResult::Read,
         40,
         0,
         "",
         {"Norrat"}},
        {"gzip kind: a leading zero is not the header",
         "Quilvane Pattern and Cloth File Format 040\n",
         true,
         StreamHeaderResult::Corrupted,
         0,
         0,
         "",
         {}},
        {"gzip kind: another text", "Some Other Format 40\n", true, StreamHeaderResult::Corrupted, 0, 0, "", {}},
        {"gzip kind: no line break", QByteArray(400, 'Q'), true, StreamHeaderResult::Corrupted, 0, 0, "", {}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* file = StreamOf(c.bytes);
        PatternClothStreamHeader header;
        // No row expects version 77, so finding it unchanged after a refusal shows that the reader
        // wrote no version into the caller's header. A marker of 0 could not be told from a header
        // that had been reset.
        header.version = 77;
        // The gzip rows hold plain text, not compressed bytes: the flag selects the form of header
        // to expect, and unpacking has to happen before this call.
        EXPECT_EQ(ReadPatternClothStreamHeader(file, c.gzip, header), c.result);
        std::fclose(file);
        if (c.result != StreamHeaderResult::Read) {
            EXPECT_EQ(header.version, 77u) << "a refused header is not kept";
            EXPECT_FALSE(StreamHeaderMessage(c.result).isEmpty());
            continue;
        }
        EXPECT_EQ(header.version, c.version);
        EXPECT_EQ(header.saveType, c.saveType);
        EXPECT_EQ(header.clothIdList, c.clothIds);
        // Versions below 43 count as old: the rows with 40 expect true, the rows with 45, 100 and
        // 1000 expect false.
        EXPECT_EQ(header.oldVersion, c.version < 43);
        std::vector<QString> ids;
        for (const ClothFileInfo& record : header.history)
            ids.push_back(record.GetID());
        // Comparing whole vectors checks count and order together. The stream row of version 40
        // stores no record, so its single ID, Norrat, comes from the reader itself.
        EXPECT_EQ(ids, c.historyIds);
    }
}

// Uses EXPECT rather than ASSERT because the ASSERT macros return without a value and so cannot
// stand in a function that returns one. After a failure the bytes are still returned and the test
// goes on, already marked as failed.
QByteArray MapFormBytes(const PatternClothMapForm& form)
{
    QByteArray bytes;
    EXPECT_TRUE(QuilvanixTest::PatternClothMapFormBytes(form, bytes));
    return bytes;
}

// The first two words, 1000 and 0, are what marks this form, while version 1017 is a field of its
// own. As the two numbers differ, a reader that took the opening word for the version would fail
// the round trip.
PatternClothMapForm SampleForm()
{
    PatternClothMapForm form;
    form.firstWord = 1000;
    form.secondWord = 0;
    form.version = 1017;
    form.saveType = 2;
    form.clothIdList = QStringLiteral("c1|c2");
    ClothFileInfo::AddSave(form.history, QStringLiteral("alice"), 4, QStringLiteral("1.0.0.2"));
    SetValueMapString(form.map, "qsGarmentName", QStringLiteral("shirt"));
    return form;
}

MapFormResult ReadForm(const QByteArray& bytes, PatternClothMapForm& form)
{
    FILE* file = StreamOf(bytes);
    const MapFormResult result = ReadPatternClothMapForm(file, form);
    std::fclose(file);
    return result;
}

TEST(PatternClothMapForm, WrittenFormReadsBackWithItsFields)
{
    PatternClothMapForm read;
    ASSERT_EQ(ReadForm(MapFormBytes(SampleForm()), read), MapFormResult::Read);
    EXPECT_EQ(read.version, 1017u);
    EXPECT_EQ(read.saveType, 2u);
    EXPECT_EQ(read.clothIdList, QStringLiteral("c1|c2"));
    ASSERT_EQ(read.history.size(), 1u);
    EXPECT_EQ(read.history[0].GetModifCount(), 4);
    QString name;
    EXPECT_TRUE(GetValueMapString(read.map, "qsGarmentName", name));
    EXPECT_EQ(name, QStringLiteral("shirt"));
}

TEST(PatternClothMapForm, OtherStartsAndBrokenMapsAreRefused)
{
    const QByteArray good = MapFormBytes(SampleForm());
    QByteArray withoutSaveType;
    {
        // Writes the form by hand: the words 1000 and 0, then a map with the sample's garment name
        // and uiVersion but no save type. The start is therefore accepted and the refusal comes
        // from the map's content.
        PatternClothMapForm form = SampleForm();
        FILE* file = std::tmpfile();
        WriteStreamUInt32(file, 1000);
        WriteStreamUInt32(file, 0);
        KqVariantMap map = form.map;
        KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(1000));
        KqVariantMapWriteFile(map, file);
        const long size = std::ftell(file);
        withoutSaveType.resize(size);
        std::rewind(file);
        std::fread(withoutSaveType.data(), 1, size_t(size), file);
        std::fclose(file);
    }
    QByteArray tampered = good;
    {
        // The history's stored line is the form's longest text of hex digits.
        const qsizetype at = tampered.indexOf("qsEncKey");
        // indexOf gives -1 for an absent key, which would put digit at 15 and change some
        // unrelated byte. Zero is ruled out too, as the two opening words come first.
        ASSERT_GT(at, 0);
        const qsizetype digit = at + 8 + 8;
        ASSERT_LT(digit, tampered.size());
        // A 0 becomes 1 and any other byte becomes 0, so the byte changes whatever it was. The
        // length stays the same and the map still parses, which is why the expected result is
        // BadHistory and not Unparsable.
        tampered[digit] = tampered[digit] == '0' ? '1' : '0';
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        MapFormResult result;
    };
    // good.mid(8) drops the two opening words, 4 bytes each, so a row can put other words before
    // an unchanged map. In these rows only 1000 followed by 0 gets past the start; from there on
    // the result is Unparsable or BadHistory instead of NotThisForm.
    const std::vector<Case> cases = {
        {"a stream version", U32(999) + U32(0) + good.mid(8), MapFormResult::NotThisForm},
        {"the stream mark word", U32(1000) + U32(3) + good.mid(8), MapFormResult::NotThisForm},
        {"one word only", U32(1000), MapFormResult::NotThisForm},
        {"nothing after the words", U32(1000) + U32(0), MapFormResult::Unparsable},
        {"a cut map", good.left(good.size() - 5), MapFormResult::Unparsable},
        {"no save type", withoutSaveType, MapFormResult::Unparsable},
        {"a damaged history", tampered, MapFormResult::BadHistory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatternClothMapForm read;
        read.version = 5;
        EXPECT_EQ(ReadForm(c.bytes, read), c.result);
        EXPECT_EQ(read.version, 5u) << "nothing of a refused form is kept";
    }
}

// Packages made with the given entry names and contents.
bool WriteZip(const QString& path, const std::vector<std::pair<std::string, QByteArray>>& entries)
{
    // Entry names go into the archive as given, without being checked or shortened here, which
    // lets the tests store members such as ../Shirt.pac. APPEND_STATUS_CREATE starts a new archive
    // rather than adding to one already there.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return false;
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            return false;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Compresses in one call: the buffer is sized up front to the worst case, so Z_FINISH can end the
// stream without a loop that grows the output.
QByteArray Gzipped(const QByteArray& bytes)
{
    z_stream stream{};
    // 15 is the largest window size, and adding 16 asks zlib for a gzip header and trailer in
    // place of its own wrapper.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GarmentPackageUnpack : public ::testing::Test {
protected:
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    // Names of the subfolders in the process data folder. Taken before and after a refused unpack,
    // equal lists show that no work folder stayed behind.
    QStringList ProcessFolders() const
    {
        return QDir(GetProcessDataFolder(false)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QTemporaryDir folder;
};

TEST_F(GarmentPackageUnpack, EachKindYieldsTheFileTheReadersOpen)
{
    const QByteArray body = U32(1000) + U32(0);
    ASSERT_TRUE(WriteFile(Path("plain.pac"), body));
    ASSERT_TRUE(WriteFile(Path("packed.gz"), Gzipped(body)));
    // Shirt.PAC tests that the ending is matched without regard to case. With two png members
    // present, the one with the seam puckering name must be taken as that texture and the plain
    // Shirt.png must not.
    ASSERT_TRUE(WriteZip(Path("package.vadi"), {{"Shirt.PAC", body},
                                                {"Shirt.pos", "pose"},
                                                {"a_seam_puckering_2ol97pf293f2sdk98.png", "png"},
                                                {"Shirt.png", "thumb"}}));

    GarmentPackageContent plain;
    GarmentUnpackFailure failure = GarmentUnpackFailure::None;
    ASSERT_TRUE(UnpackGarmentPackage(Path("plain.pac"), plain, failure));
    EXPECT_EQ(plain.kind, kPackagePlain);
    EXPECT_EQ(plain.chosenPath, Path("plain.pac"));
    EXPECT_TRUE(plain.madeFolder.isEmpty());

    GarmentPackageContent gzip;
    ASSERT_TRUE(UnpackGarmentPackage(Path("packed.gz"), gzip, failure));
    EXPECT_EQ(gzip.kind, kPackageGzip);
    EXPECT_EQ(ReadAll(gzip.chosenPath), body);
    gzip.ReleaseTemporaryFiles();
    EXPECT_FALSE(QFile::exists(gzip.chosenPath));
    gzip.RemoveMadeFolder();

    GarmentPackageContent zip;
    ASSERT_TRUE(UnpackGarmentPackage(Path("package.vadi"), zip, failure));
    EXPECT_EQ(zip.kind, kPackageZip);
    EXPECT_EQ(QFileInfo(zip.chosenPath).fileName(), QStringLiteral("Shirt.PAC"));
    EXPECT_EQ(ReadAll(zip.chosenPath), body);
    EXPECT_EQ(QFileInfo(zip.posePath).fileName(), QStringLiteral("Shirt.pos"));
    EXPECT_EQ(QFileInfo(zip.seamPuckeringTexturePath).fileName(),
              QStringLiteral("a_seam_puckering_2ol97pf293f2sdk98.png"));
    const QString made = zip.madeFolder;
    zip.ReleaseTemporaryFiles();
    EXPECT_FALSE(QFile::exists(zip.chosenPath));
    // Releasing takes away the garment file but leaves the pose member, which can be used until
    // the folder itself is removed. That is why the two clean-up calls are separate and come in
    // this order.
    EXPECT_TRUE(QFile::exists(zip.posePath));
    zip.RemoveMadeFolder();
    EXPECT_FALSE(QFileInfo::exists(made));
}

TEST_F(GarmentPackageUnpack, UnsafeOrBrokenPackagesAreRefusedAndLeaveNothing)
{
    const QByteArray body = U32(1000) + U32(0);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, QByteArray>> entries;
    };
    const std::vector<Case> cases = {
        {"a member inside a folder", {{"inner/Shirt.pac", body}}},
        {"a member climbing out", {{"../Shirt.pac", body}}},
        {"an absolute member", {{"/tmp/Shirt.pac", body}}},
        {"no garment member", {{"Shirt.pos", "pose"}}},
        {"two garment members", {{"a.pac", body}, {"b.pac", body}}},
    };
    const QStringList before = ProcessFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path("bad.vadi");
        QFile::remove(path);
        ASSERT_TRUE(WriteZip(path, c.entries));
        GarmentPackageContent content;
        GarmentUnpackFailure failure = GarmentUnpackFailure::None;
        EXPECT_FALSE(UnpackGarmentPackage(path, content, failure));
        EXPECT_EQ(failure, GarmentUnpackFailure::Broken);
        EXPECT_EQ(GarmentUnpackMessage(failure), QStringLiteral("Failed to load the VADI file."));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Shirt.pac"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/Shirt.pac")));
    EXPECT_EQ(ProcessFolders(), before);

    // A gzip header takes 10 bytes, so 12 keep the header and two bytes of data: the start still
    // looks like gzip, but the stream cannot be finished.
    ASSERT_TRUE(WriteFile(Path("cut.gz"), Gzipped(body).left(12)));
    // Neither this file nor the next is a zip or gzip, yet they are told apart: the one beginning
    // with sa is answered as an unavailable feature, the single byte as a file that failed to
    // load.
    ASSERT_TRUE(WriteFile(Path("other.vadi"), "sa and more"));
    ASSERT_TRUE(WriteFile(Path("short.vadi"), "s"));
    GarmentPackageContent content;
    GarmentUnpackFailure failure = GarmentUnpackFailure::None;
    EXPECT_FALSE(UnpackGarmentPackage(Path("cut.gz"), content, failure));
    EXPECT_EQ(failure, GarmentUnpackFailure::Broken);
    EXPECT_FALSE(UnpackGarmentPackage(Path("other.vadi"), content, failure));
    EXPECT_EQ(GarmentUnpackMessage(failure), QStringLiteral("This feature is not available in the current version."));
    EXPECT_FALSE(UnpackGarmentPackage(Path("short.vadi"), content, failure));
    EXPECT_EQ(GarmentUnpackMessage(failure), QStringLiteral("Failed to load the file."));
    EXPECT_EQ(ProcessFolders(), before);
}

} // namespace
