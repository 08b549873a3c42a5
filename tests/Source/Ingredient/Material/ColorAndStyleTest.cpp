/*
 * Checks the style record, its defaults, its XML loader and the numeric helpers that derive values
 * from it. Many tests walk the table of field rows, which ties an XML element to a member, a kind
 * and a read code, and Components turns whatever a row points at into plain numbers for
 * comparison. A typical test writes a small XML file into the fixture's folder, loads it into a
 * record of its own and compares that with a freshly built one. Loading changes just the fields
 * its file names, and a file that cannot be parsed changes none. The shared instance is used where
 * its defaults or its lifetime matter.
 */
#include "Source/Ingredient/Material/ColorAndStyle.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Common/WorkFolders.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::WarningCapture;

namespace {

// The value that too large results are expected to stop at.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Every component of a row's field as numbers, whatever its kind.
std::vector<double> Components(const StyleFieldRow& row, ColorAndStyle& record)
{
    // The row yields a variant of pointers to members of different types. The visitor is
    // instantiated for each of them and picks a branch at compile time, so a type with no x or y
    // never meets code that needs it.
    std::vector<double> values;
    std::visit(
        [&](auto* field) {
            using Field = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, vec4>) {
                values = {field->x, field->y, field->z, field->w};
            } else if constexpr (std::is_same_v<Field, std::vector<vec4>>) {
                // Rows of this kind point at the whole list and pick their entry by index. A list
                // that is too short makes at() throw instead of reading past the end.
                const vec4& c = field->at(static_cast<size_t>(row.listIndex));
                values = {c.x, c.y, c.z, c.w};
            } else if constexpr (std::is_same_v<Field, vec3>) {
                values = {field->x, field->y, field->z};
            } else if constexpr (std::is_same_v<Field, vec2>) {
                values = {field->x, field->y};
            } else {
                // Floats, ints and the bool end up here. A double holds them exactly, so comparing
                // the results compares the stored values.
                values = {static_cast<double>(*field)};
            }
        },
        row.field(record));
    return values;
}

// Field by field, bit for bit (NaN never appears in these records).
void ExpectSameRecord(ColorAndStyle& actual, ColorAndStyle& expected)
{
    // The rows reach just the list entries they have an index for, so an extra entry at the end
    // would go unnoticed without comparing the sizes.
    EXPECT_EQ(actual.Grading_Pattern_Outline_Colors.size(), expected.Grading_Pattern_Outline_Colors.size());
    for (const StyleFieldRow& row : GetStyleFieldRows())
        EXPECT_EQ(Components(row, actual), Components(row, expected)) << row.member << " / " << row.element;
}

const StyleFieldRow& Row(const char* element)
{
    for (const StyleFieldRow& row : GetStyleFieldRows()) {
        if (std::string(row.element) == element)
            return row;
    }
    // The function has to return a reference, so a wrong name is recorded as a failure and the
    // first row stands in, letting the test run on to its end.
    ADD_FAILURE() << "no row " << element;
    return GetStyleFieldRows().front();
}

bool IsWritable(const StyleFieldRow& row)
{
    // A row can be set from a file if it has a read phase and its name can be an XML element,
    // which a name with a space cannot. The table has 495 rows; one has phase 0 and one of the
    // rest has a space in its name, which leaves the 493 counted below.
    return row.phase != 0 && std::string(row.element).find(' ') == std::string::npos;
}

QString ShippedStyleFile()
{
    // The macro has to expand to a string literal, since it is joined with the relative path at
    // compile time.
    return QStringLiteral(QV_TEST_DATA_DIR "/../../data/Preferences/style.xml");
}

// GoogleTest builds a new fixture for each test, so the folder and the file counter start fresh,
// and the files are removed along with the folder.
class ColorAndStyleTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& text)
    {
        // The counter gives each call its own file, so a test can load several files without one
        // overwriting another.
        const QString path = folder.filePath(QStringLiteral("style%1.xml").arg(++files));
        QFile file(path);
        // This is an EXPECT because an ASSERT returns without a value, which does not compile in a
        // function that returns a string.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The file object goes out of scope here, which flushes and closes it, so the text is on
        // disk before the caller loads the path.
        return path;
    }
    // Loads the settings wrapped in a root element.
    bool LoadSettings(ColorAndStyle& record, const QByteArray& settings)
    {
        return record.Load(Write("<Style Version=\"1\">" + settings + "</Style>"));
    }

    QTemporaryDir folder;
    int files = 0;
};

