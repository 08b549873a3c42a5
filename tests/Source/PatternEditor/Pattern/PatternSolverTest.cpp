/*
 * Drives a Pattern and its Fabric against a real four-triangle solver and reads the solver's
 * arrays back directly. A change made on the pattern goes through the controller attached to it,
 * while a fabric setter also needs the controller set on the Library. Either way the controller's
 * pattern list turns a pattern index and a mesh triangle into a solver triangle. The fixture
 * rebuilds fabric, controller and pattern for each test, but the Library is shared, so a test that
 * sets its controller clears it again before ending.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "support/DocumentPatternEditor.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A cloth controller with a real solver of four triangles (two squares side
// by side). The pattern's two triangles map to solver triangles 3 and 1, so
// that triangles 0 and 2 belong to someone else and must stay untouched.
class SolverController : public Controller {
public:
    SolverController()
    {
        // Six x, y pairs: vertices 0 to 3 are the corners of the left square, and 4 and 5 complete
        // the right one, which shares the edge from 1 to 2.
        const float xy[] = {0, 0, 100, 0, 100, 100, 0, 100, 200, 0, 200, 100};
        // Triangles 1 and 3 make up the left square, 0 and 2 the right one. The two squares are
        // interleaved so that a write to a contiguous range starting at 0 would hit a foreign
        // triangle.
        const uint32_t triangles[] = {1, 4, 5, 0, 1, 2, 1, 5, 2, 0, 2, 3};
        solver.SetupFromArrays(6, xy, 4, triangles, 0, 1);
    }
    // Tests clear this flag to act as a cloth whose mesh has not been built, though the solver
    // arrays still exist and can be checked for stray writes.
    bool HasSimulationMesh() const override { return built; }
    DeforQuilvane* GetSolver() const override { return &solver; }
    const PatternList* GetSimulationPatternList() const override { return &patterns; }
    // The position in the list is the first half of a PatternIndexKey, so the order of insertion
    // into the list decides which keys belong to a pattern.
    int GetPatternIndex(const Pattern* pattern) const override { return patterns.IndexOf(pattern); }
    // Counts the call and leaves the solver alone, so its triangles can still be read after a
    // setter has asked for a clear.
    void ClearSimulation() override { ++clears; }
    void RefreshBendingRestData() override { ++bendingRefreshes; }
    void UpdateRenderingThickness(const PatternList& list) override { thicknessLists.push_back(list.size()); }
    void Rotate(const vec3&, float angle, const vec3&, bool) override { rotatedBy = angle; }

    // Mutable because the const GetSolver hands out a pointer through which the solver is written.
    mutable DeforQuilvane solver;
    PatternList patterns;
    bool built = true;
    int clears = 0;
    int bendingRefreshes = 0;
    std::vector<size_t> thicknessLists;
    float rotatedBy = 0.0f;
};

const std::vector<vec2> kSquare = {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)};

// The pattern keeps a plain pointer to the controller. Members are destroyed in reverse order, so
// declaring the controller first keeps it alive until the pattern is gone.
class PatternSolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        library->AddFabric(fabric, false, false);
        pattern = std::make_unique<Pattern>(kSquare);
        // Assigns just the mesh base of the pattern, leaving its outline as constructed. The
        // square is cut along the diagonal from vertex 0 to vertex 2: triangle 0 is (0, 1, 2) and
        // triangle 1 is (0, 2, 3).
        static_cast<Mesh2D&>(*pattern) =
            Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, {0, 1, 2, 0, 2, 3});
        pattern->SetPositions({vec3(0, 0, 0), vec3(100, 0, 0), vec3(100, 100, 0), vec3(0, 100, 0)});
        pattern->SetFabric(fabric);
        // As the first entry the pattern gets index 0, which the two keys below rely on.
        controller.patterns.push_back(pattern.get());
        // Pattern triangle 0 goes to solver triangle 3 and triangle 1 to solver triangle 1. The
        // order is neither ascending nor an identity, so code that used the pattern's own triangle
        // number would write to the wrong place.
        ASSERT_TRUE(controller.patterns.InsertTriangleIndex(PatternIndexKey(0, 0), 3));
        ASSERT_TRUE(controller.patterns.InsertTriangleIndex(PatternIndexKey(0, 1), 1));
        pattern->SetClothController(&controller);
        // The steam pairs are held per mesh triangle and the colours per vertex, so both resets
        // follow the mesh assignment.
        pattern->ResetSteamTriangles();
        pattern->ResetVertexColors();
    }

    // Takes a solver triangle number, not a pattern one: 3 and 1 are the pattern's. The reference
    // is to the live array, so a value needed for a later comparison must be copied first.
    DeforQuilvaneTriangle& Solver(uint32_t t) { return controller.solver.arrSolverTriangle[t]; }

    Library* library = nullptr;
    std::shared_ptr<Fabric> fabric = std::make_shared<Fabric>();
    SolverController controller;
    std::unique_ptr<Pattern> pattern;
};

TEST_F(PatternSolverTest, SettersReachOnlyMappedTrianglesOfSimulatedActiveOrFrozenPatterns)
{
    struct Case {
        const char* name;
        bool withController, built, active, frozen, expectWrite;
    };
    // A write needs a controller, a built mesh and a pattern that is active or frozen; the last
    // three cases each remove one of these conditions.
    const Case cases[] = {
        {"active", true, true, true, false, true},          {"frozen", true, true, false, true, true},
        {"deactivated", true, true, false, false, false},   {"mesh not built", true, false, true, false, false},
        {"no controller", false, true, true, false, false},
    };
    float value = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pattern->SetClothController(c.withController ? &controller : nullptr);
        controller.built = c.built;
        pattern->bActive = c.active;
        pattern->bFreeze = c.frozen;
        value += 0.1f;
        // Friction is not reset between cases, so the value to be kept is whatever the previous
        // case left. In the deactivated case that is about 0.7, written by the frozen case, not
        // the solver's initial value.
        const float before = Solver(3).fFriction;
        const float other = Solver(0).fFriction;
        pattern->SetSolverFriction(value);
        pattern->SetPressure(value);
        // The expected layer below uses this same expression, so any rounding in the accumulated
        // float truncates alike on both sides.
        pattern->SetLayer(static_cast<int>(value * 10));
        // The dynamics setters store whether or not they send.
        EXPECT_FLOAT_EQ(pattern->fPressure, value);
        EXPECT_EQ(pattern->iLayer, static_cast<int>(value * 10));
        for (uint32_t t : {3u, 1u}) {
            EXPECT_FLOAT_EQ(Solver(t).fFriction, c.expectWrite ? value : before);
            EXPECT_FLOAT_EQ(Solver(t).fPressure, c.expectWrite ? value : 0.0f);
            EXPECT_EQ(controller.solver.arrInteractiveTriangle[t].iLayer,
                      c.expectWrite ? static_cast<int>(value * 10) : 0);
            // Layer and pressure go back to zero because a case that must not write expects to
            // find zero there.
            controller.solver.arrInteractiveTriangle[t].iLayer = 0;
            Solver(t).fPressure = 0.0f;
        }
        EXPECT_FLOAT_EQ(Solver(0).fFriction, other);
        EXPECT_FLOAT_EQ(Solver(2).fPressure, 0.0f);
    }
}

TEST_F(PatternSolverTest, FabricParametersWithCurvesAndTheReinforcedOverride)
{
    PatternPhysicalProperty physical = fabric->GetPhysicalProperty();
    physical.fDensity = 0.0004f;
    physical.fSuK = 1234.0f;
    physical.listNonlinearSuK = {NonlinearStiffness(1.1f, 2.0f)};
    physical.fHK = 77.0f;
    physical.fBuK = 5.0f;
    physical.fBvK = 6.0f;
    physical.fBuLR = 0.3f;
    physical.fIDS = 0.25f;
    physical.fBucklingStiffnessV = 0.7f;
    fabric->SetPhysicalProperty(physical);

    // The Library has no controller here, so setting the fabric's properties did not reach the
    // solver. This call sends them through the pattern's own controller.
    pattern->ApplyFabricPhysicalProperties();
    for (uint32_t t : {3u, 1u}) {
        EXPECT_FLOAT_EQ(Solver(t).fDensity, 0.0004f);
        EXPECT_FLOAT_EQ(Solver(t).fSuK, 1234.0f);
        ASSERT_EQ(Solver(t).listNonlinearSuK.size(), 1u);
        EXPECT_FLOAT_EQ(Solver(t).listNonlinearSuK[0].fStiffnessRatio, 2.0f);
        EXPECT_FLOAT_EQ(Solver(t).fHK, 77.0f);
        EXPECT_FLOAT_EQ(Solver(t).fBuK, 5.0f);
        EXPECT_FLOAT_EQ(Solver(t).fBvK, 6.0f);
        EXPECT_FLOAT_EQ(Solver(t).fBuLR, 0.3f);
        EXPECT_FLOAT_EQ(Solver(t).fIDS, 0.25f);
        EXPECT_FLOAT_EQ(Solver(t).fBucklingStiffnessV, 0.7f);
    }
    EXPECT_NE(Solver(0).fSuK, 1234.0f);

    // Reinforcement replaces both bending values on their way to the solver. The fabric keeps its
    // 5, as other patterns may be cut from it.
    pattern->bReinforced = true;
    pattern->ApplyFabricPhysicalProperties();
    EXPECT_FLOAT_EQ(Solver(3).fBuK, Pattern::kReinforcedBending);
    EXPECT_FLOAT_EQ(Solver(1).fBvK, Pattern::kReinforcedBending);
    EXPECT_FLOAT_EQ(fabric->GetBendingWeft(), 5.0f);

    // Switching reinforcement off sends the fabric's bending again, with the
    // solidify intensity on a solidified pattern.
    pattern->bSolidified = true;
    // Solidify adds its intensity to the fabric's bending: 5 + 10 gives 15 for weft and 6 + 10
    // gives 16 for warp.
    pattern->fSolidifyIntensity = 10.0f;
    pattern->SetReinforced(false);
    EXPECT_FLOAT_EQ(Solver(3).fBuK, 15.0f);
    EXPECT_FLOAT_EQ(Solver(3).fBvK, 16.0f);
    // Reinforcement wins over solidify: the solver gets the constant itself, without the 10 added.
    pattern->SetReinforced(true);
    EXPECT_FLOAT_EQ(Solver(1).fBuK, Pattern::kReinforcedBending);
}

TEST_F(PatternSolverTest, FabricSettersSendTheirParameterToEveryPatternCutFromIt)
{
    QuilvanixTest::DocumentPatternEditor editor;
    editor.GetPatterns().push_back(pattern.get());

    // Before the Library has a simulated cloth nothing is sent.
    fabric->SetFriction(0.42f);
    EXPECT_NE(Solver(3).fFriction, 0.42f);

    // The Library outlives this test's controller, so the pointer is taken back before the checks.
    // No fatal assertion stands in between that could return early and leave it dangling.
    library->SetClothController(&controller);
    fabric->SetFriction(0.43f);
    fabric->SetBucklingRatioWarp(0.2f);
    // Weight is stored as density at a millionth of its value: 300 arrives in the solver as
    // 0.0003.
    fabric->SetWeight(300.0f);
    fabric->SetStretchWarp(999.0f);
    library->SetClothController(nullptr);
    for (uint32_t t : {3u, 1u}) {
        EXPECT_FLOAT_EQ(Solver(t).fFriction, 0.43f);
        EXPECT_FLOAT_EQ(Solver(t).fBvLR, 0.2f);
        EXPECT_FLOAT_EQ(Solver(t).fDensity, 0.0003f);
        EXPECT_FLOAT_EQ(Solver(t).fSvK, 999.0f);
    }
    EXPECT_NE(Solver(0).fFriction, 0.43f);
}

// A fabric edit reaches the solver in one pass over the pattern's triangles;
// it must leave the triangles and the masses exactly as sending each value
// on its own, with a gather of the triangles per value, did.
TEST_F(PatternSolverTest, FabricEditWritesWhatSendingValueByValueWrote)
{
    PatternPhysicalProperty physical = fabric->GetPhysicalProperty();
    physical.fDensity = 0.0004f;
    physical.fSuK = 1234.0f;
    physical.fSvK = 2345.0f;
    physical.fHK = 77.0f;
    physical.listNonlinearSuK = {NonlinearStiffness(1.1f, 2.0f)};
    physical.listNonlinearHK = {NonlinearStiffness(1.0f, 1.5f), NonlinearStiffness(1.2f, 3.0f)};
    physical.fBuK = 5.0f;
    physical.fBvK = 6.0f;
    physical.fBuLR = 0.3f;
    physical.fBvLR = 0.4f;
    physical.fIDS = 0.25f;
    physical.fFriction = 0.2f;
    physical.fBucklingStiffnessU = 0.6f;
    physical.fBucklingStiffnessV = 0.7f;
    fabric->SetPhysicalProperty(physical);
    // The region overrides stretch and density for its triangles, which covers a plain solver
    // value as well as one that affects the masses.
    PatternPhysicalProperty region;
    region.fSuK = PhysicalPropertyFromUIValue(40, 1);
    region.fDensity = PhysicalPropertyFromUIValue(60, 10);

    // The reference path: one setter for each fabric parameter, with the reinforced constant
    // chosen by hand. The partial fabrics go last, because the fabric-wide values would otherwise
    // overwrite the regions.
    auto sendValueByValue = [this] {
        const PatternPhysicalProperty p = fabric->GetPhysicalProperty();
        pattern->SetSolverDensity(p.fDensity);
        pattern->SetSolverStretchWeft(p.fSuK, p.listNonlinearSuK);
        pattern->SetSolverStretchWarp(p.fSvK, p.listNonlinearSvK);
        pattern->SetSolverShear(p.fHK, p.listNonlinearHK);
        pattern->SetSolverBendingWeft(pattern->bReinforced ? Pattern::kReinforcedBending : p.fBuK);
        pattern->SetSolverBendingWarp(pattern->bReinforced ? Pattern::kReinforcedBending : p.fBvK);
        pattern->SetSolverBucklingRatioWeft(p.fBuLR);
        pattern->SetSolverBucklingRatioWarp(p.fBvLR);
        pattern->SetSolverInternalDamping(p.fIDS);
        pattern->SetSolverFriction(p.fFriction);
        pattern->SetSolverBucklingStiffnessWeft(p.fBucklingStiffnessU);
        pattern->SetSolverBucklingStiffnessWarp(p.fBucklingStiffnessV);
        pattern->ApplyPartialFabricsToSolver();
    };

    QuilvanixTest::DocumentPatternEditor editor;
    editor.GetPatterns().push_back(pattern.get());
    // Copies of the solver's initial triangles and masses, taken before anything is sent, so that
    // both paths can start from the same state.
    const std::vector<DeforQuilvaneTriangle> untouched = controller.solver.arrSolverTriangle;
    const std::vector<float> untouchedMasses = controller.solver.arrMass;
    struct Case {
        const char* name;
        bool active, reinforced, withRegion;
    };
    const Case cases[] = {
        {"plain", true, false, false},
        {"reinforced", true, true, false},
        {"with a partial-fabric region", true, false, true},
        {"deactivated", false, false, false},
    };
    float stretch = 3000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pattern->bActive = c.active;
        pattern->bReinforced = c.reinforced;
        pattern->listTriangleListPair.clear();
        if (c.withRegion)
            pattern->listTriangleListPair.emplace_back(&region, std::vector<int>{1});
        // A new stretch for each case, 3100 for the first, so a value seen in the solver can be
        // tied to the edit of that case.
        stretch += 100.0f;

        controller.solver.arrSolverTriangle = untouched;
        controller.solver.arrMass = untouchedMasses;
        library->SetClothController(&controller);
        // Only the weft stretch changes, yet the solver was just put back to a state without the
        // fabric's other values. Matching the full reference run therefore means that one edit
        // sends all those parameters.
        fabric->SetStretchWeft(stretch);
        library->SetClothController(nullptr);
        const std::vector<DeforQuilvaneTriangle> edited = controller.solver.arrSolverTriangle;
        const std::vector<float> editedMasses = controller.solver.arrMass;

        controller.solver.arrSolverTriangle = untouched;
        controller.solver.arrMass = untouchedMasses;
        // Runs after the edit, so it reads the fabric with the new stretch already in it.
        sendValueByValue();
        for (uint32_t t = 0; t < 4; ++t) {
            SCOPED_TRACE(t);
            EXPECT_TRUE(edited[t].Equals(Solver(t)));
        }
        // Masses are compared exactly, so the order in which triangle contributions are added up
        // matters too, not just their sum within a tolerance.
        EXPECT_EQ(editedMasses, controller.solver.arrMass);
        // Solver triangle 3 is pattern triangle 0, which the region does not list, so the edited
        // stretch shows there even in the region case. It stays out only when the pattern is
        // deactivated.
        EXPECT_EQ(edited[3].fSuK == stretch, c.active);
    }
    // The list holds a pointer to the local region, and the pattern outlives this test body.
    pattern->listTriangleListPair.clear();
}

// The cloth takes a fabric's change into the triangles its pattern list
// mapped for each pattern cut from that fabric, and leaves the patterns of
// other fabrics alone, whether or not they are in the document's editor.
TEST_F(PatternSolverTest, AFabricChangeReachesTheMappedTrianglesOfItsPatternsOnly)
{
    auto otherFabric = std::make_shared<Fabric>();
    library->AddFabric(otherFabric, false, false);
    Pattern other(kSquare);
    static_cast<Mesh2D&>(other) = Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, {0, 1, 2, 0, 2, 3});
    other.SetFabric(otherFabric);
    other.SetClothController(&controller);
    // The second pattern becomes index 1 and takes solver triangles 0 and 2, so all four triangles
    // now have an owner.
    controller.patterns.push_back(&other);
    ASSERT_TRUE(controller.patterns.InsertTriangleIndex(PatternIndexKey(1, 0), 0));
    ASSERT_TRUE(controller.patterns.InsertTriangleIndex(PatternIndexKey(1, 1), 2));
    // The result follows the pattern's own triangle order, hence 3 before 1, and an index beyond
    // the list gives an empty result.
    EXPECT_EQ(controller.patterns.GetMappedTriangles(0), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(controller.patterns.GetMappedTriangles(1), (std::vector<uint32_t>{0, 2}));
    EXPECT_TRUE(controller.patterns.GetMappedTriangles(2).empty());

    library->SetClothController(&controller);
    fabric->SetFriction(0.37f);
    fabric->SetStretchWeft(4321.0f);
    otherFabric->SetDensity(0.0007f);
    library->SetClothController(nullptr);
    for (uint32_t t : {3u, 1u}) {
        EXPECT_FLOAT_EQ(Solver(t).fFriction, 0.37f);
        EXPECT_FLOAT_EQ(Solver(t).fSuK, 4321.0f);
        EXPECT_FLOAT_EQ(Solver(t).fDensity, fabric->GetPhysicalProperty().fDensity);
    }
    for (uint32_t t : {0u, 2u}) {
        EXPECT_NE(Solver(t).fFriction, 0.37f);
        EXPECT_NE(Solver(t).fSuK, 4321.0f);
        EXPECT_FLOAT_EQ(Solver(t).fDensity, 0.0007f);
    }
    controller.patterns.ClearIndexMaps();
    EXPECT_TRUE(controller.patterns.GetMappedTriangles(0).empty());
    // The other pattern is a local, so it leaves the list before it is destroyed.
    controller.patterns.pop_back();
}

TEST_F(PatternSolverTest, PartialFabricRegionsOverwriteTheirTrianglesInOrder)
{
    PatternPhysicalProperty first;
    first.fSuK = PhysicalPropertyFromUIValue(40, 1);
    first.fDensity = PhysicalPropertyFromUIValue(40, 10);
    PatternPhysicalProperty second = first;
    second.fSuK = PhysicalPropertyFromUIValue(60, 1);
    // Triangle 7 and -1 are not in the map; triangle 1 is listed twice.
    pattern->listTriangleListPair.emplace_back(&first, std::vector<int>{0, 1, 7, -1});
    // Regions are applied in list order. Solver triangle 1 first takes the stretch for slider
    // value 40 and then that for 60, while solver triangle 3 keeps the first.
    pattern->listTriangleListPair.emplace_back(&second, std::vector<int>{1, 1});
    pattern->ApplyPartialFabricsToSolver();
    EXPECT_FLOAT_EQ(Solver(3).fSuK, first.fSuK);
    EXPECT_FLOAT_EQ(Solver(1).fSuK, second.fSuK);
    EXPECT_FLOAT_EQ(Solver(3).fDensity, first.fDensity);

    // A region's value beyond the slider's ends takes the nearer end.
    second.fSuK = std::numeric_limits<float>::infinity();
    // The list points at the properties instead of copying them, so the changed stretch takes
    // effect without adding the region again.
    pattern->ApplyPartialFabricsToSolver();
    EXPECT_FLOAT_EQ(Solver(1).fSuK, PhysicalPropertyFromUIValue(100, 1));
    pattern->listTriangleListPair.clear();
}

TEST_F(PatternSolverTest, RestShapeFollowsGrainUnlessFrozen)
{
    // The qualified call stores the angle through the base class alone, so the solver's rest shape
    // still has the old grain when the frozen update is tried.
    pattern->FabricShape2D::SetGrainAngle(30.0f);
    pattern->bFreeze = true;
    const float flat = Solver(3).m2RestInverse[1];
    const float other = Solver(0).m2RestInverse[1];
    pattern->UpdateSolverRestShape();
    EXPECT_FLOAT_EQ(Solver(3).m2RestInverse[1], flat);

    pattern->bFreeze = false;
    controller.bendingRefreshes = 0;
    // The angle is already 30 from the base call above, so the setter must send the rest shape
    // even when the value does not change.
    pattern->SetGrainAngle(30.0f);
    EXPECT_EQ(controller.bendingRefreshes, 1);
    DeforQuilvaneTriangle expected;
    // The corners are those of pattern triangle 0 although solver triangle 3 was built from other
    // vertices: the rest shape comes from the pattern's mesh through the map.
    SetTriangleRestInGrainFrame(expected, vec2(0, 0), vec2(100, 0), vec2(100, 100), 30.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(Solver(3).m2RestInverse[k], expected.m2RestInverse[k]);
    SetTriangleRestInGrainFrame(expected, vec2(0, 0), vec2(100, 100), vec2(0, 100), 30.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(Solver(1).m2RestInverse[k], expected.m2RestInverse[k]);
    EXPECT_FLOAT_EQ(Solver(0).m2RestInverse[1], other);
}

TEST_F(PatternSolverTest, SteamedTrianglesAndTheirColours)
{
    struct Case {
        const char* name;
        SteamStrokeTriangle pair;
        bool steamed;
        float alpha;
        bool strong, shrinking;
    };
    // NaN compares unequal to every number, so a triangle with a NaN warp counts as steamed, but
    // it must not leak into the colour's alpha.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Alpha follows the weft difference from the pattern's 0.5: 0.4 is 0.1 below and gives 0.4,
    // while 2.5 is 2 above and gives full opacity. A warp difference alone leaves the triangle
    // listed but transparent.
    const Case cases[] = {
        {"unsteamed", {0.5f, 1.0f}, false, 0.0f, false, false},
        {"weft -0.1", {0.4f, 1.0f}, true, 0.4f, false, true},
        {"warp only: stretching, transparent", {0.5f, 0.5f}, true, 0.0f, false, false},
        {"weft +2", {2.5f, 1.0f}, true, 1.0f, true, false},
        {"NaN warp", {0.5f, nan}, true, 0.0f, false, false},
    };
    // A weft of 0.5 makes the differences exact in single precision.
    pattern->fLu = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come after the weft is set to 0.5, since the reset fills the pairs from it. With
        // the pairs from SetUp, triangle 0 would also count as steamed and the index would not be
        // just 1.
        pattern->ResetSteamTriangles();
        pattern->ResetVertexColors();
        pattern->listSteamTriangle[1] = c.pair;
        pattern->RebuildSteamTriangleIndex();
        if (!c.steamed) {
            EXPECT_TRUE(pattern->arrSteamTriangleIndex.empty());
            EXPECT_TRUE(pattern->arrSteamDrawIndex.empty());
            continue;
        }
        ASSERT_EQ(pattern->arrSteamTriangleIndex, std::vector<int>{1});
        EXPECT_EQ(pattern->arrSteamDrawIndex, (std::vector<uint32_t>{0, 2, 3}));
        // Vertex 3 belongs to triangle 1 alone, so its colour is not mixed with that of the
        // unsteamed neighbour.
        const vec4 colour = pattern->arrSteamDrawColor[3];
        EXPECT_NEAR(colour.w, c.alpha, 1e-5f);
        // The strong colours of both sides have full red or full blue.
        if (c.strong)
            EXPECT_FLOAT_EQ(c.shrinking ? colour.z : colour.x, 1.0f);
        else if (c.shrinking)
            EXPECT_NEAR(colour.x, 150.0f / 255.0f, 1e-5f);
        else
            EXPECT_NEAR(colour.y, 180.0f / 255.0f, 1e-5f);
        // Vertex 1 belongs only to the unsteamed triangle.
        EXPECT_FLOAT_EQ(pattern->arrSteamDrawColor[1].w, 0.0f);
    }
}

TEST_F(PatternSolverTest, StaleSteamIndicesOutsideTheMeshAreIgnored)
{
    pattern->listSteamTriangle[0] = SteamStrokeTriangle{0.5f, 1.0f};
    // With two mesh triangles only 0 is valid here; 2 is the first number past the end.
    pattern->arrSteamTriangleIndex = {-3, 0, 2, 1000};
    pattern->UpdateSteamColors();
    pattern->BuildSteamVertexIndices();
    EXPECT_EQ(pattern->arrSteamDrawIndex, (std::vector<uint32_t>{0, 1, 2}));
    pattern->SendShrinkageToSolver({-1, 0, 5});
    EXPECT_FLOAT_EQ(Solver(3).fLu, 0.5f);
}

TEST_F(PatternSolverTest, ShrinkageReachesTheSolverAndResetsTheSteamPairs)
{
    pattern->listSteamTriangle[0] = SteamStrokeTriangle{0.8f, 1.0f};
    pattern->RebuildSteamTriangleIndex();
    // A deactivated pattern still takes its steam pairs.
    pattern->bActive = false;
    pattern->SendShrinkageToSolver({0, 1});
    EXPECT_FLOAT_EQ(Solver(3).fLu, 0.8f);
    EXPECT_FLOAT_EQ(Solver(1).fLu, 1.0f);
    pattern->bActive = true;

    // A stroke that cannot replay itself keeps the paint it left.
    auto stroke = std::make_unique<SteamStroke>(SteamBrush(), pattern.get());
    pattern->listSteamStroke.push_back(stroke.get());
    pattern->SetShrinkageWeftPercent(95.0f);
    // Compared exactly: the percentage is scaled in double precision and only then rounded to
    // float.
    EXPECT_EQ(pattern->fLu, static_cast<float>(95.0 * 0.01));
    EXPECT_FLOAT_EQ(Solver(1).fLu, pattern->fLu);
    // Triangle 0 differed from the old weft, so its 0.8 stays. Triangle 1 was unpainted and
    // follows the pattern to 0.95, which is why only 0 remains in the index.
    EXPECT_FLOAT_EQ(pattern->listSteamTriangle[0].fLu, 0.8f);
    EXPECT_FLOAT_EQ(pattern->listSteamTriangle[1].fLu, pattern->fLu);
    EXPECT_EQ(pattern->arrSteamTriangleIndex, std::vector<int>{0});

    // Drops strokes and paint but keeps the pattern's weft, so both pairs return to 0.95 and 1,
    // not to 1 and 1.
    pattern->ResetSteam();
    EXPECT_TRUE(pattern->listSteamStroke.empty());
    EXPECT_TRUE(pattern->arrSteamTriangleIndex.empty());
    EXPECT_EQ(pattern->listSteamTriangle, std::vector<SteamStrokeTriangle>(2, SteamStrokeTriangle{pattern->fLu, 1.0f}));
}

TEST_F(PatternSolverTest, DynamicsSettingsAndStates)
{
    pattern->SetEdgeLength(0.5f);
    // Values below the minimum are raised to it: 0.5 becomes 0.8.
    EXPECT_FLOAT_EQ(pattern->fEdgeLength, 0.8f);
    pattern->SetEdgeLength(12.0f);
    EXPECT_FLOAT_EQ(pattern->fEdgeLength, 12.0f);

    // Freezing clears the active flag for good.
    pattern->SetFreeze(true);
    EXPECT_FALSE(pattern->bActive);
    pattern->SetFreeze(false);
    EXPECT_TRUE(pattern->IsDeactivated());
    pattern->SetActiveFlag(true);
    EXPECT_FALSE(pattern->IsDeactivated());

    pattern->SetSolidified(true);
    pattern->SetSolidifyIntensity(100.0f);
    // The counter was never reset, so two is the total for all the setters called so far in this
    // test.
    EXPECT_EQ(controller.clears, 2);
    // Solidify adds to the bending and reaches a deactivated pattern too.
    pattern->bActive = false;
    // Read beforehand because solidify adds to what the solver holds; applying it twice would add
    // the intensity twice.
    const float bending = Solver(3).fBuK;
    pattern->ApplySolidify();
    EXPECT_FLOAT_EQ(Solver(3).fBuK, bending + 100.0f);

    pattern->SetAdditionalRenderingThickness(1.5f);
    EXPECT_EQ(controller.thicknessLists, std::vector<size_t>{1});

    PatternDynamicsProperties values;
    values.fLv = 1.1f;
    values.iLayer = 3;
    values.fAdditionalCollisionThickness = 4.0f;
    // The pattern was deactivated above, and layer and thickness would not reach the solver while
    // it stays so.
    values.bActive = true;
    pattern->AssignDynamicsProperties(values);
    EXPECT_EQ(pattern->iLayer, 3);
    // The whole set of properties is replaced, so a setting left at its default here switches off
    // what was on before.
    EXPECT_FALSE(pattern->bSolidified);
    EXPECT_FLOAT_EQ(Solver(1).fLv, 1.1f);
    EXPECT_EQ(controller.solver.arrInteractiveTriangle[1].iLayer, 3);
    // The solver receives half of the pattern's collision thickness for each triangle.
    EXPECT_FLOAT_EQ(controller.solver.arrInteractiveTriangle[3].fThickness, pattern->GetCollisionThickness() * 0.5f);

    pattern->Rotate(vec3(0, 1, 0), 45.0f, vec3(0, 0, 0), false);
    EXPECT_FLOAT_EQ(controller.rotatedBy, 45.0f);
}

TEST_F(PatternSolverTest, SimulationStateRestoresPositionsOnlyForTheSameMesh)
{
    pattern->bDraped = true;
    pattern->SaveSimulationState();
    pattern->GetPositions()[0] = vec3(9, 9, 9);
    pattern->bDraped = false;
    pattern->RestoreSimulationState();
    EXPECT_TRUE(pattern->bDraped);
    EXPECT_FLOAT_EQ(pattern->GetPositions()[0].x, 0.0f);

    // Three saved positions no longer fit a mesh of four vertices, so the restore has to leave the
    // current positions alone.
    pattern->arrSavedPosition3D.pop_back();
    pattern->GetPositions()[0] = vec3(9, 9, 9);
    pattern->RestoreSimulationState();
    EXPECT_FLOAT_EQ(pattern->GetPositions()[0].x, 9.0f);
}

} // namespace

#include <QImage>
#include <QTemporaryDir>

#include "Source/Ingredient/Material/Texture.h"

namespace {

TEST_F(PatternSolverTest, FrontTextureIsCentredOnTheRotatedPatternOrigin)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // 96 by 48 pixels at 96 dots per inch: 25.4 by 12.7 mm.
    QImage picture(96, 48, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Qt stores the resolution per metre: 96 dots per 0.0254 m is about 3780.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    const QString path = folder.filePath(QStringLiteral("cloth.png"));
    ASSERT_TRUE(picture.save(path));
    Texture texture(path, 0);
    const vec2 size = texture.GetImageSizeMM();
    // A size of zero would let the placement checks below pass without any placement.
    ASSERT_GT(size.x, 0.0f);
    // The fabric's faces show textures of their own (without images).
    auto frontTexture = std::make_unique<Texture>(path, 0);
    auto backTexture = std::make_unique<Texture>(path, 0);
    FaceMaterial* front = fabric->GetFaceMaterial(0);
    FaceMaterial* back = fabric->SetFaceOwnMaterial(true, 1);
    ASSERT_TRUE(front && back);
    front->SetBaseTexture(frontTexture.get());
    back->SetBaseTexture(backTexture.get());

    // The matrix is stored by columns: entries 0 and 1 are the turned x axis (0, 1), 3 and 4 the
    // turned y axis (-1, 0), and 6 and 7 the translation.
    mat3 rotated = Mat3Identity();
    // 90 degrees about the origin, then moved to (10, 20).
    rotated[0] = 0.0f;
    rotated[1] = 1.0f;
    rotated[3] = -1.0f;
    rotated[4] = 0.0f;
    rotated[6] = 10.0f;
    rotated[7] = 20.0f;
    pattern->SetLocalMatrix(rotated);
    pattern->AssignFaceTextureImage(0, texture);
    EXPECT_FLOAT_EQ(fabric->GetFaceTextureSizeOfKind(0, 0).x, size.x);
    // The texture origin lies at minus half the size turned by 90 degrees,
    // in pattern coordinates: the rotation undone, (-w/2, -h/2).
    EXPECT_NEAR(pattern->GetGrainTranslation().x, -size.x / 2.0f, 1e-3f);
    // For the picture of 25.4 by 12.7 mm the translation comes to about (-12.7, -6.35); neither
    // the move to (10, 20) nor the turn remains in it.
    EXPECT_NEAR(pattern->GetGrainTranslation().y, -size.y / 2.0f, 1e-3f);

    // A back face follows only a front texture that shows an image; here the
    // front has none, so the back is placed itself, after its own size.
    pattern->SetGrainTranslation(vec2(0, 0));
    pattern->AssignFaceTextureImage(1, texture);
    EXPECT_FLOAT_EQ(fabric->GetFaceTextureSizeOfKind(1, 0).y, size.y);
    EXPECT_NEAR(pattern->GetGrainTranslation().y, -size.y / 2.0f, 1e-3f);
    // The materials hold plain pointers to textures owned by this test, so they are detached
    // before the textures are destroyed.
    front->SetBaseTexture(nullptr);
    back->SetBaseTexture(nullptr);
}

TEST_F(PatternSolverTest, ImportedPieceGivesNamesTextsAndGrain)
{
    ImportedPieceInfo info;
    info.qsName = QStringLiteral("Front");
    info.qsCategory = QStringLiteral("Body");
    info.uiQuantity = 2;
    // The second text is empty and yields neither a memo nor an annotation, hence one of each
    // below.
    info.listText = {{QStringLiteral("Cut 2"), 5.0f, 5.0f}, {QString(), 1.0f, 1.0f}};
    info.fGrainAngle = 90.0f;
    info.qsGradeRuleName = QStringLiteral("Rules");
    controller.bendingRefreshes = 0;
    pattern->ApplyImportedPieceInfo(info);
    EXPECT_EQ(pattern->GetName(), QStringLiteral("Front"));
    EXPECT_EQ(pattern->qsCategoryForDXF, QStringLiteral("Body"));
    EXPECT_EQ(pattern->uiQuantityForDXF, 2u);
    EXPECT_EQ(pattern->qsGradeRuleName, QStringLiteral("Rules"));
    ASSERT_EQ(pattern->listMemo.size(), 1u);
    EXPECT_EQ(pattern->listImportedAnnotation.size(), 1u);
    EXPECT_TRUE(pattern->bImported);
    EXPECT_FLOAT_EQ(pattern->GetGrainAngle(), 90.0f);
    EXPECT_EQ(controller.bendingRefreshes, 1);

    // The vector supplies the translation. The angle that comes back later is the 90 in force at
    // this moment, not the vector's third component.
    pattern->StoreGrainReference(vec3(3, 4, 0));
    pattern->SetGrainAngle(10.0f);
    pattern->SetGrainTranslation(vec2(7, 7));
    pattern->RestoreGrainReference();
    EXPECT_FLOAT_EQ(pattern->GetGrainAngle(), 90.0f);
    EXPECT_FLOAT_EQ(pattern->GetGrainTranslation().x, 3.0f);
}

} // namespace
