#pragma once

#include <vector>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

class glShader;
class KqVariantMap;

// A camera of a view: a 3D node (type code 14) whose local matrix is the
// view matrix, mapping world to eye coordinates with the eye looking down
// −Z and +Y up. Its pose, the rigid inverse, places the camera in the world.
// It keeps a viewport in window pixels and a perspective or orthographic
// projection, converts between world, eye, normalised and window
// coordinates, moves through the world (orbit, pan, dolly, framing, named
// views) and runs the animated view transitions. Of a view's cameras one is
// active (the view's current one).
//
// The OpenGL side (setting the viewport, loading the projection and the view
// matrix, drawing the glyph) lives with the render layer; everything else is
// plain math.
class Camera : public Transformer3D {
public:
    enum ProjectionMode : int {
        Perspective = 0,
        OrthographicWidth = 1, // keeps the half width when the viewport changes
        OrthographicHeight = 2, // keeps the half height
        Frustum = 3,
    };

    // Named "Default Camera", identity view, active.
    Camera();
    // As the default camera, then the default-view offsets (zero for a
    // temporary camera) and a frame of the scene from 3000 mm; active as
    // given.
    Camera(const vec3& positionOffset, const vec3& axisAngles, const QString& name, bool active, bool temporary);
    ~Camera() override;
    // The view matrix, the name, the visibility and every camera field.
    Camera& operator=(const Camera& other);

    // A temporary camera zeroes both, any other keeps them; then frames the
    // scene.
    void ApplyDefaultViewOffsets(const vec3& positionOffset, const vec3& axisAngles);

    bool IsActive() const { return active; }
    void SetActive(bool on) { active = on; }
    // Made for views and snapshots (or imported); the scene removes these.
    bool IsTemporary() const { return temporary; }
    void SetTemporary(bool on) { temporary = on; }
    bool IsImported() const { return temporary; }
    // Set by the fits that frame trims.
    bool IsFitted() const { return fitted; }
    void SetFitted(bool on) { fitted = on; }
    int GetViewOrientationType() const { return viewOrientationType; }
    void SetViewOrientationType(int type) { viewOrientationType = type; }
    // "Perspective", "Orthographic" (modes 0 and 1).
    static QStringList GetProjectionTypeNames();
    // "Spherical", "Absolute".
    static QStringList GetViewOrientationTypeNames();

    // The active camera is not picked by the generic select path.
    void SelectByPick(const vec3& rayOrigin, const vec3& rayDirection, bool flagA, bool flagB, Camera* camera) override;

    // --- The view matrix and the pose. ---
    const mat4& GetViewMatrix() const { return GetLocalMatrix(); }
    void SetViewMatrix(const mat4& view) { SetLocalMatrix(view); }
    // Camera to world: the rigid inverse of the view matrix.
    mat4 GetPose() const;
    void SetPose(const mat4& pose);
    // The element's matrix of a camera is its pose.
    mat4 GetMatrix() const override { return GetPose(); }
    vec3 GetPosition() const override;
    // −(third pose column), normalised; (1, 0, 0) when degenerate.
    vec3 GetViewDirection() const;
    // The second pose column, normalised.
    vec3 GetUpDirection() const;
    float DistanceTo(const vec3& p) const;
    // (pitch, yaw, roll) of the pose in degrees.
    vec3 GetOrientationAngles() const;
    // (pitch, yaw, roll) in radians as the scene export wants them.
    vec3 GetExportAngles() const;
    // The view matrix of one eye: the pose moved half the eye separation
    // along its X axis (left eye to the left), inverted. Without stereo the
    // view matrix itself.
    mat4 GetEyeViewMatrix(bool stereo, bool leftEye) const;

