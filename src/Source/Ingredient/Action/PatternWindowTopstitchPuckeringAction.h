#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/GuiBase/PatternWindowAction.h"

namespace Quilvane {

class Camera;
class PatternEditor;
class SeamLinePairGroup;
class SeamLineStitchPair;
class Shape2D;
class ThickParametricLine;

// The tool of the 2D modes that draw topstitches and puckering along pattern
// outlines and seams: a click on an outline segment (mode 29 topstitch, 54
// puckering) covers it, two clicks (mode 30) cover the outline between them;
// on a seam two clicks (mode 33) lay a topstitch between them, a double
// click the whole seam, and one click (mode 55) puckering over the whole
// seam. The previews are the pattern editor's ghost thick line and ghost
// stitch pair; each creation is one undo step, and a line on an outline
// reaches the pattern's instance copies and symmetric twin.
class PatternWindowTopstitchPuckeringAction : public PatternWindowAction {
public:
    // Pick tolerance of the pattern pick, pixels.
    static constexpr float kPatternPickPixels = 18.0f;
    // Two positions closer than this (millimetres) are one point.
    static constexpr float kSamePointMillimetres = 0.55f;

    // camera: the active 2D camera, not owned.
    explicit PatternWindowTopstitchPuckeringAction(Camera* camera, PatternWindowHost* host = nullptr);

    // The creation modes this tool serves, registered with the mode-tool
    // factory. Mode 32 (free hem) is left out: it would make hem lines that
    // no pattern list keeps.
    static const std::vector<int16_t>& CreationModes();
    static void Register();
    // The cursor the window shows in a mode of the tool; 0 for another mode.
    static int CursorOfMode(int mode);

    bool Delete() override { return false; }
    void Reset() override;
    bool HasPendingEdit() const override { return false; }

    void MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags, int& cursorId) override;
    bool MouseMove(const vec2& point, bool buttonDown, uint32_t inputFlags, int& cursorId, const bool* dragStarted,
                   bool& redraw3D) override;
    void MouseRelease(const vec2& point, const vec2& drag) override;
    void Draw() override;
    // Closes the selection band, then: over nothing 1 (the general menu) in
    // every creation mode; in modes 29 and 30 over a pattern 0 when a
    // topstitch lies under the point, else 27 (the topstitch lines menu);
    // in mode 54 the same with puckering and 63; in modes 33 and 55 over a
    // pattern 0.
    int PopupMenuCodeAt(const vec2& point) override;

    // Adds the line to its shape's list of its type, with a copy on every
    // instance copy of the shape whose outline has as many lines and a
    // mirrored copy on the symmetric twin (and the twin's copies), as one
    // undo step with the new lines selected. Types other than 3 (topstitch)
    // and 7 (outline puckering) are refused: nothing is added. False when
    // nothing was added (the line is deleted).
    static bool AddLineWithCopies(PatternEditor& editor, std::unique_ptr<ThickParametricLine> line);
    // As one step: lines of one type, each with its copies.
    static bool AddLinesWithCopies(PatternEditor& editor, std::vector<std::unique_ptr<ThickParametricLine>> lines);
    // A seam-line topstitch (kind 5) or puckering (kind 8) over the group
    // from ratio a to b, in the program's current style, added as one undo
    // step with the new pair selected. False for another kind.
    static bool AddSeamStitch(PatternEditor& editor, SeamLinePairGroup& group, float a, float b, int kind);
    static bool AddSeamStitches(PatternEditor& editor, const std::vector<SeamLinePairGroup*>& groups, float a, float b,
                                int kind);

    // The seam group with a side line on the picked pattern whose span holds
    // the picked point, and the point's ratio along that side; null when
    // none.
    SeamLinePairGroup* HoveredSeam(const Shape2D& shape, float& ratio) const;
    SeamLinePairGroup* GetHoveredSeam() const { return hoveredSeam; }

    // The pattern whose outline is nearest the point within the pick
    // tolerance, its picked line and parameter set; null when none.
    Shape2D* PickPattern(const vec2& point);
    Shape2D* GetPickedPattern() const { return pickedPattern; }
    bool IsPreviewShown() const { return previewShown; }

private:
    bool IsUsable(const Shape2D* shape) const;
    float PixelLength(float pixels) const;
    // The picked line's span between the notches around the picked parameter
    // while notches are shown; the whole line otherwise.
    void SegmentSpan(const Shape2D& shape, float& start, float& end) const;
    void PressSegment(const vec2& point);
    void MoveSegment(const vec2& point);
    void PressFree(const vec2& point, bool doubleClick);
    void MoveFree(const vec2& point);
    // The picked parameter moved to a line end within the snapping tolerance.
    float SnappedParameter(const Shape2D& shape) const;
    bool OverlapsPuckering(const Shape2D& shape, const ThickParametricLine& line) const;
    void MoveSeam(const vec2& point);
    void PressSeam(const vec2& point, bool doubleClick);
    // After a selection band: a line over each selected outline line (29,
    // 54), over each run of them (30), a stitch over each selected seam (33,
    // 55). Puckering is refused as a whole where some lies already.
    void CreateOnSelection();
    // Whether the last thick-line pick hit a line of the kind (topstitch or
    // puckering, on an outline or a seam).
    bool HitsLineOfKind(int kind) const;

    Camera* camera;
    Shape2D* pickedPattern = nullptr;
    bool previewShown = false;
    bool directionDecided = false;
    // Modes 33 and 55: the seam under the pointer and the pointer's ratio
    // along it; the seam and ratio of the first click.
    SeamLinePairGroup* hoveredSeam = nullptr;
    float hoveredRatio = 0.0f;
    SeamLinePairGroup* firstSeam = nullptr;
    float firstRatio = 0.0f;
};

} // namespace Quilvane
