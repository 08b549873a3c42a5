// The gizmo's drags: how a press chooses the handle and how each mouse step
// becomes a move, a rotation or a scale factor for the edited objects.
#include <algorithm>
#include <cmath>

#include <QDebug>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Gizmo";
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;
// Radians of ring rotation per pixel of the Screen layout's X and Y rings
// and of the free rotation.
constexpr float kRadiansPerPixel = 0.007f;
// Screen resolution assumed when the camera knows none.
constexpr float kFallbackDpi = 96.0f;

vec3 UnitAxis(int index)
{
    return vec3(index == 0 ? 1.0f : 0.0f, index == 1 ? 1.0f : 0.0f, index == 2 ? 1.0f : 0.0f);
}

// 0, 1, 2 for the axis scale handles, 3 (uniform) for the others.
int ScaleAxisIndex(int handle)
{
    if (handle >= Gizmo::HandleScaleX && handle <= Gizmo::HandleScaleZ)
        return handle - Gizmo::HandleScaleX;
    return 3;
}

std::vector<TrimObject*> SelectedTrims()
{
    std::vector<TrimObject*> out;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return out;
    for (TrimObject* trim : editor->GetKindItems<TrimObject>())
        if (trim != nullptr && trim->IsSelected())
            out.push_back(trim);
    return out;
}

} // namespace

// The sign runs against the right-hand rule: turning from p to q counterclockwise about axis gives
// a negative angle. With p on X, q on Y and axis Z the cross product is +Z, so the result is -π/2.
// Callers pass the newer direction first, which makes a counterclockwise step positive.
float Gizmo::SignedAngle(const vec3& p, const vec3& q, const vec3& axis)
{
    const vec3 a = Vec3Normalized(p);
    const vec3 b = Vec3Normalized(q);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float phi = std::acos(std::clamp(Vec3Dot(a, b), -1.0f, 1.0f));
    return Vec3Dot(Vec3Cross(a, b), axis) >= 0.0f ? -phi : phi;
}

// Brings an angle into the range from 0 up to, but not including, 2π. trunc keeps the sign, so
// -π/2 passes the first line unchanged and then becomes 3π/2. SnapAngle needs this range, as its
// targets start at 0°.
float Gizmo::WrapAngle(float angle)
{
    float r = angle - kTwoPi * std::trunc(angle / kTwoPi);
    if (r < 0.0f)
        r += kTwoPi;
    // Rounding can land a tiny negative value exactly on 2π.
    return r >= kTwoPi ? 0.0f : r;
}

vec3 Gizmo::UnprojectWindow(const vec2& window) const
{
    if (camera == nullptr)
        return vec3(0.0f, 0.0f, 0.0f);
    return camera->UnprojectOrtho(camera->WindowToNormalized(camera->FlipWindowY(window)));
}

vec3 Gizmo::MouseRayDirection(const vec2& window) const
{
    if (camera == nullptr)
        return vec3(1.0f, 0.0f, 0.0f);
    return Vec3Normalized(UnprojectWindow(window) - camera->GetPosition());
}

bool Gizmo::ShiftHeld() const
{
    // An exact comparison: Shift together with any other bit in the low 32 does not count, so
    // Rotate does not snap then.
    return static_cast<uint32_t>(Library::GetInstance()->GetHeldKeyBits()) == kShiftModifier;
}

// A pattern or a pin is edited alone even when others are selected. For other kinds the target
// fills the list itself. A null target gives an empty list, so nothing is edited.
std::vector<Element*> Gizmo::EditTargets(Element* target)
{
    std::vector<Element*> out;
    if (target == nullptr)
        return out;
    if (dynamic_cast<Pattern*>(target) != nullptr || dynamic_cast<Pin*>(target) != nullptr) {
        out.push_back(target);
        return out;
    }
    target->CollectSelectedSiblings(out);
    return out;
}

