#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/Transform/Transformer2D.h"
#include "Source/PatternEditor/Line/LineChainRecord.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Measure2D.h"

class QPainter;

namespace Quilvane {

class Fabric;
class KqColor;
class KqVariantMap;
class Line;
class Point;
class UBP;
class UBPList;
class UBPOnSegment;
class SeamLinePairGroupList;
class UndoShapePointLine;

// One entry per outline line of a ShapeOutline.
struct ShapeOutlineSegment {
    // 0 straight, > 0 a curved line of that line type, < 0 no line.
    int32_t type = 0;
    std::vector<vec2> controlPoints;
};

// An outline as corner positions (millimetres, in outline order) and one
// entry per outline line; the line of entry j starts at corner j.
struct ShapeOutline {
    bool closed = false;
    std::vector<vec2> points;
    std::vector<ShapeOutlineSegment> segments;
};

// Three successive corners of an outline and the corner's index.
struct CornerCandidate {
    vec2 previous{0.0f, 0.0f};
    vec2 corner{0.0f, 0.0f};
    vec2 next{0.0f, 0.0f};
    int index = 0;

    // dot(unit(previous − corner), unit(next − corner)).
    float GetCosine() const;
};

// The order of the corner set of the selected-pattern transform: the larger
// cosine first, and of equal cosines the larger index first.
struct OutlineCornerOrder {
    bool operator()(const CornerCandidate& a, const CornerCandidate& b) const
    {
        const float ka = a.GetCosine();
        const float kb = b.GetCosine();
        if (ka != kb)
            return ka > kb;
        return a.index > b.index;
    }
};
using OutlineCornerSet = std::set<CornerCandidate, OutlineCornerOrder>;

// A flat shape of the 2D pattern window: a pattern's own outline, an inner
// shape or hole, a sketch stroke, a comment marker, a chalk shape (type 31,
// whose outline points are chalk points on the cloth), a trim outline.
// Outline points and lines are in the shape's own frame (millimetres); its
// 3×3 matrix places it in its parent's frame, and inner shapes are its child
// nodes.
//
// Ownership: every list of items (outline points, outline lines, the four
// thick-line lists) is a non-owning working list with an owning store in
// front of it. The stores hold the same items after every synchronisation
// (SyncOwningCopies) and delete them with the shape; an item taken out of a
// working list in between belongs to whoever took it (an undo record).
// Each line's start and end point is an entry of the working point list;
// control points belong to their lines.
//
// Linked copies: the shape's instance ring (Instance) and its mirrored twin
// (Symmetry) with the twin's ring. Outline edits are repeated on them, and
// linking two shapes pairs their points and lines by index.
//
// A pattern is a Shape2D (element type 15) that answers the pattern queries
// below; the pattern editor answers through Shape2DServices.
class Shape2D : public Transformer2D, public Symmetry, public Instance {
public:
    // --- Construction and lifetime (Shape2D.cpp, Shape2DOutline.cpp). ---
    // An empty shape with the defaults of ResetState(false, 17).
    Shape2D();
    // BuildFromOutline.
    Shape2D(const ShapeOutline& outline, Transformer2D* owner, bool centre);
    // BuildFromPoints, then the grading sizes of the owner pattern.
    Shape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner, bool closed,
            bool hole, bool centre);
    // BuildFromPointsWithSizes.
    Shape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner, bool closed,
            bool hole, bool centre, const std::vector<std::vector<vec2>>& sizePositions);
    // BuildFromPointsWithOrigins.
    Shape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner, bool closed,
            bool hole, bool centre, const std::vector<ElementOrigin>& origins);
    // Every point a corner; then as the constructor with kinds.
    Shape2D(const std::vector<vec2>& positions, Transformer2D* owner, bool closed, bool hole, bool centre);
    // The outline of a chain of lines of another shape, mapped by m: closed
    // when the last end lies within 1e-5 of the first start, otherwise open
    // with that end as its last point; centred, owned by ownerPattern.
    Shape2D(Shape2D* ownerPattern, const LineList& chain, const mat3& m);
    Shape2D(const Shape2D&) = delete;
    Shape2D& operator=(const Shape2D&) = delete;
    // ClearGeometry, then leaves its ring and its symmetric pair.
    ~Shape2D() override;

    // Defaults of every own field. Unless keepName: the type code and the
    // name "Pattern2D_<ID>" (15), "Shape2D_<ID>" (17) or "<ID>" (others),
    // fInnerBKScale 1 and fInnerRestSineAngle 0.
    void ResetState(bool keepName, int type);

    // --- Working lists and stores. ---
    PointList& GetPointList() { return listPoint; }
    const PointList& GetPointList() const { return listPoint; }
    LineList& GetLineList() { return listLine; }
    const LineList& GetLineList() const { return listLine; }
    PointList& GetPointStore() { return pointStore; }
    LineList& GetLineStore() { return lineStore; }
    ThickParametricLineList& GetDecorStitches() { return listDecorStitch; }
    ThickParametricLineList& GetOuterPuckering() { return listOuterPuckering; }
    ThickParametricLineList& GetOuterSeamAllowanceLines() { return listOuterSeamAllowanceLine; }
    ThickParametricLineList& GetInstructionLines() { return listInstructionLine; }
    const ThickParametricLineList& GetDecorStitches() const { return listDecorStitch; }
    const ThickParametricLineList& GetOuterPuckering() const { return listOuterPuckering; }
    const ThickParametricLineList& GetOuterSeamAllowanceLines() const { return listOuterSeamAllowanceLine; }
    const ThickParametricLineList& GetInstructionLines() const { return listInstructionLine; }

    // Each store becomes a copy of its working list (the line store also
    // takes the list's point-list pointer and values) and owns the items.
    void SyncOwningCopies();

    // Appends a point to the outline list and to the store.
    Point* AppendOutlinePoint(Point* point);
    // Appends a line to the outline list and to the store.
    Line* AppendOutlineLine(Line* line);
    // Appends at the end of the working list, with linked copies in the
    // shape's twins when asked (InsertPointAcrossTwins, InsertLineAcrossTwins).
    void AppendPoint(Point* point, bool linked);
    void AppendLine(Line* line, bool linked);
    // Empties the outline lines and thick lines, their stores destroying
    // what they hold, and forgets the picked and hovered lines.
    void DiscardOutlineLines();
    // Empties the outline points, the store destroying them.
    void DiscardOutlinePoints();
    // Moves the read points (or lines) to the end of the working list,
    // leaving the given list empty and no longer owning them.
    void AdoptReadPoints(PointList& points, bool linked);
    void AdoptReadLines(LineList& lines);
    // Into the working lists only, before the index (clamped to the end).
    void InsertPointEntry(unsigned int index, Point* point);
    // Also refreshes the line's per-size control positions.
    void InsertLine(unsigned int index, Line* line);
    // Inserts into the shape before the index and a linked, deselected copy
    // into each linked twin at the same index (a line's copy runs between
    // the twin's points at the line's point indices). Twins receive their
    // copies into their stores as well.
    static void InsertPointAcrossTwins(Shape2D* shape, unsigned int index, Point* point);
    static void InsertLineAcrossTwins(Shape2D* shape, unsigned int index, Line* line);
    // Takes the entry at the index out of the working list of the shape and
    // of each linked twin; the stores keep what they own.
    static void RemovePointAcrossTwins(Shape2D* shape, unsigned int index);
    static void RemoveLineAcrossTwins(Shape2D* shape, unsigned int index);

    // --- Outline construction (Shape2DOutline.cpp). ---
    // From an outline record: corners, then one line per entry (see
    // ShapeOutline); centred on the outline when an owner is given and
    // centre is set. Expects an empty shape.
    void BuildFromOutline(const ShapeOutline& outline, Transformer2D* owner, bool centre);
    // Removes every outline point, line and thick line (destroying what the
    // stores hold) and releases the partial fabric.
    void ClearGeometry();
    // The working lists become copies of the source's points and lines;
    // earlier items are left to their owners.
    void CopyGeometryFrom(const Shape2D& source);
    // CopyGeometryFrom on the target and on each of its instanced copies.
    static void CopyGeometryToInstances(Shape2D* target, const Shape2D& source);

    // From positions and point kinds (0 corner, > 0 a control point of the
    // curve through it, of that line type). Points are appended; runs of
    // control points become curves and leave the point list.
    void BuildFromPoints(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner,
                         bool closed, bool hole, bool centre);
    void BuildPolygon(const std::vector<vec2>& positions, Transformer2D* owner, bool closed, bool hole, bool centre);
    void BuildFromPointsWithSizes(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                  Transformer2D* owner, bool closed, bool hole, bool centre,
                                  const std::vector<std::vector<vec2>>& sizePositions);
    void BuildFromPointsWithSmoothFlags(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                        const std::vector<bool>& smoothFlags, Transformer2D* owner, bool closed,
                                        bool hole, bool centre, const std::vector<std::vector<vec2>>& sizePositions);
    void BuildFromPointsWithHandleLists(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                        const std::vector<unsigned int>& collapsedIndices,
                                        const std::vector<unsigned int>& cornerIndices, Transformer2D* owner,
                                        bool closed, bool hole, bool centre);
    void BuildFromPointsWithOrigins(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                    Transformer2D* owner, bool closed, bool hole, bool centre,
                                    const std::vector<ElementOrigin>& origins);
    // The line construction over the points already in the shape, then
    // placement, synchronisation and rebuild.
    void BuildLinesFromPointKinds(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                  Transformer2D* owner, bool closed, bool centre,
                                  const std::vector<ElementOrigin>& origins);

    // Appends the line from point i to point (i + 1) mod n through the
    // control positions, and its start and end directions mapped by the
    // linear part of m and normalised.
    void AddLineFromPositions(unsigned int pointIndex, const std::vector<vec2>& controls, int type,
                              std::vector<vec2>& directions, const mat3& m);
    // Every outline point and control point gains its current position as a
    // further size position.
    void AddSizePositions();
    // Every outline point and control point gets count copies of its
    // current position as its size positions.
    void ResetSizePositions(unsigned int count);
    // Moves every outline point and control point (and their linked twins)
    // by m.
    void TransformPoints(const mat3& m);

    // --- Geometry rebuild (Shape2DOutline.cpp). ---
    // Resamples the lines, refreshes the outline ranges under the world
    // matrix, the boxes and the per-size sample positions, and tells the
    // pattern editor.
    virtual void RebuildGeometry(bool flag);
    // RebuildGeometry on the shape and its instanced copies (and, with
    // symmetric, its twin's copies), then RelinkTwins.
    virtual void RebuildGeometryWithTwins(bool flag, bool symmetric);
    // Pairs the symmetric twin afresh and rebuilds both instance rings, so
    // that points and lines are linked again by index.
    void RelinkTwins();
    // Resamples every outline line and refreshes the outline parameters and
    // cumulative lengths under the world matrix.
    void RefreshLines();
    // Renumbers the outline lines and points.
    void RenumberOutline();
    // The outline ranges and curve lengths of the lines under the shape's
    // current world matrix (with recurse, a pattern's inner shapes too),
    // without resampling them (Shape2DWorldLines.cpp).
    void ApplyWorldTransformToLines(bool recurse);

    // --- Merging outline lines at selected points (Shape2DLineMerge.cpp). ---
    // Every run of selected outline points leaves the outline, and the lines
    // around it become one line from the unselected point before the run to
    // the one after it, through the replaced lines' shaping points (and,
    // with typeOverride 2, through the removed points as curve points; 0
    // keeps a straight line where nothing shapes it). The edit is repeated
    // on the linked twins. Out: the new lines, (replaced line, new line) for
    // every replaced line, and (removed point, its parameter on its new
    // line). False, with nothing changed, for no selection, for a selection
    // of every point (with a message) or of an open outline's first or last
    // point.
    bool MergeLinesAtSelectedPoints(const std::vector<Point*>& selected, std::vector<Line*>& newLines,
                                    std::vector<std::pair<Line*, Line*>>& linePairs, int typeOverride,
                                    std::vector<std::pair<Point*, float>>& pointParameters);
    // When an outer seam allowance lay on a replaced line starting at
    // startPoint and one on a replaced line ending at endPoint, each new line
    // gets one over its whole length: the found corner types at the two
    // ends, a plain corner (3) where two new lines meet. withTwins repeats
    // it on every linked twin with its own lines.
    void CarrySeamAllowanceOver(const std::vector<Line*>& newLines, Point* startPoint, Point* endPoint, bool withTwins);
    // Every instruction line whose start line begins where a new line begins
    // and whose end line ends where a new line ends gets a copy (type, length
    // scale, direction) from the first such new line to the last, its ends
    // at their former places.
    void CarryInstructionLinesOver(const std::vector<Line*>& newLines, bool withTwins);
    // Outer seam allowances that no longer lie on one outline line, and
    // instruction lines whose start or end line left the outline, leave
    // their lists (the stores keep them); on every linked twin too.
    void DropDetachedSeamAllowanceLines();
    void DropDetachedInstructionLines();

    // --- Bounds, placement and hierarchy (Shape2DBounds.cpp). ---
    // Both boxes anew in world coordinates: the taken points, line ends,
    // off-curve control points (bounds only) and curve samples.
    void RecomputeBounds(bool selectedOnly);
    // The same into the given boxes, leaving the shape's own.
    void ComputeBoundsInto(BoundingRectangle& withControls, BoundingRectangle& outline, bool selectedOnly) const;
    // RecomputeBounds, optionally every child first, then widens bounds by
    // every child's box; a parent pattern (type 15) refreshes its own.
    virtual void RefreshBounds(bool withChildren, bool selectedOnly);
    const BoundingRectangle& GetBounds() const { return bounds; }
    BoundingRectangle& GetBoundsRef() { return bounds; }
    const BoundingRectangle& GetOutlineBounds() const { return outlineBounds; }
    BoundingRectangle GetBoundingRectangle() const { return bounds; }
    // Refreshes the boxes, then the centre of bounds.
    vec2 GetBoundingBoxCenter();
    // (minimum x, maximum y) of bounds.
    virtual vec2 GetTopLeftCorner() const;
    // running += (min y − position.y) when vertical, else (position.x − max x).
    virtual float AccumulateGap(bool vertical, float& running, const vec2& position) const;
    // The offset that places the shape at the running place of a row (mode
    // 0) or a column (mode 1) inside target, and the next running place.
    virtual vec2 GetAlignmentOffset(BoundingRectangle target, float gap, float& running, int mode) const;
    // Extends minimum and maximum by the outline points in world coordinates.
    void ExtendWorldBounds(vec2& minimum, vec2& maximum) const;
    // A pattern (type 15) widens bounds by the outline points of every outer
    // seam allowance's offset outline, in world coordinates (see
    // SetSeamAllowanceOutlineSource); other shapes are left alone.
    void ExtendBoundsBySeamAllowance();
    // bounds, shrunk by shrink on every side, lies in the box of p and q.
    bool IsBoundsInsideBox(const vec2& p, const vec2& q, float shrink) const;
    // The pattern editor's selection box from the kept patterns' outline
    // boxes (shown, not binding or curved, and selected when asked).
    static void UpdateSelectionBox(bool selectedOnly, const std::vector<Shape2D*>& patterns);

    vec2 GetWorldOrigin() const;
    // The local matrix the 2D view uses in the current play mode.
    mat3 GetModeLocalMatrix() const;
    // 1 + the parents passed up to a node of type 1 (or the top).
    unsigned int GetDepth() const;
    // The shape registered under the link ID; null for 0, a destroyed shape
    // or an element of another class.
    Shape2D* GetLinkedShape() const;
    uint32_t GetLinkID() const { return linkID; }
    void SetLinkID(uint32_t id) { linkID = id; }
    // Moves the shape by a world offset: local := parent⁻¹ × T(offset) × world.
    void TranslateByWorldOffset(const vec2& offset);

    // --- Pattern queries (a Pattern answers them; Shape2DState.cpp). ---
    // True for a shape that is a pattern piece (IPatternPiece).
    virtual bool IsPattern() const;
    // Of the pattern kind: element type code 15 ("2D_PATTERN") or a pattern
    // piece. Sewing keeps the boundary points of such outlines.
    bool IsPatternKind() const { return GetType() == 15 || IsPattern(); }
    virtual bool IsBindingShape() const;
    virtual bool IsAnnotation() const;
    virtual bool IsButtonHole() const;
    virtual bool IsCurvedPattern() const;
    virtual bool IsTrimKind() const;
    // The owner pattern (a pattern: itself).
    virtual Shape2D* GetOwnerPattern() const;
    // The sizes of the pattern's grading table; 1 without one.
    virtual unsigned int GetSizeCount() const;
    // The pattern's inner shapes, in order.
    virtual void CollectInnerShapes(std::vector<Shape2D*>& out) const;
    // The pattern's placement matrix times its grain transform.
    virtual mat3 GetPlacementOnFabricMatrix() const;
    // A pattern renumbers its dummy shapes.
    virtual void RenumberDummyShapes();
    // A pattern frees its cached object.
    virtual void ReleaseCaches();
    // The owner pattern's answer; a pattern answers its own flag.
    virtual bool GetOwnerPatternFlag(int a, int b, int c) const;

    // --- State and selection queries (Shape2DState.cpp). ---
    bool HasSelectedPoint() const;
    bool HasSelectedLine() const;
    // The outline lines selected.
    int CountSelectedLines() const;
    bool HasSelectedDecorStitch() const;
    bool HasSelectedInstructionLine() const;
    bool HasSelectedOuterPuckering() const;
    bool HasSelectedOutlineItem() const;
    bool HasPartnerSelectedOutlineItem() const;
    bool HasSelectedSeamAllowanceLine() const;
    // Every outline point and line selected (and, with the flag, every
    // eligible child shape; a child button hole ends the walk with true).
    virtual bool IsWhollySelected(bool withChildren) const;
    // An inner shape of the owner pattern is wholly selected and closed.
    bool HasWhollySelectedClosedInnerShape() const;
    bool IsControlPointOnlySelection() const;
    // Marks each point to be deleted with the index n (the point count) and
    // tells whether too few outline points would remain.
    bool DeletionLeavesTooFewPoints();
    bool IsEditableShape() const;
    bool IsOpenEndPoint(const Point* point) const;
    bool IsClosedNonHole() const;
    bool IsFoldedPositive() const;
    bool IsFoldedNegative() const;
    bool HasLineMeshIndex(uint32_t meshIndex) const;
    bool LastLineHasMeshIndices() const;
    bool IsPickedPointControlPoint() const;
    bool IsPickedPointInnerEnd() const;
    virtual bool IsBeforeTopLeft(bool flag, const vec2& point) const;
    bool IsGreyedInMode() const;
    bool SharesSelectionWith(Shape2D& other);
    bool IsLocked() const { return locked; }
    void SetLocked(bool value) { locked = value; }
    uint8_t GetMarkFlag() const { return markFlag; }
    void SetMarkFlag(uint8_t value) { markFlag = value; }
    uint8_t GetSecondStateFlag() const { return secondStateFlag; }
    void SetSecondStateFlag(uint8_t value) { secondStateFlag = value; }
    bool HasClosedOutline() const;

    // --- Update levels, links and cascades (Shape2DState.cpp). ---
    // Raises the level of the element (a shape) and its twins; at 5 each
    // also releases its caches.
    static void MarkForUpdate(Element* element, int level, bool withSymmetry);
    static void MarkForUpdateDefault(Element* element, int level);
    void RaiseUpdateLevel(int level);
    void SetUpdateLevel(int level);
    int GetUpdateLevel() const { return updateLevel; }
    // A null pattern leaves the owner as it was.
    void SetOwnerPattern(Shape2D* pattern);
    // Stores the transformer as owner when it is a pattern; returns it or null.
    Shape2D* SetOwnerPatternIfPattern(Transformer* transformer);
    // Restores the matrices of the shape (and its linked copies) from saved.
    virtual void RestoreTransforms(const std::map<const Shape2D*, mat3>& saved, bool withLinked);
    // A pattern moves alone; other shapes move their ring by the offset and
    // their twin's ring by the offset with x negated.
    virtual void TranslateWithTwins(const vec2& offset);
    // Lets every outline line update itself against the shape.
    void ApplyToLines();
    // Meeting corners of neighbouring outer seam allowances agree (type 3);
    // a corner without a neighbour is at most 2.
    void ReconcileSeamAllowanceCorners();
    void ReplaceSelection(const std::vector<Point*>& points, const std::vector<Line*>& lines);
    // The outer seam allowance lying on the line alone; null when none.
    ThickParametricLine* FindOuterSeamAllowanceOfLine(const Line* line) const;

    // --- Colour, fold and small operations (Shape2DState.cpp). ---
    // The outline colour of the shape's kind from the colour settings.
    void UpdateLineColor();
    const vec3& GetLineColor() const { return lineColor; }
    void SetLineColor(float r, float g, float b) { lineColor = vec3(r, g, b); }
    void SetInnerBKScale(float scale);
    void SetInnerBKScaleSlider(int value);
    void SetInnerRestSineAngle(float sine);
    void SetAngle(int degrees);
    // Scales about a world pivot; with linked, every linked shape in turn.
    virtual void ScaleAboutPoint(const vec2& scale, const vec2& pivot, bool update, bool secondFlag, bool linked);
    void ScaleSelectedPoints(const vec2& scale, const vec2& pivot, bool update);
    void SelectStitchesOfType3();
    void SelectOuterPuckeringOfType7();
    void SelectBoundHandlesAtPoint(Point* point);
    void SetListFileFlag(uint8_t value) { listFileFlag = value; }
    void SetLengthDialogFlag(uint8_t value) { lengthDialogFlag = value; }

    // --- Outline darts (Shape2DDart.cpp). ---
    // The two outline lines of a dart: create, the line ending at the picked
    // point and the line starting at it (without a picked point, the last
    // and the first line of a closed outline); edit, the same two lines as
    // the legs running into and out of the tip. shorter is the smaller world
    // length of the lines beside the dart (create: the two lines; edit: the
    // line before the first leg and the one after the second), farthest the
    // greatest distance from the corner (edit: the base midpoint) to the
    // outline's points. False without such a pair.
    bool FindDartSegments(Line*& first, Line*& second, float& shorter, float& farthest, bool edit) const;

    // --- Containment, orientation and intersection (Shape2DContainment.cpp). ---
    // Crossing parity of a local point against the closed outline.
    bool IsPointInside(const vec2& point) const;
    bool IsOutlineOrientedLocal() const;
    bool IsOutlineOrientedWorld() const;
    bool IsOutlineCounterClockwise(bool world) const;
    // Three successive outline positions (local) at the corner closest to a
    // right angle; false with the invalid-shape message when every corner is
    // flat. The outline must be closed.
    bool FindProbeCorner(CornerCandidate& out) const;
    bool ContainsShape(const Shape2D* other, const mat3& otherMatrix) const;
    bool OutlinesIntersect(const Shape2D* other) const;
    bool OutlinesIntersectUnder(const Shape2D* other, const mat3& otherMatrix) const;
    bool IsDisjointFrom(const Shape2D* other) const;
    bool IsDisjointFromUnder(const Shape2D* other, const mat3& otherMatrix) const;
    bool OverlapsOrTouchesShape(const Shape2D* other, const mat3& otherMatrix) const;
    bool IsTouchedByPolyline(const std::vector<vec2>& worldPoints) const;
    bool LinesCrossOutline(const Shape2D* other, const std::vector<Line*>& lines) const;
    bool SingleLineCrossesShape(const Shape2D* other) const;
    bool SharesOutlinePoint(const Shape2D* other) const;
    bool HasFoldBackBetweenLines() const;
    bool IsPointOnOutline(const vec2& point) const;
    bool IsPointNearOutline(const vec2& point, float distance) const;
    bool IsPointStrictlyOutside(const vec2& point) const;
    bool HasOutlinePointAt(const vec2& point) const;
    bool IsAwayFromPickedLineEnds(std::vector<vec2>& worldPoints) const;
    bool MatchesWorldPoint(vec2& point, const vec2& worldPoint, bool mirror) const;
    bool OutlineCrossesShape(const Shape2D* other) const;
    bool OutlineTouchesItself() const;
    bool OutlineTouchesShape(const Shape2D* other) const;
    // The first crossing (from `from`) of the segment from–to, in world
    // coordinates, with the outline. False, with out unchanged, when the
    // segment does not reach the outline.
    bool FindFirstOutlineCrossing(const vec2& from, const vec2& to, vec2& out) const;
    // The least world distance from a local point to the outline lines;
    // 3.4028235e38 without lines.
    float DistanceToOutline(const vec2& point) const;

    // --- Segment graph for meshing (Shape2DSegments.cpp). ---
    // The outline cut at its break parameters, in outline order. A pattern's
    // operations below also run on its inner shapes, after the pattern.
    SegmentList& GetSegmentList() { return segmentList; }
    const SegmentList& GetSegmentList() const { return segmentList; }
    // The break parameters become the outline parameters of the line ends
    // (after RefreshLines).
    void CollectBreakParameters();
    // One segment per consecutive pair of break parameters (outline mode,
    // no interior points); nothing while there are none.
    void RebuildSegments();
    void ClearSegmentLists();
    // Each outline line lists the segments of this shape that lie on it (in
    // segment order); Unlink empties those lists.
    void LinkLineSegments();
    void UnlinkLineSegments();
    // Adds the boundary points of this shape's segments to the list (world
    // coordinates; coinciding points merge): the segment ends and the
    // interior points spaced evenly along each segment. Each segment gets
    // its places in order; the new points are chained as neighbours.
    void BuildSegmentUBPs(UBPList& list);
    // Triangulation input segments: for each unmarked segment, one per
    // consecutive pair of its places whose points differ (their mesh input
    // indices), with the marker counter's value (negated for a hole). With
    // recordIndices each segment keeps its places' indices. The marker
    // counter then advances by one. Counts as CountTriangleSegments.
    void FillTriangleSegments(int& segmentCount, int* segments, int* markers, int& markerCounter, bool recordIndices);
    unsigned int CountTriangleSegments() const;
    // Each outline line's mesh points become the recorded indices of the
    // segments on it, in order, without repeating a shared end.
    void AssignSegmentVerticesToLines();
    // The planar graph of the outline polyline (world coordinates): a
    // straight line adds one point and one segment, a curved line one per
    // sampled interval, an open outline one more point. A pattern adds its
    // inner shapes (only holes with holesOnly). Fill writes what Count
    // counted, each closed ring joined back to its first point.
    void CountSegmentGraph(unsigned int& pointCount, unsigned int& segmentCount, bool holesOnly) const;
    void FillSegmentGraph(unsigned int& pointCounter, unsigned int& segmentCounter, double* points, int* segments,
                          bool holesOnly) const;
    // A point strictly inside the closed outline (world coordinates): the
    // centroid of the largest triangle of the outline's triangulation.
    // False when the outline cannot be triangulated.
    bool GetInteriorPoint(vec2& out) const;
    // Two outline lines start within 0.1 of each other, or two nearly
    // straight outline lines come within 0.1 of each other.
    bool HasCloseOutlinePoints() const;

    // --- Sewing segment checks (Shape2DSewingChecks.cpp). ---
    // Crossing parity of a local point against the polylines through the
    // places of segmentList (world positions mapped to local); the vertical
    // ray decides when the horizontal one meets a place. False without
    // segments.
    bool IsPointInsideSegments(const vec2& point) const;
    // Each segment's start parameter lies below its end parameter and the
    // start parameters strictly rise along the list.
    bool AreSegmentsOrdered() const;
    // The candidate path leaves the segment region alone: true for a path of
    // fewer than two places; ends on fixed points are judged by the path's
    // second place or its midpoint, other ends by themselves.
    bool IsSegmentPathOutside(const Segment* candidate) const;
    // Every segment (and, on a pattern, every inner shape's segment) has at
    // least two places, and successive places are on different points at
    // least 1e-5 apart. A short segment or coinciding places answer false.
    bool CheckSegmentPoints() const;

    // --- Outline mesh runs (Shape2DMeshRuns.cpp). ---
    // Inserts the outline mesh vertex and, where the outline turns by at most
    // 10 whole degrees there, the nearly straight run around it with the two
    // corners that end it. Neighbours follow the outline lines' mesh-point
    // lists; positions are the owner pattern's 2D mesh. Without an owner
    // pattern, or for a vertex off the outline, only the vertex is inserted.
    void CollectStraightMeshRun(uint32_t meshIndex, std::set<uint32_t>& run) const;

    // --- Point neighbours and connected line runs (Shape2DLineChains.cpp). ---
    // The point the given one sits next to: for an outline point the end of
    // the outline line that starts at it, for a Bezier handle the line end it
    // steers, for a curve point the control point (or line start) before it.
    // distance is the two points' distance in shape coordinates; false when
    // the point is not the shape's or has no neighbour.
    bool GetNeighbourPoint(const Point* point, Point*& neighbour, float& distance) const;
    // Appends the runs of the shape's lines in which each line starts at the
    // very point the previous one ends at, with the run's first and last
    // point (the same point for a closed outline).
    void CollectLineChains(std::vector<LineChainRecord>& out);

    // --- State moved between shapes (Shape2DStateCopies.cpp). ---
    // Every outline point, and every control point of each outline line and
    // of the line's linked twins, takes its position of the size (an index
    // past a point's sizes takes its last one); then the shape and its twins
    // are rebuilt.
    virtual void SetSizeIndex(int sizeIndex);
    // Clears the highlight (selecting) state of the shape, its points, lines
    // and control points, and of every child shape in turn.
    virtual void ClearHighlightAll();
    // Point i and control point j of line i take the source's positions and
    // size positions (on their linked copies too with withTwins, the
    // symmetric ones only with withSymmetry); then the geometry is rebuilt.
    // The source has the same structure.
    void CopyPositionsFrom(const Shape2D& source, bool withTwins, bool withSymmetry);
    // Selects what is selected in the source (same point and line counts);
    // nothing is deselected unless deselectFirst.
    void CopySelectionFrom(const Shape2D* source, bool deselectFirst);
    // The measure show flags of the shape, its lines and their points from
    // the source; nothing for an auxiliary source or differing line counts.
    // A line whose control-point count differs empties the shape's measure
    // and ends the copy.
    void CopyMeasureDisplayFrom(const Shape2D* source);
    // The matrices of the shape, its instanced copies and its symmetric
    // twin's ring, for RestoreTransforms; the map is emptied first.
    static void CollectTransforms(Shape2D* shape, std::map<const Shape2D*, mat3>& transforms);

    // --- Segment bookkeeping (Shape2DSegments.cpp). boundary picks the
    // lines' boundary ranges and the segments' place ranges over the outline
    // ranges and the segments' own. ---
    // Gives each segment, in order, the outline line whose range holds it;
    // a line's run ends at a segment ending at 1 or at the line's end.
    void RelinkSegmentsToLines(bool boundary);
    // Each outline line's mesh vertex list and bit list anew from the run of
    // segments in its range: a vertex shared by two segments is listed once,
    // and the first vertex after an excluded (marked) segment has bit 0.
    void CollectLineMeshVertices(bool boundary);
    // For every place on every segment: uses[place's point] gains the place
    // and owners[place] = its segment.
    void CollectBoundaryPointUses(std::map<UBP*, std::vector<UBPOnSegment*>>& uses,
                                  std::map<UBPOnSegment*, Segment*>& owners) const;
    // Empties the virtual-seam lists of every outline line (a pattern's inner
    // shapes too).
    void ClearLineSewingCaches();

    // --- Per-size positions of every point (Shape2DSizeSpecs.cpp). ---
    // The points are the outline points, then each outline line's control
    // points. Each point's table entry becomes a copy of its size positions.
    void CollectPointSizeSpecs(std::map<Point*, std::vector<vec2>>& table) const;
    // Appends (point, its position at the size) for every point that has one.
    void CollectPointSizeSpecsAt(unsigned int sizeIndex, std::vector<std::pair<Point*, vec2>>& out) const;

    // --- Rubber band of the selected lines (Shape2DRubberBand.cpp). ---
    // The world length of the selected outline lines. With includeTwin, each
    // selected line whose counterpart on the symmetric twin shape is not
    // selected adds that counterpart too (measured under this shape's world
    // matrix).
    float SumSelectedLineLengths(bool includeTwin) const;
    // Values in order to the selected outline lines (one each, while values
    // last), and the same value to the line at the same outline position of
    // the symmetric twin shape. Only the lines' ratios change.
    void ApplyRubberBandRatio(const std::vector<float>& ratios);
    // ApplyRubberBandRatio with the ratio for every selected line.
    void SetSelectedLineRubberBandRatioValue(float ratio);
    // Gives the selected lines of the selected shapes among the given ones
    // the rubber-band ratio that makes their total length the given length
    // (display units). False, with nothing changed, when the selected lines
    // are too short (0.00001 mm or less in all) or the length is not finite.
    static bool SetRubberBandTotalLength(const std::vector<Shape2D*>& shapes, float displayLength);

    // --- Properties of the selected outline lines (Shape2DSelectedLines.cpp). ---
    // Each property has a single-value form, applied to every selected
    // outline line, and a list form, whose value i goes to the i-th selected
    // line in line order (lines beyond the list are left). A pattern also
    // passes them to its inner shapes.
    virtual void SetSelectedLinesRubberBand(bool on);
    virtual void SetLinesRubberBand(std::vector<bool> values);
    // The strength in millions (value × 1000000 into fRubberBandK).
    virtual void SetSelectedLinesRubberBandK(int value);
    virtual void SetLinesRubberBandK(std::vector<int> values);
    // On the line and its symmetric twin line.
    virtual void SetSelectedLinesSeamTaping(bool on);
    virtual void SetLinesSeamTaping(std::vector<bool> values);
    // On the line and the line at its place in the symmetric twin shape.
    virtual void SetSelectedLinesSeamTapingWidth(float width);
    virtual void SetLinesSeamTapingWidth(std::vector<float> values);
    // Slider values (0 to 99) into the line's taping fabric: stretch weft
    // and warp, shear, bending weft and warp. Lines without a taping fabric
    // are left.
    virtual void SetSelectedLinesSeamTapingStretch(float slider);
    virtual void SetLinesSeamTapingStretch(std::vector<float> values);
    virtual void SetSelectedLinesSeamTapingShear(float slider);
    virtual void SetLinesSeamTapingShear(std::vector<float> values);
    virtual void SetSelectedLinesSeamTapingBending(float slider);
    virtual void SetLinesSeamTapingBending(std::vector<float> values);
    virtual void SetSelectedLinesSideGeometry(bool on);
    virtual void SetLinesSideGeometry(std::vector<bool> values);
    virtual void SetSelectedLinesSideRadius(int percent);
    virtual void SetLinesSideRadius(std::vector<int> values);
    virtual void SetSelectedLinesDoubleSide(bool on);
    virtual void SetLinesDoubleSide(std::vector<bool> values);
    // The rubber-band ratio that gives each line the target length:
    // length / max(0.00001, the line's length). The single form goes
    // through ApplyLinesRubberBandLength, which a pattern does not pass on.
    virtual void SetSelectedLinesRubberBandLength(float length);
    virtual void SetLinesRubberBandLength(std::vector<float> values);
    void ApplyLinesRubberBandLength(const std::vector<float>& values);
    // Percent / 100 into fRubberBandRatio (through ApplyRubberBandRatio).
    virtual void SetSelectedLinesRubberBandRatio(int percent);
    virtual void SetLinesRubberBandRatio(std::vector<int> values);
    // The selected outline lines, in line order.
    std::vector<Line*> GetSelectedOutlineLines() const;

    // --- Per-segment values of the property rows (Shape2DSegmentValues.cpp). ---
    // A segment qualifies when it or its symmetric twin segment is selected.
    // Each getter gives one entry per qualifying segment: the own outline in
    // line order, then (a pattern) each inner shape's in list order; the
    // Values form puts such a list back entry by entry (later segments keep
    // theirs, extra entries are ignored); the Entries pair names the same
    // segments by ID, and its setter writes those very segments whatever is
    // selected then; its values are the stored ones where the rows round
    // (strength and ratio: the float's bits, length: millimetres). The single-value forms give every qualifying
    // segment the value. Strength is fRubberBandK in millions, ratio fRubberBandRatio in percent (both truncated); the
    // length is the segment's own length in the display unit, of the own outline only, and its setter moves the
    // segment's end along it (the ratio stays); the taping stretch is the slider step of the taping fabric's stretch
    // (0 without one); the curvature reads 0 while the side geometry is off.
    std::vector<Line*> GetQualifyingOutlineLines() const;
    template <class V>
    using SegmentEntryList = std::vector<std::pair<uint32_t, V>>;
    std::vector<bool> GetSelectedLinesRubberBand() const;
    void SetSelectedLinesRubberBandValues(const std::vector<bool>& values);
    SegmentEntryList<bool> GetSelectedLinesRubberBandEntries() const;
    void SetSelectedLinesRubberBandEntries(const SegmentEntryList<bool>& entries);
    std::vector<int> GetSelectedLinesRubberBandStrength() const;
    void SetSelectedLinesRubberBandStrengthValues(const std::vector<int>& values);
    SegmentEntryList<int> GetSelectedLinesRubberBandStrengthEntries() const;
    void SetSelectedLinesRubberBandStrengthEntries(const SegmentEntryList<int>& entries);
    std::vector<int> GetSelectedLinesRubberBandRatio() const;
    void SetSelectedLinesRubberBandRatioValues(const std::vector<int>& values);
    SegmentEntryList<int> GetSelectedLinesRubberBandRatioEntries() const;
    void SetSelectedLinesRubberBandRatioEntries(const SegmentEntryList<int>& entries);
    std::vector<float> GetSelectedLinesLength() const;
    void SetSelectedLinesLengthValues(const std::vector<float>& values);
    SegmentEntryList<float> GetSelectedLinesLengthEntries() const;
    void SetSelectedLinesLengthEntries(const SegmentEntryList<float>& entries);
    std::vector<bool> GetSelectedLinesSeamTaping() const;
    void SetSelectedLinesSeamTapingValues(const std::vector<bool>& values);
    SegmentEntryList<bool> GetSelectedLinesSeamTapingEntries() const;
    void SetSelectedLinesSeamTapingEntries(const SegmentEntryList<bool>& entries);
    std::vector<float> GetSelectedLinesSeamTapingWidth() const;
    void SetSelectedLinesSeamTapingWidthValues(const std::vector<float>& values);
    SegmentEntryList<float> GetSelectedLinesSeamTapingWidthEntries() const;
    void SetSelectedLinesSeamTapingWidthEntries(const SegmentEntryList<float>& entries);
    std::vector<float> GetSelectedLinesSeamTapingStretch() const;
    void SetSelectedLinesSeamTapingStretchValues(const std::vector<float>& values);
    SegmentEntryList<float> GetSelectedLinesSeamTapingStretchEntries() const;
    void SetSelectedLinesSeamTapingStretchEntries(const SegmentEntryList<float>& entries);
    std::vector<bool> GetSelectedLinesSideGeometry() const;
    void SetSelectedLinesSideGeometryValues(const std::vector<bool>& values);
    SegmentEntryList<bool> GetSelectedLinesSideGeometryEntries() const;
    void SetSelectedLinesSideGeometryEntries(const SegmentEntryList<bool>& entries);
    std::vector<int> GetSelectedLinesSideRadiusPercent() const;
    void SetSelectedLinesSideRadiusPercentValues(const std::vector<int>& values);
    SegmentEntryList<int> GetSelectedLinesSideRadiusPercentEntries() const;
    void SetSelectedLinesSideRadiusPercentEntries(const SegmentEntryList<int>& entries);
    std::vector<bool> GetSelectedLinesDoubleSide() const;
    void SetSelectedLinesDoubleSideValues(const std::vector<bool>& values);
    SegmentEntryList<bool> GetSelectedLinesDoubleSideEntries() const;
    void SetSelectedLinesDoubleSideEntries(const SegmentEntryList<bool>& entries);
    // Single-value forms without a line-page counterpart.
    void SetSelectedLinesRubberBandStrength(int millions);
    void SetSelectedLinesLength(float displayLength);
    void SetSelectedLinesSideRadiusPercent(int percent);
    // The summed length of the selected segments measured on the 3D mesh of
    // the shape's pattern (a segment whose mesh points do not measure it, as
    // without a mesh or after a split until the next remesh, gives its 2D
    // length); with
    // twins as SumSelectedLineLengths, a twin segment measured on the twin's
    // pattern.
    float GetSelectedLines3DLength(bool withTwins) const;
    // Over the shapes of the document that have a selected segment (the
    // shape called on is ignored): the summed elastic length of the
    // qualifying segments in the display unit; the setter gives every
    // selected segment the ratio that makes their plain total (twins as
    // SumSelectedLineLengths) that total, and changes nothing when the plain
    // total is 0.00001 mm or less or the total is not a positive number.
    float GetSelectedLinesTotalLength() const;
    void SetSelectedLinesTotalLength(float displayTotal);

    // --- Removing selected outline points (Shape2DPointRemoval.cpp). ---
    // False when an outline point, line or curve point is selected and
    // deleting the selection would leave at most two outline points (one of
    // an open outline) that are neither selected nor an end of a selected
    // line: the shape itself goes then. True otherwise.
    bool IsNotWhollySelected();
    // Takes the selected outline points and the ends of selected lines out
    // of the working lists: the first line of each removed run now ends at
    // the next point that stays, an open outline's leading and trailing runs
    // go. The snapshot, which captured the shape before, receives the
    // changed lines' former ends for undo. Nothing when the shape itself
    // would go. The caller rebuilds the geometry.
    void RemoveSelectedPoints(UndoShapePointLine& snapshot);
    // The one outline line that is selected or has a selected curve point,
    // when it is just one and it has a selected curve point and is a cubic
    // Bezier line or not selected itself; null otherwise.
    Line* FindSingleSelectedCurvePointLine() const;
    bool HasSingleSelectedCurvePoint() const { return FindSingleSelectedCurvePointLine() != nullptr; }

    // --- Record (Shape2DRecord.cpp). ---
    // Writes the shape record into an empty map.
    void SaveShape2DRecord(KqVariantMap& map);
    // Reads a shape record. A record that cannot be read whole (a line or
    // thick line naming points or lines that do not exist, a singular or
    // non-finite matrix, a non-finite number, a bending-wing index that
    // overflows with the offset) is refused: false, and the shape is left as
    // it was. Reading replaces the outline points and lines (those held
    // before are destroyed) and appends the thick lines and bending-wing
    // indices.
    bool LoadShape2DRecord(const KqVariantMap& map, int version, Shape2D* ownerPattern, const QString& basePath,
                           uint32_t bendingIndexOffset);
    // Reads one shape of the older garment stream (Shape2DLegacyStream.cpp):
    // the header (text or binary by the version), the matrix, the outline,
    // the memos of its versions (into the owner pattern's memo list), the
    // decorative stitches and thick lines (into the decorative stitches) and
    // the puckering lines, the sketch, comment and partial-fabric fields.
    // The outline replaces the shape's; the bending-wing indices, each plus
    // the offset, are appended; the thick lines are appended. False, with the
    // shape's own data as it was, when the stream is cut or malformed (a
    // style an embedded decorative stitch brought stays listed).
    bool ReadLegacy(FILE* file, int version, Shape2D* ownerPattern, const QString& basePath,
                    uint32_t bendingIndexOffset);
    // A notch for each position on the nearest of the lines closer than
    // maxDistance (the first of equally near ones), at the nearest point's
    // parameter, in the line's notches and its notch store. A position with
    // no such line is skipped (Shape2DNotchPositions.cpp).
    static void AttachNotchesAtPositions(const std::vector<vec2>& positions, const LineList& lines, float maxDistance);

    // --- Element, Symmetry, Instance and Transformer overrides. ---
    // Any outline point, line or line control point selected.
    bool IsSelected() const override;
    // Every outline point and line, then every child.
    void Select() override;
    // Each outline point and line unless a linked one is selected, then the
    // children; false.
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    // The second deselect form on points, lines and children.
    void DeselectPartial() override;
    // The record of a selected shape names its selected outline points,
    // lines and line control points (Shape2DSelectionRecord.cpp); putting it
    // back selects exactly those.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;
    void SelectFromRecord(const SelectedElement& record) override;
    // Pairs the shapes, then their items index by index, list by list.
    void SetPartner(Symmetry* other) override;
    // Unpairs the shape and its items (not the outer seam allowances);
    // nothing unless the partner is a shape.
    Symmetry* Unlink(SymmetryPairVector& record) override;
    // Joins the rings, then the lines, points and instruction lines index by
    // index where both shapes hold as many.
    void LinkWith(Instance* other) override;
    // Leaves (or dissolves) the ring, with every line, point and instruction
    // line.
    void Unlink(bool all) override;
    // Children, then points and lines; a pattern its dummy shapes too.
    void UpdateChildIndices(int index) override;
    void UpdateIndices() { UpdateChildIndices(GetOrderIndex()); }

    // --- Plain fields. ---
    bool IsHole() const { return bHole; }
    void SetHole(bool value) { bHole = value; }
    uint8_t GetHoleFlag2() const { return holeFlag2; }
    void SetHoleFlag2(uint8_t value) { holeFlag2 = value; }
    bool IsRenderFolded() const { return bRenderFolded; }
    void SetRenderFolded(bool value) { bRenderFolded = value; }
    float GetInnerBKScale() const { return fInnerBKScale; }
    float GetInnerRestSineAngle() const { return fInnerRestSineAngle; }
    bool IsStyleLineShown() const { return bShowStyleLine; }
    void SetStyleLineShown(bool value) { bShowStyleLine = value; }
    std::vector<uint32_t>& GetBendingWingIndices() { return arrBWIndex; }
    const std::vector<uint32_t>& GetBendingWingIndices() const { return arrBWIndex; }
    float GetSketchThickness() const { return fSketchThickness; }
    void SetSketchThickness(float value) { fSketchThickness = value; }
    // The stroke colour with its name.
    KqColor GetSketchColor() const;
    void SetSketchColor(const KqColor& color);
    const QString& GetSketchColorName() const { return sketchColorName; }
    int GetSketchLineType() const { return enSketchLineType; }
    void SetSketchLineType(int value) { enSketchLineType = value; }
    bool IsStrokeShape() const { return bStrokeShape; }
    void SetStrokeShape(bool value) { bStrokeShape = value; }
    bool IsCommentPointingShape() const { return bCommentPointingShape; }
    void SetCommentPointingShape(bool value) { bCommentPointingShape = value; }
    Element* GetComment() const { return comment; }
    void SetComment(Element* value) { comment = value; }
    uint32_t GetCommentIndex() const { return uiCommentIndex; }
    std::shared_ptr<Fabric> GetPartialFabricRef() const { return mapPartialFabric; }
    void SetPartialFabric(std::shared_ptr<Fabric> fabric) { mapPartialFabric = std::move(fabric); }
    bool IsPartialFabricAdded() const { return bAddPartialFabric; }
    void SetPartialFabricAdded(bool value) { bAddPartialFabric = value; }
    int GetShaveOffPercent() const { return iShaveOffPercent; }
    void SetShaveOffPercent(int value) { iShaveOffPercent = value; }
    // --- Fold and partial fabric of the property rows (Shape2DPropertyRows.cpp). ---
    // The fold scale of an internal shape times 5, truncated.
    int GetFoldStrength() const;
    // Internal shapes only: stores the value divided by 5.
    void SetFoldStrength(int value);
    // The fold angle in degrees, 0 to 360, read back from the stored sine.
    int GetAngle() const;
    // A closed outline that is not a hole.
    bool CanHavePartialFabric() const { return IsClosedNonHole(); }
    bool HasPartialFabric() const { return mapPartialFabric != nullptr; }
    bool IsBond() const { return HasPartialFabric() && bAddPartialFabric; }
    bool IsSkive() const { return HasPartialFabric() && !bAddPartialFabric; }
    // On gives the shape a new partial fabric laid over (bond) or a copy of
    // its pattern's fabric shaved off (skive); off drops it. Either way the
    // pattern's fabric properties are sent again.
    void SetBond(bool on);
    void SetSkive(bool on);
    Measure2D& GetMeasure() { return measure2D; }
    const Measure2D& GetMeasure() const { return measure2D; }

    // --- The show flags of the 2D measure the selection designates
    // (Shape2DMeasureDirections.cpp), by direction code (Measure2D): the
    // selected anchors of the garment's buttons and buttonholes first; else
    // the shape's own measure when it is wholly selected; else, outline line
    // by line, a selected line's measure and those of its selected points
    // (of a selected line only its two end points). The getter reads the
    // first designated measure; the setter sets every one and rebuilds it.
    // Without a pattern editor, or for a code outside 0 to 7, the getter
    // reads false and the setter does nothing. ---
    bool IsMeasureDirectionShown(int code) const;
    void SetMeasureDirectionShown(int code, bool shown);
    bool GetShowCenterMeasureUP() const { return IsMeasureDirectionShown(0); }
    bool GetShowCenterMeasureLeft() const { return IsMeasureDirectionShown(1); }
    bool GetShowCenterMeasureDown() const { return IsMeasureDirectionShown(2); }
    bool GetShowCenterMeasureRight() const { return IsMeasureDirectionShown(3); }
    bool GetShowOutMeasureUP() const { return IsMeasureDirectionShown(4); }
    bool GetShowOutMeasureLeft() const { return IsMeasureDirectionShown(5); }
    bool GetShowOutMeasureDown() const { return IsMeasureDirectionShown(6); }
    bool GetShowOutMeasureRight() const { return IsMeasureDirectionShown(7); }
    void SetShowCenterMeasureUP(bool shown) { SetMeasureDirectionShown(0, shown); }
    void SetShowCenterMeasureLeft(bool shown) { SetMeasureDirectionShown(1, shown); }
    void SetShowCenterMeasureDown(bool shown) { SetMeasureDirectionShown(2, shown); }
    void SetShowCenterMeasureRight(bool shown) { SetMeasureDirectionShown(3, shown); }
    void SetShowOutMeasureUP(bool shown) { SetMeasureDirectionShown(4, shown); }
    void SetShowOutMeasureLeft(bool shown) { SetMeasureDirectionShown(5, shown); }
    void SetShowOutMeasureDown(bool shown) { SetMeasureDirectionShown(6, shown); }
    void SetShowOutMeasureRight(bool shown) { SetMeasureDirectionShown(7, shown); }

    const std::set<float>& GetDivisionParameters() const { return divisionParameters; }
    std::set<float>& GetDivisionParametersRef() { return divisionParameters; }
    uint8_t GetListFileFlag() const { return listFileFlag; }
    uint8_t GetLengthDialogFlag() const { return lengthDialogFlag; }

    // Pick state, written by the picking tools.
    Point* GetPickedPoint() const { return pickedPoint; }
    void SetPickedPoint(Point* point) { pickedPoint = point; }
    Line* GetPickedLine() const { return pickedLine; }
    void SetPickedLine(Line* line) { pickedLine = line; }
    float GetPickedLineParam() const { return pickedLineParam; }
    void SetPickedLineParam(float t) { pickedLineParam = t; }
    const vec2& GetPickedPointStart() const { return pickedPointStart; }
    void SetPickedPointStart(const vec2& p) { pickedPointStart = p; }

