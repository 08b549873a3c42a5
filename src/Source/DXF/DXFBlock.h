#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/DXF/DXFPolyline.h"
#include "Source/PatternEditor/Shape/Notch.h"

namespace Quilvane {

class GradingRuleTable;

// A notch as read from the file is the record a Notch keeps.
using DXFNotch = NotchInfo;

struct DXFAnnotation {
    QString text;
    vec2 position{0.0f, 0.0f};
};

struct DXFBlockCircle {
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 0.0f;
};

// One piece of a block's line between two turn points, for the refresh of a
// pattern from its file: index counts over the whole block.
struct DXFLineSegment {
    vec2 start{0.0f, 0.0f};
    vec2 end{0.0f, 0.0f};
    int index = 0;
    std::vector<vec2> curvePoints;
};

// A grade rule number read from a "#" text, where the text stands.
struct DXFGradeRulePoint {
    int32_t ruleNumber = 0;
    vec2 position{0.0f, 0.0f};
};

// The eleven polyline lists by AAMA layer, in field order.
enum DXFLayerList : int {
    kDXFLayerListOther = 0,
    kDXFLayerList1,
    kDXFLayerList5,
    kDXFLayerList7,
    kDXFLayerList8,
    kDXFLayerList11,
    kDXFLayerList14,
    kDXFLayerList84,
    kDXFLayerList85,
    kDXFLayerList86,
    kDXFLayerList87,
    kDXFLayerListCount,
};

// The six curve-point lists, by the polyline layer they were read after.
enum DXFCurvePointList : int {
    kDXFCurvePoints1 = 0,
    kDXFCurvePoints8,
    kDXFCurvePoints11,
    kDXFCurvePoints14,
    kDXFCurvePoints84,
    kDXFCurvePoints87,
    kDXFCurvePointListCount,
};

// One pattern piece in one size as read from one DXF BLOCK: the raw
// polylines and markers filed by AAMA layer, the texts, and after the
// preparation the boundary and internal lines a pattern is built from. A
// plain record: the loader and the piece operations fill the fields
// directly. Copies are deep.
class DXFBlock {
public:
    DXFBlock() = default;
    DXFBlock(const DXFBlock& other) = default;
    DXFBlock& operator=(const DXFBlock& other) = default;
    DXFBlock(DXFBlock&& other) noexcept = default;
    DXFBlock& operator=(DXFBlock&& other) noexcept = default;
    ~DXFBlock() = default;

    // The list index of a layer number (kDXFLayerListOther for the layers
    // without a list of their own).
    static int LayerListIndex(int layerNumber);
    // The curve-point list of a polyline layer; -1 for the layers that keep
    // none.
    static int CurvePointListIndex(int layerNumber);
    std::vector<DXFPolyline>& GetLayerList(int layerNumber) { return polylinesByLayer[LayerListIndex(layerNumber)]; }
    const std::vector<DXFPolyline>& GetLayerList(int layerNumber) const
    {
        return polylinesByLayer[LayerListIndex(layerNumber)];
    }

    // Drops "NM", "O" and "V" (ignoring case) and NaN positions.
    void AddAnnotation(const QString& text, const vec2& position);
    // Every vertex of the layer-1 and layer-14 polylines.
    void SetAllBoundaryKinds(int kind);
    // Draw curve points, joining of open outlines, curve and turn point
    // markers.
    void PrepareLines(bool importAllDrawCurvePoints);
    // Polyline i of target takes the vertices and spare points of polyline i
    // of source (the shorter count); nothing when source is empty or its
    // first polyline has no vertices.
    static void CopyVertexLists(std::vector<DXFPolyline>& target, const std::vector<DXFPolyline>& source);
    // Joins the open polylines of list whose ends meet (0.1); a single
    // outline that returns to its start is cut there, the rest going to the
    // layer-8 list.
    void JoinOpenPolylines(std::vector<DXFPolyline>& list);
    // The longest layer-1 or layer-14 polyline becomes the boundary; false
    // when there is none.
    bool ChooseBoundary(bool swapCuttingAndSewingLine);
    void SetUpInternalLines(bool ownFileWithoutVersion);
    // insertPosition, boundary, secondOutline, internal lines, turn points,
    // drill holes, grade rule points and texts; not the raw lists.
    void Scale(float factor);
    // Drops a repeated last vertex; false for fewer than three vertices, no
    // turn point, or a vertex touching the last one. On success the boundary
    // is copied into secondOutline.
    bool CheckBoundary();
    void SetGradingRuleTableName(const QString& name) { gradeRuleTableName = name; }
    // Grade rules of the table on the boundary, the internal lines and the
    // drill holes (not secondOutline).
    void ApplyGradingTable(const GradingRuleTable& table);
    // The boundary's bounding-rectangle area.
    float GetOutlineArea() const;
    // Per line (boundary, internal lines, secondOutline; those without a
    // segment left out) its segments between turn points; a closed line's
    // last segment runs from its last turn point back to its first vertex.
    std::vector<std::vector<DXFLineSegment>> CollectLineSegments() const;

    QString blockName;
    QString pieceName;
    QString category;
    QString sizeName;
    uint32_t quantity = 0;
    std::vector<DXFAnnotation> texts;
    std::array<std::vector<DXFPolyline>, kDXFLayerListCount> polylinesByLayer;
    // One turn-point vertex per drill hole.
    DXFPolyline drillHoles;
    DXFPolyline boundary;
    DXFPolyline secondOutline;
    std::vector<DXFPolyline> internalLines;
    std::vector<DXFBlockCircle> circles;
    std::array<std::vector<vec2>, kDXFCurvePointListCount> curvePointsByLayer;
    std::vector<vec2> turnPoints;
    // Degrees in [0, 360) from (0, 1), counter-clockwise.
    float grainAngle = 0.0f;
    vec2 insertPosition{0.0f, 0.0f};
    std::vector<DXFGradeRulePoint> gradeRulePoints;
    QString gradeRuleTableName;
    std::vector<DXFNotch> notches;
};

} // namespace Quilvane
