// What the editor, the tools and the cloth controller ask a seam group
// before they act. Only the queries over pairs build them (when empty).
#include <algorithm>
#include <cmath>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/SeamLinePairGroup";
// The greatest ratio of the longer to the shorter side.
constexpr float kMaxLengthRatio = 30.0f;
// Outline-parameter tolerance of GetSideFractionAt.
constexpr float kOutlineTolerance = 0.001f;

float SumValidLengths(const ParametricLineGroup& side)
{
    float sum = 0.0f;
    for (const ThickParametricLine* line : side) {
        if (line && line->IsValid(false))
            sum += line->GetLength(false);
    }
    return sum;
}

// Whether the Line lies between the line's start and end Lines, walking
// the outline in the line's direction.
bool RunsOverLine(const ParametricLine& line, const Line* target)
{
    const Shape2D* shape = line.GetShape();
    if (!shape)
        return false;
    const LineList& outline = shape->GetLineList();
    const int count = static_cast<int>(outline.size());
    const int start = line.GetStartLineIndex();
    const int end = line.GetEndLineIndex();
    if (count == 0 || start < 0 || end < 0)
        return false;
    // Stepping by count - 1 modulo count goes back one place without a negative index: with 4
    // Lines, a backward line from 1 to 3 visits 1, 0, 3.
    const int step = line.GetDirection() ? 1 : count - 1;
    // visited limits the walk to one lap, so an end index that the walk does not meet cannot keep
    // it running.
    for (int i = start, visited = 0; visited < count; i = (i + step) % count, ++visited) {
        if (outline[static_cast<size_t>(i)] == target)
            return true;
        // Tested after the comparison, so the end Line counts as run over; when start equals end,
        // just that one Line is compared.
        if (i == end)
            break;
    }
    return false;
}

bool SideOnPatternBlock(const ParametricLineGroup& side)
{
    return std::any_of(side.begin(), side.end(), [](const ThickParametricLine* line) {
        return line && dynamic_cast<const PatternBlock*>(line->GetShape()) != nullptr;
    });
}

} // namespace

bool SeamLinePairGroup::IsOneToOne() const
{
    return side0.size() == 1 && side1.size() == 1;
}

// A 1:2 group counts as many-to-many here. A group with an empty side and at most one line on the
// other is neither this nor one-to-one.
bool SeamLinePairGroup::IsManyToMany() const
{
    return side0.size() >= 2 || side1.size() >= 2;
}

void SeamLinePairGroup::GetSideShapes(std::vector<std::vector<Shape2D*>>& out) const
{
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        std::vector<Shape2D*> shapes;
        for (const ThickParametricLine* line : *side)
            shapes.push_back(line ? line->GetShape() : nullptr);
        // out gains two entries, side 0 then side 1, after whatever it held. A null line leaves a
        // null shape, so positions match those in the side.
        out.push_back(shapes);
    }
}

bool SeamLinePairGroup::HasSameSides(const SeamLinePairGroup& other) const
{
    return (side0.HasSameLines(other.side0) && side1.HasSameLines(other.side1)) ||
           (side0.HasSameLines(other.side1) && side1.HasSameLines(other.side0));
}

bool SeamLinePairGroup::CoversLine(const Shape2D* shape, const Line* line) const
{
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        if (side->GetShape() == shape && side->CoversLine(line))
            return true;
    }
    return false;
}

// Each line is walked on the outline of its own shape, where CoversLine compares one shape for the
// whole side.
bool SeamLinePairGroup::UsesOutlineLine(const Line* line) const
{
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* own : *side) {
            if (own && RunsOverLine(*own, line))
                return true;
        }
    }
    return false;
}

bool SeamLinePairGroup::UsesPattern(const Shape2D* pattern) const
{
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            if (line && line->GetPattern() == pattern)
                return true;
        }
    }
    return false;
}

bool SeamLinePairGroup::UsesAnyPattern(const std::vector<Shape2D*>& patterns) const
{
    // Null entries are skipped because UsesPattern would match null against a line that has no
    // pattern.
    return std::any_of(patterns.begin(), patterns.end(), [&](const Shape2D* p) { return p && UsesPattern(p); });
}

bool SeamLinePairGroup::AnyPairUsesPattern(const Shape2D* pattern)
{
    for (const SeamLinePair* pair : GetSeamLinePairs()) {
        if (pair->UsesPattern(pattern))
            return true;
    }
    return false;
}

