/*
 * Checks how DomSourceReader turns a COLLADA source element into typed values, by writing small
 * documents to disk and reading the source back by its id. FloatSource builds the XML of a float
 * source, ReadSource wraps a source in a minimal document in the fixture's temporary folder and
 * returns the reader, and the tests compare its kind, count and arrays. They cover the matrix
 * layout, the kind that follows from the stride, accessor counts larger than the array, and input
 * that ends as Nothing.
 */
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/DomSourceReader.h"

using namespace Quilvane;

namespace {

class ColladaSourcesTest : public ::testing::Test {
protected:
    // A document holding the one source; the reader of its id "s".
    DomSourceReader ReadSource(const std::string& source)
    {
        const std::string text = "<?xml version=\"1.0\"?><COLLADA "
                                 "xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">"
                                 "<asset/><library_animations><animation id=\"a\">" +
                                 source + "</animation></library_animations></COLLADA>";
        EXPECT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("source.dae"));
        // WriteOnly truncates, so a test may call this several times on the same path: a short
        // source leaves no tail of a longer one before it.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        // Closing flushes the buffered text; without it the reader could open a file that is still
        // empty.
        file.close();
        return DomSourceReader::FromDocument(path, QStringLiteral("s"));
    }
    // Count and stride are written as given and not checked against the values, so a test can let
    // the accessor claim more than the array holds.
    static std::string FloatSource(const std::string& values, int count, int stride)
    {
        return "<source id=\"s\"><float_array id=\"s-a\">" + values +
               "</float_array><technique_common><accessor source=\"#s-a\" count=\"" + std::to_string(count) +
               "\" stride=\"" + std::to_string(stride) +
               "\"><param type=\"float\"/></accessor></technique_common></source>";
    }

    QTemporaryDir folder;
};

TEST_F(ColladaSourcesTest, MatricesAreTransposedIntoColumnOrder)
{
    // Each value equals its place in the array: value v belongs to matrix v / 16, row v % 16 / 4,
    // column v % 4.
    std::string values;
    for (int i = 0; i < 32; ++i)
        values += std::to_string(i) + " ";
    const DomSourceReader reader = ReadSource(FloatSource(values, 2, 16));
    ASSERT_EQ(reader.enKind, DomSourceReader::Matrices);
    EXPECT_EQ(reader.iCount, 2);
    ASSERT_EQ(reader.arrMatrix.size(), 2u);
    // Value 3 of an element (row 0, column 3) goes to position 12.
    EXPECT_FLOAT_EQ(reader.arrMatrix[0][12], 3.0f);
    // Value 4 is row 1, column 0, so it lands at 0 * 4 + 1 = 1.
    EXPECT_FLOAT_EQ(reader.arrMatrix[0][1], 4.0f);
    // 19 = 16 + 3 is the same cell as value 3, one matrix further on.
    EXPECT_FLOAT_EQ(reader.arrMatrix[1][12], 19.0f);
}

TEST_F(ColladaSourcesTest, EachStrideGivesItsKind)
{
    struct Case {
        int stride;
        int32_t kind;
    };
    for (const Case& c : {Case{1, DomSourceReader::Floats}, Case{2, DomSourceReader::Vectors2},
                          Case{3, DomSourceReader::Vectors3}, Case{4, DomSourceReader::Vectors4}}) {
        SCOPED_TRACE(c.stride);
        // 12 divides by 1, 2, 3 and 4, so no value is left over at any of these strides.
        const DomSourceReader reader = ReadSource(FloatSource("1 2 3 4 5 6 7 8 9 10 11 12", 12 / c.stride, c.stride));
        EXPECT_EQ(reader.enKind, c.kind);
        EXPECT_EQ(reader.iCount, 12 / c.stride);
    }
    const DomSourceReader three = ReadSource(FloatSource("1 2 3 4 5 6", 2, 3));
    ASSERT_EQ(three.arrVec3.size(), 2u);
    EXPECT_FLOAT_EQ(three.arrVec3[1].z, 6.0f);
    // Stride 5 reads nothing but keeps the count.
    const DomSourceReader five = ReadSource(FloatSource("1 2 3 4 5", 1, 5));
    EXPECT_EQ(five.enKind, DomSourceReader::Nothing);
    EXPECT_EQ(five.iCount, 1);
}

TEST_F(ColladaSourcesTest, CountsAreBoundByTheArray)
{
    // The accessor claims 5 vectors of 3; 7 values hold 2 of them.
    const DomSourceReader floats = ReadSource(FloatSource("1 2 3 4 5 6 7", 5, 3));
    EXPECT_EQ(floats.enKind, DomSourceReader::Vectors3);
    EXPECT_EQ(floats.iCount, 2);
    EXPECT_EQ(floats.arrVec3.size(), 2u);
    const DomSourceReader names =
        ReadSource("<source id=\"s\"><Name_array id=\"n\">LINEAR LINEAR</Name_array><technique_common>"
                   "<accessor source=\"#n\" count=\"9\"><param type=\"name\"/></accessor></technique_common></source>");
    EXPECT_EQ(names.enKind, DomSourceReader::Strings);
    EXPECT_EQ(names.listName, (std::vector<QString>{"LINEAR", "LINEAR"}));
    EXPECT_EQ(names.iCount, 2);
    // A value that is no number refuses the source.
    EXPECT_EQ(ReadSource(FloatSource("1 NaN 3", 1, 3)).enKind, DomSourceReader::Nothing);
}

TEST_F(ColladaSourcesTest, OtherArraysAndMissingPartsGiveNothing)
{
    // The accessor is complete here, so it is the array's type that leads to Nothing.
    EXPECT_EQ(ReadSource("<source id=\"s\"><IDREF_array id=\"i\">a b</IDREF_array><technique_common><accessor "
                         "source=\"#i\" count=\"2\"><param type=\"IDREF\"/></accessor></technique_common></source>")
                  .enKind,
              DomSourceReader::Nothing);
    EXPECT_EQ(ReadSource("<source id=\"s\"><float_array id=\"f\">1 2</float_array></source>").enKind,
              DomSourceReader::Nothing);
    EXPECT_EQ(ReadSource("<source id=\"s\"><float_array id=\"f\">1 2</float_array><technique_common/></source>").enKind,
              DomSourceReader::Nothing);
    const DomSourceReader ints =
        ReadSource("<source id=\"s\"><int_array id=\"i\">4294967297 -2</int_array><technique_common>"
                   "<accessor source=\"#i\" count=\"2\"/></technique_common></source>");
    EXPECT_EQ(ints.enKind, DomSourceReader::Integers);
    // 4294967297 is 2^32 + 1; its low 32 bits are 1, so a value too large wraps and is not clamped
    // or refused.
    EXPECT_EQ(ints.arrInt, (std::vector<int32_t>{1, -2}));
    EXPECT_EQ(DomSourceReader(nullptr).enKind, DomSourceReader::Nothing);
}

} // namespace
