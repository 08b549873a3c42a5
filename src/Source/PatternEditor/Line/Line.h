#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Line/LineMeshRun.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Mesh/EdgeVoxel.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

class DisplayState2D;
class Fabric;
class KqVariantMap;
class LineList;
class Notch;
class Pattern;
class ParametricChalkPoint;
class Point;
class Shape2D;
class VirtualSeamPointPair;
struct ImportedLineRecord;
class Segment;
struct NotchInfo;

// The part of a line covered by one seam, filled by the pattern editor.
struct SeamCoverageRange {
    float from = 0.0f;
    float to = 0.0f;
    int32_t groupIndex = 0;
};

// Line parameters in ascending order; a value joins only when no member lies
// within 1e-5 of it (Line::AddToParameterSet).
using LineParameterSet = std::set<float>;

// One segment of a flat shape: an outline segment between two outline points,
// or an internal line. It runs from a start point to an end point, both
// entries of the owning shape's outline point list (never owned here);
// between them its curve is shaped by its control points according to its
// type:
//   0 straight, 1 quadratic curve through one head control point, 2 curve
//   through its control points, 3 cubic Bezier (two handles per segment),
//   4 circular arc through one control point.
//
// A curved line keeps a sampled polyline of its curve with normalised
// cumulative lengths: the line parameter t in [0, 1] runs by arc length from
// the start (0) to the end (1). The line also occupies a range of its shape's
// outline (outline parameters, assigned by the owner's outline update).
//
// Positions are in the shape's own frame, lengths in millimetres. A 3×3
// transform maps (x, y) to (m0·x + m3·y + m6, m1·x + m4·y + m7).
//
// Control points, pins and notches are owned through stores; the lists with
// their plain names are views. A store keeps every point or pin the line ever
// adopted until the line is cleared, so that undo snapshots holding earlier
// control points stay valid for the line's lifetime.
//
// Symmetric shapes pair each line with its mirrored twin (Symmetry); instance
// copies ring their lines (Instance). Edits of a line's type, control points
// and notches are repeated on those linked lines.
class Line : public Symmetry, public Instance, public Element {
public:
    // --- Construction and lifetime (LineLifecycle.cpp). ---
    Line();
    // Reset, then CopyFrom.
    Line(const Line& other);
    // The copy with other ends.
    Line(const Line& other, Point* start, Point* end);
    // BuildFromPositions with no per-size positions.
    Line(Point* start, Point* end, const std::vector<vec2>& controlPositions, int type, bool select,
         const ElementOrigin& origin, const ElementOrigin& patternOrigin);
    // A straight line (Init with type 0).
    Line(Point* start, Point* end, bool select, const ElementOrigin& origin);
    // The mirror image of source across the axis through axisPoint along
    // axisPoint − secondAxisPoint, in the shape's world frame.
    Line(Shape2D* shape, const Line& source, Point* start, Point* end, const vec2& axisPoint,
         const vec2& secondAxisPoint);
    // A line over the points start..end of a list; for a curved type the
    // points between become control positions, and an end index of 0 or one
    // below the start runs to the list's end and closes at its first point.
    // Indices outside the list give a straight line without ends.
    Line(const PointList& points, unsigned int startIndex, unsigned int endIndex, int type, bool select,
         const ElementOrigin& origin, const ElementOrigin& patternOrigin);
    Line& operator=(const Line&) = delete;
    // Clear, then leaves its instance ring and its symmetric pair.
    ~Line() override;

    // Copies another line's content (a line copied onto itself is left
    // unchanged): element values, the same ends, the settings, deep copies
    // of control points, pins, sampled points and notches, and a fabric of
    // its own with the source's taping fabric values. Mesh springs and
    // ratios, avatar tape, chalk points, seam coverage and the second outline
    // range stay the target's own.
    void CopyFrom(const Line& source);
    // Deletes what the stores own and the sampled points and notches; every
    // list is empty afterwards.
    void Clear();
    void ClearSampledPoints();
    void ClearAvatarTape();
    // Seam taping on and a new fabric with the other's physical property, or
    // off without a fabric.
    void CopySeamTapingFrom(const Line& other);
    void CopySideGeometryFrom(const Line& other);
    // Reset, ends and type, selection, origin (with the pattern origin's
    // pattern GID), then one control point per position (kind = type; the
    // i-th takes sizePositions[i] when there is one list per position) and
    // AdoptControlPoints. No positions give a straight line.
    void BuildFromPositions(Point* start, Point* end, const std::vector<vec2>& controlPositions, int type, bool select,
                            const ElementOrigin& origin, const ElementOrigin& patternOrigin,
                            const std::vector<std::vector<vec2>>& sizePositions);
    // Reset; type, ends, selection and origin; no control points or samples.
    void Init(Point* start, Point* end, bool select, int type, const ElementOrigin& origin);
    // Does nothing; shape operations call it for each of their lines.
    void RefreshHook() {}

