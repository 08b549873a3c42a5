// The corpus of pattern records: each record read into a fresh pattern with
// the outcome its row expects and its key values; records of the current
// writer are written again to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Eight equal pairs, as many as the triangles ExpectSquare counts, so a loaded steam list can be
// compared whole with one ==.
const std::vector<SteamStrokeTriangle> kUnsteamed(8, SteamStrokeTriangle{0.95f, 1.0f});

// Copies the unsteamed list and changes only entry 2. That is why the rows that expect this list
// also expect arrSteamTriangleIndex to be {2}, and the two have to change together.
std::vector<SteamStrokeTriangle> Steamed()
{
    std::vector<SteamStrokeTriangle> pairs = kUnsteamed;
    pairs[2] = {0.8f, 0.9f};
    return pairs;
}

void ExpectSquare(const Pattern& pattern)
{
    EXPECT_EQ(pattern.GetName(), QStringLiteral("Front"));
    EXPECT_EQ(pattern.uiVertexCount2D, 9u);
    EXPECT_EQ(pattern.GetMesh2DTriangleCount(), 8);
    EXPECT_EQ(pattern.GetMesh3DVertexCount(), 9);
    EXPECT_EQ(pattern.arrangement.GetName(), QStringLiteral("Chest_L"));
    EXPECT_EQ(pattern.arrangement.GetShapeType(), Arrangement::kTypeCurved);
    // Guards the index on the next line. A failed ASSERT leaves only this helper, not the test, so
    // the row's later checks still run.
    ASSERT_EQ(pattern.listPin->size(), 1u);
    EXPECT_EQ((*pattern.listPin)[0]->GetLocalPointIndex(), 4u);
    EXPECT_EQ(pattern.listMemo.size(), 1u);
    EXPECT_EQ(pattern.listSteamStroke.size(), 1u);
}

// Every vertex is expected at the same height z. Vertices 0 to 8 are read without asking for the
// count, so the mesh has to hold nine; the streamed v names the one that differs.
void ExpectDraped(const Pattern& pattern, float z)
{
    for (int v = 0; v < 9; ++v)
        EXPECT_FLOAT_EQ(pattern.GetMesh3DPosition(v).z, z) << v;
}

void ExpectSet(const Pattern& pattern)
{
    ASSERT_EQ(pattern.listTriangleListPair.size(), 1u);
    EXPECT_EQ(pattern.listTriangleListPair[0].second, (std::vector<int>{1, 4}));
    // Has to hold before the property's name is read through the pointer below.
    ASSERT_NE(pattern.listTriangleListPair[0].first, nullptr);
    EXPECT_EQ(pattern.listTriangleListPair[0].first->qsPhysicalPropertyName, QStringLiteral("Stiff"));
}

} // namespace

