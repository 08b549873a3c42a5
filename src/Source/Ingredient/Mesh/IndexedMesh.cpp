/*
 * Holds the corner indices of one drawable part of a Shape; the positions, normals, colours and
 * texture coordinates stay in the owner's Sources, which the mesh names by number. Normals,
 * colours and texture sets either have index arrays of their own or refer to the position indices.
 * The index count has to be set before the arrays, since each copy takes that many entries.
 * Setting the positions also remakes the render buffers, which AttachShapeBuffers later connects
 * to the shape's. Save and Load carry the lists through a value map, and Load refuses lists that
 * do not fit the owner's Sources.
 */
#include "Source/Ingredient/Mesh/IndexedMesh.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Shape";

// Atomic, so that meshes made on different threads still draw different numbers for their names.
std::atomic<uint32_t> meshCounter{0};

// GetTexCoordIndices returns a reference, so its empty answer has to outlive the call.
const std::vector<uint32_t> kNoIndices;

// The result has exactly count entries, which keeps the arrays in step with the index count. A
// null pointer gives zeros; any other must address at least count values.
std::vector<uint32_t> CopyIndices(uint32_t count, const uint32_t* indices)
{
    std::vector<uint32_t> out(count, 0u);
    if (indices)
        std::copy(indices, indices + count, out.begin());
    return out;
}

// Has no named values but a fixed int type, so every stored int is a valid value of it. ReadEnum
// can therefore take the number without knowing its enumeration.
enum class StoredEnum : int {};

// A missing key or a value that does not convert leaves the number as it was.
void ReadEnum(const KqVariantMap& map, const char* key, uint32_t& out)
{
    const KqVariant& value = KqVariantMapFind(map, key);
    StoredEnum raw{};
    if (KqVariantIsSet(value) && value.toEnum(raw))
        out = static_cast<uint32_t>(static_cast<int>(raw));
}

// The indices are stored as raw bytes in the machine's own order, four per index: 6 indices make
// 24 bytes. The vector must hold at least count entries.
KqVariant IndexBytes(const std::vector<uint32_t>& indices, size_t count)
{
    return KqVariantFromByteArray(reinterpret_cast<const char*>(indices.data()), count * sizeof(uint32_t));
}

// Reads a byte array of exactly count indices. Absent or empty: true with
// nothing read. Any other length: false (the record is damaged).
bool ReadIndexBytes(const KqVariant& value, size_t count, std::vector<uint32_t>& out, bool& present)
{
    // Cleared first, because Load passes the same flag to one read after another.
    present = false;
    if (!KqVariantIsSet(value) || (value.Kind() == KQVARIANT_BYTEARRAY && value.Size() == 0))
        return true;
    // The product is taken in 64 bits so that a large count cannot wrap. The length is compared
    // before anything is allocated, so a damaged count is refused without reserving memory for it.
    if (value.Kind() != KQVARIANT_BYTEARRAY || value.Size() != uint64_t(count) * sizeof(uint32_t))
        return false;
    out.assign(count, 0u);
    std::memcpy(out.data(), value.Data(), count * sizeof(uint32_t));
    present = true;
    return true;
}

// A missing key counts as success and leaves the array as it was; only a value that does not
// convert is a failure.
bool ReadIntArray(const KqVariantMap& map, const char* key, std::vector<int>& out)
{
    const KqVariant& value = KqVariantMapFind(map, key);
    if (!KqVariantIsSet(value))
        return true;
    return KqVariantToArrayOf(value, out);
}

bool ReadUIntArray(const KqVariantMap& map, const char* key, std::vector<uint32_t>& out)
{
    const KqVariant& value = KqVariantMapFind(map, key);
    if (!KqVariantIsSet(value))
        return true;
    // The values go through a separate vector, so a failed conversion does not disturb the
    // caller's array.
    std::vector<unsigned int> read;
    if (!KqVariantToArrayOf(value, read))
        return false;
    out.assign(read.begin(), read.end());
    return true;
}