protected:
    // Casts the owner to a pattern and records it as owner pattern.
    void TakeOwnerPattern(Transformer2D* owner);

private:
    // Deselect and DeselectPartial over the parts, thick lines and inner shapes.
    void DeselectParts(bool partial);

    // The points of the position list (Point, or chalk points on a chalk
    // shape unless plainOnly), appended across twins.
    void MakePoints(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                    const std::vector<std::vector<vec2>>* sizePositions, Transformer2D* owner, bool plainOnly);
    void ApplySmoothCornerRule();
    void ApplyCollapsedHandleRule();
    // After a constructor built from points: the owner pattern's sizes.
    void ApplyPatternSizes();
    // Deletes the items of the six stores.
    void DeleteStoredItems();
    // Deletes the outline CopyGeometryFrom replaced, moving what named it.
    void ReleaseReplacedOutline(const std::vector<Point*>& oldPoints, const std::vector<Line*>& oldLines);

    // Outline points and lines, and the four thick-line lists.
    PointList listPoint{false};
    LineList listLine{&listPoint};
    PointList pointStore{true};
    LineList lineStore{true};
    ThickParametricLineList decorStitchStore{true};
    ThickParametricLineList listDecorStitch{false};
    ThickParametricLineList instructionLineStore{true};
    ThickParametricLineList listInstructionLine{false};
    ThickParametricLineList outerPuckeringStore{true};
    ThickParametricLineList listOuterPuckering{false};
    ThickParametricLineList seamAllowanceStore{true};
    ThickParametricLineList listOuterSeamAllowanceLine{false};

    // World boxes: with control points and children, and of the outline alone.
    BoundingRectangle bounds;
    BoundingRectangle outlineBounds;

    // Pick state (not owned).
    Point* pickedPoint = nullptr;
    Line* pickedLine = nullptr;
    ThickParametricLine* hoverStitchLine = nullptr;
    ThickParametricLine* hoverPuckeringLine = nullptr;
    ThickParametricLine* hoverSeamAllowanceLine = nullptr;
    float hoverStitchParam = 0.0f;
    float hoverPuckeringParam = 0.0f;
    float hoverSeamAllowanceParam = 0.0f;
    float pickedLineParam = 0.0f;
    vec2 pickedPointStart{0.0f, 0.0f};
    float pickDistance = 0.0f;

    // The outline cut into segments for meshing; owns them.
    SegmentList segmentList{true};
    // Outline parameters (0..1) where the outline is divided.
    std::set<float> divisionParameters;
    // Bending-wing elements of the fold in the cloth solver.
    std::vector<uint32_t> arrBWIndex;
    int32_t bendingWingCounter = 0;

    bool bHole = false;
    uint8_t holeFlag2 = 0;
    bool bRenderFolded = true;
    vec3 lineColor{0.55f, 0.2f, 0.2f};
    float fSketchThickness = 1.0f;
    // The sketch colour record: a name and r, g, b, a.
    QString sketchColorName = QStringLiteral("(None)");
    vec4 sketchColor{50.0f / 255.0f, 5.0f / 255.0f, 105.0f / 255.0f, 1.0f};
    int32_t enSketchLineType = 0;
    bool bStrokeShape = false;
    uint8_t strokeFlag2 = 0;
    bool bCommentPointingShape = false;
    Element* comment = nullptr;
    uint32_t uiCommentIndex = 0;
    uint8_t listFileFlag = 0;
    int32_t overlayState = 0;
    // Carried by copies; stops the measurement copy between shapes.
    uint8_t markFlag = 0;
    uint8_t secondStateFlag = 0;
    uint32_t linkID = 0;
    std::shared_ptr<Fabric> mapPartialFabric;
    bool bShowStyleLine = true;
    int32_t iShaveOffPercent = 100;
    bool bAddPartialFabric = true;
    float fInnerBKScale = 1.0f;
    // The fold angle as its sine.
    float fInnerRestSineAngle = 0.0f;
    uint8_t pickFlag = 0;
    // Not owned; a pattern is its own owner through GetOwnerPattern.
    Shape2D* ownerPattern = nullptr;
    bool locked = false;
    uint8_t fabricRefreshFlag = 0;
    // Set while the set-line-length dialog works on the shape.
    uint8_t lengthDialogFlag = 0;
    uint8_t highlightFlag = 0;
    uint8_t selectHighlightFlag = 0;
    void* auxPointer = nullptr;
    uint8_t auxByte = 0;
    Measure2D measure2D;
    uint8_t whollySelectedFlag = 0;
    uint8_t whollySelectedFlag2 = 0;
    uint8_t auxFlag = 0;
    // Pending cloth update (not saved): 1–2 light, 3 sub-layers, 4 data,
    // 5 and above recreate.
    int32_t updateLevel = 0;

    // Picking and grading (Shape2DPick.cpp, Shape2DGradingPoints.cpp)
