#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Line/Edge.h"

namespace Quilvane {

class Line;
class LineList;
class Point;
class Shape2D;

// One straight piece of a pattern's outline line or inner line, kept with
// the line it came from so that points found on it can be attached to that
// line. The ends are stored transformed (the line's shape placement
// m3Transform); the point queries work in the shape's own frame.
class LineEdge : public Edge {
public:
    // The piece of line between its parameters tStart and tEnd; line is
    // the entry of lineList at index (the given line when index is out of
    // range). Every flag set.
    LineEdge(Shape2D* ownerShape, Line* sourceLine, float tStart, float tEnd, LineList* list, uint32_t index,
             int32_t id, const mat3& transform);
    // The edge between two points, with the values the creator gives.
    LineEdge(Shape2D* ownerShape, Point* start, Point* end, float startValue, float endValue, bool startIsLineStart,
             bool endIsLineEnd, LineList* list, uint32_t index, int32_t id, const mat3& transform, bool outline,
             bool checkStart, bool checkEnd);
    LineEdge(const LineEdge&) = default;
    LineEdge& operator=(const LineEdge&) = default;

    // Inserts the point into the line's points lying on it, ordered along
    // the line; nothing for a point already there or, when an edge end is a
    // line end, for a line end or a point within tolerance of one.
    void AddPointOnLine(Point* point, float tolerance);
    void AddLineVertexParameter(float t);
    // Every edge of edges that uses oldPoint (by the point's edge ids and
    // this edge), with its line, control points and points on the line,
    // moves over to newPoint, whose edge ids then list those edges. Ids
    // outside edges are skipped; nothing happens for a null point.
    void ReplacePoint(std::vector<LineEdge>& edges, Point* newPoint, Point* oldPoint);

    // Distances along the outline (mm) from the line parameter t.
    bool IsNearLineEnd(bool atStart, float t, float tolerance) const;
    bool IsNearLineVertex(float t, float tolerance) const;
    // out: 0 (the start) or 1 (the end), or the nearer interior vertex
    // parameter; whether the nearest lies within tolerance.
    bool FindNearestLineVertex(float t, float tolerance, float& out) const;
    // The edge's ends and the line's points first, then the points lying on
    // the line: the strictly nearest strictly within tolerance; null for none.
    Point* FindNearbyPoint(const vec2& position, float tolerance) const;
    bool SharesLineEndWith(const LineEdge& other) const;
    bool StartsAtJoint(const LineEdge& other, float t) const;
    vec2 GetJointPosition(const LineEdge& other, float t) const;

    // The span of the line with the line before it (withPrevious) or after
    // it in lineList: from the first line's start point to the last line's
    // end point.
    bool AreSpanEndsFartherThan(bool withPrevious, const vec2& position, const vec2& reference) const;
    bool TouchesSpanOf(const LineEdge& other, bool otherWithPrevious) const;
    bool SpansShareEnd(bool withPrevious, const LineEdge& other, bool otherWithPrevious) const;

    Point* startPoint = nullptr;
    Point* endPoint = nullptr;
    Line* line = nullptr;
    LineList* lineList = nullptr;
    Shape2D* owner = nullptr;
    uint32_t uiLineIndex = 0;
    float fStartParam = 0.0f;
    float fEndParam = 1.0f;
    mat3 m3Transform;
    bool bStartIsLineStart = false;
    bool bEndIsLineEnd = false;
    // 0 none, 1 the start, 2 the end, any other value both.
    uint32_t uiEndsToCheck = 4;
    bool bCheckStart = false;
    bool bCheckEnd = false;

private:
    vec2 Transformed(const Point* point) const;
    // |signed outline distance| between the outline parameters (mm).
    float OutlineDistance(float a, float b) const;
    void GetSpan(bool withPrevious, Point*& first, Point*& last, bool& lastLineMissing) const;
    // The position of the joint's point by the rule of StartsAtJoint.
    Point* JointPoint(const LineEdge& other, float t) const;
};

} // namespace Quilvane
