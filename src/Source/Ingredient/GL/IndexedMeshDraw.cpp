// Drawing an index list of a render mesh: through the vertex buffers when
// vertex buffer objects are in use, else from client-side arrays, and in
// immediate mode for lists whose attributes have indices of their own.
#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/IndexBuffer.h"
#include "Source/Renderer/VertexBuffer.h"
#include "Source/Renderer/VertexBuffers.h"

namespace Quilvane {

namespace {

// The size of one uint32_t index, which has to agree with the GL_UNSIGNED_INT given to the draw
// calls.
constexpr int kIndexBytes = 4;

// Triangles and lines go in one block; the other types per polygon.
bool DrawsAsOneBlock(uint32_t type)
{
    // Separate triangles and lines can follow one another in a single call, while a strip, fan or
    // loop would run on into its neighbour.
    return type == IndexedMesh::Triangles || type == IndexedMesh::Lines;
}

} // namespace

// Draws the owner's pattern as quads and tells whether it did. On false nothing was drawn, and the
// caller falls back to the mesh's own index list.
bool IndexedMesh::DrawPatternQuads()
{
    const Pattern* pattern = owner != nullptr ? owner->GetTexturePattern() : nullptr;
    const uint32_t* quads = pattern != nullptr ? pattern->GetQuadMesh() : nullptr;
    if (quads == nullptr)
        return false;
    const uint32_t quadCount = pattern->GetQuadCount();
    // The pattern keeps a separate list of triangles beside its quads. A missing list counts as
    // zero, so the second draw is skipped.
    const uint32_t leftover = pattern->GetQuadTriangles() != nullptr ? pattern->GetQuadTriangleCount() : 0;
    // The two buffers are made together on the first draw that finds neither, and are reused
    // afterwards. The sizes are in bytes: a quad takes 4 indices of 4 bytes, a triangle 3, so 100
    // quads need 1600 bytes.
    if (HasVertexBuffers() && quadIndexBuffer == nullptr && triangleIndexBuffer == nullptr) {
        SetQuadIndexBuffer(IndexBuffer::Create(static_cast<int>(quadCount * 16), BufferObject::kUnsignedInt));
        SetTriangleIndexBuffer(IndexBuffer::Create(static_cast<int>(leftover * 12), BufferObject::kUnsignedInt));
    }
    DrawElements(GL_QUADS, 0, static_cast<int>(quadCount * 4), quads, quadIndexBuffer);
    if (leftover > 0)
        DrawElements(GL_TRIANGLES, 0, static_cast<int>(leftover * 3), pattern->GetQuadTriangles(), triangleIndexBuffer);
    return true;
}

// Draws count indices starting at first, through the index buffer the vertex buffers share. Both
// first and count are in indices, not bytes. A null list or a count of zero or less draws nothing.
void IndexedMesh::DrawElements(unsigned int mode, int first, int count, const uint32_t* indices)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || indices == nullptr || count <= 0)
        return;
    if (!HasVertexBuffers()) {
        // With no element buffer bound GL takes this argument as a pointer into client memory, so
        // the list must stay alive during the call.
        gl->glDrawElements(mode, count, GL_UNSIGNED_INT, indices + first);
        return;
    }
    AttachShapeBuffers();
    if (IndexBuffer* buffer = vertexBuffers->GetIndexBuffer())
        buffer->Upload(indices + first, 0, count * kIndexBytes);
    vertexBuffers->Bind(3, false);
    // The null is an offset of zero into the bound index buffer. The upload has already skipped to
    // first, so adding it again here would skip twice.
    gl->glDrawElements(mode, count, GL_UNSIGNED_INT, nullptr);
    vertexBuffers->Unbind();
}

// The same draw for a list that has an index buffer of its own, such as the pattern's quads.
// Without that buffer, or without vertex buffers, it reads the indices from client memory.
void IndexedMesh::DrawElements(unsigned int mode, int first, int count, const uint32_t* indices, IndexBuffer* buffer)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || indices == nullptr || count <= 0)
        return;
    if (!HasVertexBuffers() || buffer == nullptr) {
        gl->glDrawElements(mode, count, GL_UNSIGNED_INT, indices + first);
        return;
    }
    AttachShapeBuffers();
    buffer->Upload(indices + first, 0, count * kIndexBytes);
    vertexBuffers->Bind(3, false);
    // GL reads indices from the element buffer bound last, so the list's own buffer has to be
    // bound after the vertex buffers; in the other order the draw could read the shared index
    // buffer.
    IndexBuffer::Unbind();
    buffer->Bind();
    gl->glDrawElements(mode, count, GL_UNSIGNED_INT, nullptr);
    vertexBuffers->Unbind();
}

