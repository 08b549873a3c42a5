/*
 * Maps a parameter over a chain of lines to one line of the chain, using cumulative length ratios.
 * Adding a line rebuilds the ratios, and FindLineAt reads only these stored values, so a changed
 * line length has no effect there until UpdateRatios runs.
 */
#include "Source/PatternEditor/ParametricLineGroup.h"

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/ParametricLine.h"

namespace Quilvane {

namespace {
const char* const kSource = "Source/PatternEditor/ParametricLineGroup";
} // namespace

void ParametricLineGroup::AddLine(ParametricLine* line)
{
    lines.push_back(line);
    UpdateRatios();
}

ParametricLine* ParametricLineGroup::GetLine(int index) const
{
    const bool inRange = index >= 0 && index < GetLineCount();
    kqAssert(inRange, kSource, __LINE__);
    return inRange ? lines[static_cast<size_t>(index)] : nullptr;
}

float ParametricLineGroup::GetTotalLength() const
{
    float total = 0.0f;
    for (const ParametricLine* line : lines)
        total += line ? line->GetLength(false) : 0.0f;
    return total;
}

int ParametricLineGroup::FindLineAt(float t) const
{
    kqAssert(!lines.empty(), kSource, __LINE__);
    for (int i = 0; i < GetLineCount(); ++i) {
        if (t <= ratios[static_cast<size_t>(i) + 1])
            return i;
    }
    return 0;
}

void ParametricLineGroup::UpdateRatios()
{
    ratios.assign(lines.size() + 1, 0.0f);
    const float total = GetTotalLength();
    float running = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A null line adds no length, so its end repeats the ratio before it.
        running += lines[i] ? lines[i]->GetLength(false) : 0.0f;
        ratios[i + 1] = total > 0.0f ? running / total : 0.0f;
    }
    // The last end is the whole group, whatever the rounding.
    if (total > 0.0f)
        ratios.back() = 1.0f;
}

} // namespace Quilvane
