// The drawing corpus through the loader: the good files give pieces with
// outlines (the three line-ending forms the same ones, the graded file its
// sizes), and every file, broken ones too, loads, converts and grades
// without harm.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The outlines of every piece's blocks, as text to compare.
QStringList Outlines(const DXFLoader& loader)
{
    QStringList out;
    for (const DXFPiece& piece : loader.GetPieces()) {
        for (const DXFBlock& block : piece.GetBlocks()) {
            QString text = piece.GetName() + "/" + block.sizeName + ":";
            for (const vec2& p : block.boundary.GetPositions())
                text += QString(" %1,%2").arg(p.x, 0, 'f', 3).arg(p.y, 0, 'f', 3);
            out << text;
        }
    }
    return out;
}

} // namespace

TEST(DXFLoaderCorpusTest, EveryFileLoadsOrIsRefusedAndTheGoodOnesGivePieces)
{
    const std::vector<CorpusFile> files = CorpusOf(QStringLiteral("Dxf"));
    if (files.empty())
        GTEST_SKIP() << "the drawing corpus lists no file";
    const QSet<QString> good{"lf.dxf", "crlf.dxf", "cr.dxf", "two-size.dxf", "astm-by-writer.dxf"};
    QMap<QString, QStringList> outlines;
    for (const CorpusFile& file : files) {
        SCOPED_TRACE(qPrintable(file.name));
        const QString path = CorpusPath(file.folder, file.name);
        for (const bool withTable : {false, true}) {
            DXFImportOption options;
            options.filePath = path;
            options.autoScale = true;
            DXFLoader loader(options);
            const bool loaded = loader.Load(path);
            if (good.contains(file.name) || file.name == QLatin1String("lwpolyline.dxf")) {
                ASSERT_TRUE(loaded);
            }
            if (!loaded)
                continue;
            loader.Convert();
            GradingRuleTable rules(QStringLiteral("rules"), {"S", "M"}, 0);
            rules.SetGradeRule(1, {{"S", vec2(0, 0)}, {"M", vec2(1, 1)}});
            std::unique_ptr<GradingRuleTable> own;
            if (loader.IsMultiSize())
                own = std::make_unique<GradingRuleTable>(loader);
            loader.ApplyGradingRuleTable(withTable ? (own ? own.get() : &rules) : nullptr);
            for (const DXFPiece& piece : loader.GetPieces()) {
                for (const DXFBlock& block : piece.GetBlocks()) {
                    for (const DXFPoint& point : block.boundary.GetPoints())
                        EXPECT_LE(point.GetGradePositions().size(), std::max<size_t>(piece.GetBlocks().size(), 2u));
                    (void)block.CollectLineSegments();
                }
            }
            if (file.name == QLatin1String("lwpolyline.dxf") && !withTable) {
                // A light polyline comes without its layer, so it is an
                // internal line and never an outline.
                EXPECT_TRUE(loader.HasNoBoundary());
                ASSERT_FALSE(loader.GetPieces().empty());
                EXPECT_FALSE(loader.GetPieces()[0].GetBlocks()[0].internalLines.empty());
            }
            if (!good.contains(file.name) || withTable)
                continue;
            EXPECT_FALSE(loader.HasNoBoundary());
            outlines[file.name] = Outlines(loader);
            if (file.name == QLatin1String("two-size.dxf")) {
                EXPECT_TRUE(loader.IsMultiSize());
                EXPECT_GE(loader.GetSizeNames().size(), 2);
            }
        }
    }
    if (outlines.contains("lf.dxf")) {
        EXPECT_EQ(outlines.value("crlf.dxf"), outlines.value("lf.dxf"));
        EXPECT_EQ(outlines.value("cr.dxf"), outlines.value("lf.dxf"));
    }
}
