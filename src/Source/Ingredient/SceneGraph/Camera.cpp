/*
 * Turns the camera's placement, lens and viewport into view and projection matrices, and converts
 * points between window pixels, normalised −1 to 1 coordinates, eye space and the world. The pose
 * is the inverse of the stored view matrix, so both describe one placement. halfWidth and
 * halfHeight, half the size of the view rectangle, are shared by the projections, the conversions
 * and the picking. SetPerspective, the orthographic setters, SetFrustum and SetViewportSize
 * refresh them, but SetFov changes the angle alone, so one of the former must follow it.
 */
#include "Source/Ingredient/SceneGraph/Camera.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Transform/EulerAngles.h"

namespace Quilvane {

namespace {

constexpr float kDegreesToRadians = kPi / 180.0f;

// Guards the divisions by the viewport's sides, which can be zero before the first resize or while
// the window is collapsed.
bool HasArea(int width, int height)
{
    return width > 0 && height > 0;
}

} // namespace

Camera::Camera()
{
    InitDefaults(QStringLiteral("Default Camera"));
    active = true;
}

Camera::Camera(const vec3& offset, const vec3& angles, const QString& name, bool isActive, bool isTemporary)
{
    InitDefaults(name);
    // Must be set before ApplyDefaultViewOffsets, which reads it to decide whether the offsets are
    // dropped.
    temporary = isTemporary;
    ApplyDefaultViewOffsets(offset, angles);
    active = isActive;
}

Camera::~Camera() = default;

void Camera::InitDefaults(const QString& name)
{
    SetTypeAndName(ELEMENT_CAMERA, name);
    SetLocalMatrix(Mat4Identity());
    transitionFrom = Mat4Identity();
    transitionTo = Mat4Identity();
    clock.start();
    // The glyph of a new camera is hidden.
    SetVisible(false);
    // A new camera starts with the display settings' field of view; one that
    // gives no perspective (0 or below, 180 or above) is passed over.
    SetFov(ColorAndStyle::GetInstance()->FieldOfView);
    // Passing the current values back in derives the half extents from them, which SetFov does not
    // do.
    SetPerspective(fov, nearPlane, farPlane);
    // Glyph units; each outline is drawn at +z and mirrored at −z.
    glyphBody = {{0.0f, 3.0f, 2.0f},    {-5.0f, 3.0f, 2.0f},  {-5.0f, 4.0f, 2.0f},  {-10.0f, 4.0f, 2.0f},
                 {-10.0f, -3.0f, 2.0f}, {-5.0f, -3.0f, 2.0f}, {-5.0f, -3.0f, 2.0f}, {0.0f, -3.0f, 2.0f}};
    glyphLens = {{1.3f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, -1.0f, 1.0f}, {1.3f, -1.0f, 1.0f}};
    glyphHood = {{2.5f, 2.0f, 2.0f}, {1.3f, 1.5f, 1.8f}, {1.3f, -1.5f, 1.8f}, {2.5f, -2.0f, 2.0f}};
}

// Copies member by member and takes just the name, the visibility and the local matrix through the
// base class accessors. A new member has to be added here, or assigned cameras keep their old
// value for it.
Camera& Camera::operator=(const Camera& other)
{
    if (this == &other)
        return *this;
    SetName(other.GetName());
    SetVisible(other.IsVisible());
    SetLocalMatrix(other.GetLocalMatrix());
    active = other.active;
    temporary = other.temporary;
    fitted = other.fitted;
    projectionMode = other.projectionMode;
    orthoScaleMode = other.orthoScaleMode;
    screenDpi = other.screenDpi;
    viewportWidth = other.viewportWidth;
    viewportHeight = other.viewportHeight;
    viewportX = other.viewportX;
    viewportY = other.viewportY;
    frustumLeft = other.frustumLeft;
    frustumRight = other.frustumRight;
    frustumBottom = other.frustumBottom;
    frustumTop = other.frustumTop;
    halfWidth = other.halfWidth;
    halfHeight = other.halfHeight;
    fov = other.fov;
    nearPlane = other.nearPlane;
    farPlane = other.farPlane;
    focalDistance = other.focalDistance;
    eyeSeparation = other.eyeSeparation;
    transitionDuration = other.transitionDuration;
    transitionStart = other.transitionStart;
    transitionFrom = other.transitionFrom;
    transitionTo = other.transitionTo;
    viewOrientationType = other.viewOrientationType;
    pivot = other.pivot;
    axisAngles = other.axisAngles;
    positionOffset = other.positionOffset;
    clock = other.clock;
    transitionStarting = other.transitionStarting;
    overScan = other.overScan;
    gateMask = other.gateMask;
    resolutionGate = other.resolutionGate;
    filmOffsetX = other.filmOffsetX;
    filmOffsetY = other.filmOffsetY;
    filmShiftX = other.filmShiftX;
    filmShiftY = other.filmShiftY;
    glyphScale = other.glyphScale;
    glyphBody = other.glyphBody;
    glyphLens = other.glyphLens;
    glyphHood = other.glyphHood;
    return *this;
}

void Camera::ApplyDefaultViewOffsets(const vec3& offset, const vec3& angles)
{
    // A temporary camera keeps its own placement: no default-view offsets.
    positionOffset = temporary ? vec3(0.0f, 0.0f, 0.0f) : offset;
    axisAngles = temporary ? vec3(0.0f, 0.0f, 0.0f) : angles;
    FrameScene();
}

QStringList Camera::GetProjectionTypeNames()
{
    return {QStringLiteral("Perspective"), QStringLiteral("Orthographic")};
}

QStringList Camera::GetViewOrientationTypeNames()
{
    return {QStringLiteral("Spherical"), QStringLiteral("Absolute")};
}

void Camera::SelectByPick(const vec3&, const vec3&, bool, bool, Camera*)
{
    // An active camera ignores picks; the ray and the flags play no part in the decision.
    if (!active)
        SelectUnlessLinkedSelected();
}

// --- pose ---

mat4 Camera::GetPose() const
{
    // The rigid inverse holds for rotation and translation only. A view matrix with scale or shear
    // would give a wrong pose here, and a pose with them a wrong view in SetPose.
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

vec3 Camera::Forward(const mat4& pose)
{
    // Elements 8 to 10 of the pose are the camera's z axis in the world. The camera looks along
    // −z, hence the signs.
    return Vec3Normalized(vec3(-pose[8], -pose[9], -pose[10]));
}

// Tells how much depth a point has to spare before it leaves the view on one axis, with a tenth
// added as margin. With a near plane of 10, a half width of 5 and an eye-space point (20, 0, −100)
// it gives 100 − 1.1 · 10 · 20 / 5 = 56. Zero means the point sits right at the margin, and a
// negative result means it is too far out for its depth.
float Camera::GetFitClearance(const vec3& point, bool horizontal) const
{
    const vec3 q = Mat4TransformPoint(GetViewMatrix(), point);
    const float extent = horizontal ? halfWidth : halfHeight;
    const float across = horizontal ? q.x : q.y;
    // Without an extent the quotient below is undefined, so the depth alone is returned.
    if (extent == 0.0f)
        return std::fabs(q.z);
    return std::fabs(q.z) - 1.1f * nearPlane * std::fabs(across) / extent;
}

vec3 Camera::GetViewDirection() const
{
    return Forward(GetPose());
}

vec3 Camera::GetUpDirection() const
{
    const mat4 pose = GetPose();
    return Vec3Normalized(vec3(pose[4], pose[5], pose[6]));
}

float Camera::DistanceTo(const vec3& p) const
{
    return Vec3Length(GetPosition() - p);
}

vec3 Camera::GetOrientationAngles() const
{
    const mat4 pose = GetPose();
    const vec3 d = Vec3Normalized(Mat4TransformVector(pose, vec3(0.0f, 0.0f, -1.0f)));
    const vec3 u = Vec3Normalized(Mat4TransformVector(pose, vec3(0.0f, 1.0f, 0.0f)));
    // The cross product of forward and up is the camera's right axis, and the factor is 180 / π,
    // from radians to degrees.
    return DirectionToEulerAngles(d, u, Vec3Cross(d, u)) * 57.29578f;
}

vec3 Camera::GetExportAngles() const
{
    const mat4 pose = GetPose();
    const vec3 d = Vec3Normalized(Mat4TransformVector(pose, vec3(0.0f, 0.0f, -1.0f)));
    const vec3 u = Vec3Normalized(Mat4TransformVector(pose, vec3(0.0f, 1.0f, 0.0f)));
    return DirectionToEulerAnglesCorrected(d, u);
}

// Moves the eye half the separation along the camera's x axis: for a separation of 60 the left eye
// goes to −30 and the right to +30. Both eyes keep the same direction; the views are made to
// converge by the skewed frusta of GetProjectionMatrix, so both methods need the same flags.
mat4 Camera::GetEyeViewMatrix(bool stereo, bool leftEye) const
{
    if (!stereo)
        return GetViewMatrix();
    mat4 pose = GetPose();
    const vec3 xAxis = Vec3Normalized(vec3(pose[0], pose[1], pose[2]));
    const float shift = (leftEye ? -0.5f : 0.5f) * eyeSeparation;
    const vec3 eye = Mat4GetTranslation(pose) + xAxis * shift;
    pose[12] = eye.x;
    pose[13] = eye.y;
    pose[14] = eye.z;
    return Mat4InverseRigid(pose);
}

// --- projection and viewport ---

float Camera::ViewportAspect() const
{
    // The viewport decides when it has an area, then the ratio of the extents, then 1. Callers can
    // therefore divide by the result without a check.
    if (HasArea(viewportWidth, viewportHeight))
        return static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight);
    if (halfWidth > 0.0f && halfHeight > 0.0f && std::isfinite(halfWidth / halfHeight))
        return halfWidth / halfHeight;
    return 1.0f;
}

void Camera::SetFov(float degrees)
{
    // A NaN fails both comparisons and is ignored like any value out of range.
    if (degrees > 0.0f && degrees < 180.0f)
        fov = degrees;
}

void Camera::SetPerspective(float fovDegrees, float nearValue, float farValue)
{
    projectionMode = Perspective;
    fov = fovDegrees;
    nearPlane = nearValue;
    farPlane = farValue;
    // The field of view is vertical. At 90 degrees with a near plane of 10 the half height is 10,
    // and a viewport of 1600 by 800 makes the half width 20.
    halfHeight = std::tan(fov * kDegreesToRadians * 0.5f) * nearPlane;
    halfWidth = halfHeight * ViewportAspect();
}

void Camera::SetOrthoWidth(float value)
{
    projectionMode = OrthographicWidth;
    // Has to be read before halfWidth changes, because without a viewport the aspect comes from
    // the old extents.
    const float aspect = ViewportAspect();
    halfWidth = value;
    halfHeight = HasArea(viewportWidth, viewportHeight)
                     ? static_cast<float>(viewportHeight) * value / static_cast<float>(viewportWidth)
                     : value / aspect;
}

void Camera::SetOrthoHeight(float value)
{
    projectionMode = OrthographicHeight;
    // Read first for the same reason as in SetOrthoWidth: the fallback uses the extents that are
    // about to change.
    const float aspect = ViewportAspect();
    halfHeight = value;
    halfWidth = HasArea(viewportWidth, viewportHeight)
                    ? static_cast<float>(viewportWidth) * value / static_cast<float>(viewportHeight)
                    : value * aspect;
}

void Camera::SetOrthoExtents(float widthValue, float heightValue)
{
    // In this mode the width leads, so the height given here lasts until the next SetViewportSize
    // with a usable area derives it again.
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
    // Half sizes only; where the frustum's centre lies is known from its four edges, which
    // WorldToNormalized uses for this mode.
    halfWidth = (right - left) * 0.5f;
    halfHeight = (top - bottom) * 0.5f;
}

// Sizes the extents so that a box of the given size fits, keeping their present aspect. For
// extents of 100 by 50 the aspect is 0.5; a box 100 wide and 200 high has ratio 2, so its height
// leads: halfWidth = 100 / 0.5 + 10 = 210 with a margin of 10, and halfHeight = 105. The margin
// counts in width units, so vertically it shrinks with the aspect, here to 5.
float Camera::FitOrthoExtents(float width, float height, float margin)
{
    const float ratio = height / width;
    // Without usable extents the viewport's aspect stands in.
    float aspect = halfHeight / halfWidth;
    // Written as a negated comparison so that the NaN from 0 / 0 is caught too.
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        aspect = 1.0f / ViewportAspect();
    if (ratio > aspect)
        halfWidth = height * 0.5f / aspect + margin;
    else
        halfWidth = width * 0.5f + margin;
    halfHeight = aspect * halfWidth;
    return ratio;
}

void Camera::SetViewportSize(int x, int y, int width, int height)
{
    viewportX = x;
    viewportY = y;
    viewportWidth = width;
    viewportHeight = height;
    // A collapsed or hidden window has no aspect: the extents stay as they
    // were until it has an area again.
    if (!HasArea(width, height))
        return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    switch (projectionMode) {
    case Perspective:
        halfHeight = std::tan(fov * kDegreesToRadians * 0.5f) * nearPlane;
        halfWidth = halfHeight * w / h;
        break;
    case OrthographicWidth:
        if (orthoScaleMode != 1) {
            // Real size needs the screen resolution; without one the width
            // is kept.
            if (!(screenDpi > 0.0f) || !std::isfinite(screenDpi))
                return;
            // 25.4 / dpi is the size of a pixel in millimetres, so one world unit shows as one
            // millimetre. At 96 dpi a width of 1920 pixels gives a half width of 254; adding 0.5
            // before the floor rounds to the nearest whole number.
            halfWidth = std::floor(25.4f / screenDpi * w * 0.5f + 0.5f);
        }
        // Comes after the width is settled, since the height follows from it.
        halfHeight = h * halfWidth / w;
        break;
    case OrthographicHeight: halfWidth = w * halfHeight / h; break;
    // A frustum keeps the edges it was given, whatever the shape of the window.
    default: break;
    }
}

mat4 Camera::GetProjectionMatrix(bool stereo, bool leftEye) const
{
    const float aspect = ViewportAspect();
    switch (projectionMode) {
    case Perspective: {
        if (stereo) {
            const float t = std::tan(fov * 0.0174532925f * 0.5f) * nearPlane;
            // Skews each eye's frustum back towards the middle so that the two coincide at
            // focalDistance. With a separation of 60, a near plane of 10 and a focal distance of
            // 2000 the shift is 30 · 10 / 2000 = 0.15, to the right for the left eye and to the
            // left for the right one. The stereo path uses neither the overscan nor the film
            // offset.
            const float s = eyeSeparation * 0.5f * nearPlane / focalDistance;
            const float w = t * aspect;
            return leftEye ? Mat4Frustum(s - w, s + w, -t, t, nearPlane, farPlane)
                           : Mat4Frustum(-w - s, w - s, -t, t, nearPlane, farPlane);
        }
        // Inside the resolution gate the picture shrinks by the overscan.
        const float k = resolutionGate && overScan > 0.0f ? 1.0f / overScan : 1.0f;
        mat4 scale = Mat4Identity();
        scale[0] = k;
        scale[5] = k;
        mat4 projection;
        if (filmOffsetX == 0.0f && filmOffsetY == 0.0f) {
            projection = Mat4Perspective(fov, aspect, nearPlane, farPlane);
        } else {
            // A film offset moves the window on the near plane sideways without turning the
            // camera, which a symmetric perspective matrix cannot express.
            const float w = halfHeight * aspect;
            projection = Mat4Frustum(filmShiftX - w, filmShiftX + w, filmShiftY - halfHeight, filmShiftY + halfHeight,
                                     nearPlane, farPlane);
        }
        // The scale is applied after the projection, so it shrinks x and y about the picture's
        // centre and leaves depth alone. With an overscan of 1.3 the factor is about 0.77.
        return Mat4Multiply(scale, projection);
    }
    case Frustum: return Mat4Frustum(frustumLeft, frustumRight, frustumBottom, frustumTop, nearPlane, farPlane);
    default:
        // The orthographic near value is −1 whatever the near plane is.
        return Mat4Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -1.0f, farPlane);
    }
}

