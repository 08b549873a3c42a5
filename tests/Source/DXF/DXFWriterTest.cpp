// The DXF export: what each block holds, names, sizes, bounding boxes,
// rotation, the file's layout, and the export choices kept in the settings.
#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include "Source/DXF/DXFDrawing.h"
#include "Source/DXF/DXFExportOption.h"
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/DXFPiece.h"
#include "Source/DXF/DXFWriter.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "support/FreshPatternEditorTest.h"

using namespace Quilvane;

namespace {

// Applies a matrix stored column by column to (x, y, 1); entries 6 and 7 are the shift.
vec2 Apply(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// One entity of a written block as read back.
struct ReadEntity {
    // Copied from the stored header, while the other fields depend on which kind of data the
    // entity holds.
    int kind = 0;
    // Stays 0 for texts and inserts, since Convert sets no layer for them.
    int layer = 0;
    // All vertices of a polyline, both ends of a line, the one position of a point or text; empty
    // for an insert.
    std::vector<vec2> points;
    // Filled for point entities only; flags and tag below are filled for polylines only.
    double angle = 0.0;
    int flags = 0;
    int tag = 0;
    // The words of a text, or the block name of an insert.
    QString text;
};

// Keeps the entities in file order, which the tests rely on when they look at the first entity or
// compare the list of texts.
struct ReadBlock {
    QString name;
    std::vector<ReadEntity> entities;

    // The pointers refer into this block's own list, so the block must outlive them and its list
    // must not change meanwhile. An empty result means no entity matches both kind and layer.
    std::vector<const ReadEntity*> Of(int kind, int layer) const
    {
        std::vector<const ReadEntity*> found;
        for (const ReadEntity& entity : entities)
            if (entity.kind == kind && entity.layer == layer)
                found.push_back(&entity);
        return found;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const ReadEntity& entity : entities)
            if (entity.kind == kDXFEntityText)
                texts << entity.text;
        return texts;
    }
};

struct ReadFile {
    std::vector<ReadBlock> blocks;
    // The ENTITIES list.
    ReadBlock top;
};

// Flattens the variant into one plain record. At most one get_if gives a pointer, so one branch
// runs at most; other data keeps only its kind.
ReadEntity Convert(const DXFStoredEntityHeader& header, const DXFEntityData& data)
{
    ReadEntity entity;
    entity.kind = header.kind;
    if (auto* polyline = std::get_if<DXFPolylineData>(&data)) {
        entity.layer = polyline->layerNumber;
        entity.flags = polyline->flags;
        entity.tag = polyline->tag;
        // Coordinates are narrowed from double to float here, which the tolerance in ExpectNear
        // allows for.
        for (const DXFVertexData& vertex : polyline->vertices)
            entity.points.push_back(vec2(float(vertex.x), float(vertex.y)));
    } else if (auto* point = std::get_if<DXFPointData>(&data)) {
        entity.layer = point->layerNumber;
        entity.points = {vec2(float(point->position.x), float(point->position.y))};
        entity.angle = point->angle;
    } else if (auto* line = std::get_if<DXFLineData>(&data)) {
        entity.layer = line->layerNumber;
        entity.points = {vec2(float(line->start.x), float(line->start.y)),
                         vec2(float(line->end.x), float(line->end.y))};
    } else if (auto* text = std::get_if<DXFTextData>(&data)) {
        entity.text = QString::fromUtf8(text->text);
        entity.points = {vec2(float(text->insertion.x), float(text->insertion.y))};
    } else if (auto* insert = std::get_if<DXFInsertData>(&data)) {
        entity.text = QString::fromUtf8(insert->blockName);
    }
    return entity;
}

// Loads the file through the project's own DXF reader and copies everything out. The checks in
// here do not stop the test: a failed load is reported, and the caller's check of the block count
// ends it.
ReadFile ReadBack(const QString& path)
{
    ReadFile file;
    DXFDrawing* drawing = DXFDrawing::Create();
    EXPECT_TRUE(DXFDrawing::LoadFile(drawing, 0, path));
    DXFBlockRecord record;
    DXFStoredEntityHeader header;
    DXFEntityData data;
    // A search starts with First and goes on with Next until it returns 0.
    for (uint32_t b = DXFDrawing::FindBlock(drawing, kDXFSearchFirst, record); b;
         b = DXFDrawing::FindBlock(drawing, kDXFSearchNext, record)) {
        ReadBlock block;
        block.name = QString::fromUtf8(record.name);
        // The entity search runs to its end inside each step of the block search, so the two must
        // keep separate places in the drawing.
        for (uint32_t e = DXFDrawing::FindEntity(drawing, record.name, header, data, kDXFSearchFirst); e;
             e = DXFDrawing::FindEntity(drawing, record.name, header, data, kDXFSearchNext))
            block.entities.push_back(Convert(header, data));
        file.blocks.push_back(block);
    }
    // With no block name the search walks the ENTITIES list instead of a block.
    for (uint32_t e = DXFDrawing::FindEntity(drawing, nullptr, header, data, kDXFSearchFirst); e;
         e = DXFDrawing::FindEntity(drawing, nullptr, header, data, kDXFSearchNext))
        file.top.entities.push_back(Convert(header, data));
    // Destroyed only after the names, texts and points have been copied into the result, which
    // therefore outlives the drawing.
    DXFDrawing::Destroy(drawing);
    return file;
}

// The tolerance holds for x and y separately, not for the distance between the points.
void ExpectNear(const vec2& actual, const vec2& expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class DXFWriterTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    // A pattern whose right side is a curve through (150, 50) (kinds: 0
    // corner, 2 a curve point), with a notch halfway along its first line.
    Pattern* AddCurvedPattern(const QString& name, const vec2& offset = vec2(0, 0))
    {
        std::vector<vec2> positions = {vec2(0, 0), vec2(100, 0), vec2(150, 50), vec2(100, 100), vec2(0, 100)};
        // Shifts the whole shape, so a second pattern can be placed clear of the first.
        for (vec2& p : positions)
            p = vec2(p.x + offset.x, p.y + offset.y);
        auto* pattern = new Pattern(positions, std::vector<int>{0, 0, 2, 0, 0});
        pattern->SetName(name);
        editor->GetPatterns().AddPattern(pattern, editor.get());
        pattern->GetLineList()[0]->AddNotch(0.5f, NotchInfo());
        // Brings the bounds up to date after the change; the bounding box tests compare the export
        // against them.
        pattern->RefreshBounds(true, false);
        return pattern;
    }

    // Exports through a string stream and saves the text, so a test can look at the raw text, the
    // file, or both. Each call overwrites the same file, so an export has to be read back before
    // the next one.
    QString Export(const DXFExportOption& options, QString* text = nullptr)
    {
        QString written;
        QTextStream stream(&written);
        // The reals do not follow the stream's locale.
        stream.setLocale(QLocale(QLocale::German));
        // The base name matters: it comes back as the style name in the file's texts.
        const QString path = folder.filePath("style.dxf");
        EXPECT_TRUE(editor->ExportDXF(stream, path, options));
        stream.flush();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written.toUtf8());
        file.close();
        // The raw text is handed out only when asked for; most tests need just the path.
        if (text)
            *text = written;
        return path;
    }

