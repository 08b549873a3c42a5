/*
 * Exercises the garment's item container in two roles: welding its patterns into one simulation
 * mesh, and keeping lists of items that can be copied, swapped, released or deleted. The welding
 * tests build small vertex grids, sew some of them together, and follow each (pattern, vertex) key
 * to its number in the welded mesh. A build also writes the welded positions back into the
 * patterns, so its effects reach beyond the returned arrays. The container tests watch reference
 * counts to tell which operations take a share in an item and which merely hold a pointer. The
 * last tests do the same with a kind registered at run time, and so depend on a registry shared by
 * the whole process.
 */
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// An nx × ny vertex grid of spacing h from (ox, oy), flat at height z in 3D,
// two counter-clockwise triangles per cell. Vertex (i, j) is j·nx + i.
std::unique_ptr<Pattern> MakeGrid(int nx, int ny, float h, float ox, float oy, float z)
{
    // Both lists are filled row by row in the same order, since one index must name the same
    // vertex at rest and in 3D. A 3 × 3 grid has 9 vertices and 8 triangles, the figures behind
    // the counts in the tests.
    std::vector<vec2> rest;
    std::vector<vec3> spatial;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            rest.emplace_back(ox + h * static_cast<float>(i), oy + h * static_cast<float>(j));
            spatial.emplace_back(ox + h * static_cast<float>(i), oy + h * static_cast<float>(j), z);
        }
    }
    return QuilvanixTest::MakeMeshPattern(rest, QuilvanixTest::GridTriangles(nx, ny), spatial);
}

using QuilvanixTest::MakeDrapedSeam;

// Two 3 × 3 grids side by side, sewn along the shared column: the right
// column of the first (2, 5, 8) to the left column of the second (0, 3, 6).
// The second lies 2 mm higher in 3D.
struct SewnPair {
    // The left grid covers x 0 to 20 and the right one x 20 to 40, so their seam columns coincide
    // at rest. The seam is made from raw pointers to both patterns and therefore has to be
    // declared after them.
    std::unique_ptr<Pattern> left = MakeGrid(3, 3, 10.0f, 0.0f, 0.0f, 0.0f);
    std::unique_ptr<Pattern> right = MakeGrid(3, 3, 10.0f, 20.0f, 0.0f, 2.0f);
    std::unique_ptr<SeamLinePairGroup> seam = MakeDrapedSeam(left.get(), {2, 5, 8}, right.get(), {0, 3, 6});
    ClothItems items;

    // The order of the pushes sets the keys: the left grid is pattern 0 and the right one pattern
    // 1.
    SewnPair()
    {
        items.GetPatterns().push_back(left.get());
        items.GetPatterns().push_back(right.get());
        items.GetSeamLinePairGroups().push_back(seam.get());
    }
};

// Gathers what one build returns. The simulated vertices and triangles come first in the arrays,
// and the totals add the ones that are only there to be touched.
struct SimMesh {
    unsigned int simulatedVertices = 0;
    unsigned int simulatedTriangles = 0;
    unsigned int totalVertices = 0;
    unsigned int totalTriangles = 0;
    std::vector<float> positions;
    std::vector<int> triangles;
    bool built = false;

    // Takes a number found by GlobalVertex. The -1 of a vertex outside the mesh must be ruled out
    // first, because the cast would turn it into a huge index.
    vec3 Position(int g) const
    {
        const auto i = static_cast<size_t>(g) * 3;
        return vec3(positions[i], positions[i + 1], positions[i + 2]);
    }
};

// Each call starts from zeroed counts, so a refused build cannot be told here from one that wrote
// zeros. The test that cares about this calls the container directly.
SimMesh Build(ClothItems& items, bool onlySimulated)
{
    SimMesh mesh;
    mesh.built = items.BuildSimulationIndex(mesh.simulatedVertices, mesh.simulatedTriangles, mesh.totalVertices,
                                            mesh.totalTriangles, mesh.positions, mesh.triangles, onlySimulated);
    return mesh;
}

