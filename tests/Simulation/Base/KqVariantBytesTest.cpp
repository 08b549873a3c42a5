/*
 * Checks how variant maps and single values are packed into byte vectors, new arrays, files and
 * open streams, and how they are read back. Small helpers build a map whose packed bytes are known
 * and one that is too big to pack, and most tests compare against these. Failure cases look at the
 * target as well as the result: a refused read leaves the map or value as it was, and a map that
 * cannot be packed leaves the file or stream untouched. Tests with named files use a fixture with
 * its own temporary folder, while the stream tests use unnamed temporary files or a pipe.
 */
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "support/WarningCapture.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"

using namespace Quilvane;

using QuilvanixTest::WarningCapture;
using QuilvanixTest::WriteTestFile;

namespace {

// The exact packed form of ScaleMap, written out by hand so that a change of the form is noticed
// even if writer and reader change together.
const std::vector<uint8_t> kScaleMap = {1, 6, 6, 4, 0, 0, 0, 'f', 'S', 'c', 'a', 'l', 'e', 0, 0, 0xC0, 0x3F};

KqVariantMap ScaleMap()
{
    KqVariantMap map;
    KqVariantMapInsert(map, "fScale", KqVariantFromFloat(1.5f));
    return map;
}

// Holds 256 entries, "k0" to "k255", which is more than the packed form accepts. The writers must
// refuse it.
KqVariantMap OversizedMap()
{
    KqVariantMap map;
    for (int i = 0; i < 256; ++i)
        KqVariantMapInsert(map, "k" + std::to_string(i), KqVariantFromInt(i));
    return map;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // The substitute text keeps a file that cannot be opened from passing as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray StreamBytes(FILE* stream)
{
    // Output still in the stream's buffer is flushed before the position moves back to the start.
    // Afterwards the stream stands at its end.
    std::fflush(stream);
    std::rewind(stream);
    QByteArray bytes;
    // An int, not a char, so that the byte 0xFF stays different from EOF.
    int c = 0;
    while ((c = std::fgetc(stream)) != EOF)
        bytes.append(char(c));
    return bytes;
}

QByteArray AsBytes(const std::vector<uint8_t>& bytes)
{
    // The size is passed explicitly, so zero bytes inside the data are copied too.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Gives each test a new temporary folder, which is removed with the fixture, so fixed file names
// cannot clash between tests.
class KqVariantMapFiles : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

} // namespace

TEST(KqVariantBytes, ByteVectors)
{
    // Starts with content to show that packing replaces the vector and does not append to it.
    std::vector<uint8_t> bytes = {7, 7};
    ASSERT_TRUE(KqVariantMapToByteVector(ScaleMap(), bytes));
    EXPECT_EQ(bytes, kScaleMap);

    KqVariantMap map;
    EXPECT_TRUE(KqVariantMapFromByteVector(map, bytes));
    EXPECT_EQ(map, ScaleMap());
    // Both readers refuse an empty buffer, although they differ on a damaged one.
    EXPECT_FALSE(KqVariantMapFromByteVector(map, {}));
    EXPECT_FALSE(KqVariantMapReadByteVector(map, {}));
    // The lenient reader reports success for a damaged buffer and keeps the map.
    EXPECT_TRUE(KqVariantMapReadByteVector(map, {3, 1}));
    EXPECT_EQ(map, ScaleMap());

    // Takes up the message that the refused packing prints.
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantMapToByteVector(OversizedMap(), bytes));
    // The vector still held the packed ScaleMap, so a failed packing must empty it and not leave
    // old bytes that look valid.
    EXPECT_TRUE(bytes.empty());
}

TEST(KqVariantBytes, NewBytes)
{
    uint8_t* bytes = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(KqVariantMapToNewBytes(ScaleMap(), bytes, length));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + length), kScaleMap);
    // The caller owns the new array and must release it with delete[].
    delete[] bytes;

    bytes = nullptr;
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantMapToNewBytes(OversizedMap(), bytes, length));
    // On failure no array is handed over, so there is nothing to release.
    EXPECT_EQ(bytes, nullptr);
}