public:
    // Pick flags: bit 0 outline points, bit 1 points with the control points
    // of curved lines, bit 2 outline lines, bit 4 the inside of the outline;
    // the children are asked with the point and line bits first, then with
    // the others.
    static constexpr unsigned int kPickPoints = 1;
    static constexpr unsigned int kPickControlPoints = 2;
    static constexpr unsigned int kPickLines = 4;
    static constexpr unsigned int kPickInside = 16;

    // The shape (or a child) under the world point, with the hit kept in the
    // pick state; null when nothing is hit. Tolerance is a world length; the
    // camera gives the world length of a pixel for the label band around
    // the bounds (without one, the active 2D view's).
    Transformer* Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                      bool printFlag) override;
    // The nearest hit line of this shape or its children, with its world
    // distance (3.4028235e38 when nothing is hit).
    Transformer* PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds,
                             Camera* camera) override;
    bool PickPointOrLine(const vec2& point, float tolerance, unsigned int flags, Camera* camera);
    // world: the shape's world matrix; point in world, local in the shape's
    // frame.
    bool PickPoint(const mat3& world, const vec2& point, const vec2& local, Camera* camera, float tolerance,
                   bool controlPoints);
    bool PickLine(const vec2& point, float tolerance, bool skipBounds, Camera* camera);
    float GetPickDistance() const { return pickDistance; }

    // The graded points (more than one size position) among the outline
    // points, then each outline line's control points, with a copy of their
    // size positions at the same places.
    void CollectGradingPoints(std::vector<Point*>& out, std::vector<std::vector<vec2>>& outPositions) const;

    // A placed button head or button hole: both corners of the bounds
    // become its anchor's position. Other shapes are left alone.
    virtual void CollapseBoundsToAnchor();

    // --- Imported outlines, curve points and measures
    // (Shape2DOutline.cpp). ---
    // The outline anew from row `index` of imported outline rows (the first
    // row is the pattern's own outline), its points moved by translation;
    // the shape keeps its matrix, owner and inner shapes. False, with the
    // shape unchanged, for an index past the rows.
    bool RebuildFromDxfRow(const std::vector<ShapeOutline>& rows, size_t index, const vec2& translation);
    // With a non-zero conversion, every Bezier line (type 3) becomes a
    // curve through points (type 2) along the same course, so that grading
    // moves its points like outline points. 0 changes nothing.
    void ConvertCurvePoints(int conversion);
    // Every curve through points (type 2) keeps only the points its course
    // needs: its curve is sampled and reduced with the density (points per
    // unit of turning; larger keeps more). Lines whose reduction would not
    // drop a point are left alone.
    void OptimizeCurvePoints(float density);
    // The shape's 2D measure at the centre of its bounds, then the measure
    // of each of its lines.
    void UpdateMeasure();
    // The outline (and the outlines of the inner shapes) in world
    // coordinates with the painter's pen, the closed ones filled with its
    // brush when flags has 0x1. Nothing without a painter.
    void PaintWithPainter(QPainter* painter, unsigned int flags) const;

    // Drawing (Shape2DDraw.cpp, render library)
