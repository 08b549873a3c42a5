#include "Source/PatternEditor/PatternPhysicalProperty.h"

#include <cmath>

#include "Simulation/KqVariantMap.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/PhysicalPropertyFileVersions.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternPhysicalProperty";

struct FloatKey {
    const char* key;
    float PhysicalProperty::*field;
};

// In the order the record lists them.
const FloatKey kFloatKeys[] = {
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

const RawFloatKey kRawFloatKeys[] = {
    {"fRectangleSampleSizeWidth", &PhysicalProperty_RawData::fRectangleSampleSizeWidth},
    {"fRectangleSampleSizeHeight", &PhysicalProperty_RawData::fRectangleSampleSizeHeight},
    {"fThicknessDensity", &PhysicalProperty_RawData::fThicknessDensity},
    {"fMassDensity", &PhysicalProperty_RawData::fMassDensity},
    {"fContactDIstanceWeft1", &PhysicalProperty_RawData::fContactDIstanceWeft1},
    {"fContactDIstanceWeft2", &PhysicalProperty_RawData::fContactDIstanceWeft2},
    {"fContactDIstanceWarp1", &PhysicalProperty_RawData::fContactDIstanceWarp1},
    {"fContactDIstanceWarp2", &PhysicalProperty_RawData::fContactDIstanceWarp2},
};

struct RawListKey {
    const char* listKey;
    const char* valueKey;
    std::vector<float> PhysicalProperty_RawData::*values;
};

const RawListKey kRawLists[] = {
    {"KqWeftLengthList", "fWeftLengthList", &PhysicalProperty_RawData::fWeftLengthList},
    {"KqWeftForceList", "fWeftForceList", &PhysicalProperty_RawData::fWeftForceList},
    {"KqWarpLengthList", "fWarpLengthList", &PhysicalProperty_RawData::fWarpLengthList},
    {"KqWarpForceList", "fWarpForceList", &PhysicalProperty_RawData::fWarpForceList},
    {"KqBiasLengthList", "fBiasLengthList", &PhysicalProperty_RawData::fBiasLengthList},
    {"KqBiasForceList", "fBiasForceList", &PhysicalProperty_RawData::fBiasForceList},
};

// A float key into its field only when finite.
void GetFiniteFloat(const KqVariantMap& map, const char* key, float& field)
{
    float value = field;
    if (!KqVariantMapGetFloat(map, key, value))
        return;
    if (!std::isfinite(value)) {
        qWarning("Physical property record: %s is not a finite number; kept %g", key, static_cast<double>(field));
        return;
    }
    field = value;
}

// An int key read only as an enumeration value, as the record stores it.
void GetTypeCode(const KqVariantMap& map, const char* key, int& field)
{
    FabricTypeCode code = FabricTypeDefault;
    if (KqVariantMapGetEnum(map, key, code))
        field = static_cast<int>(code);
}

// The maps of a curve list. Elements that are not maps are left out with a
// log line: the writer only ever stores maps there.
bool GetCurveMaps(const KqVariantMap& map, const char* key, std::vector<KqVariantMap>& maps)
{
    KqVariantArray elements;
    if (!KqVariantMapGetList(map, key, elements))
        return false;
    maps.clear();
    maps.reserve(elements.size());
    for (const KqVariant& element : elements) {
        KqVariantMap entry;
        if (element.toMap(entry))
            maps.push_back(std::move(entry));
        else
            qWarning("Physical property record: an entry of %s is not a map; left out", key);
    }
    return true;
}

KqVariant CurveList(const std::vector<NonlinearStiffness>& curve)
{
    KqVariantArray list;
    list.reserve(curve.size());
    for (const NonlinearStiffness& point : curve) {
        KqVariantMap entry;
        KqVariantMapInsert(entry, "fLengthRatio", KqVariantFromFloat(point.fLengthRatio));
        KqVariantMapInsert(entry, "fStiffnessRatio", KqVariantFromFloat(point.fStiffnessRatio));
        list.push_back(KqVariantFromMap(entry));
    }
    return KqVariantFromList(list);
}

KqVariant CurveList(const std::vector<NonlinearBendingStiffness>& curve)
{
    KqVariantArray list;
    list.reserve(curve.size());
    for (const NonlinearBendingStiffness& point : curve) {
        KqVariantMap entry;
        KqVariantMapInsert(entry, "fBendingAngle", KqVariantFromFloat(point.fBendingAngle));
        KqVariantMapInsert(entry, "fBendingStiffness", KqVariantFromFloat(point.fBendingStiffness));
        list.push_back(KqVariantFromMap(entry));
    }
    return KqVariantFromList(list);
}

void ApplyFileName(const QString& path, QString& name)
{
    if (path.isEmpty())
        return;
    const QString fileName = GetFileName(path);
    name = fileName.size() >= 4 ? fileName.chopped(4) : QString();
}

// The value line of a text preset; a value the line does not supply keeps
// the field's current value.
bool ReadTextValues(FILE* file, int version, PatternPhysicalProperty& p)
{
    float bucklingRatio = p.fBuLR;
    float bucklingStiffness = p.fBucklingStiffnessU;
    float skipped = 0.0f;
    int read = 0;
    int expected = 0;
    if (version == kPhysicalFileFirstVersion) {
        expected = 7;
        read = ScanStreamText(file, " %f %f %f %f %f %f %f\n",
                              {&p.fDensity, &p.fSuK, &p.fSvK, &p.fHK, &p.fBuK, &p.fIDS, &bucklingRatio});
    } else if (version == kPhysicalFileBendingPairVersion) {
        expected = 10;
        read = ScanStreamText(file, " %f %f %f %f %f %f %f %f %f %f|^^|",
                              {&p.fDensity, &p.fSuK, &p.fSvK, &p.fHK, &p.fBuK, &p.fIDS, &bucklingRatio, &p.fFriction,
                               &bucklingStiffness, &p.fBvK});
    } else {
        expected = 11;
        read = ScanStreamText(file, " %f %f %f %f %f %f %f %f %f %f %f|^^|",
                              {&p.fDensity, &p.fSuK, &p.fSvK, &p.fHK, &p.fBuK, &p.fIDS, &bucklingRatio, &p.fFriction,
                               &bucklingStiffness, &p.fBvK, &skipped});
    }
    if (version < kPhysicalFileBendingPairVersion)
        p.fBvK = p.fBuK;
    p.fBuLR = bucklingRatio;
    p.fBvLR = bucklingRatio;
    if (version == kPhysicalFileBendingPairVersion || version == kPhysicalFileExtraValueVersion) {
        p.fBucklingStiffnessU = bucklingStiffness;
        p.fBucklingStiffnessV = bucklingStiffness;
    }
    return read == expected;
}

bool ReadBinaryValues(FILE* file, int version, PatternPhysicalProperty& p)
{
    bool ok = ReadStreamFloat(file, p.fDensity) && ReadStreamFloat(file, p.fSuK) && ReadStreamFloat(file, p.fSvK) &&
              ReadStreamFloat(file, p.fHK) && ReadStreamFloat(file, p.fBuK) && ReadStreamFloat(file, p.fIDS);
    if (ok && version >= kPhysicalFileBucklingPairVersion) {
        ok = ReadStreamFloat(file, p.fBuLR) && ReadStreamFloat(file, p.fBvLR);
    } else if (ok) {
        float ratio = p.fBuLR;
        ok = ReadStreamFloat(file, ratio);
        if (ok)
            p.fBuLR = p.fBvLR = ratio;
    }
    ok = ok && ReadStreamFloat(file, p.fFriction);
    if (ok && version >= kPhysicalFileBucklingPairVersion) {
        ok = ReadStreamFloat(file, p.fBucklingStiffnessU) && ReadStreamFloat(file, p.fBucklingStiffnessV);
    } else if (ok) {
        float stiffness = p.fBucklingStiffnessU;
        ok = ReadStreamFloat(file, stiffness);
        if (ok)
            p.fBucklingStiffnessU = p.fBucklingStiffnessV = stiffness;
    }
    ok = ok && ReadStreamFloat(file, p.fBvK);
    if (ok && version < kPhysicalFileNoExtraValueVersion) {
        float skipped = 0.0f;
        ok = ReadStreamFloat(file, skipped);
    }
    p.listNonlinearSuK.clear();
    p.listNonlinearSvK.clear();
    p.listNonlinearHK.clear();
    return ok;
}

} // namespace

