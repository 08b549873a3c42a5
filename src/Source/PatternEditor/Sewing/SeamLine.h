#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"

class QXmlStreamWriter;

namespace Quilvane {

class IndexPair;
class KqVariantMap;
class Line;
class Pattern;
class PatternList;
class Segment;
class SegmentSetList;
class Shape2D;
class UBP;
class UBPOnSegment;

// One sewn side of a 1:1 seam: a thick line (type 4) along a stretch of one
// shape's closed outline, plus what ties it to the cloth mesh: the outline
// segments it covers and the cloth-mesh vertex indices of its pattern along
// it. Every list a seam line produces runs in seam direction (with the
// outline when the direction flag is set, against it otherwise).
//
// bUsePlaces picks how ends are read: the segments' first and last places
// and the line's stored outline ratios (after boundary points exist), or the
// segments' own parameters and the line's Lines and parameters.
class SeamLine : public ThickParametricLine {
public:
    SeamLine();
    // A side known only by its pattern and mesh vertices (the garment
    // welding's form); valid when the pattern is given.
    SeamLine(Pattern* pattern, std::vector<unsigned int> meshVertices);
    // A new element with the source's span, colour, segments and indices.
    SeamLine(const SeamLine& other);
    SeamLine& operator=(const SeamLine& other);
    ~SeamLine() override;

    // A seam line never joins a selection by itself: its pair and group
    // stand for it.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;

    // The pattern the line's vertices belong to: the one given to the
    // welding constructor, else the owner pattern of the line's shape.
    Pattern* GetPattern() const;
    void SetPattern(Pattern* value) { pattern = value; }
    const std::vector<unsigned int>& GetMeshVertices() const { return arrMeshPointIndex; }
    std::vector<unsigned int>& GetMeshVertices() { return arrMeshPointIndex; }
    using ParametricLine::IsValid;
    bool IsValid() const { return bValid && GetPattern() != nullptr; }
    void SetValid(bool value) { bValid = value; }
    bool IsVirtualSeam() const { return bVirtualSeam; }
    void SetVirtualSeam(bool value) { bVirtualSeam = value; }
    const std::vector<Segment*>& GetCoveredSegments() const { return arrCoveredSegment; }
    // Set when a walk found no segment starting at the line's start (the
    // shape's segments do not match the line); the pair reads it to flag
    // itself. Cleared by the next walk that finds one.
    bool HasSegmentMismatch() const { return bSegmentMismatch; }

    // --- Set-up ---
    // Drops the stitch style, resets the span and sets thick-line type 4.
    void ResetAsSeamLine();
    void Setup(Shape2D* shape, const vec3& color, Line* startLine, Line* endLine, float startRatio, float endRatio,
               bool direction);
    // The source's span carried onto copied patterns (the source's pattern,
    // or its inner shape, at the same place in newPatterns) or copied shapes
    // (shape i of oldShapes becomes shape i of newShapes), with its colour.
    // False when the source's shape is not among the old ones.
    bool SetupOnMappedPattern(const PatternList& oldPatterns, const SeamLine& source, const PatternList& newPatterns);
    bool SetupOnMappedShape(const std::vector<Shape2D*>& oldShapes, const SeamLine& source,
                            const std::vector<Shape2D*>& newShapes);
    // Nothing for a null source. The span (with its stored outline ratios),
    // colour, segments, indices and the virtual-seam flag.
    void CopyFrom(const SeamLine* source, bool withTwin = true);