public:
    // When the parent pattern (type 15) is wholly selected with its children
    // nothing is drawn and the answer is true. Otherwise a selected shape
    // draws its bounds with handles in black, then each 2D child node draws
    // its own selection; false.
    bool DrawSelectionGL(float pixelSize);
    // A selected or highlighted shape paints its bounds (the selecting colour
    // when highlighted, else black), then each 2D child node paints.
    void DrawSelectionQt(QPainter* painter, float pixelSize);
    // The frame 15 units outside the pattern editor's selection box. Without
    // selected items in the editor the box is reset instead; an invalid box
    // is not drawn.
    static void DrawUVGuideFrame();

    // Mesh points and side profiles (Shape2DSideProfiles.cpp)
public:
    // Appends the side profile of every outline line in order
    // (Line::AppendSideProfile), each told its neighbours (wrapping round),
    // the outline's world orientation and whether the shape is a hole, with
    // the rim's stride and width passed through.
    void AppendSideProfiles(std::vector<float>& radii, uint32_t stride, float width, int n, uint32_t& column) const;

    // --- Re-cutting segments at their points (Shape2DSegmentRecut.cpp). ---
public:
    // Cuts every segment (a pattern's inner shapes' too) at each inner point,
    // not a pattern outline's, that another segment also holds (a junction
    // left by joining points), so that it becomes a segment boundary. Stage 0
    // first drops each place that repeats its predecessor's point. The new
    // pieces have no segment set until the sets are rebuilt.
    void RecutSegments(int stage);
    // Each segment's outline range follows its end points again, so that its
    // length is measured from them.
    void UpdateSegmentMeasures();
    // The inner points of each segment take outline parameters evenly by
    // their distances along the segment, between its end points'.
    void RelaySegmentParameters();

    // Seams between coincident segments (Shape2DCoincidentSegments.cpp)
