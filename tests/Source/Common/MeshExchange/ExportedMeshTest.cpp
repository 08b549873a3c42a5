// The gatherer of what a mesh export writes: render shapes in order, each
// a part with the export's scale and axes, one material per fabric look.
#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/ExportedMesh.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Mesh/MeshExportOptions.h"

using namespace Quilvane;

namespace {

TEST(ExportedMeshTest, ShapesBecomePartsWithTheExportScaleAxesAndOwnMaterials)
{
    auto* quad = new MatShape({vec3(0, 0, 0), vec3(10, 0, 0), vec3(10, 20, 0), vec3(0, 20, 0)}, {0, 1, 2, 0, 2, 3});
    auto* triangle = new MatShape({vec3(0, 0, 5), vec3(1, 0, 5), vec3(0, 1, 5)}, {0, 1, 2});
    auto* empty = new MatShape(std::vector<vec3>{}, std::vector<uint32_t>{});
    Library::GetInstance()->GetMaterialShapes().push_back(quad);
    Library::GetInstance()->GetMaterialShapes().push_back(triangle);
    Library::GetInstance()->GetMaterialShapes().push_back(empty);

    MeshExchangeOption options;
    options.scale = 10.0f;
    options.invertX = true;
    // A shape without positions is left out; the others keep their order.
    options.objects = {triangle, empty, quad};
    const ExportedMesh mesh = GatherExportedMesh(options);
    ASSERT_EQ(mesh.parts.size(), 2u);
    EXPECT_TRUE(mesh.IsConsistent());
    EXPECT_EQ(mesh.TriangleCount(), 3u);
    ASSERT_EQ(mesh.parts[0].positions.size(), 3u);
    EXPECT_FLOAT_EQ(mesh.parts[0].positions[1].x, -10.0f);
    EXPECT_FLOAT_EQ(mesh.parts[0].positions[1].z, 50.0f);
    ASSERT_EQ(mesh.parts[1].positions.size(), 4u);
    EXPECT_FLOAT_EQ(mesh.parts[1].positions[2].y, 200.0f);
    EXPECT_NE(mesh.parts[0].name, mesh.parts[1].name);
    ASSERT_EQ(mesh.parts[1].groups.size(), 1u);
    EXPECT_EQ(mesh.parts[1].groups[0].triangles, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Each shape has its own default material: two, under two names.
    ASSERT_EQ(mesh.materials.size(), 2u);
    EXPECT_NE(mesh.materials[0].name, mesh.materials[1].name);
    EXPECT_EQ(mesh.parts[0].groups[0].material, 0);
    EXPECT_EQ(mesh.parts[1].groups[0].material, 1);

    // Objects that are no render shapes give nothing to write.
    MeshExchangeOption none;
    EXPECT_TRUE(GatherExportedMesh(none).parts.empty());
}

} // namespace
