// The puckering, topstitch and seam-allowance style records: each file read by its
// reader with the outcome its row expects; a value map that loads whole
// writes back the same bytes.
#include <gtest/gtest.h>

#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// density belongs to a different object in each group of rows: the puckering itself, the puckering
// inside a seam allowance, or one of the puckerings inside a topstitch's multi-stitch.
struct Row {
    QString name;
    Expect expect;
    int version; // of a binary record
    int density; // of the puckering read
};

} // namespace

// The start of the file name picks the class to load: allowance, then topstitch, and whatever is
// left is read as puckering. The first two branches end with continue, so the checks at the bottom
// of the loop apply to puckering only.
TEST(StyleRecordCorpus, EachRecordReadsAsItsRowSays)
{
    // Refused rows have a density too, because the style is still examined after a failed read.
    // Both cut files expect 50, the value a whole v279 allowance also gives.
    const std::vector<Row> rows = {
        {"puckering.rec", Expect::Loads, 1000, 80},
        {"puckering-preset-type-past-table.rec", Expect::LoadsPartly, 1000, 50},
        {"puckering-v233.bin", Expect::LoadsAsOld, 233, 80},
        {"puckering-v234.bin", Expect::LoadsAsOld, 234, 80},
        {"puckering-v236.bin", Expect::LoadsAsOld, 236, 80},
        {"puckering-v277.bin", Expect::LoadsAsOld, 277, 80},
        {"puckering-v279.bin", Expect::LoadsAsOld, 279, 40},
        {"puckering-v279-cut.bin", Expect::Refused, 279, 50},
        {"allowance-v232.bin", Expect::LoadsAsOld, 232, 83},
        {"allowance-v233.bin", Expect::LoadsAsOld, 233, 83},
        {"allowance-v279.bin", Expect::LoadsAsOld, 279, 50},
        {"allowance-v232-cut.bin", Expect::Refused, 232, 50},
        {"topstitch.rec", Expect::Loads, 1000, 70},
        {"topstitch-v261.bin", Expect::LoadsAsOld, 261, 80},
        {"topstitch-v262.bin", Expect::LoadsAsOld, 262, 80},
    };
    ExpectTableCoversCorpus(QStringLiteral("StyleRecord"), NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile(QStringLiteral("StyleRecord"), row.name);
        // True for LoadsPartly as well, so it means that the reader accepts the file and not that
        // all of its values were taken.
        const bool complete = row.expect != Expect::Refused;
        if (row.name.startsWith(QStringLiteral("allowance"))) {
            StreamFile file(bytes);
            SeamAllowanceProperty style;
            EXPECT_EQ(style.LoadFromBinary(file.get(), QString(), row.version), complete);
            // The name tells the two outcomes apart where the density cannot: allowance-v279.bin
            // and allowance-v232-cut.bin both end at density 50, but the first is named Narrow and
            // the second None.
            EXPECT_EQ(style.GetDisplayName(), complete ? "Narrow" : "None");
            // Checked after a refused read too, so the allowance must have its puckering, with
            // this type, whether or not the record was accepted.
            EXPECT_EQ(style.GetPuckering()->GetType(), 48);
            EXPECT_EQ(style.GetPuckering()->GetDensity(), row.density);
            // The flag is expected from version 233 on. The 232 record is read whole and still
            // gives false, 233 and 279 give true, and the cut 232 record gives false.
            EXPECT_EQ(style.GetFlagSetting(), complete && row.version >= 233);
            continue;
        }
        if (row.name.startsWith(QStringLiteral("topstitch"))) {
            TopStitchStyleProperty style;
            if (row.name.endsWith(QStringLiteral(".bin"))) {
                StreamFile file(bytes);
                // No topstitch row is Refused, so a failed read stops the test here and does not
                // reach the checks on the multi-stitch.
                ASSERT_TRUE(style.LoadFromBinary(file.get(), QString(), row.version));
                EXPECT_EQ(style.GetMultiStitch()->GetPuckering(0)->GetDensity(), row.density);
            } else {
                KqVariantMap map;
                ASSERT_TRUE(
                    KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())));
                style.LoadFromMap(map, QString(), row.version);
                // The map row looks at the second puckering, with density 70, where the binary
                // rows look at the first, with 80.
                EXPECT_EQ(style.GetMultiStitch()->GetPuckering(1)->GetDensity(), row.density);
                EXPECT_EQ(style.GetMultiStitch()->GetLineCount(), 2);
                KqVariantMap again;
                style.Save(again);
                std::vector<uint8_t> written;
                ASSERT_TRUE(KqVariantMapToByteVector(again, written));
                // Compared without asking for row.expect, since topstitch.rec is the one topstitch
                // map in the table and its row says Loads.
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(written.data()), qsizetype(written.size())), bytes);
            }
            EXPECT_EQ(style.GetName(), "Twin");
            // Five stitches and five puckerings are expected from the older binary forms as well
            // as from the map, although the map's line count is 2, so these counts do not follow
            // the number of lines.
            EXPECT_EQ(style.GetMultiStitch()->GetStitchCount(), 5);
            EXPECT_EQ(style.GetMultiStitch()->GetPuckeringCount(), 5);
            continue;
        }
        PuckeringProperty style(QStringLiteral("Before"));
        if (row.name.endsWith(QStringLiteral(".bin"))) {
            StreamFile file(bytes);
            EXPECT_EQ(style.LoadFromBinary(file.get(), QString(), row.version), complete);
        } else {
            KqVariantMap map;
            ASSERT_TRUE(
                KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())));
            style.LoadFromMap(map, QString(), row.version);
            // puckering-preset-type-past-table.rec loads only partly and so is not held to writing
            // back its own bytes.
            if (row.expect == Expect::Loads) {
                KqVariantMap again;
                style.Save(again);
                std::vector<uint8_t> written;
                ASSERT_TRUE(KqVariantMapToByteVector(again, written));
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(written.data()), qsizetype(written.size())), bytes);
            }
        }
        // These checks run for the refused puckering-v279-cut.bin as well: after a failed read the
        // style must still have density 50, some intensity and a valid preset type.
        EXPECT_EQ(style.GetDensity(), row.density);
        EXPECT_NE(style.GetIntensity(), 0);
        EXPECT_GE(style.GetPresetType(), 0);
        // The preset type must lie from 0 up to, but not including, the count. This is what the
        // record with a type past the table tests: loading may not let such a value through.
        EXPECT_LT(style.GetPresetType(), PuckeringProperty::kStylePresetTypeCount);
    }
}
