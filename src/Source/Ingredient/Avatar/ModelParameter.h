#pragma once

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// The import settings of a model mesh: a uniform scale, the automatic-scale
// switch, the axis (0, 1, 2 for x, y, z) each model axis maps to, and
// per-axis inversion. The defaults mean "no conversion". The importers apply
// them; this class only keeps and records them.
class ModelParameter {
public:
    ModelParameter() = default;
    virtual ~ModelParameter() = default;

    // The setters store their argument unchecked.
    virtual void SetScale(float value) { fScale = value; }
    virtual float GetScale() const { return fScale; }
    virtual void SetAutoScale(bool on) { bAutoScale = on; }
    virtual bool GetAutoScale() const { return bAutoScale; }
    virtual void SetToX(int axis) { iToX = axis; }
    virtual int GetToX() const { return iToX; }
    virtual void SetToY(int axis) { iToY = axis; }
    virtual int GetToY() const { return iToY; }
    virtual void SetToZ(int axis) { iToZ = axis; }
    virtual int GetToZ() const { return iToZ; }
    virtual void SetInvertX(bool on) { bInvertX = on; }
    virtual bool GetInvertX() const { return bInvertX; }
    virtual void SetInvertY(bool on) { bInvertY = on; }
    virtual bool GetInvertY() const { return bInvertY; }
    virtual void SetInvertZ(bool on) { bInvertZ = on; }
    virtual bool GetInvertZ() const { return bInvertZ; }

    // "fScale", "bAutoScale", "iToX", "iToY", "iToZ", "bInvertX",
    // "bInvertY", "bInvertZ", in this order.
    virtual void Save(KqVariantMap& map) const;
    // The same keys; a missing key, a value of another kind and a scale that
    // is not finite leave their field. The version is not used.
    virtual void Load(const KqVariantMap& map, int version);

private:
    float fScale = 1.0f;
    bool bAutoScale = false;
    int iToX = 0;
    int iToY = 1;
    int iToZ = 2;
    bool bInvertX = false;
    bool bInvertY = false;
    bool bInvertZ = false;
};

} // namespace Quilvane
