#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

void ExpectNear(const vec3& a, const vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A 3 × 3 vertex grid over [0, 20]², vertex (i, j) = 3j + i.
std::unique_ptr<Pattern> Grid()
{
    return QuilvanixTest::MakeGridPattern(3, 10.0f);
}

class PatternMeshPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { QuilvanixTest::AddTestFabric(); }
};

// The arrangement offset takes a 3D move only while the pattern is not
// draped; the positions always do.
TEST_F(PatternMeshPlacementTest, TransformMesh3DKeepsOffsetOfDrapedPattern)
{
    const mat4 move = Mat4Translation(vec3(5.0f, -2.0f, 7.0f));
    for (const bool draped : {false, true}) {
        SCOPED_TRACE(draped);
        auto pattern = Grid();
        pattern->bDraped = draped;
        pattern->m4OffsetMatrix = Mat4Translation(vec3(1.0f, 2.0f, 3.0f));
        pattern->TransformMesh3D(move);
        ExpectNear(pattern->GetPositions()[4], vec3(15.0f, 8.0f, 7.0f));
        const vec3 offset = Mat4GetTranslation(pattern->m4OffsetMatrix);
        // Without an arrangement volume the frame is the identity.
        ExpectNear(offset, draped ? vec3(1.0f, 2.0f, 3.0f) : vec3(6.0f, 0.0f, 10.0f));
    }
}

TEST_F(PatternMeshPlacementTest, SingleAndSelectedVertexTransforms)
{
    auto pattern = Grid();
    const mat4 up = Mat4Translation(vec3(0.0f, 0.0f, 4.0f));
    pattern->TransformMeshVertex3D(2, up);
    pattern->TransformMeshVertex3D(99, up); // out of range: nothing
    ExpectNear(pattern->GetPositions()[2], vec3(20.0f, 0.0f, 4.0f));
    ExpectNear(pattern->GetPositions()[3], vec3(0.0f, 10.0f, 0.0f));

    // Outside a simulated garment the selection does not move.
    pattern->setSelectedVertex = {0, 1};
    pattern->TransformSelectedVertices3D(up);
    ExpectNear(pattern->GetPositions()[0], vec3(0.0f, 0.0f, 0.0f));
}

// Flat placement: every vertex relative to the outline centre, through the
// arrangement offset.
TEST_F(PatternMeshPlacementTest, FlatArrangementAroundTheOutlineCentre)
{
    Pattern pattern(Rect(0, 0, 100, 40));
    pattern.SetEdgeLength(20.0f);
    ASSERT_TRUE(pattern.Remesh(false, false));
    pattern.m4OffsetMatrix = Mat4Translation(vec3(0.0f, 1000.0f, 50.0f));
    std::vector<vec3> out;
    pattern.PlaceOnArrangement(pattern.arrangement, out, false);
    ASSERT_EQ(out.size(), pattern.GetVertexCount());
    for (size_t i = 0; i < out.size(); ++i)
        ExpectNear(out[i], vec3(pattern.baRest[i].x - 50.0f, pattern.baRest[i].y + 980.0f, 50.0f));

    pattern.PlaceAtArrangement(true);
    ExpectNear(pattern.GetPositions()[0], out[0]);
}

// Pins bind to the nearest 2D mesh vertex, the lower index on a tie.
TEST_F(PatternMeshPlacementTest, PinsBindToNearestVertexLowerIndexOnTies)
{
    auto pattern = Grid();
    Pin* tie = new Pin(0.0f, 8, 0, pattern->GetID());
    tie->SetPositionInPatternCoordinate(vec2(5.0f, 0.0f)); // between 0 and 1
    Pin* near = new Pin(0.0f, 0, 1, pattern->GetID());
    near->SetPositionInPatternCoordinate(vec2(8.0f, 11.0f)); // vertex 4 after the move below
    pattern->listPin->push_back(tie);
    pattern->listPin->push_back(near);
    pattern->listPinOwned->push_back(tie);
    pattern->listPinOwned->push_back(near);

    pattern->BindPinsToMesh(Mat3Identity());
    EXPECT_EQ(tie->GetLocalPointIndex(), 0u);
    EXPECT_EQ(near->GetLocalPointIndex(), 4u);

    mat3 shift = Mat3Identity();
    shift[6] = 10.0f; // pins sit 10 mm to the left of the mesh
    pattern->BindPinsToMesh(shift);
    EXPECT_EQ(tie->GetLocalPointIndex(), 1u);
    EXPECT_EQ(near->GetLocalPointIndex(), 5u);

    pattern->RebuildPinnedVertices();
    ASSERT_EQ(pattern->arrPinnedVertex.size(), 9u);
    EXPECT_EQ(pattern->arrPinnedVertex[1], 1);
    EXPECT_EQ(pattern->arrPinnedVertex[5], 1);
    EXPECT_EQ(pattern->arrPinnedVertex[0], 0);
}

