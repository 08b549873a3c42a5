// Laying the outline points of patterns for sewing: every 1:1 seam pair gets
// the same number of points at corresponding places on both sides before the
// patterns are meshed.

#include <cmath>
#include <vector>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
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

template <typename Visit>
void ForEachShape(const std::vector<Pattern*>& patterns, Visit visit)
{
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        for (Shape2D* shape : pattern->GetOutlineAndInnerShapes())
            visit(pattern, shape);
    }
}

void ClearSegments(const std::vector<Pattern*>& patterns)
{
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->ClearSegmentLists();
    }
}

// Both sides of a matched pair must cover as many segments, the k-th of
// each in one set. Files can hold sewing that breaks this (lines whose ends
// the outline cannot carry): the sewing then fails instead of the program.
bool SidesMatch(SeamLinePair& pair)
{
    const std::vector<Segment*>& a = pair.GetSide1().GetCoveredSegments();
    const std::vector<Segment*>& b = pair.GetSide2().GetCoveredSegments();
    bool same = a.size() == b.size();
    for (size_t k = 0; same && k < a.size(); ++k)
        same = a[k]->GetSegmentSet() == b[k]->GetSegmentSet();
    if (!same)
        qCWarning(lcModel, "Seam pair cannot be meshed: its sides cover %zu and %zu segments that do not match",
                  a.size(), b.size());
    return same;
}

} // namespace

void PatternEditor::RebuildSegmentSets(const std::vector<Pattern*>& patterns)
{
    segmentSets.Clear(true);
    ForEachShape(patterns, [this](Pattern*, Shape2D* shape) {
        for (Segment* segment : shape->GetSegmentList())
            segmentSets.push_back(new SegmentSet(segment));
    });
}

// Joined and inserted points leave the segments' ranges and outline
// parameters behind their points: both follow the points again before the
// seam lines move onto the segments' ends.
void PatternEditor::FitSeamLinesToSegments(bool all, const std::vector<Pattern*>& patterns,
                                           SeamLinePairGroupList& groups, bool checkFlag)
{
    for (Pattern* pattern : patterns) {
        if (pattern) {
            pattern->UpdateSegmentMeasures();
            pattern->RelaySegmentParameters();
        }
    }
    groups.ForEachSeamLinePair([all, checkFlag](SeamLinePair* pair) {
        if (!pair->IsUsable(checkFlag, true))
            return;
        for (int side = 0; side < 2; ++side) {
            SeamLine& line = pair->GetSide(side);
            if ((all || line.IsPatternUpdatePending()) && !line.GetCoveredSegments().empty())
                line.SnapEndsToSegments();
        }
    });
}

bool PatternEditor::PrepareAndMatchSeamSegments(bool all, const std::vector<Pattern*>& patterns,
                                                SeamLinePairGroupList& groups, SeamLinePairGroupList& secondary,
                                                SeamLinePairGroupList& work)
{
    CutOutlinesForSewing(patterns, groups, secondary);

    work.Clear(false);
    if (all)
        work.insert(work.end(), groups.begin(), groups.end());
    work.insert(work.end(), secondary.begin(), secondary.end());

    SeamLinePairGroupList none(false);
    if (!MatchSeamSegments(patterns, work, all ? groups : none, secondary, 0, true, false))
        return false;

    ClearUnusableSeamSegments(work, false);
    bool matched = true;
    work.ForEachSeamLinePair([&matched](SeamLinePair* pair) {
        if (!pair->IsUsable(false, true))
            return;
        pair->GetSide1().CollectSegments(false);
        pair->GetSide2().CollectSegments(false);
        matched = SidesMatch(*pair) && matched;
    });
    return matched;
}

