#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

class QPainter;

namespace Quilvane {

// Handles sit 20 px outside the box; the rotation handle 30 px above the top
// handle row. Picking and drawing share these.
constexpr float kBoxHandleOffsetPx = 20.0f;
constexpr float kBoxRotationStemPx = 30.0f;

class Shape2D;

// The axis-aligned 2D box of the pattern window (y up: the minimum y is the
// bottom edge). A shape keeps two, the pattern editor one more as its
// selection box, which carries eight resize handles, a rotation handle and a
// pivot (point A). The box is empty while a corner still holds its starting
// extreme (the maximum starts at −3.4028235e38, the minimum at
// +3.4028235e38).
//
// Lengths given in pixels of the 2D view reach this class as the world length
// of one pixel (`pixelSize`), so that the box needs no camera.
class BoundingRectangle {
public:
    // Handle numbers: 0 to 7 the resize handles counter-clockwise from the
    // bottom-left corner, 8 the rotation handle, 9 the pivot.
    static constexpr int kRotationHandle = 8;
    static constexpr int kPivotHandle = 9;

    BoundingRectangle();
    virtual ~BoundingRectangle();

    // False while a corner holds its starting extreme, or when the diagonal
    // is not longer than 1e-5 (a box of a single point).
    bool IsValid() const;
    // Back to the starting values (the active handle aside).
    void Reset();

    // Grows the box to cover the point (per axis minimum and maximum).
    void Extend(const vec2& point);
    // Grows the box by the other's two corners.
    void Extend(const BoundingRectangle& other);
    // Only the corners.
    void SetCorners(const vec2& minimum, const vec2& maximum);

    const vec2& GetMin() const { return minimum; }
    const vec2& GetMax() const { return maximum; }
    float GetWidth() const;
    float GetHeight() const;
    // |height × width|.
    float GetArea() const;
    vec2 GetCenter() const;

    const vec2& GetPointA() const { return pointA; }
    void SetPointA(const vec2& point) { pointA = point; }
    const vec2& GetPointB() const { return pointB; }
    void SetPointB(const vec2& point) { pointB = point; }
    const vec2& GetPointC() const { return pointC; }
    void SetPointC(const vec2& point) { pointC = point; }

    int GetHoverHandle() const { return hoverHandle; }
    void SetHoverHandle(int handle) { hoverHandle = handle; }
    int GetActiveHandle() const { return activeHandle; }

    bool IsCentreCrossShown() const { return centreCrossFlag != 0; }
    void SetCentreCrossShown(bool on) { centreCrossFlag = on ? 1 : 0; }
    bool IsPivotHighlighted() const { return pivotHighlightFlag != 0; }
    void SetPivotHighlighted(bool on) { pivotHighlightFlag = on ? 1 : 0; }
    bool IsPivotHovered() const { return pivotHoverFlag != 0; }
    void SetPivotHovered(bool on) { pivotHoverFlag = on ? 1 : 0; }
    // Whether a nudge of the selection keeps point B on point A; set after
    // construction and reset.
    bool KeepsPointBOnA() const { return keepPointBOnA != 0; }
    void SetKeepPointBOnA(bool on) { keepPointBOnA = on ? 1 : 0; }

    // min − 26 px ≤ point ≤ max + 26 px on both axes, with 30 px more above
    // the top edge (the band where the shape's label sits).
    bool ContainsWithLabelMargin(const vec2& point, float pixelSize) const;
    // Within max(2, 4 px) of the centre.
    bool IsNearCentre(float pixelSize, const vec2& point) const;
    // False when the boxes, each shrunk by the margin, are apart on an axis.
    bool OverlapsWithMargin(const BoundingRectangle& other, float margin) const;

    // The handle under the point (0 to 9), stored as the active handle; −1
    // for none. An invalid box answers −1 and stores nothing.
    int PickHandle(const vec2& point, float pixelSize);

    // The corners of the shape's outline box.
    void SetToShapeOutline(const Shape2D& shape);
    // The union of the shapes' boxes (with their children) or of their
    // outline boxes; null entries are skipped.
    void SetToUnionOfShapes(const std::vector<Shape2D*>& shapes);
    void SetToUnionOfOutlines(const std::vector<Shape2D*>& shapes);
    // The union of the shapes' boxes into rectangle; with fresh, each box is
    // computed anew without touching the shapes' own boxes.
    static void UnionOfShapes(BoundingRectangle& rectangle, const std::vector<Shape2D*>& shapes, bool fresh);

    // With a pattern editor: a square of the larger side at the minimum
    // corner, at least 20 px when the editor's 2D view gives a pixel size.
    void MakeSquare();

    // The cursor code of the active handle for the UV editor: 0 (move the
    // selection) for no handle, else 1 to 9.
    int GetHandleCode() const;

    // The UV points of one UV-editor piece and the matrix that places them.
    struct UVPointSet {
        mat3 matrix;
        std::vector<vec2> points;
    };
    // Empties the box, grows it by each shape's box (null entries and empty
    // boxes add nothing) and puts points A and B at its centre.
    static void FitToShapes(BoundingRectangle& rectangle, const std::vector<Shape2D*>& shapes);
    // Only the corners: without pointAndLine as FitToShapes; with it, around
    // the box of each shape's selected points and lines, computed aside so
    // that the shapes keep their own boxes.
    static void FitShapes(BoundingRectangle& rectangle, const std::vector<Shape2D*>& shapes, bool pointAndLine);
    // The same over every UV point mapped by its piece's matrix.
    static void FitToUVPoints(BoundingRectangle& rectangle, const std::vector<UVPointSet>& pieces);

private:
    vec2 maximum;
    vec2 minimum;
    int32_t hoverHandle = -1;
    // Set by every PickHandle.
    int32_t activeHandle = -1;
    vec2 pointA{0.0f, 0.0f};
    vec2 pointB{0.0f, 0.0f};
    vec2 pointC{0.0f, 0.0f};
    uint8_t flag1 = 0;
    uint8_t centreCrossFlag = 0;
    uint8_t keepPointBOnA = 1;
    uint8_t pivotHighlightFlag = 0;
    uint8_t pivotHoverFlag = 0;

    // Drawing
public:
    // The box 20 px outside itself, dashed, with its centre cross, its eight
    // handles (two on a flat box) and the rotation handle, in the colour
    // (RGB) with handles of point size pointSize + 5. Nothing for an invalid
    // box. OpenGL state is restored afterwards.
    void DrawGL(float pixelSize, const vec3& color, float pointSize) const;
    // Four ticks around point A and two points on it.
    void DrawPivotGL(float pixelSize, const vec3& color, float pointSize) const;
    // The same box and handles with a painter (its state is restored).
    void DrawQt(QPainter* painter, float pixelSize, const vec3& color) const;
    void DrawPivotQt(QPainter* painter, float pixelSize, const vec3& color) const;
    // The colour at the centre of the handles: the selecting colour while
    // the pivot is hovered, orange while highlighted, else the editor
    // background. withUVGuide: a hovered pivot takes the UV-guide colour
    // while the editor shows its UV guide.
    vec3 GetHandleCentreColor(bool withUVGuide) const;
};

} // namespace Quilvane
