// Matching the segment sets of the two sides of every seam pair, so that
// both sides are cut at corresponding places and mesh alike.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"

namespace Quilvane {

namespace {

void AppendPairs(SeamLinePairGroupList& groups, std::vector<SeamLinePair*>& out)
{
    groups.ForEachSeamLinePair([&out](SeamLinePair* pair) { out.push_back(pair); });
}

// Both lines of the pair lie inside the line: same shape, and the start,
// end and middle of each inside its range.
bool IsNestedIn(SeamLinePair* pair, const SeamLine& line)
{
    return pair->GetSide1().GetShape() == line.GetShape() && pair->GetSide1().IsCoveredBy(&line) &&
           pair->GetSide2().IsCoveredBy(&line);
}

bool IsNestedInOther(SeamLinePair* pair, const std::vector<SeamLinePair*>& primary)
{
    return std::any_of(primary.begin(), primary.end(), [pair](SeamLinePair* other) {
        return other != pair && (IsNestedIn(pair, other->GetSide1()) || IsNestedIn(pair, other->GetSide2()));
    });
}

// The side itself and, when asked, the partners of the secondary seams whose
// own line lies inside it: the lines that must not share a set with the
// pair's other side.
std::vector<SeamLine*> LinesAgainst(SeamLine& side, const std::vector<SeamLinePair*>& secondary, bool withNested)
{
    // The partner of a nested seam is taken as 1 - s, so a secondary pair whose side 0 lies inside
    // this line adds its side 1. When both its sides lie inside, both are added.
    std::vector<SeamLine*> lines{&side};
    if (!withNested)
        return lines;
    for (SeamLinePair* pair : secondary) {
        for (int s = 0; s < 2; ++s) {
            if (pair->GetSide(s).GetShape() == side.GetShape() && pair->GetSide(s).IsCoveredBy(&side))
                lines.push_back(&pair->GetSide(1 - s));
        }
    }
    return lines;
}

// A set of one side also lies on the other side, or on the partner of a
// secondary seam lying inside the other side (nested partners for primary
// pairs only).
bool IsSeamPairOverlapping(bool primary, SeamLine& m, SeamLine& l, const std::vector<SeamLinePair*>& secondary,
                           const SegmentSetList& setsM, const SegmentSetList& setsL, bool stored)
{
    // The test runs in both directions because each direction brings in different nested partners:
    // the first looks for those of seams lying inside l, the second for those of seams lying
    // inside m.
    return setsM.SharesSetWithSeams(setsL, LinesAgainst(l, secondary, primary), stored) ||
           setsL.SharesSetWithSeams(setsM, LinesAgainst(m, secondary, primary), stored);
}

// One side of a pair while it is walked: its covered sets, the boundary
// position at which each begins, the boundary marks and the current segment.
struct Side {
    // The vectors run parallel to the sets: entry k of each describes the same covered segment,
    // counted from the start of the seam. The walk runs backwards, so index and current have to
    // move together through Begin and StepBack; moving one alone would pair a position with the
    // wrong segment.
    SeamLine* line = nullptr;
    SegmentSetList sets{false};
    std::vector<float> positions;
    std::vector<bool> pointMarks;
    std::vector<bool> onSegmentMarks;
    Segment* current = nullptr;
    int index = -1;