void Camera::AdjustEyeSeparation(float delta)
{
    eyeSeparation = std::clamp(eyeSeparation + delta, 5.0f, 80.0f);
}

void Camera::AdjustFocalDistance(float delta)
{
    // The lower limit also keeps the divisor of the stereo shift well away from zero.
    focalDistance = std::clamp(focalDistance + delta, 1000.0f, 4000.0f);
}

// --- film gate ---

void Camera::SetFilmOffsetX(float s)
{
    filmOffsetX = s * 0.01f;
    // The quotient is 1 when halfHeight matches the lens, so a setting of 5 gives an offset of
    // 0.05 and a shift of 0.5 on the near plane. The shift is fixed at this moment; later changes
    // of the lens do not derive it again.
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
    overScan = on ? 1.3f : 1.0f;
}

// --- coordinate conversions ---

vec2 Camera::WindowToNormalized(const vec2& window) const
{
    // A viewport without area would divide by zero, so its centre is returned instead.
    if (!HasArea(viewportWidth, viewportHeight))
        return vec2(0.0f, 0.0f);
    const float halfW = static_cast<float>(viewportWidth) / 2.0f;
    const float halfH = static_cast<float>(viewportHeight) / 2.0f;
    // The viewport's centre maps to 0 and its edges to ±1: in a viewport 800 wide starting at 0, x
    // = 600 gives 0.5. The y axis is not flipped, so window coordinates here count up from the
    // bottom.
    return vec2((window.x - (static_cast<float>(viewportX) + halfW)) / halfW,
                (window.y - (static_cast<float>(viewportY) + halfH)) / halfH);
}

