// Simulation property files: the value-map form written and read back, the
// older text versions, what the Library does with a file's preset name, and
// refusal of cut-off, damaged and foreign files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <omp.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/ValueMapBytes.h"
#include "support/layouts/SimulationPropertyLayout.h"

using namespace Quilvane;
using QuilvanixTest::MapBytes;
using QuilvanixTest::SimulationPropertyText;

namespace {

// Every value the file forms carry, in the value-map form, with the name.
KqVariantMap Snapshot(const SimulationProperties& properties)
{
    // Comparing two of these maps compares all saved fields at once. The wind block is not saved,
    // so a test that cares about it must check it separately.
    KqVariantMap map;
    properties.SaveToMap(map);
    return map;
}

// A record far from the defaults in every field of the file.
void FillCustomValues(SimulationProperties& properties)
{
    properties.SetPresetName(QStringLiteral("Fast \u00e9t\u00e9"));
    // The record has a time step of its own besides the one in the solver block. They get
    // different values, 0.02 and 0.01, so that mixing them up shows.
    properties.SetTimeStep(0.02f);
    properties.SetSubStepCount(7);
    // One thread is granted on every machine, so the snapshot does not depend on the processor
    // count.
    properties.SetThreadCount(1);
    DeforQuilvaneProperty& solver = properties.GetSolverParameters();
    solver.fTimeStep = 0.01f;
    solver.fSeamSpringK = 123456.0f;
    solver.fAirDamping = 2.5f;
    solver.fSurfaceDamping = 0.25f;
    solver.fWindVelocity_x = 1.0f;
    solver.fWindVelocity_y = 2.0f;
    solver.fWindVelocity_z = 3.0f;
    solver.fGravity_x = 4.0f;
    solver.fGravity_y = -5000.0f;
    solver.fGravity_z = 6.0f;
    // The counts are written without a setter but stay inside their ranges, 3 of at most 5 for
    // self-collision. Loading brings values into range, so anything outside would not read back
    // the same.
    solver.uiCGIterationCount = 77;
    solver.uiSelfColIterationCount = 3;
    solver.uiFinishingCondition = 1;
    solver.fGivenResidual = 0.005f;
    solver.bVertexTriangleProximity = false;
    solver.bEdgeEdgeProximity = false;
    solver.bPreIntersectionResolution = false;
    solver.bPostIntersectionResolution = true;
    solver.bVertexTriangleSelfCollision = false;
    solver.bEdgeEdgeSelfCollision = false;
    solver.bSolidTriangleToClothVertexCollisionHandling = false;
    solver.bSolidVertexToClothTriangleCollisionHandling = true;
    solver.fSelfCollisionStiffness = 0.125f;
    solver.bUseLayer = false;
    solver.bGroundCollisionHandling = false;
    solver.fGroundHeight = -12.5f;
    solver.bNonlinearSimulation = true;
}

// Gives each test a temporary folder of its own. Google Test builds a new fixture for every test,
// and QTemporaryDir removes the folder when the fixture is destroyed.
class SimulationPropertyFile : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

} // namespace

TEST_F(SimulationPropertyFile, TheWrittenMapHoldsTheFiveEntriesAndTheSolverBlock)
{
    SimulationProperties properties;
    ASSERT_TRUE(SaveSimulationPropertyFile(properties, Path("settings.smp")));
    KqVariantMap map;
    ASSERT_TRUE(KqVariantMapLoadFile(map, Path("settings.smp")));

    std::vector<std::string> keys;
    for (const auto& [key, value] : map.GetEntries())
        keys.push_back(key);
    // Comparing the whole list also rules out extra entries. The expected keys stand in the order
    // in which the map lists them.
    EXPECT_EQ(keys, (std::vector<std::string>{"fTimeStep", "mapDeforQuilvaneProperty", "qsSpName", "uiSubStepCount",
                                              "uiThreadCount"}));
    // The name is written as bytes, not as text, though loading accepts both kinds.
    EXPECT_EQ(KqVariantMapFind(map, "qsSpName").Kind(), KQVARIANT_BYTEARRAY);
    KqVariantMap solver;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapDeforQuilvaneProperty", solver));
    // This is also the number of solver fields that FillCustomValues sets. A field added to the
    // form belongs in both places, or the round-trip tests would see only its default.
    EXPECT_EQ(solver.Size(), 27u);
    float gravity = 0.0f;
    EXPECT_TRUE(KqVariantMapGetFloat(solver, "fGravity_y", gravity));
    EXPECT_EQ(gravity, -9800.0f);
    // The wind block is not part of the form.
    EXPECT_FALSE(KqVariantMapContains(solver, "fWindStrength"));
}

