// Cutting-room drawings: one piece in the three line-ending forms, a piece in
// two sizes, a lightweight outline, a drawing of the program's own writer,
// and drawings that end early, hold letters in a code line, run past every
// field width or hold many layers.
#include <QRegularExpression>
#include <QTextStream>

#include "Source/DXF/DXFWriter.h"
#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("Dxf");

using Lines = QList<QByteArray>;

QByteArray Join(const Lines& lines, const QByteArray& ending)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + ending;
    return bytes;
}

Lines Pair(int code, const QByteArray& value)
{
    return {QByteArray::number(code).rightJustified(3, ' '), value};
}

Lines Point(int layer, double x, double y)
{
    return Lines{"  0", "POINT"} + Pair(8, QByteArray::number(layer)) + Pair(10, QByteArray::number(x, 'f', 3)) +
           Pair(20, QByteArray::number(y, 'f', 3));
}

Lines Text(const QByteArray& text, double x, double y)
{
    return Lines{"  0", "TEXT"} + Pair(8, "1") + Pair(10, QByteArray::number(x, 'f', 3)) +
           Pair(20, QByteArray::number(y, 'f', 3)) + Pair(40, "2.5") + Pair(1, text);
}

// A closed outline on layer 1 with its vertices on layer 1.
Lines Outline(const std::vector<std::pair<double, double>>& vertices)
{
    Lines lines = Lines{"  0", "POLYLINE"} + Pair(8, "1") + Pair(66, "1") + Pair(70, "1");
    for (const auto& [x, y] : vertices)
        lines += Lines{"  0", "VERTEX"} + Pair(8, "1") + Pair(10, QByteArray::number(x, 'f', 3)) +
                 Pair(20, QByteArray::number(y, 'f', 3));
    lines += Lines{"  0", "SEQEND"};
    return lines;
}

// One piece in one size: a 100 × 80 outline with a curved top, its turn
// and curve points, a notch at (50, 0), a vertical grain line and the
// piece texts.
Lines PieceBlock(const QByteArray& blockName, const QByteArray& size, double grow)
{
    const double w = 100.0 + grow;
    const double h = 80.0 + grow;
    Lines lines =
        Lines{"  0", "BLOCK"} + Pair(8, "0") + Pair(2, blockName) + Pair(70, "64") + Pair(10, "0.0") + Pair(20, "0.0");
    lines += Outline({{0, 0}, {w, 0}, {w, h}, {w * 0.75, h + 8}, {w * 0.25, h + 8}, {0, h}});
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {w, 0}, {w, h}, {0, h}})
        lines += Point(2, x, y);
    lines += Point(3, w * 0.75, h + 8) + Point(3, w * 0.25, h + 8);
    lines += Point(4, w * 0.5, 0) + Pair(50, "90.0") + Pair(39, "0.25") + Pair(30, "0.125");
    lines += Lines{"  0", "LINE"} + Pair(8, "7") + Pair(10, QByteArray::number(w * 0.5, 'f', 3)) + Pair(20, "10.0") +
             Pair(11, QByteArray::number(w * 0.5, 'f', 3)) + Pair(21, QByteArray::number(h - 10, 'f', 3));
    lines += Text("PIECE NAME: FRONT", 10, 40) + Text("SIZE: " + size, 10, 35) + Text("QUANTITY: 2", 10, 30);
    lines += Lines{"  0", "ENDBLK"} + Pair(8, "0");
    return lines;
}

Lines Section(const QByteArray& name, const Lines& body)
{
    return Lines{"  0", "SECTION"} + Pair(2, name) + body + Lines{"  0", "ENDSEC"};
}

Lines Insert(const QByteArray& blockName)
{
    return Lines{"  0", "INSERT"} + Pair(8, "1") + Pair(2, blockName) + Pair(10, "0.0") + Pair(20, "0.0");
}

Lines Drawing(const Lines& blocks, const Lines& entities)
{
    return Section("HEADER", Pair(9, "$ACADVER") + Pair(1, "AC1009")) + Section("BLOCKS", blocks) +
           Section("ENTITIES", entities + Text("UNITS: METRIC", 0, 0)) + Lines{"  0", "EOF"};
}

Lines OnePiece()
{
    return Drawing(PieceBlock("FRONT_M", "M", 0), Insert("FRONT_M"));
}

QByteArray TwoSizes()
{
    return Join(Drawing(PieceBlock("FRONT_S", "S", -4) + PieceBlock("FRONT_M", "M", 0),
                        Insert("FRONT_S") + Insert("FRONT_M") + Text("SAMPLE SIZE: M", 0, 0)),
                "\r\n");
}

QByteArray Lightweight()
{
    Lines block = Lines{"  0", "BLOCK"} + Pair(8, "0") + Pair(2, "BACK_M") + Pair(70, "64");
    block += Lines{"  0", "LWPOLYLINE"} + Pair(5, "2A") + Pair(8, "1") + Pair(90, "4") + Pair(70, "1");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {120, 0}, {120, 90}, {0, 90}})
        block += Pair(10, QByteArray::number(x)) + Pair(20, QByteArray::number(y));
    block += Text("PIECE NAME: BACK", 10, 40) + Lines{"  0", "ENDBLK"};
    return Join(Drawing(block, Insert("BACK_M")), "\r\n");
}