// Binds the textures of the fabric behind a cloth mesh. The source mesh may be a pattern or a
// print; when it is neither, or has no fabric, the texture state is left alone.
void IndexedMesh::BindFabricTextures(glShader* shader)
{
    auto* cloth = dynamic_cast<ClothShape*>(owner);
    Mesh2D* source = cloth != nullptr ? cloth->GetSourceMesh() : nullptr;
    auto* pattern = dynamic_cast<Pattern*>(source);
    auto* print = dynamic_cast<PrintTexture*>(source);
    FabricShape2D* piece = pattern != nullptr ? static_cast<FabricShape2D*>(pattern) : print;
    if (piece == nullptr)
        return;
    std::shared_ptr<Fabric> fabric = piece->GetFabric();
    if (!fabric)
        return;
    // The faces are tried in order and the first one whose material has textures is used. The
    // return at the end of the body keeps later faces from binding over it.
    for (unsigned int face = 0; face < 3; ++face) {
        Material* material = fabric->GetMaterial(face);
        if (material == nullptr || material->GetTextures().empty())
            continue;
        const float angle = piece->GetGrainAngleNormalized();
        vec2 translation = piece->GetGrainTranslation();
        if (pattern != nullptr) {
            // The grain's origin follows the piece's placement on the sheet.
            translation = LineDetail::Map2D(pattern->GetWorldMatrix(), translation);
            // The order matters, as the transforms do not commute: the world matrix goes first and
            // the grain transform is applied to its result. A print keeps its grain translation
            // untransformed.
            translation = LineDetail::Map2D(pattern->GetGrainTransform(), translation);
        }
        // The kinds share one angle and translation, so that their images stay in register on the
        // cloth.
        for (int kind : {0, 11, 4})
            material->BindTextureOfKind(kind, angle, translation, vec2(1.0f, 1.0f), shader);
        return;
    }
}

// Draws the mesh with its attributes by one of two routes. When the attributes share one index
// list (unified) it goes through DrawElements; otherwise it sends each corner in immediate mode,
// because a GL element draw accepts a single index per vertex.
void IndexedMesh::Draw(bool withMaterialTextures, glShader* shader)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || positionIndices.empty() || indexCount == 0)
        return;
    if (withMaterialTextures)
        BindFabricTextures(shader);
    // The array pointers and enables set below are client state, which glPushAttrib does not
    // cover. Both routes have to reach a matching pop.
    gl->glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    if (owner != nullptr) {
        owner->CopyVertexPositions(3, static_cast<int>(owner->GetVertexCount()), 0, 4, GetPositionData());
        owner->CopyNormals(3, static_cast<int>(owner->GetNormalCount()), 0, 4, GetNormalData());
    }
    // The smaller number wins, so the draw stays within the stored list: an indexCount of 12 with
    // 9 indices stored draws 9.
    const int count = static_cast<int>(std::min<size_t>(indexCount, positionIndices.size()));
    if (unified) {
        for (size_t k = 0; k < texCoordSources.size() && owner != nullptr; ++k) {
            const float* coordinates = owner->GetTexCoordData(static_cast<int>(k));
            if (coordinates == nullptr)
                continue;
            if (HasVertexBuffers()) {
                AttachShapeBuffers();
                const int slot = VertexBuffers::kFirstTexCoordSlot + static_cast<int>(k);
                if (VertexBuffer* buffer = vertexBuffers->GetVertexBuffer(slot)) {
                    vertexBuffers->SetTexCoordBuffer(static_cast<int>(k), buffer);
                    // A texture coordinate is two floats, hence 8 bytes for each.
                    buffer->Upload(coordinates, 0, static_cast<int>(owner->GetTexCoordCount(static_cast<int>(k)) * 8));
                }
            } else {
                // The pointer and the enable apply to the client unit selected here, so this call
                // has to come before them for each set.
                gl->glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(k));
                gl->glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
                gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        if (DrawsAsOneBlock(primitiveType)) {
            // A piece converted to quads shows them, except while its
            // fabric's textures are bound.
            if (withMaterialTextures || !DrawPatternQuads())
                DrawElements(primitiveType, 0, count, positionIndices.data());
        } else {
            int offset = 0;
            for (uint32_t length : polygonLengths) {
                // The sum is taken in 64 bits so that a huge length cannot wrap around. Drawing
                // stops at the first polygon that does not fit: with 10 indices and lengths 4, 4,
                // 4 the third would end at 12 and is left out.
                if (offset + static_cast<int64_t>(length) > count)
                    break;
                // Every polygon sends its own indices.
                InvalidateIndexBuffer(this);
                DrawElements(primitiveType, offset, static_cast<int>(length), positionIndices.data());
                offset += static_cast<int>(length);
            }
        }
        gl->glPopClientAttrib();
        return;
    }

    // Attributes with their own indices: immediate mode, corner by corner.
    const float* positions = GetPositionData();
    const float* normals = GetNormalData();
    const float* colors = GetColorData();
    const uint32_t vertexCount = owner != nullptr ? owner->GetVertexCount() : 0;
    // Sends one corner. The vertex goes last because glVertex takes the normal, colour and texture
    // coordinates current at that moment. An attribute without an index for this corner keeps its
    // previous value. A position index at or past the vertex count sends no vertex, and without an
    // owner that count is 0.
    auto corner = [&](int c) {
        const uint32_t index = positionIndices[size_t(c)];
        if (normals != nullptr && size_t(c) < GetNormalIndices().size())
            gl->glNormal3fv(normals + size_t(GetNormalIndices()[size_t(c)]) * 3);
        if (colors != nullptr && size_t(c) < GetColorIndices().size())
            gl->glColor4fv(colors + size_t(GetColorIndices()[size_t(c)]) * 4);
        for (size_t k = 0; k < texCoordSources.size(); ++k) {
            const float* coordinates = GetTexCoordData(k);
            const std::vector<uint32_t>& indices = GetTexCoordIndices(k);
            if (coordinates != nullptr && size_t(c) < indices.size())
                gl->glMultiTexCoord2fv(GL_TEXTURE0 + static_cast<GLenum>(k),
                                       coordinates + size_t(indices[size_t(c)]) * 2);
        }
        if (index < vertexCount)
            gl->glVertex3fv(positions + size_t(index) * 3);
    };
    // Missing positions skip the drawing but not the pop below, which keeps the client stack
    // balanced.
    if (positions != nullptr) {
        if (DrawsAsOneBlock(primitiveType)) {
            gl->glBegin(primitiveType);
            for (int c = 0; c < count; ++c)
                corner(c);
            gl->glEnd();
        } else {
            int offset = 0;
            for (uint32_t length : polygonLengths) {
                if (offset + static_cast<int64_t>(length) > count)
                    break;
                gl->glBegin(primitiveType);
                for (uint32_t c = 0; c < length; ++c)
                    corner(offset + static_cast<int>(c));
                gl->glEnd();
                offset += static_cast<int>(length);
            }
        }
    }
    gl->glPopClientAttrib();
}

