// Whole-record changes and single-parameter setters of the simulation
// settings, and the ground plane that follows them.
#include <gtest/gtest.h>

#include <cmath>

#include <omp.h>

#include "Simulation/BoundingTriangle.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Stands in for a cloth controller by taking that element type, and records each thread count
// handed to it in call order, so that a test can compare the whole sequence and not only the last
// value.
class FakeCloth : public Controller {
public:
    FakeCloth() { SetType(ELEMENT_CLOTH_CONTROLLER); }
    void SetSolverThreadCount(unsigned count) override { threads.push_back(count); }
    std::vector<unsigned> threads;
};

} // namespace

TEST(SimulationPropertiesParameters, SettersKeepTheirRanges)
{
    SimulationProperties properties;
    // Each pair is the value passed in and the value expected both as the return value and from
    // the getter. NaN needs its own case because every comparison with it is false, so a plain
    // "less than 0.001" check would let it through.
    for (const auto& [value, stored] :
         {std::pair{0.0f, 0.001f}, {-3.0f, 0.001f}, {std::nanf(""), 0.001f}, {0.0005f, 0.001f}, {0.02f, 0.02f}}) {
        EXPECT_EQ(properties.SetTimeStepClamped(value), stored) << value;
        EXPECT_EQ(properties.GetTimeStep(), stored);
    }
    // The range is 1 to 50 with both ends included: 0 is raised to 1, 50 stays, 51 comes down to
    // 50.
    for (const auto& [value, stored] : {std::pair{0u, 1u}, {7u, 7u}, {50u, 50u}, {51u, 50u}}) {
        EXPECT_EQ(properties.SetSimulationCount(value), stored) << value;
        EXPECT_EQ(properties.GetSubStepCount(), stored);
    }
    // Here the range is 1 to 5, so 7 is stored as 5.
    for (const auto& [value, stored] : {std::pair{0u, 1u}, {3u, 3u}, {5u, 5u}, {7u, 5u}}) {
        EXPECT_EQ(properties.SetSelfCollisionIterationCount(value), stored) << value;
        EXPECT_EQ(properties.GetSelfCollisionIterationCount(), stored);
    }
    // The x and z set here are not zero, so the zeros read back below show that SetGravity
    // replaces the whole vector and not just y.
    properties.SetGravityVector(vec3(1.0f, 2.0f, 3.0f));
    properties.SetGravity(-500.0f);
    EXPECT_EQ(properties.GetGravity().x, 0.0f);
    EXPECT_EQ(properties.GetGravity().y, -500.0f);
    EXPECT_EQ(properties.GetGravity().z, 0.0f);

    properties.SetMeasurementAccuracy();
    EXPECT_EQ(properties.GetCGFinishCondition(), 1u);
    EXPECT_EQ(properties.GetCGResidual(), 0.00001f);
    EXPECT_EQ(properties.GetSelfCollisionStiffness(), 0.000176f);
    EXPECT_TRUE(properties.GetNonlinearSimulation());
}

TEST(SimulationPropertiesParameters, AnyRecordMovesTheScenesGroundPlane)
{
    // The Library holds this plane for the whole scene. The records below are plain locals that
    // were never handed to the Library, yet their ground setters move it.
    BoundingTriangle* ground = Library::GetInstance()->GetGroundPlane();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetHeight(), 0.0f);
    EXPECT_TRUE(ground->bCollidable);

    SimulationProperties preset;
    preset.SetGroundHeight(25.0f);
    EXPECT_EQ(preset.GetGroundHeight(), 25.0f);
    EXPECT_EQ(ground->GetHeight(), 25.0f);
    // The corner is checked besides the height, so a plane that stored the number without moving
    // its geometry would fail.
    EXPECT_EQ(ground->GetVertexPosition(2).y, 25.0f);
    preset.SetGroundCollision(false);
    EXPECT_FALSE(ground->bCollidable);

    // A whole-record copy hands its ground on as well.
    SimulationProperties target;
    SimulationProperties source;
    source.SetGroundHeight(-4.0f);
    source.SetGroundCollision(true);
    // This must come after the source's setters: it puts the plane at 8, so that only the copy can
    // bring it back to -4.
    preset.SetGroundHeight(8.0f);
    target.CopyParameters(source);
    EXPECT_EQ(ground->GetHeight(), -4.0f);
    EXPECT_TRUE(ground->bCollidable);
}

