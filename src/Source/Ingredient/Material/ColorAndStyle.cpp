/*
 * Turns one macro table of display settings into rows that drive both the defaults and the values
 * read from a style file. A row carries its element name, read code, defaults and a function that
 * finds its field, so the constructor and Read both end in StoreStyleValue. The constructor has to
 * grow the outline colour list before storing, because storing never adds entries. GetInstance
 * hands out one shared heap record that holds the defaults until Load or Read changes it;
 * FindStyleFilePath only names a file and loads nothing.
 */
#include "Source/Ingredient/Material/ColorAndStyle.h"

#include <type_traits>

#include <QFileInfo>

#include "Source/Common/PathUtility.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Common/WorkFolders.h"

namespace Quilvane {

namespace {

ColorAndStyle* instance = nullptr;

// The entry of a list row: the element's final digit minus one.
constexpr int ListIndexOf(const char* element)
{
    const char* end = element;
    while (*end)
        ++end;
    // "Grading_Pattern_Outline_Color_3" gives '3' - '1' = 2. Just one digit is looked at, so a
    // name ending in 0 gives -1, as an empty name does.
    return end == element ? -1 : *(end - 1) - '1';
}

// Expands the field table into one row per entry. The lambda captures nothing, so it converts to
// the plain function pointer in StyleFieldRow, and the member's own type picks the StyleFieldRef
// alternative.
std::vector<StyleFieldRow> MakeRows()
{
    std::vector<StyleFieldRow> rows;
#define QV_STYLE_ROW(phase, kind, member, element, code, a, b, c, d)                                                   \
    rows.push_back(StyleFieldRow{phase,                                                                                \
                                 StyleFieldKind::kind,                                                                 \
                                 #member,                                                                              \
                                 element,                                                                              \
                                 StyleReadCode::code,                                                                  \
                                 {a, b, c, d},                                                                         \
                                 StyleFieldKind::kind == StyleFieldKind::ColourListEntry ? ListIndexOf(element) : -1,  \
                                 [](ColorAndStyle& record) { return StyleFieldRef(&record.member); }});
    QV_COLOR_AND_STYLE_FIELDS(QV_STYLE_ROW)
#undef QV_STYLE_ROW
    return rows;
}

} // namespace

ColorAndStyle* ColorAndStyle::GetInstance()
{
    if (!instance)
        instance = new ColorAndStyle();
    return instance;
}

// Pointers obtained from GetInstance dangle after this. The next GetInstance makes a new record
// with the defaults, so loaded settings are lost until Load runs again.
void ColorAndStyle::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

vec4 ColorAndStyle::GetGradingOutlineColor(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= Grading_Pattern_Outline_Colors.size())
        return vec4(0.0f, 0.0f, 0.0f, 0.0f);
    return Grading_Pattern_Outline_Colors[static_cast<size_t>(i)];
}

ColorAndStyle::ColorAndStyle()
{
    // The list rows overwrite entries; their count is the number of rows.
    for (const StyleFieldRow& row : GetStyleFieldRows()) {
        // Growing comes before the store below, which ignores an index beyond the end. A row with
        // listIndex 4 makes the list five entries long, and the order of the list rows does not
        // matter.
        if (row.listIndex >= 0 && Grading_Pattern_Outline_Colors.size() <= static_cast<size_t>(row.listIndex))
            Grading_Pattern_Outline_Colors.resize(static_cast<size_t>(row.listIndex) + 1, vec4(0.0f, 0.0f, 0.0f, 0.0f));
        // The scalar and vector members have no initialisers, so this store gives them their first
        // value. It also covers phase 0 rows, which the loader never matches to an element.
        StoreStyleValue(row, row.defaults, *this);
    }
}

ColorAndStyle::~ColorAndStyle() = default;

