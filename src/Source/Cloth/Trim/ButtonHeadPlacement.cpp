// The button's mesh and placement: the style's model laid on the cloth.

#include <cmath>
#include <limits>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/ButtonHead";

mat4 Mat4FromRotation(const mat3& r)
{
    mat4 m = Mat4Identity();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            m[column * 4 + row] = r[column * 3 + row];
    }
    return m;
}

mat4 Mat4Scaling(const vec3& s)
{
    mat4 m = Mat4Identity();
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
    return m;
}

// The point of a triangle of a mesh at barycentric weights; (0, 0, 0) for a
// triangle outside the mesh.
vec3 PointOnMesh(const vec3* positions, uint32_t vertexCount, const uint32_t* indices, uint32_t triangleCount,
                 int triangle, const vec3& weights)
{
    if (positions == nullptr || indices == nullptr || triangle < 0 || static_cast<uint32_t>(triangle) >= triangleCount)
        return vec3(0.0f, 0.0f, 0.0f);
    const uint32_t* corners = indices + 3 * static_cast<size_t>(triangle);
    if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount)
        return vec3(0.0f, 0.0f, 0.0f);
    return positions[corners[0]] * weights.x + positions[corners[1]] * weights.y + positions[corners[2]] * weights.z;
}

} // namespace

const vec3* ButtonHead::StyleModelPositions(uint32_t& count) const
{
    const ButtonHeadStyle* style = GetHeadStyle();
    count = style != nullptr && style->HasPositions() ? style->GetOwnVertexCount() : 0u;
    return count > 0 ? style->GetPositions() : nullptr;
}

vec3 ButtonHead::ModelPointPosition(int index) const
{
    const ParametricPoint& point = modelPoints[index];
    return PointOnMesh(GetPositions(), GetOwnVertexCount(), GetOwnTriangleIndices(), GetOwnTriangleCount(),
                       point.GetTriangleIndex(), point.GetBarycentric());
}

bool ButtonHead::IsModelPointValid(int index) const
{
    const ParametricPoint& point = modelPoints[index];
    return point.GetTriangleIndex() >= 0 && static_cast<uint32_t>(point.GetTriangleIndex()) < GetOwnTriangleCount();
}

void ButtonHead::CopyStyleMesh(const ButtonHeadStyle* source)
{
    if (source == nullptr)
        source = GetHeadStyle();
    if (source == nullptr)
        return;
    const uint32_t count = source->HasPositions() ? source->GetOwnVertexCount() : 0u;
    std::vector<vec3> points(source->GetPositions(), source->GetPositions() + count);
    SetPositions(std::move(points));
    const uint32_t triangles = source->GetOwnTriangleIndices() != nullptr ? source->GetOwnTriangleCount() : 0u;
    std::vector<uint32_t> indices(source->GetOwnTriangleIndices(), source->GetOwnTriangleIndices() + 3 * triangles);
    SetTriangles(indices);
    // The rest shape: three 2D vertices of its own per triangle.
    uiTriangleCount = triangles;
    uiVertexCount2D = 3 * triangles;
    baRest.assign(3 * static_cast<size_t>(triangles), vec2(0.0f, 0.0f));
    baTri.resize(3 * static_cast<size_t>(triangles));
    for (uint32_t i = 0; i < 3 * triangles; ++i)
        baTri[i] = i;
    baTex.clear();
}

// --- Orientation and placement. ---

mat3 ButtonHead::ComputeOrientation(bool atPoint, ParametricPoint& point)
{
    if (atPoint) {
        if (point.GetPattern() == nullptr)
            point = GetAnchorPoint();
        if (!point.IsValid())
            return Mat3Identity();
        vec3 direction(1.0f, 0.0f, 0.0f);
        vec3 normal(0.0f, 1.0f, 0.0f);
        ComputeFrameAtPoint(direction, normal, point);
        return RotationFromFrame(direction, normal);
    }
    vec3 y = ModelPointPosition(1) - ModelPointPosition(0);
    Vec3Normalize(y);
    const vec3 v = ModelPointPosition(2) - ModelPointPosition(0);
    vec3 x = v - y * Vec3Dot(v, y);
    Vec3Normalize(x);
    return RotationFromFrame(x, y);
}