// Gives the vertex's number in the welded mesh from the last build, or -1 if that build left the
// vertex out.
int GlobalVertex(ClothItems& items, int pattern, int vertex)
{
    return items.GetPatterns().FindVertexIndex({pattern, vertex});
}

// Every triangle has three different corners among the numbered vertices.
void ExpectSoundTriangles(const SimMesh& mesh)
{
    // The sizes are fatal checks because the loop below indexes by totalTriangles.
    ASSERT_EQ(mesh.triangles.size(), 3u * mesh.totalTriangles);
    ASSERT_EQ(mesh.positions.size(), 3u * mesh.totalVertices);
    for (size_t t = 0; t < mesh.totalTriangles; ++t) {
        const int a = mesh.triangles[3 * t];
        const int b = mesh.triangles[3 * t + 1];
        const int c = mesh.triangles[3 * t + 2];
        for (int v : {a, b, c}) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, static_cast<int>(mesh.totalVertices));
        }
        // Welding may give two corners of a triangle the same number. Such a triangle has no area
        // and must not have been kept.
        EXPECT_TRUE(a != b && b != c && a != c) << "triangle " << t;
    }
}

// Patterns take the Library's fabric and colourway.
class ClothItemsTest : public QuilvanixTest::PatternMeshTest {};

// A kind of this test only: the container must keep it as it keeps the
// trims, knowing nothing of its class. Counts its deletions.
class FakeTrim : public Element {
public:
    static constexpr const char* kGarmentListKey = "listFakeTrim";
    // Static, so it outlasts each object and each test. SetUp puts it back to zero.
    static inline int deleted = 0;
    ~FakeTrim() override { ++deleted; }
};

class ClothItemsKindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeTrim::deleted = 0;
        // The registry is shared by the whole process, so TearDown takes the key out again and the
        // other tests do not meet this kind.
        ASSERT_TRUE(ElementKindRegistry::GetInstance().RegisterGarmentList<FakeTrim>());
    }
    void TearDown() override { ElementKindRegistry::GetInstance().UnregisterGarmentList(FakeTrim::kGarmentListKey); }
};

} // namespace

TEST_F(ClothItemsTest, LinksSmallerRepresentativeHoldsTheGroup)
{
    auto a = MakeGrid(4, 3, 10.0f, 0.0f, 0.0f, 0.0f);
    auto b = MakeGrid(4, 3, 10.0f, 50.0f, 0.0f, 0.0f);
    ClothItems items;
    items.GetPatterns().push_back(a.get());
    items.GetPatterns().push_back(b.get());
    // The link sets are prepared before any pair is linked.
    items.BuildVertexLinks(false);

    // The larger key is passed first on purpose. Keys compare by pattern and then by vertex, so
    // {0, 9} comes before {1, 4}: it holds the whole group, itself included, while {1, 4} holds
    // just the key of its representative.
    items.LinkVertices({1, 4}, {0, 9});
    EXPECT_EQ(a->arrVertexLink[9], (std::set<GarmentVertexPair>{{0, 9}, {1, 4}}));
    EXPECT_EQ(b->arrVertexLink[4], (std::set<GarmentVertexPair>{{0, 9}}));
    EXPECT_EQ(items.GetLinkRepresentative({1, 4}), (GarmentVertexPair{0, 9}));

    // A second group joined to the first through a member: the smallest
    // key of both becomes the one representative.
    items.LinkVertices({0, 1}, {1, 7});
    // Neither argument is a representative: {1, 7} stands under {0, 1} and {1, 4} under {0, 9}.
    // The two groups have to be joined through their representatives, and {0, 9} becomes an
    // ordinary member.
    items.LinkVertices({1, 7}, {1, 4});
    EXPECT_EQ(a->arrVertexLink[1], (std::set<GarmentVertexPair>{{0, 1}, {0, 9}, {1, 4}, {1, 7}}));
    for (const GarmentVertexPair& member : {GarmentVertexPair{0, 9}, {1, 4}, {1, 7}}) {
        EXPECT_EQ(items.GetLinkRepresentative(member), (GarmentVertexPair{0, 1}));
        const Pattern* p = member.first == 0 ? a.get() : b.get();
        // Every member points straight at the new representative. A leftover link to {0, 9} would
        // make a chain.
        EXPECT_EQ(p->arrVertexLink[member.second], (std::set<GarmentVertexPair>{{0, 1}}));
    }

    // Keys naming no pattern or vertex of the garment change nothing.
    items.LinkVertices({5, 0}, {0, 0});
    // Pattern 1 has 12 vertices, so 99 is out of range. The valid side {0, 0} must stay unlinked
    // as well, and an unknown key is its own representative.
    items.LinkVertices({0, 0}, {1, 99});
    EXPECT_TRUE(a->arrVertexLink[0].empty());
    EXPECT_EQ(items.GetLinkRepresentative({5, 0}), (GarmentVertexPair{5, 0}));
}

