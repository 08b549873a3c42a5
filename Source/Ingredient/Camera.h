#pragma once

#include <QString>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Transformer3D.h"

namespace Quilvane {

class glShader;

// A camera of a view: a 3D node (type code 14) whose local matrix is the
// view matrix, mapping world to eye coordinates with the eye looking down
// −Z and +Y up. Its pose, the rigid inverse, places the camera in the world.
// It keeps a viewport in window pixels and a perspective or orthographic
// projection. Of a view's cameras one is active (the view's current one).
//
// The OpenGL side (setting the viewport, loading the projection and the view
// matrix) lives with the render layer; everything else is plain math.
class Camera : public Transformer3D {
public:
    enum ProjectionMode : int {
        Perspective = 0,
        OrthographicWidth = 1,   // keeps the half width when the viewport changes
        OrthographicHeight = 2,  // keeps the half height
        Frustum = 3,
    };

    // Named "Default Camera", identity view, not active.
    Camera();
    // As the default camera, then the default-view offsets (zero for an
    // imported camera) and a frame of the scene from 3000 mm; active as given.
    Camera(const vec3& positionOffset, const vec3& axisAngles, const QString& name, bool active, bool imported);
    ~Camera() override;

    bool IsActive() const { return active; }
    void SetActive(bool on) { active = on; }
    bool IsImported() const { return imported; }
    // Set by the fits that frame trims.
    bool IsFitted() const { return fitted; }
    void SetFitted(bool on) { fitted = on; }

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
    // The view matrix of one eye: the pose moved half the eye separation
    // along its X axis (left eye to the left), inverted. Without stereo the
    // view matrix itself.
    mat4 GetEyeViewMatrix(bool stereo, bool leftEye) const;

    // --- Moving the camera (each ends in a new view matrix). ---
    // Pose translation := p, orientation kept.
    void SetPosition(const vec3& p);
    // Pose rotation := angle (radians) about axis; the position is kept.
    void SetOrientation(const vec3& axis, float angle);
    // Pose translation += offset.
    using Transformer3D::Translate;
    void Translate(const vec3& offset);
    // pose := T(pivot) · R(angle, axis) · T(−pivot) · pose.
    void RotateAroundPivot(float angle, const vec3& pivot, const vec3& axis);
    // Looks down −Z at the scene centre from distance (mm) away, raised by
    // the height offset and tilted by the default-view tilt.
    void FrameTarget(float distance);
    void FrameScene() { FrameTarget(3000.0f); }
    // Pivot := the box centre; position := centre − diagonal × forward, the
    // orientation kept.
    void AimAtBox(const vec3& minimum, const vec3& maximum);
    const vec3& GetPivot() const { return pivot; }
    void SetPivot(const vec3& p) { pivot = p; }
    const vec3& GetAxisAngles() const { return axisAngles; }
    const vec3& GetPositionOffset() const { return positionOffset; }

    // --- Projection and viewport. ---
    int GetProjectionMode() const { return projectionMode; }
    // Degrees; near and far in mm.
    void SetPerspective(float fov, float nearPlane, float farPlane);
    void SetOrthoWidth(float halfWidth);
    void SetOrthoHeight(float halfHeight);
    void SetOrthoExtents(float halfWidth, float halfHeight);
    void SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // Stores the viewport and brings the half extents along (the OpenGL
    // viewport is set by SetViewport of the render layer).
    void SetViewportSize(int x, int y, int width, int height);
    float GetFov() const { return fov; }
    float GetNear() const { return nearPlane; }
    void SetNear(float value) { nearPlane = value; }
    float GetFar() const { return farPlane; }
    void SetFar(float value) { farPlane = value; }
    // Half extents: at the near plane in perspective and frustum modes, of
    // the view in the orthographic ones.
    float GetHalfWidth() const { return halfWidth; }
    float GetHalfHeight() const { return halfHeight; }
    int GetViewportX() const { return viewportX; }
    int GetViewportY() const { return viewportY; }
    int GetViewportWidth() const { return viewportWidth; }
    int GetViewportHeight() const { return viewportHeight; }
    // The projection the camera loads for one eye.
    mat4 GetProjectionMatrix(bool stereo, bool leftEye) const;
    float GetEyeSeparation() const { return eyeSeparation; }
    float GetFocalDistance() const { return focalDistance; }

    // --- Film gate and offsets. ---
    // Hundredths: stores s × 0.01 and the shift in near-plane units.
    void SetFilmOffsetX(float s);
    void SetFilmOffsetY(float s);
    float GetFilmShiftX() const { return filmShiftX; }
    float GetFilmShiftY() const { return filmShiftY; }
    // How much more than the gate the view shows: the overscan while the
    // resolution gate is on (the projection shrinks the picture by it), else 1.
    float GetViewScale() const;
    // The resolution gate frames the rendered picture; the gate mask shades
    // what lies outside it.
    bool IsResolutionGateOn() const { return resolutionGate; }
    void SetResolutionGate(bool on);
    bool IsGateMaskOn() const { return gateMask; }
    void SetGateMask(bool on) { gateMask = on; }
    float GetOverScan() const { return overScan; }

    // --- The OpenGL side (render layer; a context must be current). ---
    // Stores the viewport and sets the OpenGL viewport and scissor box.
    void SetViewport(int x, int y, int width, int height);
    // Loads the projection (after an identity when loadIdentity is set) and
    // selects the model-view matrix again.
    void ApplyProjection(bool stereo, bool leftEye, bool loadIdentity);
    // Multiplies the current matrix by the eye's view matrix.
    void ApplyViewMatrix(bool stereo, bool leftEye);
    // The camera's glyph in the 3D view: a small line drawing of a camera
    // body, lens and hood at the pose, looking along the view direction, in
    // dark grey (yellow when selected). Nothing when hidden or active. With a
    // program, its lighting, texture slots and shadow lookup are off for the
    // lines; the lighting and the shadow lookup (shadowMapBound) come back.
    void DrawGlyph(glShader* program, bool shadowMapBound) const;
    float GetGlyphScale() const { return glyphScale; }
    void SetGlyphScale(float scale) { glyphScale = scale; }

private:
    void InitDefaults(const QString& name);

    bool active = false;
    bool imported = false;
    bool fitted = false;
    int projectionMode = Perspective;
    int orthoScaleMode = 1;
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 100;
    int viewportHeight = 100;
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
    vec3 pivot{0.0f, 0.0f, 0.0f};
    vec3 axisAngles{0.0f, 0.0f, 0.0f};
    vec3 positionOffset{0.0f, 0.0f, 0.0f};
    float overScan = 1.0f;
    bool gateMask = true;
    bool resolutionGate = false;
    float filmOffsetX = 0.0f;
    float filmOffsetY = 0.0f;
    float filmShiftX = 0.0f;
    float filmShiftY = 0.0f;
    float glyphScale = 10.0f;
};

} // namespace Quilvane