    // The outline points of the pattern in world coordinates, in order.
    static std::vector<vec2> Corners(Pattern* pattern)
    {
        std::vector<vec2> corners;
        // Only line starts are taken, so a curve's inner point is not included: the curved pattern
        // gives four corners from its five positions.
        for (Line* line : pattern->GetLineList())
            corners.push_back(Apply(pattern->GetWorldMatrix(), line->GetStartPoint()->GetPosition2D()));
        return corners;
    }

    // Belongs to the fixture, so each test has its own folder and the files go with it.
    QTemporaryDir folder;
};

TEST_F(DXFWriterTest, EachPieceIsABlockWithItsOutlinePointsNotchAndGrainLine)
{
    Pattern* front = AddCurvedPattern("FRONT");
    front->qsCategoryForDXF = "SHELL";
    front->uiQuantityForDXF = 2;
    AddCurvedPattern("BACK", vec2(300, 0));
    // The last argument decides the form. With false the text is written with the prefix
    // "ANNOTATION: " among the piece's data; with true it is written as it stands, after the rest.
    front->AddAnnotation("lined", vec2(10, 10), false);
    front->AddAnnotation("FOLD HERE", vec2(40, 60), true);

    DXFExportOption options;
    const ReadFile file = ReadBack(Export(options));
    ASSERT_EQ(file.blocks.size(), 2u);
    const ReadBlock& block = file.blocks[0];
    EXPECT_EQ(block.name, "FRONT_M");
    EXPECT_EQ(file.blocks[1].name, "BACK_M");
    // The whole list is compared, so the order counts too: name, size, unplaced annotation,
    // quantity, category, and the placed text last.
    EXPECT_EQ(block.Texts(), (QStringList{"PIECE NAME: FRONT", "SIZE: M", "ANNOTATION: lined", "QUANTITY: 2",
                                          "CATEGORY: SHELL", "FOLD HERE"}));

    // Straight lines give their start points only; the curve (ASTM) its
    // start and its control point. Written closed, tag 2.
    const auto outlines = block.Of(kDXFEntityPolyline, 1);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0]->flags, 1);
    EXPECT_EQ(outlines[0]->tag, 2);
    const std::vector<vec2> corners = Corners(front);
    // Checked before the indexing below. The outline has one point more than the corners, because
    // the curve adds its control point at index 2.
    ASSERT_EQ(corners.size(), 4u);
    ASSERT_EQ(outlines[0]->points.size(), 5u);
    ExpectNear(outlines[0]->points[0], corners[0]);
    ExpectNear(outlines[0]->points[1], corners[1]);
    ExpectNear(outlines[0]->points[2], vec2(150, 50));
    ExpectNear(outlines[0]->points[3], corners[2]);
    ExpectNear(outlines[0]->points[4], corners[3]);

    // Turn points, curve points, notch and grain line; in ASTM the
    // quality outline repeats the turn points.
    EXPECT_EQ(block.Of(kDXFEntityPoint, 2).size(), 8u);
    const auto curvePoints = block.Of(kDXFEntityPoint, 3);
    ASSERT_EQ(curvePoints.size(), 2u);
    ExpectNear(curvePoints[0]->points[0], vec2(150, 50));
    const auto notches = block.Of(kDXFEntityPoint, 4);
    ASSERT_EQ(notches.size(), 1u);
    // Halfway along the first line, from (0, 0) to (100, 0).
    ExpectNear(notches[0]->points[0], vec2(50, 0));
    EXPECT_NEAR(notches[0]->angle, front->GetLineList()[0]->GetNotches()[0]->GetNotchInfo().fAngle, 1e-4);
    const auto grain = block.Of(kDXFEntityLine, 7);
    ASSERT_EQ(grain.size(), 1u);
    // The grain line is stored in the pattern's own coordinates and written in world coordinates,
    // hence the matrix.
    ExpectNear(grain[0]->points[0], Apply(front->GetWorldMatrix(), front->grainLine.v2Start));
    ExpectNear(grain[0]->points[1], Apply(front->GetWorldMatrix(), front->grainLine.v2End));
    const auto quality = block.Of(kDXFEntityPolyline, 84);
    ASSERT_EQ(quality.size(), 1u);
    EXPECT_EQ(quality[0]->points.size(), 5u);

    // An INSERT per block, then the style texts.
    QStringList inserts;
    QStringList styleTexts;
    // Sorts the top level into two lists: whatever is not an INSERT counts as a style text, so an
    // unexpected entity would show up in the count of eight.
    for (const ReadEntity& entity : file.top.entities)
        (entity.kind == kDXFEntityInsert ? inserts : styleTexts) << entity.text;
    EXPECT_EQ(inserts, (QStringList{"FRONT_M", "BACK_M"}));
    ASSERT_EQ(styleTexts.size(), 8);
    // Taken from the file name, style.dxf, without its ending.
    EXPECT_EQ(styleTexts[0], "STYLE NAME: style");
    // The date changes from run to run, so only the start of the text is compared.
    EXPECT_TRUE(styleTexts[1].startsWith("CREATION DATE: "));
    EXPECT_EQ(styleTexts[5], "VERSION: 3");
    EXPECT_EQ(styleTexts[6], "SAMPLE SIZE: M");
    EXPECT_EQ(styleTexts[7], "UNITS: METRIC");
}