public:
    // Whether a seam over [start, end] of this outline runs forwards along
    // the other outline from otherStart to otherEnd: the way round whose
    // length comes closer to this one's (on an open outline the way that
    // does not wrap).
    bool IsForwardSeamDirection(float start, float end, const Shape2D* other, float otherStart, float otherEnd) const;
    // Sews each segment of this outline that holds only its two ends to the
    // run of another shape between the same two points, when that run lies
    // along the segment's chord: one temporary group per seam, appended to
    // out. uses lists the places of each point and owners the segment of
    // each place, over every shape that may take part.
    void SewCoincidentSegments(const std::map<UBP*, std::vector<UBPOnSegment*>>& uses,
                               const std::map<UBPOnSegment*, Segment*>& owners, SeamLinePairGroupList& out);
    // The temporary groups of the coincident segments of this shape and,
    // for a pattern, of its inner shapes; two segments that sew each other
    // give one group.
    void CollectSharedPointSeams(SeamLinePairGroupList& out);

    // Inner-shape segment marks (PatternInnerShapeSegments.cpp)
public:
    // Whether the segment lies outside this outline: a segment of fewer
    // than two points does; otherwise an end that does not lie on this
    // outline or the pattern's boundary decides, and a segment between two
    // such points is decided by its middle.
    bool IsSegmentOutside(const Segment* segment) const;

    // ===== Replacing outline runs from another shape (Shape2DReplaceLines.cpp) =====
    // The selected outline lines as one run in outline order (wrapping
    // round a closed outline). False when nothing is selected or the
    // selected lines leave a gap.
    bool CollectSelectedLineRun(std::vector<Line*>& run) const;
    // The consecutive outline lines runA give way to copies of the other
    // shape's consecutive lines runB (walked from the last line back without
    // forward). The run's two end points stay, so the outline keeps its
    // neighbours; the copies' inner points and control points come from the
    // other shape carried into this shape's frame. Linked twins take the same
    // edit; seam allowances and instruction lines carry over, notches are laid
    // again where they stood. Out: the new lines and points, which the shape's
    // stores hold. False, with nothing changed, for no other shape, this shape
    // itself, an empty or broken run.
    bool ReplaceLinesFromShape(Shape2D* other, const std::vector<Line*>& runA, const std::vector<Line*>& runB,
                               bool forward, std::vector<Line*>& newLines, std::vector<Point*>& newPoints);
    // Moves the outline points of an offset outline by half a unit
    // direction each: codes holds one entry per outline line (-1 for a line
    // without offset), offsets two vectors per line (at its start, at its
    // end). A point between two offset lines goes along their bisector (not
    // at all when they point opposite ways), one beside a single offset line
    // along that line's vector. Sizes that do not match the outline move
    // nothing.
    void OffsetOutlinePoints(int /*unused*/, const std::vector<int>& codes, const std::vector<vec2>& offsets);