bool GetFabricTypeName(int code, QString& name)
{
    static const char* const kNames[] = {"Default", "Silk", "Cotton", "Wool", "Denim"};
    if (code < 0 || code > 4)
        return false;
    name = QString::fromLatin1(kNames[code]);
    return true;
}

NonlinearStiffness MakeDefaultNonlinearStiffness() { return NonlinearStiffness(1.0f, 1.0f); }

void NormalizeNonlinearStiffness(PhysicalProperty& property)
{
    for (const StretchCurveKey& entry : kStretchCurves) {
        std::vector<NonlinearStiffness>& curve = property.*entry.curve;
        if (curve.empty())
            continue;
        if (curve[0].fLengthRatio > 1.0f)
            curve[0].fLengthRatio = 1.0f;
        for (size_t i = 1; i < curve.size(); ++i) {
            if (curve[i].fStiffnessRatio < curve[i - 1].fStiffnessRatio)
                curve[i].fStiffnessRatio = curve[i - 1].fStiffnessRatio;
        }
    }
}

void PhysicalProperty_RawData::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fFabricBendingType", KqVariantFromInt(fFabricBendingType));
    for (const RawFloatKey& entry : kRawFloatKeys)
        KqVariantMapInsert(map, entry.key, KqVariantFromFloat(this->*entry.field));
    for (const RawListKey& entry : kRawLists) {
        KqVariantArray list;
        for (float value : this->*entry.values) {
            KqVariantMap element;
            KqVariantMapInsert(element, entry.valueKey, KqVariantFromFloat(value));
            list.push_back(KqVariantFromMap(element));
        }
        KqVariantMapInsert(map, entry.listKey, KqVariantFromList(list));
    }
}

