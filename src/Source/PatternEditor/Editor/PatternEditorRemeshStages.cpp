// Stages of laying the outline points for sewing that work on the seams'
// covered segments and on the inner shapes' segments.

#include <vector>

#include <QtGlobal>

#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

void PatternEditor::CollectOutlineSeamGroups(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& out)
{
    for (Pattern* pattern : patterns) {
        // A curved pattern keeps its own 3D data and is not re-meshed here.
        if (pattern && !pattern->IsCurvedPattern())
            pattern->CollectSharedPointSeams(out);
    }
}

void PatternEditor::UpdateInternalShapeSegments(const std::vector<Pattern*>& patterns)
{
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->UpdateInternalShapeSegments();
    }
}

void PatternEditor::ClearUnusableSeamSegments(SeamLinePairGroupList& groups, bool stored)
{
    groups.ForEachSeamLinePair([stored](SeamLinePair* pair) {
        if (pair->IsUsable(stored, true))
            return;
        pair->GetSide1().ClearCoveredSegments();
        pair->GetSide2().ClearCoveredSegments();
    });
}

bool PatternEditor::PruneSeamSegments(bool all, SeamLinePairGroupList& groups)
{
    ClearUnusableSeamSegments(groups, true);
    bool matched = true;
    groups.ForEachSeamLinePair([all, &matched](SeamLinePair* pair) {
        SeamLine& a = pair->GetSide1();
        SeamLine& b = pair->GetSide2();
        const std::vector<Segment*>& segmentsA = a.GetCoveredSegments();
        const std::vector<Segment*>& segmentsB = b.GetCoveredSegments();
        if (segmentsA.empty() || segmentsB.empty())
            return;
        if (SeamLine::DropMarkedSegmentPositions(a, b))
            return;
        // Sewing read from a file can leave sides the outline could not cut
        // alike; such a pair is not sewn rather than sewn askew.
        qCWarning(lcModel, "Seam pair left unsewn: its sides cover %zu and %zu segments", segmentsA.size(),
                  segmentsB.size());
        a.ClearCoveredSegments();
        b.ClearCoveredSegments();
        matched = matched && !all;
    });
    return matched;
}

} // namespace Quilvane