// Every index addresses an item of the source (when the source exists).
bool IndicesFit(const std::vector<uint32_t>& indices, const Source* source)
{
    if (!source)
        return true;
    // With 4 items the indices 0 to 3 pass and 4 fails. An empty index list fits any source.
    const uint32_t count = source->GetCount();
    return std::all_of(indices.begin(), indices.end(), [count](uint32_t i) { return i < count; });
}

} // namespace

// Leaves the owner to Load, which assigns it.
IndexedMesh::IndexedMesh()
{
    MakeName();
}

// The owner is borrowed: the destructor gives up the index arrays and render buffers but does not
// delete the shape.
IndexedMesh::IndexedMesh(Shape* owner, uint32_t primitiveType) : primitiveType(primitiveType), owner(owner)
{
    kqAssert(owner != nullptr, kSource, 61);
    MakeName();
}

// Builds the mesh from one group of an OBJ file. It starts as Polygon, and the face sizes are kept
// as polygon lengths even when the type becomes Triangles.
IndexedMesh::IndexedMesh(Shape* shape, const ObjMesh& group) : IndexedMesh(shape, Polygon)
{
    indexCount = static_cast<uint32_t>(group.positionIndices.size());
    polygonLengths.assign(group.faceSizes.begin(), group.faceSizes.end());
    // Face sizes 3, 3 make a triangle mesh, while 3, 4 stay a polygon mesh with 7 corners. A group
    // without faces also counts as triangles, since the test holds for an empty list.
    if (std::all_of(group.faceSizes.begin(), group.faceSizes.end(), [](int n) { return n == 3; }))
        primitiveType = Triangles;
    // An empty group has to skip this, because SetPositionIndices asserts that the index count is
    // not zero.
    if (indexCount != 0) {
        std::vector<uint32_t> indices(group.positionIndices.begin(), group.positionIndices.end());
        SetPositionIndices(0, indices);
        ShareNormalIndices(1);
        // The corners' own texture-coordinate indices, into the owner's first
        // texture-coordinate source.
        const int texSource = shape->GetTexCoordSourceIndex(0);
        // The set is added only when each corner has a texture-coordinate index. The temporary
        // array passed below lives until the call ends, and AddTexCoordSet copies it.
        if (texSource >= 0 && group.texCoordIndices.size() == group.positionIndices.size())
            AddTexCoordSet(texSource, 0,
                           std::vector<uint32_t>(group.texCoordIndices.begin(), group.texCoordIndices.end()).data());
    }
}

// Takes positions from source 0 and normals from source 1, both through the given indices. With
// withSets, each texture-coordinate source of the shape becomes a set that follows the same
// indices.
IndexedMesh::IndexedMesh(Shape* shape, uint32_t type, uint32_t count, const uint32_t* indices, bool withSets)
    : IndexedMesh(shape, type)
{
    indexCount = count;
    if (count != 0)
        SetPositionIndices(0, indices);
    ShareNormalIndices(1);
    if (withSets) {
        const int sets = shape->GetTexCoordSourceCount();
        for (int k = 0; k < sets; ++k)
            AddTexCoordSetSharingPositions(shape->GetTexCoordSourceIndex(k), 0);
    }
    colorSource = -1;
    // Normals and texture sets both follow the position indices here, so one index serves the
    // whole corner.
    unified = true;
}

IndexedMesh::IndexedMesh(Shape* shape, uint32_t type, uint32_t count, const uint32_t* indices, bool withSets,
                         uint32_t quadEntries, const uint32_t* quadIndexData, bool isQuadMesh)
    : IndexedMesh(shape, type, count, indices, withSets)
{
    // Whole quads only: 10 entries give 2 quads, and just the first 8 indices are copied.
    quadCount = quadEntries / 4;
    quadIndices = CopyIndices(quadCount * 4, quadIndexData);
    quadMesh = isQuadMesh;
}

IndexedMesh::~IndexedMesh()
{
    ReleaseArrays();
}

void IndexedMesh::MakeName()
{
    name = "IndexedMesh" + std::to_string(meshCounter.fetch_add(1));
}

