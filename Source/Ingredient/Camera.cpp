/*
 * Computes a camera's placement and projection without touching OpenGL. The stored placement is
 * the view matrix; the moving methods take its rigid inverse, the pose, change that in world
 * coordinates and invert it back through SetPose. The projection setters choose a mode and fill
 * the half extents, SetViewportSize adapts these to the window's shape, and GetProjectionMatrix
 * builds the matrix from the mode, the extents and the viewport.
 */
#include "Source/Ingredient/Camera.h"

#include <cmath>

#include "Simulation/MatrixMath.h"
#include "Simulation/RotationMath.h"
#include "Simulation/VectorMath.h"
#include "Source/Ingredient/ColorAndStyle.h"
#include "Source/Ingredient/ElementType.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

constexpr float kDegreesToRadians = kPi / 180.0f;

// A viewport side used as a divisor: a collapsed window must not turn the
// extents into infinities.
float SafeSide(int side)
{
    return side > 0 ? static_cast<float>(side) : 1.0f;
}

void SetTranslation(mat4& m, const vec3& t)
{
    // Elements 12 to 14 are the translation column of the column-major matrix; the rotation stays
    // as it is.
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
}

} // namespace

Camera::Camera()
{
    InitDefaults(QStringLiteral("Default Camera"));
}

Camera::Camera(const vec3& offset, const vec3& angles, const QString& name, bool isActive, bool isImported)
{
    // Comes first because FrameScene below works from the existing view matrix, which this sets to
    // identity.
    InitDefaults(name);
    imported = isImported;
    // An imported camera keeps its own placement: no default-view offsets.
    positionOffset = imported ? vec3(0.0f, 0.0f, 0.0f) : offset;
    axisAngles = imported ? vec3(0.0f, 0.0f, 0.0f) : angles;
    // Reads positionOffset and axisAngles, so both must be set before this call.
    FrameScene();
    active = isActive;
}

Camera::~Camera() = default;

void Camera::InitDefaults(const QString& name)
{
    SetTypeAndName(ELEMENT_CAMERA, name);
    SetLocalMatrix(Mat4Identity());
    // The glyph of a new camera is hidden.
    SetVisible(false);
    // A new camera starts with the display settings' field of view; one that
    // gives no perspective (0 or below, 180 or above) is passed over.
    const float settingFov = ColorAndStyle::GetInstance()->FieldOfView;
    if (settingFov > 0.0f && settingFov < 180.0f)
        fov = settingFov;
    // Also fills the half extents: with 40 degrees, near 10 and the initial 100 by 100 viewport
    // both are about 3.64.
    SetPerspective(fov, nearPlane, farPlane);
}

mat4 Camera::GetPose() const
{
    // The short inverse holds for a rotation plus a translation; a view matrix with scale in it
    // would give a wrong pose.
    return Mat4InverseRigid(GetViewMatrix());
}

void Camera::SetPose(const mat4& pose)
{
    SetViewMatrix(Mat4InverseRigid(pose));
}

vec3 Camera::GetPosition() const
{
    return Mat4GetTranslation(GetPose());
}

vec3 Camera::GetViewDirection() const
{
    const mat4 pose = GetPose();
    // The eye looks down its own −Z, so the third column is negated; an identity pose gives (0, 0,
    // −1).
    vec3 forward(-pose[8], -pose[9], -pose[10]);
    if (Vec3Length(forward) < 1e-5f)
        return vec3(1.0f, 0.0f, 0.0f);
    Vec3Normalize(forward);
    return forward;
}

mat4 Camera::GetEyeViewMatrix(bool stereo, bool leftEye) const
{
    if (!stereo)
        return GetViewMatrix();
    mat4 pose = GetPose();
    vec3 xAxis(pose[0], pose[1], pose[2]);
    if (Vec3Length(xAxis) < 1e-5f)
        xAxis = vec3(1.0f, 0.0f, 0.0f);
    Vec3Normalize(xAxis);
    // Half the separation to each side: with 30 the left eye moves by −15 and the right by +15,
    // leaving the pose midway between them.
    const float shift = (leftEye ? -0.5f : 0.5f) * eyeSeparation;
    SetTranslation(pose, Mat4GetTranslation(pose) + xAxis * shift);
    return Mat4InverseRigid(pose);
}

void Camera::SetPosition(const vec3& p)
{
    mat4 pose = GetPose();
    SetTranslation(pose, p);
    SetPose(pose);
}

