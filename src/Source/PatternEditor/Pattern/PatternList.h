#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

class Camera;
class DXFBlock;
class DXFLoader;
class GradingRuleTable;
class IPatternPiece;
class Line;
class Mesh2D;
class Mesh3D;
class ParametricLine;
class ParametricPoint;
class Pattern;
class PatternEditor;
class Point;
class PrintTexture;
class Segment;
class Transformer;
class UndoPatternAndShape;

// (pattern index, local vertex or triangle index); ordered by pattern index,
// then by the local index.
using PatternIndexKey = std::pair<int, int>;

// The ordered list of a garment's patterns, with the garment's grading size
// names, the current size index and the two maps from a pattern's own mesh
// vertex and triangle numbers to those of the one cloth mesh built from all
// patterns. The order is the drawing order, the order of the saved record and,
// after renumbering, every pattern's self index.
//
// Entries are the patterns as shapes; the pattern part of an entry (its
// self index, meshes and simulation settings) is found through
// IPatternPiece, and entries without one are stepped over by the operations
// that need it.
//
// A PatternList never deletes a pattern unless it was created owning (and
// every list in the system is created non-owning); destroying a list never
// deletes its patterns.
class PatternList : public TransformerVector<Shape2D*> {
public:
    explicit PatternList(bool ownsItems = false);
    // The same pattern pointers in order and the same owns flag; the maps,
    // size names and current size index are copied too.
    PatternList(const PatternList& other) = default;
    PatternList& operator=(const PatternList& other) = default;
    // Reset first, so that no pattern is deleted.
    ~PatternList() override;

    // The inherited clear without forced deletion (deleteItems is ignored),
    // then the size names are emptied; the current size index and the maps
    // stay.
    void Clear(bool deleteItems = false) override;
    // Empties both maps, the size names and the pattern vector (deleting
    // nothing); size index 0.
    void Reset();
    // Sets the owns flag and size index 0; nothing else.
    void Initialize(bool ownsItems);

    unsigned int GetCurrentSizeIndex() const { return uiCurrentSizeIndex; }
    void SetCurrentSizeIndex(unsigned int index) { uiCurrentSizeIndex = index; }
    std::vector<QString>& GetSizeNames() { return listSizeName; }
    const std::vector<QString>& GetSizeNames() const { return listSizeName; }

    // The pattern pointers of other (in order) and its index maps; size names,
    // size index and owns flag stay. Assigning a list from itself is a no-op.
    void AssignFrom(const PatternList& other);
    void CopyIndexMaps(const PatternList& other);
    // A copy of source without the patterns that excluded holds, the order of
    // the rest kept.
    static PatternList CopyExcept(const PatternList& source, const PatternList& excluded);
    // Each pattern's self index := its position; returns the pattern count.
    unsigned int RenumberSelfIndex();
    // The way a new pattern enters the document through a list: appended,
    // registered with the document library, its reference count raised by
    // one, and attached as a child of the editor's 2D transformer (when one
    // is given). A null pattern is ignored.
    void AddPattern(Shape2D* pattern, Transformer* editorRoot);
    // The pattern part of entry i; null for an index outside the list or an
    // entry without one.
    IPatternPiece* GetPatternPiece(size_t index) const;
    // The older garment streams' list (PatternListStream.cpp): text lines
    // below the binary version; from it the size state (from the sizes'
    // version), a u32 count, per pattern a class code (from 221) and the
    // pattern's own stream, then (from 238) a signed partner position per
    // pattern, counted from startIndex when adding. Each pattern is added as
    // AddPattern adds it, then reads itself; created receives every pattern
    // made, in order, so that the caller can take them back when the stream
    // is refused (false: cut, or what no writer makes). Stored fabric
    // indices count from fabricIndexOffset in the Library's fabrics.
    bool LoadFromStream(FILE* file, int version, const QString& folder, Transformer* editorRoot, bool add,
                        unsigned int startIndex, std::vector<Shape2D*>& created, unsigned int fabricIndexOffset = 0);

