#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"

namespace Quilvane {

class Line;
class ParametricLine;
class SegmentSet;
class Shape2D;
class UBP;

// The piece of one shape outline between two break parameters (outline
// parameters, 0..1). It carries what the cloth mesh needs along that piece:
// how many mesh vertices lie strictly inside it, its boundary points once
// they exist (places ordered along it), and the mesh vertex numbers of those
// places after meshing.
//
// bUsePlaces picks the range the reading operations use: the segment's own
// fStart..fEnd (outline mode, before boundary points exist) or the outline
// parameters of its first and last place (place mode).
class Segment {
public:
    // Range 0 to 1, direction true, everything else empty.
    Segment();
    // end must be greater than start.
    Segment(float start, float end, Line* line, bool direction, Shape2D* ownerPattern, Shape2D* shape);
    // In outline mode the range is [start, end] and the interior count the
    // range's length along the outline times density, truncated; in place
    // mode the range is 0 to 1 and the count 0. The line is the outline line
    // that holds the middle of [start, end]. The shape must be given.
    Segment(float start, float end, bool direction, Shape2D* ownerPattern, Shape2D* shape, bool bUsePlaces, bool marker,
            float density);
    // The range, direction, line, owner and shape; no places, indices, count
    // or marker.
    Segment(const Segment& other);
    Segment& operator=(const Segment&) = delete;
    virtual ~Segment() = default;
    // Back to the default state: range 0 to 1, direction true, no places,
    // indices, count, line, set, owner or shape.
    void Reset();

    float GetStart(bool bUsePlaces) const;
    float GetEnd(bool bUsePlaces) const;
    // Outline mode only; place mode leaves the segment alone.
    void SetStart(float value, bool bUsePlaces);
    void SetEnd(float value, bool bUsePlaces);

    // |fEnd − fStart| times the shape's outline length (mm); 0 without a shape.
    float GetLength() const;
    // Place mode: the least distance between consecutive places; outline
    // mode: the length over (interior count + 1).
    float GetSpacing(bool bUsePlaces) const;
    // Interior point i at even spacing over the range, in the shape's own
    // frame, and its parameter on the line. The count must not be 0.
    vec2 GetInteriorPointPosition(unsigned int i) const;
    float GetInteriorPointLocalParameter(unsigned int i) const;
    // The position at outline parameter t between the places that bracket it.
    vec2 EvaluatePlacesAt(float t) const;

    uint32_t GetMeshPointCount() const { return uiMeshPointCount; }
    void SetMeshPointCount(uint32_t count) { uiMeshPointCount = count; }
    uint32_t GetMeshPointIndex(unsigned int i) const;
    std::vector<uint32_t>& GetMeshVertexIndices() { return arrMeshVertexIndex; }
    const std::vector<uint32_t>& GetMeshVertexIndices() const { return arrMeshVertexIndex; }

    UBPOnSegmentList& GetPlaces() { return listPlace; }
    const UBPOnSegmentList& GetPlaces() const { return listPlace; }
    // Registers every place with the representative of its point.
    void RegisterPlaces();
    // Both hold as many places, and each place's point (representative) is
    // the point of some place of the other.
    bool HasSamePoints(const Segment& other) const;
    // The points (representatives of the first and last places) at which
    // the two segments meet end to end, each once; with sameShapeOnly
    // nothing unless both lie on one shape.
    static void CollectSharedEndPoints(const Segment& a, const Segment& b, bool sameShapeOnly, std::vector<UBP*>& out);

    // The overlaps of a parametric line of the same shape with the range of
    // the places (at most two: the span and the span one turn back), as
    // ratios r0 ≤ r1 along the line; nothing for a line of another shape.
    void GetLineRanges(const ParametricLine& line, std::vector<float>& starts, std::vector<float>& ends) const;
    // The first range with r0 − 1e-5 ≤ ratio < r1 − 1e-5; false, with −1
    // written to both, when none holds it.
    bool FindLineRange(const ParametricLine& line, float ratio, float& start, float& end) const;

    bool GetDirection() const { return bDirection; }
    void SetDirection(bool value) { bDirection = value; }
    Line* GetLine() const { return line; }
    void SetLine(Line* value) { line = value; }
    SegmentSet* GetSegmentSet() const { return segmentSet; }
    void SetSegmentSet(SegmentSet* set) { segmentSet = set; }
    Shape2D* GetOwnerPattern() const { return ownerPattern; }
    Shape2D* GetShape() const { return shape; }
    bool IsMarked() const { return bMarked; }
    void SetMarked(bool value) { bMarked = value; }

private:
    // lo + (i + 1) / (count + 1) × (hi − lo).
    float InteriorOutlineParameter(unsigned int i) const;

    float fStart = 0.0f;
    float fEnd = 1.0f;
    bool bDirection = true;
    Line* line = nullptr;
    SegmentSet* segmentSet = nullptr;
    Shape2D* ownerPattern = nullptr;
    Shape2D* shape = nullptr;
    uint32_t uiMeshPointCount = 0;
    std::vector<uint32_t> arrMeshVertexIndex;
    UBPOnSegmentList listPlace{true};
    bool bMarked = false;
};

// A shape's segments in outline order; owns them.
class SegmentList : public SuperVector<Segment*> {
public:
    explicit SegmentList(bool ownsItems = true) : SuperVector<Segment*>(ownsItems) {}
    using SuperVector<Segment*>::Erase;

    // Deletes the segment at the position; in outline mode the following
    // segment takes over its range (erasing the last sets the new last
    // segment's end to 1). Returns the position.
    size_t Erase(size_t position, bool bUsePlaces);
    // The first segment on which FindLineRange holds the ratio; −1 when none.
    int FindSegmentAtLineRatio(const ParametricLine& line, float ratio) const;
    // 1 plus the number of segments after index (cyclically) that follow it
    // on the same outline line; stops at a repeated segment and on a closed
    // outline of a single line.
    unsigned int CountRunOnLine(size_t index) const;
    // False when the segment is in this list; otherwise whether some segment
    // of the list shares an end point (representatives of first and last
    // places) with it and that end point is the given point.
    bool SharesEndPointWith(const Segment* segment, const UBP* point) const;

    // Every segment of other is in this list (true for an empty other).
    bool ContainsAll(const SegmentList& other) const;
    // Some segment of the list lies on the outline line.
    bool HasSegmentOnLine(const Line* outlineLine) const;
    // The two segments stand next to each other in the list, the last and
    // the first included (the outline is closed).
    bool AreNeighbours(const Segment* a, const Segment* b) const;
    // The position of the first list that holds the segment; −1 when none.
    static int FindListHolding(const std::vector<const SegmentList*>& lists, const Segment* segment);
    // The index of the first segment of the line's shape whose outline range
    // (outline mode) holds the line's place at fraction (clamped to [0, 1]);
    // −1 when none does.
    int FindSegmentOfLine(const ParametricLine& line, float fraction) const;
};

} // namespace Quilvane
