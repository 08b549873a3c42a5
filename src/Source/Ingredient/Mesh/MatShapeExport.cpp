// The positions, normals and texture coordinates of render shapes as a mesh
// file export writes them.

#include <algorithm>

#include <QtGlobal>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {
constexpr const char* kSource = "Source/Ingredient/MatShapeExport";
// Feature switch of the unified texture layout.
constexpr int kUnifiedLayoutSwitch = 120;

bool HasClothController()
{
    return Library::GetInstance()->GetClothController() != nullptr;
}

// 0 shows the render shapes, 1 to 3 the simulation meshes.
int ClothRenderMode()
{
    return Library::GetInstance()->GetClothDisplayState().GetClothRenderMode();
}

bool IsUnifiedLayoutOn()
{
    return Library::GetInstance()->IsPlugInEnabled(kUnifiedLayoutSwitch);
}

// Axis 1 reads y and axis 2 reads z; any other number, 0 included, reads x, so an out-of-range
// setting still yields a component of the point.
float AxisComponent(int axis, const vec3& p, bool negate)
{
    const float value = axis == 1 ? p.y : axis == 2 ? p.z : p.x;
    return negate ? -value : value;
}

// Scales a vector to length 1. One shorter than 1e-5 becomes +x, which avoids dividing by a length
// near zero; a print vertex with a zero normal is therefore still lifted, but along x.
vec3 UnitOr(const vec3& n)
{
    const float length = Vec3Length(n);
    return length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : n * (1.0f / length);
}

// Treats the matrix as column-major and affine: m[6] and m[7] are the translation, and the bottom
// row is ignored. With an identity matrix whose m[6] is 10, the point (1, 2) becomes (11, 2).
vec2 Apply(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// The caller owns the array and must release it with delete[]. Empty input gives null, so a null
// result can simply mean that there was nothing to export.
template <class T>
T* NewArray(const std::vector<T>& items)
{
    if (items.empty())
        return nullptr;
    auto* array = new T[items.size()];
    std::copy(items.begin(), items.end(), array);
    return array;
}

// The shape of the pattern's render mesh; a pattern shown in render mode 0
// always has one.
const Shape* RenderMeshShape(const Pattern* pattern)
{
    const MatShape* render = pattern->GetRenderMesh();
    const Shape* shape = render != nullptr ? render->GetShape() : nullptr;
    kqAssert(shape != nullptr, kSource, __LINE__);
    return shape;
}

// The positions (or normals) a pattern exports and their count: the render
// mesh's in render mode 0, the simulation mesh's otherwise.
struct PatternVertices {
    // Borrowed from the mesh or from the caller's normal arrays; it must not be freed here.
    const vec3* data = nullptr;
    uint32_t count = 0;
    // Set in render mode 0, where the vertex filter is skipped: the filter is only ever asked
    // about simulation mesh indices, which don't number the render mesh's vertices.
    bool everyVertex = false;
};

// Reads the display's current render mode, so the same pattern can give a different vertex count
// after the mode changes. The count stays 0 whenever the data is null, which lets callers loop
// over it without a null check.
PatternVertices PatternPositions(const Pattern* pattern)
{
    PatternVertices vertices;
    if (ClothRenderMode() == 0) {
        if (const Shape* shape = RenderMeshShape(pattern)) {
            vertices.data = reinterpret_cast<const vec3*>(shape->GetPositionData());
            vertices.count = vertices.data != nullptr ? shape->GetVertexCount() : 0u;
        }
        vertices.everyVertex = true;
    } else {
        const Mesh3D& mesh = *pattern;
        vertices.data = mesh.GetPositions();
        vertices.count = vertices.data != nullptr ? mesh.GetOwnVertexCount() : 0u;
    }
    return vertices;
}
} // namespace

// Each output axis picks its own source axis and sign. With axisX 0, axisY 2, axisZ 1 and only
// invertZ set, the point (1, 2, 3) becomes (1, 3, -2). Positions and normals must go through the
// same mapping, or the normals would no longer fit the surface.
vec3 MeshExportOptions::MapAxes(const vec3& p) const
{
    return vec3(AxisComponent(axisX, p, invertX), AxisComponent(axisY, p, invertY), AxisComponent(axisZ, p, invertZ));
}