void Gizmo::SetHandle(Element* target, int handleId, float x, float y)
{
    handle = handleId;
    // In this mode whatever is neither a ring nor the Z move becomes HandleSlide. This has to come
    // before the ring test below, which must see the final handle.
    if (mode == ModeTrimZipperSlider && !(handle >= HandleRotateX && handle <= HandleRotateZ))
        handle = handle == HandleMoveZ ? HandleMoveZ : HandleSlide;
    // Only the rings have an axis; the free rotation has none to be
    // edge-on to.
    const bool ring = handle >= HandleRotateX && handle <= HandleRotateZ;
    if (IsSelected() && (mode == ModeWorld || mode == ModeLocal) && ring && camera != nullptr) {
        const vec3 point = camera->UnprojectOrtho(camera->WindowToNormalized(vec2(x, y)));
        const vec3 d = Vec3Normalized(point - camera->GetPosition());
        // 0.05 is the sine of about 2.9°: the mouse ray lies so close to the ring's plane that
        // intersecting the two would turn tiny mouse moves into huge jumps. RingAngleStep reads
        // the flag and measures along the view plane instead.
        edgeOn = std::fabs(Vec3Dot(HandleAxis(target), d)) < 0.05f;
    }
}

vec3 Gizmo::HandleAxis(Element* target) const
{
    if (handle < HandleRotateX || handle > HandleRotateZ) {
        kqAssert(false, kSource, 1603);
        return vec3(0.0f, 0.0f, 0.0f);
    }
    const vec3 axis = UnitAxis(handle - HandleRotateX);
    if (mode == ModeScreen && camera != nullptr)
        return Vec3Normalized(camera->ViewToWorldDirection(axis));
    if (mode == ModeLocal && target != nullptr)
        return Vec3Normalized(target->TransformDirection(axis));
    return axis;
}

// Sets the angles that a drag counts from, so it belongs before the first Rotate. World rings get
// an absolute start angle; in the other modes counting begins at 0, which makes snapping relative
// to the press.
void Gizmo::BeginRingRotation(const vec2& pressPoint, const vec3& centre)
{
    rawAngle = 0.0f;
    appliedAngle = 0.0f;
    angleDifference = 0.0f;
    if (mode != ModeWorld || camera == nullptr || handle < HandleRotateX || handle > HandleRotateZ)
        return;
    const int index = handle - HandleRotateX;
    const vec3 n = UnitAxis(index);
    // The zero direction is the next axis in the cycle: Y for the X ring, Z for the Y ring and X
    // for the Z ring. It lies in the ring's plane.
    const vec3 r = UnitAxis((index + 1) % 3);
    const vec3 d = MouseRayDirection(pressPoint);
    const float nd = Vec3Dot(n, d);
    if (std::fabs(nd) < 1e-5f)
        return;
    const vec3 eye = camera->GetPosition();
    vec3 hit = eye + d * (Vec3Dot(n, centre - eye) / nd);
    vec3 c = centre;
    // Both points into the ring's plane through the origin.
    (&hit.x)[index] = 0.0f;
    (&c.x)[index] = 0.0f;
    // With the hit passed first, angles counterclockwise from r are positive. The value can be as
    // low as -π here; Rotate wraps it with the first step.
    rawAngle = appliedAngle = SignedAngle(hit - c, r, n);
}