// Draws the shape alone, without normals, colours or textures. Unlike Draw it does not hand the
// owner's streams over, so for a unified mesh the caller must have done so. noQuads forces the
// mesh's own index list even when the pattern has quads.
void IndexedMesh::DrawGeometryOnly(bool noQuads)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const float* positions = GetPositionData();
    if (gl == nullptr || positions == nullptr || positionIndices.empty() || indexCount == 0)
        return;
    const int count = static_cast<int>(std::min<size_t>(indexCount, positionIndices.size()));
    if (unified) {
        if (DrawsAsOneBlock(primitiveType)) {
            if (noQuads || !DrawPatternQuads())
                DrawElements(primitiveType, 0, count, positionIndices.data());
            return;
        }
        int offset = 0;
        for (uint32_t length : polygonLengths) {
            if (offset + static_cast<int64_t>(length) > count)
                break;
            InvalidateIndexBuffer(this);
            DrawElements(primitiveType, offset, static_cast<int>(length), positionIndices.data());
            offset += static_cast<int>(length);
        }
        return;
    }
    const uint32_t vertexCount = owner != nullptr ? owner->GetVertexCount() : 0;
    auto corner = [&](int c) {
        const uint32_t index = positionIndices[size_t(c)];
        // The same limit as in Draw: an index past the owner's vertices is not read.
        if (index < vertexCount)
            gl->glVertex3fv(positions + size_t(index) * 3);
    };
    if (DrawsAsOneBlock(primitiveType)) {
        gl->glBegin(primitiveType);
        for (int c = 0; c < count; ++c)
            corner(c);
        gl->glEnd();
        return;
    }
    int offset = 0;
    for (uint32_t length : polygonLengths) {
        if (offset + static_cast<int64_t>(length) > count)
            break;
        gl->glBegin(primitiveType);
        for (uint32_t c = 0; c < length; ++c)
            corner(offset + static_cast<int>(c));
        gl->glEnd();
        offset += static_cast<int>(length);
    }
}

void IndexedMesh::ApplyCulling() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // A mesh without an owner counts as mode 0 and shows both sides. Mode 1 hides back faces, and
    // other non-zero values hide front faces.
    const int mode = owner != nullptr ? owner->GetCullMode() : 0;
    if (mode == 0) {
        gl->glDisable(GL_CULL_FACE);
        return;
    }
    gl->glEnable(GL_CULL_FACE);
    gl->glCullFace(mode == 1 ? GL_BACK : GL_FRONT);
}

} // namespace Quilvane
