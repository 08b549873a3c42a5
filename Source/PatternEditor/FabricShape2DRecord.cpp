#include <cmath>
#include <cstring>

#include <QtGlobal>

#include "Simulation/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/FabricShape2D.h"

namespace Quilvane {

namespace {

// The feature switch that writes the UV transform into the record.
constexpr int kUVTransformPlugIn = 120;
constexpr uint32_t kNoFabricIndex = 0xFFFFFFFFu;
// Stream versions at which the old fabric-shape layout changes.
constexpr int kFabricIndexVersion = 202;
constexpr int kNoTextureSizeVersion = 210;
constexpr int kPrivateFabricVersion = 211;
constexpr int kGrainListVersion = 269;

// A vec2 entry that is present and finite; others leave the target.
void ReadFiniteVec2(const KqVariantMap& map, const char* key, vec2& target)
{
    vec2 value(0.0f, 0.0f);
    if (!KqVariantMapGetVec2(map, key, value))
        return;
    if (!IsFinite(value)) {
        qWarning("Fabric shape record: %s is not finite and is ignored", key);
        return;
    }
    target = value;
}

// A raw little-endian float, NaN included (old streams hold NaN grains).
bool ReadRawFloat(FILE* file, float& value)
{
    uint32_t bits = 0;
    if (!ReadStreamUInt32(file, bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

} // namespace

void FabricShape2D::Save(KqVariantMap& map)
{
    Library* library = Library::GetInstance();
    if (!printKind && !buttonKind && !zipperTeeth) {
        // While a garment is written, its fabric list is the one the indices
        // name; otherwise the Library's.
        const FabricLibrary& written = library->GetFabricsBeingWritten();
        const FabricLibrary& list = written.empty() ? library->GetFabrics() : written;
        const int index = fabric ? list.IndexOf(fabric.get()) : -1;
        const uint32_t stored = index < 0 ? kNoFabricIndex : static_cast<uint32_t>(index);
        KqVariantMapInsert(map, "iFabricIndex", KqVariantFromUInt(stored));
    }

    KqVariantArray grainLines;
    GrainLineInfoList::Save(grainLines);
    KqVariantMapInsert(map, "listGrainLineInfo", KqVariantFromList(grainLines));

    KqVariantMap meshMap;
    Mesh2D::Save(meshMap, true);
    KqVariantMapInsert(map, "mapMesh2D", KqVariantFromMap(meshMap));

    if ((printKind || buttonKind) && !withoutOwnFabric && !zipperTeeth && fabric) {
        KqVariantMap fabricMap;
        fabric->Save(fabricMap);
        KqVariantMapInsert(map, "mapFabric", KqVariantFromMap(fabricMap));
    }

    KqVariantMapInsert(map, "v2minCornerRatio", KqVariantFromVec2(v2minCornerRatio));
    KqVariantMapInsert(map, "v2maxCornerRatio", KqVariantFromVec2(v2maxCornerRatio));
    KqVariantMapInsert(map, "v2Boxlength", KqVariantFromVec2(v2Boxlength));
    // Reading the key makes the transform valid, so an invalid one is not
    // written: it would come back as a valid identity.
    if (library->IsPlugInEnabled(kUVTransformPlugIn) && bUVTransformValid)
        KqVariantMapInsert(map, "m3LtoUV", KqVariantFromMat3(m3LtoUV));
}

void FabricShape2D::LoadFabricShape(const KqVariantMap& map, int version, const QString& folder,
                                    uint32_t& fabricIndex, bool readIndex)
{
    if (readIndex)
        KqVariantMapGetUInt(map, "iFabricIndex", fabricIndex);

    KqVariantArray grainLines;
    if (KqVariantMapGetList(map, "listGrainLineInfo", grainLines))
        GrainLineInfoList::Load(grainLines, version);

    KqVariantMap meshMap;
    if (KqVariantMapGetMap(map, "mapMesh2D", meshMap))
        Mesh2D::Load(meshMap);

    if ((printKind || buttonKind) && !withoutOwnFabric && !zipperTeeth) {
        KqVariantMap fabricMap;
        if (fabric && KqVariantMapGetMap(map, "mapFabric", fabricMap))
            fabric->LoadFromRecord(fabricMap, folder, version);
    }

    ReadFiniteVec2(map, "v2minCornerRatio", v2minCornerRatio);
    ReadFiniteVec2(map, "v2maxCornerRatio", v2maxCornerRatio);
    ReadFiniteVec2(map, "v2Boxlength", v2Boxlength);

    mat3 uvMatrix = m3LtoUV;
    if (KqVariantMapContains(map, "m3LtoUV") && KqVariantMapGetMat3(map, "m3LtoUV", uvMatrix) &&
        IsFinite(uvMatrix)) {
        SetUVTransform(uvMatrix);
    } else {
        ResetUVTransform();
    }
}

bool FabricShape2D::AssignFabricFromIndex(uint32_t fabricIndex, const FabricLibrary& fabrics)
{
    if (fabricIndex < fabrics.size() && fabrics[fabricIndex]) {
        SetFabric(fabrics[fabricIndex]);
        return true;
    }
    if (fabrics.empty() || !fabrics.front()) {
        qWarning("Fabric shape \"%s\": fabric index %u names no fabric; the fabric is kept",
                 qUtf8Printable(GetName()), fabricIndex);
        return false;
    }
    qWarning("Fabric shape \"%s\": fabric index %u names no fabric; the first fabric is used",
             qUtf8Printable(GetName()), fabricIndex);
    SetFabric(fabrics.front());
    return false;
}

bool FabricShape2D::LoadLegacy(FILE* file, int version, const QString& folder, uint32_t& fabricIndex,
                               bool readIndex)
{
    if (!file)
        return false;
    // The stream forms before fabrics existed carry the old material records,
    // which nothing here keeps.
    if (version < kFabricIndexVersion) {
        qWarning("Fabric shape stream of version %d is not supported", version);
        return false;
    }
    if (readIndex && !ReadStreamUInt32(file, fabricIndex))
        return false;

    if (version >= kGrainListVersion) {
        if (!GrainLineInfoList::LoadLegacy(file))
            return false;
    } else {
        vec2 translation(0.0f, 0.0f);
        float angle = 0.0f;
        if (!ReadRawFloat(file, translation.x) || !ReadRawFloat(file, translation.y) || !ReadRawFloat(file, angle))
            return false;
        if (!IsFinite(translation))
            translation = vec2(0.0f, 0.0f);
        if (!std::isfinite(angle))
            angle = 0.0f;
        InitForColorways();
        for (int i = 0; i < GetGrainLineCount(); ++i) {
            SetTranslationAt(i, translation);
            SetAngleAt(i, angle);
        }
        // The front texture size of these versions now belongs to the
        // fabric's materials; it is read to stay in step with the stream.
        if (version < kNoTextureSizeVersion) {
            float width = 0.0f, height = 0.0f;
            if (!ReadRawFloat(file, width) || !ReadRawFloat(file, height))
                return false;
        }
    }
    if (!Mesh2D::LoadLegacy(file, version))
        return false;

    if (version >= kPrivateFabricVersion && (printKind || buttonKind) && !withoutOwnFabric) {
        if (!fabric)
            fabric = std::make_shared<Fabric>();
        if (!fabric->LoadFromStream(file, folder, version))
            return false;
    }
    return true;
}

} // namespace Quilvane
