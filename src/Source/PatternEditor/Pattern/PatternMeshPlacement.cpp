// Where a pattern's mesh vertices lie: the 3D positions under a 3D
// transform, the 2D mesh carried along when the pattern moves in the 2D
// window, the flat placement by the arrangement, pins bound to their nearest
// vertices and the boundary pushed out along its normals.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternMeshPlacement";

// The index of the 2D mesh vertex nearest to q; the lower index on ties,
// -1 without vertices.
int NearestVertex2D(const std::vector<vec2>& positions, const vec2& q)
{
    float best = std::numeric_limits<float>::max();
    int found = -1;
    for (size_t i = 0; i < positions.size(); ++i) {
        const float d = Vec2Distance(positions[i], q);
        if (d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// The closed chain of mesh vertices along a shape's outline lines, each
// vertex once (consecutive lines share their end point).
std::vector<uint32_t> OutlineVertexLoop(Shape2D& shape)
{
    std::vector<uint32_t> loop;
    for (Line* line : shape.GetLineList()) {
        if (!line)
            continue;
        for (uint32_t v : line->GetMeshPointIndices()) {
            if (loop.empty() || loop.back() != v)
                loop.push_back(v);
        }
    }
    while (loop.size() > 1 && loop.front() == loop.back())
        loop.pop_back();
    return loop;
}

} // namespace

// --- 3D transforms. ---

void Pattern::TransformMesh3D(const mat4& m)
{
    if (!bDraped) {
        // The offset lives in the arrangement frame: conjugate the move into it.
        const mat4 frame = GetArrangementFrame();
        m4OffsetMatrix = Mat4Multiply(Mat4Multiply(Mat4Multiply(Mat4InverseRigid(frame), m), frame), m4OffsetMatrix);
    }
    TransformMeshPositions3D(m);
}

void Pattern::TransformMeshPositions3D(const mat4& m)
{
    if (!positions)
        return;
    const uint32_t count = GetOwnVertexCount();
    for (uint32_t i = 0; i < count; ++i)
        positions[i] = Mat4TransformPoint(m, positions[i]);
}

void Pattern::TransformMeshVertex3D(uint32_t vertex, const mat4& m)
{
    if (positions && vertex < GetOwnVertexCount())
        positions[vertex] = Mat4TransformPoint(m, positions[vertex]);
}

void Pattern::TransformSelectedVertices3D(const mat4& m)
{
    if (!clothController || setSelectedVertex.empty())
        return;
    for (uint32_t vertex : setSelectedVertex)
        TransformMeshVertex3D(vertex, m);
}

// --- Moves in the 2D window. ---

bool Pattern::MayMoveIn2D() const
{
    Library* library = Library::GetInstance();
    kqAssert(library->GetPatternEditor() != nullptr, kSource, __LINE__);
    // Trims follow their garment line: they move in the 2D window only in the
    // editor's trim-editing mode.
    return !IsTrimKind() || library->GetPatternEditorMode() == EditModeEditUVGuide;
}

bool Pattern::PlaceAt2D(const vec2& offset)
{
    if (!MayMoveIn2D())
        return false;
    const mat3 previous = GetWorldMatrix();
    TranslateWithTwins(offset);
    CarryMesh2D(previous);
    return true;
}

bool Pattern::MoveOutlineBy2D(const vec2& offset)
{
    if (!MayMoveIn2D())
        return false;
    const mat3 previous = GetWorldMatrix();
    // The offset is a world one; the outline points are local.
    const mat3 inverseWorld = Mat3Inverse(GetWorldMatrix());
    const vec2 local = ShapeDetail::MapDirection(inverseWorld, offset);
    TransformPoints(ShapeDetail::Translation(local.x, local.y));
    RefreshLines();
    CarryMesh2D(previous);
    return true;
}

void Pattern::CarryMesh2D(const mat3& previous)
{
    const mat3 change = Mat3Multiply(GetWorldMatrix(), Mat3Inverse(previous));
    for (vec2& p : baRest)
        p = ShapeDetail::Map2D(change, p);
    for (PrintTexture* print : listPrintTexture) {
        if (!print)
            continue;
        for (vec2& p : print->baRest)
            p = ShapeDetail::Map2D(change, p);
    }
    // The grid and the boxes follow the moved positions.
    if (!baTri.empty())
        RebuildVoxels();
}

// --- Arrangement. ---

namespace {

// The document's volume of exactly that name.
const Pan* FindArrangementPan(const QString& name)
{
    Library* library = Library::GetInstance();
    if (!library || name.isEmpty())
        return nullptr;
    for (const Pan* pan : library->GetPans()) {
        if (pan && pan->GetName() == name)
            return pan;
    }
    return nullptr;
}

// A new pattern stands upright this far clear of the avatar's box and of
// the floor (mm), so that the first simulation step finds no contact.
constexpr float kStandingClearance = 100.0f;

// The offset that stands a pattern up where a user looks for it: in the
// vertical plane in front of the avatar, its 2D x and y along the world's x
// and y (so that the front camera shows it as the 2D window does), its 2D
// position kept relative to the avatar's middle, and its outline within the
// avatar's height where it fits, never below the floor. Without an avatar
// the pattern stands at its 2D position in the plane z = 0, above the
// floor.
mat4 StandingPlacement(const BoundingRectangle& outline)
{
    const vec2 centre = outline.GetCenter();
    const float halfHeight = std::max(0.0f, outline.GetHeight() * 0.5f);
    vec3 minimum(0.0f, 0.0f, 0.0f);
    vec3 maximum(0.0f, 0.0f, 0.0f);
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    const bool body = avatars != nullptr && avatars->GetBoundingBox(minimum, maximum) && maximum.y >= minimum.y;
    vec3 at(centre.x, centre.y, 0.0f);
    float floor = 0.0f;
    float top = 0.0f;
    if (body) {
        at.x = (minimum.x + maximum.x) * 0.5f + centre.x;
        at.y = (minimum.y + maximum.y) * 0.5f + centre.y;
        at.z = maximum.z + kStandingClearance;
        floor = std::max(0.0f, minimum.y);
        top = maximum.y;
    }
    const float lowest = floor + kStandingClearance + halfHeight;
    at.y = std::max(at.y, lowest);
    if (body)
        at.y = std::min(at.y, std::max(lowest, top - halfHeight));
    return Mat4Translation(at);
}

} // namespace

void Pattern::ResetArrangement()
{
    RecomputeBounds(false);
    m4OffsetMatrix = StandingPlacement(GetOutlineBounds());
}

mat4 Pattern::GetArrangementFrame() const
{
    const Pan* found = FindArrangementPan(arrangement.GetPanName());
    if (!found)
        return Mat4Identity();
    Pan pan(*found);
    pan.SetRadiusX(pan.GetRadiusX() + arrangement.GetOffset());
    pan.SetRadiusZ(pan.GetRadiusZ() + arrangement.GetOffset());
    return pan.GetSurfaceFrame(pan.NormalizedToSurface(arrangement.GetArcLength(), arrangement.GetHeight()));
}

void Pattern::PlaceOnArrangement(const Arrangement& point, std::vector<vec3>& out, bool flat)
{
    if (IsCurvedPattern())
        return;
    RecomputeBounds(false);
    const vec2 centre = GetOutlineBounds().GetCenter();
    const size_t count = GetVertexCount();
    out.resize(count);
    auto rest = [&](size_t i) {
        const vec2 p = i < baRest.size() ? baRest[i] : vec2(0.0f, 0.0f);
        return vec2(p.x - centre.x, p.y - centre.y);
    };
    const Pan* found = FindArrangementPan(point.GetPanName());
    if (!found || flat) {
        for (size_t i = 0; i < count; ++i) {
            const vec2 p = rest(i);
            out[i] = Mat4TransformPoint(m4OffsetMatrix, vec3(p.x, p.y, 0.0f));
        }
        return;
    }
    // The pattern lies the offset away from the surface: on a copy of the
    // volume grown by it.
    Pan pan(*found);
    pan.SetRadiusX(pan.GetRadiusX() + point.GetOffset());
    pan.SetRadiusZ(pan.GetRadiusZ() + point.GetOffset());
    const vec2 a = pan.NormalizedToSurface(point.GetArcLength(), point.GetHeight());
    const mat4 frame = pan.GetSurfaceFrame(a);
    const bool curved = point.GetShapeType() == Arrangement::kTypeCurved;
    // Rotation by −angle: the outline turns clockwise for a positive angle.
    const float radians = -point.GetAngle() * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    auto rotate = [&](float u, float w) { return vec2(c * u - s * w, s * u + c * w); };

    float minimum = std::numeric_limits<float>::max();
    float maximum = -std::numeric_limits<float>::max();
    for (size_t i = 0; i < count; ++i) {
        const vec2 p = rest(i);
        const float u = point.IsLeftRightReversed() ? -p.x : p.x;
        const float x = rotate(u, p.y).x + a.x;
        minimum = std::min(minimum, x);
        maximum = std::max(maximum, x);
    }
    // The wrap starts from the end the spiral type names; a wrap past one
    // turn then lies inside the turn before it.
    const float reference = point.GetSpiralType() > 1 ? maximum : minimum;
    for (size_t i = 0; i < count; ++i) {
        const vec2 p = rest(i);
        const float u = point.IsLeftRightReversed() ? -p.x : p.x;
        const float w = point.IsUpDownReversed() ? -p.y : p.y;
        const vec2 hk = rotate(u, w);
        if (curved)
            out[i] = pan.GetSurfacePoint(vec2(a.x + hk.x, a.y + hk.y), reference);
        else
            out[i] = Mat4TransformPoint(frame, vec3(hk.x, hk.y, 0.0f));
    }
}

void Pattern::PlaceAtArrangement(bool flat)
{
    std::vector<vec3> placed;
    PlaceOnArrangement(arrangement, placed, flat);
    if (IsCurvedPattern() || placed.empty())
        return;
    SetPositions(std::move(placed));
    RefreshAnchoredButtons();
}

// --- Pins. ---

void Pattern::BindPinsToMesh(const mat3& transform)
{
    if (baRest.empty())
        return;
    auto bind = [&](Pin* pin, const vec2& position) {
        const int nearest = NearestVertex2D(baRest, ShapeDetail::Map2D(transform, position));
        if (nearest >= 0)
            pin->SetLocalPointIndex(static_cast<unsigned int>(nearest));
    };
    if (listPin) {
        for (Pin* pin : *listPin) {
            if (pin)
                bind(pin, pin->GetPositionInPatternCoordinate());
        }
    }
    for (Line* line : GetLineList()) {
        if (!line)
            continue;
        for (Pin* pin : line->GetPins()) {
            if (pin)
                bind(pin, line->EvaluateAt(pin->GetAlpha()));
        }
    }
}

// --- Boundary offset. ---

void Pattern::SetBoundaryOffset(float distance)
{
    const bool withTexture = baTex.size() == baRest.size();
    auto shift = [&](uint32_t vertex, const vec2& d) {
        if (vertex >= baRest.size())
            return;
        baRest[vertex] = baRest[vertex] + d;
        if (withTexture)
            baTex[vertex] = baTex[vertex] + d;
    };
    for (const auto& [vertex, d] : mapVertexOffset2D)
        shift(vertex, vec2(-d.x, -d.y));
    mapVertexOffset2D.clear();

    auto collect = [&](Shape2D& shape, bool hole) {
        const std::vector<uint32_t> loop = OutlineVertexLoop(shape);
        const size_t n = loop.size();
        if (n < 3)
            return;
        for (uint32_t v : loop) {
            if (v >= baRest.size())
                return;
        }
        // The outward side follows the loop's orientation.
        double twiceArea = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const vec2& a = baRest[loop[i]];
            const vec2& b = baRest[loop[(i + 1) % n]];
            twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        float side = twiceArea >= 0.0 ? 1.0f : -1.0f;
        if (hole)
            side = -side;
        auto edgeNormal = [&](size_t i) {
            const vec2 e = baRest[loop[(i + 1) % n]] - baRest[loop[i]];
            const float length = Vec2Length(e);
            if (length < 1e-12f)
                return vec2(0.0f, 0.0f);
            return vec2(side * e.y / length, -side * e.x / length);
        };
        for (size_t i = 0; i < n; ++i) {
            vec2 normal = edgeNormal((i + n - 1) % n) + edgeNormal(i);
            const float length = Vec2Length(normal);
            normal = length < 1e-12f ? vec2(0.0f, 0.0f) : vec2(normal.x / length, normal.y / length);
            mapVertexOffset2D[loop[i]] = vec2(normal.x * distance, normal.y * distance);
        }
    };
    collect(*this, false);
    for (Shape2D* inner : listInnerShape) {
        if (inner && inner->IsHole())
            collect(*inner, true);
    }
    for (const auto& [vertex, d] : mapVertexOffset2D)
        shift(vertex, d);
}

} // namespace Quilvane
