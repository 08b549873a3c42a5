#pragma once

#include <vector>

#include "Source/Ingredient/Action/AvatarWindowGizmoAction.h"

namespace Quilvane {

class Pattern;

// The default tool of the 3D window (edit mode 0): the gizmo tool with the
// paste of copied patterns and trims into the scene (a preview follows the
// mouse, a left click places them as one step), Delete of 3D objects,
// arrangement points and bounding volumes, the Q pin toggle of the selected
// cloth vertices and the overlays of trims, zippers and bindings.
class AvatarWindowMoveObjectAction : public AvatarWindowGizmoAction {
public:
    // Where one copied trim would land: the matrix carries it from where it
    // was copied onto the pattern under the mouse (identity when none).
    struct TrimPlacement {
        mat4 matrix;
        Pattern* pattern = nullptr;
        int triangle = -1;
        vec3 barycentric{0.0f, 0.0f, 0.0f};
        vec3 startPoint{0.0f, 0.0f, 0.0f};
        vec3 startNormal{0.0f, 0.0f, 0.0f};
    };

    AvatarWindowMoveObjectAction(Camera* camera, Transformer3D* root, int gizmoSpace);
    ~AvatarWindowMoveObjectAction() override;

    bool Delete() override;
    void Reset() override;
    bool HasPendingEdit() const override { return false; }
    void Draw(AvatarWindowHost* view, int width, int height) override;
    void DrawOverlay() override;
    void SetTabMode(int previousMode) override { tabMode = previousMode; }
    bool MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor) override;
    bool MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged) override;
    bool MouseRelease(int x, int y, int buttons, int& cursor) override;
    bool KeyPress(QKeyEvent* event, int& cursor) override;
    void ApplyClothDisplay() override;

    // 0 leaves the paste, 1 pastes the copied patterns, 2 the copied trims
    // (one placement each, from the trim's anchor facing the camera).
    void SetPasteMode(int mode);
    int GetPasteMode() const { return pasteMode; }
    const vec3& GetPasteOffset() const { return pasteOffset; }
    const std::vector<TrimPlacement>& GetTrimPlacements() const { return placements; }
    // The preview follows the mouse: the patterns' centre rides on the
    // mouse ray at its distance from the camera; each trim is searched on
    // the patterns at the mouse plus its own screen offset from the trims'
    // mean.
    void MovePaste(int x, int y);
    // A left click in paste mode: the copies are placed as one step "Paste",
    // and the paste ends. False when nothing could be made (no copied trim
    // made its 3D object): the tool starts again and the event is refused.
    bool ApplyPaste();
    // The Q key: the selected cloth vertices lose their pins when the
    // current vertex is pinned, else gain pins of a new group; false with
    // no selected vertex or no cloth.
    bool TogglePinsOfSelection();

    // The move-object cursor of the 3D window.
    static constexpr int kMoveObjectCursor = 43;

private:
    bool ApplyTrimPaste();
    void DrawPastePreview();

    vec3 pasteOffset{0.0f, 0.0f, 0.0f};
    std::vector<TrimPlacement> placements;
    int pasteMode = 0;
};

} // namespace Quilvane