// Does nothing unless both the feature switch and the unified option are on. Shapes are only
// dropped from the list, not deleted, and the rest keep their order.
void RemovePrintOverlayShapes(MeshExportOptions& options)
{
    if (!IsUnifiedLayoutOn() || !options.unifiedUV)
        return;
    auto& shapes = options.matShapes;
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                [](MatShape* shape) {
                                    // The first mesh alone decides whether a shape counts as a
                                    // print. Null entries and shapes without meshes stay in the
                                    // list.
                                    return shape != nullptr && shape->GetMatMeshCount() > 0 &&
                                           shape->GetMatMesh(0)->AsPrintOverlay() != nullptr;
                                }),
                 shapes.end());
}

// World positions of this shape's own vertices, mapped to the file's axes and scaled, in an array
// that the caller frees with delete[]. The count is set, not added to, and it is written even when
// the result is null for lack of position data.
vec3* MatShape::GetTransformedPositions(const MeshExportOptions& options, uint32_t& count) const
{
    count = GetVertexCount();
    const vec3* positions = shape != nullptr ? reinterpret_cast<const vec3*>(shape->GetPositionData()) : nullptr;
    if (positions == nullptr || count == 0)
        return nullptr;
    // A parent that is missing or is no Transformer3D gives a null node; the shape's local
    // positions then pass as world positions.
    const auto* node = dynamic_cast<const Transformer3D*>(GetParent());
    const mat4 matrix = node != nullptr ? node->GetWorldMatrix() : Mat4Identity();
    const vec3* normals = reinterpret_cast<const vec3*>(shape->GetNormalData());
    const uint32_t normalCount = normals != nullptr ? shape->GetNormalCount() : 0u;
    // Prints are lifted off the cloth so that the file keeps them visible
    // above it; over a thick region they clear its band as well.
    const PrintOverlayMatMesh* overlay = meshes.empty() ? nullptr : meshes.front()->AsPrintOverlay();
    // The lift is added in world units before the export scale, so it shrinks or grows with the
    // cloth: 0.33 at a scale of 0.1 leaves a gap of 0.033 in the file. As in the removal of print
    // shapes, the first mesh stands for the whole shape.
    const float lift = overlay == nullptr ? 0.0f : overlay->IsThickRegion() ? 0.63f : 0.33f;
    auto* out = new vec3[count];
    for (uint32_t i = 0; i < count; ++i) {
        vec3 p = Mat4TransformPoint(matrix, positions[i]);
        // The normal is turned by the same matrix as the position and then brought back to length
        // 1, so a scaled node doesn't change the height of the lift. Vertices past the end of the
        // normal stream stay where they are.
        if (overlay != nullptr && i < normalCount)
            p += UnitOr(Mat4TransformVector(matrix, normals[i])) * lift;
        out[i] = options.MapAxes(p) * options.scale;
    }
    return out;
}

// A shape without a pattern exports its own world positions, always with mapped axes and without
// the filter. For a pattern the mesh is chosen by the render mode, no node matrix is applied, and
// axes decides whether the mapping is done. The result is a delete[] array, null when no vertex is
// kept.
vec3* MatShape::GetExportPositions(uint32_t& count, const ExportVertexFilter& filter, const MeshExportOptions& options,
                                   bool axes, uint32_t& total) const
{
    if (!HasClothController())
        return nullptr;
    const Pattern* pattern = GetPattern();
    if (pattern == nullptr) {
        vec3* out = GetTransformedPositions(options, count);
        total = count;
        return out;
    }
    const PatternVertices vertices = PatternPositions(pattern);
    // This is the number of source vertices before filtering, not the length of the returned
    // array. With 40 vertices of which the filter drops 10, count is 40, the array holds 30
    // entries and total grows by 30.
    count = vertices.count;
    std::vector<vec3> out;
    out.reserve(vertices.count);
    for (uint32_t i = 0; i < vertices.count; ++i) {
        // The filter returns true for a vertex to keep; an empty filter keeps them all.
        // GetExportNormals has to skip by the same test, so that entry n of both arrays belongs to
        // the same vertex.
        if (!vertices.everyVertex && filter && !filter(pattern->GetSelfIndex(), i))
            continue;
        const vec3& p = vertices.data[i];
        out.push_back((axes ? options.MapAxes(p) : p) * options.scale);
    }
    total += static_cast<uint32_t>(out.size());
    return NewArray(out);
}

