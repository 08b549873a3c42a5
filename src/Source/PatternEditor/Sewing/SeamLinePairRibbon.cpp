// The ribbon a seam pair lays along its seam on the cloth surface (the
// seam's puckering or stitch picture), and the style of its 2D connectors.

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"

namespace Quilvane {

namespace {

// Inactive connectors are drawn in a fixed light grey.
const vec3 kInactiveConnectorColor(182.0f / 255.0f, 182.0f / 255.0f, 182.0f / 255.0f);

vec3 NormalizeOr(const vec3& v, const vec3& fallback)
{
    // Vectors shorter than 0.00001 have no dependable direction and would blow up in the division.
    // The fallback is returned as given, without being normalized.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length < 1e-5f ? fallback : v * (1.0f / length);
}

const char* const kAssertSource = "Source/PatternEditor/SeamLinePair";

// Buffer slots of the ribbon's set.
constexpr int kPositionSlot = 0;
// Creating, deleting, filling and invalidating the buffers all go through these two slots, so they
// must agree everywhere.
constexpr int kTexCoordSlot = 3;

} // namespace

void SeamLinePair::AllocateDrawBuffers()
{
    // One point makes no segment, so fewer than two leave the buffers as they are.
    const size_t n = arrSeamLine[0].GetMeshVertices().size();
    if (n < 2)
        return;
    // Each mesh point becomes two ribbon vertices with three position and two texture values each.
    // Five points give 30 position floats, 20 texture floats and 10 indices, and the indices
    // simply count 0, 1, 2 and so on.
    pPositionBuffer.assign(6 * n, 0.0f);
    pTexCoordBuffer.assign(4 * n, 0.0f);
    pIndexBuffer.resize(2 * n);
    for (size_t i = 0; i < pIndexBuffer.size(); ++i)
        pIndexBuffer[i] = static_cast<uint32_t>(i);
    // The old set has to go first: CreateVertexBuffers keeps an existing set and makes no new one.
    DeleteVertexBuffers();
    CreateVertexBuffers();
}

void SeamLinePair::CreateVertexBuffers()
{
    if (!RenderBuffersEnabled())
        return;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    // The context is made current before any buffer call, since the buffers are created in it.
    backend->MakeContextCurrent();
    if (pVertexBuffers) {
        qCWarning(lcModel, "Seam pair: vertex buffers made twice; the old ones are kept");
        return;
    }
    // The count is held in 64 bits so that the size check below can't wrap. Positions need the
    // largest buffer, so checking their size covers the other two.
    const uint64_t n = arrSeamLine[0].GetMeshVertices().size();
    // Two vertices per mesh point: 2 × 12 bytes of position, 2 × 8 of
    // texture coordinates and 2 × 4 of index.
    if (n == 0 || n * 24 > 0xFFFFFFFFu)
        return;
    pVertexBuffers = backend->CreateVertexBuffers();
    if (!pVertexBuffers)
        return;
    // For 100 points this makes buffers of 2400, 1600 and 800 bytes.
    backend->SetVertexBuffer(pVertexBuffers, kPositionSlot, backend->CreateVertexBuffer(uint32_t(n * 24)));
    backend->SetVertexBuffer(pVertexBuffers, kTexCoordSlot, backend->CreateVertexBuffer(uint32_t(n * 16)));
    backend->SetIndexBuffer(pVertexBuffers, uint32_t(n * 8));
}

void SeamLinePair::DeleteVertexBuffers()
{
    if (!pVertexBuffers)
        return;
    // Also when buffers were switched off since they were made: the set
    // does not own its slot buffers.
    if (RenderBufferBackend* backend = GetRenderBufferBackend()) {
        for (int slot : {kPositionSlot, kTexCoordSlot}) {
            // The buffer is fetched before its slot is cleared; afterwards the set could no longer
            // name it and it could not be deleted.
            VertexBuffer* buffer = backend->GetVertexBuffer(pVertexBuffers, slot);
            backend->SetVertexBuffer(pVertexBuffers, slot, nullptr);
            if (buffer)
                backend->DeleteVertexBuffer(buffer);
        }
        backend->DeleteVertexBuffers(pVertexBuffers);
    }
    // Clearing the pointer lets CreateVertexBuffers make a new set and sends the copy functions to
    // client arrays until then.
    pVertexBuffers = nullptr;
}

void SeamLinePair::SetRenderName(const QString& /*name*/)
{
    // A seam pair has no render name, so reaching the setter or the getter counts as a programming
    // error.
    kqAssert(false, kAssertSource, __LINE__);
}

QString SeamLinePair::GetRenderName() const
{
    kqAssert(false, kAssertSource, __LINE__);
    return QString();
}

void SeamLinePair::DrawElements(int n, unsigned int mode, int first, int count, const uint32_t* indices)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (!backend || !indices || first < 0 || count <= 0)
        return;
    // The start is applied by moving the index pointer, so first counts indices and not bytes.
    backend->DrawElements(pVertexBuffers, n, mode, count, indices + first);
}

