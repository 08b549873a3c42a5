/*
 * Turns a set of flat-laid shapes into a single 2D mesh bound to a pattern, and later lays the
 * render shape made from that mesh on the moving cloth. The constructor splits each merged vertex
 * into a rest position for the binding and a height. SetRenderShape must have supplied a shape
 * before SetBaseOffset can write surface offsets or UpdateFromCloth can move anything; until then
 * both leave the geometry alone.
 */
#include "Source/Cloth/Trim/BindedTrimObject.h"

#include <algorithm>

#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

// A render type outside 0 to 2 becomes 1, the front. If no shape has vertices, the object keeps
// its settings but its binding stays empty.
BindedTrimObject::BindedTrimObject(int renderType, Material* material, const std::vector<const Shape*>& shapes,
                                   const std::vector<std::vector<vec2>>& quads, float lift, Pattern* pattern)
    : renderType(renderType >= 0 && renderType <= 2 ? renderType : 1)
    , material(material)
    , pattern(pattern)
    , lift(lift)
    , quads(quads)
{
    SetName(QStringLiteral("BindedTrimObject"));
    std::vector<const Shape*> present;
    for (const Shape* shape : shapes) {
        if (shape != nullptr && shape->GetVertexCount() > 0 && shape->GetPositionData() != nullptr)
            present.push_back(shape);
    }
    if (present.empty())
        return;
    Shape merged;
    merged.MergeShapes(present, 1);
    const uint32_t n = merged.GetVertexCount();
    const float* p = merged.GetPositionData();
    const float* t = merged.GetTexCoordData(0);
    if (n == 0 || p == nullptr)
        return;
    binding.uiVertexCount2D = n;
    binding.baRest.resize(n);
    heights.resize(n);
    if (t != nullptr)
        binding.baTex.resize(n);
    for (uint32_t v = 0; v < n; ++v) {
        binding.baRest[v] = vec2(p[3u * v], p[3u * v + 1]);
        // The height leaves the 2D mesh here: z 0.3 with a lift of 0.1 is stored as 0.4, at the
        // same index as the rest position.
        heights[v] = p[3u * v + 2] + lift;
        if (t != nullptr)
            binding.baTex[v] = vec2(t[2u * v], t[2u * v + 1]);
    }
    for (const IndexedMesh* mesh : merged.GetIndexedMeshes()) {
        if (mesh == nullptr || mesh->GetPrimitiveType() != IndexedMesh::Triangles)
            continue;
        const std::vector<uint32_t>& indices = mesh->GetPositionIndices();
        // Rounds down to whole triangles, so 8 indices give 6, and never reads beyond the index
        // array.
        const size_t count = std::min<size_t>(mesh->GetIndexCount(), indices.size()) / 3u * 3u;
        binding.baTri.insert(binding.baTri.end(), indices.begin(), indices.begin() + ptrdiff_t(count));
    }
    binding.uiTriangleCount = static_cast<uint32_t>(binding.baTri.size() / 3u);
    // Runs last because the binding needs its positions and triangles in place.
    if (pattern != nullptr)
        pattern->RebindPrintToMesh(binding);
}

BindedTrimObject::BindedTrimObject()
{
    SetName(QStringLiteral("BindedTrimObject"));
}

void BindedTrimObject::CopyFrom(const BindedTrimObject& other)
{
    if (&other == this)
        return;
    Element::operator=(other);
    PatternAnchors::operator=(other);
    renderType = other.renderType;
    material = other.material;
    pattern = other.pattern;
    lift = other.lift;
    quads = other.quads;
    binding = other.binding;
    heights = other.heights;
    baseOffset = other.baseOffset;
    // Drops the shape built for the old binding. The copied base offset is applied once a new
    // shape is set.
    SetRenderShape(nullptr);
}

BindedTrimObject::~BindedTrimObject()
{
    // The wrapper was built on the render shape, so it leaves the scene and is destroyed first.
    if (matShape != nullptr)
        matShape->DetachFromParent();
    matShape.reset();
    renderShape.reset();
}

void BindedTrimObject::SetRenderShape(ClothShape* shape)
{
    if (matShape != nullptr)
        matShape->DetachFromParent();
    matShape.reset();
    renderShape.reset(shape);
    if (shape == nullptr)
        return;
    // The offsets are written before the wrapper is made, using the base offset remembered from
    // earlier calls.
    SetBaseOffset(baseOffset);
    std::vector<Material*> materials{material};
    matShape = std::make_unique<MatShape>(shape, &materials, nullptr);
    matShape->SetName(GetName());
}

void BindedTrimObject::SetBaseOffset(float offset)
{
    baseOffset = offset;
    if (renderShape == nullptr)
        return;
    // The front copy stands on the front face, a back copy hangs below the
    // back face.
    const uint32_t count = renderShape->GetVertexCount();
    const size_t n = heights.size();
    std::vector<float> offsets(count, 0.0f);
    for (uint32_t v = 0; v < count && n > 0; ++v) {
        const float height = baseOffset + heights[v % n];
        // A shape with twice the vertices holds a front copy followed by a back copy. With n = 4,
        // base offset 0.5 and height 0.2, vertex 1 gets 0.7 and vertex 5 gets -0.7.
        offsets[v] = count == 2u * n && v >= n ? -height : height;
    }
    renderShape->SetSurfaceOffsets(offsets.data());
}

void BindedTrimObject::UpdateFromCloth(int renderMode)
{
    if (renderShape == nullptr)
        return;
    const std::vector<float>& offsets = renderShape->GetSurfaceOffsets();
    const bool twoLayers = renderShape->GetVertexCount() == 2u * heights.size() && !heights.empty();
    // Two layers use side 0, as their offsets already carry the sign. A single layer uses side 2
    // only for render type 2 in render mode 0, and side 1 otherwise.
    const int side = twoLayers ? 0 : (renderType == 2 && renderMode == 0 ? 2 : 1);
    renderShape->UpdateFromCloth(side, offsets.empty() ? nullptr : offsets.data(), renderMode);
}

} // namespace Quilvane
