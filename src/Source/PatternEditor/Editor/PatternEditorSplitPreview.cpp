// The split points the line-split dialog places on the picked lines while
// the user edits it; the split itself is made from them on acceptance.

#include <algorithm>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// World millimetres a split point keeps from the chain's end.
constexpr float kLeastSplitDistance = 0.55f;

// A line without both end points counts as unusable: BeginLineSplit refuses or skips it,
// GetSplitLengths passes over it and LocateOnPickedLines gives it zero length.
bool HasEnds(const Line* line)
{
    return line && line->GetStartPoint() && line->GetEndPoint();
}

} // namespace

// Opens the edit by fixing the chain of lines that the later methods measure as one length. On a
// false return the state of an earlier edit stays as it was.
bool PatternEditor::BeginLineSplit(Shape2D* shape)
{
    Line* line = shape ? shape->GetPickedLine() : nullptr;
    if (!HasEnds(line))
        return false;
    pickedShape = shape;
    pickedLines.clear();
    // A picked line among selected ones splits along all of them, in the
    // shape's order; otherwise alone.
    if (line->IsSelected())
        for (Line* other : shape->GetLineList())
            if (other && other->IsSelected() && HasEnds(other))
                pickedLines.push_back(other);
    // Reached with an empty list when the picked line is not selected, so the chain is never empty
    // after a successful begin.
    if (pickedLines.empty())
        pickedLines.push_back(line);
    splitPositions.clear();
    return true;
}

// The shape stays set, but with no picked lines the length and locate methods return false, which
// ends the edit.
void PatternEditor::EndLineSplit()
{
    pickedLines.clear();
    splitPositions.clear();
}

// Splits the chain's length at the picked point. With lines of 100, 200 and 300 picked on the
// second at 0.25, first is 100 + 50 = 150 and second is 150 + 300 = 450.
bool PatternEditor::GetSplitLengths(float& first, float& second) const
{
    first = 0.0f;
    second = 0.0f;
    if (!pickedShape || pickedLines.empty())
        return false;
    const mat3 world = pickedShape->GetWorldMatrix();
    const Line* picked = pickedShape->GetPickedLine();
    bool passed = false;
    for (const Line* line : pickedLines) {
        if (!HasEnds(line))
            continue;
        const float length = line->GetLength(world);
        if (line == picked) {
            const float t = std::clamp(pickedShape->GetPickedLineParam(), 0.0f, 1.0f);
            first += t * length;
            second += (1.0f - t) * length;
            passed = true;
        } else if (passed) {
            second += length;
        } else {
            first += length;
        }
    }
    return true;
}

// Walks the chain to the point at a share of its total length. With lines of 100 and 300, ratio
// 0.5 leaves 200 to go, then 100 on the second line, so t is 0.33. The ratio must be at least 0
// and below 1; at 1 the walk runs off the end and nothing is found.
bool PatternEditor::LocateOnPickedLines(float ratio, Line*& found, float& t, float& total) const
{
    found = nullptr;
    t = 0.0f;
    total = 0.0f;
    if (!pickedShape || pickedLines.empty())
        return false;
    const mat3 world = pickedShape->GetWorldMatrix();
    std::vector<float> lengths;
    for (const Line* line : pickedLines) {
        // Unusable lines still get an entry so that lengths and pickedLines share their indices.
        lengths.push_back(HasEnds(line) ? line->GetLength(world) : 0.0f);
        total += lengths.back();
    }
    // The negated comparisons also turn away NaN.
    if (!(total > 0.0f) || !(ratio >= 0.0f))
        return false;
    float remaining = ratio * total;
    for (size_t i = 0; i < pickedLines.size(); ++i) {
        // Being strict, this puts a junction at the start of the following line with t 0, and it
        // skips lines of zero length, so the division below never has a zero divisor.
        if (lengths[i] > remaining) {
            found = pickedLines[i];
            t = remaining / lengths[i];
            return true;
        }
        remaining -= lengths[i];
    }
    return false;
}

bool PatternEditor::SplitPositionAt(float ratio, vec2& position) const
{
    Line* line = nullptr;
    float t = 0.0f;
    float total = 0.0f;
    if (!LocateOnPickedLines(ratio, line, t, total))
        return false;
    position = line->EvaluateAt(t);
    return true;
}