TEST_F(DXFWriterTest, TheFileHasCrLfLinesPaddedCodesAndPointDecimals)
{
    AddCurvedPattern("FRONT");
    QString text;
    DXFExportOption options;
    // At half scale the curve point (150, 50) becomes (75, 25), the pair looked for below.
    options.scale = 0.5f;
    Export(options, &text);
    EXPECT_TRUE(text.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1006\r\n"));
    EXPECT_TRUE(text.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    // Finds any line feed without a carriage return before it, so a single bare line end is enough
    // to fail.
    EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));
    EXPECT_TRUE(text.contains("  10\r\n75.000000\r\n  20\r\n25.000000\r\n")) << "the curve point at half scale";
    // The stream was given a German locale, where a real would be written as 75,000000. No comma
    // in the whole text shows that the locale is ignored.
    EXPECT_FALSE(text.contains(','));
}

TEST_F(DXFWriterTest, AnAamaCurveIsWrittenByItsSamples)
{
    Pattern* pattern = AddCurvedPattern("FRONT");
    DXFExportOption options;
    // Format 0 is AAMA; the default, 1, is ASTM.
    options.format = 0;
    const ReadFile file = ReadBack(Export(options));
    ASSERT_EQ(file.blocks.size(), 1u);
    const ReadBlock& block = file.blocks[0];
    Line* curve = pattern->GetLineList()[1];
    ASSERT_EQ(curve->GetType(), 2);
    const size_t samples = curve->GetCurvePoints().size();
    // More than the two ends, so that samples - 2 below cannot be zero and the curve really has
    // inner points.
    ASSERT_GT(samples, 2u);
    const auto outlines = block.Of(kDXFEntityPolyline, 1);
    ASSERT_EQ(outlines.size(), 1u);
    // Three straight lines by their starts, the curve by its samples but the
    // last.
    EXPECT_EQ(outlines[0]->points.size(), 3 + samples - 1);
    // The first and last samples are corners, which leaves samples - 2 curve points. With 10
    // samples the outline has 3 + 9 = 12 points, 8 of them on layer 3.
    EXPECT_EQ(block.Of(kDXFEntityPoint, 3).size(), samples - 2);
    // The quality outline belongs to the ASTM form only.
    EXPECT_TRUE(block.Of(kDXFEntityPolyline, 84).empty());
}

