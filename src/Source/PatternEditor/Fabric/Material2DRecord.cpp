// The saved forms of the colourway rows: face materials, Material2D rows and
// the two row lists, as value-map records and in the older byte streams.

#include "Source/PatternEditor/Fabric/Material2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/FabricFileVersions.h"
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// The least a stored row takes in a byte stream: one material without
// textures (its fixed head and the texture count).
constexpr uint64_t kMinLegacyRowBytes = 164 + 4;

// One infinite or NaN value rejects the three together, so a mapping is taken whole or not at all.
bool IsFinite(float a, float b, float c)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// The angle and size that older face records hold before the material.
struct LegacyMapping {
    bool present = false;
    float angle = 0.0f;
    vec2 size{1.0f, 1.0f};
};

// False means only that the stream ended early. Three floats that are not all finite still return
// true, with `present` false: they have been consumed, so the caller can go on with the next field
// in step.
bool ReadLegacyMapping(FILE* file, LegacyMapping& mapping)
{
    float angle = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    if (!ReadStreamRawFloat(file, angle) || !ReadStreamRawFloat(file, width) || !ReadStreamRawFloat(file, height))
        return false;
    // Values that are no numbers leave the texture's own.
    mapping.present = IsFinite(angle, width, height);
    mapping.angle = angle;
    mapping.size = vec2(width, height);
    return true;
}

// The floor of one gives a list a first row even when no colourway is counted; BuildRows relies on
// it when it copies from the front row.
int TargetRowCount()
{
    return std::max(1, ColorwayInfoList::ColorwayCount());
}

// Builds max(stored, colourways) rows: row i below stored is read by
// `read`, later ones are deep copies of the first row (a fresh first row
// when nothing is stored). Rows beyond the colourway count are read, to
// stay in step with the store, and dropped. False when a read fails; out
// is then untouched.
template <class Row>
bool BuildRows(uint64_t stored, const std::function<bool(uint64_t, Row&)>& read,
               const std::function<Material2D*(Row&)>& material, std::vector<std::shared_ptr<Row>>& out)
{
    // With 2 rows stored and 4 colourways, rows 0 and 1 are read and rows 2 and 3 copy row 0. With
    // 5 stored and 3 colourways, all five are read and the first three are kept.
    const uint64_t wanted = static_cast<uint64_t>(TargetRowCount());
    const uint64_t built = std::max(stored, wanted);
    std::vector<std::shared_ptr<Row>> rows;
    // Reserves for the colourways rather than the stored count, which comes from the file and may
    // be far larger.
    rows.reserve(static_cast<size_t>(wanted));
    for (uint64_t i = 0; i < built; ++i) {
        auto row = std::make_shared<Row>();
        if (i < stored) {
            if (!read(i, *row))
                return false;
        } else if (!rows.empty()) {
            // Row 0 is complete by now, whether read or fresh. The copy is deep, so a later edit
            // of one colourway does not reach another.
            material(*row)->CopyFrom(material(*rows.front()), true);
        }
        if (i < wanted)
            rows.push_back(std::move(row));
    }
    // The caller's list changes only here, after the last read has succeeded.
    out = std::move(rows);
    return true;
}

// The rows of a value-map list; an entry that is no map leaves its row fresh.
template <class Row>
std::vector<std::shared_ptr<Row>> LoadRows(const KqVariantArray& list, const QString& folder, int version, bool back,
                                           bool side, const std::function<Material2D*(Row&)>& material)
{
    std::vector<std::shared_ptr<Row>> rows;
    // The reader below returns true for each entry, so BuildRows cannot fail here and its result
    // needs no test.
    BuildRows<Row>(
        list.size(),
        [&](uint64_t i, Row& row) {
            KqVariantMap map;
            const KqVariant& item = list[static_cast<size_t>(i)];
            // An entry of another kind still counts as a stored row: it stays fresh and does not
            // become a copy of the first row, and the entries after it keep their positions.
            if (item.Kind() == KQVARIANT_MAP && item.toMap(map))
                material(row)->Load(map, folder, version, back, side);
            return true;
        },
        material, rows);
    return rows;
}

