// The manager record's outer layers (path, block list, sewing between
// blocks, the sewing mark of older files) and the block summaries read from
// design and block component files, inside plain zips and container files.
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/RecordEntries.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// Nested calls build a record from the inside out: WithMap("a", WithMap("b", m)) gives a map whose
// "a" holds a map whose "b" holds m.
KqVariantMap WithMap(const char* key, const KqVariantMap& value)
{
    KqVariantMap map;
    KqVariantMapInsert(map, key, KqVariantFromMap(value));
    return map;
}

// The list holds count equal maps, each with a block name and nothing else. A count of 0 still
// inserts the key with an empty list, which is a different case from a map that lacks the key.
KqVariantMap WithList(const char* key, size_t count)
{
    KqVariantMap block;
    SetValueMapString(block, "qsBlockName", QStringLiteral("Front"));
    KqVariantArray list(count, KqVariantFromMap(block));
    KqVariantMap map;
    KqVariantMapInsert(map, key, KqVariantFromList(list));
    return map;
}

QByteArray BytesOf(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    // An ASSERT macro cannot be used in a function that returns a value, so a failed conversion is
    // recorded here and the test goes on with whatever bytes there are.
    EXPECT_TRUE(KqVariantMapToByteVector(map, bytes));
    // This constructor copies the bytes, so the result outlives the local vector.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A zip of the named entries, after lead bytes (a container's header).
bool WriteZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries,
              const QByteArray& lead = QByteArray())
{
    QString zipPath = path;
    // With lead bytes the zip is first built in a file beside the target, because the header has
    // to come before data that the zip library writes from its own first byte.
    if (!lead.isEmpty())
        zipPath += QStringLiteral(".part");
    zipFile archive = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return false;
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        // The three calls run in order and stop at the first that fails. The archive is still
        // closed on that way out, so its file handle is released.
        if (zipOpenNewFileInZip64(archive, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(archive, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(archive) != ZIP_OK) {
            zipClose(archive, nullptr);
            return false;
        }
    }
    if (zipClose(archive, nullptr) != ZIP_OK)
        return false;
    if (lead.isEmpty())
        return true;
    QFile part(zipPath);
    QFile whole(path);
    if (!part.open(QIODevice::ReadOnly) || !whole.open(QIODevice::WriteOnly))
        return false;
    // The zip is copied unchanged, so the offsets stored in it still count from its own first
    // byte. After 300 lead bytes, an entry recorded at offset 0 lies at 300, and a reader has to
    // allow for that shift.
    const QByteArray zipBytes = part.readAll();
    // A failed write gives -1 and a short one a smaller count, so comparing with the full length
    // catches both.
    return whole.write(lead + zipBytes) == lead.size() + zipBytes.size();
}

// Holds a manager with the editor and options that its loading needs. Blocks put straight into the
// manager's list stay owned by the fixture.
class PatternBlockManagerRecordTest : public QuilvanixTest::WithFabric {
protected:
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the blocks in made are freed before manager
        // is. Emptying the lists first leaves manager without pointers to freed blocks.
        manager.GetBlocks().clear();
        manager.GetBlockConnections().clear();
    }

    // The vector may move its unique_ptrs when it grows but never the blocks themselves, so
    // earlier returned pointers stay valid until the fixture goes.
    PatternBlock* Held()
    {
        made.push_back(std::make_unique<PatternBlock>());
        return made.back().get();
    }

    QuilvanixTest::LibraryPatternEditor garment;
    PatternBlockManager manager;
    std::vector<std::unique_ptr<PatternBlock>> made;
    PatternRecordOptions recordOptions;
};