    // --- Cloth-mesh index maps. ---
    // Inserts when the key is absent; an existing key keeps its value.
    bool InsertVertexIndex(const PatternIndexKey& key, int value);
    // As InsertVertexIndex, but a degenerate triangle of the pattern's mesh
    // (or a key naming no pattern) is not inserted.
    bool InsertTriangleIndex(const PatternIndexKey& key, int value);
    // −1 when the key is absent.
    int FindVertexIndex(const PatternIndexKey& key) const;
    int FindTriangleIndex(const PatternIndexKey& key) const;
    // The solver vertex and triangle of a (pattern, local index) pair.
    int FindPairIndex(const PatternIndexKey& key) const { return FindVertexIndex(key); }
    int FindTrianglePairIndex(const PatternIndexKey& key) const { return FindTriangleIndex(key); }
    void ClearIndexMaps();
    // In key order: the garment welding walks them to fill its arrays.
    const std::map<PatternIndexKey, int>& GetVertexIndexMap() const { return vertexIndexMap; }
    const std::map<PatternIndexKey, int>& GetTriangleIndexMap() const { return triangleIndexMap; }
    // The solver triangles the triangle map sends the pattern's triangles
    // to, in insertion order, kept as the map is filled so that a value of
    // the whole pattern reaches them without a search; empty for an index
    // the map does not name.
    const std::vector<uint32_t>& GetMappedTriangles(int patternIndex) const;

    // --- Search. ---
    // −1 for an absent or null pattern.
    int IndexOf(const Shape2D* pattern) const;
    // False for null.
    bool Contains(const Shape2D* pattern) const;
    bool IsMember(const Shape2D* pattern) const;
    // The first pattern whose origin equals the given one, or null.
    Shape2D* FindByOrigin(const ElementOrigin& origin) const;
    // The topmost pattern (last drawn first) whose mesh holds the position
    // (pattern-window coordinates); the point is anchored there. Without one
    // the point is reset; false.
    bool FindParametricPointAt(const vec2& position, ParametricPoint& point) const;
    // Some pattern's print list holds the print; false for null.
    bool ContainsPrint(const PrintTexture* print) const;
    // The index of the first pattern one of whose outline lines carries the
    // line (or cut piece) among its associations; −1 when none does or for
    // null.
    int FindPatternOfParametricLine(const ParametricLine* line) const;
    int FindPatternOfParametricLine(const Segment* piece) const;
    // The first pattern that has an internal shape carrying the line (or
    // piece) and whose outline holds point (in the frame of the line's own
    // shape; no hole test). True with both indices set; otherwise both
    // stay −1.
    bool LocateParametricLine(const ParametricLine* line, const vec2& point, int& patternIndex,
                              int& internalShapeIndex) const;
    bool LocateParametricLine(const Segment* piece, const vec2& point, int& patternIndex,
                              int& internalShapeIndex) const;
    // Pairs the outline and internal-shape lines that carry exactly the same
    // set of parametric lines, each carrying at least one of the given ones;
    // appends each pair's lines and their shapes. A line may take part in
    // several pairs.
    void PairLinesByParametricLines(const std::vector<ParametricLine*>& lines, std::vector<Shape2D*>& shapes,
                                    std::vector<Line*>& pairedLines) const;

    // --- Geometry. ---
    // Box of all 3D mesh vertices; an empty list gives the inverted
    // ±FLT_MAX box.
    void GetBoundingBox3D(vec3& maximum, vec3& minimum) const;
    // True as soon as the pairs of patterns whose outlines cross in world
    // coordinates reach 0.7 times the pattern count.
    bool MostPatternsOverlap() const;
    // An outline line of some pattern carries an origin with a non-zero
    // shape or line index.
    bool HasImportedOutlines() const;
    // The centre of the union of the patterns' bounding rectangles (bounds
    // refreshed); (0, 0) for an empty list.
    vec2 GetCenter2D() const;
    // GetCenter2D, except for a single pattern with an open outline: its
    // outline point at parameter 0.5 in world coordinates.
    vec2 GetReferencePoint2D() const;
    // The average of the patterns' centres: the 3D mesh box centre, or the
    // 2D centre at z = 1 without a 3D mesh; (0, 0, 0) for an empty list.
    vec3 GetAverageCenter() const;

