#pragma once

#include <functional>
#include <set>
#include <span>
#include <vector>

#include <QPointF>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"

class QXmlStreamWriter;

namespace Quilvane {

class DisplayState2D;
class KqGradingRuleData;
class Line;
class Point;
class PointList;

// The ordered lines of an outline (or of any chain of lines). Line i ends
// where line i + 1 starts; the outline is closed when the last line ends at
// the very Point object the first line starts at (no distance tolerance).
// The list gives the outline one parameter t in [0, 1] distributed by arc
// length: after UpdateOutlineParameters the lines' ranges meet, the first
// starts at 0 and the last ends at exactly 1. Lengths are millimetres.
class LineList : public SuperVector<Line*> {
public:
    // Defined where Line is complete, so that an owning list deletes lines
    // through their destructors.
    explicit LineList(bool ownsItems = false);
    explicit LineList(PointList* points);
    LineList(const LineList& other);
    LineList& operator=(const LineList& other);
    ~LineList() override;

    PointList* GetPointList() const { return points; }
    void SetPointList(PointList* value) { points = value; }
    // The total of the last UpdateOutlineParameters.
    float GetLength() const { return length; }
    // The outline measured through the shape's sewing boundary points; set
    // by the shape.
    float GetSegmentLength() const { return segmentLength; }
    void SetSegmentLength(float value) { segmentLength = value; }

    // --- Bookkeeping. ---
    // Every line's list index becomes its position.
    void UpdateLineIndices();
    // The lines' outline ranges as fractions of the total length under m
    // (the last ends at exactly 1), and the cumulative lengths of the curves.
    // An outline of length 0 (or one too long to measure) gives every line
    // an equal share.
    void UpdateOutlineParameters(const mat3& m);
    // Clear (false), then a copy of every line of other bound to the points
    // of the given list at the list indices of the source line's ends (the
    // caller renumbers the source points first). A line whose end index is
    // outside the given list keeps no end there.
    void CopyFrom(const LineList& other, PointList* newPoints);
    // This list := the selected lines of other; it does not own them.
    void CollectSelectedFrom(const LineList& other);
    bool IsClosed() const;

    // --- The outline parameter; t is clamped to [0, 1]. ---
    // The line holding t and the local parameter on it; null (local 0) for
    // an empty list. A line of zero span gives local 0.
    Line* FindLineAt(float t, float& local) const;
    // (0, 0) for an empty list.
    vec2 EvaluateAt(float t) const;
    // The unit normal (chord direction turned by +90°); (0, 1) for an empty list.
    vec2 EvaluateNormalAt(float t) const;

    // --- Measuring along the outline. ---
    // b − a, the shorter way round on a closed outline.
    float SignedParameterDifference(float a, float b) const;
    float SignedDistance(float a, float b) const;
    float SignedParameterDifferenceBetween(const Line* line1, float t1, const Line* line2, float t2) const;
    float SignedDistanceBetween(const Line* line1, float t1, const Line* line2, float t2) const;
    float AbsoluteLength(float a, float b, bool useSegmentLength) const;
    // The length from a to b in the given direction; round the closing
    // point on a closed outline; −1 on an open outline in the wrong order.
    float LengthBetween(float a, float b, bool forward, bool useSegmentLength) const;
    float TotalLength(const mat3& m) const;

    // --- Neighbours and lookup. ---
    Line* GetNextLineByIndex(unsigned int i) const;
    Line* GetPreviousLineByIndex(unsigned int i) const;
    Line* GetNextLine(const Line* line) const;
    Line* GetPreviousLine(const Line* line) const;
    // Null for lists of fewer than two lines.
    Line* FindLineStartingAt(const Point* point) const;
    Line* FindLineEndingAt(const Point* point) const;
    // 0xFFFFFFFF when none (IndexOf(line) is the container's own).
    unsigned int IndexOfLineStartingAt(const Point* point) const;
    unsigned int IndexOfLineEndingAt(const Point* point) const;
    bool HasLineBetween(const Point* start, const Point* end) const;
    Line* FindLastLineWithEndPoint(const Point* point, bool atStart) const;
    // From the line starting at start to the line ending at end, in outline
    // order with wrap-around; renumbers the lines.
    void CollectLinesBetween(const Point* start, const Point* end, std::vector<Line*>& out);
    Line* FirstLineWithSelectedControlPoint() const;
    // The first line whose ends are closer than 0.1, with its index.
    bool FindCollapsedLine(unsigned int& index) const;

    // --- Nearest queries (the shape's frame unless a matrix is given). ---
    Line* FindNearestLine(const vec2& position, vec2& point, float& parameter) const;
    // Only distances below bestDistance count; it is lowered.
    Line* FindNearestLineWithin(const vec2& position, vec2& point, float& parameter, float& bestDistance) const;
    // FLT_MAX and no point for an empty list.
    float ClosestPointOnOutline(const vec2& position, const mat3& m, vec2& point) const;
    float ClosestPointOnOutline(const vec2& position, const mat3& m) const;
    Line* FindLineByNearestControlPoint(const vec2& position) const;
    void FindLinesAtPoint(const vec2& position, std::vector<Line*>& out) const;

