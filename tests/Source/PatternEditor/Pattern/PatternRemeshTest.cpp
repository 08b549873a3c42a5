#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/SewnPatterns.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// A draped shape: the flat mesh lifted into a ramp z = x / 10 + 5.
void Drape(Pattern& pattern)
{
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
    pattern.setSelectedVertex.insert(0);
    pattern.listSteamTriangle[0] = SteamStrokeTriangle{0.5f, 1.0f};
    pattern.RebuildSteamTriangleIndex();

    pattern.SetEdgeLength(10.0f);
    ASSERT_TRUE(pattern.Remesh(true, false));
    ASSERT_GT(pattern.GetVertexCount(), 0u);
    // The ramp is linear, so the interpolation is exact inside the old mesh.
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i)
        EXPECT_NEAR(pattern.GetPositions()[i].z, pattern.baRest[i].x / 10.0f + 5.0f, 1e-3f) << i;
    EXPECT_TRUE(pattern.setSelectedVertex.empty());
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
    ASSERT_TRUE(pattern.Remesh(true, false));
    ASSERT_GT(pattern.GetVertexCount(), 0u);
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i)
        EXPECT_FLOAT_EQ(pattern.GetPositions()[i].z, 0.0f);
    EXPECT_FALSE(pattern.bNeedsInitialPlacement);
}

} // namespace

// A seam sewn between meshed patterns takes the vertices under its lines at
// once, in seam direction, and those of the new mesh when a pattern of the
// document is meshed again.
TEST_F(PatternRemeshTest, SeamLinesTakeTheVerticesOfEachNewMesh)
{
    QuilvanixTest::DocumentPatternEditor editor;
    Pattern a(Rect(0, 0, 100, 200));
    Pattern b(Rect(150, 0, 250, 200));
    for (Pattern* pattern : {&a, &b}) {
        pattern->SetEdgeLength(20.0f);
        ASSERT_TRUE(pattern->Remesh(false, false));
    }
    // a's right side upwards, b's left side downwards (both with their
    // outlines).
    auto group = std::make_unique<SeamLinePairGroup>();
    group->AddSideLine(QuilvanixTest::WholeLine(a, 1), 0, false);
    group->AddSideLine(QuilvanixTest::WholeLine(b, 3), 1, false);
    editor.GetSeamLinePairGroups().push_back(group.get());
    ASSERT_EQ(group->GetSeamLinePairs().size(), 1u);
    const SeamLinePair& pair = *group->GetSeamLinePairs().front();
    const auto expectAlongTheSides = [&](size_t count) {
        const std::vector<unsigned int>& side0 = pair.GetSide1().GetMeshVertices();
        const std::vector<unsigned int>& side1 = pair.GetSide2().GetMeshVertices();
        ASSERT_EQ(side0.size(), count);
        ASSERT_EQ(side1.size(), count);
        const float step = 200.0f / static_cast<float>(count - 1);
        for (size_t k = 0; k < count; ++k) {
            const vec2 p0 = a.GetMesh2DPosition(static_cast<int>(side0[k]));
            const vec2 p1 = b.GetMesh2DPosition(static_cast<int>(side1[k]));
            EXPECT_NEAR(p0.x, 100.0f, 1e-3f);
            EXPECT_NEAR(p0.y, step * static_cast<float>(k), 1e-3f) << k;
            EXPECT_NEAR(p1.x, 150.0f, 1e-3f);
            EXPECT_NEAR(p1.y, 200.0f - step * static_cast<float>(k), 1e-3f) << k;
        }
    };
    expectAlongTheSides(11);

    for (Pattern* pattern : {&a, &b}) {
        pattern->SetEdgeLength(10.0f);
        ASSERT_TRUE(pattern->Remesh(true, false));
    }
    expectAlongTheSides(21);
    editor.GetSeamLinePairGroups().clear();
}

// Half an outline line covers no whole outline segment: the seam is left
// unsewn with a warning (the document may hold it; nothing asserts).
TEST_F(PatternRemeshTest, ASeamOverPartOfALineIsLeftUnsewn)
{
    Pattern a(Rect(0, 0, 100, 200));
    Pattern b(Rect(150, 0, 250, 200));
    for (Pattern* pattern : {&a, &b})
        ASSERT_TRUE(pattern->Remesh(false, false));
    auto* half = new ThickParametricLine();
    half->Initialize(&a, a.GetLineList()[1], a.GetLineList()[1], 0.0f, 0.5f, true);
    auto group = std::make_unique<SeamLinePairGroup>();
    group->AddSideLine(half, 0, false);
    group->AddSideLine(QuilvanixTest::WholeLine(b, 3), 1, false);
    QuilvanixTest::WarningCapture warnings;
    ASSERT_EQ(group->GetSeamLinePairs().size(), 1u);
    const SeamLinePair& pair = *group->GetSeamLinePairs().front();
    EXPECT_TRUE(pair.GetSide1().GetMeshVertices().empty());
    EXPECT_TRUE(pair.GetSide1().HasSegmentMismatch());
    EXPECT_FALSE(pair.GetSide2().GetMeshVertices().empty());
    EXPECT_TRUE(warnings.Contains(QStringLiteral("left unsewn")));
}