float SeamLinePairGroup::GetSideLength(int side, bool stored, bool skipLast) const
{
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    const ParametricLineGroup& lines = GetSide(side);
    // The test for an empty side keeps size() - 1 from wrapping to a huge count. With valid
    // lengths 10, 20 and 5, skipLast gives 30.
    const size_t count = skipLast && !lines.empty() ? lines.size() - 1 : lines.size();
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        if (lines[i] && lines[i]->IsValid(stored))
            sum += lines[i]->GetLength(stored);
    }
    return sum;
}

bool SeamLinePairGroup::FailsSewingLengthCheck(const Library& library) const
{
    const float first = GetSideLength(0, false, false);
    const float second = GetSideLength(1, false, false);
    // The negated comparisons make a NaN length fail as well as a tiny one. Past this point the
    // longer side is above zero, so the ratio below can be divided.
    if (!(first >= 1e-5f) || !(second >= 1e-5f))
        return true;
    // Sides of 100 and 95 differ by 5, a ratio of 5 / 100 = 0.05. Reaching a tolerance already
    // fails, so an absolute tolerance of 5 or a ratio tolerance of 0.05 rejects them when its
    // check is on.
    const float difference = std::fabs(first - second);
    if (library.IsSewingLengthChecked() && difference >= library.GetSewingLengthTolerance())
        return true;
    return library.IsSewingRatioChecked() && difference / std::max(first, second) >= library.GetSewingRatioTolerance();
}

// Measures the derived pairs where GetSideLength measures the side lines, so it may have to build
// them and cannot be const.
float SeamLinePairGroup::GetPairedLength(int side, bool stored, bool skipLast)
{
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    SeamLinePairList& pairs = GetSeamLinePairs();
    const size_t count = skipLast && !pairs.empty() ? pairs.size() - 1 : pairs.size();
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const SeamLine& line = pairs[i]->GetSide(side);
        if (line.IsValid(stored))
            sum += line.GetLength(stored);
    }
    return sum;
}

// Gives the position of outline parameter t as a fraction of the whole side's length, lines taken
// in side order. The first line on shape whose span takes in t answers; acc holds the share of the
// lines before it.
float SeamLinePairGroup::GetSideFractionAt(int side, const Shape2D* shape, float t) const
{
    const ParametricLineGroup& lines = GetSide(side);
    float total = 0.0f;
    for (const ThickParametricLine* line : lines)
        total += line ? line->GetLength(false) : 0.0f;
    float acc = 0.0f;
    for (const ThickParametricLine* line : lines) {
        if (!line)
            continue;
        const float len = line->GetLength(false);
        if (line->GetShape() == shape && shape) {
            const float a = line->GetStartOutlineParameter(false);
            const float e = line->GetEndOutlineParameter(false);
            const bool forward = line->GetDirection();
            // d is the way from the line's start to t in the line's own direction, in outline
            // parameter. Forward from 0.9 to 0.2 with t = 0.1, it is -0.8 + 1 = 0.2.
            float d = forward ? t - a : a - t;
            if (d < 0.0f)
                d += 1.0f;
            // A span that crosses the outline's origin gets its wrapped end raised by 1, so that
            // lo and hi enclose it: 0.9 to 0.2 becomes 0.9 to 1.2, and t = 0.1 is compared as 1.1.
            float s = a;
            float f = e;
            if (forward && f < s)
                f += 1.0f;
            if (!forward && s < f)
                s += 1.0f;
            const float lo = std::min(s, f);
            const float hi = std::max(s, f);
            const float shifted = t < lo ? t + 1.0f : t;
            // In the same example, an outline 100 long and a side total of 30 give 100 * 0.2 / 30,
            // about 0.67, when no line comes before. Equal start and end parameters take in any t.
            if (a == e || std::fabs(lo - t) < kOutlineTolerance || std::fabs(hi - t) < kOutlineTolerance ||
                hi >= shifted)
                return shape->GetLineList().GetLength() * d / total + acc;
        }
        acc += len / total;
    }
    // No line took t in, so the answer is the end of the side.
    return 1.0f;
}

bool SeamLinePairGroup::AreAllSideLinesValid(bool stored) const
{
    // A side without lines passes, while a null line fails.
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            if (!line || !line->IsValid(stored))
                return false;
        }
    }
    return true;
}

bool SeamLinePairGroup::SidesOverlap() const
{
    for (const ThickParametricLine* a : side0) {
        for (const ThickParametricLine* b : side1) {
            if (a && b && a->Overlaps(b, false))
                return true;
        }
    }
    return false;
}