    void Begin()
    {
        index = static_cast<int>(positions.size()) - 1;
        const std::vector<Segment*>& covered = line->GetCoveredSegments();
        current = covered.empty() ? nullptr : covered.back();
    }
    void StepBack()
    {
        --index;
        current = current ? line->GetPreviousSegment(current) : nullptr;
    }
    // At the first segment there is nothing before it, and -1 is returned. That lies below
    // position 0, so a comparison such as tM <= l.Previous() fails there without a separate test.
    float Previous() const { return index > 0 ? positions[static_cast<size_t>(index) - 1] : -1.0f; }
    // The point at the segment's end where the side comes in along it.
    UBP* EntryPoint() const
    {
        if (!current || current->GetPlaces().empty())
            return nullptr;
        // Places are stored in the shape's order, not the seam's, so a line that runs against its
        // shape comes in at the last place instead of the first.
        return (line->GetDirection() ? current->GetPlaces().front() : current->GetPlaces().back())->GetUBP();
    }
};

void ResetStoredPositions(const SegmentSetList& sets)
{
    // This covers the segments of whole sets, so points of other lines that share a set with the
    // seam are reset too. The value -1 lies outside the 0 to 1 range of positions along a seam.
    for (const SegmentSet* set : sets) {
        for (Segment* segment : set->GetSegments()) {
            for (UBPOnSegment* place : segment->GetPlaces())
                place->SetSeamRatio(-1.0f);
        }
    }
}

// A side of a pair whose positions are stored must not start a set at a
// pattern outline's point: the cut would land on a point that cannot move.
bool EndsOnFixedPoint(const Side& m, const Side& l)
{
    const Pattern* pattern = m.line->GetPattern();
    const bool held = std::any_of(m.sets.begin(), m.sets.end(),
                                  [pattern](const SegmentSet* set) { return set->HasPatternSegmentOf(pattern); });
    if (!held)
        return false;
    // The last set is left out because its far end is the end of the seam itself, not a boundary
    // between two sets. With three sets, the ends of sets 0 and 1 are looked at.
    for (size_t k = 0; k + 1 < l.sets.size(); ++k) {
        for (const Segment* segment : l.sets[k]->GetSegments()) {
            const UBPOnSegmentList& places = segment->GetPlaces();
            if (places.empty())
                continue;
            const UBP* end = (l.line->GetDirection() ? places.back() : places.front())->GetUBP();
            if (end && end->IsOnPatternShape())
                return true;
        }
    }
    return false;
}

// Keeps the sets of a dropped segment's neighbours honest: the segment
// leaves every set of the list that holds it (a set object is replaced by
// one of its remaining segments).
void DropFromSets(SegmentSetList& list, const std::vector<Segment*>& dropped)
{
    // Dropped segments are compared by address and not dereferenced, so this can run after they
    // have been taken out of their shape's list. The loop variable is a reference to the list's
    // slot, which lets the fresh set take the old one's place without shifting the others. A set
    // that loses all its segments stays in the list as an empty one.
    for (SegmentSet*& set : list) {
        std::vector<Segment*> kept;
        bool touched = false;
        for (Segment* segment : set->GetSegments()) {
            if (std::find(dropped.begin(), dropped.end(), segment) != dropped.end())
                touched = true;
            else
                kept.push_back(segment);
        }
        if (!touched)
            continue;
        auto* fresh = new SegmentSet();
        for (Segment* segment : kept) {
            SegmentSet single(segment);
            fresh->Merge(&single, true);
        }
        // The kept segments are pointed at the fresh set after all merges are done, so that the
        // set they name is the one now standing in the list.
        for (Segment* segment : kept)
            segment->SetSegmentSet(fresh);
        // The old set is deleted here only when the list owns its items, and after its remaining
        // segments have been pointed elsewhere.
        if (list.OwnsItems())
            delete set;
        set = fresh;
    }
}

// Every outline line spans a piece of the outline. Two outline points in one
// place (which files can hold) give a line of no length that no segment can
// lie on.
bool HasLinesOfLength(const Shape2D* shape)
{
    for (const Line* line : shape->GetLineList()) {
        // The comparison is negated rather than written as end <= start, so a NaN position is
        // refused as well.
        if (!line || !(line->GetOutlineEnd() > line->GetOutlineStart())) {
            qCWarning(lcModel, "Sewing not matched: an outline line of no length, two outline points in one place");
            return false;
        }
    }
    return true;
}

bool IsDegenerate(const Segment* segment)
{
    const UBPOnSegmentList& places = segment->GetPlaces();
    // Two places without a point do not count as being on the same point. A loop of three or more
    // places whose ends meet is kept, because it still has length.
    return places.size() == 1 ||
           (places.size() == 2 && places[0]->GetUBP() && places[0]->GetUBP() == places[1]->GetUBP());
}

} // namespace

bool PatternEditor::HasStoredSeamPositions(const SeamLinePair* pair) const
{
    // Pairs are looked up by address, so an entry has to be taken out before its pair is deleted;
    // otherwise a later pair at the same address would be treated as having stored positions.
    return storedSeamPositions.count(pair) != 0;
}

void PatternEditor::SetStoredSeamPositions(const SeamLinePair* pair, bool on)
{
    if (on)
        storedSeamPositions.insert(pair);
    else
        storedSeamPositions.erase(pair);
}

void PatternEditor::UnifySegmentPointCounts(const std::vector<Pattern*>& patterns)
{
    DistributeSegmentPoints(patterns);
}

// Each usable pair is walked from the end of the seam to its start. Where the two boundaries
// correspond, the two sets are merged; where they do not, the set reaching farther back is split
// at the other side's boundary and the cut piece joins the other set. Afterwards segments of no
// length are dropped and, in one mode, segments are linked to their lines again. A pair that
// cannot be matched is in several cases just marked with SetPointMergeFailed and the rest go on. A
// false return does not undo what earlier pairs have changed.
bool PatternEditor::MatchSeamSegments(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& allGroups,
                                      SeamLinePairGroupList& primaryGroups, SeamLinePairGroupList& secondaryGroups,
                                      int reportOverlaps, bool showMessage, bool storedPositions)
{
    // Cleared first, so that after a false return a non-null group means an overlap was found in
    // it, while null means another reason.
    faultySeamGroup = nullptr;
    if (!storedPositions)
        UnifySegmentPointCounts(patterns);

    std::vector<SeamLinePair*> p1;
    std::vector<SeamLinePair*> p2;
    std::vector<SeamLinePair*> p3;
    AppendPairs(primaryGroups, p1);
    AppendPairs(secondaryGroups, p2);
    AppendPairs(allGroups, p3);

    // Pairs nested in another primary pair come after the others, so that
    // the enclosing seam has set its boundaries first.
    std::vector<SeamLinePair*> work;
    std::vector<SeamLinePair*> deferred;
    // Order is kept within each part: with pairs A, B, C and A nested in B, the work list starts
    // B, C, A. The primary pairs still fill the first p1.size() places, which the index test in
    // the loop relies on.
    for (SeamLinePair* pair : p1)
        (IsNestedInOther(pair, p1) ? deferred : work).push_back(pair);
    work.insert(work.end(), deferred.begin(), deferred.end());
    // The tail of allGroups is taken by position, so allGroups has to list the primary pairs
    // first. In another order some pairs would be walked twice and others missed.
    for (size_t k = p1.size(); k < p3.size(); ++k)
        work.push_back(p3[k]);

    bool failed = false;
    for (size_t index = 0; index < work.size(); ++index) {
        SeamLinePair* pair = work[index];
        if (!pair->IsUsable(storedPositions, true))
            continue;
        const bool primary = index < p1.size();
        Side m;
        Side l;
        m.line = &pair->GetSide1();
        l.line = &pair->GetSide2();
        m.line->CollectSegmentSets(m.sets, storedPositions);
        l.line->CollectSegmentSets(l.sets, storedPositions);

        if (IsSeamPairOverlapping(primary, *m.line, *l.line, p2, m.sets, l.sets, storedPositions)) {
            // An overlap in a secondary pair, or with reportOverlaps at 0, costs just that pair.
            // In the other cases the overlap makes the whole matching fail.
            if (reportOverlaps == 0 || !primary) {
                pair->SetPointMergeFailed(true);
                continue;
            }
            if (showMessage)
                ShowMessageBox(QCoreApplication::translate("PatternEditor", "Overlapping Sewing Line"));
            for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
                const SeamLinePairList& pairs = group->GetBuiltPairs();
                if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end()) {
                    faultySeamGroup = group;
                    return false;
                }
            }
            // No group lists this pair as built, so the loop runs on to find an overlap that can
            // be traced to a group. From here on pairs are checked for overlaps but no longer
            // walked.
            failed = true;
            continue;
        }
        if (failed)
            continue;