float Gizmo::RingAngleStep(const vec2& cur, const vec2& prev, const vec3& centre, const vec3& axis)
{
    if (camera == nullptr)
        return 0.0f;
    if (mode == ModeScreen) {
        if (handle == HandleRotateX)
            return kRadiansPerPixel * (cur.y - prev.y);
        if (handle == HandleRotateY)
            return kRadiansPerPixel * (cur.x - prev.x);
        // For the remaining ring the step is the angle between the two cursor directions seen from
        // the projected centre, positive when counterclockwise after the y flip.
        const vec2 c = camera->ProjectToViewport(centre);
        vec2 a = camera->FlipWindowY(prev) - c;
        vec2 b = camera->FlipWindowY(cur) - c;
        Vec2Normalize(a);
        Vec2Normalize(b);
        const float step = std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0f, 1.0f));
        return a.x * b.y - a.y * b.x < 0.0f ? -step : step;
    }
    const vec3& n = axis;
    if (edgeOn) {
        const vec3 v = camera->GetViewDirection();
        // t is the ring's axis flattened into the view plane. Taking the part along t out of the
        // mouse travel leaves the part along the ring's visible line, and its length in world
        // units is used directly as the angle.
        const vec3 t = Vec3Normalized(n - v * Vec3Dot(n, v));
        const vec3 delta = UnprojectWindow(cur) - UnprojectWindow(prev);
        const vec3 along = delta - t * Vec3Dot(delta, t);
        const float step = Vec3Length(along);
        return Vec3Dot(Vec3Cross(along, t), v) > 0.0f ? -step : step;
    }
    const vec3 eye = camera->GetPosition();
    const vec3 d1 = MouseRayDirection(prev);
    const vec3 d2 = MouseRayDirection(cur);
    const float n1 = Vec3Dot(n, d1);
    const float n2 = Vec3Dot(n, d2);
    if (std::fabs(n1) < 1e-5f || std::fabs(n2) < 1e-5f)
        return 0.0f;
    // s is the distance from the eye to the ring's plane along n, so s / n1 is how far the ray
    // travels to meet it. Both hits are then measured from the centre, which is the pivot.
    const float s = Vec3Dot(n, centre - eye);
    const vec3 h1 = d1 * (s / n1) + eye - centre;
    const vec3 h2 = d2 * (s / n2) + eye - centre;
    return SignedAngle(h2, h1, n);
}

// Returns the turn from appliedAngle to where the object should stand, not the mouse's own step.
// With raw 47° and applied 40° the 45° window matches and 5° is returned. At raw 52° no window
// matches, and 7° is returned to catch up with the mouse. rawAngle must already include the
// current step.
float Gizmo::SnapAngle(float step)
{
    const float a = rawAngle * kRadiansToDegrees;
    float snapped = rawAngle;
    // Nine targets, because raw angles above 355° belong to 360° rather than 0°. Each window
    // leaves out its lower end and includes its upper one: 50° snaps to 45°, 40° does not.
    for (int k = 0; k <= 8; ++k) {
        const float target = 45.0f * static_cast<float>(k);
        if (a > target - 5.0f && a <= target + 5.0f) {
            snapped = target / kRadiansToDegrees;
            break;
        }
    }
    const float returned = snapped - appliedAngle;
    appliedAngle = WrapAngle(appliedAngle + returned);
    angleDifference = WrapAngle(returned + angleDifference - step);
    return returned;
}

vec3 Gizmo::RotationAxis(Element* target, int index) const
{
    const vec3 axis = UnitAxis(index);
    if (mode == ModeScreen && camera != nullptr)
        return Vec3Normalized(camera->ViewToWorldDirection(axis));
    if (target != nullptr && (mode == ModeLocal || mode == ModeTrimZipperSlider || mode == ModeTrim))
        return target->TransformDirection(axis);
    return axis;
}

float Gizmo::FreeRotationAngle(float pixels)
{
    return kRadiansPerPixel * pixels;
}

