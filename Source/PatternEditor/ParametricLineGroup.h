#pragma once

#include <vector>

namespace Quilvane {

class ParametricLine;

// The lines one side of a piping, binding or zipper follows, in order, with
// the cumulative share of the total length at each line's end: ratio[0] is
// 0 and ratio[count] is 1 (all 0 while the lines have no length). The
// lines are not owned.
class ParametricLineGroup {
public:
    // Appends the line and recomputes the ratios.
    void AddLine(ParametricLine* line);
    // The line at the index (asserted below the count).
    ParametricLine* GetLine(int index) const;
    int GetLineCount() const { return static_cast<int>(lines.size()); }
    // The sum of the lines' live lengths, millimetres.
    float GetTotalLength() const;
    // The first line index i with t ≤ ratio[i + 1]; 0 when t lies beyond every
    // ratio. Asserted to have a line.
    int FindLineAt(float t) const;
    // Recomputes the ratios; a caller that changes the lines calls it.
    void UpdateRatios();
    const std::vector<float>& GetRatios() const { return ratios; }

private:
    std::vector<ParametricLine*> lines;
    std::vector<float> ratios{0.0f};
};

} // namespace Quilvane
