// The binary FBX file: every value type round trips in the 32- and 64-bit
// record layouts, large arrays are compressed, and truncated or garbled
// files are refused with a message, leaving the tree untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "Source/Fbx/Sdk/FbxBinaryFile.h"
#include "Source/Fbx/Sdk/FbxFileVersions.h"

namespace {

using Type = FbxRecordValue::Type;

// The first record starts here: the 4-byte version lies at offset 23, and 23 + 4 = 27.
constexpr size_t kHeaderSize = 27;

FbxRecord SampleTree()
{
    FbxRecord root;
    FbxRecord& header = root.Add("FBXHeaderExtension");
    header.Add("FBXHeaderVersion").AddInt(1003);
    header.Add("Creator").AddString("tests");
    FbxRecord& objects = root.Add("Objects");
    FbxRecord& geometry = objects.Add("Geometry");
    // The id needs more than 32 bits, so a reader or writer that narrows it would break the
    // comparison.
    geometry.AddLong(1234567890123)
        .AddString(std::string("Cube") + std::string(kFbxNameClassSeparator) + "Geometry")
        .AddString("Mesh");
    std::vector<double> vertices;
    // 300 doubles take 2400 bytes, enough for the array to be stored compressed. The garbling
    // cases below rely on that and on the count of 300.
    for (int i = 0; i < 300; ++i)
        vertices.push_back(i * 0.25 - 7.0);
    geometry.Add("Vertices").AddValue(FbxRecordValue::Reals(Type::DoubleArray, vertices));
    geometry.Add("PolygonVertexIndex").AddValue(FbxRecordValue::Integers(Type::Int32Array, {0, 1, -3, 2, 3, 4, -6}));
    geometry.Add("Small").AddValue(FbxRecordValue::Reals(Type::FloatArray, {0.5, -1.25}));
    geometry.Add("Wide").AddValue(FbxRecordValue::Integers(Type::Int64Array, {std::numeric_limits<int64_t>::min(), 7}));
    geometry.Add("Flags").AddValue(FbxRecordValue::Integers(Type::BoolArray, {1, 0, 1}));
    // An array without elements must still come back as an array value of its type.
    geometry.Add("Empty").AddValue(FbxRecordValue::Integers(Type::Int32Array, {}));
    FbxRecord& scalars = objects.Add("Scalars");
    // One scalar of each remaining type. The raw text is built with an explicit length of 6,
    // because it starts with a zero byte that would otherwise end the string at once.
    scalars.AddValue(FbxRecordValue::Integer(Type::Int16, -12))
        .AddValue(FbxRecordValue::Integer(Type::Bool, 1))
        .AddValue(FbxRecordValue::Integer(Type::Int32, -2000000000))
        .AddValue(FbxRecordValue::Real(Type::Float, 1.5))
        .AddValue(FbxRecordValue::Real(Type::Double, -1e-300))
        .AddValue(FbxRecordValue::Text(std::string("\x00\xff raw", 6), Type::Raw));
    objects.Add("NoValues");
    root.Add("Connections").Add("C").AddString("OO").AddLong(1234567890123).AddLong(0);
    return root;
}

// Writes the tree in the layout of the given version and fails the calling test with the writer's
// message if that is refused.
std::string Written(const FbxRecord& tree, uint32_t version)
{
    std::string bytes, error;
    EXPECT_TRUE(FbxBinaryFile::Write(tree, version, bytes, error)) << error;
    return bytes;
}

// A tree to read into: a refused read must leave it as it was.
FbxRecord Sentinel()
{
    FbxRecord root;
    root.Add("Kept").AddInt(1);
    return root;
}

// Overwrites four bytes in place, in the byte order of the host. The string must already reach to
// at + 4, since nothing is appended.
void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    std::memcpy(&bytes[at], &value, sizeof(value));
}

} // namespace

