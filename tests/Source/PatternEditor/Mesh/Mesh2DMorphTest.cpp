// The 2D mesh morphs: stages and passes, the relaxation rules of both
// variants, and results that do not depend on the thread count (the loops
// write their own slots only, so the stated tolerance is zero).

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "tests/Source/PatternEditor/Mesh/Mesh2DFixtures.h"

using namespace Quilvane;
using QuilvanixTest::GridMesh;
using QuilvanixTest::VertexTriangles;

namespace {

// Packs the fixed vertices as one bit each, 32 to a word with the lowest bit first. The size is
// rounded up: 33 vertices need (33 + 31) / 32 = 2 words, and vertex 33 is bit 1 of word 1. The
// indices must be below the count, as they are not checked.
std::vector<uint32_t> Bits(uint32_t count, const std::vector<uint32_t>& fixed)
{
    std::vector<uint32_t> bits((count + 31) / 32, 0u);
    for (uint32_t i : fixed)
        bits[i / 32] |= 1u << (i % 32);
    return bits;
}

// A 30 × 30 grid whose border is pulled onto a wavy outline.
struct BorderPull {
    Mesh2D mesh = GridMesh(30, 30, 10.0f);
    std::vector<uint32_t> bits;
    std::vector<vec2> wanted;
    std::vector<std::vector<uint32_t>> around;
    BorderPull()
    {
        std::vector<uint32_t> fixed;
        wanted = mesh.baRest;
        for (uint32_t i = 0; i < mesh.uiVertexCount2D; ++i) {
            const vec2 p = mesh.baRest[i];
            // Exact comparison works because the coordinates are small whole multiples of 10,
            // which a float holds exactly. Vertices inside keep their rest position as the wanted
            // one.
            if (p.x == 0.0f || p.y == 0.0f || p.x == 300.0f || p.y == 300.0f) {
                fixed.push_back(i);
                wanted[i] = vec2(p.x * 1.3f + 7.0f * std::sin(p.y * 0.05f), p.y + 11.0f * std::cos(p.x * 0.03f));
            }
        }
        bits = Bits(mesh.uiVertexCount2D, fixed);
        around = VertexTriangles(mesh);
    }
};

} // namespace

TEST(Mesh2DMorph, FixedVerticesEndExactlyOnTheirTargets)
{
    for (bool laplacian : {false, true}) {
        // Each variant needs a fresh mesh, because a morph overwrites baRest, from which the next
        // one would start.
        BorderPull pull;
        const bool done = laplacian ? pull.mesh.MorphLaplacian(pull.bits, pull.wanted, pull.around, 10, 3)
                                    : pull.mesh.MorphCircumcentric(pull.bits, pull.wanted, pull.around, 10, 3);
        ASSERT_TRUE(done);
        // The comparison has no tolerance, so the last stage must land on the targets themselves
        // without rounding left over from the stages before. The vertex tested after the loop is
        // in row 15, column 29 of the 31 × 31 vertices; it starts at x = 290 and has to pass 320.
        for (uint32_t i = 0; i < pull.mesh.uiVertexCount2D; ++i) {
            if ((pull.bits[i / 32] >> (i % 32)) & 1u) {
                EXPECT_EQ(pull.mesh.baRest[i].x, pull.wanted[i].x);
                EXPECT_EQ(pull.mesh.baRest[i].y, pull.wanted[i].y);
            }
        }
        // The inside followed the border: next to the right border the
        // vertices moved right with it.
        EXPECT_GT(pull.mesh.baRest[15 * 31 + 29].x, 320.0f) << laplacian;
    }
}

TEST(Mesh2DMorph, StageZeroLeavesFixedVerticesAndRelaxesTheRest)
{
    // One step: stage 0 (t = 0, nothing moves) and stage 1 (t = 1). With no
    // pass, only the fixed vertices move.
    Mesh2D mesh({vec2(0, 0), vec2(10, 0), vec2(5, 8), vec2(50, 50)}, {0, 1, 2});
    const std::vector<uint32_t> bits = Bits(4, {0, 1});
    // Vertex 2 is free, so its wanted position (0, 0) must be ignored and it stays at (5, 8).
    const std::vector<vec2> wanted{vec2(2, 0), vec2(12, 0), vec2(0, 0), vec2(0, 0)};
    const auto around = VertexTriangles(mesh);
    ASSERT_TRUE(mesh.MorphLaplacian(bits, wanted, around, 1, 0));
    EXPECT_EQ(mesh.baRest[0].x, 2.0f);
    EXPECT_EQ(mesh.baRest[2].x, 5.0f);
    EXPECT_EQ(mesh.baRest[2].y, 8.0f);
}

