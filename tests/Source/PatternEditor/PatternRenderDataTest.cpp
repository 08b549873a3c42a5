#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/MatrixMath.h"
#include "Simulation/VectorMath.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/PatternEditor/BoundingRectangle.h"
#include "Source/PatternEditor/GrainLine.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PrintTexture.h"
#include "tests/Source/PatternEditor/GarmentFixtures.h"
#include "tests/support/FakePatternEditor.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::GiveRenderShape;

namespace {

std::unique_ptr<Pattern> Grid() { return QuilvanixTest::MakeGridPattern(3, 10.0f); }

void ExpectUv(const vec2& uv, float u, float v)
{
    EXPECT_FLOAT_EQ(uv.x, u);
    EXPECT_FLOAT_EQ(uv.y, v);
}

class PatternRenderDataTest : public ::testing::Test {
protected:
    void SetUp() override { QuilvanixTest::AddTestFabric(); }
};

// Highlight wins; an active pattern is 0 whatever its freeze flag says; an
// inactive one is 3 when frozen, else 1. Prints take the same state.
TEST_F(PatternRenderDataTest, DisplayStateOfPatternAndPrints)
{
    struct Case {
        bool highlight, active, frozen;
        uint32_t state;
    };
    const Case cases[] = {
        {false, true, false, 0}, {false, true, true, 0},  {false, false, true, 3},
        {false, false, false, 1}, {true, false, true, 4},
    };
    auto pattern = Grid();
    EXPECT_EQ(pattern->RefreshRenderState(false), 0); // no render shape yet
    std::unique_ptr<MatShape> shape(GiveRenderShape(*pattern, 3));
    auto* print = new PrintTexture();
    std::unique_ptr<MatShape> printShape(GiveRenderShape(*print, 1));
    pattern->listPrintTexture.push_back(print);
    pattern->listPrintTextureOwned.push_back(print);
    pattern->listPrintTextureOwned.SetOwnsItems(true);
    for (const Case& c : cases) {
        pattern->bActive = c.active;
        pattern->bFreeze = c.frozen;
        EXPECT_EQ(pattern->RefreshRenderState(c.highlight), 1);
        EXPECT_EQ(shape->GetMeshDisplayState(), c.state) << c.highlight << c.active << c.frozen;
        EXPECT_EQ(printShape->GetMeshDisplayState(), c.state);
    }
}

// Normalised coordinates: the rectangle's corners map to (0, 0) and (1, 1)
// after the matrix; a flat rectangle side maps to 0.
TEST_F(PatternRenderDataTest, NormalisedTextureCoordinates)
{
    auto pattern = Grid();
    BoundingRectangle rectangle;
    rectangle.SetCorners(vec2(10.0f, 10.0f), vec2(30.0f, 30.0f));
    mat3 shift = Mat3Identity();
    shift[6] = 10.0f;
    shift[7] = 10.0f;
    pattern->ComputeTextureCoordinates(rectangle, shift);
    ASSERT_EQ(pattern->baTex.size(), 9u);
    ExpectUv(pattern->baTex[0], 0.0f, 0.0f);
    ExpectUv(pattern->baTex[8], 1.0f, 1.0f);
    ExpectUv(pattern->baTex[4], 0.5f, 0.5f);

    rectangle.SetCorners(vec2(10.0f, 10.0f), vec2(30.0f, 10.0f));
    pattern->ComputeTextureCoordinates(rectangle, shift);
    ExpectUv(pattern->baTex[8], 1.0f, 0.0f);
}

// Texture coordinates follow the grain: turned by the grain angle and moved
// by its translation.
TEST_F(PatternRenderDataTest, TextureCoordinatesFollowTheGrain)
{
    auto pattern = Grid();
    int keep = 0;
    pattern->UpdateTextureCoordinates(&keep);
    ASSERT_EQ(pattern->baTex.size(), 9u);
    EXPECT_NEAR(pattern->baTex[5].x, 20.0f, 1e-4f);
    EXPECT_NEAR(pattern->baTex[5].y, 10.0f, 1e-4f);

    pattern->SetGrainAngle(90.0f);
    pattern->SetGrainTranslation(vec2(1.0f, 2.0f));
    keep = 1; // no image texture: recomputed all the same
    pattern->UpdateTextureCoordinates(&keep);
    // (20, 10) turned by -90 degrees is (10, -20), then moved.
    EXPECT_NEAR(pattern->baTex[5].x, 11.0f, 1e-4f);
    EXPECT_NEAR(pattern->baTex[5].y, -18.0f, 1e-4f);
}

TEST(GrainLineArrow, TurnsAboutTheCentreAndMirrorsWhenFlipped)
{
    GrainLine grain;
    grain.fHalfLength = 10.0f;
    grain.SetCenter(vec2(5.0f, 0.0f));
    grain.ComputeArrow(90.0f);
    EXPECT_NEAR(grain.v2ArrowTip.x, -5.0f, 1e-4f);
    EXPECT_NEAR(grain.v2ArrowTip.y, 0.0f, 1e-4f);
    EXPECT_NEAR(grain.v2ArrowTail.x, 15.0f, 1e-4f);
    // The head starts 3 mm back from the tip and is 1.5 mm wide each side.
    EXPECT_NEAR(grain.v2ArrowHeadLeft.x, -2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(grain.v2ArrowHeadLeft.y - grain.v2ArrowHeadRight.y), 3.0f, 1e-4f);

    grain.bFlipped = true;
    grain.ComputeArrow(0.0f);
    EXPECT_NEAR(grain.v2ArrowTip.x, -5.0f, 1e-4f);
    EXPECT_NEAR(grain.v2ArrowTip.y, 10.0f, 1e-4f);
}

// After a re-mesh each print vertex knows where it lies on the pattern's
// mesh: its weights rebuild its position.
TEST_F(PatternRenderDataTest, PrintsRebindToTheMesh)
{
    auto pattern = Grid();
    pattern->RebuildVoxels();
    auto* print = new PrintTexture();
    static_cast<Mesh2D&>(*print) =
        Mesh2D({vec2(2.0f, 3.0f), vec2(17.0f, 4.0f), vec2(12.0f, 19.0f), vec2(25.0f, -1.0f)}, {0, 1, 2});
    pattern->listPrintTexture.push_back(print);
    pattern->listPrintTextureOwned.push_back(print);
    pattern->listPrintTextureOwned.SetOwnsItems(true);

    pattern->UpdateMeshAttachments(true, false, false, false);
    ASSERT_EQ(print->arrTrianglePoint.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        const TrianglePoint& point = print->arrTrianglePoint[i];
        vec2 rebuilt(0.0f, 0.0f);
        for (int k = 0; k < 3; ++k)
            rebuilt = rebuilt + pattern->baRest[point.uiCorner[k]] * point.fWeight[k];
        EXPECT_NEAR(rebuilt.x, print->baRest[i].x, 1e-3f) << i;
        EXPECT_NEAR(rebuilt.y, print->baRest[i].y, 1e-3f) << i;
    }
    // Just outside the outline: bound to the nearest triangle, following the
    // nearest corner.
    const TrianglePoint& outside = print->arrTrianglePoint[3];
    EXPECT_EQ(outside.uiVertex, 2u);
    EXPECT_NEAR(outside.fWeight[0] + outside.fWeight[1] + outside.fWeight[2], 1.0f, 1e-4f);
}

} // namespace
