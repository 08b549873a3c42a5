// Building shapes from arrays, OBJ groups and other shapes; welding
// multi-index meshes into single-index ones; triangulation and normals.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_set>

#include <QCoreApplication>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

namespace {

// Builds and reshapes triangle geometry that is held as attribute streams plus index lists. The
// builders lay down positions, then a normal stream, then texture coordinates, and only then the
// index lists, because computing normals walks those lists. Welding puts the corners of all lists
// into one table, gives each distinct row a render vertex, and rewrites streams and lists together
// so that one index serves all attributes. Steps that change index lists or streams recreate the
// vertex buffers after the data has its final form. The builders expect an empty shape, since
// source numbers follow from the order in which streams are added.
constexpr const char* kSource = "Source/Ingredient/Shape";

// A corner that carries no index for a Source.
constexpr uint32_t kAbsent = std::numeric_limits<uint32_t>::max();

vec3 ReadPoint(const float* data, size_t i)
{
    return vec3(data[i * 3], data[i * 3 + 1], data[i * 3 + 2]);
}

// Adds to the stored vector rather than setting it, so the faces around a vertex sum up there; the
// stream must be zeroed first unless the earlier content is meant to count.
void AddPoint(float* data, size_t i, const vec3& p)
{
    data[i * 3] += p.x;
    data[i * 3 + 1] += p.y;
    data[i * 3 + 2] += p.z;
}

void ShowProgress(const char* text, int percent)
{
    Library::GetInstance()->SetProgress(QCoreApplication::translate("Shape", text), percent);
}

// The welding records of all corners as one table: per corner one value
// per key column (kAbsent where the corner has no index for that Source).
// Two corners weld exactly when their rows are equal, which is a total
// order on the full (key, value) lists; nothing is merged into a stored key.
struct WeldTable {
    // Column looks keys up by binary search, so the list must be sorted and free of duplicates
    // before any row is written. A key's place in it is its column in every row.
    std::vector<int> keys; // ascending Source indices
    // Values per row, kept at one or more even when there are no keys.
    size_t width = 0;
    std::vector<uint32_t> rows;
    // One hash per corner, valid only once that corner's row is complete; the sets in Weld read it
    // instead of hashing again.
    std::vector<uint64_t> hashes;

