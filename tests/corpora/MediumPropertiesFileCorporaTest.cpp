// The render medium settings corpus: each file read with the outcome its row
// expects; a refused file shows the read message and changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/Material/MediumProperties.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(MediumPropertiesFileCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        int mediumType;
        float width;
        double contrast; // the last group's
    };
    const std::vector<Row> rows = {
        {"render.rmp", Expect::Loads, 2, 1234.5f, -1.25},
        {"defaults.rmp", Expect::Loads, 0, 480.0f, 0.0},
        {"version-0.9.rmp", Expect::LoadsAsOld, 2, 1234.5f, -1.25},
        {"broken-no-etc.rmp", Expect::LoadsPartly, 2, 1234.5f, 0.5},
        {"broken-no-header.rmp", Expect::Refused, 1, 100.0f, 0.5},
        {"broken-cut.rmp", Expect::Refused, 1, 100.0f, 0.5},
        {"broken-not-xml.rmp", Expect::Refused, 1, 100.0f, 0.5},
    };
    ExpectTableCoversCorpus("MediumPropertiesFile", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        MediumProperties properties;
        // These three values are the ones a refused row expects back, so a changed field shows.
        // They also reveal a group that was not read: broken-no-etc.rmp takes 2 and 1234.5 from
        // the file but keeps the contrast of 0.5 set here.
        properties.SetMediumType(1);
        properties.SetWidth(100.0f);
        properties.SetColorContrast(0.5);
        // The message count is shared between rows, so it is cleared before each load.
        Messages().Reset();
        // A partly read file returns false like a refused one, but shows no message and keeps what
        // it read.
        EXPECT_EQ(properties.LoadFile(CorpusPath("MediumPropertiesFile", row.name)),
                  row.expect == Expect::Loads || row.expect == Expect::LoadsAsOld);
        EXPECT_EQ(Messages().Count(), row.expect == Expect::Refused ? 1 : 0);
        EXPECT_EQ(properties.GetMediumType(), row.mediumType);
        // Exact comparison works because 1234.5, 480 and 100 have exact float values.
        EXPECT_EQ(properties.GetWidth(), row.width);
        EXPECT_EQ(properties.GetColorContrast(), row.contrast);
    }
}
