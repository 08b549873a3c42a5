// The ASCII FBX file: the record tree round trips (numbers without their
// width), object names turn into "Class::Name" and back, the version comes
// from the header, and broken text is refused, leaving the tree untouched.
#include <gtest/gtest.h>

#include <limits>

#include "Source/Fbx/Sdk/FbxAsciiFile.h"
#include "Source/Fbx/Sdk/FbxFileVersions.h"

namespace {

using Type = FbxRecordValue::Type;

// In memory the name comes first and the class second, with the separator between them. The text
// form turns this round to "Model::Cube".
const std::string kCubeName = std::string("Cube") + std::string(kFbxNameClassSeparator) + "Model";

// Of the types the ASCII form reads back, so that a round trip is exact.
FbxRecord AsciiTree()
{
    FbxRecord root;
    FbxRecord& header = root.Add("FBXHeaderExtension");
    header.Add("FBXVersion").AddLong(7400);
    // The quotes, comma, semicolon and braces all have a meaning in the text format, so they must
    // survive inside a quoted string.
    header.Add("Creator").AddString("say \"hi\", then; {go}");
    FbxRecord& objects = root.Add("Objects");
    FbxRecord& model = objects.Add("Model");
    model.AddLong(42).AddString(kCubeName).AddString("Mesh");
    std::vector<double> vertices;
    for (int i = 0; i < 40; ++i)
        vertices.push_back(i * 0.1 - 1.0);
    // A tiny value that is lost if numbers are written with a fixed number of decimals. With the
    // 2.0 below, the array has 40 + 2 = 42 elements.
    vertices.push_back(1e-300);
    vertices.push_back(2.0);
    model.Add("Vertices").AddValue(FbxRecordValue::Reals(Type::DoubleArray, vertices));
    // The smallest 64-bit integer has no positive counterpart, so it can't be read as plain digits
    // and negated afterwards.
    model.Add("PolygonVertexIndex")
        .AddValue(FbxRecordValue::Integers(Type::Int64Array, {0, 1, -3, std::numeric_limits<int64_t>::min()}));
    model.Add("Empty").AddValue(FbxRecordValue::Integers(Type::Int64Array, {}));
    // 3.0 is a whole number stored as a real, so the text must keep it apart from a long such as
    // -5. The empty string must still count as a value.
    model.Add("Scalars").AddLong(-5).AddDouble(3.0).AddDouble(-0.125).AddString("");
    objects.Add("NoValues");
    root.Add("Connections").Add("C").AddString("OO").AddLong(42).AddLong(0);
    return root;
}

// Writes the tree and fails the calling test with the writer's message if that is refused.
std::string Written(const FbxRecord& tree, uint32_t version = kFbxFileVersion7400)
{
    std::string text, error;
    EXPECT_TRUE(FbxAsciiFile::Write(tree, version, text, error)) << error;
    return text;
}

// A recognizable tree to read into. If a refused read changed anything, the comparison with a
// fresh copy would show it.
FbxRecord Sentinel()
{
    FbxRecord root;
    root.Add("Kept").AddLong(1);
    return root;
}

bool Reads(std::string_view text, FbxRecord& read, uint32_t& version, std::string& error)
{
    return FbxAsciiFile::Read(text, read, version, error);
}

} // namespace

TEST(FbxAsciiFileTest, TreeRoundTripsWithObjectNamesInAsciiForm)
{
    const FbxRecord tree = AsciiTree();
    const std::string text = Written(tree);
    EXPECT_EQ(text.rfind("; FBX 7.4.0 project file\n", 0), 0u);
    // The text is checked directly as well, because a round trip alone would also pass if writer
    // and reader shared the same wrong form.
    EXPECT_NE(text.find("\"Model::Cube\""), std::string::npos);
    EXPECT_NE(text.find("&quot;hi&quot;"), std::string::npos);
    // The number after the asterisk is the element count, here the 42 vertices.
    EXPECT_NE(text.find("Vertices: *42 {"), std::string::npos);
    ASSERT_TRUE(FbxAsciiFile::IsAscii(text));
    FbxRecord read;
    uint32_t version = 0;
    std::string error;
    ASSERT_TRUE(Reads(text, read, version, error)) << error;
    EXPECT_EQ(version, 7400u);
    EXPECT_TRUE(read == tree);
}

TEST(FbxAsciiFileTest, BinaryTypesReadBackAsTheirValues)
{
    FbxRecord tree;
    FbxRecord& r = tree.Add("R");
    // One value of each kind whose width or type the text does not keep. The checks below
    // therefore compare values, and types only where reals are concerned.
    r.AddValue(FbxRecordValue::Integer(Type::Int16, -3))
        .AddValue(FbxRecordValue::Integer(Type::Bool, 1))
        .AddValue(FbxRecordValue::Real(Type::Float, 0.5))
        .AddValue(FbxRecordValue::Real(Type::Double, 2.0))
        .AddValue(FbxRecordValue::Reals(Type::FloatArray, {1.0, 0.25}))
        .AddValue(FbxRecordValue::Integers(Type::Int32Array, {4, -5}))
        .AddValue(FbxRecordValue::Text("ab", Type::Raw));
    FbxRecord read;
    uint32_t version = 0;
    std::string error;
    ASSERT_TRUE(Reads(Written(tree, kFbxFileVersion7500), read, version, error)) << error;
    EXPECT_EQ(version, 7500u);
    ASSERT_EQ(read.children.size(), 1u);
    const std::vector<FbxRecordValue>& v = read.children[0].values;
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[0].AsInt(), -3);
    EXPECT_EQ(v[1].AsInt(), 1);
    // The float went in as Type::Float. The text has one form for reals, so it comes back as a
    // double.
    EXPECT_EQ(v[2].GetType(), Type::Double);
    EXPECT_EQ(v[2].AsDouble(), 0.5);
    // 2.0 must not turn into an integer on the way through the text.
    EXPECT_EQ(v[3].GetType(), Type::Double);
    EXPECT_EQ(v[4].AsDoubles(), (std::vector<double>{1.0, 0.25}));
    EXPECT_EQ(v[5].AsInts(), (std::vector<int64_t>{4, -5}));
    EXPECT_EQ(v[6].AsText(), "YWI="); // raw bytes as base64
}

