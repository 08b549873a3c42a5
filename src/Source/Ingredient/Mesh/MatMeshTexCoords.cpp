#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"

namespace Quilvane {

namespace {
// Feature switch of the unified texture layout.
constexpr int kUnifiedLayoutSwitch = 120;
} // namespace

void MatMesh::CollectTransformedTexCoords(std::vector<vec2>& out, float divisor, const vec2& offset) const
{
    uint32_t count = 0;
    const vec2* pairs = GetTexCoordSource(count);
    if (pairs == nullptr)
        return;
    const float* m = m3LtoUV.m;
    out.reserve(out.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
        // Texture space is centred and scaled to the 2D layout's units
        // before the mesh's own placement applies.
        const float sx = 100.0f * pairs[i].x - 50.0f;
        const float sy = 100.0f * pairs[i].y - 50.0f;
        const float x = m[0] * sx + m[3] * sy + m[6];
        const float y = m[1] * sx + m[4] * sy + m[7];
        out.emplace_back((x - offset.x) / divisor, (y - offset.y) / divisor);
    }
}

void MatMesh::CollectUnifiedUVs(std::vector<vec2>& out) const
{
    kqAssert(indexedMesh != nullptr && GetShape() != nullptr, "Source/Ingredient/MatMeshTexCoords", __LINE__);
    kqAssert(Library::GetInstance()->IsPlugInEnabled(kUnifiedLayoutSwitch), "Source/Ingredient/MatMeshTexCoords",
             __LINE__);
    CollectTransformedTexCoords(out, 1000.0f, vec2(0.0f, 0.0f));
}

} // namespace Quilvane
