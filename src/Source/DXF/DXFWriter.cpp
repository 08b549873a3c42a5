/*
 * Exports the editor's patterns as DXF text: one block per pattern, or one per pattern and size
 * when grading is exported, followed by an insert for each block and a list of descriptive texts.
 * Write picks the patterns, switches each through its sizes while the blocks are gathered, and
 * only then passes the finished blocks to WriteFile. Everything WriteFile emits ends in the
 * WriteGroup overloads, which write one code and value pair on two lines. The order of the calls
 * is the order of the records in the file, so moving a call changes the file's structure.
 */
#include "Source/DXF/DXFWriter.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

#include "Source/Common/ProgramVersion.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// The maker named after "AUTHOR:"; our reader knows its own files by it.
constexpr const char* kDXFAuthor = "Norrat";
// Written after "VERSION:"; files of this writer are read as they stand.
constexpr int kDXFWriterVersion = 3;

// Both characters are written explicitly. On Windows a device opened with QIODevice::Text would
// expand the line feed again and give two carriage returns.
constexpr const char* kLineEnd = "\r\n";

} // namespace

DXFWriter::DXFWriter(PatternEditor* editor_, const DXFExportOption& options_) : editor(editor_), options(options_) {}

DXFWriter::~DXFWriter() = default;

// Falls back to index 0 and "M" when there is no editor, no table name, no such table or a table
// without sizes, so callers get a usable pair in each case.
void DXFWriter::GetSampleSize(int& index, QString& name) const
{
    const GradingRuleTable* table = editor && !options.gradingRuleTableName.isEmpty()
                                        ? editor->FindGradingRuleTable(options.gradingRuleTableName)
                                        : nullptr;
    if (table && table->GetSizeCount() > 0) {
        index = table->GetDefaultSizeIndex();
        name = table->GetDefaultSizeName();
    } else {
        index = 0;
        name = QStringLiteral("M");
    }
}

void DXFWriter::Write(QTextStream& stream, const QString& path)
{
    if (!editor)
        return;
    PatternList patterns;
    if (options.gradingRuleTableName.isEmpty()) {
        patterns.AssignFrom(editor->GetPatterns());
    } else {
        // The table's patterns first (its name compared ignoring case), then
        // those without grading.
        const PatternList& all = editor->GetPatterns();
        for (Shape2D* shape : all) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            // The table name alone is not enough: a pattern must also have points with size index
            // 0 to be taken in this pass.
            if (pattern &&
                pattern->GetGradingTableName().compare(options.gradingRuleTableName, Qt::CaseInsensitive) == 0 &&
                pattern->GetPointList().AnyHasSizeIndex(0))
                patterns.push_back(shape);
        }
        for (Shape2D* shape : all) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            // The search in the list keeps out a pattern the first pass already took, which can
            // happen when it names the table but has no graded point. A pattern that has graded
            // points under another table's name enters neither pass and is not exported.
            if (pattern && (pattern->GetGradingTableName().isEmpty() || !pattern->GetPointList().AnyGradedPoint()) &&
                std::find(patterns.begin(), patterns.end(), shape) == patterns.end())
                patterns.push_back(shape);
        }
    }
    // Leaves the stream untouched: not even the header is written when there is nothing to export.
    if (patterns.empty())
        return;

    // One set serves the whole export and goes to MakeBlock for each pattern and size. The inserts
    // refer to blocks by name alone, so names have to be told apart across all of them.
    std::set<QString> usedBlockNames;
    std::vector<DXFExportBlock> blocks;
    if (options.boundingBox == 1)
        MakeBoundingBoxBlock(blocks, patterns);

    const GradingRuleTable* table =
        options.gradingRuleTableName.isEmpty() ? nullptr : editor->FindGradingRuleTable(options.gradingRuleTableName);
    // A table without sizes is treated as no table. Otherwise the size loop below would run zero
    // times and the pattern would get no block; this way it gets one block in the fallback size.
    if (table && table->GetSizeCount() <= 0)
        table = nullptr;
    int sampleIndex = 0;
    QString sampleName;
    GetSampleSize(sampleIndex, sampleName);
    const bool graded = table && !options.exportWithoutGrading;

    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern || pattern->IsPipingPattern() || pattern->IsBindingPattern() || pattern->IsButtonHead())
            continue;
        // The bounds are refreshed before a block is made, and again after each size switch below,
        // since the switch can change the shape.
        pattern->RefreshBounds(true, false);
        if (!graded) {
            MakeBlock(blocks, usedBlockNames, pattern, sampleIndex, sampleName, false);
            continue;
        }
        // The pattern is switched through each size and left in the sample
        // size.
        PatternList single;
        single.push_back(pattern);
        const QStringList sizes = table->GetSizeNameList();
        // MakeBlock has to run while its size is selected, so switching and block making stay in
        // one loop. Three patterns in a table of four sizes give twelve blocks, against three
        // without grading.
        for (int j = 0; j < sizes.size(); ++j) {
            single.SelectGradingSize(static_cast<unsigned int>(j));
            pattern->RefreshBounds(true, false);
            MakeBlock(blocks, usedBlockNames, pattern, j, sizes[j], true);
        }
        // These are the editor's own patterns, not copies made for the export, so the selected
        // size has to be put back. A negative sample index is replaced by 0 before the unsigned
        // cast, which would turn it into a huge number.
        single.SelectGradingSize(static_cast<unsigned int>(sampleIndex < 0 ? 0 : sampleIndex));
        pattern->RefreshBounds(true, false);
        single.Reset();
    }
    // Has to come before WriteFile, which reads the name from the options for its "SAMPLE SIZE"
    // text.
    options.SetSampleSizeName(table && !options.exportWithoutGrading ? table->GetDefaultSizeName()
                                                                     : QStringLiteral("M"));
    WriteFile(stream, path, blocks);
    blocks.clear();
}

