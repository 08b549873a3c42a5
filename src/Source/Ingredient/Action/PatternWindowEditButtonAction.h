#pragma once

#include <cstdint>
#include <vector>

#include "Source/Cloth/Trim/ButtonItem.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"

namespace Quilvane {

class AvatarWindowAction;
class AvatarWindowEditButtonAction;
class AvatarWindowLockAction;
class ButtonArbiter;
class Camera;
class Pattern;
class Shape2D;
class UnReMultipleOperations;

// The 2D window's button tool of modes 45 (create a button), 46 (create a
// buttonhole), 47 (edit buttons), 48 (fasten) and 64 (paste buttons). The 3D
// window's matching tool owns the selection, the moving copies and the
// fastening; this tool turns 2D pointer events into calls on it, snaps the
// placement point and draws the 2D overlay.
class PatternWindowEditButtonAction : public PatternWindowAction {
public:
    // A placement point this near the crossing of two straight internal
    // lines (millimetres) goes onto the crossing.
    static constexpr float kCrossingSnapMillimetres = 0.55f;
    // A fastening link is picked this near its segment (pixels).
    static constexpr float kLinkPickPixels = 6.0f;
    // A drag of a selected item that ends this near its press (pixels)
    // moves nothing.
    static constexpr float kLeastDragPixels = 8.0f;

    // camera: the active 2D camera, not owned.
    PatternWindowEditButtonAction(Camera* camera, int16_t mode, PatternWindowHost* host = nullptr);
    ~PatternWindowEditButtonAction() override;

    // The modes the tool serves, registered with the mode-tool factory.
    static void Register();
    static const std::vector<int16_t>& Modes();
    // The cursor the window shows while the pointer moves in the mode.
    static int CursorOfMode(int mode);
    // The point at the 2D world position on the pattern, found from its
    // local position; false and reset when the pattern's mesh does not hold
    // it (or there is no pattern).
    static bool LocatePoint(Pattern* pattern, const vec2& position, ParametricPoint& point);

    bool Delete() override;
    void SelectAll() override;
    void Reset() override;
    bool HasPendingEdit() const override;
    void MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags, int& cursorId) override;
    bool MouseMove(const vec2& point, bool buttonDown, uint32_t inputFlags, int& cursorId, const bool* dragStarted,
                   bool& redraw3D) override;
    void MouseRelease(const vec2& point, const vec2& drag) override;
    void KeyPress(QKeyEvent* event, int& cursorId) override;
    void KeyRelease(QKeyEvent* event, int& cursorId) override;
    void Draw() override;

    // The 3D tool's arrow-key release in the 2D window: applies the nudge
    // as one step.
    void CommitNudge();
    // Forgets the cached button item (the 3D tool's copies were cleared).
    void ClearCachedItem();

    // Where an item placed at the pointer position goes: with Shift on a
    // 0, 45, 90 or 135 degree guide through the 3D tool's reference point;
    // else snapped to the pattern's snap targets and onto the crossing of
    // two straight internal lines near it. (0, 0) without the pattern
    // editor or the 3D button tool.
    vec2 ResolvePlacementPoint(const vec2& point);
    // The first crossing, in pair order, of two of the pattern's straight
    // internal lines (open inner shapes of two points) that lies within
    // kCrossingSnapMillimetres of the point; false when none does.
    static bool FindInternalLineCrossing(const Shape2D& pattern, const vec2& point, vec2& crossing);
    // Mode 48: the anchor (main anchors only) and the fastening link under
    // the point; the lock tool's hover follows.
    void PickArbiter(const vec2& point);
    // The last link whose segment from the button's anchor to the
    // buttonhole's passes within tolerance of the point with its foot
    // strictly between the two ends; null when none.
    static ButtonArbiter* FindArbiterNear(const std::vector<ButtonArbiter*>& arbiters, const vec2& point,
                                          float tolerance);
    // Mode 48's band release: the buttons inside the band (buttonholes give
    // their fastened buttons) become the lock tool's chosen buttons.
    void SelectBoxButtons();
    // The 3D tool's move of the selection by its drag offset as one step;
    // a refused move leaves no step. The drag ends.
    void ApplyMoveWithUndo();
    // The selected further anchors of items whose main anchor is not
    // selected follow the 3D tool's drag offset, as one "Edit Button" step
    // into group (pushed alone without one).
    void UpdateLayerAnchors(UnReMultipleOperations* group);

    ButtonArbiter* GetHoveredArbiter() const { return hoveredArbiter; }
    const ButtonItem& GetHoveredItem() const { return hoveredItem; }
    bool IsCreateOnRelease() const { return createOnRelease; }
    const vec2& GetGrabOffset() const { return grabOffset; }

protected:
    // The 3D view's current tool; null without a 3D view.
    virtual AvatarWindowAction* Get3DTool() const;

private:
    AvatarWindowEditButtonAction* EditTool() const;
    AvatarWindowLockAction* LockTool() const;
    float PixelLength(float pixels) const;
    // The simulation runs and the 3D view is busy with it.
    bool IsInputBlocked() const;
    bool IsShiftHeld() const;
    void PressLock(const vec2& point);
    void PressCreate(const vec2& point);
    void PressEdit(const vec2& point);
    void ReleaseCreate(AvatarWindowEditButtonAction& tool, const vec2& placed);
    void ReleaseMove(AvatarWindowEditButtonAction& tool, const vec2& placed, const vec2& point);
    void ReleaseLock();
    // The 2D view's cursor point (the ghost tool's current point).
    void SetCursorPoint(const vec2& point) const;
    void DrawOverlay(AvatarWindowEditButtonAction* tool, AvatarWindowLockAction* lock);
    void DrawGhosts(AvatarWindowEditButtonAction& tool, bool paste);
    void DrawDistanceGuide(AvatarWindowEditButtonAction& tool, const vec2& from, const vec2& to, bool highlighted);

    Camera* camera = nullptr;
    int16_t mode = 0;
    vec2 lastMovePosition{0.0f, 0.0f};
    vec2 lastPressPosition{0.0f, 0.0f};
    ParametricPoint pointerPoint;
    ButtonArbiter* hoveredArbiter = nullptr;
    bool createOnRelease = false;
    ButtonItem hoveredItem;
    vec2 grabOffset{0.0f, 0.0f};
};

} // namespace Quilvane