// The stated count is tested against the stream before a row is built. At 168 bytes a row, a count
// of 3 needs at least 504 bytes, so a damaged count fails here and does not start a long loop of
// reads.
template <class Row>
bool ReadLegacyRows(FILE* file, uint32_t stored, const QString& folder, int version, bool back, bool side,
                    bool fabricFile, const std::function<Material2D*(Row&)>& material,
                    std::vector<std::shared_ptr<Row>>& out)
{
    if (!StreamCanHold(file, stored, kMinLegacyRowBytes)) {
        qCWarning(lcModel, "Colourway rows not read: %u rows cannot fit in the stream", stored);
        return false;
    }
    return BuildRows<Row>(
        stored,
        [&](uint64_t, Row& row) { return material(row)->LoadLegacy(file, folder, version, back, side, fabricFile); },
        material, out);
}

// This and RowMaterial let the row templates serve both lists: a ColorwayInfo holds its
// Material2D, while in the other list the row is the Material2D itself.
Material2D* InfoMaterial(ColorwayInfo& row)
{
    return row.GetMaterial2D();
}

Material2D* RowMaterial(Material2D& row)
{
    return &row;
}

void SaveRowList(const std::vector<KqVariantMap>& records, const char* key, KqVariantMap& map)
{
    // The index is stored unsigned, so a negative one is raised to 0 first; -1 would otherwise be
    // written as 4294967295.
    KqVariantMapInsert(
        map, "uiCurrentCoordinationIndex",
        KqVariantFromUInt(static_cast<unsigned int>(std::max(0, ColorwayInfoList::CurrentColorwayIndex()))));
    KqVariantArray list;
    for (const KqVariantMap& record : records)
        KqVariantArrayAppendIfSet(list, KqVariantFromMap(record));
    KqVariantMapInsert(map, key, KqVariantFromList(list));
}

} // namespace

// --- FaceMaterial ---

void FaceMaterial::Save(KqVariantMap& map)
{
    // The flag shares one map with the keys of the base material, so a key added here must not
    // clash with one that Material::Save writes.
    KqVariantMapInsert(map, "bFixedAspectRatio", KqVariantFromBool(bFixedAspectRatio));
    Material::Save(map);
}

void FaceMaterial::Load(const KqVariantMap& map, const QString& folder, int version)
{
    KqVariantMapGetBool(map, "bFixedAspectRatio", bFixedAspectRatio);
    Material::Load(map, folder, version);
}

// The fields come in a fixed order: mapping, aspect byte, material. Versions before
// kGarmentFaceFlagVersion hold the material alone, those from there up to
// kGarmentTextureMappingVersion hold all three, and later ones drop the mapping. Skipping or
// adding a read for one version would shift everything after it.
bool FaceMaterial::LoadLegacy(FILE* file, const QString& folder, int version)
{
    LegacyMapping mapping;
    uint8_t aspect = 0;
    if (version >= kGarmentFaceFlagVersion) {
        if (version < kGarmentTextureMappingVersion && !ReadLegacyMapping(file, mapping))
            return false;
        if (!ReadStreamByte(file, aspect))
            return false;
    }
    if (!ReadLegacy(file, folder, version))
        return false;
    // Set only once the material has been read, so a short stream leaves the flag alone. Versions
    // without the byte keep the flag's present value.
    if (version >= kGarmentFaceFlagVersion)
        bFixedAspectRatio = aspect != 0;
    // Waits until after the material, because the texture that takes the mapping comes with it.
    if (mapping.present) {
        // These versions kept the mapping on the face; it belongs to the
        // base texture.
        if (Texture* texture = GetBaseTexture()) {
            texture->SetSize(mapping.size);
            texture->SetAngle(mapping.angle);
        }
    }
    return true;
}

