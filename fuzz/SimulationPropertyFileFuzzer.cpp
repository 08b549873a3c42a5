// Reads arbitrary bytes as a simulation property file (".smp", either form).
// Nothing may crash, hang or assert; a refused file leaves the record as it
// was, and an accepted one holds finite values in their ranges that read
// back the same from the value map the writer makes of them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

KqVariantMap Snapshot(const SimulationProperties& properties)
{
    KqVariantMap map;
    properties.SaveToMap(map);
    return map;
}

bool InRange(const SimulationProperties& properties)
{
    const DeforQuilvaneProperty& s = properties.GetSolverParameters();
    const float floats[] = {properties.GetTimeStep(),
                            s.fTimeStep,
                            s.fSeamSpringK,
                            s.fAirDamping,
                            s.fSurfaceDamping,
                            s.fWindVelocity_x,
                            s.fWindVelocity_y,
                            s.fWindVelocity_z,
                            s.fGravity_x,
                            s.fGravity_y,
                            s.fGravity_z,
                            s.fGivenResidual,
                            s.fSelfCollisionStiffness,
                            s.fGroundHeight};
    for (float f : floats) {
        if (!std::isfinite(f))
            return false;
    }
    return properties.GetTimeStep() >= 0.001f && properties.GetSubStepCount() >= 1 &&
           properties.GetSubStepCount() <= 50 && s.uiCGIterationCount >= 1 && s.uiSelfColIterationCount >= 1 &&
           s.uiSelfColIterationCount <= 5 && !properties.GetPresetName().isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    // While the preset folder loads, a file only names its own record.
    Check(Library::GetInstance()->IsLoadingSimulationPresets());
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString fileName = QStringLiteral("Fuzz.smp");

    SimulationProperties properties;
    const KqVariantMap before = Snapshot(properties);
    if (!LoadSimulationPropertyData(properties, bytes, fileName)) {
        Check(Snapshot(properties) == before);
        return 0;
    }
    Check(InRange(properties));

    const KqVariantMap loaded = Snapshot(properties);
    std::vector<uint8_t> written;
    Check(KqVariantMapToByteVector(loaded, written));
    SimulationProperties again;
    const QByteArray writtenBytes(reinterpret_cast<const char*>(written.data()),
                                  static_cast<qsizetype>(written.size()));
    Check(LoadSimulationPropertyMapData(again, writtenBytes, fileName));
    Check(Snapshot(again) == loaded);
    return 0;
}
