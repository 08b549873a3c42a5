// The 2D drawing of one thick line: its bands, then its span in the
// colours of its type.
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

// One colour set of the style settings: line colour (its alpha is the
// path's), line width, end-point colour, and the end-point sizes of an
// emphasised and of an ordinary end.
struct PathStyle {
    vec4 line;
    float width;
    vec4 point;
    float emphasised;
    float ordinary;
};

using Style = ColorAndStyle;

// The settings fields of one colour set. A highlighted path draws an
// ordinary end in the ordinary size; otherwise both ends take the
// emphasised size, and a set without an ordinary field does too.
struct StyleFields {
    // The members are pointers into the settings class, not values. StyleSetOf reads them from the
    // instance at the time of drawing, so a changed setting shows at the next draw while these
    // tables stay constant.
    vec4 Style::*line;
    float Style::*width;
    vec4 Style::*point;
    float Style::*emphasised;
    float Style::*ordinary = nullptr;
};

// The ordinary size is borrowed from the normal set, so that with one end picked the other end
// keeps its unpicked size.
const StyleFields kTopstitchSelect{&Style::Topstitch_Select_Line_Color, &Style::Topstitch_Select_Line_Thickness,
                                   &Style::Topstitch_Select_Point_Color, &Style::Topstitch_Select_Point_Value,
                                   &Style::Topstitch_Normal_Point_Value};
const StyleFields kTopstitchHighlight{&Style::TopStitch_Highlight_Line_Color,
                                      &Style::Topstitch_Highlight_Line_Thickness,
                                      &Style::Topstitch_Highlight_Point_Color, &Style::Topstitch_Highlight_Point_Value};
const StyleFields kTopstitchNormal{&Style::Topstitch_Normal_Line_Color, &Style::Topstitch_Normal_Line_Thickness,
                                   &Style::Topstitch_Normal_Point_Color, &Style::Topstitch_Normal_Point_Value};
const StyleFields kSeamTopstitchSelect{
    &Style::SeamLine_Topstitch_Select_Line_Color, &Style::SeamLine_Topstitch_Select_Line_Thickness,
    &Style::SeamLine_Topstitch_Select_Point_Color, &Style::SeamLine_Topstitch_Select_Point_Value,
    &Style::SeamLine_Topstitch_Normal_Point_Value};
const StyleFields kSeamTopstitchHighlight{
    &Style::SeamLine_Topstitch_Highlight_Line_Color, &Style::SeamLine_Topstitch_Highlight_Line_Thickness,
    &Style::Seamline_TopStitch_Highlight_Point_Color, &Style::SeamLine_Topstitch_Highlight_Point_Value};
const StyleFields kSeamTopstitchNormal{
    &Style::Seamline_Topstitch_Normal_Line_Color, &Style::SeamLine_Topstitch_Normal_Line_Thickness,
    &Style::SeamLine_Topstitch_Normal_Point_Color, &Style::SeamLine_Topstitch_Normal_Point_Value};
const StyleFields kGhostTopstitch{&Style::GHOST_TOPSTITCH_LINE_COLOR, &Style::GHOST_TOPSTITCH_LINE_THICKNESS,
                                  &Style::GHOST_TOPSTITCH_POINT_COLOR, &Style::GHOST_TOPSTITCH_POINT_SIZE};
// This set serves both a highlighted path and a selected style. The ordinary size counts in the
// first case; in the second both ends take the emphasised size.
const StyleFields kPuckeringHighlight{&Style::Puckering_Line_Highlight_Color,
                                      &Style::Puckering_Line_Highlight_Thickness_Value,
                                      &Style::Puckering_Point_Highlight_Color, &Style::Puckering_Point_Highlight_Size,
                                      &Style::Puckering_Point_Thickness_Value};
const StyleFields kPuckeringNormal{&Style::Puckering_Line_Color, &Style::Puckering_Line_Thickness_Value,
                                   &Style::Puckering_Point_Color, &Style::Puckering_Point_Thickness_Value};
const StyleFields kSeamPuckeringHighlight{
    &Style::SeamLine_Puckering_Line_Highlight_Color, &Style::SeamLine_Puckering_Line_Highlight_Thickness_Value,
    &Style::SeamLine_Puckering_Point_Highlight_Color, &Style::SeamLine_Puckering_Point_Highlight_Thickness_Value,
    &Style::SeamLine_Puckering_Point_Thickness_Value};
