// The value-map forms of the physical property record, its curve points and
// its raw test data.

#include <cmath>
#include <string>
#include <vector>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/PhysicalProperty.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

// A float key into its field only when finite: the solver would carry a NaN
// into every step.
void GetFiniteFloat(const KqVariantMap& map, const char* key, float& field)
{
    KqVariantMapGetFiniteFloat(map, key, field, "Physical property record");
}

// The type codes are stored as ints and read as enumerations, as the record
// has always held them; another kind prints the type-conversion line.
enum class StoredCode : int32_t {};

void GetTypeCode(const KqVariantMap& map, const char* key, int32_t& field)
{
    StoredCode code{};
    if (KqVariantMapGetEnum(map, key, code))
        field = static_cast<int32_t>(code);
}

// A series as a list of maps, one per element in order.
template <class T, class SaveElement>
void SaveSeries(KqVariantMap& map, const char* key, const std::vector<T>& series, SaveElement save)
{
    KqVariantArray list;
    list.reserve(series.size());
    for (const T& element : series) {
        KqVariantMap entry;
        save(entry, element);
        list.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, key, KqVariantFromList(list));
}

// A series from its list of maps: absent, of another kind or damaged, the
// series stays as it was. Otherwise it takes the list's length (the list
// reader has checked the element count against the bytes that hold them, so
// the count cannot outgrow the file), added elements start as added, and an
// element that is no map keeps its value.
template <class T, class LoadElement>
void LoadSeries(const KqVariantMap& map, const char* key, std::vector<T>& series, const T& added, LoadElement load)
{
    if (!KqVariantMapContains(map, key))
        return;
    KqVariantArray list;
    if (!KqVariantMapGetList(map, key, list)) {
        qCWarning(lcSolver, "Physical property record: %s is not a readable list; kept", key);
        return;
    }
    series.resize(list.size(), added);
    for (size_t i = 0; i < list.size(); ++i) {
        KqVariantMap entry;
        if (list[i].toMap(entry))
            load(entry, series[i]);
        else
            qCWarning(lcSolver, "Physical property record: entry %zu of %s is not a map; kept", i, key);
    }
}

struct PhysicalFloatKey {
    const char* key;
    float PhysicalProperty::*field;
};

// In the order the record lists them.
const PhysicalFloatKey kPhysicalFloats[] = {
    {"fDensity", &PhysicalProperty::fDensity},
    {"fThickness", &PhysicalProperty::fThickness},
    {"fSuK", &PhysicalProperty::fSuK},
    {"fSvK", &PhysicalProperty::fSvK},
    {"fHK", &PhysicalProperty::fHK},
    {"fBuK", &PhysicalProperty::fBuK},
    {"fBvK", &PhysicalProperty::fBvK},
    {"fIDS", &PhysicalProperty::fIDS},
    {"fBuLR", &PhysicalProperty::fBuLR},
    {"fBvLR", &PhysicalProperty::fBvLR},
    {"fFriction", &PhysicalProperty::fFriction},
    {"fBucklingStiffnessU", &PhysicalProperty::fBucklingStiffnessU},
    {"fBucklingStiffnessV", &PhysicalProperty::fBucklingStiffnessV},
};

struct StretchCurveKey {
    const char* key;
    std::vector<NonlinearStiffness> PhysicalProperty::*curve;
};

const StretchCurveKey kStretchCurves[] = {
    {"listNonlinearSuK", &PhysicalProperty::listNonlinearSuK},
    {"listNonlinearSvK", &PhysicalProperty::listNonlinearSvK},
    {"listNonlinearHK", &PhysicalProperty::listNonlinearHK},
};

struct BendingCurveKey {
    const char* key;
    std::vector<NonlinearBendingStiffness> PhysicalProperty::*curve;
};

const BendingCurveKey kBendingCurves[] = {
    {"listNonlinearBuK", &PhysicalProperty::listNonlinearBuK},
    {"listNonlinearBvK", &PhysicalProperty::listNonlinearBvK},
};

struct RawFloatKey {
    const char* key;
    float PhysicalProperty_RawData::*field;
};

const RawFloatKey kRawFloats[] = {
    {"fRectangleSampleSizeWidth", &PhysicalProperty_RawData::fRectangleSampleSizeWidth},
    {"fRectangleSampleSizeHeight", &PhysicalProperty_RawData::fRectangleSampleSizeHeight},
    {"fThicknessDensity", &PhysicalProperty_RawData::fThicknessDensity},
    {"fMassDensity", &PhysicalProperty_RawData::fMassDensity},
    {"fContactDIstanceWeft1", &PhysicalProperty_RawData::fContactDIstanceWeft1},
    {"fContactDIstanceWeft2", &PhysicalProperty_RawData::fContactDIstanceWeft2},
    {"fContactDIstanceWarp1", &PhysicalProperty_RawData::fContactDIstanceWarp1},
    {"fContactDIstanceWarp2", &PhysicalProperty_RawData::fContactDIstanceWarp2},
};