    // --- Setting the pose (each ends in a new view matrix). ---
    // Pose translation := p, orientation kept.
    void SetPosition(const vec3& p);
    // Pose rotation := angle (radians) about axis; the position is kept.
    void SetOrientation(const vec3& axis, float angle);
    void LookAt(const vec3& eye, const vec3& centre, const vec3& up);
    // Pose translation += offset.
    using Transformer3D::Translate;
    void Translate(const vec3& offset);
    // pose := T(pivot) · R(angle, axis) · T(−pivot) · pose.
    void RotateAroundPivot(float angle, const vec3& pivot, const vec3& axis);

    // --- Framing and named views. ---
    // Looks down −Z at the object's centre (the scene centre without one)
    // from distance (mm) away, raised by the height offset and tilted by the
    // default-view tilt.
    void FrameTarget(float distance, const Transformer3D* object = nullptr);
    void FrameScene() { FrameTarget(3000.0f); }
    // Pivot := the box centre; position := centre − diagonal × forward, the
    // orientation kept.
    void FrameBox(const vec3& minimum, const vec3& maximum);
    void AimAtBox(const vec3& minimum, const vec3& maximum) { FrameBox(minimum, maximum); }
    // The front framing turned about the vertical through the scene centre.
    void FrameBack(float distance = 3000.0f);
    void FrameLeft(float distance = 3000.0f);
    void FrameRight(float distance = 3000.0f);
    void FrameFrontLeft(float distance = 3000.0f);
    void FrameFrontRight(float distance = 3000.0f);
    // The front framing of a point height (mm) above the avatars' lowest
    // point, below their box centre (the pivot), turned by yaw degrees about
    // the vertical through it; without avatars the scene centre's framing.
    void FrameAvatarFromBottom(float height, float yawDegrees, float distance);
    // Straight down from 3500 mm, straight up from −1500 mm.
    void FrameTop();
    void FrameBottom();
    // Puts point straight ahead at a distance that shows size (mm) across,
    // looking along −direction; animated over one second when asked.
    void FocusOn(const vec3& point, const vec3& direction, float size, bool animate);
    const vec3& GetPivot() const { return pivot; }
    void SetPivot(const vec3& p) { pivot = p; }
    const vec3& GetAxisAngles() const { return axisAngles; }
    const vec3& GetPositionOffset() const { return positionOffset; }

    // --- Property-page and preference operations. ---
    // Yaw in degrees; the setter turns about the vertical through the scene
    // centre.
    float GetHorizontalAngle() const;
    void SetHorizontalAngle(float degrees);
    // −pitch in degrees; the setter turns about the camera's X axis through
    // the scene centre.
    float GetVerticalAngle() const;
    void SetVerticalAngle(float degrees);
    // The view matrix's z translation; in mode 1 the setter zooms instead.
    float GetDistance() const;
    void SetDistance(float x);
    // Moves the camera distance (mm) along its view direction; in mode 1
    // narrows the half width by it instead, within [10, 10000].
    void Dolly(float distance);
    // Default-view tilt (degrees) and height offset (mm), then a new frame.
    void SetTilt(float degrees);
    void SetHeightOffset(float y);
    // Moves along the view so that the scene centre lies x away.
    void SetDistanceToSceneCenter(float x);

    // --- Interactive navigation. ---
    // width, height: the viewport; delta: the mouse move in pixels.
    void PanByPixels(int width, int height, const vec2& delta);
    void DollyTowardsPivot(float delta);
    // One wheel value: a positive one multiplies the half width by
    // 1 + delta/500 (out), a negative one divides it by 1 + |delta|/500
    // (in), so that a notch in undoes a notch out; kept within [10, 10000].
    void ZoomOrthoByWheel(int16_t delta);
    // As ZoomOrthoByWheel, keeping the world point under the cursor (window
    // pixels, bottom-left origin) in place.
    void ZoomOrthoAtCursor(int16_t delta, const vec2& cursor);