void PhysicalProperty_RawData::Load(const KqVariantMap& map)
{
    GetTypeCode(map, "fFabricBendingType", fFabricBendingType);
    for (const RawFloatKey& entry : kRawFloatKeys)
        GetFiniteFloat(map, entry.key, this->*entry.field);
    for (const RawListKey& entry : kRawLists) {
        std::vector<KqVariantMap> maps;
        if (!GetCurveMaps(map, entry.listKey, maps))
            continue;
        std::vector<float>& values = this->*entry.values;
        values.resize(maps.size(), 0.0f);
        for (size_t i = 0; i < maps.size(); ++i)
            GetFiniteFloat(maps[i], entry.valueKey, values[i]);
    }
}

void PatternPhysicalProperty::Save(KqVariantMap& map) const
{
    SetValueMapString(map, "qsPhysicalPropertyName", qsPhysicalPropertyName);
    KqVariantMapInsert(map, "enFabricType", KqVariantFromInt(enFabricType));
    for (const FloatKey& entry : kFloatKeys)
        KqVariantMapInsert(map, entry.key, KqVariantFromFloat(this->*entry.field));
    for (const StretchCurveKey& entry : kStretchCurves)
        KqVariantMapInsert(map, entry.key, CurveList(this->*entry.curve));
    for (const BendingCurveKey& entry : kBendingCurves)
        KqVariantMapInsert(map, entry.key, CurveList(this->*entry.curve));
    KqVariantMap raw;
    rawData.Save(raw);
    KqVariantMapInsert(map, "mapRawData", KqVariantFromMap(raw));
}

void PatternPhysicalProperty::Load(const KqVariantMap& map)
{
    GetValueMapString(map, "qsPhysicalPropertyName", qsPhysicalPropertyName);
    int type = enFabricType;
    GetTypeCode(map, "enFabricType", type);
    enFabricType = type;
    for (const FloatKey& entry : kFloatKeys)
        GetFiniteFloat(map, entry.key, this->*entry.field);
    for (const StretchCurveKey& entry : kStretchCurves) {
        std::vector<KqVariantMap> maps;
        if (!GetCurveMaps(map, entry.key, maps))
            continue;
        std::vector<NonlinearStiffness>& curve = this->*entry.curve;
        curve.resize(maps.size(), MakeDefaultNonlinearStiffness());
        for (size_t i = 0; i < maps.size(); ++i) {
            GetFiniteFloat(maps[i], "fLengthRatio", curve[i].fLengthRatio);
            GetFiniteFloat(maps[i], "fStiffnessRatio", curve[i].fStiffnessRatio);
        }
    }
    for (const BendingCurveKey& entry : kBendingCurves) {
        std::vector<KqVariantMap> maps;
        if (!GetCurveMaps(map, entry.key, maps))
            continue;
        std::vector<NonlinearBendingStiffness>& curve = this->*entry.curve;
        curve.resize(maps.size(), NonlinearBendingStiffness());
        for (size_t i = 0; i < maps.size(); ++i) {
            GetFiniteFloat(maps[i], "fBendingAngle", curve[i].fBendingAngle);
            GetFiniteFloat(maps[i], "fBendingStiffness", curve[i].fBendingStiffness);
        }
    }
    KqVariantMap raw;
    if (KqVariantMapGetMap(map, "mapRawData", raw))
        rawData.Load(raw);
    NormalizeNonlinearStiffness(*this);
}

bool PatternPhysicalProperty::LoadFromFile(const QString& path)
{
    {
        // Presets of version 4 and above are containers with binary content.
        KqFile container(path, KQFILE_USING_FILEPOINTER, KqFileTypePhysicalProperty, QStringLiteral("r"));
        if (container.IsHeaderValid()) {
            FILE* content = nullptr;
            // A container of another kind holds no preset.
            if (container.GetType() != KqFileTypePhysicalProperty || !container.GetContentFilePointer(&content))
                return false;
            ReadLegacyStream(content, path, true);
            return true;
        }
    }
    FILE* file = OpenFileWide(path, "r");
    if (file == nullptr)
        return false;
    ReadLegacyStream(file, path, false);
    std::fclose(file);
    return true;
}

bool PatternPhysicalProperty::ReadLegacyStream(FILE* file, const QString& path, bool binary)
{
    kqAssert(file != nullptr, kSource, __LINE__);
    if (file == nullptr)
        return false;
    int version = 0;
    if (binary) {
        int32_t value = 0;
        if (!ReadStreamInt32(file, value))
            return false;
        version = value;
    } else if (ScanStreamText(file, "Version: %d\n", {&version}) != 1) {
        return false;
    }

    if (version < kPhysicalFileBinaryVersion) {
        const bool named = ReadQuotedString(file, qsPhysicalPropertyName);
        ApplyFileName(path, qsPhysicalPropertyName);
        return ReadTextValues(file, version, *this) && named;
    }
    const bool named = ReadLengthPrefixedString(file, qsPhysicalPropertyName);
    ApplyFileName(path, qsPhysicalPropertyName);
    return ReadBinaryValues(file, version, *this) && named;
}

} // namespace Quilvane