    // --- Mesh point indices (seam direction) ---
    // The segments of the shape that the line covers; false (list empty)
    // when no segment starts at the line's start.
    bool CollectSegments(bool bUsePlaces);
    // The covered segments' mesh indices in seam direction, a vertex shared
    // by consecutive segments once.
    void BuildMeshPointIndices();
    // The k-th index of covered segment i in seam direction.
    uint32_t GetMeshPointIndex(size_t segment, size_t k) const;
    bool HasMeshPoint(const Shape2D* owner, uint32_t index) const;
    bool HasMeshEdge(const Shape2D* owner, uint32_t a, uint32_t b) const;
    // The mesh edge (k, k + 1) of the line nearest to a 3D point and the
    // parameter on it; 3.4028235e38 with edge and t −1 without two indices.
    float FindNearestMeshEdge(const vec3& point, int& edge, float& t) const;
    bool IsPatternUpdatePending() const;
    // Start, end and middle of this line's range lie on the other line.
    bool IsCoveredBy(const SeamLine* other) const;
    // Same direction and the same ends, either way round (exact).
    bool IsSameSpan(const SeamLine& other) const;

    // --- Saved and exported forms ---
    // The record: "mapParamLine" (the parametric line's record),
    // "arrMeshPointIndex" and "mapThickParamLine" (the thick keys only);
    // Save names the document's styles.
    using ThickParametricLine::Save;
    void Save(KqVariantMap& map) override;
    void Save(KqVariantMap& map, const ThickLineStyles& styles);
    // Reset as a seam line, then the keys present. False when the
    // parametric line names no shape (the rest is read all the same).
    bool Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset,
              const ThickLineStyles& styles);
    // The older stream form: the parametric line's, the mesh point indices,
    // and from version 228 the thick-line block. False when the stream ends
    // early or the line names no shape.
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset);
    // The mesh point part of the older stream form, which follows the
    // parametric line's: from version 50 a 32-bit count and the indices,
    // from 32 to 49 the text record "MeshPointCount: %d" and the values,
    // before 32 nothing. The count is bounded by the bytes left; false (the
    // indices read so far kept) when the stream ends or a value is missing.
    bool LoadLegacyMeshPoints(FILE* file, int version);
    // The "SeamLine" element of the mesh metadata document: the 1-based
    // vertex numbers of the indices joined by "/", from the pattern's offset
    // (offsetMode) or from the number of (patternKey, index); missing
    // entries are inserted as 0. Nothing for fewer than two indices.
    void WriteXml(QXmlStreamWriter& writer, int patternKey, std::map<IndexPair, uint32_t>& vertexNumbers,
                  std::map<int, uint32_t>& patternOffsets, bool offsetMode) const;

    // --- Boundary points and seam ratios (SeamLineRatios.cpp) ---
    // The canonical set of every covered segment, duplicates kept.
    void CollectSegmentSets(SegmentSetList& sets, bool bUsePlaces);
    // Of each covered segment's seam-first place: its fixed and anchor state.
    void CollectSegmentFlags(std::vector<bool>& fixed, std::vector<bool>& anchor, bool bUsePlaces);
    // One seam ratio per covered segment: its seam-first place's, or in Line
    // mode the outline distance of its start from the line's start.
    void CollectSegmentRatios(std::vector<float>& ratios, bool bUsePlaces);
    // The places' seam ratios from their outline parameters (anchored places
    // only with includeAnchors).
    void AssignRatiosFromOutline(bool includeAnchors);
    // The anchored places' ratios by 2D arc length between the non-anchored
    // places around them.
    void InterpolateAnchorRatios();
    // The non-anchored places' ratios onto the other line of the pair.
    void CopyRatiosTo(SeamLine& other) const;
    void ResetPointRatios();
    // Ratios by arc length on the points of the two lines of a virtual seam
    // (which share their first and last point); per covered segment, whether
    // the other line lacks a boundary at its seam-first point, and that
    // point's ratio.
    void AssignArcLengthRatios(SeamLine& other, std::vector<bool>& flagsA, std::vector<bool>& flagsB,
                               std::vector<float>& ratiosA, std::vector<float>& ratiosB);
    // Merges the two lines' points position by position; true when the
    // first and the last merge succeeded.
    bool MergePointsWith(SeamLine& other);
    Segment* GetPreviousSegment(const Segment* segment) const;
    bool HasStartSegment() const;
    void SnapEndsToSegments();
    UBP* GetFirstPoint() const;
    UBP* GetLastPoint() const;
    // Anchors every place but each covered segment's first and last; returns
    // the number of covered segments.
    size_t AnchorInteriorPlaces();
    bool AreInteriorPlacesAnchored();

    // --- Drawing (SeamLineDraw.cpp, render library). ---
    using ParametricLine::Draw2D;
    using ParametricLine::Draw3D;
    // The line's styled 2D drawing: mode is the style kind, selected draws
    // the highlight, an inactive line is drawn white instead of in its own
    // colour, and showDirection adds the direction tick (view / 50 long
    // each way). End points show on every shape, so pairsMode changes
    // nothing. Nothing while the shape is marked.
    void Draw2D(int mode, bool selected, bool active, float view, bool showDirection, bool pairsMode) const;
    // The line on its pattern's cloth with its end points, in the given
    // colour or in its own at alpha 0.6, and a tick across it at a fifth of
    // its way that shows the seam direction. Nothing without an owning
    // pattern. Every OpenGL state it sets is restored.
    void Draw3D(bool useColor, const vec4& color, float width) const;
    // The line's mesh edges in the 2D view as a black band 1 mm wide.
    // Nothing for fewer than two mesh points or indices the mesh no longer
    // holds.
    void DrawMeshBand2D() const;

    // --- What a seam pair marks on its two lines. ---
    // The first-side flag: set on side 0 of a pair.
    bool IsFirstSide() const { return bFirstSide; }
    void SetFirstSide(bool value) { bFirstSide = value; }
    bool IsLineVisible() const { return bLineVisible; }
    void SetLineVisible(bool value) { bLineVisible = value; }

