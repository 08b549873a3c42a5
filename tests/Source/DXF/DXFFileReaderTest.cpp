// Reading the group-code pairs of a DXF file: line endings, sections,
// tables, blocks and the entity records, and files that end or go wrong
// anywhere.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Source/DXF/DXFFileReader.h"

using namespace Quilvane;

namespace {

// Pairs as "code\nvalue" lines joined by the given line ending.
QByteArray Pairs(const QList<QByteArray>& lines, const QByteArray& ending = "\n")
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + ending;
    return bytes;
}

class DXFFileReaderTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes, const QString& name = "f.dxf")
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

QString Describe(const DXFEntityHeader& header, const DXFEntityData& data)
{
    QString text = QString("kind %1 layer '%2' colour %3").arg(header.kind).arg(header.layerName).arg(header.colour);
    if (auto* line = std::get_if<DXFLineData>(&data))
        text += QString(" line #%1 (%2,%3)-(%4,%5)")
                    .arg(line->layerNumber)
                    .arg(line->start.x)
                    .arg(line->start.y)
                    .arg(line->end.x)
                    .arg(line->end.y);
    if (auto* point = std::get_if<DXFPointData>(&data))
        text += QString(" point #%1 (%2,%3) %4")
                    .arg(point->layerNumber)
                    .arg(point->position.x)
                    .arg(point->position.y)
                    .arg(point->angle);
    if (auto* polyline = std::get_if<DXFPolylineData>(&data)) {
        text += QString(" polyline #%1 flags %2 tag %3:")
                    .arg(polyline->layerNumber)
                    .arg(polyline->flags)
                    .arg(polyline->tag);
        for (const DXFVertexData& vertex : polyline->vertices)
            text += QString(" (%1,%2)").arg(vertex.x).arg(vertex.y);
    }
    if (auto* textData = std::get_if<DXFTextData>(&data))
        text += QString(" text '%1' style '%2' at (%3,%4) justification %5")
                    .arg(textData->text)
                    .arg(textData->styleName)
                    .arg(textData->insertion.x)
                    .arg(textData->insertion.y)
                    .arg(textData->justification);
    if (auto* insert = std::get_if<DXFInsertData>(&data))
        text += QString(" insert '%1' at (%2,%3) scale %4")
                    .arg(insert->blockName)
                    .arg(insert->insertion.x)
                    .arg(insert->insertion.y)
                    .arg(insert->scaleX);
    return text;
}

// Everything the reader delivers, walked as the drawing store walks it.
QStringList ReadAll(const QString& path)
{
    QStringList out;
    DXFFileReader* reader = DXFFileReader::Open(path);
    if (!reader)
        return {"cannot open"};
    DXFEntityHeader header;
    DXFEntityData data;
    for (int section = DXFFileReader::NextSection(reader); section != 0; section = DXFFileReader::NextSection(reader)) {
        out << QString("section %1").arg(section);
        if (section == kDXFSectionTables) {
            while (reader->GetSection() == kDXFSectionTables) {
                const int table = DXFFileReader::NextTable(reader);
                if (!table)
                    break;
                out << QString("table %1").arg(table);
                DXFTableEntry entry;
                while (reader->GetTable() == table && DXFFileReader::ReadTableEntry(reader, entry) == table)
                    out << QString("entry '%1'").arg(entry.name);
            }
        } else if (section == kDXFSectionBlocks) {
            DXFBlockRecord block;
            while (reader->GetSection() == kDXFSectionBlocks && DXFFileReader::NextBlock(reader, block)) {
                out << QString("block '%1' in %2").arg(block.name).arg(reader->IsInBlock());
                while (DXFFileReader::ReadEntity(reader, header, data))
                    out << Describe(header, data);
            }
        } else if (section == kDXFSectionEntities) {
            while (DXFFileReader::ReadEntity(reader, header, data))
                out << Describe(header, data);
        }
    }
    EXPECT_TRUE(DXFFileReader::Close(reader));
    return out;
}

