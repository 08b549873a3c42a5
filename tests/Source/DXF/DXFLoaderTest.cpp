// Reading DXF pattern files into pieces: the blocks by piece and size, the
// layer rules, the keyword texts, the producer and unit rules and the
// grading chosen per piece.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DXFPatternFile.h"
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradeRuleFile.h"
#include "Source/DXF/GradingRuleTable.h"

using namespace Quilvane;

namespace {

class DXFLoaderTest : public ::testing::Test {
protected:
    // Loads and converts the file with the options; null when it does not
    // load.
    std::unique_ptr<DXFLoader> Read(const DXFPatternFile& file, DXFImportOption options = {},
                                    const QString& name = "pattern.dxf")
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(file.WriteTo(path));
        options.filePath = path;
        auto loader = std::make_unique<DXFLoader>(options);
        if (!loader->Load(path))
            return nullptr;
        loader->Convert();
        return loader;
    }

    static DXFPatternFile TwoSizes()
    {
        DXFPatternFile file;
        file.BeginBlocks();
        file.BeginBlock("FRONT_S");
        file.Polyline(1, {{0, 0}, {90, 0}, {90, 90}, {0, 90}});
        file.Text("PIECE NAME: FRONT").Text("SIZE: S");
        file.EndBlock();
        file.BeginBlock("FRONT_M");
        file.Polyline(1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        file.Text("PIECE NAME: FRONT").Text("SIZE: M");
        file.EndBlock();
        file.EndSection();
        file.BeginEntities().Text("SAMPLE SIZE: M").EndSection();
        return file;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(DXFLoaderTest, TwoSizesOfAPieceGiveOneGradedPiece)
{
    auto loader = Read(TwoSizes(), {}, "two.dxf");
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->GetPieces().size(), 1u);
    EXPECT_TRUE(loader->IsMultiSize());
    EXPECT_EQ(loader->GetSizeNames(), (QStringList{"S", "M"}));
    EXPECT_EQ(loader->GetSampleSize(), "M");
    EXPECT_EQ(loader->GetGradeRuleTableName(), "two.dxf") << "no table text: the file's name";
    EXPECT_FALSE(loader->HasNoBoundary());

    GradingRuleTable table(*loader);
    EXPECT_EQ(table.GetSizeNameList(), (QStringList{"S", "M"}));
    EXPECT_EQ(table.GetDefaultSizeIndex(), 1);

    loader->ApplyGradingRuleTable(nullptr);
    const DXFPiece& piece = loader->GetPieces()[0];
    EXPECT_EQ(piece.GetBaseSizeIndex(), 1);
    const DXFBlock& base = piece.GetBlocks()[1];
    ASSERT_EQ(base.boundary.GetPoints().size(), 4u);
    EXPECT_TRUE(base.boundary.IsValid());
    const std::vector<vec2>& corner = base.boundary.GetPoints()[2].GetGradePositions();
    ASSERT_EQ(corner.size(), 2u);
    EXPECT_FLOAT_EQ(corner[0].x, 90.0f);
    EXPECT_FLOAT_EQ(corner[1].y, 100.0f);
    EXPECT_EQ(base.gradeRuleTableName, "two.dxf");
}

TEST_F(DXFLoaderTest, EveryLineEndingGivesTheSamePieces)
{
    auto outlines = [this](const QByteArray& ending) {
        const QString path = folder.filePath("ending.dxf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(TwoSizes().Bytes()).replace("\n", ending));
        file.close();
        DXFImportOption options;
        options.filePath = path;
        DXFLoader loader(options);
        EXPECT_TRUE(loader.Load(path));
        loader.Convert();
        loader.ApplyGradingRuleTable(nullptr);
        std::vector<std::vector<std::vector<vec2>>> out;
        for (const DXFPiece& piece : loader.GetPieces())
            for (const DXFBlock& block : piece.GetBlocks())
                out.push_back(block.boundary.GetGradePositions());
        return out;
    };
    const auto lf = outlines("\n");
    ASSERT_EQ(lf.size(), 2u);
    ASSERT_EQ(lf[1].size(), 4u);
    for (const QByteArray& ending : {QByteArray("\r\n"), QByteArray("\r")}) {
        const auto other = outlines(ending);
        ASSERT_EQ(other.size(), lf.size());
        for (size_t b = 0; b < lf.size(); ++b) {
            ASSERT_EQ(other[b].size(), lf[b].size());
            for (size_t v = 0; v < lf[b].size(); ++v) {
                ASSERT_EQ(other[b][v].size(), lf[b][v].size());
                for (size_t k = 0; k < lf[b][v].size(); ++k) {
                    EXPECT_EQ(other[b][v][k].x, lf[b][v][k].x);
                    EXPECT_EQ(other[b][v][k].y, lf[b][v][k].y);
                }
            }
        }
    }
}

TEST_F(DXFLoaderTest, PiecesGatherByNameAndARepeatedSizeStartsAnother)
{
    DXFPatternFile file;
    file.BeginBlocks();
    file.PieceBlock("A", "FRONT", "S", 10).PieceBlock("B", "FRONT", "M", 12).PieceBlock("C", "front", "S", 10);
    file.PieceBlock("D", "", "", 5).PieceBlock("E", "", "", 5);
    file.EndSection();
    auto loader = Read(file);
    ASSERT_NE(loader, nullptr);
    const std::vector<DXFPiece>& pieces = loader->GetPieces();
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].GetBlocks().size(), 2u);
    EXPECT_EQ(pieces[1].GetName(), "front");
    EXPECT_TRUE(pieces[2].GetName().isEmpty());
    EXPECT_TRUE(pieces[3].GetName().isEmpty()) << "blocks without a name are pieces of their own";
}

TEST_F(DXFLoaderTest, KeywordsAreMatchedOnTheKeyBeforeTheColon)
{
    DXFImportOption options;
    options.importAnnotations = true;
    DXFLoader loader(options);
    DXFBlock block;
    loader.ReadText(block, "ANNOTATION: SIZE 12", vec2(1, 2));
    EXPECT_TRUE(block.sizeName.isEmpty()) << "a value never sets the size";
    ASSERT_EQ(block.texts.size(), 1u);
    EXPECT_EQ(block.texts[0].text, " SIZE 12");
    loader.ReadText(block, "SAMPLE SIZE: M", vec2(0, 0));
    EXPECT_EQ(loader.GetSampleSize(), "M");
    EXPECT_TRUE(block.sizeName.isEmpty());
    loader.ReadText(block, "size : XL ", vec2(0, 0));
    EXPECT_EQ(block.sizeName, "XL");
    loader.ReadText(block, "QUANTITY: 3", vec2(0, 0));
    EXPECT_EQ(block.quantity, 3u);
    loader.ReadText(block, "CATEGORY: Shell", vec2(0, 0));
    EXPECT_EQ(block.category, " Shell");
    loader.ReadText(block, "Grade Rule Table: base", vec2(0, 0));
    EXPECT_EQ(loader.GetGradeRuleTableName(), " base");
    loader.ReadText(block, "PIECE NAME:", vec2(0, 0));
    EXPECT_TRUE(block.pieceName.isEmpty()) << "no value";

    loader.ReadText(block, "#7", vec2(3, 4));
    loader.ReadText(block, "12#", vec2(3, 4));
    loader.ReadText(block, "A#7", vec2(3, 4));
    ASSERT_EQ(block.gradeRulePoints.size(), 2u);
    EXPECT_EQ(block.gradeRulePoints[0].ruleNumber, 7);
    EXPECT_EQ(block.gradeRulePoints[1].ruleNumber, 12);

    loader.ReadText(block, "a note", vec2(0, 0));
    loader.ReadText(block, "Style Name x", vec2(0, 0));
    EXPECT_EQ(block.texts.size(), 2u) << "plain texts only";

    DXFLoader quiet{DXFImportOption{}};
    DXFBlock other;
    quiet.ReadText(other, "ANNOTATION: SIZE 12", vec2(0, 0));
    quiet.ReadText(other, "a note", vec2(0, 0));
    EXPECT_TRUE(other.texts.empty()) << "annotations off";
    EXPECT_TRUE(other.sizeName.isEmpty());
}

TEST_F(DXFLoaderTest, UnitsSetTheScaleOnlyWithAutoScale)
{
    struct Case {
        bool autoScale;
        const char* units;
        float scale;
    };
    for (const Case& c : {Case{true, "UNITS: ENGLISH", 25.4f}, Case{false, "UNITS: ENGLISH", 2.0f},
                          Case{true, "Units: metric", 1.0f}, Case{true, "Units: cubits", 2.0f}}) {
        DXFImportOption options;
        options.autoScale = c.autoScale;
        options.scale = 2.0f;
        DXFPatternFile file;
        file.BeginBlocks().PieceBlock("A", "FRONT", "", 1).EndSection();
        file.BeginEntities().Text(c.units).EndSection();
        auto loader = Read(file, options);
        ASSERT_NE(loader, nullptr);
        EXPECT_FLOAT_EQ(loader->GetScale(), c.scale) << c.units << c.autoScale;
        const DXFBlock& block = loader->GetPieces()[0].GetBlocks()[0];
        EXPECT_FLOAT_EQ(block.boundary.GetPoints()[2].GetPosition().x, c.scale) << "the blocks are scaled by it";
    }
}

TEST_F(DXFLoaderTest, LayerRulesFillTheBlock)
{
    DXFImportOption options;
    options.scale = 1.0f;
    DXFPatternFile file;
    file.BeginBlocks().BeginBlock("FRONT");
    file.Point(3, 5, 5); // before any polyline: dropped
    file.Polyline(14, {{0, 0}, {50, 0}, {50, 50}, {0, 50}});
    file.Point(3, 50, 0.05);
    file.Polyline(1, {{0, 0}, {60, 0}, {60, 60}, {0, 60}});
    file.Point(2, 60, 0);
    file.Point(4, 30, 0, 0.125, 0.25, 45);
    file.Point(13, 10, 10);
    file.Line(7, 0, 0, 10, 0);
    file.Line(5, 0, 0, 1, 1);
    file.Line(9, 1, 1, 2, 2);
    file.Pair(0, "CIRCLE").Pair(8, "8").Pair(10, 30.0).Pair(20, 30.0).Pair(40, 4.0);
    file.Text("PIECE NAME: FRONT");
    file.EndBlock().EndSection();
    file.BeginEntities().Insert("FRONT", 100, 50).EndSection();
    auto loader = Read(file, options);
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->GetPieces().size(), 1u);
    const DXFBlock& block = loader->GetPieces()[0].GetBlocks()[0];
    EXPECT_EQ(block.boundary.GetLayer(), 1u);
    EXPECT_FLOAT_EQ(block.grainAngle, 270.0f);
    EXPECT_EQ(block.turnPoints.size(), 1u);
    EXPECT_EQ(block.curvePointsByLayer[kDXFCurvePoints14].size(), 1u);
    EXPECT_EQ(block.curvePointsByLayer[kDXFCurvePoints1].size(), 0u);
    ASSERT_EQ(block.notches.size(), 1u);
    EXPECT_NEAR(block.notches[0].fWidth, 6.35f, 1e-5f);
    EXPECT_NEAR(block.notches[0].fLength, 3.175f, 1e-5f);
    EXPECT_EQ(block.notches[0].uiNotchType, 4u);
    EXPECT_FALSE(block.notches[0].sideFlag);
    EXPECT_FLOAT_EQ(block.notches[0].fAngle, 45.0f);
    EXPECT_EQ(block.drillHoles.GetPoints().size(), 1u);
    EXPECT_EQ(block.GetLayerList(5).size(), 1u);
    EXPECT_FLOAT_EQ(block.insertPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(block.insertPosition.y, 50.0f);
    // Internal lines: the sew line, the layer-9 line (layer 8), the circle.
    ASSERT_EQ(block.internalLines.size(), 3u);
    EXPECT_EQ(block.internalLines[0].GetLayer(), 14u);
    EXPECT_EQ(block.internalLines[0].GetKinds()[1], 2) << "the layer-3 marker after the sew line";
    EXPECT_EQ(block.internalLines[2].GetPoints().size(), 12u);
}

TEST_F(DXFLoaderTest, TheNamedProducerMakesEveryOutlineVertexACurvePoint)
{
    DXFPatternFile file;
    file.BeginBlocks().PieceBlock("A", "FRONT", "", 40, {"AUTHOR: Optitex 12"}).EndSection();
    auto loader = Read(file);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetProducer(), " Optitex 12");
    EXPECT_FALSE(loader->IsOwnProductFile());
    for (int kind : loader->GetPieces()[0].GetBlocks()[0].boundary.GetKinds())
        EXPECT_EQ(kind, 2);