TEST(Mesh2DMorph, RelaxationRules)
{
    // Vertex 2 has one triangle, so its new position shows the rule directly. For (5, 8) the
    // circumcentre is equally far from all corners: 25 + y² = (8 - y)² gives y = 39 / 16 = 2.4375.
    // For (5, 1) it would be at y = -12, outside the triangle, so the centroid at (0 + 0 + 1) / 3
    // is taken instead. The Laplacian variant averages (0, 0) and (10, 0) and leaves out the
    // vertex itself.
    struct Case {
        const char* name;
        bool laplacian;
        vec2 free;
        vec2 expected;
    };
    // Without steps there is one stage; one pass relaxes vertex 2 once.
    const Case cases[] = {
        {"acute: circumcentre", false, vec2(5, 8), vec2(5, 2.4375f)},
        {"obtuse: centroid", false, vec2(5, 1), vec2(5, 1.0f / 3.0f)},
        {"laplacian: mean of neighbours", true, vec2(5, 8), vec2(5, 0)},
    };
    for (const Case& c : cases) {
        Mesh2D mesh({vec2(0, 0), vec2(10, 0), c.free, vec2(-3, 4)}, {0, 1, 2});
        const std::vector<uint32_t> bits = Bits(4, {0, 1});
        // The fixed targets equal the rest positions, so whatever moves has been moved by the
        // relaxation.
        const std::vector<vec2> wanted{vec2(0, 0), vec2(10, 0), vec2(0, 0), vec2(0, 0)};
        const auto around = VertexTriangles(mesh);
        ASSERT_TRUE(c.laplacian ? mesh.MorphLaplacian(bits, wanted, around, 0, 1)
                                : mesh.MorphCircumcentric(bits, wanted, around, 0, 1))
            << c.name;
        EXPECT_NEAR(mesh.baRest[2].x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(mesh.baRest[2].y, c.expected.y, 1e-5f) << c.name;
        // A free vertex without triangles keeps its place.
        EXPECT_EQ(mesh.baRest[3].x, -3.0f) << c.name;
        EXPECT_EQ(mesh.baRest[3].y, 4.0f) << c.name;
    }
}

TEST(Mesh2DMorph, ResultDoesNotDependOnTheThreadCount)
{
    for (bool laplacian : {false, true}) {
        std::vector<vec2> reference;
        // The single-threaded run comes first and becomes the reference for the others. With 961
        // vertices, none of the larger thread counts divides the work evenly, so uneven shares are
        // covered too.
        for (int threads : {1, 2, 8, 15}) {
            BorderPull pull;
            ASSERT_TRUE(laplacian ? pull.mesh.MorphLaplacian(pull.bits, pull.wanted, pull.around, 10, 3, threads)
                                  : pull.mesh.MorphCircumcentric(pull.bits, pull.wanted, pull.around, 10, 3, threads));
            if (reference.empty()) {
                reference = pull.mesh.baRest;
                continue;
            }
            for (size_t i = 0; i < reference.size(); ++i) {
                ASSERT_EQ(pull.mesh.baRest[i].x, reference[i].x) << threads << " threads, vertex " << i;
                ASSERT_EQ(pull.mesh.baRest[i].y, reference[i].y) << threads << " threads, vertex " << i;
            }
        }
    }
}

// The three misfits are a wanted list one entry short, a triangle index equal to the triangle
// count, and an empty bit set. All calls use the same mesh and the positions are compared at the
// end, so each input has to be refused before the first vertex is written.
TEST(Mesh2DMorph, InputsThatDoNotFitMoveNothing)
{
    BorderPull pull;
    const std::vector<vec2> before = pull.mesh.baRest;
    std::vector<vec2> shortWanted(pull.wanted.begin(), pull.wanted.end() - 1);
    EXPECT_FALSE(pull.mesh.MorphLaplacian(pull.bits, shortWanted, pull.around, 10, 3));
    auto badAround = pull.around;
    badAround[5].push_back(pull.mesh.uiTriangleCount);
    EXPECT_FALSE(pull.mesh.MorphCircumcentric(pull.bits, pull.wanted, badAround, 10, 3));
    EXPECT_FALSE(pull.mesh.MorphCircumcentric({}, pull.wanted, pull.around, 10, 3));
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(pull.mesh.baRest[i].x, before[i].x);
}