bool SeamLinePairGroup::HasBalancedLengths(bool check) const
{
    if (!check)
        return true;
    const float s0 = SumValidLengths(side0);
    const float s1 = SumValidLengths(side1);
    // Sums of 300 and 10 still pass, as the ratio must exceed 30. One zero sum divides to infinity
    // and fails; two zero sums give NaN, which the negated comparison accepts.
    return !(std::max(s0, s1) / std::min(s0, s1) > kMaxLengthRatio);
}

bool SeamLinePairGroup::HasFailedMergePair()
{
    for (const SeamLinePair* pair : GetSeamLinePairs()) {
        if (pair->HasPointMergeFailed())
            return true;
    }
    return false;
}

bool SeamLinePairGroup::IsSimulatable(bool check)
{
    // The merge test comes first and goes over the pairs, so they are asked for even when a later
    // test fails. check switches only the length ratio.
    return !HasFailedMergePair() && AreAllSideLinesValid(false) && !SidesOverlap() && HasBalancedLengths(check);
}

// value matters only as zero or not zero. A group that yields no pairs passes.
bool SeamLinePairGroup::AreAllPairsUsable(bool stored, float value)
{
    for (const SeamLinePair* pair : GetSeamLinePairs()) {
        if (!pair->IsUsable(stored, value != 0.0f))
            return false;
    }
    return true;
}

bool SeamLinePairGroup::AllPairParametersInRange() const
{
    // Reads the member list directly, which keeps the method const: pairs not yet built are not
    // built here, and an empty list passes.
    return std::all_of(listSeamLinePair.begin(), listSeamLinePair.end(),
                       [](const SeamLinePair* pair) { return pair->AreOutlineParametersInRange(); });
}

bool SeamLinePairGroup::HasInvalidPairLine(int side, bool stored)
{
    for (const SeamLinePair* pair : GetSeamLinePairs()) {
        if (!pair->GetSide(side).IsValid(stored))
            return true;
    }
    return false;
}

bool SeamLinePairGroup::HasExcludedPair()
{
    // The flag answers before the pairs are asked for, so nothing is built in that case.
    if (bOffsetOnBoundary)
        return true;
    for (const SeamLinePair* pair : GetSeamLinePairs()) {
        if (pair->IsExcludedFromSimulation())
            return true;
    }
    return false;
}

bool SeamLinePairGroup::AnySeamLineMarked()
{
    return GetSeamLinePairs().AnySeamLineMarked();
}

bool SeamLinePairGroup::IsOneToOneSewnIn3D()
{
    if (side0.size() > 1 || side1.size() > 1)
        return false;
    SeamLinePairList& pairs = GetSeamLinePairs();
    return pairs.size() == 1 && pairs.front()->IsSewnIn3D();
}

bool SeamLinePairGroup::AllPairsHaveEqualPointCounts() const
{
    return std::all_of(listSeamLinePair.begin(), listSeamLinePair.end(), [](const SeamLinePair* pair) {
        return pair->GetSide(0).GetMeshVertices().size() == pair->GetSide(1).GetMeshVertices().size();
    });
}

bool SeamLinePairGroup::OneSideOnPatternBlock() const
{
    // Two block sides give false here, while TouchesPatternBlock accepts one or both.
    return SideOnPatternBlock(side0) != SideOnPatternBlock(side1);
}

bool SeamLinePairGroup::BothSidesOnPatternBlock() const
{
    return SideOnPatternBlock(side0) && SideOnPatternBlock(side1);
}

bool SeamLinePairGroup::TouchesPatternBlock() const
{
    return SideOnPatternBlock(side0) || SideOnPatternBlock(side1);
}

const PatternBlockManager* SeamLinePairGroup::GetEditorBlocks()
{
    ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    return items ? &items->GetPatternBlocks() : nullptr;
}

bool SeamLinePairGroup::IsInBlocks(const std::vector<PatternBlock*>& blocks) const
{
    const PatternBlockManager* editorBlocks = GetEditorBlocks();
    // A group without the block flag is outside the blocks even when its lines lie on their
    // patterns.
    if (!bFromBlock || !editorBlocks)
        return false;
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            PatternBlock* block = line ? editorBlocks->FindBlockOfPattern(line->GetPattern()) : nullptr;
            if (block && std::find(blocks.begin(), blocks.end(), block) != blocks.end())
                return true;
        }
    }
    return false;
}

} // namespace Quilvane
