/*
 * Builds the render geometry of a cloth piece from raw arrays or OBJ groups and decides which of
 * its faces are culled. Each constructor fills in the geometry before the steps that derive
 * normals or texture coordinates from it. The source mesh is held as a base pointer; the typed
 * getters find out its kind by a cast and give null when it is another kind. The cull mode is
 * chosen by trying these getters in turn, together with the cloth controller's render mode and the
 * surface offset flag.
 */
#include "Source/Ingredient/Simulate/ClothShape.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

ClothShape::ClothShape(uint32_t n, const float* positions, const float* normals, const float* texCoords,
                       const std::vector<uint32_t>& indexCounts, const std::vector<const uint32_t*>& indexArrays,
                       const ShapeBindingRecord* records, Mesh2D* source, Pattern* pattern)
    : sourceMesh(source)
    , simulatedPattern(pattern)
{
    BuildFromArrays(n, positions, normals, texCoords, indexCounts, indexArrays);
    // Every vertex gets a default record first, so the array has n entries even when the caller
    // gives none. A caller that does give records must supply at least n of them.
    bindingRecords.assign(n, ShapeBindingRecord{});
    if (records)
        std::copy(records, records + n, bindingRecords.begin());
    surfaceOffset = indexCounts.size() > 1;
    UpdateTextureCoordinates();
}

ClothShape::ClothShape(uint32_t n, const float* positions, const float* normals, const float* coordinates,
                       const uint32_t* physical, const uint32_t* pattern, const std::vector<uint32_t>& indexCounts,
                       const std::vector<const uint32_t*>& indexArrays, Mesh2D* source, Pattern* simulated,
                       const std::vector<uint32_t>& quadCounts, const std::vector<const uint32_t*>& quadArrays,
                       bool showQuads)
    : sourceMesh(source)
    , simulatedPattern(simulated)
{
    SetPositions(n, positions);
    SetNormals(n, normals);
    const bool withSets = coordinates != nullptr;
    if (withSets) {
        AddTexCoords(n, coordinates);
        // The second set starts as a copy of the first.
        AddTexCoords(n, coordinates);
        SetTexCoordPurpose(1, Source::PurposeSecondTexCoords);
    }
    if (physical)
        renderToPhysical.assign(physical, physical + n);
    if (pattern)
        renderToPattern.assign(pattern, pattern + n);
    // The shorter array sets the number of lists: 3 counts with 2 index arrays give 2 lists.
    const size_t lists = std::min(indexCounts.size(), indexArrays.size());
    // Quads need both a count and an array for each triangle list; if either number differs, all
    // lists are built from triangles alone.
    const bool quads = showQuads && quadCounts.size() == lists && quadArrays.size() == lists;
    for (size_t f = 0; f < lists; ++f) {
        if (quads)
            AddIndexedMesh(new IndexedMesh(this, IndexedMesh::Triangles, indexCounts[f], indexArrays[f], withSets,
                                           quadCounts[f], quadArrays[f], true));
        else
            AddIndexedMesh(new IndexedMesh(this, IndexedMesh::Triangles, indexCounts[f], indexArrays[f], withSets));
    }
    surfaceOffset = indexCounts.size() > 1;
    // Normals given by the caller are kept as they are. Computing them needs the index lists, so
    // this comes after the loop.
    if (!normals)
        ComputeNormals(true, true);
    CreateVertexBuffers();
    UpdateTextureCoordinates();
}

ClothShape::ClothShape(const ObjLoader& loader, ObjMesh& group, Mesh2D* source, Pattern* pattern)
    : sourceMesh(source)
    , simulatedPattern(pattern)
{
    std::map<int, int> compaction;
    BuildFromObjGroups(loader, {&group}, true, &compaction);
    // The caller finds its file vertices among the render positions.
    group.vertexMap = compaction;
    // Welding goes before the normals, so that they are computed on the joined vertices.
    Weld(false, true);
    ComputeNormals(true, true);
    CreateVertexBuffers();
}

