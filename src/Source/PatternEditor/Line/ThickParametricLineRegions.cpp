/*
 * Gives read access to the regions a thick line has already built, for counting, collecting,
 * exporting and picking. All but Pick go through VisitRegions, which keeps list order and passes
 * over null entries. Pick runs its own loop because it has to stop at the first hit. The caller
 * owns the export counters, so several lines can be numbered in one run.
 */
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"

namespace Quilvane {

void ThickParametricLine::VisitRegions(const std::function<void(ThickRegion&)>& visit) const
{
    for (ThickRegion* region : regions) {
        if (region != nullptr)
            visit(*region);
    }
}

uint32_t ThickParametricLine::CountQuads() const
{
    uint32_t count = 0;
    VisitRegions([&count](ThickRegion& region) { count += region.GetQuadCount(); });
    return count;
}

uint32_t ThickParametricLine::CountTriangles() const
{
    uint32_t count = 0;
    VisitRegions([&count](ThickRegion& region) { count += region.uiTriangleCount; });
    return count;
}

uint32_t ThickParametricLine::CountVertices() const
{
    uint32_t count = 0;
    VisitRegions([&count](ThickRegion& region) { count += region.uiVertexCount2D; });
    return count;
}

void ThickParametricLine::CollectRegionMeshes(std::vector<MatShape*>& shapes, std::vector<QString>& names) const
{
    VisitRegions([&](ThickRegion& region) {
        // Shapes and names grow together, so equal positions belong together.
        if (MatShape* shape = region.GetMatShape()) {
            shapes.push_back(shape);
            names.push_back(GetName());
        }
    });
}

void ThickParametricLine::ExportRegions(std::map<IndexPair, uint32_t>& numbers, std::set<IndexPair>& used,
                                        uint32_t& meshCounter, uint32_t& vertexCounter) const
{
    VisitRegions([&](ThickRegion& region) {
        const MatShape* shape = region.GetMatShape();
        if (shape == nullptr)
            return;
        const uint32_t count = shape->GetVertexCount();
        for (uint32_t i = 0; i < count; ++i) {
            // With mesh counter 2, vertex counter 10 and three vertices, the keys (2,0) to (2,2)
            // get 10 to 12 and the next shape is mesh 3. A region without a shape uses up no mesh
            // number.
            const IndexPair key(static_cast<int32_t>(meshCounter), static_cast<int32_t>(i));
            used.insert(key);
            numbers[key] = vertexCounter++;
        }
        ++meshCounter;
    });
}

MatShape* ThickParametricLine::Pick(const ThickRegionPickQuery& query, int& hit) const
{
    hit = 0;
    for (ThickRegion* region : regions) {
        MatShape* shape = region != nullptr ? region->GetMatShape() : nullptr;
        if (shape == nullptr)
            continue;
        for (MatMesh* mesh : shape->GetMatMeshes()) {
            if (mesh == nullptr)
                continue;
            mesh->ComputePickedPoint(query.rayStart, query.rayEnd, query.camera);
            // Reads the result of the call above; negative means no hit. The first hit in list
            // order wins.
            if (mesh->GetPickedTriangle() >= 0) {
                hit = 1;
                return shape;
            }
        }
    }
    return nullptr;
}

} // namespace Quilvane