TEST_F(DXFWriterTest, ASecondPieceOfTheSameNameGetsItsIdInTheBlockName)
{
    Pattern* first = AddCurvedPattern("SLEEVE");
    Pattern* second = AddCurvedPattern("SLEEVE", vec2(300, 0));
    const ReadFile file = ReadBack(Export(DXFExportOption()));
    ASSERT_EQ(file.blocks.size(), 2u);
    EXPECT_EQ(file.blocks[0].name, "SLEEVE_M");
    // The first piece keeps the plain name. Only the later one gets its ID appended, after the
    // size, so the two INSERTs can tell the blocks apart.
    EXPECT_EQ(file.blocks[1].name, QString("SLEEVE_M_%1").arg(second->GetID()));
    EXPECT_NE(first->GetID(), second->GetID());
}

TEST_F(DXFWriterTest, TheSingleBoundingBoxComesFirstUnderAFreeName)
{
    Pattern* pattern = AddCurvedPattern("FRONT");
    DXFExportOption options;
    // 1 asks for one box in a block of its own, written ahead of the pieces; 2, further down, puts
    // a box into each piece.
    options.boundingBox = 1;
    options.format = 0;
    ReadFile file = ReadBack(Export(options));
    ASSERT_EQ(file.blocks.size(), 2u);
    EXPECT_EQ(file.blocks[0].name, "BoundingBox");
    const auto box = file.blocks[0].Of(kDXFEntityPolyline, 1);
    ASSERT_EQ(box.size(), 1u);
    const BoundingRectangle bounds = pattern->GetBounds();
    ASSERT_EQ(box[0]->points.size(), 4u);
    // The box lies 15 outside the pattern's bounds on each side. Point 0 is the lower corner and
    // point 2 the opposite one.
    ExpectNear(box[0]->points[0], vec2(bounds.GetMin().x - 15, bounds.GetMin().y - 15));
    ExpectNear(box[0]->points[2], vec2(bounds.GetMax().x + 15, bounds.GetMax().y + 15));
    // The box has no size, but its SIZE text is still written, with nothing after the colon.
    EXPECT_EQ(file.blocks[0].Texts(), (QStringList{"PIECE NAME: BoundingBox", "SIZE: ", "QUANTITY: 1"}));

    // The pattern now takes the box's own name. The box is the one to give way, with a suffix of
    // one to three digits; which digits is left open.
    pattern->SetName("BoundingBox");
    file = ReadBack(Export(options));
    ASSERT_EQ(file.blocks.size(), 2u);
    EXPECT_TRUE(QRegularExpression("^BoundingBox_\\d{1,3}$").match(file.blocks[0].name).hasMatch())
        << file.blocks[0].name.toStdString();

    // In ASTM the box has an empty quality outline (without vertices the
    // reader gives it no layer number).
    options.format = 1;
    file = ReadBack(Export(options));
    ASSERT_EQ(file.blocks.size(), 2u);
    // Looks on layer 0 because an outline without vertices comes back without a layer.
    const auto quality = file.blocks[0].Of(kDXFEntityPolyline, 0);
    ASSERT_EQ(quality.size(), 1u);
    EXPECT_TRUE(quality[0]->points.empty());
    EXPECT_EQ(quality[0]->tag, 2);
    // The piece itself still has its quality outline on layer 84, unaffected by the box's empty
    // one.
    EXPECT_EQ(file.blocks[1].Of(kDXFEntityPolyline, 84).size(), 1u);

    // One box per piece: a closed internal line on layer 8.
    options.boundingBox = 2;
    file = ReadBack(Export(options));
    // No separate block this time: the box is part of the piece.
    ASSERT_EQ(file.blocks.size(), 1u);
    const auto pieceBox = file.blocks[0].Of(kDXFEntityPolyline, 8);
    ASSERT_EQ(pieceBox.size(), 1u);
    EXPECT_EQ(pieceBox[0]->tag, 1);
    EXPECT_EQ(pieceBox[0]->flags, 1);
    // The margin of a box per piece is 5, not the 15 of the single box.
    ExpectNear(pieceBox[0]->points[0], vec2(bounds.GetMin().x - 5, bounds.GetMin().y - 5));
}

