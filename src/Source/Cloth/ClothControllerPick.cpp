// The point the user picked on the cloth, as the tools that pull, pin or
// measure at it read it.
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void ClothController::SetPickedPoint(MatMesh* mesh, const vec3& point, int32_t triangle, const vec2& barycentric,
                                     int32_t vertex)
{
    PickOnRenderMesh(mesh, triangle, barycentric, vertex);
    if (pickedMesh)
        v3PickedPoint = point;
}

void ClothController::PickOnRenderMesh(MatMesh* mesh, int32_t triangle, const vec2& barycentric, int32_t vertex)
{
    const int index = mesh != nullptr ? GetPatternIndex(mesh->GetPattern()) : -1;
    if (index < 0 || triangle < 0 || vertex < 0) {
        pickedMesh = nullptr;
        v3PickedPoint = vec3(0.0f, 0.0f, 0.0f);
        pairPickedTriangle = kInvalidPLIndex;
        pairPickedVertex = kInvalidPLIndex;
        v2PickedBarycentric = vec2(0.0f, 0.0f);
        return;
    }
    // A render vertex is a copy of a pattern vertex (the back layer, the
    // rim rings, the split inner lines); the pick names the pattern vertex.
    if (const Shape* shape = mesh->GetShape()) {
        const std::vector<uint32_t>& toPattern = shape->GetRenderToPatternMap();
        if (static_cast<size_t>(vertex) < toPattern.size())
            vertex = static_cast<int32_t>(toPattern[static_cast<size_t>(vertex)]);
    }
    pickedMesh = mesh;
    pairPickedTriangle = PLIndex{index, triangle};
    pairPickedVertex = PLIndex{index, vertex};
    v2PickedBarycentric = barycentric;

    // What the user grabs is held still while it is dragged: with a
    // selection tool the selection and the grabbed vertex, with the other
    // tools (the pin tools excepted) the grabbed vertex alone. The gizmo
    // key moves the selection instead.
    Library* library = Library::GetInstance();
    if (!library->IsGizmoKeyHeld()) {
        Pattern* pattern = GetPatternAt(index);
        const bool grabbedInMesh = pattern && static_cast<uint32_t>(vertex) < pattern->GetVertexCount();
        if (library->IsSelectionTool()) {
            UnfixAllVertices();
            FixSelectedVertices();
            if (grabbedInMesh)
                FixVertex(pairPickedVertex);
        } else if (!library->IsPinTool()) {
            UnfixAllVertices();
            if (grabbedInMesh)
                FixVertex(pairPickedVertex);
        }
    }

    // The pattern keeps its own pick: its anchor and picked point read it.
    if (Pattern* pattern = GetPatternAt(index)) {
        pattern->iPickedTriangle = triangle;
        pattern->fPickedWeight1 = barycentric.x;
        pattern->fPickedWeight2 = barycentric.y;
    }
}

} // namespace Quilvane