TEST_F(ClothItemsTest, WeldingSewnGridsShareTheSeamVertices)
{
    SewnPair garment;
    const SimMesh mesh = Build(garment.items, false);
    ASSERT_TRUE(mesh.built);
    // Three pairs of seam vertices become three single ones. Sharing corners removes no triangle,
    // so both sets of 8 remain.
    EXPECT_EQ(mesh.totalVertices, 9u + 9u - 3u);
    EXPECT_EQ(mesh.totalTriangles, 16u);
    EXPECT_EQ(mesh.simulatedVertices, mesh.totalVertices);
    EXPECT_EQ(mesh.simulatedTriangles, mesh.totalTriangles);
    ExpectSoundTriangles(mesh);

    // Each left vertex is at z 0 and its partner at z 2, so the weld puts both at 1.
    for (const auto& [l, r] : {std::pair{2, 0}, {5, 3}, {8, 6}}) {
        const int g = GlobalVertex(garment.items, 0, l);
        ASSERT_GE(g, 0);
        EXPECT_EQ(GlobalVertex(garment.items, 1, r), g);
        // The mean of the two sides, given to both patterns too.
        EXPECT_FLOAT_EQ(mesh.Position(g).z, 1.0f);
        EXPECT_FLOAT_EQ(garment.left->GetPositions()[l].z, 1.0f);
        EXPECT_FLOAT_EQ(garment.right->GetPositions()[r].z, 1.0f);
    }
    // Vertices off the seam keep their own positions.
    EXPECT_FLOAT_EQ(mesh.Position(GlobalVertex(garment.items, 1, 2)).x, 40.0f);
    // Vertex 2 of the right grid is the end of its first row: x is 20 + 2 · 10 = 40, and z stays
    // at the grid's own 2.
    EXPECT_FLOAT_EQ(mesh.Position(GlobalVertex(garment.items, 1, 2)).z, 2.0f);

    // A seam that is not draped welds nothing, nor one with a side on a
    // pattern outside the garment.
    garment.seam->SetDraped(false);
    // The count is back at 9 + 9, so the welds of the first build do not linger in the second.
    EXPECT_EQ(Build(garment.items, false).totalVertices, 18u);
    auto outside = MakeGrid(3, 3, 10.0f, 0.0f, 50.0f, 0.0f);
    // One side of this seam is on the left grid, but its other pattern is not in the garment's
    // list. The first seam is still undraped, so a change from 18 could only come from this one.
    auto stray = MakeDrapedSeam(garment.left.get(), {0, 1, 2}, outside.get(), {6, 7, 8});
    garment.items.GetSeamLinePairGroups().push_back(stray.get());
    EXPECT_EQ(Build(garment.items, false).totalVertices, 18u);
}