const QList<QByteArray> kDrawing = {
    "  0", "SECTION",    "  2", "HEADER",     "  9", "$ACADVER",   "  1", "AC1009",
    "  0", "ENDSEC",     "  0", "SECTION",    "  2", "TABLES",     "  0", "TABLE",
    "  2", "LTYPE",      "  0", "LTYPE",      "  2", "CONTINUOUS", " 70", "0",
    "  0", "ENDTAB",     "  0", "TABLE",      "  2", "LAYER",      "  0", "LAYER",
    "  2", "1",          "  6", "CONTINUOUS", "  0", "LAYER",      "  2", "CUT",
    "  6", "CONTINUOUS", "  0", "ENDTAB",     "  0", "ENDSEC",     "  0", "SECTION",
    "  2", "BLOCKS",     "  0", "BLOCK",      "  8", "0",          "  2", "EMPTY",
    " 70", "0",          "  0", "ENDBLK",     "  8", "0",          "  0", "BLOCK",
    "  8", "0",          "  2", "FRONT",      "  3", "FRONT-M",    " 70", "64",
    " 10", "0.0",        " 20", "0.0",        "  0", "POLYLINE",   "  8", "1",
    " 66", "1",          " 70", "1",          "250", "2",          "  0", "VERTEX",
    "  8", "14",         " 10", "0.0",        " 20", "0.0",        "  0", "VERTEX",
    "  8", "14",         " 10", "10.5",       " 20", "0.0",        "  0", "VERTEX",
    "  8", "14",         " 10", "10.5",       " 20", "20.25",      "  0", "SEQEND",
    "  0", "POINT",      "  8", "4",          " 10", "5",          " 20", "0",
    " 50", "90",         "  0", "LINE",       "  8", "7",          " 10", "1",
    " 20", "2",          " 11", "3",          " 21", "4",          "  0", "ENDBLK",
    "  8", "0",          "  0", "ENDSEC",     "  0", "SECTION",    "  2", "ENTITIES",
    "  0", "INSERT",     "  8", "1",          "  2", "FRONT-M",    " 10", "7",
    " 20", "8",          "  0", "LINE",       "  8", "CUT",        " 62", "3",
    " 10", "0",          " 20", "0",          " 11", "1",          " 21", "1",
    "  0", "LWPOLYLINE", "  5", "2A",         "  8", "9",          " 90", "4",
    " 70", "1",          " 10", "0",          " 20", "0",          " 42", "0.5",
    " 10", "1",          " 20", "0",          " 10", "1",          " 20", "1",
    " 10", "0",          " 20", "1",          "  0", "SPLINE",     "  5", "2B",
    " 10", "0",          " 20", "0",          " 10", "2",          " 20", "3",
    " 11", "9",          " 21", "9",          "  0", "TEXT",       "  8", "1",
    " 10", "1",          " 20", "2",          " 40", "2.5",        "  1", "PIECE NAME: FRONT",
    "  7", "STANDARD",   " 72", "1",          " 73", "2",          "  0", "POLYLINE",
    "  8", "1",          " 70", "0",          "  0", "SEQEND",     "  0", "ENDSEC",
    "  0", "EOF",
};

TEST_F(DXFFileReaderTest, EveryLineEndingReadsTheSameRecords)
{
    const QStringList lf = ReadAll(Write(Pairs(kDrawing, "\n"), "lf.dxf"));
    EXPECT_EQ(ReadAll(Write(Pairs(kDrawing, "\r\n"), "crlf.dxf")), lf);
    EXPECT_EQ(ReadAll(Write(Pairs(kDrawing, "\r"), "cr.dxf")), lf);

    const QStringList expected = {
        "section 1",
        "section 4",
        "table 16",
        "entry 'CONTINUOUS'",
        "table 8",
        "entry '1'",
        "entry 'CUT'",
        "section 8",
        "block 'EMPTY' in 0",
        // The later of codes 2 and 3 names the block.
        "block 'FRONT-M' in 1",
        // The vertices' layer gives the number, whatever the polyline's own
        // layer says.
        "kind 19 layer '1' colour 256 polyline #14 flags 1 tag 2: (0,0) (10.5,0) (10.5,20.25)",
        "kind 2 layer '4' colour 256 point #4 (5,0) 90",
        "kind 1 layer '7' colour 256 line #7 (1,2)-(3,4)",
        "section 16",
        "kind 14 layer '1' colour 256 insert 'FRONT-M' at (7,8) scale 1",
        "kind 1 layer 'CUT' colour 3 line #0 (0,0)-(1,1)",
        // Open, layer 0, no bulges: only the points are kept.
        "kind 19 layer '' colour 256 polyline #0 flags 0 tag 0: (0,0) (1,0) (1,1) (0,1)",
        // Through the control points only.
        "kind 19 layer '' colour 256 polyline #0 flags 0 tag 0: (0,0) (2,3)",
        "kind 7 layer '1' colour 256 text 'PIECE NAME: FRONT' style 'STANDARD' at (1,2) justification 513",
        "kind 19 layer '1' colour 256 polyline #0 flags 0 tag 0:",
    };
    EXPECT_EQ(lf, expected);
}