void Gizmo::Rotate(Element* target, const vec2& cur, const vec2& prev, const vec3& centre, bool flag)
{
    if (target == nullptr)
        return;
    // Taken before the loops, because turning the target can change its own axes, and the elements
    // after it would then turn about different ones.
    const vec3 axes[3] = {RotationAxis(target, 0), RotationAxis(target, 1), RotationAxis(target, 2)};
    const std::vector<Element*> targets = EditTargets(target);
    if (handle == HandleRotateFree) {
        for (Element* element : targets) {
            // Rotations do not commute: swapping the horizontal turn and the vertical one below
            // would change the resulting pose.
            element->Rotate(axes[1], kRadiansPerPixel * (cur.x - prev.x), centre, flag);
            element->Rotate(axes[0], kRadiansPerPixel * (cur.y - prev.y), centre, flag);
        }
        return;
    }
    if (handle < HandleRotateX || handle > HandleRotateZ)
        return;
    // One step for the whole selection, so that every target turns by the
    // same angle and the snap is reached once.
    const vec3& axis = axes[handle - HandleRotateX];
    float step = RingAngleStep(cur, prev, centre, axis);
    rawAngle = WrapAngle(rawAngle + step);
    // SnapAngle updates appliedAngle itself. Without Shift the plain step is applied, and an
    // offset left by an earlier snap remains.
    if (ShiftHeld())
        step = SnapAngle(step);
    else
        appliedAngle = WrapAngle(appliedAngle + step);
    for (Element* element : targets)
        element->Rotate(axis, step, centre, flag);
}

// For each mouse ray this finds the point on the line through centre along u that lies closest to
// the ray, and returns the difference of the two. Where on the handle the press landed therefore
// does not matter. A ray parallel to u has no single closest point, so the step is zero.
vec3 Gizmo::AxisStep(const vec2& cur, const vec2& prev, const vec3& centre, const vec3& u) const
{
    const vec3 zero(0.0f, 0.0f, 0.0f);
    if (camera == nullptr)
        return zero;
    const vec3 d1 = MouseRayDirection(cur);
    const vec3 d2 = MouseRayDirection(prev);
    if (std::fabs(std::fabs(Vec3Dot(u, d1)) - 1.0f) < 1e-5f || std::fabs(std::fabs(Vec3Dot(u, d2)) - 1.0f) < 1e-5f)
        return zero;
    const auto along = [&](const vec3& start, const vec3& d) {
        const vec3 ud = Vec3Cross(u, d);
        const float len2 = Vec3Dot(ud, ud);
        if (len2 < 1e-12f)
            return 0.0f;
        return Vec3Dot(Vec3Cross(start - centre, d), ud) / len2;
    };
    const float s1 = along(UnprojectWindow(cur), d1);
    const float s2 = along(UnprojectWindow(prev), d2);
    return u * (s1 - s2);
}

vec3 Gizmo::PlaneStep(const vec2& cur, const vec2& prev, const vec3& centre, const vec3& u) const
{
    const vec3 zero(0.0f, 0.0f, 0.0f);
    if (camera == nullptr)
        return zero;
    const vec3 d1 = MouseRayDirection(cur);
    const vec3 d2 = MouseRayDirection(prev);
    const float n1 = Vec3Dot(u, d1);
    const float n2 = Vec3Dot(u, d2);
    if (std::fabs(n1) < 1e-5f || std::fabs(n2) < 1e-5f)
        return zero;
    // Both rays are followed to the plane through centre with normal u. The eye position would be
    // added to both hits and cancels in the difference.
    const float k = Vec3Dot(u, centre - camera->GetPosition());
    return d1 * (k / n1) - d2 * (k / n2);
}

