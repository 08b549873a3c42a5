/*
 * Checks what a pattern keeps when it is meshed again at another edge length. A first mesh is
 * lifted into a linear ramp, then Remesh is called with its first argument true to carry the
 * heights over, or false to start flat. The ramp depends on the rest position alone, so the
 * expected height of a new vertex can be computed without knowing the old mesh.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/VectorMath.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Pattern.h"
#include "tests/Source/PatternEditor/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// A draped shape: the flat mesh lifted into a ramp z = x / 10 + 5.
void Drape(Pattern& pattern)
{
    // Heights come from baRest, not from the current positions: a vertex at rest x = 50 gets z =
    // 10.
    vec3* positions = pattern.GetPositions();
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i)
        positions[i] = vec3(pattern.baRest[i].x, pattern.baRest[i].y, pattern.baRest[i].x / 10.0f + 5.0f);
}

// New patterns take the document's first fabric.
class PatternRemeshTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
};

TEST_F(PatternRemeshTest, KeepingTheShapeCarriesTheDrapeOntoTheNewMesh)
{
    Pattern pattern(Rect(0, 0, 100, 50));
    pattern.SetEdgeLength(20.0f);
    ASSERT_TRUE(pattern.Remesh(false, false));
    Drape(pattern);
    // Vertex 0 and triangle 0 are indices into the old mesh. They are set here so that the second
    // Remesh has stale selection and steam data to deal with.
    pattern.setSelectedVertex.insert(0);
    pattern.listSteamTriangle[0] = SteamStrokeTriangle{0.5f, 1.0f};
    pattern.RebuildSteamTriangleIndex();

    // Halving the edge length changes the vertices, so heights cannot simply be copied index by
    // index.
    pattern.SetEdgeLength(10.0f);
    ASSERT_TRUE(pattern.Remesh(true, false));
    ASSERT_GT(pattern.GetVertexCount(), 0u);
    // The ramp is linear, so the interpolation is exact inside the old mesh.
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i)
        EXPECT_NEAR(pattern.GetPositions()[i].z, pattern.baRest[i].x / 10.0f + 5.0f, 1e-3f) << i;
    EXPECT_TRUE(pattern.setSelectedVertex.empty());
    // Per-triangle and per-vertex arrays must match the new counts, whereas the selection and the
    // steam index are emptied.
    EXPECT_EQ(pattern.listSteamTriangle.size(), pattern.uiTriangleCount);
    EXPECT_EQ(pattern.arrSteamDrawColor.size(), pattern.uiVertexCount2D);
    EXPECT_TRUE(pattern.arrSteamTriangleIndex.empty());

    // Without keeping, the mesh is flat again.
    ASSERT_TRUE(pattern.Remesh(false, false));
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i)
        EXPECT_FLOAT_EQ(pattern.GetPositions()[i].z, 0.0f);
}

TEST_F(PatternRemeshTest, KeepingWithoutAMeshMeshesFlat)
{
    Pattern pattern(Rect(0, 0, 40, 40));
    pattern.SetEdgeLength(10.0f);
    // Keeping is requested, but there is no earlier mesh to interpolate from, so the call still
    // succeeds and gives z = 0.
    ASSERT_TRUE(pattern.Remesh(true, false));
    ASSERT_GT(pattern.GetVertexCount(), 0u);
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i)
        EXPECT_FLOAT_EQ(pattern.GetPositions()[i].z, 0.0f);
    EXPECT_FALSE(pattern.bNeedsInitialPlacement);
}

} // namespace