// The boundary moves out along its normals (a hole's inward to the cloth);
// a new offset replaces the old one, and 0 puts everything back.
TEST_F(PatternMeshPlacementTest, BoundaryOffsetReplacesAndRestores)
{
    Pattern pattern(Rect(0, 0, 100, 100));
    pattern.SetEdgeLength(30.0f); // outline points 25 mm apart
    AddInner(pattern, Rect(40, 40, 60, 60), true);
    ASSERT_TRUE(pattern.Remesh(false, false));
    const std::vector<vec2> rest = pattern.baRest;
    auto find = [&](const vec2& p) {
        for (size_t i = 0; i < rest.size(); ++i) {
            if (Vec2Distance(rest[i], p) < 1e-3f)
                return i;
        }
        ADD_FAILURE() << "no vertex at " << p.x << ", " << p.y;
        return size_t{0};
    };
    const size_t bottom = find(vec2(50.0f, 0.0f));
    const size_t corner = find(vec2(100.0f, 100.0f));
    const size_t holeCorner = find(vec2(40.0f, 40.0f));

    pattern.SetBoundaryOffset(3.0f);
    pattern.SetBoundaryOffset(2.0f);
    EXPECT_NEAR(pattern.baRest[bottom].x, 50.0f, 1e-4f);
    EXPECT_NEAR(pattern.baRest[bottom].y, -2.0f, 1e-4f);
    EXPECT_NEAR(pattern.baRest[corner].x, 100.0f + std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(pattern.baRest[corner].y, 100.0f + std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(pattern.baRest[holeCorner].x, 40.0f + std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(pattern.baRest[holeCorner].y, 40.0f + std::sqrt(2.0f), 1e-4f);

    pattern.SetBoundaryOffset(0.0f);
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_NEAR(pattern.baRest[i].x, rest[i].x, 1e-4f) << i;
        EXPECT_NEAR(pattern.baRest[i].y, rest[i].y, 1e-4f) << i;
    }
}

// Moving in the 2D window carries the 2D mesh along; a trim strip stays put
// outside the trim-editing mode.
TEST_F(PatternMeshPlacementTest, MovingIn2DCarriesTheMesh)
{
    struct Strip : Pattern {
        using Pattern::Pattern;
        bool IsPipingPattern() const override { return true; }
    };
    QuilvanixTest::DocumentPatternEditor editor;

    Pattern pattern(Rect(0, 0, 100, 40));
    ASSERT_TRUE(pattern.Remesh(false, false));
    const vec2 first = pattern.baRest[0];
    ASSERT_TRUE(pattern.PlaceAt2D(vec2(30.0f, -5.0f)));
    EXPECT_NEAR(pattern.baRest[0].x, first.x + 30.0f, 1e-4f);
    EXPECT_NEAR(pattern.baRest[0].y, first.y - 5.0f, 1e-4f);

    Strip strip(Rect(0, 0, 100, 10));
    ASSERT_TRUE(strip.Remesh(false, false));
    const mat3 before = strip.GetWorldMatrix();
    const std::vector<vec2> rest = strip.baRest;
    EXPECT_FALSE(strip.PlaceAt2D(vec2(30.0f, 0.0f)));
    EXPECT_FALSE(strip.MoveOutlineBy2D(vec2(30.0f, 0.0f)));
    EXPECT_TRUE(Mat3Equal(strip.GetWorldMatrix(), before));
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(strip.baRest[i].x, rest[i].x);

    SetPatternEditorModeQuery([](PatternEditor*) { return 50; });
    EXPECT_TRUE(strip.PlaceAt2D(vec2(30.0f, 0.0f)));
    EXPECT_NEAR(strip.baRest[0].x, rest[0].x + 30.0f, 1e-4f);
}

TEST_F(PatternMeshPlacementTest, ToggleSelectionLeavesPinnedVertices)
{
    auto pattern = Grid();
    pattern->ToggleMeshVertexSelection(3);
    pattern->ToggleMeshVertexSelection(3);
    EXPECT_TRUE(pattern->setSelectedVertex.empty());

    pattern->arrPinnedVertex.assign(9, 0);
    pattern->arrPinnedVertex[2] = 1;
    pattern->setSelectedVertex = {1};
    pattern->ToggleMeshVerticesSelection({1, 2, 5});
    EXPECT_EQ(pattern->setSelectedVertex, (std::set<uint32_t>{5}));
}

} // namespace