// A single split is held as the shape's picked point rather than in splitPositions, so
// GetSplitLengths reports its two parts afterwards.
bool PatternEditor::SetSplitRatio(float ratio)
{
    splitPositions.clear();
    Line* line = nullptr;
    float t = 0.0f;
    float total = 0.0f;
    if (!LocateOnPickedLines(ratio, line, t, total))
        return false;
    pickedShape->SetPickedLine(line);
    pickedShape->SetPickedLineParam(t);
    return true;
}

bool PatternEditor::SetUniformSplit(unsigned int count)
{
    if (count < 2)
        return false;
    const float step = 1.0f / static_cast<float>(count);
    Line* line = nullptr;
    float t = 0.0f;
    float total = 0.0f;
    if (!LocateOnPickedLines(step, line, t, total))
        return false;
    splitPositions.clear();
    // Pieces that would be too short at the end lose their point. For count 4 and a total of 2,
    // step is 0.25 and margin 0.275, so 0.75 is dropped and 0.25 and 0.5 stay.
    const float margin = std::max(kLeastSplitDistance / total, 0.2f * step);
    for (unsigned int i = 1; i < count; ++i) {
        const float e = static_cast<float>(i) * step;
        if (!(1.0f - e > margin))
            break;
        vec2 position;
        if (SplitPositionAt(e, position))
            splitPositions.push_back(position);
    }
    pickedShape->SetPickedLine(line);
    pickedShape->SetPickedLineParam(t);
    return true;
}

// Places points so that pieces take the share x of the chain. Kind 1 measures from the end, kind 2
// centres the pieces, other kinds measure from the start. count comes in as the wanted number of
// pieces and goes out as the number the ratios give.
bool PatternEditor::SetSplitByLength(float x, int& count, int kind)
{
    if (!(x > 0.0f && x < 1.0f) || count < 2)
        return false;
    Line* line = nullptr;
    float t = 0.0f;
    float total = 0.0f;
    if (!LocateOnPickedLines(x, line, t, total))
        return false;
    splitPositions.clear();
    const mat3 world = pickedShape->GetWorldMatrix();
    std::vector<float> ratios;

    float b = 0.0f;
    if (kind == 2) {
        if (count == 2)
            count = 3;
        float d = total;
        // Takes count - 2 middle pieces off the total and halves the rest for the two ends. With x
        // 0.2 and count 4 the rest is 0.6, so b is 0.3 and the points are 0.3, 0.5 and 0.7.
        for (int c = 3; c <= count && d - x * total > 0.0f; ++c)
            d -= x * total;
        b = d / 2.0f / total;
        ratios.push_back(b);
    }
    float d = b + x;
    if (kind == 1) {
        int steps = 1;
        // Finds the leftover at the start, at most x long: for x 0.3 three steps fit and d is 0.1.
        while (1.0f - static_cast<float>(steps) * x > x)
            ++steps;
        d = 1.0f - static_cast<float>(steps) * x;
        // A leftover next to a point of its line gives no split point.
        Line* at = nullptr;
        float u = 0.0f;
        float ignored = 0.0f;
        bool use = LocateOnPickedLines(d, at, u, ignored);
        if (use) {
            const vec2 here = LineDetail::Map2D(world, at->EvaluateAt(u));
            for (const Point* end : {at->GetStartPoint(), at->GetEndPoint()})
                use = use && Vec2Distance(here, LineDetail::Map2D(world, end->GetPosition2D())) >= kLeastSplitDistance;
        }
        if (use)
            ratios.push_back(d);
        d += x;
    }
    const float last = 1.0f - kLeastSplitDistance / total;
    for (int i = 0; d + static_cast<float>(i) * x < last; ++i)
        ratios.push_back(d + static_cast<float>(i) * x);

    // A number of pieces needs one point fewer. Kind 1 drops points from the start, so x 0.3 with
    // count 3 turns 0.1, 0.4, 0.7 into 0.4, 0.7 and the last two pieces keep their length.
    while (!ratios.empty() && static_cast<int>(ratios.size()) >= count) {
        if (kind == 1)
            ratios.erase(ratios.begin());
        else
            ratios.pop_back();
    }
    count = static_cast<int>(ratios.size()) + 1;
    for (const float ratio : ratios) {
        vec2 position;
        if (SplitPositionAt(ratio, position))
            splitPositions.push_back(position);
    }

    float picked = ratios.empty() ? x : ratios.back();
    if (kind == 2)
        picked = 0.5f;
    else if (kind == 1)
        picked = ratios.empty() ? x : ratios.front();
    if (LocateOnPickedLines(picked, line, t, total)) {
        pickedShape->SetPickedLine(line);
        pickedShape->SetPickedLineParam(t);
    }
    return true;
}

} // namespace Quilvane