    const uint32_t* Row(size_t corner) const { return rows.data() + corner * width; }
    bool Equal(size_t a, size_t b) const { return std::memcmp(Row(a), Row(b), width * sizeof(uint32_t)) == 0; }
    // Turns a Source index into its column, or -1 when no list refers to that Source. With keys 0,
    // 1, 3 the key 3 gives column 2 and the key 2 gives -1.
    int Column(int key) const
    {
        const auto it = std::lower_bound(keys.begin(), keys.end(), key);
        return it != keys.end() && *it == key ? int(it - keys.begin()) : -1;
    }
};

// Equal rows give equal hashes, which is all the welding relies on; different rows may collide and
// are told apart by WeldTable::Equal. The last step folds high bits into the low ones, from which
// the bucket is taken.
uint64_t HashRow(const uint32_t* row, size_t width)
{
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < width; ++i) {
        h ^= row[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    return h ^ (h >> 33);
}

// The corner's attribute entries in the order in which a later entry with
// the same key replaces an earlier one.
template <typename Visit>
void ForEachEntry(const IndexedMesh& m, Visit visit)
{
    // An attribute takes part only when its list has exactly one index per corner. A list of
    // another length is passed over, so the callers can index every visited list from 0 to the
    // index count without a check.
    const size_t n = m.GetIndexCount();
    if (m.GetPositionIndices().size() == n)
        visit(m.GetPositionSource(), m.GetPositionIndices());
    if (m.GetNormalSource() >= 0 && m.GetNormalIndices().size() == n)
        visit(m.GetNormalSource(), m.GetNormalIndices());
    if (m.GetColorSource() >= 0 && m.GetColorIndices().size() == n)
        visit(m.GetColorSource(), m.GetColorIndices());
    for (size_t set = 0; set < m.GetTexCoordSetCount(); ++set)
        if (m.GetTexCoordIndices(set).size() == n)
            visit(m.GetTexCoordSources()[set], m.GetTexCoordIndices(set));
}

} // namespace

// --- IndexedMesh geometry ---

void IndexedMesh::UnifyIndices()
{
    // Renumbers nothing: it drops the separate lists and lets the attributes follow the position
    // indices. That is right only when the streams already share the position numbering, as they
    // do when Weld calls it. Attributes the mesh does not have stay unflagged.
    if (!normalIndices.empty() || normalRefersToPositions || normalSource >= 0) {
        normalIndices.clear();
        normalRefersToPositions = true;
    }
    if (!colorIndices.empty() || colorRefersToPositions || colorSource >= 0) {
        colorIndices.clear();
        colorRefersToPositions = true;
    }
    if (!texCoordSources.empty()) {
        texCoordIndices.clear();
        texCoordRefersToPositions = true;
    }
    unified = true;
}

void IndexedMesh::FlipWinding()
{
    if (primitiveType != Triangles)
        return;
    for (size_t t = 0; t + 2 < positionIndices.size(); t += 3)
        std::swap(positionIndices[t + 1], positionIndices[t + 2]);
}

// Works in two steps: first the triangles are written as offsets into the old corner order, then
// every separate index list is rebuilt through that one pattern. This keeps position, normal,
// colour and texture indices of a corner together. A list that is already triangles returns early
// and keeps its buffers.
bool IndexedMesh::Triangulate()
{
    // Corner pattern of the triangles, as offsets into the old arrays.
    std::vector<uint32_t> pattern;
    switch (primitiveType) {
    case TriangleStrip:
        for (uint32_t j = 0; j + 2 < indexCount; ++j) {
            // Every second triangle of a strip runs the other way round, so its last two corners
            // are swapped to keep one facing. Four corners give (0, 1, 2) and (1, 3, 2).
            const bool odd = (j % 2) != 0;
            pattern.insert(pattern.end(), {j, odd ? j + 2 : j + 1, odd ? j + 1 : j + 2});
        }
        break;
    case TriangleFan:
        for (uint32_t k = 2; k < indexCount; ++k)
            pattern.insert(pattern.end(), {0u, k - 1, k});
        break;
    case Polygon: {
        // Counted in 64 bits so that adding a damaged length cannot wrap past the check. Lengths 4
        // and 3 give (0, 1, 2), (0, 2, 3) and (4, 5, 6). A length below 3 gives no triangle but
        // still moves the offset. The fan from the first corner assumes a convex polygon.
        uint64_t offset = 0;
        for (uint32_t n : polygonLengths) {
            // Polygons past the index count are damage: they give nothing.
            if (offset + n > indexCount)
                break;
            for (uint32_t k = 2; k < n; ++k)
                pattern.insert(pattern.end(), {uint32_t(offset), uint32_t(offset + k - 1), uint32_t(offset + k)});
            offset += n;
        }
        break;
    }
    default: return primitiveType == Triangles;
    }
    // The result is always as long as the pattern: an empty list becomes all zeros, and an offset
    // past the old list gives index 0. With pattern 0, 2, 3 the list 5, 6, 7, 8 becomes 5, 7, 8.
    auto remap = [&pattern](const std::vector<uint32_t>& old) {
        std::vector<uint32_t> out(pattern.size(), 0u);
        if (!old.empty())
            for (size_t i = 0; i < pattern.size(); ++i)
                out[i] = pattern[i] < old.size() ? old[pattern[i]] : 0u;
        return out;
    };
    positionIndices = remap(positionIndices);
    // Attributes that refer to the positions need no work, as they follow the position list
    // remapped just above.
    if (!normalRefersToPositions && !normalIndices.empty())
        normalIndices = remap(normalIndices);
    if (!colorRefersToPositions && !colorIndices.empty())
        colorIndices = remap(colorIndices);
    if (!texCoordRefersToPositions)
        for (std::vector<uint32_t>& indices : texCoordIndices)
            indices = remap(indices);
    // The count changes only after all lists are remapped, and the buffers are recreated last, so
    // that they are made from the new lists and the new primitive type.
    indexCount = static_cast<uint32_t>(pattern.size());
    primitiveType = Triangles;
    DeleteVertexBuffers();
    CreateVertexBuffers();
    return true;
}

// --- Shape geometry ---

bool Shape::Triangulate()
{
    bool all = true;
    // The call stands left of the && on purpose: with the operands swapped, the first mesh that
    // fails would keep the later ones from being triangulated.
    for (IndexedMesh* mesh : indexedMeshes)
        all = mesh->Triangulate() && all;
    return all;
}

void Shape::UnifyIndices()
{
    for (IndexedMesh* mesh : indexedMeshes)
        mesh->UnifyIndices();
}

void Shape::UpdateGeometry(bool showProgress)
{
    // The render-to-pattern map is left as it is on this path; only a caller of Weld that passes
    // true has it rebuilt.
    Weld(showProgress, false);
}

void Shape::Weld(bool showProgress, bool withPatternMap)
{
    // A single list that is not unified sends all lists through the weld, because they share the
    // Sources that are about to be replaced and must all be renumbered with them.
    if (indexedMeshes.empty() ||
        std::all_of(indexedMeshes.begin(), indexedMeshes.end(), [](const IndexedMesh* m) { return m->IsUnified(); }))
        return;

    WeldTable table;
    size_t corners = 0;
    for (const IndexedMesh* m : indexedMeshes) {
        ForEachEntry(*m, [&table](int key, const std::vector<uint32_t>&) { table.keys.push_back(key); });
        corners += m->GetIndexCount();
    }
    std::sort(table.keys.begin(), table.keys.end());
    table.keys.erase(std::unique(table.keys.begin(), table.keys.end()), table.keys.end());
    // Without any key the rows still hold one kAbsent each, so all corners compare equal and Row
    // and Equal need no special case.
    table.width = std::max<size_t>(table.keys.size(), 1);
    table.rows.assign(corners * table.width, kAbsent);
    table.hashes.assign(corners, 0);

    // Rows, mesh by mesh (a later entry with the same key overwrites).
    size_t first = 0;
    for (size_t mi = 0; mi < indexedMeshes.size(); ++mi) {
        const IndexedMesh& m = *indexedMeshes[mi];
        const size_t n = m.GetIndexCount();
        ForEachEntry(m, [&](int key, const std::vector<uint32_t>& indices) {
            const size_t column = size_t(table.Column(key));
#pragma omp parallel for schedule(static)
            // Each corner writes a cell of its own, so the threads need no locking. The entries
            // themselves are visited one after another, which is what makes the later one win for
            // a shared key.
            for (ptrdiff_t c = 0; c < ptrdiff_t(n); ++c)
                table.rows[(first + size_t(c)) * table.width + column] = indices[size_t(c)];
        });
        first += n;
        if (showProgress)
            ShowProgress("Optimizing Geometry", int(80 * mi / indexedMeshes.size()));
    }
#pragma omp parallel for schedule(static)
    // Hashing waits until all entries are in, since a later entry may still overwrite a cell of a
    // row.
    for (ptrdiff_t c = 0; c < ptrdiff_t(corners); ++c)
        table.hashes[size_t(c)] = HashRow(table.Row(size_t(c)), table.width);

    // The first corner with each row, found per hash bucket in parallel;
    // scanning the corners in order keeps the first appearance.
    std::vector<uint32_t> representative(corners);
    // The sets below hold only corner numbers; hash and equality reach through the table to the
    // rows. Comparing the stored hashes first turns most unequal pairs away before the full row
    // comparison decides.
    struct RowHash {
        const WeldTable* t;
        size_t operator()(uint32_t c) const { return size_t(t->hashes[c]); }
    };
    struct RowEqual {
        const WeldTable* t;
        bool operator()(uint32_t a, uint32_t b) const { return t->hashes[a] == t->hashes[b] && t->Equal(a, b); }
    };
    // Corners grouped by bucket in ascending order (a counting sort).
    constexpr size_t kBuckets = 64;
    // Counts go one slot to the right, so that the running sum turns them into start positions.
    // Were there three buckets with 2, 0 and 3 corners, the result would be 0, 2, 2, 5, and bucket
    // b would span entries b to b + 1.
    std::vector<uint32_t> bucketStart(kBuckets + 1, 0u);
    for (size_t c = 0; c < corners; ++c)
        ++bucketStart[table.hashes[c] % kBuckets + 1];
    for (size_t b = 0; b < kBuckets; ++b)
        bucketStart[b + 1] += bucketStart[b];
    std::vector<uint32_t> byBucket(corners);
    {
        // A separate copy serves as write cursors, because bucketStart is needed unchanged for the
        // bucket limits further down.
        std::vector<uint32_t> fill(bucketStart.begin(), bucketStart.end() - 1);
        for (size_t c = 0; c < corners; ++c)
            byBucket[fill[table.hashes[c] % kBuckets]++] = uint32_t(c);
    }
#pragma omp parallel for schedule(dynamic, 1)
    // Equal rows have equal hashes and so share a bucket, which lets the buckets be searched
    // independently. Each corner lies in exactly one bucket, so no two threads write the same
    // representative.
    for (ptrdiff_t bucket = 0; bucket < ptrdiff_t(kBuckets); ++bucket) {
        const uint32_t begin = bucketStart[size_t(bucket)];
        const uint32_t end = bucketStart[size_t(bucket) + 1];
        std::unordered_set<uint32_t, RowHash, RowEqual> seen(end - begin, RowHash{&table}, RowEqual{&table});
        // When an equal row is already in the set, insert adds nothing and returns the earlier
        // corner. A corner's representative is therefore itself or a lower corner number.
        for (uint32_t at = begin; at < end; ++at)
            representative[byBucket[at]] = *seen.insert(byBucket[at]).first;
    }

    // Render vertices in order of first appearance.
    std::vector<uint32_t> unified(corners);
    std::vector<uint32_t> vertexCorner;
    // Runs serially, so the numbering does not depend on the thread count. Representatives 0, 1,
    // 2, 0, 4 give the vertices 0, 1, 2, 0, 3, and vertexCorner becomes 0, 1, 2, 4. The look-up of
    // an earlier corner is already filled because representatives never lie ahead.
    for (size_t c = 0; c < corners; ++c) {
        if (representative[c] == c) {
            unified[c] = uint32_t(vertexCorner.size());
            vertexCorner.push_back(uint32_t(c));
        } else {
            unified[c] = unified[representative[c]];
        }
    }
    const size_t n = vertexCorner.size();
    if (showProgress)
        ShowProgress("Updating geometry", 80);

    // Every Source rebuilt over the render vertices; a vertex whose corners
    // carry no (or no valid) index for a Source gets zeros there.
    std::vector<Source*> rebuilt;
    rebuilt.reserve(sources.size());
    // Exactly one Source is pushed for each old one, in the same order, empty ones included. The
    // source numbers held by the shape and its index lists stay valid only because of this.
    for (size_t i = 0; i < sources.size(); ++i) {
        const Source& s = *sources[i];
        const uint32_t width = s.GetComponentCount();
        if (width == 0) {
            // An empty stream stays empty.
            rebuilt.push_back(new Source());
            continue;
        }
        kqAssert(width <= 4, kSource, 3146);
        std::vector<float> items(n * width, 0.0f);
        const int column = table.Column(int(i));
        if (column >= 0 && s.HasData()) {
            const float* old = s.GetData();
            const uint32_t count = s.GetCount();
#pragma omp parallel for schedule(static)
            for (ptrdiff_t v = 0; v < ptrdiff_t(n); ++v) {
                const uint32_t index = table.Row(vertexCorner[size_t(v)])[column];
                // One comparison covers both cases: kAbsent is the largest 32-bit value and can
                // never be below the count, so it is refused like any index past the stream.
                if (index < count)
                    std::copy(old + size_t(index) * width, old + size_t(index + 1) * width,
                              items.begin() + ptrdiff_t(size_t(v) * width));
            }
        }
        rebuilt.push_back(n != 0 ? new Source(width, s.GetPurpose(), uint32_t(n), std::move(items)) : new Source());
    }
    if (showProgress)
        ShowProgress("Updating geometry", 85);

    // The new entry is the old position index of the vertex's first corner. The former contents of
    // the map are not consulted, only whether it was in use; without a column for the position
    // source all entries are 0.
    auto rebuildMap = [&](std::vector<uint32_t>& out) {
        const int column = table.Column(positionSource);
        std::vector<uint32_t> map(n, 0u);
        for (size_t v = 0; v < n && column >= 0; ++v) {
            const uint32_t index = table.Row(vertexCorner[v])[column];
            map[v] = index == kAbsent ? 0u : index;
        }
        out = std::move(map);
    };
    if (!renderToPhysical.empty())
        rebuildMap(renderToPhysical);
    if (withPatternMap && !renderToPattern.empty())
        rebuildMap(renderToPattern);
    if (showProgress)
        ShowProgress("Updating geometry", 90);

    // The meshes keep their Source indices; the streams are replaced.
    DeleteVertexBuffers();
    // The old Sources are deleted here, so everything read from them or numbered by them, the
    // rebuilt streams and the maps, has to be finished before.
    ReplaceSources(std::move(rebuilt));
    first = 0;
    // The table was filled in this same mesh order, so each list takes the next slice of unified:
    // with 6 and 3 corners, entries 0 to 5 and then 6 to 8. The position list is set before the
    // other lists are dropped in favour of it.
    for (IndexedMesh* m : indexedMeshes) {
        const size_t count = m->GetIndexCount();
        m->positionIndices.assign(unified.begin() + ptrdiff_t(first), unified.begin() + ptrdiff_t(first + count));
        first += count;
        m->UnifyIndices();
    }
    CreateVertexBuffers();
}

// Sums the face normals at the corners' normal indices. Without clear the sums are added to what
// the stream holds, and without normalise they keep their length, so several passes can be
// accumulated. Nothing happens when the position or normal stream is missing or empty.
void Shape::ComputeNormals(bool clear, bool normalise)
{
    Source* positions = GetSource(positionSource);
    Source* normals = GetSource(normalSource);
    if (!positions || !normals || !positions->HasData() || !normals->HasData())
        return;
    if (clear)
        ClearNormals();
    const float* p = positions->GetData();
    float* out = normals->GetData();
    const uint32_t pointCount = positions->GetCount();
    const uint32_t normalCount = normals->GetCount();
    auto faceNormal = [&](uint32_t a, uint32_t b, uint32_t c) {
        const vec3 p0 = ReadPoint(p, a);
        // The cross product is left at its own length, twice the triangle's area, and that gives
        // the area weighting. Edges (2, 0, 0) and (0, 2, 0) give (0, 0, 4) for an area of 2.
        return Vec3Cross(ReadPoint(p, b) - p0, ReadPoint(p, c) - p0);
    };
    for (const IndexedMesh* m : indexedMeshes) {
        const std::vector<uint32_t>& pi = m->GetPositionIndices();
        const std::vector<uint32_t>& ni = m->GetNormalIndices();
        const size_t count = std::min<size_t>(m->GetIndexCount(), std::min(pi.size(), ni.size()));
        if (count == 0)
            continue;
        // Both the position and the normal index of a corner must lie inside their streams; a
        // triangle with one bad corner adds nothing to its other two.
        auto fits = [&](size_t corner) { return pi[corner] < pointCount && ni[corner] < normalCount; };
        const uint32_t type = m->GetPrimitiveType();
        if (type == IndexedMesh::Triangles) {
            for (size_t t = 0; t + 2 < count; t += 3) {
                if (!fits(t) || !fits(t + 1) || !fits(t + 2))
                    continue;
                const vec3 n = faceNormal(pi[t], pi[t + 1], pi[t + 2]);
                for (size_t k = 0; k < 3; ++k)
                    AddPoint(out, ni[t + k], n);
            }
        } else if (type == IndexedMesh::TriangleStrip || type == IndexedMesh::TriangleFan ||
                   type == IndexedMesh::Polygon) {
            size_t offset = 0;
            // Each run takes one normal from its first three corners and adds it to all its
            // corners with a valid normal index. Runs under three corners are skipped but still
            // counted in the offset, and the first run past the usable corners ends the loop.
            for (uint32_t n : m->GetPolygonLengths()) {
                if (offset + n > count)
                    break;
                if (n >= 3 && fits(offset) && fits(offset + 1) && fits(offset + 2)) {
                    const vec3 normal = faceNormal(pi[offset], pi[offset + 1], pi[offset + 2]);
                    for (size_t k = 0; k < n; ++k)
                        if (ni[offset + k] < normalCount)
                            AddPoint(out, ni[offset + k], normal);
                }
                offset += n;
            }
        }
    }
    if (normalise)
        NormalizeNormals();
    // Marked after summing and normalising, so that a re-upload picks up the finished normals.
    InvalidateShapeNormalBuffer(this);
}

void Shape::NormalizeNormals()
{
    Source* normals = GetSource(normalSource);
    if (!normals || !normals->HasData() || normals->GetComponentCount() != 3)
        return;
    float* data = normals->GetData();
    const ptrdiff_t count = normals->GetCount();
#pragma omp parallel for schedule(static)
    for (ptrdiff_t i = 0; i < count; ++i) {
        float* v = data + i * 3;
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // Keeps the division away from zero. A vertex that no face touches has the sum (0, 0, 0)
        // and ends up here, while (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        if (length < 1e-5f) {
            v[0] = 1.0f;
            v[1] = v[2] = 0.0f;
        } else {
            v[0] /= length;
            v[1] /= length;
            v[2] /= length;
        }
    }
}

