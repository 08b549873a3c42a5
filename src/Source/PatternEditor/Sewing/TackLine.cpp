/*
 * Keeps two ordered lists of reference-counted points, one for drawing and one for picking, and
 * tells each point its index in either list. A point can stand in both lists, and Clear releases
 * through the draw list alone. Some edits renumber by themselves, while adding, removing and
 * erasing leave that to the caller. Thread lengths and the show-both-lines setting belong to the
 * owner pair, and calls for them do nothing or return an empty value without one.
 */
#include "Source/PatternEditor/Sewing/TackLine.h"

#include <algorithm>

#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"

namespace Quilvane {

TackLine::TackLine(TackLinePair* owner) : pOwnerPair(owner)
{
    SetName(QStringLiteral("TackLine"));
}

TackLine::~TackLine()
{
    Clear();
}

void TackLine::SetPairShowBothLines(bool show)
{
    if (pOwnerPair)
        pOwnerPair->SetShowBothLines(show);
}

void TackLine::AddDrawPoint(TackLinePoint* point, bool addReference)
{
    drawPointList.push_back(point);
    if (point && addReference)
        point->AddRef();
}

void TackLine::AddPickPoint(TackLinePoint* point, bool addReference)
{
    pointList.push_back(point);
    if (point && addReference)
        point->AddRef();
}

void TackLine::InsertDrawPoints(size_t index, const std::vector<TackLinePoint*>& points)
{
    // An index past the end is clamped, so 9 in a list of 4 appends at 4 and keeps the iterator
    // valid.
    index = std::min(index, drawPointList.size());
    drawPointList.insert(drawPointList.begin() + ptrdiff_t(index), points.begin(), points.end());
    for (TackLinePoint* point : points) {
        if (point)
            point->AddRef();
    }
    RenumberDrawPoints();
}

// Takes no reference, unlike InsertDrawPoints, so inserted pick points must be kept alive by
// another holder such as the draw list.
void TackLine::InsertPickPoints(size_t index, const std::vector<TackLinePoint*>& points)
{
    index = std::min(index, pointList.size());
    pointList.insert(pointList.begin() + ptrdiff_t(index), points.begin(), points.end());
    RenumberPickPoints();
}

// Removes from first through last, both included: B to C in A, B, C, D leaves A, D. If last is met
// before first, just last goes; if last is absent, everything from first onward goes. Indexes
// stored in the points are not updated, so renumber afterwards.
void TackLine::RemoveRange(TackLinePoint* first, TackLinePoint* last, std::vector<TackLinePoint*>& list, bool release)
{
    if (!first || !last || list.empty())
        return;
    bool removing = false;
    for (auto it = list.begin(); it != list.end();) {
        if (*it == first)
            removing = true;
        const bool isLast = *it == last;
        if (removing || isLast) {
            // Released before the erase, while the iterator still refers to the entry.
            if (release && *it)
                (*it)->Release();
            it = list.erase(it);
            if (isLast)
                return;
        } else {
            ++it;
        }
    }
}

// A position past the end is ignored. The points behind the gap keep their old indexes until the
// list is renumbered.
void TackLine::EraseAt(size_t position, std::vector<TackLinePoint*>& list, bool release)
{
    if (position >= list.size())
        return;
    if (release && list[position])
        list[position]->Release();
    list.erase(list.begin() + ptrdiff_t(position));
}

TackLinePoint* TackLine::GetPickPoint(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < pointList.size() ? pointList[size_t(index)] : nullptr;
}

TackLinePoint* TackLine::GetDrawPoint(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < drawPointList.size() ? drawPointList[size_t(index)] : nullptr;
}

void TackLine::RenumberPickPoints()
{
    for (size_t i = 0; i < pointList.size(); ++i) {
        if (pointList[i])
            pointList[i]->SetPickPointIndex(static_cast<int>(i));
    }
}

void TackLine::RenumberDrawPoints()
{
    for (size_t i = 0; i < drawPointList.size(); ++i) {
        if (drawPointList[i])
            drawPointList[i]->SetDrawPointIndex(static_cast<int>(i));
    }
}

void TackLine::Renumber()
{
    RenumberPickPoints();
    RenumberDrawPoints();
}

// Both lists are reversed together so that they keep running in the same direction, and the stored
// indexes are then rewritten to match.
void TackLine::Reverse()
{
    std::reverse(pointList.begin(), pointList.end());
    std::reverse(drawPointList.begin(), drawPointList.end());
    Renumber();
}

void TackLine::Clear()
{
    std::vector<TackLinePoint*> drawn;
    // The draw list is emptied by the swap before any point is released, so the line no longer
    // refers to points that are being deleted.
    drawn.swap(drawPointList);
    pointList.clear();
    if (!bOwnsPoints)
        return;
    // One reference is dropped per draw entry, and the point is deleted when its count reaches
    // zero. A point still referenced elsewhere survives.
    for (TackLinePoint* point : drawn) {
        if (point && point->Release() == 0)
            delete point;
    }
}

// Needs at least one pick point and no null or unplaced draw point. An empty draw list passes the
// second test.
bool TackLine::IsPlacementValid() const
{
    if (pointList.empty())
        return false;
    return std::all_of(drawPointList.begin(), drawPointList.end(),
                       [](const TackLinePoint* point) { return point && point->IsPlaced(); });
}

// Null and unplaced points are left out, so a position's index here can differ from its draw point
// index.
std::vector<vec3> TackLine::CollectDrawPositions() const
{
    std::vector<vec3> positions;
    for (const TackLinePoint* point : drawPointList) {
        if (point && point->IsPlaced())
            positions.push_back(point->GetPosition3D());
    }
    return positions;
}

float TackLine::GetThreadLength() const
{
    return pOwnerPair ? pOwnerPair->GetThreadLength() : 0.0f;
}

void TackLine::SetThreadLength(float displayValue)
{
    if (pOwnerPair)
        pOwnerPair->SetThreadLength(displayValue);
}

std::vector<float> TackLine::GetPairThreadLengths() const
{
    return pOwnerPair ? pOwnerPair->GetPairThreadLengths() : std::vector<float>{};
}

void TackLine::SetPairThreadLengths(const std::vector<float>& millimetres)
{
    if (pOwnerPair)
        pOwnerPair->SetPairThreadLengths(millimetres);
}

} // namespace Quilvane
