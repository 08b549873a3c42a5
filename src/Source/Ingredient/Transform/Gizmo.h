#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class Camera;
class Texture;

// One piece of the gizmo's geometry in view pixels: x and y are viewport
// pixels (origin at the viewport's bottom left, the viewport's own offset
// added), z points towards the viewer. Drawing and picking both walk the
// same list, so what is seen is what a click finds.
struct GizmoPrimitive {
    enum Kind : int {
        Lines = 0, // independent segments: points 2k, 2k + 1
        LineStrip = 1,
        LineLoop = 2,
        Polygon = 3, // one convex filled polygon
        Triangles = 4, // filled triangles: points 3k .. 3k + 2
        Icon = 5, // a textured quad: points are its four corners
    };
    int name = 0;
    Kind kind = Lines;
    vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float lineWidth = 1.0f;
    // Line stipple pattern and factor; 0 draws solid lines.
    uint16_t stipplePattern = 0;
    int stippleFactor = 1;
    // The icon's texture (one of the gizmo's own); null draws the quad
    // untextured.
    Texture* texture = nullptr;
    std::vector<vec3> points;
};

// The on-screen manipulator of the 3D window: move arrows, rotation rings,
// plane squares, scale handles and icons at a constant size in pixels around
// the edited object. It keeps the hovered or dragged handle and the running
// values of a drag, and turns mouse steps into moves, rotations and scale
// factors that it hands to the edited objects' own operations.
class Gizmo : public Element {
public:
    static constexpr int kElementType = 36;
    // The modifier word of a held Shift key alone.
    static constexpr uint32_t kShiftModifier = 0x2000000u;

    // Handle ids; they never collide with element IDs, so a pick that finds
    // an id that is no registered element is a gizmo handle.
    enum Handle : int {
        HandleNone = 300000001, // also the Z marker line of the ring-and-square layout
        HandleCrosshair = 300000002,
        HandleGlue = 300000003,
        HandleRotateX = 300000004,
        HandleRotateY = 300000005,
        HandleRotateZ = 300000006,
        HandleRotateFree = 300000007, // about Y by horizontal, X by vertical motion; not drawn
        HandleMoveX = 300000008,
        HandleMoveY = 300000009,
        HandleMoveZ = 300000010,
        HandleMoveXY = 300000011,
        HandleMoveYZ = 300000012,
        HandleMoveXZ = 300000013,
        HandleScaleX = 300000014,
        HandleScaleY = 300000015,
        HandleScaleZ = 300000016,
        HandleScaleFourth = 300000017, // a scale handle that is not drawn
        HandleScaleUniform = 300000020,
        HandleScaleIcon = 300000021,
        HandleSlide = 300000022, // the stubs of the zipper-slider layout
    };

    // Handle layout and axis frame.
    enum Mode : int {
        ModeWorld = 0,
        ModeScreen = 1,
        ModeLocal = 2,
        ModeScale = 3, // the view setting: no handles
        ModeRingAndSquare = 4,
        ModeFold = 5,
        ModeScaleLocal = 6,
        ModeScaleWorld = 7,
        ModeTrimZipperSlider = 8,
        ModeTrim = 9,
    };

    // Which handles are shown.
    enum HandleSet : int {
        HandleSetAll = 0,
        HandleSetSelect = 1, // no arrows, squares, rings, crosshair or scale icon
        HandleSetMove = 2, // arrows and squares only
        HandleSetRotate = 3, // rings only
    };

    // Nothing under the pick point.
    static constexpr int kNoPick = 0;
    // Half the side of the square pick window, in pixels.
    static constexpr float kPickHalfSize = 6.0f;

    // Screen mode, visible, no handle; the handle set from the library.
    Gizmo();
    ~Gizmo() override;
    Gizmo(const Gizmo&) = delete;
    Gizmo& operator=(const Gizmo&) = delete;

    // --- State. ---
    // Not owned; the owning tool keeps it alive while set.
    void SetCamera(Camera* value) { camera = value; }
    Camera* GetCamera() const { return camera; }
    void SetMode(int value) { mode = value; }
    int GetMode() const { return mode; }
    void SetWorld() { mode = ModeWorld; }
    void SetScreen() { mode = ModeScreen; }
    void SetLocal() { mode = ModeLocal; }
    void SetScale() { mode = ModeScale; }
    void SetVisible(bool on) override { visible = on; }
    bool IsVisible() const override { return visible; }
    void SetHandleSet(int value) { handleSet = value; }
    int GetHandleSet() const { return handleSet; }
    // The handle set that goes with a gizmo type (0 combined: all handles,
    // 1 divided: select only until Q, W or E chooses another).
    void ApplyGizmoType(int type);
    void SetAccumulatedScale(float value) { accumulatedScale = value; }
    float GetAccumulatedScale() const { return accumulatedScale; }
    float GetStepScale() const { return stepScale; }
    float GetRawAngle() const { return rawAngle; }
    float GetAppliedAngle() const { return appliedAngle; }
    float GetAngleDifference() const { return angleDifference; }
    void SetScaleDragging(bool on) { scaleDragging = on; }
    bool IsScaleDragging() const { return scaleDragging; }
    void SetScaleIconPressed(bool on) { scaleIconPressed = on; }
    bool IsScaleIconPressed() const { return scaleIconPressed; }
    void SetCrosshairHovered(bool on) { crosshairHovered = on; }
    bool IsCrosshairHovered() const { return crosshairHovered; }
    void SetGlueIconHovered(bool on) { glueIconHovered = on; }
    bool IsGlueIconHovered() const { return glueIconHovered; }
    void SetScaleIconHovered(bool on) { scaleIconHovered = on; }
    bool IsScaleIconHovered() const { return scaleIconHovered; }
    bool IsEdgeOn() const { return edgeOn; }
    void SetEdgeOn(bool on) { edgeOn = on; }
    const vec2& GetRubberBand() const { return rubberBand; }