void SeamLinePair::CopyVertexPositions(int n, int m, int k, int componentBytes, const float* data)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (!data || !backend || n <= 0 || m < 0 || k < 0 || componentBytes <= 0)
        return;
    // The offset k counts floats, not bytes, because it moves a float pointer.
    data += k;
    // With a buffer the data is uploaded: 3 components of 4 bytes for 10 vertices make 120 bytes.
    // Without one the pointer itself is given to the backend as array 0.
    if (VertexBuffer* buffer = pVertexBuffers ? backend->GetVertexBuffer(pVertexBuffers, kPositionSlot) : nullptr)
        backend->UploadVertexBuffer(buffer, 0, uint32_t(n) * uint32_t(componentBytes) * uint32_t(m), data);
    else
        backend->SetClientArray(0, n, data);
}

void SeamLinePair::CopyTextureCoordinates(int n, int m, int k, int componentBytes, const float* data)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (!data || !backend || n <= 0 || m < 0 || k < 0 || componentBytes <= 0)
        return;
    data += k;
    if (VertexBuffer* buffer = pVertexBuffers ? backend->GetVertexBuffer(pVertexBuffers, kTexCoordSlot) : nullptr) {
        backend->UploadVertexBuffer(buffer, 0, uint32_t(n) * uint32_t(componentBytes) * uint32_t(m), data);
        // Texture coordinates need this extra binding after the upload, which positions do
        // without. The client array for them is number 2.
        backend->SetTexCoordBuffer(pVertexBuffers, 0, buffer);
    } else {
        backend->SetClientArray(2, n, data);
    }
}

void SeamLinePair::CopyNormals(int, int, int, int, const float*)
{
    // The ribbon has only positions and texture coordinates; normals and colors are not expected
    // here.
    kqAssert(false, kAssertSource, __LINE__);
}

void SeamLinePair::CopyColors(int, int, int, int, const float*)
{
    kqAssert(false, kAssertSource, __LINE__);
}

void SeamLinePair::ReleaseRenderData()
{
    DeleteVertexBuffers();
    pPositionBuffer.clear();
    pTexCoordBuffer.clear();
    pIndexBuffer.clear();
    // The spring list goes too, although it is not drawing data: Save would write an empty list
    // after this call.
    arrSpringIndex.clear();
}

void SeamLinePair::UpdateRibbonGeometry(const Texture* texture, const std::vector<vec3>& positions,
                                        const std::vector<vec3>& normals)
{
    const std::vector<unsigned int>& idx = arrSeamLine[0].GetMeshVertices();
    const size_t n = idx.size();
    // The index buffer shows whether AllocateDrawBuffers ran for the present number of points. If
    // its size doesn't fit, the writes below could leave the other buffers. Side 1 need only have
    // some vertices; its positions are not used.
    if (!texture || n < 2 || arrSeamLine[1].GetMeshVertices().empty() || pIndexBuffer.size() != 2 * n)
        return;
    // All indices are checked before anything is written, so a list that doesn't fit the mesh
    // leaves the old ribbon whole.
    for (unsigned int v : idx) {
        if (v >= positions.size() || v >= normals.size())
            return;
    }
    for (size_t i = 0; i < 2 * n; ++i) {
        // The two vertices of a point get (0, 0) and (1, 1), so the picture varies across the
        // ribbon and not along the seam.
        const float t = (i % 2 == 0) ? 0.0f : 1.0f;
        pTexCoordBuffer[2 * i] = t;
        pTexCoordBuffer[2 * i + 1] = t;
    }
    auto put = [&](size_t i, const vec3& point, const vec3& normal, const vec3& offset) {
        // The ribbon is lifted half a unit along the normal, off the cloth surface. Point (0, 0,
        // 0) with normal (0, 0, 1) and offset (0, -1, 0) gives the edges (0, -1, 0.5) and (0, 1,
        // 0.5).
        const vec3 lifted = point + normal * 0.5f;
        const vec3 a = lifted + offset;
        const vec3 b = lifted - offset;
        float* p = &pPositionBuffer[6 * i];
        p[0] = a.x, p[1] = a.y, p[2] = a.z, p[3] = b.x, p[4] = b.y, p[5] = b.z;
    };
    vec3 previous(0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i + 1 < n; ++i) {
        const vec3& o = positions[idx[i]];
        const vec3& m = positions[idx[i + 1]];
        // Neighbouring points that coincide have no direction between them, so the x axis stands
        // in.
        const vec3 tangent = NormalizeOr(m - o, vec3(1.0f, 0.0f, 0.0f));
        const vec3 sideVector = Vec3Cross(tangent, normals[idx[i]]);
        // An inner point takes the direction midway between the side vectors of its two segments,
        // so that the ribbon turns evenly at a bend. If the two cancel out, its own segment
        // decides; the first point has only that one.
        const vec3 offset = i == 0 ? sideVector : NormalizeOr(previous + sideVector, sideVector);
        put(i, o, normals[idx[i]], offset);
        // The last point starts no segment, so it is written along with the one before it: with
        // four points, that is at i = 2.
        if (i + 2 == n)
            put(i + 1, m, normals[idx[i + 1]], sideVector);
        previous = sideVector;
    }
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (pVertexBuffers && backend) {
        // Only the arrays in memory have changed so far; this tells the backend that its buffers
        // are out of date.
        for (int slot : {kPositionSlot, kTexCoordSlot})
            backend->InvalidateVertexBuffer(backend->GetVertexBuffer(pVertexBuffers, slot));
    }
}