    // --- Building the points (LineBuild.cpp). ---
    // Every field back to its default; the lists are emptied without deleting
    // (sampled points excepted, which are deleted).
    void Reset();
    // Renumbers the control points, lets the store own them, and rebuilds the
    // samples and cumulative lengths under the identity.
    void AdoptControlPoints();
    // The line owns the point: it is one of the control points the line has
    // used, which it deletes with itself.
    bool StoresControlPoint(const Point* point) const;
    // Builds the line over the shape's point list from an imported
    // description: start = points[s], end = points[e] (points[0] when e is
    // past the list); the description's source points after the first become
    // control points. A description with fewer than two source points, or
    // indices outside the list, gives a straight line (no ends when s is
    // outside).
    void BuildFromDescription(const ImportedLineRecord& description, unsigned int s, unsigned int e, PointList& points,
                              bool allPoints, bool dropLast, const ElementOrigin& origin);
    // Appends one sampled point per position (chalk points on a chalk line);
    // returns the number of positions.
    unsigned int CreateSampledPoints(const std::vector<vec2>& positions);
    // New control points (kind 2) at the transformed positions; type 2 with
    // points, 0 without. With a list the points also go into it and the list
    // owns them; otherwise the line adopts them.
    void SetFromPositions(Point* start, Point* end, const std::vector<vec2>& positions, const mat3& transform,
                          PointList* list);
    // Moves the curve points to even arc-length fractions of the current
    // curve (their instance twins with them).
    void DistributeControlPoints();

    // --- Sampling primitives and sampling (LineSampling.cpp). ---
    // Points for one curve piece given four positions on it: 2 to 30, more
    // where it bends more.
    static unsigned int ComputeSampleCount(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3);
    // Appends the samples of a cubic Bezier (bezierMode, the first four
    // positions) or of the interpolating spline through all positions (at
    // least three). Too few positions append nothing.
    static void SampleCurvePositions(const std::vector<vec2>& positions, std::vector<vec2>& out, bool bezierMode);
    static float GetBezierLength(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3);
    // Length of the spline through the positions (the polyline for fewer
    // than three).
    static float GetCurveLengthThrough(const std::vector<vec2>& positions);
    // Approximates the line by 1, 3, 7 … points of a curve through points,
    // doubling until its length is within the tolerance of the line's.
    void ApproximateBySpline(const mat3& forward, const mat3& inverse, float tolerance, unsigned int maxRefinements,
                             PointList& out) const;
    // Replaces the chalk points with points every `spacing` along the chord,
    // on the surface of the start point (none on a plain point).
    void RebuildChalkPoints(float spacing);
    // Rebuilds the sampled points by type; the cumulative lengths are the
    // caller's (UpdateCumulativeLengths).
    void SampleCurve();
    // Recomputes the cumulative lengths under the transform. A curve of
    // length 0 spaces its entries evenly.
    void UpdateCumulativeLengths(const mat3& transform);
    // Recomputes both mesh-point ratio tables from the cloth mesh (3D) and
    // the flat mesh (2D) positions, indexed by mesh vertex. Indices outside
    // the arrays leave the tables empty.
    void UpdateMeshPointRatios(const std::vector<vec3>& positions3D, const std::vector<vec2>& positions2D,
                               const mat3& transform);
    // Interpolates per-size positions for the sampled points of a graded line.
    void UpdateSampledSizePositions();
    // True when every mesh edge after the first is one and mesh points lie on
    // the transformed start and end (within 1e-5).
    bool IsMeshedEndToEnd(const std::vector<vec2>& positions2D, const mat3& transform) const;
    // Reduces a dense polyline to curvature-adaptive points (at least two
    // input positions; fewer leave the output empty).
    static void ReduceCurvePoints(const std::vector<vec2>& input, std::vector<vec2>& output, float density);
    // The fewest of the positions (the first and the last always kept) whose
    // curve stays within the tolerance of the curve through all of them; the
    // positions are start, control points and end of a curve. Fewer than two
    // positions leave the output empty.
    static void FitCurvePoints(const std::vector<vec2>& positions, std::vector<vec2>& output, float tolerance);