    // --- The handle. ---
    int GetHandle() const { return handle; }
    // Handle none, crosshair and glue hover cleared: ends a drag.
    void ResetHandle();
    bool HasHandle() const { return handle != HandleNone; }
    // Anything but none, the crosshair, the glue icon and the scale icon.
    bool IsActiveHandle() const;
    bool IsRotateHandle() const { return handle >= HandleRotateX && handle <= HandleRotateFree; }
    bool IsMoveHandle() const { return handle >= HandleMoveX && handle <= HandleMoveXZ; }
    bool IsScaleHandle() const
    {
        return (handle >= HandleScaleX && handle <= HandleScaleFourth) || handle == HandleScaleUniform;
    }
    bool IsHandleNone() const { return handle == HandleNone; }
    bool IsHandleCrosshair() const { return handle == HandleCrosshair; }
    bool IsHandleGlue() const { return handle == HandleGlue; }
    bool IsHandleRotateX() const { return handle == HandleRotateX; }
    bool IsHandleRotateY() const { return handle == HandleRotateY; }
    bool IsHandleRotateZ() const { return handle == HandleRotateZ; }
    bool IsHandleRotateFree() const { return handle == HandleRotateFree; }
    bool IsHandleMoveX() const { return handle == HandleMoveX; }
    bool IsHandleMoveY() const { return handle == HandleMoveY; }
    bool IsHandleMoveZ() const { return handle == HandleMoveZ; }
    bool IsHandleMoveXY() const { return handle == HandleMoveXY; }
    bool IsHandleMoveYZ() const { return handle == HandleMoveYZ; }
    bool IsHandleMoveXZ() const { return handle == HandleMoveXZ; }
    bool IsHandleScaleX() const { return handle == HandleScaleX; }
    bool IsHandleScaleY() const { return handle == HandleScaleY; }
    bool IsHandleScaleZ() const { return handle == HandleScaleZ; }
    bool IsHandleScaleFourth() const { return handle == HandleScaleFourth; }
    bool IsHandleScaleUniform() const { return handle == HandleScaleUniform; }
    bool IsHandleScaleIcon() const { return handle == HandleScaleIcon; }
    bool IsHandleSlide() const { return handle == HandleSlide; }

    // --- Modes. ---
    bool IsWorld() const { return mode == ModeWorld; }
    bool IsScreen() const { return mode == ModeScreen; }
    bool IsLocal() const { return mode == ModeLocal; }
    bool IsScale() const { return mode == ModeScale; }
    bool IsRingAndSquare() const { return mode == ModeRingAndSquare; }
    bool IsFold() const { return mode == ModeFold; }
    bool IsScaleLocal() const { return mode == ModeScaleLocal; }
    bool IsScaleWorld() const { return mode == ModeScaleWorld; }
    bool IsTrimZipperSlider() const { return mode == ModeTrimZipperSlider; }
    bool IsTrim() const { return mode == ModeTrim; }
    // Every mode but Scale and fold shows the icons.
    bool ShowsIcons() const { return mode != ModeScale && mode != ModeFold; }

    // --- Size. ---
    // Arm length in pixels: 80 × the library's gizmo scale.
    static float ArmLength();
    // Square side in pixels: 40 from gizmo scale 1 up, else half the arm.
    static float SquareSize();

    // --- Geometry, drawing and picking. ---
    // The gizmo's geometry for a target whose matrix is given with its
    // translation replaced by the point the gizmo sits on; empty without a
    // camera or while hidden. Loads the icon textures that are missing.
    std::vector<GizmoPrimitive> BuildPrimitives(Element* target, const mat4& targetMatrix);
    // Draws the gizmo through the installed drawing. With pickMode set
    // nothing is drawn: a click is mapped to a handle by PickHandle.
    void Draw(Element* target, bool pickMode, const mat4& targetMatrix, const vec2& pickPoint);
    // The handle id under the pick point (viewport pixels, bottom-left
    // origin), kNoPick when no handle lies within the pick window. Icons win
    // over handles; of handles the one nearest the point, then the one
    // nearest the viewer.
    int PickHandle(Element* target, const mat4& targetMatrix, const vec2& pickPoint);
    // The same over already built geometry.
    static int PickPrimitives(const std::vector<GizmoPrimitive>& primitives, const vec2& pickPoint);