TEST(PatternRecordCorpus, EachRecordLoadsWhatItHoldsAsItsRowSays)
{
    // The version goes to LoadRecord as an argument beside the map. A row that leaves out the
    // fifth value gets writesBack false and ends after its check.
    struct Row {
        QString name;
        Expect expect;
        int version;
        std::function<void(const Pattern&)> check;
        bool writesBack = false;
    };
    const std::vector<Row> rows = {
        {"full.rec", Expect::Loads, 1000,
         [](const Pattern& p) {
             ExpectSquare(p);
             ExpectDraped(p, 5.0f);
             ExpectSet(p);
             EXPECT_TRUE(p.bDraped);
             EXPECT_FLOAT_EQ(p.fEdgeLength, 25.0f);
             EXPECT_EQ(p.listSteamTriangle, Steamed());
             // The braces build a list holding the single index 2, not a list of two zeros.
             EXPECT_EQ(p.arrSteamTriangleIndex, std::vector<int>{2});
             EXPECT_TRUE(p.bSymmetricSewing);
             EXPECT_EQ(p.qsGradeRuleName, QStringLiteral("rules"));
         },
         true},
        {"compact-steam.rec", Expect::Loads, 1000,
         [](const Pattern& p) {
             ExpectSquare(p);
             EXPECT_EQ(p.listSteamTriangle, Steamed());
             EXPECT_EQ(p.arrSteamTriangleIndex, std::vector<int>{2});
         },
         true},
        {"block.rec", Expect::Loads, 1000,
         [](const Pattern& p) {
             ExpectSquare(p);
             // Height 0 here against 5 in full.rec: this record is expected to give a flat mesh,
             // while its set and steam values still load.
             ExpectDraped(p, 0.0f);
             ExpectSet(p);
             EXPECT_TRUE(p.qsGradeRuleName.isEmpty());
             EXPECT_EQ(p.listSteamTriangle, Steamed());
         }},
        {"first-writer-v999.rec", Expect::LoadsAsOld, 999,
         [](const Pattern& p) {
             ExpectSquare(p);
             ExpectDraped(p, 5.0f);
             ExpectSet(p);
             EXPECT_FALSE(p.bSymmetricSewing);
             // Version 999 is expected to give no steam at all: the list has its full eight pairs,
             // all unsteamed, and the index list is empty.
             EXPECT_EQ(p.listSteamTriangle, kUnsteamed);
             EXPECT_TRUE(p.arrSteamTriangleIndex.empty());
         }},
        {"edge-length-per-mode.rec", Expect::LoadsAsOld, 1000,
         [](const Pattern& p) {
             ExpectSquare(p);
             EXPECT_FLOAT_EQ(p.fEdgeLength, 18.0f);
         }},
        {"positions-of-another-mesh.rec", Expect::LoadsPartly, 1000,
         [](const Pattern& p) {
             ExpectSquare(p);
             // The square itself still loads, but the 3D mesh lies flat at height 0 and bDraped is
             // false. Vertex 8 at x = 100 shows that the mesh has a real extent and is not
             // collapsed to the origin.
             ExpectDraped(p, 0.0f);
             EXPECT_FLOAT_EQ(p.GetMesh3DPosition(8).x, 100.0f);
             EXPECT_FALSE(p.bDraped);
         }},
        {"triangle-indices-outside-mesh.rec", Expect::LoadsPartly, 1000,
         [](const Pattern& p) {
             ExpectSquare(p);
             ExpectSet(p);
             EXPECT_EQ(p.arrSteamTriangleIndex, std::vector<int>{2});
             EXPECT_EQ(p.listSteamTriangle, Steamed());
         }},
        {"steam-entries-short.rec", Expect::LoadsPartly, 1000,
         [](const Pattern& p) {
             // The pairs read stay; the missing ones are unsteamed.
             ExpectSquare(p);
             EXPECT_EQ(p.listSteamTriangle, Steamed());
             EXPECT_EQ(p.arrSteamTriangleIndex, std::vector<int>{2});
         }},
        {"wrong-kinds.rec", Expect::LoadsPartly, 1000,
         [](const Pattern& p) {
             // ExpectSquare would fail for this row, since the pins are gone and the arrangement
             // has another name, so the values that remain are checked one by one.
             EXPECT_EQ(p.GetName(), QStringLiteral("Front"));
             EXPECT_TRUE(p.listPin->empty());
             EXPECT_EQ(p.arrangement.GetName(), QStringLiteral("Arrangement Point"));
             EXPECT_FLOAT_EQ(p.fEdgeLength, 20.0f);
             ExpectDraped(p, 0.0f);
         }},
    };
    ExpectTableCoversCorpus("PatternRecord", NamesOf(rows));

    // Added before any pattern is read, because each row expects its pattern to end up with the
    // Library's fabric 0.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        KqVariantMap map;
        ASSERT_TRUE(KqVariantMapLoadFile(map, CorpusPath("PatternRecord", row.name)));
        // A new pattern for each row, so no value of an earlier record can satisfy a later check.
        Pattern pattern;
        const bool loaded = pattern.LoadRecord(map, row.version, {});
        // A LoadsPartly row is judged by its check alone; the returned value is not compared for
        // it.
        if (row.expect == Expect::Loads || row.expect == Expect::LoadsAsOld)
            EXPECT_TRUE(loaded);
        EXPECT_EQ(pattern.GetFabric(), Library::GetInstance()->GetFabric(0));
        row.check(pattern);
        if (!row.writesBack)
            continue;
        KqVariantMap again;
        // The second argument is true only for compact-steam.rec, so the one writer has to
        // reproduce both that file and full.rec.
        pattern.SaveRecord(again, row.name == "compact-steam.rec");
        std::vector<uint8_t> bytes;
        // The record passes through NormalisedPatternRecord before it becomes bytes, so the
        // comparison with the file holds for that form and not for the raw output of SaveRecord.
        ASSERT_TRUE(KqVariantMapToByteVector(NormalisedPatternRecord(again), bytes));
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) ==
                    ReadCorpusFile("PatternRecord", row.name));
    }
}