TEST_F(SimulationPropertyFile, AMapFileReadsBackEveryValue)
{
    // While presets are being loaded, a record is named after its file, which here would give "a"
    // instead of the stored name.
    Library::GetInstance()->SetLoadingSimulationPresets(false);
    SimulationProperties written;
    FillCustomValues(written);
    // Outside preset loading, "Complete" is one of the names that survive. The name from
    // FillCustomValues would come back as "Custom" and the snapshots would differ.
    written.SetPresetName("Complete");
    ASSERT_TRUE(SaveSimulationPropertyFile(written, Path("a.smp")));

    SimulationProperties read;
    // Set before loading to show that what the file does not carry is left alone and not reset.
    read.GetSolverParameters().wind.fWindStrength = 9.0f;
    ASSERT_TRUE(LoadSimulationPropertyFile(read, Path("a.smp")));
    EXPECT_EQ(Snapshot(read), Snapshot(written));
    EXPECT_EQ(read.GetPresetName(), "Complete");
    EXPECT_EQ(read.GetSolverParameters().wind.fWindStrength, 9.0f);
    // The map reader alone reads it the same way.
    SimulationProperties again;
    ASSERT_TRUE(LoadSimulationPropertyMapFile(again, Path("a.smp")));
    EXPECT_EQ(Snapshot(again), Snapshot(written));
}

TEST_F(SimulationPropertyFile, ThePresetNameFollowsTheLibrarysLoadingState)
{
    Library* library = Library::GetInstance();
    // Loading looks for a preset called "Custom" to pass values on to, so the test adds one. The
    // reference taken next stays good if the list grows, since the list holds pointers to the
    // records.
    library->GetSimulationPresets().push_back(std::make_unique<SimulationProperties>());
    SimulationProperties& custom = *library->GetSimulationPresets().back();
    custom.SetPresetName("Custom");

    SimulationProperties written;
    FillCustomValues(written);
    // Any name other than "Normal" and "Complete" would do: it is what sends the values to
    // "Custom" further down.
    written.SetPresetName("Mine");
    ASSERT_TRUE(SaveSimulationPropertyFile(written, Path("Windy day.smp")));

    // While the preset folder is read: named after the file, nothing else.
    ASSERT_TRUE(library->IsLoadingSimulationPresets());
    SimulationProperties preset;
    ASSERT_TRUE(LoadSimulationPropertyFile(preset, Path("Windy day.smp")));
    EXPECT_EQ(preset.GetPresetName(), "Windy day");
    // Still the default 1, although the file holds 7: nothing was passed on.
    EXPECT_EQ(custom.GetSubStepCount(), 1u);
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Normal");

    // Opened later: the values go to "Custom", which becomes current.
    library->SetLoadingSimulationPresets(false);
    // This time the target is the Library's own current record, so its name shows which preset
    // became current.
    SimulationProperties& document = library->GetSimulationProperties();
    ASSERT_TRUE(LoadSimulationPropertyFile(document, Path("Windy day.smp")));
    EXPECT_EQ(custom.GetSubStepCount(), 7u);
    EXPECT_EQ(custom.GetAirDamping(), 2.5f);
    EXPECT_EQ(document.GetPresetName(), "Custom");
    EXPECT_EQ(document.GetSubStepCount(), 7u);

    // "Normal" and "Complete" keep their own name and leave "Custom" alone.
    written.SetPresetName("Normal");
    // A count other than the 7 already in "Custom" is needed, as otherwise an unwanted overwrite
    // would go unnoticed below.
    written.SetSubStepCount(9);
    ASSERT_TRUE(SaveSimulationPropertyFile(written, Path("n.smp")));
    SimulationProperties normal;
    ASSERT_TRUE(LoadSimulationPropertyFile(normal, Path("n.smp")));
    EXPECT_EQ(normal.GetPresetName(), "Normal");
    EXPECT_EQ(custom.GetSubStepCount(), 7u);
}

