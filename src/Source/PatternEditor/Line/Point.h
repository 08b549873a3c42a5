#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Shape/Measure2D.h"

class QPainter;
class QXmlStreamWriter;

namespace Quilvane {

class DisplayStatePointLine;
class KqVariantMap;

// One grading-size offset: entry sizeIndex moves by u times the frame's first
// column and v times its second (their x and y components).
struct PointSizeOffset {
    uint32_t sizeIndex = 0;
    float u = 0.0f;
    float v = 0.0f;
};

// One vertex of a flat shape's outline, or one control point of an outline
// line. The position is in the owning shape's own frame, in millimetres;
// each grading size has a position of its own (list index = size index).
// Mirrored twins pair through Symmetry, linked copies ring through Instance;
// twins store the same local coordinates (the mirror image comes from the
// twin shape's transform).
//
// Invariant of the constructors that take a position and of both readers:
// at least one size position, and a single one equals the position it was
// made with. A default-constructed point has none until it is read.
//
// The kind is 0 for an outline vertex; for a control point it is the code
// of the curve that made it (3 a Bezier handle). Neither the kind, the list
// index, the scratch value nor the segment indices are saved.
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
    // bHandleShared on this point only.
    Point(const vec2& position, bool selected, int kind, bool handleShared);
    Point(const vec2& position, bool selected, const std::vector<vec2>& sizePositions);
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

    // The element's own forms stay reachable beside the point's.
    using Element::Load;
    using Element::Transform;
    using Element::Translate;

    // --- The point's own virtual interface; a plain point lies on no mesh. ---
    // The binary stream form: position, size count, size positions.
    virtual bool WriteStream(FILE* file) const;
    // Reads the value-map record (version and owner serve points placed on
    // a mesh). NaN and infinite values are refused with a log line.
    virtual void Load(const KqVariantMap& map, int version, Element* owner);
    // Reads the stream form of the given version; false when the stream ended
    // early or held a number that is not finite (what was read is kept).
    virtual bool ReadStream(FILE* file, int version, Element* owner);
    // Re-anchors a point placed on a mesh; m maps the position into the mesh.
    virtual void UpdateMeshAttachment(const mat3& m);
    virtual bool IsOnMesh() const;
    // The surface a point lies on when it is placed on a 3D mesh; a plain
    // point lies on none.
    virtual Element* GetMeshOwner() const;
    // Pattern-window position of a point on a mesh; (0, 0) for a plain one.
    virtual vec2 GetWorldPosition() const;
    virtual vec3 GetPosition3D() const;
    // Where the 2D and 3D drawing emits the point's vertex; false when it
    // emits none (a plain point draws through Draw and Paint instead).
    virtual bool GetEmitPosition2D(vec2& out) const;
    virtual bool GetEmitPosition3D(vec3& out) const;

    // The point record: "v2Position", "arrSizeSpecificPosition", "measure2D",
    // "bHandleShared" (not the name).
    void Save(KqVariantMap& map) override;
    // A point never reports a selected-element record.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;

    // Reads only "v2Position", when present and finite.
    void LoadPosition(const KqVariantMap& map);
    // A "Point" element with "X", "Y" and one "GradingPoint" per size position.
    void WriteXml(QXmlStreamWriter& writer) const;

    // --- Position. Element::GetPosition is the 3D query of every element. ---
    vec2& GetPosition2D() { return v2Position; }
    const vec2& GetPosition2D() const { return v2Position; }
    // Position := p; every size position moves by the same offset.
    void MoveTo(const vec2& p);
    // Adds d to the position and to every size position.
    void Translate(const vec2& d);
    // Applies the affine matrix to the position and every size position.
    void Transform(const mat3& m);
    // Position and size positions := the other's.
    void CopyPositionsFrom(const Point& other);

    int GetKind() const { return iKind; }
    void SetKind(int kind) { iKind = kind; }
    uint32_t GetListIndex() const { return uiListIndex; }
    void SetListIndex(uint32_t index) { uiListIndex = index; }
    uint32_t GetScratch() const { return uiScratch; }
    void SetScratch(uint32_t value) { uiScratch = value; }
    std::vector<uint32_t>& GetSegmentIndices() { return arrSegmentIndex; }
    const std::vector<uint32_t>& GetSegmentIndices() const { return arrSegmentIndex; }

    bool IsHandleShared() const { return bHandleShared; }
    void SetHandleShared(bool value) { bHandleShared = value; }
    bool IsHandleBinded() const { return bHandleBinded; }
    void SetHandleBinded(bool value) { bHandleBinded = value; }