TEST(SimulationPropertiesParameters, AssignTakesNamesThreadsAndRangesCopyParametersNoNames)
{
    SimulationProperties source;
    source.SetName("Loaded");
    source.SetPresetName("Mine");
    source.SetThreadCount(1);
    // The time step, the sub-step count and the self-collision count are left below their ranges
    // on purpose. The takers must end up with 0.001, 1 and 1, so both ways of copying also bring
    // values into range.
    source.SetTimeStep(0.0f);
    source.SetSubStepCount(0);
    source.GetSolverParameters().uiSelfColIterationCount = 0;
    source.SetAirDamping(6.0f);

    SimulationProperties copy;
    copy.SetThreadCount(2);
    copy.CopyParameters(source);
    // Both names still have their defaults although the source carries "Loaded" and "Mine".
    EXPECT_EQ(copy.GetName(), "Simulation Property");
    EXPECT_EQ(copy.GetPresetName(), "Normal");
    EXPECT_EQ(copy.GetThreadCount(), 1u);
    EXPECT_EQ(copy.GetAirDamping(), 6.0f);
    EXPECT_EQ(copy.GetTimeStep(), 0.001f);

    SimulationProperties assigned;
    const unsigned id = assigned.GetID();
    assigned.Assign(source);
    EXPECT_EQ(assigned.GetID(), id);
    EXPECT_EQ(assigned.GetName(), "Loaded");
    EXPECT_EQ(assigned.GetPresetName(), "Mine");
    EXPECT_EQ(assigned.GetThreadCount(), 1u);
    EXPECT_EQ(assigned.GetSubStepCount(), 1u);
    EXPECT_EQ(assigned.GetSelfCollisionIterationCount(), 1u);

    // Assigning a record to itself must not lose its contents on the way.
    assigned.Assign(assigned);
    EXPECT_EQ(assigned.GetPresetName(), "Mine");
}

TEST(SimulationPropertiesParameters, UpdateBringsEveryValueIntoRange)
{
    SimulationProperties properties;
    properties.SetTimeStep(std::nanf(""));
    properties.SetSubStepCount(80);
    properties.SetCGIterationCount(5);
    // Writing to the solver block directly goes round the setters, which would have stored 1 for
    // this 0. Update has to repair such values, and it also has to pass the ground height on to
    // the scene's plane.
    properties.GetSolverParameters().uiCGIterationCount = 0;
    properties.GetSolverParameters().uiSelfColIterationCount = 9;
    properties.GetSolverParameters().fGroundHeight = 3.0f;
    properties.Update();
    EXPECT_EQ(properties.GetTimeStep(), 0.001f);
    EXPECT_EQ(properties.GetSubStepCount(), 50u);
    EXPECT_EQ(properties.GetCGIterationCount(), 1u);
    EXPECT_EQ(properties.GetSelfCollisionIterationCount(), 5u);
    EXPECT_EQ(Library::GetInstance()->GetGroundPlane()->GetHeight(), 3.0f);
}

TEST(SimulationPropertiesParameters, TheGrantedThreadCountReachesTheClothSolver)
{
    Library* library = Library::GetInstance();
    auto* cloth = new FakeCloth;
    // The controller must be in the Library before the counts are set, because the last check
    // expects it to have seen both calls.
    library->AddController(cloth);
    SimulationProperties properties;
    const unsigned processors = static_cast<unsigned>(omp_get_num_procs());
    // The solver is told the granted count, not the one asked for. With 8 processors, asking for
    // 11 and then 0 records 8 and 1.
    EXPECT_EQ(properties.SetThreadCount(processors + 3), processors);
    EXPECT_EQ(properties.SetThreadCount(0), 1u);
    EXPECT_EQ(cloth->threads, (std::vector<unsigned>{processors, 1u}));
}