void DXFWriter::WriteFile(QTextStream& stream, const QString& path, const std::vector<DXFExportBlock>& blocks)
{
    WriteHeader(stream);
    // Used here for the placed annotations alone, as their positions are read from the pattern
    // during writing. The coordinates held in the blocks are written as they stand.
    const float scale = options.scale;

    WriteGroup(stream, 0, QStringLiteral("SECTION"));
    WriteGroup(stream, 2, QStringLiteral("BLOCKS"));
    for (const DXFExportBlock& block : blocks) {
        WriteGroup(stream, 0, QStringLiteral("BLOCK"));
        WriteGroup(stream, 8, 0);
        WriteGroup(stream, 2, block.blockName);
        WriteGroup(stream, 70, 64);
        WriteGroup(stream, 10, 0);
        WriteGroup(stream, 20, 0);

        // The texts take fixed slots 5 units apart below the anchor. For an anchor at y = 50, the
        // piece name is at 50, the size at 45, the annotation at 40, the quantity at 35 and the
        // category at 30; a text that is left out leaves its slot empty.
        const vec2 anchor = block.textAnchor;
        WriteBlockText(stream, QStringLiteral("PIECE NAME: ") + block.pieceName, anchor);
        WriteBlockText(stream, QStringLiteral("SIZE: ") + block.sizeName, vec2(anchor.x, anchor.y - 5.0f));
        if (block.pattern) {
            for (const Annotation2D* annotation : block.pattern->listMemo) {
                // Only the first annotation with a cleared flag gets the slot. Those with the flag
                // set are written further down at their own positions.
                if (annotation && !annotation->GetFlag()) {
                    WriteBlockText(stream, QStringLiteral("ANNOTATION: ") + annotation->GetText(),
                                   vec2(anchor.x, anchor.y - 10.0f));
                    break;
                }
            }
        }
        // A stored quantity of 0, or a block without a pattern, is written as 1.
        const uint32_t quantity =
            block.pattern && block.pattern->uiQuantityForDXF != 0 ? block.pattern->uiQuantityForDXF : 1;
        WriteBlockText(stream, QStringLiteral("QUANTITY: %1").arg(quantity), vec2(anchor.x, anchor.y - 15.0f));
        if (block.pattern && !block.pattern->qsCategoryForDXF.isEmpty())
            WriteBlockText(stream, QStringLiteral("CATEGORY: ") + block.pattern->qsCategoryForDXF,
                           vec2(anchor.x, anchor.y - 20.0f));

        // The outline goes out closed and with tag 2; the further lines of the block get tag 1 or
        // 0. The points that follow hold no reference to their polyline, so only their coordinates
        // and their place right after it tie them together.
        WritePolyline(stream, block.outline.layer, block.outline.vertices, 1, 2);
        WritePoints(stream, 2, block.outline.turnPoints);
        WritePoints(stream, 3, block.outline.curvePoints);
        WriteNotches(stream, block.outline.notches);

        if (block.pattern) {
            // Placed texts keep their place unrotated.
            for (Annotation2D* annotation : block.pattern->listMemo) {
                if (!annotation || !annotation->GetFlag() || annotation->GetText().isEmpty())
                    continue;
                const mat3 world = annotation->GetWorldMatrix();
                const vec2 p = annotation->GetPosition2D();
                // The matrix is stored by columns: elements 6 and 7 are the translation. With an
                // identity upper part, a translation of (10, 20) and p = (1, 2), the result is
                // (11, 22), and a scale of 10 writes (110, 220). The scale is applied last, so it
                // covers the translation as well.
                const vec2 placed(world[0] * p.x + world[3] * p.y + world[6],
                                  world[1] * p.x + world[4] * p.y + world[7]);
                WriteBlockText(stream, annotation->GetText(), vec2(placed.x * scale, placed.y * scale));
            }
        }
        WritePoints(stream, 13, block.drillHoles);
        WriteGrainLine(stream, block.grainLine);
        // This format adds a second closed outline on layer 84. Its turn points are those of the
        // first outline, repeated, while it has curve points of its own.
        if (options.format == 1) {
            WritePolyline(stream, 84, block.outline.qualityVertices, 1, 2);
            WritePoints(stream, 2, block.outline.turnPoints);
            WritePoints(stream, 3, block.outline.qualityCurvePoints);
        }
        for (const DXFExportPolyline& polyline : block.taggedLines)
            WritePolylineWithPoints(stream, polyline, 1);
        for (const DXFExportPolyline& polyline : block.plainLines)
            WritePolylineWithPoints(stream, polyline, 0);
        WriteGroup(stream, 0, QStringLiteral("ENDBLK"));
    }
    WriteGroup(stream, 0, QStringLiteral("ENDSEC"));

    WriteGroup(stream, 0, QStringLiteral("SECTION"));
    WriteGroup(stream, 2, QStringLiteral("ENTITIES"));
    // A block is only a definition; the insert places it. The name must be the one written in the
    // BLOCK record, and the insertion point (0, 0) leaves the block's coordinates unshifted.
    for (const DXFExportBlock& block : blocks) {
        WriteGroup(stream, 0, QStringLiteral("INSERT"));
        WriteGroup(stream, 8, 1);
        WriteGroup(stream, 2, block.blockName);
        WriteGroup(stream, 10, 0.0);
        WriteGroup(stream, 20, 0.0);
    }
    const vec2 origin(0.0f, 0.0f);
    const QDateTime now = QDateTime::currentDateTime();
    const ProgramVersion* version = ProgramVersion::GetInstance();
    QString product = version->GetText();
    if (product.isEmpty())
        product = QCoreApplication::applicationName();
    // baseName stops at the first dot, so a path ending in "shirt.v2.dxf" gives the style name
    // "shirt".
    WriteText(stream, QStringLiteral("STYLE NAME: %1").arg(QFileInfo(path).baseName()), origin);
    WriteText(stream, QStringLiteral("CREATION DATE: ") + now.toString(QStringLiteral("dd-MM-yyyy")), origin);
    WriteText(stream, QStringLiteral("CREATION TIME: ") + now.toString(QStringLiteral("hh:mm")), origin);
    WriteText(stream, QStringLiteral("AUTHOR: ") + QLatin1String(kDXFAuthor), origin);
    WriteText(stream,
              QStringLiteral("PRODUCT: ") + product + QLatin1Char(' ') +
                  QStringLiteral("%1.%2.%3").arg(version->GetMajor()).arg(version->GetMinor()).arg(version->GetPatch()),
              origin);
    WriteText(stream, QStringLiteral("VERSION: %1").arg(kDXFWriterVersion), origin);
    WriteText(stream, QStringLiteral("SAMPLE SIZE: %1").arg(options.sampleSizeName), origin);
    // Depends on the table name in the options alone, so the text is also there when the export
    // runs without grading.
    if (!options.gradingRuleTableName.isEmpty())
        WriteText(stream, QStringLiteral("Grade Rule Table: %1").arg(options.gradingRuleTableName), origin);
    // The unit is only stated here; no coordinate is converted to match it.
    WriteText(stream, options.metric ? QStringLiteral("UNITS: METRIC") : QStringLiteral("UNITS: ENGLISH"), origin);
    WriteGroup(stream, 0, QStringLiteral("ENDSEC"));
    WriteGroup(stream, 0, QStringLiteral("EOF"));
}