TEST(FbxBinaryFileTest, EveryTypeRoundTripsInEachRecordLayout)
{
    const FbxRecord tree = SampleTree();
    // The first three versions use the 32-bit record layout and the last one the 64-bit layout.
    for (uint32_t version : {kFbxFileVersion7200, kFbxFileVersion7300, kFbxFileVersion7400, kFbxFileVersion7500}) {
        SCOPED_TRACE(version);
        const std::string bytes = Written(tree, version);
        ASSERT_TRUE(FbxBinaryFile::IsBinary(bytes));
        FbxRecord read;
        uint32_t readVersion = 0;
        std::string error;
        ASSERT_TRUE(FbxBinaryFile::Read(bytes, read, readVersion, error)) << error;
        EXPECT_EQ(readVersion, version);
        EXPECT_TRUE(read == tree);
    }
    // The 7.5 layout has 64-bit offsets, counts and lengths.
    EXPECT_GT(Written(tree, kFbxFileVersion7500).size(), Written(tree, kFbxFileVersion7400).size());
}

TEST(FbxBinaryFileTest, LargeArraysAreCompressedSmallOnesNot)
{
    FbxRecord tree;
    // A thousand equal doubles take 8000 bytes plain, so a file below 1000 bytes can only come
    // from compression.
    tree.Add("Big").AddValue(FbxRecordValue::Reals(Type::DoubleArray, std::vector<double>(1000, 1.0)));
    tree.Add("Tiny").AddValue(FbxRecordValue::Reals(Type::DoubleArray, {1.0, 2.0}));
    const std::string bytes = Written(tree, kFbxFileVersion7400);
    EXPECT_LT(bytes.size(), size_t(1000));
    // The tiny array's 16 bytes stand plain after count, encoding 0 and length.
    const double tiny[2] = {1.0, 2.0};
    // Three 4-byte fields: the count 2 at offset 0, the encoding at offset 4, left at zero by the
    // fill, and the length 2 * 8 = 16 at offset 8.
    std::string plain(12, '\0');
    PutU32(plain, 0, 2);
    PutU32(plain, 8, 16);
    plain.append(reinterpret_cast<const char*>(tiny), sizeof(tiny));
    EXPECT_NE(bytes.find(plain), std::string::npos);
}

TEST(FbxBinaryFileTest, ExportVersionNamesMapToFileVersions)
{
    EXPECT_EQ(FbxFileVersionOfName("FBX201600"), 7500u);
    EXPECT_EQ(FbxFileVersionOfName("FBX201400"), 7400u);
    EXPECT_EQ(FbxFileVersionOfName("FBX201300"), 7300u);
    EXPECT_EQ(FbxFileVersionOfName("FBX201200"), 7200u);
    // Names without a supported version, and a null name, give 0, which callers can tell from a
    // real version.
    EXPECT_EQ(FbxFileVersionOfName("FBX201100"), 0u);
    EXPECT_EQ(FbxFileVersionOfName(nullptr), 0u);
}