private:
    // The name and colour after a mapped set-up; mapped becomes the validity.
    bool FinishMappedSetup(const SeamLine& source, bool mapped);
    // The covered segments, in seam direction, from the walk of the shape's
    // segments; false when no segment starts at the line's start.
    bool WalkCoveredSegments(bool bUsePlaces, std::vector<Segment*>& out);
    // The places of the covered segments in seam direction order, junction
    // places listed twice.
    std::vector<UBPOnSegment*> PlacesInSeamOrder() const;
    // Per covered segment its places without the seam-last one, then the
    // last segment's seam-last place: each point of the line once.
    std::vector<UBP*> PointsInSeamOrder() const;
    // The seam-first point of every covered segment.
    std::vector<UBP*> BoundaryPointsInSeamOrder() const;

    std::vector<Segment*> arrCoveredSegment;
    std::vector<unsigned int> arrMeshPointIndex;
    bool bVirtualSeam = false;
    Pattern* pattern = nullptr;
    bool bValid = false;
    bool bSegmentMismatch = false;
    bool bFirstSide = false;
    bool bLineVisible = true;

    // --- Covered segments left behind (SeamLineCoveredSegments.cpp). ---
public:
    // The line covers no segment: a seam that is not sewn this time keeps
    // nothing that a later re-cut of its outline would delete.
    void ClearCoveredSegments();
    // Drops the covered segments whose entry in drop (one per covered
    // segment, in seam direction) is set.
    void DropCoveredSegments(const std::vector<bool>& drop);
    // The two lines of a pair leave out, both at once, the covered positions
    // whose segment is marked on either side (a piece off the cloth, which
    // has no mesh vertices). False, with nothing dropped, when they cover
    // unequal numbers of segments.
    static bool DropMarkedSegmentPositions(SeamLine& a, SeamLine& b);
};

// The seam lines of one shape.
class SeamLineList : public SuperVector<ThickParametricLine*> {
public:
    explicit SeamLineList(bool ownsItems = false) : SuperVector<ThickParametricLine*>(ownsItems) {}

    // Orders the lines into one chain without gaps (0.001 tolerated) and
    // rotates the list so that it starts there; false when the lines leave
    // a gap, close the whole outline, are empty or one spans the loop.
    bool SortIntoChain(float& start, float& end);
};

} // namespace Quilvane