TEST_F(DXFWriterTest, ARotationTurnsTheGeometryButNotTheNotchAngles)
{
    Pattern* pattern = AddCurvedPattern("FRONT");
    pattern->AddAnnotation("FOLD HERE", vec2(40, 60), true);
    // Read before the export, to compare with the angle in the file.
    const float notchAngle = pattern->GetLineList()[0]->GetNotches()[0]->GetNotchInfo().fAngle;
    DXFExportOption options;
    options.rotation = 90.0f;
    options.scale = 2.0f;
    const ReadFile file = ReadBack(Export(options));
    ASSERT_EQ(file.blocks.size(), 1u);
    const ReadBlock& block = file.blocks[0];
    const auto outlines = block.Of(kDXFEntityPolyline, 1);
    ASSERT_EQ(outlines.size(), 1u);
    // (x, y) becomes 2 · (−y, x).
    ExpectNear(outlines[0]->points[1], vec2(0, 200));
    // (150, 50) turns to (-50, 150) and doubles to (-100, 300).
    ExpectNear(outlines[0]->points[2], vec2(-100, 300));
    const auto notches = block.Of(kDXFEntityPoint, 4);
    ASSERT_EQ(notches.size(), 1u);
    // The notch position does turn: (50, 0) becomes (0, 100). Only its angle stays as it was.
    ExpectNear(notches[0]->points[0], vec2(0, 100));
    EXPECT_NEAR(notches[0]->angle, notchAngle, 1e-4);
    const vec2 centre = pattern->GetBoundingBoxCenter();
    // The first entity is the piece name, anchored at the centre of the bounding box and turned
    // and scaled like the geometry.
    ExpectNear(block.entities[0].points[0], vec2(-2 * centre.y, 2 * centre.x));
    // A placed text is scaled only.
    bool placed = false;
    // The flag makes sure that the text was found at all; without it a missing text would pass the
    // loop unnoticed.
    for (const ReadEntity& entity : block.entities) {
        if (entity.kind == kDXFEntityText && entity.text == "FOLD HERE") {
            // (40, 60) doubled. Had it been turned as well it would be at (-120, 80).
            ExpectNear(entity.points[0], vec2(80, 120));
            placed = true;
        }
    }
    EXPECT_TRUE(placed);

    // The single box's text anchor stays at its unscaled, unturned corner.
    options.boundingBox = 1;
    const ReadFile boxed = ReadBack(Export(options));
    ASSERT_EQ(boxed.blocks.size(), 2u);
    const BoundingRectangle bounds = pattern->GetBounds();
    // Compared with the plain bounds less 15, with neither the turn nor the scale of 2 applied.
    ExpectNear(boxed.blocks[0].entities[0].points[0], vec2(bounds.GetMin().x - 15, bounds.GetMin().y - 15));
}

