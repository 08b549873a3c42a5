// The display, selection and picking operations of render meshes that need
// no OpenGL: picked points, per-corner vertex references, unified texture
// coordinates of atlas cells and the style-line silhouette of a garment.
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Avatar/AvatarDisplayState.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MatShapeDrawing.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

int MatMesh::NearestPickedCorner(float u, float v)
{
    const float w = 1.0f - u - v;
    if (u < w && v < w)
        return 0;
    if (u > w && u > v)
        return 1;
    return 2;
}

float MatMesh::TakePickedHit(int32_t triangle, const vec2& barycentric, const vec3& worldPoint, const uint32_t* indices,
                             uint32_t indexCount)
{
    ClearPicked();
    if (triangle < 0)
        return 0.0f;
    const float w = 1.0f - barycentric.x - barycentric.y;
    const uint64_t at = 3ull * static_cast<uint32_t>(triangle) +
                        static_cast<uint64_t>(NearestPickedCorner(barycentric.x, barycentric.y));
    // An index list shorter than the triangle (a mesh being rebuilt) names
    // no vertex.
    const int32_t vertex = indices != nullptr && at < indexCount ? static_cast<int32_t>(indices[at]) : -1;
    SetPicked(worldPoint, triangle, barycentric, vertex);
    return w;
}

void MatMesh::Deselect()
{
    Element::Deselect();
    pickedTriangle = -1;
    pickedVertex = -1;
}

uint32_t MatMesh::SwappedWindingCorner(uint32_t corner)
{
    switch (corner % 3) {
    case 1: return corner + 1;
    case 2: return corner - 1;
    default: return corner;
    }
}

std::vector<VertexReferenceWrite> MatMesh::PatternReferenceWrites(uint32_t count, const uint32_t* sourceIndices,
                                                                  int mode)
{
    std::vector<VertexReferenceWrite> writes;
    if (sourceIndices == nullptr)
        return writes;
    const bool swapped = mode != 0 && mode != 2;
    writes.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        writes.push_back({swapped ? SwappedWindingCorner(i) : i, sourceIndices[i]});
    return writes;
}

std::vector<VertexReferenceWrite> MatMesh::PrintOverlayReferenceWrites(uint32_t count, const uint32_t* sourceIndices,
                                                                       int mode)
{
    std::vector<VertexReferenceWrite> writes;
    if (sourceIndices == nullptr)
        return writes;
    if (mode == 0 || mode == 1 || mode == 3 || mode == 4) {
        for (uint32_t i = 0; i < count; ++i)
            writes.push_back({i, sourceIndices[i]});
    }
    // The second layer follows the first (mode 3) or lies over it (mode 5),
    // wound the other way.
    if (mode == 3 || mode == 5) {
        const uint32_t layer = mode == 3 ? count : 0;
        for (uint32_t i = 0; i < count; ++i)
            writes.push_back({SwappedWindingCorner(i + layer), sourceIndices[i]});
    }
    return writes;
}

std::vector<vec2> MatMesh::UnifiedUVsInCell(const vec2* texCoords, uint32_t count, const vec2& origin, float height,
                                            float width, float size)
{
    std::vector<vec2> out;
    if (texCoords == nullptr)
        return out;
    out.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
        const float u = texCoords[k].x - std::trunc(texCoords[k].x);
        const float v = texCoords[k].y - std::trunc(texCoords[k].y);
        out.emplace_back((u * width + origin.x) / size, (v * height + origin.y) / size);
    }
    return out;
}

void MatMesh::ComputeUnifiedUVsInCell(const vec2& origin, float height, float width, float size)
{
    if (material == nullptr || indexedMesh == nullptr || GetShape() == nullptr)
        return;
    uint32_t count = 0;
    const vec2* pairs = GetTexCoordSource(count);
    kqAssert(pairs != nullptr, "Source/Ingredient/MatMesh", __LINE__);
    if (pairs != nullptr)
        arrUnifiedUVs = UnifiedUVsInCell(pairs, count, origin, height, width, size);
}

