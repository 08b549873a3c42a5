// The physical-property records stored as value maps: each file read the way
// a fabric or garment load reads its record, with the outcome its table row
// expects and, for files that load, their key values.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "support/WarningCapture.h"
#include "support/corpora/CorpusTable.h"
#include "support/corpora/PhysicalPropertyCorpus.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

const QString kFolder = QStringLiteral("PhysicalPropertyRecord");

// The record's values, its name, type and test data.
void ExpectSameRecord(const PatternPhysicalProperty& a, const PatternPhysicalProperty& b)
{
    EXPECT_EQ(a.qsPhysicalPropertyName, b.qsPhysicalPropertyName);
    EXPECT_EQ(a.enFabricType, b.enFabricType);
    // Equals does not stand for the raw data. In the damaged-raw-data row it holds against the
    // sample while mapRawData is that of the defaults, so the two are compared separately here.
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.mapRawData == b.mapRawData);
}

} // namespace

// Each file goes through up to three stages: it is read and checked by its row, saved and loaded
// again to the same record, and, for Loads rows, compared with the file byte for byte.
TEST(PhysicalPropertyRecordCorpus, EachRecordLoadsOrIsRefusedAsItsRowSays)
{
    // The check may be null only for a Refused row, as the loop leaves such a row before calling
    // it; calling an empty std::function throws.
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const PatternPhysicalProperty&)> check;
    };
    // The row lambdas capture sample and defaults by reference, so both are declared before the
    // table and live until the loop ends.
    const PatternPhysicalProperty sample = PhysicalRecordCorpusSample();
    const PatternPhysicalProperty defaults;
    const std::vector<Row> rows = {
        {"full.map", Expect::Loads, [&](const PatternPhysicalProperty& p) { ExpectSameRecord(p, sample); }},
        {"default.map", Expect::Loads, [&](const PatternPhysicalProperty& p) { ExpectSameRecord(p, defaults); }},
        // Only some keys: the others keep the defaults, the series stay empty.
        {"sparse.map", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.qsPhysicalPropertyName, "Sparse");
             EXPECT_EQ(p.fSuK, 50000.0f);
             EXPECT_EQ(p.fBucklingStiffnessV, 0.6f);
             EXPECT_EQ(p.fSvK, defaults.fSvK);
             EXPECT_EQ(p.mapRawData.fFabricBendingType, FabricBendingKnit);
             EXPECT_EQ(p.mapRawData.fMassDensity, 150.0f);
             EXPECT_EQ(p.mapRawData.fRectangleSampleSizeWidth, 200.0f);
             EXPECT_TRUE(p.mapRawData.fWeftForceList.empty());
             EXPECT_TRUE(p.listNonlinearSuK.empty());
         }},
        {"non-finite.map", Expect::LoadsPartly,
         [&](const PatternPhysicalProperty& p) {
             // Single values fall back to their defaults one at a time: fSuK and fThickness do,
             // while fSvK still has the sample's value.
             EXPECT_EQ(p.fSuK, defaults.fSuK);
             EXPECT_EQ(p.fThickness, defaults.fThickness);
             EXPECT_EQ(p.fSvK, sample.fSvK);
             EXPECT_EQ(p.listNonlinearBuK, (std::vector<NonlinearBendingStiffness>{{0.0f, 7.0f}}));
             EXPECT_EQ(p.mapRawData.fContactDIstanceWarp1, 0.0f);
             EXPECT_EQ(p.mapRawData.fContactDIstanceWarp2, 34.0f);
             // Two entries are expected, the second of them 0, so the list keeps its length
             // instead of being dropped.
             EXPECT_EQ(p.mapRawData.fWeftForceList, (std::vector<float>{3.0f, 0.0f}));
         }},
        {"wrong-kinds.map", Expect::LoadsPartly,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.enFabricType, defaults.enFabricType);
             EXPECT_EQ(p.fDensity, defaults.fDensity);
             EXPECT_EQ(p.fHK, sample.fHK);
             // A list of floats: the curve takes its length, each added
             // point starts at (1, 1).
             EXPECT_EQ(p.listNonlinearSvK, (std::vector<NonlinearStiffness>{{1.0f, 1.0f}, {1.0f, 1.0f}}));
             EXPECT_EQ(p.mapRawData.fFabricBendingType, FabricBendingNotMeasured);
             // Four entries with 0 in third place: the 4.0f after it keeps index 3, so the series
             // stays aligned by position.
             EXPECT_EQ(p.mapRawData.fWarpForceList, (std::vector<float>{1.0f, 2.0f, 0.0f, 4.0f}));
             EXPECT_TRUE(p.mapRawData.fBiasLengthList.empty());
             EXPECT_EQ(p.mapRawData.fWeftLengthList, sample.mapRawData.fWeftLengthList);
         }},
        {"count-beyond-bytes.map", Expect::LoadsPartly,
         [&](const PatternPhysicalProperty& p) {
             // Only the two lists named first end up empty. The other two match the sample, so one
             // bad list does not stop the reading of the rest.
             EXPECT_TRUE(p.listNonlinearSuK.empty());
             EXPECT_TRUE(p.mapRawData.fWeftLengthList.empty());
             EXPECT_EQ(p.listNonlinearSvK, sample.listNonlinearSvK);
             EXPECT_EQ(p.mapRawData.fWeftForceList, sample.mapRawData.fWeftForceList);
         }},
        {"damaged-raw-data.map", Expect::LoadsPartly,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_TRUE(p.Equals(sample));
             EXPECT_TRUE(p.mapRawData == defaults.mapRawData);
         }},
        {"truncated.map", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus(kFolder, NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        KqVariantMap map;
        // Created ahead of both the file read and Load, because the later check on LoadsPartly
        // asks whether a warning was given.
        WarningCapture warnings;
        const bool read = KqVariantMapLoadFile(map, CorpusPath(kFolder, row.name));
        PatternPhysicalProperty property;
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(read);
            // A refused file must also leave the map empty, not holding the keys read before the
            // failure.
            EXPECT_TRUE(map.IsEmpty());
            ExpectSameRecord(property, defaults);
            continue;
        }
        ASSERT_TRUE(read);
        // Load's outcome is judged by the values it leaves and by the warnings, not by a returned
        // value.
        property.Load(map);
        row.check(property);
        // A damaged record says what it refused.
        EXPECT_EQ(row.expect == Expect::LoadsPartly, !warnings.Warnings().isEmpty());
        // What loaded is what the writer writes back, and reads back the same.
        KqVariantMap saved;
        property.Save(saved);
        PatternPhysicalProperty again;
        again.Load(saved);
        // Compared with the property as loaded, not with the sample, so the round trip also covers
        // sparse and damaged records.
        ExpectSameRecord(again, property);
        // Other rows cannot match their file: sparse.map, for one, has only some of the keys,
        // while the saved map is made from the filled-in property.
        if (row.expect == Expect::Loads) {
            std::vector<uint8_t> bytes;
            // The bytes come from the newly saved map, not from the map that was read, so it is
            // the writer that is tested here.
            ASSERT_TRUE(KqVariantMapToByteVector(saved, bytes));
            const QByteArray file = ReadCorpusFile(kFolder, row.name);
            EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) ==
                        file);
        }
    }
}
