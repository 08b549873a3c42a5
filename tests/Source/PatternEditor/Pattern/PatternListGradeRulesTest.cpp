// The grading rule table of a DXF import: made from a drawing of several
// sizes, read from the grade rule file beside a single-size drawing, or
// none.
#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;

namespace {

class PatternListGradeRulesTest : public ::testing::Test {
protected:
    // The corpus drawing copied into the folder under name; beside it, when
    // given, a grade rule file of the same base name.
    QString Place(const QString& drawing, const QString& name, const QByteArray& rules = QByteArray())
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QuilvanixTest::ReadCorpusFile(QStringLiteral("Dxf"), drawing));
        file.close();
        if (!rules.isEmpty()) {
            QFile rule(folder.filePath(QString(name).replace(QStringLiteral(".dxf"), QStringLiteral(".rul"))));
            EXPECT_TRUE(rule.open(QIODevice::WriteOnly));
            rule.write(rules);
        }
        return path;
    }

    // Loads the drawing and asks the pattern list for its table.
    std::unique_ptr<GradingRuleTable> TableOf(const QString& path)
    {
        DXFImportOption options;
        options.filePath = path;
        DXFLoader loader(options);
        EXPECT_TRUE(loader.Load(path));
        loader.Convert();
        GradingRuleTable* table = nullptr;
        PatternList patterns;
        patterns.LoadDXFGradingRuleTable(loader, table);
        return std::unique_ptr<GradingRuleTable>(table);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(PatternListGradeRulesTest, ADrawingOfSeveralSizesMakesItsOwnTableAndReadsNoRuleFile)
{
    const QString path = Place(QStringLiteral("two-size.dxf"), QStringLiteral("front.dxf"),
                               "SIZE LIST: XS XL\nRULE: DELTA 1\n1,1 2,2\n");
    const std::unique_ptr<GradingRuleTable> table = TableOf(path);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetSizeNameList(), (QStringList{"S", "M"}));
    EXPECT_EQ(table->GetDefaultSizeName(), QStringLiteral("M"));
    EXPECT_TRUE(table->GetGradeRules().empty());
}

TEST_F(PatternListGradeRulesTest, ASingleSizeDrawingReadsTheRuleFileBesideItOrHasNoTable)
{
    const std::unique_ptr<GradingRuleTable> none = TableOf(Place(QStringLiteral("lf.dxf"), QStringLiteral("a.dxf")));
    EXPECT_EQ(none, nullptr);

    const std::unique_ptr<GradingRuleTable> table =
        TableOf(Place(QStringLiteral("lf.dxf"), QStringLiteral("b.dxf"),
                      "GRADE RULE TABLE: Shirt\nSIZE LIST: S M L\nSAMPLE SIZE: M\nRULE: DELTA 1\n"
                      "-0.25,0.125 0,0 0.25,-0.125\n"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetName(), QStringLiteral(" Shirt"));
    EXPECT_EQ(table->GetSizeNameList(), (QStringList{"S", "M", "L"}));
    const GradeRule* rule = table->FindGradeRule(1);
    ASSERT_NE(rule, nullptr);
    EXPECT_NEAR(rule->at(QStringLiteral("S")).x, -6.35f, 1e-4f);
}
