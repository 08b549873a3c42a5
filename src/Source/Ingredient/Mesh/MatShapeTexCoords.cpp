/*
 * Gathers the texture coordinates of a render shape for export, either as pairs in a vector or as
 * a new array that the caller frees with delete[]. Plain shapes use the stored coordinates of
 * their meshes, prints and patterns those made from their 2D mesh, and button heads those of their
 * head style shape. The array forms run a collecting step and then add the number of pairs to
 * count, so the caller must initialise it. Where a vertex has no coordinates, the pattern forms
 * fill in (0, 0) to keep pairs and vertices in step.
 */
#include <algorithm>
#include <memory>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {
constexpr const char* kSource = "Source/Ingredient/MatShapeTexCoords";
// Feature switch of the unified texture layout.
constexpr int kUnifiedLayoutSwitch = 120;

// Adds to count instead of setting it, which lets a caller sum over several shapes. No pairs give
// null and leave count as it was.
vec2* NewArray(const std::vector<vec2>& pairs, uint32_t& count)
{
    count += static_cast<uint32_t>(pairs.size());
    if (pairs.empty())
        return nullptr;
    auto* array = new vec2[pairs.size()];
    std::copy(pairs.begin(), pairs.end(), array);
    return array;
}
// Appends the pairs of the first texture-coordinate source of the render
// shape's Shape; nothing without one.
void AppendFirstTexCoordSource(const MatShape* render, std::vector<vec2>& out)
{
    const Shape* source = render != nullptr ? render->GetShape() : nullptr;
    const auto* pairs = source != nullptr ? reinterpret_cast<const vec2*>(source->FindTexCoordSource(0)) : nullptr;
    if (pairs != nullptr)
        out.insert(out.end(), pairs, pairs + source->GetTexCoordCount(0));
}

// Null for a pattern that is no button head, after the assertion has reported it.
const MatShape* HeadStyleShape(Pattern* pattern)
{
    auto* button = dynamic_cast<ButtonHead*>(pattern);
    kqAssert(button != nullptr, kSource, __LINE__);
    return button != nullptr ? button->GetHeadStyleShape() : nullptr;
}
} // namespace

// Only the first mesh that has a texture-coordinate source contributes; the break ends the search
// there, even when its print yields no array. Returns the full size of out.
uint32_t MatShape::CollectTexCoords(std::vector<vec2>& out) const
{
    if (meshes.empty() || shape == nullptr)
        return static_cast<uint32_t>(out.size());
    for (const MatMesh* mesh : meshes) {
        uint32_t count = 0;
        const vec2* pairs = mesh->GetTexCoordSource(count);
        if (pairs == nullptr)
            continue;
        // A print is placed by its own 2D mesh, whatever the shape holds.
        if (PrintTexture* print = mesh->GetPrintTexture()) {
            // The print hands over a new array, which is freed below once its pairs are copied.
            vec2* own = print->CreateTextureCoordinates(0);
            if (own != nullptr)
                out.insert(out.end(), own, own + print->uiVertexCount2D);
            delete[] own;
        } else {
            out.insert(out.end(), pairs, pairs + count);
        }
        break;
    }
    return static_cast<uint32_t>(out.size());
}

vec2* MatShape::GetTexCoords(uint32_t& count) const
{
    std::vector<vec2> pairs;
    CollectTexCoords(pairs);
    return NewArray(pairs, count);
}

vec2* MatShape::GetCurvedPatternTexCoords(uint32_t& count) const
{
    const Pattern* pattern = GetPattern();
    kqAssert(pattern != nullptr && pattern->IsCurvedPattern(), kSource, __LINE__);
    std::vector<vec2> pairs;
    AppendFirstTexCoordSource(pattern != nullptr ? pattern->GetRenderMesh() : nullptr, pairs);
    return NewArray(pairs, count);
}