vec2 Camera::NormalizedToWindow(const vec2& n) const
{
    return vec2((n.x * 0.5f + 0.5f) * static_cast<float>(viewportWidth) + static_cast<float>(viewportX),
                (n.y * 0.5f + 0.5f) * static_cast<float>(viewportHeight) + static_cast<float>(viewportY));
}

vec2 Camera::FlipWindowY(const vec2& window) const
{
    return vec2(window.x, static_cast<float>(viewportHeight) - window.y);
}

vec3 Camera::UnprojectOrtho(const vec2& n) const
{
    // Lies a little beyond the near plane, so that the point passes the strict depth test of
    // ProjectToNearPlane when it is projected back.
    return Mat4TransformPoint(GetPose(), vec3(n.x * halfWidth, n.y * halfHeight, -nearPlane - 0.0001f));
}

vec3 Camera::WindowTopLeftToWorld(const vec2& window) const
{
    const float h = static_cast<float>(viewportHeight);
    return UnprojectOrtho(WindowToNormalized(vec2(window.x, h - window.y)));
}

vec3 Camera::NormalizedToEye(const vec2& n) const
{
    return vec3(n.x * halfWidth, n.y * halfHeight, -nearPlane);
}

vec3 Camera::ViewPlaneDeltaToWorld(const vec2& n) const
{
    // A vector transform leaves out the camera's position, and depth is zero, so the result is a
    // movement within the view plane and not a point.
    return Mat4TransformVector(GetPose(), vec3(n.x * halfWidth, n.y * halfHeight, 0.0f));
}