// The values are constants: the extents of 0 to 1000 are not computed from the blocks, and
// geometry may lie outside them. AC1006 stands for an early DXF version that has no LWPOLYLINE,
// which fits the POLYLINE and VERTEX records used by WritePolyline.
void DXFWriter::WriteHeader(QTextStream& stream)
{
    WriteGroup(stream, 0, QStringLiteral("SECTION"));
    WriteGroup(stream, 2, QStringLiteral("HEADER"));
    WriteGroup(stream, 9, QStringLiteral("$ACADVER"));
    WriteGroup(stream, 1, QStringLiteral("AC1006"));
    WriteGroup(stream, 9, QStringLiteral("$INSBASE"));
    WriteGroup(stream, 10, 0.0);
    WriteGroup(stream, 20, 0.0);
    WriteGroup(stream, 30, 0.0);
    WriteGroup(stream, 9, QStringLiteral("$EXTMIN"));
    WriteGroup(stream, 10, 0.0);
    WriteGroup(stream, 20, 0.0);
    WriteGroup(stream, 9, QStringLiteral("$EXTMAX"));
    WriteGroup(stream, 10, 1000.0);
    WriteGroup(stream, 20, 1000.0);
    WriteGroup(stream, 0, QStringLiteral("ENDSEC"));
}