    // --- Ordering by direction (LineParallelism.cpp). ---
    // Reorders the indices into lines by how parallel each line runs to
    // this one (|cosine| of the angle between their directions), the most
    // parallel first; ties keep their order.
    void SortByParallelism(const std::vector<Line*>& lines, std::vector<int>& indices) const;

    // --- Parameters and evaluation (LineParameters.cpp). ---
    float ToOutlineParameter(float t) const;
    float ToSecondOutlineParameter(float t) const;
    float FromOutlineParameter(float u) const;
    float FromSecondOutlineParameter(float u) const;
    float GetOutlineParameterNearest(const vec2& position) const;
    // 0 the start point, 1..n the curve points, n + 1 the end point; null
    // otherwise. The raw form counts every stored control point.
    Point* GetPoint(unsigned int index) const;
    Point* GetPointRaw(unsigned int index) const;
    unsigned int GetPointCount() const;
    unsigned int GetStoredControlPointCount() const;
    Point* GetStartPoint() const { return startPoint; }
    Point* GetEndPoint() const { return endPoint; }
    void SetStartPoint(Point* point) { startPoint = point; }
    void SetEndPoint(Point* point) { endPoint = point; }
    vec2 EvaluateAt(float t) const;
    vec2 EvaluateAtOutlineParameter(float u, bool second) const;
    vec2 GetPointAtRangeMiddle(float a, float b) const;
    const vec2& GetSampledPointAt(float t) const;
    vec2 GetSegmentDirection(float t, bool forward) const;
    vec2 GetNormalAt(float t) const;
    vec2 GetNormalAtSample(unsigned int index) const;
    vec2 GetTangentAt(float t) const;
    bool CoversOutlineParameter(float x) const;
    bool IsRangeInside(float a, float b, bool second) const;
    bool IsEndPointAt(const Point* point, bool atStart) const;
    bool HasEndPoint(const Point* point) const;
    bool SharesEndPoint(const Line* other) const;
    Point* FindNextPointWithSizeCount(unsigned int index, unsigned int count) const;
    Point* FindPreviousPointWithSizeCount(unsigned int index, unsigned int count) const;

    float GetOutlineStart() const { return outlineStart; }
    float GetOutlineEnd() const { return outlineEnd; }
    void SetOutlineRange(float start, float end)
    {
        outlineStart = start;
        outlineEnd = end;
    }
    void SetSecondOutlineRange(float start, float end)
    {
        secondOutlineStart = start;
        secondOutlineEnd = end;
    }

    // --- Lengths and lookups (LineParameters.cpp). ---
    float GetLength(const mat3& transform) const;
    float GetRubberBandLength(const mat3& transform) const;
    // The nearest point of the line and its line parameter. A curve with a
    // single sampled point writes nothing.
    void GetNearestPoint(const vec2& position, vec2& nearest, float& parameter) const;
    unsigned int GetSampledSegmentIndex(float t) const;
    float GetCumulativeLength(int index) const;
    const std::vector<Point*>& GetCurvePoints() const { return sampledPoints; }
    const std::vector<float>& GetCumulativeLengths() const { return cumulativeLengths; }
    vec2 GetInterpolatedNormalAt(float t) const;
    // Appends the polyline from a to b as position pairs.
    void GetSegmentsBetween(float a, float b, std::vector<vec2>& out) const;
    void FindSharpestSample(float from, float to, int& index) const;

    // --- Control points, types, notches (LineControlPoints.cpp). ---
    unsigned int GetCurvePointCount() const;
    Point*& GetControlPointSlot(unsigned int index);
    PointList& GetControlPoints() { return listPoint; }
    const PointList& GetControlPoints() const { return listPoint; }
    void SetTypeLinked(int type, const PointList& newPoints, bool applyToLinked);
    void ClearControlPointsLinked(bool withPartner);
    void ClearControlPoints();
    void RemoveControlPointLinked(unsigned int index, bool withPartner);
    void RemoveControlPoint(unsigned int index);
    void DeleteSelectedControlPoints();
    void DeleteControlPoints(const std::vector<unsigned int>& indices);
    void DeleteSelectedBezierHandles();
    void UpdateControlPointSizePositions();
    float GetControlPointParameter(unsigned int index) const;
    void FindControlPointSpan(const vec2& position, unsigned int& index) const;
    void GetCurveHandlePositions(std::vector<vec2>& out) const;
    void CollectShapePoints(std::vector<vec2>& out) const;
    static void GetOffsetsFrom(const Point* point, const std::vector<vec2>& positions, std::vector<vec2>& out);
    // The notch goes into the notches, not into the notch store; the line
    // still deletes it when it is cleared.
    Notch* AddNotch(float parameter, const NotchInfo& style);
    bool DeleteSelectedNotches();
    const std::vector<Notch*>& GetNotches() const { return listNotch; }
    // The shown notches, for undo snapshots that exchange them whole; the
    // line still deletes the notches it made or stored.
    std::vector<Notch*>& GetNotchList() { return listNotch; }
    std::vector<Notch*>& GetNotchStore() { return notchStore; }