// centre moves along with the objects, so the next step measures its axis, plane and depth at the
// new place. With no target the cloth controller's whole selection is moved, and an empty
// selection ends the call.
void Gizmo::Move(Element* target, const vec2& cur, const vec2& prev, vec3& centre, bool flag)
{
    // The zipper slider's stubs, rings and scale handles move nothing here.
    if (camera == nullptr || !IsMoveHandle())
        return;
    Element* controller = Library::GetInstance()->GetClothController();
    if (target == nullptr) {
        std::vector<Element*> selected;
        if (controller != nullptr)
            controller->CollectSelected(selected);
        if (selected.empty())
            return;
    }
    const bool orthoWidth = camera->GetProjectionMode() == Camera::OrthographicWidth;
    vec2 delta;
    if (orthoWidth) {
        const float dpi = camera->GetScreenDpi() > 0.0f ? camera->GetScreenDpi() : kFallbackDpi;
        // Converts pixels to millimetres: at 96 dpi, 96 pixels give 25.4.
        delta = vec2(cur.x - prev.x, -(cur.y - prev.y)) * (25.4f / dpi);
    } else {
        const float w = static_cast<float>(std::max(1, camera->GetViewportWidth()));
        const float h = static_cast<float>(std::max(1, camera->GetViewportHeight()));
        // Here the step is in normalised units, where the viewport spans 2: 400 pixels on a width
        // of 800 give 1.0.
        delta = vec2((cur.x - prev.x) * 2.0f / w, -(cur.y - prev.y) * 2.0f / h);
    }

    vec3 t(0.0f, 0.0f, 0.0f);
    if (orthoWidth) {
        // The view's plane holds X and Y only; the other handles move
        // nothing in this projection.
        if (handle == HandleMoveX)
            t = vec3(delta.x, 0.0f, 0.0f);
        else if (handle == HandleMoveY)
            t = vec3(0.0f, delta.y, 0.0f);
        else if (handle == HandleMoveXY)
            t = vec3(delta.x, delta.y, 0.0f);
        else
            return;
    } else if (mode == ModeScreen) {
        const float hw = camera->GetHalfWidth();
        const float hh = camera->GetHalfHeight();
        if (handle == HandleMoveX)
            t = camera->ViewToWorldDirection(vec3(delta.x * hw, 0.0f, 0.0f));
        else if (handle == HandleMoveY)
            t = camera->ViewToWorldDirection(vec3(0.0f, delta.y * hh, 0.0f));
        else if (handle == HandleMoveZ)
            t = camera->ViewToWorldDirection(vec3(0.0f, 0.0f, -delta.y * hh));
        else if (handle == HandleMoveXY)
            t = camera->ViewPlaneDeltaToWorld(delta);
        else
            return;
        const float nearPlane = camera->GetNear();
        // Scales the step from the near plane to the depth of centre, so the object keeps up with
        // the cursor. With near 0.1 and distance 5 the step grows 50 times.
        if (nearPlane > 0.0f)
            t = t * (camera->DistanceTo(centre) / nearPlane);
    } else {
        // For a single-axis handle u is the direction of travel, for a plane handle the plane's
        // normal. That is why YZ shares X, and Z serves both HandleMoveZ and HandleMoveXY.
        vec3 u = UnitAxis(2);
        if (handle == HandleMoveX || handle == HandleMoveYZ)
            u = UnitAxis(0);
        else if (handle == HandleMoveY || handle == HandleMoveXZ)
            u = UnitAxis(1);
        if (target != nullptr && (mode == ModeLocal || mode == ModeTrimZipperSlider || mode == ModeTrim))
            u = Vec3Normalized(target->TransformDirection(u));
        t = handle <= HandleMoveZ ? AxisStep(cur, prev, centre, u) : PlaneStep(cur, prev, centre, u);
    }

    if (target != nullptr) {
        for (Element* element : EditTargets(target))
            element->Translate(t, flag);
    } else {
        // controller cannot be null here: without it the selection would have been empty and the
        // call would have ended above.
        controller->Translate(t, true);
    }
    centre = centre + t;
}