ClothShape::ClothShape(const ObjLoader& loader, Mesh2D* source, Pattern* pattern)
    : sourceMesh(source)
    , simulatedPattern(pattern)
{
    std::vector<const ObjMesh*> groups;
    for (const ObjMesh& mesh : loader.GetMeshes())
        groups.push_back(&mesh);
    // All groups go into one shape, and no compaction map is asked for, so the loader's groups are
    // left unchanged.
    BuildFromObjGroups(loader, groups, false, nullptr);
    ComputeNormals(true, true);
    CreateVertexBuffers();
}

void ClothShape::SetPositionSource(int index)
{
    // The base switches the source first, so that the vertex count read next is the new one. A
    // count of 4 gives the map 0, 1, 2, 3.
    Shape::SetPositionSource(index);
    renderToPattern.resize(GetVertexCount());
    std::iota(renderToPattern.begin(), renderToPattern.end(), 0u);
}

// Null without a source mesh too, since casting a null pointer gives null; the same goes for the
// getters below.
PrintTexture* ClothShape::GetPrintTexture() const
{
    return dynamic_cast<PrintTexture*>(sourceMesh);
}
Pattern* ClothShape::GetPattern() const
{
    return dynamic_cast<Pattern*>(sourceMesh);
}
Pattern* ClothShape::GetTexturePattern() const
{
    return GetPattern();
}
FabricShape2D* ClothShape::GetFabricShape2D() const
{
    return dynamic_cast<FabricShape2D*>(sourceMesh);
}
ButtonHole* ClothShape::GetButtonHole() const
{
    return dynamic_cast<ButtonHole*>(sourceMesh);
}
ThickRegion* ClothShape::GetThickRegion() const
{
    return dynamic_cast<ThickRegion*>(sourceMesh);
}

namespace {

// A side setting (0 both, 1 front, other back) as a cull mode.
int CullModeOfSide(int side)
{
    // Any value besides 0 and 1, a negative one included, counts as back and gives 2.
    return side == 0 ? 0 : side == 1 ? 1 : 2;
}

} // namespace

// A shape without a controller, or under one of another kind, answers false, so its prints and
// regions follow their own side setting.
bool ClothShape::IsClothInFrontOnlyMode() const
{
    const Controller* owner = GetController();
    return owner && owner->GetType() == ELEMENT_CLOTH_CONTROLLER &&
           Library::GetInstance()->GetClothDisplayState().GetClothRenderMode() == 0;
}

// The first matching test decides, so their order matters: print, thick region, two-layer piece,
// highlighted piping. The result 0 draws both sides, 1 hides the back faces and 2 hides the front
// faces. A print set to the back side gives 2, but 1 while the cloth is in render mode 0.
int ClothShape::GetCullMode() const
{
    // Prints (button holes among them) and thick regions show on the side
    // their setting names, except in the cloth's single-sided render mode.
    if (const PrintTexture* print = GetPrintTexture())
        return IsClothInFrontOnlyMode() ? 1 : CullModeOfSide(print->GetRenderType());
    // A region's band is drawn through the material shape that holds it.
    const ThickRegion* region = GetThickRegion();
    if (!region && GetOwner())
        region = GetOwner()->GetThickRegion();
    if (region) {
        if (IsClothInFrontOnlyMode())
            return 1;
        return CullModeOfSide(region->GetRenderSide());
    }
    const FabricShape2D* piece = GetFabricShape2D();
    // A flat piece in two layers has geometry of its own for the back, so neither layer needs its
    // back faces. A curved piece goes on to the piping test even with the flag set.
    if (piece && !piece->IsCurvedPattern() && surfaceOffset)
        return 1;
    const Pattern* pattern = GetPattern();
    if (pattern && pattern->IsPipingPattern()) {
        const MatShape* render = pattern->GetRenderMesh();
        // A highlighted piping shows only its outside.
        if (render && render->GetMeshDisplayState() == 4)
            return 1;
    }
    return 0;
}

void ClothShape::InvalidateAllBuffers()
{
    // The counter grows with each call, so whoever kept an earlier value can tell that the buffers
    // were invalidated since.
    ++uploadGeneration;
    InvalidateShapePositionBuffer(this);
    InvalidateShapeNormalBuffer(this);
    InvalidateShapeTexCoordBuffers(this);
}

} // namespace Quilvane