TEST_F(DXFFileReaderTest, LinesEndAtLfCrOrCrLfAndLfCrIsTwoEndings)
{
    DXFFileReader* reader = DXFFileReader::Open(Write("a\r\nb\rc\n\rd"));
    ASSERT_NE(reader, nullptr);
    QByteArray line;
    QList<QByteArray> lines;
    while (DXFFileReader::ReadLine(reader, line))
        lines << line;
    EXPECT_EQ(lines, (QList<QByteArray>{"a", "b", "c", "", "d"}));
    EXPECT_TRUE(reader->IsAtEnd());
    DXFFileReader::Close(reader);
}

TEST_F(DXFFileReaderTest, OnlyDigitsAndSpacesMakeACodeLine)
{
    struct Case {
        QByteArray codeLine;
        bool accepted;
        int code;
    };
    const Case cases[] = {
        {"  0", true, 0}, {"999", true, 999}, {" 10 ", true, 10}, {"", false, 0},
        {"-1", false, 0}, {"\t8", false, 0},  {"1O", false, 0},   {QByteArray(64, '1'), false, 0},
    };
    for (const Case& c : cases) {
        DXFFileReader* reader = DXFFileReader::Open(Write(c.codeLine + "\n value \n"));
        ASSERT_NE(reader, nullptr);
        int code = -7;
        QByteArray value = "untouched";
        EXPECT_EQ(DXFFileReader::ReadPair(reader, code, value), c.accepted) << c.codeLine.constData();
        if (c.accepted) {
            EXPECT_EQ(code, c.code);
            // The value line stands as it is, spaces included.
            EXPECT_EQ(value, " value ");
        } else {
            EXPECT_EQ(code, -7);
            EXPECT_EQ(value, "untouched");
        }
        DXFFileReader::Close(reader);
    }
}

TEST_F(DXFFileReaderTest, ASectionNameWithATrailingSpaceIsAnotherSection)
{
    const QStringList read =
        ReadAll(Write(Pairs({"0", "SECTION", "2", "ENTITIES ", "0", "LINE",  "8", "1", "0", "ENDSEC",
                             "0", "SECTION", "2", "ENTITIES",  "0", "POINT", "8", "2", "0", "ENDSEC"})));
    EXPECT_EQ(read, (QStringList{"section 64", "section 16", "kind 2 layer '2' colour 256 point #2 (0,0) 0"}));
}

TEST_F(DXFFileReaderTest, FindPairRewindsToTheMarkWhenNothingMatches)
{
    DXFFileReader* reader = DXFFileReader::Open(Write(Pairs({"0", "SECTION", "2", "BLOCKS", "0", "ENDSEC"})));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(DXFFileReader::FindPair(reader, 2, "BLOCKS"));
    const qint64 after = reader->GetPosition();
    EXPECT_FALSE(DXFFileReader::FindPair(reader, 0, "EOF"));
    EXPECT_EQ(reader->GetPosition(), after);
    int code = 0;
    QByteArray value;
    ASSERT_TRUE(DXFFileReader::ReadPair(reader, code, value));
    EXPECT_EQ(value, "ENDSEC");
    DXFFileReader::Close(reader);
}

// Every prefix of the drawing reads without hanging, crashing or repeating a
// pair: what is read is never more than the whole file gives, and a file cut
// within a vertex run keeps only the vertices it holds.
TEST_F(DXFFileReaderTest, AFileEndingAnywhereStopsTheReading)
{
    const QByteArray whole = Pairs(kDrawing, "\r\n");
    const QStringList full = ReadAll(Write(whole, "whole.dxf"));
    for (int length = 0; length < whole.size(); ++length) {
        const QStringList read = ReadAll(Write(whole.left(length), "part.dxf"));
        ASSERT_LE(read.size(), full.size()) << length;
        for (const QString& record : read) {
            if (record.contains("polyline #14")) {
                EXPECT_LE(record.count('('), 3) << length;
            }
        }
    }
}

