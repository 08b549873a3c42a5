#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QPixmap>
#include <QStringList>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/MathTypes.h"
#include "Simulation/IndexPair.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Element/SuperVector.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

class BindedTrimObject;
class Camera;
class KqVariantMap;
class Library;
class PuckeringPropertyLibrary;
class TopStitchStylePropertyLibrary;
class Line;
class MatShape;
class Mesh2DVoxel;
struct Mesh2DTriangleBox;
class LineList;
class PatternList;
class PuckeringProperty;
class SeamLineNormalMapProperty;
class Shape2D;
class StitchProperty;
class TopStitchStyleProperty;

// A ray through the 3D window with which the bands' render shapes are picked.
struct ThickRegionPickQuery {
    vec3 rayStart{0.0f, 0.0f, 0.0f};
    vec3 rayEnd{0.0f, 0.0f, 0.0f};
    const Camera* camera = nullptr;
};

// The listed topstitch and puckering styles whose positions a thick line's
// record stores, and the positions the stored ones count from when read
// (after a style list was added to the document's). The walk over a
// garment's seams takes them from the document once.
struct ThickLineStyles {
    const TopStitchStylePropertyLibrary& topStitch;
    const PuckeringPropertyLibrary& puckering;
    int topStitchBase = 0;
    int puckeringBase = 0;
    static ThickLineStyles OfLibrary(Library& library);
};

// A parametric line with a width on the pattern: a topstitch, a hem, the
// seam-allowance band of a seam line, a seam-line stitch, a puckering band,
// an outer seam allowance, an instruction line (the types of the table in
// ThickParametricLine.cpp). The span (shape, lines, ratios, direction) is the
// parametric line's. The line owns the bands built along it and holds one
// reference on each shared preset it uses.
class ThickParametricLine : public ParametricLine, public Instance {
public:
    // Thick-line types (enThickLineType).
    static constexpr int kPlain = 0;
    static constexpr int kHem = 1;
    static constexpr int kStitch = 3;
    static constexpr int kSeamAllowanceBand = 4;
    static constexpr int kSeamLineStitch = 5;
    static constexpr int kTopStitchPreview = 6;
    static constexpr int kOuterLinePuckering = 7;
    static constexpr int kSeamLinePuckering = 8;
    static constexpr int kSeamLineTopStitchPuckering = 9;
    static constexpr int kPuckeringPreview = 10;
    static constexpr int kOuterSeamAllowance = 13;
    static constexpr int kInstructionLine = 14;
    // Corner types of outer seam allowances: 0 to 2 free ends, 3 to 8
    // joined corners, 9 not set.
    static constexpr int kCornerNotSet = 9;

    // Init without picking (seam sides, previews and read records hold no
    // preset until one is given).
    ThickParametricLine();
    // Init with the given picking.
    explicit ThickParametricLine(bool pickDefaults);
    // Init with default picking, then the type (no renaming).
    explicit ThickParametricLine(int type);
    // The source's span and type; unless the type is 13 the flags of a thick
    // source and its puckering (types 7, 8) or its topstitch style (others).
    ThickParametricLine(const ParametricLine& source, int type);
    // A copy of the source on a shape with the same outline (a pattern copy):
    // the lines at the source lines' positions in the given shape.
    ThickParametricLine(const ThickParametricLine& source, Shape2D* shape);
    // The span exactly as given (not normalised), of the type; no presets.
    ThickParametricLine(Shape2D* shape, Line* startLine, Line* endLine, float startRatio, float endRatio, int type);
    ThickParametricLine(const ThickParametricLine&) = delete;
    ThickParametricLine& operator=(const ThickParametricLine&) = delete;
    // Releases both presets, deletes the bands and the trims, leaves its
    // instance ring and its symmetric pair.
    ~ThickParametricLine() override;

    // Resets the span and sets every field to its default; with
    // pickDefaults the Library's current puckering and topstitch style.
    void Init(bool pickDefaults);

    // A selected thick line joins the selection by itself (a plain
    // parametric line does not).
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;

    // The parametric line's set-up, unchanged.
    void Initialize(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction) override;