    DXFPatternFile own;
    own.BeginBlocks().PieceBlock("A", "FRONT", "", 40, {"AUTHOR: quilvane", "VERSION: 3"}).EndSection();
    loader = Read(own);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->IsOwnProductFile());
    EXPECT_EQ(loader->GetVersion(), 3);
}

TEST_F(DXFLoaderTest, ASingleSizeFileKeepsAnEmptyTableName)
{
    DXFPatternFile file;
    file.BeginBlocks().PieceBlock("A", "FRONT", "M", 40).EndSection();
    auto loader = Read(file);
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->IsMultiSize());
    EXPECT_TRUE(loader->GetSizeNames().isEmpty());
    EXPECT_TRUE(loader->GetGradeRuleTableName().isEmpty());
    EXPECT_FLOAT_EQ(loader->GetTotalOutlineArea(), 1600.0f);
}

TEST_F(DXFLoaderTest, TheGradingPathIsChosenPerPiece)
{
    // The first piece has one size, the second two: the table's rules go to
    // the first, the second is graded by its own sizes.
    DXFPatternFile file;
    file.BeginBlocks();
    file.BeginBlock("BACK");
    file.Polyline(1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    file.Text("PIECE NAME: BACK").Text("#1", 0, 0);
    file.EndBlock();
    file.PieceBlock("FRONT_S", "FRONT", "S", 90).PieceBlock("FRONT_M", "FRONT", "M", 100);
    file.EndSection();
    file.BeginEntities().Text("SAMPLE SIZE: M").EndSection();
    auto loader = Read(file);
    ASSERT_NE(loader, nullptr);
    ASSERT_FALSE(loader->IsMultiSize());
    ASSERT_EQ(loader->GetPieces().size(), 2u);

    GradingRuleTable table(QString("rules"), {"S", "M"}, 1);
    table.SetGradeRule(1, {{"S", vec2(-6.35f, 3.175f)}, {"M", vec2(0, 0)}});
    loader->ApplyGradingRuleTable(&table);

    const DXFPiece& back = loader->GetPieces()[0];
    EXPECT_TRUE(back.IsGradedByTable());
    const std::vector<vec2>& corner = back.GetBlocks()[0].boundary.GetPoints()[0].GetGradePositions();
    ASSERT_EQ(corner.size(), 2u);
    EXPECT_FLOAT_EQ(corner[0].x, -6.35f);
    EXPECT_FLOAT_EQ(corner[0].y, 3.175f);
    EXPECT_EQ(back.GetBlocks()[0].gradeRuleTableName, "rules");

    const DXFPiece& front = loader->GetPieces()[1];
    EXPECT_FALSE(front.IsGradedByTable());
    EXPECT_EQ(front.GetBaseSizeIndex(), 1);
    const std::vector<vec2>& frontCorner = front.GetBlocks()[1].boundary.GetPoints()[1].GetGradePositions();
    ASSERT_EQ(frontCorner.size(), 2u);
    EXPECT_FLOAT_EQ(frontCorner[0].x, 90.0f);
}

TEST_F(DXFLoaderTest, AnUnreadableFileDoesNotLoad)
{
    DXFLoader loader{DXFImportOption{}};
    EXPECT_FALSE(loader.Load(folder.filePath("missing.dxf")));
    loader.Convert();
    EXPECT_TRUE(loader.GetPieces().empty());
    EXPECT_TRUE(loader.HasNoBoundary());
}

TEST_F(DXFLoaderTest, ASingleSizeFileIsGradedByItsRuleFile)
{
    DXFPatternFile file;
    file.BeginBlocks();
    file.BeginBlock("BACK");
    file.Polyline(1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    file.Text("PIECE NAME: BACK").Text("#1", 100, 0);
    file.EndBlock().EndSection();
    auto loader = Read(file, {}, "back.dxf");
    ASSERT_NE(loader, nullptr);
    const QString rules = folder.filePath("back.rul");
    QFile rulesFile(rules);
    ASSERT_TRUE(rulesFile.open(QIODevice::WriteOnly));
    rulesFile.write("GRADE RULE TABLE: base\nSIZE LIST: S M L\nSAMPLE SIZE: M\nRULE: DELTA 1\n"
                    "-0.25,0.125 0,0 0.25,-0.125\n");
    rulesFile.close();
    GradingRuleTable table;
    ASSERT_TRUE(ReadGradeRuleFile(&table, rules));
    loader->ApplyGradingRuleTable(&table);

    const DXFPiece& piece = loader->GetPieces()[0];
    EXPECT_TRUE(piece.IsGradedByTable());
    EXPECT_EQ(piece.GetBaseSizeIndex(), 1);
    const std::vector<DXFPoint>& outline = piece.GetBlocks()[0].boundary.GetPoints();
    ASSERT_EQ(outline.size(), 4u);
    const std::vector<vec2>& graded = outline[1].GetGradePositions();
    ASSERT_EQ(graded.size(), 3u);
    EXPECT_NEAR(graded[0].x - 100.0f, -6.35f, 1e-4f);
    EXPECT_NEAR(graded[0].y, 3.175f, 1e-4f);
    EXPECT_NEAR(graded[2].x - 100.0f, 6.35f, 1e-4f);
    // The other corners take the one rule's deltas round the loop.
    EXPECT_EQ(outline[3].GetGradePositions().size(), 3u);
}