vec3 Camera::ViewToWorldDirection(const vec3& eyeVector) const
{
    return Mat4TransformVector(GetPose(), eyeVector);
}

vec2 Camera::NormalizedToWorld2D(const vec2& n) const
{
    const vec3 position = GetPosition();
    // Adds the camera's x and y without any rotation, so it holds for a camera whose axes line up
    // with the world's, as in a flat view.
    return vec2(n.x * halfWidth + position.x, n.y * halfHeight + position.y);
}

bool Camera::ProjectToNearPlane(vec3& p) const
{
    const vec3 e = Mat4TransformPoint(GetViewMatrix(), p);
    // The point is overwritten with its eye-space position even when the method returns false, so
    // callers that ignore the result go on with unprojected coordinates.
    p = e;
    // For a positive near plane this also keeps e.z away from zero in the division below. With a
    // near plane of 10, (20, 0, −100) becomes (2, 0, −10).
    if (!(e.z < -nearPlane))
        return false;
    if (projectionMode == OrthographicWidth || projectionMode == OrthographicHeight)
        p.z = -nearPlane;
    else
        p = vec3(-e.x / e.z * nearPlane, -e.y / e.z * nearPlane, -nearPlane);
    return true;
}

vec2 Camera::WorldToNormalized(const vec3& world) const
{
    vec3 p = world;
    ProjectToNearPlane(p);
    if (projectionMode == Frustum) {
        // An off-centre frustum has to be measured from its own centre: with edges −2 and 6, x = 4
        // gives (4 − 2) / 4 = 0.5.
        return vec2((p.x - (frustumLeft + frustumRight) / 2.0f) / ((frustumRight - frustumLeft) / 2.0f),
                    (p.y - (frustumBottom + frustumTop) / 2.0f) / ((frustumTop - frustumBottom) / 2.0f));
    }
    return vec2(p.x / halfWidth, p.y / halfHeight);
}