// Null when the mesh has no owner or the owner has no such source. The data belongs to the source,
// so the pointer must not be freed.
const float* IndexedMesh::DataOf(int source) const
{
    const Source* s = owner ? owner->GetSource(source) : nullptr;
    return s ? s->GetData() : nullptr;
}

const float* IndexedMesh::GetPositionData() const
{
    return DataOf(positionSource);
}
const float* IndexedMesh::GetNormalData() const
{
    return DataOf(normalSource);
}
const float* IndexedMesh::GetColorData() const
{
    return DataOf(colorSource);
}
const float* IndexedMesh::GetTexCoordData(size_t set) const
{
    return set < texCoordSources.size() ? DataOf(texCoordSources[set]) : nullptr;
}

const std::vector<uint32_t>& IndexedMesh::GetTexCoordIndices(size_t set) const
{
    // The set number is tested before the sharing flag; otherwise a set that does not exist would
    // be answered with the position indices.
    if (set >= texCoordSources.size())
        return kNoIndices;
    if (texCoordRefersToPositions)
        return positionIndices;
    return set < texCoordIndices.size() ? texCoordIndices[set] : kNoIndices;
}

// The index count must be set beforehand, and the pointer must address that many indices. Streams
// that refer to the positions follow the new indices without a further call.
void IndexedMesh::SetPositionIndices(int source, const uint32_t* indices)
{
    kqAssert(indexCount != 0, kSource, 738);
    positionIndices = CopyIndices(indexCount, indices);
    positionSource = source;
    // Comes last because the index buffer is sized from the index count. A mesh given new
    // positions therefore always passes through here for its buffers.
    CreateVertexBuffers();
}

void IndexedMesh::SetPositionIndices(int source, const std::vector<uint32_t>& indices)
{
    // The pointer form reads indexCount entries whatever the vector holds, so the lengths have to
    // agree here.
    kqAssert(indexCount != 0 && indices.size() == indexCount, kSource, 752);
    SetPositionIndices(source, indices.data());
}

void IndexedMesh::SetNormalIndices(int source, const uint32_t* indices)
{
    kqAssert(indexCount != 0, kSource, 766);
    // With the flag left on, the stream would still count as shared and Save would leave out the
    // array copied below.
    normalRefersToPositions = false;
    normalIndices = CopyIndices(indexCount, indices);
    normalSource = source;
}

void IndexedMesh::SetNormalIndices(int source, const std::vector<uint32_t>& indices)
{
    kqAssert(indices.size() == indexCount, kSource, 778);
    SetNormalIndices(source, indices.data());
}

void IndexedMesh::SetColorIndices(int source, const uint32_t* indices)
{
    kqAssert(indexCount != 0, kSource, 805);
    colorRefersToPositions = false;
    colorIndices = CopyIndices(indexCount, indices);
    colorSource = source;
}

// Adds a set with indices of its own. The arrays, source numbers and texture set numbers run in
// parallel, so the three are extended together.
void IndexedMesh::AddTexCoordSet(int source, uint32_t textureSet, const uint32_t* indices)
{
    kqAssert(indexCount != 0, kSource, 828);
    // The flag speaks for all sets at once. With two sharing sets present, each first receives a
    // copy of the position indices; the new array then becomes the third, beside the third source
    // number.
    if (texCoordRefersToPositions) {
        // The earlier sets get arrays of their own before this one differs.
        texCoordIndices.assign(texCoordSources.size(), positionIndices);
        texCoordRefersToPositions = false;
    }
    if (Source* s = owner ? owner->GetSource(source) : nullptr)
        s->ConvertToTexCoords();
    texCoordIndices.push_back(CopyIndices(indexCount, indices));
    texCoordSources.push_back(source);
    texSets.push_back(textureSet);
}

void IndexedMesh::AddTexCoordSet(int source, const std::vector<uint32_t>& indices)
{
    kqAssert(indices.size() == indexCount, kSource, 846);
    AddTexCoordSet(source, 0, indices.data());
}