// Same field order as LoadLegacy, but tested against the fabric file's own version numbers, which
// must not be mixed with the garment ones. The material itself is read by ReadLegacyBinary, which
// takes no version.
bool FaceMaterial::LoadLegacyFabric(FILE* file, const QString& folder, int version)
{
    LegacyMapping mapping;
    uint8_t aspect = 0;
    if (version >= kFabricFileFaceFlagVersion) {
        if (version < kFabricFileTextureMappingVersion && !ReadLegacyMapping(file, mapping))
            return false;
        if (!ReadStreamByte(file, aspect))
            return false;
    }
    if (!ReadLegacyBinary(file, folder))
        return false;
    if (version >= kFabricFileFaceFlagVersion)
        bFixedAspectRatio = aspect != 0;
    if (mapping.present) {
        // The one stored mapping goes to each of these three kinds that the material has, whereas
        // the garment form gives it to the base texture alone.
        for (int kind : {kTextureBaseColor, kTextureNormalMap, kTextureRoughness}) {
            if (Texture* texture = FindTextureByType(kind)) {
                texture->SetSize(mapping.size);
                texture->SetAngle(mapping.angle);
            }
        }
    }
    return true;
}

// --- Material2D ---

void Material2D::Save(KqVariantMap& map) const
{
    // Faces without a material are left out and no face number is written, so the list is packed.
    // A row with front and side but no back gives two records, and Load pairs them rightly only
    // when called with back false and side true.
    KqVariantArray list;
    for (unsigned int f = 0; f < kFaceCount; ++f) {
        if (FaceMaterial* material = GetFaceRaw(f)) {
            KqVariantMap record;
            material->Save(record);
            KqVariantArrayAppendIfSet(list, KqVariantFromMap(record));
        }
    }
    KqVariantMapInsert(map, "listFaceMaterial", KqVariantFromList(list));
}

// Every face is cleared first, so one that the flags switch off ends up without a material,
// whatever the row held before.
void Material2D::Load(const KqVariantMap& map, const QString& folder, int version, bool back, bool side)
{
    KqVariantArray list;
    KqVariantMapGetList(map, "listFaceMaterial", list);
    for (unsigned int f = 0; f < kFaceCount; ++f)
        SetFace(f, nullptr);
    // Counts records, not faces: a face skipped below uses up no record.
    size_t next = 0;
    for (unsigned int f = 0; f < kFaceCount; ++f) {
        if ((f == kFaceBack && !back) || (f == kFaceSide && !side))
            continue;
        auto* material = new FaceMaterial();
        SetFace(f, material);
        // When the records run out, the remaining wanted faces keep their fresh material.
        if (next < list.size()) {
            KqVariantMap record;
            // The position advances even when the entry turns out to be no map, so a bad entry
            // costs one face its values and the next face still gets its own record.
            const KqVariant& item = list[next++];
            if (item.Kind() == KQVARIANT_MAP && item.toMap(record))
                material->Load(record, folder, version);
        }
    }
}

// The stream does not mark which faces it holds, so back and side must match what was written; a
// wrong flag puts every later read out of step. A failure leaves this row partly filled, which
// BuildRows allows for by reading into a row it then discards.
bool Material2D::LoadLegacy(FILE* file, const QString& folder, int version, bool back, bool side, bool fabricFile)
{
    for (unsigned int f = 0; f < kFaceCount; ++f)
        SetFace(f, nullptr);
    for (unsigned int f = 0; f < kFaceCount; ++f) {
        if ((f == kFaceBack && !back) || (f == kFaceSide && !side))
            continue;
        auto* material = new FaceMaterial();
        SetFace(f, material);
        const bool read = fabricFile ? material->LoadLegacyFabric(file, folder, version)
                                     : material->LoadLegacy(file, folder, version);
        if (!read)
            return false;
    }
    return true;
}

// --- ColorwayInfoList ---

