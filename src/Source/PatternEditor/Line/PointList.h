#pragma once

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/PatternEditor/Line/Point.h"

class QXmlStreamWriter;

namespace Quilvane {

class LineList;
class Shape2D;
struct ImportedPointRecord;

// The ordered container of points: a shape's outline points, a line's
// control points, a temporary selection. Whether it owns (deletes) its
// points is its owner's choice, given at construction. Lists filled by the
// collecting operations never own their points: those operations empty the
// list without deleting, clear the flag and then append.
//
// A point's list index is the scratch of the list that renumbered it last
// (UpdatePointIndices); the neighbour queries renumber before they search.
class PointList : public SuperVector<Point*> {
public:
    explicit PointList(bool ownsItems = false) : SuperVector<Point*>(ownsItems) {}

    // Every point's list index becomes its position in this list.
    void UpdatePointIndices();

    // --- Grading sizes over all points, in order. ---
    void AppendSizePositionForAll();
    void SelectSizeForAll(unsigned int index);
    void InsertSizePositionForAll(unsigned int index);
    void RemoveSizePositionForAll(unsigned int index);
    // Every point's size positions become count copies of its position.
    void ResetSizePositions(unsigned int count);
    void ApplySizeOffsetsForAll(const std::vector<PointSizeOffset>& offsets, const mat3& frame);
    // One scale per point; a list of another length changes nothing and is
    // reported as a programming error.
    void ApplySizeOffsetsScaledForAll(const std::vector<PointSizeOffset>& offsets, const std::vector<float>& scales,
                                      const mat3& frame);
    bool AnyGradedPoint() const;
    // Some point has more than index size positions.
    bool AnyHasSizeIndex(unsigned int index) const;
    void CollectSizePositions(unsigned int index, std::vector<std::pair<Point*, vec2>>& out) const;
    // The table's entry of every point := a copy of its size positions.
    void StoreSizePositions(std::map<Point*, std::vector<vec2>>& table) const;

    // --- Selection. ---
    // SelectUnlessLinkedSelected on every point in order.
    void SelectAll();
    void DeselectAll();
    bool AnySelected() const;
    // False for an empty list.
    bool AllSelected() const;
    PointList GetSelectedPoints() const;
    void CollectSelected(const PointList& list);
    // Each selected control point of each line; a selected type-3 line lists
    // every one of its control points (a selected one twice).
    void CollectSelectedControlPoints(const LineList& lines);
    // Both ends of every selected line and the selected ends of the others,
    // each point once.
    void CollectSelectedEndPoints(const LineList& lines);

    // --- Neighbours and lookup. ---
    bool Contains(const Point* point) const;
    // The nearest point (the earlier one on ties); null for an empty list.
    Point* FindNearest(const vec2& position) const;
    // With wrap-around; null when point is not in the list.
    Point* GetNextPoint(const Point* point);
    Point* GetPreviousPoint(const Point* point);
    // The first later point with more than one size position; from the last
    // point the first one when it is graded; else null.
    Point* GetNextGradedPoint(const Point* point);
    // The nearest earlier graded point; null when none (no wrap).
    Point* GetPreviousGradedPoint(const Point* point);

    // --- Copying and creating points. ---
    // Clear (false), then a copy of every point of other: chalk points as
    // chalk points, given owner when it is not null.
    void CopyFrom(const PointList& other, Element* owner);
    // One new unselected point per imported record (one size position = its
    // position when the record has none).
    void AppendFromRecords(const std::vector<ImportedPointRecord>& records);
    // Appends the mirror image of source across the line through axisOrigin
    // along axisDirection, taken in the shape's world frame and mapped back
    // into its own; the size positions are mirrored the same way. The new
    // point takes the source's bHandleShared on itself and its twins.
    Point* AppendMirrored(const Shape2D* shape, const Point* source, const vec2& axisDirection, const vec2& axisOrigin,
                          int kind, bool selected);

    // --- Persistence. ---
    // One nested map per point, each filled by the point's Save.
    void Save(KqVariantArray& out) const;
    // Clear (true), then one new plain point per element, reading itself
    // when the element is a map (a default point otherwise).
    void Load(const KqVariantArray& elements, int version, Element* owner);
    // Point i reads only its position from element i when that is a map.
    void LoadPositions(const KqVariantArray& elements);
    // Clear (true), then the count and the points of the older stream form.
    // False when the stream ended early; the points read so far are kept.
    bool ReadStream(FILE* file, int version, Element* owner);
    // Each point's "Point" element in list order.
    void WriteXml(QXmlStreamWriter& writer) const;

private:
    void BeginCollecting();
};

} // namespace Quilvane
