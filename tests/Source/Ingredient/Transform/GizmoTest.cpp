// The transform gizmo: handle predicates, sizes, the CPU pick of its
// geometry and the arithmetic of its move, rotate and scale drags.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Degrees times this gives radians: 45 * kDeg is about 0.785. The tests state ring angles in
// degrees, while the gizmo works in radians.
constexpr float kDeg = kPi / 180.0f;

// An element that records what the gizmo hands it.
class RecordingElement : public Element {
public:
    // One recorded rotation. Rotate drops the centre and the flag it is given, so tests can check
    // only the axis and the angle in radians.
    struct Turn {
        vec3 axis;
        float angle;
    };
    void Translate(const vec3& delta, bool) override { moves.push_back(delta); }
    void Rotate(const vec3& axis, float angle, const vec3&, bool) override { turns.push_back({axis, angle}); }
    // Keeps the factor and the axis index and drops the matrix, so a test sees how much and along
    // which axis, but not in which frame.
    void Scale(float factor, const mat4&, int axis) override { scales.emplace_back(factor, axis); }
    bool CanBeGlued() const override { return gluable; }
    bool IsGlued() const override { return glued; }
    // Edit targets: the element itself.
    void CollectSelectedSiblings(std::vector<Element*>& out) override
    {
        // Clearing first means a vector reused across calls ends with exactly one entry, this
        // element, and no leftovers.
        out.clear();
        out.push_back(this);
    }

    // Tests flip these two flags between calls. CanBeGlued and IsGlued read them afresh, so the
    // next set of primitives or pick reflects the change.
    bool gluable = false;
    bool glued = false;
    std::vector<vec3> moves;
    std::vector<Turn> turns;
    std::vector<std::pair<float, int>> scales;
};

// A 400 × 300 perspective view looking down −Z at the origin from 1000 mm.
class GizmoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera.SetViewportSize(0, 0, 400, 300);
        camera.SetPerspective(40.0f, 10.0f, 100000.0f);
        // The eye is 1000 from the origin with no turn about any axis, so world X and Y run right
        // and up on screen. Expected values below rely on this depth of 1000.
        camera.LookAt(vec3(0.0f, 0.0f, 1000.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
        // The gizmo is given the camera's address, and tests call LookAt or SetOrthoWidth
        // afterwards. Those later changes must reach the gizmo without a second SetCamera.
        gizmo.SetCamera(&camera);
        // The held keys live in the Library singleton and outlast a single test. A Shift bit left
        // set would snap the ring angles checked here.
        Library::GetInstance()->SetHeldKeyBits(0);
    }

    // The window point (y down) of a world point.
    vec2 WindowOf(const vec3& p) const { return camera.ProjectToWindow(p); }

    // A view from inside the positive octant, in which the three move
    // squares and the arrows lie apart on screen.
    void LookFromCorner() { camera.LookAt(vec3(600.0f, 500.0f, 700.0f), vec3(0, 0, 0), vec3(0, 1, 0)); }
    // The viewport point (y up) of a point of the gizmo's own layout in the
    // world frame, for a gizmo at the origin.
    vec2 ScreenOf(const vec3& local) const
    {
        // Only the view's rotation is applied to the layout point, and its x and y are then added
        // to the centre as pixels. There is no perspective division, so one layout unit is one
        // pixel: in the default view (50, 0, 0) lands at (250, 150).
        const vec3 v = Mat4TransformVector(camera.GetViewMatrix(), local);
        return c + vec2(v.x, v.y);
    }

    // Declared before the gizmo that points to it. Members are destroyed in reverse order, so the
    // camera outlives the gizmo.
    Camera camera;
    Gizmo gizmo;
    RecordingElement target;
    // As a target matrix this puts the target at the origin with its axes along the world axes.
    const mat4 identity = Mat4Identity();
    // The viewport centre, where the target at the origin appears.
    const vec2 c{200.0f, 150.0f};
};

