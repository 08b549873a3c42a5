#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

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

class Camera;
class KqVariantMap;
class Library;
class PuckeringPropertyLibrary;
class TopStitchStylePropertyLibrary;
class Line;
class MatShape;
class LineList;
class PatternList;
class PuckeringProperty;
class SeamLineNormalMapProperty;
class Shape2D;
class TopStitchStyleProperty;
class TrimObject;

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

// A parametric line drawn as a thick line: a decorative stitch (type 3), a
// puckering line (7), an outer seam allowance (13), an instruction line
// (14) and the other kinds of the thick-line type table. The span (shape,
// lines, ratios, direction) is the parametric line's. Only the type, the
// two extension flags and the seam-allowance corner types are kept here;
// styles and drawn regions belong to the stitch subsystem.
class ThickParametricLine : public ParametricLine, public Instance {
public:
    // A plain line (type 0, element type code 29) on no shape.
    ThickParametricLine();
    // The span exactly as given (not normalised), of the type.
    ThickParametricLine(Shape2D* shape, Line* startLine, Line* endLine, float startRatio, float endRatio, int type);
    ThickParametricLine(const ThickParametricLine&) = delete;
    ThickParametricLine& operator=(const ThickParametricLine&) = delete;
    // Leaves its instance ring and its symmetric pair.
    ~ThickParametricLine() override;

    // The parametric line's set-up, unchanged.
    void Initialize(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction) override;

    int GetThickLineType() const { return enThickLineType; }
    // The line the editor took from a pick list; transient, never saved.
    bool IsPicked() const { return bPicked; }
    void SetPicked(bool value) { bPicked = value; }
    // Stores the type, then renames the line and sets its element type code
    // after the type.
    void SetThickLineType(int type);
    // The name of the type ("Stitch_<ID>", ...); types without a name
    // format keep the name.
    virtual void UpdateName();
    // The element type code of the type; types without one keep the code.
    virtual void UpdateElementType();

    // Both lines, as they stand (no normalisation).
    void SetLines(Line* start, Line* end)
    {
        SetStartLine(start);
        SetEndLine(end);
    }
    // Virtual: a seam decoration answers for the stitches it lays.
    virtual bool GetExtendStart() const { return bExtendStart; }
    virtual bool GetExtendEnd() const { return bExtendEnd; }
    int GetStartOuterSeamAllowanceType() const { return enStartOuterSeamAllowanceType; }
    int GetEndOuterSeamAllowanceType() const { return enEndOuterSeamAllowanceType; }
    void SetStartOuterSeamAllowanceType(int type) { enStartOuterSeamAllowanceType = type; }
    void SetEndOuterSeamAllowanceType(int type) { enEndOuterSeamAllowanceType = type; }

    // True when the span starts and ends on the same line and that line is
    // one of the given outline lines.
    bool LiesOnSingleLineOf(const LineList& outline) const;

    // Writes the record; the lines are named by their positions in outline.
    void SaveToRecord(KqVariantMap& map, const LineList& outline) const;
    // Reads a record written by SaveToRecord against the outline. A line
    // index outside the outline or a ratio that is not a finite number in
    // [0, 1] refuses the record (false) and leaves the line unchanged.
    bool LoadFromRecord(const KqVariantMap& map, const LineList& outline);

private:
    int32_t enThickLineType = 0;
    // Mutable: a seam decoration's getters store what they answer.
    mutable bool bExtendStart = true;
    mutable bool bExtendEnd = true;
    int32_t enStartOuterSeamAllowanceType = 0;
    int32_t enEndOuterSeamAllowanceType = 0;
    bool bPicked = false;