// Guards the table against slips when rows are added. Two rows naming the same element would
// compete for one setting, and two rows naming the same member would overwrite each other.
TEST_F(ColorAndStyleTest, TableHoldsEveryKindOnceAndNamesEachElementOnce)
{
    std::map<StyleFieldKind, int> kinds;
    std::set<std::string> elements;
    std::set<std::string> members;
    for (const StyleFieldRow& row : GetStyleFieldRows()) {
        ++kinds[row.kind];
        // Insertion reports false if the name is already in the set. Rows with phase 0 are left
        // out because their element is not read.
        if (row.phase != 0)
            EXPECT_TRUE(elements.insert(row.element).second) << row.element;
        // The five list rows share one member and differ by index, so a repeated member is right
        // for them.
        if (row.kind != StyleFieldKind::ColourListEntry)
            EXPECT_TRUE(members.insert(row.member).second) << row.member;
    }
    // The counts add up to 495 rows, and the 494 distinct elements below are those rows without
    // the single one of phase 0. Adding a field means changing the count of its kind and usually
    // the element count.
    EXPECT_EQ(kinds[StyleFieldKind::Colour], 281);
    EXPECT_EQ(kinds[StyleFieldKind::Float], 193);
    EXPECT_EQ(kinds[StyleFieldKind::Int], 13);
    EXPECT_EQ(kinds[StyleFieldKind::Bool], 1);
    EXPECT_EQ(kinds[StyleFieldKind::Vec2], 1);
    EXPECT_EQ(kinds[StyleFieldKind::Vec3], 1);
    EXPECT_EQ(kinds[StyleFieldKind::ColourListEntry], 5);
    EXPECT_EQ(elements.size(), 494u);
}

// Defaults are stored as a load would store them, so the scale depends on the field: 69 becomes 69
// / 255, while the 253 of the annotation colour stays 253. Forgetting the scale for a new field
// would give a value far outside the usual 0 to 1.
TEST_F(ColorAndStyleTest, ConstructorStoresDefaultsThroughEachCodesScale)
{
    const ColorAndStyle& s = *ColorAndStyle::GetInstance();
    EXPECT_FLOAT_EQ(s.SelectingColor.x, 69.0f / 255.0f);
    EXPECT_FLOAT_EQ(s.SelectingColor.w, 1.0f);
    EXPECT_FLOAT_EQ(s.AttachedPinColor.x, 0.5f);
    EXPECT_FLOAT_EQ(s.PatternLockColor.w, 147.9f / 255.0f);
    EXPECT_FLOAT_EQ(s.SeamLinePointTransparent, 0.5f);
    EXPECT_FLOAT_EQ(s.PrintLayoutInsideAlpha, 0.5f);
    EXPECT_FLOAT_EQ(s.TextureEdit_Pattern_Transparency, 166.0f / 255.0f);
    EXPECT_FLOAT_EQ(s.UVGuideLineWidth, 1.2f);
    EXPECT_FLOAT_EQ(s.KQ_LIGHT_SHADOW_COLOR.w, 0.0f);
    EXPECT_NEAR(s.Linear_Distance_Point_Color.y, 0.863f, 1e-3);
    EXPECT_FLOAT_EQ(s.ColorwaySnapShotSize.x, 300.0f);
    EXPECT_FLOAT_EQ(s.ColorwaySnapShotSize.y, 400.0f);
    EXPECT_FLOAT_EQ(s.Annotation_Color.z, 253.0f);
    EXPECT_TRUE(s.PipingUITransparent);
    EXPECT_EQ(s.KQ_SMART_PANNING_SPEED, 100);
    EXPECT_EQ(s.Seam_Allowance_Outline_Thickness, 1);
    EXPECT_FLOAT_EQ(s.Pattern_Symbol_Line_Thickness, 2.0f);
    EXPECT_FLOAT_EQ(s.Puckering_Point_Highlight_Size, 8.0f);
    EXPECT_FLOAT_EQ(s.Puckering_Ghost_Point_Size, 8.0f);
    ASSERT_EQ(s.Grading_Pattern_Outline_Colors.size(), 5u);
    EXPECT_FLOAT_EQ(s.Grading_Pattern_Outline_Colors[1].x, 119.0f / 255.0f);
    EXPECT_FLOAT_EQ(s.Grading_Pattern_Outline_Colors[4].z, 182.0f / 255.0f);
    // Two defaults are those of the selection colours.
    EXPECT_EQ(Components(Row("Pattern_Symbol_Mouse_Over_Color"), *ColorAndStyle::GetInstance()),
              Components(Row("SelectingColor"), *ColorAndStyle::GetInstance()));
    EXPECT_EQ(Components(Row("Pattern_Symbol_Line_Selected_Color"), *ColorAndStyle::GetInstance()),
              Components(Row("SelectedColor"), *ColorAndStyle::GetInstance()));
}

