/*
 * Treats an ordered list of thick parametric lines as one long side, addressed by a ratio from 0
 * to 1 of the total length. Adding or removing lines refreshes a cached table of running end
 * ratios, which the lookup by ratio then reads. Two groups can also be compared, or thinned in
 * step with each other. Splitting works from the current lengths instead of the table and fills a
 * second group with new, shorter lines.
 */
#include "Source/PatternEditor/Line/ParametricLineGroup.h"

#include <algorithm>
#include <cmath>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/ParametricLineGroup";
// Ratios closer than this along a side merge, and a cut this close to a
// joint between lines snaps to the joint.
constexpr float kMergeDistance = 0.56f;

} // namespace

ThickParametricLine* ParametricLineGroup::GetLine(size_t index) const
{
    kqAssert(index < size(), kSource, __LINE__);
    return index < size() ? (*this)[index] : nullptr;
}

// The first line's shape stands for the whole group; the others are not checked against it.
Shape2D* ParametricLineGroup::GetShape() const
{
    return empty() || !front() ? nullptr : front()->GetShape();
}

void ParametricLineGroup::AddLine(ThickParametricLine* line)
{
    if (!line)
        return;
    push_back(line);
    UpdateRatios();
}

bool ParametricLineGroup::RemoveLine(ThickParametricLine* line)
{
    const auto found = std::find(begin(), end(), line);
    if (line == nullptr || found == end())
        return false;
    Base::erase(found);
    UpdateRatios();
    return true;
}

float ParametricLineGroup::GetTotalLength() const
{
    float total = 0.0f;
    for (const ThickParametricLine* line : *this)
        total += line ? line->GetLength(false) : 0.0f;
    return total;
}

// Entry i is where line i ends along the side: lengths 30, 10 and 60 give 0.3, 0.4 and 1. A null
// line adds no length but keeps its entry, so indices match the list. The table is a snapshot, so
// it must be rebuilt after a member's span changes.
void ParametricLineGroup::UpdateRatios()
{
    ratios.clear();
    const float total = GetTotalLength();
    float running = 0.0f;
    for (const ThickParametricLine* line : *this) {
        running += line ? line->GetLength(false) : 0.0f;
        ratios.push_back(total > 0.0f ? running / total : 0.0f);
    }
}

// A joint belongs to the line that ends there: with end ratios 0.3, 0.4 and 1, t = 0.3 gives 0 and
// t = 0.35 gives 1. A t above the last entry falls back to 0.
int ParametricLineGroup::FindLineAt(float t) const
{
    kqAssert(!empty(), kSource, __LINE__);
    for (size_t i = 0; i < ratios.size(); ++i) {
        if (t <= ratios[i])
            return static_cast<int>(i);
    }
    return 0;
}

bool ParametricLineGroup::CoversLine(const Line* line) const
{
    for (const ThickParametricLine* own : *this) {
        if (own && own->CoversLine(line))
            return true;
    }
    return false;
}

// Compares position by position with exact floats, so order matters. Direction is ignored and
// interchanged ratios count as equal; a null entry makes the groups differ.
bool ParametricLineGroup::HasSameLines(const ParametricLineGroup& other) const
{
    if (size() != other.size())
        return false;
    for (size_t i = 0; i < size(); ++i) {
        const ThickParametricLine* a = (*this)[i];
        const ThickParametricLine* b = other[i];
        if (!a || !b)
            return false;
        if (a->GetShape() != b->GetShape() || a->GetStartLine() != b->GetStartLine() ||
            a->GetEndLine() != b->GetEndLine())
            return false;
        const bool same = a->GetStartRatio() == b->GetStartRatio() && a->GetEndRatio() == b->GetEndRatio();
        const bool swapped = a->GetStartRatio() == b->GetEndRatio() && a->GetEndRatio() == b->GetStartRatio();
        if (!same && !swapped)
            return false;
    }
    return true;
}

// Entries at the same index belong together, so both go even if just one is too short. A length
// equal to minimum stays.
void ParametricLineGroup::RemoveShortPairs(ParametricLineGroup& other, float minimum)
{
    kqAssert(size() == other.size(), kSource, __LINE__);
    size_t i = 0;
    while (i < size() && i < other.size()) {
        ThickParametricLine* a = (*this)[i];
        ThickParametricLine* b = other[i];
        const bool shortA = !a || a->GetLength(false) < minimum;
        const bool shortB = !b || b->GetLength(false) < minimum;
        if (!shortA && !shortB) {
            ++i;
            continue;
        }
        // The index stays put, because the next pair moves into this place.
        erase(begin() + static_cast<std::ptrdiff_t>(i));
        other.erase(other.begin() + static_cast<std::ptrdiff_t>(i));
        if (OwnsItems())
            delete a;
        if (other.OwnsItems())
            delete b;
    }
    UpdateRatios();
    other.UpdateRatios();
}

