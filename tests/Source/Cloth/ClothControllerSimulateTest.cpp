#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/SkinMesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReActivatePatternAndSeamLinePairGroup.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/Cloth/UnReChangeShapeWithFolding.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "support/VectorExpect.h"
#include "support/WarningCapture.h"
#include "tests/Simulation/BodyFixture.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"

using namespace Quilvane;
using Quilvane::Testing::BodyMesh;
using Quilvane::Testing::MakeCapsule;
using QuilvanixTest::MakeGrid;
using QuilvanixTest::MakeSeam;

namespace {

std::vector<unsigned int> Column(int nx, int ny, int i)
{
    std::vector<unsigned int> out;
    for (int j = 0; j < ny; ++j)
        out.push_back(static_cast<unsigned int>(j * nx + i));
    return out;
}

vec3 Vertex(const Pattern& p, int v)
{
    return p.GetPositions()[v];
}

// Two 3 × 4 grids of 10 mm hanging in the x-y plane 30 mm apart, the right
// column of the first sewn (not yet draped) to the left column of the second.
class ClothControllerSimulateTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> left;
    std::unique_ptr<Pattern> right;
    std::unique_ptr<SeamLinePairGroup> seam;
    std::unique_ptr<ClothController> cloth;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        left = MakeGrid(3, 4, 10.0f, [](float u, float v) { return vec3(u, v, 0.0f); });
        right = MakeGrid(3, 4, 10.0f, [](float u, float v) { return vec3(50.0f + u, v, 0.0f); });
        seam = MakeSeam(left.get(), {2, 5, 8, 11}, right.get(), {0, 3, 6, 9});
    }

    ClothController& Make(std::vector<Pattern*> patterns = {}, std::vector<Mesh*> colliders = {})
    {
        ClothItems items;
        if (patterns.empty())
            patterns = {left.get(), right.get()};
        for (Pattern* p : patterns)
            items.GetPatterns().push_back(p);
        items.GetSeamLinePairGroups().push_back(seam.get());
        cloth = std::make_unique<ClothController>(items, colliders, DeforQuilvaneProperty());
        return *cloth;
    }

    // Every simulated vertex of the pattern sits where the solver has it.
    void ExpectFollowsSolver(const Pattern& pattern, int index)
    {
        for (int v = 0; v < static_cast<int>(pattern.GetVertexCount()); ++v) {
            const int s = cloth->GetPatterns().FindVertexIndex({index, v});
            ASSERT_GE(s, 0);
            const vec3 d = Vertex(pattern, v) - cloth->arrPosition[static_cast<size_t>(s)];
            EXPECT_EQ(Vec3Length(d), 0.0f) << "vertex " << v;
        }
    }
};

} // namespace

// The arrangement of a freshly sewn garment: 40 draping frames close the
// seam, the patterns follow the solver, and finishing marks the sewing
// draped so that no second arrangement starts.
TEST_F(ClothControllerSimulateTest, SewnGarmentDrapesFortyFramesAndThePatternsFollow)
{
    ClothController& c = Make();
    c.SetActive(true);
    ASSERT_TRUE(c.NeedsArrangement());
    EXPECT_FALSE(c.HasFoldedInnerShape());
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    Transformer3D node;
    c.AttachToClothNode(false, c.GetPatterns(), &node);
    ASSERT_TRUE(c.HasRenderShapes());
    const float gapBefore = Vec3Length(Vertex(*left, 5) - Vertex(*right, 3));

    DeforQuilvaneProperty parameters;
    parameters.fAirDamping = 10.0f;
    const unsigned n = 5;
    for (int frame = 0; frame < 40; ++frame)
        c.SimulateSteps(2, n, 0.01f / static_cast<float>(n), &parameters);
    EXPECT_EQ(c.fTimeStep, 0.01f / 5.0f);
    EXPECT_EQ(c.fAirDamping, 10.0f);
    EXPECT_TRUE(left->bDraped);
    EXPECT_TRUE(right->bDraped);
    ExpectFollowsSolver(*left, 0);
    ExpectFollowsSolver(*right, 1);
    // The seam pulled the sides together and gravity moved the cloth.
    EXPECT_LT(Vec3Length(Vertex(*left, 5) - Vertex(*right, 3)), 0.25f * gapBefore);
    EXPECT_LT(Vertex(*left, 0).y, -10.0f);
    // The render shapes were refilled after every frame.
    for (const Pattern* p : {left.get(), right.get()}) {
        const Shape* shape = p->GetRenderMesh()->GetShape();
        const vec3* render = reinterpret_cast<const vec3*>(shape->GetPositionData());
        for (uint32_t v = 0; v < p->GetVertexCount(); ++v)
            EXPECT_EQ(Vec3Length(render[v] - Vertex(*p, static_cast<int>(v))), 0.0f) << v;
    }
    node.DetachSceneObjects();

    c.FinishArrangement();
    EXPECT_TRUE(seam->IsDraped());
    EXPECT_FALSE(c.HasSimulationMesh());
    EXPECT_FALSE(c.NeedsArrangement());
}