    // --- Animated view transitions. ---
    // From the present pose to LookAtPose(eye, centre, up) over whole
    // seconds (a fraction is dropped).
    void StartTransition(float duration, const vec3& eye, const vec3& centre, const vec3& up);
    bool IsTransitioning() const { return transitionDuration > 0; }
    bool IsInTransition() const { return IsTransitioning(); }
    // Seconds since the camera was made, from a monotonic clock.
    double ReadClock() const;
    // One step of a running transition at clock reading now: the first step
    // fixes the start time and shows the start pose; a step at or after the
    // duration shows the end pose and ends the transition.
    void StepTransition(double now);

    // --- Projection and viewport. ---
    int GetProjectionMode() const { return projectionMode; }
    // Degrees; near and far in mm.
    void SetPerspective(float fov, float nearPlane, float farPlane);
    void SetOrthoWidth(float halfWidth);
    void SetOrthoHeight(float halfHeight);
    void SetOrthoExtents(float halfWidth, float halfHeight);
    void SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // Fits a width × height area (plus margin) keeping the present aspect;
    // returns height/width.
    float FitOrthoExtents(float width, float height, float margin);
    // Stores the viewport and brings the half extents along (the OpenGL
    // viewport is set by SetViewport of the render layer). A viewport
    // without area, or the real-size mode without a screen resolution,
    // keeps the extents as they are.
    void SetViewportSize(int x, int y, int width, int height);
    int GetOrthoScaleMode() const { return orthoScaleMode; }
    void SetOrthoScaleMode(int mode) { orthoScaleMode = mode; }
    float GetScreenDpi() const { return screenDpi; }
    void SetScreenDpi(float dpi) { screenDpi = dpi; }
    float GetFov() const { return fov; }
    // Degrees; the projection is not recomputed. A value that gives no
    // perspective (not within (0, 180)) is refused.
    void SetFov(float degrees);
    float GetNear() const { return nearPlane; }
    void SetNear(float value) { nearPlane = value; }
    float GetFar() const { return farPlane; }
    void SetFar(float value) { farPlane = value; }
    // Half extents: at the near plane in perspective and frustum modes, of
    // the view in the orthographic ones.
    float GetHalfWidth() const { return halfWidth; }
    float GetHalfHeight() const { return halfHeight; }
    // How much nearer the camera could come along its view axis before the
    // world point leaves the view (with a tenth of margin), across the
    // width (horizontal) or the height: |z| - 1.1 * near * |x| / half width
    // in camera space (|y| and the half height for the height). |z| when the
    // half extent is zero.
    float GetFitClearance(const vec3& point, bool horizontal) const;
    int GetViewportX() const { return viewportX; }
    int GetViewportY() const { return viewportY; }
    int GetViewportWidth() const { return viewportWidth; }
    int GetViewportHeight() const { return viewportHeight; }
    // The projection the camera loads for one eye.
    mat4 GetProjectionMatrix(bool stereo, bool leftEye) const;
    float GetEyeSeparation() const { return eyeSeparation; }
    float GetFocalDistance() const { return focalDistance; }
    void SetFocalDistance(float value) { focalDistance = value; }
    // Add delta, clamped into [5, 80] and [1000, 4000].
    void AdjustEyeSeparation(float delta);
    void AdjustFocalDistance(float delta);

