/*
 * Holds a shape's vertex streams and the meshes drawn from them, edits its positions and normals,
 * saves and loads it, and manages its render buffers. The streams live in one source list; three
 * indices pick out positions, normals and colours, and the other two-component sources count as
 * texture coordinate sets. Scaling, moving and transforming rewrite the source arrays in place and
 * leave the render buffers alone; these have their own copy and invalidation functions. Buffer
 * sizes come from the sources, so CreateVertexBuffers has to run after the sources are set.
 */
#include "Source/Ingredient/Mesh/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Shape";

// Points are packed three floats each, so point 2 takes elements 6, 7 and 8; the caller keeps i
// below the point count.
vec3 ReadPoint(const float* data, size_t i)
{
    return vec3(data[i * 3], data[i * 3 + 1], data[i * 3 + 2]);
}

void WritePoint(float* data, size_t i, const vec3& p)
{
    data[i * 3] = p.x;
    data[i * 3 + 1] = p.y;
    data[i * 3 + 2] = p.z;
}

} // namespace

Shape::Shape()
{
    Reset();
}

Shape::~Shape()
{
    // The meshes borrow the Shape's buffers: they let go of them first.
    indexedMeshes.Clear(true);
    sources.Clear(true);
    // The mesh list is cleared by now, so this frees the shape's own buffers and has no mesh slots
    // left to reset.
    DeleteVertexBuffers();
}

// Drops the indices, maps and back references but not the sources, meshes or buffers themselves;
// with the position index at -1 the shape reports no vertices until one is set again.
void Shape::Reset()
{
    SetTypeAndName(ELEMENT_SHAPE, QStringLiteral("Shape"));
    positionSource = normalSource = colorSource = -1;
    sources.SetOwnsItems(true);
    indexedMeshes.SetOwnsItems(true);
    renderToPhysical.clear();
    renderToPattern.clear();
    bindingRecords.clear();
    controller = nullptr;
    owner = nullptr;
}

mat4 Shape::GetMatrix() const
{
    const Transformer* node = owner ? owner->GetOwner() : nullptr;
    return node ? node->GetMatrix() : Mat4Identity();
}

mat4 Shape::GetInverseMatrix() const
{
    const Transformer* node = owner ? owner->GetOwner() : nullptr;
    return node ? Mat4Inverse(node->GetMatrix()) : Mat4Identity();
}

Source* Shape::GetSource(int index) const
{
    return index >= 0 && size_t(index) < sources.size() ? sources[size_t(index)] : nullptr;
}

void Shape::AddSource(Source* source)
{
    sources.push_back(source);
}

// The mesh must not be null. It gets none of the shape's present buffers here; CreateVertexBuffers
// ties them to the meshes, so it has to run after the mesh is added.
void Shape::AddIndexedMesh(IndexedMesh* mesh)
{
    mesh->SetOwner(this);
    indexedMeshes.push_back(mesh);
}

// The position, normal and colour indices keep their numbers, so the new list must hold those
// streams at the same places, or the three setters must be called again.
void Shape::ReplaceSources(std::vector<Source*> replacement)
{
    sources.Clear(true);
    for (Source* s : replacement)
        sources.push_back(s);
}

void Shape::SetPositionSource(int index)
{
    const Source* s = GetSource(index);
    kqAssert(s != nullptr && s->GetComponentCount() == 3, kSource, 3187);
    positionSource = index;
}

void Shape::SetNormalSource(int index)
{
    const Source* s = GetSource(index);
    kqAssert(s != nullptr && s->GetComponentCount() == 3, kSource, 3294);
    normalSource = index;
}

void Shape::SetColorSource(int index)
{
    const Source* s = GetSource(index);
    kqAssert(s != nullptr && (s->GetComponentCount() == 4 || s->GetComponentCount() == 3), kSource, 3303);
    colorSource = index;
}

// Copies the 3n floats, or makes n points at the origin when data is null. The new source goes at
// the end of the list and becomes the position source; an earlier one stays in the list but, being
// three wide, is not taken for texture coordinates.
void Shape::SetPositions(uint32_t n, const float* data)
{
    std::vector<float> values(size_t(n) * 3, 0.0f);
    if (data)
        std::copy(data, data + values.size(), values.begin());
    AddSource(new Source(3, Source::PurposeOrdinary, n, std::move(values)));
    SetPositionSource(static_cast<int>(sources.size()) - 1);
}