std::vector<vec3> MatMesh::StyleLineSilhouette(const vec3* positions, uint32_t positionCount, const uint32_t* indices,
                                               uint32_t indexCount, const std::vector<uint32_t>& edgeVertices,
                                               const std::vector<std::vector<uint32_t>>& trianglesOfEdges,
                                               const mat4& model, const mat4& view)
{
    std::vector<vec3> lines;
    if (positions == nullptr || indices == nullptr)
        return lines;
    // The eye in world space: the view's translation taken back through its
    // rotation (the rotation's inverse is its transpose).
    const vec3 t(view[12], view[13], view[14]);
    const vec3 eye(-(view[0] * t.x + view[1] * t.y + view[2] * t.z), -(view[4] * t.x + view[5] * t.y + view[6] * t.z),
                   -(view[8] * t.x + view[9] * t.y + view[10] * t.z));

    const auto corner = [&](uint32_t triangle, int k, vec3& out) {
        const uint64_t at = 3ull * triangle + static_cast<uint64_t>(k);
        if (at >= indexCount || indices[at] >= positionCount)
            return false;
        out = Mat4TransformPoint(model, positions[indices[at]]);
        return true;
    };
    const auto viewNormalZ = [&](uint32_t triangle, float& z) {
        vec3 a, b, c;
        if (!corner(triangle, 0, a) || !corner(triangle, 1, b) || !corner(triangle, 2, c))
            return false;
        const vec3 normal = Vec3Normalized(Vec3Cross(b - a, c - a));
        z = Mat4TransformVector(view, normal).z;
        return true;
    };

    const size_t edgeCount = std::min(edgeVertices.size() / 2, trianglesOfEdges.size());
    for (size_t e = 0; e < edgeCount; ++e) {
        const std::vector<uint32_t>& triangles = trianglesOfEdges[e];
        if (triangles.size() != 2)
            continue;
        float z1 = 0.0f;
        float z2 = 0.0f;
        if (!viewNormalZ(triangles[0], z1) || !viewNormalZ(triangles[1], z2) || z1 * z2 > 0.0f)
            continue;
        const uint32_t i0 = edgeVertices[2 * e];
        const uint32_t i1 = edgeVertices[2 * e + 1];
        if (i0 >= positionCount || i1 >= positionCount)
            continue;
        // Pulled one unit towards the eye, so the line is not hidden by the
        // surface it outlines.
        for (const uint32_t i : {i0, i1}) {
            const vec3 p = Mat4TransformPoint(model, positions[i]);
            lines.push_back(p + Vec3Normalized(eye - p));
        }
    }
    return lines;
}

bool MatMesh::NeedsTransparentPass() const
{
    if (displayState == 1 || displayState == 4 || Library::GetInstance()->GetAvatarDisplayState().ShowJoint)
        return true;
    return material != nullptr && material->IsTransparent();
}

bool MatMesh::DrawsInPass(int pass) const
{
    if (!IsVisible())
        return false;
    if (material != nullptr && pass == 1 && !NeedsTransparentPass())
        return false;
    if (material == nullptr && pass == 1)
        return false;
    if (material != nullptr && pass == 3 && NeedsTransparentPass())
        return false;
    return material == nullptr || !material->IsFullyTransparent();
}

uint32_t MatMesh::GetBoundDisplayState() const
{
    return IsSelected() && GetPrintTexture() == nullptr ? 5u : displayState;
}

bool MatShape::IsVisible() const
{
    const Pattern* pattern = GetPattern();
    return pattern != nullptr ? pattern->GetDisplayFlag() : Element::IsVisible();
}

void MatShape::SetVisible(bool visible)
{
    Element::SetVisible(visible);
    if (Pattern* pattern = GetPattern())
        pattern->SetDisplayFlag(visible);
    for (MatMesh* mesh : meshes)
        if (mesh != nullptr)
            mesh->SetVisible(visible);
}

MatShapeDrawState MatShape::GetDrawState(int pass, bool withShader) const
{
    MatShapeDrawState state;
    if (!IsVisible() || enRenderMode == 0 || shape == nullptr || (pass == 4 && !drawInPass4))
        return state;
    MatMesh* first = meshes.empty() ? nullptr : meshes.front();
    PrintOverlayMatMesh* overlay = first != nullptr ? first->AsPrintOverlay() : nullptr;
    if (overlay != nullptr) {
        const ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
        if ((overlay->IsButtonHole() && !display.ShowButton) || pass == 4 || display.GetClothRenderMode() == 2)
            return state;
    }
    state.draw = true;
    state.renderMode = enRenderMode;
    state.cullMode = shape->GetCullMode();
    if (overlay != nullptr) {
        // Prints lie on the cloth: pulled towards the eye beyond it.
        if (withShader) {
            state.setPositionOffset = true;
            state.positionOffset = polygonOffset + 1.0f;
        } else {
            state.polygonOffsetFill = true;
            state.offsetFactor = -2.5f;
            state.offsetUnits = -10.0f - polygonOffset;
        }
    } else if (polygonOffset == 0.0f) {
        // Lines and points show the front faces only.
        if (enRenderMode != 6914) {
            state.cullMode = 1;
            state.frontOnly = true;
        }
    } else if (withShader) {
        state.setPositionOffset = true;
        state.positionOffset = polygonOffset;
    } else {
        state.polygonOffsetFill = true;
        state.offsetFactor = -2.5f;
        state.offsetUnits = -polygonOffset;
    }
    return state;
}

bool MatMesh::HasController() const
{
    const Shape* shape = GetShape();
    return indexedMesh != nullptr && shape != nullptr && shape->GetController() != nullptr;
}