    // Topstitch style and stitch bands
public:
    // The style, held with one count; null when none or when it no longer
    // exists.
    TopStitchStyleProperty* GetTopStitchStyle() const;
    // Holds the style (null: none) and lays one band per enabled stitch line
    // of its first five; without a style the bands are retired.
    void SetTopStitchStyle(TopStitchStyleProperty* style);
    // The bands in use and those taken out of use.
    const ElementVector<ThickRegion*>& GetRegions() const { return regions; }
    const ElementVector<ThickRegion*>& GetRetiredRegions() const { return retiredRegions; }
    // Lays the bands again from the style.
    void RebuildStitchRegions();
    // Moves the bands in use to the retired ones.
    void RetireRegions();
    // The bands of both lists take the materials of the current colourway.
    void RefreshColorway();
    // Brings the bands up to date before they are drawn again.
    virtual void Update() { RefreshColorway(); }

    // The 3D stitch objects drawn along the line; the line owns them.
    const std::vector<TrimObject*>& GetTrimObjects() const { return trimObjects; }
    void AddTrimObject(TrimObject* trim);
    // Deletes them all.
    void ClearTrimObjects();

private:
    HeldElement topStitchStyle;
    std::vector<TrimObject*> trimObjects;
    ElementVector<ThickRegion*> regions{true};
    ElementVector<ThickRegion*> retiredRegions{true};

    // Seam normal map
public:
    // The puckering normal map handed to the line by its seam group, or null
    // (also once the group has dropped it).
    std::shared_ptr<SeamLineNormalMapProperty> GetNormalMap() const { return normalMap.lock(); }
    // Hands the property (or none) to the line; with rebuild the render
    // regions are laid again.
    void SetNormalMap(const std::shared_ptr<SeamLineNormalMapProperty>& property, bool rebuild);

private:
    std::weak_ptr<SeamLineNormalMapProperty> normalMap;

    // Decoration flags, style presets and the seam side
    // (ThickParametricLineStyles.cpp)
public:
    // enTopStitchStyleDirectionType: which sides of a seam show the style.
    static constexpr int kStyleOnSideA = 0;
    static constexpr int kStyleOnSideB = 1;
    static constexpr int kStyleOnBothSides = 2;
    // "Seam A", "Seam B", "Seam Both".
    static QStringList GetTopStitchStyleDirectionItems();

    virtual void SetExtendStart(bool value);
    virtual void SetExtendEnd(bool value);
    virtual void SetFlip(bool value);
    virtual bool GetFlip() const { return bFlip; }
    virtual void SetCurved(bool value);
    virtual bool GetCurved() const { return bCurved; }
    // The flip of the stitches of one seam side; a plain line does nothing
    // and answers false.
    virtual void SetSideFlip(int side, bool value);
    virtual bool GetSideFlip(int side) const;
    virtual void SetTopStitchStyleDirectionType(int type);
    virtual int GetTopStitchStyleDirectionType() const { return enTopStitchStyleDirectionType; }
    bool GetBothSideOnInnerShape() const { return bBothSideOnInnserShape; }
    void SetBothSideOnInnerShape(bool value) { bBothSideOnInnserShape = value; }
    bool GetSewingDirection() const { return bSewingDirection; }
    void SetSewingDirection(bool value) { bSewingDirection = value; }

    // Set on the stitches of side 0 of a seam, clear on side 1.
    bool IsOnFirstSide() const { return bFirstSideOfSeam; }
    void SetFirstSide(bool value) { bFirstSideOfSeam = value; }
    // The factor by which the style's pattern is stretched along the line
    // (1: as designed); the bands take it when they are laid.
    float GetLengthScale() const { return fLengthScale; }
    void SetLengthScale(float scale) { fLengthScale = scale; }
    // The highlight of one line among its seam's lines (the 2D tools mark
    // the line under edit).
    bool IsHighlighted() const { return bHighlight != 0; }
    void SetHighlighted(bool value) { bHighlight = value ? 1 : 0; }
    int GetHighlightOrder() const { return iHighlightOrder; }
    void SetHighlightOrder(int order) { iHighlightOrder = order; }

