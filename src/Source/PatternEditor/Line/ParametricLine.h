#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Symmetry.h"

namespace Quilvane {

class KqVariantMap;
class Line;
class PatternList;
class ThickParametricLine;
class Segment;
class SegmentList;
class Shape2D;

// What a parametric line tells the M:N sewing group whose side it is: its
// geometry changed, so the seam pairs derived from the group's sides must be
// rebuilt. The sewing group implements it.
class SeamLinePairGroupLink {
public:
    virtual ~SeamLinePairGroupLink() = default;
    virtual void InvalidatePairs() = 0;
};

// A span of one shape's outline: from parameter fRatioStart on the start line
// to fRatioEnd on the end line (both lines of the shape's outline, not owned),
// forwards (towards increasing outline parameter) or backwards. Anchored to
// lines by parameter, it follows every outline edit. The base of the sides
// of seams, stitches, hems and seam allowances.
//
// Outline parameters u lie in [0, 1] by arc length (LineList); on a closed
// outline u = 0 and u = 1 are one place. The live ends are the lines'
// parameters mapped onto the outline; the stored ends (fStartOutlineRatio,
// fEndOutlineRatio) are written by the sewing code and measured against the
// outline's segment length. Coincident ends on a closed outline read as the
// whole loop while bFullLoopOnMeet is set, and as an empty line otherwise;
// on an open outline they are never valid.
class ParametricLine : public Symmetry, public Element {
public:
    // Reset.
    ParametricLine();
    ParametricLine(const ParametricLine&) = delete;
    ParametricLine& operator=(const ParametricLine&) = delete;
    // Leaves its symmetric pair.
    ~ParametricLine() override;

    // --- The primary virtual interface after Symmetry's. ---
    // Reset, then the same span on the new shape at the source shape's
    // position in oldShapes; false when the source's shape is not listed.
    virtual bool AssignFromCopiedShapes(const std::vector<Shape2D*>& oldShapes, const ParametricLine& source,
                                        const std::vector<Shape2D*>& newShapes);
    // The same one level up: the source's pattern (or its j-th child shape)
    // in oldPatterns gives the new pattern (or its j-th child shape).
    virtual bool AssignFromCopiedPatterns(const PatternList& oldPatterns, const ParametricLine& source,
                                          const PatternList& newPatterns);
    // Reset, store, NormalizeEnds.
    virtual void Initialize(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction);

    // --- Element overrides: selection follows iSelectedPart. ---
    bool IsSelected() const override;
    void Select() override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    void DeselectPartial() override;
    // A parametric line never reports a selected-element record.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;

    // --- Accessors. ---
    Shape2D* GetShape() const { return pShape; }
    Line* GetStartLine() const { return pStartLine; }
    Line* GetEndLine() const { return pEndLine; }
    float GetStartRatio() const { return fRatioStart; }
    float GetEndRatio() const { return fRatioEnd; }
    bool GetDirection() const { return bDirection; }
    int GetSelectedPart() const { return iSelectedPart; }
    void SetSelectedPart(int part) { iSelectedPart = part; }
    bool IsFullLoopOnMeet() const { return bFullLoopOnMeet; }
    void SetFullLoopOnMeet(bool value) { bFullLoopOnMeet = value; }
    const vec3& GetColor() const { return v3Color; }
    void SetColor(const vec3& color) { v3Color = color; }
    SeamLinePairGroupLink* GetGroup() const { return pSeamLinePairGroup; }
    // Stores the link only.
    void SetGroup(SeamLinePairGroupLink* group) { pSeamLinePairGroup = group; }
    // −1 when the line is not in the shape's outline.
    int GetStartLineIndex() const;
    int GetEndLineIndex() const;
    // The shape's owner pattern; null without a shape.
    Shape2D* GetPattern() const;
    // Shape coordinates; (0, 0) without the line.
    vec2 GetStartPosition() const;
    vec2 GetEndPosition() const;
    vec2 EvaluateOutlineAt(float u) const;

