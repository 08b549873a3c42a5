// A picked point on a simulated render mesh reaches the document's cloth.
#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/Controller.h"

using namespace Quilvane;

namespace {

class RecordingCloth : public Controller {
public:
    void SetPickedPoint(MatMesh* mesh, const vec3& point, int32_t triangle, const vec2& barycentric,
                        int32_t vertex) override
    {
        pickedMesh = mesh;
        pickedPoint = point;
        pickedTriangle = triangle;
        pickedBarycentric = barycentric;
        pickedVertex = vertex;
    }
    MatMesh* pickedMesh = nullptr;
    vec3 pickedPoint{0.0f, 0.0f, 0.0f};
    int32_t pickedTriangle = -2;
    vec2 pickedBarycentric{0.0f, 0.0f};
    int32_t pickedVertex = -2;
};

} // namespace

// The mesh, the world point, the triangle, its (u, v) and the nearest
// vertex all reach the cloth; a miss hands over the cleared pick.
TEST(MatMeshPick, PickedPointReachesTheCloth)
{
    RecordingCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    MatShape shape({vec3(0.0f, 0.0f, 0.0f), vec3(2.0f, 0.0f, 0.0f), vec3(0.0f, 2.0f, 0.0f)}, {0, 1, 2});
    shape.GetShape()->SetController(&cloth);
    MatMesh* mesh = shape.GetMatMeshAt(0);

    // (u, v) = (0.2, 0.2): corner 0 is nearest.
    EXPECT_NEAR(mesh->ComputePickedPoint(vec3(0.4f, 0.4f, 1.0f), vec3(0.4f, 0.4f, -1.0f), nullptr), 0.6f, 1e-5f);
    mesh->PassPickToCloth();
    EXPECT_EQ(cloth.pickedMesh, mesh);
    EXPECT_EQ(cloth.pickedTriangle, 0);
    EXPECT_EQ(cloth.pickedVertex, 0);
    EXPECT_NEAR(cloth.pickedBarycentric.x, 0.2f, 1e-5f);
    EXPECT_NEAR(cloth.pickedBarycentric.y, 0.2f, 1e-5f);
    EXPECT_NEAR(cloth.pickedPoint.x, 0.4f, 1e-5f);

    EXPECT_EQ(mesh->ComputePickedPoint(vec3(0.4f, 0.4f, 1.0f), vec3(0.4f, 0.4f, 2.0f), nullptr), 0.0f);
    mesh->PassPickToCloth();
    EXPECT_EQ(cloth.pickedTriangle, -1);
    EXPECT_EQ(cloth.pickedVertex, -1);

    shape.GetShape()->SetController(nullptr);
    Library::GetInstance()->SetClothController(nullptr);
}
