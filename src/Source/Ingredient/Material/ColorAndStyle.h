#pragma once

#include <array>
#include <span>
#include <variant>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Material/ColorAndStyleFields.h"

class QIODevice;

namespace Quilvane {

// The type of a display setting (the kind column of the field table).
enum class StyleFieldKind { Colour, Float, Int, Bool, Vec2, Vec3, ColourListEntry };

// How an element's attributes become a field's value. Integer reading takes
// an optional sign and decimal digits that fit 32 bits, blanks around them
// allowed; number reading a finite decimal float. Anything else reads as 0.
enum class StyleReadCode {
    RgbaInt255, // "R" "G" "B" "A" by integer reading, / 255
    RgbaNum255, // by number reading, / 255
    RgbaNum255GInt, // as RgbaNum255, "G" by integer reading
    RgbaNum255BInt, // as RgbaNum255, "B" by integer reading
    RgbaNum, // by number reading, unscaled
    RgbNum, // "R" "G" "B" by number reading, unscaled (a vec3)
    WidthHeightInt, // "Width" "Height" by integer reading (a vec2)
    ValueNum, // "Value" by number reading
    ValueInt, // "Value" by integer reading
    ValueNum255, // "Value" by number reading, / 255
    ValueNum100, // "Value" by number reading, / 100
    ValueIntTimes001, // "Value" by integer reading, × 0.01
    ValueIntToFloat, // "Value" by integer reading, as a float
    ValueNumToInt, // "Value" by number reading, truncated (saturating)
    ValueIntNonZero, // "Value" by integer reading, true when not 0
};

// The display settings with which the 2D and 3D windows, their tools and a
// few dialogs draw, one process-wide record. Its fields are public and named
// after the style-file elements (ColorAndStyleFields.h); only the constructor
// and Load write them. Colours are r, g, b, a with 1.0 at full intensity,
// stored unclamped. The record lives on the interface thread and has no lock.
class ColorAndStyle {
public:
    // The record, made with the defaults on first use.
    static ColorAndStyle* GetInstance();
    static void DestroyInstance();

    ColorAndStyle();
    virtual ~ColorAndStyle();
    ColorAndStyle(const ColorAndStyle&) = default;
    ColorAndStyle& operator=(const ColorAndStyle&) = default;

    // Overwrites the settings that the style file at path holds. False, with
    // the record unchanged and one warning (path, and line and column for
    // broken XML), when the path is empty, the file does not open or its XML
    // is not well formed; true otherwise.
    bool Load(const QString& path);
    // Load's reading from an opened device; path names it in the warning.
    bool Read(QIODevice& device, const QString& path);

#define QV_STYLE_DECLARE_Colour(member) vec4 member;
#define QV_STYLE_DECLARE_Float(member) float member;
#define QV_STYLE_DECLARE_Int(member) int member;
#define QV_STYLE_DECLARE_Bool(member) bool member;
#define QV_STYLE_DECLARE_Vec2(member) vec2 member;
#define QV_STYLE_DECLARE_Vec3(member) vec3 member;
#define QV_STYLE_DECLARE_ColourListEntry(member)
#define QV_STYLE_DECLARE(phase, kind, member, element, code, a, b, c, d) QV_STYLE_DECLARE_##kind(member)
    QV_COLOR_AND_STYLE_FIELDS(QV_STYLE_DECLARE)
#undef QV_STYLE_DECLARE
#undef QV_STYLE_DECLARE_Colour
#undef QV_STYLE_DECLARE_Float
#undef QV_STYLE_DECLARE_Int
#undef QV_STYLE_DECLARE_Bool
#undef QV_STYLE_DECLARE_Vec2
#undef QV_STYLE_DECLARE_Vec3
#undef QV_STYLE_DECLARE_ColourListEntry

    // The grading sizes' outline colours: always five entries, which the
    // elements "Grading_Pattern_Outline_Color_1" to "_5" overwrite.
    std::vector<vec4> Grading_Pattern_Outline_Colors;

    // Entry i (0 to 4) of the grading outline colours; transparent black
    // for an index outside the list.
    vec4 GetGradingOutlineColor(int i) const;
};

// A field of a record, by its type.
using StyleFieldRef = std::variant<vec4*, float*, int*, bool*, vec2*, vec3*, std::vector<vec4>*>;

// One row of the field table.
struct StyleFieldRow {
    int phase;
    StyleFieldKind kind;
    const char* member;
    // The element's name; "" for the field that no element sets.
    const char* element;
    StyleReadCode code;
    // On the file's scale, as a style file holds them.
    std::array<double, 4> defaults;
    // Entry of Grading_Pattern_Outline_Colors for a list row, else -1.
    int listIndex;
    StyleFieldRef (*field)(ColorAndStyle& record);
};

// One attribute that a read code takes: its name, and whether it is read by
// integer reading (else by number reading).
struct StyleAttribute {
    const char* name;
    bool integer;
};

// The attributes of a code, in the order of the values StoreStyleValue takes.
std::span<const StyleAttribute> GetStyleAttributes(StyleReadCode code);

// Every row, in the table's order.
const std::vector<StyleFieldRow>& GetStyleFieldRows();

// Stores values on the file's scale (as the row's attributes were read, in
// the code's attribute order) into the row's field through the code's
// scaling, in single precision. The constructor stores the defaults so and
// the loader what it read, so that a file holding the defaults gives them.
void StoreStyleValue(const StyleFieldRow& row, const std::array<double, 4>& values, ColorAndStyle& record);

// The r, g, b of a colour, for the readers that ignore its alpha.
inline vec3 Rgb(const vec4& colour)
{
    return vec3(colour.x, colour.y, colour.z);
}

// Values that readers derive from settings. Settings come unclamped from a
// file, so each derivation saturates instead of overflowing.

// A pixel setting as a length in pattern units at the current zoom: the
// setting truncated to whole pixels (saturating, NaN as 0), times the view's
// visible width in pattern units over its viewport width in pixels; 0 while
// the viewport has no width.
float WholePixelsToPatternUnits(float pixels, float visibleWidth, int viewportWidth);
// The garment-resolution dialog's timer interval in milliseconds for
// CustomResolution_Time seconds: truncated, within [0, INT_MAX] (a negative
// or NaN time gives 0), as a timer refuses negative intervals.
int CustomResolutionIntervalMs(float seconds);
// One pixel size of a colourway snapshot from a ColorwaySnapShotSize
// component: truncated, times the ratio in percent (0 or less counts as 1)
// divided by 100 in integer arithmetic, times the interface scale factor;
// computed in 64 bits and kept within [0, 16384].
int ColorwaySnapShotPixels(float size, int ratioPercent, double scale);
// Segments of a spread arc of the slash-and-spread tool: ceil(sweep / step)
// degrees; none for an arc shorter than 5 pattern units, a step of 0 or
// below, or NaN; at most kMaxSlashArcSegments.
int SlashArcSegmentCount(float sweepDegrees, float arcLength, float stepDegrees);
inline constexpr int kMaxSlashArcSegments = 3600;
// A fold line's angle in whole degrees from its fold value v: 2·arcsin(v),
// halves rounded upward; v is clamped to [-1, 1] and NaN counts as 0.
int FoldAngleDegrees(float foldValue);

// The style file: "Preferences/style.xml" in the user's assets folder when
// there is one, else the one shipped in the read-only data folder; "" when
// neither exists.
QString FindStyleFilePath();

} // namespace Quilvane
