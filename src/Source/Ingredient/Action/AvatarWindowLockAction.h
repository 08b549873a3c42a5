#pragma once

#include <vector>

#include "Source/GuiBase/AvatarWindowCameraAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"

namespace Quilvane {

class ButtonArbiter;
class ButtonBase;
class ButtonHead;
class ButtonHole;
class PatternEditor;
class UnReMultipleOperations;

// The 3D window's button lock (mode 31): a click on a free button chooses
// it, a click on a buttonhole then fastens the chosen buttons to the row of
// buttonholes that starts there, as one step; a click on a fastened button
// or buttonhole releases it. The 2D window's button tool of mode 48 drives
// the same object.
class AvatarWindowLockAction : public AvatarWindowCameraAction, public AvatarWindowPickingBase {
public:
    AvatarWindowLockAction(Camera* camera, Transformer3D* root);
    ~AvatarWindowLockAction() override;

    bool Delete() override { return false; }
    void SelectAll() override {}
    void Reset() override;
    bool HasPendingEdit() const override { return armed || highlightedButton != nullptr; }
    void Draw(AvatarWindowHost* view, int width, int height) override;
    void DrawOverlay() override;
    bool MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor) override;
    bool MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged) override;
    bool MouseRelease(int x, int y, int buttons, int& cursor) override;
    bool KeyPress(QKeyEvent* event, int& cursor) override;
    void InitTabMode() override;

    void ResetLock();
    void PickHover(int x, int y);
    ButtonHead* GetHoveredButtonHead() const;
    ButtonHole* GetHoveredButtonHole() const;
    bool AcceptsButtonHole(const ButtonHole* hole) const;
    void UpdateHighlight(const ButtonArbiter* arbiter);
    void ChooseButton(ButtonHead* button);
    void ChooseButtons(const std::vector<ButtonHead*>& buttons);
    void MatchButtonHoles(std::vector<ButtonHole*>& out) const;
    bool ApplyClick();
    void UnfastenButtons(const std::vector<ButtonHead*>& buttons, UnReMultipleOperations* group);

    const std::vector<ButtonHead*>& GetChosenButtons() const { return chosenButtons; }
    ButtonBase* GetHover() const { return hover; }
    void SetHover(ButtonBase* value) { hover = value; }
    bool Is3DInput() const { return input3D; }
    void Set3DInput(bool on) { input3D = on; }
    ButtonHead* GetHighlightedButton() const { return highlightedButton; }
    bool IsArmed() const { return armed; }

private:
    // The chosen buttons go into the row of buttonholes that starts at the
    // hovered one, as one step.
    void FastenChosenButtons(PatternEditor& editor);
    // Chosen, hovered and highlighted items the garment no longer holds are
    // let go.
    void ForgetVanishedItems();

    std::vector<ButtonHead*> chosenButtons;
    ButtonBase* hover = nullptr;
    bool input3D = false;
    ButtonHead* highlightedButton = nullptr;
    bool armed = false;
};

} // namespace Quilvane