// The shipped file and the defaults in code describe the same look, so a change to one needs the
// same change to the other.
TEST_F(ColorAndStyleTest, ShippedStyleFileLeavesEveryFieldWithinHalfAStepOfItsDefault)
{
    WarningCapture warnings;
    ColorAndStyle loaded;
    ColorAndStyle defaults;
    ASSERT_TRUE(loaded.Load(ShippedStyleFile()));
    EXPECT_TRUE(warnings.Warnings().isEmpty());
    int written = 0;
    for (const StyleFieldRow& row : GetStyleFieldRows()) {
        written += IsWritable(row) ? 1 : 0;
        const std::vector<double> a = Components(row, loaded);
        const std::vector<double> b = Components(row, defaults);
        // One step of a colour is 1 / 255, so a default such as 147.9 / 255 may be off by the
        // rounding to a whole number. The same small bound applies to sizes and counts, which
        // therefore have to match practically exactly. The 1e-6 allows for float rounding.
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 0.5 / 255.0 + 1e-6) << row.element << " component " << i;
    }
    // Counts the rows a file could set, not the elements that the shipped file holds.
    EXPECT_EQ(written, 493);
}

TEST_F(ColorAndStyleTest, EveryElementOfTheTableSetsItsOwnField)
{
    // One file naming every element with values that no default has.
    QByteArray settings;
    for (const StyleFieldRow& row : GetStyleFieldRows()) {
        if (!IsWritable(row))
            continue;
        settings += '<' + QByteArray(row.element);
        for (const StyleAttribute& attribute : GetStyleAttributes(row.code)) {
            // An integer reading takes 77.25 as 0, which could equal a default, so those
            // attributes get 77. The code that stores whether a value is nonzero gets 0, because
            // 77 would give true, the default of the bool.
            const char* value = row.code == StyleReadCode::ValueIntNonZero ? "0" : (attribute.integer ? "77" : "77.25");
            settings += ' ' + QByteArray(attribute.name) + "=\"" + value + '"';
        }
        settings += "/>";
    }
    ColorAndStyle record;
    ColorAndStyle defaults;
    ASSERT_TRUE(LoadSettings(record, settings));
    for (const StyleFieldRow& row : GetStyleFieldRows()) {
        const std::vector<double> a = Components(row, record);
        const std::vector<double> b = Components(row, defaults);
        for (size_t i = 0; i < a.size(); ++i) {
            // Each component has to differ, so one attribute that is not read is enough to fail. A
            // row that wrote into the wrong member would leave its own at the default and fail
            // too.
            if (IsWritable(row))
                EXPECT_NE(a[i], b[i]) << row.element << " component " << i;
            else
                EXPECT_EQ(a[i], b[i]) << row.member;
        }
    }
    // The list elements replace existing entries; appending them would have made the list longer.
    EXPECT_EQ(record.Grading_Pattern_Outline_Colors.size(), 5u);
}

