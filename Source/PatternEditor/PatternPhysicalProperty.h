#pragma once

#include <QString>

namespace Quilvane {

class KqVariantMap;

// The mechanical parameters with which the cloth solver simulates a fabric,
// with a display name. Units: stiffness in g/s² (stretch, shear) and
// g·mm²/s²/rad (bending), density in g/mm², thickness in mm.
class PatternPhysicalProperty {
public:
    PatternPhysicalProperty() = default;
    virtual ~PatternPhysicalProperty() = default;

    // Writes the scalar keys of the property record.
    void Save(KqVariantMap& map) const;
    // Each key present into its field; the type code only from an int value.
    void Load(const KqVariantMap& map);

    QString qsPhysicalPropertyName = QStringLiteral("Default");
    int enFabricType = 0;
    float fDensity = 0.0003f;
    float fThickness = 0.5f;
    float fSuK = 100000.0f;
    float fSvK = 100000.0f;
    float fHK = 10000.0f;
    float fBuK = 2000.0f;
    float fBvK = 2000.0f;
    float fBuLR = 0.8f;
    float fBvLR = 0.8f;
    float fIDS = 0.0001f;
    float fFriction = 0.03f;
    float fBucklingStiffnessU = 0.8f;
    float fBucklingStiffnessV = 0.8f;
};

} // namespace Quilvane