    // --- Span queries; stored picks the stored ends. ---
    float GetStartOutlineParameter(bool stored) const;
    float GetEndOutlineParameter(bool stored) const;
    // e − s forwards, s − e backwards, brought into [0, 1].
    static float GetCyclicSpan(float s, float e, bool direction);
    bool IsValid(bool stored) const;
    bool IsWholeLoop(bool stored) const;
    // 0 when invalid, 1 for a whole loop.
    float GetCoveredFraction(bool stored) const;
    // Millimetres: the covered fraction of the outline length (the segment
    // length with stored ends); 0 without a shape.
    float GetLength(bool stored) const;
    // The covered fraction of the outline measured under the world matrix.
    float GetWorldLength() const;
    float GetOutlineParameterAtFraction(float f, bool stored) const;
    float GetFractionOfOutlineParameter(float u) const;
    vec2 GetPositionAtFraction(float f) const;
    // False (null line) when there is no shape or outline; a fraction
    // outside [0, 1] is a programming error and is clamped.
    bool FindLineAtFraction(float f, Line*& line, float& t) const;
    bool FindLineAtDistanceFromStart(float d, Line*& line, float& t) const;
    bool FindLineAtDistanceFromEnd(float d, Line*& line, float& t) const;
    vec2 GetTangentAtFraction(float f) const;
    bool ContainsOutlineParameter(float u, bool inclusive, bool stored) const;
    bool ContainsRange(float a, float b, bool stored) const;
    bool Overlaps(const ParametricLine* other, bool stored) const;
    bool OverlapsLine(const Shape2D* shape, const Line* line) const;
    bool CoversLine(const Line* line) const;
    // 1 start, 2 end, 3 on the span, 0 none; p in world coordinates.
    int HitTestEnds(const vec2& p, float u, float radius, bool stored) const;
    bool IsInsideRect(const vec2& minimum, const vec2& maximum) const;
    bool IsNearEnd(bool atStart, float u, float tolerance) const;
    // For the first of line's linked lines that is the start (end) line: the
    // start (end) parameter, −1 for the other end.
    void GetEndParametersOnLine(Line* line, std::vector<float>& starts, std::vector<float>& ends) const;

    // --- Edits. ---
    // No shape, no lines, no group, nothing selected, full loop on meet,
    // stored ends 0, the name "ParamLine_<ID>".
    void Reset();
    void Set(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction, bool withTwin);
    void CopyFrom(const ParametricLine& source, bool withTwin);
    void SetShape(Shape2D* shape);
    void SetStartLine(Line* line);
    void SetEndLine(Line* line);
    void SetStartRatio(float t);
    void SetEndRatio(float t);
    void SetStartOutlineRatio(float x);
    void SetEndOutlineRatio(float x);
    void SetEndPoint(bool atStart, Line* line, float t);
    void MoveEnds(bool moveStart, bool moveEnd, float delta, bool withTwin);
    void NormalizeEnds();
    void Reverse(bool withTwin);
    bool MirrorFrom(const ParametricLine& source);
    static void SetDirectionLinked(ParametricLine* line, bool direction, bool withSymmetry);
    static void SelectLines(const std::vector<ParametricLine*>& lines, bool toggle, bool clearFirst);
    // Re-initialises this line on target over the part of source between the
    // fractions from and to; false when no placement matches the wanted
    // length.
    bool PlaceOnShape(Shape2D* target, const ParametricLine* source, float from, float to, bool patternOrientation,
                      bool sameOwner);
    // The shape that receives the piece of this line between the fractions
    // from and to. Without remap: the line's own shape. Otherwise the piece
    // (with lookUpPiece, the segment of pieces holding the line at from)
    // names the pattern whose outline carries it, else the internal shape
    // that carries it in the pattern holding the line's place at the middle
    // of the range. False (shape null) when neither is found.
    bool FindTargetShape(const PatternList& patterns, const SegmentList& pieces, const Segment* piece, float from,
                         float to, bool remap, bool lookUpPiece, Shape2D*& shape) const;

protected:
    void InvalidateGroup();
    const class LineList* GetOutline() const;
    bool IsOutlineClosed() const;

private:
    // Reads the ends by stored.
    void GetEnds(bool stored, float& s, float& e) const;
    bool ContainsParameterOnce(float u, bool inclusive, float s, float e) const;
    // The outline line at distance d (mm) from the outline parameter anchor,
    // walking forward (sign 1) or backward (-1) around the closed outline.
    bool FindLineAtOutlineDistance(float anchor, float sign, float d, Line*& line, float& t) const;
    bool TakeLinesOf(Shape2D* newShape, const ParametricLine& source);

    Shape2D* pShape = nullptr;
    Line* pStartLine = nullptr;
    Line* pEndLine = nullptr;
    float fRatioStart = 0.0f;
    float fRatioEnd = 0.0f;
    bool bDirection = true;
    vec3 v3Color{0.0f, 0.0f, 0.0f};
    int32_t iSelectedPart = 0;
    bool bFullLoopOnMeet = true;
    float fStartOutlineRatio = 0.0f;
    float fEndOutlineRatio = 0.0f;
    SeamLinePairGroupLink* pSeamLinePairGroup = nullptr;