// How each reading takes one attribute text, and what every code then stores.
TEST_F(ColorAndStyleTest, ReadCodesTakeTextsAsIntegerOrNumberReadingDoes)
{
    // Each text has two expected results, since a field reads its attribute either as an integer
    // or as a number. 12.5 is 0 for the first and 12.5 for the second.
    struct Case {
        const char* text;
        double integer; // integer reading
        double number; // number reading
    };
    // A text that does not fit its reading as a whole gives 0, and the part before the fault is
    // not used: 1,5 is not read as 1. 2147483648 is one more than an int can hold, so it is 0 as
    // an integer but kept as a number. 1e39 is beyond the range of a float and is 0 in both.
    const Case cases[] = {
        {" 200 ", 200, 200}, {"12.5", 0, 12.5},
        {"1e39", 0, 0},      {"nan", 0, 0},
        {"", 0, 0},          {"-7", -7, -7},
        {"+5", 5, 5},        {"inf", 0, 0},
        {"0x10", 0, 0},      {"1,5", 0, 0},
        {".5", 0, 0.5},      {"5.", 0, 5},
        {"1e3", 0, 1000},    {"2147483648", 0, 2147483648.0},
        {"-2.9", 0, -2.9},   {"3e9", 0, 3e9},
        {"e5", 0, 0},        {"1e", 0, 0},
        {"--1", 0, 0},       {"\t42\n", 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const QByteArray t(c.text);
        // A new record for each text, so that no value of the case before can pass for a result.
        ColorAndStyle record;
        ASSERT_TRUE(LoadSettings(record, "<SelectingColor R=\"" + t +
                                             "\" G=\"1\" B=\"1\" A=\"1\"/>"
                                             "<Linear_Distance_Point_Color R=\"" +
                                             t +
                                             "\"/>"
                                             "<TackPointSize Value=\"" +
                                             t +
                                             "\"/>"
                                             "<KQ_SMART_PANNING_SPEED Value=\"" +
                                             t +
                                             "\"/>"
                                             "<Pattern_Symbol_Line_Thickness Value=\"" +
                                             t +
                                             "\"/>"
                                             "<PrintLayoutInsideAlpha Value=\"" +
                                             t +
                                             "\"/>"
                                             "<SeamLinePointTransparent Value=\"" +
                                             t +
                                             "\"/>"
                                             "<Seam_Allowance_Outline_Thickness Value=\"" +
                                             t +
                                             "\"/>"
                                             "<PipingUITransparent Value=\"" +
                                             t +
                                             "\"/>"
                                             "<BlockBox_Color R=\"" +
                                             t + "\" B=\"" + t + "\"/>"));
        const float integer = static_cast<float>(c.integer);
        const float number = static_cast<float>(c.number);
        EXPECT_FLOAT_EQ(record.SelectingColor.x, integer / 255.0f);
        EXPECT_FLOAT_EQ(record.Linear_Distance_Point_Color.x, number / 255.0f);
        EXPECT_FLOAT_EQ(record.TackPointSize, number);
        EXPECT_EQ(record.KQ_SMART_PANNING_SPEED, static_cast<int>(c.integer));
        EXPECT_FLOAT_EQ(record.Pattern_Symbol_Line_Thickness, integer);
        EXPECT_FLOAT_EQ(record.PrintLayoutInsideAlpha, integer * 0.01f);
        EXPECT_FLOAT_EQ(record.SeamLinePointTransparent, number / 100.0f);
        // The fraction is cut toward zero, so -2.9 gives -2. The limit is tested before the cast
        // because converting a float that an int cannot hold is undefined; 3e9 therefore expects
        // the largest int.
        const int truncated = c.number >= kIntMax ? kIntMax : static_cast<int>(number);
        EXPECT_EQ(record.Seam_Allowance_Outline_Thickness, truncated);
        // The flag uses the integer reading: -7 is true, but 12.5 is false because it reads as 0.
        EXPECT_EQ(record.PipingUITransparent, c.integer != 0);
        EXPECT_FLOAT_EQ(record.BlockBox_Color.x, number / 255.0f);
        // Two attributes of this one element are read differently. For 12.5 the red part is 12.5 /
        // 255 while the blue part is 0.
        EXPECT_FLOAT_EQ(record.BlockBox_Color.z, integer / 255.0f);
    }
}

TEST_F(ColorAndStyleTest, SpecialShapesReadTheirOwnAttributes)
{
    ColorAndStyle record;
    ASSERT_TRUE(LoadSettings(record, "<ColorwaySnapShotSize Width=\"12.5\"/>"
                                     "<Annotation_Color R=\"255\" G=\"128.6\" A=\"9\"/>"
                                     "<KQ_LIGHT_SHADOW_COLOR R=\"0.25\" G=\"64\" B=\"0\" A=\"1\"/>"
                                     "<Freeze_BlockTransparency Value=\"255\"/>"
                                     "<SelectedOverlayColor R=\"300\" G=\"-4\" B=\"0\"/>"));
    // 12.5 is no integer and the height is absent, so both sizes become 0. The default of 300 by
    // 400 does not survive for the missing attribute.
    EXPECT_FLOAT_EQ(record.ColorwaySnapShotSize.x, 0.0f);
    EXPECT_FLOAT_EQ(record.ColorwaySnapShotSize.y, 0.0f);
    // These components are stored as written, without a division by 255, and the fraction of 128.6
    // is kept.
    EXPECT_FLOAT_EQ(record.Annotation_Color.x, 255.0f);
    EXPECT_FLOAT_EQ(record.Annotation_Color.y, 128.6f);
    EXPECT_FLOAT_EQ(record.Annotation_Color.z, 0.0f);
    // The shadow colour is not divided either: 64 stays 64, although most colours would turn it
    // into about 0.25.
    EXPECT_FLOAT_EQ(record.KQ_LIGHT_SHADOW_COLOR.x, 0.25f);
    EXPECT_FLOAT_EQ(record.KQ_LIGHT_SHADOW_COLOR.y, 64.0f);
    // This transparency runs to 255, so 255 gives 1. Others, such as PrintLayoutInsideAlpha, are
    // percentages.
    EXPECT_FLOAT_EQ(record.Freeze_BlockTransparency, 1.0f);
    // Unclamped, and a missing alpha is 0.
    EXPECT_FLOAT_EQ(record.SelectedOverlayColor.x, 300.0f / 255.0f);
    EXPECT_FLOAT_EQ(record.SelectedOverlayColor.y, -4.0f / 255.0f);
    EXPECT_FLOAT_EQ(record.SelectedOverlayColor.w, 0.0f);
}

TEST_F(ColorAndStyleTest, GradingOutlineColoursAreFiveEntriesOfTheList)
{
    ColorAndStyle record;
    ASSERT_EQ(record.Grading_Pattern_Outline_Colors.size(), 5u);
    ASSERT_TRUE(LoadSettings(record, "<Grading_Pattern_Outline_Color_2 R=\"255\" G=\"0\" B=\"51\" A=\"255\"/>"));
    // Element names count from 1 and the list from 0, so the element ending in 2 is entry 1. Its
    // blue of 51 gives 51 / 255 = 0.2.
    const vec4 second = record.GetGradingOutlineColor(1);
    EXPECT_FLOAT_EQ(second.x, 1.0f);
    EXPECT_FLOAT_EQ(second.z, 0.2f);
    EXPECT_FLOAT_EQ(second.w, 1.0f);
    // An index outside the list, negative ones included, gives a colour of four zeros, so callers
    // need no range check of their own.
    for (int i : {-1, 5, 1000}) {
        const vec4 none = record.GetGradingOutlineColor(i);
        EXPECT_EQ(none.x + none.y + none.z + none.w, 0.0f) << i;
    }
}

TEST_F(ColorAndStyleTest, PhaseOneTakesTheLastOccurrenceAndPhaseTwoTheFirst)
{
    ColorAndStyle record;
    // The duplicates are interleaved to show that the phase of the element decides, not the
    // position in the file. The outline colour ends with its second value, 2 / 255, and the block
    // colour keeps its first, 10 / 255. Moving an element to the other phase changes how its
    // duplicates are resolved.
    ASSERT_TRUE(LoadSettings(record, "<Grading_Pattern_Outline_Color_1 R=\"1\" G=\"1\" B=\"1\" A=\"1\"/>"
                                     "<BlockBox_Color R=\"10\" G=\"10\" B=\"10\" A=\"10\"/>"
                                     "<Grading_Pattern_Outline_Color_1 R=\"2\" G=\"2\" B=\"2\" A=\"2\"/>"
                                     "<BlockBox_Color R=\"20\" G=\"20\" B=\"20\" A=\"20\"/>"));
    EXPECT_FLOAT_EQ(record.Grading_Pattern_Outline_Colors[0].x, 2.0f / 255.0f);
    EXPECT_FLOAT_EQ(record.BlockBox_Color.x, 10.0f / 255.0f);
}

TEST_F(ColorAndStyleTest, OnlyTheRootsChildrenWithExactNamesAreSettings)
{
    ColorAndStyle record;
    ColorAndStyle defaults;
    // Of all these elements just the outline colour is a setting. The others are nested, differ in
    // case or use names that are not read, even where a member has that name, as with
    // Puckering_Ghost_Point_Size. The name of the root and its version do not matter.
    ASSERT_TRUE(record.Load(Write("<?xml version=\"1.0\"?>\n<!-- settings -->\n<AnyRoot Version=\"beta\">\r\n"
                                  "  text between <!-- a comment -->\n"
                                  "  <Group><SelectingColor R=\"1\" G=\"1\" B=\"1\" A=\"1\"/></Group>\n"
                                  "  <selectingcolor R=\"1\" G=\"1\" B=\"1\" A=\"1\"/>\n"
                                  "  <InsideFoldColor R=\"1\" G=\"1\" B=\"1\" A=\"1\"/>\n"
                                  "  <Puckering_Ghost_Point_Size Value=\"3\"/>\n"
                                  "  <Ghost2DLineWidth Value=\"5\"/>\n"
                                  "  <Grading_Pattern_Outline_Color_3 R=\"255\" G=\"0\" B=\"0\" A=\"255\"/>\n"
                                  "</AnyRoot>\n")));
    ASSERT_EQ(record.Grading_Pattern_Outline_Colors.size(), 5u);
    EXPECT_FLOAT_EQ(record.Grading_Pattern_Outline_Colors[2].x, 1.0f);
    EXPECT_FLOAT_EQ(record.Grading_Pattern_Outline_Colors[2].y, 0.0f);
    // Puts back the one field that was meant to change, so the full comparison proves that nothing
    // else did.
    record.Grading_Pattern_Outline_Colors[2] = defaults.Grading_Pattern_Outline_Colors[2];
    ExpectSameRecord(record, defaults);

    ColorAndStyle empty;
    // A well-formed file without settings loads successfully and leaves the defaults.
    EXPECT_TRUE(empty.Load(Write("<Other/>")));
    ExpectSameRecord(empty, defaults);
}

TEST_F(ColorAndStyleTest, ALaterLoadOverwritesOnlyWhatItsFileHolds)
{
    ColorAndStyle record;
    ASSERT_TRUE(LoadSettings(record, "<TackPointSize Value=\"5\"/><SelectingColor R=\"0\" G=\"0\" B=\"0\" A=\"0\"/>"));
    // The second load does not start from the defaults, so the point size set by the first one is
    // still there afterwards.
    ASSERT_TRUE(LoadSettings(record, "<TackLineWidth Value=\"7\"/>"));
    EXPECT_FLOAT_EQ(record.TackPointSize, 5.0f);
    EXPECT_FLOAT_EQ(record.TackLineWidth, 7.0f);
    // The symbol colour was copied from the selecting colour once, at construction.
    EXPECT_FLOAT_EQ(record.Pattern_Symbol_Mouse_Over_Color.x, 69.0f / 255.0f);
}

// A file that fails changes no field, even after settings that read well,
// and says why in one warning.
TEST_F(ColorAndStyleTest, FailingFilesLeaveTheRecordUnchangedWithOneWarning)
{
    // These settings come before the fault in most of the cases. They include BlockBox_Color,
    // which is read in phase two, so a failure must hold back both phases.
    const QByteArray valid = "<SelectingColor R=\"1\" G=\"2\" B=\"3\" A=\"4\"/><BlockBox_Color R=\"9\"/>"
                             "<TackPointSize Value=\"9\"/>";
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"element left open", "<Style>" + valid + "<Open>"},
        {"mismatched end tag", "<Style>" + valid + "<A></B></Style>"},
        {"second root", "<Style>" + valid + "</Style><Style/>"},
        {"bad attribute", "<Style>" + valid + "<TackLineWidth Value=7/></Style>"},
        {"undeclared prefix", "<Style>" + valid + "<x:TackLineWidth Value=\"7\"/></Style>"},
        {"empty file", ""},
        {"text only", "not xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColorAndStyle record;
        ColorAndStyle defaults;
        const QString path = Write(c.text);
        // Capturing starts right before the load and is new for each case, so the count of one
        // belongs to this file alone.
        WarningCapture warnings;
        EXPECT_FALSE(record.Load(path));
        ExpectSameRecord(record, defaults);
        ASSERT_EQ(warnings.Warnings().size(), 1);
        EXPECT_TRUE(warnings.Contains(path));
        // A parse error has to give line and column, which a user needs to find the fault in a
        // long file.
        EXPECT_TRUE(warnings.Contains(QStringLiteral("line "))) << warnings.Warnings().first().toStdString();
        EXPECT_TRUE(warnings.Contains(QStringLiteral("column ")));
    }
    // A file that cannot be opened has no position to report, so just the single warning and the
    // unchanged record are checked.
    for (const QString& path : {QString(), folder.filePath(QStringLiteral("missing.xml"))}) {
        ColorAndStyle record;
        ColorAndStyle defaults;
        WarningCapture warnings;
        EXPECT_FALSE(record.Load(path));
        ExpectSameRecord(record, defaults);
        EXPECT_EQ(warnings.Warnings().size(), 1);
    }
}