// Adds a set that uses the position indices. While no set has an array of its own, the flag alone
// expresses this and nothing is copied.
void IndexedMesh::AddTexCoordSetSharingPositions(int source, uint32_t textureSet)
{
    // Once one set has its own array the flag can no longer be turned on without losing it. The
    // copy made here is fixed: a later SetPositionIndices does not change it.
    if (!texCoordRefersToPositions && !texCoordIndices.empty()) {
        // Mixed sets: this one gets a copy of the position indices.
        texCoordIndices.push_back(positionIndices);
    } else {
        texCoordRefersToPositions = true;
        texCoordIndices.clear();
    }
    texCoordSources.push_back(source);
    texSets.push_back(textureSet);
}

// Drops the normals' own array, so that the position indices are the only ones and Save writes
// just the flag for them.
void IndexedMesh::ShareNormalIndices(int source)
{
    normalIndices.clear();
    normalRefersToPositions = true;
    normalSource = source;
}

void IndexedMesh::ShareColorIndices(int source)
{
    colorIndices.clear();
    colorRefersToPositions = true;
    colorSource = source;
}

// Writes n pairs of texture coordinates into the owner's Source, starting at firstVertex. Other
// sets or meshes that use the same Source see the change as well.
void IndexedMesh::SetTexCoordsAt(uint32_t n, const float* values, int set, uint32_t firstVertex)
{
    kqAssert(!texCoordSources.empty(), kSource, 720);
    if (set < 0 || size_t(set) >= texCoordSources.size() || !values || !owner)
        return;
    Source* s = owner->GetSource(texCoordSources[size_t(set)]);
    // Pairs can only go into a source with two components. Refusing a start at or past the end
    // also keeps the unsigned subtraction below from wrapping.
    if (!s || s->GetComponentCount() != 2 || firstVertex >= s->GetCount())
        return;
    // The run is cut at the end of the source: with 10 items, a start at 8 and n of 5, only 2
    // pairs are written, from float 16 on.
    const uint32_t writable = std::min(n, s->GetCount() - firstVertex);
    std::copy(values, values + size_t(writable) * 2, s->GetData() + size_t(firstVertex) * 2);
}

// Empties the index arrays only. The index count, quad count, polygon lengths and source numbers
// stay, so a caller that goes on using the mesh must reset them, as Load does.
void IndexedMesh::Clear()
{
    positionIndices.clear();
    normalIndices.clear();
    colorIndices.clear();
    quadIndices.clear();
    texCoordIndices.clear();
}

// Handing null to the two setters deletes the index buffers they hold.
void IndexedMesh::ReleaseArrays()
{
    Clear();
    DeleteVertexBuffers();
    SetQuadIndexBuffer(nullptr);
    SetTriangleIndexBuffer(nullptr);
}

// Any type without a case of its own, unknown numbers included, is named a triangle strip.
const char* IndexedMesh::GetTypeName(uint32_t type)
{
    switch (type) {
    case Lines: return "LINE";
    case LineStrip: return "LINE STRIP";
    case Triangles: return "TRIANGLE";
    case TriangleFan: return "TRIANGLE FAN";
    case Polygon: return "POLYGON";
    default: return "TRIANGLE STRIP";
    }
}

uint32_t IndexedMesh::GetPrimitiveCount() const
{
    switch (primitiveType) {
    case Lines: return indexCount / 2;
    // A strip of 5 corners has 4 lines. Zero is handled apart because the unsigned subtraction
    // would wrap.
    case LineStrip: return indexCount == 0 ? 0 : indexCount - 1;
    case Triangles: return indexCount / 3;
    case Polygon: return static_cast<uint32_t>(polygonLengths.size());
    // Fans and strips share this: after the first two corners each further one adds a triangle, so
    // 5 corners give 3. Below two corners the subtraction would wrap.
    default: return indexCount < 2 ? 0 : indexCount - 2;
    }
}

// Differs from GetPrimitiveCount for strips and fans: they answer here with the number of stored
// polygon lengths, not with a number worked out from the corners.
uint32_t IndexedMesh::GetFaceCount() const
{
    switch (primitiveType) {
    case Triangles: return indexCount / 3;
    case Lines: return indexCount / 2;
    default: return static_cast<uint32_t>(polygonLengths.size());
    }
}

// --- Buffers ---

