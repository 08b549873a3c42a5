#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"

namespace Quilvane {

class ParametricLine;
class SeamLine;
class Segment;
class Shape2D;
class UBPOnSegment;

// A boundary point: a vertex of a pattern's planar segment graph, created on
// the outline of the pattern or of one of its inner shapes. Points that
// coincide are merged: a merged point links to the point it was merged into,
// and position, index and the fixed state are read through the
// representative at the end of that chain. A point is born a representative
// and never becomes one again once merged.
class UBP {
public:
    // position: millimetres in 2D world coordinates. The point is its own
    // representative and the only member of its set; it lies on the pattern
    // boundary when the shape is pattern-kind.
    UBP(const vec2& position, Shape2D* shape);
    UBP(const UBP&) = delete;
    UBP& operator=(const UBP&) = delete;

    // Back to the state of a new point at its own position and shape.
    void Reset();
    UBP* GetRepresentative();
    const UBP* GetRepresentative() const;
    bool IsRepresentative() const { return link == this; }
    // Ends the link chain at this point.
    void MakeRepresentative() { link = this; }
    // The representative's position and index.
    vec2 GetPosition() const;
    uint32_t GetIndex() const;
    void SetIndex(uint32_t index) { uiIndex = index; }
    // Moves the representative.
    void SetPosition(const vec2& position) { GetRepresentative()->v2Position = position; }
    // The point's own stored position, merged or not.
    const vec2& GetOwnPosition() const { return v2Position; }
    Shape2D* GetShape() const { return shape; }
    UBP* GetLink() const { return link; }

    // The pattern-kind test of the point's own shape, computed now.
    bool IsOnPatternShape() const;
    bool IsOnPatternBoundary() const { return bOnPatternBoundary; }
    void SetOnPatternBoundary(bool value) { bOnPatternBoundary = value; }
    bool IsMarked() const { return bMarked; }
    void SetMarked(bool value) { bMarked = value; }
    bool IsFixed() const { return bFixed; }
    void SetFixed(bool value) { bFixed = value; }
    bool IsMergeRequested() const { return bMergeRequested; }
    bool IsInMesh() const { return bInMesh; }
    void SetInMesh(bool value) { bInMesh = value; }
    float GetSeamRatio() const { return fSeamRatio; }
    void SetSeamRatio(float value) { fSeamRatio = value; }

    // A vertex of the mesh being built: a representative on an unmarked
    // segment of the pattern, and on the pattern boundary or unmarked.
    bool IsMeshVertex() const;

    UBP* GetPreviousNeighbour() const { return prevNeighbour; }
    UBP* GetNextNeighbour() const { return nextNeighbour; }
    void SetNeighbours(UBP* previous, UBP* next)
    {
        prevNeighbour = previous;
        nextNeighbour = next;
    }

    // Renumbers the segment's places and makes the stored points of the
    // nearest piece's two places the point's neighbours.
    static void PlaceBetweenNeighbours(UBP* point, Segment* segment);

    // True when a member of either representative's set has the other
    // representative as its neighbour: the two ends of one boundary piece.
    bool IsAdjacentTo(const UBP* other) const;
    // Merges this point into other's representative R: R takes this point's
    // members, both become fixed, and the pattern-boundary state spreads
    // over this point, its former link, other and R.
    void MergeInto(UBP* other);
    // The merge of sewing: refused (false) for the ends of one piece and for
    // two points of pattern-kind shapes; a pattern outline point stays the
    // representative.
    bool TryMerge(UBP* other);

    // The places that refer to this point, without duplicates, in the order
    // they were added.
    void AddPlace(UBPOnSegment* place);
    const std::vector<UBPOnSegment*>& GetPlaces() const { return arrPlace; }
    // The points merged into this one, itself included (on representatives).
    const std::set<UBP*>& GetMembers() const { return setMembers; }

private:
    bool bMarked = false;
    bool bOnPatternBoundary = false;
    uint32_t uiIndex = 0;
    Shape2D* shape = nullptr;
    vec2 v2Position{0.0f, 0.0f};
    UBP* link = nullptr;
    bool bFixed = false;
    bool bMergeRequested = false;
    std::vector<UBPOnSegment*> arrPlace;
    float fSeamRatio = -1.0f;
    bool bInMesh = false;
    UBP* prevNeighbour = nullptr;
    UBP* nextNeighbour = nullptr;
    // Only membership is asked of it, so the address order never shows.
    std::set<UBP*> setMembers;

    // Seams between coincident segments (Shape2DCoincidentSegments.cpp)
public:
    // Whether the seam's covered segments (collected afresh from the points)
    // run along the chord from this point to the other: every point within
    // 0.1 of it and, when the line lies on a pattern or a hole, no point of
    // a pattern or hole in between.
    bool CoversSegmentPoints(const UBP* other, const ParametricLine& line, SeamLine& seam) const;
};

// The boundary points of one pattern (its outline and its inner shapes'
// outlines); owns them.
class UBPList : public SuperVector<UBP*> {
public:
    UBPList() : SuperVector<UBP*>(true) {}

    // Appends a new point at the position (index = its list position) and,
    // when a representative lies within 0.001 mm, merges it into that one.
    UBP* AddPoint(const vec2& position, Shape2D* shape);
    // Every point's index becomes its position in the list.
    void Renumber();
    // The representative nearest to the position within the tolerance: among
    // the candidate places first, then among the list's representatives in
    // list order (ties keep the earlier). raw receives the stored point the
    // result came from. Null when nothing lies within the tolerance.
    UBP* FindNearest(const std::vector<UBPOnSegment*>& candidates, UBP*& raw, const vec2& position,
                     float tolerance) const;
};

} // namespace Quilvane
