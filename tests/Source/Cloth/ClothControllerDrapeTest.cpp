// A sewn garment on an avatar made here: a front and a back panel sewn at
// the sides and on the shoulders drape around the thigh of a skinned capsule
// leg whose hip sways and turns, without a cloth vertex getting inside the
// skin, and 8 threads drape it as one does: once with the skin stepped by
// hand, once as the program does it, from outlines meshed by the pattern,
// arranged, and stepped by the document.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/CapsuleBody.h"
#include "support/IdleTimeline.h"
#include "support/SewnPatterns.h"
#include "tests/Source/Cloth/PanelGarmentFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;
using QuilvanixTest::CapsuleBody;

namespace {

// The leg of CapsuleBody in its bind pose: the thigh from the hip (y 900)
// to the knee (y 500), radius 60, the shin on to y 100, radius 50.
constexpr int kSegments = 32;
constexpr float kThighRadius = 60.0f;
constexpr float kShinRadius = 50.0f;

float SegmentDistance(const vec3& p, float top, float bottom)
{
    const float y = std::fmax(bottom, std::fmin(top, p.y));
    return Vec3Length(p - vec3(0.0f, y, 0.0f));
}

// How far a bind-pose point lies outside the faceted skin (negative inside):
// the flat facets between the rings lie cos(π / segments) of the radius out.
float Clearance(const vec3& bindPoint)
{
    const float facet = std::cos(3.14159265f / static_cast<float>(kSegments));
    const float thigh = SegmentDistance(bindPoint, 900.0f, 500.0f) - facet * kThighRadius;
    const float shin = SegmentDistance(bindPoint, 500.0f, 100.0f) - facet * kShinRadius;
    return std::fmin(thigh, shin);
}

struct DrapeResult {
    // The least clearance met at any step, and after the last frame.
    float least = 1e30f;
    float last = 1e30f;
    std::vector<vec3> front;
};

// The hip's pose at time t: a sway along x and a turn about z.
mat4 HipPose(double t)
{
    const float sway = 15.0f * static_cast<float>(std::sin(3.0 * t));
    const float turn = 0.08f * static_cast<float>(std::sin(2.0 * t));
    return Mat4Multiply(Mat4Translation(vec3(sway, 900.0f, 0.0f)), QuilvanixTest::RotationZ(turn));
}

DrapeResult Drape(int threads, int frames)
{
    Library::GetInstance()->GetSimulationProperties().SetThreadCount(static_cast<unsigned>(threads));
    CapsuleBody body(16, kSegments);
    SkinController& skin = *body.skin;

    // 160 × 150 mm panels 12 mm off the thigh, front and back.
    QuilvanixTest::PanelGarment garment =
        QuilvanixTest::MakePanelGarment(17, 16, 10.0f, -80.0f, 620.0f, kThighRadius + 12.0f, 4);
    Pattern* front = garment.front.get();
    Pattern* back = garment.back.get();
    DeforQuilvaneProperty parameters;
    parameters.fAirDamping = 10.0f;
    ClothController cloth(garment.Items(), {&skin}, parameters);
    cloth.RebuildSimulationMesh();
    EXPECT_TRUE(cloth.HasSimulationMesh());
    cloth.SetActive(true);

    DrapeResult result;
    const unsigned steps = 5;
    const float sub = 1.0f / 30.0f / static_cast<float>(steps);
    double time = 0.0;
    const mat4 bindHip = body.hip->GetWorldMatrix();
    for (int frame = 0; frame < frames; ++frame) {
        cloth.PrepareCollision(false);
        for (unsigned k = 0; k < steps; ++k) {
            time += sub;
            skin.ClearChangedFlag();
            skin.StorePreviousState();
            body.hip->SetLocalMatrix(HipPose(time));
            body.root->UpdateWorldMatrix();
            skin.ForceUpdate();
            skin.Advance(sub);
            EXPECT_TRUE(cloth.Simulate(sub, nullptr));
            skin.LatchChangedFlag();
            skin.FinishStep();
            EXPECT_FALSE(cloth.bStepRefused);

            // The cloth seen from the leg: back into the bind pose.
            const mat4 toBind = Mat4Multiply(bindHip, Mat4Inverse(body.hip->GetWorldMatrix()));
            float least = 1e30f;
            for (const Pattern* p : {front, back}) {
                for (uint32_t v = 0; v < p->GetVertexCount(); ++v)
                    least = std::fmin(least, Clearance(Mat4TransformPoint(toBind, p->GetPositions()[v])));
            }
            result.least = std::fmin(result.least, least);
            result.last = least;
        }
    }
    result.front.assign(front->GetPositions(), front->GetPositions() + front->GetVertexCount());
    return result;
}

class ClothControllerDrapeTest : public QuilvanixTest::PatternMeshTest {};

// The document's animation as far as the drape needs it: each step of its
// clock poses the hip, so that the skin moves inside Library::Simulate.
class SwayingHip : public QuilvanixTest::IdleTimeline {
public:
    explicit SwayingHip(CapsuleBody& body) : body(body) {}
    bool StepTimeline(float step) override
    {
        time += step;
        body.hip->SetLocalMatrix(HipPose(time));
        body.root->UpdateWorldMatrix();
        return true;
    }
    float GetCurrentTime() const override { return static_cast<float>(time); }

private:
    CapsuleBody& body;
    double time = 0.0;
};

// A tank-top panel, 214 mm wide and 180 high from y = 820, its outline cut
// into hem, right side, right shoulder, neck, left shoulder and left side
// (outline lines 0 to 5), wrapped round the thigh at radius 72 mm in front
// (side +1) or behind (side -1); the sides and shoulders of the two panels
// face each other.
std::unique_ptr<Pattern> MakeTankPanel(float side)
{
    constexpr float radius = 72.0f;
    constexpr float half = 107.0f;
    constexpr float shoulder = 22.0f;
    auto panel = std::make_unique<Pattern>(std::vector<vec2>{{-half, 820.0f},
                                                             {half, 820.0f},
                                                             {half, 1000.0f},
                                                             {half - shoulder, 1000.0f},
                                                             {shoulder - half, 1000.0f},
                                                             {-half, 1000.0f}});
    panel->SetEdgeLength(20.0f);
    if (!panel->Remesh(false, false))
        return nullptr;
    vec3* positions = panel->GetPositions();
    for (uint32_t v = 0; v < panel->GetVertexCount(); ++v) {
        const vec2 flat = panel->GetMesh2DPosition(static_cast<int>(v));
        const float angle = flat.x / radius;
        positions[v] = vec3(radius * std::sin(angle), flat.y, side * radius * std::cos(angle));
    }
    return panel;
}

struct LibraryDrape {
    float least = 1e30f; // the least clearance after any frame
    float widestSeam = 0; // the widest seam gap at the end
    int welded = 0; // seam pairs the arrangement welded
    size_t sewnPoints = 0; // sewn mesh vertex pairs of all seams
    std::vector<vec3> front;
};

// The garment as the 3D view runs it: 40 draping frames of the
// arrangement, the sewing marked sewn, the mesh rebuilt, then frames of the
// document's stepping on the swaying avatar.
LibraryDrape DrapeThroughLibrary(int threads, int frames)
{
    Library* library = Library::GetInstance();
    library->GetSimulationProperties().SetThreadCount(static_cast<unsigned>(threads));
    CapsuleBody body(16, kSegments);
    library->AddController(body.skin.get());
    library->SetAnimationController(std::make_unique<SwayingHip>(body));

    LibraryDrape result;
    std::unique_ptr<Pattern> front = MakeTankPanel(1.0f);
    std::unique_ptr<Pattern> back = MakeTankPanel(-1.0f);
    if (!front || !back) {
        ADD_FAILURE() << "the panels did not mesh";
        return result;
    }
    // Right side, right shoulder, left shoulder, left side, each outline
    // line of the front sewn to the same line of the back.
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    ClothItems items;
    items.GetPatterns().push_back(front.get());
    items.GetPatterns().push_back(back.get());
    for (size_t line : {1u, 2u, 4u, 5u}) {
        auto seam = std::make_unique<SeamLinePairGroup>();
        seam->AddSideLine(QuilvanixTest::WholeLine(*front, line), 0, false);
        seam->AddSideLine(QuilvanixTest::WholeLine(*back, line), 1, false);
        items.GetSeamLinePairGroups().push_back(seam.get());
        seams.push_back(std::move(seam));
    }
    ClothController cloth(items, {body.skin.get()}, library->GetSimulationProperties().GetSolverParameters());
    library->AddController(&cloth);
    InstallClothControllerItemsQuery();
    // Finer meshes for the garment of the document: the seams follow.
    for (Pattern* panel : {front.get(), back.get()}) {
        panel->SetEdgeLength(12.0f);
        EXPECT_TRUE(panel->Remesh(true, false));
    }
    cloth.SetActive(true);

    for (int frame = 0; frame < 40; ++frame) {
        if (!cloth.HasSimulationMesh())
            cloth.RebuildSimulationMesh();
        DeforQuilvaneProperty parameters = library->GetSimulationProperties().GetSolverParameters();
        parameters.fAirDamping = 10.0f;
        cloth.SimulateSteps(2, 5, 0.01f / 5.0f, &parameters);
    }
    cloth.MarkSeamsSewn();
    cloth.RebuildSimulationMesh();
    for (const auto& seam : seams) {
        for (const SeamLinePair* pair : seam->GetSeamLinePairs()) {
            result.welded += pair->IsSkipped() ? 0 : 1;
            result.sewnPoints += pair->GetSewnPointCount();
        }
    }

    const mat4 bindHip = body.hip->GetWorldMatrix();
    for (int frame = 0; frame < frames; ++frame) {
        float subStep = 0.0f;
        unsigned count = 0;
        float target = 0.0f;
        library->ComputeSubSteps(subStep, count, target);
        bool reachedEnd = false;
        library->Simulate(count, subStep, reachedEnd);
        EXPECT_FALSE(cloth.bStepRefused);
        const mat4 toBind = Mat4Multiply(bindHip, Mat4Inverse(body.hip->GetWorldMatrix()));
        for (const Pattern* p : {front.get(), back.get()}) {
            for (uint32_t v = 0; v < p->GetVertexCount(); ++v)
                result.least = std::fmin(result.least, Clearance(Mat4TransformPoint(toBind, p->GetPositions()[v])));
        }
    }
    for (const auto& seam : seams) {
        for (const SeamLinePair* pair : seam->GetSeamLinePairs())
            result.widestSeam = std::fmax(result.widestSeam, cloth.WidestSeamGap(*pair));
    }
    result.front.assign(front->GetPositions(), front->GetPositions() + front->GetVertexCount());
    // The list owns what it holds, but both controllers belong to this run.
    library->SetClothController(nullptr);
    ElementVector<Controller*>& controllers = library->GetControllers();
    controllers.SetOwnsItems(false);
    controllers.Clear(false);
    controllers.SetOwnsItems(true);
    library->SetAnimationController(nullptr);
    return result;
}

// The farthest any vertex of one drape lies from its place in the other.
float LargestDistance(const std::vector<vec3>& a, const std::vector<vec3>& b)
{
    float largest = 0.0f;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::fmax(largest, Vec3Length(a[i] - b[i]));
    return largest;
}

} // namespace

