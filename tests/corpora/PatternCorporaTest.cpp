// The corpora of the pattern-level forms (physical-property presets, fabric
// files, line and mesh records and their older streams): each file loaded by
// its reader with the outcome its table row expects and, for files that
// load, their key values.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Source/PatternEditor/PatternPhysicalProperty.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(PhysicalPropertyCorpus, EachPresetLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const PatternPhysicalProperty&)> check;
    };
    const PatternPhysicalProperty defaults;
    const std::vector<Row> rows = {
        {"Silk.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             // Version 1: one buckling ratio, no friction, stiffness or weft bending.
             EXPECT_FLOAT_EQ(p.fDensity, 0.0002f);
             EXPECT_EQ(p.fSvK, 60000.0f);
             EXPECT_EQ(p.fBvK, 3000.0f);
             EXPECT_FLOAT_EQ(p.fBvLR, 0.6f);
             EXPECT_EQ(p.fFriction, defaults.fFriction);
             EXPECT_EQ(p.fBucklingStiffnessU, defaults.fBucklingStiffnessU);
         }},
        {"Cotton.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fSuK, 120000.0f);
             EXPECT_FLOAT_EQ(p.fFriction, 0.35f);
             EXPECT_FLOAT_EQ(p.fBucklingStiffnessV, 0.45f);
             EXPECT_EQ(p.fBvK, 3800.0f);
         }},
        {"Denim.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_FLOAT_EQ(p.fBuLR, 0.7f);
             EXPECT_FLOAT_EQ(p.fBvLR, 0.7f);
             EXPECT_FLOAT_EQ(p.fBucklingStiffnessV, 0.5f);
             EXPECT_EQ(p.fBvK, 4500.0f);
         }},
        {"Wool.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fHK, 13.0f);
             EXPECT_EQ(p.fBvLR, 0.6f);
             EXPECT_EQ(p.fBucklingStiffnessV, 0.7f);
             EXPECT_EQ(p.fBvK, 15.0f);
         }},
        {"Linen.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fBuLR, 0.4f);
             EXPECT_EQ(p.fBvLR, 0.4f);
             EXPECT_EQ(p.fFriction, 0.15f);
             EXPECT_EQ(p.fBvK, 35.0f);
         }},
        {"Satin.PSP", Expect::Loads,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fBuLR, 0.3f);
             EXPECT_EQ(p.fBvLR, 0.4f);
             EXPECT_EQ(p.fBucklingStiffnessU, 0.5f);
             EXPECT_EQ(p.fBucklingStiffnessV, 0.6f);
             EXPECT_EQ(p.fBvK, 25.0f);
         }},
        {"Short.PSP", Expect::LoadsPartly,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fDensity, 0.5f);
             EXPECT_EQ(p.fSuK, defaults.fSuK);
         }},
        {"FabricContainer.PSP", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus("PhysicalProperty", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        PatternPhysicalProperty read;
        const bool loaded = read.LoadFromFile(CorpusPath("PhysicalProperty", row.name));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(read.qsPhysicalPropertyName, defaults.qsPhysicalPropertyName);
            EXPECT_EQ(read.fSuK, defaults.fSuK);
            continue;
        }
        ASSERT_TRUE(loaded);
        // A preset is named after its file, whatever name it stores.
        EXPECT_EQ(read.qsPhysicalPropertyName, row.name.chopped(4));
        row.check(read);
    }
}