void Shape::SetPositions(const std::vector<vec3>& points)
{
    std::vector<float> values;
    values.reserve(points.size() * 3);
    for (const vec3& p : points) {
        values.push_back(p.x);
        values.push_back(p.y);
        values.push_back(p.z);
    }
    SetPositions(static_cast<uint32_t>(points.size()), values.data());
}

void Shape::SetNormals(uint32_t n, const float* data)
{
    std::vector<float> values(size_t(n) * 3, 0.0f);
    if (data)
        std::copy(data, data + values.size(), values.begin());
    AddSource(new Source(3, Source::PurposeOrdinary, n, std::move(values)));
    // The index is fixed, so the normals must be the second source added, straight after the
    // positions.
    SetNormalSource(1);
}

void Shape::AddTexCoords(uint32_t n, const float* data)
{
    std::vector<float> values(size_t(n) * 2, 0.0f);
    if (data)
        std::copy(data, data + values.size(), values.begin());
    AddSource(new Source(2, Source::PurposeOrdinary, n, std::move(values)));
}

void Shape::AddTexCoords(const std::vector<vec2>& coordinates)
{
    // No source is made for an empty list, so sets added later take a number one lower.
    if (coordinates.empty())
        return;
    std::vector<float> values;
    values.reserve(coordinates.size() * 2);
    for (const vec2& t : coordinates) {
        values.push_back(t.x);
        values.push_back(t.y);
    }
    AddTexCoords(static_cast<uint32_t>(coordinates.size()), values.data());
}

float* Shape::GetPositionData() const
{
    Source* s = GetSource(positionSource);
    return s ? s->GetData() : nullptr;
}

float* Shape::GetNormalData() const
{
    Source* s = GetSource(normalSource);
    return s ? s->GetData() : nullptr;
}

uint32_t Shape::GetVertexCount() const
{
    const Source* s = GetSource(positionSource);
    return s ? s->GetCount() : 0;
}

uint32_t Shape::GetNormalCount() const
{
    const Source* s = GetSource(normalSource);
    return s ? s->GetCount() : 0;
}

// Counts the two-component sources that have no special role and returns the list index of the
// k-th, from 0. With positions at 0, normals at 1 and two sets at 2 and 3, k = 1 gives 3. A k that
// is negative or too large gives -1, which GetSource turns into null.
int Shape::GetTexCoordSourceIndex(int k) const
{
    int seen = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index == positionSource || index == normalSource || index == colorSource)
            continue;
        if (!sources[i] || sources[i]->GetComponentCount() != 2)
            continue;
        if (seen++ == k)
            return index;
    }
    return -1;
}

int Shape::GetTexCoordSourceCount() const
{
    // Set numbers have no gaps, so the first one that is not found equals the count.
    int count = 0;
    while (GetTexCoordSourceIndex(count) >= 0)
        ++count;
    return count;
}

uint32_t Shape::GetTexCoordCount(int k) const
{
    const Source* s = GetSource(GetTexCoordSourceIndex(k));
    return s ? s->GetCount() : 0;
}

float* Shape::GetTexCoordData(int k) const
{
    Source* s = GetSource(GetTexCoordSourceIndex(k));
    return s ? s->GetData() : nullptr;
}

void Shape::SetTexCoordPurpose(int k, uint32_t purpose)
{
    if (Source* s = GetSource(GetTexCoordSourceIndex(k)))
        s->SetPurpose(purpose);
}

// --- Extents and transforms ---

float Shape::GetMin(int axis) const
{
    kqAssert(GetVertexCount() != 0 && GetPositionData() != nullptr, kSource, 3425);
    kqAssert(axis >= 0 && axis < 4, kSource, 3426);
    const float* p = GetPositionData();
    float least = std::numeric_limits<float>::max();
    // Axis 3 is accepted and reads z, as in GetMax and ScaleToExtent.
    const int a = std::min(axis, 2);
    for (size_t i = 0, n = GetVertexCount(); i < n; ++i)
        least = std::min(least, p[i * 3 + size_t(a)]);
    return least;
}

