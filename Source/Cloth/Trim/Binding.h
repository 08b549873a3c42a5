#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element.h"

namespace Quilvane {

class BindingShape2D;
class Pattern;
class SeamLinePairGroup;
class ThickParametricLine;

// One built line of a binding: the line on the garment pattern, the binding
// pattern made for it (held by the pattern editor's pattern list), the strip
// line on the garment pattern and the sewing group between them. The line and
// the strip are detached and deleted by the binding's builder; this record
// only names them.
class BindingSegment {
public:
    BindingSegment(ThickParametricLine* line, Pattern* bindingPattern, BindingShape2D* strip,
                   SeamLinePairGroup* seamGroup);

    ThickParametricLine* GetLine() const { return line; }
    // The pattern shape the segment covers; null once that pattern no longer
    // exists.
    Pattern* GetBindingPattern() const;
    BindingShape2D* GetStrip() const { return strip; }
    SeamLinePairGroup* GetSeamGroup() const { return seamGroup; }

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
// records, in build order.
class Binding : public Element {
public:
    static constexpr int kElementType = 76;
    static constexpr const char* kGarmentListKey = "listBinding";

    // Type 76, name "Binding_<ID>", the default sizes, no segments.
    Binding();
    ~Binding() override;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    const std::vector<std::unique_ptr<BindingSegment>>& GetSegments() const { return segments; }
    // Null is ignored.
    void AddSegment(std::unique_ptr<BindingSegment> segment);
    // The segment whose line is line; null for a null line or none.
    BindingSegment* FindSegment(const ThickParametricLine* line) const;
    // True when one of the segments covers the pattern.
    bool HasBindingPattern(const Pattern* pattern) const;

    // Millimetres; the fold angle in degrees.
    float GetResolution() const { return resolution; }
    float GetWidth() const { return diameter; }
    bool GetArrangement() const { return arrangement; }
    bool IsTurned() const { return turned; }
    int32_t GetFoldStrength() const { return foldStrength; }
    int32_t GetFoldAngle() const { return foldAngle; }
    // Whether the binding lies on the cloth as last refreshed.
    bool IsUsable() const { return usable; }
    void SetUsable(bool value) { usable = value; }

private:
    std::vector<std::unique_ptr<BindingSegment>> segments;
    float resolution = 3.0f;
    float diameter = 6.35f;
    bool arrangement = false;
    bool turned = true;
    int32_t foldStrength = 5;
    int32_t foldAngle = 180;
    bool usable = true;
};

} // namespace Quilvane