    // --- Validity, meshes and welded vertex values. ---
    // Each pattern's outline check in order (with the flag, without the
    // twin); false at the first invalid one, true for an empty list.
    bool ValidateAllOutlines(bool showMessage) const;
    // Deletes what both vectors hold, then appends a copy of each entry's
    // 2D and 3D mesh (empty meshes for an entry without one), so that
    // positions follow the list.
    void CopyMeshes(std::vector<Mesh2D*>& out2D, std::vector<Mesh3D*>& out3D) const;
    // Sets the pattern's per-vertex integer at vertex and the same value on
    // every vertex welded to it. Vertices outside a pattern's 2D mesh are
    // left alone; returns how many vertices were set.
    unsigned int SetVertexValueLinked(Shape2D* pattern, unsigned int vertex, int value) const;

    // --- Selection and collections. ---
    // Takes the unlocked patterns whose whole outline is selected (or trim
    // patterns with any selected point or line) out of the list and out of
    // their parent transformers, and returns them; nothing is deleted.
    std::vector<Shape2D*> RemoveSelectedPatterns();
    // Each selected pattern; of the patterns not wholly selected, their
    // selected child nodes.
    void CollectSelected(std::vector<Transformer*>& out) const;
    // Each pattern followed by its internal shapes (child type code 17).
    void CollectShapes(std::vector<Shape2D*>& out) const;
    void CollectByGradingTable(const QString& name, std::vector<Shape2D*>& out) const;
    // Those whose outline points have size index sizeIndex, not yet in out.
    void CollectByGradingTable(const QString& name, unsigned int sizeIndex, std::vector<Shape2D*>& out) const;
    // Patterns without a grading table or without graded outline points, not
    // yet in out.
    void CollectUngraded(std::vector<Shape2D*>& out) const;

    // --- Grading sizes over the outline points and every line's control
    // points of each pattern and of its child shapes. ---
    void AddGradingSize();
    void InsertGradingSize(unsigned int index);
    void RemoveGradingSize(unsigned int index);
    // Every point takes the given size; the lines are refreshed. The list's
    // current size index is the caller's to set.
    void SelectGradingSize(unsigned int index);
    // (point, entry [index]) of the pattern and its child shapes of type
    // codes 17, 24 and 31.
    void CollectSizePositions(unsigned int index, std::vector<std::pair<Point*, vec2>>& out) const;

