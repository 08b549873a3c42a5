/*
 * Owns the position and triangle index arrays of a 3D mesh and copies, resizes, mirrors, stores
 * and rebuilds them. Both are raw arrays paired with a count, and the code here keeps the pair in
 * step: when an allocation yields null, the count becomes 0. Records pass through LoadArrays,
 * which settles the positions first because the triangle indices are checked against the resulting
 * vertex count. Meshes from OBJ data are built by gathering positions and renumbered corners, then
 * replacing the old storage.
 */
#include "Source/PatternEditor/Mesh/Mesh3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"

namespace Quilvane {

namespace {

constexpr const char* kVertexCountKey = "uiVertexCount3D";
constexpr const char* kPositionsKey = "baPos3D";
constexpr const char* kTriangleCountKey = "uiTriangleCount3D";
constexpr const char* kTrianglesKey = "baTriIndex3D";

// Zero-filled arrays; null for a count of 0 or when memory runs out (the
// caller then keeps an empty mesh).
vec3* AllocatePositions(uint32_t count)
{
    if (count == 0)
        return nullptr;
    // The nothrow form returns null when memory runs out, which callers turn into a count of 0
    // instead of handling an exception.
    vec3* array = new (std::nothrow) vec3[count];
    if (array)
        std::fill(array, array + count, vec3(0.0f, 0.0f, 0.0f));
    return array;
}

uint32_t* AllocateIndices(uint32_t triangles)
{
    if (triangles == 0)
        return nullptr;
    // Widened to 64 bits because 1,500,000,000 triangles have 4,500,000,000 indices, more than 32
    // bits can hold.
    const uint64_t n = static_cast<uint64_t>(triangles) * 3;
    // Matters where size_t has 32 bits: the byte size of the array would wrap and too little would
    // be allocated.
    if (n > std::numeric_limits<size_t>::max() / sizeof(uint32_t))
        return nullptr;
    uint32_t* array = new (std::nothrow) uint32_t[static_cast<size_t>(n)];
    if (array)
        std::fill(array, array + n, 0u);
    return array;
}

// The byte array under key when it holds at least needed bytes.
bool FindBytes(const KqVariantMap& map, const char* key, uint64_t needed, std::vector<char>& bytes)
{
    const KqVariant& value = KqVariantMapFind(map, key);
    // The size is checked before the bytes are copied out, and again on the copy, since the
    // decoders read needed bytes without further checks.
    return value.Kind() != KQVARIANT_EMPTY && value.Size() >= needed && value.Data() && value.toByteArray(bytes) &&
           bytes.size() >= needed;
}

// Positions from a record's byte array: 12 little-endian bytes each.
// Non-finite components become 0 (a single warning).
void DecodePositions(const uint8_t* bytes, uint32_t count, vec3* out)
{
    bool refused = false;
    for (uint32_t i = 0; i < count; ++i) {
        float c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = LoadLittleEndian<float>(bytes + static_cast<size_t>(i) * 12 + static_cast<size_t>(k) * 4);
            if (!std::isfinite(c[k])) {
                c[k] = 0.0f;
                refused = true;
            }
        }
        out[i] = vec3(c[0], c[1], c[2]);
    }
    if (refused)
        qCWarning(lcModel, "3D mesh record: positions that are not finite numbers were set to 0");
}

// Writes each component separately, giving 12 bytes per position in the layout DecodePositions
// reads, independent of the host's byte order.
std::vector<char> EncodePositions(const vec3* positions, uint32_t count)
{
    std::vector<char> bytes(static_cast<size_t>(count) * 12);
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    for (uint32_t i = 0; i < count; ++i) {
        StoreLittleEndian(out + static_cast<size_t>(i) * 12, positions[i].x);
        StoreLittleEndian(out + static_cast<size_t>(i) * 12 + 4, positions[i].y);
        StoreLittleEndian(out + static_cast<size_t>(i) * 12 + 8, positions[i].z);
    }
    return bytes;
}

// Three 4-byte indices per triangle, so 2 triangles give 24 bytes. The array must hold 3 *
// triangles entries.
std::vector<char> EncodeIndices(const uint32_t* indices, uint32_t triangles)
{
    const size_t n = static_cast<size_t>(triangles) * 3;
    std::vector<char> bytes(n * 4);
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    for (size_t i = 0; i < n; ++i)
        StoreLittleEndian(out + i * 4, indices[i]);
    return bytes;
}

} // namespace

Mesh3D::Mesh3D() = default;

// The arrays belong to this object alone; copies allocate their own, so nothing is freed twice.
Mesh3D::~Mesh3D()
{
    delete[] positions;
    delete[] triangleIndices;
}