TEST_F(ColorAndStyleTest, InstanceIsMadeOnFirstUseAndFreshAfterDestruction)
{
    ColorAndStyle* first = ColorAndStyle::GetInstance();
    EXPECT_EQ(ColorAndStyle::GetInstance(), first);
    first->TackPointSize = 99.0f;
    ColorAndStyle::DestroyInstance();
    // The second call finds no instance and has to do nothing.
    ColorAndStyle::DestroyInstance();
    // The changed size of 99 is gone, so the new instance was built from the defaults. The old
    // pointer is not used after the destruction.
    EXPECT_FLOAT_EQ(ColorAndStyle::GetInstance()->TackPointSize, 2.0f);
}

TEST_F(ColorAndStyleTest, TheUsersStyleFileComesBeforeTheShippedOne)
{
    // An unset variable and an empty one both read as empty bytes, so whether it was set is
    // remembered separately for restoring it at the end.
    const bool wasSet = qEnvironmentVariableIsSet("QV_DATA_DIR");
    const QByteArray previous = qgetenv("QV_DATA_DIR");
    const QString relative = QStringLiteral("Preferences/style.xml");
    qputenv("QV_DATA_DIR", QFile::encodeName(folder.path()));
    // With neither file in place the result is an empty path.
    EXPECT_EQ(FindStyleFilePath(), QString());

    QDir(folder.path()).mkpath(QStringLiteral("Preferences"));
    QFile shipped(folder.filePath(relative));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    // An empty file is enough, because the search goes by the presence of the file and does not
    // read it.
    shipped.close();
    // The result is expected with links resolved, as the temporary folder may be reached through
    // one.
    EXPECT_EQ(FindStyleFilePath(), QDir(folder.path()).canonicalPath() + QLatin1Char('/') + relative);

    const QString user = GetAssetsFolderPath() + relative;
    QDir().mkpath(GetAssetsFolderPath() + QStringLiteral("Preferences"));
    QFile own(user);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // Both files exist now, so this shows the order of the search and not just that the user's
    // file can be found.
    EXPECT_EQ(FindStyleFilePath(), user);
    // If it stayed, later searches would find it before the shipped file.
    QFile::remove(user);

    if (wasSet)
        qputenv("QV_DATA_DIR", previous);
    else
        qunsetenv("QV_DATA_DIR");
}