TEST_F(SimulationPropertyFile, AMapWithoutANameLoadsAsCustom)
{
    Library::GetInstance()->SetLoadingSimulationPresets(false);
    SimulationProperties written;
    written.SetSubStepCount(4);
    KqVariantMap map = Snapshot(written);
    KqVariantMapRemove(map, "qsSpName");
    SimulationProperties read;
    ASSERT_TRUE(LoadSimulationPropertyData(read, MapBytes(map), "x.smp"));
    EXPECT_EQ(read.GetPresetName(), "Custom");
    EXPECT_EQ(read.GetSubStepCount(), 4u);

    // An empty name too; a name stored as text is taken.
    KqVariantMapInsert(map, "qsSpName", KqVariantFromByteArray("", 0));
    ASSERT_TRUE(LoadSimulationPropertyData(read, MapBytes(map), "x.smp"));
    EXPECT_EQ(read.GetPresetName(), "Custom");
    // The old entry is taken out first, so the outcome does not depend on how inserting treats a
    // key that is already there.
    KqVariantMapRemove(map, "qsSpName");
    KqVariantMapInsert(map, "qsSpName", KqVariantFromString("Complete"));
    ASSERT_TRUE(LoadSimulationPropertyData(read, MapBytes(map), "x.smp"));
    EXPECT_EQ(read.GetPresetName(), "Complete");
}

TEST_F(SimulationPropertyFile, MissingOrMistypedEntriesKeepTheirValuesAndValuesComeIntoRange)
{
    SimulationProperties written;
    written.SetPresetName("Normal");
    // Beyond the upper end of 5, and written past the setter. The load must still succeed and give
    // 5, so an oversized count is corrected where a NaN is refused.
    written.GetSolverParameters().uiSelfColIterationCount = 9;
    KqVariantMap map = Snapshot(written);
    KqVariantMapRemove(map, "fTimeStep");
    KqVariantMapRemove(map, "uiSubStepCount");
    // The key is present but holds a float where a count belongs. It is not converted: the record
    // keeps its 6 and does not take 3.
    KqVariantMapInsert(map, "uiSubStepCount", KqVariantFromFloat(3.0f));

    SimulationProperties read;
    // Neither 0.05 nor 6 is a default, so a field that was reset can be told from one that was
    // kept.
    read.SetTimeStep(0.05f);
    read.SetSubStepCount(6);
    ASSERT_TRUE(LoadSimulationPropertyData(read, MapBytes(map), "x.smp"));
    EXPECT_EQ(read.GetTimeStep(), 0.05f);
    EXPECT_EQ(read.GetSubStepCount(), 6u);
    EXPECT_EQ(read.GetSelfCollisionIterationCount(), 5u);
}

TEST_F(SimulationPropertyFile, TextFilesOfEveryVersionReadTheirFields)
{
    // A machine with one processor grants only 1 thread, so the expected count is limited in the
    // same way.
    const unsigned threadsBefore = std::min(2u, static_cast<unsigned>(omp_get_num_procs()));
    for (int version = 0; version <= 6; ++version) {
        SCOPED_TRACE(version);
        SimulationProperties read;
        read.SetPresetName("Complete");
        read.SetThreadCount(threadsBefore);
        // Versions before 4 have no stiffness field. They must leave this 0.005 standing, while
        // later ones replace it with 0.002.
        read.GetSolverParameters().fSelfCollisionStiffness = 0.005f;
        read.GetSolverParameters().bNonlinearSimulation = true;
        ASSERT_TRUE(LoadSimulationPropertyData(read, SimulationPropertyText(version), "/some/folder/Old.smp"));

        // The name comes from the path: "/some/folder/Old.smp" loses its folder and its ending,
        // and the earlier "Complete" is replaced.
        EXPECT_EQ(read.GetPresetName(), "Old");
        EXPECT_EQ(read.GetTimeStep(), 0.02f);
        EXPECT_EQ(read.GetSubStepCount(), 3u);
        // Only version 6 brings a thread count. The older ones keep what the record had.
        EXPECT_EQ(read.GetThreadCount(), version >= 6 ? 1u : threadsBefore);
        const DeforQuilvaneProperty& s = read.GetSolverParameters();
        EXPECT_EQ(s.fTimeStep, 0.01f);
        EXPECT_EQ(s.fSeamSpringK, 400000.0f);
        EXPECT_EQ(s.fAirDamping, 2.0f);
        EXPECT_EQ(s.fSurfaceDamping, 0.5f);
        EXPECT_EQ(s.fWindVelocity_z, 3.0f);
        EXPECT_EQ(s.fGravity_y, -9000.0f);
        EXPECT_EQ(s.uiCGIterationCount, 60u);
        EXPECT_EQ(s.uiSelfColIterationCount, 2u);
        EXPECT_EQ(s.uiFinishingCondition, 1u);
        EXPECT_EQ(s.fGivenResidual, 0.001f);
        EXPECT_TRUE(s.bVertexTriangleProximity);
        EXPECT_FALSE(s.bEdgeEdgeProximity);
        EXPECT_TRUE(s.bPostIntersectionResolution);
        EXPECT_FALSE(s.bSolidTriangleToClothVertexCollisionHandling);
        EXPECT_EQ(s.bSolidVertexToClothTriangleCollisionHandling, version >= 2);
        EXPECT_FALSE(s.bUseLayer);
        // Up to version 2 the ground ends up on at height 0. From version 3 on, the text's own
        // values apply: off, at 12.5.
        EXPECT_EQ(s.bGroundCollisionHandling, version <= 2);
        EXPECT_EQ(s.fGroundHeight, version <= 2 ? 0.0f : 12.5f);
        EXPECT_EQ(s.fSelfCollisionStiffness, version >= 4 ? 0.002f : 0.005f);
        EXPECT_TRUE(s.bNonlinearSimulation);
    }
}