    // --- Linked lines (LineLinks.cpp). ---
    void SetSymmetryPartner(Symmetry* other);
    void LinkInstanceWith(Instance* other);
    void GetLinkedNotches(Notch* notch, std::vector<Notch*>& out);
    static Line* FindLinkedLineInShape(Line* line, Shape2D* shape);
    void InsertControlPoint(unsigned int index, Point* point);
    static void InsertControlPointLinked(Line* line, unsigned int index, Point* point);
    void AppendControlPoint(Point* point);
    static void AppendControlPointLinked(Line* line, Point* point);
    void SetTypeOnLinkedLines(int type, bool withLinked);
    void SetControlPointsLinked(const PointList& points, bool withLinked);
    void ReplaceControlPointLinked(unsigned int index, Point* point, bool withLinked);
    void ApplySizeToControlPoints(unsigned int sizeIndex, bool withPartner);
    void RenumberControlPointsLinked(bool withPartner);
    void DeselectControlPointsLinked(bool withLinked);
    void SelectHeadControlPoint();
    // Rebuilds the line's measure for the shape, then the measure of each of
    // its points (start, curve points, end) at its world position. A null
    // shape empties them.
    void UpdateMeasures(Shape2D* shape);
    Point* GetBezierHandle(unsigned int index, bool select, bool binding);
    // The element's select-unless-linked-selected without the control points.
    bool SelectWithoutControlPoints();
    // The line with its linked twins, the line first (Line itself checked).
    void CollectLinkedLines(bool withPartner, std::vector<Line*>& out);

    // Symmetry, Instance and Element overrides.
    void SetPartner(Symmetry* other) override;
    Symmetry* Unlink(SymmetryPairVector& record) override;
    void LinkWith(Instance* other) override;
    void Unlink(bool all) override;
    void Select() override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    void DeselectPartial() override;
    // A line adds no selection record of its own.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;

    // --- State, selection and taping queries (LineState.cpp). ---
    int GetType() const { return iLineType; }
    void SetType(int type) { iLineType = type; }
    float GetRubberBandK() const { return fRubberBandK; }
    float GetRubberBandRatio() const { return fRubberBandRatio; }
    bool IsRubberBand() const { return bRubberBand; }
    void SetRubberBand(bool on, float ratio, float stiffness);
    float GetSeamTapingWidth() const { return fSeamTapingWidth; }
    bool IsSeamTaping() const;
    bool HasSideGeometry() const { return bSideGeometry; }
    int GetSideRadiusPercent() const;
    int GetDoubleSide() const { return iDoubleSide; }
    bool GetLengthEditMark() const { return lengthEditMark; }
    void SetLengthEditMark(bool value) { lengthEditMark = value; }
    bool GetAxisMark() const { return axisMark; }
    void SetAxisMark(bool value) { axisMark = value; }
    bool HasAvatarTape() const { return iAvatarTapeIndex >= 0; }
    int GetAvatarTapeIndex() const { return iAvatarTapeIndex; }
    unsigned int GetAvatarTapeVertexCount() const { return uiAvatarTapeVertexCount; }
    void SetAvatarTape(int index, unsigned int vertexCount);
    std::shared_ptr<Fabric> GetTapingFabric() const { return tapingFabric; }
    // The taping fabric's stretch (weft), shear and bending (weft) on the
    // slider scale 0 to 99; 0 without a taping fabric.
    float GetTapingStretch() const;
    float GetTapingShear() const;
    float GetTapingBending() const;
    bool HasSelectedControlPoint() const;
    bool AnyOtherInstanceHasSelectedControlPoint() const;
    bool PartnerHasSelectedControlPoint() const;
    bool AnyInstanceControlPointMarked() const;
    bool AnyLinkedNotchSelected();
    bool HasSelectedBoundHandle() const;
    bool IsLineOrPointSelected() const;
    bool IsLineOrEndSelected() const;
    bool IsOtherHandleSelected(const Point* point) const;
    // tapeVertexCounts[i] is the vertex count of tape measure i.
    bool IsAvatarTapeValidIn(const std::vector<unsigned int>& tapeVertexCounts) const;
    // The same against the current avatar's tapes; false without an avatar.
    bool IsAvatarTapeValid() const;
    // Also the line's interior vertex parameters that the mesh preparation
    // adds where other lines cross it.
    std::vector<float>& GetVirtualSeamParameters() { return virtualSeamParameters; }
    const std::vector<float>& GetVirtualSeamParameters() const { return virtualSeamParameters; }
    // The points found lying on the line by the mesh preparation, ordered
    // along it (run-time only, not owned, not saved).
    PointList& GetPointsOnLine() { return furtherPoints; }
    const PointList& GetPointsOnLine() const { return furtherPoints; }
    std::vector<VirtualSeamPointPair*>& GetVirtualSeamPointPairs() { return virtualSeamPointPairs; }
    // Empties the virtual-seam parameters and point pairs (not owned).
    void ClearVirtualSeamLists()
    {
        virtualSeamParameters.clear();
        virtualSeamPointPairs.clear();
    }
    bool HasSameAssociations(const Line* other) const;
    bool HasAssociation(const void* object) const;
    std::vector<const void*>& GetAssociations() { return associatedObjects; }
    // The seam taping's cross-section (across position a in [0, 2b], half
    // width b): distance from the centre axis and angle around it.
    static float GetSideProfileRadius(float a, float b, int doubleSide, int radiusPercent);
    static float GetSideProfileAngle(float a, float b, float c, int doubleSide, int radiusPercent);

