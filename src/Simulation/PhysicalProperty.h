#pragma once

// The mechanical parameters of one fabric, their nonlinear curves and the
// measured test data they were derived from. u is the weft, v the warp
// direction; lengths in mm, density in mass per mm².

#include <cstdint>
#include <vector>

namespace Quilvane {

class KqVariantMap;

// One point of a stretch or shear curve: stiffness ratio at a length ratio
// (1.0 is the rest length).
class NonlinearStiffness {
public:
    NonlinearStiffness() = default;
    NonlinearStiffness(float lengthRatio, float stiffnessRatio)
        : fLengthRatio(lengthRatio)
        , fStiffnessRatio(stiffnessRatio)
    {
    }
    virtual ~NonlinearStiffness() = default;
    NonlinearStiffness(const NonlinearStiffness&) = default;
    NonlinearStiffness& operator=(const NonlinearStiffness&) = default;

    bool operator==(const NonlinearStiffness& other) const
    {
        return fLengthRatio == other.fLengthRatio && fStiffnessRatio == other.fStiffnessRatio;
    }

    // "fLengthRatio", "fStiffnessRatio". Load leaves a field whose key is
    // absent, of another kind or not a finite number.
    void Save(KqVariantMap& map) const;
    void Load(const KqVariantMap& map);

    float fLengthRatio = 0.0f;
    float fStiffnessRatio = 0.0f;
};

// One point of a bending curve: stiffness at a bending angle.
class NonlinearBendingStiffness {
public:
    NonlinearBendingStiffness() = default;
    NonlinearBendingStiffness(float bendingAngle, float bendingStiffness)
        : fBendingAngle(bendingAngle)
        , fBendingStiffness(bendingStiffness)
    {
    }
    virtual ~NonlinearBendingStiffness() = default;
    NonlinearBendingStiffness(const NonlinearBendingStiffness&) = default;
    NonlinearBendingStiffness& operator=(const NonlinearBendingStiffness&) = default;

    bool operator==(const NonlinearBendingStiffness& other) const
    {
        return fBendingAngle == other.fBendingAngle && fBendingStiffness == other.fBendingStiffness;
    }

    // "fBendingAngle", "fBendingStiffness"; Load as for NonlinearStiffness.
    void Save(KqVariantMap& map) const;
    void Load(const KqVariantMap& map);

    float fBendingAngle = 0.0f;
    float fBendingStiffness = 0.0f;
};

// The kind of fabric a bending test was made for.
enum FabricBendingType : int32_t {
    FabricBendingNotMeasured = 0,
    FabricBendingKnit = 2,
    FabricBendingWoven = 3,
    FabricBendingLeather = 4,
};

// The measurements of a fabric test. A length series and the force series of
// the same direction belong together entry by entry; nothing forces them to
// the same length.
class PhysicalProperty_RawData {
public:
    PhysicalProperty_RawData() = default;
    virtual ~PhysicalProperty_RawData() = default;
    PhysicalProperty_RawData(const PhysicalProperty_RawData&) = default;
    PhysicalProperty_RawData& operator=(const PhysicalProperty_RawData&) = default;

    bool operator==(const PhysicalProperty_RawData& other) const;

    // The value map nested as "mapRawData": the type as an int, the eight
    // floats, then each series as a list of maps, each map holding one value
    // under the series' field name ("KqWeftLengthList" holds maps with
    // "fWeftLengthList").
    void Save(KqVariantMap& map) const;
    // Absent keys leave their fields. The type is taken only from an int
    // ("Wrong type-conversion : toEnum() " otherwise). A series takes the
    // length of its list; an element that is no map, lacks the value or
    // holds no finite number keeps its value (0 when new). A float that is
    // no finite number is refused with a log line. Never fails as a whole.
    void Load(const KqVariantMap& map);

    int32_t fFabricBendingType = FabricBendingNotMeasured;
    float fRectangleSampleSizeWidth = 200.0f; // test swatch, mm
    float fRectangleSampleSizeHeight = 30.0f;
    float fThicknessDensity = 0.0f; // measured thickness
    float fMassDensity = 0.0f; // measured mass
    float fContactDIstanceWeft1 = 0.0f; // weft bending test: contact distance
    float fContactDIstanceWeft2 = 0.0f; // weft bending test: moving distance
    float fContactDIstanceWarp1 = 0.0f;
    float fContactDIstanceWarp2 = 0.0f;
    std::vector<float> fWeftLengthList; // stretch tests: lengths and forces
    std::vector<float> fWeftForceList;
    std::vector<float> fWarpLengthList;
    std::vector<float> fWarpForceList;
    std::vector<float> fBiasLengthList;
    std::vector<float> fBiasForceList;
};

// The mechanical parameters of one fabric. Fabrics carry one through
// PatternPhysicalProperty and the solver's triangles derive from it, so the
// solver reads these fields. Copying copies every field, the curves and the
// raw data.
class PhysicalProperty {
public:
    PhysicalProperty() = default;
    virtual ~PhysicalProperty() = default;
    PhysicalProperty(const PhysicalProperty&) = default;
    PhysicalProperty& operator=(const PhysicalProperty&) = default;

    // The thirteen physical scalars and the five curves from other;
    // enFabricType and mapRawData keep their values.
    void CopyPhysicalValues(const PhysicalProperty& other);
    // Exact equality of what CopyPhysicalValues copies (a NaN never equals);
    // enFabricType and mapRawData take no part.
    bool Equals(const PhysicalProperty& other) const;
    // The clean-up after a load: on each of the stretch and shear curves the
    // first length ratio is lowered to 1 when above, and the stiffness ratios
    // become a running maximum. Bending curves and the other length ratios
    // are left as they are.
    void NormalizeStretchCurves();
    // The stiff values a button head's fabric receives; the thickness, the
    // fabric type, the curves and the raw data are left as they are.
    void SetButtonHeadPreset();

    // The record's value map: "enFabricType" (int), the thirteen scalars
    // under their field names, each curve as a list of point maps under its
    // field name, and the raw data as the map "mapRawData".
    void Save(KqVariantMap& map) const;
    // Reads what Save writes; absent keys leave their fields. The type only
    // from an int ("Wrong type-conversion : toEnum() " otherwise), floats
    // only when finite. A curve takes the length of its list and each point
    // is read from its map (an added stretch point starts as (1, 1), an
    // added bending point as (0, 0); an entry that is no map keeps the
    // point). Ends with NormalizeStretchCurves. Never fails as a whole.
    void Load(const KqVariantMap& map);

    int32_t enFabricType = 0;
    float fDensity = 0.0003f; // mass per mm²
    float fThickness = 0.5f; // mm
    float fSuK = 100000.0f; // stretch, weft
    float fSvK = 100000.0f; // stretch, warp
    float fHK = 10000.0f; // shear
    std::vector<NonlinearStiffness> listNonlinearSuK;
    std::vector<NonlinearStiffness> listNonlinearSvK;
    std::vector<NonlinearStiffness> listNonlinearHK;
    std::vector<NonlinearBendingStiffness> listNonlinearBuK;
    std::vector<NonlinearBendingStiffness> listNonlinearBvK;
    float fBuK = 2000.0f; // bending, weft
    float fBvK = 2000.0f; // bending, warp
    float fBuLR = 0.8f; // buckling ratio, weft
    float fBvLR = 0.8f; // buckling ratio, warp
    float fIDS = 0.0001f; // internal damping
    float fFriction = 0.03f;
    float fBucklingStiffnessU = 0.8f;
    float fBucklingStiffnessV = 0.8f;
    PhysicalProperty_RawData mapRawData;
};

} // namespace Quilvane