TEST_F(SimulationPropertyFile, TextFilesAcceptWindowsLineEndingsAndReadInTheCLocale)
{
    QByteArray text = SimulationPropertyText(3);
    // Version 3 separates its parts by line breaks, and the height checked below stands in its
    // last part, so the reader must have got past all the changed line ends.
    text.replace("\n", "\r\n");
    SimulationProperties read;
    ASSERT_TRUE(LoadSimulationPropertyData(read, text, "Old.smp"));
    EXPECT_EQ(read.GetSolverParameters().fGroundHeight, 12.5f);
    // A decimal comma is not a number of the form.
    QByteArray comma = SimulationPropertyText(6);
    // Only the time step is altered, and that alone must refuse the whole file.
    comma.replace(" 0.02 ", " 0,02 ");
    EXPECT_FALSE(LoadSimulationPropertyData(read, comma, "Old.smp"));
}

TEST_F(SimulationPropertyFile, BadFilesAreRefusedAndChangeNothing)
{
    Library::GetInstance()->SetLoadingSimulationPresets(false);
    SimulationProperties good;
    FillCustomValues(good);
    const KqVariantMap goodMap = Snapshot(good);

    // Builds a file that is sound but for one float, working on a copy of the good map. With
    // nested set, the solver block is taken out, changed and put back, since the key lies inside
    // it.
    auto withFloat = [&](const char* key, float value, bool nested) {
        KqVariantMap map = goodMap;
        if (!nested) {
            KqVariantMapRemove(map, key);
            KqVariantMapInsert(map, key, KqVariantFromFloat(value));
            return MapBytes(map);
        }
        KqVariantMap solver;
        KqVariantMapGetMap(map, "mapDeforQuilvaneProperty", solver);
        KqVariantMapRemove(solver, key);
        KqVariantMapInsert(solver, key, KqVariantFromFloat(value));
        KqVariantMapRemove(map, "mapDeforQuilvaneProperty");
        KqVariantMapInsert(map, "mapDeforQuilvaneProperty", KqVariantFromMap(solver));
        return MapBytes(map);
    };
    // If the wanted text were not found, the sample would stay valid and load, and the case would
    // fail instead of passing unnoticed.
    auto textWith = [](int version, const char* from, const char* to) {
        QByteArray text = SimulationPropertyText(version);
        text.replace(from, to);
        return text;
    };
    // A well-formed map with none of the known entries. Some missing entries are tolerated, but a
    // map with nothing to recognise is refused.
    KqVariantMap foreign;
    KqVariantMapInsert(foreign, "fWidth", KqVariantFromFloat(2.0f));

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Some cases look harmless but are not. Versions 4 and 5 differ in their separators, line
    // breaks against bars, so swapping them must fail. 1e39 is a fine double but lies beyond the
    // float limit of about 3.4e38. Converted to unsigned, -3 would turn into a huge count.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a map", QByteArray("\x05garbage", 8)},
        {"an empty map", QByteArray(1, '\0')},
        {"a map of something else", MapBytes(foreign)},
        {"time step NaN", withFloat("fTimeStep", nan, false)},
        {"gravity infinite", withFloat("fGravity_y", -inf, true)},
        {"ground height NaN", withFloat("fGroundHeight", nan, true)},
        {"text version 7", textWith(6, "Version: 6", "Version: 7")},
        {"text version -1", textWith(0, "Version: 0", "Version: -1")},
        {"text without a version", textWith(6, "Version: 6", "Version: x")},
        {"version 5 with line breaks", textWith(5, "|^^|", "\n")},
        {"version 4 with bars", textWith(4, "\n0.01", "|^^|0.01")},
        {"text NaN", textWith(6, "400000", "nan")},
        {"text infinite", textWith(6, "400000", "inf")},
        {"text out of float range", textWith(6, "400000", "1e39")},
        {"negative sub-step count", textWith(6, " 0.02 3 1", " 0.02 -3 1")},
        {"negative CG iteration count", textWith(6, " 60 ", " -60 ")},
        {"version 3 without its ground tail", textWith(3, " 0 12.5\n", "\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulationProperties read;
        // A name and a count away from the defaults reveal a loader that resets the record or
        // fills part of it before giving up.
        read.SetPresetName("Complete");
        read.SetSubStepCount(11);
        const KqVariantMap before = Snapshot(read);
        EXPECT_FALSE(LoadSimulationPropertyData(read, c.bytes, "Bad.smp"));
        EXPECT_EQ(Snapshot(read), before);
    }
}

TEST_F(SimulationPropertyFile, CutOffFilesAreRefused)
{
    SimulationProperties good;
    FillCustomValues(good);
    const QByteArray map = MapBytes(Snapshot(good));
    const QByteArray text = SimulationPropertyText(6);
    // A text file cut inside its last number still scans; every cut before
    // it must fail.
    const qsizetype lastNumber = text.lastIndexOf(' ');
    // Starts with the empty file and stops one byte short of the whole, which would load.
    for (qsizetype size = 0; size < map.size(); ++size) {
        SimulationProperties read;
        const KqVariantMap before = Snapshot(read);
        // ASSERT ends the test at the first bad length, and the printed size tells where the cut
        // was.
        ASSERT_FALSE(LoadSimulationPropertyData(read, map.left(size), "Cut.smp")) << size;
        ASSERT_EQ(Snapshot(read), before) << size;
    }
    for (qsizetype size = 0; size <= lastNumber; ++size) {
        SimulationProperties read;
        const KqVariantMap before = Snapshot(read);
        // The record is compared as well as the result, because a cut text has readable numbers at
        // its start that must not reach the record.
        ASSERT_FALSE(LoadSimulationPropertyData(read, text.left(size), "Cut.smp")) << size;
        ASSERT_EQ(Snapshot(read), before) << size;
    }
}

TEST_F(SimulationPropertyFile, FilesThatCannotBeReadOrWrittenReportFalse)
{
    SimulationProperties properties;
    EXPECT_FALSE(LoadSimulationPropertyFile(properties, Path("missing.smp")));
    // The path exists but is a folder, which is a different failure from a missing file.
    EXPECT_FALSE(LoadSimulationPropertyFile(properties, folder.path()));

    QByteArray large = SimulationPropertyText(6);
    // The padding alone equals the limit, so the file exceeds it by the length of the text in
    // front.
    large.append(QByteArray(kMaxSimulationPropertyFileSize, ' '));
    QuilvanixTest::WriteTestFile(Path("large.smp"), large);
    EXPECT_FALSE(LoadSimulationPropertyFile(properties, Path("large.smp")));

    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(SaveSimulationPropertyFile(properties, Path("no/such/folder/a.smp")));
    // A folder already has the target's name. Saving must fail and, as the last check shows, must
    // not remove or replace it.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.smp"));
    EXPECT_FALSE(SaveSimulationPropertyFile(properties, Path("taken.smp")));
    EXPECT_TRUE(QFileInfo(Path("taken.smp")).isDir());
}