void ButtonHead::ComputePlacement(mat4& out, bool atPoint, ParametricPoint& point)
{
    ButtonHeadStyle* style = GetHeadStyle();
    if (style == nullptr) {
        out = GetTransformMatrix();
        return;
    }
    const vec3 c = style->GetAnchorPosition(0);
    const mat3 rotation3 = ComputeOrientation(atPoint, point);
    const mat4 rotation = Mat4FromRotation(rotation3);
    const mat4 scale = Mat4Scaling(GetStyleScale());
    mat4 m = Mat4Identity();
    if (!atPoint) {
        m = Mat4Multiply(Mat4Multiply(Mat4Translation(ModelPointPosition(0) - c), rotation), scale);
    } else if (point.IsValid() && point.GetPattern() != nullptr) {
        vec3 axis(rotation3[3], rotation3[4], rotation3[5]);
        Vec3Normalize(axis);
        float lift = heightOffset;
        if (auto* pattern = dynamic_cast<Pattern*>(point.GetPattern()))
            lift += 0.5f * pattern->GetCollisionThickness();
        m = Mat4Multiply(Mat4Multiply(Mat4Translation(point.GetPosition3D() + axis * lift), rotation), scale);
    }
    ApplyTransform(m, atPoint);
    out = GetTransformMatrix();
}

mat3 ButtonHead::GetUnscaledRotation() const
{
    const mat4& m = GetTransformMatrix();
    const vec3 s = GetStyleScale();
    mat3 r = Mat3FromMat4(m);
    for (int row = 0; row < 3; ++row) {
        r[row] /= s.x;
        r[3 + row] /= s.y;
        r[6 + row] /= s.z;
    }
    return r;
}

float ButtonHead::SetAngle(int degrees)
{
    const float old = GetAngleF();
    const float stored = ButtonBase::SetAngle(degrees);
    if (GetHeadStyle() == nullptr || GetOwnVertexCount() == 0)
        return stored;
    kqAssert(IsModelPointValid(0) && IsModelPointValid(1), kSource, __LINE__);
    if (!IsModelPointValid(0) || !IsModelPointValid(1))
        return stored;
    vec3 axis = ModelPointPosition(1) - ModelPointPosition(0);
    Vec3Normalize(axis);
    const float r = Vec3Length(GetHeadStyle()->GetAnchorPosition(0));
    const vec3 pivot = ModelPointPosition(0) - axis * r;
    // The turn is by the angle as given, so 390 after 30 turns a full round.
    const float turn = static_cast<float>(degrees - static_cast<int>(old)) * 3.1415927f / 180.0f;
    mat4 rotation = Mat4Identity();
    Mat4SetRotationAxisAngle(rotation, turn, axis);
    const mat4 about = Mat4Multiply(Mat4Multiply(Mat4Translation(pivot), rotation), Mat4Translation(-pivot));
    ApplyTransform(Mat4Multiply(about, GetTransformMatrix()), true);
    return stored;
}

// --- The mesh. ---

void ButtonHead::ApplyStyleMesh(ParametricPoint& point)
{
    ButtonHeadStyle* style = GetHeadStyle();
    if (style == nullptr)
        return;
    if (!IsAnchoredOnLine() || IsPairedHoleUnplaced())
        return;
    CopyStyleMesh();
    if (point.GetPattern() == nullptr)
        point = GetAnchorPoint();
    if (point.IsValid()) {
        mat4 placement;
        ComputePlacement(placement, true, point);
    }
    RebuildFaceData();
}

void ButtonHead::ApplyStyleMesh(const ParametricPoint* point)
{
    ParametricPoint value = point != nullptr ? *point : ParametricPoint();
    ApplyStyleMesh(value);
}

void ButtonHead::ApplyTransform(const mat4& m, bool updateVertices)
{
    ButtonBase::SetTransformMatrix(m);
    if (updateVertices) {
        uint32_t modelCount = 0;
        const vec3* model = StyleModelPositions(modelCount);
        vec3* positions = GetPositions();
        const uint32_t count = std::min(modelCount, GetOwnVertexCount());
        for (uint32_t i = 0; i < count; ++i)
            positions[i] = Mat4TransformPoint(m, model[i]);
    }
    if (glued)
        SetGlued(true);
}

void ButtonHead::ResetTransform()
{
    ApplyTransform(GetTransformMatrix(), true);
}