void Camera::SetOrientation(const vec3& axis, float angle)
{
    mat4 pose = GetPose();
    vec3 unitAxis = axis;
    // An axis too short to normalise is replaced by X, so the matrix gets no division by a
    // near-zero length.
    if (Vec3Length(unitAxis) < 1e-5f)
        unitAxis = vec3(1.0f, 0.0f, 0.0f);
    Vec3Normalize(unitAxis);
    Mat4SetRotationAxisAngle(pose, angle, unitAxis);
    SetPose(pose);
}

void Camera::Translate(const vec3& offset)
{
    mat4 pose = GetPose();
    // Added to the pose's translation, so the offset runs along the world axes, not the camera's
    // own.
    SetTranslation(pose, Mat4GetTranslation(pose) + offset);
    SetPose(pose);
}

void Camera::RotateAroundPivot(float angle, const vec3& center, const vec3& axis)
{
    vec3 unitAxis = axis;
    if (Vec3Length(unitAxis) < 1e-5f)
        unitAxis = vec3(1.0f, 0.0f, 0.0f);
    Vec3Normalize(unitAxis);
    mat4 rotation = Mat4Identity();
    Mat4SetRotationAxisAngle(rotation, angle, unitAxis);
    // The rightmost factor acts first: the centre moves to the origin, the rotation is applied,
    // and the centre moves back.
    const mat4 about = Mat4Multiply(Mat4Translation(center),
                                    Mat4Multiply(rotation, Mat4Translation(-center)));
    // Multiplying on the left turns the camera's position and orientation together, with centre
    // and axis taken in world coordinates.
    SetPose(Mat4Multiply(about, GetPose()));
}

void Camera::FrameTarget(float distance)
{
    const vec3 target = Library::GetInstance()->GetSceneCenter();
    pivot = target;
    // With the scene centre at the origin, a height offset of 100 and a distance of 3000, the eye
    // starts at (0, 100, 3000).
    SetPosition(vec3(target.x, target.y + positionOffset.y, target.z + distance));
    // A zero angle clears any earlier rotation, so the tilt below starts from a level view and
    // repeated framing does not add up.
    SetOrientation(vec3(0.0f, 1.0f, 0.0f), 0.0f);
    // The tilt centre is raised to the eye's height, so the eye stays at the given distance from
    // it. The stored pivot remains the unraised scene centre.
    RotateAroundPivot(axisAngles.x * kDegreesToRadians, vec3(target.x, target.y + positionOffset.y, target.z),
                      vec3(1.0f, 0.0f, 0.0f));
}

void Camera::AimAtBox(const vec3& minimum, const vec3& maximum)
{
    const vec3 center = (minimum + maximum) * 0.5f;
    const float diagonal = Vec3Length(maximum - minimum);
    pivot = center;
    // A box of 300 by 400 by 0 has a diagonal of 500, so the eye sits 500 behind its centre. A box
    // of no size puts the eye on the centre.
    SetPosition(center - GetViewDirection() * diagonal);
}

void Camera::SetPerspective(float fovDegrees, float nearValue, float farValue)
{
    projectionMode = Perspective;
    fov = fovDegrees;
    nearPlane = nearValue;
    farPlane = farValue;
    // Half the opening angle spans half the picture, measured at the near plane; the width follows
    // the viewport's shape, so 200 by 100 doubles it.
    halfHeight = std::tan(fov * kDegreesToRadians * 0.5f) * nearPlane;
    halfWidth = halfHeight * static_cast<float>(viewportWidth) / SafeSide(viewportHeight);
}

void Camera::SetOrthoWidth(float value)
{
    projectionMode = OrthographicWidth;
    halfWidth = value;
    // A half width of 50 in a 200 by 100 viewport gives a half height of 25.
    halfHeight = static_cast<float>(viewportHeight) * value / SafeSide(viewportWidth);
}

void Camera::SetOrthoHeight(float value)
{
    projectionMode = OrthographicHeight;
    halfHeight = value;
    halfWidth = static_cast<float>(viewportWidth) * value / SafeSide(viewportHeight);
}

void Camera::SetOrthoExtents(float widthValue, float heightValue)
{
    // The given height holds until the next SetViewportSize, which in this mode derives it from
    // the width again.
    projectionMode = OrthographicWidth;
    halfWidth = widthValue;
    halfHeight = heightValue;
}