vec2 Camera::ProjectToViewport(const vec3& p) const
{
    return NormalizedToWindow(WorldToNormalized(p));
}

vec2 Camera::ProjectToWindow(const vec3& p) const
{
    const vec2 n = WorldToNormalized(p);
    const float h = static_cast<float>(viewportHeight);
    // Here y counts down from the top: at height 600 with viewportY 0, a normalised y of 0.5 is
    // 450 from the bottom and 150 from the top.
    return vec2(NormalizedToWindow(n).x, h - ((n.y * 0.5f + 0.5f) * h + static_cast<float>(viewportY)));
}

bool Camera::IsInsideNearPlaneRect(const vec3& world, const vec2& lower, const vec2& upper) const
{
    vec3 p = world;
    ProjectToNearPlane(p);
    // The limits are near-plane units in eye space, not pixels, and a point exactly on an edge
    // counts as outside.
    return lower.x < p.x && p.x < upper.x && lower.y < p.y && p.y < upper.y;
}

void Camera::PickRay(int x, int y, vec3& origin, vec3& direction) const
{
    const vec2 n = WindowToNormalized(vec2(static_cast<float>(x), static_cast<float>(y)));
    origin = GetPosition();
    // The ray starts at the camera and runs through the cursor's point by the near plane, so y
    // must count up from the bottom as in WindowToNormalized.
    direction = Vec3Normalized(UnprojectOrtho(n) - origin);
}