    // Thick lines (ParametricLineThick.cpp)
public:
    // A new default thick line (the caller owns it) over the same shape,
    // lines, parameters and direction, its ends normalised; the colour is
    // not copied. Record readers of groups and trims read plain lines and
    // turn them into thick ones so.
    ThickParametricLine* ToThickParametricLine() const;

    // Saved forms (ParametricLineRecord.cpp)
public:
    // The span's record: "uiDepth" (1 on a pattern, 2 on a pattern's inner
    // shape), "uiShapeIndex" (depth 2: the shape's place among the
    // pattern's inner shapes), "uiSelfIndex" (the pattern's place in the
    // pattern list), "v3Color", "uiStartIndex", "uiEndIndex", "fRatioStart",
    // "fRatioEnd", "bDirection". Without a shape only the last six.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Reads the record against the pattern list, whose entry baseIndex +
    // "uiSelfIndex" is the pattern. A path that names no pattern or inner
    // shape refuses the record (false, with a log line) and changes nothing.
    // A line index at or past the outline's end takes the first line.
    bool Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int baseIndex);
    // The same record with the shape resolved inside a pattern block: depth
    // 1 is the block itself, depth 2 its inner shape at "uiShapeIndex".
    // Refused (false, unchanged) without such a shape.
    bool LoadBlockShape(const KqVariantMap& map, int version, const PatternList& patterns, Shape2D* block);
    // A pattern block's line on an editor pattern: "uiSelfIndex" counts from
    // the block's first pattern at blockIndex in the editor's list.
    bool LoadBlockPattern(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int blockIndex)
    {
        return Load(map, version, patterns, blockIndex);
    }
    // The block manager's line: "uiSelfIndex" counts from index in its list.
    bool LoadBlockManager(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int index)
    {
        return Load(map, version, patterns, index);
    }
    // The same on the given shape; the path keys are not read. False
    // without a shape or outline lines, or for a parameter outside [0, 1]
    // (NaN included); the line is then unchanged.
    bool LoadOnShape(const KqVariantMap& map, Shape2D* shape);
    // The binary stream form of older files: u32 depth, for depth 2 the
    // inner-shape index, u32 self index, 3 × f32 colour, u32 start and end
    // line index, f32 both parameters, u8 direction.
    bool WriteStream(FILE* file) const;
    // Reads the binary form onto the given shape (path entries skipped).
    // False when the stream ends early, names a depth the writer never makes
    // or holds a parameter outside [0, 1]; the line is then unchanged.
    bool LoadLegacyOnShape(FILE* file, int version, Shape2D* shape);
    // The older stream form against the patterns: binary from version 50
    // (as WriteStream writes it), text before ("%d " depth and path, the
    // colour from version 13, then "%d %d %f %f %d "). False, with the line
    // unchanged, when the stream ends early, the path names no shape with an
    // outline or a parameter lies outside [0, 1].
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int baseIndex);

private:
    // Takes the lines at the indices (the first line for one past the end).
    void TakeLinesAt(Shape2D* shape, unsigned int start, unsigned int end);

    // Drawing (ParametricLineDraw.cpp, render library)
public:
    // The span under the shape's world matrix as GL lines, each outline line
    // drawing its own part; then the end points asked for (a size of 0 hides
    // one). An invalid line with a shape and a start line shows only its
    // start point.
    void Draw2D(float startSize, float endSize, const vec3& startColor, const vec3& endColor, float lineWidth,
                const vec3& lineColor, float alpha, bool drawStart, bool drawEnd) const;
    // One size and colour for both ends.
    void Draw2D(float endSize, const vec3& endColor, float lineWidth, const vec3& lineColor, float alpha,
                bool drawEnds) const;
    // Draw2D with the widths and colours of a kind code (0–11, 16–18; other
    // codes take the default style), or the highlight style; end points
    // always show. viewScale / 50 is the half-length of the direction tick.
    // Nothing while the shape's mark flag is set.
    void DrawStyled(uint32_t kind, bool useOwnColor, float viewScale, bool showDirection, bool highlight,
                    bool otherSide) const;
    // A GL point at the start (atStart) or the end; nothing for size 0.
    void DrawEndPoint(float size, const vec3& color, float alpha, bool atStart) const;
    // The span on the owning pattern's current cloth positions as one GL
    // line strip in the current colour and width, lifted 1 mm towards the
    // viewer of the active 3D camera; the flat flag picks the flat ratio
    // tables for placing the ends on the mesh. A whole loop runs through
    // every mesh vertex of the outline. With showEndPoints the two ends
    // follow as GL points, 8 when picked, else 6. Nothing without a shape,
    // an owning pattern, or while a line on the way lacks its ratio tables.
    void Draw3D(bool showEndPoints, bool flat) const;
};

} // namespace Quilvane
