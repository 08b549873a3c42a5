/*
 * Answers a mesh's questions about its shape and its 2D piece by asking the owning MatShape, so a
 * mesh without an owner gets null. The stream views answer null with a count of 0, which makes
 * CollectTexCoords and DrawOutline pass over the mesh.
 */
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Shape.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

// The render geometry's streams come with the shape's data model; until a
// shape carries them these views answer as for a shape without streams.

Shape* MatMesh::GetShape() const { return owner != nullptr ? owner->GetShape() : nullptr; }

bool MatMesh::IsShapeSimulated() const { return clothSimulated; }

Pattern* MatMesh::GetPattern() const
{
    // The cast doubles as the kind test: a piece of another kind, like a missing one, gives null,
    // so callers can branch on the result.
    return owner != nullptr ? dynamic_cast<Pattern*>(owner->GetFabricShape()) : nullptr;
}

PrintTexture* MatMesh::GetPrintTexture() const
{
    return owner != nullptr ? dynamic_cast<PrintTexture*>(owner->GetFabricShape()) : nullptr;
}

bool MatMesh::IsSelectionOverlayShown() const
{
    // Only a ButtonHole piece hides the overlay; without an owner or a piece it stays shown.
    return owner == nullptr || dynamic_cast<ButtonHole*>(owner->GetFabricShape()) == nullptr;
}

const vec3* MatMesh::GetPositions() const { return nullptr; }
uint32_t MatMesh::GetPositionCount() const { return 0; }
const uint32_t* MatMesh::GetPositionIndices() const { return nullptr; }
uint32_t MatMesh::GetIndexCount() const { return 0; }
uint32_t MatMesh::GetPrimitiveType() const { return 0; }

const vec2* MatMesh::GetTexCoordSource(uint32_t& count) const
{
    count = 0;
    return nullptr;
}

QString MatMesh::GetPrimitiveCountText() const { return QString(); }
QString MatMesh::GetPrimitiveTypeText() const { return QString(); }

} // namespace Quilvane