TEST_F(DXFWriterTest, AGradedPieceIsWrittenOncePerSizeAndLeftInTheSampleSize)
{
    // Size S is the square shrunk by 10 mm at the far corners; L is the
    // sample size.
    const std::vector<vec2> large = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};
    const std::vector<vec2> small = {vec2(0, 0), vec2(90, 0), vec2(90, 90), vec2(0, 90)};
    // The outer index is the vertex and the inner one the size, so entry 2 is {(90, 90), (100,
    // 100)}.
    std::vector<std::vector<vec2>> sizes;
    for (size_t i = 0; i < large.size(); ++i)
        sizes.push_back({small[i], large[i]});
    // The last argument makes size 1, L, the sample size, matching the positions passed first.
    auto* pattern = new Pattern(large, std::vector<int>(4, 0), sizes, 1);
    pattern->SetName("P");
    // Ties the pattern to the table by name. The options below ask for "t", so the match does not
    // depend on case.
    pattern->SetGradeRuleName("T");
    editor->GetPatterns().AddPattern(pattern, editor.get());
    AddCurvedPattern("LOOSE", vec2(300, 0));
    auto* table = new GradingRuleTable("T", QStringList{"S", "L"}, 1);
    // The list holds a plain pointer; the test keeps the table and deletes it at the end.
    editor->GetGradingRuleTables().push_back(table);
    Point* corner = pattern->GetLineList()[2]->GetStartPoint();
    // Copied before the export, to show later that writing the other size has not left the pattern
    // changed.
    const vec2 sample = corner->GetPosition2D();

    DXFExportOption options;
    options.gradingRuleTableName = "t";
    ReadFile file = ReadBack(Export(options));
    // Two patterns in two sizes each, grouped by pattern and then by size.
    ASSERT_EQ(file.blocks.size(), 4u);
    EXPECT_EQ(file.blocks[0].name, "P_S");
    EXPECT_EQ(file.blocks[1].name, "P_L");
    // The ungraded pattern follows, in every size alike.
    EXPECT_EQ(file.blocks[2].name, "LOOSE_S");
    EXPECT_EQ(file.blocks[3].name, "LOOSE_L");
    EXPECT_TRUE(file.blocks[0].Texts().contains("SIZE: S"));
    for (int size = 0; size < 2; ++size) {
        const auto outline = file.blocks[size].Of(kDXFEntityPolyline, 1);
        ASSERT_EQ(outline.size(), 1u);
        ASSERT_EQ(outline[0]->points.size(), 4u);
        // The expected corner is asked for by size, so the pattern need not be switched to that
        // size here.
        ExpectNear(outline[0]->points[2], Apply(pattern->GetWorldMatrix(), corner->GetPositionForSize(size)));
    }
    // Makes the loop above meaningful: if both sizes had the same corner, writing one size twice
    // would pass too.
    EXPECT_NE(corner->GetPositionForSize(0).x, corner->GetPositionForSize(1).x);
    ExpectNear(corner->GetPosition2D(), sample, 1e-5f);
    QStringList styleTexts;
    for (const ReadEntity& entity : file.top.entities)
        if (entity.kind == kDXFEntityText)
            styleTexts << entity.text;
    EXPECT_TRUE(styleTexts.contains("SAMPLE SIZE: L"));
    // The table name appears as it was given in the options, in lower case, not as the table
    // spells it.
    EXPECT_TRUE(styleTexts.contains("Grade Rule Table: t"));

    // Without grading: one block in the table's sample size, while the
    // sample size text says M.
    options.exportWithoutGrading = true;
    file = ReadBack(Export(options));
    ASSERT_EQ(file.blocks.size(), 2u);
    // The block is named after L although the style text below gives M as the sample size; the two
    // come from different places.
    EXPECT_EQ(file.blocks[0].name, "P_L");
    styleTexts.clear();
    for (const ReadEntity& entity : file.top.entities)
        if (entity.kind == kDXFEntityText)
            styleTexts << entity.text;
    EXPECT_TRUE(styleTexts.contains("SAMPLE SIZE: M"));
    EXPECT_TRUE(styleTexts.contains("Grade Rule Table: t"));

    // Emptied before the delete, so that the editor is not left with a pointer to a freed table.
    editor->GetGradingRuleTables().clear();
    delete table;
}