bool MatMesh::CanTransformDirectly() const
{
    return GetMeshType() == MAT_MESH_TRIM || !HasController();
}

void MatMesh::Translate(const vec3& delta, bool flag)
{
    Transformer3D* node = GetTransformer3D();
    if (node != nullptr && CanTransformDirectly())
        node->MoveBy(delta, flag);
}

void MatMesh::Rotate(const vec3& axis, float angle, const vec3& pivot, bool flag)
{
    Transformer3D* node = GetTransformer3D();
    if (node != nullptr && CanTransformDirectly())
        node->RotateBy(axis, angle, pivot, flag);
}

void MatMesh::Transform(const mat4& m)
{
    Transformer3D* node = GetTransformer3D();
    if (node != nullptr && CanTransformDirectly())
        node->TransformBy(m);
}

bool MatMesh::IsGlued() const
{
    if (HasController())
        return false;
    Transformer3D* node = GetTransformer3D();
    Transformer3D* glued = node != nullptr ? node->GetZipperSliderNode() : nullptr;
    return glued != nullptr && glued->IsGlued();
}

Element* MatMesh::GlueToPattern(Element* pattern, unsigned int triangle, const vec3& weights, GlueData* previous)
{
    if (HasController())
        return nullptr;
    Transformer3D* node = GetTransformer3D();
    Transformer3D* glued = node != nullptr ? node->GetZipperSliderNode() : nullptr;
    if (glued == nullptr)
        return nullptr;
    glued->GlueToPattern(pattern, triangle, weights, previous);
    return glued;
}

void MatMesh::SelectByClick(bool toggle)
{
    if (toggle && IsSelected())
        Deselect();
    else
        Select();
}

bool PatternMatMesh::IsSelected() const
{
    const Pattern* pattern = GetPattern();
    return pattern != nullptr && pattern->IsSelected();
}

void PatternMatMesh::Select()
{
    Pattern* pattern = GetPattern();
    if (pattern != nullptr && !pattern->IsSelected())
        pattern->Select();
}

bool PatternMatMesh::SelectUnlessLinkedSelected()
{
    Pattern* pattern = GetPattern();
    return pattern != nullptr && pattern->SelectUnlessLinkedSelected();
}

void PatternMatMesh::Deselect()
{
    Pattern* pattern = GetPattern();
    if (pattern != nullptr && pattern->IsSelected())
        pattern->Deselect();
    ClearPicked();
}

bool PatternMatMesh::CanTransformDirectly() const
{
    return dynamic_cast<ButtonHead*>(GetPattern()) != nullptr;
}

bool PrintOverlayMatMesh::IsSelected() const
{
    const PrintTexture* print = GetPrintTexture();
    return print != nullptr && print->IsSelected();
}

void PrintOverlayMatMesh::Select()
{
    PrintTexture* print = GetPrintTexture();
    if (print != nullptr && !print->IsSelected())
        print->Select();
}

bool PrintOverlayMatMesh::SelectUnlessLinkedSelected()
{
    PrintTexture* print = GetPrintTexture();
    return print != nullptr && print->SelectUnlessLinkedSelected();
}

void PrintOverlayMatMesh::Deselect()
{
    PrintTexture* print = GetPrintTexture();
    if (print != nullptr && print->IsSelected())
        print->Deselect();
    ClearPicked();
}

void MatShape::Draw(int pass, QOpenGLShaderProgram* program)
{
    if (MatShapeDrawing* drawing = GetMatShapeDrawing())
        drawing->Draw(*this, pass, program);
}

void MatShape::DrawOverlay(bool, Camera* camera, bool)
{
    if (MatShapeDrawing* drawing = GetMatShapeDrawing())
        drawing->DrawOutline(*this, camera);
}

void MatShape::DrawMeshGeometry(bool loadNames, bool passFlag, bool flag)
{
    if (MatShapeDrawing* drawing = GetMatShapeDrawing())
        drawing->DrawMeshGeometry(*this, loadNames, passFlag, flag);
}

void MatShape::DrawWithDefaultLight(const mat4& matrix)
{
    if (MatShapeDrawing* drawing = GetMatShapeDrawing())
        drawing->DrawWithDefaultLight(*this, matrix);
}

void MatShape::DrawFlatColour(const vec4& colour)
{
    if (MatShapeDrawing* drawing = GetMatShapeDrawing())
        drawing->DrawFlatColour(*this, colour);
}

void MatShape::SetUnifiedUVs(const std::vector<const vec2*>& arrays, const std::vector<uint32_t>& counts)
{
    if (arrays.size() != counts.size() || arrays.size() != meshes.size())
        return;
    for (size_t i = 0; i < meshes.size(); ++i)
        meshes[i]->SetUnifiedUVs(arrays[i], counts[i]);
}

} // namespace Quilvane