void ButtonHead::RebuildFaceData()
{
    const uint32_t triangles = GetOwnTriangleCount();
    const uint32_t* indices = GetOwnTriangleIndices();
    const vec3* positions = GetPositions();
    kqAssert(baTri.size() == 3 * static_cast<size_t>(triangles), kSource, __LINE__);
    if (baTri.size() != 3 * static_cast<size_t>(triangles) || baRest.size() < 3 * static_cast<size_t>(triangles))
        return;
    for (uint32_t j = 0; j < triangles; ++j) {
        const vec3 c0 = positions[indices[3 * j]];
        const vec3 c1 = positions[indices[3 * j + 1]];
        const vec3 c2 = positions[indices[3 * j + 2]];
        vec3 x = c1 - c0;
        const float length = Vec3Length(x);
        Vec3Normalize(x);
        vec3 normal = Vec3Cross(c1 - c0, c2 - c0);
        if (Vec3Length(normal) < 1e-5f)
            normal = vec3(0.0f, 1.0f, 0.0f);
        vec3 y = Vec3Cross(normal, x);
        if (Vec3Length(y) < 1e-5f)
            y = vec3(0.0f, 1.0f, 0.0f);
        Vec3Normalize(y);
        const vec3 d = c2 - c0;
        baRest[3 * j] = vec2(0.0f, 0.0f);
        baRest[3 * j + 1] = vec2(length, 0.0f);
        baRest[3 * j + 2] = vec2(Vec3Dot(d, x), Vec3Dot(d, y));
    }
}

void ButtonHead::ResetMesh2D()
{
    if (baTri.empty() || baRest.empty())
        return;
    // The model's own texture coordinates, one per rest vertex when it
    // has them.
    const ButtonHeadStyle* style = GetHeadStyle();
    if (style == nullptr || style->baTex.size() != baRest.size()) {
        ReplaceBuffer({});
        return;
    }
    std::vector<vec2> copy = style->baTex;
    ReplaceBuffer(std::move(copy));
}

// --- Picks. ---

int ButtonHead::Pick(const vec3& origin, const vec3& direction, Mesh3DHit& hit)
{
    return PickModelRay(origin, direction, hit);
}

int ButtonHead::PickModelRay(const vec3& origin, const vec3& direction, Mesh3DHit& hit) const
{
    const ButtonHeadStyle* style = GetHeadStyle();
    if (style == nullptr || style->GetOwnTriangleIndices() == nullptr || !style->HasPositions())
        return -1;
    const mat4& m = GetTransformMatrix();
    const vec3* positions = style->GetPositions();
    const uint32_t* indices = style->GetOwnTriangleIndices();
    const uint32_t count = style->GetOwnVertexCount();
    int best = -1;
    float nearest = std::numeric_limits<float>::max();
    for (uint32_t k = 0; k < style->GetOwnTriangleCount(); ++k) {
        const uint32_t* corners = indices + 3 * static_cast<size_t>(k);
        if (corners[0] >= count || corners[1] >= count || corners[2] >= count)
            continue;
        float u = 0.0f;
        float v = 0.0f;
        float t = 0.0f;
        if (!RayTriangleIntersectPoints(Mat4TransformPoint(m, positions[corners[0]]),
                                        Mat4TransformPoint(m, positions[corners[1]]),
                                        Mat4TransformPoint(m, positions[corners[2]]), origin, direction, u, v, t))
            continue;
        if (t < nearest) {
            nearest = t;
            best = static_cast<int>(k);
            hit.u = u;
            hit.v = v;
            hit.t = t * Vec3Length(direction);
        }
    }
    return best;
}

void ButtonHead::GetModelVertexWorld(vec3& out, int index) const
{
    uint32_t count = 0;
    const vec3* model = StyleModelPositions(count);
    if (model == nullptr || index < 0 || static_cast<uint32_t>(index) >= count) {
        out = vec3(0.0f, 0.0f, 0.0f);
        return;
    }
    out = Mat4TransformPoint(GetTransformMatrix(), model[index]);
}

void ButtonHead::FindNearestVertex(const std::pair<int, int>& in, std::pair<int, int>& out) const
{
    out = {in.first, -1};
    vec3 p;
    GetModelVertexWorld(p, in.second);
    const vec3* positions = GetPositions();
    float best = std::numeric_limits<float>::max();
    for (uint32_t i = 0; i < GetOwnVertexCount(); ++i) {
        const float d = Vec3Length(positions[i] - p);
        if (d < best) {
            best = d;
            out.second = static_cast<int>(i);
        }
    }
}

} // namespace Quilvane
