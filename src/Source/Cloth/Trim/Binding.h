#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

class BindingShape2D;
class ClothItems;
class ParametricLine;
class Pattern;
class SeamLinePairGroup;
class ThickParametricLine;

// One built line of a binding: the line on the garment pattern, the binding
// pattern made for it (held by the pattern editor's pattern list), the strip
// line on the garment pattern and the sewing group between them. The segment
// owns its line and its strip: destroying it takes the strip out of its
// pattern and deletes both. The binding pattern and the sewing group live by
// the references of the lists that hold them.
class BindingSegment {
public:
    BindingSegment(ThickParametricLine* line, Pattern* bindingPattern, BindingShape2D* strip,
                   SeamLinePairGroup* seamGroup);
    ~BindingSegment();
    BindingSegment(const BindingSegment&) = delete;
    BindingSegment& operator=(const BindingSegment&) = delete;

    ThickParametricLine* GetLine() const { return line; }
    // The pattern shape the segment covers; null once that pattern no longer
    // exists.
    Pattern* GetBindingPattern() const;
    BindingShape2D* GetStrip() const { return strip; }
    SeamLinePairGroup* GetSeamGroup() const { return seamGroup; }

    // The line lies on the pattern.
    bool IsOnPattern(const Pattern* pattern) const;
    // All four parts are there, the line still lies on the garment and runs
    // over whole outline lines (parameter 0 to 1, either way, within 1e-5).
    bool IsValid() const;

    // The binding pattern leaves the garment's pattern list (giving back the
    // list's reference; the list is renumbered) and its parent.
    void DetachPattern(ClothItems& garment);
    // The strip leaves its pattern's inner shapes and its parent.
    void DetachShape();
    // The sewing group leaves the garment's list (giving back the list's
    // reference); the groups after it take their new positions.
    void DetachSeamGroup(ClothItems& garment);

private:
    ThickParametricLine* line = nullptr;
    Pattern* bindingPattern = nullptr;
    // Checked against the registry before the pointer is used.
    uint32_t bindingPatternID = 0;
    BindingShape2D* strip = nullptr;
    SeamLinePairGroup* seamGroup = nullptr;
};

// A binding trim: a tape folded over pattern edges, one segment per picked
// line. The garment container holds and deletes it; it owns its segment
// records, in build order, and through them its lines. Next to them it keeps
// its lines in line order with their length ratios, and the segments' sewing
// groups in segment order (a list that holds no references).
//
// The operations that change the garment's lists (detaching) work on the
// pattern editor's items as the Library finds them.
class Binding : public Element {
public:
    static constexpr int kElementType = 76;
    static constexpr const char* kGarmentListKey = "listBinding";

    // Type 76, name "Binding_<ID>", the default sizes, no segments.
    Binding();
    // Deletes the segments (and so their lines and strips) and any line of
    // the group that has no segment.
    ~Binding() override;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    const std::vector<std::unique_ptr<BindingSegment>>& GetSegments() const { return segments; }
    // Appends the segment and its sewing group (null without a binding
    // pattern). Null is ignored.
    void AddSegment(std::unique_ptr<BindingSegment> segment);
    // Takes the segment out, with its sewing group, and hands it over;
    // null when the binding does not hold it.
    std::unique_ptr<BindingSegment> RemoveSegment(BindingSegment* segment);
    // The segment whose line is line; null for a null line or none.
    BindingSegment* FindSegment(const ThickParametricLine* line) const;
    // True when one of the segments covers the pattern.
    bool HasBindingPattern(const Pattern* pattern) const;

    ParametricLineGroup& GetLines() { return lines; }
    const ParametricLineGroup& GetLines() const { return lines; }
    SeamLinePairGroupList& GetSeamGroups() { return seamGroups; }
    const SeamLinePairGroupList& GetSeamGroups() const { return seamGroups; }

    // --- Upkeep against the garment. ---
    // Marks the shapes under the binding's lines and under its sewing
    // groups' side lines for update at the level.
    void SetDirtyLevel(int level);
    // Never while hidden; otherwise the binding or one of its binding
    // patterns is selected.
    bool IsSelected() const override;
    // Lines and segments exist and every segment is valid.
    bool IsValid() const;
    // One of the patterns carries a segment's line; all is set when as many
    // of the patterns do as there are segments.
    bool IsOnPatterns(const std::vector<Pattern*>& patterns, bool& all) const;
    // For some valid segment, the pattern under it has another number of
    // linked copies (instances and symmetric twin) than its strip.
    bool NeedsRebuild() const;
    // Lines no longer on the garment go to drop. For each other line, every
    // linked copy of its pattern that carries no line of the binding gets a
    // new line over the same outline lines, parameters and direction, which
    // goes to add (the caller owns it).
    void CollectLineChanges(std::vector<ThickParametricLine*>& add, std::vector<ThickParametricLine*>& drop) const;
    // Builds the segment of one of the binding's lines that has none. Its
    // binding pattern and strip come from the trim builder, which does not
    // exist, so nothing is built and the answer is false.
    bool AddSegmentForLine(ThickParametricLine* line);
    // Rebuilds the segment on one of the binding's lines; true when rebuilt.
    // Like AddSegmentForLine, false without a trim builder.
    virtual bool RebuildOnLine(ThickParametricLine* line);
    // For the segment of each line, valid or not: DetachPattern,
    // DetachShape and DetachSeamGroup, in that order. The segments stay in
    // the binding.
    void DetachSegments(const std::vector<ThickParametricLine*>& lines);
    void DetachAllSegments();
    // The strip of the line's segment leaves its symmetric pair and its
    // instance ring.
    void UnlinkSegmentShape(ThickParametricLine* line);
    // The line's shape is in the pattern editor's garment (a pattern of its
    // list or an inner shape of one) and its end lines are still lines of
    // that shape's outline.
    static bool IsLineOnGarment(const ParametricLine* line);

    bool IsHidden() const { return hidden; }
    void SetHidden(bool value) { hidden = value; }
    // Millimetres; the fold angle in degrees.
    float GetResolution() const { return resolution; }
    float GetWidth() const { return diameter; }
    bool GetArrangement() const { return arrangement; }
    bool IsTurned() const { return turned; }
    int32_t GetFoldStrength() const { return foldStrength; }
    int32_t GetFoldAngle() const { return foldAngle; }
    void SetResolution(float value) { resolution = value; }
    void SetWidth(float value) { diameter = value; }
    void SetArrangement(bool value) { arrangement = value; }
    void SetTurned(bool value) { turned = value; }
    void SetFoldStrength(int32_t value) { foldStrength = value; }
    void SetFoldAngle(int32_t value) { foldAngle = value; }
    // Whether the binding lies on the cloth as last refreshed.
    bool IsUsable() const { return usable; }
    void SetUsable(bool value) { usable = value; }

private:
    std::vector<std::unique_ptr<BindingSegment>> segments;
    ParametricLineGroup lines{false};
    SeamLinePairGroupList seamGroups{false};
    bool hidden = false;
    float resolution = 3.0f;
    float diameter = 6.35f;
    bool arrangement = false;
    bool turned = true;
    int32_t foldStrength = 5;
    int32_t foldAngle = 180;
    bool usable = true;
};

} // namespace Quilvane