// --- Builders ---

void Shape::BuildFromArrays(uint32_t n, const float* positions, const float* normals, const float* texCoords,
                            const std::vector<uint32_t>& indexCounts, const std::vector<const uint32_t*>& indexArrays)
{
    SetPositions(n, positions);
    // With null normals this makes a zero stream of n entries, which ComputeNormals needs as its
    // target once the index lists have been added.
    SetNormals(n, normals);
    const bool withSets = texCoords != nullptr;
    if (withSets)
        AddTexCoords(n, texCoords);
    // A count without an array, or an array without a count, is ignored: two counts and three
    // arrays make two lists.
    const size_t lists = std::min(indexCounts.size(), indexArrays.size());
    for (size_t f = 0; f < lists; ++f)
        AddIndexedMesh(new IndexedMesh(this, IndexedMesh::Triangles, indexCounts[f], indexArrays[f], withSets));
    if (!normals)
        ComputeNormals(true, true);
    CreateVertexBuffers();
}

void Shape::CopyFrom(const Shape& other)
{
    const uint32_t n = other.GetVertexCount();
    if (n == 0 || !other.GetPositionData())
        return;
    std::vector<uint32_t> counts;
    std::vector<const uint32_t*> arrays;
    // Only the position lists are carried over, and the builder uses them for every attribute as
    // triangles. The source is therefore expected to have its normals and texture coordinates
    // numbered like its positions, as after welding.
    for (const IndexedMesh* m : other.indexedMeshes) {
        counts.push_back(m->GetIndexCount());
        arrays.push_back(m->GetPositionIndices().data());
    }
    // Streams shorter than the positions are left out (normals are then
    // computed) rather than read past.
    const float* normals = other.GetNormalCount() >= n ? other.GetNormalData() : nullptr;
    const float* texCoords = other.GetTexCoordCount(0) >= n ? other.GetTexCoordData(0) : nullptr;
    BuildFromArrays(n, other.GetPositionData(), normals, texCoords, counts, arrays);
    bindingRecords = other.bindingRecords;
    kqAssert(indexedMeshes.size() == other.indexedMeshes.size(), kSource, 1970);
    // The array builder takes no polygon lengths, so they are handed over separately, list by
    // list.
    for (size_t i = 0; i < indexedMeshes.size(); ++i)
        indexedMeshes[i]->SetPolygonLengths(other.indexedMeshes[i]->GetPolygonLengths());
}