float Shape::GetMax(int axis) const
{
    kqAssert(GetVertexCount() != 0 && GetPositionData() != nullptr, kSource, 3444);
    kqAssert(axis >= 0 && axis < 4, kSource, 3445);
    const float* p = GetPositionData();
    float most = -std::numeric_limits<float>::max();
    const int a = std::min(axis, 2);
    for (size_t i = 0, n = GetVertexCount(); i < n; ++i)
        most = std::max(most, p[i * 3 + size_t(a)]);
    return most;
}

// The middle of the bounding box, not the mean of the points: x values 0, 0 and 9 give 4.5 rather
// than 3.
vec3 Shape::GetCenter() const
{
    return vec3((GetMin(0) + GetMax(0)) * 0.5f, (GetMin(1) + GetMax(1)) * 0.5f, (GetMin(2) + GetMax(2)) * 0.5f);
}

float Shape::GetExtent(int axis) const
{
    return GetMax(axis) - GetMin(axis);
}

float Shape::GetTransformedExtent(int axis, const mat4& matrix) const
{
    const vec3 e = Mat4TransformPoint(matrix, vec3(GetExtent(0), GetExtent(1), GetExtent(2)));
    return axis == 0 ? e.x : axis == 1 ? e.y : e.z;
}

// Scales about the origin, so a shape away from it also moves; normals are unchanged.
void Shape::Scale(float s)
{
    float* p = GetPositionData();
    for (size_t i = 0, n = size_t(GetVertexCount()) * 3; p && i < n; ++i)
        p[i] *= s;
}

void Shape::ScaleAxis(float s, int axis)
{
    // An axis outside 0 to 2 means all three here, whereas ScaleToExtent reads axis 3 as z.
    if (axis < 0 || axis > 2) {
        Scale(s);
        return;
    }
    float* p = GetPositionData();
    for (size_t i = 0, n = GetVertexCount(); p && i < n; ++i)
        p[i * 3 + size_t(axis)] *= s;
}

void Shape::ScaleToExtent(int axis, float extent)
{
    kqAssert(GetVertexCount() != 0 && GetPositionData() != nullptr, kSource, 3472);
    kqAssert(axis >= 0 && axis < 4, kSource, 3473);
    const int a = std::min(axis, 2);
    const float least = GetMin(a);
    const float most = GetMax(a);
    const float centre = (least + most) * 0.5f;
    // A flat shape has no extent to scale on that axis.
    if (most - least <= 0.0f)
        return;
    // Scaling about the middle keeps the centre in place: a range of 2 to 6 brought to extent 8
    // has centre 4 and factor 2, and becomes 0 to 8.
    const float factor = extent / (most - least);
    float* p = GetPositionData();
    for (size_t i = 0, n = GetVertexCount(); i < n; ++i) {
        float& c = p[i * 3 + size_t(a)];
        c = (c - centre) * factor + centre;
    }
}

void Shape::Translate(const vec3& v)
{
    float* p = GetPositionData();
    kqAssert(p != nullptr, kSource, 3505);
    for (size_t i = 0, n = GetVertexCount(); i < n; ++i)
        WritePoint(p, i, ReadPoint(p, i) + v);
}

void Shape::MoveCenterTo(const vec3& target)
{
    kqAssert(GetPositionData() != nullptr, kSource, 3492);
    const vec3 delta = target - GetCenter();
    float* p = GetPositionData();
    for (size_t i = 0, n = GetVertexCount(); i < n; ++i)
        WritePoint(p, i, ReadPoint(p, i) + delta);
}

void Shape::TransformPositions(const mat3& m)
{
    float* p = GetPositionData();
    for (size_t i = 0, n = GetVertexCount(); p && i < n; ++i) {
        const vec3 q = ReadPoint(p, i);
        WritePoint(p, i,
                   vec3(m[0] * q.x + m[3] * q.y + m[6] * q.z, m[1] * q.x + m[4] * q.y + m[7] * q.z,
                        m[2] * q.x + m[5] * q.y + m[8] * q.z));
    }
}