public:
    // ===== end Replacing outline runs from another shape =====

    // ===== Unfolding the outline (Shape2DUnfold.cpp) =====
public:
    // The closed outline is mirrored across its fold line (an outline line)
    // into the full piece: the points between the fold's end and start come
    // back mirrored between its start and end, with mirrored lines, and the
    // fold line leaves the outline; the shape's linked twins follow. The
    // snapshot captures the shape with its twins first; its new-point and
    // new-line lists receive what the unfold creates. False, with nothing
    // changed, for an open outline or a line that is not on it. kind is
    // handed on to the mirrored points.
    bool UnfoldAlongLine(UndoShapePointLine* snapshot, Line* foldLine, int kind);
    // ===== end Unfolding the outline =====

    // ===== Cutting patterns by internal lines (Shape2DCutPatterns.cpp) =====
public:
    // Splits the closed polygon outline (model positions with their point
    // kinds; 1 and 3 are curve control points) along the open polyline cut
    // into two pieces that keep the outline's orientation. 0 with the
    // pieces filled, or the cut code: 5 the cut does not reach the outline
    // twice, 6 it crosses itself, 7 it leaves the outline again, crosses a
    // curve or would leave a piece without area. cutStart, when given,
    // takes the index in each piece of the point where its run along the
    // cut begins; the run goes on to the piece's last point and closes.
    static int SplitPolygonAlongPolyline(const std::vector<vec2>& outline, const std::vector<int>& outlineKinds,
                                         const std::vector<vec2>& cut, const std::vector<int>& cutKinds,
                                         std::vector<vec2> (&pieces)[2], std::vector<int> (&pieceKinds)[2],
                                         size_t* cutStart = nullptr);
    // Whether every point lies inside the closed polygon.
    static bool PolygonHoldsAll(const std::vector<vec2>& polygon, const std::vector<vec2>& points);

    // ===== end Cutting patterns by internal lines =====

    // ===== Merging patterns (Shape2DMergePatterns.cpp) =====