void Camera::SetFrustum(float left, float right, float bottom, float top, float nearValue, float farValue)
{
    projectionMode = Frustum;
    frustumLeft = left;
    frustumRight = right;
    frustumBottom = bottom;
    frustumTop = top;
    nearPlane = nearValue;
    farPlane = farValue;
    // The half extents keep the size but not an off-centre position; the projection reads the four
    // edges instead.
    halfWidth = (right - left) * 0.5f;
    halfHeight = (top - bottom) * 0.5f;
}

void Camera::SetViewportSize(int x, int y, int width, int height)
{
    viewportX = x;
    viewportY = y;
    viewportWidth = width;
    viewportHeight = height;
    switch (projectionMode) {
    case Perspective:
        halfHeight = std::tan(fov * kDegreesToRadians * 0.5f) * nearPlane;
        halfWidth = halfHeight * static_cast<float>(width) / SafeSide(height);
        break;
    case OrthographicWidth:
        // The real-size scale needs the screen resolution, which arrives
        // with the panel-size settings; until then the width is kept.
        halfHeight = static_cast<float>(height) * halfWidth / SafeSide(width);
        break;
    case OrthographicHeight:
        halfWidth = static_cast<float>(width) * halfHeight / SafeSide(height);
        break;
    default:
        // An explicit frustum keeps its edges whatever the viewport's shape.
        break;
    }
}

mat4 Camera::GetProjectionMatrix(bool stereo, bool leftEye) const
{
    const float aspect = static_cast<float>(viewportWidth) / SafeSide(viewportHeight);
    switch (projectionMode) {
    case Perspective: {
        if (stereo) {
            const float t = std::tan(fov * 0.0174532925f * 0.5f) * nearPlane;
            // Shifts each eye's frustum towards the other eye so that the two pictures coincide at
            // the focal distance. Separation 30, near 10 and focal distance 2000 give 0.075 at the
            // near plane.
            const float s = eyeSeparation * 0.5f * nearPlane / focalDistance;
            const float w = t * aspect;
            return leftEye ? Mat4Frustum(s - w, s + w, -t, t, nearPlane, farPlane)
                           : Mat4Frustum(-w - s, w - s, -t, t, nearPlane, farPlane);
        }
        // Inside the resolution gate the picture shrinks by the overscan.
        const float k = resolutionGate && overScan > 0.0f ? 1.0f / overScan : 1.0f;
        // Applied after the projection, this scales the finished picture about its middle: an
        // overscan of 1.3 shrinks it to about 0.77.
        mat4 scale = Mat4Identity();
        scale[0] = k;
        scale[5] = k;
        mat4 projection;
        if (filmOffsetX == 0.0f && filmOffsetY == 0.0f) {
            projection = Mat4Perspective(fov, aspect, nearPlane, farPlane);
        } else {
            const float w = halfHeight * aspect;
            // A film offset slides the window on the near plane sideways or up without changing
            // its size.
            projection = Mat4Frustum(filmShiftX - w, filmShiftX + w, filmShiftY - halfHeight,
                                     filmShiftY + halfHeight, nearPlane, farPlane);
        }
        return Mat4Multiply(scale, projection);
    }
    case Frustum:
        return Mat4Frustum(frustumLeft, frustumRight, frustumBottom, frustumTop, nearPlane, farPlane);
    default:
        // The orthographic near value is −1 whatever the near plane is.
        return Mat4Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -1.0f, farPlane);
    }
}

void Camera::SetFilmOffsetX(float s)
{
    filmOffsetX = s * 0.01f;
    // Right after SetPerspective the quotient is 1, so s = 5 stores an offset of 0.05 and a shift
    // of 0.5. The shift is computed here alone; later changes of the field of view or near plane
    // do not renew it.
    filmShiftX = halfHeight / (std::tan(fov * kDegreesToRadians * 0.5f) * nearPlane) * 10.0f * filmOffsetX;
}

void Camera::SetFilmOffsetY(float s)
{
    filmOffsetY = s * 0.01f;
    filmShiftY = halfHeight / (std::tan(fov * kDegreesToRadians * 0.5f) * nearPlane) * 10.0f * filmOffsetY;
}

float Camera::GetViewScale() const
{
    return resolutionGate ? overScan : 1.0f;
}

void Camera::SetResolutionGate(bool on)
{
    resolutionGate = on;
    // Set together with the flag, so GetViewScale answers 1.3 with the gate on and 1 with it off.
    overScan = on ? 1.3f : 1.0f;
}

} // namespace Quilvane
