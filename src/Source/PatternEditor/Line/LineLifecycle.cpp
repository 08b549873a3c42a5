// Construction, copying, clearing and destruction of a Line, and the copies
// of seam taping and side geometry from another line.

#include <unordered_set>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Line/Line.h"

#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include <algorithm>

namespace Quilvane {

using namespace LineDetail;

namespace {

// Deletes each pointer once, however many of the lists hold it.
template <typename T>
void DeleteEachOnce(std::initializer_list<const std::vector<T*>*> lists)
{
    // The set answers whether a pointer was met before, and the vector keeps the order of first
    // sight, so the order of deletion does not depend on hashing. Lists {A, B} and {B, C} delete
    // A, B and C once each. Null entries are skipped.
    std::unordered_set<T*> seen;
    std::vector<T*> order;
    for (const std::vector<T*>* list : lists) {
        for (T* item : *list) {
            if (item && seen.insert(item).second)
                order.push_back(item);
        }
    }
    for (T* item : order)
        delete item;
}

// A fresh fabric with the values of another, for a line's own taping.
std::shared_ptr<Fabric> CopyOfFabric(const Fabric& source)
{
    // A separate object instead of a second reference to the source's fabric, so that replacing
    // values in one line's taping does not change the other's.
    auto fabric = std::make_shared<Fabric>();
    fabric->CopyFrom(source, true);
    // A line's own taping goes by its source's name.
    fabric->SetFabricName(source.GetFabricName());
    return fabric;
}

} // namespace

Line::Line()
{
    Reset();
}

// The bases start out default-built and get their values through CopyFrom. Reset has to run first
// because CopyFrom clears and fills members that must already be in a valid state.
Line::Line(const Line& other) : Symmetry(), Instance(), Element()
{
    Reset();
    CopyFrom(other);
}

// Makes the full copy first and then replaces the ends. The previous ends need no freeing, since a
// line borrows its end points.
Line::Line(const Line& other, Point* start, Point* end) : Line(other)
{
    startPoint = start;
    endPoint = end;
}

// The empty last argument means no size positions: its length differs from the number of control
// positions, so BuildFromPositions ignores it.
Line::Line(Point* start, Point* end, const std::vector<vec2>& controlPositions, int type, bool select,
           const ElementOrigin& origin, const ElementOrigin& patternOrigin)
{
    BuildFromPositions(start, end, controlPositions, type, select, origin, patternOrigin, {});
}

Line::Line(Point* start, Point* end, bool select, const ElementOrigin& origin)
{
    Init(start, end, select, 0, origin);
}

// Builds the mirror image of another line. The ends come ready from the caller, and only the
// control points are reflected here, about the axis through the two given points.
Line::Line(Shape2D* shape, const Line& source, Point* start, Point* end, const vec2& axisPoint,
           const vec2& secondAxisPoint)
{
    Reset();
    startPoint = start;
    endPoint = end;
    iLineType = source.iLineType;
    Element::Deselect();
    lineOrigin = source.lineOrigin;
    lineOrigin.bFirstFlag = true;

    fRubberBandRatio = source.fRubberBandRatio;
    fRubberBandK = source.fRubberBandK;
    bRubberBand = source.bRubberBand;
    bSeamTaping = source.bSeamTaping;
    fSeamTapingWidth = source.fSeamTapingWidth;
    tapingFabric = source.tapingFabric ? CopyOfFabric(*source.tapingFabric) : nullptr;

    // A straight line has no control points to mirror, so it needs no shape and is complete at
    // this point.
    if (iLineType == 0)
        return;
    kqAssert(shape != nullptr, kSource, __LINE__);
    if (!shape)
        return;

    const vec2 axis = Unit(axisPoint - secondAxisPoint);
    const PointList& from = source.listPoint;
    listPoint.clear();
    if (iLineType == 1) {
        if (!from.empty())
            listPoint.AppendMirrored(shape, from.front(), axis, axisPoint, 1, false);
    } else {
        const int kind = iLineType == 3 ? 3 : 2;
        // Runs backwards, so handles h0, h1 become the images of h1, h0. The decrement inside the
        // condition lets the unsigned index reach 0 without wrapping.
        for (size_t i = from.size(); i-- > 0;)
            listPoint.AppendMirrored(shape, from[i], axis, axisPoint, kind, false);
        // The handles swap ends in the mirror image, and so do their bindings.
        if (iLineType == 3 && from.size() >= 2) {
            Point::SetHandleBindedLinked(listPoint[0], from[1]->IsHandleBinded());
            Point::SetHandleBindedLinked(listPoint[1], from[0]->IsHandleBinded());
        }
    }
    AdoptControlPoints();
}

// Builds a line over a run of outline points: the first and last become its borrowed ends, and
// those in between are copied as new control points. The outline's own points are not taken over.
Line::Line(const PointList& points, unsigned int startIndex, unsigned int endIndex, int type, bool select,
           const ElementOrigin& origin, const ElementOrigin& patternOrigin)
{
    Reset();
    const size_t count = points.size();
    // A start outside the list is refused for all types, which also covers an empty list. An end
    // outside it is refused only for straight lines, because for a curve it means that the run
    // closes at the first point.
    if (startIndex >= count || (type == 0 && endIndex >= count)) {
        qCWarning(lcModel, "Line over points %u to %u of a list of %u points refused", startIndex, endIndex,
                  static_cast<unsigned int>(count));
        return;
    }
    if (type == 0) {
        Init(points[startIndex], points[endIndex], select, 0, origin);
        return;
    }

    // With 6 points, start 1 and end 4 give control points 2 and 3 and end at point 4. Start 4 and
    // end 0 wrap: the run goes to 6, point 5 is the control point and the end is point 0.
    size_t runEnd = endIndex;
    Point* end = nullptr;
    if (endIndex == 0 || endIndex < startIndex || endIndex >= count) {
        runEnd = count;
        end = points[0];
    } else {
        end = points[endIndex];
    }
    std::vector<vec2> positions;
    std::vector<std::vector<vec2>> sizes;
    for (size_t i = startIndex + 1; i < runEnd; ++i) {
        positions.push_back(points[i]->GetPosition2D());
        sizes.push_back(points[i]->GetSizePositions());
    }
    // Both vectors were filled in the same loop and have equal length, which BuildFromPositions
    // requires before it uses the size positions. An empty run gives a straight line.
    BuildFromPositions(points[startIndex], end, positions, type, select, origin, patternOrigin, sizes);

    // Asks the member and not the parameter, since an empty run has turned the type into 0.
    // Control point i was copied from outline point startIndex + 1 + i, so the binding is read
    // from there.
    if (iLineType == 3) {
        for (size_t i = 0; i < listPoint.size(); ++i)
            Point::SetHandleBindedLinked(listPoint[i], points[startIndex + 1 + i]->IsHandleBinded());
        if (!listPoint.empty() && listPoint[0]->IsHandleBinded())
            Point::SetHandleSharedLinked(startPoint, false);
        if (listPoint.size() >= 2 && listPoint[1]->IsHandleBinded())
            Point::SetHandleSharedLinked(endPoint, false);
    }
}

// The order matters. The pairs must be told before Clear empties the list that names them, and the
// pins must be adopted before Clear so that the store frees them too.
Line::~Line()
{
    // Pairs that list this line outlive it in their pattern's list.
    for (VirtualSeamPointPair* pair : virtualSeamPointPairs) {
        if (pair != nullptr)
            pair->ForgetLine(this);
    }
    // A pin placed since the store was last filled is the line's too: undo
    // records name pins by ID, so nothing else frees it.
    AdoptPins();
    Clear();
    tapingFabric.reset();
    chalkPoints.clear();
    DetachLinksBeforeDestruction(this, this);
}

void Line::CopyFrom(const Line& source)
{
    // Copying a line onto itself would empty the very lists it is about to read.
    if (&source == this)
        return;
    Element::operator=(source);
    // Must come before the lengths are copied below, because it empties cumulativeLengths along
    // with the samples.
    ClearSampledPoints();

    // The ends are shared with the source, while control points, pins, samples and notches are
    // duplicated below.
    startPoint = source.startPoint;
    endPoint = source.endPoint;

    cumulativeLengths = source.cumulativeLengths;
    outlineStart = source.outlineStart;
    outlineEnd = source.outlineEnd;
    iLineType = source.iLineType;
    uiListIndex = source.uiListIndex;
    uiMeshPointIndex = source.uiMeshPointIndex;
    bMeshEdgeList = source.bMeshEdgeList;
    bSeamTaping = source.bSeamTaping;
    bSideGeometry = source.bSideGeometry;
    iSideRadiusPercent = source.iSideRadiusPercent;
    iDoubleSide = source.iDoubleSide;
    bRubberBand = source.bRubberBand;
    fRubberBandRatio = source.fRubberBandRatio;
    fRubberBandK = source.fRubberBandK;
    lineOrigin = source.lineOrigin;
    fSeamTapingWidth = source.fSeamTapingWidth;

    // Emptying the list deletes nothing. Points already in controlPointStore stay there beside the
    // new copies until Clear frees them.
    listPoint.clear();
    listPoint.SetOwnsItems(false);
    for (Point* point : source.listPoint)
        listPoint.push_back(new Point(*point));
    for (Point* point : listPoint)
        controlPointStore.push_back(point);
    controlPointStore.SetOwnsItems(true);

    listPin.clear();
    for (Pin* pin : source.listPin) {
        Pin* copy = new Pin(*pin);
        listPin.push_back(copy);
        pinStore.push_back(copy);
    }
    pinStore.SetOwnsItems(true);

    // An existing fabric object is refilled and not replaced, so other holders of the same pointer
    // see the new values. This depends on the source having a fabric, not on its taping flag.
    if (source.tapingFabric) {
        if (!tapingFabric)
            tapingFabric = std::make_shared<Fabric>();
        tapingFabric->CopyFrom(*source.tapingFabric, true);
        tapingFabric->SetFabricName(source.tapingFabric->GetFabricName());
    } else {
        tapingFabric.reset();
    }

    for (Point* point : source.sampledPoints)
        sampledPoints.push_back(new Point(*point));

    DeleteOwnedNotches();
    // Each copy is constructed with this line, so that it does not refer back to the source line.
    for (Notch* notch : source.listNotch)
        listNotch.push_back(new Notch(this, *notch));
    notchStore = listNotch;
}

// Both lists are gathered before anything is deleted, so a notch held by both is freed once. A
// list that adds notches must therefore be copied to notchStore or addedNotches for them to be
// freed here.
void Line::DeleteOwnedNotches()
{
    DeleteEachOnce<Notch>({&notchStore, &addedNotches});
    notchStore.clear();
    addedNotches.clear();
    listNotch.clear();
}

// Frees points, pins, samples and notches, but leaves the type, the end points and the taping as
// they are. The virtual seam pairs are dropped from the list without being deleted, as they belong
// to the pattern.
void Line::Clear()
{
    const PointList empty(false);
    // A list that does not own its items is replaced by an empty one and adds nothing to the
    // deletion. If both lists own the same points, they are still deleted once.
    DeleteEachOnce<Point>(
        {controlPointStore.OwnsItems() ? &controlPointStore : &empty, listPoint.OwnsItems() ? &listPoint : &empty});
    controlPointStore.clear();
    listPoint.clear();

    const PinList noPins(false);
    DeleteEachOnce<Pin>({pinStore.OwnsItems() ? &pinStore : &noPins, listPin.OwnsItems() ? &listPin : &noPins});
    pinStore.clear();
    listPin.clear();

    ClearSampledPoints();
    DeleteOwnedNotches();
    virtualSeamParameters.clear();
    virtualSeamPointPairs.clear();
}

void Line::ClearSampledPoints()
{
    // The samples move to a local first, so the member is already empty while they are deleted.
    // The explicit clear is needed because a moved-from vector has no guaranteed content.
    const std::vector<Point*> samples = std::move(sampledPoints);
    sampledPoints.clear();
    for (Point* point : samples)
        delete point;
    cumulativeLengths.clear();
}

void Line::ClearAvatarTape()
{
    iAvatarTapeIndex = -1;
    uiAvatarTapeVertexCount = 0;
}

void Line::CopySeamTapingFrom(const Line& other)
{
    kqAssert(!(other.bSeamTaping && !other.tapingFabric), kSource, __LINE__);
    // A taped source without a fabric still gives this line a taping fabric, with the values
    // AssignFusibleRigid sets. The fabric is a new object, so the two lines do not share it.
    if (other.bSeamTaping) {
        bSeamTaping = true;
        tapingFabric = std::make_shared<Fabric>();
        tapingFabric->AssignFusibleRigid();
        if (other.tapingFabric) {
            const PatternPhysicalProperty property = other.tapingFabric->GetPhysicalProperty();
            // The first library fabric with the same property name is applied and ends the search.
            // The other line's own property is assigned after it, also when no name matches.
            for (const std::shared_ptr<Fabric>& fabric : Library::GetInstance()->GetFabrics()) {
                if (fabric && fabric->GetPhysicalProperty().qsPhysicalPropertyName == property.qsPhysicalPropertyName) {
                    tapingFabric->AssignPhysicalProperty(fabric->GetPhysicalProperty());
                    break;
                }
            }
            tapingFabric->AssignPhysicalProperty(property);
        }
    } else {
        bSeamTaping = false;
        tapingFabric.reset();
    }
}

void Line::CopySideGeometryFrom(const Line& other)
{
    if (other.bSideGeometry) {
        bSideGeometry = true;
        iSideRadiusPercent = other.iSideRadiusPercent;
        iDoubleSide = other.iDoubleSide;
    } else {
        // The radius and the double side value keep what this line had before, unlike in the
        // branch above.
        bSideGeometry = false;
    }
}

void Line::SelectOrDeselectOnBuild(bool select)
{
    if (select)
        Element::SelectUnlessLinkedSelected();
    else
        Element::Deselect();
}

// Shared by the constructors that start from positions. It makes new points for the controls,
// while the ends remain borrowed.
void Line::BuildFromPositions(Point* start, Point* end, const std::vector<vec2>& controlPositions, int type,
                              bool select, const ElementOrigin& origin, const ElementOrigin& patternOrigin,
                              const std::vector<std::vector<vec2>>& sizePositions)
{
    Reset();
    startPoint = start;
    endPoint = end;
    iLineType = type;
    SelectOrDeselectOnBuild(select);
    lineOrigin = origin;
    // The shape index comes from the pattern's origin and replaces the one just copied with the
    // line's origin.
    lineOrigin.iShapeIndex = patternOrigin.iShapeIndex;
    // Without control positions the line becomes straight, whatever type was asked for, so a curve
    // type built here has at least one control point.
    if (controlPositions.empty()) {
        iLineType = 0;
        return;
    }
    // Size positions are used only if there is one list per control position. With 3 positions and
    // 2 lists all of them are ignored, as an index could otherwise run past the end.
    const bool withSizes = sizePositions.size() == controlPositions.size();
    for (size_t i = 0; i < controlPositions.size(); ++i) {
        Point* point = new Point(controlPositions[i], false, type);
        if (withSizes && !sizePositions[i].empty())
            point->SetSizePositions(sizePositions[i]);
        listPoint.push_back(point);
    }
    AdoptControlPoints();
}

void Line::Init(Point* start, Point* end, bool select, int type, const ElementOrigin& origin)
{
    Reset();
    iLineType = type;
    startPoint = start;
    endPoint = end;
    SelectOrDeselectOnBuild(select);
    lineOrigin = origin;
}

// Switching on keeps a fabric that is already there. Switching off drops it, so a later switch on
// starts with a default fabric.
void Line::SetSeamTaping(bool on)
{
    bSeamTaping = on;
    if (on && !tapingFabric)
        tapingFabric = std::make_shared<Fabric>();
    if (!on)
        tapingFabric.reset();
}

bool Line::StoresControlPoint(const Point* point) const
{
    // Gives false when the store does not own its items, even if the point is in it: the question
    // is whether this line is responsible for the point.
    return controlPointStore.OwnsItems() &&
           std::find(controlPointStore.begin(), controlPointStore.end(), point) != controlPointStore.end();
}

void Line::RestoreSeamTaping(bool on, std::shared_ptr<Fabric> fabric)
{
    kqAssert(!(on && !fabric), kSource, __LINE__);
    // Taping without a fabric is turned off instead of leaving the flag set beside a null pointer.
    // The flag must be worked out first, because the next line moves the fabric away.
    bSeamTaping = on && fabric;
    tapingFabric = on ? std::move(fabric) : nullptr;
}

void Line::SetSideGeometry(bool on, int radiusPercent, int doubleSide)
{
    bSideGeometry = on;
    iSideRadiusPercent = radiusPercent;
    iDoubleSide = doubleSide;
}

void Line::SetRubberBand(bool on, float ratio, float stiffness)
{
    // The values are stored as given. The minimum stiffness that LoadFromLegacyStream applies to
    // older streams is not enforced here.
    bRubberBand = on;
    fRubberBandRatio = ratio;
    fRubberBandK = stiffness;
}

void Line::SetAvatarTape(int index, unsigned int vertexCount)
{
    iAvatarTapeIndex = index;
    uiAvatarTapeVertexCount = vertexCount;
}

} // namespace Quilvane
