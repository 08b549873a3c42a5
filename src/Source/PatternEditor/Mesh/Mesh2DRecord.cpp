/*
 * Converts 2D mesh data to and from key/value records holding little-endian byte arrays, and reads
 * the older binary streams. Record loading collects everything in locals, checks sizes, index
 * ranges and finite coordinates, and moves the results into the mesh afterwards. Stream loading
 * reads topology before geometry, because the vertex count found in the first half gives the size
 * of the second. The two halves can pass through a LegacyBlock and be taken together, or be loaded
 * into the mesh one after the other.
 */
#include "Source/PatternEditor/Mesh/Mesh2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include <QtGlobal>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"

namespace Quilvane {

namespace {

// Shifting byte by byte keeps the stored order little-endian on every host: 0x01020304 is written
// as 04 03 02 01.
void PutU32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}

// Each byte is widened before its shift, so the top byte cannot run into the sign bit of an int.
uint32_t GetU32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) | (static_cast<uint32_t>(in[2]) << 16) |
           (static_cast<uint32_t>(in[3]) << 24);
}

// The bit pattern is stored, not a converted number, so a value comes back from GetF32 exactly as
// it was.
void PutF32(uint8_t* out, float value)
{
    PutU32(out, std::bit_cast<uint32_t>(value));
}
float GetF32(const uint8_t* in)
{
    return std::bit_cast<float>(GetU32(in));
}

// The result has exactly 4 * count bytes whatever the vector holds: surplus indices are left out
// and lacking ones become 0, so the array agrees with the count saved beside it.
std::vector<uint8_t> IndexBytes(const std::vector<uint32_t>& indices, size_t count)
{
    std::vector<uint8_t> bytes(4 * count, 0);
    for (size_t i = 0; i < count && i < indices.size(); ++i)
        PutU32(&bytes[4 * i], indices[i]);
    return bytes;
}

// Missing pairs are written as zeros.
std::vector<uint8_t> PairBytes(const std::vector<vec2>& pairs, size_t count)
{
    std::vector<uint8_t> bytes(8 * count, 0);
    for (size_t i = 0; i < count && i < pairs.size(); ++i) {
        PutF32(&bytes[8 * i], pairs[i].x);
        PutF32(&bytes[8 * i + 4], pairs[i].y);
    }
    return bytes;
}

