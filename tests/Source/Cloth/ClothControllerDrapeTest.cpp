// A sewn garment on an avatar made here: a front and a back panel sewn at
// the sides and on the shoulders drape around the thigh of a skinned capsule
// leg whose hip sways and turns, without a cloth vertex getting inside the
// skin, and 8 threads drape it as one does.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/MatrixMath.h"
#include "Simulation/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Pattern.h"
#include "support/CapsuleBody.h"
#include "tests/Source/Cloth/PanelGarmentFixtures.h"
#include "tests/Source/PatternEditor/PatternTopologyFixtures.h"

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
    float largest = 0.0f;
    for (size_t i = 0; i < one.front.size(); ++i)
        largest = std::fmax(largest, Vec3Length(one.front[i] - eight.front[i]));
    EXPECT_LT(largest, 0.5f);
    Library::GetInstance()->GetSimulationProperties().SetThreadCount(1);
}