        const bool positionsStored = HasStoredSeamPositions(pair);
        // There are three ways to get positions: derived afresh from the outline, read from the
        // segments as they are, or computed from arc length for a pair with stored positions. Each
        // has to fill positions and both mark vectors for both sides, since the walk reads them by
        // the same index.
        if (!positionsStored && storedPositions) {
            ResetStoredPositions(m.sets);
            ResetStoredPositions(l.sets);
            m.line->CollectSegments(true);
            l.line->CollectSegments(true);
            // The order matters here: side 1 gets its ratios from the outline, side 2 takes them
            // over, and then each side fills in between its anchors. Positions and flags are
            // collected last, when the ratios are complete.
            m.line->AssignRatiosFromOutline(false);
            m.line->CopyRatiosTo(*l.line);
            m.line->InterpolateAnchorRatios();
            l.line->InterpolateAnchorRatios();
            m.line->CollectSegmentRatios(m.positions, true);
            l.line->CollectSegmentRatios(l.positions, true);
            m.line->CollectSegmentFlags(m.pointMarks, m.onSegmentMarks, true);
            l.line->CollectSegmentFlags(l.pointMarks, l.onSegmentMarks, true);
        } else if (!positionsStored) {
            m.line->CollectSegments(false);
            l.line->CollectSegments(false);
            m.line->CollectSegmentRatios(m.positions, false);
            l.line->CollectSegmentRatios(l.positions, false);
            // Without stored positions the split test does not look at the point marks. They are
            // still sized to the positions, because a side with vectors of differing length is
            // refused below.
            m.onSegmentMarks.assign(m.positions.size(), false);
            l.onSegmentMarks.assign(l.positions.size(), false);
            m.pointMarks.assign(m.positions.size(), false);
            l.pointMarks.assign(l.positions.size(), false);
        } else {
            m.line->CollectSegments(true);
            l.line->CollectSegments(true);
            // This is tested before the ratios are reset, so a pair turned away here keeps the
            // ones it had.
            if (EndsOnFixedPoint(m, l)) {
                pair->SetPointMergeFailed(true);
                continue;
            }
            m.line->ResetPointRatios();
            l.line->ResetPointRatios();
            m.line->AssignArcLengthRatios(*l.line, m.pointMarks, l.pointMarks, m.positions, l.positions);
            m.onSegmentMarks.assign(m.positions.size(), false);
            l.onSegmentMarks.assign(l.positions.size(), false);
        }