TEST_F(ClothControllerDrapeTest, PanelsDrapeOnASwayingAvatarWithoutPassThrough)
{
    const int frames = 20;
    const DrapeResult one = Drape(1, frames);
    // Never inside the skin, and at the end lying on it.
    EXPECT_GT(one.least, -1.0f);
    EXPECT_LT(one.last, 6.0f);

    const DrapeResult eight = Drape(8, frames);
    EXPECT_GT(eight.least, -1.0f);
    ASSERT_EQ(one.front.size(), eight.front.size());
    EXPECT_LT(LargestDistance(one.front, eight.front), 0.5f);
    Library::GetInstance()->GetSimulationProperties().SetThreadCount(1);
}

// The program's own path: seam lines bound to the meshes Pattern::Remesh
// made, the collision skin moved by Library::Simulate, the seams that came
// together welded. The garment ends on the swaying thigh with its seams
// closed and no vertex inside the skin, alike at 1 and 8 threads.
TEST_F(ClothControllerDrapeTest, TankTopDrapesThroughTheDocumentsStepping)
{
    const int frames = 30;
    const LibraryDrape one = DrapeThroughLibrary(1, frames);
    EXPECT_GT(one.least, 0.0f);
    EXPECT_LT(one.widestSeam, 2.0f);
    EXPECT_GT(one.welded, 0);
    // Every seam line of the 180 mm sides and 22 mm shoulders has its
    // vertices on the 12 mm meshes.
    EXPECT_GE(one.sewnPoints, 2u * 15u + 2u * 2u);

    const LibraryDrape eight = DrapeThroughLibrary(8, frames);
    EXPECT_GT(eight.least, 0.0f);
    EXPECT_LT(eight.widestSeam, 2.0f);
    ASSERT_EQ(one.front.size(), eight.front.size());
    EXPECT_LT(LargestDistance(one.front, eight.front), 0.5f);
    Library::GetInstance()->GetSimulationProperties().SetThreadCount(1);
}
