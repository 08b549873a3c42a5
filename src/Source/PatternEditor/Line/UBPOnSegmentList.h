#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"

namespace Quilvane {

class UBP;

// The place of a boundary point on one segment: the stored point (resolved
// to its representative by the queries), its outline parameter and its
// ratio along a seam.
class UBPOnSegment {
public:
    // Writes the anchor value into the stored point's fixed flag.
    UBPOnSegment(UBP* point, bool anchor);
    UBPOnSegment(const UBPOnSegment& other) = default;
    UBPOnSegment& operator=(const UBPOnSegment&) = delete;
    virtual ~UBPOnSegment() = default;

    UBP* GetUBP() const;
    UBP* GetRawUBP() const { return ubp; }
    void SetUBP(UBP* point) { ubp = point; }
    vec2 GetPosition() const;
    uint32_t GetIndex() const;

    bool IsAnchor() const { return bAnchor; }
    // True also fixes the representative; false leaves it.
    void SetAnchor(bool anchor);
    bool IsFixed() const;
    void SetFixed(bool fixed);

    uint32_t GetListIndex() const { return uiIndex; }
    void SetListIndex(uint32_t index) { uiIndex = index; }
    float GetSeamRatio() const { return fSeamRatio; }
    void SetSeamRatio(float value) { fSeamRatio = value; }
    float GetOutlineParam() const { return fOutlineParam; }
    void SetOutlineParam(float value) { fOutlineParam = value; }

private:
    UBP* ubp = nullptr;
    bool bAnchor = false;
    uint32_t uiIndex = 0;
    float fSeamRatio = -1.0f;
    float fOutlineParam = 0.0f;
};

// The places of one segment, ordered along it; consecutive places bound the
// pieces of the segment. A segment's list owns its places.
class UBPOnSegmentList : public SuperVector<UBPOnSegment*> {
public:
    explicit UBPOnSegmentList(bool ownsItems = true) : SuperVector<UBPOnSegment*>(ownsItems) {}

    UBPOnSegment* Add(UBP* point, bool anchor);
    // The piece a (first ≤ a < last) whose closest point to the point's
    // position is nearest; last for an empty range. last must not pass the
    // list's size.
    unsigned int FindNearestPiece(const UBP* point, unsigned int first, unsigned int last) const;
    // The same for a position, over the whole list (count − 1 when it has
    // fewer than two places).
    unsigned int FindNearestPieceToPosition(const vec2& position) const;
    // Inserts an anchored place for the point after the nearest piece's
    // first place; returns its position.
    unsigned int InsertNearest(UBP* point, unsigned int first, unsigned int last);
    // Every place's list index becomes its position.
    void Renumber();

private:
    unsigned int NearestPiece(const vec2& position, unsigned int first, unsigned int last) const;
};

} // namespace Quilvane
