/*
 * Tests the container layer of the archives: a tree of data blocks and groups is written to disk,
 * read back through references, and then damaged in several ways. The writer works from the leaves
 * up, because a group is made from references to children already written, and Commit finally
 * names the root. The reader goes the other way, from the root reference down. Failures are
 * expected as status values, false or -1, and the tests check that wrong kinds, exceeded limits
 * and offsets outside the file end that way.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SceneExchange/OgawaArchiveReader.h"
#include "SceneExchange/OgawaArchiveWriter.h"

using namespace Quilvane;

namespace {

// A file that can't be opened gives an empty array, which fails a comparison with the expected
// contents.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves this helper but not the calling test. Existing contents are replaced
// whole, which matters where several cases of different length go through one path.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A root of two blocks, the empty block, an empty group and a group of one
// block.
QString WriteTree(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("tree.ogawa");
    OgawaArchiveWriter writer;
    EXPECT_TRUE(writer.Open(path));
    const OgawaRef first = writer.WriteData(QByteArray("first"));
    const OgawaRef second = writer.WriteData(QByteArray("second block"));
    const OgawaRef inner = writer.WriteGroup({writer.WriteData(QByteArray("x"))});
    const OgawaRef root =
        writer.WriteGroup({first, second, writer.WriteData(QByteArray()), writer.WriteGroup({}), inner});
    // Until this call the target path is untouched; the reference passed here is what GetRoot
    // returns after reading.
    EXPECT_TRUE(writer.Commit(root));
    return path;
}

TEST(OgawaArchiveTest, TreeReadsBackAsWritten)
{
    QTemporaryDir folder;
    const QString path = WriteTree(folder);
    OgawaArchiveReader reader;
    ASSERT_EQ(reader.Open(path), AbcOpenStatus::Opened);
    std::vector<OgawaRef> children;
    ASSERT_TRUE(reader.ReadGroup(reader.GetRoot(), children));
    ASSERT_EQ(children.size(), 5u);
    QByteArray bytes;
    ASSERT_TRUE(reader.ReadData(children[0], bytes));
    EXPECT_EQ(bytes, QByteArray("first"));
    ASSERT_TRUE(reader.ReadData(children[1], bytes));
    EXPECT_EQ(bytes, QByteArray("second block"));
    EXPECT_EQ(children[2], kOgawaEmptyData);
    // The buffer still holds "second block" at this point, so finding it empty also shows that a
    // read replaces old contents.
    EXPECT_TRUE(reader.ReadData(children[2], bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(children[3], kOgawaEmptyGroup);
    // 0 is the count of a valid empty group; a reference that is no readable group gives -1
    // instead.
    EXPECT_EQ(reader.GetGroupChildCount(children[3]), 0);
    OgawaRef child = 0;
    ASSERT_TRUE(reader.ReadGroupChild(children[4], 0, child));
    ASSERT_TRUE(reader.ReadData(child, bytes));
    EXPECT_EQ(bytes, QByteArray("x"));
    EXPECT_FALSE(reader.ReadGroupChild(children[4], 1, child));

    // Kinds are not mixed up, and the bounds hold.
    EXPECT_FALSE(reader.ReadGroup(children[0], children));
    EXPECT_EQ(reader.GetDataSize(reader.GetRoot()), -1);
    EXPECT_FALSE(reader.ReadData(child, bytes, 0));
    // The list is filled again first. The limit of 4 is then below the five children, and the
    // empty list afterwards proves that a refused read clears its output.
    ASSERT_TRUE(reader.ReadGroup(reader.GetRoot(), children));
    EXPECT_FALSE(reader.ReadGroup(reader.GetRoot(), children, 4));
    EXPECT_TRUE(children.empty());
}

TEST(OgawaArchiveTest, AWriterWithoutCommitLeavesTheTargetAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("old.ogawa");
    WriteAll(path, "old contents");
    {
        // The inner scope ends the writer's life without Commit, so the file is compared after the
        // destructor has run.
        OgawaArchiveWriter writer;
        ASSERT_TRUE(writer.Open(path));
        writer.WriteGroup({writer.WriteData(QByteArray("new"))});
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old contents"));

    OgawaArchiveWriter writer;
    EXPECT_FALSE(writer.Open(folder.filePath("missing/folder/x.ogawa")));
    EXPECT_FALSE(writer.GetError().isEmpty());
    // After a failed Open the writer can still be called: writes return the empty reference and
    // Commit reports the failure.
    EXPECT_EQ(writer.WriteData(QByteArray("x")), kOgawaEmptyData);
    EXPECT_FALSE(writer.Commit(kOgawaEmptyGroup));
}

TEST(OgawaArchiveTest, BrokenFilesAreRefusedByKind)
{
    QTemporaryDir folder;
    const QByteArray good = ReadAll(WriteTree(folder));
    // Each variant is a copy of the good file with one header field changed: byte 5 the frozen
    // mark, byte 7 the version, bytes 8 and 9 the low end of the root offset. Read low byte first,
    // the last two give 0x7ff0 = 32752, far beyond this small tree.
    QByteArray unfrozen = good;
    unfrozen[5] = 0;
    QByteArray otherVersion = good;
    otherVersion[7] = 2;
    QByteArray rootPastEnd = good;
    rootPastEnd[8] = char(0xf0);
    rootPastEnd[9] = char(0x7f);
    struct Case {
        const char* name;
        QByteArray bytes;
        AbcOpenStatus status;
    } cases[] = {
        {"empty", QByteArray(), AbcOpenStatus::NotAnArchive},
        {"text", QByteArray("just some text, long enough"), AbcOpenStatus::NotAnArchive},
        {"other layout", QByteArray("\x89HDF\r\n\x1a\n", 8) + QByteArray(64, '\0'), AbcOpenStatus::Hdf5Layout},
        {"unfrozen", unfrozen, AbcOpenStatus::Damaged},
        {"other version", otherVersion, AbcOpenStatus::Damaged},
        {"root past the end", rootPastEnd, AbcOpenStatus::Damaged},
        {"truncated", good.left(good.size() - 3), AbcOpenStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath("broken.ogawa");
        WriteAll(path, c.bytes);
        // A new reader per case keeps the error text and state of one file from satisfying the
        // checks of the next.
        OgawaArchiveReader reader;
        EXPECT_EQ(reader.Open(path), c.status);
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_FALSE(reader.GetError().isEmpty());
    }
    OgawaArchiveReader reader;
    // A file that doesn't exist is told apart from an empty one, which exists and counts as not an
    // archive.
    EXPECT_EQ(reader.Open(folder.filePath("none.ogawa")), AbcOpenStatus::NotReadable);
}

TEST(OgawaArchiveTest, ChildrenThatLeaveTheFileAreRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("bad.ogawa");
    {
        OgawaArchiveWriter writer;
        ASSERT_TRUE(writer.Open(path));
        // References made up: a group and a block far past the end.
        ASSERT_TRUE(writer.Commit(writer.WriteGroup({0x100000, kOgawaDataBit | 0x100000})));
    }
    OgawaArchiveReader reader;
    // Opening succeeds although both children point outside: references below the root are checked
    // when they are followed, so each later read has to be tested for failure.
    ASSERT_EQ(reader.Open(path), AbcOpenStatus::Opened);
    std::vector<OgawaRef> children;
    ASSERT_TRUE(reader.ReadGroup(reader.GetRoot(), children));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_FALSE(reader.ReadGroup(children[0], children));
    // 0x100000 is 1048576, well past the end of a file holding one small group. The same offset is
    // tried as a group and, with the data bit set, as a block.
    EXPECT_EQ(reader.GetGroupChildCount(0x100000), -1);
    EXPECT_EQ(reader.GetDataSize(kOgawaDataBit | 0x100000), -1);
    // An offset inside the header is no group either.
    EXPECT_EQ(reader.GetGroupChildCount(4), -1);
}

} // namespace
