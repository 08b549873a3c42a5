// Records that keep their state in a snapshot file of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/UnRe/UnReFunctionFromFile.h"

using namespace Quilvane;

namespace {

// Undoes and redoes from its snapshot when it can read one ("value" 7).
class SnapshotRecord : public UnReFunctionFromFile {
public:
    // The log belongs to the test and is held by reference, so its entries outlast the record and
    // several records can write to one log.
    explicit SnapshotRecord(std::vector<std::string>& log) : UnReFunctionFromFile(nullptr, "Mesh"), log(log) {}

protected:
    // The result tells the base whether the file served. On false it calls the in-memory pair
    // instead: PrepareInMemory, then UndoInMemory or RedoInMemory.
    bool LoadUndoState(Editor2D*) override { return FromFile("undo"); }
    bool LoadRedoState(Editor2D*) override { return FromFile("redo"); }
    void UndoInMemory(Editor2D*) override { log.push_back("undo fallback"); }
    void RedoInMemory(Editor2D*) override { log.push_back("redo fallback"); }
    void PrepareInMemory() override { log.push_back("prepare"); }

private:
    // Logs only after the load, the lookup and the value check have all succeeded, so a failed
    // read leaves no entry and the log shows just the path taken.
    bool FromFile(const char* step)
    {
        KqVariantMap map;
        int value = 0;
        if (!LoadSnapshot(map) || !KqVariantMapGetInt(map, "value", value) || value != 7)
            return false;
        log.push_back(std::string(step) + " from file");
        return true;
    }
    std::vector<std::string>& log;
};

KqVariantMap ValueMap()
{
    KqVariantMap map;
    KqVariantMapInsert(map, "value", KqVariantFromInt(7));
    return map;
}

} // namespace

TEST(UnReFunctionFromFile, TheSnapshotNameIsTheTimeInSeventeenDigits)
{
    // Each field is padded with zeros: 2024, 03, 05, 14, 07, 09 and 042 make 4+2+2+2+2+2+3 = 17
    // digits.
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9, 42));
    EXPECT_EQ(UnReFunctionFromFile::SnapshotFileName(time), "20240305140709042");
}

TEST(UnReFunctionFromFile, RecordsOfOneMillisecondGetTheirOwnFilesInAPrivateFolder)
{
    // Made in a quick row, several share a millisecond and so a time stem.
    std::vector<std::string> log;
    // Keeps the records alive during the loop. A record deletes its file when it dies, so its name
    // could otherwise be free again.
    std::vector<std::unique_ptr<SnapshotRecord>> records;
    QSet<QString> paths;
    QSet<QString> stems;
    // Goes on until two records share a time stem, which shows as fewer stems than paths. The
    // limit of 1000 ends the loop if that never happens, and the stem check below then fails.
    while (records.size() < 2 || (stems.size() == paths.size() && records.size() < 1000)) {
        records.push_back(std::make_unique<SnapshotRecord>(log));
        const QString path = records.back()->GetSnapshotPath();
        ASSERT_TRUE(QFileInfo::exists(path));
        paths.insert(path);
        // The first 17 characters are the time; what follows them must tell files of the same
        // millisecond apart.
        stems.insert(QFileInfo(path).fileName().left(17));
    }
    EXPECT_EQ(paths.size(), static_cast<qsizetype>(records.size()));
    EXPECT_LT(stems.size(), paths.size());

    // Readable by this user only, and not the shared temporary folder.
    const QFileInfo a(records[0]->GetSnapshotPath());
    const QFileInfo b(records[1]->GetSnapshotPath());
    EXPECT_EQ(a.absolutePath(), b.absolutePath());
    EXPECT_NE(QDir(a.absolutePath()), QDir(QDir::tempPath()));
    const QFileInfo folder(a.absolutePath());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    // Each record deletes its own file, and a file it did not make stays.
    const QString foreign = a.absoluteFilePath() + "_foreign";
    {
        // The unnamed QFile closes at the end of the statement and leaves an empty file. Its name
        // begins with the first record's whole path, so a deletion by prefix or of the whole
        // folder would be noticed.
        QFile(foreign).open(QIODevice::WriteOnly);
    }
    ASSERT_TRUE(records[0]->SaveSnapshot(ValueMap()));
    records[0].reset();
    // The static call asks the file system anew, where the QFileInfo object could answer from its
    // cache.
    EXPECT_FALSE(QFileInfo::exists(a.absoluteFilePath()));
    EXPECT_TRUE(QFileInfo::exists(b.absoluteFilePath()));
    records.clear();
    for (const QString& path : paths)
        EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFile::remove(foreign));
}

TEST(UnReFunctionFromFile, UndoAndRedoReadTheSnapshotOrTakeTheFallback)
{
    std::vector<std::string> log;
    {
        // Nothing written yet: the file does not serve.
        SnapshotRecord record(log);
        record.Undo(nullptr);
        record.Redo(nullptr);
    }
    {
        SnapshotRecord record(log);
        ASSERT_TRUE(record.SaveSnapshot(ValueMap()));
        record.Undo(nullptr);
        record.Redo(nullptr);
    }
    // The first four entries come from the record without a snapshot, which prepares before each
    // fallback, on redo too. The last two come from the saved one, which never prepares.
    EXPECT_EQ(log, (std::vector<std::string>{"prepare", "undo fallback", "prepare", "redo fallback", "undo from file",
                                             "redo from file"}));
}

TEST(UnReFunctionFromFile, ASnapshotThatCannotBeWrittenIsKeptInMemory)
{
    std::vector<std::string> log;
    SnapshotRecord record(log);
    const QString path = record.GetSnapshotPath();
    // A folder in the file's place makes the save fail.
    ASSERT_TRUE(QFile::remove(path));
    // The record made its file when it was built, so that had to be removed before a folder could
    // take the name.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(record.SaveSnapshot(ValueMap()));
    EXPECT_TRUE(QFileInfo(path).isDir());
    record.Undo(nullptr);
    // The save returned false, yet the step counts as "from file": LoadSnapshot still delivers the
    // map with value 7, now from memory, and no fallback runs.
    EXPECT_EQ(log, (std::vector<std::string>{"undo from file"}));
    EXPECT_TRUE(QDir().rmdir(path));
}