// The step's guards: without a mesh nothing is taken; switched off, the
// parameters and the time step are taken but nothing moves.
TEST_F(ClothControllerSimulateTest, SimulateWithoutMeshOrSwitchedOff)
{
    ClothController& c = Make();
    DeforQuilvaneProperty parameters;
    parameters.fAirDamping = 7.0f;
    const float damping = c.fAirDamping;
    const float step = c.fTimeStep;
    EXPECT_TRUE(c.Simulate(step + 0.001f, &parameters));
    EXPECT_EQ(c.fAirDamping, damping);
    EXPECT_EQ(c.fTimeStep, step);

    c.RebuildSimulationMesh();
    ASSERT_FALSE(c.IsActive());
    const vec3 before = Vertex(*left, 0);
    EXPECT_FALSE(c.Simulate(0.004f, &parameters));
    EXPECT_EQ(c.fAirDamping, 7.0f);
    EXPECT_EQ(c.fTimeStep, 0.004f);
    EXPECT_FALSE(left->bDraped);
    EXPECT_EQ(Vec3Length(Vertex(*left, 0) - before), 0.0f);

    c.SetActive(true);
    EXPECT_TRUE(c.Simulate(0.004f, nullptr));
    EXPECT_TRUE(left->bDraped);
    EXPECT_GT(Vec3Length(Vertex(*left, 0) - before), 0.0f);
    // Zero steps still mark the patterns and update them.
    left->bDraped = false;
    c.SimulateSteps(0, 0, 0.002f, nullptr);
    EXPECT_TRUE(left->bDraped);
    EXPECT_EQ(c.fTimeStep, 0.002f);
}

// An inactive pattern keeps its vertices while the solver moves; a frozen
// one takes the solver's (which holds it).
TEST_F(ClothControllerSimulateTest, InactivePatternKeepsItsShapeFrozenFollows)
{
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    c.SetActive(true);
    right->SetActiveFlag(false);
    const vec3 before = Vertex(*right, 0);
    const int s = c.GetPatterns().FindVertexIndex({1, 0});
    c.arrPosition[static_cast<size_t>(s)] += vec3(0.0f, 0.0f, 5.0f);
    c.UpdatePatternsFromSimulation();
    EXPECT_EQ(Vec3Length(Vertex(*right, 0) - before), 0.0f);
    right->SetFreeze(true);
    c.UpdatePatternsFromSimulation();
    EXPECT_EQ(Vertex(*right, 0).z, before.z + 5.0f);
}

// Folding saves the activation; when the garment changes before it is
// restored, every pattern still there gets its own flags back, so that the
// pattern frozen for folding moves again.
TEST_F(ClothControllerSimulateTest, RestoreActivationMatchesPatternsByIdentity)
{
    QuilvanixTest::AddInner(*left, QuilvanixTest::Rect(2.0f, 2.0f, 8.0f, 8.0f))->SetInnerRestSineAngle(0.25f);
    auto extra = MakeGrid(2, 2, 10.0f, [](float u, float v) { return vec3(u, v, 80.0f); });
    ClothController& c = Make({extra.get(), left.get(), right.get()});
    ASSERT_TRUE(c.NeedsArrangement());
    ASSERT_TRUE(c.HasUndrapedFoldedPattern());
    c.PrepareFolding();
    EXPECT_TRUE(right->IsFrozen());
    EXPECT_TRUE(extra->IsFrozen());
    EXPECT_FALSE(seam->IsActive());
    c.RebuildSimulationMesh();

    // A pattern leaves the garment between folding and draping.
    c.GetPatterns().erase(c.GetPatterns().begin());
    c.RestoreActivation();
    EXPECT_TRUE(right->IsActive());
    EXPECT_FALSE(right->IsFrozen());
    EXPECT_TRUE(left->IsActive());
    EXPECT_TRUE(seam->IsActive());
    EXPECT_FALSE(c.HasSimulationMesh());
    // Consumed: switching off afterwards restores nothing.
    c.RebuildSimulationMesh();
    right->SetFreeze(true);
    c.SetActive(true);
    c.SetActive(false);
    EXPECT_TRUE(right->IsFrozen());
    EXPECT_TRUE(c.HasSimulationMesh());
    // Back in the list, so that the controller lets go of it as it took it.
    c.GetPatterns().insert(c.GetPatterns().begin(), extra.get());
    cloth.reset();
}