TEST_F(ClothItemsTest, WeldingAnchorMembersHoldTheGroupPosition)
{
    // A pinned vertex holds its group where it is.
    SewnPair pinned;
    // The list needs one entry for each vertex before one can be set. Vertex 5 is the middle of
    // the seam.
    pinned.left->arrPinnedVertex.assign(9, 0);
    pinned.left->arrPinnedVertex[5] = 1;
    const SimMesh pinnedMesh = Build(pinned.items, false);
    // The pinned group stays at the left side's 0, while its neighbour on the same seam still goes
    // to the mean of 0 and 2.
    EXPECT_FLOAT_EQ(pinnedMesh.Position(GlobalVertex(pinned.items, 0, 5)).z, 0.0f);
    EXPECT_FLOAT_EQ(pinnedMesh.Position(GlobalVertex(pinned.items, 0, 2)).z, 1.0f);

    // The side on an inactive pattern holds the seam; with only the
    // simulated patterns, the triangles along the seam on that side join
    // the mesh with their corners.
    SewnPair halfActive;
    halfActive.right->bActive = false;
    GarmentVertexPair anchor;
    // The anchor search goes through the links, so they are built before it.
    halfActive.items.BuildVertexLinks(true);
    ASSERT_TRUE(halfActive.items.FindAnchorMember({0, 5}, anchor));
    EXPECT_EQ(anchor, (GarmentVertexPair{1, 3}));
    // Vertex 4 is inside the left grid and linked to nothing, so it has no anchor to find.
    EXPECT_FALSE(halfActive.items.FindAnchorMember({0, 4}, anchor));

    const SimMesh mesh = Build(halfActive.items, true);
    ASSERT_TRUE(mesh.built);
    // The seam takes the height of the inactive side, 2, and not the mean of 1.
    for (int l : {2, 5, 8})
        EXPECT_FLOAT_EQ(mesh.Position(GlobalVertex(halfActive.items, 0, l)).z, 2.0f);
    // The left grid, plus of the right one the two triangles on the seam
    // and their corners off it (4 and 7).
    EXPECT_EQ(mesh.totalVertices, 11u);
    // The right grid adds the triangles (0, 4, 3) and (3, 7, 6), each with an edge on the seam: 8
    // + 2. Their corners 0, 3 and 6 are already welded, so only 4 and 7 are new vertices: 9 + 2.
    EXPECT_EQ(mesh.totalTriangles, 10u);
    // The simulated vertices take numbers 0 to 8, so the borrowed corners must come after them.
    EXPECT_GE(GlobalVertex(halfActive.items, 1, 4), 9);
    EXPECT_GE(GlobalVertex(halfActive.items, 1, 7), 9);
    EXPECT_EQ(GlobalVertex(halfActive.items, 1, 5), -1);
    ExpectSoundTriangles(mesh);
}

TEST_F(ClothItemsTest, WeldingOnlySimulatedPatternsPutFrozenOnesLast)
{
    auto active = MakeGrid(3, 3, 10.0f, 0.0f, 0.0f, 0.0f);
    auto frozen = MakeGrid(3, 3, 10.0f, 50.0f, 0.0f, 0.0f);
    auto idle = MakeGrid(3, 3, 10.0f, 100.0f, 0.0f, 0.0f);
    // The frozen pattern is inactive but still part of the mesh, while the idle one is neither
    // active nor frozen and stays out.
    frozen->bActive = false;
    frozen->bFreeze = true;
    idle->bActive = false;
    ClothItems items;
    // The frozen pattern is listed first, so list order alone would give it the lowest numbers.
    items.GetPatterns().push_back(frozen.get());
    items.GetPatterns().push_back(active.get());
    items.GetPatterns().push_back(idle.get());

    const SimMesh mesh = Build(items, true);
    ASSERT_TRUE(mesh.built);
    EXPECT_EQ(mesh.simulatedVertices, 9u);
    EXPECT_EQ(mesh.simulatedTriangles, 8u);
    EXPECT_EQ(mesh.totalVertices, 18u);
    EXPECT_EQ(mesh.totalTriangles, 16u);
    // The active pattern takes vertices 0 to 8 although it is second in the list, and the frozen
    // one follows from 9. Triangles are numbered the same way, so the frozen ones start at 8.
    EXPECT_EQ(GlobalVertex(items, 1, 0), 0);
    EXPECT_EQ(GlobalVertex(items, 0, 0), 9);
    EXPECT_EQ(GlobalVertex(items, 2, 0), -1);
    EXPECT_EQ(items.GetPatterns().FindTriangleIndex({0, 0}), 8);
    ExpectSoundTriangles(mesh);

    // Without the flag every pattern is taken, in list order.
    const SimMesh all = Build(items, false);
    // All three grids now count as simulated: 3 · 9 vertices.
    EXPECT_EQ(all.simulatedVertices, 27u);
    EXPECT_EQ(GlobalVertex(items, 0, 0), 0);

    // Nothing active or frozen: nothing is built.
    active->bActive = false;
    frozen->bFreeze = false;
    SimMesh none;
    // A mark that a successful build would overwrite. It must still be there after the refusal,
    // which shows that the outputs are left alone.
    none.totalVertices = 77;
    none.built = items.BuildSimulationIndex(none.simulatedVertices, none.simulatedTriangles, none.totalVertices,
                                            none.totalTriangles, none.positions, none.triangles, true);
    EXPECT_FALSE(none.built);
    EXPECT_EQ(none.totalVertices, 77u);
}

