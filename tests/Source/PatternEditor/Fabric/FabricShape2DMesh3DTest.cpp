/*
 * Checks the draped 3D side of a fabric piece: vertex normals, ray hits, picking with its
 * fallbacks, and meshes built from OBJ text. The fixture gives each test a fresh Pattern; a test
 * first assigns its flat Mesh2D and then the 3D positions, and triangle indices refer to both.
 * Most rays start at z = 100 and point straight down, so a hit at height z has t = 100 − z.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A piece that is not a pattern (a print).
class PrintPiece : public FabricShape2D {
public:
    PrintPiece() : FabricShape2D(false, true, false, false, false) {}
};

// Of unit length, so t along the ray is a distance.
const vec3 kDown(0.0f, 0.0f, -1.0f);

class FabricShape2DMesh3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fabric = std::make_shared<Fabric>();
        fabric->SetFabricName(QStringLiteral("Cotton"));
        Library::GetInstance()->AddFabric(fabric, false, false);
        pattern = std::make_unique<Pattern>();
    }
    void TearDown() override { pattern.reset(); }

    // Triangle 0 far off at x ≥ 6 holding the pin vertex 0 at (6, 0, 0);
    // triangle 1 a horizontal triangle at height z covering the origin.
    void GiveTwoTriangles(float z)
    {
        // The cast assigns the Mesh2D base alone and leaves the rest of the pattern as it is. The
        // two triangles share no vertex, so a result can be traced to one of them.
        static_cast<Mesh2D&>(*pattern) =
            Mesh2D({vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(2, 0), vec2(3, 0), vec2(2, 1)}, {0, 1, 2, 3, 4, 5});
        pattern->SetPositions(
            {vec3(6, 0, 0), vec3(50, 0, 0), vec3(50, 50, 0), vec3(-10, -10, z), vec3(10, -10, z), vec3(0, 10, z)});
    }

    void AddPin(uint32_t vertex)
    {
        // The pin is entered in both lists, and listPinOwned is the one told here to own it.
        Pin* pin = new Pin(0.0f, vertex, 1, pattern->GetID());
        pattern->listPin->push_back(pin);
        pattern->listPinOwned->push_back(pin);
        pattern->listPinOwned->SetOwnsItems(true);
    }

    std::shared_ptr<Fabric> fabric;
    std::unique_ptr<Pattern> pattern;
};

TEST_F(FabricShape2DMesh3DTest, VertexNormalsAverageAdjacentTriangles)
{
    // Triangles 0-1-2 and 0-2-3 form a square; vertex 4 lies in its middle but belongs to neither.
    static_cast<Mesh2D&>(*pattern) =
        Mesh2D({vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10), vec2(5, 5)}, {0, 1, 2, 0, 2, 3});
    pattern->SetPositions({vec3(0, 0, 0), vec3(10, 0, 0), vec3(10, 10, 0), vec3(0, 10, 0), vec3(5, 5, 0)});
    // Starts with the wrong size and a wrong value, so the call has to resize and overwrite the
    // vector.
    std::vector<vec3> normals{vec3(9, 9, 9)};
    pattern->ComputeVertexNormals(normals);
    ASSERT_EQ(normals.size(), 5u);
    EXPECT_FLOAT_EQ(normals[0].z, 1.0f);
    EXPECT_FLOAT_EQ(normals[2].z, 1.0f);
    // Used by no triangle.
    EXPECT_FLOAT_EQ(normals[4].x, 1.0f);
    // With no triangle to average, the vertex gets the unit vector (1, 0, 0) instead of a
    // zero-length normal.
    EXPECT_FLOAT_EQ(normals[4].z, 0.0f);
}

TEST_F(FabricShape2DMesh3DTest, IntersectRayTakesTheNearestHit)
{
    GiveTwoTriangles(4.0f);
    vec3 barycentric(7, 7, 7);
    float t = -1.0f;
    EXPECT_EQ(pattern->IntersectRay(vec3(0, 0, 100), kDown, barycentric, t), 1);
    // From z = 100 down to the triangle at z = 4.
    EXPECT_FLOAT_EQ(t, 96.0f);
    EXPECT_NEAR(barycentric.x + barycentric.y + barycentric.z, 1.0f, 1e-6f);
    // A hit on a corner snaps to exact weights.
    EXPECT_EQ(pattern->IntersectRay(vec3(-10, -10, 100), kDown, barycentric, t), 1);
    // Compared exactly, not approximately: the snap must give 1 and 0 without rounding residue.
    EXPECT_EQ(barycentric.x, 1.0f);
    EXPECT_EQ(barycentric.y, 0.0f);

    // No hit: −1 and the outputs untouched.
    barycentric = vec3(7, 7, 7);
    t = -1.0f;
    EXPECT_EQ(pattern->IntersectRay(vec3(-100, 0, 100), kDown, barycentric, t), -1);
    EXPECT_EQ(barycentric.x, 7.0f);
    EXPECT_EQ(t, -1.0f);

    // The edge fallback accepts the nearest edge at any distance without a
    // camera, and only edges in front of the origin.
    EXPECT_EQ(pattern->IntersectRayOrEdge(vec3(-100, 0, 100), kDown, barycentric, t, nullptr), 1);
    // The ray passes about 90.6 mm from corner (−10, −10), the nearest point of triangle 1, and
    // the weights must still sum to 1.
    EXPECT_NEAR(barycentric.x + barycentric.y + barycentric.z, 1.0f, 1e-6f);
    // From z = −100 downwards both triangles lie behind the origin, so even the fallback finds
    // nothing.
    EXPECT_EQ(pattern->IntersectRayOrEdge(vec3(-100, 0, -100), kDown, barycentric, t, nullptr), -1);
}

// At z = 4 the triangle is 4 mm nearer than the pin and the pin still wins; at z = 6 it is 6 mm
// nearer and takes the hit. The ray misses triangle 0 itself, so an answer of 0 can only come from
// the pin.
TEST_F(FabricShape2DMesh3DTest, PinsWinUnlessATriangleIsClearlyNearer)
{
    struct Case {
        float z;
        int triangle;
        float t;
    };
    // The pin lies 6 mm from the ray at along-ray distance 100.
    for (const Case& c : {Case{4.0f, 0, 100.0f}, Case{6.0f, 1, 94.0f}}) {
        SCOPED_TRACE(c.z);
        // A new pattern for each case, since AddPin appends and the previous pin would remain.
        pattern = std::make_unique<Pattern>();
        GiveTwoTriangles(c.z);
        AddPin(0);
        Mesh3DHit hit;
        EXPECT_EQ(pattern->Pick(vec3(0, 0, 100), kDown, hit), c.triangle);
        EXPECT_FLOAT_EQ(hit.t, c.t);
        if (c.triangle == 0) {
            // u is the weight of a triangle's second corner and v that of its third, so 0 and 0
            // mean the first corner, where the pin sits.
            EXPECT_EQ(hit.u, 0.0f);
            EXPECT_EQ(hit.v, 0.0f);
        }
    }
}

TEST_F(FabricShape2DMesh3DTest, PinsNamingMissingVerticesAreIgnored)
{
    GiveTwoTriangles(4.0f);
    // The mesh has six vertices, so 600 must be skipped rather than used to look up a position.
    AddPin(600);
    Mesh3DHit hit;
    EXPECT_EQ(pattern->PickMesh(vec3(0, 0, 100), kDown, hit), 1);
    EXPECT_FLOAT_EQ(hit.t, 96.0f);
}

TEST_F(FabricShape2DMesh3DTest, MissedRaysFallBackToCornersThenEdges)
{
    GiveTwoTriangles(4.0f);
    Mesh3DHit hit;
    // 5 mm beside corner (10, −10, 4) of triangle 1.
    EXPECT_EQ(pattern->PickMesh(vec3(15, -10, 100), kDown, hit), 1);
    // Corner (10, −10, 4) is the second corner of triangle 1, hence u = 1.
    EXPECT_EQ(hit.u, 1.0f);
    EXPECT_EQ(hit.v, 0.0f);
    EXPECT_FLOAT_EQ(hit.t, 96.0f);

    // Far from every corner: the nearest edge, here edge 0–1 of triangle 1
    // (y = −10, z = 4) at its middle.
    EXPECT_EQ(pattern->PickMesh(vec3(0, -40, 4), vec3(0, 0, 1), hit), 1);
    // The ray passes 30 mm from the middle of the edge but about 31.6 mm from its two ends, so the
    // edge is taken and not a corner.
    EXPECT_FLOAT_EQ(hit.u, 0.5f);
    EXPECT_EQ(hit.v, 0.0f);
}

TEST_F(FabricShape2DMesh3DTest, PrintsArePickedOnThePatternsDrapedMesh)
{
    GiveTwoTriangles(4.0f);
    // The print gets a flat mesh but no 3D positions; they have to come from its owner through the
    // triangle points.
    PrintPiece print;
    print.SetOwnerPattern(pattern.get());
    static_cast<Mesh2D&>(print) = Mesh2D({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {0, 1, 2});
    // Each print vertex on one corner of pattern triangle 1.
    for (uint32_t k = 0; k < 3; ++k) {
        TrianglePoint point;
        point.uiCorner[0] = 3;
        point.uiCorner[1] = 4;
        point.uiCorner[2] = 5;
        point.fWeight[k] = 1.0f;
        print.arrTrianglePoint.push_back(point);
    }
    Mesh3DHit hit;
    // The print's triangle coincides with pattern triangle 1, yet the answer is 0, the index in
    // the print's own mesh.
    EXPECT_EQ(print.Pick(vec3(0, 0, 100), kDown, hit), 0);
    EXPECT_FLOAT_EQ(hit.t, 96.0f);

    // Triangle points naming vertices the pattern lacks are skipped.
    print.arrTrianglePoint[0].uiCorner[0] = 999;
    // The print's one triangle needs this point, so nothing is left to hit.
    EXPECT_EQ(print.Pick(vec3(0, 0, 100), kDown, hit), -1);

    PrintPiece orphan;
    // Created before the call, so that the assertion raised for the missing owner is counted here.
    QuilvanixTest::ExpectAssertions guard;
    EXPECT_EQ(orphan.PickMesh(vec3(0, 0, 100), kDown, hit), -1);
    EXPECT_EQ(guard.Count(), 1);
}

// OBJ counts vertices from 1. Two groups bear the simulation name in different case and use four
// vertices between them; the third group alone uses the fifth.
const char* const kTwoSimulationGroups = "v 0 0 0\nv 3 0 0\nv 0 4 0\nv 3 4 0\nv 9 9 9\n"
                                         "g SIM_MESH\nf 1 2 3\n"
                                         "g other\nf 1 2 5\n"
                                         "g sim_mesh\nf 2 4 3\n";

TEST_F(FabricShape2DMesh3DTest, ObjBuildersGiveFlatTrianglesAndTheDrapedMesh)
{
    ObjLoader loader;
    ASSERT_TRUE(loader.ReadText(kTwoSimulationGroups, 1.0f, ObjLoader::TrimMode));
    ASSERT_TRUE(loader.TriangulateMeshes());

    pattern->BuildMeshesFromObjGroup(loader, loader.GetMeshes()[0]);
    ASSERT_EQ(pattern->uiVertexCount2D, 3u);
    EXPECT_EQ(pattern->baTri, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(pattern->baRest[1].x, 3.0f);
    // Only the distance is checked, so the flat triangle may lie on either side of the x axis.
    EXPECT_FLOAT_EQ(std::fabs(pattern->baRest[2].y), 4.0f);
    EXPECT_EQ(pattern->GetOwnVertexCount(), 3u);

    // Both simulation groups, 2D and 3D numbered alike.
    pattern->BuildMeshesFromObjMeshes(loader, true);
    // The flat mesh gives each triangle its own three vertices, 2 × 3 = 6, while the draped mesh
    // shares them and has 4.
    EXPECT_EQ(pattern->uiTriangleCount, 2u);
    EXPECT_EQ(pattern->uiVertexCount2D, 6u);
    EXPECT_EQ(pattern->GetOwnTriangleCount(), 2u);
    EXPECT_EQ(pattern->GetOwnVertexCount(), 4u);
    // The flat edge lengths are those of the draped triangles.
    for (uint32_t t = 0; t < 2; ++t) {
        // Flat corners are found at t × 3 + k, draped ones through the index list. The second
        // triangle's sides, for example, must measure 4, 3 and 5 in both.
        const uint32_t* c = pattern->GetTriangleIndices() + t * 3;
        const vec3* p = pattern->GetPositions();
        for (int k = 0; k < 3; ++k) {
            const vec2 d = pattern->baRest[t * 3 + (k + 1) % 3] - pattern->baRest[t * 3 + k];
            EXPECT_NEAR(Vec2Length(d), Vec3Length(p[c[(k + 1) % 3]] - p[c[k]]), 1e-5f);
        }
    }

    // Without the restriction to simulation groups the third group joins in, bringing one more
    // triangle and the fifth vertex.
    pattern->BuildMeshesFromObjMeshes(loader, false);
    EXPECT_EQ(pattern->uiTriangleCount, 3u);
    EXPECT_EQ(pattern->GetOwnVertexCount(), 5u);

    // A 2D mesh of another triangle count is refused, nothing changed.
    const Mesh2D one({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {0, 1, 2});
    EXPECT_FALSE(pattern->BuildMeshesFromObjAndMesh2D(loader, one));
    EXPECT_EQ(pattern->uiTriangleCount, 3u);
    // Three triangles match the OBJ's count. The given flat mesh is kept with its four shared
    // vertices, not split into nine.
    const Mesh2D three({vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 1)}, {0, 1, 2, 1, 3, 2, 0, 1, 3});
    EXPECT_TRUE(pattern->BuildMeshesFromObjAndMesh2D(loader, three));
    EXPECT_EQ(pattern->uiVertexCount2D, 4u);
    EXPECT_EQ(pattern->GetOwnTriangleCount(), 3u);
}

} // namespace
