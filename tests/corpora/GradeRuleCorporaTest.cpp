#include <cmath>

#include <gtest/gtest.h>

#include "Source/DXF/GradeRuleFile.h"
#include "Source/DXF/GradingRuleTable.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// A grade rule file is never refused once it opens: each file reads with the
// sizes and rules its row names, every delta finite and no rule holding a
// size the table lacks.
TEST(GradeRuleCorpus, EachFileReadsTheSizesAndRulesItsRowSays)
{
    struct Row {
        QString name;
        QStringList sizes;
        QString sample;
        std::vector<int> rules;
        // Rule 1's delta of the first size, in millimetres.
        float firstX;
        float firstY;
    };
    const std::vector<Row> rows = {
        {"sml-inches.rul", {"S", "M", "L"}, "M", {1, 2, 3}, -6.35f, 3.175f},
        {"metric.rul", {"34", "36", "38", "40"}, "38", {1, 2}, -8.0f, -4.0f},
        {"cr-only.rul", {"S", "M", "L"}, "M", {1, 2, 3}, -6.35f, 3.175f},
        {"crlf-space.rul", {"S", "M", "L"}, "M", {1, 2, 3}, -6.35f, 3.175f},
        {"rule-before-sizes.rul", {}, "", {1}, 0.0f, 0.0f},
        {"too-few-tokens.rul", {"S", "M", "L"}, "M", {1, 3}, -6.35f, 3.175f},
    };
    ExpectTableCoversCorpus("GradeRule", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        GradingRuleTable table;
        ASSERT_TRUE(ReadGradeRuleFile(&table, CorpusPath("GradeRule", row.name)));
        EXPECT_EQ(table.GetSizeNameList(), row.sizes);
        EXPECT_EQ(table.GetDefaultSizeName(), row.sample);
        std::vector<int> numbers;
        for (const auto& [number, rule] : table.GetGradeRules()) {
            numbers.push_back(number);
            EXPECT_LE(rule.size(), static_cast<size_t>(row.sizes.size()));
            for (const auto& [size, delta] : rule) {
                EXPECT_TRUE(row.sizes.contains(size)) << qPrintable(size);
                EXPECT_TRUE(std::isfinite(delta.x) && std::isfinite(delta.y));
            }
        }
        EXPECT_EQ(numbers, row.rules);
        if (row.sizes.isEmpty())
            continue;
        const GradeRule* first = table.FindGradeRule(1);
        ASSERT_NE(first, nullptr);
        const vec2 delta = first->at(row.sizes.front());
        EXPECT_NEAR(delta.x, row.firstX, 1e-4f);
        EXPECT_NEAR(delta.y, row.firstY, 1e-4f);
    }
}