void ColorwayInfoList::Save(KqVariantMap& map) const
{
    std::vector<KqVariantMap> records(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->GetMaterial2D()->Save(records[i]);
    SaveRowList(records, "listColorwayInfo", map);
}

void ColorwayInfoList::Load(const KqVariantMap& map, const QString& folder, int version, bool back, bool side)
{
    KqVariantArray list;
    KqVariantMapGetList(map, "listColorwayInfo", list);
    // The list is replaced whole, so a row pointer fetched earlier must be fetched again. An empty
    // record list gives a fresh first row and copies of it for the other colourways.
    rows = LoadRows<ColorwayInfo>(list, folder, version, back, side, &InfoMaterial);
}

bool ColorwayInfoList::LoadLegacy(FILE* file, const QString& folder, int version, bool back, bool side)
{
    // One row is assumed unless ReadLegacyRowCount sets another count.
    uint32_t stored = 1;
    std::vector<Row> read;
    if (!ReadLegacyRowCount(file, version, kGarmentColorwayRowsVersion, kGarmentGrainListVersion, stored) ||
        !ReadLegacyRows<ColorwayInfo>(file, stored, folder, version, back, side, false, &InfoMaterial, read))
        return false;
    // Reached only when every row was read; until then the rows sit in a local list and the old
    // ones stay in use.
    rows = std::move(read);
    return true;
}

// The `true` passed on makes each face use LoadLegacyFabric, and the version constants are those
// of the fabric file to match.
bool ColorwayInfoList::LoadLegacyFabric(FILE* file, const QString& folder, int version, bool back, bool side)
{
    uint32_t stored = 1;
    std::vector<Row> read;
    if (!ReadLegacyRowCount(file, version, kFabricFileColorwayRowsVersion, kFabricFileRowIndexFirstVersion, stored) ||
        !ReadLegacyRows<ColorwayInfo>(file, stored, folder, version, back, side, true, &InfoMaterial, read))
        return false;
    rows = std::move(read);
    return true;
}

// No row count is read here: one record is taken for each row the list already has, so the list
// must have its final size before the call. In each record the aspect byte follows the material,
// while FaceMaterial::LoadLegacy expects it before.
bool ColorwayInfoList::LoadLegacyFrontFaces(FILE* file, const QString& folder, int version)
{
    if (!file)
        return false;
    // Every row's record is read before a face changes, so that a stream
    // that ends early leaves the rows as they were.
    std::vector<std::unique_ptr<Material>> materials;
    // Runs parallel to `materials`: entry i of both belongs to row i.
    std::vector<bool> fixedAspect;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto material = std::make_unique<Material>();
        uint8_t flag = 0;
        if (!material->ReadLegacy(file, folder, version) || !ReadStreamByte(file, flag))
            return false;
        materials.push_back(std::move(material));
        fixedAspect.push_back(flag != 0);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        Material2D* row = GetMaterial2D(static_cast<int>(i));
        // A row without a front face is passed over, but its record was read above, so the later
        // rows still match their entries.
        FaceMaterial* front = row ? row->GetFace(kFaceFront) : nullptr;
        if (!front)
            continue;
        front->ClearTextures();
        // The source is a plain Material, so only the base part is copied; the aspect flag belongs
        // to FaceMaterial and is set separately.
        front->Material::CopyFrom(*materials[i]);
        front->SetFixedAspectRatio(fixedAspect[i]);
    }
    return true;
}

// --- Material2DList ---

void Material2DList::Save(KqVariantMap& map) const
{
    std::vector<KqVariantMap> records(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->Save(records[i]);
    SaveRowList(records, "listMaterial2D", map);
}

void Material2DList::Load(const KqVariantMap& map, const QString& folder, int version, bool back, bool side)
{
    KqVariantArray list;
    KqVariantMapGetList(map, "listMaterial2D", list);
    // Each row is replaced, under the same padding and dropping rules as the colourway list.
    rows = LoadRows<Material2D>(list, folder, version, back, side, &RowMaterial);
}

bool Material2DList::LoadLegacy(FILE* file, const QString& folder, int version, bool back, bool side)
{
    uint32_t stored = 1;
    std::vector<Row> read;
    // These rows follow the garment's version constants, and the `false` below keeps the faces in
    // the garment form.
    if (!ReadLegacyRowCount(file, version, kGarmentColorwayRowsVersion, kGarmentGrainListVersion, stored) ||
        !ReadLegacyRows<Material2D>(file, stored, folder, version, back, side, false, &RowMaterial, read))
        return false;
    rows = std::move(read);
    return true;
}

} // namespace Quilvane