    // --- Geometry tests (LineGeometry.cpp). ---
    void GetBoundingBox(vec2& min, vec2& max, const mat3& transform, const vec2& p, const vec2& q, bool substitute,
                        bool swap) const;
    unsigned int CountHorizontalCrossings(const vec2& p, bool& touched) const;
    unsigned int CountVerticalCrossings(const vec2& p, bool& touched) const;
    bool IsNearEndPoint(const vec2& position) const;
    bool IsNearEnd(const vec2& position) const;
    bool IsNearStart(const vec2& position) const;
    bool IsParameterNearPoint(const mat3& transform, float t) const;
    bool IsParameterNearEndPoint(const mat3& transform, float t) const;
    bool IsNearlyStraight() const;
    bool TouchesSegment(const vec2& p, const vec2& q, const mat3& transform) const;
    bool ContainsEndsOf(const Line* other) const;
    bool OverlapsLine(const Line* other, const mat3& transform) const;
    bool IntersectsLine(const Line* other, const mat3& transformA, const mat3& transformB) const;
    bool IntersectsLineWithin(const Line* other, const mat3& transformA, const mat3& transformB, float tolerance) const;
    bool IsSelfIntersecting() const;
    bool TouchesLine(const Line* other, const mat3& transformA, const mat3& transformB) const;

    // --- Intersections and split parameters (LineIntersections.cpp). ---
    static void AddToParameterSet(LineParameterSet& set, float t);
    void IntersectWithLine(const Line* other, const mat3& transformA, const mat3& transformB,
                           LineParameterSet& set) const;
    void IntersectWithLines(const LineList& lines, const mat3& transformA, const mat3& transformB,
                            LineParameterSet& set) const;
    void IntersectWithShapeOutline(const Shape2D* shape, const mat3& transformA, LineParameterSet& set) const;
    bool RayCrossing(const vec2& origin, const vec2& through, vec2& out) const;
    bool LineCrossing(const vec2& p, const vec2& q, vec2& out) const;
    bool AddSplitParametersNearPoint(int k, float tA, float tB, LineParameterSet& set) const;

    // --- Edge grid (LineMeshPoints.cpp). ---
    // Fills the edge grid with the transformed sampled segments, each box
    // widened by 1 on every side, cells of the given size. Without sampled
    // points (a straight line) the grid stays as it was.
    void BuildEdgeGrid(float cellSize, const mat3& transform);
    const EdgeVoxel& GetEdgeGrid() const { return edgeGrid; }

    // --- Record (LineRecord.cpp). ---
    // Writes the line record into an empty map. Pin, notch, fabric and
    // measure records nest inside it.
    void SaveToRecord(KqVariantMap& map) const;
    // Fills a freshly constructed line from its record; the ends are entries
    // of the shape's outline point list. A record whose indices lie outside
    // the point list, whose control-point count exceeds its point list, or
    // whose kind of line is unknown is refused: the line is left straight
    // without ends and the result is false.
    bool LoadFromRecord(const KqVariantMap& map, int version, const PointList& points, unsigned int patternID,
                        unsigned int& pinGroupCounter);