Mesh3D::Mesh3D(const Mesh3D& other)
{
    *this = other;
}

// Makes a deep copy. The old storage is released first, so if memory runs out the affected array
// ends empty with count 0 and the former contents are gone.
Mesh3D& Mesh3D::operator=(const Mesh3D& other)
{
    // Without this check, FreeStorage would delete the very arrays about to be copied.
    if (this == &other)
        return *this;
    FreeStorage();
    positions = AllocatePositions(other.vertexCount);
    if (positions)
        std::copy(other.positions, other.positions + other.vertexCount, positions);
    vertexCount = positions ? other.vertexCount : 0;
    triangleIndices = AllocateIndices(other.triangleCount);
    if (triangleIndices)
        std::copy(other.triangleIndices, other.triangleIndices + static_cast<size_t>(other.triangleCount) * 3,
                  triangleIndices);
    triangleCount = triangleIndices ? other.triangleCount : 0;
    bKeepRestAngle = other.bKeepRestAngle;
    restAngles = other.restAngles;
    spareIndices = other.spareIndices;
    return *this;
}

// This implementation reports no hit: it returns 0 and leaves the hit record untouched.
int Mesh3D::Pick(const vec3&, const vec3&, Mesh3DHit&)
{
    return 0;
}

// Keeps the leading positions and fills new ones with zeros: going from 3 to 5 keeps three and
// adds two at the origin. If memory runs out, the mesh ends without positions.
void Mesh3D::SetVertexCount(uint32_t count)
{
    // An equal count is not enough to return early; the array must also exist exactly when the
    // count is not 0.
    if (count == vertexCount && (count == 0) == (positions == nullptr))
        return;
    vec3* resized = AllocatePositions(count);
    if (resized && positions)
        std::copy(positions, positions + std::min(count, vertexCount), resized);
    delete[] positions;
    positions = resized;
    vertexCount = resized ? count : 0;
}

// Works as SetVertexCount does, in steps of three indices. Added triangles have all corners at
// vertex 0 until the caller fills them.
void Mesh3D::SetTriangleCount(uint32_t count)
{
    if (count == triangleCount && (count == 0) == (triangleIndices == nullptr))
        return;
    uint32_t* resized = AllocateIndices(count);
    // The smaller of the two counts limits the copy, so neither growing nor shrinking runs past an
    // array.
    if (resized && triangleIndices)
        std::copy(triangleIndices, triangleIndices + static_cast<size_t>(std::min(count, triangleCount)) * 3, resized);
    delete[] triangleIndices;
    triangleIndices = resized;
    triangleCount = resized ? count : 0;
}

// Replaces the positions only; triangles keep their indices, so a caller that passes fewer points
// has to set matching triangles too.
void Mesh3D::SetPositions(std::vector<vec3> points)
{
    delete[] positions;
    positions = nullptr;
    vertexCount = 0;
    // The count is held in 32 bits, so a longer vector is cut instead of wrapping to a small
    // number.
    const auto count = static_cast<uint32_t>(std::min<size_t>(points.size(), std::numeric_limits<uint32_t>::max()));
    positions = AllocatePositions(count);
    if (positions) {
        std::copy(points.begin(), points.begin() + count, positions);
        vertexCount = count;
    }
}

// Takes whole triangles: 8 indices give 2 triangles, and the last 2 indices are ignored. The
// indices are not compared with the vertex count here, so the caller must pass ones that fit.
void Mesh3D::SetTriangles(const std::vector<uint32_t>& indices)
{
    delete[] triangleIndices;
    triangleIndices = nullptr;
    triangleCount = 0;
    const size_t triangles = std::min<size_t>(indices.size() / 3, std::numeric_limits<uint32_t>::max());
    triangleIndices = AllocateIndices(static_cast<uint32_t>(triangles));
    if (triangleIndices) {
        std::copy(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3), triangleIndices);
        triangleCount = static_cast<uint32_t>(triangles);
    }
}

// Leaves a mesh that can be filled again. Pointers are set to null because the setters and the
// destructor delete them later. The rest angles go too, while bKeepRestAngle and spareIndices
// stay.
void Mesh3D::FreeStorage()
{
    delete[] positions;
    positions = nullptr;
    delete[] triangleIndices;
    triangleIndices = nullptr;
    // A count without its array would let callers read past it.
    vertexCount = 0;
    triangleCount = 0;
    restAngles.clear();
}