// Here the mode argument picks the mesh, 1 for the render mesh and anything else for the
// simulation mesh, whatever the display shows. Positions are scaled but keep their axes. The
// return value is the full size of out, including what it held before the call.
uint32_t MatShape::CollectPatternPositions(std::vector<vec3>& out, int mode, float scale) const
{
    const Pattern* pattern = GetPattern();
    if (meshes.empty() || shape == nullptr || !HasClothController() || pattern == nullptr)
        return static_cast<uint32_t>(out.size());
    const vec3* data = nullptr;
    uint32_t n = 0;
    if (mode == 1) {
        if (const Shape* render = RenderMeshShape(pattern)) {
            data = reinterpret_cast<const vec3*>(render->GetPositionData());
            n = data != nullptr ? render->GetVertexCount() : 0u;
        }
    } else {
        const Mesh3D& mesh = *pattern;
        data = mesh.GetPositions();
        n = data != nullptr ? mesh.GetOwnVertexCount() : 0u;
    }
    for (uint32_t i = 0; i < n; ++i)
        out.push_back(data[i] * scale);
    return static_cast<uint32_t>(out.size());
}

// Normals take the axis mapping but not the export scale, which would spoil their length. The
// caller frees the array with delete[].
vec3* MatShape::GetNormals(const MeshExportOptions& options, uint32_t& count) const
{
    count = shape != nullptr ? shape->GetNormalCount() : 0u;
    const vec3* normals = shape != nullptr ? reinterpret_cast<const vec3*>(shape->GetNormalData()) : nullptr;
    if (normals == nullptr || count == 0)
        return nullptr;
    auto* out = new vec3[count];
    for (uint32_t i = 0; i < count; ++i)
        out[i] = options.MapAxes(normals[i]);
    return out;
}

// The counterpart of GetExportPositions: it picks the mesh by the same render mode and filters by
// the same rule, so the two arrays pair up entry by entry. A change to the choice or the skipping
// in one has to be made in the other.
vec3* MatShape::GetExportNormals(uint32_t& count, const std::vector<const vec3*>& normalArrays,
                                 const ExportVertexFilter& filter, const MeshExportOptions& options,
                                 uint32_t& total) const
{
    if (!HasClothController())
        return nullptr;
    const Pattern* pattern = GetPattern();
    if (pattern == nullptr) {
        vec3* out = GetNormals(options, count);
        total = count;
        return out;
    }
    PatternVertices vertices;
    if (ClothRenderMode() == 0) {
        if (const Shape* render = RenderMeshShape(pattern)) {
            vertices.data = reinterpret_cast<const vec3*>(render->GetNormalData());
            // Counted by the render shape's vertices; a shorter normal
            // stream gives only what it holds.
            vertices.count =
                vertices.data != nullptr ? std::min(render->GetVertexCount(), render->GetNormalCount()) : 0u;
        }
        vertices.everyVertex = true;
    } else {
        const unsigned int index = pattern->GetSelfIndex();
        const Mesh3D& mesh = *pattern;
        // The simulation normals come from the caller, one array per pattern, looked up by the
        // pattern's own index. Each array must hold at least as many normals as the mesh has own
        // vertices. An index past the list, or a null entry, exports no normals for this pattern.
        vertices.data = index < normalArrays.size() ? normalArrays[index] : nullptr;
        vertices.count = vertices.data != nullptr ? mesh.GetOwnVertexCount() : 0u;
    }
    count = vertices.count;
    std::vector<vec3> out;
    out.reserve(vertices.count);
    for (uint32_t i = 0; i < vertices.count; ++i) {
        if (!vertices.everyVertex && filter && !filter(pattern->GetSelfIndex(), i))
            continue;
        out.push_back(options.MapAxes(vertices.data[i]));
    }
    total += static_cast<uint32_t>(out.size());
    return NewArray(out);
}