TEST_F(ClothItemsTest, WeldingTinyTriangleMeltsIntoOneVertexAndIsRefused)
{
    // A large triangle and, at its corner 1, a triangle of 0.005 mm².
    auto pattern = QuilvanixTest::MakeMeshPattern(
        {vec2(0.0f, 0.0f), vec2(10.0f, 0.0f), vec2(0.0f, 10.0f), vec2(10.1f, 0.0f), vec2(10.0f, 0.1f)},
        {0, 1, 2, 1, 3, 4});
    ClothItems items;
    items.GetPatterns().push_back(pattern.get());

    const SimMesh mesh = Build(items, false);
    ASSERT_TRUE(mesh.built);
    // The corners 1, 3 and 4 of the small triangle become one vertex, so five vertices come down
    // to three and only the large triangle is left.
    EXPECT_EQ(mesh.totalVertices, 3u);
    EXPECT_EQ(mesh.totalTriangles, 1u);
    EXPECT_EQ(GlobalVertex(items, 0, 3), GlobalVertex(items, 0, 1));
    EXPECT_EQ(GlobalVertex(items, 0, 4), GlobalVertex(items, 0, 1));
    EXPECT_TRUE(pattern->IsCollapsedTriangle3D(1));
    EXPECT_EQ(items.GetPatterns().FindTriangleIndex({0, 1}), -1);
    // A collapsed triangle has no number in the mesh, and it is turned away even when the caller
    // offers one.
    EXPECT_FALSE(items.GetPatterns().InsertTriangleIndex({0, 1}, 5));
    ExpectSoundTriangles(mesh);
}

TEST_F(ClothItemsTest, WeldingRestMeshIsUnweldedWithGrainAngles)
{
    SewnPair garment;
    garment.left->SetCurrentAngle(45.0f);
    // The right grid turned by 30° in the pattern window.
    const float c = std::cos(30.0f * 3.1415927f / 180.0f);
    const float s = std::sin(30.0f * 3.1415927f / 180.0f);
    // The cosine and sine fill the first column, so this is a turn by +30°, and that angle is
    // added to the pattern's own below.
    garment.right->SetLocalMatrix(mat3{{c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f}});
    const SimMesh mesh = Build(garment.items, false);
    ASSERT_EQ(mesh.totalVertices, 15u);

    // The welded mesh has 15 vertices, but at rest each side of the seam keeps its own three,
    // which makes 18.
    ASSERT_EQ(garment.items.GetRestVertexCount(), 18u);
    std::vector<float> rest;
    std::vector<int> corners;
    std::vector<float> angles;
    garment.items.FillRestShape(rest, corners, &angles);
    ASSERT_EQ(rest.size(), 3u * 18u);
    ASSERT_EQ(angles.size(), 18u);
    ASSERT_EQ(corners.size(), 3u * mesh.totalTriangles);

    // Rest vertices follow the vertex keys: the left grid's first.
    EXPECT_FLOAT_EQ(rest[3 * 5], 20.0f);
    // Vertex 5 is the last of the second row, so x is 2 · 10 = 20 and y is 1 · 10 = 10.
    EXPECT_FLOAT_EQ(rest[3 * 5 + 1], 10.0f);
    EXPECT_FLOAT_EQ(rest[3 * 5 + 2], 1.0f);
    EXPECT_FLOAT_EQ(angles[0], 45.0f);
    // Rest vertex 9 is the first of the right grid, after the left grid's nine.
    EXPECT_NEAR(angles[9], garment.right->GetCurrentAngle() + 30.0f, 1e-3f);

    // The seam is welded in 3D but not at rest: each side's triangles use
    // their own rest vertices.
    const int g = garment.items.GetPatterns().FindTriangleIndex({1, 0});
    ASSERT_GE(g, 0);
    // The corners are stored by the triangle's number in the welded mesh, but their values are
    // rest vertices: the pattern's own index moved up by the 9 of the left grid.
    for (size_t k = 0; k < 3; ++k) {
        const int expected = 9 + static_cast<int>(garment.right->baTri[k]);
        EXPECT_EQ(corners[3 * static_cast<size_t>(g) + k], expected);
    }
    // The angles may be left out. The vectors are used a second time and keep their size, so they
    // are filled anew and not added to.
    garment.items.FillRestShape(rest, corners, nullptr);
    EXPECT_EQ(rest.size(), 3u * 18u);
}