TEST_F(DXFFileReaderTest, ACodeLineWithLettersEndsTheObjectBeingRead)
{
    const QStringList read =
        ReadAll(Write(Pairs({"0", "SECTION", "2", "ENTITIES", "0", "LINE",  "8", "1", "1x", "5",     "0", "ENDSEC",
                             "0", "SECTION", "2", "ENTITIES", "0", "POINT", "8", "3", "0",  "ENDSEC"})));
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[1], "kind 1 layer '1' colour 256 line #1 (0,0)-(0,0)");
    // The next section is found again.
    EXPECT_EQ(read[3], "kind 2 layer '3' colour 256 point #3 (0,0) 0");
}

TEST_F(DXFFileReaderTest, LongValuesAreCutAtTheirFieldWidth)
{
    const QByteArray longName(3000, 'N');
    DXFFileReader* reader = DXFFileReader::Open(
        Write(Pairs({"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "8", longName, "1", longName, "0", "ENDSEC"})));
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(DXFFileReader::NextSection(reader), kDXFSectionEntities);
    DXFEntityHeader header;
    DXFEntityData data;
    ASSERT_TRUE(DXFFileReader::ReadEntity(reader, header, data));
    EXPECT_EQ(std::strlen(header.layerName), kDXFNameSize - 1);
    EXPECT_EQ(std::strlen(std::get<DXFTextData>(data).text), kDXFTextSize - 1);
    EXPECT_EQ(reader->GetSection(), kDXFSectionNone);
    DXFFileReader::Close(reader);
}

TEST_F(DXFFileReaderTest, TwoFilesReadAtOnceKeepTheirOwnPairs)
{
    DXFFileReader* first = DXFFileReader::Open(Write(Pairs({"1", "one", "2", "two"}), "a.dxf"));
    DXFFileReader* second = DXFFileReader::Open(Write(Pairs({"7", "seven", "8", "eight"}), "b.dxf"));
    ASSERT_TRUE(first && second);
    int code = 0;
    QByteArray value;
    QList<QByteArray> read;
    for (DXFFileReader* reader : {first, second, first, second}) {
        ASSERT_TRUE(DXFFileReader::ReadPair(reader, code, value));
        read << QByteArray::number(code) + value;
    }
    EXPECT_EQ(read, (QList<QByteArray>{"1one", "7seven", "2two", "8eight"}));
    EXPECT_FALSE(DXFFileReader::ReadPair(first, code, value));
    DXFFileReader::Close(first);
    DXFFileReader::Close(second);
}

TEST_F(DXFFileReaderTest, ANullOrUnopenedContextAnswersNothing)
{
    EXPECT_EQ(DXFFileReader::Open(folder.filePath("absent.dxf")), nullptr);
    int code = 0;
    QByteArray value;
    DXFTableEntry entry;
    DXFBlockRecord block;
    DXFEntityHeader header;
    DXFEntityData data;
    EXPECT_FALSE(DXFFileReader::ReadPair(nullptr, code, value));
    EXPECT_FALSE(DXFFileReader::FindPair(nullptr, 0, "SECTION"));
    EXPECT_EQ(DXFFileReader::NextSection(nullptr), 0);
    EXPECT_EQ(DXFFileReader::ReadTableEntry(nullptr, entry), 0);
    EXPECT_FALSE(DXFFileReader::NextBlock(nullptr, block));
    EXPECT_FALSE(DXFFileReader::ReadEntity(nullptr, header, data));
    EXPECT_FALSE(DXFFileReader::Close(nullptr));
    // A context opened for reading writes nothing.
    DXFFileReader* reader = DXFFileReader::Open(Write("0\nEOF\n"));
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(DXFFileReader::WritePairInt(reader, 70, 1));
    // Outside the sections no entity is read.
    EXPECT_FALSE(DXFFileReader::ReadEntity(reader, header, data));
    DXFFileReader::Close(reader);
}

} // namespace
