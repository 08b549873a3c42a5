/*
 * Gathers a shape's texture coordinates into one list for callers that want a plain array. The
 * Collect methods fill a vector, and the Get methods turn such a vector into a new array through
 * NewArray. Coordinates come from the meshes, from a print's own 2D mesh, from a curved pattern's
 * render mesh or from the unified layout.
 */
#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/IndexedMesh.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Shape.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

namespace {
constexpr const char* kSource = "Source/Ingredient/MatShapeTexCoords";
// Feature switch of the unified texture layout.
constexpr int kUnifiedLayoutSwitch = 120;

// Adds to count instead of setting it, so the caller must initialise it: a count of 10 with 4
// pairs becomes 14. An empty list gives null and leaves count as it was. The caller owns the array
// and frees it with delete[].
vec2* NewArray(const std::vector<vec2>& pairs, uint32_t& count)
{
    count += static_cast<uint32_t>(pairs.size());
    if (pairs.empty())
        return nullptr;
    auto* array = new vec2[pairs.size()];
    std::copy(pairs.begin(), pairs.end(), array);
    return array;
}
} // namespace

// Appends to out and returns its whole size, including pairs that were there before the call.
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
            vec2* own = print->CreateTextureCoordinates(0);
            if (own != nullptr)
                out.insert(out.end(), own, own + print->uiVertexCount2D);
            delete[] own;
        } else {
            out.insert(out.end(), pairs, pairs + count);
        }
        // The first mesh with coordinates supplies them all; later meshes are not asked, even when
        // a print's own array was null.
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
    // Reads the render mesh linked to the pattern, which need not be this shape. The null tests
    // repeat what the assertion covers, so a missing link ends in null with count untouched.
    const MatShape* objShape = pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
    const Shape* source = objShape != nullptr ? objShape->GetShape() : nullptr;
    if (source == nullptr)
        return nullptr;
    const auto* pairs = reinterpret_cast<const vec2*>(source->FindTexCoordSource(0));
    if (pairs == nullptr)
        return nullptr;
    return NewArray(std::vector<vec2>(pairs, pairs + source->GetTexCoordCount(0)), count);
}

vec2* MatShape::GetUnifiedTexCoords(uint32_t& count) const
{
    // Both the feature switch and this shape's own flag are needed; with either off, the ordinary
    // coordinates are returned.
    if (!Library::GetInstance()->IsPlugInEnabled(kUnifiedLayoutSwitch) || !unifiedUV)
        return GetTexCoords(count);
    std::vector<vec2> pairs;
    for (const MatMesh* mesh : meshes)
        mesh->CollectUnifiedUVs(pairs);
    return NewArray(pairs, count);
}

// Unlike CollectTexCoords, this empties out first and returns the number of meshes, not pairs:
// meshes with 100 and 50 pairs leave 150 entries and return 2.
uint32_t MatShape::CollectUnifiedUVs(std::vector<vec2>& out) const
{
    out.clear();
    for (const MatMesh* mesh : meshes)
        out.insert(out.end(), mesh->GetUnifiedUVs().begin(), mesh->GetUnifiedUVs().end());
    return static_cast<uint32_t>(meshes.size());
}

} // namespace Quilvane