TEST_F(ClothItemsTest, ContainerReferenceCountsFollowAppendAssignAndClear)
{
    auto pattern = MakeGrid(2, 2, 10.0f, 0.0f, 0.0f, 0.0f);
    auto group = std::make_unique<SeamLinePairGroup>();
    auto blockPattern = std::make_unique<PatternBlock>();
    ClothItems source;
    // Pushing into the lists directly takes no reference, so the counts are still zero when the
    // source is appended.
    source.GetPatterns().push_back(pattern.get());
    source.GetSeamLinePairGroups().push_back(group.get());
    source.GetPatternBlocks().GetBlocks().push_back(blockPattern.get());
    source.GetSubLayers().emplace_back(pattern.get(), pattern.get(), false);

    ClothItems garment;
    garment.AppendAll(source);
    // The pattern is also named twice by the sub-layer, yet it is counted once: sub-layers hold no
    // reference of their own.
    EXPECT_EQ(pattern->GetReferCount(), 1u);
    EXPECT_EQ(group->GetReferCount(), 1u);
    EXPECT_EQ(blockPattern->GetReferCount(), 1u);
    EXPECT_EQ(garment.GetSubLayers().size(), 1u);

    ClothItems snapshot;
    // With true, the copy takes a reference to each item, so the pattern is now held by both
    // containers.
    snapshot.AssignFrom(garment, true);
    EXPECT_EQ(pattern->GetReferCount(), 2u);
    EXPECT_EQ(snapshot.GetPatterns().size(), 1u);

    // With true, clearing hands back the garment's references and leaves the snapshot's in place.
    garment.Clear(true);
    EXPECT_EQ(pattern->GetReferCount(), 1u);
    EXPECT_EQ(group->GetReferCount(), 1u);
    EXPECT_TRUE(garment.GetPatterns().empty());
    EXPECT_TRUE(garment.GetSubLayers().empty());
    EXPECT_TRUE(garment.GetPatternBlocks().GetBlocks().empty());

    // Releasing lowers the counts to zero but deletes nothing. The items still belong to the smart
    // pointers above, and the counts can be read afterwards.
    snapshot.ReleaseAll();
    EXPECT_EQ(pattern->GetReferCount(), 0u);
    EXPECT_EQ(group->GetReferCount(), 0u);
    EXPECT_EQ(blockPattern->GetReferCount(), 0u);
    EXPECT_TRUE(snapshot.GetPatterns().empty());
    EXPECT_TRUE(snapshot.GetSeamLinePairGroups().empty());
}