    // ---- copying ----
    // The source's span, element data and own fields; the bands start empty
    // and are built again; trims are duplicated. With dropPresets the copy
    // holds neither style nor puckering.
    using ParametricLine::CopyFrom;
    void CopyFrom(const ThickParametricLine* source, bool dropPresets = false);
    void CopyFlagsFrom(const ThickParametricLine& source);
    // Both corner types; null sets both to 9.
    void CopyCornerTypesFrom(const ThickParametricLine* source);
    // A new line on newShape whose lines are the images of this line's
    // lines under lineMap; mirrored (not sameOrientation) the ratios become
    // 1 - ratio and the direction turns. Null when the start line has no
    // image or the shape is null. Only the span is set.
    ThickParametricLine* MakeMappedCopy(const std::map<const Line*, Line*>& lineMap, Shape2D* newShape,
                                        bool sameOrientation) const;
    // The span rebound to copied shapes or patterns, then both presets
    // released.
    bool RebindToCopiedShapes(const std::vector<Shape2D*>& oldShapes, const ParametricLine& source,
                              const std::vector<Shape2D*>& newShapes);
    bool RebindToCopiedPatterns(const PatternList& oldPatterns, const ParametricLine& source,
                                const PatternList& newPatterns);

    // ---- type and name ----
    int GetThickLineType() const { return enThickLineType; }
    // Stores the type, then UpdateName and UpdateElementType.
    void SetThickLineType(int type);
    // The name of the type ("Stitch_<ID>", ...); types without a name
    // format keep the name.
    virtual void UpdateName();
    // The element type code of the type; types without one keep the code.
    virtual void UpdateElementType();
    // The element type code of a thick-line type; -1 for types that keep
    // theirs.
    static int ElementTypeOfThickLineType(int type);

    // ---- presets ----
    // Null when none is held or it no longer exists.
    TopStitchStyleProperty* GetTopStitchStyle() const;
    PuckeringProperty* GetPuckering() const;
    // The Library's current style (puckering), else its first, else none;
    // takes a reference.
    virtual void PickDefaultTopStitchStyle();
    virtual void PickDefaultPuckering();
    // Drop the reference and clear the pointer.
    virtual void ReleaseTopStitchStyle();
    virtual void ReleasePuckering();
    // Holds the style (null: none, the bands retired) and rebuilds the
    // stitch bands now.
    void SetTopStitchStyle(TopStitchStyleProperty* style);
    void SetTopStitchStyle(TopStitchStyleProperty* style, bool rebuildNow);
    // Rebuilds only with rebuild, keeping the current bands with keepBands.
    void SetTopStitchStyle(TopStitchStyleProperty* style, bool rebuildNow, bool keepBands, bool rebuild);
    // Holds the preset (null: none, the bands retired) and builds its band.
    void SetPuckering(PuckeringProperty* puckering);
    void SetPuckering(PuckeringProperty* puckering, bool rebuildNow, bool keepBands, bool rebuild);
    void SetPuckering(PuckeringProperty* puckering, bool rebuildNow);

    // ---- trims ----
    // The 3D stitch objects along the line, one per stitch entry of the
    // style (at most five); the line owns them.
    const std::vector<BindedTrimObject*>& GetTrims() const { return trims; }
    void AddTrim(BindedTrimObject* trim);
    bool HasTrims() const { return !trims.empty(); }
    void DeleteTrims();

    // ---- flags ----
    virtual void SetExtendStart(bool value);
    virtual bool GetExtendStart() const { return bExtendStart; }
    virtual void SetExtendEnd(bool value);
    virtual bool GetExtendEnd() const { return bExtendEnd; }
    virtual void SetFlip(bool value);
    virtual bool GetFlip() const { return bFlip; }
    virtual void SetCurved(bool value);
    virtual bool GetCurved() const { return bCurved; }
    virtual void SetCurveRadius(float radius);
    virtual float GetCurveRadius() const { return fCurveRadius; }
    virtual void SetRightAngled(bool value);
    virtual bool GetRightAngled() const { return bRightAngled; }
    virtual void SetBothSideOnInnerShape(bool value);
    virtual bool GetBothSideOnInnerShape() const { return bBothSideOnInnserShape; }
    // The flip of the stitches of one seam side; a plain line does nothing
    // and answers false.
    virtual void SetSideFlip(int side, bool value);
    virtual bool GetSideFlip(int side) const;
    // enTopStitchStyleDirectionType: which sides of a seam show the style.
    static constexpr int kStyleOnSideA = 0;
    static constexpr int kStyleOnSideB = 1;
    static constexpr int kStyleOnBothSides = 2;
    virtual void SetTopStitchStyleDirectionType(int type);
    virtual int GetTopStitchStyleDirectionType() const { return enTopStitchStyleDirectionType; }
    // "Seam A", "Seam B", "Seam Both".
    static QStringList GetTopStitchStyleDirectionNames();

