// What a seam pair answers about its two sides.
#include <algorithm>

#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"

namespace Quilvane {

namespace {

// The greatest ratio of the longer to the shorter side of a usable pair.
constexpr float kMaxLengthRatio = 30.0f;

// The pattern the side lies on, whether known from its shape or given.
Shape2D* PatternOf(const SeamLine& line)
{
    // The shape's own pattern wins; the qualified call then asks the base class, and the result
    // can still be null.
    if (Pattern* pattern = line.GetPattern())
        return pattern;
    return line.ParametricLine::GetPattern();
}

} // namespace

bool SeamLinePair::UsesPattern(const Shape2D* pattern) const
{
    if (!HasShapes())
        return false;
    return PatternOf(arrSeamLine[0]) == pattern || PatternOf(arrSeamLine[1]) == pattern;
}

bool SeamLinePair::InvolvesPatternOf(const Shape2D* shape) const
{
    // Both sides need a known pattern, although only one of them has to be the owner of the shape.
    // A null shape gives a null owner, and the answer is false.
    const Shape2D* p0 = PatternOf(arrSeamLine[0]);
    const Shape2D* p1 = PatternOf(arrSeamLine[1]);
    const Shape2D* own = shape ? shape->GetOwnerPattern() : nullptr;
    return p0 && p1 && own && (own == p0 || own == p1);
}

bool SeamLinePair::ConnectsPatternsIn(const std::vector<Shape2D*>& patterns, bool requireSelected) const
{
    Shape2D* p0 = PatternOf(arrSeamLine[0]);
    Shape2D* p1 = PatternOf(arrSeamLine[1]);
    // Null is refused before the search, so a null entry in the list matches nothing, and the
    // IsSelected calls below can rely on p0 and p1.
    const auto listed = [&](Shape2D* p) {
        return p && std::find(patterns.begin(), patterns.end(), p) != patterns.end();
    };
    if (!listed(p0) || !listed(p1))
        return false;
    return !requireSelected || p0->IsSelected() || p1->IsSelected();
}

bool SeamLinePair::LiesOnLine(const SeamLine* line) const
{
    // Both sides must be covered here, while OverlapsLine is content with one.
    return arrSeamLine[0].IsCoveredBy(line) && arrSeamLine[1].IsCoveredBy(line);
}

bool SeamLinePair::OverlapsLine(const ParametricLine* line) const
{
    return arrSeamLine[0].Overlaps(line, false) || arrSeamLine[1].Overlaps(line, false);
}

bool SeamLinePair::TouchesOutlineLine(const Shape2D* shape, const Line* line) const
{
    return arrSeamLine[0].OverlapsLine(shape, line) || arrSeamLine[1].OverlapsLine(shape, line);
}

bool SeamLinePair::IsBetweenPatterns() const
{
    return std::all_of(std::begin(arrSeamLine), std::end(arrSeamLine), [](const SeamLine& line) {
        // A side given only its pattern lies on that pattern.
        const Shape2D* shape = line.GetShape() ? line.GetShape() : PatternOf(line);
        return shape && (shape->IsPattern() || shape->IsHole());
    });
}

bool SeamLinePair::IsSameAs(const SeamLinePair& other) const
{
    const SeamLine& a0 = arrSeamLine[0];
    const SeamLine& a1 = arrSeamLine[1];
    const SeamLine& b0 = other.arrSeamLine[0];
    const SeamLine& b1 = other.arrSeamLine[1];
    // The order of the sides doesn't matter: a pair (x, y) is the same as (x, y) and as (y, x).
    return (a0.IsSameSpan(b0) && a1.IsSameSpan(b1)) || (a0.IsSameSpan(b1) && a1.IsSameSpan(b0));
}

bool SeamLinePair::IsUsable(bool stored, bool checkLengths) const
{
    // The checks stop at the first failure, so lengths are compared last, on sides already found
    // valid. The stored flag reaches the validity and overlap checks, but not the lengths.
    return !bPointMergeFailed && arrSeamLine[0].IsValid(stored) && arrSeamLine[1].IsValid(stored) &&
           !arrSeamLine[0].Overlaps(&arrSeamLine[1], stored) && HasComparableLengths(checkLengths);
}

bool SeamLinePair::HasComparableLengths(bool check) const
{
    if (!check)
        return true;
    const float a = arrSeamLine[0].GetLength(false);
    const float b = arrSeamLine[1].GetLength(false);
    // Sides of 60 and 2 give 30 and still pass; 62 and 2 give 31 and fail. One zero length gives
    // infinity and fails, while two give NaN, which is not greater than the limit, so they pass.
    return !(std::max(a, b) / std::min(a, b) > kMaxLengthRatio);
}

bool SeamLinePair::AreOutlineParametersInRange() const
{
    for (const SeamLine& line : arrSeamLine) {
        for (float u : {line.GetStartOutlineParameter(false), line.GetEndOutlineParameter(false)}) {
            // Exactly 0 and exactly 1 are in range.
            if (u < 0.0f || u > 1.0f)
                return false;
        }
    }
    return true;
}

void SeamLinePair::FindOutlineLineOfSide(int sideNumber, Pattern*& pattern, Line*& line) const
{
    // Side numbers count from 1 and wrap both ways: 1 and 3 give index 0, 2 and 0 give index 1.
    // Adding 2 lifts the negative remainder that C++ yields for numbers below 1.
    const SeamLine& side = arrSeamLine[((sideNumber - 1) % 2 + 2) % 2];
    pattern = dynamic_cast<Pattern*>(side.GetShape());
    line = nullptr;
    if (!pattern)
        return;
    for (Line* candidate : pattern->GetLineList()) {
        // The first overlapping line in list order wins, even if the side runs over several.
        if (side.OverlapsLine(pattern, candidate)) {
            line = candidate;
            return;
        }
    }
}

} // namespace Quilvane