const StyleFields kSeamPuckeringNormal{
    &Style::SeamLine_Puckering_Line_Color, &Style::SeamLine_Puckering_Line_Thickness_Value,
    &Style::SeamLine_Puckering_Point_Color, &Style::SeamLine_Puckering_Point_Thickness_Value};
const StyleFields kGhostPuckering{&Style::Puckering_Ghost_Line_Color, &Style::Puckering_Ghost_Line_Thickness,
                                  &Style::Puckering_Ghost_Point_Color, &Style::Puckering_Ghost_Point_Size};

// The sets of a thick-line type: when highlighted, when its style is
// selected, and otherwise; null where the type has none.
struct TypeStyles {
    int type;
    const StyleFields* highlighted;
    const StyleFields* styleSelected;
    const StyleFields* plain;
};

// A null entry makes StyleSetOf return false, and DrawRegions then falls back to its own defaults
// or to a branch for the type. Type 0, for instance, has a set only while highlighted, and types 6
// and 10 have none while highlighted. Types 4 and 13 have no row because DrawRegions handles them
// itself.
const TypeStyles kTypeStyles[] = {
    {0, &kTopstitchSelect, nullptr, nullptr},
    {3, &kTopstitchSelect, &kTopstitchHighlight, &kTopstitchNormal},
    {5, &kSeamTopstitchSelect, &kSeamTopstitchHighlight, &kSeamTopstitchNormal},
    {6, nullptr, &kGhostTopstitch, &kGhostTopstitch},
    {7, &kPuckeringHighlight, &kPuckeringHighlight, &kPuckeringNormal},
    {8, &kSeamPuckeringHighlight, &kSeamPuckeringHighlight, &kSeamPuckeringNormal},
    {10, nullptr, &kGhostPuckering, &kGhostPuckering},
    {11, &kSeamTopstitchSelect, nullptr, nullptr},
    {12, &kSeamPuckeringHighlight, nullptr, nullptr},
};

// The set of a thick-line type when highlighted (h not 0), when its style
// is selected, and otherwise. False for a type without that set.
bool StyleSetOf(int type, bool highlighted, bool styleSelected, PathStyle& out)
{
    for (const TypeStyles& row : kTypeStyles) {
        if (row.type != type)
            continue;
        // Highlighting comes before the selected style. For type 3 it gives kTopstitchSelect
        // whether or not the style is selected; without it a selected style gives
        // kTopstitchHighlight, and otherwise kTopstitchNormal is used.
        const StyleFields* fields = highlighted ? row.highlighted : styleSelected ? row.styleSelected : row.plain;
        if (fields == nullptr)
            return false;
        const Style& s = *Style::GetInstance();
        const float emphasised = s.*fields->emphasised;
        // For a highlighted type 3 the ordinary size is Topstitch_Normal_Point_Value. With a null
        // ordinary field, or without highlighting, it equals the emphasised size.
        const float ordinary = highlighted && fields->ordinary != nullptr ? s.*fields->ordinary : emphasised;
        out = {s.*fields->line, s.*fields->width, s.*fields->point, emphasised, ordinary};
        return true;
    }
    return false;
}

// These are the types whose rows in kTypeStyles use puckering sets, so a new puckering type has to
// be entered in both places. The answer decides which property DrawRegions asks whether it is
// selected.
bool IsPuckeringType(int type)
{
    return type == 7 || type == 8 || type == 10 || type == 12;
}

} // namespace