// Undo of a 3D change where one pattern was re-meshed since: the other is
// restored and the solver takes it; the misfit is reported.
TEST_F(ClothControllerSimulateTest, RestoreSkipsOnlyThePatternThatNoLongerFits)
{
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    std::vector<std::vector<vec3>> saved(2);
    for (uint32_t v = 0; v < 12; ++v) {
        saved[0].push_back(Vertex(*left, static_cast<int>(v)) + vec3(0.0f, 0.0f, 3.0f));
        saved[1].push_back(Vertex(*right, static_cast<int>(v)) + vec3(0.0f, 0.0f, 3.0f));
    }
    const vec3 rightBefore = Vertex(*right, 0);
    PatternList list;
    list.push_back(right.get());
    list.push_back(left.get());
    // The first entry's count no longer fits: the old code stopped there.
    const int skipped = c.RestoreGarmentGeometry(list, {11, 12}, {saved[1], saved[0]}, {false, true}, {}, {}, false);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(Vec3Length(Vertex(*right, 0) - rightBefore), 0.0f);
    EXPECT_EQ(Vertex(*left, 4).z, 3.0f);
    EXPECT_TRUE(left->bDraped);
    const int s = c.GetPatterns().FindVertexIndex({0, 4});
    EXPECT_EQ(c.arrPosition[static_cast<size_t>(s)].z, 3.0f);
}

// Pins: one beyond the mesh is dropped with a warning, a valid one holds
// its solver vertex, and the held state follows the flags.
TEST_F(ClothControllerSimulateTest, RelinkPinsDropsPinsBeyondTheMesh)
{
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    left->listPin->push_back(new Pin(0.0f, 4, 1, 0));
    left->listPin->push_back(new Pin(0.0f, 40, 2, 0));
    c.RelinkPins();
    EXPECT_EQ(left->listPin->size(), 1u);
    const int held = c.GetPatterns().FindVertexIndex({0, 4});
    const int free = c.GetPatterns().FindVertexIndex({0, 3});
    EXPECT_EQ(c.arrVertexState[static_cast<size_t>(held)], kVertexFixed);
    EXPECT_EQ(c.arrVertexState[static_cast<size_t>(free)], kVertexFree);
    // A fixed flag holds too; clearing the pins frees the pinned vertex.
    left->arrVertexFlag1.assign(12, 0);
    left->arrVertexFlag1[3] = 1;
    delete (*left->listPin)[0];
    left->listPin->clear();
    c.RelinkPins();
    EXPECT_EQ(c.arrVertexState[static_cast<size_t>(held)], kVertexFree);
    EXPECT_EQ(c.arrVertexState[static_cast<size_t>(free)], kVertexFixed);
}