bool PatternEditor::RemeshPatternsForSewing(bool all, const std::vector<Pattern*>& patterns,
                                            SeamLinePairGroupList& groups)
{
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->SetSegmentsLaidForSewing(false);
    }
    groups.SnapSeamLineEnds(0.55f);
    // The temporary groups of the virtual seam points; owned here.
    SeamLinePairGroupList secondary(true);
    SeamLinePairGroupList work(false);
    if (!PrepareAndMatchSeamSegments(all, patterns, groups, secondary, work)) {
        ClearSegments(patterns);
        return false;
    }

    UnifySegmentPointCounts(patterns);
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->LaySegmentPoints();
    }
    secondary.ForEachSeamLinePair([](SeamLinePair* pair) {
        if (pair->IsUsable(false, true) && !pair->GetSide1().MergePointsWith(pair->GetSide2()))
            pair->SetPointMergeFailed(true);
    });
    ForEachShape(patterns, [](Pattern*, Shape2D* shape) { shape->LinkLineSegments(); });
    // The junctions need their lines' segments to find their points.
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->ConnectVirtualSeamPoints();
    }

    QString message;
    if (!CheckPatternSegments(patterns, message)) {
        ClearSegments(patterns);
        ShowMessageBox(message);
        return false;
    }

    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->RecutSegments(0);
    }
    ClearUnusableSeamSegments(work, false);
    work.ForEachSeamLinePair([](SeamLinePair* pair) {
        if (!pair->IsUsable(false, true))
            return;
        pair->GetSide1().CollectSegments(false);
        pair->GetSide2().CollectSegments(false);
    });
    FitSeamLinesToSegments(all, patterns, work, false);
    if (!all) {
        groups.ForEachSeamLinePair([](SeamLinePair* pair) {
            if (!pair->IsUsable(false, true))
                return;
            for (int side = 0; side < 2; ++side) {
                SeamLine& line = pair->GetSide(side);
                if (line.IsPatternUpdatePending() && line.CollectSegments(false))
                    line.SnapEndsToSegments();
            }
        });
    }

    SeamLinePairGroupList outline(true);
    CollectOutlineSeamGroups(patterns, outline);
    work.insert(work.end(), outline.begin(), outline.end());
    secondary.ForEachSeamLinePair([this](SeamLinePair* pair) { SetStoredSeamPositions(pair, true); });
    // The laid points of every covered segment are marked, so that the second
    // matching tells them from the points it inserts to match the other side.
    ClearUnusableSeamSegments(work, true);
    work.ForEachSeamLinePair([](SeamLinePair* pair) {
        if (!pair->IsUsable(true, true))
            return;
        for (int side = 0; side < 2; ++side) {
            SeamLine& line = pair->GetSide(side);
            line.CollectSegments(true);
            for (Segment* segment : line.GetCoveredSegments()) {
                for (UBPOnSegment* place : segment->GetPlaces()) {
                    if (UBP* point = place->GetUBP())
                        point->SetMarked(true);
                }
            }
        }
    });

    // Every seam, the sewing's own and the temporary ones, is matched again
    // on the points as laid: from one set per re-cut segment, on the
    // positions stored on the points.
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->RecutSegments(1);
    }
    RebuildSegmentSets(patterns);
    {
        SeamLinePairGroupList none(false);
        const bool matched = MatchSeamSegments(patterns, work, all ? groups : none, secondary, 0, true, true);
        secondary.ForEachSeamLinePair([this](SeamLinePair* pair) { SetStoredSeamPositions(pair, false); });
        if (!matched)
            return false;
    }

    bool sound = true;
    UpdateInternalShapeSegments(patterns);
    for (Pattern* pattern : patterns) {
        if (pattern && !pattern->CheckSegmentPoints()) {
            qCWarning(lcModel,
                      "Pattern segments cannot be meshed: a segment holds fewer than two points or repeats a point");
            sound = false;
        }
    }
    groups.ForEachSeamLinePair([all, &sound](SeamLinePair* pair) {
        if (!pair->IsUsable(true, true))
            return;
        if (all) {
            pair->GetSide1().CollectSegments(true);
            pair->GetSide2().CollectSegments(true);
            sound = SidesMatch(*pair) && sound;
            return;
        }
        for (int side = 0; side < 2; ++side) {
            if (pair->GetSide(side).IsPatternUpdatePending())
                pair->GetSide(side).CollectSegments(true);
        }
    });
    if (!sound)
        return false;
    FitSeamLinesToSegments(all, patterns, groups, true);
    if (!PruneSeamSegments(all, groups))
        return false;

    ForEachShape(patterns, [](Pattern*, Shape2D* shape) {
        for (Segment* segment : shape->GetSegmentList()) {
            const size_t points = segment->GetPlaces().size();
            segment->SetMeshPointCount(points >= 2 ? static_cast<uint32_t>(points - 2) : 0);
        }
    });
    // The patterns' meshes are built from these points.
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->SetSegmentsLaidForSewing(true);
    }
    return true;
}

} // namespace Quilvane
