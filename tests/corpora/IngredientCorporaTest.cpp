// The corpora of the document-level forms (simulation property files,
// garment streams and lists, template skinsuits): each file loaded by its
// reader with the outcome its table row expects and, for files that load,
// their key values.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "Simulation/KqVariantBytes.h"
#include "Simulation/KqVariantMap.h"
#include "Source/Ingredient/SimulationProperties.h"
#include "Source/Ingredient/SimulationPropertyFile.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

KqVariantMap Snapshot(const SimulationProperties& properties)
{
    KqVariantMap map;
    properties.SaveToMap(map);
    return map;
}

// What every text version holds (see SimulationPropertyText); the version
// decides the fields it lacks.
void ExpectTextValues(const SimulationProperties& read, int version)
{
    EXPECT_EQ(read.GetPresetName(), QStringLiteral("Text%1").arg(version));
    EXPECT_EQ(read.GetTimeStep(), 0.02f);
    EXPECT_EQ(read.GetSubStepCount(), 3u);
    const DeforQuilvaneProperty& s = read.GetSolverParameters();
    EXPECT_EQ(s.fSeamSpringK, 400000.0f);
    EXPECT_EQ(s.fGravity_y, -9000.0f);
    EXPECT_EQ(s.uiCGIterationCount, 60u);
    EXPECT_EQ(s.bSolidVertexToClothTriangleCollisionHandling, version >= 2);
    EXPECT_EQ(s.bGroundCollisionHandling, version <= 2);
    EXPECT_EQ(s.fGroundHeight, version <= 2 ? 0.0f : 12.5f);
    EXPECT_EQ(s.fSelfCollisionStiffness, version >= 4 ? 0.002f : DeforQuilvaneProperty().fSelfCollisionStiffness);
    if (version >= 6) {
        EXPECT_EQ(read.GetThreadCount(), 1u);
    }
}

} // namespace

TEST(SimulationPropertyCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const SimulationProperties&)> check;
    };
    std::vector<Row> rows = {
        {"Fast.smp", Expect::Loads,
         [](const SimulationProperties& read) {
             EXPECT_EQ(read.GetPresetName(), "Fast");
             EXPECT_EQ(read.GetTimeStep(), 0.02f);
             EXPECT_EQ(read.GetSubStepCount(), 7u);
             EXPECT_EQ(read.GetSolverParameters().fSeamSpringK, 123456.0f);
             EXPECT_EQ(read.GetSolverParameters().fGravity_y, -5000.0f);
             EXPECT_EQ(read.GetSolverParameters().uiCGIterationCount, 77u);
             EXPECT_EQ(read.GetSolverParameters().fGroundHeight, -12.5f);
             EXPECT_TRUE(read.GetSolverParameters().bNonlinearSimulation);
         }},
        {"Text3-crlf.smp", Expect::LoadsAsOld,
         [](const SimulationProperties& read) {
             EXPECT_EQ(read.GetPresetName(), "Text3-crlf");
             EXPECT_EQ(read.GetSolverParameters().fGroundHeight, 12.5f);
         }},
        {"Text7.smp", Expect::Refused, nullptr},
        {"TextNaN.smp", Expect::Refused, nullptr},
        {"Cut.smp", Expect::Refused, nullptr},
        {"NaNTimeStep.smp", Expect::Refused, nullptr},
        {"Foreign.smp", Expect::Refused, nullptr},
    };
    for (int version = 0; version <= 6; ++version) {
        rows.push_back({QStringLiteral("Text%1.smp").arg(version), Expect::LoadsAsOld,
                        [version](const SimulationProperties& read) { ExpectTextValues(read, version); }});
    }
    ExpectTableCoversCorpus("SimulationProperty", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        SimulationProperties read;
        read.SetPresetName("Complete");
        read.SetSubStepCount(11);
        const KqVariantMap before = Snapshot(read);
        const bool loaded = LoadSimulationPropertyFile(read, CorpusPath("SimulationProperty", row.name));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(Snapshot(read), before);
            continue;
        }
        ASSERT_TRUE(loaded);
        row.check(read);
    }
}

TEST(SimulationPropertyCorpus, TheWrittenFileReadAndWrittenAgainKeepsItsBytes)
{
    SimulationProperties read;
    ASSERT_TRUE(LoadSimulationPropertyFile(read, CorpusPath("SimulationProperty", "Fast.smp")));
    QTemporaryDir folder;
    ASSERT_TRUE(SaveSimulationPropertyFile(read, folder.filePath("Fast.smp")));
    QFile again(folder.filePath("Fast.smp"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll() == ReadCorpusFile("SimulationProperty", "Fast.smp"));
}