TEST_F(ClothItemsTest, ContainerCollectNewItemsTakesOnlyTheTails)
{
    auto a = MakeGrid(2, 2, 10.0f, 0.0f, 0.0f, 0.0f);
    auto b = MakeGrid(2, 2, 10.0f, 0.0f, 0.0f, 0.0f);
    // These are local objects, so the containers must not delete them.
    Piping piping;
    Basting basting1;
    Basting basting2;
    ClothItems before;
    before.GetPatterns().push_back(a.get());
    before.GetBastings() = {&basting1, &basting2};
    ClothItems after;
    after.GetPatterns().push_back(a.get());
    after.GetPatterns().push_back(b.get());
    after.GetKindItems<Piping>().push_back(&piping);
    after.GetBastings().push_back(&basting1);

    ClothItems added;
    // New items are found by position: whatever lies past the length of the first container's
    // list. Patterns go from one to two, so the entry at index 1 is taken.
    added.CollectNewItems(before, after);
    ASSERT_EQ(added.GetPatterns().size(), 1u);
    EXPECT_EQ(added.GetPatterns()[0], b.get());
    EXPECT_EQ(added.GetKindItems<Piping>(), std::vector<Piping*>{&piping});
    // The first container's list is the longer one: nothing appended.
    EXPECT_TRUE(added.GetBastings().empty());
    // Collecting copies the pointer and takes no reference.
    EXPECT_EQ(b->GetReferCount(), 0u);
}

TEST_F(ClothItemsTest, ContainerSwapTwiceRestoresBoth)
{
    auto a = MakeGrid(2, 2, 10.0f, 0.0f, 0.0f, 0.0f);
    auto b = MakeGrid(2, 2, 10.0f, 0.0f, 0.0f, 0.0f);
    Piping piping;
    ClothItems first;
    first.GetPatterns().push_back(a.get());
    first.GetKindItems<Piping>().push_back(&piping);
    first.GetPatternBlocks().SetCurrentZmdrPathValue(QStringLiteral("Blocks"));
    ClothItems second;
    second.GetPatterns().push_back(b.get());
    // Each container has something the other lacks, so the swap has to carry empty lists across as
    // well as full ones.
    second.GetSubLayers().emplace_back(a.get(), b.get(), true);

    first.SwapWith(second);
    EXPECT_EQ(first.GetPatterns()[0], b.get());
    EXPECT_TRUE(first.GetKindItems<Piping>().empty());
    EXPECT_EQ(first.GetSubLayers().size(), 1u);
    EXPECT_EQ(second.GetPatterns()[0], a.get());
    EXPECT_EQ(second.GetPatternBlocks().GetCurrentZmdrPathValue(), QStringLiteral("Blocks"));

    first.SwapWith(second);
    EXPECT_EQ(first.GetPatterns()[0], a.get());
    EXPECT_EQ(first.GetKindItems<Piping>(), std::vector<Piping*>{&piping});
    EXPECT_EQ(first.GetPatternBlocks().GetCurrentZmdrPathValue(), QStringLiteral("Blocks"));
    EXPECT_EQ(second.GetPatterns()[0], b.get());
    EXPECT_EQ(second.GetSubLayers().size(), 1u);
    EXPECT_TRUE(second.GetPatternBlocks().GetCurrentZmdrPathValue().isEmpty());
    // Swapping moves pointers between the containers and leaves the reference counts alone.
    EXPECT_EQ(a->GetReferCount(), 0u);
}

TEST_F(ClothItemsTest, ContainerDeleteAllKeepsSharedTackPairs)
{
    auto* shared = new TackLinePair();
    // One use marks the pair as still needed elsewhere. DeleteAll must take it off the list
    // without deleting it, while the unused pair beside it is deleted.
    shared->IncreaseUseCount();
    ClothItems garment;
    garment.GetTackLinePairs() = {shared, new TackLinePair()};
    garment.GetKindItems<Piping>().push_back(new Piping());
    garment.GetKindItems<TrimObject>().push_back(new TrimObject());
    garment.DeleteAll();
    EXPECT_EQ(shared->GetUseCount(), 1u);
    EXPECT_TRUE(garment.GetTackLinePairs().empty());
    EXPECT_TRUE(garment.GetKindItems<Piping>().empty());
    EXPECT_TRUE(garment.GetKindItems<TrimObject>().empty());
    // The garment has let go of this pair, so the test deletes it.
    delete shared;
}