    // --- Plain accessors. ---
    ElementOrigin GetOrigin() const { return lineOrigin; }
    void SetOrigin(const ElementOrigin& origin) { lineOrigin = origin; }
    uint32_t GetListIndex() const { return uiListIndex; }
    void SetListIndex(uint32_t index) { uiListIndex = index; }
    PinList& GetPins() { return listPin; }
    const PinList& GetPins() const { return listPin; }
    std::vector<uint32_t>& GetMeshPointIndices() { return uiMeshPointIndex; }
    const std::vector<uint32_t>& GetMeshPointIndices() const { return uiMeshPointIndex; }
    std::vector<bool>& GetMeshEdgeFlags() { return bMeshEdgeList; }
    const std::vector<bool>& GetMeshEdgeFlags() const { return bMeshEdgeList; }
    std::vector<uint32_t>& GetSpringIndices() { return arrSpringIndex; }
    const std::vector<float>& GetMeshPointRatios() const { return meshPointRatios; }
    const std::vector<float>& GetFlatMeshPointRatios() const { return flatMeshPointRatios; }
    std::vector<SeamCoverageRange>& GetSeamCoverage() { return seamCoverageRanges; }
    const std::vector<std::unique_ptr<ParametricChalkPoint>>& GetChalkPoints() const { return chalkPoints; }
    Measure2D& GetMeasure() { return measure2D; }
    // The segments of the shape's segment list that lie on this line, in
    // segment order (not owned; the shape's segment list owns them). The
    // shape fills them after it rebuilds its segments.
    std::vector<Segment*>& GetSegmentLinks() { return segmentLinks; }
    const std::vector<Segment*>& GetSegmentLinks() const { return segmentLinks; }
    // Adds what the line brings to the overlapping-sewing check: each of its
    // segments, in order (the check gives every segment a set of its own).
    void CollectOverlaps(std::vector<Segment*>& collection) const;
    void SetSeamTaping(bool on);
    // Puts back a taping state that SetSeamTaping changed: the flag and the
    // very fabric (null when off), so that its settings come back too.
    void RestoreSeamTaping(bool on, std::shared_ptr<Fabric> fabric);
    void SetSeamTapingWidth(float width) { fSeamTapingWidth = width; }
    void SetSideGeometry(bool on, int radiusPercent, int doubleSide);

    // The polyline of the line under a transform: the sampled points, or the
    // chord for a straight line and for a curve with fewer than two samples.
    void BuildPolyline(const mat3& transform, std::vector<vec2>& out) const;

private:
    bool UsesChord() const;
    // The end positions; (0, 0) for a line not yet given its ends.
    vec2 StartPosition() const;
    vec2 EndPosition() const;
    // Cumulative length of sample i; evenly spaced values while the table is
    // out of step with the samples (between a resampling and its update).
    float CumulativeAt(size_t index) const;
    // The chord's left normal.
    vec2 ChordNormal() const;
    void SelectOrDeselectOnBuild(bool select);
    void AdoptPins();
    void DeleteOwnedNotches();
    void SampleArc();
    void SampleBezier();

    Point* startPoint = nullptr;
    Point* endPoint = nullptr;
    PointList listPoint{false};
    std::vector<Point*> sampledPoints;
    std::vector<float> cumulativeLengths;
    bool byteFlag = false;
    PointList controlPointStore{true};
    float outlineStart = 0.0f;
    float outlineEnd = 0.0f;
    ElementOrigin lineOrigin;
    int32_t iLineType = 0;
    PinList listPin{false};
    PinList pinStore{true};
    uint32_t uiListIndex = 0;
    std::vector<uint32_t> uiMeshPointIndex;
    std::vector<bool> bMeshEdgeList;
    std::vector<uint32_t> arrSpringIndex;
    std::vector<float> meshPointRatios;
    std::vector<float> flatMeshPointRatios;
    std::vector<float> virtualSeamParameters;
    std::vector<VirtualSeamPointPair*> virtualSeamPointPairs;
    std::vector<const void*> associatedObjects;
    PointList furtherPoints{false};
    std::vector<Notch*> notchStore;
    std::vector<Notch*> listNotch;
    // Notches made by AddNotch that the notch store does not hold; the line
    // deletes them too.
    std::vector<Notch*> addedNotches;
    int32_t iAvatarTapeIndex = -1;
    uint32_t uiAvatarTapeVertexCount = 0;
    std::vector<std::unique_ptr<ParametricChalkPoint>> chalkPoints;
    std::vector<SeamCoverageRange> seamCoverageRanges;
    bool bRubberBand = false;
    float fRubberBandRatio = 0.8f;
    float fRubberBandK = 10000000.0f;
    float secondOutlineStart = 0.0f;
    float secondOutlineEnd = 0.0f;
    bool bSeamTaping = false;
    bool bSideGeometry = true;
    bool lengthEditMark = false;
    bool axisMark = false;
    std::shared_ptr<Fabric> tapingFabric;
    float fSeamTapingWidth = 10.0f;
    // Never copied: each line buckets its own segments.
    EdgeVoxel edgeGrid;
    std::vector<vec2> furtherPositions;
    int32_t iSideRadiusPercent = 100;
    int32_t iDoubleSide = 0;
    Measure2D measure2D;
    // Never copied: a copy lies on no segment until its shape links it.
    std::vector<Segment*> segmentLinks;

