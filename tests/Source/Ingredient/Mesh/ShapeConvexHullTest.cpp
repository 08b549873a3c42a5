// The convex hull of several shapes as one triangle mesh.
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Mesh.h"
#include "Source/Ingredient/Mesh/Shape.h"

using namespace Quilvane;

namespace {

// The eight corners of the unit cube, with an inner point that the hull
// drops.
void FillCube(Shape& shape)
{
    const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f};
    shape.SetPositions(9, corners);
}

} // namespace

// A cube gives its 8 corners and 12 triangles (each square face split in
// two, none degenerate), every corner on the cube.
TEST(ShapeConvexHull, CubeGivesEightVerticesAndTwelveTriangles)
{
    Shape cube;
    FillCube(cube);
    Mesh hull;
    ASSERT_TRUE(Shape::BuildConvexHullMesh({&cube}, {Mat4Identity()}, hull));
    EXPECT_EQ(hull.uiVertexCount, 8u);
    EXPECT_EQ(hull.uiTriangleCount, 12u);
    for (uint32_t t = 0; t < hull.uiTriangleCount; ++t) {
        const uint32_t* c = &hull.arrIndex[3 * t];
        EXPECT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
    }
}

// Two shapes, the second moved by its matrix, make one hull around both;
// points spanning no volume give none and leave the mesh alone.
TEST(ShapeConvexHull, ShapesAreTakenThroughTheirMatricesAndFlatSetsGiveNoHull)
{
    Shape first;
    Shape second;
    FillCube(first);
    FillCube(second);
    mat4 moved = Mat4Identity();
    moved[12] = 3.0f;
    Mesh hull;
    ASSERT_TRUE(Shape::BuildConvexHullMesh({&first, &second}, {Mat4Identity(), moved}, hull));
    // The box from x = 0 to 4: its 8 corners, the inner faces gone.
    EXPECT_EQ(hull.uiVertexCount, 8u);
    EXPECT_EQ(hull.uiTriangleCount, 12u);

    Shape flat;
    const float square[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    flat.SetPositions(4, square);
    Mesh untouched;
    EXPECT_FALSE(Shape::BuildConvexHullMesh({&flat}, {}, untouched));
    EXPECT_EQ(untouched.uiVertexCount, 0u);
    EXPECT_FALSE(Shape::BuildConvexHullMesh({}, {}, untouched));
}