// Every joint is a cut too, so each piece lies within one line. Lengths 40 and 60 with a cut at
// 0.25 give the ratios 0, 0.25, 0.4 and 1, hence three pieces: 0 to 0.625 and 0.625 to 1 of the
// first line, then all of the second.
bool ParametricLineGroup::SplitAtRatios(const std::set<float>& cuts, ParametricLineGroup& out) const
{
    out.Clear(true);
    const size_t n = size();
    if (n == 0)
        return false;
    std::vector<float> c(n + 1, 0.0f);
    for (size_t k = 0; k < n; ++k)
        c[k + 1] = c[k] + ((*this)[k] ? (*this)[k]->GetLength(false) : 0.0f);
    const float total = c[n];
    // Written as a negation so that a NaN total is refused as well.
    if (!(total > 0.0f))
        return false;

    std::set<float> merged = cuts;
    for (size_t k = 0; k <= n; ++k)
        merged.insert(c[k] / total);
    std::vector<float> r(merged.begin(), merged.end());
    size_t p = 0;
    while (p + 1 < r.size()) {
        const size_t q = p + 1;
        // Compared as a length, not as a ratio. The later of two close cuts survives, which keeps
        // the end at 1, except that 0 is kept as the start.
        if ((r[q] - r[p]) * total < kMergeDistance) {
            if (r[p] == 0.0f)
                r.erase(r.begin() + static_cast<std::ptrdiff_t>(q));
            else
                r.erase(r.begin() + static_cast<std::ptrdiff_t>(p));
        } else {
            ++p;
        }
    }

    // j and b hold the line and the fraction on it where the previous piece ended; k and a are the
    // same for the next cut.
    size_t j = 0;
    float b = 0.0f;
    for (float v : r) {
        if (v == 0.0f)
            continue;
        long k = -1;
        float a = 1.0f;
        if (v == 1.0f) {
            k = static_cast<long>(n) - 1;
        } else {
            const float e = v * total;
            for (size_t kk = 0; kk < n; ++kk) {
                if (std::fabs(e - c[kk]) < kMergeDistance) {
                    k = static_cast<long>(kk);
                    a = 0.0f;
                    break;
                }
                if (std::fabs(e - c[kk + 1]) < kMergeDistance) {
                    k = static_cast<long>(kk);
                    a = 1.0f;
                    break;
                }
                if (c[kk + 1] > e) {
                    kqAssert(e - c[kk] > 0.0f, kSource, __LINE__);
                    k = static_cast<long>(kk);
                    a = (e - c[kk]) / (c[kk + 1] - c[kk]);
                    break;
                }
            }
            if (k < 0)
                return false;
        }
        // The end of one line and the start of the next are one place. Moving b forward or a back
        // over that joint puts both ends on the same line; a piece that would still span two lines
        // fails the split.
        if (static_cast<size_t>(k) != j) {
            if (b == 1.0f) {
                ++j;
                b = 0.0f;
            }
            if (static_cast<size_t>(k) != j && a == 0.0f) {
                --k;
                a = 1.0f;
            }
            if (static_cast<size_t>(k) != j)
                return false;
        }
        const ThickParametricLine* line = (*this)[static_cast<size_t>(k)];
        Shape2D* shape = line->GetShape();
        if (!shape)
            return false;
        float ts = 0.0f;
        float te = 0.0f;
        // Fractions run along the line's own direction, so passing that direction on makes the
        // piece run the same way.
        Line* start = shape->GetLineList().FindLineAt(line->GetOutlineParameterAtFraction(b, false), ts);
        Line* end = shape->GetLineList().FindLineAt(line->GetOutlineParameterAtFraction(a, false), te);
        auto* piece = new ThickParametricLine();
        piece->Initialize(shape, start, end, ts, te, line->GetDirection());
        piece->SetThickLineType(4);
        out.AddLine(piece);
        j = static_cast<size_t>(k);
        b = a;
    }
    return true;
}

} // namespace Quilvane