    // Legacy stream and XML
public:
    // Reads one line of an older document's stream (binary above version 49,
    // whitespace-separated text up to 49) into this line; its ends become
    // entries of the shape's outline point list. Pins take the pattern's ID
    // and numbers from the counter. A stream that ends early, holds a count
    // it cannot hold, an index outside the point list, a number that is not
    // finite or an unknown text keyword is refused with a log line: the line
    // and the counter stay as they were and the result is false.
    bool LoadFromLegacyStream(FILE* file, unsigned int version, const PointList& points, unsigned int patternID,
                              unsigned int& pinGroupCounter);
    // A "Line" element: "PointIndex" of the start point, one per control point
    // numbered by the running counter (incremented for each), then the end
    // point's. The ends' indices are their list indices in the outline.
    void WriteXml(QXmlStreamWriter& writer, unsigned int& counter) const;
    // After an outline point moved from oldPosition to newPosition (the
    // shape's frame), a type-2 line with an end now at newPosition carries
    // its control points along: the similarity that takes the old chord onto
    // the new one, its other end fixed, maps every control point and its
    // size positions (on the linked twins too when asked). The line is
    // resampled under the shape's world matrix and appended to adjusted.
    // Other lines, and positions that are not finite, change nothing.
    void AdjustCurve(Shape2D* shape, std::vector<Line*>& adjusted, const vec2& oldPosition, const vec2& newPosition,
                     bool withLinked);

    // Mesh points and side profiles (LineMeshLocation.cpp, LineSideProfile.cpp)
public:
    // Where a line parameter lies on the chain of mesh points: the mesh
    // vertices a and b and the factor s, the place being (1 − s)·P[a] + s·P[b].
    // The flat flag selects the flat ratio table. A line that cannot be
    // located (no mesh points, one mesh point, or a ratio table that is empty
    // or out of step with the mesh points) gives a = b = −1 and s the lowest
    // float.
    void LocateOnMesh(float t, int& a, int& b, float& s, bool flat) const;
    // The located place on 2D or 3D vertex positions (indexed by mesh vertex);
    // the origin without positions, or when a vertex lies outside them.
    vec2 LocateMeshEdge2D(float t, std::span<const vec2> positions, int& a, int& b, float& s, bool flat) const;
    vec3 LocateMeshEdge3D(float t, std::span<const vec3> positions, int& a, int& b, float& s, bool flat) const;
    vec2 GetMeshPositionAt(float t, std::span<const vec2> positions, bool flat) const;
    vec3 GetMeshPosition3DAt(float t, std::span<const vec3> positions, bool flat) const;
    // The cloth-mesh place at t: LocateMeshEdge3D, except that a line without
    // mesh points gives a = 0, b = −1 (callers test b).
    vec3 EvaluateOnMesh(float t, std::span<const vec3> positions, bool flat, int& a, int& b, float& s) const;
    // The position of the mesh point whose ratio is nearest t (the first of
    // equals). Flat: over the flat ratios, 0 without mesh points. Otherwise
    // over the 3D ratios: 0 for t ≤ 0, the last for t ≥ 1, and between them
    // never position 0.
    unsigned int FindNearestRatioIndex(float t, bool flat) const;
    // The position of a vertex among the mesh points, −1 when absent.
    int FindMeshPointIndex(uint32_t vertex) const;
    // True without mesh points or once the 3D ratios are filled.
    bool MeshRatiosReady() const { return uiMeshPointIndex.empty() || !meshPointRatios.empty(); }
    // Empties the mesh points, their edge flags and the spring indices.
    void ClearMeshPoints();
    // Exchanges the mesh points, their edge flags and ratio tables with the
    // run's.
    void SwapMeshRun(LineMeshRun& run);
    // Before the line is split at parameter t into itself (the near part)
    // and rest (the far part): each part keeps the mesh points whose 2D
    // position (positions2D, under world) lies on it, in order, a point at
    // the split place going to both; the ratio tables are scaled to each
    // part. Where that cannot be known (a point outside the positions or off
    // the line, or points out of order along it) both parts are left without
    // mesh points until the next remesh. The line must still have its old
    // ends.
    void DivideMeshRunAt(float t, Line& rest, std::span<const vec2> positions2D, const mat3& world);