// A position given to a pin moves its vertex at the next relink, once.
TEST_F(ClothControllerSimulateTest, RelinkPinsWritesPendingPinPositions)
{
    ClothController& c = Make();
    auto* pin = new Pin(0.0f, 4, 1, 0);
    left->listPin->push_back(pin);
    pin->SetPendingPosition(vec3(1.0f, 2.0f, 3.0f));
    Pin copy(*pin);
    EXPECT_TRUE(copy.HasPendingPosition());
    c.RelinkPins();
    EXPECT_FALSE(pin->HasPendingPosition());
    QuilvanixTest::ExpectNear(left->GetMesh3DPosition(4), vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(left->arrPinnedVertex[4], 1);
    left->GetPositions()[4] = vec3(5.0f, 5.0f, 5.0f);
    c.RelinkPins();
    QuilvanixTest::ExpectNear(left->GetMesh3DPosition(4), vec3(5.0f, 5.0f, 5.0f));
    left->listPin->clear();
    delete pin;
}

// A rigid move of the whole garment: selected and unselected patterns
// joined by draped sewing lose the draped state (and the simulation); the
// vertices and the solver move by M.
TEST_F(ClothControllerSimulateTest, TransformPatternsMovesPatternsAndSolver)
{
    seam->SetDraped(true);
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    mat4 move = Mat4Identity();
    move[12] = 5.0f;
    const vec3 before = Vertex(*left, 0);
    c.TransformPatterns(move);
    EXPECT_TRUE(seam->IsDraped()); // nothing selected: nothing undraped
    EXPECT_EQ(Vertex(*left, 0).x, before.x + 5.0f);
    const int s = c.GetPatterns().FindVertexIndex({0, 0});
    EXPECT_EQ(c.arrPosition[static_cast<size_t>(s)].x, before.x + 5.0f);

    left->setSelectedVertex.insert(0); // selected
    c.TransformPatterns(Mat4Identity());
    EXPECT_FALSE(seam->IsDraped());
    EXPECT_FALSE(c.HasSimulationMesh());
    EXPECT_EQ(Vertex(*left, 0).x, before.x + 5.0f);
}

namespace {

constexpr float kCapsuleRadius = 60.0f;

// The distance of p from the capsule's axis segment.
float AxisDistance(const vec3& p, const vec3& centre, float h)
{
    const vec3 q = p - centre;
    const float y = std::fmax(-h, std::fmin(h, q.y));
    return Vec3Length(q - vec3(0.0f, y, 0.0f));
}

struct PanelResult {
    float clearance = 1e30f;
    std::vector<vec3> front;
};

// A front and a back panel 160 × 150 mm in front of and behind a capsule
// skin, sewn at both sides and on the outer parts of the shoulders; the
// skin sways while the panels drape, five steps per 1/30 s frame.
PanelResult DrapePanels(int threads, int frames)
{
    Library::GetInstance()->GetSimulationProperties().SetThreadCount(static_cast<unsigned>(threads));
    const int nx = 17, ny = 16;
    const float half = 80.0f, gap = kCapsuleRadius + 12.0f, h = 80.0f;
    auto front = MakeGrid(nx, ny, 10.0f, [&](float u, float v) { return vec3(u - half, v - 60.0f, gap); });
    auto back = MakeGrid(nx, ny, 10.0f, [&](float u, float v) { return vec3(u - half, v - 60.0f, -gap); });
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    seams.push_back(MakeSeam(front.get(), Column(nx, ny, 0), back.get(), Column(nx, ny, 0)));
    seams.push_back(MakeSeam(front.get(), Column(nx, ny, nx - 1), back.get(), Column(nx, ny, nx - 1)));
    std::vector<unsigned int> shoulderL, shoulderR;
    for (int i = 0; i < 4; ++i) {
        shoulderL.push_back(static_cast<unsigned int>((ny - 1) * nx + i));
        shoulderR.push_back(static_cast<unsigned int>((ny - 1) * nx + nx - 1 - i));
    }
    seams.push_back(MakeSeam(front.get(), shoulderL, back.get(), shoulderL));
    seams.push_back(MakeSeam(front.get(), shoulderR, back.get(), shoulderR));

    BodyMesh body = MakeCapsule(kCapsuleRadius, h, 8, 32);
    SkinMesh skin;
    skin.SetGeometry(body.VertexCount(), body.positions.data(), body.TriangleCount(), body.triangles.data(), threads);

    ClothItems items;
    items.GetPatterns().push_back(front.get());
    items.GetPatterns().push_back(back.get());
    for (auto& s : seams)
        items.GetSeamLinePairGroups().push_back(s.get());
    DeforQuilvaneProperty parameters;
    parameters.fAirDamping = 10.0f;
    ClothController cloth(items, {&skin}, parameters);
    cloth.RebuildSimulationMesh();
    EXPECT_TRUE(cloth.HasSimulationMesh());
    cloth.SetActive(true);

    PanelResult result;
    vec3 centre(0.0f, 0.0f, 0.0f);
    const unsigned n = 5;
    const float sub = 1.0f / 30.0f / static_cast<float>(n);
    double time = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        cloth.PrepareCollision(false);
        for (unsigned k = 0; k < n; ++k) {
            time += sub;
            const vec3 next(15.0f * static_cast<float>(std::sin(3.0 * time)), 0.0f, 0.0f);
            const vec3 move = next - centre;
            centre = next;
            skin.ClearChangedFlag();
            skin.bChanged = true;
            skin.StorePreviousState();
            for (vec3& p : skin.arrPosition)
                p += move;
            skin.Advance(sub);
            EXPECT_TRUE(cloth.Simulate(sub, nullptr));
            skin.LatchChangedFlag();
            EXPECT_FALSE(cloth.bStepRefused);
            for (const Pattern* p : {front.get(), back.get()}) {
                for (uint32_t v = 0; v < p->GetVertexCount(); ++v)
                    result.clearance = std::fmin(result.clearance, AxisDistance(p->GetPositions()[v], centre, h));
            }
        }
    }
    result.front.assign(front->GetPositions(), front->GetPositions() + front->GetVertexCount());
    return result;
}

} // namespace

