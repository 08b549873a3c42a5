// The triangle sets of a pattern's inner shapes that carry a fabric of their
// own: the partial fabrics and the bands of taped lines simulate with their
// fabric's physical values over the triangles they cover.
#include <algorithm>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternChildShapeMeshes";

} // namespace

void Pattern::ClearChildShapeMeshCaches()
{
    const auto made = [this](const TriangleListPair& set) {
        return std::any_of(childShapeProperties.begin(), childShapeProperties.end(),
                           [&set](const auto& property) { return property.get() == set.first; });
    };
    listTriangleListPair.erase(std::remove_if(listTriangleListPair.begin(), listTriangleListPair.end(), made),
                               listTriangleListPair.end());
    childShapeProperties.clear();
}

void Pattern::RebuildChildShapeMeshes(const std::vector<size_t>& positions,
                                      const std::vector<std::shared_ptr<Fabric>>& fabrics,
                                      const std::map<Shape2D*, ThickRegion*>& regions,
                                      const std::map<Shape2D*, Line*>& lines)
{
    const size_t triangleCount = std::min<size_t>(uiTriangleCount, baTri.size() / 3);
    for (size_t k = 0; k < positions.size() && k < fabrics.size(); ++k) {
        if (positions[k] >= listInnerShape.size())
            continue;
        Shape2D* shape = listInnerShape[positions[k]];
        if (!shape || !fabrics[k])
            continue;
        if (regions.count(shape))
            kqAssert(lines.count(shape) != 0, kSource, __LINE__);
        // Inner shapes and bands lie in the pattern's own frame, as its 2D
        // mesh does.
        std::vector<int> triangles;
        for (size_t t = 0; t < triangleCount; ++t) {
            vec2 centre(0.0f, 0.0f);
            bool inMesh = true;
            for (size_t c = 0; c < 3; ++c) {
                const uint32_t vertex = baTri[3 * t + c];
                inMesh = inMesh && vertex < baRest.size();
                if (inMesh)
                    centre = centre + baRest[vertex];
            }
            if (inMesh && shape->IsPointInside(centre * (1.0f / 3.0f)))
                triangles.push_back(static_cast<int>(t));
        }
        if (triangles.empty())
            continue;
        auto property = std::make_shared<PatternPhysicalProperty>(fabrics[k]->GetPhysicalProperty());
        listTriangleListPair.emplace_back(property.get(), std::move(triangles));
        childShapeProperties.push_back(std::move(property));
    }
}

} // namespace Quilvane