void SeamLinePair::UpdateRibbonGeometry(const Texture* texture)
{
    if (!texture)
        return;
    int side = 0;
    auto* pattern = dynamic_cast<Pattern*>(arrSeamLine[0].GetPattern());
    auto* other = dynamic_cast<Pattern*>(arrSeamLine[1].GetPattern());
    // Side 1 can stand in only if it has as many points as side 0, because the buffers were sized
    // from side 0.
    if (!pattern && other && arrSeamLine[0].GetMeshVertices().size() == arrSeamLine[1].GetMeshVertices().size()) {
        pattern = other;
        side = 1;
    }
    const SeamSideMesh mesh = SeamSideMesh::OfPattern(pattern);
    if (!mesh.IsValid())
        return;
    std::vector<vec3> positions(mesh.positions, mesh.positions + mesh.vertexCount);
    std::vector<vec3> normals;
    pattern->ComputeVertexNormals(normals);
    if (side == 1) {
        // The ribbon follows side 0's list; the other side has as many points.
        std::vector<unsigned int> saved = arrSeamLine[0].GetMeshVertices();
        // The other overload reads side 0's list, so side 1's is put there for the call and the
        // saved copy is put back right after. An exit between the two would leave side 0 with the
        // wrong vertices.
        arrSeamLine[0].GetMeshVertices() = arrSeamLine[1].GetMeshVertices();
        UpdateRibbonGeometry(texture, positions, normals);
        arrSeamLine[0].GetMeshVertices() = saved;
        return;
    }
    UpdateRibbonGeometry(texture, positions, normals);
}

void SeamLinePair::GetConnectorStyle(int mode, bool selected, bool highlighted, bool twinSelected, float& width,
                                     vec3& color) const
{
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // The first match wins, so modes 1 to 8, 10 and 11 keep their width even when the pair is
    // selected.
    if ((mode >= 1 && mode <= 8) || mode == 10)
        width = style.GhostSeamLineWidth;
    else if (mode == 11)
        width = 4.0f;
    else if (selected || twinSelected)
        width = 3.0f;
    else if (mode == 15 && highlighted)
        width = style.BlockBox_Seam_Width_Selecting;
    else
        width = 1.0f;

    // The order decides here too: a virtual seam overrides the colors of modes 3 to 8. Modes 3 to
    // 8, 10, 11 and 16 keep their color on an inactive pair, while mode 1 comes after that test
    // and turns grey. The twin's color shows only if the pair itself is not selected.
    if (mode >= 3 && mode <= 8 && arrSeamLine[0].IsVirtualSeam())
        color = Rgb(style.WarningColor);
    else if (mode == 3 || mode == 4 || mode == 10)
        color = Rgb(style.MtoNGhostColor);
    else if (mode == 5 || mode == 7)
        color = Rgb(style.MtoN_MColor);
    else if (mode == 6 || mode == 8)
        color = Rgb(style.MtoN_NColor);
    else if (mode == 11)
        color = Rgb(style.PleatSewingGuideLineColor);
    else if (mode == 16)
        color = Rgb(style.BlockBox_Seam_Color);
    else if (!bActive)
        color = kInactiveConnectorColor;
    else if (mode == 1)
        color = Rgb(style.GhostSeamLineColor);
    else if (twinSelected && !selected)
        color = Rgb(style.SymmetricSelectedColor);
    else
        color = arrSeamLine[0].GetColor();
}

} // namespace Quilvane