// The two panels close around the moving body without any vertex getting
// inside it, and 8 threads give the same drape as one.
TEST_F(ClothControllerSimulateTest, PanelsDrapeOnAMovingBodyWithoutPassThrough)
{
    const int frames = 20;
    const PanelResult one = DrapePanels(1, frames);
    EXPECT_GT(one.clearance, kCapsuleRadius - 1.0f);
    // ... and the cloth did come to lie on it.
    EXPECT_LT(one.clearance, kCapsuleRadius + 5.0f);
    const PanelResult eight = DrapePanels(8, frames);
    EXPECT_GT(eight.clearance, kCapsuleRadius - 1.0f);
    ASSERT_EQ(one.front.size(), eight.front.size());
    float largest = 0.0f;
    for (size_t i = 0; i < one.front.size(); ++i)
        largest = std::fmax(largest, Vec3Length(one.front[i] - eight.front[i]));
    EXPECT_LT(largest, 0.5f);
    // The sides came together around the body.
    EXPECT_LT(std::fabs(one.front[0].z), 40.0f);
}

namespace {

// One triangle at height z.
std::unique_ptr<Mesh> MakeTriangleMesh(float z, int extraVertices = 0)
{
    auto mesh = std::make_unique<Mesh>();
    std::vector<vec3> positions{vec3(0.0f, 0.0f, z), vec3(10.0f, 0.0f, z), vec3(0.0f, 10.0f, z)};
    for (int k = 0; k < extraVertices; ++k)
        positions.emplace_back(0.0f, 0.0f, z);
    mesh->SetGeometry(positions, {0, 1, 2});
    return mesh;
}

// Records how it was asked to prepare.
class CountingCollider : public Mesh {
public:
    void PrepareCollision(bool force) override { calls.push_back(force); }
    std::vector<bool> calls;
};

} // namespace

