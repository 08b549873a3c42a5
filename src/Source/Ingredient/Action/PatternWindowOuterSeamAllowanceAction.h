#pragma once

#include <vector>

#include "Source/GuiBase/PatternWindowAction.h"

namespace Quilvane {

class Camera;
class Line;
class Shape2D;
class ThickParametricLine;
class UnReMultipleOperations;

// The tool of the outer-seam-allowance mode: a click on an outline line puts
// an outer seam allowance on it (and on the same line of the pattern's
// instance and mirrored copies), a double click on every line of the
// outline, a box or lasso on the lines it catches. A click on an allowance
// selects it whole or by one of its corners, which the allowance's property
// page then edits.
class PatternWindowOuterSeamAllowanceAction : public PatternWindowAction {
public:
    // The default width of a new allowance, millimetres (outside the outline).
    static constexpr float kDefaultWidth = -10.0f;
    // Pick tolerance in pixels.
    static constexpr float kPickPixels = 6.0f;

    explicit PatternWindowOuterSeamAllowanceAction(Camera* camera);

    bool Delete() override;
    void SelectAll() override;
    void Reset() override;
    bool HasPendingEdit() const override { return false; }
    void MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags, int& cursorId) override;
    bool MouseMove(const vec2& point, bool buttonDown, uint32_t inputFlags, int& cursorId, const bool* dragStarted,
                   bool& redraw3D) override;
    void MouseRelease(const vec2& point, const vec2& drag) override;
    // The hover highlight: the hovered allowance's line or corner, else the
    // hovered outline point or line. The pattern editor draws the patterns
    // and the band itself.
    void Draw() override;

    // The pattern under the cursor point, with the allowance under it and
    // its part (1 start corner, 2 end corner, 3 body); the pattern's picked
    // point and line are its hovered outline point and line.
    Shape2D* PickHovered();
    void ClearHover();
    bool HasHoveredSeamAllowance() const { return hoveredSeamAllowance != nullptr; }
    // The hovered allowance selected through its linked copies.
    void SelectHoveredLinked();
    void SelectHovered();
    void SelectAllOnPattern(Shape2D* pattern);
    void AddToHoveredPattern(Shape2D* pattern, bool wholeOutline);
    // One allowance on each listed line (lines[i] of patterns[i]) and on
    // the same-numbered line of each linked copy with as many outline lines,
    // unless that line carries one already. Into group when given, else one
    // "Seam Allowance" step of its own. True when any was made.
    bool CreateSeamAllowances(const std::vector<Shape2D*>& patterns, const std::vector<std::vector<Line*>>& lines,
                              UnReMultipleOperations* group);

    Shape2D* GetHoveredPattern() const { return hoveredPattern; }
    ThickParametricLine* GetHoveredSeamAllowance() const { return hoveredSeamAllowance; }
    int GetHoveredPart() const { return hoveredPart; }
    void SetCursorPoint(const vec2& point) { cursorPoint = point; }

private:
    Camera* camera;
    vec2 cursorPoint{0.0f, 0.0f};
    Shape2D* hoveredPattern = nullptr;
    ThickParametricLine* hoveredSeamAllowance = nullptr;
    int32_t hoveredPart = 0;
    bool pressWasDoubleClick = false;
};

} // namespace Quilvane
