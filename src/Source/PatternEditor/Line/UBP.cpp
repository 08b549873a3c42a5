/*
 * Boundary points are merged here by redirecting links. A merged point's link leads to another
 * point, and position, index and adjacency queries follow the chain to the end, so callers may
 * hold any point of a group. UBPList::AddPoint searches the list before it appends and merges a
 * new point, while TryMerge puts its refusals in front of MergeInto. Adjacency rests on the
 * neighbour pointers that PlaceBetweenNeighbours stores, so those must be set before TryMerge can
 * refuse the two ends of a piece.
 */
#include "Source/PatternEditor/Line/UBP.h"

#include <algorithm>
#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/UBP";
// Boundary points closer than this (mm) are one vertex.
constexpr float kMergeTolerance = 0.001f;

bool IsPatternKind(const Shape2D* shape)
{
    // A null shape counts as not pattern-kind.
    return shape && shape->IsPatternKind();
}

} // namespace

UBP::UBP(const vec2& position, Shape2D* shape)
    : bOnPatternBoundary(IsPatternKind(shape))
    , shape(shape)
    , v2Position(position)
    , link(this)
{
    setMembers.insert(this);
}

void UBP::Reset()
{
    bMarked = false;
    // Computed afresh from the shape, so a boundary state that a merge spread to this point is
    // dropped.
    bOnPatternBoundary = IsPatternKind(shape);
    uiIndex = 0;
    link = this;
    bFixed = false;
    bMergeRequested = false;
    arrPlace.clear();
    fSeamRatio = -1.0f;
    bInMesh = false;
    prevNeighbour = nullptr;
    nextNeighbour = nullptr;
    setMembers = {this};
}

UBP* UBP::GetRepresentative()
{
    UBP* point = this;
    // A self link or a null link ends the walk. MergeInto links to the end of a chain, so it
    // cannot close a longer loop that would keep this running.
    while (point->link && point->link != point)
        point = point->link;
    return point;
}

const UBP* UBP::GetRepresentative() const
{
    return const_cast<UBP*>(this)->GetRepresentative();
}

vec2 UBP::GetPosition() const
{
    return GetRepresentative()->v2Position;
}

uint32_t UBP::GetIndex() const
{
    return GetRepresentative()->uiIndex;
}

bool UBP::IsOnPatternShape() const
{
    return IsPatternKind(shape);
}

bool UBP::IsMeshVertex() const
{
    return link == this && bInMesh && (bOnPatternBoundary || !bMarked);
}

bool UBP::IsAdjacentTo(const UBP* other) const
{
    kqAssert(other != nullptr, kSource, __LINE__);
    if (!other)
        return false;
    const UBP* a = GetRepresentative();
    const UBP* b = other->GetRepresentative();
    // Neighbours are stored as raw points that may have been merged since, so each is resolved
    // before it is compared.
    auto hasNeighbour = [](const UBP* from, const UBP* to) {
        for (const UBP* member : from->setMembers) {
            if ((member->nextNeighbour && member->nextNeighbour->GetRepresentative() == to) ||
                (member->prevNeighbour && member->prevNeighbour->GetRepresentative() == to))
                return true;
        }
        return false;
    };
    // Asked both ways, because PlaceBetweenNeighbours writes the neighbours of the inserted point
    // but not the reverse pointers.
    return hasNeighbour(a, b) || hasNeighbour(b, a);
}

void UBP::MergeInto(UBP* other)
{
    if (!other)
        return;
    UBP* representative = other->GetRepresentative();
    // Read before the link is overwritten below, otherwise the old representative would miss the
    // boundary state.
    UBP* former = link ? link : this;
    if (bOnPatternBoundary || former->bOnPatternBoundary || other->bOnPatternBoundary ||
        representative->bOnPatternBoundary) {
        bOnPatternBoundary = true;
        former->bOnPatternBoundary = true;
        other->bOnPatternBoundary = true;
        representative->bOnPatternBoundary = true;
    }
    link = representative;
    bFixed = true;
    representative->bFixed = true;
    // The whole set moves up: if A was merged into B and B now goes into C, C receives both A and
    // B.
    if (representative != this)
        representative->setMembers.insert(setMembers.begin(), setMembers.end());
}

bool UBP::TryMerge(UBP* other)
{
    if (other == this)
        return true;
    if (!other || IsAdjacentTo(other))
        return false;
    if (IsOnPatternShape() && other->IsOnPatternShape())
        return false;
    bMergeRequested = true;
    other->bMergeRequested = true;
    // Two pattern points were refused above, so at most one side is on a pattern. When it is this
    // one, the merge runs the other way round.
    if (IsOnPatternShape() && !other->IsOnPatternShape())
        other->MergeInto(this);
    else
        MergeInto(other);
    return true;
}

void UBP::PlaceBetweenNeighbours(UBP* point, Segment* segment)
{
    if (!point || !segment)
        return;
    UBPOnSegmentList& places = segment->GetPlaces();
    // The places must carry current list indices after earlier insertions.
    places.Renumber();
    if (places.size() < 2)
        return;
    // With 4 places the last argument is 3, so pieces 0, 1 and 2 are searched.
    const unsigned int a = places.FindNearestPiece(point, 0, static_cast<unsigned int>(places.size() - 1));
    // A search that finds nothing gives size - 1, which fails this test and leaves the neighbours
    // as they were.
    if (a + 1 < places.size())
        point->SetNeighbours(places[a]->GetRawUBP(), places[a + 1]->GetRawUBP());
}

void UBP::AddPlace(UBPOnSegment* place)
{
    if (place && std::find(arrPlace.begin(), arrPlace.end(), place) == arrPlace.end())
        arrPlace.push_back(place);
}

UBP* UBPList::AddPoint(const vec2& position, Shape2D* shape)
{
    UBP* raw = nullptr;
    // Must come before the append, or the new point would find itself at distance 0.
    UBP* found = FindNearest({}, raw, position, kMergeTolerance);
    UBP* point = new UBP(position, shape);
    point->SetIndex(static_cast<uint32_t>(size()));
    push_back(point);
    if (found)
        point->MergeInto(found);
    return point;
}

UBP* UBPList::FindNearest(const std::vector<UBPOnSegment*>& candidates, UBP*& raw, const vec2& position,
                          float tolerance) const
{
    raw = nullptr;
    UBP* result = nullptr;
    float best = std::numeric_limits<float>::max();
    for (UBPOnSegment* place : candidates) {
        if (!place)
            continue;
        const float d = Vec2Distance(place->GetPosition(), position);
        // The strict comparison keeps the earlier of two equally near places.
        if (d <= tolerance && d < best) {
            result = place->GetUBP();
            raw = place->GetRawUBP();
            best = d;
        }
    }
    // A candidate within the tolerance wins even when a list point lies nearer.
    if (result)
        return result;
    for (UBP* point : *this) {
        // Merged points share their representative's position, so testing them would add nothing.
        if (!point || !point->IsRepresentative())
            continue;
        const float d = Vec2Distance(point->GetPosition(), position);
        if (d <= tolerance && d < best) {
            result = point;
            raw = point;
            best = d;
        }
    }
    return result;
}

void UBPList::Renumber()
{
    for (size_t i = 0; i < size(); ++i) {
        // Merged points are numbered too, but their GetIndex still gives the representative's
        // number: if point 2 is merged into point 0, it reports 0.
        if ((*this)[i])
            (*this)[i]->SetIndex(static_cast<uint32_t>(i));
    }
}
} // namespace Quilvane