// An attached pin's collider: kept while it still fits, re-found by
// nearness when the list changed, the earlier of two equally near, and left
// as it was when none has the stored counts.
TEST(ClothControllerPins, FindPinColliderMesh)
{
    auto low = MakeTriangleMesh(0.0f);
    auto high = MakeTriangleMesh(50.0f);
    auto twin = MakeTriangleMesh(50.0f);
    auto other = MakeTriangleMesh(50.0f, 1);
    const vec3 abc(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
    const vec3 target(3.0f, 3.0f, 48.0f);
    struct Case {
        const char* name;
        std::vector<Mesh*> colliders;
        uint32_t index;
        bool found;
        uint32_t expected;
    };
    for (const Case& test : {Case{"stored fits", {low.get(), high.get()}, 0, true, 0},
                             Case{"reordered", {other.get(), low.get(), high.get()}, 7, true, 2},
                             Case{"equally near", {low.get(), twin.get(), high.get()}, 5, true, 1},
                             Case{"none fits", {other.get()}, 1, false, 1}}) {
        SCOPED_TRACE(test.name);
        uint32_t index = test.index;
        EXPECT_EQ(ClothController::FindPinColliderMesh(test.colliders, index, 1, 3, 0, abc, target), test.found);
        EXPECT_EQ(index, test.expected);
    }
}

// The first preparation is full (forced on every collider); later ones
// only refresh the colliders, unless forced or the state was re-applied with
// clearing.
TEST_F(ClothControllerSimulateTest, PrepareCollisionFullOnceThenCollidersOnly)
{
    CountingCollider collider;
    ClothController& c = Make({}, {&collider});
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    collider.calls.clear();
    c.PrepareCollision(false);
    c.PrepareCollision(false);
    c.PrepareCollision(true);
    c.ReapplyPatternStates(true);
    c.SimulateSteps(2, 1, 0.001f, nullptr);
    ASSERT_GE(collider.calls.size(), 4u);
    EXPECT_EQ(std::vector<bool>(collider.calls.begin(), collider.calls.begin() + 4),
              (std::vector<bool>{true, false, true, true}));
}

// Which garments start an arrangement and which fold.
TEST_F(ClothControllerSimulateTest, ArrangementPredicates)
{
    QuilvanixTest::AddInner(*right, QuilvanixTest::Rect(2.0f, 2.0f, 8.0f, 8.0f))->SetInnerRestSineAngle(1e-6f);
    seam->SetDraped(true);
    struct Case {
        const char* name;
        bool active;
        bool draped;
        bool needs;
        bool undrapedFold;
    };
    for (const Case& test :
         {Case{"active undraped fold", true, false, true, true}, Case{"inactive fold", false, false, false, true},
          Case{"draped fold", true, true, false, false}}) {
        SCOPED_TRACE(test.name);
        right->SetActiveFlag(test.active);
        right->bDraped = test.draped;
        ClothController& c = Make();
        EXPECT_EQ(c.NeedsArrangement(), test.needs);
        EXPECT_EQ(c.HasUndrapedFoldedPattern(), test.undrapedFold);
        EXPECT_TRUE(c.HasFoldedInnerShape());
        cloth.reset();
    }
}

// Switching the simulation on keeps the garment's shape as one undo step;
// undoing it puts the patterns and the solver back, and redo returns the
// simulated shape. Switching on again while on records nothing.
TEST_F(ClothControllerSimulateTest, SwitchingOnRecordsTheShapeForUndo)
{
    QuilvanixTest::RecordingUndoStack stack;
    ClothController& c = Make();
    Library::GetInstance()->SetClothController(&c);
    c.RebuildSimulationMesh();
    const vec3 before = Vertex(*left, 0);
    c.SetActive(true);
    c.SetActive(true);
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReChangeClothShape*>(stack.records[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsSynchronized());
    EXPECT_EQ(record->GetPatternCount(), 2u);
    for (int k = 0; k < 5; ++k)
        c.Simulate(0.01f, nullptr);
    const vec3 simulated = Vertex(*left, 0);
    ASSERT_GT(Vec3Length(simulated - before), 0.0f);
    ASSERT_TRUE(left->bDraped);

    Transformer3D node;
    c.AttachToClothNode(false, c.GetPatterns(), &node);
    record->Undo(nullptr);
    EXPECT_EQ(Vec3Length(Vertex(*left, 0) - before), 0.0f);
    // The render shape shows the restored shape.
    EXPECT_EQ(
        Vec3Length(reinterpret_cast<const vec3*>(left->GetRenderMesh()->GetShape()->GetPositionData())[0] - before),
        0.0f);
    node.DetachSceneObjects();
    EXPECT_FALSE(left->bDraped);
    // The simulation starts afresh from the restored shape, switched off.
    EXPECT_FALSE(c.HasSimulationMesh());
    EXPECT_FALSE(c.IsActive());
    record->Redo(nullptr);
    EXPECT_EQ(Vec3Length(Vertex(*left, 0) - simulated), 0.0f);
    EXPECT_TRUE(left->bDraped);

    Library::GetInstance()->SetClothController(nullptr);
}

// Undo after one pattern was re-meshed changes nothing at all, not even the
// patterns that still fit or the seams' draped flags, and says so.
TEST_F(ClothControllerSimulateTest, ClothShapeUndoAfterARemeshChangesNothing)
{
    ClothController& c = Make();
    Library::GetInstance()->SetClothController(&c);
    seam->SetDraped(false);
    UnReChangeClothShape record(nullptr, c.GetPatterns(), c.GetSeamLinePairGroups(), false);
    EXPECT_EQ(record.GetText(), QStringLiteral("Simulation"));
    seam->SetDraped(true);
    left->GetPositions()[0] = vec3(1, 2, 3);
    QuilvanixTest::GiveSquareMesh(*right);
    ASSERT_NE(right->GetVertexCount(), 12u);

    QuilvanixTest::WarningCapture warnings;
    record.Undo(nullptr);
    EXPECT_EQ(Vec3Length(Vertex(*left, 0) - vec3(1, 2, 3)), 0.0f);
    EXPECT_TRUE(seam->IsDraped());
    EXPECT_TRUE(warnings.Contains(QStringLiteral("re-meshed")));
    Library::GetInstance()->SetClothController(nullptr);
}

// A fold angle record on a seam group: undo brings back the earlier angle,
// redo the new one, each with the cloth shape of its state.
TEST_F(ClothControllerSimulateTest, FoldRecordExchangesTheGroupAngleWithTheClothShape)
{
    ClothController& c = Make();
    Library::GetInstance()->SetClothController(&c);
    seam->SetFoldAngle(180);
    const vec3 before = Vertex(*left, 0);
    UnReChangeShapeWithFolding record(nullptr, c.GetPatterns(), c.GetSeamLinePairGroups(), nullptr, seam.get(), nullptr,
                                      180);
    seam->SetFoldAngle(90);
    left->GetPositions()[0] = before + vec3(0, 0, 4);

    record.Undo(nullptr);
    EXPECT_EQ(UnReChangeShapeWithFolding::DegreesFromSine(seam->GetRestSineAngle()), 180);
    EXPECT_EQ(Vec3Length(Vertex(*left, 0) - before), 0.0f);
    record.Redo(nullptr);
    EXPECT_EQ(UnReChangeShapeWithFolding::DegreesFromSine(seam->GetRestSineAngle()), 90);
    EXPECT_EQ(Vec3Length(Vertex(*left, 0) - (before + vec3(0, 0, 4))), 0.0f);
    Library::GetInstance()->SetClothController(nullptr);
}

// Deactivating a pattern and its seam: every undo and redo flips both, and
// the seam flips also without a cloth controller.
TEST_F(ClothControllerSimulateTest, ActivationRecordTogglesPatternsAndGroups)
{
    ClothController& c = Make();
    Library::GetInstance()->SetClothController(&c);
    PatternList changed(false);
    changed.push_back(left.get());
    SeamLinePairGroupList groups(false);
    groups.push_back(seam.get());
    ASSERT_TRUE(left->IsActive());
    ASSERT_TRUE(seam->IsActive());
    UnReActivatePatternAndSeamLinePairGroup record(nullptr, c.GetPatterns(), changed, groups, {true}, {false});
    left->SetActiveFlag(false);
    seam->SetActive(false);

    record.Undo(nullptr);
    EXPECT_TRUE(left->IsActive());
    EXPECT_TRUE(seam->IsActive());
    record.Redo(nullptr);
    EXPECT_FALSE(left->IsActive());
    EXPECT_FALSE(seam->IsActive());
    Library::GetInstance()->SetClothController(nullptr);
    record.Undo(nullptr);
    EXPECT_FALSE(left->IsActive());
    EXPECT_TRUE(seam->IsActive());

    // Flag lists of the wrong length leave the record empty.
    UnReActivatePatternAndSeamLinePairGroup empty(nullptr, c.GetPatterns(), changed, groups, {true, false}, {});
    empty.Undo(nullptr);
    EXPECT_TRUE(seam->IsActive());
}

// The seams of a pattern to a set of others stop being simulated; the
// values before are handed back for undo. Sewn only outside the set:
// nothing.
TEST_F(ClothControllerSimulateTest, SeamsToOtherPatternsGoOffsetOnBoundary)
{
    ClothController& c = Make();
    std::vector<SeamLinePairGroup*> groups{seam.get()};
    EXPECT_TRUE(c.SetSeamsOffsetOnBoundary(left.get(), {}, groups).empty());
    EXPECT_TRUE(groups.empty());
    EXPECT_FALSE(seam->bOffsetOnBoundary);

    EXPECT_EQ(c.SetSeamsOffsetOnBoundary(right.get(), {left.get()}, groups), std::vector<bool>{true});
    ASSERT_EQ(groups, std::vector<SeamLinePairGroup*>{seam.get()});
    EXPECT_TRUE(seam->bOffsetOnBoundary);
    for (const SeamLinePair* pair : seam->GetSeamLinePairs())
        EXPECT_TRUE(pair->bOffsetOnBoundary);
    EXPECT_EQ(c.SetSeamsOffsetOnBoundary(left.get(), {right.get()}, groups), std::vector<bool>{false});
}

// A pin held on the avatar holds its vertex on the collider's triangle; when
// the colliders were replaced by one of other counts it holds nothing.
TEST_F(ClothControllerSimulateTest, AttachedPinHoldsItsVertexOnTheCollider)
{
    auto body = MakeTriangleMesh(-5.0f);
    ClothController& c = Make({}, {body.get()});
    c.RebuildSimulationMesh();
    auto* pin = new Pin(0.0f, 4, 1, 0);
    // Collider 3: stale, the list changed since.
    pin->Attach(3, 0, vec3(0.2f, 0.3f, 0.5f), 1, 3);
    left->listPin->push_back(pin);
    c.RelinkPins();
    EXPECT_EQ(pin->GetColliderIndex(), 0u);
    const int s = c.GetPatterns().FindVertexIndex({0, 4});
    EXPECT_TRUE(c.IsVertexAttached(static_cast<uint32_t>(s)));
    EXPECT_EQ(c.arrVertexState[static_cast<size_t>(s)], kVertexFixed);

    pin->Attach(0, 0, vec3(0.2f, 0.3f, 0.5f), 1, 4);
    c.RelinkPins();
    EXPECT_FALSE(c.IsVertexAttached(static_cast<uint32_t>(s)));
    delete pin;
    left->listPin->clear();
}

// While a fit map is shown every step refreshes its values; without one the
// step leaves them alone.
TEST_F(ClothControllerSimulateTest, AStepRefreshesTheFitMapWhileItIsShown)
{
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    c.SetActive(true);
    c.Simulate(0.004f, nullptr);
    EXPECT_TRUE(c.GetFitMapValues().empty());
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.ToggleFitMapMode(1);
    c.SimulateSteps(2, 1, 0.004f, nullptr);
    EXPECT_EQ(c.GetFitMapValues().size(), c.arrPosition.size());
    display.ToggleFitMapMode(1);
}

// With the seam image in the assets folder and the cloth drawn, the seam
// ribbon follows the cloth after each step: 1 mm to the side of each seam
// point, lifted 0.5 mm.
TEST_F(ClothControllerSimulateTest, TheSeamRibbonFollowsTheCloth)
{
    const QString folder = GetAssetsFolderPath() + QStringLiteral("Preferences/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(4, 4, QImage::Format_RGBA8888);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(folder + QStringLiteral("c0.png")));
    ClothController& c = Make();
    QFile::remove(folder + QStringLiteral("c0.png"));
    ASSERT_NE(c.GetSeamTexture(), nullptr);
    c.RebuildSimulationMesh();
    Transformer3D node;
    c.AttachToClothNode(false, c.GetPatterns(), &node);
    c.SetActive(true);
    c.SimulateSteps(2, 5, 0.002f, nullptr);
    node.DetachSceneObjects();
    const SeamLinePair* pair = seam->GetSeamLinePairs().front();
    ASSERT_TRUE(pair->HasRenderBuffers());
    const std::vector<float>& ribbon = pair->GetPositionBuffer();
    const vec3 first(ribbon[0], ribbon[1], ribbon[2]);
    EXPECT_NEAR(Vec3Length(first - Vertex(*left, 2)), std::sqrt(1.0f + 0.25f), 1e-3f);
}

// A rubber-band line gathers the cloth along it: its springs run at the
// band's ratio, so the row it follows ends up shorter than without a band.
TEST_F(ClothControllerSimulateTest, RubberBandLineGathersTheCloth)
{
    std::vector<float> lengths;
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        cloth.reset();
        left = MakeGrid(3, 4, 10.0f, [](float u, float v) { return vec3(u, v, 0.0f); });
        Shape2D* inner = QuilvanixTest::AddInner(*left, QuilvanixTest::Rect(2, 2, 8, 8));
        ASSERT_FALSE(inner->GetLineList().empty());
        Line* band = inner->GetLineList()[0];
        band->GetMeshPointIndices() = {0, 1, 2};
        band->GetMeshEdgeFlags() = {false, true, true};
        band->SetRubberBand(on, 0.5f, 100000.0f);
        ClothController& c = Make({left.get()});
        c.SetActive(true);
        c.RebuildSimulationMesh();
        ASSERT_TRUE(c.HasSimulationMesh());
        DeforQuilvaneProperty parameters;
        parameters.fAirDamping = 10.0f;
        for (int frame = 0; frame < 20; ++frame)
            c.SimulateSteps(2, 5, 0.002f, &parameters);
        lengths.push_back(Vec3Length(Vertex(*left, 0) - Vertex(*left, 1)) +
                          Vec3Length(Vertex(*left, 1) - Vertex(*left, 2)));
    }
    EXPECT_NEAR(lengths[0], 20.0f, 1.0f);
    EXPECT_LT(lengths[1], 0.9f * lengths[0]);
}

// Only active sewing that is not sewn yet waits to be sewn.
TEST_F(ClothControllerSimulateTest, SeamsToSewAreActiveAndNotYetDraped)
{
    struct Case {
        bool active;
        bool draped;
        bool toSew;
    };
    for (const Case& test : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << test.active << test.draped);
        seam->SetActive(test.active);
        seam->SetDraped(test.draped);
        const Controller& c = Make();
        EXPECT_EQ(c.HasSeamsToSew(), test.toSew);
    }
    seam->SetActive(true);
    seam->SetDraped(false);
    ClothController& c = Make();
    c.MarkSeamsSewn();
    EXPECT_FALSE(c.HasSeamsToSew());
}