// Here h tells what is picked: 0 nothing, 1 the start, 2 the end, 3 the whole path. Bands are
// drawn before the path so that the path lies over them, and they appear even when path is false.
// The look of the path is settled in steps: defaults from h, then either the highlight or the
// rules of the type, and one final call of Draw2D.
void ThickParametricLine::DrawRegions(bool bands, bool path, int h, bool drawStart, bool drawEnd) const
{
    if (GetShape() == nullptr || !IsListed())
        return;
    if (bands) {
        for (ThickRegion* region : GetRegions()) {
            if (region != nullptr)
                region->Draw2D(true);
        }
    }
    if (!path)
        return;
    const int type = GetThickLineType();
    const bool startEmphasised = h == 1 || h == 3;
    const bool endEmphasised = h == 2 || h == 3;
    const vec3 kEndPointColor(0.1f, 0.5f, 0.7f);
    // These defaults hold wherever no later branch replaces them. A type 6 line with h = 3 finds
    // no set, so it keeps width 4, end points of size 8, its own colour and alpha 0.6.
    float width = h == 3 ? 4.0f : 2.0f;
    float startSize = startEmphasised ? 8.0f : 6.0f;
    float endSize = endEmphasised ? 8.0f : 6.0f;
    vec3 startColor = kEndPointColor;
    vec3 endColor = kEndPointColor;
    vec3 lineColor = GetColor();
    float alpha = 0.6f;

    // A highlight overrides both the type and h. Sizes grow with the highlight order: order 1
    // gives end points of 3 and width 2, order 2 gives 6 and 4. Line and ends share the line's own
    // colour, which a stitch pair sets to the pair's colour around this call.
    if (IsHighlighted()) {
        const float weight = static_cast<float>(GetHighlightOrder());
        startColor = endColor = lineColor;
        startSize = endSize = weight * 3.0f;
        width = weight * 2.0f;
        alpha = 1.0f;
    } else {
        // Both branches are cast to Element so that the conditional has one type. A line without
        // the property counts as having no selected style.
        const Element* style = IsPuckeringType(type) ? static_cast<const Element*>(GetPuckering())
                                                     : static_cast<const Element*>(GetTopStitchStyle());
        const bool styleSelected = style != nullptr && style->IsSelected();
        const ColorAndStyle& s = *ColorAndStyle::GetInstance();
        PathStyle set{};
        if (StyleSetOf(type, h != 0, styleSelected, set)) {
            lineColor = Rgb(set.line);
            alpha = set.line.w;
            width = set.width;
            startColor = endColor = Rgb(set.point);
            // With h = 1 the start takes the emphasised size and the end the ordinary one. With h
            // = 0 the two sizes are equal, so both ends look alike.
            startSize = startEmphasised ? set.emphasised : set.ordinary;
            endSize = endEmphasised ? set.emphasised : set.ordinary;
        } else if (type == 0 && h == 0) {
            // An unpicked line of type 0 changes only its line colour and alpha; width 2 and end
            // points of size 6 stay from the defaults.
            const vec4& c = styleSelected ? s.SEAMLINE_HIGHLIGHTED_COLOR : s.SEAMLINE_NORMAL_COLOR;
            lineColor = Rgb(c);
            alpha = c.w;
        } else if (type == 4) {
            // A picked line of this type has end colours that differ in green, 0.588 against
            // 0.745, so start and end can be told apart. Its width still comes from h, 4 for the
            // whole path and 2 for one end; width 3 marks a selected style on an unpicked line.
            if (h != 0) {
                startColor = vec3(1.0f, 0.588f, 0.0f);
                endColor = vec3(1.0f, 0.745f, 0.0f);
            } else if (styleSelected) {
                width = 3.0f;
            }
        } else if (type == 13) {
            // An outer seam allowance shows its path only while picked.
            alpha = 0.0f;
            if (h != 0) {
                lineColor = startColor = endColor = Rgb(s.SelectedColor);
                width = 2.0f;
                startSize = endSize = 6.0f;
                // With one end picked the path keeps alpha 0, so that end is drawn separately
                // below with alpha 1. Its size is also set to 8 for the final call, while the
                // other end stays at 6.
                alpha = h == 3 ? 1.0f : 0.0f;
                if (h == 1 || h == 2) {
                    DrawEndPoint(8.0f, lineColor, 1.0f, h == 1);
                    (h == 1 ? startSize : endSize) = 8.0f;
                }
            }
        }
    }
    // A stitch pair passes drawStart as true for its first stitch and drawEnd as true for its
    // last, so the flags mark the two outer ends of the row and not the joints between stitches.
    Draw2D(startSize, endSize, startColor, endColor, width, lineColor, alpha, drawStart, drawEnd);
}

} // namespace Quilvane
