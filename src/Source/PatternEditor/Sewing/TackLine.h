#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class TackLinePair;
class TackLinePoint;

// One line of a line tack: its pick points (placed by the user or kept as
// control points) and its draw points (every point along the line in
// order, each pick point among them). A null point is stored like any
// other entry and never counted.
class TackLine : public Element {
public:
    explicit TackLine(TackLinePair* owner = nullptr);
    TackLine(const TackLine&) = delete;
    TackLine& operator=(const TackLine&) = delete;
    ~TackLine() override;

    TackLinePair* GetOwnerPair() const { return pOwnerPair; }
    void SetOwnsPoints(bool owns) { bOwnsPoints = owns; }
    // Sets the owner's both-lines flag; nothing without an owner.
    void SetPairShowBothLines(bool show);

    const std::vector<TackLinePoint*>& GetPickPoints() const { return pointList; }
    const std::vector<TackLinePoint*>& GetDrawPoints() const { return drawPointList; }
    // With addReference the point gains a holder.
    void AddDrawPoint(TackLinePoint* point, bool addReference);
    void AddPickPoint(TackLinePoint* point, bool addReference);
    // Inserted from index on; draw points gain a holder each. Both renumber.
    void InsertDrawPoints(size_t index, const std::vector<TackLinePoint*>& points);
    void InsertPickPoints(size_t index, const std::vector<TackLinePoint*>& points);
    // From the entry first up to and including last, in the list's order;
    // nothing when either is null or the list is empty. Removed entries are
    // released when asked, never deleted.
    static void RemoveRange(TackLinePoint* first, TackLinePoint* last, std::vector<TackLinePoint*>& list, bool release);
    static void EraseAt(size_t position, std::vector<TackLinePoint*>& list, bool release);
    std::vector<TackLinePoint*>& PickPointList() { return pointList; }
    std::vector<TackLinePoint*>& DrawPointList() { return drawPointList; }
    // Null out of range.
    TackLinePoint* GetPickPoint(int index) const;
    TackLinePoint* GetDrawPoint(int index) const;
    void RenumberPickPoints();
    void RenumberDrawPoints();
    void Renumber();
    void Reverse();
    // When the line owns its points, releases every draw point and deletes
    // those nobody holds any more; empties both lists.
    void Clear();

    // Pick points exist and every draw point lies on a triangle of its mesh.
    bool IsPlacementValid() const;
    // The draw points on their meshes' current surfaces, in order (unplaced
    // ones left out).
    std::vector<vec3> CollectDrawPositions() const;

    // The owner pair's thread length in the display unit; 0 without one.
    float GetThreadLength() const;
    void SetThreadLength(float displayValue);
    // The owner pair's lengths of every tack pair in millimetres (empty
    // without an owner), and putting them back.
    std::vector<float> GetPairThreadLengths() const;
    void SetPairThreadLengths(const std::vector<float>& millimetres);

    // The line through its draw points and its pick points as dots
    // (TackLineDraw.cpp).
    void Draw3D(const vec4& lineColor, const vec4& pointColor, const vec4& selectedColor, float alpha, float lineWidth,
                float pointSize, bool drawPoints) const;

private:
    std::vector<TackLinePoint*> pointList;
    std::vector<TackLinePoint*> drawPointList;
    TackLinePair* pOwnerPair;
    bool bOwnsPoints = true;
};

} // namespace Quilvane