// Takes over positions and triangles but not rest angles, which FreeStorage clears.
void Mesh3D::CopyFrom(const Mesh3D& source)
{
    if (&source == this)
        return;
    // The counts the source reports may differ from what its arrays hold, so both are noted and
    // the copies are limited to the held part.
    const uint32_t count = source.GetVertexCount();
    const uint32_t triangles = source.GetTriangleCount();
    const uint32_t heldPositions = source.positions ? source.vertexCount : 0;
    const uint32_t heldTriangles = source.triangleIndices ? source.triangleCount : 0;
    FreeStorage();
    // Set whatever the source's own flag says.
    bKeepRestAngle = 1;
    positions = AllocatePositions(count);
    if (positions) {
        // Positions the source reports but does not hold stay zero: with 10 reported and 6 held,
        // six are copied, four are at the origin, and the count is 10.
        std::copy(source.positions, source.positions + std::min(count, heldPositions), positions);
        vertexCount = count;
    }
    // The triangles come from the source's own list: a piece that answers
    // with its 2D mesh's count holds no own indices to copy.
    const uint32_t own = std::min(triangles, heldTriangles);
    triangleIndices = AllocateIndices(own);
    if (triangleIndices) {
        std::copy(source.triangleIndices, source.triangleIndices + static_cast<size_t>(own) * 3, triangleIndices);
        triangleCount = own;
    }
}

// Takes the source's positions cut or zero-padded to count, and its triangles if all of them fit.
// A null source, or one without positions, changes nothing.
void Mesh3D::CopyWithVertexCount(const Mesh3D* source, uint32_t count)
{
    if (!source || !source->positions)
        return;
    // A mesh copied onto itself goes through a temporary, so the source stays fixed while the
    // members are replaced. The inner call sees a different object and cannot recurse again.
    if (source == this) {
        const Mesh3D kept(*this);
        CopyWithVertexCount(&kept, count);
        return;
    }
    vec3* copied = AllocatePositions(count);
    if (copied)
        std::copy(source->positions, source->positions + std::min(count, source->vertexCount), copied);
    // Triangles that would name positions beyond the count are not taken:
    // the piece falls back to its 2D triangles.
    const uint32_t vertices = copied ? count : 0;
    const size_t cornerCount = source->triangleIndices ? static_cast<size_t>(source->triangleCount) * 3 : 0;
    // One index out of range drops the whole list, not just its triangle: with 4 vertices, a
    // triangle (2, 3, 4) fails because 4 is not below 4. Without source indices the range is empty
    // and passes.
    const bool fits = std::all_of(source->triangleIndices, source->triangleIndices + cornerCount,
                                  [vertices](uint32_t index) { return index < vertices; });
    if (!fits)
        qCWarning(lcModel, "3D mesh copy of %u positions leaves out triangles naming vertices beyond them", vertices);
    uint32_t* indices = AllocateIndices(fits && source->triangleIndices ? source->triangleCount : 0);
    if (indices)
        std::copy(source->triangleIndices, source->triangleIndices + cornerCount, indices);
    // Old arrays are released only after the new ones have been filled.
    delete[] positions;
    delete[] triangleIndices;
    positions = copied;
    vertexCount = copied ? count : 0;
    triangleIndices = indices;
    triangleCount = indices ? source->triangleCount : 0;
}

// Mirrors x about the line x = cx and then adds the offset. With x = 3, cx = 1 and offset.x = 0.5,
// the steps give 2, -2 and finally -0.5. In y, cy is subtracted and added back, so apart from
// rounding only the offset remains.
void Mesh3D::MirrorFrom(const Mesh3D& source, uint32_t count, float cx, float cy, const vec3& offset)
{
    if (count == 0 || !positions || !source.positions)
        return;
    // Limited to what both meshes hold; the target is not resized, and its positions beyond the
    // count keep their values.
    count = std::min({count, vertexCount, source.vertexCount});
    for (uint32_t i = 0; i < count; ++i) {
        // Works on a copy of the point, so the source may be this mesh itself.
        vec3 p = source.positions[i];
        p.x -= cx;
        p.y -= cy;
        p.x = -p.x;
        positions[i] = vec3(p.x + cx + offset.x, p.y + cy + offset.y, p.z + offset.z);
    }
}

// A missing array leaves out both its count and its data key.
void Mesh3D::Save(KqVariantMap& map) const
{
    if (positions) {
        KqVariantMapInsert(map, kVertexCountKey, KqVariantFromUInt(vertexCount));
        const std::vector<char> bytes = EncodePositions(positions, vertexCount);
        KqVariantMapInsert(map, kPositionsKey, KqVariantFromByteArray(bytes.data(), bytes.size()));
    }
    if (triangleIndices) {
        KqVariantMapInsert(map, kTriangleCountKey, KqVariantFromUInt(triangleCount));
        const std::vector<char> bytes = EncodeIndices(triangleIndices, triangleCount);
        KqVariantMapInsert(map, kTrianglesKey, KqVariantFromByteArray(bytes.data(), bytes.size()));
    }
}