void Shape::Transform(const mat4& m)
{
    float* p = GetPositionData();
    for (size_t i = 0, n = GetVertexCount(); p && i < n; ++i) {
        const vec3 q = ReadPoint(p, i);
        // The bottom row gives w, which is 1 for an affine matrix and leaves the point as it is; a
        // projective matrix needs the division. When w is within 1e-5 of zero the division is
        // skipped, as it would blow the point up.
        const float w = m[3] * q.x + m[7] * q.y + m[11] * q.z + m[15];
        vec3 r = Mat4TransformPoint(m, q);
        if (std::fabs(w) >= 1e-5f)
            r = r * (1.0f / w);
        WritePoint(p, i, r);
    }
    float* normals = GetNormalData();
    for (size_t i = 0, n = GetNormalCount(); normals && i < n; ++i) {
        const vec3 d = Mat4TransformVector(m, ReadPoint(normals, i));
        const float length = Vec3Length(d);
        // Normals come back to unit length after the transform; one that has shrunk to almost
        // nothing has no direction to keep and becomes the x axis.
        WritePoint(normals, i, length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : d * (1.0f / length));
    }
}

// Mirrors the positions only. That reverses the way round of the triangles, which FlipWinding
// handles separately, and the normals keep their old sign.
void Shape::NegateAxis(int axis)
{
    kqAssert(axis >= 0 && axis < 3, kSource, 3646);
    float* p = GetPositionData();
    for (size_t i = 0, n = GetVertexCount(); p && i < n; ++i)
        p[i * 3 + size_t(axis)] = -p[i * 3 + size_t(axis)];
}

void Shape::FlipWinding()
{
    for (IndexedMesh* mesh : indexedMeshes)
        mesh->FlipWinding();
}

void Shape::ClearNormals()
{
    // Zeroes the values but keeps the source and its length, so the normal count stays the same.
    if (Source* s = GetSource(normalSource))
        std::fill(s->GetArray().begin(), s->GetArray().end(), 0.0f);
}

// --- Persistence ---

