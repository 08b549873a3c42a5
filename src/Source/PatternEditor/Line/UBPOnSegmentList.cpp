/*
 * The places of a segment give access to its boundary points through their representatives, so a
 * merge shows up in each place without an update. Searches measure the distance from a position to
 * the pieces between consecutive places, and InsertNearest uses the result to keep the list
 * ordered along the segment.
 */
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"

#include <algorithm>
#include <limits>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/UBP.h"

namespace Quilvane {

namespace {
const char* const kSource = "Source/PatternEditor/UBPOnSegmentList";
}

UBPOnSegment::UBPOnSegment(UBP* point, bool anchor) : ubp(point), bAnchor(anchor)
{
    // This writes the stored point itself, and false clears its flag; SetAnchor instead goes to
    // the representative and never clears.
    if (ubp)
        ubp->SetFixed(anchor);
}

UBP* UBPOnSegment::GetUBP() const
{
    return ubp ? ubp->GetRepresentative() : nullptr;
}

vec2 UBPOnSegment::GetPosition() const
{
    return ubp ? ubp->GetPosition() : vec2(0.0f, 0.0f);
}

uint32_t UBPOnSegment::GetIndex() const
{
    return ubp ? ubp->GetIndex() : 0;
}

void UBPOnSegment::SetAnchor(bool anchor)
{
    bAnchor = anchor;
    if (anchor && ubp)
        ubp->GetRepresentative()->SetFixed(true);
}

bool UBPOnSegment::IsFixed() const
{
    return ubp && ubp->GetRepresentative()->IsFixed();
}

void UBPOnSegment::SetFixed(bool fixed)
{
    if (ubp)
        ubp->GetRepresentative()->SetFixed(fixed);
}

UBPOnSegment* UBPOnSegmentList::Add(UBP* point, bool anchor)
{
    UBPOnSegment* place = new UBPOnSegment(point, anchor);
    push_back(place);
    return place;
}

unsigned int UBPOnSegmentList::FindNearestPiece(const UBP* point, unsigned int first, unsigned int last) const
{
    kqAssert(last <= size(), kSource, __LINE__);
    if (!point || last > size())
        return last;
    return NearestPiece(point->GetPosition(), first, last);
}

unsigned int UBPOnSegmentList::FindNearestPieceToPosition(const vec2& position) const
{
    const auto count = static_cast<unsigned int>(size());
    // A single place gives 0 here, since the range from 0 to 0 is empty.
    return count == 0 ? 0 : NearestPiece(position, 0, count - 1);
}

unsigned int UBPOnSegmentList::NearestPiece(const vec2& position, unsigned int first, unsigned int last) const
{
    unsigned int best = last;
    float bestDistance = std::numeric_limits<float>::max();
    // The second bound matters when last equals the size: with 4 places and last 4, piece 3 would
    // have no end.
    for (unsigned int a = first; a < last && a + 1 < size(); ++a) {
        const float d = PointSegmentDistance2D((*this)[a]->GetPosition(), (*this)[a + 1]->GetPosition(), position);
        // On equal distances the earlier piece stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}

unsigned int UBPOnSegmentList::InsertNearest(UBP* point, unsigned int first, unsigned int last)
{
    const unsigned int k = FindNearestPiece(point, first, last);
    // Nearest piece 1 puts the new place at 2, between its two ends. In an empty list k is 0 and
    // the cap gives 0 instead of 1.
    const unsigned int at = std::min<unsigned int>(k + 1, static_cast<unsigned int>(size()));
    insert(begin() + at, new UBPOnSegment(point, true));
    return at;
}

void UBPOnSegmentList::Renumber()
{
    // InsertNearest does not touch the stored indices, so they are stale until this runs.
    for (size_t i = 0; i < size(); ++i)
        (*this)[i]->SetListIndex(static_cast<uint32_t>(i));
}

} // namespace Quilvane
