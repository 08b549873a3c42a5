// Clicks on render meshes: selection by click, the picked point on the
// mesh and its hand-over to the cloth.
#include <QtCore/qnamespace.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {
constexpr const char* kSource = "Source/Ingredient/MatMeshPick";
}

// Asks the Library for the key state at the time of the call, so the pick methods need no modifier
// argument.
bool MatMesh::IsToggleKeyHeld()
{
    const Library* library = Library::GetInstance();
    return library->IsKeyHeld(Qt::Key_Control) || library->IsKeyHeld(Qt::Key_Shift);
}

float MatMesh::Pick(const vec3& rayStart, const vec3& rayEnd, const Camera* camera)
{
    SelectByClick(IsToggleKeyHeld());
    return ComputePickedPoint(rayStart, rayEnd, camera);
}

void MatMesh::SelectByPick(const vec3& rayOrigin, const vec3& rayDirection, bool, bool, Camera* camera)
{
    // The end point is one direction vector from the origin, so ComputePickedPoint gets the same
    // direction back when it subtracts.
    Pick(rayOrigin, rayOrigin + rayDirection, camera);
}

float MatMesh::ComputePickedPoint(const vec3& rayStart, const vec3& rayEnd, const Camera* camera)
{
    // Dropped before the search, so that a miss does not leave the previous pick standing.
    ClearPicked();
    const vec3 direction = rayEnd - rayStart;
    int32_t triangle = -1;
    vec2 barycentric(0.0f, 0.0f);
    float t = 0.0f;
    if (GetMeshType() == MAT_MESH_PATTERN) {
        if (Pattern* pattern = GetPattern()) {
            Mesh3DHit hit;
            // The qualified name calls the FabricShape2D version directly, without virtual
            // dispatch.
            triangle = pattern->FabricShape2D::Pick(rayStart, direction, hit);
            barycentric = vec2(hit.u, hit.v);
            t = hit.t;
        }
    } else if (indexedMesh != nullptr) {
        vec3 hit(0.0f, 0.0f, 0.0f);
        // The hit packs three values: x and y are the barycentric pair, z is the ray parameter.
        triangle = indexedMesh->Pick(rayStart, direction, GetMatrix(), hit, camera);
        barycentric = vec2(hit.x, hit.y);
        t = hit.z;
    }
    if (triangle < 0)
        return 0.0f;
    // A piece's draped mesh may hold a triangle the render list does not
    // (yet) have: the point is then taken on the ray.
    const uint64_t last = 3ull * static_cast<uint32_t>(triangle) + 2;
    // Triangle 4 needs entry 14, so the list must hold at least 15 indices. The 64-bit product
    // cannot wrap. An empty index list gives a count of 0 and fails this test too.
    const bool onList = last < GetIndexCount() && GetPositions() != nullptr;
    // The parameter counts in lengths of rayEnd - rayStart: t = 0.5 is halfway between the two
    // points.
    const vec3 world = onList ? GetWorldPointOnTriangle(triangle, barycentric) : rayStart + direction * t;
    return TakePickedHit(triangle, barycentric, world, GetPositionIndices(), GetIndexCount());
}

void MatMesh::PassPickToCloth()
{
    const Shape* shape = GetShape();
    kqAssert(shape != nullptr && shape->GetController() != nullptr, kSource, __LINE__);
    Controller* cloth = Library::GetInstance()->GetClothController();
    // The conditions are tested again after the assertion because the code below relies on them
    // even if kqAssert returns.
    if (shape == nullptr || shape->GetController() == nullptr || cloth == nullptr)
        return;
    // A copy, so the mapping to the cloth's numbering leaves the stored pick as it was.
    int32_t triangle = pickedTriangle;
    const auto* clothShape = dynamic_cast<const ClothShape*>(shape);
    const Pattern* pattern = GetPattern();
    if (clothShape != nullptr && clothShape->UsesSurfaceOffset() && pattern != nullptr && triangle >= 0) {
        // The second layer of a thick cloth lies on the same cloth triangles.
        const int64_t n = pattern->GetTriangleCount3D();
        // With n = 100, triangle 130 lies on the second layer and becomes 30, while 205 belongs to
        // neither layer and is not handed over.
        if (triangle >= 2 * n)
            return;
        if (triangle >= n)
            triangle -= static_cast<int32_t>(n);
    }
    cloth->SetPickedPoint(this, pickedWorldPoint, triangle, pickedBarycentric, pickedVertex);
}

float PatternMatMesh::Pick(const vec3& rayStart, const vec3& rayEnd, const Camera* camera)
{
    if (GetIndexedMesh() == nullptr || GetPattern() == nullptr || Library::GetInstance()->IsSelectOrPinTool())
        return 0.0f;
    // With the toggle key a click on a selected piece only takes it out of the selection; no point
    // is computed and the cloth is not told.
    if (IsToggleKeyHeld() && IsSelected()) {
        Deselect();
        return 0.0f;
    }
    Select();
    // Must come before the hand-over, which reads the picked triangle, point and weights that this
    // call stores.
    const float w = ComputePickedPoint(rayStart, rayEnd, camera);
    if (HasController())
        PassPickToCloth();
    return w;
}

float PrintOverlayMatMesh::Pick(const vec3& rayStart, const vec3& rayEnd, const Camera* camera)
{
    // Selects and computes the point as MatMesh::Pick does; unlike a pattern mesh it passes
    // nothing to the cloth.
    SelectByClick(IsToggleKeyHeld());
    return ComputePickedPoint(rayStart, rayEnd, camera);
}

bool PrintOverlayMatMesh::IsPrintShown() const
{
    // A print is hidden when its own render shape or that of the piece below it is hidden. A
    // missing link counts as visible.
    const PrintTexture* print = GetPrintTexture();
    if (print == nullptr)
        return true;
    if (const MatShape* own = print->GetRenderMesh(); own != nullptr && !own->IsVisible())
        return false;
    const auto* under = dynamic_cast<const FabricShape2D*>(print->GetOwnerPattern());
    const MatShape* underShape = under != nullptr ? under->GetRenderMesh() : nullptr;
    return underShape == nullptr || underShape->IsVisible();
}

} // namespace Quilvane