void Shape::Save(KqVariantMap& map)
{
    KqVariantArray sourceList;
    for (const Source* s : sources) {
        KqVariantMap entry;
        s->Save(entry);
        KqVariantArrayAppendIfSet(sourceList, KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listSource", KqVariantFromList(sourceList));
    KqVariantMapInsert(map, "iPositionSourceIndex", KqVariantFromInt(positionSource));
    KqVariantMapInsert(map, "iNormalSourceIndex", KqVariantFromInt(normalSource));
    KqVariantMapInsert(map, "iColorSourceIndex", KqVariantFromInt(colorSource));
    KqVariantArray meshList;
    for (const IndexedMesh* mesh : indexedMeshes) {
        KqVariantMap entry;
        mesh->Save(entry);
        KqVariantArrayAppendIfSet(meshList, KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listIndexedMesh", KqVariantFromList(meshList));
    // The map is saved only when it has one entry per vertex; one of another length is left out,
    // since LoadRecord would reject the whole record for it.
    const uint32_t n = GetVertexCount();
    if (n != 0 && renderToPhysical.size() == n)
        KqVariantMapInsert(map, "baRenderToPhysicalPos",
                           KqVariantFromByteArray(reinterpret_cast<const char*>(renderToPhysical.data()),
                                                  size_t(n) * sizeof(uint32_t)));
}

// Drops the result, so a damaged record shows only as an empty shape.
void Shape::Load(const KqVariantMap& map)
{
    LoadRecord(map, 0);
}

bool Shape::LoadRecord(const KqVariantMap& map, int version)
{
    bool ok = true;
    bool purposeFound = false;
    KqVariantArray list;
    KqVariantMapGetList(map, "listSource", list);
    for (const KqVariant& item : list) {
        KqVariantMap entry;
        if (!item.toMap(entry)) {
            ok = false;
            continue;
        }
        auto* s = new Source();
        // Load comes before ok in the condition so that it still runs after an earlier failure;
        // the meshes below do the same.
        ok = s->Load(entry, version, purposeFound) && ok;
        AddSource(s);
    }
    KqVariantMapGetInt(map, "iPositionSourceIndex", positionSource);
    KqVariantMapGetInt(map, "iNormalSourceIndex", normalSource);
    KqVariantMapGetInt(map, "iColorSourceIndex", colorSource);
    // The special sources must have the widths the drawing reads them with.
    const Source* positions = GetSource(positionSource);
    const Source* normals = GetSource(normalSource);
    const Source* colours = GetSource(colorSource);
    // A missing source passes: an index of -1 or past the list's end means the shape has no such
    // stream, not that the record is damaged.
    if ((positions && positions->GetComponentCount() != 3) || (normals && normals->GetComponentCount() != 3) ||
        (colours && colours->GetComponentCount() < 3))
        ok = false;

    list.clear();
    KqVariantMapGetList(map, "listIndexedMesh", list);
    for (const KqVariant& item : list) {
        KqVariantMap entry;
        if (!item.toMap(entry)) {
            ok = false;
            continue;
        }
        auto* mesh = new IndexedMesh();
        ok = mesh->Load(entry, version, this) && ok;
        indexedMeshes.push_back(mesh);
    }
    const uint32_t n = GetVertexCount();
    const KqVariant& map32 = KqVariantMapFind(map, "baRenderToPhysicalPos");
    if (n != 0 && KqVariantIsSet(map32)) {
        // The bytes are copied raw, so the length must match exactly: 100 vertices need 400 bytes.
        // A record without the map is accepted, but a map of the wrong kind or size counts as
        // damage.
        if (map32.Kind() == KQVARIANT_BYTEARRAY && map32.Size() == uint64_t(n) * sizeof(uint32_t)) {
            renderToPhysical.assign(n, 0u);
            std::memcpy(renderToPhysical.data(), map32.Data(), size_t(n) * sizeof(uint32_t));
        } else {
            ok = false;
        }
    }
    if (!ok) {
        // A damaged record gives an empty shape rather than one that reads
        // past its streams.
        indexedMeshes.Clear(true);
        sources.Clear(true);
        renderToPhysical.clear();
        positionSource = normalSource = colorSource = -1;
        DeleteVertexBuffers();
        return false;
    }
    // Files written before purposes were saved: their second set of three.
    if (!purposeFound && GetTexCoordSourceCount() == 3)
        SetTexCoordPurpose(1, Source::PurposeSecondTexCoords);
    // Runs last because the buffer sizes come from the sources just read; it passes on sizes only,
    // no vertex data.
    CreateVertexBuffers();
    return true;
}

// --- Buffers ---

VertexBuffer* Shape::GetShapeBuffer(int slot) const
{
    return slot >= 0 && slot < kBufferSlots ? shapeBuffers[size_t(slot)] : nullptr;
}

// Starts by deleting, which also detaches the old buffers from the meshes. With render buffers
// switched off the slots stay null, and the copy functions then hand over client arrays instead.
void Shape::CreateVertexBuffers()
{
    DeleteVertexBuffers();
    if (!RenderBuffersEnabled())
        return;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    // Three floats make 12 bytes a vertex, so 100 vertices take 1200; a texture coordinate pair
    // takes 8. Empty streams get no buffer.
    if (const uint32_t n = GetVertexCount())
        shapeBuffers[0] = backend->CreateVertexBuffer(n * 12u);
    if (const uint32_t n = GetNormalCount())
        shapeBuffers[1] = backend->CreateVertexBuffer(n * 12u);
    const int sets = std::min(GetTexCoordSourceCount(), kBufferSlots - kFirstTexCoordSlot);
    for (int k = 0; k < sets; ++k)
        if (const uint32_t n = GetTexCoordCount(k))
            shapeBuffers[size_t(kFirstTexCoordSlot + k)] = backend->CreateVertexBuffer(n * 8u);
    // Null slots are set too, so that no mesh keeps a buffer from before.
    for (IndexedMesh* mesh : indexedMeshes) {
        if (VertexBuffers* set = mesh->GetVertexBuffers())
            for (int slot = 0; slot < kBufferSlots; ++slot)
                backend->SetVertexBuffer(set, slot, shapeBuffers[size_t(slot)]);
    }
}

// The pointers are nulled even without a backend. The mesh slots are cleared as well, or the
// meshes would go on naming deleted buffers.
void Shape::DeleteVertexBuffers()
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    for (VertexBuffer*& buffer : shapeBuffers) {
        if (buffer && backend)
            backend->DeleteVertexBuffer(buffer);
        buffer = nullptr;
    }
    if (!backend)
        return;
    for (IndexedMesh* mesh : indexedMeshes)
        if (VertexBuffers* set = mesh->GetVertexBuffers())
            for (int slot = 0; slot < kBufferSlots; ++slot)
                backend->SetVertexBuffer(set, slot, nullptr);
}

// Here n is the components per vertex, m the vertex count and k an offset in floats, not bytes or
// vertices. With n = 3, m = 100 and 4-byte components, 1200 bytes go to the start of the buffer.
void Shape::CopyVertexPositions(int n, int m, int k, int componentBytes, const float* data)
{
    if (!data)
        return;
    data += k;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (!backend)
        return;
    if (shapeBuffers[0])
        backend->UploadVertexBuffer(shapeBuffers[0], 0, uint32_t(n * componentBytes * m), data);
    else
        backend->SetClientArray(0, n, data);
}

// Normals are three wide whatever n says, so only m, k and the component size matter.
void Shape::CopyNormals(int n, int m, int k, int componentBytes, const float* data)
{
    (void)n;
    if (!data)
        return;
    data += k;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (!backend)
        return;
    if (shapeBuffers[1])
        backend->UploadVertexBuffer(shapeBuffers[1], 0, uint32_t(3 * componentBytes * m), data);
    else
        backend->SetClientArray(1, 3, data);
}

// --- Invalidation ---

namespace {

// Works on the buffers in the mesh's own set, while InvalidateShapeSlots works on the shape's;
// slots without a buffer are passed over.
void InvalidateSlots(IndexedMesh* drawable, int first, int last)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    VertexBuffers* set = drawable ? drawable->GetVertexBuffers() : nullptr;
    if (!backend || !set)
        return;
    for (int slot = first; slot <= last; ++slot)
        if (VertexBuffer* buffer = backend->GetVertexBuffer(set, slot))
            backend->InvalidateVertexBuffer(buffer);
}

void InvalidateShapeSlots(Shape* shape, int first, int last)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (!backend || !shape)
        return;
    for (int slot = first; slot <= last; ++slot)
        if (VertexBuffer* buffer = shape->GetShapeBuffer(slot))
            backend->InvalidateVertexBuffer(buffer);
}

} // namespace

void InvalidatePositionVertexBuffer(IndexedMesh* drawable)
{
    InvalidateSlots(drawable, 0, 0);
}
void InvalidateNormalVertexBuffer(IndexedMesh* drawable)
{
    InvalidateSlots(drawable, 1, 1);
}
void InvalidateColorVertexBuffer(IndexedMesh* drawable)
{
    InvalidateSlots(drawable, 2, 2);
}
void InvalidateTexCoordVertexBuffers(IndexedMesh* drawable)
{
    InvalidateSlots(drawable, 3, 7);
}

void InvalidateIndexBuffer(IndexedMesh* drawable)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (backend && drawable && drawable->GetVertexBuffers())
        backend->InvalidateIndexBuffer(drawable->GetVertexBuffers());
}

// The pattern is told as well, even when there is no backend or the shape has no position buffer
// of its own.
void InvalidateShapePositionBuffer(Shape* shape)
{
    InvalidateShapeSlots(shape, 0, 0);
    if (Pattern* pattern = shape ? shape->GetPattern() : nullptr)
        pattern->InvalidatePositionBuffer();
}
void InvalidateShapeNormalBuffer(Shape* shape)
{
    InvalidateShapeSlots(shape, 1, 1);
}
void InvalidateShapeColorBuffer(Shape* shape)
{
    InvalidateShapeSlots(shape, 2, 2);
}
void InvalidateShapeTexCoordBuffers(Shape* shape)
{
    InvalidateShapeSlots(shape, 3, 7);
}

} // namespace Quilvane