float Camera::PixelsToWorld(float n) const
{
    if (viewportWidth <= 0)
        return 0.0f;
    // With a half width of 200 and a viewport 800 wide, 10 pixels are 5 units. In perspective this
    // holds on the near plane only.
    return n * 2.0f * halfWidth / static_cast<float>(viewportWidth);
}

float Camera::PixelSizeAt(const vec3& p, float n) const
{
    if (viewportHeight <= 0)
        return 0.0f;
    const float z = Mat4TransformPoint(GetViewMatrix(), p).z;
    // The visible height grows with depth. At 90 degrees, depth 500 and a viewport 1000 high, one
    // pixel covers 2 · 1 · 500 / 1000 = 1 unit; the absolute value removes the sign of the
    // negative eye-space z.
    return std::fabs(2.0f * std::tan(fov * kDegreesToRadians * 0.5f) * n * z / static_cast<float>(viewportHeight));
}

float Camera::PixelsPerUnitAtUnitDistance(float s) const
{
    // The reverse of PixelSizeAt at depth 1: at 90 degrees and a height of 1000, a length of 2
    // covers 1000 pixels. For other depths the result has to be divided by the distance.
    return s * static_cast<float>(viewportHeight) / (2.0f * std::tan(fov * kDegreesToRadians * 0.5f));
}

float Camera::FrustumMargin(const vec3& p, bool horizontal) const
{
    const vec3 e = Mat4TransformPoint(GetViewMatrix(), p);
    const float c = std::fabs(horizontal ? e.x : e.y);
    const float extent = horizontal ? halfWidth : halfHeight;
    // The same sum as in GetFitClearance with the tenth written as its own term: 100 − 40 − 4 = 56
    // for the numbers given there. The extent on the chosen axis must not be zero.
    return std::fabs(e.z) - nearPlane * c / extent - 0.1f * c * nearPlane / extent;
}

} // namespace Quilvane