void Shape::MergeShapes(const std::vector<const Shape*>& shapes, int sides)
{
    size_t total = 0;
    size_t v = 0;
    // Texture coordinates are all or nothing: one shape without a first set drops them for the
    // whole merge, since the merged stream must cover every vertex.
    bool withTexCoords = !shapes.empty();
    for (const Shape* s : shapes) {
        v += s->GetVertexCount();
        kqAssert(s->GetNormalData() != nullptr || s->GetVertexCount() == 0, kSource, 2364);
        if (s->GetTexCoordData(0) == nullptr)
            withTexCoords = false;
        for (const IndexedMesh* m : s->indexedMeshes)
            total += m->GetIndexCount();
    }
    // With both faces the vertices are doubled, front layer first. Front and back triangles wind
    // in opposite directions, and on shared vertices their summed normals would cancel out. Shapes
    // of 4 and 3 vertices give half 7 and 14 vertices in all.
    const size_t half = v;
    if (sides == 0)
        v *= 2;

    // Zero-filled at full size, so whatever a shorter stream does not supply stays zero.
    std::vector<float> positions(v * 3, 0.0f);
    std::vector<float> normals(v * 3, 0.0f);
    std::vector<float> texCoords(withTexCoords ? v * 2 : 0, 0.0f);
    size_t offset = 0;
    for (const Shape* s : shapes) {
        const size_t count = s->GetVertexCount();
        const float* p = s->GetPositionData();
        const float* nrm = s->GetNormalData();
        const float* t = withTexCoords ? s->GetTexCoordData(0) : nullptr;
        if (withTexCoords)
            kqAssert(s->GetTexCoordSourceCount() == 1, kSource, 2400);
        // A stream shorter than the position count contributes what it has.
        const size_t normalCount = std::min<size_t>(count, s->GetNormalCount());
        const size_t texCount = t ? std::min<size_t>(count, s->GetTexCoordCount(0)) : 0;
        for (size_t copy = 0; copy < (sides == 0 ? 2u : 1u); ++copy) {
            // In the example of 4 and 3 vertices, the second shape has offset 4 and is copied to 4
            // and to 11.
            const size_t at = offset + copy * half;
            if (p)
                std::copy(p, p + count * 3, positions.begin() + ptrdiff_t(at * 3));
            if (nrm)
                std::copy(nrm, nrm + normalCount * 3, normals.begin() + ptrdiff_t(at * 3));
            if (t)
                std::copy(t, t + texCount * 2, texCoords.begin() + ptrdiff_t(at * 2));
        }
        offset += count;
    }
    if (v != 0) {
        AddSource(new Source(3, Source::PurposeOrdinary, uint32_t(v), std::move(positions)));
        SetPositionSource(int(sources.size()) - 1);
        AddSource(new Source(3, Source::PurposeOrdinary, uint32_t(v), std::move(normals)));
        // The fixed number 1 holds because the shape starts empty: positions become source 0 and
        // normals source 1.
        SetNormalSource(1);
        if (withTexCoords)
            AddSource(new Source(2, Source::PurposeOrdinary, uint32_t(v), std::move(texCoords)));
    }
    renderToPattern.clear();

    std::vector<uint32_t> front;
    std::vector<uint32_t> back;
    front.reserve(sides != 2 ? total : 0);
    back.reserve(sides != 1 ? total : 0);
    offset = 0;
    // Only the doubled layout has a second layer to point at; for the back face alone the single
    // layer starts at 0. With half 7, index 2 of a shape at offset 4 becomes 6 in front and 13 at
    // the back.
    const uint32_t raise = sides == 0 ? uint32_t(half) : 0u;
    for (const Shape* s : shapes) {
        for (const IndexedMesh* m : s->indexedMeshes) {
            const std::vector<uint32_t>& indices = m->GetPositionIndices();
            for (size_t c = 0; c < m->GetIndexCount(); ++c) {
                const uint32_t index = (c < indices.size() ? indices[c] : 0u) + uint32_t(offset);
                if (sides != 2)
                    front.push_back(index);
                if (sides != 1)
                    back.push_back(index + raise);
            }
        }
        offset += s->GetVertexCount();
    }
    // Swapping two corners turns each back triangle round, which also makes the normals computed
    // below point away from the front.
    for (size_t t = 0; t + 2 < back.size(); t += 3)
        std::swap(back[t + 1], back[t + 2]);
    if (sides != 2 && !front.empty())
        AddIndexedMesh(
            new IndexedMesh(this, IndexedMesh::Triangles, uint32_t(front.size()), front.data(), withTexCoords));
    if (sides != 1 && !back.empty())
        AddIndexedMesh(
            new IndexedMesh(this, IndexedMesh::Triangles, uint32_t(back.size()), back.data(), withTexCoords));
    ComputeNormals(true, true);
    CreateVertexBuffers();
}