    bool GetReverseDirection() const { return reverseDirection; }
    void SetReverseDirection(bool value) { reverseDirection = value; }
    bool GetSewingDirection() const { return bSewingDirection; }
    void SetSewingDirection(bool value) { bSewingDirection = value; }
    // Set on the stitches of side 0 of a seam, clear on side 1.
    bool IsOnFirstSide() const { return isFirstSide; }
    void SetFirstSide(bool value) { isFirstSide = value; }
    // On a shape that is not a pattern: only there do the flip and
    // both-sides flags count, and a seam shows its second band.
    bool IsOnPlainShape() const;
    // Multiplier of the stitch, dash and gap lengths of the bands; copied
    // into every band.
    float GetWidthScale() const { return widthScale; }
    void SetWidthScale(float scale);
    bool IsActive() const { return isActive; }
    void SetActive(bool value) { isActive = value; }
    bool IsPathVisible() const { return isPathVisible; }
    void SetPathVisible(bool value) { isPathVisible = value; }
    bool GetUseCustomColour() const { return useCustomColour; }
    void SetUseCustomColour(bool value) { useCustomColour = value; }
    int GetCustomWeight() const { return customWeight; }
    void SetCustomWeight(int weight) { customWeight = weight; }
    // The line the editor took from a pick list; transient, never saved.
    bool IsPicked() const { return bPicked; }
    void SetPicked(bool value) { bPicked = value; }
    // The highlight of one line among its seam's lines (the 2D tools mark
    // the line under edit).
    bool IsHighlighted() const { return bHighlight != 0; }
    void SetHighlighted(bool value) { bHighlight = value ? 1 : 0; }
    int GetHighlightOrder() const { return iHighlightOrder; }
    void SetHighlightOrder(int order) { iHighlightOrder = order; }

    // Both lines, as they stand (no normalisation).
    void SetLines(Line* start, Line* end)
    {
        SetStartLine(start);
        SetEndLine(end);
    }
    // True when the span starts and ends on the same line and that line is
    // one of the given outline lines.
    bool LiesOnSingleLineOf(const LineList& outline) const;

    // ---- bands (ThickParametricLineRegions.cpp) ----
    const ElementVector<ThickRegion*>& GetRegions() const { return regions; }
    const ElementVector<ThickRegion*>& GetRetiredRegions() const { return retiredRegions; }
    // Moves the bands in use, in order, to the end of the retired ones.
    void RetireRegions();
    void DeleteRetiredRegions();
    // Releases both presets and deletes the bands of both vectors and the
    // trims.
    virtual void ClearRegions();
    // ThickRegion::Rebuild(flag) on every band in use.
    void RebuildRegions(bool flag);
    // Every band rebuilt, then the bands of both neighbours.
    void RebuildRegionsWithNeighbours();
    virtual void BindRegionsToCloth(std::vector<Mesh2DTriangleBox>& triangles, const Mesh2DVoxel& hash);
    // Appends every band, setting its texture-coordinates-on-bind flag.
    void CollectRegions(std::vector<ThickRegion*>& out, bool texCoordsOnBind) const;
    void CollectStitchRegions(std::vector<ThickRegion*>& out) const;

