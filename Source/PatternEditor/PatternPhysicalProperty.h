#pragma once

#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/PhysicalProperty.h"

namespace Quilvane {

class KqVariantMap;

// Fabric type codes. A code carries no values; it names the property of the
// oldest garment records. Other codes are kept as they are and have no name.
enum FabricTypeCode : int {
    FabricTypeDefault = 0,
    FabricTypeSilk = 1,
    FabricTypeCotton = 2,
    FabricTypeWool = 3,
    FabricTypeDenim = 4,
};

// "Default", "Silk", "Cotton", "Wool", "Denim"; false for other codes.
bool GetFabricTypeName(int code, QString& name);

// The raw measurements of a fabric test, kept with the property. Sample
// sizes in millimetres.
class PhysicalProperty_RawData {
public:
    virtual ~PhysicalProperty_RawData() = default;

    int fFabricBendingType = 0;
    float fRectangleSampleSizeWidth = 200.0f;
    float fRectangleSampleSizeHeight = 30.0f;
    float fThicknessDensity = 0.0f;
    float fMassDensity = 0.0f;
    float fContactDIstanceWeft1 = 0.0f;
    float fContactDIstanceWeft2 = 0.0f;
    float fContactDIstanceWarp1 = 0.0f;
    float fContactDIstanceWarp2 = 0.0f;
    std::vector<float> fWeftLengthList;
    std::vector<float> fWeftForceList;
    std::vector<float> fWarpLengthList;
    std::vector<float> fWarpForceList;
    std::vector<float> fBiasLengthList;
    std::vector<float> fBiasForceList;

    // The "mapRawData" record.
    void Save(KqVariantMap& map) const;
    // Absent keys leave their fields; values that are no finite numbers are
    // refused with a log line.
    void Load(const KqVariantMap& map);
};

// The mechanical value set of a fabric with its display name: the persistent
// form of the solver's PhysicalProperty (see there for the units), plus the
// raw test data. Every fabric carries one; physical-property presets (.PSP)
// are read into one.
class PatternPhysicalProperty : public PhysicalProperty {
public:
    PatternPhysicalProperty() = default;
    ~PatternPhysicalProperty() override = default;

    // Writes all twenty-one keys; an empty curve as a list of no maps.
    void Save(KqVariantMap& map) const;
    // Reads the record: absent keys leave their fields; the type codes only
    // from int values ("Wrong type-conversion : toEnum() " otherwise); NaN
    // and infinite numbers and curve entries that are not maps are refused
    // with a log line. Then the stretch and shear curves are normalised.
    void Load(const KqVariantMap& map);

    // Reads a preset file: a container of the preset type with binary
    // content (versions 4 and above), else plain text (versions 1 to 3).
    // False, with the property unchanged, when the file cannot be opened or
    // is a container of another type.
    bool LoadFromFile(const QString& path);
    // Reads the preset form from the stream: the version as a text line, or
    // as a little-endian int32 when binary; the version chooses the layout
    // (text below 4). A non-empty path names the property after its file
    // name without the extension. False when the stream ended early; what
    // was read is kept.
    bool ReadLegacyStream(FILE* file, const QString& path, bool binary);

    QString qsPhysicalPropertyName = QStringLiteral("Default");
    PhysicalProperty_RawData rawData;
};

// A stretch or shear curve point as the record holds it; a new point is (1, 1).
NonlinearStiffness MakeDefaultNonlinearStiffness();

// For each of the three stretch and shear curves that has points: the first
// point's length ratio is lowered to 1 when above, then each stiffness ratio
// is raised to the preceding one's, so that the curve never falls. The
// bending curves stay as they are.
void NormalizeNonlinearStiffness(PhysicalProperty& property);

} // namespace Quilvane
