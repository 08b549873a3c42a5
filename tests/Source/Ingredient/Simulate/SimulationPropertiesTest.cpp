/*
 * Checks the starting values of the simulation, render and 3D editing records, and how simulation
 * records copy and limit what they are given. The solver-backed defaults are compared with a
 * freshly built solver block, the others with fixed numbers. The copy tests separate identity from
 * content: values travel, while each record has its own ID. Expected thread counts are worked out
 * from the processors of the machine running the tests, so they hold on any machine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <omp.h>

#include "Source/Ingredient/Material/RenderProperties.h"
#include "Source/Ingredient/Simulate/Editing3DProperties.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

TEST(SimulationProperties, StartsAsTheNormalPresetWithTheSolverDefaults)
{
    const SimulationProperties properties;
    const DeforQuilvaneProperty solverDefaults;
    EXPECT_EQ(properties.GetName(), "Simulation Property");
    EXPECT_EQ(properties.GetPresetName(), "Normal");
    // 1/30 has no exact binary form, so this comparison allows a few units in the last place. The
    // neighbouring values are compared exactly.
    EXPECT_FLOAT_EQ(properties.GetTimeStep(), 1.0f / 30.0f);
    EXPECT_EQ(properties.GetSubStepCount(), 1u);
    // Reading the expected value from a default solver block keeps this test right when a solver
    // default changes. The gravity below is spelled out instead, so changing it means changing the
    // test.
    EXPECT_EQ(properties.GetAirDamping(), solverDefaults.fAirDamping);
    const vec3 gravity = properties.GetGravity();
    EXPECT_EQ(gravity.x, 0.0f);
    EXPECT_EQ(gravity.y, -9800.0f);
    EXPECT_EQ(gravity.z, 0.0f);
    EXPECT_EQ(properties.GetGravityY(), -9800.0f);
    EXPECT_EQ(properties.GetCGIterationCount(), solverDefaults.uiCGIterationCount);
    EXPECT_EQ(properties.GetCGResidual(), solverDefaults.fGivenResidual);
    EXPECT_EQ(properties.GetSelfCollisionStiffness(), solverDefaults.fSelfCollisionStiffness);
    EXPECT_EQ(properties.GetGroundHeight(), solverDefaults.fGroundHeight);
    EXPECT_EQ(properties.GetAvatarClothCollision(), solverDefaults.bSolidTriangleToClothVertexCollisionHandling);
    EXPECT_EQ(properties.GetIntersectionResolution(), solverDefaults.bPreIntersectionResolution);
}

TEST(SimulationProperties, ACopyIsANewElementWithTheSameValues)
{
    SimulationProperties original;
    original.SetPresetName("Complete");
    original.SetTimeStep(0.02f);
    original.SetSubStepCount(3);
    original.SetThreadCount(1);
    original.SetAirDamping(4.0f);
    // The wind block is set because copying between records must carry it, although the file form
    // leaves it out.
    original.GetSolverParameters().wind.fWindStrength = 12.0f;

    const SimulationProperties copy(original);
    EXPECT_NE(copy.GetID(), original.GetID());
    EXPECT_EQ(copy.GetName(), "Simulation Property");
    EXPECT_EQ(copy.GetPresetName(), "Complete");
    EXPECT_EQ(copy.GetTimeStep(), 0.02f);
    EXPECT_EQ(copy.GetSubStepCount(), 3u);
    EXPECT_EQ(copy.GetThreadCount(), original.GetThreadCount());
    EXPECT_EQ(copy.GetAirDamping(), 4.0f);
    EXPECT_EQ(copy.GetSolverParameters().wind.fWindStrength, 12.0f);

    // Assignment takes the values and keeps the record's own ID.
    SimulationProperties target;
    // Taken before the assignment, since afterwards there would be nothing to compare the ID with.
    const unsigned id = target.GetID();
    target = original;
    EXPECT_EQ(target.GetID(), id);
    EXPECT_EQ(target.GetPresetName(), "Complete");
    EXPECT_EQ(target.GetSubStepCount(), 3u);
}

TEST(SimulationProperties, SettersKeepTheirRules)
{
    SimulationProperties properties;
    properties.SetCGIterationCount(0);
    EXPECT_EQ(properties.GetCGIterationCount(), 1u);
    // Only the lower end is limited here: 80 is stored as it is, whereas a sub-step count of 80
    // would come down to 50.
    properties.SetCGIterationCount(80);
    EXPECT_EQ(properties.GetCGIterationCount(), 80u);

    // Any value but 0 counts as set, and the number itself is kept, so 7 reads back as 7 and not
    // as 1.
    for (const unsigned condition : {0u, 1u, 7u}) {
        properties.SetCGFinishCondition(condition);
        EXPECT_EQ(properties.IsCGFinishConditionSet(), condition != 0) << condition;
        EXPECT_EQ(properties.GetCGFinishCondition(), condition);
    }

    // The thread count is what the run time grants: within 1 and the
    // processors.
    const unsigned processors = static_cast<unsigned>(omp_get_num_procs());
    EXPECT_EQ(properties.SetThreadCount(0), 1u);
    // With 8 processors, 13 is asked for and 8 is both returned and stored.
    EXPECT_EQ(properties.SetThreadCount(processors + 5), processors);
    EXPECT_EQ(properties.GetThreadCount(), processors);
    // Half the processors, rounded down, but at least 1: 8 gives 4, 5 gives 2, and a single
    // processor gives 1 because 1 / 2 is 0.
    EXPECT_EQ(SimulationProperties::GetDefaultThreadCount(), std::max(processors / 2, 1u));
}

TEST(RenderProperties, StartsWithTheDefaultSizeQualityAndEnvironment)
{
    RenderProperties render;
    EXPECT_EQ(render.GetName(), "Render Property");
    EXPECT_EQ(render.GetImageWidth(), 720.0f);
    EXPECT_EQ(render.GetImageHeight(), 1280.0f);
    EXPECT_EQ(render.GetPixelsPerInch(), 72);
    EXPECT_EQ(render.GetImageUnit(), 0);
    EXPECT_EQ(render.GetImageOrientation(), 0);
    EXPECT_EQ(render.GetImageSizeIndex(), 0);
    EXPECT_EQ(render.GetIndirectBounces(), 2);
    EXPECT_TRUE(render.GetQualityFlag());
    EXPECT_EQ(render.GetEnvironmentImage(), "ENV01.hdr");
    EXPECT_EQ(render.GetEnvironmentIntensity(), 120);
    EXPECT_EQ(render.GetLightIntensity(), 20);
    EXPECT_EQ(render.GetGroundLightIntensity(), 10);
    EXPECT_EQ(render.GetRenderThreadCount(), 8);
    // Compared with a tolerance because 0.1 is not exact in binary.
    EXPECT_FLOAT_EQ(render.GetTurntableStepDuration(), 0.1f);
    EXPECT_FALSE(render.GetExportFlag());
    EXPECT_EQ(render.GetReadyFlag(), 1);
    EXPECT_EQ(render.GetPixelsPerUnit(), 1.0f);

    EXPECT_EQ(Editing3DProperties().GetName(), "3D Editing Property");
}
