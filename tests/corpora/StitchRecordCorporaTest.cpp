// The stitch records: each file read as its row says; the maps the stitch
// wrote write back the same bytes, and damaged binary records leave the
// stitch as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// version is handed to the reader and is not taken from the file. For a Refused row the columns
// after it are not compared, since the loop moves on once the stitch is shown to be unchanged.
struct Row {
    QString name;
    Expect expect;
    int version;
    QString typeName;
    int lines;
    bool normalMap;
};

// Turns a stitch into a value that can be compared as a whole. It serves both the byte comparison
// of the .map rows and the before-and-after comparison of refused binary records.
KqVariantMap Saved(const StitchProperty& stitch)
{
    KqVariantMap map;
    stitch.Save(map);
    return map;
}

} // namespace

// A .map row is loaded and must save to the bytes it came from, while a .bin row goes through
// LoadLegacy and is judged by its return value. Rows that were read share the checks at the end of
// the loop.
TEST(StitchRecordCorpus, EachRecordReadsAsItsRowSays)
{
    // The expected results step with the version: the line count goes from 1 at 230 to 108 at 231,
    // and a normal map is expected in the binary rows from 268 on.
    const std::vector<Row> rows = {
        {"written.map", Expect::Loads, 1000, "Zigzag", 2, false},
        {"written-normal-map.map", Expect::Loads, 1000, "Zigzag", 2, true},
        {"v211.bin", Expect::LoadsAsOld, 211, "Basic", 0, false},
        {"v212.bin", Expect::LoadsAsOld, 212, "Single", 1, false},
        {"v215.bin", Expect::LoadsAsOld, 215, "Single", 1, false},
        {"v216.bin", Expect::LoadsAsOld, 216, "Single", 1, false},
        {"v218.bin", Expect::LoadsAsOld, 218, "Single", 1, false},
        {"v228.bin", Expect::LoadsAsOld, 228, "Single", 1, false},
        {"v230.bin", Expect::LoadsAsOld, 230, "Single", 1, false},
        {"v231.bin", Expect::LoadsAsOld, 231, "Single", 108, false},
        {"v248.bin", Expect::LoadsAsOld, 248, "Single", 108, false},
        {"v254.bin", Expect::LoadsAsOld, 254, "Single", 108, false},
        {"v268.bin", Expect::LoadsAsOld, 268, "Single", 108, true},
        {"v279.bin", Expect::LoadsAsOld, 279, "Single", 108, true},
        {"v250-cut.bin", Expect::Refused, 250, "", 0, false},
        {"v268-cut.bin", Expect::Refused, 268, "", 0, false},
        {"v268-huge-text.bin", Expect::Refused, 268, "", 0, false},
    };
    ExpectTableCoversCorpus(QStringLiteral("StitchRecord"), NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile(QStringLiteral("StitchRecord"), row.name);
        StitchProperty stitch;
        if (row.name.endsWith(QStringLiteral(".map"))) {
            KqVariantMap map;
            ASSERT_TRUE(KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.data()),
                                              static_cast<size_t>(bytes.size())));
            stitch.Load(map, QString(), row.version);
            std::vector<uint8_t> written;
            ASSERT_TRUE(KqVariantMapToByteVector(Saved(stitch), written));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(written.data()), static_cast<qsizetype>(written.size())),
                      bytes);
        } else {
            // Taken from the freshly made stitch before the read, so that a refused record can be
            // shown to have changed none of the saved values.
            const KqVariantMap before = Saved(stitch);
            // LoadLegacy reads from a FILE, so the bytes pass through a temporary one, which is
            // removed when it is closed.
            FILE* file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), file);
            // The stream was just written to, so it must be repositioned before it is read.
            // Without this the reader would start at the end of the data.
            std::rewind(file);
            const bool read = stitch.LoadLegacy(file, QString(), row.version);
            std::fclose(file);
            EXPECT_EQ(read, row.expect != Expect::Refused);
            if (!read) {
                // A record such as v268-cut.bin may fail after some fields have been read; the
                // saved maps must still be equal, so a failed read may not leave half of a record
                // behind.
                EXPECT_EQ(Saved(stitch), before);
                continue;
            }
        }
        EXPECT_EQ(stitch.GetStitchTypeName(), row.typeName);
        EXPECT_EQ(stitch.GetNumberOfLines(), row.lines);
        // Pitch is length plus space in every row that was read, whichever version it came from.
        EXPECT_FLOAT_EQ(stitch.GetPitch(), stitch.GetStitchLength() + stitch.GetStitchSpace());
        EXPECT_EQ(stitch.HasNormalMap(), row.normalMap);
        // The property points back at the stitch that holds it, so loading has to set the owner to
        // this stitch and not to another one.
        if (row.normalMap)
            EXPECT_EQ(stitch.GetNormalMapProperty()->GetOwner(), &stitch);
    }
}
