// Where a new pattern stands in 3D after its first meshing: upright in front
// of the avatar at its 2D position, clear of the body and of the floor.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// An avatar that is only its box: 600 mm wide, 300 mm deep, 1750 mm tall,
// standing on the floor about the vertical axis.
class BoxAvatar : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}
    bool GetBoundingBox(vec3& minimum, vec3& maximum) const override
    {
        minimum = vec3(-300.0f, 0.0f, -150.0f);
        maximum = vec3(300.0f, 1750.0f, 150.0f);
        return true;
    }
};

struct Extent {
    vec3 minimum{1e30f, 1e30f, 1e30f};
    vec3 maximum{-1e30f, -1e30f, -1e30f};
    vec3 Center() const { return (minimum + maximum) * 0.5f; }
};

Extent ExtentOf(const Pattern& pattern)
{
    Extent e;
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i) {
        const vec3& p = pattern.GetPositions()[i];
        e.minimum = vec3(std::min(e.minimum.x, p.x), std::min(e.minimum.y, p.y), std::min(e.minimum.z, p.z));
        e.maximum = vec3(std::max(e.maximum.x, p.x), std::max(e.maximum.y, p.y), std::max(e.maximum.z, p.z));
    }
    return e;
}

std::unique_ptr<Pattern> Meshed(float x0, float y0, float x1, float y1)
{
    auto pattern = std::make_unique<Pattern>(Rect(x0, y0, x1, y1));
    pattern->SetEdgeLength(50.0f);
    EXPECT_TRUE(pattern->Remesh(false, false));
    EXPECT_GT(pattern->GetVertexCount(), 4u);
    return pattern;
}

class PatternStandingPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::AddTestFabric();
        Library::GetInstance()->SetAvatar(&avatar);
    }
    void TearDown() override { Library::GetInstance()->SetAvatar(nullptr); }

    BoxAvatar avatar;
};

} // namespace

// The pattern stands in one vertical plane 100 mm before the body, its 2D
// x and y along the world's (so the front view shows it as drawn, neither
// mirrored nor upside down), its 2D place kept relative to the avatar's
// middle, and its outline held within the avatar's height and 100 mm above
// the floor.
TEST_F(PatternStandingPlacementTest, ANewPatternStandsBeforeTheAvatarAtItsLayoutPlace)
{
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        float centreX;
        float bottom; // expected lowest y of the mesh
    };
    const Case cases[] = {
        {"near the 2D origin", 0, 0, 300, 400, 150, 875 + 0},
        {"left of the origin", -700, -200, -400, 200, -550, 875 - 200},
        {"far below in 2D: on the floor's margin", 0, -3000, 300, -2600, 150, 100},
        {"far above in 2D: under the avatar's top", 0, 3000, 300, 3400, 150, 1750 - 400},
        {"taller than the avatar: on the floor's margin", 0, 0, 400, 2000, 200, 100},
    };
    for (const Case& c : cases) {
        auto pattern = Meshed(c.x0, c.y0, c.x1, c.y1);
        const Extent e = ExtentOf(*pattern);
        EXPECT_FLOAT_EQ(e.minimum.z, 250.0f) << c.what;
        EXPECT_FLOAT_EQ(e.maximum.z, 250.0f) << c.what;
        EXPECT_NEAR(e.maximum.x - e.minimum.x, c.x1 - c.x0, 1e-2f) << c.what;
        EXPECT_NEAR(e.maximum.y - e.minimum.y, c.y1 - c.y0, 1e-2f) << c.what;
        EXPECT_NEAR(e.Center().x, c.centreX, 1e-2f) << c.what;
        EXPECT_NEAR(e.minimum.y, c.bottom, 1e-2f) << c.what;
        EXPECT_GE(e.minimum.y, 100.0f - 1e-3f) << c.what;
        // Upright and not mirrored: the vertex highest and furthest right in
        // 2D is so in 3D.
        uint32_t corner = 0;
        for (uint32_t i = 1; i < pattern->GetVertexCount(); ++i)
            if (pattern->baRest[i].x + pattern->baRest[i].y > pattern->baRest[corner].x + pattern->baRest[corner].y)
                corner = i;
        EXPECT_NEAR(pattern->GetPositions()[corner].x, e.maximum.x, 1e-2f) << c.what;
        EXPECT_NEAR(pattern->GetPositions()[corner].y, e.maximum.y, 1e-2f) << c.what;
    }
}

// Without an avatar the pattern stands at its 2D place in the plane z = 0,
// still above the floor.
TEST_F(PatternStandingPlacementTest, WithoutAnAvatarThePatternStandsAtItsPlaceAboveTheFloor)
{
    Library::GetInstance()->SetAvatar(nullptr);
    auto high = Meshed(0, 1000, 300, 1400);
    auto low = Meshed(0, -200, 300, 200);
    const Extent h = ExtentOf(*high);
    const Extent l = ExtentOf(*low);
    EXPECT_FLOAT_EQ(h.minimum.z, 0.0f);
    EXPECT_FLOAT_EQ(h.maximum.z, 0.0f);
    EXPECT_NEAR(h.minimum.y, 1000.0f, 1e-2f);
    EXPECT_NEAR(l.minimum.y, 100.0f, 1e-2f);
    EXPECT_NEAR(l.Center().x, 150.0f, 1e-2f);
}

// Only the first meshing places the pattern anew: a pattern moved in 3D
// keeps its place through a later meshing, which a forced reset undoes; a
// pattern that has an arrangement point keeps the point's offset.
TEST_F(PatternStandingPlacementTest, OnlyTheFirstOrAForcedMeshingResetsThePlacement)
{
    auto pattern = Meshed(0, 0, 300, 400);
    const float standing = ExtentOf(*pattern).minimum.z;
    pattern->TransformMesh3D(Mat4Translation(vec3(0.0f, 0.0f, 500.0f)));
    pattern->SetEdgeLength(40.0f);
    ASSERT_TRUE(pattern->Remesh(false, false));
    EXPECT_FLOAT_EQ(ExtentOf(*pattern).minimum.z, standing + 500.0f);
    ASSERT_TRUE(pattern->Remesh(false, true));
    EXPECT_FLOAT_EQ(ExtentOf(*pattern).minimum.z, standing);

    auto named = std::make_unique<Pattern>(Rect(0, 0, 300, 400));
    named->SetEdgeLength(50.0f);
    Arrangement point;
    point.SetName(QStringLiteral("Front"));
    // A volume the document lacks: the point's placement falls back to the
    // flat one at the offset.
    point.SetPanName(QStringLiteral("Torso"));
    named->SetArrangement(point, Mat4Translation(vec3(0.0f, 0.0f, -40.0f)), false);
    ASSERT_TRUE(named->Remesh(false, false));
    EXPECT_FLOAT_EQ(ExtentOf(*named).minimum.z, -40.0f);
    EXPECT_FALSE(named->bNeedsInitialPlacement);
}