// The writer's file for two hand-made blocks; the clock and the program's
// title are fixed so that the bytes repeat.
QByteArray ByWriter()
{
    using Quilvane::DXFExportBlock;
    using Quilvane::vec2;
    DXFExportBlock front;
    front.blockName = QStringLiteral("FRONT_M");
    front.pieceName = QStringLiteral("FRONT");
    front.sizeName = QStringLiteral("M");
    front.outline.layer = 1;
    front.outline.vertices = {vec2(0, 0), vec2(100, 0), vec2(110, 40), vec2(100, 80), vec2(0, 80)};
    front.outline.turnPoints = {vec2(0, 0), vec2(100, 0), vec2(100, 80), vec2(0, 80)};
    front.outline.curvePoints = {vec2(110, 40)};
    front.outline.qualityVertices = front.outline.vertices;
    front.outline.qualityCurvePoints = front.outline.curvePoints;
    front.outline.notches = {{vec2(50, 0), 90.0f, 4}};
    front.grainLine = {vec2(50, 10), vec2(50, 70)};
    front.drillHoles = {vec2(30, 40)};
    front.textAnchor = vec2(50, 40);
    Quilvane::DXFExportPolyline dart;
    dart.open = 1;
    dart.vertices = {vec2(40, 80), vec2(50, 60), vec2(60, 80)};
    front.taggedLines = {dart};
    DXFExportBlock back = front;
    back.blockName = QStringLiteral("BACK_M");
    back.pieceName = QStringLiteral("BACK");
    back.taggedLines.clear();

    Quilvane::DXFExportOption options;
    options.SetSampleSizeName(QStringLiteral("M"));
    Quilvane::DXFWriter writer(nullptr, options);
    QString text;
    QTextStream stream(&text);
    writer.WriteFile(stream, QStringLiteral("astm-by-writer.dxf"), {front, back});
    stream.flush();
    text.replace(QRegularExpression(QStringLiteral("CREATION DATE: [^\r]*")),
                 QStringLiteral("CREATION DATE: 03-01-2027"));
    text.replace(QRegularExpression(QStringLiteral("CREATION TIME: [^\r]*")), QStringLiteral("CREATION TIME: 09:00"));
    text.replace(QRegularExpression(QStringLiteral("PRODUCT: [^\r]*")), QStringLiteral("PRODUCT: Quilvanix 4.1.99"));
    return text.toUtf8();
}

QByteArray ManyLayers()
{
    Lines tables = Lines{"  0", "TABLE"} + Pair(2, "LTYPE") + Lines{"  0", "LTYPE"} + Pair(2, "CONTINUOUS") +
                   Pair(70, "0") + Lines{"  0", "ENDTAB"} + Lines{"  0", "TABLE"} + Pair(2, "LAYER");
    Lines entities;
    for (int i = 0; i < 200; ++i) {
        tables += Lines{"  0", "LAYER"} + Pair(2, QByteArray::number(i)) + Pair(6, "CONTINUOUS");
        entities += Point(i, i, i);
    }
    tables += Lines{"  0", "ENDTAB"};
    return Join(Section("TABLES", tables) + Section("ENTITIES", entities) + Lines{"  0", "EOF"}, "\r\n");
}

QByteArray LongNames()
{
    const QByteArray name(3000, 'N');
    Lines block = Lines{"  0", "BLOCK"} + Pair(8, name) + Pair(2, name) + Pair(70, "64");
    block += Lines{"  0", "LINE"} + Pair(8, name) + Pair(6, name) + Pair(10, "0") + Pair(20, "0") + Pair(11, "1") +
             Pair(21, "1");
    block += Text("PIECE NAME: " + QByteArray(5000, 'P'), 0, 0) + Lines{"  0", "ENDBLK"};
    Lines entities = Lines{"  0", "DIMENSION"} + Pair(2, name) + Pair(3, name) + Pair(1, QByteArray(4000, 'D'));
    return Join(Drawing(block, Insert(name) + entities), "\r\n");
}

} // namespace

std::vector<CorpusFile> DxfCorpus()
{
    return {
        {kFolder, QStringLiteral("lf.dxf"), [] { return Join(OnePiece(), "\n"); }},
        {kFolder, QStringLiteral("crlf.dxf"), [] { return Join(OnePiece(), "\r\n"); }},
        {kFolder, QStringLiteral("cr.dxf"), [] { return Join(OnePiece(), "\r"); }},
        {kFolder, QStringLiteral("two-size.dxf"), [] { return TwoSizes(); }},
        {kFolder, QStringLiteral("lwpolyline.dxf"), [] { return Lightweight(); }},
        {kFolder, QStringLiteral("astm-by-writer.dxf"), [] { return ByWriter(); }},
        // Ends within the third vertex of the outline.
        {kFolder, QStringLiteral("truncated-in-vertex.dxf"),
         [] {
             const QByteArray whole = Join(OnePiece(), "\r\n");
             int at = 0;
             for (int i = 0; i < 3; ++i)
                 at = whole.indexOf("VERTEX", at + 1);
             return whole.left(at + 20);
         }},
        {kFolder, QStringLiteral("letters-in-code.dxf"),
         [] { return Join(OnePiece(), "\r\n").replace(" 20\r\n0.000\r\n", " 2O\r\n0.000\r\n"); }},
        {kFolder, QStringLiteral("long-names.dxf"), [] { return LongNames(); }},
        {kFolder, QStringLiteral("many-layers.dxf"), [] { return ManyLayers(); }},
        {kFolder, QStringLiteral("no-sections.txt"),
         [] { return QByteArray("PIECE NAME: FRONT\r\nSIZE: M\r\nthis is a note, not a drawing\r\n"); }},
    };
}

} // namespace QuilvanixTest