// Unlike Save, both counts are written even when they are 0; the data keys appear only for counts
// above 0.
void Mesh3D::SaveWithVertexCount(KqVariantMap& map, uint32_t count) const
{
    // The stored count is the one the positions are written with, so that
    // the record reads back consistent.
    const uint32_t written = positions ? std::min(count, vertexCount) : 0;
    KqVariantMapInsert(map, kVertexCountKey, KqVariantFromUInt(written));
    if (written != 0) {
        const std::vector<char> bytes = EncodePositions(positions, written);
        KqVariantMapInsert(map, kPositionsKey, KqVariantFromByteArray(bytes.data(), bytes.size()));
    }
    const uint32_t triangles = triangleIndices ? triangleCount : 0;
    KqVariantMapInsert(map, kTriangleCountKey, KqVariantFromUInt(triangles));
    if (triangles != 0) {
        const std::vector<char> bytes = EncodeIndices(triangleIndices, triangles);
        KqVariantMapInsert(map, kTrianglesKey, KqVariantFromByteArray(bytes.data(), bytes.size()));
    }
}

// False means that something announced was left out; what did load is kept, and counts and arrays
// still agree.
bool Mesh3D::Load(const KqVariantMap& map)
{
    // Save leaves both keys out for a mesh without that array: absent
    // counts read as 0.
    unsigned int stored = 0;
    KqVariantMapGetUInt(map, kVertexCountKey, stored);
    return LoadArrays(map, stored);
}

// The position count comes from the caller, and the one stored in the record is not consulted. If
// the byte array is longer, only the leading positions are read.
bool Mesh3D::LoadWithVertexCount(const KqVariantMap& map, int version, uint32_t count)
{
    KQ_ASSERT(version >= kGarmentRecordVersion);
    return LoadArrays(map, count);
}

bool Mesh3D::LoadArrays(const KqVariantMap& map, uint32_t positionCount)
{
    bool complete = true;

    // Positions: the array must hold the count; a record without it keeps
    // no positions rather than an unfilled array.
    delete[] positions;
    positions = nullptr;
    vertexCount = 0;
    if (positionCount != 0) {
        std::vector<char> bytes;
        // 12 bytes per position, multiplied in 64 bits so that a large count cannot wrap and pass
        // the check.
        if (FindBytes(map, kPositionsKey, static_cast<uint64_t>(positionCount) * 12, bytes)) {
            positions = AllocatePositions(positionCount);
            if (positions) {
                DecodePositions(reinterpret_cast<const uint8_t*>(bytes.data()), positionCount, positions);
                vertexCount = positionCount;
            }
        }
        // Reached both when the bytes are missing or too short and when the allocation fails.
        if (!positions) {
            qCWarning(
                lcModel,
                "3D mesh record: %u positions announced, \"baPos3D\" does not hold them; loaded without positions",
                positionCount);
            complete = false;
        }
    }

    unsigned int triangles = 0;
    KqVariantMapGetUInt(map, kTriangleCountKey, triangles);
    delete[] triangleIndices;
    triangleIndices = nullptr;
    triangleCount = 0;
    if (triangles != 0) {
        std::vector<char> bytes;
        if (FindBytes(map, kTrianglesKey, static_cast<uint64_t>(triangles) * 12, bytes)) {
            const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
            const size_t n = static_cast<size_t>(triangles) * 3;
            bool inRange = true;
            // Every index is checked before allocating. The limit is the count just loaded, so if
            // the positions were left out it is 0 and any triangle is refused.
            for (size_t i = 0; i < n && inRange; ++i)
                inRange = LoadLittleEndian<uint32_t>(in + i * 4) < vertexCount;
            if (!inRange) {
                qCWarning(lcModel,
                          "3D mesh record: a triangle index is not below the vertex count %u; loaded without "
                          "triangles",
                          vertexCount);
            } else {
                triangleIndices = AllocateIndices(triangles);
                if (triangleIndices) {
                    for (size_t i = 0; i < n; ++i)
                        triangleIndices[i] = LoadLittleEndian<uint32_t>(in + i * 4);
                    triangleCount = triangles;
                }
            }
        } else {
            qCWarning(lcModel,
                      "3D mesh record: %u triangles announced, \"baTriIndex3D\" does not hold them; loaded without "
                      "triangles",
                      triangles);
        }
        if (!triangleIndices)
            complete = false;
    }
    return complete;
}

