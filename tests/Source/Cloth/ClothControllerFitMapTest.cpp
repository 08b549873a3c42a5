// Fit-map values, spots and area ratios on a small flat cloth stretched in
// the solver, and the fabric's largest stretch ratio.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// A 3 × 2 grid of 10 mm cells (6 vertices, 4 triangles) simulated alone,
// with known stiffnesses: weft 10000, warp 20000, shear 1000.
class ClothControllerFitMapTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ClothController> cloth;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        std::vector<vec2> rest;
        std::vector<vec3> spatial;
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 3; ++i) {
                rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
                spatial.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), 0.0f);
            }
        }
        pattern = QuilvanixTest::MakeMeshPattern(rest, QuilvanixTest::GridTriangles(3, 2), spatial);
        ClothItems items;
        items.GetPatterns().push_back(pattern.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        cloth->RebuildSimulationMesh();
        ASSERT_TRUE(cloth->HasSimulationMesh());
        ASSERT_EQ(cloth->uiVertexCount, 6u);
        for (DeforQuilvaneTriangle& t : cloth->arrSolverTriangle) {
            t.fSuK = 10000.0f;
            t.fSvK = 20000.0f;
            t.fHK = 1000.0f;
            t.uiLayerCount = 1;
            t.fLu = t.fLv = 1.0f;
        }
        // The contact states of the test stand as they are set.
        cloth->SetFitMapContactPrepared(true);
    }
    void TearDown() override
    {
        SetMode(-1);
        FitmapProperties& properties = Library::GetInstance()->GetFitmapProperties();
        for (int kind = 0; kind < 3; ++kind)
            properties.SetDefaultRanges(kind, kind == 2 ? 2 : 8);
        FitmapProperties::SetStrainBasedFitMap(true);
    }

    static void SetMode(int mode)
    {
        ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
        if (display.GetFitMapMode() != mode)
            display.ToggleFitMapMode(mode == -1 ? display.GetFitMapMode() : mode);
    }
    static FitmapProperties::Row& Row(int kind) { return *Library::GetInstance()->GetFitmapProperties().GetRow(kind); }

    void Stretch(float sx, float sy)
    {
        for (vec3& p : cloth->arrPosition) {
            p.x *= sx;
            p.y *= sy;
        }
    }
    std::vector<float> Values(int mode)
    {
        SetMode(mode);
        cloth->UpdateFitMapData(cloth->listCollider);
        return cloth->GetFitMapValues();
    }
};

void ExpectAll(const std::vector<float>& values, float expected)
{
    ASSERT_EQ(values.size(), 6u);
    for (const float v : values)
        EXPECT_NEAR(v, expected, 1e-3f);
}

} // namespace

TEST(FitMapStretchRatio, KnotsAndSlopes)
{
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(0.0f), 1.6f);
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(10000.0f), 1.6f);
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(55000.0f), 1.5f);
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(100000.0f), 1.4f);
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(300000.0f), 1.2f);
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(450000.0f), 1.15f);
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(600000.0f), 1.1f);
    EXPECT_FLOAT_EQ(GetMaxStretchRatio(5e6f), 1.1f);
    // Continuous just below each knot.
    for (const float knot : {100000.0f, 300000.0f, 600000.0f})
        EXPECT_NEAR(GetMaxStretchRatio(knot - 0.01f), GetMaxStretchRatio(knot), 1e-6f);
}

TEST_F(ClothControllerFitMapTest, NoModeLeavesTheValuesAlone)
{
    Stretch(1.5f, 1.0f);
    EXPECT_TRUE(Values(-1).empty());
    ExpectAll(Values(1), 150.0f);
    EXPECT_EQ(Values(-1).size(), 6u);
    ExpectAll(cloth->GetFitMapValues(), 150.0f);
}

TEST_F(ClothControllerFitMapTest, StrainAndStressOfAStretchedCloth)
{
    // At rest every vertex reads 100 % strain and no stress.
    ExpectAll(Values(1), 100.0f);
    ExpectAll(Values(0), 0.0f);

    // Half again along the weft: 150 % strain; stress |(1 − 1/1.5)·k·1.5|
    // of the weft, 5 kPa, above the bias's share of the small shear stiffness.
    Stretch(1.5f, 1.0f);
    ExpectAll(Values(1), 150.0f);
    ExpectAll(Values(0), 5.0f);

    // Only the bias counts: |(1.5, 1)| / √2 of its rest length.
    Row(1).ShowWeft = false;
    Row(1).ShowWarp = false;
    const float bias = std::sqrt(1.5f * 1.5f + 1.0f) / std::sqrt(2.0f);
    ExpectAll(Values(1), bias * 100.0f);
    // Every direction off: strain starts at 100, stress at 0.
    Row(1).ShowShear = false;
    Row(0).ShowWeft = Row(0).ShowWarp = Row(0).ShowShear = false;
    ExpectAll(Values(1), 100.0f);
    ExpectAll(Values(0), 0.0f);
}

TEST_F(ClothControllerFitMapTest, CompressedClothHasNoStress)
{
    Stretch(0.5f, 0.8f);
    ExpectAll(Values(0), 0.0f);
    FitmapProperties::SetStrainBasedFitMap(false);
    ExpectAll(Values(2), 0.0f);
}

