/*
 * Finds the boundary points behind the two points of a seam junction and merges them, and keeps
 * the links between a pair and its Lines in step. A point stores only shape, Line and parameter;
 * the boundary point is searched for anew on each GetUBP call. ListOnLines enters the pair in the
 * Lines' lists, the destructor takes it out again, and ForgetLine cuts the link from the pair's
 * side when a Line goes first.
 */
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QtGlobal>

#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/VirtualSeamPoint";

// How near a segment end the point's outline parameter must lie.
constexpr float kEndTolerance = 1e-7f;

// A null place gives a null boundary point, so GetUBP can also return null for a segment end that
// matched.
UBP* RawUBPOf(const UBPOnSegment* place)
{
    return place ? place->GetRawUBP() : nullptr;
}

} // namespace

VirtualSeamPoint::VirtualSeamPoint(Shape2D* shape, Line* line, float parameter)
    : pShape(shape)
    , fParameter(parameter)
    , pLine(line)
{
}

void VirtualSeamPoint::Set(Shape2D* shape, Line* line, float parameter)
{
    pShape = shape;
    pLine = line;
    fParameter = parameter;
}

UBP* VirtualSeamPoint::GetUBP() const
{
    // The pair outlives neither Line nor shape on purpose, but a Line that
    // went first leaves the point without one: reported, no boundary point.
    if (pLine == nullptr || pShape == nullptr) {
        qCWarning(lcModel, "%s: a virtual seam point has no %s", kSource, pLine == nullptr ? "line" : "shape");
        return nullptr;
    }
    // The stored parameter runs along the Line, while segments give their ends as outline
    // parameters, so it is converted before comparing.
    const float p = pLine->ToOutlineParameter(fParameter);
    for (const Segment* segment : pShape->GetSegmentList()) {
        if (segment == nullptr || segment->GetLine() != pLine || segment->GetPlaces().empty())
            continue;
        // The first place belongs to the segment's start and the last to its end. Where two
        // segments of the Line meet at the point, the one earlier in the shape's list supplies the
        // answer.
        if (std::fabs(segment->GetStart(false) - p) < kEndTolerance)
            return RawUBPOf(segment->GetPlaces().front());
        if (std::fabs(segment->GetEnd(false) - p) < kEndTolerance)
            return RawUBPOf(segment->GetPlaces().back());
    }
    qCWarning(lcModel, "%s: no segment of line %u ends at outline parameter %g", kSource, pLine->GetID(), p);
    return nullptr;
}

// Copies the points but enters the pair in no Line's list; that takes a call to ListOnLines.
VirtualSeamPointPair::VirtualSeamPointPair(const VirtualSeamPoint& first, const VirtualSeamPoint& second)
    : point0(first.GetShape(), first.GetLine(), first.GetParameter())
    , point1(second.GetShape(), second.GetLine(), second.GetParameter())
{
}

VirtualSeamPointPair::~VirtualSeamPointPair()
{
    // The Lines list the pair without owning it: they must not keep it.
    for (Line* line : {point0.GetLine(), point1.GetLine()}) {
        // A point whose Line was forgotten is passed over. When both points lie on one Line, the
        // second round finds nothing left to remove.
        if (line == nullptr)
            continue;
        std::vector<VirtualSeamPointPair*>& listed = line->GetVirtualSeamPointPairs();
        listed.erase(std::remove(listed.begin(), listed.end(), this), listed.end());
    }
}

void VirtualSeamPointPair::ListOnLines()
{
    for (Line* line : {point0.GetLine(), point1.GetLine()}) {
        if (line == nullptr)
            continue;
        std::vector<VirtualSeamPointPair*>& listed = line->GetVirtualSeamPointPairs();
        // The search keeps the entry single on repeated calls and also when both points share one
        // Line.
        if (std::find(listed.begin(), listed.end(), this) == listed.end())
            listed.push_back(this);
    }
}

// Has to run before the Line is deleted, since the pair's destructor reaches through the stored
// Line pointers. Both points are tested because they may share the Line.
void VirtualSeamPointPair::ForgetLine(const Line* line)
{
    if (line == nullptr)
        return;
    if (point0.GetLine() == line)
        point0.SetLine(nullptr);
    if (point1.GetLine() == line)
        point1.SetLine(nullptr);
}

void VirtualSeamPointPair::ConnectPoints()
{
    // Both points are looked up before either result is tested, so one call reports the failures
    // of both.
    UBP* a = point1.GetUBP();
    UBP* b = point0.GetUBP();
    if (a == nullptr || b == nullptr) {
        qCWarning(lcModel, "%s: a virtual seam point pair has a point without a boundary point; not connected",
                  kSource);
        return;
    }
    if (b->IsAdjacentTo(a))
        return;
    // GetUBP returns points as stored, which may already have been merged with others. Going
    // through the representatives joins the whole groups rather than two single members.
    b->GetRepresentative()->TryMerge(a->GetRepresentative());
}

} // namespace Quilvane