// Mode 1 copies the normals of the pattern's render mesh; other modes copy this shape's normals,
// up to the simulation mesh's vertex count. They are appended as stored, with neither axis mapping
// nor filter, and the return value is the full size of out.
uint32_t MatShape::CollectPatternNormals(std::vector<vec3>& out, int mode) const
{
    const Pattern* pattern = GetPattern();
    if (meshes.empty() || shape == nullptr || !HasClothController() || pattern == nullptr)
        return static_cast<uint32_t>(out.size());
    const Shape* from = shape;
    uint32_t n = 0;
    if (mode == 1) {
        from = RenderMeshShape(pattern);
        n = from != nullptr ? from->GetVertexCount() : 0u;
    } else {
        const Mesh3D& mesh = *pattern;
        n = mesh.GetOwnVertexCount();
    }
    const vec3* normals = from != nullptr ? reinterpret_cast<const vec3*>(from->GetNormalData()) : nullptr;
    if (normals == nullptr)
        return static_cast<uint32_t>(out.size());
    // Never past the stream: the simulation mesh may hold more vertices
    // than the render shape has normals.
    n = std::min(n, from->GetNormalCount());
    out.insert(out.end(), normals, normals + n);
    return static_cast<uint32_t>(out.size());
}

// Returns only the number of indices added, unlike the position and normal collectors, which
// return the whole size. The indices count from the pattern's own first vertex; a caller that
// joins several patterns in one list must add each one's vertex offset itself.
uint32_t MatShape::CollectPatternTriangleIndices(std::vector<uint32_t>& out) const
{
    const Pattern* pattern = GetPattern();
    if (meshes.empty() || shape == nullptr || !HasClothController() || pattern == nullptr)
        return 0;
    const size_t before = out.size();
    // A pattern marked as a quad mesh but without quad data falls through to its triangles.
    const uint32_t* quads = pattern->IsQuadMesh() ? pattern->GetQuadMesh() : nullptr;
    if (quads != nullptr) {
        for (uint32_t q = 0; q < pattern->GetQuadCount(); ++q) {
            const uint32_t* c = quads + 4 * q;
            // Splits the quad along the diagonal from corner 1 to corner 3. Corners 10, 11, 12, 13
            // give the triangles 10, 11, 13 and 13, 11, 12, which both keep the quad's winding.
            out.insert(out.end(), {c[0], c[1], c[3], c[3], c[1], c[2]});
        }
    } else {
        const Mesh3D& mesh = *pattern;
        if (const uint32_t* triangles = mesh.GetTriangleIndices())
            out.insert(out.end(), triangles, triangles + 3 * static_cast<size_t>(mesh.GetTriangleCount()));
    }
    return static_cast<uint32_t>(out.size() - before);
}

// Chooses the source of a pattern's texture coordinates. The order of the tests matters: button
// heads and curved patterns carry coordinates of their own and must be caught before the general
// cases. The chosen method adds to count rather than setting it, so the caller has to start it at
// a known value.
vec2* MatShape::GetPatternExportTexCoords(const MeshExportOptions& options, uint32_t& count,
                                          unsigned int parameter) const
{
    // The layout form finds the layout rectangle itself (over the options'
    // patterns when none was given).
    if (Library::GetInstance()->GetPatternEditor() == nullptr || !HasClothController())
        return nullptr;
    const bool renderShape = ClothRenderMode() == 0;
    const Pattern* pattern = GetPattern();
    kqAssert(pattern != nullptr, kSource, __LINE__);
    if (pattern == nullptr)
        return nullptr;
    if (pattern->IsButtonHead())
        return options.unifiedUV ? GetButtonHeadUnifiedTexCoords(count) : GetButtonHeadTexCoords(count);
    // Curved patterns are made from an OBJ file and keep its coordinates.
    if (pattern->IsCurvedPattern())
        return GetCurvedPatternTexCoords(count);
    if (options.unifiedUV)
        return GetPatternUnifiedTexCoords(count, renderShape, options);
    // Only this last form uses the parameter, which selects the face texture matrix, and only for
    // the render shape.
    return GetPatternTexCoords(count, renderShape, parameter);
}

// For shapes exported by their own meshes, not through a pattern. GetUnifiedTexCoords tests the
// switch again and also the shape's own flag, so it may still hand back the plain coordinates.
vec2* MatShape::GetExportTexCoords(const MeshExportOptions& options, uint32_t& count) const
{
    if (IsUnifiedLayoutOn() && options.unifiedUV)
        return GetUnifiedTexCoords(count);
    return GetTexCoords(count);
}