    // The stitch style is the topstitch style above; the puckering style is
    // held the same way (one count, null when none or no longer there).
    PuckeringProperty* GetPuckeringStyle() const;
    // The first listed style of the Library that reports itself default,
    // else the first listed one; none when nothing is listed.
    virtual void SetDefaultStitchStyle();
    virtual void SetDefaultPuckeringStyle();
    virtual void ReleaseStitchStyle();
    virtual void ReleasePuckeringStyle();
    // Holds the style (null: none, the bands retired) and lays the bands
    // again; a line that already holds it only lays them again.
    void ApplyStitchStyle(TopStitchStyleProperty* style, bool flag);
    void ApplyPuckeringStyle(PuckeringProperty* style, bool flag);
    // The same; the bands are laid again only with rebuild.
    void SetStitchStyle(TopStitchStyleProperty* style, bool flag, bool second, bool rebuild);
    void SetPuckeringStyle(PuckeringProperty* style, bool flag, bool second, bool rebuild);
    void RebuildRegions(bool flag);
    // Moves the bands to the retired ones.
    void ReleaseRegions() { RetireRegions(); }
    // Releases both styles and drops the bands.
    virtual void Clear();

    // Nothing for null; otherwise the span (without its twin), the thick
    // line's members and styles, then the bands laid again.
    using ParametricLine::CopyFrom;
    void CopyFrom(const ThickParametricLine* source, bool flag = false);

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
    mutable bool bFlip = false;
    bool bBothSideOnInnserShape = false;
    bool bSewingDirection = false;
    bool bCurved = false;
    int32_t enTopStitchStyleDirectionType = 3;
    bool bFirstSideOfSeam = false;
    float fLengthScale = 1.0f;
    uint8_t bHighlight = 0;
    int32_t iHighlightOrder = 1;
    HeldElement puckeringStyle;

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

    // Saved forms that name their shape through the pattern editor's lists
    // (ThickParametricLineRecord.cpp)
public:
    // The thick line's keys, its styles named by their place in styles;
    // with withPlainLine the span's own record nested under "mapParamLine".
    void Save(KqVariantMap& map, bool withPlainLine, const ThickLineStyles& styles);
    using ParametricLine::Save;
    // Reads what Save wrote; the span is resolved in the pattern list
    // (baseIndex + the saved self index). Missing keys keep their values.
    // False, with the span unchanged, when the nested span names no shape.
    using ParametricLine::Load;
    bool Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int baseIndex,
              bool withPlainLine, const ThickLineStyles& styles);
    // The same with the span put on the given shape.
    bool LoadOnShape(const KqVariantMap& map, int version, Shape2D* shape, bool withPlainLine,
                     const ThickLineStyles& styles);
    // The older stream form: with withPlainLine the span's binary form read
    // onto the shape, then the i32 type and the two extension bytes. False
    // when the stream ends early; what was read stays.
    bool LoadLegacy(FILE* file, int version, Shape2D* shape, bool withPlainLine);
    bool WriteLegacy(FILE* file, bool withPlainLine) const;

private:
    void SaveAttributes(KqVariantMap& map, const ThickLineStyles& styles) const;
    void LoadAttributes(const KqVariantMap& map, const ThickLineStyles& styles);
};

// The thick lines of one kind of a shape.
class ThickParametricLineList : public SuperVector<ThickParametricLine*> {
public:
    explicit ThickParametricLineList(bool ownsItems = false) : SuperVector<ThickParametricLine*>(ownsItems) {}

    // Select on every line of the type.
    void SelectByType(int type);
    // Appends one record map per line.
    void Save(KqVariantArray& out, const LineList& outline) const;
    // Appends one line per record (the list is not emptied first), all on
    // the given shape. False, with nothing appended, when any entry is not a
    // map or is refused.
    bool Load(const KqVariantArray& records, Shape2D* shape, const LineList& outline);

    // Drawing (ParametricLineDraw.cpp, render library): every line, or the
    // lines of one type, in the style of its type (a selected line
    // highlighted); ownColor draws each in its own colour, direction adds
    // the direction tick.
    void DrawAll(bool ownColor, bool direction) const;
    void DrawType(int type, bool ownColor, bool direction) const;
};

} // namespace Quilvane