    // --- Coordinate conversions. Normalised means [−1, 1] over the
    // viewport; window points are pixels from the viewport's bottom left
    // unless named top-left. A viewport without area gives the origin. ---
    vec2 WindowToNormalized(const vec2& window) const;
    vec2 WindowToNormalized(float x, float y) const { return WindowToNormalized(vec2(x, y)); }
    vec2 NormalizedToWindow(const vec2& normalized) const;
    // (x, h − y): top-left to bottom-left and back.
    vec2 FlipWindowY(const vec2& window) const;
    // The world point just beyond the near plane at (u, v).
    vec3 UnprojectOrtho(const vec2& normalized) const;
    vec3 WindowTopLeftToWorld(const vec2& window) const;
    vec3 NormalizedToEye(const vec2& normalized) const;
    // A move of (u, v) in the view plane as a world vector.
    vec3 ViewPlaneDeltaToWorld(const vec2& normalized) const;
    vec3 ViewToWorldDirection(const vec3& eyeVector) const;
    // The 2D views' orthographic mapping onto the plane.
    vec2 NormalizedToWorld2D(const vec2& normalized) const;
    // Replaces p by its eye point, projected onto the near plane when it
    // lies beyond it (true); false leaves the eye point.
    bool ProjectToNearPlane(vec3& p) const;
    vec2 WorldToNormalized(const vec3& p) const;
    vec2 ProjectToViewport(const vec3& p) const;
    vec2 ProjectToWindow(const vec3& p) const;
    // Strictly inside the rectangle in near-plane eye coordinates.
    bool IsInsideNearPlaneRect(const vec3& p, const vec2& lower, const vec2& upper) const;
    // A ray from the camera through the window point (bottom-left pixels).
    void PickRay(int x, int y, vec3& origin, vec3& direction) const;
    // World length of n pixels across the view; 0 without a viewport width.
    float PixelsToWorld(float n) const;
    // Perspective size of n pixels at p; 0 without a viewport height.
    float PixelSizeAt(const vec3& p, float n) const;
    float PixelsPerUnitAtUnitDistance(float s) const;
    // Not negative when p lies inside the frustum narrowed by 10 %.
    float FrustumMargin(const vec3& p, bool horizontal) const;

    // --- Film gate and offsets. ---
    // Hundredths: stores s × 0.01 and the shift in near-plane units.
    void SetFilmOffsetX(float s);
    void SetFilmOffsetY(float s);
    float GetFilmOffsetX() const { return filmOffsetX; }
    float GetFilmOffsetY() const { return filmOffsetY; }
    float GetFilmShiftX() const { return filmShiftX; }
    float GetFilmShiftY() const { return filmShiftY; }
    // How much more than the gate the view shows: the overscan while the
    // resolution gate is on (the projection shrinks the picture by it), else 1.
    float GetViewScale() const;
    // The resolution gate frames the rendered picture (the overscan becomes
    // 1.3 when it comes on, 1.0 when it goes off); the gate mask shades what
    // lies outside it.
    bool IsResolutionGateOn() const { return resolutionGate; }
    void SetResolutionGate(bool on);
    bool IsGateMaskOn() const { return gateMask; }
    void SetGateMask(bool on) { gateMask = on; }
    float GetOverScan() const { return overScan; }
    void SetOverScan(float value) { overScan = value; }

    // --- The output image rows of the camera's page. The image settings
    // are the document's (the Library's render settings), not the camera's:
    // these ignore the camera and forward to them. ---
    // Copies the image preset into the render settings' current record,
    // without applying or storing it.
    void SelectPreset(int index) override;
    int GetImagePresetIndex() const;
    // Selects and applies the preset.
    void SetImagePresetIndex(int index);
    int GetImageOrientation() const;
    void SetImageOrientation(int orientation);
    float GetImageWidth() const;
    void SetImageWidth(float width);
    float GetImageHeight() const;
    void SetImageHeight(float height);
    int GetImageUnit() const;
    void SetImageUnit(int unit);
    bool IsMaintainRatio() const;
    void SetMaintainRatio(bool on);
    static QStringList GetImagePresetNames();
    static QStringList GetImageOrientationNames();
    static QStringList GetImageUnitNames();

