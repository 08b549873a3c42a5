// Whether sewing can be laid point to point: no seam line may sew a stretch
// of outline onto itself, and after the segment sets of every pair are
// matched both sides of each pair must run through the same sets in the
// same order.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"

namespace Quilvane {

namespace {

// The garment's patterns, then any pattern the groups sew that the garment
// does not hold yet (sewing about to be added with its patterns): sewing on
// a pattern without segments could never be found overlapping.
std::vector<Pattern*> PatternsToCut(const PatternList& list, const SeamLinePairGroupList& groups)
{
    std::vector<Pattern*> patterns;
    auto add = [&patterns](Shape2D* shape) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
            patterns.push_back(pattern);
    };
    for (Shape2D* shape : list)
        add(shape);
    for (const SeamLinePairGroup* group : groups) {
        for (int side = 0; group && side < 2; ++side) {
            for (const ThickParametricLine* line : group->GetSide(side)) {
                if (line)
                    add(line->GetPattern());
            }
        }
    }
    return patterns;
}

bool CoverSameSets(SeamLinePair& pair)
{
    pair.GetSide1().CollectSegments(false);
    pair.GetSide2().CollectSegments(false);
    const std::vector<Segment*>& a = pair.GetSide1().GetCoveredSegments();
    const std::vector<Segment*>& b = pair.GetSide2().GetCoveredSegments();
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k]->GetSegmentSet() != b[k]->GetSegmentSet())
            return false;
    }
    return true;
}

} // namespace

void PatternEditor::RegisterSeamBreakPoints(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups)
{
    // The junction scan also lists the seam ends on their lines; both give
    // the same outline parameter, which the set keeps once.
    BuildVirtualSeamPoints(patterns, groups);
    groups.ForEachSeamLinePair([](SeamLinePair* pair) {
        for (int side = 0; side < 2; ++side) {
            const SeamLine& line = pair->GetSide(side);
            Shape2D* shape = line.GetShape();
            if (!shape || !line.IsValid(false))
                continue;
            for (float u : {line.GetStartOutlineParameter(false), line.GetEndOutlineParameter(false)}) {
                if (std::isfinite(u) && u > 0.0f && u < 1.0f)
                    shape->GetDivisionParametersRef().insert(u);
            }
        }
    });
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        for (Shape2D* shape : pattern->GetOutlineAndInnerShapes()) {
            for (const Line* line : shape->GetLineList()) {
                for (float t : line->GetVirtualSeamParameters()) {
                    const float u = line->ToOutlineParameter(t);
                    if (std::isfinite(u) && u > 0.0f && u < 1.0f)
                        shape->GetDivisionParametersRef().insert(u);
                }
            }
        }
    }
}

void PatternEditor::CutOutlinesForSewing(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups,
                                         SeamLinePairGroupList& secondary)
{
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        pattern->ApplyWorldTransformToLines(true);
        for (Shape2D* shape : pattern->GetOutlineAndInnerShapes()) {
            shape->RefreshLines();
            shape->CollectBreakParameters();
        }
    }
    RegisterSeamBreakPoints(patterns, groups);
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->RebuildSegments();
    }
    RebuildSegmentSets(patterns);
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->CollectVirtualSeamGroups(secondary);
    }
}

bool PatternEditor::HasOverlappingSewingLines(SeamLinePairGroupList& groups, bool showMessage)
{
    groups.SnapSeamLineEnds(0.55f);
    const std::vector<Pattern*> patterns = PatternsToCut(GetPatterns(), groups);
    // The temporary groups of the patterns' virtual seam points.
    SeamLinePairGroupList secondary(true);
    CutOutlinesForSewing(patterns, groups, secondary);
    SeamLinePairGroupList all(false);
    all.insert(all.end(), groups.begin(), groups.end());
    all.insert(all.end(), secondary.begin(), secondary.end());

    // The segments lose their sets with the list, so they go too: nothing
    // may reach a deleted set afterwards.
    auto finish = [&](bool found) {
        segmentSets.Clear(true);
        for (Pattern* pattern : patterns)
            pattern->ClearSegmentLists();
        return found;
    };

    // The matching shows its message and names the editor's group itself.
    if (!MatchSeamSegments(patterns, all, groups, secondary, 1, showMessage, false))
        return finish(true);

    for (SeamLinePairGroup* group : all) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair || !pair->IsUsable(false, true) || CoverSameSets(*pair))
                continue;
            if (showMessage)
                ShowMessageBox(QCoreApplication::translate("PatternEditor", "Overlapping Sewing Line"));
            faultySeamGroup = GetSeamLinePairGroups().Contains(group) ? group : nullptr;
            return finish(true);
        }
    }
    faultySeamGroup = nullptr;
    return finish(false);
}

} // namespace Quilvane
