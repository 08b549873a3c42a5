#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// The feature switch that writes the UV transform into the record.
constexpr int kUVTransformPlugIn = 120;
constexpr uint32_t kNoFabricIndex = 0xFFFFFFFFu;

// A vec2 entry that is present and finite; others leave the target.
void ReadFiniteVec2(const KqVariantMap& map, const char* key, vec2& target)
{
    vec2 value(0.0f, 0.0f);
    if (!KqVariantMapGetVec2(map, key, value))
        return;
    if (!IsFinite(value)) {
        qCWarning(lcModel, "Fabric shape record: %s is not finite and is ignored", key);
        return;
    }
    target = value;
}

bool RefuseStream(int version, const char* reason)
{
    qCWarning(lcModel, "Fabric shape stream of version %d refused: %s", version, reason);
    return false;
}

// The stream forms before fabrics: the shape's material comes first, then
// its mesh. The oldest form holds one material and a mesh with the
// material's flag byte after the triangles and, in place of texture
// coordinates, 8 bytes per vertex that are passed over; from
// kGarmentFaceMaterialListVersion on the rows of face materials and the
// ordinary 2D mesh block.
struct PreFabricFields {
    Material material;
    bool fixedAspect = false;
    ColorwayInfoList rows;
    Mesh2D::LegacyBlock mesh;
};

bool ReadPreFabricFields(FILE* file, int version, const QString& folder, PreFabricFields& read)
{
    if (version < kGarmentFaceMaterialListVersion) {
        uint8_t flag = 0;
        if (!read.material.ReadLegacy(file, folder, version))
            return RefuseStream(version, "its material ends early or is damaged");
        if (!Mesh2D::ReadLegacyTopology(file, version, read.mesh) || !ReadStreamByte(file, flag) ||
            !Mesh2D::ReadLegacyGeometry(file, version, read.mesh, false))
            return RefuseStream(version, "its 2D mesh ends early or is damaged");
        read.fixedAspect = flag != 0;
        return true;
    }
    if (!read.rows.LoadLegacy(file, folder, version, false, false))
        return RefuseStream(version, "its face materials end early or are damaged");
    if (!Mesh2D::ReadLegacyTopology(file, version, read.mesh) || !Mesh2D::ReadLegacyGeometry(file, version, read.mesh))
        return RefuseStream(version, "its 2D mesh ends early or is damaged");
    return true;
}

} // namespace

PieceWriteStores PieceWriteStores::OfLibrary(const Library& library)
{
    const FabricLibrary& written = library.GetFabricsBeingWritten();
    return {written.empty() ? library.GetFabrics() : written, library.IsPlugInEnabled(kUVTransformPlugIn)};
}

void FabricShape2D::Save(KqVariantMap& map)
{
    SaveFabricShape(map, PieceWriteStores::OfLibrary(*Library::GetInstance()));
}

void FabricShape2D::SaveFabricShape(KqVariantMap& map, const PieceWriteStores& stores) const
{
    if (!printKind && !buttonKind && !zipperTeeth) {
        const int index = fabric ? stores.fabrics.IndexOf(fabric.get()) : -1;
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
    if (stores.uvTransform && bUVTransformValid)
        KqVariantMapInsert(map, "m3LtoUV", KqVariantFromMat3(m3LtoUV));
}

void FabricShape2D::LoadFabricShape(const KqVariantMap& map, int version, const QString& folder, uint32_t& fabricIndex,
                                    bool readIndex)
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
    if (KqVariantMapContains(map, "m3LtoUV") && KqVariantMapGetMat3(map, "m3LtoUV", uvMatrix) && IsFinite(uvMatrix)) {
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
        qCWarning(lcModel, "Fabric shape \"%s\": fabric index %u names no fabric; the fabric is kept",
                  qUtf8Printable(GetName()), fabricIndex);
        return false;
    }
    qCWarning(lcModel, "Fabric shape \"%s\": fabric index %u names no fabric; the first fabric is used",
              qUtf8Printable(GetName()), fabricIndex);
    SetFabric(fabrics.front());
    return false;
}

bool FabricShape2D::LoadLegacy(FILE* file, int version, const QString& folder, uint32_t& fabricIndex, bool readIndex)
{
    if (!file)
        return false;
    // Everything is read before the shape changes, so that a stream that
    // ends early or holds what it cannot leaves the shape as it was.
    if (version < kGarmentBinaryVersion)
        return RefuseStream(version, "the text form holds no fabric-shape block");
    if (version < kGarmentFabricVersion) {
        PreFabricFields read;
        if (!ReadPreFabricFields(file, version, folder, read))
            return false;
        if (!fabric)
            fabric = std::make_shared<Fabric>();
        if (version < kGarmentFaceMaterialListVersion) {
            fabric->AssignCurrentFrontFace(read.material);
            if (FaceMaterial* front = fabric->GetFaceMaterialRaw(kFaceFront))
                front->SetFixedAspectRatio(read.fixedAspect);
        } else {
            fabric->AdoptLegacyFaceRows(read.rows);
        }
        TakeLegacy(read.mesh);
        return true;
    }

    uint32_t index = fabricIndex;
    if (readIndex && !ReadStreamUInt32(file, index))
        return RefuseStream(version, "it ends before the fabric index");

    GrainLineInfoList grains;
    if (version >= kGarmentGrainListVersion) {
        if (!grains.LoadLegacy(file))
            return RefuseStream(version, "its grain lines end early");
    } else {
        vec2 translation(0.0f, 0.0f);
        float angle = 0.0f;
        if (!ReadStreamRawFloat(file, translation.x) || !ReadStreamRawFloat(file, translation.y) ||
            !ReadStreamRawFloat(file, angle))
            return RefuseStream(version, "it ends in the grain line");
        if (!IsFinite(translation))
            translation = vec2(0.0f, 0.0f);
        if (!std::isfinite(angle))
            angle = 0.0f;
        for (int i = 0; i < grains.GetGrainLineCount(); ++i) {
            grains.SetTranslationAt(i, translation);
            grains.SetAngleAt(i, angle);
        }
        // Old streams hold NaN grains: they become zero. The front texture
        // size of these versions now belongs to the fabric's materials; it
        // is read to stay in step with the stream.
        if (version < kGarmentNoShapeTextureSizeVersion) {
            float width = 0.0f, height = 0.0f;
            if (!ReadStreamRawFloat(file, width) || !ReadStreamRawFloat(file, height))
                return RefuseStream(version, "it ends in the texture size");
        }
    }
    Mesh2D::LegacyBlock mesh;
    if (!Mesh2D::ReadLegacyTopology(file, version, mesh) || !Mesh2D::ReadLegacyGeometry(file, version, mesh))
        return RefuseStream(version, "its 2D mesh ends early or is damaged");

    // The private fabric reads itself whole or not at all; a fabric made
    // for it is kept only when it was read.
    std::shared_ptr<Fabric> privateFabric = fabric;
    if (version >= kGarmentPrivateFabricVersion && (printKind || buttonKind) && !withoutOwnFabric) {
        if (!privateFabric)
            privateFabric = std::make_shared<Fabric>();
        if (!privateFabric->LoadFromStream(file, folder, version))
            return RefuseStream(version, "its own fabric ends early or is damaged");
    }

    if (readIndex)
        fabricIndex = index;
    static_cast<GrainLineInfoList&>(*this) = grains;
    TakeLegacy(mesh);
    fabric = privateFabric;
    return true;
}

} // namespace Quilvane