// A round trip through the loader: the file carries enough for it to recover names, sizes, version
// and outlines.
TEST_F(DXFWriterTest, OurLoaderReadsTheExportBackWithTheSameOutlines)
{
    Pattern* front = AddCurvedPattern("FRONT");
    Pattern* back = AddCurvedPattern("BACK", vec2(300, 0));
    DXFImportOption importOptions;
    importOptions.filePath = Export(DXFExportOption());
    DXFLoader loader(importOptions);
    ASSERT_TRUE(loader.Load(importOptions.filePath));
    // Load reads the file and Convert makes the pieces from it, so the results below are asked for
    // only after both.
    loader.Convert();
    EXPECT_TRUE(loader.IsOwnProductFile());
    EXPECT_EQ(loader.GetVersion(), 3);
    EXPECT_EQ(loader.GetSampleSize(), "M");
    ASSERT_EQ(loader.GetPieces().size(), 2u);
    // Pairs each pattern with the piece at the same index, relying on the loader to keep the
    // export order. The pointers are taken after the count of two is certain.
    for (const auto& [pattern, piece] :
         {std::pair{front, &loader.GetPieces()[0]}, std::pair{back, &loader.GetPieces()[1]}}) {
        SCOPED_TRACE(pattern->GetName().toStdString());
        EXPECT_EQ(piece->GetName(), pattern->GetName());
        ASSERT_EQ(piece->GetBlocks().size(), 1u);
        const std::vector<vec2> read = piece->GetBlocks()[0].boundary.GetPositions();
        // The corners and the curve's control point, each where it was drawn.
        std::vector<vec2> wanted = Corners(pattern);
        // Index 2 lies between the corners (100, 0) and (100, 100), which is where the curve's
        // control point stands in the written outline.
        wanted.insert(wanted.begin() + 2,
                      Apply(pattern->GetWorldMatrix(), pattern->GetLineList()[1]->GetPoint(1)->GetPosition2D()));
        ASSERT_EQ(read.size(), wanted.size());
        for (size_t i = 0; i < wanted.size(); ++i)
            ExpectNear(read[i], wanted[i]);
    }
}

TEST_F(DXFWriterTest, InnerShapesHolesDummyLinesAndDrillHolesGoToTheirLayers)
{
    Pattern* pattern = AddCurvedPattern("FRONT");
    // The shapes live on the test's stack, and the pattern only gets their addresses below.
    Shape2D dart(std::vector<vec2>{vec2(40, 100), vec2(50, 70), vec2(60, 100)}, nullptr, false, false, false);
    Shape2D hole(std::vector<vec2>{vec2(20, 20), vec2(30, 20), vec2(30, 30)}, nullptr, true, true, false);
    DummyShape2D guide(std::vector<vec2>{vec2(10, 50), vec2(90, 50)}, nullptr, DummyPlain, false, false);
    // A square of side 4 around (70, 40). Kind 3 is written as a single point at its centre, not
    // as an outline.
    DummyShape2D drill(std::vector<vec2>{vec2(68, 38), vec2(72, 38), vec2(72, 42), vec2(68, 42)}, nullptr, 3, true,
                       false);
    // Kind 2 is left out of the file; the count of internal lines below would be three if it were
    // written.
    DummyShape2D hidden(std::vector<vec2>{vec2(0, 0), vec2(5, 5)}, nullptr, 2, false, false);
    pattern->listInnerShape.push_back(&dart);
    pattern->listInnerShape.push_back(&hole);
    for (DummyShape2D* shape : {&guide, &drill, &hidden})
        pattern->listDummyShape.push_back(shape);

    DXFExportOption options;
    options.format = 0;
    const ReadFile file = ReadBack(Export(options));
    // Both lists are cleared before the first check that can end the test, so the pattern is not
    // left with the addresses of shapes that are gone.
    pattern->listInnerShape.clear();
    pattern->listDummyShape.clear();
    ASSERT_EQ(file.blocks.size(), 1u);
    const ReadBlock& block = file.blocks[0];

    // The open dart ends at its last point; the closed hole returns to its
    // first. Both carry tag 1; the guide line tag 0.
    const auto internal = block.Of(kDXFEntityPolyline, 8);
    // The dart and the guide line, in that order: inner shapes come before dummy shapes.
    ASSERT_EQ(internal.size(), 2u);
    EXPECT_EQ(internal[0]->tag, 1);
    EXPECT_EQ(internal[0]->flags, 0);
    ASSERT_EQ(internal[0]->points.size(), 3u);
    ExpectNear(internal[0]->points[2],
               Apply(pattern->GetWorldMatrix(), dart.GetLineList().back()->GetEndPoint()->GetPosition2D()));
    EXPECT_EQ(internal[1]->tag, 0);
    EXPECT_EQ(internal[1]->points.size(), 2u);
    const auto holes = block.Of(kDXFEntityPolyline, 11);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0]->flags, 1);
    // Three points in the shape and four in the file, because the first is repeated at the end
    // although the closed flag is set as well. The open dart keeps its three.
    ASSERT_EQ(holes[0]->points.size(), 4u);
    ExpectNear(holes[0]->points[3], holes[0]->points[0]);
    const auto drills = block.Of(kDXFEntityPoint, 13);
    ASSERT_EQ(drills.size(), 1u);
    // The point expected is the centre of the bounding box, (70, 40).
    ExpectNear(drills[0]->points[0], drill.GetBoundingBoxCenter());
}