// Writes the vertex count, the positions, the triangle count and the indices, in that order. A
// missing array is written as count 0, so both counts are present in a complete stream. The first
// failed write stops everything after it.
bool Mesh3D::SaveLegacy(FILE* file) const
{
    if (!file)
        return false;
    const uint32_t count = positions ? vertexCount : 0;
    bool ok = WriteStreamUInt32(file, count);
    for (uint32_t i = 0; ok && i < count; ++i)
        ok = WriteStreamVec3(file, positions[i]);
    const uint32_t triangles = triangleIndices ? triangleCount : 0;
    ok = ok && WriteStreamUInt32(file, triangles);
    for (size_t i = 0; ok && i < static_cast<size_t>(triangles) * 3; ++i)
        ok = WriteStreamUInt32(file, triangleIndices[i]);
    return ok;
}

namespace {

// Corners renumbered through the map, whole triangles only: a triangle with a
// corner outside the map is dropped.
void AppendRenumbered(const ObjMesh& mesh, const std::map<int, int>& compaction, std::vector<uint32_t>& out)
{
    // The bound i + 2 leaves out one or two trailing indices that do not form a triangle.
    for (size_t i = 0; i + 2 < mesh.positionIndices.size(); i += 3) {
        uint32_t corner[3];
        bool mapped = true;
        for (size_t k = 0; k < 3 && mapped; ++k) {
            const auto it = compaction.find(mesh.positionIndices[i + k]);
            mapped = it != compaction.end();
            if (mapped)
                corner[k] = static_cast<uint32_t>(it->second);
        }
        // The corners are read only when all three were found, since the search stops at the first
        // miss and leaves the later ones unset.
        if (mapped)
            out.insert(out.end(), {corner[0], corner[1], corner[2]});
    }
}

} // namespace

// Keeps only the positions this group uses. The map leads from the loader's position index to the
// new one, and the positions are gathered through the same map, so both sides agree on the
// numbering.
void Mesh3D::BuildFromObjMesh(const ObjLoader& loader, const ObjMesh& mesh)
{
    const ObjMesh triangles = mesh.Triangulated();
    std::map<int, int> compaction;
    loader.CollectPositionIndices(triangles, compaction);
    std::vector<uint32_t> indices;
    AppendRenumbered(triangles, compaction, indices);
    // The setters replace just their own arrays; this also clears rest angles that belonged to the
    // old shape.
    FreeStorage();
    SetPositions(loader.GatherPositions(compaction));
    SetTriangles(indices);
}

// With simulationOnly the simulation groups are merged and their positions renumbered; otherwise
// all groups are taken and the loader's positions keep their numbering.
void Mesh3D::BuildFromObjLoader(const ObjLoader& loader, bool simulationOnly)
{
    std::vector<ObjMesh> meshes;
    for (const ObjMesh& mesh : loader.GetMeshes()) {
        if (!simulationOnly || mesh.role == ObjMesh::SimulationMesh)
            meshes.push_back(mesh.Triangulated());
    }
    if (simulationOnly) {
        // Every simulation group of the file makes one mesh together.
        if (meshes.empty())
            return;
        // One map serves all groups, so a position used by two of them gets a single new index and
        // the groups stay joined there.
        std::map<int, int> compaction;
        for (const ObjMesh& mesh : meshes)
            loader.CollectPositionIndices(mesh, compaction);
        std::vector<uint32_t> indices;
        for (const ObjMesh& mesh : meshes)
            AppendRenumbered(mesh, compaction, indices);
        FreeStorage();
        SetPositions(loader.GatherPositions(compaction));
        SetTriangles(indices);
        return;
    }
    const std::vector<vec3>& all = loader.GetPositions();
    std::vector<uint32_t> indices;
    for (const ObjMesh& mesh : meshes) {
        for (size_t i = 0; i + 2 < mesh.positionIndices.size(); i += 3) {
            const int a = mesh.positionIndices[i];
            const int b = mesh.positionIndices[i + 1];
            const int c = mesh.positionIndices[i + 2];
            // The sign is tested first, because a negative index cast to size_t would become a
            // huge number. A triangle with any corner outside the positions is dropped whole.
            const auto inside = [&all](int v) { return v >= 0 && static_cast<size_t>(v) < all.size(); };
            if (inside(a) && inside(b) && inside(c))
                indices.insert(indices.end(),
                               {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
        }
    }
    // Positions no triangle uses are kept here, which is what allows the indices to be used
    // without renumbering.
    FreeStorage();
    SetPositions(all);
    SetTriangles(indices);
}

} // namespace Quilvane