TEST_F(ClothItemsKindTest, RegisteredKindIsCopiedCollectedSwappedAndDeletedLikeTheTrims)
{
    FakeTrim kept;
    FakeTrim added;
    ClothItems before;
    // The kind was registered before the container was made, so its list is there before anyone
    // asks for its items.
    ASSERT_NE(before.FindKindList(FakeTrim::kGarmentListKey), nullptr);
    before.GetKindItems<FakeTrim>().push_back(&kept);
    // The copy has a list of its own with the same pointers, so the push below does not reach the
    // first container.
    ClothItems after(before);
    EXPECT_EQ(after.GetKindItems<FakeTrim>(), std::vector<FakeTrim*>{&kept});
    after.GetKindItems<FakeTrim>().push_back(&added);

    ClothItems news;
    news.CollectNewItems(before, after);
    EXPECT_EQ(news.GetKindItems<FakeTrim>(), std::vector<FakeTrim*>{&added});
    // Appending a container to itself must double the list from one to two, and not run on over
    // the entries it is adding.
    news.AppendAll(news);
    EXPECT_EQ(news.FindKindList(FakeTrim::kGarmentListKey)->GetCount(), 2u);

    news.SwapWith(before);
    EXPECT_EQ(news.GetKindItems<FakeTrim>(), std::vector<FakeTrim*>{&kept});
    EXPECT_EQ(before.GetKindItems<FakeTrim>().size(), 2u);
    // Assigning replaces what was there: two entries for the same item give way to the other
    // container's pair.
    before.AssignFrom(after, false);
    EXPECT_EQ(before.GetKindItems<FakeTrim>(), (std::vector<FakeTrim*>{&kept, &added}));
    before.Clear(false);
    EXPECT_TRUE(before.GetKindItems<FakeTrim>().empty());
    // Copying, swapping and clearing have deleted nothing so far, as they must not, since both
    // trims are local objects.
    EXPECT_EQ(FakeTrim::deleted, 0);

    ClothItems owner;
    // DeleteAll deletes what it holds, so these two are made on the heap.
    owner.GetKindItems<FakeTrim>() = {new FakeTrim(), new FakeTrim()};
    owner.DeleteAll();
    EXPECT_EQ(FakeTrim::deleted, 2);
    EXPECT_TRUE(owner.GetKindItems<FakeTrim>().empty());
}

TEST_F(ClothItemsKindTest, KindRegisteredAfterTheContainerIsMadeOnFirstUse)
{
    // SetUp has already registered the kind. It is taken out here so that the container starts
    // without the list.
    ElementKindRegistry::GetInstance().UnregisterGarmentList(FakeTrim::kGarmentListKey);
    ClothItems early;
    EXPECT_EQ(early.FindKindList(FakeTrim::kGarmentListKey), nullptr);
    // Through a const container a missing list reads as empty, with no list made for it.
    const ClothItems& readOnly = early;
    EXPECT_TRUE(readOnly.GetKindItems<FakeTrim>().empty());
    {
        // Asking for a kind nobody registered is a programming error.
        QuilvanixTest::ExpectAssertions assertions;
        // The caller still gets an empty list to work with, and exactly one assertion is reported.
        EXPECT_TRUE(early.GetKindItems<FakeTrim>().empty());
        EXPECT_EQ(assertions.Count(), 1);
    }

    ASSERT_TRUE(ElementKindRegistry::GetInstance().RegisterGarmentList<FakeTrim>());
    FakeTrim trim;
    // Now that the kind is registered, this first use makes the list in a container older than the
    // registration.
    early.GetKindItems<FakeTrim>().push_back(&trim);
    EXPECT_EQ(early.FindKindList(FakeTrim::kGarmentListKey)->GetElement(0), &trim);
    // A container that never had the list takes it whole.
    ElementKindRegistry::GetInstance().UnregisterGarmentList(FakeTrim::kGarmentListKey);
    // Made while the kind is unregistered, so it has no such list. The earlier container keeps its
    // own, and assigning brings the whole list over without help from the registry.
    ClothItems without;
    without.AssignFrom(early, false);
    EXPECT_EQ(without.GetKindItems<FakeTrim>(), std::vector<FakeTrim*>{&trim});
}