void IndexedMesh::CreateVertexBuffers()
{
    // With render buffers disabled the mesh keeps its index arrays and makes nothing on the
    // graphics side.
    if (!RenderBuffersEnabled())
        return;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    backend->MakeContextCurrent();
    // Remade rather than asserted: a mesh whose indices are set again needs
    // an index buffer of the new count.
    DeleteVertexBuffers();
    vertexBuffers = backend->CreateVertexBuffers();
    // Four bytes for each index: 300 indices need 1200 bytes.
    if (vertexBuffers)
        backend->SetIndexBuffer(vertexBuffers, indexCount * 4u);
    // The new object has no vertex data yet; the flag makes the next AttachShapeBuffers connect
    // the shape's buffers.
    buffersDirty = true;
}

void IndexedMesh::DeleteVertexBuffers()
{
    if (!vertexBuffers)
        return;
    if (RenderBufferBackend* backend = GetRenderBufferBackend()) {
        // The buffers in the slots come from the owning shape, so each slot is emptied before the
        // object that refers to them is deleted.
        for (int slot = 0; slot < Shape::kBufferSlots; ++slot)
            backend->SetVertexBuffer(vertexBuffers, slot, nullptr);
        backend->DeleteVertexBuffers(vertexBuffers);
    }
    // Forgotten even when there is no backend left to delete it, so a second call does nothing.
    vertexBuffers = nullptr;
}

// Connects the shape's buffers on demand. It returns at once unless the buffers are marked dirty,
// so repeated calls cost little.
void IndexedMesh::AttachShapeBuffers()
{
    if (!buffersDirty)
        return;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (vertexBuffers && backend && owner) {
        for (int slot = 0; slot < Shape::kBufferSlots; ++slot)
            backend->SetVertexBuffer(vertexBuffers, slot, owner->GetShapeBuffer(slot));
    }
    // Cleared whether or not anything was attached; a later call does nothing until the flag is
    // raised again.
    buffersDirty = false;
}

// The mesh owns the buffer it is given and deletes the former one on replacement; null just
// releases it. Setting the buffer it already holds must not delete it, hence the comparison.
void IndexedMesh::SetQuadIndexBuffer(IndexBuffer* buffer)
{
    if (quadIndexBuffer && quadIndexBuffer != buffer)
        if (RenderBufferBackend* backend = GetRenderBufferBackend())
            backend->DeleteIndexBuffer(quadIndexBuffer);
    quadIndexBuffer = buffer;
}

// Follows the same ownership rule as SetQuadIndexBuffer.
void IndexedMesh::SetTriangleIndexBuffer(IndexBuffer* buffer)
{
    if (triangleIndexBuffer && triangleIndexBuffer != buffer)
        if (RenderBufferBackend* backend = GetRenderBufferBackend())
            backend->DeleteIndexBuffer(triangleIndexBuffer);
    triangleIndexBuffer = buffer;
}

// --- Persistence ---