TEST(FbxAsciiFileTest, ReadsFilesOfOtherWriters)
{
    // CRLF lines, a byte order mark, comments, bare words, arrays over lines.
    const std::string text = "\xEF\xBB\xBF; FBX 7.3.0 project file\r\n"
                             "; a comment\r\n"
                             "Objects:  {\r\n"
                             "\tModel: 7, \"Model::Arm\", \"LimbNode\" {\r\n"
                             "\t\tShading: Y\r\n"
                             "\t\tIdx: *3 {\r\n\t\t\ta: 1,\r\n\t\t\t2,-3\r\n\t\t} \r\n"
                             "\t\tLong: 1,\r\n\t\t\t2.5\r\n"
                             "\t}\r\n"
                             "}\r\n";
    FbxRecord read;
    uint32_t version = 0;
    std::string error;
    ASSERT_TRUE(Reads(text, read, version, error)) << error;
    EXPECT_EQ(version, 7300u);
    // Find may return null, so the inner lookup is made only when "Objects" was found.
    const FbxRecord* model = read.Find("Objects") ? read.Find("Objects")->Find("Model") : nullptr;
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->values.size(), 3u);
    // The class prefix of "Model::Arm" moves behind the name again, joined by the in-memory
    // separator.
    EXPECT_EQ(model->values[1].AsText(), std::string("Arm") + std::string(kFbxNameClassSeparator) + "Model");
    ASSERT_NE(model->Find("Shading"), nullptr);
    // The bare word Y has no quotes in the text and is read as a string.
    EXPECT_EQ(model->Find("Shading")->values[0].AsText(), "Y");
    // The array breaks after the comma behind 1, and its elements still form one list whose length
    // matches the *3.
    EXPECT_EQ(model->Find("Idx")->values[0].AsInts(), (std::vector<int64_t>{1, 2, -3}));
    // A comma at the end of a line carries the value list on to the next line, so 1 and 2.5 belong
    // to the same record.
    EXPECT_EQ(model->Find("Long")->values.size(), 2u);
}

TEST(FbxAsciiFileTest, BrokenTextIsRefusedAndLeavesTheTree)
{
    const std::string head = "; FBX 7.4.0 project file\n";
    // Apart from the first two cases, each text starts with a valid version line, so the refusal
    // comes from what follows. The third case has a supported version in that line and an
    // unsupported one in the header record.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no version", "Objects: {\n}\n"},
        {"unsupported version", "; FBX 6.1.0 project file\nObjects: {\n}\n"},
        {"header version unsupported", head + "FBXHeaderExtension: {\nFBXVersion: 9100\n}\n"},
        {"array count too small", head + "V: *2 {\na: 1,2,3\n}\n"},
        {"array count too large", head + "V: *99999999999 {\na: 1\n}\n"},
        {"array without a:", head + "V: *1 {\n1\n}\n"},
        {"unclosed quote", head + "V: \"abc\n"},
        {"unclosed record", head + "V: {\nW: 1\n"},
        {"stray brace", head + "}\n"},
        {"not a number", head + "V: 1.2.3\n"},
        {"not finite", head + "V: *2 {\na: 1,nan\n}\n"},
        {"infinite", head + "V: 1e999\n"},
        {"no name", head + ": 1\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        FbxRecord read = Sentinel();
        // The version starts at 1, a value no case contains, so that a refused read which still
        // stored a version is noticed.
        uint32_t version = 1;
        std::string error;
        EXPECT_FALSE(Reads(text, read, version, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(read == Sentinel());
        EXPECT_EQ(version, 1u);
    }
}

TEST(FbxAsciiFileTest, EveryTruncationIsReadOrRefusedCleanly)
{
    const std::string text = Written(AsciiTree());
    // A shortened text may still be complete, for instance when only closing white space is cut
    // off. Success is therefore allowed, and only refused reads are checked for an error message
    // and an unchanged tree.
    for (size_t length = 0; length < text.size(); ++length) {
        FbxRecord read = Sentinel();
        uint32_t version = 1;
        std::string error;
        if (!Reads(std::string_view(text).substr(0, length), read, version, error)) {
            EXPECT_TRUE(read == Sentinel()) << length;
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(FbxAsciiFileTest, DeepNestingIsRefused)
{
    std::string text = "; FBX 7.4.0 project file\n";
    // Ten thousand records are opened and none is closed, so Read has to return false from
    // whatever depth it reaches.
    for (int i = 0; i < 10000; ++i)
        text += "N: {\n";
    FbxRecord read;
    uint32_t version = 0;
    std::string error;
    EXPECT_FALSE(Reads(text, read, version, error));
}