TEST_F(ClothControllerFitMapTest, StrainBasedFitCountsOnlyHeldCloth)
{
    Stretch(1.9f, 1.0f);
    // Nothing touches the avatar or is fixed: no value.
    ExpectAll(Values(2), 0.0f);
    EXPECT_EQ(cloth->GetFitMapSpotCount(0), 0);
    EXPECT_EQ(cloth->GetFitMapAreaRatio(1), 0.0f);

    // One fixed vertex: the triangles around it stretch 0.9 of the weft's
    // largest 0.6, 150 %, above both levels.
    const int fixed = cloth->GetPatterns().FindVertexIndex({0, 0});
    cloth->arrVertexState[static_cast<size_t>(fixed)] = 12;
    const std::vector<float> values = Values(2);
    EXPECT_NEAR(values[static_cast<size_t>(fixed)], 150.0f, 1e-2f);
    std::vector<int> touched;
    for (uint32_t t = 0; t < cloth->uiTriangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            if (cloth->arrIndex[3 * t + k] == static_cast<uint32_t>(fixed))
                touched.push_back(static_cast<int>(t));
        }
    }
    ASSERT_FALSE(touched.empty());
    float touchedArea = 0.0f;
    float totalArea = 0.0f;
    for (uint32_t t = 0; t < cloth->uiTriangleCount; ++t)
        totalArea += cloth->arrSolverTriangle[t].fRestArea;
    for (const int t : touched)
        touchedArea += cloth->arrSolverTriangle[static_cast<size_t>(t)].fRestArea;
    // The triangles holding a 150 % vertex are above the levels; they share
    // a vertex, so they form one spot.
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(cloth->GetFitMapSpotCount(level), 1);
        const std::set<int>& spot = cloth->GetFitMapSpots(level).front();
        for (const int t : touched)
            EXPECT_EQ(spot.count(t), 1u);
        EXPECT_GE(cloth->GetFitMapAreaRatio(level), touchedArea / totalArea - 1e-6f);
        EXPECT_LE(cloth->GetFitMapAreaRatio(level), 1.0f);
    }
    EXPECT_EQ(cloth->GetFitMapSpotCount(2), 0);
    EXPECT_EQ(cloth->GetFitMapAreaRatio(2), 0.0f);
    EXPECT_EQ(cloth->GetSelectedFitMapLevel(), -1);
    EXPECT_TRUE(cloth->SelectFitMapSpot(0, 0));
    EXPECT_FALSE(cloth->SelectFitMapSpot(0, 1));
    EXPECT_EQ(cloth->GetSelectedFitMapSpot(0), 0);

    // A threshold equal to the largest value puts no triangle above it.
    Row(2).ranges[0].value = *std::max_element(values.begin(), values.end());
    Values(2);
    EXPECT_EQ(cloth->GetFitMapSpotCount(0), 0);
    EXPECT_EQ(cloth->GetFitMapAreaRatio(0), 0.0f);
    EXPECT_EQ(cloth->GetSelectedFitMapSpot(0), -1);
    EXPECT_EQ(cloth->GetFitMapSpotCount(1), 1);
}

TEST_F(ClothControllerFitMapTest, TensionFitMapIsInKiloPascal)
{
    FitmapProperties::SetStrainBasedFitMap(false);
    Stretch(1.5f, 1.0f);
    // No contact needed in the tension variant; 5 kPa is below both
    // thresholds (100 and 20).
    ExpectAll(Values(2), 5.0f);
    EXPECT_EQ(cloth->GetFitMapSpotCount(0), 0);
    EXPECT_EQ(cloth->GetFitMapSpotCount(1), 0);
    Row(2).ranges[1].value = 4.0f;
    Values(2);
    EXPECT_EQ(cloth->GetFitMapSpotCount(1), 1);
    EXPECT_NEAR(cloth->GetFitMapAreaRatio(1), 1.0f, 1e-6f);
}

TEST_F(ClothControllerFitMapTest, ReadoutShowsTheLargestValueOfThePickedTriangle)
{
    vec3 position;
    float value = -1.0f;
    // Without values or without a picked triangle: no read-out.
    cloth->SetPickedTriangle({0, 0}, vec2(0.25f, 0.25f));
    EXPECT_FALSE(cloth->GetFitMapReadout(position, value));
    Stretch(1.5f, 1.0f);
    Values(1);
    // The triangle's vertices all read 150 %.
    const int t = cloth->GetPatterns().FindTriangleIndex({0, 0});
    ASSERT_GE(t, 0);
    cloth->SetPickedTriangle({0, -1}, vec2(0.25f, 0.25f));
    EXPECT_FALSE(cloth->GetFitMapReadout(position, value));
    cloth->SetPickedTriangle({0, 0}, vec2(0.25f, 0.25f));
    ASSERT_TRUE(cloth->GetFitMapReadout(position, value));
    EXPECT_NEAR(value, 150.0f, 1e-3f);
    // 50 mm off the flat cloth along its normal.
    vec3 picked, normal;
    ASSERT_TRUE(cloth->GetPickedPoint(picked, normal));
    EXPECT_NEAR(std::fabs(position.z - picked.z), 50.0f, 1e-3f);
    EXPECT_NEAR(position.x, picked.x, 1e-4f);
}