    ThickRegion* CreateStitchRowRegion(StitchProperty* stitch, int side, int row, int stitchIndex, bool rebuild);
    ThickRegion* CreatePuckeringRegion(PuckeringProperty* puckering, int side, bool rebuild);
    ThickRegion* CreateSeamNormalMapRegion(SeamLineNormalMapProperty* normalMap, int side, bool rebuild);
    // A width band with side code 2 that owns ownedWidth.
    ThickRegion* CreateRegion(float* ownedWidth, float width, bool rebuild);
    ThickRegion* CreateRegionWithSide(float* ownedWidth, int side, float width, bool rebuild);

    // Retires the bands and lays one stitch band per row of every enabled
    // stitch entry of the style (types 0, 3, 4, 5); nothing without a style.
    void RebuildStitchRegions(bool rebuildNow = true, bool create = true);
    // Gives each puckering entry of the style's multi-stitch the offset and
    // width that cover the rows of its stitch entry.
    void SyncPuckeringWithStitches();
    void UpdateTrimMaterials();
    // The bands take the materials of the current colourway.
    void RefreshColorway();
    // Brings the bands up to date before they are drawn again.
    virtual void Update() { RefreshColorway(); }
    // Retires the bands and, with shader rendering on, lays the puckering
    // band of a type-7 or type-8 line; nothing without a puckering.
    void RebuildPuckeringRegions(bool rebuildNow = true);

    // Releases both presets, retires the bands and, on a type-4 line with
    // shader rendering on, lays the seam normal-map band (a second one on
    // the other side with secondBand). The group keeps the property; the
    // line holds it weakly.
    void SetSeamLineNormalMap(const std::shared_ptr<SeamLineNormalMapProperty>& normalMap, bool secondBand);
    std::shared_ptr<SeamLineNormalMapProperty> GetSeamLineNormalMap() const { return seamLineNormalMap.lock(); }

    // The outward offset (negative) of the only band when it is the width
    // band of a type-13 line; else 0.
    float GetSingleRegionOffset() const;
    virtual float GetOuterSeamAllowanceWidthInDisplayUnit() const;
    // Width above 0 on a line with exactly one band: the band's width
    // becomes -width (mm), then the line and its neighbours rebuild.
    virtual void SetOuterSeamAllowanceWidthInDisplayUnit(float width);

    // ---- corner types and neighbours (ThickParametricLineCorners.cpp) ----
    int GetStartOuterSeamAllowanceType() const { return enStartOuterSeamAllowanceType; }
    int GetEndOuterSeamAllowanceType() const { return enEndOuterSeamAllowanceType; }
    void SetStartOuterSeamAllowanceTypeRaw(int type) { enStartOuterSeamAllowanceType = type; }
    void SetEndOuterSeamAllowanceTypeRaw(int type) { enEndOuterSeamAllowanceType = type; }
    // With the neighbour rules: a free-end type only without a neighbour, a
    // joined type only with one (stored on both sides); else 9.
    void SetStartOuterSeamAllowanceType(int type);
    void SetEndOuterSeamAllowanceType(int type);
    // The outer-seam-allowance line on the outline line before this line's
    // start line (after its end line), or null.
    ThickParametricLine* GetStartNeighbour() const;
    ThickParametricLine* GetEndNeighbour() const;
    virtual bool HasStartNeighbour() const;
    virtual bool HasEndNeighbour() const;
    virtual void SetStartFreeEndType(int type);
    virtual void SetEndFreeEndType(int type);
    virtual int GetStartFreeEndType() const;
    virtual int GetEndFreeEndType() const;
    // Index 0..5 is corner type index + 3, at the ends the highlighted part
    // names (1 start, 2 end, 3 both).
    virtual void SetJoinedCornerType(int index, int highlightedPart);
    virtual int GetJoinedCornerIndex() const;
    QPixmap GetJoinedCornerIcon() const;
    QPixmap GetStartFreeEndIcon() const;
    QPixmap GetEndFreeEndIcon() const;
    // The icon files of the free-end and the joined corner types, in the
    // order of their indices.
    static QStringList FreeEndIconFiles();
    static QStringList JoinedCornerIconFiles();
    // The start neighbour when the start type joins the two lines into one
    // outline (3 to 7); else null.
    ThickParametricLine* HasJoinedStartCorner() const;
    // No extension, no right angles, both corner types 0.
    void ResetEnds();