// Fixes the number of pairs first, one for each vertex of the render shape or of the simulation
// mesh, and then picks how they are placed: by the pattern's UV transform when the feature switch
// is on, else by its place in the layout rectangle.
vec2* MatShape::GetPatternUnifiedTexCoords(uint32_t& count, bool renderShape, const MeshExportOptions& options) const
{
    kqAssert(GetPattern() != nullptr, kSource, __LINE__);
    if (GetPattern() == nullptr)
        return nullptr;
    uint32_t n = 0;
    if (renderShape) {
        if (shape == nullptr || shape->GetPositionData() == nullptr)
            return nullptr;
        n = shape->GetVertexCount();
    } else {
        const Mesh3D& mesh = *GetPattern();
        n = mesh.GetOwnVertexCount();
    }
    if (n == 0)
        return nullptr;
    if (IsUnifiedLayoutOn())
        return GetPatternTexCoordsByUVTransform(n, count);
    return GetPatternTexCoordsByLayout(n, count, options);
}

// Each vertex is looked up in the render-to-pattern map, which gives its point in the flat 2D
// mesh; that point is then placed by the UV transform and divided by 1000. Under an identity
// transform the 2D point (500, 250) gets the coordinates (0.5, 0.25).
vec2* MatShape::GetPatternTexCoordsByUVTransform(uint32_t n, uint32_t& count) const
{
    Pattern* pattern = GetPattern();
    kqAssert(pattern != nullptr, kSource, __LINE__);
    if (pattern == nullptr || shape == nullptr)
        return nullptr;
    // A pattern never laid out in the UV editor takes its 2D placement.
    if (!pattern->IsUVTransformValid())
        pattern->SetUVTransform(pattern->GetWorldMatrix());
    // Read after the fallback above, so a first export already uses the placement just stored.
    // That placement stays on the pattern although this method is const, and later exports reuse
    // it even if the pattern has moved since.
    const mat3& toUV = pattern->GetUVTransformMatrix();
    const std::vector<uint32_t>& vertexMap = shape->GetRenderToPatternMap();
    std::vector<vec2> out(n, vec2(0.0f, 0.0f));
    // Entries past the map or the 2D mesh stay at the origin.
    for (uint32_t i = 0; i < n && i < vertexMap.size(); ++i)
        if (vertexMap[i] < pattern->baRest.size())
            out[i] = Apply(toUV, pattern->baRest[vertexMap[i]]) * 0.001f;
    count += n;
    return NewArray(out);
}

// Places the pattern by its position among the others in the 2D layout, so that patterns lying
// apart get texture areas apart.
vec2* MatShape::GetPatternTexCoordsByLayout(uint32_t n, uint32_t& count, const MeshExportOptions& options) const
{
    Pattern* pattern = GetPattern();
    kqAssert(pattern != nullptr, kSource, __LINE__);
    if (pattern == nullptr || shape == nullptr || Library::GetInstance()->GetPatternEditor() == nullptr)
        return nullptr;
    // A copy, so the union computed below isn't written back to the options; without given bounds
    // it is worked out again for each shape.
    BoundingRectangle bounds = options.layoutBounds;
    if (!bounds.IsValid()) {
        std::vector<Shape2D*> shapes(options.patterns.begin(), options.patterns.end());
        bounds.SetToUnionOfShapes(shapes);
    }
    if (!bounds.IsValid()) {
        qCWarning(lcModel, "Mesh export: no layout rectangle for the texture coordinates of %s",
                  qUtf8Printable(pattern->GetName()));
        return nullptr;
    }
    // One padded width for both axes keeps the layout's proportions.
    const float width = bounds.GetMax().x - bounds.GetMin().x + 30.0f;
    // The origin lies 15 units outside the rectangle, which leaves a margin all round. For bounds
    // from 0 to 970 in x the width is 1000 and the origin -15, so x = 0 maps to 0.015 and x = 970
    // to 0.985. A layout taller than it is wide can give v above 1.
    const vec2 origin(bounds.GetMin().x - 15.0f, bounds.GetMin().y - 15.0f);
    const mat3 layout = pattern->GetWorldMatrix();
    const std::vector<uint32_t>& vertexMap = shape->GetRenderToPatternMap();
    std::vector<vec2> out(n, vec2(0.0f, 0.0f));
    for (uint32_t i = 0; i < n && i < vertexMap.size(); ++i) {
        // The skipped entry keeps its place as (0, 0), so later pairs still match their vertices.
        if (vertexMap[i] >= pattern->baRest.size())
            continue;
        const vec2 p = Apply(layout, pattern->baRest[vertexMap[i]]);
        out[i] = vec2((p.x - origin.x) / width, (p.y - origin.y) / width);
    }
    count += n;
    return NewArray(out);
}

} // namespace Quilvane
