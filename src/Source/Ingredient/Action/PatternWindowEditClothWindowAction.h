#pragma once

#include <cstdint>
#include <set>

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/SelectingTool3D.h"

namespace Quilvane {

class Camera;
class ClothController;
class Pattern;

// The 2D half of the cloth-mesh tools "Select Mesh (Box)", "Select Mesh
// (Lasso)", "Pin (Box)" and "Pin (Lasso)": over the flat positions of the
// active patterns' simulation-mesh vertices, a box or lasso drag, or a click
// on one vertex, selects cloth vertices or adds, removes or toggles pins.
// The selection and the pins belong to the patterns and the cloth
// controller, so the 3D window shows the same state.
//
// Modifiers, for a box, a lasso or one vertex alike: none replaces the
// selection (adds pins), Shift and Ctrl add, Ctrl alone removes, Shift alone
// toggles.
class PatternWindowEditClothWindowAction : public PatternWindowAction {
public:
    static constexpr int kBox = SelectingTool3D::kRectangle;
    static constexpr int kLasso = SelectingTool3D::kLasso;
    static constexpr int kMeshSelection = 0;
    static constexpr int kPinning = 1;
    // Screen distances of the hover test, logical pixels.
    static constexpr float kHoverPixels = 9.0f;
    static constexpr float kCrowdedPixels = 30.0f;
    // Side of the window in which a pattern counts as under the cursor.
    static constexpr float kPickWindowPixels = 12.0f;
    // Lasso points closer than this to the previous one are not stored (mm).
    static constexpr float kLassoStep = 1.0f;

    // shape: kBox or kLasso; kind: kMeshSelection or kPinning.
    PatternWindowEditClothWindowAction(int shape, int kind, Camera* camera);
    ~PatternWindowEditClothWindowAction() override;

    // Gives the factory the tool of modes 35 to 38.
    static void Register();

    void MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags, int& cursorId) override;
    bool MouseMove(const vec2& point, bool buttonDown, uint32_t inputFlags, int& cursorId, const bool* dragStarted,
                   bool& redraw3D) override;
    void MouseRelease(const vec2& point, const vec2& drag) override;
    void KeyPress(QKeyEvent* event, int& cursorId) override;
    void KeyRelease(QKeyEvent* event, int& cursorId) override;
    void Draw() override;

    // The vertex under the point becomes the hovered one of its pattern,
    // unless it lies too far or among too many others on screen, or an
    // attached pin holds it. The answer asks for a redraw.
    bool UpdateHover(const vec2& point);
    // The cursor of the moment: the shape's (or the point cursor over a
    // hovered vertex), with the "_Plus", "_Minus" or "_PlusMinus" image of
    // the held modifiers.
    int GetCursorId() const;

    bool IsVertexHovered() const { return vertexHovered; }
    const SelectingTool3D& GetSelectionShape() const { return selectionShape; }
    int GetKind() const { return kind; }
    bool IsShiftHeld() const { return shiftHeld; }
    bool IsCtrlHeld() const { return ctrlHeld; }

    // Whether the pattern's vertices take part: active, flat and no trim.
    static bool TakesPart(const Pattern* pattern);
    // The vertices of the 2D mesh joined to the vertex through triangles.
    static std::set<uint32_t> MeshRegionOf(const Pattern& pattern, uint32_t vertex);

private:
    // What the held modifiers ask: add, remove or toggle.
    enum class Change { Add, Remove, Toggle };
    Change ChangeOfModifiers() const;
    Camera* ViewCamera() const;
    // The click on the hovered vertex of the pattern.
    void PickHoveredVertex(Pattern& pattern, bool doubleClick, ClothController* cloth);
    void ApplyToSelection(Pattern& pattern, int patternIndex, const std::set<uint32_t>& vertices,
                          ClothController* cloth) const;
    void ReleasePinning(ClothController& cloth);
    void ReleaseMeshSelection(ClothController& cloth);

    bool vertexHovered = false;
    SelectingTool3D selectionShape;
    int kind = kMeshSelection;
    Camera* camera = nullptr;
    bool shiftHeld = false;
    bool ctrlHeld = false;
};

} // namespace Quilvane
