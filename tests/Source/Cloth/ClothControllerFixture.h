#pragma once

#include <memory>
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

namespace QuilvanixTest {

// Square patterns of two triangles, (0, 1, 3) and (0, 3, 2), vertices in
// grid order; a controller adopts them on demand.
class ClothControllerFixture : public PatternMeshTest {
protected:
    static std::unique_ptr<Quilvane::Pattern> MakeSquare(std::vector<Quilvane::vec3> corners)
    {
        auto pattern = MakeMeshPattern({{0, 0}, {10, 0}, {0, 10}, {10, 10}}, GridTriangles(2, 2), std::move(corners));
        pattern->arrPinnedVertex.assign(4, 0);
        pattern->arrVertexFlag1.assign(4, 0);
        pattern->arrVertexFlag2.assign(4, 0);
        return pattern;
    }
    // A pattern counts as selected while it has selected vertices.
    static void SelectPattern(Quilvane::Pattern& pattern) { pattern.setSelectedVertex.insert(0); }
    static std::unique_ptr<Quilvane::Pattern> MakeFlatSquare(float z)
    {
        return MakeSquare({{0, 0, z}, {10, 0, z}, {0, 10, z}, {10, 10, z}});
    }

    std::unique_ptr<Quilvane::ClothController> Adopt(const std::vector<Quilvane::Pattern*>& patterns)
    {
        Quilvane::ClothItems items;
        for (Quilvane::Pattern* pattern : patterns)
            items.GetPatterns().push_back(pattern);
        auto cloth = std::make_unique<Quilvane::ClothController>(items, std::vector<Quilvane::Mesh*>{},
                                                                 Quilvane::DeforQuilvaneProperty());
        cloth->GetPatterns().RenumberSelfIndex();
        // Adopting clears the link tables; start each with no links.
        for (Quilvane::Pattern* pattern : patterns)
            pattern->arrVertexLink.assign(pattern->GetVertexCount(), {});
        return cloth;
    }

    // A stand-in simulation mesh: every pattern vertex and triangle numbered
    // in order, positions copied.
    static void FakeSimulationMesh(Quilvane::ClothController& cloth)
    {
        int vertex = 0;
        int triangle = 0;
        for (int i = 0; i < cloth.GetPatternCount(); ++i) {
            Quilvane::Pattern* pattern = cloth.GetPatternAt(i);
            for (uint32_t v = 0; v < pattern->GetVertexCount(); ++v) {
                cloth.GetPatterns().InsertVertexIndex({i, static_cast<int>(v)}, vertex++);
                cloth.arrPosition.push_back(pattern->GetMesh3DPosition(static_cast<int>(v)));
            }
            for (int t = 0; t < pattern->GetMesh2DTriangleCount(); ++t)
                cloth.GetPatterns().InsertTriangleIndex({i, t}, triangle++);
        }
    }
};

} // namespace QuilvanixTest