// Code 66 announces that vertices follow, and SEQEND ends them, so it is written even for an empty
// list. A closed polyline is marked by code 70 and its first vertex is not repeated by this
// method. Each VERTEX needs its own layer, because the reader's record takes the layer number from
// the vertices.
void DXFWriter::WritePolyline(QTextStream& stream, int layer, const std::vector<vec2>& vertices, int closed, int tag)
{
    WriteGroup(stream, 0, QStringLiteral("POLYLINE"));
    WriteGroup(stream, 8, layer);
    WriteGroup(stream, 66, 1);
    WriteGroup(stream, 70, closed);
    WriteGroup(stream, 250, tag);
    for (const vec2& vertex : vertices) {
        WriteGroup(stream, 0, QStringLiteral("VERTEX"));
        WriteGroup(stream, 8, layer);
        WriteGroup(stream, 10, double(vertex.x));
        WriteGroup(stream, 20, double(vertex.y));
    }
    WriteGroup(stream, 0, QStringLiteral("SEQEND"));
}

void DXFWriter::WritePolylineWithPoints(QTextStream& stream, const DXFExportPolyline& polyline, int tag)
{
    // Turns the open mark into DXF's closed flag, which works for 0 and 1 only: open 1 gives 0,
    // and open 0 gives 1.
    WritePolyline(stream, polyline.layer, polyline.vertices, 1 - polyline.open, tag);
    WritePoints(stream, 2, polyline.turnPoints);
    WritePoints(stream, 3, polyline.curvePoints);
    WriteNotches(stream, polyline.notches);
}