// The list key names the series, the inner key the value in each element.
struct RawSeriesKey {
    const char* listKey;
    const char* valueKey;
    std::vector<float> PhysicalProperty_RawData::*series;
};

const RawSeriesKey kRawSeries[] = {
    {"KqWeftLengthList", "fWeftLengthList", &PhysicalProperty_RawData::fWeftLengthList},
    {"KqWeftForceList", "fWeftForceList", &PhysicalProperty_RawData::fWeftForceList},
    {"KqWarpLengthList", "fWarpLengthList", &PhysicalProperty_RawData::fWarpLengthList},
    {"KqWarpForceList", "fWarpForceList", &PhysicalProperty_RawData::fWarpForceList},
    {"KqBiasLengthList", "fBiasLengthList", &PhysicalProperty_RawData::fBiasLengthList},
    {"KqBiasForceList", "fBiasForceList", &PhysicalProperty_RawData::fBiasForceList},
};

} // namespace

void NonlinearStiffness::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fLengthRatio", KqVariantFromFloat(fLengthRatio));
    KqVariantMapInsert(map, "fStiffnessRatio", KqVariantFromFloat(fStiffnessRatio));
}

void NonlinearStiffness::Load(const KqVariantMap& map)
{
    GetFiniteFloat(map, "fLengthRatio", fLengthRatio);
    GetFiniteFloat(map, "fStiffnessRatio", fStiffnessRatio);
}

void NonlinearBendingStiffness::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fBendingAngle", KqVariantFromFloat(fBendingAngle));
    KqVariantMapInsert(map, "fBendingStiffness", KqVariantFromFloat(fBendingStiffness));
}

void NonlinearBendingStiffness::Load(const KqVariantMap& map)
{
    GetFiniteFloat(map, "fBendingAngle", fBendingAngle);
    GetFiniteFloat(map, "fBendingStiffness", fBendingStiffness);
}

void PhysicalProperty_RawData::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fFabricBendingType", KqVariantFromInt(fFabricBendingType));
    for (const RawFloatKey& entry : kRawFloats)
        KqVariantMapInsert(map, entry.key, KqVariantFromFloat(this->*entry.field));
    for (const RawSeriesKey& entry : kRawSeries) {
        SaveSeries(map, entry.listKey, this->*entry.series, [&entry](KqVariantMap& element, float value) {
            KqVariantMapInsert(element, entry.valueKey, KqVariantFromFloat(value));
        });
    }
}

void PhysicalProperty_RawData::Load(const KqVariantMap& map)
{
    GetTypeCode(map, "fFabricBendingType", fFabricBendingType);
    for (const RawFloatKey& entry : kRawFloats)
        GetFiniteFloat(map, entry.key, this->*entry.field);
    for (const RawSeriesKey& entry : kRawSeries) {
        LoadSeries(map, entry.listKey, this->*entry.series, 0.0f, [&entry](const KqVariantMap& element, float& value) {
            GetFiniteFloat(element, entry.valueKey, value);
        });
    }
}

void PhysicalProperty::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "enFabricType", KqVariantFromInt(enFabricType));
    for (const PhysicalFloatKey& entry : kPhysicalFloats)
        KqVariantMapInsert(map, entry.key, KqVariantFromFloat(this->*entry.field));
    for (const StretchCurveKey& entry : kStretchCurves) {
        SaveSeries(map, entry.key, this->*entry.curve,
                   [](KqVariantMap& element, const NonlinearStiffness& point) { point.Save(element); });
    }
    for (const BendingCurveKey& entry : kBendingCurves) {
        SaveSeries(map, entry.key, this->*entry.curve,
                   [](KqVariantMap& element, const NonlinearBendingStiffness& point) { point.Save(element); });
    }
    KqVariantMap raw;
    mapRawData.Save(raw);
    KqVariantMapInsert(map, "mapRawData", KqVariantFromMap(raw));
}

void PhysicalProperty::Load(const KqVariantMap& map)
{
    GetTypeCode(map, "enFabricType", enFabricType);
    for (const PhysicalFloatKey& entry : kPhysicalFloats)
        GetFiniteFloat(map, entry.key, this->*entry.field);
    // A stretch point the list adds starts at the rest length with the
    // plain stiffness.
    for (const StretchCurveKey& entry : kStretchCurves) {
        LoadSeries(map, entry.key, this->*entry.curve, NonlinearStiffness(1.0f, 1.0f),
                   [](const KqVariantMap& element, NonlinearStiffness& point) { point.Load(element); });
    }
    for (const BendingCurveKey& entry : kBendingCurves) {
        LoadSeries(map, entry.key, this->*entry.curve, NonlinearBendingStiffness(),
                   [](const KqVariantMap& element, NonlinearBendingStiffness& point) { point.Load(element); });
    }
    KqVariantMap raw;
    if (KqVariantMapGetMap(map, "mapRawData", raw))
        mapRawData.Load(raw);
    else if (KqVariantMapContains(map, "mapRawData"))
        qCWarning(lcSolver, "Physical property record: mapRawData is not a readable map; kept");
    NormalizeStretchCurves();
}

} // namespace Quilvane