    // --- Drags. Window points are pixels with y growing downwards. ---
    // On press or hover; y is already flipped (bottom-left origin).
    void SetHandle(Element* target, int handleId, float x, float y);
    // World direction of the current ring's axis.
    vec3 HandleAxis(Element* target) const;
    // Starts a ring drag at the press point about the centre.
    void BeginRingRotation(const vec2& pressPoint, const vec3& centre);
    // The angle increment of the current ring between two mouse points.
    float RingAngleStep(const vec2& cur, const vec2& prev, const vec3& centre, const vec3& axis);
    // The world direction of the gizmo's axis 0, 1 or 2 (X, Y, Z) for a
    // rotation of the target in the current mode.
    vec3 RotationAxis(Element* target, int index) const;
    // The view ring's angle for a mouse travel in pixels.
    static float FreeRotationAngle(float pixels);
    // One mouse step of a rotation handle, handed to the edit targets: the
    // view ring turns about axis 1 by the x travel, then about axis 0 by
    // the y travel.
    void Rotate(Element* target, const vec2& cur, const vec2& prev, const vec3& centre, bool flag);
    // One mouse step of a move handle, handed to the edit targets (or the
    // cloth controller without a target); centre advances by the move.
    void Move(Element* target, const vec2& cur, const vec2& prev, vec3& centre, bool flag);
    // The scale factor of one mouse step; also kept as the step scale.
    float ComputeScaleStep(const vec2& cur, const vec2& prev, const mat4& targetMatrix, const mat4& viewMatrix);
    // One mouse step of a scale handle, handed to the selected trims or the
    // target.
    void ApplyScale(Element* target, const vec2& cur, const vec2& prev, const vec3& centre);
    // Undoes the previewed scaling of the selected trims.
    void RevertTrimScale(const vec3& centre, int axisIndex);
    // The end of the dashed line of a scale drag.
    void UpdateRubberBand(Element* target, const vec2& cursor, const vec3& centre);
    // The step to apply while Shift is held: rotations snap to multiples of
    // 45 degrees.
    float SnapAngle(float step);

    // --- Shared arithmetic. ---
    // The angle from p to q about axis, negative when p × q points along it.
    static float SignedAngle(const vec3& p, const vec3& q, const vec3& axis);
    // Into [0, 2π).
    static float WrapAngle(float angle);
    // Direction of the mouse ray through a window point (y down); (1, 0, 0)
    // without a camera or when degenerate.
    vec3 MouseRayDirection(const vec2& window) const;
    // The world point the window point (y down) unprojects to.
    vec3 UnprojectWindow(const vec2& window) const;
    // Move along axis u through centre between two window points.
    vec3 AxisStep(const vec2& cur, const vec2& prev, const vec3& centre, const vec3& u) const;
    // Move in the plane through centre with normal u between two window
    // points.
    vec3 PlaneStep(const vec2& cur, const vec2& prev, const vec3& centre, const vec3& u) const;

private:
    void LoadMissingTextures();
    bool ShiftHeld() const;
    // The edit targets: the target itself for patterns and pins, else what
    // it collects.
    static std::vector<Element*> EditTargets(Element* target);

    int mode = ModeScreen;
    bool visible = true;
    int handle = HandleNone;
    Camera* camera = nullptr;
    float rawAngle = 0.0f;
    float appliedAngle = 0.0f;
    float angleDifference = 0.0f;
    int handleSet = HandleSetAll;
    // Glue, glue hover, unglued, scale, scale hover, scale pressed; owned.
    std::array<Texture*, 6> textures{};
    vec2 rubberBand{0.0f, 0.0f};
    float stepScale = 1.0f;
    float accumulatedScale = 1.0f;
    bool scaleIconPressed = false;
    bool scaleDragging = false;
    bool crosshairHovered = false;
    bool glueIconHovered = false;
    bool scaleIconHovered = false;
    bool edgeOn = false;
};

// The OpenGL side of the gizmo's drawing, installed by the render layer at
// start-up; without one the gizmo draws nothing.
class GizmoDrawing {
public:
    virtual ~GizmoDrawing() = default;
    // Draws the primitives over the camera's viewport in pixel units, with
    // lighting off, restoring every matrix and attribute it changes.
    virtual void Draw(const Camera& camera, const std::vector<GizmoPrimitive>& primitives) = 0;
};
void SetGizmoDrawing(GizmoDrawing* drawing);
GizmoDrawing* GetGizmoDrawing();

} // namespace Quilvane