TEST(FbxBinaryFileTest, UnwritableTreesAreRefused)
{
    FbxRecord longName;
    // The length of a name is stored in a single byte, so 255 is the longest that fits and 256 is
    // one too many.
    longName.Add(std::string(256, 'n'));
    // The old content shows at the end that neither refused write touched the output.
    std::string bytes = "old", error;
    EXPECT_FALSE(FbxBinaryFile::Write(longName, kFbxFileVersion7400, bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FbxBinaryFile::Write(SampleTree(), 6100, bytes, error));
    EXPECT_EQ(bytes, "old");
}

TEST(FbxBinaryFileTest, EveryTruncationIsRefusedAndLeavesTheTree)
{
    for (uint32_t version : {kFbxFileVersion7400, kFbxFileVersion7500}) {
        const std::string bytes = Written(SampleTree(), version);
        // Every cut before the end of the closing null record; the footer may be missing.
        const size_t recordsEnd = bytes.find(std::string_view("\xfa\xbc\xab\x09", 4));
        // The last cut lacks just one byte of the closing null record, so even a file with all its
        // data is refused without that end mark.
        for (size_t length = 0; length < recordsEnd; ++length) {
            FbxRecord read = Sentinel();
            uint32_t readVersion = 1;
            std::string error;
            const bool ok = FbxBinaryFile::Read(std::string_view(bytes).substr(0, length), read, readVersion, error);
            ASSERT_FALSE(ok) << "cut at " << length;
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(read == Sentinel());
            EXPECT_EQ(readVersion, 1u);
        }
    }
}

TEST(FbxBinaryFileTest, GarbledFilesAreRefusedWithAMessage)
{
    const std::string good = Written(SampleTree(), kFbxFileVersion7400);
    // In this version a record starts with three 4-byte fields: its end offset at +0, the number
    // of values at +4 and the byte length of the value list at +8.
    const size_t firstRecord = kHeaderSize;
    // The Vertices array: its count, encoding and stored length follow 'd'.
    const std::string verticesName = "\x08Vertices";
    // Skips the length byte, the name and the type letter, so the result points at the element
    // count. From there the encoding lies at +4, the stored length at +8 and the data at +12,
    // while the type letter lies at -1.
    const size_t vertices = good.find(verticesName) + verticesName.size() + 1;
    struct Case {
        const char* what;
        std::function<void(std::string&)> garble;
    };
    // Each entry damages one aspect of a valid file. A count of 299 instead of 300 needs 2392
    // bytes while the data unpacks to 2400, so the sizes must match exactly. The damaged
    // compressed byte is the third one of the data, at 12 + 2.
    const std::vector<Case> cases = {
        {"unknown version", [](std::string& b) { PutU32(b, 23, 6100); }},
        {"no magic", [](std::string& b) { b[0] = 'k'; }},
        {"end offset past the file", [&](std::string& b) { PutU32(b, firstRecord, uint32_t(b.size() + 1)); }},
        {"end offset before the record", [&](std::string& b) { PutU32(b, firstRecord, 3); }},
        {"end offset inside the record's header with huge counts",
         [&](std::string& b) {
             // The record claims to end 5 bytes after its start, although its three fields alone
             // take 12. An unsigned subtraction of the position from that end would wrap to a huge
             // number, against which the huge counts below would seem to fit.
             PutU32(b, firstRecord, uint32_t(firstRecord + 5));
             PutU32(b, firstRecord + 4, 0x7fffffff);
             PutU32(b, firstRecord + 8, 0xffffffff);
         }},
        {"more values than bytes", [&](std::string& b) { PutU32(b, firstRecord + 4, 1000000); }},
        {"value list past the record", [&](std::string& b) { PutU32(b, firstRecord + 8, 0x7fffffff); }},
        {"array count too large", [&](std::string& b) { PutU32(b, vertices, 0x7fffffff); }},
        {"array count off by one", [&](std::string& b) { PutU32(b, vertices, 299); }},
        {"unknown array encoding", [&](std::string& b) { PutU32(b, vertices + 4, 2); }},
        {"damaged compressed data", [&](std::string& b) { b[vertices + 14] ^= 0x5a; }},
        {"stored length past the record", [&](std::string& b) { PutU32(b, vertices + 8, 0x7ffffff0); }},
        {"unknown value type", [&](std::string& b) { b[vertices - 1] = 'Q'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy, so damage does not add up.
        std::string bytes = good;
        c.garble(bytes);
        FbxRecord read = Sentinel();
        uint32_t version = 1;
        std::string error;
        EXPECT_FALSE(FbxBinaryFile::Read(bytes, read, version, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(read == Sentinel());
    }
}

TEST(FbxBinaryFileTest, NonFiniteNumbersAreRefused)
{
    // The writer accepts these values, which Written checks, so it is the reader that has to
    // refuse them, both as a scalar and inside an array.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        FbxRecord scalar;
        scalar.Add("X").AddDouble(bad);
        FbxRecord array;
        // The bad number comes second, so checking only the first element would not be enough.
        array.Add("X").AddValue(FbxRecordValue::Reals(Type::FloatArray, {0.0, bad}));
        for (const FbxRecord* tree : {&scalar, &array}) {
            FbxRecord read;
            uint32_t version = 0;
            std::string error;
            EXPECT_FALSE(FbxBinaryFile::Read(Written(*tree, kFbxFileVersion7400), read, version, error));
        }
    }
}

TEST(FbxBinaryFileTest, DeepNestingIsRefused)
{
    FbxRecord root;
    FbxRecord* at = &root;
    // Add returns the new child, so the pointer moves down one level each time and the tree
    // becomes a single chain of 200 records.
    for (int i = 0; i < 200; ++i)
        at = &at->Add("N");
    std::string bytes, error;
    // The limit on nesting holds for writing too, so no file is produced that is nested this
    // deeply.
    EXPECT_FALSE(FbxBinaryFile::Write(root, kFbxFileVersion7400, bytes, error));
}
