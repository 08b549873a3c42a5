#pragma once

#include <set>
#include <vector>

#include "Source/PatternEditor/Line/ThickParametricLine.h"

namespace Quilvane {

class Line;
class Shape2D;

// An ordered group of thick parametric lines with the cumulative length
// ratios (0..1) of their ends: one side of an M:N sewing. Owns its lines
// unless told otherwise.
class ParametricLineGroup : public ThickParametricLineList {
public:
    explicit ParametricLineGroup(bool ownsItems = true) : ThickParametricLineList(ownsItems) {}

    // Index below the count (asserted); null otherwise.
    ThickParametricLine* GetLine(size_t index) const;
    // The shape of the first line; null for an empty group.
    Shape2D* GetShape() const;
    // Appends and updates the ratios.
    void AddLine(ThickParametricLine* line);
    // Takes the first occurrence out (deleting nothing) and updates the
    // ratios; false when the group does not hold the line.
    bool RemoveLine(ThickParametricLine* line);
    void UpdateRatios();
    // After each line, (length of the lines so far) / total length.
    const std::vector<float>& GetRatios() const { return ratios; }
    int GetLineCount() const { return static_cast<int>(size()); }
    // The line whose span holds the group parameter t (0..1): the first
    // whose end ratio is at least t; 0 for a t past the end. The group must
    // hold a line.
    int FindLineAt(float t) const;
    // Sum of the line lengths, in line order (32-bit float sum).
    float GetTotalLength() const;
    bool CoversLine(const Line* line) const;
    // Same count and, index by index, the same shape, start and end Lines
    // and the same or swapped parameters.
    bool HasSameLines(const ParametricLineGroup& other) const;
    // Where the line of this group or the line of other at the same index is
    // shorter than minimum (mm), removes and deletes both.
    void RemoveShortPairs(ParametricLineGroup& other, float minimum);
    // Empties out (deleting its lines), then cuts the lines into pieces
    // (thick-line type 4) at the given ascending ratios and at the group's
    // own joints. Values closer than 0.56 mm along the group merge (the later
    // survives, 0 always does) and a cut within 0.56 mm of a joint snaps to
    // it. False for an empty group, a group of length 0, or when a piece
    // would cross a joint.
    bool SplitAtRatios(const std::set<float>& cuts, ParametricLineGroup& out) const;

private:
    std::vector<float> ratios;
};

} // namespace Quilvane
