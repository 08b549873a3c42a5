/*
 * Poses a mesh from keyed vertex positions and checks the steps on the way: which frames are kept,
 * how two keys are blended at a time, and when the result is written to the target's arrPosition.
 * The keys are triangles whose first corner carries the value to follow in x. Later tests record,
 * shift and scale keys, look up the driven body and play through an AnimationController. The
 * animation works on a mesh that it does not own, so two tests change or delete the target between
 * calls to Apply.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Mesh.h"
#include "Simulation/SkinMesh.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

// One triangle, its first corner moved along x by x0.
std::vector<vec3> Triangle(float x0)
{
    return {vec3(x0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0)};
}

// Holds a mesh in the pose of Triangle(0). Its three vertices match the count of 3 that the tests
// pass as the constructor's last argument.
struct TriangleMesh {
    TriangleMesh() { mesh.SetGeometry(Triangle(0.0f), {0, 1, 2}); }
    Mesh mesh;
};

} // namespace

TEST(DeformableBodyAnimation, KeepsTheFramesOfTheVertexCountInRisingTime)
{
    TriangleMesh target;
    // Frame 1 has another count, frame 3 goes back in time, and the fifth
    // frame has no time: all three are left out.
    const std::vector<std::vector<vec3>> frames = {Triangle(0), {vec3(0, 0, 0)}, Triangle(2),
                                                   Triangle(9), Triangle(4),     Triangle(5)};
    const std::vector<float> times = {0.5f, 0.6f, 1.0f, 0.8f, 2.0f};
    // Indices 0, 2 and 4 survive. A time is compared with the last one kept: 0.8 comes after 1.0
    // and is dropped, then 2.0 is accepted.
    DeformableBodyAnimation animation(QStringLiteral("PLZ"), &target.mesh, frames, times, 3);
    EXPECT_EQ(animation.GetName(), QStringLiteral("PLZ"));
    EXPECT_EQ(animation.GetFrameTimes(), (std::vector<float>{0.5f, 1.0f, 2.0f}));
    EXPECT_EQ(animation.GetFrameCount(), 3u);
    // Kept frames are renumbered without gaps, so index 2 is Triangle(4). Index 3 lies past the
    // end and gives an empty list.
    EXPECT_FLOAT_EQ(animation.GetFramePositions(2)[0].x, 4.0f);
    EXPECT_TRUE(animation.GetFramePositions(3).empty());
    EXPECT_FLOAT_EQ(animation.GetStartTime(), 0.5f);
    EXPECT_FLOAT_EQ(animation.GetEndTime(), 2.0f);
    EXPECT_EQ(animation.GetFrameRate(), 30u);
    EXPECT_TRUE(animation.HasTargetMesh());
}

TEST(DeformableBodyAnimation, BlendsTheTwoKeysAroundTheTimeAndHoldsTheEnds)
{
    TriangleMesh target;
    DeformableBodyAnimation animation(QStringLiteral("a"), &target.mesh, {Triangle(0), Triangle(10), Triangle(30)},
                                      {0.0f, 1.0f, 2.0f}, 3);
    struct Case {
        float time;
        float x;
    };
    // At 0.25 a quarter of the way from 0 to 10 gives 2.5; at 1.5 halfway from 10 to 30 gives 20.
    // Times before 0 or after 2 hold the nearest end.
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 2.5f}, Case{1.0f, 10.0f}, Case{1.5f, 20.0f},
                          Case{2.0f, 30.0f}, Case{5.0f, 30.0f}}) {
        std::vector<vec3> out;
        ASSERT_TRUE(animation.GetPositionsAt(c.time, out));
        ASSERT_EQ(out.size(), 3u);
        EXPECT_NEAR(out[0].x, c.x, 1e-5f) << c.time;
        EXPECT_FLOAT_EQ(out[1].x, 10.0f);
    }
    EXPECT_TRUE(animation.IsActiveAt(1.0f));
    // Being active is narrower than having positions: after the last key the pose is still
    // available, but the animation no longer counts as running.
    EXPECT_FALSE(animation.IsActiveAt(2.5f));

    // Without keys there is no end to hold, so the request for positions fails instead of
    // returning an empty pose.
    DeformableBodyAnimation empty(QStringLiteral("e"), &target.mesh, {}, {}, 3);
    std::vector<vec3> out;
    EXPECT_FALSE(empty.GetPositionsAt(0.0f, out));
    EXPECT_FALSE(empty.IsActiveAt(0.0f));
}

TEST(DeformableBodyAnimation, ApplyPosesTheTargetOnlyWhileItKeepsItsVertexCount)
{
    TriangleMesh target;
    DeformableBodyAnimation animation(QStringLiteral("a"), &target.mesh, {Triangle(0), Triangle(10)}, {0.0f, 1.0f}, 3);
    // Apply raises the flag when it writes the mesh and otherwise leaves it as it was, so it is
    // reset before each call.
    bool changed = false;
    animation.Apply(0.5f, 0.0f, &changed);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(target.mesh.arrPosition[0].x, 5.0f);

    // Rebuilt with a fourth vertex: the keys no longer name its vertices.
    target.mesh.ClearGeometry();
    // The first corner now starts at x = 1. Had the last key been applied, it would read 10.
    target.mesh.SetGeometry({vec3(1, 1, 1), vec3(10, 0, 0), vec3(0, 10, 0), vec3(0, 0, 10)}, {0, 1, 2, 0, 2, 3});
    changed = false;
    animation.Apply(1.0f, 0.0f, &changed);
    EXPECT_FALSE(changed);
    EXPECT_FLOAT_EQ(target.mesh.arrPosition[0].x, 1.0f);
}

TEST(DeformableBodyAnimation, AppendsOnlyLaterKeysOfTheVertexCount)
{
    TriangleMesh target;
    // Starting with no frames but a vertex count of 3 is how a recording begins; the count is what
    // appended frames are checked against.
    DeformableBodyAnimation animation(QStringLiteral("rec"), &target.mesh, {}, {}, 3);
    EXPECT_TRUE(animation.AppendFrame(0.0f, Triangle(0)));
    EXPECT_TRUE(animation.AppendFrame(0.5f, Triangle(1)));
    // A time equal to the last key is refused as well, so times rise strictly.
    EXPECT_FALSE(animation.AppendFrame(0.5f, Triangle(2)));
    EXPECT_FALSE(animation.AppendFrame(0.25f, Triangle(2)));
    EXPECT_FALSE(animation.AppendFrame(1.0f, {vec3(0, 0, 0)}));
    EXPECT_EQ(animation.GetFrameCount(), 2u);
    EXPECT_FLOAT_EQ(animation.GetStartTime(), 0.0f);
    EXPECT_FLOAT_EQ(animation.GetEndTime(), 0.5f);
}

TEST(DeformableBodyAnimation, ShiftAndScaleMoveTheKeysAndTheRange)
{
    TriangleMesh target;
    DeformableBodyAnimation animation(QStringLiteral("a"), &target.mesh, {Triangle(0), Triangle(1)}, {1.0f, 2.0f}, 3);
    // The shift is subtracted: 1 moves the keys from 1 and 2 s to 0 and 1 s. Scaling then
    // multiplies the times, and the end of the range follows.
    animation.ShiftTime(1.0f);
    EXPECT_EQ(animation.GetFrameTimes(), (std::vector<float>{0.0f, 1.0f}));
    animation.ScaleTime(2.0f);
    EXPECT_EQ(animation.GetFrameTimes(), (std::vector<float>{0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(animation.GetEndTime(), 2.0f);
    // A factor that would fold the keys is refused.
    animation.ScaleTime(0.0f);
    // Zero would put both keys at one time and a negative factor would reverse their order; either
    // breaks the rising times.
    animation.ScaleTime(-1.0f);
    EXPECT_EQ(animation.GetFrameTimes(), (std::vector<float>{0.0f, 2.0f}));
}

TEST(DeformableBodyAnimation, FindsItsBodyAndDrivesOnlyAnAvatarSkin)
{
    SkinController other;
    SkinController skin;
    Mesh* skinMesh = skin.GetSkinMesh();
    DeformableBodyAnimation onSkin(QStringLiteral("a"), skinMesh, {}, {}, 0);
    // The body is found by its skin mesh, and the null entry is stepped over without ending the
    // search, which gives index 2.
    EXPECT_EQ(onSkin.IndexOfBody({&other, nullptr, &skin}), 2);
    EXPECT_EQ(onSkin.IndexOfBody({&other}), -1);
    EXPECT_TRUE(onSkin.DrivesAvatar());

    TriangleMesh plain;
    DeformableBodyAnimation onMesh(QStringLiteral("b"), &plain.mesh, {}, {}, 3);
    EXPECT_FALSE(onMesh.DrivesAvatar());
    DeformableBodyAnimation none(QStringLiteral("c"), nullptr, {}, {}, 3);
    EXPECT_FALSE(none.HasTargetMesh());
    EXPECT_EQ(none.IndexOfBody({&skin}), -1);
}

TEST(DeformableBodyAnimation, AddingItSetsTheControllersFrameRate)
{
    TriangleMesh target;
    AnimationController controller;
    auto* animation =
        new DeformableBodyAnimation(QStringLiteral("a"), &target.mesh, {Triangle(0), Triangle(1)}, {0.0f, 1.0f}, 3);
    // Set before AddAnimation, because adding is the moment at which the controller takes over the
    // rate.
    animation->SetFrameRate(24);
    controller.AddAnimation(animation, true, false);
    EXPECT_EQ(controller.uiFPS, 24u);
    EXPECT_TRUE(AnimationController::IsDeformable(animation));
    EXPECT_FLOAT_EQ(controller.GetEndTime(), 1.0f);
    controller.SetCurrentTime(AnimationController::kAllKinds, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(target.mesh.arrPosition[0].x, 0.5f);
}

TEST(DeformableBodyAnimation, ASkinTheDocumentNoLongerListsIsNotTouched)
{
    Library* library = Library::GetInstance();
    auto* skin = new SkinController();
    Mesh* mesh = skin->GetSkinMesh();
    mesh->SetGeometry(Triangle(0.0f), {0, 1, 2});
    library->AddController(skin);
    DeformableBodyAnimation animation(QStringLiteral("a"), mesh, {Triangle(0), Triangle(10)}, {0.0f, 1.0f}, 3);
    bool changed = false;
    animation.Apply(0.5f, 0.0f, &changed);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(mesh->arrPosition[0].x, 5.0f);

    // The avatar went and the document purged its skin.
    ElementVector<Controller*>& controllers = library->GetControllers();
    const auto listed = std::find(controllers.begin(), controllers.end(), skin);
    ASSERT_NE(listed, controllers.end());
    // The entry leaves the shared list before the skin is deleted, so the library keeps no pointer
    // to a dead controller.
    controllers.erase(listed);
    delete skin;
    changed = false;
    // The animation still holds the address of the deleted mesh. Apply has to notice that the
    // library no longer lists the skin before it touches that memory.
    animation.Apply(1.0f, 0.0f, &changed);
    EXPECT_FALSE(changed);
    // The answer must not depend on reading the mesh, which is gone by now.
    EXPECT_TRUE(animation.DrivesAvatar());
}