public:
    // The single run of selected outline lines: first its first line, span
    // its length less one; the whole outline gives (0, n - 1). withLinked
    // also counts a line whose linked line is selected. False (first -1)
    // when no line or more than one run is selected.
    bool GetSelectedOutlineRun(int& first, int& span, bool withLinked) const;

    // ===== end Merging patterns =====

    // ===== Instance and symmetric clones (Shape2DClones.cpp) =====
public:
    // True when other's outline is this one's, point by point in list
    // order, moved in the world (mirrored: also reflected about a vertical
    // line). Compared about the mean of the outline points, within two
    // thousandths of the larger extent (at least 0.01 mm).
    bool HasSameOutlineAs(const Shape2D& other, bool mirrored) const;

    // ===== end Instance and symmetric clones =====

    // ===== Offsetting the pattern outline (Shape2DOffsetOutline.cpp) =====
public:
    // ===== end Offsetting the pattern outline =====

    // ===== Notches and baselines (Shape2DNotches.cpp) =====
public:
    // ===== end Notches and baselines =====

    // ===== Angled internal lines and points at line ends (Shape2DAngledLines.cpp) =====
public:
    // ===== end Angled internal lines and points at line ends =====

    // ===== Offset as internal lines (Shape2DOffsetLines.cpp) =====