TEST_F(PatternBlockManagerRecordTest, PathIsWrittenOnlyWhenAskedAndNotEmpty)
{
    KqVariantMap map;
    // The path is asked for but still empty, so its key must be left out. The other two entries
    // are expected even from a manager without blocks.
    manager.SaveManagerRecord(map, true);
    EXPECT_FALSE(KqVariantMapContains(map, "qsCurrentZmdrPath"));
    bool updated = false;
    EXPECT_TRUE(KqVariantMapGetBool(map, "bUpdatedFromBlock", updated) && updated);
    EXPECT_TRUE(KqVariantMapContains(map, "mapPBtoPB"));

    manager.SetCurrentZmdrPathValue(QStringLiteral("/designs/Shirt.zmdr"));
    KqVariantMap withPath;
    manager.SaveManagerRecord(withPath, true);
    QString read;
    EXPECT_TRUE(GetValueMapString(withPath, "qsCurrentZmdrPath", read));
    EXPECT_EQ(read, QStringLiteral("/designs/Shirt.zmdr"));
    KqVariantMap designFile;
    // The path is still set here; only the false flag keeps it out of the record.
    manager.SaveManagerRecord(designFile, false);
    EXPECT_FALSE(KqVariantMapContains(designFile, "qsCurrentZmdrPath"));

    // The record without a path leaves the path the design had.
    DXFImportOption options;
    options.filePath = QStringLiteral("/work/garment.pac");
    PatternBlockManager other;
    other.SetCurrentZmdrPathValue(QStringLiteral("/kept.zmdr"));
    // The map is the first save above, made before a path was set, and garment.pac is no design
    // file, so nothing here may replace the path.
    other.LoadManagerRecord(map, options, 1000, &garment.editor, 0, 0, 0, recordOptions);
    EXPECT_EQ(other.GetCurrentZmdrPathValue(), QStringLiteral("/kept.zmdr"));
}

TEST_F(PatternBlockManagerRecordTest, DesignFileSourceSetsThePathWhateverTheRecordSays)
{
    KqVariantMap map;
    SetValueMapString(map, "qsCurrentZmdrPath", QStringLiteral("/stored.zmdr"));
    // The first row takes the given path although the file read is a .pac, and its upper-case
    // ending counts too. The second falls back on the file path. In the last three no path ends in
    // ".zmdr": one has another ending, one has no dot and one has the ending in the middle, so the
    // stored path is used.
    struct Case {
        QString filePath;
        QString givenPath;
        QString expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("/tmp/x/Design.pac"), QStringLiteral("/d/Design.ZMDR"), QStringLiteral("/d/Design.ZMDR")},
        {QStringLiteral("/d/Design.zmdr"), QString(), QStringLiteral("/d/Design.zmdr")},
        {QStringLiteral("/d/garment.pac"), QString(), QStringLiteral("/stored.zmdr")},
        {QStringLiteral("/d/zmdr"), QString(), QStringLiteral("/stored.zmdr")},
        {QStringLiteral("/d/a.zmdr.bak"), QString(), QStringLiteral("/stored.zmdr")},
    };
    for (const Case& c : cases) {
        PatternBlockManager loaded;
        // A path that is neither stored nor expected shows whether loading really replaced it.
        loaded.SetCurrentZmdrPathValue(QStringLiteral("/before.zmdr"));
        DXFImportOption options;
        options.filePath = c.filePath;
        options.givenPath = c.givenPath;
        loaded.LoadManagerRecord(map, options, 1000, &garment.editor, 0, 0, 0, recordOptions);
        EXPECT_EQ(loaded.GetCurrentZmdrPathValue(), c.expected) << qPrintable(c.filePath);
    }
}