    // Moves parameter on line to the nearest end, candidate or notch within
    // threshold millimetres along the outline (endsFirst: the ends win when
    // they are close enough); unchanged when nothing lies within it.
    void SnapLineParameter(const std::vector<Line*>& candidateLines, const std::vector<float>& candidateParameters,
                           const Line* line, float& parameter, float threshold, bool endsFirst) const;

    // --- Cloth-mesh points along the lines. ---
    bool NextMeshPointIndex(unsigned int value, unsigned int& out) const;
    bool PreviousMeshPointIndex(unsigned int value, unsigned int& out) const;
    // True when the mesh edge after the entry is open.
    bool IsMeshEdgeOpen(unsigned int lineIndex, unsigned int entry) const;

    // --- Selection. ---
    void SelectAll();
    void DeselectAll();
    void CollectSelected(std::vector<Line*>& out) const;
    void CollectLinkedSelected(std::vector<Line*>& out) const;
    bool IsAllSelected() const;
    bool AreAllTwinsSelected() const;
    bool AnySelected() const;
    bool IsNoneSelected(bool includeTwins) const;
    // The ends that stay put when the selected lines move; renumbers.
    void CollectFixedEndPoints(std::set<Point*>& out);

    // --- Per-line forwarders. ---
    // Empties every line's two virtual-seam lists.
    void ClearVirtualSeamLinks();
    void CollectNotchPositions(std::vector<vec2>& out) const;
    // Rebuilds every line's sampled points.
    void UpdateCurvePoints();
    // Type-2 lines spread their control points evenly along their curve.
    void RedistributeCurvePoints();
    void WriteControlPointsXml(QXmlStreamWriter& writer) const;

    // --- Outline drawing. ---
    // Draws one line: with size index −1 in its own current form, else in
    // that grading size. The render layer supplies it.
    using LineDrawer = std::function<void(Line* line, const DisplayState2D& state, int sizeIndex)>;
    // Without sizes every line draws once; with them every visible size
    // other than the default one first, in its colour (its selected lines
    // too), then the default size with the caller's state.
    void DrawWithGrading(const DisplayState2D& state, const KqGradingRuleData* sizes, int defaultSizeIndex,
                         const LineDrawer& draw) const;
    int VertexCount() const;
    void FillPolygon(std::vector<QPointF>& out) const;
    // The start point of each line (kind 0) and its shaping points (kind 2);
    // an open outline ends with the last end point.
    void BuildPolyline(std::vector<vec2>& positions, std::vector<int>& kinds) const;

    // --- Persistence. ---
    // Appends one line record map per line.
    void Save(KqVariantArray& out) const;
    // Empties the list (deleting when it owns its lines) and reads one line
    // per record against the point list. A record that is not a map or that
    // the line refuses is left out, with a log line. False when any record
    // was left out.
    bool Load(const KqVariantArray& records, int version, PointList& pointList, unsigned int patternID,
              unsigned int& pinGroupCounter);

private:
    // The neighbour of a listed line through the index form; null when absent.
    Line* NeighbourOf(const Line* line, Line* (LineList::*byIndex)(unsigned int) const) const;
    // The unchanged search of the parameter lookup: first line whose end
    // parameter is at least t.
    int FindLineIndexAt(float t) const;
    float ScaleLength(bool useSegmentLength) const { return useSegmentLength ? segmentLength : length; }

    PointList* points = nullptr;
    float length = 0.0f;
    float segmentLength = 0.0f;

    // Legacy stream and XML
public:
    // Reads the lines of an older document's stream: a count (a 4-byte value
    // from version 50, the text "LineCount: %d" below), then each line
    // (Line::LoadFromLegacyStream), and in the text form the closing newline.
    // All or nothing: a count the stream cannot hold or a line it refuses
    // leaves the list, its point list and the counter unchanged, with a log
    // line, and the result is false.
    bool ReadStream(FILE* file, unsigned int version, PointList& pointList, unsigned int patternID,
                    unsigned int& pinGroupCounter);
    // Each line's "Line" element in list order; control points are numbered
    // on from counter across the lines.
    void WriteXml(QXmlStreamWriter& writer, unsigned int& counter) const;
    // Line::AdjustCurve on every line with the same arguments.
    void AdjustCurves(class Shape2D* shape, std::vector<Line*>& adjusted, const vec2& oldPosition,
                      const vec2& newPosition, bool withLinked);

    // Drawing (LineListDraw.cpp, render library)
public:
    // Each line as a strip under m.
    void EmitGeometry(const mat3& m) const;
    // Each line's start, control and end points as vertices, inside the
    // caller's primitive.
    void EmitPointVertices() const;
    // DrawWithGrading with the lines' own drawing (Line::Draw, DrawForSize).
    void DrawGL(const DisplayState2D& state, const KqGradingRuleData* sizes, int defaultSizeIndex) const;

    // Mesh points and side profiles (LineListMesh.cpp)
public:
    // The cloth-mesh place at the outline parameter t (clamped to [0, 1]):
    // Line::EvaluateOnMesh at the local parameter of the line holding t,
    // with the two mesh vertices of its edge. An empty list gives a = b = −1
    // and the origin.
    vec3 EvaluateOnMeshAt(float t, std::span<const vec3> positions, bool flat, int& a, int& b) const;
};

} // namespace Quilvane
