// The rubber-band ratio reaching the solver springs of the current cloth.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/SolverRecords.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

// A cloth controller that simulates the listed patterns over a spring table.
class FakeClothController : public Controller {
public:
    std::vector<DeforQuilvaneSpring>* GetSpringTable() override { return withTable ? &springs : nullptr; }
    bool SimulatesPattern(const Pattern* pattern) const override { return pattern == simulated; }
    void RefreshLineSprings(bool full) override { refreshes.push_back(full); }

    bool withTable = true;
    const Pattern* simulated = nullptr;
    std::vector<DeforQuilvaneSpring> springs;
    std::vector<bool> refreshes;
};

DeforQuilvaneSpring Spring(float restLength, float ratio)
{
    DeforQuilvaneSpring spring;
    spring.fRestLength = restLength;
    spring.fOverrideRestRatio = ratio;
    return spring;
}

class Shape2DRubberBandSpringsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        // Flat mesh points along the first outline line: 0 – 1 – 2 (two
        // segments of 50), one more vertex off the line.
        static_cast<Mesh2D&>(*pattern) = Mesh2D({{0, 0}, {50, 0}, {100, 0}, {50, 50}}, {0, 1, 3, 1, 2, 3});
        line = pattern->GetLineList()[0];
        line->GetMeshPointIndices() = {0, 1, 2};
        line->GetSpringIndices() = {0, 1};
        line->SetRubberBand(true, 1.0f, line->GetRubberBandK());
        line->Select();
        // The second spring is already shorter than any ratio below asks.
        controller.springs = {Spring(50, 1.0f), Spring(50, 0.5f), Spring(7, 1.0f)};
        controller.simulated = pattern.get();
        Library::GetInstance()->SetClothController(&controller);
    }
    void TearDown() override { Library::GetInstance()->SetClothController(nullptr); }

    float Ratio() const
    {
        return Library::GetInstance()->FromDisplayUnit(80.0f) / line->GetLength(pattern->GetWorldMatrix());
    }

    FakeClothController controller;
    std::unique_ptr<Pattern> pattern;
    Line* line = nullptr;
};

} // namespace

TEST_F(Shape2DRubberBandSpringsTest, TotalLengthShortensTheSpringsOfTheCurrentCloth)
{
    const float ratio = Ratio();
    ASSERT_LT(ratio, 0.9f);
    ASSERT_TRUE(Shape2D::SetRubberBandTotalLength({pattern.get()}, 80.0f));
    EXPECT_FLOAT_EQ(line->GetRubberBandRatio(), ratio);
    EXPECT_FLOAT_EQ(controller.springs[0].fOverrideRestRatio, ratio);
    EXPECT_FLOAT_EQ(controller.springs[0].fRestLength, 50.0f);
    // Never lengthened; springs of other lines untouched.
    EXPECT_FLOAT_EQ(controller.springs[1].fOverrideRestRatio, 0.5f);
    EXPECT_FLOAT_EQ(controller.springs[2].fRestLength, 7.0f);
    EXPECT_FLOAT_EQ(controller.springs[2].fOverrideRestRatio, 1.0f);
    EXPECT_EQ(controller.refreshes, std::vector<bool>{true});
}

TEST_F(Shape2DRubberBandSpringsTest, OnlyTheLineFieldWithoutASimulatingCurrentCloth)
{
    struct Case {
        const char* name;
        bool simulates;
        bool table;
        bool rubberBand;
        bool refreshed;
    };
    for (const Case& c : {Case{"another cloth", false, true, true, false}, Case{"no table", true, false, true, true},
                          Case{"band off", true, true, false, true}}) {
        controller.simulated = c.simulates ? pattern.get() : nullptr;
        controller.withTable = c.table;
        controller.refreshes.clear();
        controller.springs[0] = Spring(50, 1.0f);
        line->SetRubberBand(c.rubberBand, 1.0f, line->GetRubberBandK());
        ASSERT_TRUE(Shape2D::SetRubberBandTotalLength({pattern.get()}, 80.0f)) << c.name;
        EXPECT_FLOAT_EQ(line->GetRubberBandRatio(), Ratio()) << c.name;
        EXPECT_FLOAT_EQ(controller.springs[0].fOverrideRestRatio, 1.0f) << c.name;
        EXPECT_EQ(controller.refreshes.size(), c.refreshed ? 1u : 0u) << c.name;
    }
}

TEST_F(Shape2DRubberBandSpringsTest, IndicesOutsideTheTablesAreSteppedOver)
{
    // A spring index past the table and a mesh point past the mesh, as after
    // an outline edit before the next mesh build.
    line->GetSpringIndices() = {9, 0, 1};
    line->GetMeshPointIndices() = {0, 1, 2, 40};
    controller.springs[1] = Spring(50, 1.0f);
    ASSERT_TRUE(Shape2D::SetRubberBandTotalLength({pattern.get()}, 80.0f));
    // Spring 0 now joins mesh points 1 and 2; spring 1 (mesh points 2 and
    // 40) is stepped over.
    EXPECT_FLOAT_EQ(controller.springs[0].fOverrideRestRatio, Ratio());
    EXPECT_FLOAT_EQ(controller.springs[1].fOverrideRestRatio, 1.0f);
    EXPECT_EQ(controller.springs.size(), 3u);
}