    // --- Grading sizes. ---
    const std::vector<vec2>& GetSizePositions() const { return arrSizeSpecificPosition; }
    void SetSizePositions(const std::vector<vec2>& positions) { arrSizeSpecificPosition = positions; }
    unsigned int GetSizeCount() const { return static_cast<unsigned int>(arrSizeSpecificPosition.size()); }
    void AppendSizePosition() { arrSizeSpecificPosition.push_back(v2Position); }
    // Inserts the current position before entry index (index = count appends;
    // beyond that nothing).
    void InsertSizePosition(unsigned int index);
    // Nothing when index is not below the count.
    void RemoveSizePosition(unsigned int index);
    bool HasSizeIndex(unsigned int index) const { return index < arrSizeSpecificPosition.size(); }
    bool HasGradedPositions() const { return arrSizeSpecificPosition.size() > 1; }
    // False (out unchanged) when index is out of range.
    bool GetSizePosition(unsigned int index, vec2& out) const;
    // Position := size position [index]; an index past the end takes the last
    // entry (the first when there is at most one). Nothing without entries.
    void SelectSize(unsigned int index);
    // With one entry the current position; with more, entry [index] or the
    // last; the position itself without entries.
    vec2 GetPositionForSize(unsigned int index) const;
    // Entry [index] reflected about the line through origin along direction;
    // (0, 0) when index is out of range.
    vec2 GetMirroredSizePosition(const vec2& origin, const vec2& direction, unsigned int index) const;
    // Offsets whose size index is out of range are ignored.
    void ApplySizeOffsets(const std::vector<PointSizeOffset>& offsets, const mat3& frame);
    void ApplySizeOffsetsScaled(const std::vector<PointSizeOffset>& offsets, float scale, const mat3& frame);

    Measure2D& GetMeasure() { return measure2D; }
    const Measure2D& GetMeasure() const { return measure2D; }

    // --- The point and its twins: its instance ring and, where said, its
    // symmetric twin's ring. ---
    static void CollectLinkedPoints(Point* point, bool withSymmetry, std::vector<Point*>& out);
    static void MoveLinked(Point* point, const vec2& p, bool withSymmetry);
    static void TranslateLinked(Point* point, const vec2& d, bool withSymmetry);
    static void CopyPositionsLinked(Point* point, const Point& source, bool withSymmetry);
    static void SetHandleSharedLinked(Point* point, bool value);
    static void SetHandleBindedLinked(Point* point, bool value);
    // Nothing when index is not below the point's own count; else entry
    // [index] := p on every twin that has that entry.
    static void SetSizePositionLinked(Point* point, unsigned int index, const vec2& p);
    static void ApplySizeOffsetsLinked(Point* point, const std::vector<PointSizeOffset>& offsets, const mat3& frame);
    static void ApplySizeOffsetsScaledLinked(Point* point, const std::vector<PointSizeOffset>& offsets, float scale,
                                             const mat3& frame);

    // --- Drawing. ---
    // The size and colour the point is drawn with, by its first matching
    // state: selected and selecting, selecting, selected, a twin selected
    // (selected size in the symmetric-selected colour), normal.
    void GetDrawStyle(const DisplayStatePointLine& style, const vec3& symmetricSelectedColor, float& size,
                      vec3& color) const;
    // Paints the point with a 6-pixel round pen: the selecting colour while
    // selecting, else the given colour (0..255); unless the point is selected
    // and not selecting, a white 4-pixel centre on top.
    void Paint(QPainter* painter, const vec3& color) const;

protected:
    // The state every constructor and both readers start from: deselected,
    // not selecting, kind 0, no size positions, a cleared measure and both
    // handle flags clear. The position is kept.
    void ResetPointState();
    // Point::Load's steps 2 to 6 (after the reset).
    void LoadPointRecord(const KqVariantMap& map);
    // Point::ReadStream's steps 2 to 4 (after the reset).
    bool ReadPointStream(FILE* file, int version);
    // One size position = position when there is none; a single one is
    // overwritten with the position.
    void EnsureSizePositions();

private:
    vec2 v2Position{0.0f, 0.0f};
    bool bHandleShared = false;
    bool bHandleBinded = false;
    std::vector<vec2> arrSizeSpecificPosition;
    int32_t iKind = 0;
    uint32_t uiListIndex = 0;
    uint32_t uiScratch = 0;
    std::vector<uint32_t> arrSegmentIndex;
    Measure2D measure2D;
};

// Leaves the instance ring and clears the partner's link back to `symmetry`:
// what an element with both mix-ins does before it is destroyed.
void DetachLinksBeforeDestruction(Symmetry* symmetry, Instance* instance);

} // namespace Quilvane
