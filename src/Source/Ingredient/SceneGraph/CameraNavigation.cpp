// Moving a camera through the world: pose setters, framing, named views,
// property-page angles and distances, interactive pan, dolly and zoom, and
// the animated view transitions.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

namespace Quilvane {

namespace {

constexpr float kDegreesToRadians = kPi / 180.0f;
constexpr float kOrthoHalfWidthMin = 10.0f;
constexpr float kOrthoHalfWidthMax = 10000.0f;

void SetTranslation(mat4& m, const vec3& t)
{
    // Elements 12 to 14 hold the translation of the column-major matrix; the rotation part stays
    // as it was.
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
}

vec3 SceneCenter()
{
    return Library::GetInstance()->GetSceneCenter();
}

} // namespace

// --- setting the pose ---

void Camera::SetPosition(const vec3& p)
{
    mat4 pose = GetPose();
    SetTranslation(pose, p);
    SetPose(pose);
}

void Camera::SetOrientation(const vec3& axis, float angle)
{
    mat4 pose = GetPose();
    // FrameFrontOf sets the position first and the orientation second, so it relies on this call
    // leaving the translation in place.
    Mat4SetRotationAxisAngle(pose, angle, Vec3Normalized(axis));
    SetPose(pose);
}

void Camera::LookAt(const vec3& eye, const vec3& centre, const vec3& up)
{
    SetPose(Mat4CameraFrame(eye, centre, up));
}

void Camera::Translate(const vec3& offset)
{
    mat4 pose = GetPose();
    SetTranslation(pose, Mat4GetTranslation(pose) + offset);
    SetPose(pose);
}

void Camera::RotateAroundPivot(float angle, const vec3& center, const vec3& axis)
{
    mat4 rotation = Mat4Identity();
    Mat4SetRotationAxisAngle(rotation, angle, Vec3Normalized(axis));
    // Read from right to left: move the centre to the origin, rotate, move back. Multiplying in
    // front of the pose turns position and orientation together about a world axis; with centre 0,
    // a quarter turn about Y takes a camera from (0, 0, 3000) to (3000, 0, 0). The pivot member is
    // not changed here.
    const mat4 about = Mat4Multiply(Mat4Translation(center), Mat4Multiply(rotation, Mat4Translation(-center)));
    SetPose(Mat4Multiply(about, GetPose()));
}

// --- framing ---

void Camera::FrameTarget(float distance, const Transformer3D* object)
{
    FrameFrontOf(object != nullptr ? object->GetCenter() : SceneCenter(), distance);
}

void Camera::FrameFrontOf(const vec3& target, float distance)
{
    // The pivot stays on the target itself, while the camera is raised by positionOffset.y.
    pivot = target;
    SetPosition(vec3(target.x, target.y + positionOffset.y, target.z + distance));
    // A zero angle clears any earlier turn, so the camera looks along -Z before the tilt is
    // applied.
    SetOrientation(vec3(0.0f, 1.0f, 0.0f), 0.0f);
    // Tilting about the point at the camera's own height keeps the distance to that point. With
    // distance 3000 and a tilt of 30 degrees the camera drops by 1500 and ends about 2598 in
    // front.
    RotateAroundPivot(axisAngles.x * kDegreesToRadians, vec3(target.x, target.y + positionOffset.y, target.z),
                      vec3(1.0f, 0.0f, 0.0f));
}

void Camera::FrameAvatarFromBottom(float height, float yawDegrees, float distance)
{
    // Without avatars or a bounding box the scene centre remains the target and height has no
    // effect.
    vec3 target = SceneCenter();
    vec3 boxCenter = target;
    vec3 minimum;
    vec3 maximum;
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    if (avatars != nullptr && avatars->GetBoundingBox(minimum, maximum)) {
        boxCenter = (minimum + maximum) * 0.5f;
        target = vec3(boxCenter.x, minimum.y + height, boxCenter.z);
    }
    FrameFrontOf(target, distance);
    RotateAroundPivot(yawDegrees * 0.017453292f, vec3(target.x, 0.0f, target.z), vec3(0.0f, 1.0f, 0.0f));
    // Has to come last: FrameFrontOf has just put the pivot at the requested height, and later
    // orbiting should circle the middle of the box instead.
    pivot = boxCenter;
}

void Camera::FrameBox(const vec3& minimum, const vec3& maximum)
{
    const vec3 center = (minimum + maximum) * 0.5f;
    // Backing off by the full diagonal along the current view direction keeps the orientation; a
    // box of 300 by 400 by 0 is viewed from 500 away.
    const float diagonal = Vec3Length(maximum - minimum);
    pivot = center;
    SetPosition(center - GetViewDirection() * diagonal);
}

void Camera::FrameTurned(float distance, float angle)
{
    // Starts from the front view each time, so repeated calls do not add up, and it sets the pivot
    // that the next line reads.
    FrameTarget(distance);
    const vec3 target = pivot;
    RotateAroundPivot(angle, vec3(target.x, 0.0f, target.z), vec3(0.0f, 1.0f, 0.0f));
}

void Camera::FrameBack(float distance)
{
    FrameTurned(distance, kPi);
}

void Camera::FrameLeft(float distance)
{
    // A quarter turn about Y, from the +Z side to the +X side.
    FrameTurned(distance, 1.5707964f);
}

void Camera::FrameRight(float distance)
{
    FrameTurned(distance, 4.712389f);
}

void Camera::FrameFrontLeft(float distance)
{
    // -315 degrees equals +45, between the +Z and +X sides; FrameFrontRight's +315 equals -45, on
    // the -X side.
    FrameTurned(distance, -5.4977875f);
}

void Camera::FrameFrontRight(float distance)
{
    FrameTurned(distance, 5.4977875f);
}

void Camera::FrameTop()
{
    const vec3 target = SceneCenter();
    pivot = target;
    // The height is an absolute world coordinate; only x and z follow the scene centre.
    SetPosition(vec3(target.x, 3500.0f, target.z));
    SetOrientation(vec3(1.0f, 0.0f, 0.0f), -kPi / 2.0f);
}

void Camera::FrameBottom()
{
    const vec3 target = SceneCenter();
    pivot = target;
    SetPosition(vec3(target.x, -1500.0f, target.z));
    SetOrientation(vec3(1.0f, 0.0f, 0.0f), kPi / 2.0f);
}

void Camera::FocusOn(const vec3& point, const vec3& direction, float size, bool animate)
{
    // The distance at which size fills the narrower side of the view; a
    // camera without extents yet (or a point too close) stays just beyond
    // the near plane.
    const float narrower = std::min(halfWidth, halfHeight);
    // An extent grows in proportion to distance from the near plane on: with nearPlane 10, a
    // narrower half of 5 and size 100, d is 200.
    float d = nearPlane * size / narrower;
    if (!(narrower > 0.0f) || !std::isfinite(d) || nearPlane + size > d)
        d = nearPlane + size + 10.0f;
    if (animate) {
        transitionDuration = 1;
        transitionStarting = true;
        transitionFrom = GetPose();
        // Only the animated path uses direction; the immediate one below keeps the current
        // orientation and just moves the camera.
        transitionTo = Mat4CameraFrame(point + direction * d, point, vec3(0.0f, 1.0f, 0.0f));
        return;
    }
    Translate(point - GetViewDirection() * d - GetPosition());
}

// --- property-page and preference operations ---

float Camera::GetHorizontalAngle() const
{
    return GetOrientationAngles().y;
}

void Camera::SetHorizontalAngle(float degrees)
{
    pivot = SceneCenter();
    // Turns by the difference only, so going from 30 to 90 degrees rotates by 60.
    RotateAroundPivot((degrees - GetHorizontalAngle()) * kDegreesToRadians, pivot, vec3(0.0f, 1.0f, 0.0f));
}

float Camera::GetVerticalAngle() const
{
    return -GetOrientationAngles().x;
}

void Camera::SetVerticalAngle(float degrees)
{
    pivot = SceneCenter();
    const mat4 pose = GetPose();
    // The first column of the pose is the camera's own right axis, so the pitch changes without
    // adding roll.
    const vec3 axis = Vec3Normalized(vec3(pose[0], pose[1], pose[2]));
    const float pitch = GetOrientationAngles().x;
    // The vertical angle is the negated pitch. Going from 20 to 50 degrees, pitch is -20, the turn
    // is -30 and the new pitch is -50.
    RotateAroundPivot(-(pitch + degrees) * kDegreesToRadians, pivot, axis);
}

float Camera::GetDistance() const
{
    // This is the world origin's z in camera space, which is negative while the origin lies ahead:
    // -3000 for a camera at z 3000 looking along -Z.
    return GetViewMatrix()[14];
}

void Camera::SetViewZ(float z)
{
    mat4 view = GetViewMatrix();
    // Changing only this element slides the camera along its viewing axis.
    view[14] = z;
    SetViewMatrix(view);
}

void Camera::SetDistance(float x)
{
    if (projectionMode == OrthographicWidth) {
        Dolly(x);
        return;
    }
    SetViewZ(x);
}

void Camera::Dolly(float distance)
{
    if (projectionMode == OrthographicWidth) {
        const float before = halfWidth;
        // A positive distance narrows the view, as it moves a perspective camera forward. The
        // height follows the clamped width to keep the aspect: 500 by 250 with distance 100
        // becomes 400 by 200.
        halfWidth = std::clamp(halfWidth - distance, kOrthoHalfWidthMin, kOrthoHalfWidthMax);
        if (before != 0.0f)
            halfHeight *= halfWidth / before;
        return;
    }
    SetViewZ(GetDistance() + distance);
}

void Camera::SetTilt(float degrees)
{
    // The stored tilt is read by FrameFrontOf, so later framings apply it too.
    axisAngles.x = degrees;
    FrameScene();
}

void Camera::SetHeightOffset(float y)
{
    positionOffset.y = y;
    FrameScene();
}

void Camera::SetDistanceToSceneCenter(float x)
{
    // The surplus over x is added to the negative view z: from 3000 away with x 1000, -3000
    // becomes -1000. The result is exactly x when the camera looks straight at the centre.
    const float d = Vec3Length(GetPosition() - SceneCenter()) - x;
    SetViewZ(GetDistance() + d);
}

// --- interactive navigation ---

float Camera::PivotDepth() const
{
    const mat4 pose = GetPose();
    // Signed depth along the view direction, negative when the pivot is behind the camera.
    return Vec3Dot(pivot - Mat4GetTranslation(pose), Forward(pose));
}

void Camera::PanByPixels(int width, int height, const vec2& delta)
{
    mat4 view = GetViewMatrix();
    if (projectionMode == OrthographicWidth) {
        view[12] += delta.x;
        view[13] -= delta.y;
        SetViewMatrix(view);
        return;
    }
    // A viewport without area gives no scale for the mouse move.
    if (width <= 0 || height <= 0)
        return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float c = PivotDepth();
    if (nearPlane <= c) {
        // The pivot's depth plane follows the mouse exactly.
        view[12] += delta.x / w * 2.0f * halfWidth * (c / nearPlane);
        view[13] -= delta.y / h * 2.0f * halfHeight * (c / nearPlane);
    } else {
        // With the pivot behind or nearer than the near plane there is no usable depth, so the
        // full viewport counts as 4000 units: 10 pixels of 1000 move 40.
        view[12] += delta.x * 4000.0f / w;
        view[13] -= delta.y * 4000.0f / h;
    }
    SetViewMatrix(view);
}

void Camera::DollyTowardsPivot(float delta)
{
    const float c = PivotDepth();
    float step = delta;
    if (nearPlane <= c) {
        // The step shrinks with the depth: a delta of 100 moves 200 at depth 3000 and 100 at 1500.
        step = c / 1500.0f * delta;
        // Never slower than 10 mm per step while the pivot lies ahead.
        if (std::fabs(step) < 10.0f)
            step = delta < 0.0f ? -10.0f : 10.0f;
    }
    SetViewZ(GetDistance() + step);
}

void Camera::ZoomOrthoByWheel(int16_t delta)
{
    const float before = halfWidth;
    // Out multiplies the half width by 1 + |delta|/500 and in divides by the
    // same factor, so that a notch in undoes a notch out.
    const float factor = 1.0f + static_cast<float>(std::abs(static_cast<int>(delta))) / 500.0f;
    // A delta of 120 gives the factor 1.24, so a half width of 500 grows to 620. At a limit the
    // width is cut off, and the height below is scaled by the change that really took place.
    if (delta >= 0) {
        halfWidth *= factor;
        if (halfWidth > kOrthoHalfWidthMax)
            halfWidth = kOrthoHalfWidthMax;
    } else {
        halfWidth /= factor;
        if (halfWidth < kOrthoHalfWidthMin)
            halfWidth = kOrthoHalfWidthMin;
    }
    if (before != 0.0f)
        halfHeight *= halfWidth / before;
}

void Camera::ZoomOrthoAtCursor(int16_t delta, const vec2& cursor)
{
    const vec2 n = WindowToNormalized(cursor);
    // The world point under the cursor is taken before and after the zoom, and the camera moves by
    // the difference so that the point stays put. If x reads 100 before and 124 after, the camera
    // moves by -24.
    const vec2 before = NormalizedToWorld2D(n);
    ZoomOrthoByWheel(delta);
    const vec2 after = NormalizedToWorld2D(n);
    const vec3 position = GetPosition();
    SetPosition(vec3(position.x + before.x - after.x, position.y + before.y - after.y, position.z));
}

// --- view transitions ---

void Camera::StartTransition(float duration, const vec3& eye, const vec3& centre, const vec3& up)
{
    transitionStarting = true;
    // Held as a whole number; if it comes out as 0, StepTransition does nothing.
    transitionDuration = SaturatingCast<uint32_t>(duration);
    transitionFrom = GetPose();
    transitionTo = Mat4CameraFrame(eye, centre, up);
}

double Camera::ReadClock() const
{
    return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

void Camera::StepTransition(double now)
{
    if (transitionDuration == 0)
        return;
    double elapsed = 0.0;
    if (transitionStarting) {
        // The clock starts at the first step rather than at the request, so the first pose shown
        // is transitionFrom.
        transitionStarting = false;
        transitionStart = now;
    } else {
        elapsed = std::max(0.0, now - transitionStart);
    }
    const double duration = static_cast<double>(transitionDuration);
    // Capped at the duration so that progress ends at exactly 1; two units long and one unit in
    // gives 0.5.
    const float progress = static_cast<float>(std::min(elapsed, duration) / duration);
    SetPose(Mat4Interpolate(transitionFrom, transitionTo, progress));
    // Cleared only after the final pose is set, so the camera reaches transitionTo before the
    // steps stop.
    if (elapsed >= duration)
        transitionDuration = 0;
}

} // namespace Quilvane