public:
    // ===== end Offset as internal lines =====

    // ===== Splitting lines at positions (Shape2DSplitLines.cpp) =====
public:
    // Whether the positions (shape coordinates) may split the picked line:
    // an empty list first takes the picked place on the line, and no
    // position may lie within 0.55 world millimetres of the line's ends.
    bool CheckSplitPositions(std::vector<vec2>& positions) const;
    // The picked place on the picked line, in shape coordinates.
    vec2 GetPickedPosition() const;
    // ===== end Splitting lines at positions =====
};

// The offset outline that an outer seam allowance draws, as points in its
// shape's frame appended to the list. The thick-line subsystem installs it
// (null removes it); without one a seam allowance adds no points.
using SeamAllowanceOutlineSource = void (*)(const ThickParametricLine& line, std::vector<vec2>& localPoints);
void SetSeamAllowanceOutlineSource(SeamAllowanceOutlineSource source);

// True when the point lies on the inner side of all four edges of a quad:
// dot(point − corners[k], normals[k]) < 0 for every k.
bool IsPointInsideQuad(const vec2 corners[4], const vec2 normals[4], const vec2& point);

// True at the first item of some group whose owner is the shape: groups is a
// range of item ranges and ownerOf(item) gives an item's owner shape. False
// for a null shape.
template <typename Groups, typename OwnerOf>
bool IsOwnerOfGroupItem(const Shape2D* shape, const Groups& groups, OwnerOf ownerOf)
{
    if (!shape)
        return false;
    for (const auto& group : groups) {
        for (const auto& item : group) {
            if (ownerOf(item) == shape)
                return true;
        }
    }
    return false;
}

} // namespace Quilvane