// New bytes replace the payload while the value stays an integer: {2, 0, 0, 0} reads back as 2
// through toInt. A null pointer and an empty vector are refused.
TEST(KqVariantBytes, SetBytesKeepsTheKind)
{
    KqVariant value = KqVariantFromInt(1);
    const uint8_t raw[] = {2, 0, 0, 0};
    ASSERT_TRUE(KqVariantSetBytes(value, raw, 4));
    int i = 0;
    EXPECT_TRUE(value.toInt(i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(KqVariantSetBytes(value, nullptr, 4));
    EXPECT_FALSE(KqVariantSetByteVector(value, {}));
    EXPECT_TRUE(KqVariantSetByteVector(value, {3, 0, 0, 0}));
    EXPECT_TRUE(value.toInt(i));
    EXPECT_EQ(i, 3);
}

TEST_F(KqVariantMapFiles, SaveAndLoadRoundTrip)
{
    KqVariantMap map = ScaleMap();
    KqVariantMap nested;
    KqVariantMapInsert(nested, "qsName", KqVariantFromByteArray("sleeve", 6));
    // A map inside the map, so that saving and loading have to handle nesting.
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(nested));

    ASSERT_TRUE(KqVariantMapSaveFile(map, Path("a.map")));
    KqVariantMap back;
    ASSERT_TRUE(KqVariantMapLoadFile(back, Path("a.map")));
    EXPECT_EQ(back, map);

    ASSERT_TRUE(KqVariantMapSaveFile(ScaleMap(), Path("scale.map")));
    // The file holds the packed bytes alone, with no header or trailer around them.
    EXPECT_EQ(FileBytes(Path("scale.map")), AsBytes(kScaleMap));
}

TEST_F(KqVariantMapFiles, AnEmptyMapRoundTrips)
{
    ASSERT_TRUE(KqVariantMapSaveFile(KqVariantMap(), Path("empty.map")));
    // An empty map takes one byte, which is what sets it apart from a file of no bytes at all.
    EXPECT_EQ(FileBytes(Path("empty.map")), QByteArray(1, '\0'));
    // The target is filled beforehand to show that loading adds to a map and does not clear it
    // first.
    KqVariantMap back = ScaleMap();
    EXPECT_TRUE(KqVariantMapLoadFile(back, Path("empty.map")));
    EXPECT_EQ(back, ScaleMap()); // an empty map leaves the target
}

TEST_F(KqVariantMapFiles, AnEmptyFileIsRefusedWithAWarning)
{
    // Zero bytes are what a crash or a full disk leaves, not a saved map.
    WriteTestFile(Path("zero.map"), QByteArray());
    KqVariantMap back = ScaleMap();
    {
        // The capture has its own block, so it counts the warnings of this load alone.
        WarningCapture warnings;
        EXPECT_FALSE(KqVariantMapLoadFile(back, Path("zero.map")));
        ASSERT_EQ(warnings.Warnings().size(), 1);
        EXPECT_TRUE(warnings.Warnings()[0].contains(QStringLiteral("empty"))) << warnings.Warnings()[0].toStdString();
        // The warning must name the file, or a user could not tell which one is damaged.
        EXPECT_TRUE(warnings.Warnings()[0].contains(Path("zero.map"))) << warnings.Warnings()[0].toStdString();
    }
    EXPECT_EQ(back, ScaleMap());

    // The same through an open stream, and for an embedded map of 0 bytes.
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    {
        WarningCapture warnings;
        EXPECT_FALSE(KqVariantMapReadFile(back, stream));
        EXPECT_EQ(warnings.Warnings().size(), 1);
    }
    EXPECT_FALSE(KqVariantMapReadFileBytes(back, stream, 0));
    std::fclose(stream);
    EXPECT_EQ(back, ScaleMap());
}

TEST_F(KqVariantMapFiles, AMapTheFormCannotHoldIsNeverWritten)
{
    // A valid older file stands at the target path. The refusal has to come before that file is
    // opened for writing, because opening would already truncate it.
    WriteTestFile(Path("old.map"), AsBytes(kScaleMap));
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantMapSaveFile(OversizedMap(), Path("old.map")));
    EXPECT_EQ(FileBytes(Path("old.map")), AsBytes(kScaleMap));

    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // Drops the message of the failed save, so the text compared below comes from the two stream
    // writes alone.
    printed.Clear();
    EXPECT_FALSE(KqVariantMapWriteFile(OversizedMap(), stream));
    // A map file is limited to below 2^31 bytes; the zero-filled payload is
    // refused before anything is touched.
    KqVariant big(KQVARIANT_BYTEARRAY, nullptr, 0);
    // Allocates 2^31 = 2147483648 bytes, one more than the largest signed 32-bit number, so this
    // test needs that much memory to be available.
    ASSERT_TRUE(KqVariantResize(big, uint64_t(1) << 31));
    KqVariantMap bigMap;
    // Moved, so that the huge payload need not be copied into the map.
    KqVariantMapInsert(bigMap, "baBig", std::move(big));
    EXPECT_FALSE(KqVariantMapWriteFile(bigMap, stream));
    EXPECT_EQ(printed.Printed(),
              "KqVariant exception : failed in length_error\nKqVariant exception : failed in length_error\n");
    // Neither refused write may leave a partial map in the stream.
    EXPECT_EQ(StreamBytes(stream).size(), 0);
    std::fclose(stream);
}