float Gizmo::ComputeScaleStep(const vec2& cur, const vec2& prev, const mat4& targetMatrix, const mat4& viewMatrix)
{
    float a = 0.0f;
    if (mode == ModeScaleLocal) {
        // The uniform handle uses the diagonal of the three axes. Its length is irrelevant, as the
        // screen direction is normalised before the mouse travel is projected on it.
        vec3 e(0.33f, 0.33f, 0.33f);
        if (handle >= HandleScaleX && handle <= HandleScaleZ)
            e = UnitAxis(handle - HandleScaleX);
        const vec3 w = Mat4TransformVector(Mat4Multiply(viewMatrix, targetMatrix), e);
        vec2 u(w.x, w.y);
        Vec2Normalize(u);
        // Flipped y: the screen's up is positive.
        a = u.x * (cur.x - prev.x) + u.y * (prev.y - cur.y);
    } else {
        const mat4& m = viewMatrix;
        if (handle == HandleScaleX)
            a = m[0] >= 0.0f ? cur.x - prev.x : prev.x - cur.x;
        else if (handle == HandleScaleY)
            a = m[5] >= 0.0f ? prev.y - cur.y : cur.y - prev.y;
        else if (handle == HandleScaleZ)
            a = (m[0] >= 0.0f && m[10] >= 0.0f) ? cur.y - prev.y : prev.y - cur.y;
        else if (m[0] >= 0.0f && m[5] >= 0.0f && m[10] >= 0.0f)
            a = (cur.x - prev.x) + (prev.y - cur.y);
        else
            a = (prev.x - cur.x) + (prev.y - cur.y);
    }
    // The two branches are reciprocal: a of 100 gives 2 and a of -100 gives 0.5, so dragging back
    // in one equal step undoes the scale. The factor stays above zero however far the mouse goes.
    stepScale = a >= 0.0f ? 1.0f + a / 100.0f : 1.0f - a / (a - 100.0f);
    return stepScale;
}

void Gizmo::ApplyScale(Element* target, const vec2& cur, const vec2& prev, const vec3& centre)
{
    if (camera == nullptr || !IsScaleHandle())
        return;
    const mat4 targetMatrix = target != nullptr ? target->GetMatrix() : Mat4Identity();
    const mat4& view = camera->GetViewMatrix();
    const float factor = ComputeScaleStep(cur, prev, targetMatrix, view);
    const int axisIndex = ScaleAxisIndex(handle);
    const std::vector<TrimObject*> trims = SelectedTrims();
    if (!trims.empty()) {
        for (TrimObject* trim : trims) {
            trim->SetScale(centre, factor, true, axisIndex);
            // The scale is read back from the trim, and that value enters accumulatedScale. A zero
            // is kept out because the product could never leave 0 again.
            const float applied = trim->GetScale();
            kqAssert(applied != 0.0f, kSource, 1943);
            if (applied != 0.0f)
                accumulatedScale *= applied;
        }
        return;
    }
    if (target == nullptr)
        return;
    // The inverse leads from view directions back to the target's own. Linear parts are used so
    // that no translation enters the frame.
    const mat4 frame = Mat4LinearPart(Mat4Inverse(Mat4Multiply(Mat4LinearPart(view), Mat4RotationPart(targetMatrix))));
    target->Scale(factor, frame, axisIndex);
}

void Gizmo::RevertTrimScale(const vec3& centre, int axisIndex)
{
    if (accumulatedScale == 0.0f)
        return;
    for (TrimObject* trim : SelectedTrims())
        trim->SetScale(centre, 1.0f / accumulatedScale, true, axisIndex);
}

void Gizmo::UpdateRubberBand(Element* target, const vec2& cursor, const vec3& centre)
{
    if (camera == nullptr)
        return;
    const vec2 c = camera->ProjectToViewport(centre);
    rubberBand = camera->FlipWindowY(cursor) - c;
    if (handle < HandleScaleX || handle > HandleScaleZ)
        return;
    const vec3 axis = UnitAxis(handle - HandleScaleX);
    vec2 u;
    if (mode == ModeScaleWorld) {
        u = camera->ProjectToViewport(centre + axis) - c;
    } else {
        const mat4 targetMatrix = target != nullptr ? target->GetMatrix() : Mat4Identity();
        const vec3 w = Mat4TransformVector(Mat4Multiply(camera->GetViewMatrix(), targetMatrix), axis);
        u = vec2(w.x, w.y);
    }
    Vec2Normalize(u);
    // Keeps just the part of the band along the axis: with u (1, 0) a band of (30, 40) becomes
    // (30, 0). The uniform handle returned earlier with the full vector.
    rubberBand = u * (u.x * rubberBand.x + u.y * rubberBand.y);
}

} // namespace Quilvane