TEST_F(ColorAndStyleTest, DerivedValuesSaturateInsteadOfOverflowing)
{
    // NaN is passed to each helper because its comparisons are all false, so it slips through a
    // plain range check, and converting it to an int is undefined. The expected result is 0
    // throughout.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The pixels are cut to a whole number before scaling: 10.9 becomes 10, and 10 * 500 / 1000 =
    // 5. A pixel count of 0 as divisor gives 0.
    EXPECT_FLOAT_EQ(WholePixelsToPatternUnits(10.9f, 500.0f, 1000), 5.0f);
    EXPECT_FLOAT_EQ(WholePixelsToPatternUnits(0.99f, 500.0f, 1000), 0.0f);
    EXPECT_FLOAT_EQ(WholePixelsToPatternUnits(10.0f, 500.0f, 0), 0.0f);
    EXPECT_FLOAT_EQ(WholePixelsToPatternUnits(nan, 500.0f, 1000), 0.0f);
    EXPECT_FLOAT_EQ(WholePixelsToPatternUnits(1e30f, 1.0f, 1), static_cast<float>(kIntMax));

    // Seconds become whole milliseconds: 2.5 gives 2500, and 0.0004 gives 0.4, cut to 0. 3e6
    // seconds would be 3e9 milliseconds, more than an int holds, so the result stops at the
    // largest int.
    EXPECT_EQ(CustomResolutionIntervalMs(2.5f), 2500);
    EXPECT_EQ(CustomResolutionIntervalMs(0.0004f), 0);
    EXPECT_EQ(CustomResolutionIntervalMs(-1.0f), 0);
    EXPECT_EQ(CustomResolutionIntervalMs(nan), 0);
    EXPECT_EQ(CustomResolutionIntervalMs(3e6f), kIntMax);
    EXPECT_EQ(CustomResolutionIntervalMs(1e30f), kIntMax);

    // The size is multiplied by a percentage and a factor: 640 * 50 / 100 * 1.5 = 480. A
    // percentage of 0 counts as 1, so 300 gives 3. Results stop at 16384, even where the product
    // is far beyond an int.
    EXPECT_EQ(ColorwaySnapShotPixels(300.9f, 100, 1.0), 300);
    EXPECT_EQ(ColorwaySnapShotPixels(640.0f, 50, 1.5), 480);
    EXPECT_EQ(ColorwaySnapShotPixels(300.0f, 0, 1.0), 3);
    EXPECT_EQ(ColorwaySnapShotPixels(1e30f, 1000, 2.0), 16384);
    EXPECT_EQ(ColorwaySnapShotPixels(2e9f, kIntMax, 1.0), 16384);
    EXPECT_EQ(ColorwaySnapShotPixels(-5.0f, 100, 1.0), 0);
    EXPECT_EQ(ColorwaySnapShotPixels(nan, 100, 1.0), 0);

    // The first value divided by the third gives the count, with 95 / 10 = 9.5 giving 10. A tiny
    // step stops at the maximum instead of asking for a huge number of segments, and a step of 0
    // gives no segments.
    EXPECT_EQ(SlashArcSegmentCount(90.0f, 100.0f, 10.0f), 9);
    EXPECT_EQ(SlashArcSegmentCount(95.0f, 100.0f, 10.0f), 10);
    EXPECT_EQ(SlashArcSegmentCount(90.0f, 100.0f, 1e-30f), kMaxSlashArcSegments);
    EXPECT_EQ(SlashArcSegmentCount(90.0f, 4.9f, 10.0f), 0);
    EXPECT_EQ(SlashArcSegmentCount(90.0f, 100.0f, 0.0f), 0);
    EXPECT_EQ(SlashArcSegmentCount(90.0f, 100.0f, nan), 0);
    EXPECT_EQ(SlashArcSegmentCount(nan, 100.0f, 10.0f), 0);

    // The results fit twice the arcsine in degrees: asin(0.5) is 30, doubled 60. Arcsine is
    // undefined beyond 1, so 7 and -7 are treated as 1 and -1 and give 180 and -180.
    EXPECT_EQ(FoldAngleDegrees(0.5f), 60);
    EXPECT_EQ(FoldAngleDegrees(-0.5f), -60);
    EXPECT_EQ(FoldAngleDegrees(1.0f), 180);
    EXPECT_EQ(FoldAngleDegrees(7.0f), 180);
    EXPECT_EQ(FoldAngleDegrees(-7.0f), -180);
    EXPECT_EQ(FoldAngleDegrees(nan), 0);
    EXPECT_EQ(FoldAngleDegrees(0.0f), 0);
}

} // namespace