    // One slot of a rim array per mesh point and ring step: the ring steps of
    // a column lie `stride` apart. The shape fills the neighbours and the
    // orientation for each line.
    struct SideRimSetting {
        const Line* previous = nullptr;
        const Line* next = nullptr;
        bool counterClockwise = true;
        bool hole = false;
        uint32_t stride = 0;
        float width = 0.0f;
    };
    // Across position of ring step i of n on a rim of width w, rising from 0
    // to w: linear without a corner radius (radius percent 0) or for n = 2,
    // else quarter arcs joined by straight parts (one rounded side, or two
    // with doubleSide). n must be a multiple of 6 for a rounded profile.
    static float GetSideProfileOffset(float w, int i, int n, int doubleSide, int radiusPercent);
    // For every mesh point, the profile radius of each ring step 0..n at
    // column + j·stride; the column grows by one per mesh point.
    void AppendSideProfile(std::vector<float>& radii, const SideRimSetting& setting, int n, uint32_t& column) const;

    // Drawing (LineDraw.cpp, render library). Positions are emitted in the
    // line's own frame unless a transform is given.
public:
    // Sets the current colour and line width by the line's state.
    void ApplyDrawStyle(const DisplayState2D& state) const;
    // The line in its style, then its control points by state.iFlags. The
    // size form draws every point at its position for that grading size
    // (a negative size: the current positions).
    void Draw(const DisplayState2D& state) const;
    void DrawForSize(const DisplayState2D& state, int sizeIndex) const;
    // A strip through the sampled points, or the segment from start to end
    // without samples.
    void DrawPolyline() const;
    void DrawPolylineForSize(unsigned int sizeIndex) const;
    // The same shape, each point handed to emit (which maps and emits it).
    void DrawPolylineTransformed(const std::function<void(const vec2&)>& emit) const;
    // DrawPolylineTransformed through m.
    void EmitGeometry(const mat3& m) const;
    // The line once with the width and colour (RGBA) under m.
    void DrawPolylineStyled(const mat3& m, float width, const vec4& color) const;
    // The line as a style line on the pattern's cloth: a strip through its
    // 3D mesh points in the current colour and width.
    void DrawStyleLine3D(const Pattern& pattern) const;
    // Vertices only, inside the caller's primitive: the sampled positions;
    // the start, control and end points; the pairs of the part between
    // parameters a and b (for GL_LINES).
    void EmitSampledVertices() const;
    void EmitPointVertices() const;
    void EmitVerticesBetween(float a, float b) const;
    // Control points by the draw settings (bit 8 shows them).
    void DrawControlPoints(int flags) const;

    // Topstitch style
public:
    // The topstitch style the line is stitched with (not owned); null for
    // none.
    class TopStitchStyleProperty* GetTopStitchStyle() const { return topStitchStyle; }
    void SetTopStitchStyle(class TopStitchStyleProperty* style) { topStitchStyle = style; }

private:
    class TopStitchStyleProperty* topStitchStyle = nullptr;
};

// Appends points from `from` towards `to` every `step`, then `to`. A step
// that is not a positive number, or a segment that is not a finite length,
// gives just the two ends; the count is capped so the list stays bounded.
void SubdivideSegment(const vec2& from, const vec2& to, float step, std::vector<vec2>& out);

// The offset direction at a corner of two directions: out w = b / sin α
// (length capped at 2) and its projection on a. True when the corner turns
// by more than 180 degrees in the given orientation.
bool CornerOffset2D(const vec2& a, const vec2& b, bool orientation, vec2& w, vec2& projection);
bool CornerOffset3D(const vec3& a, const vec3& b, bool orientation, vec3& w, vec3& projection);

} // namespace Quilvane