    // ---- queries ----
    // 1 near the first point of a stitch band, 2 near its last, 3 when none.
    int HitTestRegionEnds(const vec2& point, float distance) const;
    // The first stitch band hit: 1 at the start (ratio and line of the
    // start), 2 at the end, other codes as the band reports; 0 when none.
    int HitTestStitchRegions(const vec2& point, float distance, float& ratio, Line*& line) const;

protected:
    // For decorations whose getters store the answer.
    void StoreExtendStart(bool value) const { bExtendStart = value; }
    void StoreExtendEnd(bool value) const { bExtendEnd = value; }
    void StoreFlip(bool value) const { bFlip = value; }
    void StoreCurved(bool value) { bCurved = value; }
    void StoreTopStitchStyleDirectionType(int type) { enTopStitchStyleDirectionType = type; }
    // The type alone, without the name and code that follow it.
    void StoreThickLineType(int type) { enThickLineType = type; }

private:
    ThickRegion* AppendRegion(std::unique_ptr<ThickRegion> region);

    ElementVector<ThickRegion*> regions{true};
    ElementVector<ThickRegion*> retiredRegions{true};
    // Each holds one count on its preset; a preset deleted elsewhere reads
    // as none.
    HeldElement topStitchStyle;
    HeldElement puckering;
    bool isFirstSide = false;
    // Mutable: a seam decoration's getters store what they answer.
    mutable bool bExtendStart = true;
    mutable bool bExtendEnd = true;
    mutable bool bFlip = false;
    bool bBothSideOnInnserShape = false;
    bool reverseDirection = false;
    bool bCurved = false;
    float fCurveRadius = 5.0f;
    bool bRightAngled = false;
    int32_t enTopStitchStyleDirectionType = 3;
    float widthScale = 1.0f;
    int32_t enThickLineType = 0;
    bool isActive = true;
    bool isPathVisible = true;
    bool useCustomColour = false;
    int32_t customWeight = 1;
    int32_t enStartOuterSeamAllowanceType = kCornerNotSet;
    int32_t enEndOuterSeamAllowanceType = kCornerNotSet;
    std::vector<BindedTrimObject*> trims;

    bool bSewingDirection = false;
    bool bPicked = false;
    uint8_t bHighlight = 0;
    int32_t iHighlightOrder = 1;
    std::weak_ptr<SeamLineNormalMapProperty> seamLineNormalMap;

public:
    // Region operations (ThickParametricLineRegions.cpp; the 2D drawing in
    // ThickParametricLineDraw.cpp, render library). The bands carry no 3D
    // stitch objects in this model, so the render shapes of the stitch rows
    // are what is exported and picked.
public:
    void VisitRegions(const std::function<void(ThickRegion&)>& visit) const;
    // Sums of the quad, triangle and vertex counts of the bands' render
    // meshes; 0 without bands or before they are bound to the cloth.
    uint32_t CountQuads() const;
    uint32_t CountTriangles() const;
    uint32_t CountVertices() const;
    // Every band with a render shape adds it, and the line's name once for
    // each.
    void CollectRegionMeshes(std::vector<MatShape*>& shapes, std::vector<QString>& names) const;
    // Numbers the vertices of the bands' render shapes for a mesh export:
    // vertex i of each shape is the key (meshCounter, i), recorded in used
    // and given vertexCounter, which then grows by one; meshCounter grows by
    // one after each shape.
    void ExportRegions(std::map<IndexPair, uint32_t>& numbers, std::set<IndexPair>& used, uint32_t& meshCounter,
                       uint32_t& vertexCounter) const;
    // The first band whose render shape the ray hits gives its render shape
    // and hit 1 (the mesh keeps the picked point); otherwise null and hit 0.
    MatShape* Pick(const ThickRegionPickQuery& query, int& hit) const;
    // 2D drawing in the pattern window: with bands the bands (their quads
    // belong to the band geometry, which is not laid here), with path the
    // span in the colours of its type and highlight mode h (0 none, 1 the
    // start, 2 the end, 3 all); drawStart and drawEnd show the end points. A
    // highlighted line shows in its own colour sized by its highlight order.
    // Nothing without a shape or while the line is not listed.
    void DrawRegions(bool bands, bool path, int h, bool drawStart, bool drawEnd) const;

