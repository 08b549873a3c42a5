#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Instance.h"
#include "Source/Ingredient/Symmetry.h"
#include "Source/PatternEditor/Measure2D.h"

namespace Quilvane {

// One vertex of a flat shape's outline, or one control point of an outline
// line. The position is in the owning shape's own frame, in millimetres;
// each grading size has a position of its own (list index = size index).
// Mirrored twins pair through Symmetry, linked copies ring through Instance.
//
// The kind is 0 for an outline vertex; for a control point it is the type of
// the line that made it (1 head control point, 2 curve point, 3 Bezier
// handle, 4 arc point). Neither the kind nor the list index is saved.
class Point : public Symmetry, public Instance, public Element {
public:
    // Position (0, 0), no size positions.
    Point();
    // One size position equal to the position; selected through
    // SelectUnlessLinkedSelected when asked, deselected otherwise.
    Point(const vec2& position, bool selected);
    Point(const vec2& position, bool selected, int kind);
    // An empty size list gives one size position equal to the position.
    Point(const vec2& position, bool selected, int kind, const std::vector<vec2>& sizePositions);
    // A new element with the other's values (selection included), no links
    // and a cleared measure.
    Point(const Point& other);
    // The same, taking the given kind.
    Point(const Point& other, int kind);
    // Copies the element values and every point value; links and the measure
    // stay this point's own.
    Point& operator=(const Point& other);
    // Leaves its instance ring and its symmetric pair, so that no twin keeps
    // a link to a destroyed point.
    ~Point() override;

    // The surface a point lies on when it is placed on a 3D mesh; a plain
    // point lies on none.
    virtual Element* GetMeshOwner() const;

    // The 2D position (Element::GetPosition is the 3D query of every element).
    vec2& GetPosition2D() { return v2Position; }
    const vec2& GetPosition2D() const { return v2Position; }
    // Position := p; every size position moves by the same offset.
    void MoveTo(const vec2& p);
    // Adds d to the position and to every size position.
    void Translate(const vec2& d);

    int GetKind() const { return iKind; }
    void SetKind(int kind) { iKind = kind; }
    uint32_t GetListIndex() const { return uiListIndex; }
    void SetListIndex(uint32_t index) { uiListIndex = index; }

    bool IsHandleShared() const { return bHandleShared; }
    void SetHandleShared(bool value) { bHandleShared = value; }
    bool IsHandleBinded() const { return bHandleBinded; }
    void SetHandleBinded(bool value) { bHandleBinded = value; }

    // --- Grading sizes. ---
    const std::vector<vec2>& GetSizePositions() const { return arrSizeSpecificPosition; }
    void SetSizePositions(const std::vector<vec2>& positions) { arrSizeSpecificPosition = positions; }
    void AppendSizePosition() { arrSizeSpecificPosition.push_back(v2Position); }
    // Inserts the current position before entry index (index = count appends;
    // beyond that nothing).
    void InsertSizePosition(unsigned int index);
    bool HasGradedPositions() const { return arrSizeSpecificPosition.size() > 1; }
    // Position := size position [index]; an index past the end takes the last
    // entry (the first when there is at most one). Nothing without entries.
    void SelectSize(unsigned int index);
    // With one entry the current position; with more, entry [index] or the
    // last; the position itself without entries.
    vec2 GetPositionForSize(unsigned int index) const;

    Measure2D& GetMeasure() { return measure2D; }

    // --- The point and its twins (its instance ring and, where said, its
    // symmetric twin's ring). ---
    static void MoveLinked(Point* point, const vec2& p, bool withSymmetry);
    static void SetHandleSharedLinked(Point* point, bool value);
    static void SetHandleBindedLinked(Point* point, bool value);

private:
    void ResetPointState();

    vec2 v2Position{0.0f, 0.0f};
    bool bHandleShared = false;
    bool bHandleBinded = false;
    std::vector<vec2> arrSizeSpecificPosition;
    int32_t iKind = 0;
    uint32_t uiListIndex = 0;
    uint32_t uiScratch = 0;
    Measure2D measure2D;
};

// Leaves the instance ring and clears the partner's link back to `symmetry`:
// what an element with both mix-ins does before it is destroyed.
void DetachLinksBeforeDestruction(Symmetry* symmetry, Instance* instance);

} // namespace Quilvane