std::span<const StyleAttribute> GetStyleAttributes(StyleReadCode code)
{
    // The arrays are static because the returned span only points at them. Their order fixes which
    // slot of the four values an attribute fills.
    static constexpr StyleAttribute rgbaInt[] = {{"R", true}, {"G", true}, {"B", true}, {"A", true}};
    static constexpr StyleAttribute rgbaNum[] = {{"R", false}, {"G", false}, {"B", false}, {"A", false}};
    static constexpr StyleAttribute rgbaGInt[] = {{"R", false}, {"G", true}, {"B", false}, {"A", false}};
    static constexpr StyleAttribute rgbaBInt[] = {{"R", false}, {"G", false}, {"B", true}, {"A", false}};
    static constexpr StyleAttribute rgbNum[] = {{"R", false}, {"G", false}, {"B", false}};
    static constexpr StyleAttribute widthHeight[] = {{"Width", true}, {"Height", true}};
    static constexpr StyleAttribute valueNum[] = {{"Value", false}};
    static constexpr StyleAttribute valueInt[] = {{"Value", true}};
    switch (code) {
    case StyleReadCode::RgbaInt255: return rgbaInt;
    case StyleReadCode::RgbaNum255:
    case StyleReadCode::RgbaNum: return rgbaNum;
    case StyleReadCode::RgbaNum255GInt: return rgbaGInt;
    case StyleReadCode::RgbaNum255BInt: return rgbaBInt;
    case StyleReadCode::RgbNum: return rgbNum;
    case StyleReadCode::WidthHeightInt: return widthHeight;
    case StyleReadCode::ValueNum:
    case StyleReadCode::ValueNum255:
    case StyleReadCode::ValueNum100:
    case StyleReadCode::ValueNumToInt: return valueNum;
    case StyleReadCode::ValueInt:
    case StyleReadCode::ValueIntTimes001:
    case StyleReadCode::ValueIntToFloat:
    case StyleReadCode::ValueIntNonZero: return valueInt;
    }
    return {};
}

const std::vector<StyleFieldRow>& GetStyleFieldRows()
{
    // Built on the first call and unchanged afterwards, so references and row indexes, such as
    // those the loader keeps by element name, stay valid.
    static const std::vector<StyleFieldRow> rows = MakeRows();
    return rows;
}

namespace {

// The code's scaling of one value, in single precision.
float Scaled(StyleReadCode code, double value)
{
    // Narrowed to float before dividing, so defaults and file values round alike: 51 with
    // RgbaInt255 gives 51 / 255 = 0.2, and 25 with ValueIntTimes001 gives 0.25.
    const float v = static_cast<float>(value);
    switch (code) {
    case StyleReadCode::RgbaInt255:
    case StyleReadCode::RgbaNum255:
    case StyleReadCode::RgbaNum255GInt:
    case StyleReadCode::RgbaNum255BInt:
    case StyleReadCode::ValueNum255: return v / 255.0f;
    case StyleReadCode::ValueNum100: return v / 100.0f;
    case StyleReadCode::ValueIntTimes001: return v * 0.01f;
    default: return v;
    }
}

} // namespace

void StoreStyleValue(const StyleFieldRow& row, const std::array<double, 4>& values, ColorAndStyle& record)
{
    const auto colour = [&] {
        return vec4(Scaled(row.code, values[0]), Scaled(row.code, values[1]), Scaled(row.code, values[2]),
                    Scaled(row.code, values[3]));
    };
    // The type of the field, not row.kind, selects the branch. Only colours, list entries and
    // floats pass through Scaled; vec2, vec3, bool and int fields take the values unscaled
    // whatever the code says.
    std::visit(
        [&](auto* field) {
            using Field = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, vec4>) {
                *field = colour();
            } else if constexpr (std::is_same_v<Field, std::vector<vec4>>) {
                // The constructor makes the entries; a file only overwrites them.
                if (row.listIndex >= 0 && static_cast<size_t>(row.listIndex) < field->size())
                    (*field)[static_cast<size_t>(row.listIndex)] = colour();
            } else if constexpr (std::is_same_v<Field, vec3>) {
                *field =
                    vec3(static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]));
            } else if constexpr (std::is_same_v<Field, vec2>) {
                *field = vec2(static_cast<float>(values[0]), static_cast<float>(values[1]));
            } else if constexpr (std::is_same_v<Field, bool>) {
                *field = values[0] != 0.0;
            } else if constexpr (std::is_same_v<Field, int>) {
                // Integer reading gives whole values; a number is truncated
                // toward zero, saturating at the int range (NaN as 0).
                *field = SaturatingCast<int>(values[0]);
            } else {
                *field = Scaled(row.code, values[0]);
            }
        },
        row.field(record));
}

QString FindStyleFilePath()
{
    const QString relative = QStringLiteral("Preferences/style.xml");
    // No separator is added here or below, so both folder strings must end with their own. A
    // directory of that name does not count as a file.
    const QString user = GetAssetsFolderPath() + relative;
    if (QFileInfo(user).isFile())
        return user;
    const QString dataFolder = GetReadOnlyDataPath();
    // Without the empty check, the bare relative path would be looked up in the current working
    // directory.
    if (!dataFolder.isEmpty() && QFileInfo(dataFolder + relative).isFile())
        return dataFolder + relative;
    return QString();
}

} // namespace Quilvane