// With renderShape set, the shape's stored pairs are moved by the face texture matrix that the
// parameter selects. Otherwise the pairs are created on the pattern's 2D mesh and reach the
// simulation vertices through the render-to-pattern map; the parameter plays no part there.
uint32_t MatShape::CollectPatternTexCoords(std::vector<vec2>& out, bool renderShape, unsigned int parameter) const
{
    Pattern* pattern = GetPattern();
    if (pattern == nullptr || shape == nullptr)
        return static_cast<uint32_t>(out.size());
    if (renderShape) {
        const auto* pairs = reinterpret_cast<const vec2*>(shape->FindTexCoordSource(0));
        if (pairs == nullptr)
            return static_cast<uint32_t>(out.size());
        // A short source is padded: with 100 vertices and 90 pairs, the last 10 vertices get (0,
        // 0).
        const uint32_t available = shape->GetTexCoordCount(0);
        const mat3 toTexture = pattern->GetFaceTextureMatrix(parameter);
        for (uint32_t i = 0; i < shape->GetVertexCount(); ++i)
            out.push_back(i < available ? LineDetail::Map2D(toTexture, pairs[i]) : vec2(0.0f, 0.0f));
        return static_cast<uint32_t>(out.size());
    }
    const Mesh3D& mesh = *pattern;
    const uint32_t n = mesh.GetOwnVertexCount();
    const std::unique_ptr<vec2[]> own(pattern->CreateTextureCoordinates(0));
    // The created array is taken to hold one pair for each 2D rest point; a null array makes this
    // 0, so every vertex falls back to (0, 0).
    const size_t available = own != nullptr ? pattern->baRest.size() : 0u;
    const std::vector<uint32_t>& vertexMap = shape->GetRenderToPatternMap();
    for (uint32_t i = 0; i < n; ++i) {
        const bool mapped = i < vertexMap.size() && vertexMap[i] < available;
        out.push_back(mapped ? own[vertexMap[i]] : vec2(0.0f, 0.0f));
    }
    return static_cast<uint32_t>(out.size());
}

vec2* MatShape::GetPatternTexCoords(uint32_t& count, bool renderShape, unsigned int parameter) const
{
    kqAssert(GetPattern() != nullptr, kSource, __LINE__);
    std::vector<vec2> pairs;
    CollectPatternTexCoords(pairs, renderShape, parameter);
    return NewArray(pairs, count);
}

vec2* MatShape::GetButtonHeadTexCoords(uint32_t& count) const
{
    const MatShape* style = HeadStyleShape(GetPattern());
    return style != nullptr ? style->GetTexCoords(count) : nullptr;
}

vec2* MatShape::GetButtonHeadUnifiedTexCoords(uint32_t& count) const
{
    const MatShape* style = HeadStyleShape(GetPattern());
    return style != nullptr ? style->GetUnifiedTexCoords(count) : nullptr;
}

// Returns 0 when there is nothing to work on, otherwise the full size of out. Button heads are
// tested first because their coordinates come from the style shape in either mode; for other
// patterns mode 1 means the render shape.
uint32_t MatShape::CollectExportTexCoords(std::vector<vec2>& out, int mode) const
{
    Pattern* pattern = GetPattern();
    if (meshes.empty() || shape == nullptr || Library::GetInstance()->GetClothController() == nullptr ||
        pattern == nullptr)
        return 0;
    if (auto* button = dynamic_cast<ButtonHead*>(pattern)) {
        AppendFirstTexCoordSource(button->GetHeadStyleShape(), out);
        return static_cast<uint32_t>(out.size());
    }
    return CollectPatternTexCoords(out, mode == 1, 0);
}

// Needs both the feature switch and the shape's own flag; if either is off, the plain coordinates
// are returned instead. The unified pairs of all meshes are joined in mesh order.
vec2* MatShape::GetUnifiedTexCoords(uint32_t& count) const
{
    if (!Library::GetInstance()->IsPlugInEnabled(kUnifiedLayoutSwitch) || !unifiedUV)
        return GetTexCoords(count);
    std::vector<vec2> pairs;
    for (const MatMesh* mesh : meshes)
        mesh->CollectUnifiedUVs(pairs);
    return NewArray(pairs, count);
}

// Unlike the other collectors, this one empties out first and returns the number of meshes, not of
// pairs.
uint32_t MatShape::CollectUnifiedUVs(std::vector<vec2>& out) const
{
    out.clear();
    for (const MatMesh* mesh : meshes)
        out.insert(out.end(), mesh->GetUnifiedUVs().begin(), mesh->GetUnifiedUVs().end());
    return static_cast<uint32_t>(meshes.size());
}

} // namespace Quilvane