// Uses EXPECT rather than ASSERT, so that every component that is off gets reported. A tolerance
// of 0 demands exact equality.
void ExpectNear(const vec3& a, const vec3& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(Gizmo, StartsInScreenModeWithTheLibraryHandleSet)
{
    // Must come before the gizmo is constructed, because the constructor takes its handle set from
    // the Library.
    Library::GetInstance()->SetGizmoHandleSet(Gizmo::HandleSetMove);
    Gizmo gizmo;
    EXPECT_EQ(gizmo.GetType(), 36);
    EXPECT_EQ(gizmo.GetName(), QStringLiteral("Gizmo"));
    EXPECT_EQ(gizmo.GetMode(), Gizmo::ModeScreen);
    EXPECT_EQ(gizmo.GetHandle(), Gizmo::HandleNone);
    EXPECT_EQ(gizmo.GetHandleSet(), Gizmo::HandleSetMove);
    EXPECT_TRUE(gizmo.IsVisible());
    // Type 1 replaces the Move set taken at construction with Select, and type 0 then brings in
    // the full set.
    gizmo.ApplyGizmoType(1);
    EXPECT_EQ(gizmo.GetHandleSet(), Gizmo::HandleSetSelect);
    gizmo.ApplyGizmoType(0);
    EXPECT_EQ(gizmo.GetHandleSet(), Gizmo::HandleSetAll);
}

TEST(Gizmo, HandlePredicatesFollowTheIdRanges)
{
    struct Case {
        int id;
        bool active, rotate, move, scale;
    };
    // The raw id 300000018 and the slide handle show that a handle can be active without being a
    // rotate, move or scale handle. The scale icon shows the reverse trap: it has a scale name but
    // is neither active nor a scale handle.
    const Case cases[] = {
        {Gizmo::HandleNone, false, false, false, false},       {Gizmo::HandleCrosshair, false, false, false, false},
        {Gizmo::HandleGlue, false, false, false, false},       {Gizmo::HandleRotateX, true, true, false, false},
        {Gizmo::HandleRotateFree, true, true, false, false},   {Gizmo::HandleMoveX, true, false, true, false},
        {Gizmo::HandleMoveXZ, true, false, true, false},       {Gizmo::HandleScaleX, true, false, false, true},
        {Gizmo::HandleScaleFourth, true, false, false, true},  {300000018, true, false, false, false},
        {Gizmo::HandleScaleUniform, true, false, false, true}, {Gizmo::HandleScaleIcon, false, false, false, false},
        {Gizmo::HandleSlide, true, false, false, false},
    };
    Gizmo gizmo;
    // World mode stores ids as given, which the GetHandle check in the loop needs. In the zipper
    // slider mode some move ids are turned into HandleSlide.
    gizmo.SetWorld();
    for (const Case& c : cases) {
        gizmo.SetHandle(nullptr, c.id, 0.0f, 0.0f);
        EXPECT_EQ(gizmo.GetHandle(), c.id);
        EXPECT_EQ(gizmo.IsActiveHandle(), c.active) << c.id;
        EXPECT_EQ(gizmo.IsRotateHandle(), c.rotate) << c.id;
        EXPECT_EQ(gizmo.IsMoveHandle(), c.move) << c.id;
        EXPECT_EQ(gizmo.IsScaleHandle(), c.scale) << c.id;
    }
    // Both hover flags are raised first, so the checks below prove that ResetHandle clears them
    // along with the handle.
    gizmo.SetCrosshairHovered(true);
    gizmo.SetGlueIconHovered(true);
    gizmo.ResetHandle();
    EXPECT_FALSE(gizmo.HasHandle());
    EXPECT_FALSE(gizmo.IsCrosshairHovered());
    EXPECT_FALSE(gizmo.IsGlueIconHovered());
}

TEST(Gizmo, SizesFollowTheGizmoScale)
{
    // The arm is 80 times the scale throughout. The square follows at 40 times the scale only up
    // to scale 1: at 0.5 it is 20, but at 2 it stays at 40 instead of growing to 80.
    for (const auto& [scale, arm, square] :
         {std::tuple{0.5f, 40.0f, 20.0f}, {1.0f, 80.0f, 40.0f}, {2.0f, 160.0f, 40.0f}}) {
        Library::GetInstance()->SetGizmoScale(scale);
        EXPECT_EQ(Gizmo::ArmLength(), arm) << scale;
        EXPECT_EQ(Gizmo::SquareSize(), square) << scale;
    }
}

TEST(Gizmo, WrapAndSignedAngle)
{
    // Angles wrap into the range from 0 up to but not including a full turn: -0.5 becomes about
    // 5.783 and 7 becomes about 0.717.
    EXPECT_NEAR(Gizmo::WrapAngle(-0.5f), 2.0f * kPi - 0.5f, 1e-5f);
    EXPECT_NEAR(Gizmo::WrapAngle(7.0f), 7.0f - 2.0f * kPi, 1e-5f);
    EXPECT_EQ(Gizmo::WrapAngle(0.0f), 0.0f);
    // A tiny negative angle is the hard case. Adding a full turn to -1e-9 in float rounds to
    // exactly 2π, which lies outside the half-open range, so the result needs a strict upper
    // check.
    const float w = Gizmo::WrapAngle(-1e-9f);
    EXPECT_GE(w, 0.0f);
    EXPECT_LT(w, 2.0f * kPi);
    const vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // x × y points along z: the angle from x to y about z is negative.
    EXPECT_NEAR(Gizmo::SignedAngle(x, y, z), -kPi / 2.0f, 1e-5f);
    EXPECT_NEAR(Gizmo::SignedAngle(y, x, z), kPi / 2.0f, 1e-5f);
    // Parallel vectors of length 2 and 3 still give an angle of 0, so the inputs need not be unit
    // vectors.
    EXPECT_NEAR(Gizmo::SignedAngle(vec3(2, 0, 0), vec3(3, 0, 0), z), 0.0f, 1e-3f);
}

TEST(Gizmo, ShiftSnapsTheAppliedAngleToMultiplesOf45Degrees)
{
    struct Case {
        float raw, applied;
    };
    // The snap pulls in only angles close to a multiple of 45. 47 is 2 away and 228 and 3 are each
    // 3 away, so they snap; 60 is 15 away from 45 and passes through unchanged even with Shift
    // held.
    const Case cases[] = {{47.0f, 45.0f}, {60.0f, 60.0f}, {225.0f, 225.0f}, {228.0f, 225.0f}, {3.0f, 0.0f}};
    for (const Case& c : cases) {
        // A new gizmo and a new element for each case keep angles and recorded turns from adding
        // up, so one Rotate call must leave exactly one turn.
        Gizmo gizmo;
        gizmo.SetScreen();
        // Reach the raw angle in one step of the Screen layout's Y ring,
        // with Shift held.
        Library::GetInstance()->SetHeldKeyBits(static_cast<int>(Gizmo::kShiftModifier));
        RecordingElement target;
        Camera camera;
        gizmo.SetCamera(&camera);
        gizmo.SetHandle(&target, Gizmo::HandleRotateY, 0.0f, 0.0f);
        // Starts the ring drag and has to come after SetHandle and before Rotate, so that the
        // angles counted by Rotate belong to this ring and this drag.
        gizmo.BeginRingRotation(vec2(0, 0), vec3(0, 0, 0));
        // The ring turns by 0.007 radians per pixel of horizontal motion. 47 degrees is about
        // 0.820 radians, which takes about 117.2 pixels.
        const float pixels = c.raw * kDeg / 0.007f;
        gizmo.Rotate(&target, vec2(pixels, 0.0f), vec2(0.0f, 0.0f), vec3(0, 0, 0), false);
        // The raw angle keeps the unsnapped 47 degrees while the applied angle reads 45. Only the
        // applied one reaches the target.
        EXPECT_NEAR(gizmo.GetRawAngle(), c.raw * kDeg, 1e-4f) << c.raw;
        EXPECT_NEAR(gizmo.GetAppliedAngle(), c.applied * kDeg, 1e-5f) << c.raw;
        ASSERT_EQ(target.turns.size(), 1u);
        EXPECT_NEAR(target.turns[0].angle, c.applied * kDeg, 1e-4f) << c.raw;
    }
    Library::GetInstance()->SetHeldKeyBits(0);
}

TEST(Gizmo, ScaleStepDoublesPer100PixelsAndHalvesPerMinus100)
{
    Gizmo gizmo;
    gizmo.SetMode(Gizmo::ModeScaleWorld);
    gizmo.SetHandle(nullptr, Gizmo::HandleScaleX, 0, 0);
    const mat4 id = Mat4Identity();
    // To the right the factor is 1 + p/100, so 50 pixels give 1.5. To the left it is 1 - p/(100 +
    // p) with p the distance, so 50 pixels give 1 - 50/150, about 0.667. That is the reciprocal of
    // 1.5: equal drags either way cancel, and the factor stays above zero.
    for (const auto& [pixels, factor] :
         {std::pair{0.0f, 1.0f}, {50.0f, 1.5f}, {-50.0f, 1.0f - 50.0f / 150.0f}, {100.0f, 2.0f}, {-100.0f, 0.5f}}) {
        EXPECT_NEAR(gizmo.ComputeScaleStep(vec2(pixels, 0), vec2(0, 0), id, id), factor, 1e-5f) << pixels;
        EXPECT_NEAR(gizmo.GetStepScale(), factor, 1e-5f);
    }
    // A view turned half about Y mirrors X: dragging right shrinks.
    mat4 mirrored = Mat4Identity();
    // Negating the X and Z diagonal entries is a half turn about Y. World X now points left on
    // screen, so 100 pixels to the right count as -100 and give 0.5.
    mirrored[0] = -1.0f;
    mirrored[10] = -1.0f;
    EXPECT_NEAR(gizmo.ComputeScaleStep(vec2(100, 0), vec2(0, 0), id, mirrored), 0.5f, 1e-5f);
    // Local scale: the on-screen direction of the target's Y axis; up on
    // screen (y decreasing in the window) grows.
    gizmo.SetMode(Gizmo::ModeScaleLocal);
    gizmo.SetHandle(nullptr, Gizmo::HandleScaleY, 0, 0);
    EXPECT_NEAR(gizmo.ComputeScaleStep(vec2(0, -100), vec2(0, 0), id, id), 2.0f, 1e-5f);
    // Sideways motion is at right angles to the Y axis on screen, so it contributes nothing and
    // the factor stays 1.
    EXPECT_NEAR(gizmo.ComputeScaleStep(vec2(100, 0), vec2(0, 0), id, id), 1.0f, 1e-5f);
}

TEST_F(GizmoFixture, ScreenModeArrowFollowsTheMouseAtTheCentreDepth)
{
    gizmo.SetScreen();
    gizmo.SetHandle(&target, Gizmo::HandleMoveX, 0, 0);
    vec3 centre(0.0f, 0.0f, 0.0f);
    // 400 pixels is the whole viewport width, so the arrow should cross the full visible width at
    // the target's depth. The y values are equal, which leaves only horizontal motion.
    gizmo.Move(&target, vec2(400.0f, 10.0f), vec2(0.0f, 10.0f), centre, false);
    ASSERT_EQ(target.moves.size(), 1u);
    // Similar triangles: the half width belongs to the near plane at 10, and at depth 1000 the
    // view is 1000/10 = 100 times as wide.
    const float expected = 2.0f * camera.GetHalfWidth() * 1000.0f / camera.GetNear();
    ExpectNear(target.moves[0], vec3(expected, 0.0f, 0.0f), 1e-2f);
    // Move also advances the centre passed by reference by the same amount, so the next step of a
    // drag starts from the new position.
    ExpectNear(centre, target.moves[0], 1e-4f);

    // The Z arrow goes away from the viewer when the mouse goes up.
    gizmo.SetHandle(&target, Gizmo::HandleMoveZ, 0, 0);
    // The mouse goes from y 150 to y 0, half the viewport height, which is why the expected length
    // uses the half height once. The distance is taken to the first move's end, where the centre
    // now stands.
    gizmo.Move(&target, vec2(0.0f, 0.0f), vec2(0.0f, 150.0f), centre, false);
    ASSERT_EQ(target.moves.size(), 2u);
    EXPECT_NEAR(target.moves[1].z, -camera.GetHalfHeight() * camera.DistanceTo(target.moves[0]) / 10.0f, 1e-2f);
    EXPECT_NEAR(target.moves[1].x, 0.0f, 1e-4f);
}

TEST_F(GizmoFixture, WorldModeMovesAlongTheAxisAndInThePlaneUnderTheMouse)
{
    gizmo.SetWorld();
    vec3 centre(0.0f, 0.0f, 0.0f);
    // The point under the cursor stays under it: a move to the window point
    // of (100, 0, 0) moves the X arrow by 100.
    const vec2 from = WindowOf(vec3(0, 0, 0));
    // The goal point also lies 50 up. The X arrow must ignore that part, while the XY square below
    // must follow it.
    const vec2 to = WindowOf(vec3(100, 50, 0));
    gizmo.SetHandle(&target, Gizmo::HandleMoveX, 0, 0);
    gizmo.Move(&target, to, from, centre, false);
    ASSERT_EQ(target.moves.size(), 1u);
    ExpectNear(target.moves[0], vec3(100, 0, 0), 0.5f);

    // The first Move left the centre at about (100, 0, 0). Without this reset the plane drag would
    // start from there.
    centre = vec3(0, 0, 0);
    gizmo.SetHandle(&target, Gizmo::HandleMoveXY, 0, 0);
    gizmo.Move(&target, to, from, centre, false);
    ExpectNear(target.moves[1], vec3(100, 50, 0), 0.5f);
    ExpectNear(centre, vec3(100, 50, 0), 0.5f);

    // Looking straight along the Z axis: the Z arrow and the YZ plane, seen
    // edge-on, give no move rather than a division by zero.
    centre = vec3(0, 0, 0);
    gizmo.SetHandle(&target, Gizmo::HandleMoveZ, 0, 0);
    gizmo.Move(&target, c, c, centre, false);
    gizmo.SetHandle(&target, Gizmo::HandleMoveYZ, 0, 0);
    gizmo.Move(&target, WindowOf(vec3(0, 10, 0)), c, centre, false);
    // Both edge-on drags still hand a move to the target, hence four in all. The values matter:
    // both must be finite in x and y, and the Z arrow's must be zero.
    ASSERT_EQ(target.moves.size(), 4u);
    for (int i = 2; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(target.moves[i].x) && std::isfinite(target.moves[i].y)) << i;
    ExpectNear(target.moves[2], vec3(0, 0, 0), 1e-4f);
}

TEST_F(GizmoFixture, OrthographicKeepWidthCameraMovesInMillimetresAndNotAlongZ)
{
    camera.SetOrthoWidth(500.0f);
    // 254 dots per inch is 10 per millimetre, as an inch has 25.4 mm. In this camera mode pixels
    // convert through the dpi and not through the width of 500.
    camera.SetScreenDpi(254.0f);
    gizmo.SetScreen();
    vec3 centre(0, 0, 0);
    gizmo.SetHandle(&target, Gizmo::HandleMoveZ, 0, 0);
    // Depth has no visible effect in a parallel view, so the Z arrow does not call Translate at
    // all and leaves the centre exactly where it was, even though the mouse moved both ways.
    gizmo.Move(&target, vec2(10, 0), vec2(0, 40), centre, false);
    EXPECT_TRUE(target.moves.empty());
    ExpectNear(centre, vec3(0, 0, 0), 0.0f);
    gizmo.SetHandle(&target, Gizmo::HandleMoveXY, 0, 0);
    gizmo.Move(&target, vec2(10, 0), vec2(0, 20), centre, false);
    ASSERT_EQ(target.moves.size(), 1u);
    // 10 pixels right at 10 per millimetre give 1, and 20 pixels up give 2. Window y falls as the
    // mouse rises, so its sign is flipped.
    ExpectNear(target.moves[0], vec3(1.0f, 2.0f, 0.0f), 1e-5f);
}

TEST_F(GizmoFixture, HandlesThatAreNoMoveOrRotationApplyNothing)
{
    gizmo.SetMode(Gizmo::ModeTrimZipperSlider);
    // SetHandle rewrites the id in this mode: the X arrow and the XY square both become
    // HandleSlide. The Z arrow and the Y ring, tried at the end, keep their ids.
    gizmo.SetHandle(&target, Gizmo::HandleMoveX, 0, 0);
    EXPECT_EQ(gizmo.GetHandle(), Gizmo::HandleSlide);
    gizmo.SetHandle(&target, Gizmo::HandleMoveXY, 0, 0);
    EXPECT_EQ(gizmo.GetHandle(), Gizmo::HandleSlide);
    EXPECT_FALSE(gizmo.IsRotateHandle() || gizmo.IsMoveHandle() || gizmo.IsScaleHandle());
    vec3 centre(0, 0, 0);
    // The slide handle belongs to none of the three kinds, so each of the three drag calls must
    // return without touching the target.
    gizmo.Move(&target, vec2(50, 50), vec2(0, 0), centre, false);
    gizmo.Rotate(&target, vec2(50, 50), vec2(0, 0), centre, false);
    gizmo.ApplyScale(&target, vec2(50, 50), vec2(0, 0), centre);
    EXPECT_TRUE(target.moves.empty());
    EXPECT_TRUE(target.turns.empty());
    EXPECT_TRUE(target.scales.empty());
    gizmo.SetHandle(&target, Gizmo::HandleMoveZ, 0, 0);
    EXPECT_EQ(gizmo.GetHandle(), Gizmo::HandleMoveZ);
    gizmo.SetHandle(&target, Gizmo::HandleRotateY, 0, 0);
    EXPECT_EQ(gizmo.GetHandle(), Gizmo::HandleRotateY);
}

TEST_F(GizmoFixture, RotationsOfEachRingKind)
{
    // Free rotation: about Y by horizontal, then about X by vertical motion.
    gizmo.SetWorld();
    gizmo.SetHandle(&target, Gizmo::HandleRotateFree, 0, 0);
    // One free drag produces two turns, in this order: 10 pixels across give 0.07 about Y, then 20
    // pixels down give 0.14 about X, at 0.007 per pixel.
    gizmo.Rotate(&target, vec2(10, 20), vec2(0, 0), vec3(0, 0, 0), false);
    ASSERT_EQ(target.turns.size(), 2u);
    ExpectNear(target.turns[0].axis, vec3(0, 1, 0), 1e-6f);
    EXPECT_NEAR(target.turns[0].angle, 0.07f, 1e-6f);
    ExpectNear(target.turns[1].axis, vec3(1, 0, 0), 1e-6f);
    EXPECT_NEAR(target.turns[1].angle, 0.14f, 1e-6f);

    // Screen Z ring: a quarter turn counter-clockwise on screen about the
    // centre (window y down: from the right of the centre to above it).
    target.turns.clear();
    gizmo.SetScreen();
    gizmo.SetHandle(&target, Gizmo::HandleRotateZ, 0, 0);
    gizmo.BeginRingRotation(c, vec3(0, 0, 0));
    // The current point comes first, the previous one second. From 50 right of the centre to 50
    // above it is a quarter turn, positive about +Z, which faces the viewer.
    gizmo.Rotate(&target, c + vec2(0, -50), c + vec2(50, 0), vec3(0, 0, 0), false);
    ASSERT_EQ(target.turns.size(), 1u);
    EXPECT_NEAR(target.turns[0].angle, kPi / 2.0f, 1e-4f);
    ExpectNear(target.turns[0].axis, vec3(0, 0, 1), 1e-5f);

    // World Z ring seen face-on (plane step): the same quarter turn.
    target.turns.clear();
    gizmo.SetWorld();
    gizmo.SetHandle(&target, Gizmo::HandleRotateZ, 0, 0);
    // The start angle is fixed here from the pressed point, so the raw angle can be read before
    // any Rotate.
    gizmo.BeginRingRotation(WindowOf(vec3(50, 0, 0)), vec3(0, 0, 0));
    // The Z ring measures from X: a press on +X starts at angle 0.
    EXPECT_NEAR(gizmo.GetRawAngle(), 0.0f, 1e-4f);
    gizmo.Rotate(&target, WindowOf(vec3(0, 50, 0)), WindowOf(vec3(50, 0, 0)), vec3(0, 0, 0), false);
    ASSERT_EQ(target.turns.size(), 1u);
    EXPECT_NEAR(target.turns[0].angle, kPi / 2.0f, 1e-3f);
    // The applied angle is measured from the ring's zero direction. It equals the turn handed out
    // only because this drag began at 0.
    EXPECT_NEAR(gizmo.GetAppliedAngle(), kPi / 2.0f, 1e-3f);
}

TEST_F(GizmoFixture, EdgeOnRingIsDetectedOnPressWhileTheGizmoIsSelected)
{
    gizmo.SetWorld();
    // The viewport centre, which has the same coordinates whether y runs up or down, as 300 - 150
    // = 150.
    const vec2 flipped(200.0f, 150.0f);
    // Unselected: the edge-on state is left as it is.
    gizmo.SetHandle(&target, Gizmo::HandleRotateX, flipped.x, flipped.y);
    EXPECT_FALSE(gizmo.IsEdgeOn());
    // From here on SetHandle works out the edge-on state of the ring it is given. Before selection
    // the same X ring press left it false.
    gizmo.Select();
    // The X ring's axis is across the view: edge-on; the Z ring faces it.
    gizmo.SetHandle(&target, Gizmo::HandleRotateX, flipped.x, flipped.y);
    EXPECT_TRUE(gizmo.IsEdgeOn());
    gizmo.SetHandle(&target, Gizmo::HandleRotateZ, flipped.x, flipped.y);
    EXPECT_FALSE(gizmo.IsEdgeOn());
    // The free rotation has no axis: no assertion, the state stays.
    gizmo.SetHandle(&target, Gizmo::HandleRotateFree, flipped.x, flipped.y);
    EXPECT_FALSE(gizmo.IsEdgeOn());
    // An edge-on X ring turns by the mouse motion across its axis.
    gizmo.SetHandle(&target, Gizmo::HandleRotateX, flipped.x, flipped.y);
    ASSERT_TRUE(gizmo.IsEdgeOn());
    const float up = gizmo.RingAngleStep(c + vec2(0, -20), c, vec3(0, 0, 0), vec3(1, 0, 0));
    const float down = gizmo.RingAngleStep(c + vec2(0, 20), c, vec3(0, 0, 0), vec3(1, 0, 0));
    // Rules out the case in which both steps are zero, which would also pass the symmetry check on
    // the next line.
    EXPECT_GT(std::fabs(up), 0.0f);
    EXPECT_NEAR(up, -down, 1e-6f);
    // Motion along the X axis as seen on screen does not turn the ring. Only the part across the
    // axis counts.
    EXPECT_NEAR(gizmo.RingAngleStep(c + vec2(20, 0), c, vec3(0, 0, 0), vec3(1, 0, 0)), 0.0f, 1e-6f);
}

TEST_F(GizmoFixture, HandleAxisOfAnythingButARingIsAProgrammingError)
{
    gizmo.SetHandle(&target, Gizmo::HandleMoveX, 0, 0);
    // Has to exist before HandleAxis is called, so that the assertion raised there is counted. The
    // call still returns, with a zero vector.
    QuilvanixTest::ExpectAssertions guard;
    ExpectNear(gizmo.HandleAxis(&target), vec3(0, 0, 0), 0.0f);
    EXPECT_EQ(guard.Count(), 1);
}

TEST_F(GizmoFixture, RubberBandFollowsTheDraggedScaleAxisOnScreen)
{
    gizmo.SetMode(Gizmo::ModeScaleWorld);
    gizmo.SetHandle(&target, Gizmo::HandleScaleX, 0, 0);
    // The band runs from the projected centre to the mouse. For the X handle only the part along
    // that axis is kept, so the offset (30, -40) becomes (30, 0).
    gizmo.UpdateRubberBand(&target, c + vec2(30, -40), vec3(0, 0, 0));
    EXPECT_NEAR(gizmo.GetRubberBand().x, 30.0f, 1e-3f);
    EXPECT_NEAR(gizmo.GetRubberBand().y, 0.0f, 1e-3f);
    gizmo.SetHandle(&target, Gizmo::HandleScaleUniform, 0, 0);
    gizmo.UpdateRubberBand(&target, c + vec2(30, -40), vec3(0, 0, 0));
    EXPECT_NEAR(gizmo.GetRubberBand().x, 30.0f, 1e-3f);
    // The uniform handle keeps the whole offset. The band has y up while the mouse has y down, so
    // -40 turns into 40.
    EXPECT_NEAR(gizmo.GetRubberBand().y, 40.0f, 1e-3f);
}

TEST_F(GizmoFixture, ApplyScaleHandsTheStepToTheTargetWithoutSelectedTrims)
{
    gizmo.SetMode(Gizmo::ModeScaleWorld);
    gizmo.SetHandle(&target, Gizmo::HandleScaleY, 0, 0);
    // 50 pixels up count as +50 along Y and give 1.5. The handle reaches the target as axis index
    // 1.
    gizmo.ApplyScale(&target, vec2(0, -50), vec2(0, 0), vec3(0, 0, 0));
    ASSERT_EQ(target.scales.size(), 1u);
    EXPECT_NEAR(target.scales[0].first, 1.5f, 1e-5f);
    EXPECT_EQ(target.scales[0].second, 1);
}

// --- The CPU pick. Window points here are viewport pixels, y up. ---

TEST_F(GizmoFixture, PickFindsEachWorldHandleWhereItIsDrawn)
{
    LookFromCorner();
    gizmo.SetWorld();
    // A diagonal point (a, a) with a of about 56.6 lies 80 from the centre, which is the ring
    // radius at gizmo scale 1.
    const float a = 80.0f * 0.7071f;
    struct Case {
        vec2 at;
        int handle;
    };
    // The points are chosen so that handles do not overlap in the corner view. Those with negative
    // coordinates check that the far side of a ring and the negative half of the X arrow can be
    // picked too. The squares are hit at their middle, 20 of 40, and the last point lies about 180
    // pixels out, past everything.
    const Case cases[] = {
        {ScreenOf(vec3(50, 0, 0)), Gizmo::HandleMoveX},
        {ScreenOf(vec3(-50, 0, 0)), Gizmo::HandleMoveX},
        {ScreenOf(vec3(0, 50, 0)), Gizmo::HandleMoveY},
        {ScreenOf(vec3(0, 0, 60)), Gizmo::HandleMoveZ},
        {ScreenOf(vec3(a, a, 0)), Gizmo::HandleRotateZ},
        {ScreenOf(vec3(0, -a, -a)), Gizmo::HandleRotateX},
        {ScreenOf(vec3(-a, 0, -a)), Gizmo::HandleRotateY},
        {ScreenOf(vec3(20, 20, 0)), Gizmo::HandleMoveXY},
        {ScreenOf(vec3(0, 20, 20)), Gizmo::HandleMoveYZ},
        {ScreenOf(vec3(20, 0, 20)), Gizmo::HandleMoveXZ},
        {c + vec2(80.0f - 10.0f, 80.0f - 5.0f), Gizmo::HandleCrosshair},
        {c + vec2(150.0f, 100.0f), Gizmo::kNoPick},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(gizmo.PickHandle(&target, identity, cases[i].at), cases[i].handle) << "case " << i;
}

TEST_F(GizmoFixture, HandleSetsAndModesChooseWhatCanBePicked)
{
    LookFromCorner();
    target.gluable = true;
    // Captures by reference, so each call reflects the gizmo and target as they stand at that
    // moment. The set merges primitives that share a handle id.
    const auto names = [&] {
        std::set<int> out;
        for (const GizmoPrimitive& p : gizmo.BuildPrimitives(&target, identity))
            out.insert(p.name);
        return out;
    };
    const std::set<int> rings = {Gizmo::HandleRotateX, Gizmo::HandleRotateY, Gizmo::HandleRotateZ};
    const std::set<int> moves = {Gizmo::HandleMoveX,  Gizmo::HandleMoveY,  Gizmo::HandleMoveZ,
                                 Gizmo::HandleMoveXY, Gizmo::HandleMoveYZ, Gizmo::HandleMoveXZ};
    // Takes the first set by value, so the shared rings and moves sets stay unchanged.
    const auto with = [](std::set<int> a, const std::set<int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const std::set<int> icons = {Gizmo::HandleCrosshair, Gizmo::HandleGlue};
    gizmo.SetWorld();
    EXPECT_EQ(names(), with(with(rings, moves), icons));
    gizmo.SetHandleSet(Gizmo::HandleSetSelect);
    // The Select set drops the crosshair as well as the rings and arrows. Only the glue icon
    // stays, and only because the target can be glued.
    EXPECT_EQ(names(), std::set<int>{Gizmo::HandleGlue});
    gizmo.SetHandleSet(Gizmo::HandleSetRotate);
    EXPECT_EQ(names(), with(rings, icons));
    gizmo.SetHandleSet(Gizmo::HandleSetMove);
    EXPECT_EQ(names(), with(moves, icons));
    // The icons answer the pick before any handle.
    EXPECT_EQ(gizmo.PickHandle(&target, identity, c + vec2(80.0f + 15.0f, 80.0f - 5.0f)), Gizmo::HandleGlue);
    target.gluable = false;
    EXPECT_EQ(names(), with(moves, {Gizmo::HandleCrosshair}));
    // A glued target shows no crosshair.
    target.gluable = true;
    target.glued = true;
    EXPECT_EQ(names(), with(moves, {Gizmo::HandleGlue}));

    // The full set is restored first, so the empty result below comes from SetScale and not from a
    // narrowed handle set.
    gizmo.SetHandleSet(Gizmo::HandleSetAll);
    gizmo.SetScale();
    EXPECT_TRUE(gizmo.BuildPrimitives(&target, identity).empty());

    gizmo.SetMode(Gizmo::ModeFold);
    const std::vector<GizmoPrimitive> fold = gizmo.BuildPrimitives(&target, identity);
    // A loop over an empty list would pass without checking anything, so the fold layout must
    // first prove that it draws something.
    ASSERT_FALSE(fold.empty());
    for (const GizmoPrimitive& p : fold)
        EXPECT_TRUE(p.name == Gizmo::HandleMoveX || p.name == Gizmo::HandleMoveY) << p.name;

    // Hidden, or without a camera: nothing.
    gizmo.SetWorld();
    gizmo.SetVisible(false);
    EXPECT_TRUE(gizmo.BuildPrimitives(&target, identity).empty());
    // Visibility comes back before the camera is removed, so each of the two causes is tested
    // alone.
    gizmo.SetVisible(true);
    gizmo.SetCamera(nullptr);
    EXPECT_TRUE(gizmo.BuildPrimitives(&target, identity).empty());
}

TEST_F(GizmoFixture, PickFollowsTheConstantPixelSizeAndTheTargetPosition)
{
    LookFromCorner();
    gizmo.SetWorld();
    Library::GetInstance()->SetGizmoScale(2.0f);
    // At scale 2 the arm is 160, so a point 140 out is still on the arrow. At scale 0.5 it is 40:
    // 60 misses and 30 hits.
    EXPECT_EQ(gizmo.PickHandle(&target, identity, ScreenOf(vec3(0, 140, 0))), Gizmo::HandleMoveY);
    Library::GetInstance()->SetGizmoScale(0.5f);
    EXPECT_EQ(gizmo.PickHandle(&target, identity, ScreenOf(vec3(0, 60, 0))), Gizmo::kNoPick);
    EXPECT_EQ(gizmo.PickHandle(&target, identity, ScreenOf(vec3(0, 30, 0))), Gizmo::HandleMoveY);
    // The scale is shared through the Library singleton. The picks below need the arm of 80 again,
    // and so do later tests that use fixed pixel offsets.
    Library::GetInstance()->SetGizmoScale(1.0f);
    // The gizmo sits where the target matrix's translation projects.
    const mat4 moved = Mat4Translation(vec3(300.0f, 0.0f, 0.0f));
    // The pixel offset between the moved target's projection and the viewport centre. Adding it to
    // a layout point gives that point on the moved gizmo, whose size on screen does not change.
    const vec2 shift = camera.ProjectToViewport(vec3(300.0f, 0.0f, 0.0f)) - c;
    EXPECT_EQ(gizmo.PickHandle(&target, moved, ScreenOf(vec3(0, 50, 0)) + shift), Gizmo::HandleMoveY);
    EXPECT_EQ(gizmo.PickHandle(&target, moved, ScreenOf(vec3(0, 50, 0))), Gizmo::kNoPick);
}

TEST_F(GizmoFixture, ZipperSliderStubsPickAsSlideAfterSetHandle)
{
    LookFromCorner();
    gizmo.SetMode(Gizmo::ModeTrimZipperSlider);
    // The pick reports the plain X arrow id. It becomes a slide only when SetHandle stores it, so
    // code that uses the pick result directly sees HandleMoveX.
    const int stub = gizmo.PickHandle(&target, identity, ScreenOf(vec3(50, 0, 0)));
    EXPECT_EQ(stub, Gizmo::HandleMoveX);
    gizmo.SetHandle(&target, stub, 0, 0);
    EXPECT_EQ(gizmo.GetHandle(), Gizmo::HandleSlide);
    // The rings keep their ids.
    const float a = 80.0f * 0.7071f;
    const int ring = gizmo.PickHandle(&target, identity, ScreenOf(vec3(-a, -a, 0)));
    EXPECT_EQ(ring, Gizmo::HandleRotateZ);
    gizmo.SetHandle(&target, ring, 0, 0);
    EXPECT_EQ(gizmo.GetHandle(), Gizmo::HandleRotateZ);
}

TEST_F(GizmoFixture, RingAndSquareLayoutShowsOnlyWhenTheTargetYAxisFacesTheViewer)
{
    gizmo.SetMode(Gizmo::ModeRingAndSquare);
    // Y axis towards the camera (+Z): drawn.
    mat4 facing = Mat4Identity();
    facing[4] = 0.0f;
    facing[6] = 1.0f;
    facing[8] = 0.0f;
    facing[9] = -1.0f;
    EXPECT_FALSE(gizmo.BuildPrimitives(&target, facing).empty());
    EXPECT_EQ(gizmo.PickHandle(&target, facing, c + vec2(80.0f * 0.7071f, 80.0f * 0.7071f)), Gizmo::HandleRotateY);
    mat4 away = facing;
    // Only the signs of elements 6 and 9 differ from the facing matrix. This turns the target's Y
    // axis away from the viewer, and the point that hit the Y ring before now hits nothing.
    away[6] = -1.0f;
    away[9] = 1.0f;
    EXPECT_TRUE(gizmo.PickHandle(&target, away, c + vec2(80.0f * 0.7071f, 80.0f * 0.7071f)) == Gizmo::kNoPick);
}

TEST_F(GizmoFixture, ScaleLayoutPicksAxesAndCentreAndHidesDuringTheDrag)
{
    LookFromCorner();
    gizmo.SetMode(Gizmo::ModeScaleWorld);
    // The X axis is probed at its full arm length of 80, where the ring of the move layout would
    // have its edge. The other two are probed at 60, part of the way out.
    EXPECT_EQ(gizmo.PickHandle(&target, identity, ScreenOf(vec3(80, 0, 0))), Gizmo::HandleScaleX);
    EXPECT_EQ(gizmo.PickHandle(&target, identity, ScreenOf(vec3(0, 60, 0))), Gizmo::HandleScaleY);
    EXPECT_EQ(gizmo.PickHandle(&target, identity, ScreenOf(vec3(0, 0, 60))), Gizmo::HandleScaleZ);
    EXPECT_EQ(gizmo.PickHandle(&target, identity, c), Gizmo::HandleScaleUniform);
    gizmo.SetScaleDragging(true);
    // The same point picked HandleScaleX just before, so the miss is due to the drag flag alone.
    EXPECT_EQ(gizmo.PickHandle(&target, identity, ScreenOf(vec3(80, 0, 0))), Gizmo::kNoPick);
}