void Shape::BuildFromObjGroups(const ObjLoader& loader, const std::vector<const ObjMesh*>& groups, bool compact,
                               std::map<int, int>* compactionOut)
{
    const std::vector<vec3>& points = loader.GetPositions();
    std::map<int, int> compaction;
    if (compact) {
        for (const ObjMesh* mesh : groups)
            for (int index : mesh->positionIndices)
                if (index >= 0 && size_t(index) < points.size())
                    compaction.emplace(index, 0);
        int next = 0;
        // Numbers are given out only after all groups are collected, because the map's ascending
        // order is final only then. Indices 7, 2, 9, 2 become 2 to 0, 7 to 1 and 9 to 2, with the
        // duplicate entered once.
        for (auto& entry : compaction)
            entry.second = next++;
        std::vector<vec3> compactPoints;
        compactPoints.reserve(compaction.size());
        for (const auto& entry : compaction)
            compactPoints.push_back(points[size_t(entry.first)]);
        if (!compactPoints.empty())
            SetPositions(compactPoints);
    } else if (!points.empty()) {
        SetPositions(points);
    }
    // Only a zero stream is made here; the caller has to run ComputeNormals once the lists are
    // complete.
    if (GetVertexCount() != 0)
        AddNormalSource(GetVertexCount());

    // Texture coordinates: every one of the file, or, compacted, those the
    // groups' corners name (ascending file order). The file's normals are
    // not used: normals are computed per position.
    const std::vector<vec2>& pairs = loader.GetTexCoords();
    // Texture indices count only when there is one per position corner, since the loop below reads
    // both lists at the same place.
    auto hasTexCoords = [](const ObjMesh& mesh) {
        return !mesh.texCoordIndices.empty() && mesh.texCoordIndices.size() == mesh.positionIndices.size();
    };
    std::map<int, int> texCompaction;
    if (compact) {
        for (const ObjMesh* mesh : groups)
            if (hasTexCoords(*mesh))
                for (int index : mesh->texCoordIndices)
                    if (index >= 0 && size_t(index) < pairs.size())
                        texCompaction.emplace(index, 0);
        int next = 0;
        std::vector<vec2> compactPairs;
        compactPairs.reserve(texCompaction.size());
        for (auto& entry : texCompaction) {
            entry.second = next++;
            compactPairs.push_back(pairs[size_t(entry.first)]);
        }
        AddTexCoords(compactPairs);
    } else {
        AddTexCoords(pairs);
    }
    const uint32_t texCount = GetTexCoordCount(0);

    for (const ObjMesh* mesh : groups) {
        // The copy keeps the group's remaining fields while its lists are refilled with the faces
        // that pass the checks.
        ObjMesh clean = *mesh;
        clean.positionIndices.clear();
        clean.texCoordIndices.clear();
        clean.normalIndices.clear();
        clean.faceSizes.clear();
        const bool withTexCoords = texCount != 0 && hasTexCoords(*mesh);
        size_t at = 0;
        for (int size : mesh->faceSizes) {
            // A face is checked completely before any corner is copied, so a refused one leaves
            // nothing behind in the cleaned lists.
            bool fits = size > 0 && at + size_t(size) <= mesh->positionIndices.size();
            for (int k = 0; fits && k < size; ++k) {
                const int index = mesh->positionIndices[at + size_t(k)];
                fits = index >= 0 && size_t(index) < points.size();
            }
            if (fits) {
                for (int k = 0; k < size; ++k) {
                    const int index = mesh->positionIndices[at + size_t(k)];
                    // The look-up always finds an entry, because the collection above applied the
                    // same range test to the same groups.
                    clean.positionIndices.push_back(compact ? compaction[index] : index);
                    if (withTexCoords) {
                        // A corner naming no pair of the file takes the first.
                        int tex = mesh->texCoordIndices[at + size_t(k)];
                        if (compact) {
                            const auto it = texCompaction.find(tex);
                            tex = it != texCompaction.end() ? it->second : 0;
                        }
                        clean.texCoordIndices.push_back(tex >= 0 && uint32_t(tex) < texCount ? tex : 0);
                    }
                }
                clean.faceSizes.push_back(size);
            }
            // Moves on for refused faces too, or the next face would start at the wrong corner.
            // Sizes 3, 4, 3 with a bad middle face start at 0, 3 and 7 and leave the sizes 3, 3; a
            // negative size counts as 0.
            at += size_t(std::max(size, 0));
        }
        AddIndexedMesh(new IndexedMesh(this, clean));
    }
    if (compactionOut)
        *compactionOut = std::move(compaction);
}

Shape::Shape(const ObjLoader& loader, bool renderGroupsOnly) : Shape()
{
    std::vector<const ObjMesh*> groups;
    for (const ObjMesh& mesh : loader.GetMeshes())
        if (!renderGroupsOnly || mesh.role == ObjMesh::PlainMesh)
            groups.push_back(&mesh);
    BuildFromObjGroups(loader, groups, renderGroupsOnly, nullptr);
    // Welding comes before the normals because it renumbers the streams; the sums are then made on
    // the final render vertices.
    if (renderGroupsOnly)
        UpdateGeometry(false);
    ComputeNormals(true, true);
    CreateVertexBuffers();
}

} // namespace Quilvane