TEST_F(DXFWriterTest, NoPatternWritesNothingAndAnEmptyEditorRefuses)
{
    QString written;
    QTextStream stream(&written);
    // With no pattern in the editor the export reports failure.
    EXPECT_FALSE(editor->ExportDXF(stream, folder.filePath("none.dxf"), DXFExportOption()));
    DXFWriter writer(editor.get(), DXFExportOption());
    // Called directly, past the editor's own refusal, to show that the writer puts nothing into
    // the stream either.
    writer.Write(stream, folder.filePath("none.dxf"));
    stream.flush();
    EXPECT_TRUE(written.isEmpty());
    // Starts at -1 so that the 0 below can only have come from the call.
    int index = -1;
    QString name;
    writer.GetSampleSize(index, name);
    // With no table and no size named in the options, the sample size is index 0 and "M".
    EXPECT_EQ(index, 0);
    EXPECT_EQ(name, "M");
}

TEST(DXFExportOptionTest, TheKeptChoicesAreReadAndUnusableOnesLeft)
{
    // The first seven members are the stored values, the rest what the options should hold after
    // reading. An empty QVariant stands for a key that is not stored.
    struct Case {
        QVariant format, swap, convert, box, withoutGrading, unit, rotation;
        int wantFormat;
        bool wantSwap, wantConvert;
        int wantBox;
        bool wantWithoutGrading;
        float wantScale;
        bool wantMetric;
        float wantRotation;
    };
    // The first row stores nothing and shows the defaults. The next two use valid values: unit 0
    // gives 1 / 25.4, about 0.0394, and is not metric, unit 2 gives 0.1; rotation 1 is -90 and 2
    // is 90. The last row is out of range for format, box, unit and rotation, and those four stay
    // at their defaults.
    const Case cases[] = {
        {{}, {}, {}, {}, {}, {}, {}, 1, false, false, 0, false, 1.0f, true, 0.0f},
        {0, true, true, 2, true, 0, 1, 0, true, true, 2, true, 1.0f / 25.4f, false, -90.0f},
        {1, false, false, 1, false, 2, 2, 1, false, false, 1, false, 0.1f, true, 90.0f},
        {7, false, false, 9, false, 5, 8, 1, false, false, 0, false, 1.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        {
            QSettings settings;
            // Removes the keys of the previous row, so that a value left out here is really
            // absent.
            settings.clear();
            settings.beginGroup("preference");
            // The groups nest, so a key is stored as preference/DXF/exportFormat.
            settings.beginGroup("DXF");
            const std::pair<const char*, QVariant> values[] = {{"exportFormat", c.format},
                                                               {"exportSwapLine", c.swap},
                                                               {"exportConvertCtoS", c.convert},
                                                               {"exportBoundingBox", c.box},
                                                               {"exportWithoutGrading", c.withoutGrading},
                                                               {"Scale", c.unit},
                                                               {"RotationForExport", c.rotation}};
            // Values that are not set are passed over rather than stored empty, which keeps "not
            // stored" apart from "stored but unusable".
            for (const auto& [key, value] : values)
                if (value.isValid())
                    settings.setValue(key, value);
        }
        // Made after the inner block has ended, when the QSettings that wrote the values is gone
        // and its changes are saved.
        DXFExportOption options;
        options.ReadPreferenceSettings();
        EXPECT_EQ(options.format, c.wantFormat);
        EXPECT_EQ(options.swapCuttingAndSewingLine, c.wantSwap);
        EXPECT_EQ(options.convertCurvePointsToStraightPoints, c.wantConvert);
        EXPECT_EQ(options.boundingBox, c.wantBox);
        EXPECT_EQ(options.exportWithoutGrading, c.wantWithoutGrading);
        EXPECT_FLOAT_EQ(options.scale, c.wantScale);
        EXPECT_EQ(options.metric, c.wantMetric);
        EXPECT_EQ(options.rotation, c.wantRotation);
        // No stored key in this table turns it on, so it stays off in each row.
        EXPECT_FALSE(options.optimiseAllCurvePoints);
    }
    DXFExportOption options;
    options.gradingRuleTableName = "T";
    options.SetSampleSizeName("S");
    options.format = 0;
    // Goes back to the defaults, not to zero: both names are emptied, but format returns to 1.
    options.Reset();
    EXPECT_TRUE(options.gradingRuleTableName.isEmpty());
    EXPECT_TRUE(options.sampleSizeName.isEmpty());
    EXPECT_EQ(options.format, 1);
}

} // namespace
