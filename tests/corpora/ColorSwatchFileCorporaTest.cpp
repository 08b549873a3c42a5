// The colour swatch file corpus: each file read with the outcome its row
// expects. Damaged files keep the colours read whole before the damage and
// are flagged; files the program wrote are written again to the same bytes.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Common/ColorSwatchFile.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

const QString kFolder = QStringLiteral("ColorSwatchFile");

// Space, the four values and the name of each colour, in file order.
struct Colour {
    int space;
    // Four values in every space, with unused ones 0: red in RGB is {255, 0, 0, 0}. Parts run up
    // to 255, but hue is in degrees, so the HSB green is {120, 255, 255, 0}.
    std::vector<int> values;
    QString name;
};

// The text after the last dot tells the reader which form to expect: "broken-cut.ase" gives "ase".
SwatchFileContent Read(const QString& name)
{
    return ReadSwatchBytes(ReadCorpusFile(kFolder, name), name.section(QLatin1Char('.'), -1));
}

} // namespace

TEST(ColorSwatchFileCorpus, EachFileReadsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        std::vector<Colour> colours;
        // Rows that leave this out expect no Lab colour to be reported.
        bool labFound = false;
    };
    // A partly loaded file may still give no colours: broken-cut.ase expects an empty list
    // together with the damage flag.
    const std::vector<Row> rows = {
        {"written.aco",
         Expect::Loads,
         {{kSwatchSpaceRgb, {255, 0, 0, 0}, "Red"},
          {kSwatchSpaceRgb, {0, 128, 255, 0}, ""},
          {kSwatchSpaceRgb, {17, 34, 51, 0}, QStringLiteral("Tinte Öl")}}},
        {"written-empty.aco", Expect::Loads, {}},
        {"plain-section.aco",
         Expect::LoadsAsOld,
         {{kSwatchSpaceRgb, {255, 0, 0, 0}, ""}, {kSwatchSpaceGray, {191, 0, 0, 0}, ""}}},
        {"named-spaces.aco",
         Expect::LoadsAsOld,
         {{kSwatchSpaceHsb, {120, 255, 255, 0}, "Green"},
          {kSwatchSpaceCmyk, {255, 0, 0, 0}, "Cyan"},
          {kSwatchSpaceGray, {255, 0, 0, 0}, "White"}},
         true},
        {"version-3.aco", Expect::Refused, {}},
        {"swatches.ase",
         Expect::Loads,
         {{kSwatchSpaceRgb, {255, 0, 0, 0}, "Red"}, {kSwatchSpaceCmyk, {0, 255, 255, 0}, "Ink"}},
         true},
        {"broken-cut.aco",
         Expect::LoadsPartly,
         {{kSwatchSpaceRgb, {255, 0, 0, 0}, "Red"}, {kSwatchSpaceRgb, {0, 128, 255, 0}, ""}}},
        {"broken-counts.aco", Expect::LoadsPartly, {{kSwatchSpaceRgb, {0, 255, 0, 0}, "Kept"}}},
        {"broken-header.aco", Expect::Refused, {}},
        // Values out of range are clamped: the file itself is whole.
        {"broken-floats.ase", Expect::Loads, {{kSwatchSpaceRgb, {0, 255, 0, 0}, "Odd"}}},
        {"broken-blocks.ase", Expect::LoadsPartly, {{kSwatchSpaceRgb, {0, 0, 255, 0}, "Kept"}}},
        {"broken-cut.ase", Expect::LoadsPartly, {}},
    };
    ExpectTableCoversCorpus(kFolder, NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const SwatchFileContent content = Read(row.name);
        // Refused alone doesn't settle the flag: broken-header.aco is refused as damaged, while
        // version-3.aco is refused without being flagged. Hence the test by name.
        EXPECT_EQ(content.damaged, row.expect == Expect::LoadsPartly || row.name == "broken-header.aco");
        EXPECT_EQ(content.labFound, row.labFound);
        // Must stop here on a mismatch, as the loop below uses the row's indices on the records.
        ASSERT_EQ(content.records.size(), row.colours.size());
        for (size_t i = 0; i < row.colours.size(); ++i) {
            const SwatchRecord& record = content.records[i];
            EXPECT_EQ(record.space, row.colours[i].space) << i;
            // The four values are copied into a vector so that they are compared, and printed on
            // failure, as a whole.
            EXPECT_EQ(std::vector<int>(record.values, record.values + 4), row.colours[i].values) << i;
            EXPECT_EQ(record.name, row.colours[i].name) << i;
        }
    }
}

// Reads each file into records, turns these into the writer's colours and compares the new bytes
// with the old. The empty file covers a list of no colours.
TEST(ColorSwatchFileCorpus, WrittenFilesWriteAgainToTheSameBytes)
{
    for (const char* name : {"written.aco", "written-empty.aco"}) {
        const QByteArray bytes = ReadCorpusFile(kFolder, QString::fromLatin1(name));
        std::vector<SwatchColor> colours;
        // The records are a data member of the result, so the range loop keeps that result alive;
        // an accessor called in between would not. Only three values are passed on, which loses
        // nothing for RGB records, whose fourth value is 0.
        for (const SwatchRecord& record : ReadAcoBytes(bytes).records)
            colours.push_back({record.values[0], record.values[1], record.values[2], record.name});
        EXPECT_EQ(AcoBytes(colours), bytes) << name;
    }
}