    // --- The OpenGL side (render layer; a context must be current). ---
    // Stores the viewport and sets the OpenGL viewport and scissor box.
    void SetViewport(int x, int y, int width, int height);
    // Loads the projection (after an identity when loadIdentity is set) and
    // selects the model-view matrix again.
    void ApplyProjection(bool stereo, bool leftEye, bool loadIdentity);
    // Advances a running transition when animate is set, then multiplies the
    // current matrix by the eye's view matrix.
    void ApplyViewMatrix(bool stereo, bool leftEye, bool animate = false);
    // The camera's glyph in the 3D view: a small line drawing of a camera
    // body, lens and hood at the pose, in the pattern colour (the selection
    // colour when selected). Nothing when hidden or active. With a program,
    // its lighting, texture slots and shadow lookup are off for the lines;
    // the lighting and the shadow lookup (shadowMapBound) come back.
    void DrawGlyph(glShader* program, bool shadowMapBound) const;
    // The outlines alone, in the pose.
    void DrawGlyphShape() const;
    float GetGlyphScale() const { return glyphScale; }
    void SetGlyphScale(float scale) { glyphScale = scale; }

    // ===== Camera files (CameraFiles.cpp) =====
    // Projection (".cmp") and transformation (".cmt") text files and the
    // camera property value map (".cpt"). A file that cannot be opened ends
    // the operation silently; the writers then answer false. A
    // text file that does not parse, or whose values give no projection or
    // no rigid pose, leaves the camera unchanged; of a property map each
    // value is taken only when it has its kind and a usable value.
    bool SaveProjection(const QString& path);
    void LoadProjection(const QString& path);
    bool SaveTransformation(const QString& path);
    void LoadTransformation(const QString& path);
    void SaveCameraPropertyToMap(KqVariantMap& map) const;
    bool SaveCameraProperty(const QString& path);
    bool SaveCameraProperty(const QString& path, const QString& name);
    void LoadCameraProperty(const QString& path);
    // ===== end of camera files =====

private:
    void InitDefaults(const QString& name);
    // Width over height of the viewport; the present extents' aspect (or 1)
    // while the viewport has no area.
    float ViewportAspect() const;
    // Normalised −(third pose column), (1, 0, 0) when degenerate.
    static vec3 Forward(const mat4& pose);
    // Depth of the pivot along the view direction.
    float PivotDepth() const;
    // The front framing of target at distance, turned by angle about the
    // vertical through the target.
    void FrameTurned(float distance, float angle);
    // The front framing of a target: pivot, position and the default tilt.
    void FrameFrontOf(const vec3& target, float distance);
    void SetViewZ(float z);

    bool active = false;
    bool temporary = false;
    bool fitted = false;
    int projectionMode = Perspective;
    int orthoScaleMode = 1;
    float screenDpi = 0.0f;
    int viewportWidth = 100;
    int viewportHeight = 100;
    int viewportX = 0;
    int viewportY = 0;
    float frustumLeft = 0.0f;
    float frustumRight = 0.0f;
    float frustumBottom = 0.0f;
    float frustumTop = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float fov = 40.0f;
    float nearPlane = 10.0f;
    float farPlane = 100000.0f;
    float focalDistance = 2000.0f;
    float eyeSeparation = 30.0f;
    uint32_t transitionDuration = 0;
    double transitionStart = 0.0;
    mat4 transitionFrom;
    mat4 transitionTo;
    int viewOrientationType = 0;
    vec3 pivot{0.0f, 0.0f, 0.0f};
    vec3 axisAngles{0.0f, 0.0f, 0.0f};
    vec3 positionOffset{0.0f, 0.0f, 0.0f};
    // Transition times count from the camera's own start, in double
    // seconds, so that they stay smooth however long the machine has run.
    QElapsedTimer clock;
    bool transitionStarting = false;
    float overScan = 1.0f;
    bool gateMask = true;
    bool resolutionGate = false;
    float filmOffsetX = 0.0f;
    float filmOffsetY = 0.0f;
    float filmShiftX = 0.0f;
    float filmShiftY = 0.0f;
    float glyphScale = 10.0f;
    std::vector<vec3> glyphBody;
    std::vector<vec3> glyphLens;
    std::vector<vec3> glyphHood;
};

} // namespace Quilvane
