// The saved forms of a mesh: the value-map record and the block of the
// solver state file (binary from version 50, text before). Both are read
// whole and checked before the mesh takes anything.

#include <cmath>
#include <string>
#include <vector>

#include <QtGlobal>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Mesh.h"
#include "Simulation/SolverLog.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/LittleEndian.h"

namespace Quilvane {

namespace {

// Save and Load share these names, so changing a string cuts off the records already written.
const char* const kVertexCountKey = "uiVertexCount";
const char* const kPositionKey = "baPosition";
const char* const kTriangleCountKey = "uiTriangleCount";
const char* const kIndexKey = "baIndex";
const char* const kStaticFrictionKey = "fStaticFrictionCoefficient";
const char* const kKineticFrictionKey = "fKineticFrictionCoefficient";
const char* const kCollidableKey = "bCollidable";

// The array under key when it holds at least `needed` bytes.
bool FindBytes(const KqVariantMap& map, const char* key, uint64_t needed, std::vector<char>& bytes)
{
    // A longer array passes and its tail is ignored: 10 vertices need 120 bytes, so 119 fails and
    // 130 is accepted.
    return KqVariantMapGetByteArray(map, key, bytes) && bytes.size() >= needed;
}

// An empty list passes even with no vertices, while any triangle fails when the vertex count is 0.
bool IndicesBelow(const std::vector<uint32_t>& indices, uint32_t vertexCount)
{
    for (uint32_t index : indices) {
        if (index >= vertexCount)
            return false;
    }
    return true;
}

// A friction from the record: absent, of another kind or not finite keeps
// the default.
void ReadFriction(const KqVariantMap& map, const char* key, float& field)
{
    float value = field;
    if (!KqVariantMapGetFloat(map, key, value))
        return;
    if (!std::isfinite(value)) {
        qCWarning(lcSolver, "Mesh record: \"%s\" is not a finite number; kept %g", key, static_cast<double>(field));
        return;
    }
    field = value;
}

} // namespace

// Callers must have checked the indices, because AllocateNormals ends in UpdateNormals, which
// follows them without a bounds test. The topology is cleared as well, since Reset leaves it and
// its entries would describe the old triangles.
void Mesh::TakeGeometry(Geometry&& geometry)
{
    Reset();
    ClearTopology();
    // The count is taken before the move, which gives the vector's contents away; the same holds
    // for the triangles below.
    uiVertexCount = static_cast<uint32_t>(geometry.positions.size());
    arrPosition = std::move(geometry.positions);
    uiTriangleCount = static_cast<uint32_t>(geometry.indices.size() / 3);
    arrIndex = std::move(geometry.indices);
    AllocateNormals();
}

void Mesh::Save(KqVariantMap& map) const
{
    // When the array is shorter than its count, 0 vertices are written instead of reading past the
    // end. A longer array is cut to the count.
    const uint32_t vertices = arrPosition.size() >= uiVertexCount ? uiVertexCount : 0;
    KqVariantMapInsert(map, kVertexCountKey, KqVariantFromUInt(vertices));
    if (vertices != 0) {
        // Twelve bytes per vertex, with x at 0, y at 4 and z at 8, so vertex 2 starts at byte 24.
        // An empty mesh gets no position array, and Load does not ask for one when the count is 0.
        std::vector<char> bytes(static_cast<size_t>(vertices) * 12);
        auto* out = reinterpret_cast<uint8_t*>(bytes.data());
        for (uint32_t i = 0; i < vertices; ++i) {
            StoreLittleEndian<float>(out + 12 * static_cast<size_t>(i), arrPosition[i].x);
            StoreLittleEndian<float>(out + 12 * static_cast<size_t>(i) + 4, arrPosition[i].y);
            StoreLittleEndian<float>(out + 12 * static_cast<size_t>(i) + 8, arrPosition[i].z);
        }
        KqVariantMapInsert(map, kPositionKey, KqVariantFromByteArray(bytes.data(), bytes.size()));
    }
    // Only whole triangles count: 7 indices cover 2 triangles but not 3.
    const uint32_t triangles = arrIndex.size() / 3 >= uiTriangleCount ? uiTriangleCount : 0;
    KqVariantMapInsert(map, kTriangleCountKey, KqVariantFromUInt(triangles));
    if (triangles != 0) {
        const size_t n = static_cast<size_t>(triangles) * 3;
        std::vector<char> bytes(n * 4);
        auto* out = reinterpret_cast<uint8_t*>(bytes.data());
        for (size_t i = 0; i < n; ++i)
            StoreLittleEndian<uint32_t>(out + 4 * i, arrIndex[i]);
        KqVariantMapInsert(map, kIndexKey, KqVariantFromByteArray(bytes.data(), bytes.size()));
    }
    KqVariantMapInsert(map, kStaticFrictionKey, KqVariantFromFloat(fStaticFrictionCoefficient));
    KqVariantMapInsert(map, kKineticFrictionKey, KqVariantFromFloat(fKineticFrictionCoefficient));
    KqVariantMapInsert(map, kCollidableKey, KqVariantFromBool(bCollidable));
}

bool Mesh::Load(const KqVariantMap& map)
{
    // Everything is parsed into this local first, so each refusal below can simply return with the
    // mesh untouched.
    Geometry geometry;

    unsigned int vertices = 0;
    KqVariantMapGetUInt(map, kVertexCountKey, vertices);
    if (vertices != 0) {
        std::vector<char> bytes;
        // The array bounds the count: nothing is allocated for a count the
        // record does not hold.
        if (!FindBytes(map, kPositionKey, static_cast<uint64_t>(vertices) * 12, bytes)) {
            qCWarning(lcSolver, "Mesh record: %u vertices announced, \"%s\" does not hold them; record refused",
                      vertices, kPositionKey);
            return false;
        }
        const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
        geometry.positions.resize(vertices);
        for (uint32_t i = 0; i < vertices; ++i) {
            const uint8_t* p = in + 12 * static_cast<size_t>(i);
            const vec3 v(LoadLittleEndian<float>(p), LoadLittleEndian<float>(p + 4), LoadLittleEndian<float>(p + 8));
            // A single NaN or infinity would spread through the cross products into the normals of
            // neighbouring vertices.
            if (!IsFinite(v)) {
                qCWarning(lcSolver, "Mesh record: position %u is not finite; record refused", i);
                return false;
            }
            geometry.positions[i] = v;
        }
    }

    unsigned int triangles = 0;
    KqVariantMapGetUInt(map, kTriangleCountKey, triangles);
    if (triangles != 0) {
        std::vector<char> bytes;
        if (!FindBytes(map, kIndexKey, static_cast<uint64_t>(triangles) * 12, bytes)) {
            qCWarning(lcSolver, "Mesh record: %u triangles announced, \"%s\" does not hold them; record refused",
                      triangles, kIndexKey);
            return false;
        }
        const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
        geometry.indices.resize(static_cast<size_t>(triangles) * 3);
        for (size_t i = 0; i < geometry.indices.size(); ++i)
            geometry.indices[i] = LoadLittleEndian<uint32_t>(in + 4 * i);
        // This also refuses a record that has triangles but no vertices, as no index is below 0.
        if (!IndicesBelow(geometry.indices, vertices)) {
            qCWarning(lcSolver, "Mesh record: a triangle corner is not below the vertex count %u; record refused",
                      vertices);
            return false;
        }
    }

    // The first change to the mesh. The settings must be read after it, because the Reset inside
    // puts the frictions and bCollidable back to their defaults.
    TakeGeometry(std::move(geometry));
    ReadFriction(map, kStaticFrictionKey, fStaticFrictionCoefficient);
    ReadFriction(map, kKineticFrictionKey, fKineticFrictionCoefficient);
    KqVariantMapGetBool(map, kCollidableKey, bCollidable);
    return true;
}

// Writes only the binary form, so the version later passed to ReadFromFile must be at least
// kBinaryBlockVersion.
bool Mesh::WriteToFile(FILE* file) const
{
    // The same guards as in Save: a count its array cannot cover is written as 0, so the count in
    // the file matches the entries that follow it.
    const uint32_t vertices = arrPosition.size() >= uiVertexCount ? uiVertexCount : 0;
    const uint32_t triangles = arrIndex.size() / 3 >= uiTriangleCount ? uiTriangleCount : 0;
    // After the first failure, ok stops every later write; the part already written stays in the
    // file.
    bool ok = WriteStreamUInt32(file, vertices);
    for (uint32_t i = 0; ok && i < vertices; ++i)
        ok = WriteStreamVec3(file, arrPosition[i]);
    ok = ok && WriteStreamUInt32(file, triangles);
    for (size_t i = 0; ok && i < static_cast<size_t>(triangles) * 3; ++i)
        ok = WriteStreamUInt32(file, arrIndex[i]);
    return ok;
}

namespace {

bool ReadBinaryBlock(FILE* file, std::vector<vec3>& positions, std::vector<uint32_t>& indices)
{
    uint32_t vertices = 0;
    if (!ReadStreamUInt32(file, vertices))
        return false;
    // Tested before the resize, so a damaged count cannot request a huge allocation: 10 vertices
    // need 120 bytes still ahead in the file.
    if (static_cast<uint64_t>(vertices) * 12 > StreamBytesLeft(file)) {
        qCWarning(lcSolver, "Mesh block: %u vertices announced, more than the file holds", vertices);
        return false;
    }
    positions.resize(vertices);
    for (vec3& p : positions) {
        if (!ReadStreamVec3(file, p))
            return false;
    }
    uint32_t triangles = 0;
    if (!ReadStreamUInt32(file, triangles))
        return false;
    // Measured again from the current position, after the vertices have been consumed.
    if (static_cast<uint64_t>(triangles) * 12 > StreamBytesLeft(file)) {
        qCWarning(lcSolver, "Mesh block: %u triangles announced, more than the file holds", triangles);
        return false;
    }
    indices.resize(static_cast<size_t>(triangles) * 3);
    for (uint32_t& index : indices) {
        if (!ReadStreamUInt32(file, index))
            return false;
    }
    return true;
}

// A text count that the rest of the file can hold: each of its `numbers`
// per item takes at least a digit and a blank.
bool ReadTextCount(FILE* file, const char* format, int numbers, uint32_t& count)
{
    int value = -1;
    // The count must convert and be non-negative; the sign is tested before the value is turned
    // into an unsigned one.
    if (ScanStreamText(file, format, {&value}) != 1 || value < 0)
        return false;
    // The extra 1 allows for a last number without a blank after it. Two vertices make 6 numbers
    // and 12 characters, so 11 remaining bytes are still enough and 10 are not.
    if (static_cast<uint64_t>(value) * static_cast<uint64_t>(numbers) * 2 > StreamBytesLeft(file) + 1) {
        qCWarning(lcSolver, "Mesh block: a count of %d is more than the file holds", value);
        return false;
    }
    count = static_cast<uint32_t>(value);
    return true;
}

bool ReadTextBlock(FILE* file, std::vector<vec3>& positions, std::vector<uint32_t>& indices)
{
    uint32_t vertices = 0;
    if (!ReadTextCount(file, " VertexCount: %d\n", 3, vertices))
        return false;
    positions.resize(vertices);
    for (vec3& p : positions) {
        if (ScanStreamText(file, "%f %f %f ", {&p.x, &p.y, &p.z}) != 3)
            return false;
    }
    // Only moves past the line end; there is no value to fetch, so the result is not tested.
    ScanStreamText(file, "\n", {});
    uint32_t triangles = 0;
    if (!ReadTextCount(file, " TriangleCount: %d\n", 3, triangles))
        return false;
    indices.resize(static_cast<size_t>(triangles) * 3);
    for (uint32_t& index : indices) {
        int value = -1;
        // A negative index is refused before the cast, which would turn -1 into 4294967295. The
        // upper bound is left to IndicesBelow in ReadFromFile.
        if (ScanStreamText(file, "%d ", {&value}) != 1 || value < 0)
            return false;
        index = static_cast<uint32_t>(value);
    }
    ScanStreamText(file, "\n", {});
    return true;
}

} // namespace

bool Mesh::ReadFromFile(FILE* file, int version)
{
    if (file == nullptr)
        return false;
    Geometry geometry;
    // Version 49 takes the text reader, version 50 the binary one.
    const bool binary = version >= kBinaryBlockVersion;
    if (!(binary ? ReadBinaryBlock(file, geometry.positions, geometry.indices)
                 : ReadTextBlock(file, geometry.positions, geometry.indices))) {
        // The file position is not restored, so after a refusal the stream stands wherever reading
        // stopped.
        qCWarning(lcSolver, "Mesh block (version %d): ends early or does not hold up; not read", version);
        return false;
    }
    // Neither reader compares indices with the vertex count, so this test has to come before
    // TakeGeometry computes normals from them.
    if (!IndicesBelow(geometry.indices, static_cast<uint32_t>(geometry.positions.size()))) {
        qCWarning(lcSolver, "Mesh block (version %d): a triangle corner is not below the vertex count %zu; not read",
                  version, geometry.positions.size());
        return false;
    }
    TakeGeometry(std::move(geometry));
    return true;
}

} // namespace Quilvane
