#include "Source/PatternEditor/Sewing/SeamLinePairList.h"

#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

size_t SeamLinePairList::CountFor(bool skipLast) const
{
    return skipLast && !empty() ? size() - 1 : size();
}

template <class Hit>
bool SeamLinePairList::CollectSeamLines(std::vector<SeamLine*>& out, bool both, Hit hit)
{
    for (SeamLinePair* pair : *this) {
        if (!pair || !pair->bAddedByUser)
            continue;
        SeamLine* hits[2] = {nullptr, nullptr};
        for (int k = 0; k < 2; ++k) {
            if (pair->bShow && hit(pair->GetSide(k)))
                hits[k] = &pair->GetSide(k);
        }
        if (both) {
            if (hits[0] && hits[1]) {
                out.push_back(hits[0]);
                out.push_back(hits[1]);
            }
        } else if (hits[0] || hits[1]) {
            out.push_back(hits[0] ? hits[0] : hits[1]);
        }
    }
    return !out.empty();
}

bool SeamLinePairList::CollectSeamLinesInRect(const vec2& a, const vec2& b, std::vector<SeamLine*>& out, bool both)
{
    const vec2 lo(std::min(a.x, b.x), std::min(a.y, b.y));
    const vec2 hi(std::max(a.x, b.x), std::max(a.y, b.y));
    return CollectSeamLines(out, both, [&](const SeamLine& line) { return line.IsInsideRect(lo, hi); });
}

bool SeamLinePairList::CollectSeamLinesInsideShape(const Shape2D* shape, std::vector<SeamLine*>& out, bool both)
{
    if (!shape)
        return false;
    const mat3 inverse = shape->GetInverseWorldMatrix();
    return CollectSeamLines(out, both, [&](const SeamLine& line) {
        if (!line.GetShape())
            return false;
        const mat3 world = line.GetShape()->GetWorldMatrix();
        for (const vec2& p : {line.GetStartPosition(), line.GetEndPosition()}) {
            if (!shape->IsPointInside(LineDetail::Map2D(inverse, LineDetail::Map2D(world, p))))
                return false;
        }
        return true;
    });
}

void SeamLinePairList::CollectPairsConnectingPatterns(const std::vector<Shape2D*>& patterns,
                                                      std::vector<SeamLinePair*>& out, bool requireSelected) const
{
    for (SeamLinePair* pair : *this) {
        if (pair && pair->ConnectsPatternsIn(patterns, requireSelected))
            out.push_back(pair);
    }
}

bool SeamLinePairList::AnySeamLineMarked() const
{
    return std::any_of(begin(), end(), [](const SeamLinePair* pair) {
        return pair && (pair->GetSide(0).IsVirtualSeam() || pair->GetSide(1).IsVirtualSeam());
    });
}

void SeamLinePairList::SetVirtualSeam(bool flag)
{
    for (SeamLinePair* pair : *this) {
        if (!pair)
            continue;
        pair->GetSide(0).SetVirtualSeam(flag);
        pair->GetSide(1).SetVirtualSeam(flag);
    }
}

bool SeamLinePairList::HitsSeamLineEnd(const Shape2D* shape, const vec2& point, float outlineParameter,
                                       float distance) const
{
    for (const SeamLinePair* pair : *this) {
        if (!pair || !pair->bShow)
            continue;
        for (int k = 0; k < 2; ++k) {
            const SeamLine& line = pair->GetSide(k);
            if (line.GetShape() == shape && line.HitTestEnds(point, outlineParameter, distance, false) != 0)
                return true;
        }
    }
    return false;
}

void SeamLinePairList::SnapSeamLineEnds(float distance)
{
    std::vector<SeamLine*> lines;
    for (SeamLinePair* pair : *this) {
        if (!pair)
            continue;
        lines.push_back(&pair->GetSide(0));
        lines.push_back(&pair->GetSide(1));
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        SeamLine* line = lines[k];
        Shape2D* shape = line->GetShape();
        if (!shape)
            continue;
        std::vector<Line*> candidateLines;
        std::vector<float> candidateParameters;
        for (size_t j = 0; j < k; ++j) {
            if (lines[j]->GetShape() != shape)
                continue;
            candidateLines.push_back(lines[j]->GetStartLine());
            candidateParameters.push_back(lines[j]->GetStartRatio());
            candidateLines.push_back(lines[j]->GetEndLine());
            candidateParameters.push_back(lines[j]->GetEndRatio());
        }
        const LineList& outline = shape->GetLineList();
        float start = line->GetStartRatio();
        outline.SnapLineParameter(candidateLines, candidateParameters, line->GetStartLine(), start, distance, true);
        line->SetStartRatio(start);
        candidateLines.push_back(line->GetStartLine());
        candidateParameters.push_back(start);
        float end = line->GetEndRatio();
        outline.SnapLineParameter(candidateLines, candidateParameters, line->GetEndLine(), end, distance, true);
        line->SetEndRatio(end);
        line->NormalizeEnds();
    }
}

