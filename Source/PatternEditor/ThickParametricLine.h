#pragma once

#include <cstdint>
#include <memory>

#include "Simulation/KqVariant.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/ElementVector.h"
#include "Source/Ingredient/HeldElement.h"
#include "Source/Ingredient/Instance.h"
#include "Source/Ingredient/SuperVector.h"
#include "Source/Ingredient/Symmetry.h"
#include "Source/PatternEditor/ParametricLine.h"
#include "Source/PatternEditor/ThickRegion.h"

namespace Quilvane {

class KqVariantMap;
class Line;
class LineList;
class PatternList;
class SeamLineNormalMapProperty;
class Shape2D;
class TopStitchStyleProperty;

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
    bool GetExtendStart() const { return bExtendStart; }
    bool GetExtendEnd() const { return bExtendEnd; }
    void SetExtendStart(bool value) { bExtendStart = value; }
    void SetExtendEnd(bool value) { bExtendEnd = value; }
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

    // The record sewing keeps of a thick line: its own keys and, with
    // includePlain, the parametric line's record under "mapParamLine"
    // (ThickParametricLineRecord.cpp).
    using ParametricLine::Save;
    void Save(KqVariantMap& map, bool includePlain);
    // False when the nested parametric line names no shape; the thick keys
    // are read all the same.
    bool Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset, bool includePlain);
    bool LoadOnShape(const KqVariantMap& map, int version, Shape2D* shape, bool includePlain);
    // The older stream form: with includePlain the parametric line's stream
    // onto the shape first, then the i32 type and the two extension bytes.
    // False when the stream ends early.
    bool LoadLegacy(FILE* file, int version, Shape2D* shape, bool includePlain);

private:
    int32_t enThickLineType = 0;
    bool bExtendStart = true;
    bool bExtendEnd = true;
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
    void ReleaseTopStitchStyle();
    // The bands in use and those taken out of use.
    const ElementVector<ThickRegion*>& GetRegions() const { return regions; }
    const ElementVector<ThickRegion*>& GetRetiredRegions() const { return retiredRegions; }
    // Lays the bands again from the style.
    void RebuildStitchRegions();
    // Moves the bands in use to the retired ones.
    void RetireRegions();
    // The bands of both lists take the materials of the current colourway.
    void RefreshColorway();

private:
    HeldElement topStitchStyle;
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

    // The highlight of one line among its seam's lines (the 2D tools mark
    // the line under edit).
    bool IsHighlighted() const { return bHighlight != 0; }
    void SetHighlighted(bool value) { bHighlight = value ? 1 : 0; }

private:
    std::weak_ptr<SeamLineNormalMapProperty> normalMap;
    uint8_t bHighlight = 0;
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
};

} // namespace Quilvane
