// Simulation property files: the value-map form the program writes, the
// text form of every older version, and refused files.

#include "support/corpora/CorpusCatalogue.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "support/ValueMapBytes.h"
#include "support/layouts/SimulationPropertyLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds simulation property files: one saved by the program's writer, the text forms of versions
// 0 to 6, and altered ones. CustomValues feeds the value-map files except Foreign.smp, either
// through CustomFile or as a map that is edited before it becomes bytes. The altered text files
// start from SimulationPropertyText and replace a piece of its result.
const QString kFolder = QStringLiteral("SimulationProperty");

SimulationProperties CustomValues()
{
    SimulationProperties properties;
    properties.SetPresetName(QStringLiteral("Fast"));
    properties.SetTimeStep(0.02f);
    properties.SetSubStepCount(7);
    properties.SetThreadCount(1);
    DeforQuilvaneProperty& solver = properties.GetSolverParameters();
    solver.fSeamSpringK = 123456.0f;
    solver.fAirDamping = 2.5f;
    solver.fGravity_y = -5000.0f;
    solver.uiCGIterationCount = 77;
    solver.uiSelfColIterationCount = 3;
    solver.fSelfCollisionStiffness = 0.125f;
    solver.fGroundHeight = -12.5f;
    solver.bNonlinearSimulation = true;
    return properties;
}

QByteArray CustomFile()
{
    return WrittenBy(QStringLiteral("Fast.smp"),
                     [](const QString& path) { return SaveSimulationPropertyFile(CustomValues(), path); });
}

// The NaN is put into the saved map and not passed to SetTimeStep, so the file holds it whatever
// the setter does with such a value.
QByteArray WithNaNTimeStep()
{
    KqVariantMap map;
    CustomValues().SaveToMap(map);
    KqVariantMapRemove(map, "fTimeStep");
    KqVariantMapInsert(map, "fTimeStep", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    return MapBytes(map);
}

} // namespace

std::vector<CorpusFile> SimulationPropertyCorpus()
{
    std::vector<CorpusFile> files{{kFolder, QStringLiteral("Fast.smp"), CustomFile}};
    for (int version = 0; version <= 6; ++version) {
        // The version is copied into the lambda, because the builder runs when the loop variable
        // is gone.
        files.push_back({kFolder, QStringLiteral("Text%1.smp").arg(version),
                         [version] { return SimulationPropertyText(version); }});
    }
    files.push_back(
        {kFolder, QStringLiteral("Text3-crlf.smp"), [] { return SimulationPropertyText(3).replace("\n", "\r\n"); }});
    // replace leaves the text as it is when nothing matches, so the writer has to produce exactly
    // this line; otherwise the file would equal Text6.smp. The same goes for 400000 in
    // TextNaN.smp.
    files.push_back({kFolder, QStringLiteral("Text7.smp"),
                     [] { return SimulationPropertyText(6).replace("Version: 6", "Version: 7"); }});
    files.push_back(
        {kFolder, QStringLiteral("TextNaN.smp"), [] { return SimulationPropertyText(6).replace("400000", "nan"); }});
    files.push_back({kFolder, QStringLiteral("Cut.smp"), [] { return CustomFile().chopped(5); }});
    files.push_back({kFolder, QStringLiteral("NaNTimeStep.smp"), WithNaNTimeStep});
    // The bytes form a proper map with the single key fWidth, so a refusal has to rest on its
    // content and not on parsing.
    files.push_back({kFolder, QStringLiteral("Foreign.smp"), [] {
                         KqVariantMap map;
                         KqVariantMapInsert(map, "fWidth", KqVariantFromFloat(2.0f));
                         return MapBytes(map);
                     }});
    return files;
}

} // namespace QuilvanixTest