TEST_F(KqVariantMapFiles, FailuresToOpenAndToWrite)
{
    KqVariantMap map;
    // A missing file, a folder in place of a file, a path whose folders do not exist and a null
    // stream must each give false; the save does not create the folders.
    EXPECT_FALSE(KqVariantMapLoadFile(map, Path("missing.map")));
    EXPECT_FALSE(KqVariantMapLoadFile(map, dir.path()));
    EXPECT_FALSE(KqVariantMapSaveFile(map, Path("no/such/folder/a.map")));
    EXPECT_FALSE(KqVariantMapWriteFile(map, nullptr));
    EXPECT_FALSE(KqVariantMapReadFile(map, nullptr));

    // A stream opened for reading refuses writes: reported, not hidden.
    WriteTestFile(Path("ro.map"), QByteArray("x"));
    // encodeName turns the QString into the byte form that the file system uses for names.
    FILE* stream = std::fopen(QFile::encodeName(Path("ro.map")).constData(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(KqVariantMapWriteFile(ScaleMap(), stream));
    std::fclose(stream);
}

TEST_F(KqVariantMapFiles, APipeIsRefusedWithoutWaitingForAWriter)
{
    const QString pipe = Path("pipe.map");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing. The load runs
    // on its own thread so that the test can notice such a wait.
    auto load = std::async(std::launch::async, [&pipe] {
        KqVariantMap map;
        return KqVariantMapLoadFile(map, pipe);
    });
    // After a timeout the test still has to free the blocked thread, because the future of
    // std::async waits for its thread when it is read or destroyed.
    if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the load waits for a writer";
        // A writer lets the blocked open go on.
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // Also collects the thread's result: the pipe must be refused, not read as an empty map.
    EXPECT_FALSE(load.get());
}

TEST_F(KqVariantMapFiles, DamagedFilesAreRejected)
{
    std::vector<uint8_t> truncated = kScaleMap;
    // One missing byte at the end is enough to make the file invalid.
    truncated.pop_back();
    WriteTestFile(Path("bad.map"), AsBytes(truncated));
    KqVariantMap map = ScaleMap();
    EXPECT_FALSE(KqVariantMapLoadFile(map, Path("bad.map")));
    // The entries read before the damage is found must not reach the caller's map.
    EXPECT_EQ(map, ScaleMap());
}

TEST(KqVariantBytes, MapsEmbeddedInLargerStreams)
{
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // Four bytes in front, so the map starts at offset 4, the position that the seeks below go to.
    std::fputs("head", stream);
    ASSERT_TRUE(KqVariantMapWriteFile(ScaleMap(), stream));
    std::fputs("tail", stream);

    ASSERT_EQ(std::fseek(stream, 4, SEEK_SET), 0);
    KqVariantMap map;
    ASSERT_TRUE(KqVariantMapReadFileBytes(map, stream, kScaleMap.size()));
    EXPECT_EQ(map, ScaleMap());
    // The reader must consume exactly the given number of bytes, so the next one is the first
    // letter of "tail".
    EXPECT_EQ(std::fgetc(stream), 't');

    // A length beyond the end of the stream is refused before any reading.
    ASSERT_EQ(std::fseek(stream, 4, SEEK_SET), 0);
    KqVariantMap untouched;
    EXPECT_FALSE(KqVariantMapReadFileBytes(untouched, stream, 0xFFFFFFFFu));
    EXPECT_TRUE(untouched.IsEmpty());
    // The position is still 4, so the caller can go on from where it was.
    EXPECT_EQ(std::ftell(stream), 4);

    // The whole-stream reader starts at the beginning: "head" is not a map.
    EXPECT_FALSE(KqVariantMapReadFile(map, stream));
    std::fclose(stream);
}

TEST(KqVariantBytes, ValuePayloadsFromStreams)
{
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    const KqVariant bytes = KqVariantFromByteArray("abcdef", 6);
    // Writes the payload alone, without kind or length, as the plain text read back below shows.
    ASSERT_TRUE(KqVariantWriteFile(bytes, stream));
    EXPECT_FALSE(KqVariantWriteFile(bytes, nullptr));

    KqVariant whole = KqVariantFromString("x");
    // The stream stands at its end after the write and is not rewound here, so this reader goes
    // back to the start itself. It takes the bytes into the existing value and keeps that value's
    // kind, a string, although a byte array was written.
    ASSERT_TRUE(KqVariantReadFile(whole, stream));
    EXPECT_EQ(whole.Kind(), KQVARIANT_STRING);
    std::string text;
    EXPECT_TRUE(whole.toString(text));
    EXPECT_EQ(text, "abcdef");

    ASSERT_EQ(std::fseek(stream, 2, SEEK_SET), 0);
    KqVariant part = KqVariantFromString("x");
    // Reads from the current position: three bytes from offset 2 of "abcdef" are "cde".
    ASSERT_TRUE(KqVariantReadFileBytes(part, stream, 3));
    EXPECT_TRUE(part.toString(text));
    EXPECT_EQ(text, "cde");
    // The position is now 5 and one byte is left, so a request for two fails and the value keeps
    // its old text.
    EXPECT_FALSE(KqVariantReadFileBytes(part, stream, 2));
    EXPECT_TRUE(part.toString(text));
    EXPECT_EQ(text, "cde");
    std::fclose(stream);
}

TEST(KqVariantBytes, AStreamThatCannotSeekIsReadOnlyAsFarAsItGoes)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Three bytes fit into the pipe's buffer, so this write does not wait for a reader. Closing
    // the write end afterwards makes the reader meet the end of the data and not wait for more.
    ASSERT_EQ(::write(fds[1], "abc", 3), 3);
    ::close(fds[1]);
    FILE* stream = ::fdopen(fds[0], "rb");
    ASSERT_NE(stream, nullptr);
    // A bogus length of 4 GiB - 1 must not size a buffer of that length.
    KqVariant value = KqVariantFromString("x");
    // A pipe has no size to compare the length with, so the shortage appears while reading: three
    // bytes come, then the end. The value must stay "x".
    EXPECT_FALSE(KqVariantReadFileBytes(value, stream, 0xFFFFFFFFu));
    std::string text;
    EXPECT_TRUE(value.toString(text));
    EXPECT_EQ(text, "x");
    // Closes the pipe's read end as well, since fdopen handed the descriptor to the stream.
    std::fclose(stream);
}

TEST(KqVariantBytes, BinaryValues)
{
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    const double out = 2.5;
    const int32_t count = -7;
    // The result is the number of values transferred: 1 on success and 0 when nothing is left to
    // read.
    EXPECT_EQ(WriteBinaryValue(stream, &out), 1u);
    EXPECT_EQ(WriteBinaryValue(stream, &count), 1u);
    // C requires a flush or a change of position between writing to a stream and reading from it.
    std::rewind(stream);
    double in = 0;
    int32_t countIn = 0;
    EXPECT_EQ(ReadBinaryValue(stream, &in), 1u);
    EXPECT_EQ(ReadBinaryValue(stream, &countIn), 1u);
    // The third read meets the end of the file. The check of countIn below shows that it leaves
    // the variable at -7.
    EXPECT_EQ(ReadBinaryValue(stream, &countIn), 0u);
    EXPECT_EQ(in, 2.5);
    EXPECT_EQ(countIn, -7);
    std::fclose(stream);
}

TEST(KqVariantBytes, EveryPackerWritesTheSameBytes)
{
    // Each writer packs straight into its own target; all must give the byte
    // form of KqVariantFromMap, including payloads of size 0 and unknown kinds.
    KqVariantMap nested = ScaleMap();
    KqVariantMapInsert(nested, "baEmpty", KqVariantFromByteArray("", 0));
    KqVariantMap map;
    KqVariantMapInsert(map, "mapNested", KqVariantFromMap(nested));
    KqVariantMapInsert(map, "listName", KqVariantFromList({KqVariantFromString("a"), KqVariantFromString("bc")}));
    KqVariantMapInsert(map, "arrWeight", KqVariantFromArrayOf(std::vector<float>{0.5f, -2.0f, 3.0f}));
    KqVariantMapInsert(map, "baEmpty", KqVariantFromByteArray("", 0));
    // Kind 17 stands for a kind the code does not know; its three bytes must pass through packing
    // and reading unchanged.
    KqVariantMapInsert(map, "unknown", KqVariant(17, "xyz", 3));

    // Covers five entries, no entry and one entry; the trace shows the size of the map that
    // failed.
    for (const KqVariantMap& packed : {map, KqVariantMap(), ScaleMap()}) {
        SCOPED_TRACE(packed.Size());
        // The payload of this value is the reference that the other packers are compared with.
        const KqVariant value = KqVariantFromMap(packed);
        ASSERT_TRUE(KqVariantIsSet(value));
        const std::vector<uint8_t> expected(value.Data(), value.Data() + value.Size());

        // Filled with 100 sevens, so bytes left over from the old content would show up in the
        // comparison.
        std::vector<uint8_t> vector(100, 7);
        ASSERT_TRUE(KqVariantMapToByteVector(packed, vector));
        EXPECT_EQ(vector, expected);

        uint8_t* bytes = nullptr;
        int32_t length = 0;
        ASSERT_TRUE(KqVariantMapToNewBytes(packed, bytes, length));
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + length), expected);
        delete[] bytes;

        FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        ASSERT_TRUE(KqVariantMapWriteFile(packed, stream));
        EXPECT_EQ(StreamBytes(stream), AsBytes(expected));
        std::fclose(stream);

        KqVariantMap back;
        ASSERT_TRUE(KqVariantMapFromByteVector(back, vector));
        // Equal bytes alone could all be wrong in the same way, so the packed form is also read
        // back and compared with the map.
        EXPECT_EQ(back, packed);
    }
    EXPECT_EQ(KqVariantFromMap(KqVariantMap()).Size(), 1u);
}
