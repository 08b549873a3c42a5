#pragma once

#include <vector>

#include "Source/Cloth/Trim/ButtonItem.h"
#include "Source/Ingredient/Action/AvatarWindowGizmoAction.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"

class QOpenGLFunctions_2_1;

namespace Quilvane {

class ButtonBase;
class Pattern;
class UnReMultipleOperations;

// The 3D window's button tool of modes 29 (create a button), 30 (create a
// buttonhole) and 32 (pick, select, drag, nudge, copy and paste them). It
// owns the button-editing state that the 2D window's button tool, the paste,
// translate and distribute dialogs and the editor's commands share: the
// current item, the pick point, the preview copies that follow the mouse and
// the drag offset.
class AvatarWindowEditButtonAction : public AvatarWindowGizmoAction {
public:
    AvatarWindowEditButtonAction(Camera* camera, Transformer3D* root, int gizmoSpace);
    ~AvatarWindowEditButtonAction() override;

    // The main frame's 3D view's current tool when it is this tool; null
    // otherwise. The 2D button tool, the dialogs and the editor's commands
    // reach the tool through it.
    static AvatarWindowEditButtonAction* GetCurrent();
    // Installs the pattern editor's query whether this tool is current and
    // its requests of the tool.
    static void InstallToolQuery();

    // --- Tool hooks. ---
    bool Delete() override;
    void SelectAll() override;
    void Reset() override;
    bool HasPendingEdit() const override { return IsBusy(); }
    void ClearHover() override;
    void Draw(AvatarWindowHost* view, int width, int height) override;
    void DrawOverlay() override;
    void SetTabMode(int mode) override;
    void InitTabMode() override;
    bool MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl, int& cursor) override;
    bool MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged) override;
    bool MouseRelease(int x, int y, int buttons, int& cursor) override;
    bool KeyPress(QKeyEvent* event, int& cursor) override;
    bool KeyRelease(QKeyEvent* event, int& cursor) override;

    // True while the busy flag, the surface drag, paste mode or the
    // distribute preview is on; false without a pattern editor.
    bool IsBusy() const;
    void DeleteSelected();
    void ResetState();

    // --- Events shared with the 2D button tool. ---
    void FinishDrag(int x, int y);
    void CancelDrag();
    bool HandleArrowKeyPress(QKeyEvent* event, bool evaluate);
    bool HandleArrowKeyRelease(QKeyEvent* event, bool evaluate);

    // --- Placement and copies. ---
    Pattern* PickPatternUnderMouse(int x, int y);
    void PickPointOnPattern(ParametricPoint& out, int x, int y);
    int IsBackSide(const ParametricPoint& point, bool evaluate) const;
    void CreateButtonAtPoint(const ParametricPoint& point, bool evaluateSide, UnReMultipleOperations* group);
    bool CanMoveSelected(const vec2& offset, bool useOwnOffsets);
    bool CheckMovedAnchor(const ParametricPoint& anchor, const vec2& offset,
                          std::vector<std::pair<Pattern*, Pattern*>>& map);
    bool MoveButton(ButtonBase* item, std::vector<Pattern*>& touched, const vec2& offset, bool isButton, bool evaluate);
    bool MoveSelectedByDragOffset(bool evaluate, UnReMultipleOperations* group);
    bool MoveSelectedByOwnOffsets(bool evaluate, UnReMultipleOperations* group);
    void CollectCopySources(std::vector<ButtonBase*>& items, std::vector<vec2>& positions, std::vector<mat3>& matrices,
                            bool evaluate);
    bool GetReferencePoint(bool followPartner, vec2& out);
    // from3D: position is a window position (x, y); else a 2D world point.
    bool UpdateDragOffset(const vec2& position, bool from3D);
    void MakeCopies(const vec2& offset, unsigned int repeat, bool evaluate);
    void MakeCopyInPlace(bool evaluate);
    void UpdateCopies(const vec2& position, bool from3D);
    void ClearCopies();
    // kind: 0 paste, 1 head to head, 2 head to hole.
    void CommitCopies(int kind, bool evaluate);
    bool FinishPaste(bool evaluate);
    bool SelectAt(const vec2& position, bool keepCopies, UnReMultipleOperations* group);
    void SetDistributePreview(bool on) { distributePreview = on; }
    bool IsDistributePreview() const { return distributePreview; }
    // The busy flag is set or a nudge waits for its key release.
    bool IsOperationPending() const { return busy || nudgeItem.IsValid(); }

    // --- State read by the 2D button tool. ---
    const ButtonItem& GetCurrentItem() const { return currentItem; }
    void SetCurrentItem(const ButtonItem& item) { currentItem = item; }
    const ButtonItem& GetHoverItem() const { return hoverItem; }
    const ParametricPoint& GetPickPoint() const { return pickPoint; }
    const std::vector<ButtonBase*>& GetCopies() const { return copies; }
    const vec2& GetDragOffset() const { return dragOffset; }
    const ButtonItem& GetNudgeItem() const { return nudgeItem; }

private:
    // The move of the selected items by the drag offset or by each item's
    // own offset.
    bool MoveSelected(bool useOwnOffsets, bool evaluate, UnReMultipleOperations* group);
    // Where the copy of source i in the given repeat goes.
    vec2 CopyPosition(const std::vector<ButtonBase*>& items, const std::vector<vec2>& positions, size_t source,
                      unsigned repeat, const vec2& offset) const;
    // The fastened buttons' badges and the outlines of the selected and
    // copied buttonholes.
    void DrawButtonMarks(QOpenGLFunctions_2_1& gl);
    // Mode 29, 30 or 32 (the Library's current 3D tool).
    static int CurrentMode();
    // The simulation runs and the 3D view is inside a step.
    static bool IsSimulationStepping();

    bool distributePreview = false;
    ButtonItem currentItem;
    ButtonItem hoverItem;
    ParametricPoint pickPoint;
    bool busy = false;
    // Owned; never part of the garment.
    std::vector<ButtonBase*> copies;
    vec2 dragOffset{0.0f, 0.0f};
    ButtonItem nudgeItem;
    // The buttonholes of the running move that change pattern.
    std::vector<ButtonBase*> changingPattern;
};

} // namespace Quilvane