void DXFWriter::WritePoints(QTextStream& stream, int layer, const std::vector<vec2>& points)
{
    for (const vec2& point : points) {
        WriteGroup(stream, 0, QStringLiteral("POINT"));
        WriteGroup(stream, 8, layer);
        WriteGroup(stream, 10, double(point.x));
        WriteGroup(stream, 20, double(point.y));
    }
}

// Differs from WritePoints in that each notch brings its own layer and adds its angle as code 50.
void DXFWriter::WriteNotches(QTextStream& stream, const std::vector<DXFExportNotch>& notches)
{
    for (const DXFExportNotch& notch : notches) {
        WriteGroup(stream, 0, QStringLiteral("POINT"));
        WriteGroup(stream, 8, notch.layer);
        WriteGroup(stream, 10, double(notch.position.x));
        WriteGroup(stream, 20, double(notch.position.y));
        WriteGroup(stream, 50, double(notch.angle));
    }
}

// Uses the first two points as the ends of a line on layer 7. Further points are ignored, and with
// fewer than two no record is written.
void DXFWriter::WriteGrainLine(QTextStream& stream, const std::vector<vec2>& grainLine)
{
    if (grainLine.size() < 2)
        return;
    WriteGroup(stream, 0, QStringLiteral("LINE"));
    WriteGroup(stream, 8, 7);
    WriteGroup(stream, 10, double(grainLine[0].x));
    WriteGroup(stream, 20, double(grainLine[0].y));
    WriteGroup(stream, 11, double(grainLine[1].x));
    WriteGroup(stream, 21, double(grainLine[1].y));
}

// Used for texts inside a block. Unlike WriteText it writes no height (code 40), but adds codes 51
// and 71.
void DXFWriter::WriteBlockText(QTextStream& stream, const QString& text, const vec2& position)
{
    WriteGroup(stream, 0, QStringLiteral("TEXT"));
    WriteGroup(stream, 8, 1);
    WriteGroup(stream, 10, double(position.x));
    WriteGroup(stream, 20, double(position.y));
    WriteGroup(stream, 50, 0.0);
    WriteGroup(stream, 51, 0.0);
    WriteGroup(stream, 71, 0.0);
    WriteGroup(stream, 1, text);
    WriteGroup(stream, 7, QStringLiteral("STANDARD"));
}

// Used for the texts of the ENTITIES section, which describe the whole file. They carry a fixed
// height of 0.25.
void DXFWriter::WriteText(QTextStream& stream, const QString& text, const vec2& position)
{
    WriteGroup(stream, 0, QStringLiteral("TEXT"));
    WriteGroup(stream, 8, 1);
    WriteGroup(stream, 10, double(position.x));
    WriteGroup(stream, 20, double(position.y));
    WriteGroup(stream, 40, 0.25);
    WriteGroup(stream, 50, 0.0);
    WriteGroup(stream, 1, text);
    WriteGroup(stream, 7, QStringLiteral("STANDARD"));
}

void DXFWriter::WriteGroup(QTextStream& stream, int code, const QString& value)
{
    // A line break inside a value would split the pair.
    QString single = value;
    // Each character is replaced on its own, so a carriage return with a line feed becomes two
    // spaces.
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    stream << "  " << code << kLineEnd << single << kLineEnd;
}

// The type of the argument picks the overload and so the notation: 0 is written as "0", but 0.0 as
// "0.000000".
void DXFWriter::WriteGroup(QTextStream& stream, int code, int value)
{
    stream << "  " << code << kLineEnd << value << kLineEnd;
}

void DXFWriter::WriteGroup(QTextStream& stream, int code, double value)
{
    // The C locale whatever the stream's locale; non-finite values would
    // not read back.
    if (!std::isfinite(value))
        value = 0.0;
    // Fixed notation avoids exponents: 1.5 becomes "1.500000", and 0.0000001 is rounded to
    // "0.000000".
    stream << "  " << code << kLineEnd << QString::number(value, 'f', 6) << kLineEnd;
}

} // namespace Quilvane
