#pragma once

#include <cstdio>
#include <memory>

namespace Quilvane {

class Fabric;
class KqVariantMap;
class PatternPhysicalProperty;

// The per-pattern simulation settings that are not properties of the
// fabric; a base part of every pattern. A pattern is deactivated when it is
// neither active nor frozen.
class PatternDynamicsProperties {
public:
    PatternDynamicsProperties() = default;
    virtual ~PatternDynamicsProperties() = default;
    virtual bool IsActive() const { return bActive; }
    virtual bool IsDeactivated() const { return !bActive && !bFreeze; }
    virtual bool IsFrozen() const { return bFreeze; }
    // Nothing here; a pattern stores the value and hands it to the solver.
    virtual void SetAdditionalCollisionThickness(float /*value*/) {}
    virtual void ReservedDynamicsHook() {}
    virtual float ReservedDynamicsValue() const { return -1.0f; }

    // Writes the nine keys of the record.
    void Save(KqVariantMap& map) const;
    // Reads the record into the fields (no virtual operation is called).
    // patternID names the pattern in the document's custom resolution sets;
    // currentResolution (0 or 1) picks the per-resolution collision
    // thickness for a garment pattern (garmentPattern true; false for the
    // trim patterns, which take the first value). Absent keys leave their
    // fields; NaN and infinite numbers and a per-resolution array of another
    // length than two are refused with a log line.
    void Load(unsigned int patternID, const KqVariantMap& map, int currentResolution, bool garmentPattern);
    // The same for a pattern and its fabric as the garment reader has them;
    // the fabric is held only during the call.
    void Load(unsigned int patternID, const KqVariantMap& map, const std::shared_ptr<Fabric>& fabric,
              int currentResolution, bool garmentPattern);

    // Reads the older stream form of the given version; versions below 200
    // also fill the fabric's physical property (null: read and dropped).
    // False when the stream ended early or held a number that is not finite;
    // what was read is kept.
    bool ReadLegacyStream(FILE* file, int version, PatternPhysicalProperty* fabricProperty);
    bool ReadLegacyStream(FILE* file, int version, const std::shared_ptr<Fabric>& fabric);

    float fLu = 1.0f;
    float fLv = 1.0f;
    int iLayer = 0;
    float fAdditionalCollisionThickness = 2.5f;
    float fPressure = 0.0f;
    bool bSolidified = false;
    float fSolidifyIntensity = 170000.0f;
    bool bActive = true;
    bool bFreeze = false;
};

} // namespace Quilvane