        // A side whose segments do not match its line (its sets, positions
        // and marks differ in number) cannot be walked: the pair is left out.
        const auto consistent = [](const Side& side) {
            const size_t n = side.positions.size();
            return n != 0 && side.sets.size() == n && side.pointMarks.size() == n && side.onSegmentMarks.size() == n &&
                   side.line->GetCoveredSegments().size() == n;
        };
        if (!consistent(m) || !consistent(l)) {
            qCWarning(lcModel,
                      "Seam pair left out of the matching: its sides hold %zu and %zu segments for %zu and %zu sets",
                      m.positions.size(), l.positions.size(), m.sets.size(), l.sets.size());
            pair->SetPointMergeFailed(true);
            continue;
        }

        m.Begin();
        l.Begin();
        // The part of the seam above this position is already matched. It starts at the seam's end
        // and moves down to each boundary dealt with, and it serves as the upper end of the
        // current piece when a split fraction is worked out.
        float upper = 1.0f;
        const bool sameLineDirections = m.line->GetDirection() == l.line->GetDirection();
        const float lengthM = m.line->GetLength(false);
        const float lengthL = l.line->GetLength(false);
        while (m.index >= 0 && l.index >= 0 && m.current && l.current) {
            SegmentSet* setM = m.sets[static_cast<size_t>(m.index)];
            SegmentSet* setL = l.sets[static_cast<size_t>(l.index)];
            if (!storedPositions) {
                setM->EqualiseMeshPointCounts();
                // Both sides may already be at the same set, which then needs equalising just
                // once.
                if (setL != setM)
                    setL->EqualiseMeshPointCounts();
            }
            float minLength = 3.4028235e38f;
            for (const SegmentSet* set : {setM, setL}) {
                for (const Segment* segment : set->GetSegments())
                    minLength = std::min(minLength, segment->GetLength());
            }
            // Two boundaries count as one when they lie within 30 percent of the shortest segment
            // of both sets, but at least 0.1. If the shortest is 10 long, the tolerance is 3: on
            // lines of length 200, positions 0.50 and 0.51 are 2 apart and close, while 0.50 and
            // 0.52 are 4 apart and not.
            const float tolerance = std::max(0.1f, 0.3f * minLength);
            const float tM = m.positions[static_cast<size_t>(m.index)];
            const float tL = l.positions[static_cast<size_t>(l.index)];
            const float d = std::fabs(tL - tM);
            // Being within the tolerance on one of the two lines is enough, so the shorter line
            // decides.
            const bool close = lengthM * d < tolerance || lengthL * d < tolerance;
            const size_t im = static_cast<size_t>(m.index);
            const size_t il = static_cast<size_t>(l.index);

            bool splitM = false;
            bool splitL = false;
            if (!storedPositions) {
                // The side whose segment begins farther back is the one to split. Close boundaries
                // are split all the same in two cases: when this one is the seam's start, which
                // must not be matched to an inner boundary, and when the other side has a further
                // boundary at or above it, which would then be left without a partner.
                splitM = tL > tM && (!close || tM == 0.0f || tM <= l.Previous());
                splitL = tL < tM && (!close || tL == 0.0f || tL <= m.Previous());
            } else {
                const Segment* firstM = *setM->GetSegments().begin();
                const Segment* firstL = *setL->GetSegments().begin();
                const bool differ = firstM->GetPlaces().size() != firstL->GetPlaces().size();
                const bool marksEqual = m.onSegmentMarks[im] == l.onSegmentMarks[il];
                const bool consistentM = close && tM != 0.0f && tM > l.Previous() && !differ && marksEqual;
                const bool consistentL = close && tL != 0.0f && tL > m.Previous() && !differ && marksEqual;
                // With stored positions a split needs a point mark at the higher boundary. If the
                // lower one is unmarked, that suffices; if both are marked, the set is split
                // unless the two boundaries are close and agree in point count and segment mark.
                // Without a mark at the higher boundary the sets are merged as they are.
                if (tL > tM)
                    splitM = (l.pointMarks[il] && !m.pointMarks[im]) ||
                             (l.pointMarks[il] && m.pointMarks[im] && !consistentM);
                else if (tL < tM)
                    splitL = (m.pointMarks[im] && !l.pointMarks[il]) ||
                             (m.pointMarks[im] && l.pointMarks[il] && !consistentL);
            }
            // This tells whether the two segments run the same way along the seam. Opposite line
            // directions and opposite segment directions cancel out and give true; if just one of
            // the two differs, the result is false and the merge has to reverse one side.
            const bool sameOrientation = sameLineDirections == (m.current->GetDirection() == l.current->GetDirection());

            if (splitM || splitL) {
                // The set of `cut` is split at the other side's boundary; the
                // piece beyond it joins the other side's set.
                Side& cut = splitM ? m : l;
                Side& other = splitM ? l : m;
                const float own = splitM ? tM : tL;
                const float at = splitM ? tL : tM;
                std::vector<float> ratios;
                for (const UBPOnSegment* place : cut.current->GetPlaces())
                    ratios.push_back(positionsStored && place->GetUBP() ? place->GetUBP()->GetSeamRatio()
                                                                        : place->GetSeamRatio());
                const bool insert = positionsStored || other.onSegmentMarks[static_cast<size_t>(other.index)];
                const bool orientation = cut.current->GetDirection();
                // The cut is passed as a fraction of the remaining piece as well as a seam
                // position. With own 0.4, at 0.6 and upper 1.0 the fraction is 0.2 / 0.6, about
                // 0.33: the piece from 0.6 to 1.0 goes to the other set, and what lies between 0.4
                // and 0.6 stays.
                SegmentSet* piece = (splitM ? setM : setL)
                                        ->Split((at - own) / (upper - own), at, cut.line->GetDirection() == orientation,
                                                storedPositions, insert, orientation, ratios,
                                                positionsStored ? other.EntryPoint() : nullptr);
                if (!piece) {
                    // The walk of this pair ends here, but the splits and merges it has already
                    // made remain.
                    pair->SetPointMergeFailed(true);
                    break;
                }
                (splitM ? setL : setM)->Merge(piece, sameOrientation);
                // The piece was just a carrier for its segments, which the other set has taken in
                // by the merge, so the object itself is released here.
                delete piece;
                upper = at;
                // Only the other side moves on. The side that was cut still has its part below the
                // new boundary to match, so it keeps its index.
                other.StepBack();
                continue;
            }

            // The two sides meet in one set, which cannot be merged with itself. This ends the
            // matching of all pairs, not just of this one.
            if (setM == setL)
                return false;
            setM->Merge(setL, sameOrientation);
            if (positionsStored && m.current->GetShape() == l.current->GetShape()) {
                const UBPOnSegmentList& placesM = m.current->GetPlaces();
                const UBPOnSegmentList& placesL = l.current->GetPlaces();
                if (placesM.size() != placesL.size()) {
                    qCWarning(lcModel, "Seam pair not matched: its joined segments hold %zu and %zu points",
                              placesM.size(), placesL.size());
                    return false;
                }
                const size_t n = placesM.size();
                for (size_t k = 0; k < n; ++k) {
                    UBP* a = placesM[k]->GetUBP();
                    // When the lines run in opposite directions the points are paired from
                    // opposite ends: of four points, the first goes with the last and the second
                    // with the third.
                    UBP* b = placesL[sameLineDirections ? k : n - 1 - k]->GetUBP();
                    if (!a || !b || a == b)
                        continue;
                    const bool fixedA = a->IsOnPatternShape();
                    const bool fixedB = b->IsOnPatternShape();
                    if (fixedA && fixedB)
                        continue;
                    // A point on the pattern's shape stays the representative, so the free point
                    // is merged into it and not the other way round. Two such points have already
                    // been passed over and stay separate.
                    if (fixedA)
                        b->MergeInto(a);
                    else
                        a->MergeInto(b);
                }
            }
            // A set can occur more than once along side 2. With the sets S, T, S, the walk meets S
            // first at index 2 and needs it again at index 0, so it leaves segmentSets only at its
            // last turn.
            const bool earlier = std::find(l.sets.begin(), l.sets.begin() + l.index, setL) != l.sets.begin() + l.index;
            if (!earlier)
                segmentSets.Erase(setL);
            // After a merge of boundaries that are merely close, the higher one counts: 0.50 and
            // 0.51 give 0.51 as the upper end of what is left.
            upper = std::max(tL, tM);
            m.StepBack();
            l.StepBack();
        }
    }
    if (failed)
        return false;

    // The laid points may leave pieces of no length behind: one point, or
    // two on the same point.
    std::vector<Segment*> dropped;
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        for (Shape2D* shape : pattern->GetOutlineAndInnerShapes()) {
            SegmentList& segments = shape->GetSegmentList();
            for (size_t k = 0; k < segments.size();) {
                if (IsDegenerate(segments[k])) {
                    // The pointer is noted before the segment leaves the list. After erasing, k
                    // stays where it is, because the next segment has moved into that place.
                    dropped.push_back(segments[k]);
                    segments.Erase(k, storedPositions);
                } else {
                    ++k;
                }
            }
        }
    }
    // The sets still name the dropped segments until they leave them.
    if (!dropped.empty())
        DropFromSets(segmentSets, dropped);
    // Linking comes after the drop, so that lines are tied to the segments that remain. The length
    // check runs shape by shape, so shapes before a refused one have already been linked again.
    if (!storedPositions && reportOverlaps != 1) {
        for (Pattern* pattern : patterns) {
            if (!pattern)
                continue;
            for (Shape2D* shape : pattern->GetOutlineAndInnerShapes()) {
                if (!HasLinesOfLength(shape))
                    return false;
                shape->RelinkSegmentsToLines(false);
            }
        }
    }
    return true;
}

} // namespace Quilvane
