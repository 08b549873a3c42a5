#pragma once

#include "Source/GuiBase/AvatarWindowAction.h"

namespace Quilvane {

// The camera navigation of the 3D window: orbit about the camera's pivot,
// pan and zoom by the view-control bindings, with axis locks, 45 degree
// snapping of a locked orbit and a pause of a slow simulation while the
// user navigates. Nearly every 3D tool derives from it and acts only on the
// events it leaves unfinished.
//
// Cursor ids it writes: 1 pan, 2 zoom, 3 rotate.
class AvatarWindowCameraAction : public AvatarWindowAction {
public:
    AvatarWindowCameraAction(Camera* camera, Transformer3D* root);
    ~AvatarWindowCameraAction() override;

    // A press saves the camera's view matrix and lets go of cloth vertices
    // held by an earlier drag; a pan or orbit binding takes the press. In
    // the orthographic projection by width, or while a tool popup is open,
    // the press is taken and starts nothing.
    bool MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor) override;
    // Zoom, pan or orbit by the binding held now; anything else (a tool
    // click, a plain move) is left to the derived tool.
    bool MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged) override;
    // The end of a navigation drag restarts the simulation timer; a click
    // without a drag stays unfinished, so that the view may open its menu.
    bool MouseRelease(int x, int y, int buttons, int& cursor) override;
    // Always zooms; never marks the event finished.
    bool Wheel(int delta, int x, int y, int& cursor) override;
    // The arrow keys step the camera through the cloth's fit-map regions
    // (left/right the second list, up/down the first).
    bool KeyPress(QKeyEvent* event, int& cursor) override;
    bool KeyRelease(QKeyEvent* event, int& cursor) override;

    // The next Shift-orbit chooses its axis again. The pan lock stays.
    void ResetAxisLock();
    // The last move lies more than 0.1 pixel from the press.
    bool HasMoved() const;

    bool IsRotationLockSet() const { return rotationLockSet; }
    bool IsPanLockSet() const { return panLockSet; }
    bool IsLockHorizontal() const { return lockHorizontal; }

private:
    // Stops the view's timer while a running simulation is nearly at rest
    // or the view draws too slowly, so that navigation stays fluid.
    void PauseSlowSimulation() const;
    // Positive amounts move toward what the camera looks at.
    void ZoomBy(float amount);
    void Orbit(float dx, float dy);

    bool rotationLockSet = false;
    bool panLockSet = false;
    // The chosen axis of either lock; the most recent choice wins.
    bool lockHorizontal = false;
};

} // namespace Quilvane