    // ---- records (ThickParametricLineRecord.cpp) ----
public:
    // The thick line's keys; with withParamLine the span's record nested
    // under "mapParamLine". Presets are named by their place in styles.
    void Save(KqVariantMap& map, bool withParamLine, const ThickLineStyles& styles);
    using ParametricLine::Save;
    // Reads what Save wrote, the span on the given shape. Missing keys keep
    // their values; false, with the span unchanged, when the nested span is
    // refused.
    using ParametricLine::Load;
    bool Load(const KqVariantMap& map, int version, Shape2D* shape, bool withParamLine, const ThickLineStyles& styles);
    // The same with the span resolved in the pattern list (baseIndex + the
    // saved self index); skips "bBothSideOnInnserShape" and gives the width
    // band side code 2.
    bool LoadWithShapeList(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int baseIndex,
                           bool withParamLine, const ThickLineStyles& styles);
    // The older stream: the span's binary form when asked, then the flags,
    // the type (version above 229), bCurved (above 249) and the preset
    // index. Versions below 228 hold nothing. False when the stream ends
    // early; what was read stays.
    bool ReadLegacyStream(FILE* file, int version, Shape2D* shape, bool withParamLine, const ThickLineStyles& styles);
    // The oldest decorative stitch, which embeds its stitch: a new style is
    // read, matched against the listed ones and added when new (to added).
    bool ReadLegacyDecorStitch(FILE* file, int version, Shape2D* shape, const QString& stitchFolder,
                               std::vector<TopStitchStyleProperty*>& added);
    // The newest stream form ReadLegacyStream reads (for older-file
    // fixtures), preset index 0.
    bool WriteLegacyStream(FILE* file, bool withParamLine) const;

private:
    void SaveAttributes(KqVariantMap& map, const ThickLineStyles& styles) const;
    void LoadAttributes(const KqVariantMap& map, const ThickLineStyles& styles, bool readInnerShapeFlag, int bandSide);
    void TakeListedPresets(int index, const ThickLineStyles& styles);

    friend class ThickParametricLineList;
    void SaveSpanOn(KqVariantMap& map, const LineList& outline) const;
    bool LoadSpanOn(const KqVariantMap& map, const LineList& outline);
};

// The thick lines of one kind of a shape.
class ThickParametricLineList : public SuperVector<ThickParametricLine*> {
public:
    explicit ThickParametricLineList(bool ownsItems = false) : SuperVector<ThickParametricLine*>(ownsItems) {}

    // Select on every line of the type.
    void SelectByType(int type);
    // One record map per line, in list order; the spans name their lines by
    // their positions in outline (the owning shape's lines).
    void WriteRecords(KqVariantArray& out, const LineList& outline, const ThickLineStyles& styles) const;
    // Appends one line per record (the list is not emptied first), all on
    // the given shape with their lines taken from outline. False, with
    // nothing appended, when any entry is not a map or its span names lines
    // outside the outline or parameters outside [0, 1].
    bool ReadRecords(const KqVariantArray& records, int version, Shape2D* shape, const LineList& outline,
                     const ThickLineStyles& styles);
    // A 4-byte count, then that many line streams; before version 277 every
    // line becomes a stitch (type 3).
    bool ReadLegacyStream(FILE* file, int version, Shape2D* shape, bool withParamLine, const ThickLineStyles& styles);
    // A 4-byte count, then that many of the oldest decorative stitches, each
    // made a stitch (type 3).
    bool ReadLegacyDecorStitchStream(FILE* file, int version, Shape2D* shape, const QString& stitchFolder,
                                     std::vector<TopStitchStyleProperty*>& added);

    // Drawing (ParametricLineDraw.cpp, render library): every line, or the
    // lines of one type, in the style of its type (a selected line
    // highlighted); ownColor draws each in its own colour, direction adds
    // the direction tick.
    void DrawAll(bool ownColor, bool direction) const;
    void DrawType(int type, bool ownColor, bool direction) const;
};

// Installs the shapes' seam-allowance outline source: the outline points of
// an outer seam allowance's width bands.
void InstallSeamAllowanceOutlineSource();

} // namespace Quilvane
