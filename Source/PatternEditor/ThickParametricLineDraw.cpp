// The 2D drawing of one thick line: its span in the colours of its type.
#include "Source/Ingredient/ColorAndStyle.h"
#include "Source/PatternEditor/PuckeringProperty.h"
#include "Source/PatternEditor/ThickParametricLine.h"
#include "Source/PatternEditor/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

// One colour set of the style settings: line colour (its alpha is the
// path's), line width, end-point colour, and the end-point sizes of an
// emphasised and of an ordinary end.
struct PathStyle {
    // The w component goes to Draw2D as the path's alpha, while the point colour below gives only
    // its rgb.
    vec4 line;
    float width;
    vec4 point;
    // Used for an end that h names: the start for h 1 or 3, the end for h 2 or 3.
    float emphasised;
    float ordinary;
};

// The set of a thick-line type: when highlighted (h not 0), when its style
// is selected, and otherwise. False for a type without sets.
bool StyleSetOf(int type, bool highlighted, bool styleSelected, PathStyle& out)
{
    // The references below read the settings at each call, so a changed setting shows at the next
    // drawing.
    const ColorAndStyle& s = *ColorAndStyle::GetInstance();
    // This flag is the caller's h != 0, not the line's own IsHighlighted state, which DrawRegions
    // handles before it gets here. It outranks styleSelected, which this branch does not look at.
    if (highlighted) {
        switch (type) {
        // Type 0 has a set only while highlighted. Otherwise the lower switch returns false and
        // DrawRegions takes the seam-line colours for it.
        case 0:
        case 3:
            // The fourth value is the select size and the fifth the normal size, so with h 1 the
            // start grows and the other end keeps its normal size.
            out = {s.Topstitch_Select_Line_Color, s.Topstitch_Select_Line_Thickness, s.Topstitch_Select_Point_Color,
                   s.Topstitch_Select_Point_Value, s.Topstitch_Normal_Point_Value};
            return true;
        case 5:
        // Types 11 and 12 share a set with 5 and 8 here but have no case in the lower switch, so
        // unhighlighted they are drawn with the defaults of DrawRegions.
        case 11:
            out = {s.SeamLine_Topstitch_Select_Line_Color, s.SeamLine_Topstitch_Select_Line_Thickness,
                   s.SeamLine_Topstitch_Select_Point_Color, s.SeamLine_Topstitch_Select_Point_Value,
                   s.SeamLine_Topstitch_Normal_Point_Value};
            return true;
        case 7:
            out = {s.Puckering_Line_Highlight_Color, s.Puckering_Line_Highlight_Thickness_Value,
                   s.Puckering_Point_Highlight_Color, s.Puckering_Point_Highlight_Size,
                   s.Puckering_Point_Thickness_Value};
            return true;
        case 8:
        case 12:
            out = {s.SeamLine_Puckering_Line_Highlight_Color, s.SeamLine_Puckering_Line_Highlight_Thickness_Value,
                   s.SeamLine_Puckering_Point_Highlight_Color, s.SeamLine_Puckering_Point_Highlight_Thickness_Value,
                   s.SeamLine_Puckering_Point_Thickness_Value};
            return true;
        // Returning false leaves out untouched. Types 6 and 10 also end here, as they have sets
        // only when not highlighted.
        default: return false;
        }
    }
    switch (type) {
    case 3:
        if (styleSelected)
            out = {s.TopStitch_Highlight_Line_Color, s.Topstitch_Highlight_Line_Thickness,
                   s.Topstitch_Highlight_Point_Color, s.Topstitch_Highlight_Point_Value, 0.0f};
        else
            out = {s.Topstitch_Normal_Line_Color, s.Topstitch_Normal_Line_Thickness, s.Topstitch_Normal_Point_Color,
                   s.Topstitch_Normal_Point_Value, 0.0f};
        break;
    case 5:
        if (styleSelected)
            out = {s.SeamLine_Topstitch_Highlight_Line_Color, s.SeamLine_Topstitch_Highlight_Line_Thickness,
                   s.Seamline_TopStitch_Highlight_Point_Color, s.SeamLine_Topstitch_Highlight_Point_Value, 0.0f};
        else
            out = {s.Seamline_Topstitch_Normal_Line_Color, s.SeamLine_Topstitch_Normal_Line_Thickness,
                   s.SeamLine_Topstitch_Normal_Point_Color, s.SeamLine_Topstitch_Normal_Point_Value, 0.0f};
        break;
    // Types 6 and 10 have one set each, whether or not a style is selected.
    case 6:
        out = {s.GHOST_TOPSTITCH_LINE_COLOR, s.GHOST_TOPSTITCH_LINE_THICKNESS, s.GHOST_TOPSTITCH_POINT_COLOR,
               s.GHOST_TOPSTITCH_POINT_SIZE, 0.0f};
        break;
    case 7:
        // A selected style borrows the line and point values of the highlighted set; type 8 does
        // the same with its own set.
        if (styleSelected)
            out = {s.Puckering_Line_Highlight_Color, s.Puckering_Line_Highlight_Thickness_Value,
                   s.Puckering_Point_Highlight_Color, s.Puckering_Point_Highlight_Size, 0.0f};
        else
            out = {s.Puckering_Line_Color, s.Puckering_Line_Thickness_Value, s.Puckering_Point_Color,
                   s.Puckering_Point_Thickness_Value, 0.0f};
        break;
    case 8:
        if (styleSelected)
            out = {s.SeamLine_Puckering_Line_Highlight_Color, s.SeamLine_Puckering_Line_Highlight_Thickness_Value,
                   s.SeamLine_Puckering_Point_Highlight_Color, s.SeamLine_Puckering_Point_Highlight_Thickness_Value,
                   0.0f};
        else
            out = {s.SeamLine_Puckering_Line_Color, s.SeamLine_Puckering_Line_Thickness_Value,
                   s.SeamLine_Puckering_Point_Color, s.SeamLine_Puckering_Point_Thickness_Value, 0.0f};
        break;
    case 10:
        out = {s.Puckering_Ghost_Line_Color, s.Puckering_Ghost_Line_Thickness, s.Puckering_Ghost_Point_Color,
               s.Puckering_Ghost_Point_Size, 0.0f};
        break;
    default: return false;
    }
    // Replaces the 0.0f that each set above puts in its last place. This part is reached only with
    // h 0, where DrawRegions reads the ordinary size for both ends, so without this line the ends
    // would get size 0.
    out.ordinary = out.emphasised;
    return true;
}