void InsertBytes(KqVariantMap& map, const char* key, const std::vector<uint8_t>& bytes)
{
    KqVariantMapInsert(map, key, KqVariantFromByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The stored bytes of a key; empty when absent or of another kind.
std::vector<char> StoredBytes(const KqVariantMap& map, const char* key)
{
    std::vector<char> bytes;
    if (!KqVariantMapGetByteArray(map, key, bytes))
        bytes.clear();
    return bytes;
}

// Whole indices only: with a count of 5 and 14 stored bytes, 14 / 4 gives three indices to read,
// and the last two stay 0.
void ReadIndices(const std::vector<char>& bytes, size_t count, std::vector<uint32_t>& out)
{
    out.assign(count, 0);
    const size_t stored = std::min(count, bytes.size() / 4);
    for (size_t i = 0; i < stored; ++i)
        out[i] = GetU32(reinterpret_cast<const uint8_t*>(&bytes[4 * i]));
}

// A shorter array leaves the rest zero; a longer one is cut.
void ReadPairs(const std::vector<char>& bytes, size_t count, std::vector<vec2>& out)
{
    out.assign(count, vec2(0.0f, 0.0f));
    const size_t stored = std::min(count, bytes.size() / 8);
    for (size_t i = 0; i < stored; ++i) {
        const auto* p = reinterpret_cast<const uint8_t*>(&bytes[8 * i]);
        out[i] = vec2(GetF32(p), GetF32(p + 4));
    }
}

// An empty list passes even for a vertex count of 0, while with no vertices a single index is
// enough to fail.
bool IndicesBelow(const std::vector<uint32_t>& indices, uint32_t vertexCount)
{
    return std::all_of(indices.begin(), indices.end(), [vertexCount](uint32_t i) { return i < vertexCount; });
}

bool AllFinite(const std::vector<vec2>& pairs)
{
    return std::all_of(pairs.begin(), pairs.end(),
                       [](const vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// The size is compared with what the stream still holds before anything is allocated, so a damaged
// count fails here instead of reserving a huge array. After a failure midway, out is only partly
// filled and must be discarded.
bool ReadIndexBlock(FILE* file, uint64_t count, std::vector<uint32_t>& out)
{
    if (count * 4 > StreamBytesLeft(file))
        return false;
    out.assign(static_cast<size_t>(count), 0);
    for (uint32_t& index : out) {
        if (!ReadStreamUInt32(file, index))
            return false;
    }
    return true;
}

// Reads counts, triangles and, from the quad version on, quads into the block, without touching a
// mesh. False means that the stream ended early, an index was out of range or too little data
// follows.
bool ReadTopology(FILE* file, int version, Mesh2D::LegacyBlock& topology)
{
    uint32_t storedTriangles = 0;
    if (!ReadStreamUInt32(file, topology.vertexCount) || !ReadStreamUInt32(file, storedTriangles))
        return false;
    // Before kGarmentTriangleCountVersion the stored count is the number of indices.
    uint64_t indexCount = 3ull * storedTriangles;
    uint64_t dropped = 0;
    if (version < kGarmentTriangleCountVersion) {
        // Takes whole triangles only and remembers the remainder: a stored count of 8 gives 6
        // indices, 2 triangles and 2 dropped indices.
        indexCount = storedTriangles - storedTriangles % 3;
        dropped = storedTriangles % 3;
    }
    topology.triangleCount = static_cast<uint32_t>(indexCount / 3);
    // The dropped indices still occupy the stream, so their bytes must be passed over (2 of them
    // are 8 bytes) or the reads that follow would start too early.
    if (!ReadIndexBlock(file, indexCount, topology.triangles) ||
        !SkipStreamBytes(file, static_cast<uint32_t>(4 * dropped)))
        return false;
    if (version >= kGarmentQuadMeshVersion) {
        // Set even when the quad count is 0, so that CommitTopology can tell a stream without
        // quads from one that cannot express them.
        topology.hasQuadBlock = true;
        if (!ReadStreamUInt32(file, topology.quadCount) ||
            !ReadIndexBlock(file, 4ull * topology.quadCount, topology.quads))
            return false;
    }
    if (!IndicesBelow(topology.triangles, topology.vertexCount) || !IndicesBelow(topology.quads, topology.vertexCount))
        return false;
    // The geometry that follows holds two pairs per vertex.
    return 16ull * topology.vertexCount <= StreamBytesLeft(file);
}

// The vertex arrays are sized (zero) with the count; the geometry fills them.
void CommitTopology(Mesh2D& mesh, Mesh2D::LegacyBlock& topology)
{
    mesh.uiVertexCount2D = topology.vertexCount;
    mesh.uiTriangleCount = topology.triangleCount;
    mesh.baTri = std::move(topology.triangles);
    mesh.baRest.assign(topology.vertexCount, vec2(0.0f, 0.0f));
    mesh.baTex.assign(topology.vertexCount, vec2(0.0f, 0.0f));
    // The points are kept only if there is one per vertex of the new mesh; otherwise they would
    // refer to the earlier vertices.
    if (!mesh.arrTrianglePoint.empty() && mesh.arrTrianglePoint.size() != topology.vertexCount)
        mesh.arrTrianglePoint.clear();
    if (!topology.hasQuadBlock) {
        // Older streams know no quads; the wish stays, the old faces go
        // with the vertices they named.
        mesh.ClearQuads();
        return;
    }
    // Quad state is cleared first, so a stream that states 0 quads ends with the quad mesh turned
    // off.
    mesh.SetQuadMesh(false);
    mesh.ClearQuads();
    if (topology.quadCount != 0) {
        mesh.SetQuadMesh(true);
        mesh.uiQuadCount = topology.quadCount;
        mesh.baQuad = std::move(topology.quads);
        // Runs last, once the count and the faces are both in place.
        mesh.BuildQuadEdges();
    }
}

bool ReadPairBlock(FILE* file, uint32_t count, std::vector<vec2>& out)
{
    if (8ull * count > StreamBytesLeft(file))
        return false;
    out.assign(count, vec2(0.0f, 0.0f));
    for (vec2& p : out) {
        if (!ReadStreamFloat(file, p.x) || !ReadStreamFloat(file, p.y))
            return false;
    }
    return true;
}

// Without keepTexture the texture block is passed over whatever it holds
// and the coordinates stay zero.
bool ReadGeometry(FILE* file, int version, uint32_t vertexCount, std::vector<vec2>& tex, std::vector<vec2>& rest,
                  bool keepTexture = true)
{
    if (keepTexture) {
        if (!ReadPairBlock(file, vertexCount, tex))
            return false;
    } else {
        const uint64_t bytes = 8ull * vertexCount;
        // Seeking past the end of a file can succeed, so the remaining size is checked first.
        if (bytes > StreamBytesLeft(file) || std::fseek(file, static_cast<long>(bytes), SEEK_CUR) != 0)
            return false;
        tex.assign(vertexCount, vec2(0.0f, 0.0f));
    }
    // Older versions hold 32 more bytes between the texture and rest blocks; they are not used,
    // but the rest positions start after them.
    if (version < kGarmentTextureMappingVersion && !SkipStreamBytes(file, 32))
        return false;
    // One coordinate that is NaN or infinite refuses the whole geometry.
    return ReadPairBlock(file, vertexCount, rest) && AllFinite(tex) && AllFinite(rest);
}

} // namespace

// Layout: vertex at byte 0, three corners at 4 to 15, three weights at 16 to 27, then four zero
// bytes. The buffer must have room for all 32.
void TrianglePoint::ToBytes(uint8_t bytes[kRecordSize]) const
{
    PutU32(bytes, uiVertex);
    for (int k = 0; k < 3; ++k)
        PutU32(bytes + 4 + 4 * k, uiCorner[k]);
    for (int k = 0; k < 3; ++k)
        PutF32(bytes + 16 + 4 * k, fWeight[k]);
    PutU32(bytes + 28, 0);
}

// The last four bytes of the record are ignored.
TrianglePoint TrianglePoint::FromBytes(const uint8_t bytes[kRecordSize])
{
    TrianglePoint point;
    point.uiVertex = GetU32(bytes);
    for (int k = 0; k < 3; ++k)
        point.uiCorner[k] = GetU32(bytes + 4 + 4 * k);
    for (int k = 0; k < 3; ++k)
        point.fWeight[k] = GetF32(bytes + 16 + 4 * k);
    return point;
}

// Both counts and the quad count are written even when 0, but an array only when its count is not
// 0. Without withTexture the "baTex" key is left out, and Load then fills the texture coordinates
// with zeros.
void Mesh2D::Save(KqVariantMap& map, bool withTexture) const
{
    KqVariantMapInsert(map, "uiVertexCount2D", KqVariantFromUInt(uiVertexCount2D));
    KqVariantMapInsert(map, "uiTriangleCount", KqVariantFromUInt(uiTriangleCount));
    if (uiTriangleCount != 0)
        InsertBytes(map, "baTri", IndexBytes(baTri, 3 * static_cast<size_t>(uiTriangleCount)));
    KqVariantMapInsert(map, "uiQuadCount", KqVariantFromUInt(uiQuadCount));
    if (uiQuadCount != 0)
        InsertBytes(map, "baQuad", IndexBytes(baQuad, 4 * static_cast<size_t>(uiQuadCount)));
    if (withTexture && uiVertexCount2D != 0)
        InsertBytes(map, "baTex", PairBytes(baTex, uiVertexCount2D));
    if (uiVertexCount2D != 0)
        InsertBytes(map, "baRest", PairBytes(baRest, uiVertexCount2D));
}

// There are three outcomes for damaged data: missing triangle or rest arrays give an empty mesh
// and true, missing quads are dropped with a warning, and bad indices or coordinates return false
// with the mesh unchanged.
bool Mesh2D::Load(const KqVariantMap& map)
{
    uint32_t vertexCount = uiVertexCount2D;
    uint32_t triangleCount = uiTriangleCount;
    uint32_t quadCount = uiQuadCount;
    KqVariantMapGetUInt(map, "uiVertexCount2D", vertexCount);
    KqVariantMapGetUInt(map, "uiTriangleCount", triangleCount);
    KqVariantMapGetUInt(map, "uiQuadCount", quadCount);

    // Counts are only believed as far as their arrays hold them, so a count
    // never outgrows its storage and no huge count allocates.
    const std::vector<char> triBytes = StoredBytes(map, "baTri");
    const std::vector<char> restBytes = StoredBytes(map, "baRest");
    // Dividing the byte size avoids an overflow from multiplying the count. For 3 triangles 36
    // bytes are needed: 35 / 12 is 2, so 35 bytes are refused.
    if ((triangleCount != 0 && triBytes.size() / 12 < triangleCount) ||
        (vertexCount != 0 && restBytes.size() / 8 < vertexCount)) {
        qCWarning(lcModel,
                  "2D mesh record: %u vertices and %u triangles announced without their arrays; loaded as an "
                  "empty mesh",
                  vertexCount, triangleCount);
        FreeBuffers();
        arrTrianglePoint.clear();
        SetQuadMesh(false);
        return true;
    }

    std::vector<uint32_t> triangles;
    ReadIndices(triBytes, 3 * static_cast<size_t>(triangleCount), triangles);
    std::vector<vec2> rest;
    ReadPairs(restBytes, vertexCount, rest);
    std::vector<vec2> tex;
    // Texture coordinates are optional: a missing or short array leaves zeros and is no reason to
    // refuse the record.
    ReadPairs(StoredBytes(map, "baTex"), vertexCount, tex);
    std::vector<uint32_t> quads;
    if (quadCount != 0) {
        const std::vector<char> quadBytes = StoredBytes(map, "baQuad");
        if (quadBytes.size() / 16 < quadCount) {
            qCWarning(lcModel, "2D mesh record: %u quads announced without their array; loaded without quads",
                      quadCount);
            quadCount = 0;
        } else {
            ReadIndices(quadBytes, 4 * static_cast<size_t>(quadCount), quads);
        }
    }
    if (!IndicesBelow(triangles, vertexCount) || !IndicesBelow(quads, vertexCount)) {
        qCWarning(lcModel, "2D mesh record: a vertex index is not below the vertex count %u; record refused",
                  vertexCount);
        return false;
    }
    if (!AllFinite(rest) || !AllFinite(tex)) {
        qCWarning(lcModel, "2D mesh record: a position or texture coordinate is not a finite number; record refused");
        return false;
    }

    // From here on nothing can be refused, so the members change together.
    uiVertexCount2D = vertexCount;
    uiTriangleCount = triangleCount;
    baTri = std::move(triangles);
    SetQuadMesh(false);
    ClearQuads();
    if (quadCount != 0) {
        SetQuadMesh(true);
        uiQuadCount = quadCount;
        baQuad = std::move(quads);
        BuildQuadEdges();
    }
    baTex = std::move(tex);
    baRest = std::move(rest);
    if (!arrTrianglePoint.empty() && arrTrianglePoint.size() != uiVertexCount2D)
        arrTrianglePoint.clear();
    return true;
}

bool Mesh2D::LoadLegacy(FILE* file, int version)
{
    // Both halves are read before the mesh changes, so a stream that ends in
    // the geometry leaves the mesh as it was.
    LegacyBlock block;
    if (!ReadLegacyTopology(file, version, block) || !ReadLegacyGeometry(file, version, block))
        return false;
    TakeLegacy(block);
    return true;
}

// Must come before ReadLegacyGeometry on the same block, which takes its vertex count from there.
bool Mesh2D::ReadLegacyTopology(FILE* file, int version, LegacyBlock& block)
{
    return file != nullptr && ReadTopology(file, version, block);
}

bool Mesh2D::ReadLegacyGeometry(FILE* file, int version, LegacyBlock& block, bool keepTexture)
{
    return file != nullptr && ReadGeometry(file, version, block.vertexCount, block.tex, block.rest, keepTexture);
}

// CommitTopology fills the vertex arrays with zeros, so the geometry has to be moved in after it.
// The block is reset at the end because its vectors have been moved out.
void Mesh2D::TakeLegacy(LegacyBlock& block)
{
    CommitTopology(*this, block);
    baTex = std::move(block.tex);
    baRest = std::move(block.rest);
    block = LegacyBlock();
}

// Unlike LoadLegacy, this changes the mesh before the geometry is read: rest positions and texture
// coordinates are zeros until LoadLegacyGeometry succeeds.
bool Mesh2D::LoadLegacyTopology(FILE* file, int version)
{
    LegacyBlock topology;
    if (file == nullptr || !ReadTopology(file, version, topology))
        return false;
    CommitTopology(*this, topology);
    return true;
}

// Relies on uiVertexCount2D, so LoadLegacyTopology has to run first. A failed read leaves both
// arrays as they were.
bool Mesh2D::LoadLegacyGeometry(FILE* file, int version)
{
    std::vector<vec2> tex;
    std::vector<vec2> rest;
    if (file == nullptr || !ReadGeometry(file, version, uiVertexCount2D, tex, rest))
        return false;
    baTex = std::move(tex);
    baRest = std::move(rest);
    return true;
}

} // namespace Quilvane
