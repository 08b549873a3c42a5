// Building the 1:1 seam line pairs of a group from its two sides.
#include <set>

#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// A pair of pieces with either piece shorter than this (mm) is dropped.
constexpr float kMinPieceLength = 0.5f;

// After each line, (length so far) / total; the last value exactly 1.
void AppendBreakRatios(const ParametricLineGroup& side, std::set<float>& out)
{
    // Lines of 30, 20 and 50 have a total of 100 and give the breaks 0.3, 0.5 and 1.
    float total = 0.0f;
    for (const ThickParametricLine* line : side)
        total += line->GetLength(false);
    float running = 0.0f;
    std::vector<float> ratios;
    for (const ThickParametricLine* line : side) {
        running += line->GetLength(false);
        ratios.push_back(running / total);
    }
    // Rounding could leave the sum at 0.9999999. Both sides must end on the same value, or the
    // merged set would hold two ends and cut off a tiny extra piece.
    if (!ratios.empty())
        ratios.back() = 1.0f;
    out.insert(ratios.begin(), ratios.end());
}

bool AllLinesValid(const ParametricLineGroup& side)
{
    for (const ThickParametricLine* line : side) {
        if (!line || !line->IsValid(false))
            return false;
    }
    return true;
}

} // namespace

void SeamLinePairGroup::DeletePairs(SeamLinePairList& list)
{
    const std::vector<SeamLinePair*> pairs(list.begin(), list.end());
    // The list is emptied before the pairs are deleted, so it never holds pointers to freed pairs.
    list.Clear(false);
    for (SeamLinePair* pair : pairs)
        delete pair;
}

void SeamLinePairGroup::BuildSeamLinePairs(SeamLinePairList& target)
{
    // The old pairs go first, so each early return below leaves target empty, not out of date.
    DeletePairs(target);
    if (side0.empty() || side1.empty())
        return;
    // Null lines must be ruled out before the break ratios are taken, as those ask every line for
    // its length.
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            if (!line)
                return;
        }
    }
    // Both sides are cut at the breaks of either. Lines of 60 and 40 against a single line of 200
    // give the set 0.6 and 1, so the single line is cut into 120 and 80 and two pairs result.
    std::set<float> merged;
    AppendBreakRatios(side0, merged);
    AppendBreakRatios(side1, merged);
    if (!AllLinesValid(side0) || !AllLinesValid(side1))
        return;

    ParametricLineGroup pieces0(true);
    ParametricLineGroup pieces1(true);
    if (!side0.SplitAtRatios(merged, pieces0) || !side1.SplitAtRatios(merged, pieces1))
        return;
    // Pieces are matched by position, so unequal counts cannot be paired.
    if (pieces0.size() != pieces1.size())
        return;
    pieces0.RemoveShortPairs(pieces1, kMinPieceLength);

    for (size_t i = 0; i < pieces0.size(); ++i) {
        SeamLine lines[2];
        for (int k = 0; k < 2; ++k) {
            const ThickParametricLine* piece = (k == 0 ? pieces0 : pieces1)[i];
            lines[k].Setup(piece->GetShape(), v3Color, piece->GetStartLine(), piece->GetEndLine(),
                           piece->GetStartRatio(), piece->GetEndRatio(), piece->GetDirection());
            Shape2D::MarkForUpdate(piece->GetShape(), 5, true);
            lines[k].SetColor(v3Color);
        }
        auto* pair = new SeamLinePair(lines[0], lines[1]);
        pair->SetOwnerGroup(this);
        target.Append(pair);
    }
    // ApplyPropertyToPairs below goes through GetSeamLinePairs, which rebuilds whenever the
    // group's list is empty, so an empty result must not get that far.
    if (target.empty())
        return;

    // A 1:1 group may sew only part of its two lines.
    if (side0.size() == 1 && side1.size() == 1 && bUseRatio && target.size() == 1) {
        SeamLinePair* pair = target.front();
        pair->GetSide(0).SetStartRatio(fFirstStartRatio);
        pair->GetSide(0).SetEndRatio(fFirstEndRatio);
        pair->GetSide(1).SetStartRatio(fSecondStartRatio);
        pair->GetSide(1).SetEndRatio(fSecondEndRatio);
    }
    ApplyPropertyToPairs();
    // Sewing patterns that are meshed already: the new pairs take the
    // vertices under them now, as a re-mesh would give them.
    for (SeamLinePair* pair : target)
        pair->RebuildMeshPointIndices(nullptr);
}

SeamLinePairList& SeamLinePairGroup::GetSeamLinePairs()
{
    // Empty means not built yet. A group that cannot form pairs therefore tries again on each
    // call.
    if (listSeamLinePair.empty())
        RebuildSeamLinePairs();
    return listSeamLinePair;
}

void SeamLinePairGroup::PrepareSeamBuffers()
{
    for (SeamLinePair* pair : GetSeamLinePairs()) {
        if (pair)
            pair->AllocateDrawBuffers();
    }
}

void SeamLinePairGroup::BuildPairsIfEmpty(int& state)
{
    if (!listSeamLinePair.empty())
        return;
    RebuildSeamLinePairs();
    // State is raised to 5 but never lowered: 3 becomes 5, while 7 stays 7.
    if (!listSeamLinePair.empty() && state <= 5)
        state = 5;
}

SeamLinePairList& SeamLinePairGroup::GetSecondaryPairs()
{
    if (secondaryPairs.empty())
        BuildSecondaryPairs();
    return secondaryPairs;
}

bool SeamLinePairGroup::HasPairs(bool primary)
{
    return primary ? !GetSeamLinePairs().empty() : !GetSecondaryPairs().empty();
}

void SeamLinePairGroup::InvalidatePairs()
{
    // The getters rebuild on their next call. Pointers to the old pairs are invalid from here on.
    DeletePairs(listSeamLinePair);
    DeletePairs(secondaryPairs);
}

void SeamLinePairGroup::ApplyPropertyToPairs()
{
    for (SeamLinePair* pair : GetSeamLinePairs())
        pair->CopyFrom(*this);
}

int SeamLinePairGroup::GetPairLengthRatios(std::vector<float>& out)
{
    out.clear();
    out.push_back(0.0f);
    SeamLinePairList& pairs = GetSeamLinePairs();
    float total = 0.0f;
    for (const SeamLinePair* pair : pairs)
        total += pair->GetSide(0).GetLength(false);
    float running = 0.0f;
    for (const SeamLinePair* pair : pairs) {
        running += pair->GetSide(0).GetLength(false);
        // Measured on side 0 only. Pairs of 20, 30 and 50 give 0, 0.2, 0.5 and 1, one value more
        // than the returned count of 3.
        out.push_back(running / total);
    }
    return static_cast<int>(pairs.size());
}

void SeamLinePairGroup::AddSeamLinePair(SeamLinePair* pair)
{
    if (!pair)
        return;
    // The group owns the pair from here on, and DeletePairs will delete it.
    pair->SetOwnerGroup(this);
    listSeamLinePair.Append(pair);
}

} // namespace Quilvane