TEST_F(PatternBlockManagerRecordTest, SewingIsMarkedOnlyForOlderRecordsOfADesignWithBlocks)
{
    DXFImportOption options;
    // An empty design stops before the sewing: neither the block sewing
    // nor the mark, whatever the record says.
    EXPECT_FALSE(manager.LoadManagerRecord(WithList("listPatternBlock", 0), options, 1000, &garment.editor, 0, 0, 0,
                                           recordOptions));
    EXPECT_TRUE(manager.GetBlockConnections().empty());
    // An empty map has no mark and would count as older, but the manager lists no blocks, so the
    // result is still false.
    EXPECT_FALSE(manager.LoadManagerRecord(KqVariantMap(), options, 1000, &garment.editor, 0, 0, 0, recordOptions));

    // From here on one block is listed. The records below have no block list and leave it in
    // place, so the result depends on the mark alone.
    manager.GetBlocks().push_back(Held());
    KqVariantMap older;
    EXPECT_TRUE(manager.LoadManagerRecord(older, options, 1000, &garment.editor, 0, 0, 0, recordOptions));
    KqVariantMap current;
    KqVariantMapInsert(current, "bUpdatedFromBlock", KqVariantFromBool(true));
    EXPECT_FALSE(manager.LoadManagerRecord(current, options, 1000, &garment.editor, 0, 0, 0, recordOptions));
    KqVariantMap notMarked;
    KqVariantMapInsert(notMarked, "bUpdatedFromBlock", KqVariantFromBool(false));
    // A mark stored as false counts the same as a missing one.
    EXPECT_TRUE(manager.LoadManagerRecord(notMarked, options, 1000, &garment.editor, 0, 0, 0, recordOptions));
}

TEST_F(PatternBlockManagerRecordTest, SavingRenumbersTheBlocksInListOrder)
{
    for (int i = 0; i < 3; ++i) {
        PatternBlock* block = Held();
        // All three start with the same index, so 0, 1 and 2 can only come from saving.
        block->SetSelfIndex(7);
        manager.GetBlocks().push_back(block);
    }
    KqVariantMap map;
    // Saving changes the blocks themselves and not just the record, which is why the indices are
    // read back from the manager.
    manager.SaveManagerRecord(map, false);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(manager.GetBlocks()[i]->GetSelfIndex(), i);
    KqVariantArray list;
    ASSERT_TRUE(KqVariantMapGetList(map, "listPatternBlock", list));
    EXPECT_EQ(list.size(), 3u);
}

// Adds a temporary folder for the zips, removed with all its files when the fixture is destroyed.
class BlockSummaryFileTest : public PatternBlockManagerRecordTest {
protected:
    QString Write(const char* name, const std::vector<std::pair<const char*, QByteArray>>& entries,
                  const QByteArray& lead = QByteArray())
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        // The path is returned even when writing failed; the failure is already recorded by then.
        EXPECT_TRUE(WriteZip(path, entries, lead));
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(BlockSummaryFileTest, EveryRecordFormGivesOneSummaryPerBlockMap)
{
    // The same block list sits at three depths: under the manager's map, directly under the
    // editor's map, and as listBlock under mapPatternBlock in a component. Each has its own
    // length, so a summary count tells which one was read.
    const QByteArray manager3 =
        BytesOf(WithMap("mapPatternEditor", WithMap("mapPatternBlockManager", WithList("listPatternBlock", 3))));
    const QByteArray early2 = BytesOf(WithMap("mapPatternEditor", WithList("listPatternBlock", 2)));
    const QByteArray component1 =
        BytesOf(WithMap("mapPatternEditor", WithMap("mapPatternBlock", WithList("listBlock", 1))));
    struct Case {
        const char* file;
        const char* entry;
        QByteArray bytes;
        QByteArray lead;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"current.zmdr", "Shirt.pac", manager3, QByteArray(), 3},
        {"early.zmdr", "Shirt.PAC", early2, QByteArray(), 2},
        {"component.zblc", "Collar.blo", component1, QByteArray(), 1},
        // A container file: the zip follows a header of its own.
        {"container.zblc", "Collar.blo", component1, QByteArray(300, '\x7f'), 1},
    };
    for (const Case& c : cases) {
        // The picture comes first in the zip, so the reader has to look for the record by its
        // ending instead of taking the first entry. The "Shirt.PAC" row shows that case does not
        // matter.
        const QString path = Write(c.file, {{"thumb.png", QByteArray("png")}, {c.entry, c.bytes}}, c.lead);
        // One summary is there beforehand, so three blocks must leave four; a reader that cleared
        // the vector would leave three.
        std::vector<PatternBlockSummary> summaries(1);
        EXPECT_TRUE(ReadBlockSummariesFromFile(path, summaries)) << c.file;
        // Appended after what the caller held.
        EXPECT_EQ(summaries.size(), c.expected + 1) << c.file;
    }
}

