/*
 * Keeps a point's current position and its per-size positions in step, and manages its ties to
 * twins. Moves shift both by one offset, while choosing a size copies a stored entry into the
 * current position. The linked operations first collect the twins and then change each one, and
 * destruction unties the point from ring and partner.
 */
#include "Source/PatternEditor/Point.h"

#include "Simulation/VectorMath.h"
#include "Source/Ingredient/UtilityForLinkedPrimitive.h"

namespace Quilvane {

// Either argument may be null. The partner's link is cleared only if it points back here, so a
// partner already paired with another element keeps that pair.
void DetachLinksBeforeDestruction(Symmetry* symmetry, Instance* instance)
{
    if (instance)
        instance->RemoveFromRing();
    if (symmetry) {
        Symmetry* partner = symmetry->GetPartner();
        if (partner && partner->GetPartner() == symmetry)
            partner->SetPartnerPointer(nullptr);
        symmetry->SetPartnerPointer(nullptr);
    }
}

Point::Point()
{
    ResetPointState();
}

Point::Point(const vec2& position, bool selected)
{
    ResetPointState();
    v2Position = position;
    arrSizeSpecificPosition.push_back(position);
    if (selected)
        SelectUnlessLinkedSelected();
}

Point::Point(const vec2& position, bool selected, int kind) : Point(position, selected)
{
    iKind = kind;
}

Point::Point(const vec2& position, bool selected, int kind, const std::vector<vec2>& sizePositions)
    : Point(position, selected, kind)
{
    // Replaces the single entry made by the delegated constructor; the current position stays as
    // given, even if the list does not contain it.
    if (!sizePositions.empty())
        arrSizeSpecificPosition = sizePositions;
}

// The link bases are default-built, not copied, so the new point starts outside the other's ring
// and pair.
Point::Point(const Point& other) : Symmetry(), Instance(), Element()
{
    ResetPointState();
    *this = other;
}

Point::Point(const Point& other, int kind) : Point(other)
{
    iKind = kind;
}

Point& Point::operator=(const Point& other)
{
    if (&other == this)
        return *this;
    Element::operator=(other);
    iKind = other.iKind;
    v2Position = other.v2Position;
    arrSizeSpecificPosition = other.arrSizeSpecificPosition;
    uiListIndex = other.uiListIndex;
    uiScratch = other.uiScratch;
    bHandleShared = other.bHandleShared;
    bHandleBinded = other.bHandleBinded;
    return *this;
}

Point::~Point()
{
    DetachLinksBeforeDestruction(this, this);
}

// Leaves position, list index and links untouched.
void Point::ResetPointState()
{
    Deselect();
    ClearSelecting();
    iKind = 0;
    arrSizeSpecificPosition.clear();
    measure2D.Clear();
    bHandleShared = false;
    bHandleBinded = false;
}

Element* Point::GetMeshOwner() const { return nullptr; }

void Point::MoveTo(const vec2& p)
{
    // Taken before the position changes. Moving from (10, 0) to (15, 0) turns a size entry (12, 0)
    // into (17, 0), so grading differences survive.
    const vec2 d = p - v2Position;
    for (vec2& s : arrSizeSpecificPosition)
        s += d;
    v2Position = p;
}

void Point::Translate(const vec2& d)
{
    v2Position += d;
    for (vec2& s : arrSizeSpecificPosition)
        s += d;
}

void Point::InsertSizePosition(unsigned int index)
{
    if (index > arrSizeSpecificPosition.size())
        return;
    arrSizeSpecificPosition.insert(arrSizeSpecificPosition.begin() + index, v2Position);
}

void Point::SelectSize(unsigned int index)
{
    if (arrSizeSpecificPosition.empty())
        return;
    if (index >= arrSizeSpecificPosition.size())
        index = arrSizeSpecificPosition.size() <= 1 ? 0u : static_cast<unsigned int>(arrSizeSpecificPosition.size() - 1);
    v2Position = arrSizeSpecificPosition[index];
}

// A single entry is ignored here, whereas SelectSize would load it.
vec2 Point::GetPositionForSize(unsigned int index) const
{
    if (arrSizeSpecificPosition.size() <= 1)
        return v2Position;
    if (index < arrSizeSpecificPosition.size())
        return arrSizeSpecificPosition[index];
    return arrSizeSpecificPosition.back();
}

// Every collected twin gets the same p, unmirrored, and shifts its sizes by its own offset.
void Point::MoveLinked(Point* point, const vec2& p, bool withSymmetry)
{
    std::vector<Point*> linked;
    CollectLinkedElements<Point>(point, withSymmetry, true, linked);
    for (Point* q : linked)
        q->MoveTo(p);
}

void Point::SetHandleSharedLinked(Point* point, bool value)
{
    std::vector<Point*> linked;
    CollectLinkedElements<Point>(point, true, true, linked);
    for (Point* q : linked)
        q->bHandleShared = value;
}

void Point::SetHandleBindedLinked(Point* point, bool value)
{
    std::vector<Point*> linked;
    CollectLinkedElements<Point>(point, true, true, linked);
    for (Point* q : linked)
        q->bHandleBinded = value;
}

} // namespace Quilvane