    // --- DXF import (PatternListGradeRules.cpp, PatternListDXFImport.cpp). ---
    // Finds or builds the loader's grading rule table and hands it (or null)
    // to the loader's grading step: a multi-size file makes its own table;
    // otherwise a ".rul" file beside the DXF file is read, or one named by
    // the file's grade rule table name, always inside the DXF file's folder.
    // table keeps the caller's value when neither applies.
    void LoadDXFGradingRuleTable(DXFLoader& loader, GradingRuleTable*& table);
    // The pattern editor's DXF import and add: grade rules, the size check,
    // one pattern per piece from startIndex on, their placement and
    // rotation. The caller keeps a returned table with at least one size and
    // deletes it otherwise. False when nothing was imported.
    bool ImportDXF(PatternEditor* editor, DXFLoader& loader, GradingRuleTable*& table, unsigned int startIndex);
    // One pattern per piece from its base block (a rectangle carrying the
    // piece's own outline for an invalid one); positions receives each
    // imported piece's file position. False without pieces.
    bool CreatePatternsFromPieces(PatternEditor* editor, DXFLoader& loader, std::vector<vec2>& positions);
    // The document pattern made from the template: the block's piece data,
    // the origin (path, shapeIndex, lineIndex) on the pattern and each
    // outline line (lineIndex grows by one per line), added to the list.
    Pattern* CreateImportedPattern(PatternEditor* editor, const Pattern& templatePattern, const DXFBlock& block,
                                   const QString& path, int shapeIndex, int& lineIndex);
    // The patterns from start on side by side, perRow to a row (the row test
    // on the list position).
    void LayoutInRows(unsigned int start, unsigned int perRow);
    // Updates the patterns of an earlier import from the re-read file: a
    // pattern of a block's piece name is snapshot and rebuilt from the
    // block's segments; a block of a new name makes a new pattern.
    void RefreshFromDXF(PatternEditor* editor, DXFLoader& loader, const QString& path, std::vector<Pattern*>& added,
                        std::vector<UndoPatternAndShape*>& snapshots, bool update);

private:
    // The searches by an object that outline lines carry among their
    // associations (a parametric line or a cut piece).
    int FindPatternOfCarried(const void* object) const;
    bool LocateCarried(const void* object, const Shape2D* objectShape, const vec2& point, int& patternIndex,
                       int& internalShapeIndex) const;
    // The pattern and the child shapes that the grading fan-outs reach.
    void CollectGradedShapes(Shape2D* pattern, std::vector<Shape2D*>& out) const;
    // Calls visit on every pattern of the list and the shapes graded with it.
    template <typename Visit>
    void ForEachGradedShape(Visit visit) const;

    std::map<PatternIndexKey, int> vertexIndexMap;
    std::map<PatternIndexKey, int> triangleIndexMap;
    std::vector<std::vector<uint32_t>> mappedTriangles;
    std::vector<QString> listSizeName;
    unsigned int uiCurrentSizeIndex = 0;

    // Picking and grading (PatternListPick.cpp)
public:
    // The first pattern, in list order, whose inside holds the world point
    // (the shape pick with the clear flag and the inside bit); null when
    // none does.
    Shape2D* PickPattern(const vec2& position, float tolerance, Camera* view) const;
    // The graded points of each pattern and of its child shapes of type
    // codes 17 and 24, with their size positions.
    void CollectGradingPoints(std::vector<Point*>& out, std::vector<std::vector<vec2>>& outPositions) const;

    // Textures
public:
    // The textures (up to three per face material, every colourway) of the
    // fabric of each pattern and of each of its prints.
    void CollectFabricTextures(std::set<class Texture*, struct ElementIdLess>& out) const;
    // The textures (up to three per face material) of the materials each
    // pattern and each of its prints shows now: its fabric's faces in the
    // current colourway.
    void CollectMaterialTextures(std::set<class Texture*, struct ElementIdLess>& out) const;

    // Drawing (PatternListDraw.cpp, render library)
public:
    // Each pattern's outline lines in their state styles under its world
    // matrix, with flags as the draw settings: the patterns other than
    // button heads first (trim patterns only with drawTrims or in the UV
    // editor, their flags 0x9000 unless the 2D render flag is set), then the
    // button heads.
    void Draw2D(int flags, const class DisplayState2D& state, bool drawTrims) const;
    // Each pattern's outline once in the colour and width.
    void DrawOutlines(const vec4& color, float width) const;

    // Arrangement page (PatternListArrangement.cpp)
public:
    // Sliders of 0 to 100 over the average of the list's selected patterns
    // (of all its patterns when none is selected): the arc length and the
    // height show 50 + 100 * average, the offset (average + 100) / 2, each
    // truncated. Setting a value shifts the selected patterns, and those
    // whose mirrored twin is among them, by the one amount that brings the
    // average to (value - 50) / 100, or (value - 50) * 2 for the offset.
    int GetArcLengthSliderValue() const;
    void SetArcLengthSliderValue(int value);
    int GetHeightSliderValue() const;
    void SetHeightSliderValue(int value);
    int GetOffsetSliderValue() const;
    void SetOffsetSliderValue(int value);
};

} // namespace Quilvane