TEST_F(BlockSummaryFileTest, FilesWithoutBlocksOrRecordsAreRefused)
{
    const QByteArray empty = BytesOf(WithMap("mapPatternEditor", WithList("listPatternBlock", 0)));
    // This list has entries, but under a key that is none of the block list forms.
    const QByteArray noForm = BytesOf(WithMap("mapPatternEditor", WithList("listPattern", 2)));
    const QByteArray blocks = BytesOf(WithMap("mapPatternEditor", WithList("listPatternBlock", 2)));
    QByteArray cut = blocks;
    // Only the copy loses its last three bytes; blocks stays whole for the entries that need a
    // valid record.
    cut.chop(3);
    const std::vector<QString> paths = {
        Write("empty.zmdr", {{"a.pac", empty}}),
        Write("noform.zmdr", {{"a.pac", noForm}}),
        Write("other-entry.zmdr", {{"a.txt", blocks}}),
        Write("cut.zmdr", {{"a.pac", cut}}),
        Write("short.zmdr", {{"a.pac", QByteArray("\x01\x02", 2)}}),
        folder.filePath(QStringLiteral("missing.zmdr")),
    };
    QFile plain(folder.filePath(QStringLiteral("plain.zmdr")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The record itself is valid but stands in the file without a zip around it.
    plain.write(blocks);
    plain.close();
    std::vector<QString> all = paths;
    all.push_back(plain.fileName());
    for (const QString& path : all) {
        std::vector<PatternBlockSummary> summaries;
        EXPECT_FALSE(ReadBlockSummariesFromFile(path, summaries)) << qPrintable(path);
        // A refused file must add nothing, not even the blocks that could be read before the cut.
        EXPECT_TRUE(summaries.empty()) << qPrintable(path);
    }
}

// A record opens with two 32-bit little-endian words, and a bad value in either is enough to
// refuse it.
TEST(RecordBytesTest, HeaderWordsThatNoRecordStartsWithAreRefused)
{
    const QByteArray record = BytesOf(WithMap("mapPatternEditor", WithList("listPatternBlock", 1)));
    KqVariantMap map;
    EXPECT_TRUE(ParseRecordBytes(record, map));
    EXPECT_TRUE(KqVariantMapContains(map, "mapPatternEditor"));

    const QByteArray lowFirst("\xe7\x03\x00\x00\x05\x00\x00\x00", 8); // 999
    // The first word is 0x03e8, or 1000, one more than the refused 999 above, so the refusal here
    // rests on the second word, 3.
    const QByteArray secondThree("\xe8\x03\x00\x00\x03\x00\x00\x00", 8);
    // Seven bytes are one too few for the two words, and an empty array has neither.
    for (const QByteArray& bytes : {record.left(7), lowFirst, secondThree, QByteArray()}) {
        KqVariantMap refused;
        EXPECT_FALSE(ParseRecordBytes(bytes, refused));
        EXPECT_TRUE(refused.IsEmpty());
    }
}

TEST_F(BlockSummaryFileTest, AnEmptyDesignIsNeverTheSameAsAFile)
{
    const QString withBlocks =
        Write("blocks.zmdr", {{"a.pac", BytesOf(WithMap("mapPatternEditor", WithList("listPatternBlock", 2)))}});
    const QString withoutBlocks =
        Write("none.zmdr", {{"a.pac", BytesOf(WithMap("mapPatternEditor", WithList("listPatternBlock", 0)))}});
    EXPECT_FALSE(manager.IsSameAsFile(withBlocks));
    // Neither side has any blocks here, yet the answer is still false: an empty manager matches
    // nothing.
    EXPECT_FALSE(manager.IsSameAsFile(withoutBlocks));
}

} // namespace
