/*
 * Answers questions about the geometry behind a render mesh without copying it. Two routes are
 * used: the indexed mesh leads to its owning shape, and from there to pattern, print and texture
 * coordinates, while positions come from the shape of the MatShape that owns the mesh. A missing
 * link gives null, 0 or an empty text, so callers test the result and not the links. The returned
 * pointers refer to the shape's own arrays.
 */
#include <algorithm>

#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Source.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {
// Number of components a source must have to be read as vec2 pairs.
constexpr uint32_t kTexCoordKind = 2;
} // namespace

Shape* MatMesh::GetShape() const
{
    return indexedMesh != nullptr ? indexedMesh->GetOwner() : nullptr;
}

bool MatMesh::IsShapeSimulated() const
{
    const Shape* shape = GetShape();
    // Either is enough: the mesh's own flag or a controller on the shape.
    return clothSimulated || (shape != nullptr && shape->GetController() != nullptr);
}

Pattern* MatMesh::GetPattern() const
{
    const Shape* shape = GetShape();
    return shape != nullptr ? shape->GetPattern() : nullptr;
}

PrintTexture* MatMesh::GetPrintTexture() const
{
    const Shape* shape = GetShape();
    return shape != nullptr ? shape->GetPrintTexture() : nullptr;
}

bool MatMesh::IsSelectionOverlayShown() const
{
    const auto* cloth = dynamic_cast<const ClothShape*>(GetShape());
    // A failed cast also covers a missing shape, so only a cloth shape with a button hole turns
    // the overlay off.
    return cloth == nullptr || cloth->GetButtonHole() == nullptr;
}

const vec3* MatMesh::GetPositions() const
{
    const Shape* shape = owner != nullptr ? owner->GetShape() : nullptr;
    return shape != nullptr ? reinterpret_cast<const vec3*>(shape->GetPositionData()) : nullptr;
}

uint32_t MatMesh::GetPositionCount() const
{
    const Shape* shape = owner != nullptr ? owner->GetShape() : nullptr;
    // Zero whenever GetPositions is null, so a loop over the count never touches a null array.
    return shape != nullptr && shape->GetPositionData() != nullptr ? shape->GetVertexCount() : 0u;
}

const uint32_t* MatMesh::GetPositionIndices() const
{
    // An empty list is reported as null, which lets callers test the pointer alone.
    if (indexedMesh == nullptr || indexedMesh->GetPositionIndices().empty())
        return nullptr;
    return indexedMesh->GetPositionIndices().data();
}

uint32_t MatMesh::GetIndexCount() const
{
    if (indexedMesh == nullptr)
        return 0;
    // Never more than the list holds.
    return std::min<uint32_t>(indexedMesh->GetIndexCount(),
                              static_cast<uint32_t>(indexedMesh->GetPositionIndices().size()));
}

uint32_t MatMesh::GetPrimitiveType() const
{
    // The 0 differs from the triangle-list value, so a mesh without geometry is not taken for one.
    return indexedMesh != nullptr ? indexedMesh->GetPrimitiveType() : 0u;
}

const vec2* MatMesh::GetTexCoordSource(uint32_t& count) const
{
    count = 0;
    const Shape* shape = GetShape();
    // A shape is reached through indexedMesh, so a non-null shape also proves that indexedMesh may
    // be used here.
    if (shape == nullptr || indexedMesh->GetTexCoordSources().empty())
        return nullptr;
    const Source* source = shape->GetSource(indexedMesh->GetTexCoordSources().front());
    if (source == nullptr || source->GetComponentCount() != kTexCoordKind || source->GetData() == nullptr)
        return nullptr;
    // Limited to whole pairs really stored: 10 declared pairs over 15 floats give 7.
    count = static_cast<uint32_t>(std::min<size_t>(source->GetCount(), source->GetArray().size() / 2));
    return reinterpret_cast<const vec2*>(source->GetData());
}

QString MatMesh::GetPrimitiveCountText() const
{
    return indexedMesh != nullptr ? QString::number(indexedMesh->GetPrimitiveCount()) : QString();
}

QString MatMesh::GetPrimitiveTypeText() const
{
    return indexedMesh != nullptr ? QString::fromLatin1(indexedMesh->GetTypeName()) : QString();
}

} // namespace Quilvane
