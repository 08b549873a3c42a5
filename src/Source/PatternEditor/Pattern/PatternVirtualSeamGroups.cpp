// Where two junctions of a pattern tie the same two lines together, the
// stretch between them runs along both lines: it is sewn for the mesh so
// that both lines carry the same vertices there.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"

namespace Quilvane {

namespace {

constexpr float kLengthTolerance = 1.00001f;
constexpr float kMiddleTolerance = 0.50001f;
const vec3 kVirtualSeamColor(0.5f, 0.5f, 0.5f);

float OutlineParameterOf(const VirtualSeamPoint& point)
{
    return point.GetLine()->ToOutlineParameter(point.GetParameter());
}

// World position of the line at the middle of the outline range [a, b].
vec2 MiddleOf(const VirtualSeamPoint& point, float a, float b)
{
    const Line* line = point.GetLine();
    const float lo = std::fmin(line->GetOutlineStart(), line->GetOutlineEnd());
    const float hi = std::fmax(line->GetOutlineStart(), line->GetOutlineEnd());
    const float middle = std::fmin(std::fmax(0.5f * (a + b), lo), hi);
    return LineDetail::Map2D(point.GetShape()->GetWorldMatrix(), line->EvaluateAt(line->FromOutlineParameter(middle)));
}

float StretchLength(const VirtualSeamPoint& point, float a, float b)
{
    return std::fabs(b - a) * point.GetShape()->GetLineList().GetLength();
}

// The seam side along the line from one junction to the other.
SeamLine SideBetween(const VirtualSeamPoint& from, const VirtualSeamPoint& to, bool direction)
{
    SeamLine side;
    side.Setup(from.GetShape(), kVirtualSeamColor, from.GetLine(), to.GetLine(), from.GetParameter(), to.GetParameter(),
               direction);
    return side;
}

// Turns the unused junction pairs of the line into seams, two by two.
void SewJunctionsOf(Line* line, SeamLinePairGroupList& out)
{
    std::vector<VirtualSeamPointPair*> pairs;
    for (VirtualSeamPointPair* pair : line->GetVirtualSeamPointPairs()) {
        if (!pair || !pair->point0.GetLine() || !pair->point1.GetLine())
            continue;
        if (pair->point0.GetLine() != line)
            std::swap(pair->point0, pair->point1);
        if (pair->point0.GetLine() == line && pair->point0.GetShape() && pair->point1.GetShape())
            pairs.push_back(pair);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const VirtualSeamPointPair* a, const VirtualSeamPointPair* b) {
        return a->point0.GetParameter() < b->point0.GetParameter();
    });
    // Pairs spent on this line stay open to its later pairs (a junction
    // between two stretches serves both); only other lines skip them.
    std::vector<VirtualSeamPointPair*> used;
    const auto isUsed = [](const VirtualSeamPointPair* pair) { return pair->bUsed; };
    for (size_t i = 0; i < pairs.size(); ++i) {
        VirtualSeamPointPair* first = pairs[i];
        if (isUsed(first))
            continue;
        for (size_t g = i + 1; g < pairs.size(); ++g) {
            VirtualSeamPointPair* second = pairs[g];
            if (isUsed(second) || second->point1.GetLine() != first->point1.GetLine())
                continue;
            const float t = OutlineParameterOf(first->point0);
            const float v = OutlineParameterOf(second->point0);
            const float a = OutlineParameterOf(first->point1);
            const float c = OutlineParameterOf(second->point1);
            if (t == v && a == c)
                continue;
            if (std::fabs(StretchLength(first->point0, t, v) - StretchLength(first->point1, a, c)) > kLengthTolerance)
                continue;
            const vec2 d = MiddleOf(first->point0, t, v) - MiddleOf(first->point1, a, c);
            if (std::hypot(d.x, d.y) > kMiddleTolerance)
                continue;
            const SeamLine side0 = SideBetween(first->point0, second->point0, t < v);
            const SeamLine side1 = SideBetween(first->point1, second->point1, a < c);
            if (!side0.IsValid(false) || !side1.IsValid(false))
                continue;
            SeamLinePairGroup* group =
                SeamLinePairGroup::ConstructFromPair(new SeamLinePair(side0, side1), false, false);
            group->SetPairSeamLineFlags(true);
            out.push_back(group);
            used.push_back(first);
            used.push_back(second);
            break;
        }
    }
    for (VirtualSeamPointPair* pair : used)
        pair->bUsed = true;
}

} // namespace

void Pattern::CollectVirtualSeamGroups(SeamLinePairGroupList& out)
{
    for (Shape2D* shape : GetOutlineAndInnerShapes()) {
        for (Line* line : shape->GetLineList()) {
            if (line)
                SewJunctionsOf(line, out);
        }
    }
}

void Pattern::ConnectVirtualSeamPoints()
{
    if (!listVirtualSeamPointPair)
        return;
    for (VirtualSeamPointPair* pair : *listVirtualSeamPointPair) {
        if (pair)
            pair->ConnectPoints();
    }
    // Each pair takes itself off its lines as it goes.
    const std::vector<VirtualSeamPointPair*> pairs(*listVirtualSeamPointPair);
    listVirtualSeamPointPair->clear();
    for (VirtualSeamPointPair* pair : pairs)
        delete pair;
}

} // namespace Quilvane