void IndexedMesh::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "enType", KqVariantFromInt(static_cast<int>(primitiveType)));
    KqVariantMapInsert(map, "bReferedNormalIndex", KqVariantFromBool(normalRefersToPositions));
    KqVariantMapInsert(map, "bReferedColorIndex", KqVariantFromBool(colorRefersToPositions));
    KqVariantMapInsert(map, "bReferedTexCoordIndex", KqVariantFromBool(texCoordRefersToPositions));
    KqVariantMapInsert(map, "uiIndexCount", KqVariantFromUInt(indexCount));
    if (indexCount != 0) {
        // IndexBytes reads indexCount entries, so an array of any other length is left out of the
        // record. The same test guards the arrays below.
        if (positionIndices.size() == indexCount)
            KqVariantMapInsert(map, "baPositionIndex", IndexBytes(positionIndices, indexCount));
        if (!normalRefersToPositions && normalIndices.size() == indexCount)
            KqVariantMapInsert(map, "baNormalIndex", IndexBytes(normalIndices, indexCount));
        if (!colorRefersToPositions && colorIndices.size() == indexCount)
            KqVariantMapInsert(map, "baColorIndex", IndexBytes(colorIndices, indexCount));
        KqVariantArray list;
        // Sharing sets store no arrays: the list is then written empty, and the flag tells Load to
        // use the position indices.
        if (!texCoordRefersToPositions) {
            for (const std::vector<uint32_t>& indices : texCoordIndices) {
                if (indices.size() != indexCount)
                    continue;
                KqVariantMap entry;
                KqVariantMapInsert(entry, "baTexCoordIndex", IndexBytes(indices, indexCount));
                KqVariantArrayAppendIfSet(list, KqVariantFromMap(entry));
            }
        }
        KqVariantMapInsert(map, "listTexCoordIndex", KqVariantFromList(list));
    }
    std::vector<unsigned int> lengths(polygonLengths.begin(), polygonLengths.end());
    KqVariantMapInsert(map, "arrayIndexLength", KqVariantFromArrayOf(lengths));
    KqVariantMapInsert(map, "iPositionSourceI", KqVariantFromInt(positionSource));
    KqVariantMapInsert(map, "iNormalSourceI", KqVariantFromInt(normalSource));
    KqVariantMapInsert(map, "iColorSourceI", KqVariantFromInt(colorSource));
    KqVariantMapInsert(map, "arrTexCoordSourceI", KqVariantFromArrayOf(texCoordSources));
    std::vector<unsigned int> sets(texSets.begin(), texSets.end());
    KqVariantMapInsert(map, "arrTexSet", KqVariantFromArrayOf(sets));
    KqVariantMapInsert(map, "bUnifiedIndex", KqVariantFromBool(unified));
    KqVariantMapInsert(map, "bQuadMesh", KqVariantFromBool(quadMesh));
    KqVariantMapInsert(map, "uiQuadCount", KqVariantFromUInt(quadCount));
    // Four indices per quad, so 3 quads are stored as 12 indices in 48 bytes.
    if (quadCount != 0 && quadIndices.size() == size_t(quadCount) * 4)
        KqVariantMapInsert(map, "baQuadPositionIndex", IndexBytes(quadIndices, size_t(quadCount) * 4));
}