void SeamLinePairList::SnapLineParameter(const ParametricLine* line, const LineList& lines, const Line* onLine,
                                         float& parameter, float distance, bool useOwnEnd) const
{
    std::vector<Line*> candidateLines;
    std::vector<float> candidateParameters;
    for (const SeamLinePair* pair : *this) {
        if (!pair)
            continue;
        for (int k = 0; k < 2; ++k) {
            const SeamLine& other = pair->GetSide(k);
            if (&other == line || !line || other.GetShape() != line->GetShape())
                continue;
            candidateLines.push_back(other.GetStartLine());
            candidateParameters.push_back(other.GetStartRatio());
            candidateLines.push_back(other.GetEndLine());
            candidateParameters.push_back(other.GetEndRatio());
        }
    }
    if (line) {
        candidateLines.push_back(useOwnEnd ? line->GetEndLine() : line->GetStartLine());
        candidateParameters.push_back(useOwnEnd ? line->GetEndRatio() : line->GetStartRatio());
    }
    lines.SnapLineParameter(candidateLines, candidateParameters, onLine, parameter, distance, true);
}

void SeamLinePairList::SnapLineEnds(ParametricLine* line, float distance) const
{
    if (!line || !line->GetShape())
        return;
    const LineList& outline = line->GetShape()->GetLineList();
    float start = line->GetStartRatio();
    SnapLineParameter(line, outline, line->GetStartLine(), start, distance, true);
    float end = line->GetEndRatio();
    SnapLineParameter(line, outline, line->GetEndLine(), end, distance, false);
    line->SetStartRatio(start);
    line->SetEndRatio(end);
    line->NormalizeEnds();
}

void SeamLinePairList::NumberPairs()
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i])
            (*this)[i]->SetListIndex(static_cast<int32_t>(i));
    }
}

void SeamLinePairList::ClearLineFlagExcept(const ThickParametricLine* line)
{
    for (SeamLinePair* pair : *this) {
        if (!pair)
            continue;
        for (int side = 0; side < 2; ++side) {
            if (&pair->GetSide(side) != line)
                pair->GetSide(side).SetHighlighted(false);
        }
    }
}

bool SeamLinePairList::AnyPairOverlapsLine(const ParametricLine* line, bool skipLast) const
{
    for (size_t i = 0; i < CountFor(skipLast); ++i) {
        if ((*this)[i] && (*this)[i]->OverlapsLine(line))
            return true;
    }
    return false;
}

bool SeamLinePairList::AnyPairTouchesOutlineLine(const Shape2D* shape, const Line* line, bool skipLast) const
{
    for (size_t i = 0; i < CountFor(skipLast); ++i) {
        if ((*this)[i] && (*this)[i]->TouchesOutlineLine(shape, line))
            return true;
    }
    return false;
}

bool SeamLinePairList::AreAllUsable(bool checkLengths) const
{
    return !empty() && std::all_of(begin(), end(), [&](const SeamLinePair* pair) {
        return pair && pair->IsUsable(false, checkLengths);
    });
}

bool SeamLinePairList::GetSideOneDirectionOnShape(const Shape2D* shape, bool& direction, bool skipLast) const
{
    for (size_t i = 0; i < CountFor(skipLast); ++i) {
        const SeamLinePair* pair = (*this)[i];
        if (pair && pair->GetSide(1).GetShape() == shape && pair->GetSide(1).IsValid(false)) {
            direction = pair->GetSide(1).GetDirection();
            return true;
        }
    }
    return false;
}

void SeamLinePairList::GetOutlineRange(bool useSide0, float& start, float& end) const
{
    kqAssert(!empty(), "Source/PatternEditor/SeamLinePair", __LINE__);
    if (empty())
        return;
    const int side = useSide0 ? 0 : 1;
    start = front()->GetSide(side).GetStartOutlineParameter(false);
    end = back()->GetSide(side).GetEndOutlineParameter(false);
}

} // namespace Quilvane
