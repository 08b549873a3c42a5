// Putting a line's points in place: the reset every constructor runs,
// building from an imported description or from positions, adopting control
// points, creating sampled points and spreading control points evenly.

#include <unordered_set>

#include <QtGlobal>

#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ImportedLineRecord.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// Appends the items the store does not hold yet.
template <typename List>
void AppendMissing(List& store, const List& items)
{
    std::unordered_set<const void*> held(store.begin(), store.end());
    for (auto* item : items) {
        if (item && held.insert(item).second)
            store.push_back(item);
    }
}

} // namespace

void Line::Reset()
{
    startPoint = nullptr;
    endPoint = nullptr;
    // Views are emptied without deleting; what they showed stays owned by
    // the stores.
    listPoint.clear();
    cumulativeLengths.clear();
    uiMeshPointIndex.clear();
    bMeshEdgeList.clear();
    listPin.clear();
    virtualSeamParameters.clear();
    virtualSeamPointPairs.clear();
    byteFlag = false;

    iLineType = 0;
    fRubberBandRatio = 0.8f;
    fRubberBandK = 10000000.0f;
    bRubberBand = false;
    secondOutlineStart = 0.0f;
    secondOutlineEnd = 0.0f;
    bSeamTaping = false;
    bSideGeometry = true;
    lengthEditMark = false;
    axisMark = false;
    iAvatarTapeIndex = -1;
    uiAvatarTapeVertexCount = 0;
    tapingFabric.reset();
    fSeamTapingWidth = 10.0f;
    iSideRadiusPercent = 100;
    iDoubleSide = 0;

    ClearSampledPoints();
    // Without a shape the update only drops the measure's segments; its
    // show flags are saved settings and stay.
    measure2D.BuildForLine(nullptr, this, false);
}

void Line::AdoptControlPoints()
{
    listPoint.UpdatePointIndices();
    listPoint.SetOwnsItems(false);
    AppendMissing(controlPointStore, listPoint);
    controlPointStore.SetOwnsItems(true);
    SampleCurve();
    UpdateCumulativeLengths(Mat3Identity());
}

void Line::AdoptPins()
{
    listPin.SetOwnsItems(false);
    AppendMissing(pinStore, listPin);
    pinStore.SetOwnsItems(true);
}

void Line::BuildFromDescription(const ImportedLineRecord& description, unsigned int s, unsigned int e,
                                PointList& points, bool allPoints, bool dropLast, const ElementOrigin& origin)
{
    Reset();
    iLineType = description.iLineType;
    lineOrigin = description.origin;
    lineOrigin.iShapeIndex = origin.iShapeIndex;

    const size_t count = points.size();
    if (s >= count) {
        qCWarning(lcModel, "Imported line starts at point %u of a list of %u points; left without ends", s,
                  static_cast<unsigned int>(count));
        iLineType = 0;
        return;
    }
    const unsigned int h = e < count ? e : 0u;
    startPoint = points[s];
    endPoint = points[h];
    startPoint->SetKind(0);
    endPoint->SetKind(0);

    const std::vector<ImportedPointRecord>& source = description.points;
    // A curve needs a source point after the start; with fewer the line is
    // straight, and a kind the builder does not know is built straight too.
    if (iLineType < 1 || iLineType > 4 || source.size() < 2) {
        if (iLineType != 0)
            qCWarning(lcModel, "Imported line of type %d with %u points built as a straight line", iLineType,
                      static_cast<unsigned int>(source.size()));
        iLineType = 0;
        return;
    }

    if (iLineType == 1) {
        listPoint.push_back(new Point(source[1].position, false, 1, source[1].sizePositions));
        if (s + 1u < count)
            points[s + 1]->SetKind(1);
    } else {
        const size_t n = source.size();
        size_t made = 0;
        for (size_t i = 1; i < n; ++i) {
            if (i == n - 1 && !allPoints && dropLast)
                continue;
            listPoint.push_back(new Point(source[i].position, false, iLineType, source[i].sizePositions));
            ++made;
        }
        for (size_t i = 1; i <= made && s + i < count; ++i)
            points[s + i]->SetKind(iLineType);
        listPoint.UpdatePointIndices();
    }
    // The outline's own corners keep kind 0 even when a run wrapped onto them.
    startPoint->SetKind(0);
    endPoint->SetKind(0);
    AppendMissing(controlPointStore, listPoint);
    controlPointStore.SetOwnsItems(true);
}

unsigned int Line::CreateSampledPoints(const std::vector<vec2>& positions)
{
    Element* surface = startPoint ? startPoint->GetMeshOwner() : nullptr;
    sampledPoints.reserve(sampledPoints.size() + positions.size());
    for (const vec2& position : positions) {
        if (surface)
            sampledPoints.push_back(new ParametricChalkPoint(surface, position, -1, false, 2));
        else
            sampledPoints.push_back(new Point(position, false));
    }
    return static_cast<unsigned int>(positions.size());
}

void Line::SetFromPositions(Point* start, Point* end, const std::vector<vec2>& positions, const mat3& transform,
                            PointList* list)
{
    startPoint = start;
    endPoint = end;
    listPoint.clear();
    for (const vec2& position : positions) {
        Point* point = new Point(Map2D(transform, position), false, 2);
        listPoint.push_back(point);
        if (list)
            list->push_back(point);
    }
    if (listPoint.empty()) {
        SetTypeOnLinkedLines(0, true);
        return;
    }
    SetTypeOnLinkedLines(2, true);
    if (list) {
        listPoint.UpdatePointIndices();
        listPoint.SetOwnsItems(false);
    } else {
        AdoptControlPoints();
    }
}

void Line::DistributeControlPoints()
{
    const unsigned int n = GetCurvePointCount();
    std::vector<vec2> targets(n);
    for (unsigned int i = 0; i < n; ++i)
        targets[i] = EvaluateAt(static_cast<float>(i + 1) / static_cast<float>(n + 1));
    for (unsigned int i = 0; i < n; ++i)
        Point::MoveLinked(listPoint[i], targets[i], false);
}

} // namespace Quilvane