// Fills the mesh from a record and checks it against the shape. Texture arrays are appended, so
// the mesh should come without sets. Missing keys keep the values already held. After a failure
// the remaining arrays are skipped, while plain numbers and flags are still taken.
bool IndexedMesh::Load(const KqVariantMap& map, int version, Shape* shape)
{
    (void)version;
    owner = shape;
    ReadEnum(map, "enType", primitiveType);
    KqVariantMapGetBool(map, "bReferedNormalIndex", normalRefersToPositions);
    KqVariantMapGetBool(map, "bReferedColorIndex", colorRefersToPositions);
    KqVariantMapGetBool(map, "bReferedTexCoordIndex", texCoordRefersToPositions);
    KqVariantMapGetUInt(map, "uiIndexCount", indexCount);

    bool ok = true;
    if (indexCount != 0) {
        bool present = false;
        ok = ok && ReadIndexBytes(KqVariantMapFind(map, "baPositionIndex"), indexCount, positionIndices, present);
        // Corners without position indices cannot be drawn or welded.
        ok = ok && present;
        // Only arrays that the flags declare separate are read. Unlike the positions, a missing
        // normal or colour array is accepted and stays empty.
        if (!normalRefersToPositions)
            ok = ok && ReadIndexBytes(KqVariantMapFind(map, "baNormalIndex"), indexCount, normalIndices, present);
        if (!colorRefersToPositions)
            ok = ok && ReadIndexBytes(KqVariantMapFind(map, "baColorIndex"), indexCount, colorIndices, present);
        if (!texCoordRefersToPositions) {
            KqVariantArray list;
            KqVariantMapGetList(map, "listTexCoordIndex", list);
            for (const KqVariant& item : list) {
                KqVariantMap entry;
                // After the first damaged array the rest are passed over; an entry that is not a
                // map is ignored.
                if (!ok || !item.toMap(entry))
                    continue;
                std::vector<uint32_t> indices;
                ok = ReadIndexBytes(KqVariantMapFind(entry, "baTexCoordIndex"), indexCount, indices, present);
                if (ok && present)
                    texCoordIndices.push_back(std::move(indices));
            }
        }
    }
    ok = ok && ReadUIntArray(map, "arrayIndexLength", polygonLengths);
    KqVariantMapGetInt(map, "iPositionSourceI", positionSource);
    KqVariantMapGetInt(map, "iNormalSourceI", normalSource);
    KqVariantMapGetInt(map, "iColorSourceI", colorSource);
    ok = ok && ReadIntArray(map, "arrTexCoordSourceI", texCoordSources);
    ok = ok && ReadUIntArray(map, "arrTexSet", texSets);
    KqVariantMapGetBool(map, "bUnifiedIndex", unified);
    KqVariantMapGetBool(map, "bQuadMesh", quadMesh);
    KqVariantMapGetUInt(map, "uiQuadCount", quadCount);
    {
        bool present = false;
        const KqVariant& quads = KqVariantMapFind(map, "baQuadPositionIndex");
        // Looked up outside the index-count test above, because a mesh without corners may still
        // carry quads.
        const bool given = KqVariantIsSet(quads) && quads.Size() != 0;
        // Quad indices without a quad count are damage, not a programming error.
        if (given && quadCount == 0)
            ok = false;
        ok = ok && ReadIndexBytes(quads, size_t(quadCount) * 4, quadIndices, present);
    }

    // Every stored index must address the Source it names, and every length
    // must agree with the index count: drawing, welding and picking index
    // the streams with them unchecked.
    if (ok && indexCount != 0 && owner) {
        const std::vector<uint32_t>& normals = GetNormalIndices();
        const std::vector<uint32_t>& colors = GetColorIndices();
        ok = IndicesFit(positionIndices, owner->GetSource(positionSource)) &&
             IndicesFit(normals, owner->GetSource(normalSource)) && IndicesFit(colors, owner->GetSource(colorSource)) &&
             IndicesFit(quadIndices, owner->GetSource(positionSource));
        // An array beyond the last source number would have no Source to be checked against, so
        // the record is refused.
        if (!texCoordRefersToPositions && texCoordIndices.size() > texCoordSources.size())
            ok = false;
        // A set without a stored array yields an empty list, which fits; such sets are cut off
        // further down.
        for (size_t set = 0; ok && set < texCoordSources.size(); ++set)
            ok = IndicesFit(GetTexCoordIndices(set), owner->GetSource(texCoordSources[set]));
        // Summed in 64 bits: two lengths of 3000000000 would wrap to 1705032704 in 32 bits and
        // could slip under the index count.
        uint64_t corners = 0;
        for (uint32_t n : polygonLengths)
            corners += n;
        // Lengths 3 and 4 need at least 7 indices. Indices left over are accepted, and other
        // primitive types are not held to this.
        if (primitiveType == Polygon && corners > indexCount)
            ok = false;
    } else if (ok && indexCount == 0 && owner) {
        // Without corners only the quads remain to be checked; they address the position source
        // too.
        ok = IndicesFit(quadIndices, owner->GetSource(positionSource));
    }
    if (!ok) {
        // A damaged list is dropped whole rather than drawn from half.
        Clear();
        // Clear leaves the counts alone, so they are zeroed here to agree with the empty arrays.
        // The type, flags and single source numbers stay as read.
        indexCount = 0;
        quadCount = 0;
        polygonLengths.clear();
        texCoordSources.clear();
        texSets.clear();
        return false;
    }
    if (!texCoordRefersToPositions && texCoordIndices.size() < texCoordSources.size()) {
        // Sets without stored indices have nothing to address.
        texCoordSources.resize(texCoordIndices.size());
        // The smaller size is taken so that the list is only shortened: with 3 sources and 1
        // array, one set number remains, and a list already shorter is not padded.
        texSets.resize(std::min(texSets.size(), texCoordIndices.size()));
    }
    // Without an owner the indices could not be checked against any Source, and no render buffers
    // are made.
    if (!owner)
        return true;
    // Reached only after all checks have passed, so a refused record makes no buffers.
    CreateVertexBuffers();
    return true;
}

} // namespace Quilvane