// Tells which of the line's two style pointers decides whether its style counts as selected.
bool IsPuckeringType(int type)
{
    return type == 7 || type == 8 || type == 10 || type == 12;
}

} // namespace

// The value h names the picked part: 0 none, 1 the start, 2 the end, 3 the whole line. Sizes,
// colours and alpha start from defaults, are replaced by the highlight order or by the rules of
// the type, and go to Draw2D in one call at the end.
void ThickParametricLine::DrawRegions(bool /*bands*/, bool path, int h, bool drawStart, bool drawEnd) const
{
    // The bands' own drawing needs their quads, which the band geometry
    // lays; until then a band shows on the cloth through its render shape.
    if (GetShape() == nullptr || !IsListed() || !path)
        return;
    const int type = GetThickLineType();
    const bool startEmphasised = h == 1 || h == 3;
    const bool endEmphasised = h == 2 || h == 3;
    const vec3 kEndPointColor(0.1f, 0.5f, 0.7f);
    // These defaults stay for a type that no branch below handles. Type 6 with h 3, for example,
    // is drawn with width 4, ends of 8, the line's own colour and alpha 0.6.
    float width = h == 3 ? 4.0f : 2.0f;
    float startSize = startEmphasised ? 8.0f : 6.0f;
    float endSize = endEmphasised ? 8.0f : 6.0f;
    vec3 startColor = kEndPointColor;
    vec3 endColor = kEndPointColor;
    vec3 lineColor = GetColor();
    float alpha = 0.6f;

    if (IsHighlighted()) {
        // The highlight order scales the drawing: order 1 gives width 2 and ends of 3, order 2
        // gives width 4 and ends of 6. This case comes first, so neither the type nor h has a say
        // in it.
        const float weight = static_cast<float>(GetHighlightOrder());
        startColor = endColor = lineColor;
        startSize = endSize = weight * 3.0f;
        width = weight * 2.0f;
        alpha = 1.0f;
    } else {
        // The casts give both arms of the conditional the common base Element, which is all that
        // the selection test needs. A line without a style counts as not selected.
        const Element* style = IsPuckeringType(type) ? static_cast<const Element*>(GetPuckeringStyle())
                                                     : static_cast<const Element*>(GetTopStitchStyle());
        const bool styleSelected = style != nullptr && style->IsSelected();
        const ColorAndStyle& s = *ColorAndStyle::GetInstance();
        PathStyle set{};
        if (StyleSetOf(type, h != 0, styleSelected, set)) {
            lineColor = Rgb(set.line);
            alpha = set.line.w;
            width = set.width;
            startColor = endColor = Rgb(set.point);
            startSize = startEmphasised ? set.emphasised : set.ordinary;
            endSize = endEmphasised ? set.emphasised : set.ordinary;
        } else if (type == 0 && h == 0) {
            // Only colour and alpha change here; width 2, ends of 6 and the default end colour
            // stay.
            const vec4& c = styleSelected ? s.SEAMLINE_HIGHLIGHTED_COLOR : s.SEAMLINE_NORMAL_COLOR;
            lineColor = Rgb(c);
            alpha = c.w;
        } else if (type == 4) {
            // Type 4 keeps its own line colour. A pick recolours the two ends differently, and a
            // selected style widens the path from 2 to 3, but only while nothing is picked.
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
                // Only h 3 makes the path visible. With h 1 or 2 the alpha stays 0, so the picked
                // end is drawn by its own call below, with alpha 1.
                alpha = h == 3 ? 1.0f : 0.0f;
                if (h == 1 || h == 2) {
                    DrawEndPoint(8.0f, lineColor, 1.0f, h == 1);
                    (h == 1 ? startSize : endSize) = 8.0f;
                }
            }
        }
    }
    Draw2D(startSize, endSize, startColor, endColor, width, lineColor, alpha, drawStart, drawEnd);
}

} // namespace Quilvane
