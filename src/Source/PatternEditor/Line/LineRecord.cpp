// The line record: one nested value map per line inside its shape's record.
// Derived data (samples, cumulative lengths, outline ranges) is not stored;
// the owner rebuilds it after reading.

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Notch.h"

namespace Quilvane {

using namespace LineDetail;

namespace {

// Keys of the line record.
const char* const kLineType = "iLineType";
const char* const kLineGID = "uiLineGID";
const char* const kStartIndex = "uiStartPointIndex";
const char* const kEndIndex = "uiEndPointIndex";
const char* const kHeadPosition = "v2HeadCtrlPointPos";
const char* const kControlCount = "uiCtrlPointCnt";
const char* const kPointList = "listPoint";
const char* const kPosition = "v2Position";
const char* const kHandleBinded = "bHandleBinded";
const char* const kSizePositions = "arrPointSizeSpec";
const char* const kMeshPoints = "listMeshPoint";
const char* const kMeshPointIndex = "uiMeshPointIndex";
const char* const kMeshEdge = "bMeshEdgeList";
const char* const kSprings = "arrSpringIndex";
const char* const kRubberBand = "bRubberBand";
const char* const kRubberBandK = "fRubberBandK";
const char* const kRubberBandRatio = "fRubberBandRatio";
const char* const kPins = "listPin";
const char* const kMirrored = "bMirroredLine";
const char* const kPatternGID = "uiPatternGID";
const char* const kNotchAlphas = "arrNotchAlpha";
const char* const kNotches = "listNotch";
const char* const kSeamTaping = "bSeamTaping";
const char* const kTapeIndex = "iAvatarTapeIndex";
const char* const kTapeVertexCount = "uiAvatarTapeVertexCount";
const char* const kSideRadius = "iSideRadiusPercent";
const char* const kDoubleSide = "iDoubleSide";
const char* const kSideGeometry = "bSideGeometry";
const char* const kTapingWidth = "fSeamTapingWidth";
const char* const kTapingFabric = "mapSeamTapingFabric";
const char* const kMeasure = "measure2D";

constexpr float kDefaultRubberBandK = 10000000.0f;

// A float key read only when it holds a finite value; NaN and infinities
// from a file are refused and the field keeps its value.
void GetFiniteFloat(const KqVariantMap& map, const char* key, float& field)
{
    KqVariantMapGetFiniteFloat(map, key, field, "Line record");
}

// The control-point maps of the record: the first `count` list elements.
struct ControlPointRecord {
    bool isMap = false;
    KqVariantMap map;
};

// Checks what the line record must satisfy before anything is built from
// it; the reasons are logged. Fills the parsed control-point maps.
bool CheckRecord(const KqVariantMap& map, const PointList& points, int& type, unsigned int& startIndex,
                 unsigned int& endIndex, std::vector<ControlPointRecord>& controlPoints)
{
    type = 0;
    KqVariantMapGetInt(map, kLineType, type);
    if (type < 0 || type > 4) {
        qCWarning(lcModel, "Line record refused: unknown line type %d", type);
        return false;
    }
    if (!KqVariantMapGetUInt(map, kStartIndex, startIndex) || !KqVariantMapGetUInt(map, kEndIndex, endIndex)) {
        qCWarning(lcModel, "Line record refused: its end point indices are missing");
        return false;
    }
    if (startIndex >= points.size() || endIndex >= points.size() || !points[startIndex] || !points[endIndex]) {
        qCWarning(lcModel, "Line record refused: end point indices %u and %u outside the %u outline points", startIndex,
                  endIndex, static_cast<unsigned int>(points.size()));
        return false;
    }
    if (type == 1) {
        vec2 head(0.0f, 0.0f);
        KqVariantMapGetVec2(map, kHeadPosition, head);
        if (!IsFinite(head)) {
            qCWarning(lcModel, "Line record refused: its control point is not at a finite position");
            return false;
        }
        return true;
    }
    if (type == 0)
        return true;

    unsigned int count = 0;
    KqVariantMapGetUInt(map, kControlCount, count);
    KqVariantArray elements;
    KqVariantMapGetList(map, kPointList, elements);
    if (count > elements.size()) {
        qCWarning(lcModel, "Line record refused: %u control points announced, %u listed", count,
                  static_cast<unsigned int>(elements.size()));
        return false;
    }
    controlPoints.resize(count);
    for (unsigned int i = 0; i < count; ++i) {
        ControlPointRecord& record = controlPoints[i];
        record.isMap = elements[i].toMap(record.map);
        if (!record.isMap)
            continue;
        vec2 position(0.0f, 0.0f);
        KqVariantMapGetVec2(record.map, kPosition, position);
        bool finite = IsFinite(position);
        KqVariantArray sizes;
        if (KqVariantMapGetArray(record.map, kSizePositions, sizes)) {
            for (const KqVariant& size : sizes) {
                vec2 value(0.0f, 0.0f);
                if (size.toVec2(value))
                    finite = finite && IsFinite(value);
            }
        }
        if (!finite) {
            qCWarning(lcModel, "Line record refused: control point %u is not at a finite position", i);
            return false;
        }
    }
    return true;
}

} // namespace

void Line::SaveToRecord(KqVariantMap& map) const
{
    KqVariantMapInsert(map, kLineType, KqVariantFromInt(iLineType));
    KqVariantMapInsert(map, kLineGID, KqVariantFromUInt(static_cast<unsigned int>(lineOrigin.iLineIndex)));

    auto insertEnds = [&]() {
        if (startPoint)
            KqVariantMapInsert(map, kStartIndex, KqVariantFromUInt(startPoint->GetListIndex()));
        if (endPoint)
            KqVariantMapInsert(map, kEndIndex, KqVariantFromUInt(endPoint->GetListIndex()));
    };
    if (iLineType == 0) {
        insertEnds();
    } else if (iLineType == 1) {
        insertEnds();
        if (!listPoint.empty())
            KqVariantMapInsert(map, kHeadPosition, KqVariantFromVec2(listPoint[0]->GetPosition2D()));
    } else if (iLineType >= 2 && iLineType <= 4) {
        KqVariantMapInsert(map, kControlCount, KqVariantFromUInt(static_cast<unsigned int>(listPoint.size())));
        insertEnds();
        KqVariantArray pointMaps;
        for (const Point* point : listPoint) {
            KqVariantMap pointMap;
            KqVariantMapInsert(pointMap, kPosition, KqVariantFromVec2(point->GetPosition2D()));
            KqVariantMapInsert(pointMap, kHandleBinded, KqVariantFromBool(point->IsHandleBinded()));
            KqVariantArray sizes;
            for (const vec2& size : point->GetSizePositions())
                sizes.push_back(KqVariantFromVec2(size));
            KqVariantMapInsert(pointMap, kSizePositions, KqVariantFromArray(sizes));
            pointMaps.push_back(KqVariantFromMap(pointMap));
        }
        KqVariantMapInsert(map, kPointList, KqVariantFromList(pointMaps));
    }

    kqAssert(uiMeshPointIndex.size() == bMeshEdgeList.size(), kSource, __LINE__);
    KqVariantArray meshPoints;
    const size_t meshCount = std::min(uiMeshPointIndex.size(), bMeshEdgeList.size());
    for (size_t i = 0; i < meshCount; ++i) {
        KqVariantMap meshMap;
        KqVariantMapInsert(meshMap, kMeshPointIndex, KqVariantFromUInt(uiMeshPointIndex[i]));
        KqVariantMapInsert(meshMap, kMeshEdge, KqVariantFromBool(bMeshEdgeList[i]));
        meshPoints.push_back(KqVariantFromMap(meshMap));
    }
    KqVariantMapInsert(map, kMeshPoints, KqVariantFromList(meshPoints));

    KqVariantArray springs;
    for (uint32_t spring : arrSpringIndex)
        springs.push_back(KqVariantFromUInt(spring));
    KqVariantMapInsert(map, kSprings, KqVariantFromArray(springs));
    KqVariantMapInsert(map, kRubberBand, KqVariantFromBool(bRubberBand));
    KqVariantMapInsert(map, kRubberBandK, KqVariantFromFloat(fRubberBandK));
    KqVariantMapInsert(map, kRubberBandRatio, KqVariantFromFloat(fRubberBandRatio));

    KqVariantArray pins;
    for (Pin* pin : listPin) {
        KqVariantMap pinMap;
        pin->Save(pinMap);
        pins.push_back(KqVariantFromMap(pinMap));
    }
    KqVariantMapInsert(map, kPins, KqVariantFromList(pins));

    KqVariantMapInsert(map, kMirrored, KqVariantFromBool(lineOrigin.bFirstFlag));
    KqVariantMapInsert(map, kPatternGID, KqVariantFromUInt(static_cast<unsigned int>(lineOrigin.iShapeIndex)));

    KqVariantArray notches;
    for (Notch* notch : listNotch) {
        // A notch without a place is not written (and so is gone on reload).
        if (std::isnan(notch->GetLineParameter()))
            continue;
        KqVariantMap notchMap;
        notch->Save(notchMap);
        notches.push_back(KqVariantFromMap(notchMap));
    }
    KqVariantMapInsert(map, kNotches, KqVariantFromList(notches));

    KqVariantMapInsert(map, kSeamTaping, KqVariantFromBool(bSeamTaping));
    KqVariantMapInsert(map, kTapeIndex, KqVariantFromInt(iAvatarTapeIndex));
    KqVariantMapInsert(map, kTapeVertexCount, KqVariantFromUInt(uiAvatarTapeVertexCount));
    KqVariantMapInsert(map, kSideRadius, KqVariantFromInt(iSideRadiusPercent));
    KqVariantMapInsert(map, kDoubleSide, KqVariantFromInt(iDoubleSide));
    KqVariantMapInsert(map, kSideGeometry, KqVariantFromBool(bSideGeometry));
    KqVariantMapInsert(map, kTapingWidth, KqVariantFromFloat(fSeamTapingWidth));

    KqVariantMap fabricMap;
    if (tapingFabric) {
        tapingFabric->Save(fabricMap);
    } else {
        // A fixed name: the default one carries the fabric's element ID,
        // which would change the record from one write to the next.
        Fabric defaultFabric;
        defaultFabric.SetFabricName(QStringLiteral("Fabric"));
        defaultFabric.Save(fabricMap);
    }
    KqVariantMapInsert(map, kTapingFabric, KqVariantFromMap(fabricMap));

    KqVariantMap measureMap;
    measure2D.Save(measureMap);
    KqVariantMapInsert(map, kMeasure, KqVariantFromMap(measureMap));
}

bool Line::LoadFromRecord(const KqVariantMap& map, int version, const PointList& points, unsigned int patternID,
                          unsigned int& pinGroupCounter)
{
    int type = 0;
    unsigned int startIndex = 0;
    unsigned int endIndex = 0;
    std::vector<ControlPointRecord> controlRecords;
    if (!CheckRecord(map, points, type, startIndex, endIndex, controlRecords))
        return false;

    iLineType = type;
    unsigned int lineGID = 0;
    if (KqVariantMapGetUInt(map, kLineGID, lineGID))
        lineOrigin.iLineIndex = static_cast<int>(lineGID);
    startPoint = points[startIndex];
    endPoint = points[endIndex];

    if (type == 1) {
        vec2 head(0.0f, 0.0f);
        KqVariantMapGetVec2(map, kHeadPosition, head);
        listPoint.push_back(new Point(head, false, 1));
    } else if (type >= 2) {
        for (const ControlPointRecord& record : controlRecords) {
            if (!record.isMap)
                continue;
            vec2 position(0.0f, 0.0f);
            KqVariantMapGetVec2(record.map, kPosition, position);
            Point* point = new Point(position, false, type);
            if (type != 4) {
                bool binded = false;
                KqVariantMapGetBool(record.map, kHandleBinded, binded);
                Point::SetHandleBindedLinked(point, binded);
            }
            KqVariantArray sizes;
            if (KqVariantMapGetArray(record.map, kSizePositions, sizes)) {
                std::vector<vec2> values;
                for (const KqVariant& size : sizes) {
                    vec2 value(0.0f, 0.0f);
                    if (size.toVec2(value))
                        values.push_back(value);
                }
                point->SetSizePositions(values);
            }
            listPoint.push_back(point);
        }
        listPoint.UpdatePointIndices();
    }
    if (type != 0) {
        listPoint.SetOwnsItems(false);
        for (Point* point : listPoint)
            controlPointStore.push_back(point);
        controlPointStore.SetOwnsItems(true);
    }

    uiMeshPointIndex.clear();
    bMeshEdgeList.clear();
    KqVariantArray meshPoints;
    if (KqVariantMapGetList(map, kMeshPoints, meshPoints)) {
        for (const KqVariant& element : meshPoints) {
            KqVariantMap meshMap;
            if (!element.toMap(meshMap))
                continue;
            unsigned int index = 0;
            if (KqVariantMapGetUInt(meshMap, kMeshPointIndex, index))
                uiMeshPointIndex.push_back(index);
            bool edge = false;
            if (KqVariantMapGetBool(meshMap, kMeshEdge, edge))
                bMeshEdgeList.push_back(edge);
        }
    }
    // One edge flag per mesh point, whatever the record held.
    if (bMeshEdgeList.size() != uiMeshPointIndex.size()) {
        qCWarning(lcModel, "Line record: %u mesh points with %u edge flags",
                  static_cast<unsigned int>(uiMeshPointIndex.size()), static_cast<unsigned int>(bMeshEdgeList.size()));
        bMeshEdgeList.resize(uiMeshPointIndex.size(), false);
    }

    KqVariantArray springs;
    if (KqVariantMapGetArray(map, kSprings, springs)) {
        for (const KqVariant& spring : springs) {
            unsigned int value = 0;
            if (spring.toUInt(value))
                arrSpringIndex.push_back(value);
        }
    }

    KqVariantMapGetBool(map, kRubberBand, bRubberBand);
    GetFiniteFloat(map, kRubberBandK, fRubberBandK);
    GetFiniteFloat(map, kRubberBandRatio, fRubberBandRatio);

    listPin.clear();
    KqVariantArray pins;
    if (KqVariantMapGetList(map, kPins, pins)) {
        for (const KqVariant& element : pins) {
            KqVariantMap pinMap;
            if (element.toMap(pinMap))
                listPin.push_back(new Pin(pinMap, version, pinGroupCounter, patternID));
        }
    }
    AdoptPins();

    bool mirrored = false;
    KqVariantMapGetBool(map, kMirrored, mirrored);
    lineOrigin.bFirstFlag = mirrored;
    unsigned int patternGID = 0;
    KqVariantMapGetUInt(map, kPatternGID, patternGID);
    lineOrigin.iShapeIndex = static_cast<int>(patternGID);

    if (!bRubberBand)
        fRubberBandK = kDefaultRubberBandK;

    DeleteOwnedNotches();
    KqVariantArray alphas;
    if (KqVariantMapGetArray(map, kNotchAlphas, alphas)) {
        for (const KqVariant& element : alphas) {
            float alpha = 0.0f;
            if (element.toFloat(alpha))
                listNotch.push_back(new Notch(this, alpha));
        }
    }
    KqVariantArray notches;
    if (KqVariantMapGetList(map, kNotches, notches)) {
        for (const KqVariant& element : notches) {
            KqVariantMap notchMap;
            if (element.toMap(notchMap))
                listNotch.push_back(new Notch(this, notchMap));
        }
    }
    notchStore = listNotch;

    bool seamTaping = false;
    if (KqVariantMapGetBool(map, kSeamTaping, seamTaping)) {
        bSeamTaping = seamTaping;
        if (seamTaping)
            tapingFabric = std::make_shared<Fabric>();
    }
    KqVariantMapGetInt(map, kTapeIndex, iAvatarTapeIndex);
    KqVariantMapGetUInt(map, kTapeVertexCount, uiAvatarTapeVertexCount);
    KqVariantMapGetInt(map, kSideRadius, iSideRadiusPercent);
    KqVariantMapGetInt(map, kDoubleSide, iDoubleSide);
    KqVariantMapGetBool(map, kSideGeometry, bSideGeometry);
    GetFiniteFloat(map, kTapingWidth, fSeamTapingWidth);

    KqVariantMap fabricMap;
    if (KqVariantMapGetMap(map, kTapingFabric, fabricMap)) {
        if (tapingFabric) {
            tapingFabric->LoadFromRecord(fabricMap, QString(), version);
        } else {
            Fabric scratch;
            scratch.LoadFromRecord(fabricMap, QString(), version);
        }
    }

    KqVariantMap measureMap;
    if (KqVariantMapGetMap(map, kMeasure, measureMap))
        measure2D.Load(measureMap);
    return true;
}

} // namespace Quilvane
