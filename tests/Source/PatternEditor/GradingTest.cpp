/*
 * Checks the list of grading sizes in KqGradingRuleData: the name, colour and visibility of each
 * size, who owns it, and the forms in which the list is stored. The first tests edit the list in
 * memory, by index or with whole lists. The later ones load it from variant maps, in the current
 * form with one node per size and in two older forms with parallel lists, and write it as XML.
 * Sizes that come without a colour often fall back on the palette, so those checks compare with
 * GetPaletteColor.
 */
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Garment/KqGradingRuleData.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Allows for rounding in the last places, since components such as 182 / 255 have no exact float
// value.
void ExpectColor(const vec4& actual, const vec4& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

// Builds a list value in the shape of the older records, where the names stand in an array of
// strings.
KqVariant StringList(std::initializer_list<const char*> names)
{
    KqVariantArray list;
    for (const char* name : names)
        AppendValueArrayString(list, QString::fromUtf8(name));
    return KqVariantFromList(list);
}

} // namespace

TEST(GradingSizes, PaletteColoursOfNewSizes)
{
    KqGradingRuleData data;
    KqGradingSizeData* first = data.AddGradingSize(QStringLiteral("S"));
    // An added size takes the palette colour of the new count, not of its index: the first gets
    // colour 1 and the second colour 2.
    ExpectColor(first->GetColor(), KqGradingRuleData::GetPaletteColor(1));
    EXPECT_TRUE(first->IsVisible());
    data.AddGradingSize(QStringLiteral("M"));
    ExpectColor(data.GetColorAt(1), KqGradingRuleData::GetPaletteColor(2));
    data.AddGradingSize(QStringLiteral("L"));
    data.AddGradingSize(QStringLiteral("XL"));
    data.AddGradingSize(QStringLiteral("XXL"));
    // The fifth size would take colour 5, which comes round to colour 0.
    ExpectColor(data.GetColorAt(4), KqGradingRuleData::GetPaletteColor(0));
    ExpectColor(KqGradingRuleData::GetPaletteColor(0), vec4(182 / 255.0f, 182 / 255.0f, 68 / 255.0f, 1));

    KqGradingRuleData listed;
    listed.SetGradingList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // A list set as a whole is coloured by index, so it starts at colour 0, unlike sizes added one
    // at a time.
    for (int i = 0; i < 3; ++i)
        ExpectColor(listed.GetColorAt(i), KqGradingRuleData::GetPaletteColor(i));
    EXPECT_EQ(listed.GetVisibleList(), (std::vector<bool>{true, true, true}));
}

TEST(GradingSizes, IndicesListsAndOwnership)
{
    KqGradingRuleData data;
    data.SetGradingList({QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")});
    // This lookup answers a bad index with null and no assertion, while the three calls below each
    // raise one.
    EXPECT_EQ(data.GetSizeAt(3), nullptr);
    {
        // The guard's scope holds just the three calls with a bad index, so that the count of 3
        // stands for one assertion each.
        QuilvanixTest::ExpectAssertions guard;
        data.GetColorAt(3);
        data.SetVisibleAt(-1, false);
        EXPECT_EQ(data.TakeGradingSize(3), nullptr);
        EXPECT_EQ(guard.Count(), 3);
    }
    // A list whose length differs from the number of sizes is ignored as a whole; its two values
    // are not applied to the first two sizes.
    data.SetVisibleList({false, false});
    EXPECT_EQ(data.GetVisibleList(), (std::vector<bool>{true, true, true}));
    data.SetVisibleList({true, false, true});
    EXPECT_FALSE(data.GetSizeAt(1)->IsVisible());

    auto* extra = new KqGradingSizeData(QStringLiteral("XS"), vec4(1, 0, 0, 1), false);
    // From here on the rule data owns the size, and extra is kept just to compare pointers later.
    data.InsertGradingSize(0, extra);
    // An index past the end appends, and a size made without arguments is called "Grading Node".
    data.InsertGradingSize(99, new KqGradingSizeData());
    EXPECT_EQ(data.GetSizeNameList(), (QStringList{"XS", "S", "M", "L", "Grading Node"}));
    // With "XS" at the front, index 2 is now "M".
    data.GetSizeAt(2)->Select();
    EXPECT_EQ(data.GetSelectedSize(), data.GetSizeAt(2));

    // Taking a size out hands it to the caller, who has to free it; the unique_ptr does that here.
    std::unique_ptr<KqGradingSizeData> taken(data.TakeGradingSize(0));
    EXPECT_EQ(taken.get(), extra);
    EXPECT_EQ(data.GetSizeCount(), 4);
    // The remaining sizes belong to the rule data, which frees them; the test
    // environment fails a test that leaks elements.
}

TEST(GradingSizes, AssignFromAnImportRecord)
{
    GradingRecord record;
    record.defaultSize = QStringLiteral("M");
    record.names = {QStringLiteral("S"), QStringLiteral("M")};
    record.visible = {true, false};
    record.colors = {vec4(1, 0, 0, 1), vec4(0, 1, 0, 1)};
    KqGradingRuleData data;
    data.Assign(record);
    EXPECT_EQ(data.GetDefaultSize(), "M");
    EXPECT_FALSE(data.GetSizeAt(1)->IsVisible());
    ExpectColor(data.GetColorAt(1), vec4(0, 1, 0, 1));

    // Two names now share one colour, so the size at index 1 has none and falls back on palette
    // colour 1.
    record.colors.pop_back();
    KqGradingRuleData partial;
    partial.Assign(record);
    ExpectColor(partial.GetColorAt(1), KqGradingRuleData::GetPaletteColor(1));
}

TEST(GradingRecord, CurrentFormRoundTrips)
{
    KqGradingRuleData source;
    source.SetDefaultSize(QStringLiteral("M"));
    source.SetGradingList({QStringLiteral("S"), QStringLiteral("M")});
    // One size is hidden and the other recoloured, so a mix-up between the two nodes would show
    // after loading.
    source.SetVisibleAt(0, false);
    source.SetColorAt(1, vec4(0.1f, 0.2f, 0.3f, 0.4f));
    KqVariantMap map;
    source.Save(map);

    KqGradingRuleData read;
    read.Load(map);
    EXPECT_EQ(read.GetDefaultSize(), "M");
    EXPECT_EQ(read.GetSizeNameList(), (QStringList{"S", "M"}));
    EXPECT_EQ(read.GetVisibleList(), (std::vector<bool>{false, true}));
    ExpectColor(read.GetColorAt(1), vec4(0.1f, 0.2f, 0.3f, 0.4f));

    // A node without the visible flag is hidden; one without a name is a
    // "Grading Node"; an element that is not a map is skipped.
    KqVariantMap bare;
    // The colour is the only thing in this node, which leaves both name and visibility to their
    // defaults.
    KqVariantMapInsert(bare, "v4KqGradingRuleData_Color", KqVariantFromVec4(vec4(0, 0, 1, 1)));
    KqVariantMap nodes;
    KqVariantMapInsert(nodes, "listGradingNode", KqVariantFromList({KqVariantFromMap(bare)}));
    KqGradingRuleData sparse;
    sparse.Load(nodes);
    ASSERT_EQ(sparse.GetSizeCount(), 1);
    EXPECT_EQ(sparse.GetSizeAt(0)->GetName(), "Grading Node");
    EXPECT_FALSE(sparse.GetSizeAt(0)->IsVisible());
}

TEST(GradingRecord, OlderParallelLists)
{
    KqVariantMap listForm;
    KqVariantMapInsert(listForm, "KqGradingItem_GradingList", StringList({"S", "", "M"}));
    // One colour for two remaining sizes: the second size takes this red too, not a palette
    // colour.
    KqVariantMapInsert(listForm, "KqGradingItem_ColorList", KqVariantFromArray({KqVariantFromVec4(vec4(1, 0, 0, 1))}));
    // The current form's key is present but empty, and the older lists still have to be read.
    KqVariantMapInsert(listForm, "listGradingNode", KqVariantFromList({}));
    KqGradingRuleData a;
    a.Load(listForm);
    // The empty name is skipped, so three list items make two sizes; with no visibility list both
    // are visible.
    EXPECT_EQ(a.GetSizeNameList(), (QStringList{"S", "M"}));
    EXPECT_EQ(a.GetVisibleList(), (std::vector<bool>{true, true}));
    ExpectColor(a.GetColorAt(1), vec4(1, 0, 0, 1));

    KqVariantMap joined;
    // Here the names are one string with "[[&&" between them, so this gives S, M and L.
    SetValueMapString(joined, "qsKqGradingItem_GradingList", QStringLiteral("S[[&&M[[&&L"));
    KqVariantMapInsert(
        joined, "KqGradingItem_VisibleList",
        KqVariantFromArray({KqVariantFromBool(true), KqVariantFromBool(false), KqVariantFromBool(true)}));
    KqVariantMapInsert(joined, "KqGradingItem_ColorList",
                       KqVariantFromArray({KqVariantFromVec4(vec4(1, 0, 0, 1)), KqVariantFromVec4(vec4(0, 1, 0, 1)),
                                           KqVariantFromVec4(vec4(0, 0, 1, 1))}));
    KqGradingRuleData b;
    b.Load(joined);
    EXPECT_EQ(b.GetSizeNameList(), (QStringList{"S", "M", "L"}));
    // The lists are matched by position, so the false in the middle hides "M" alone.
    EXPECT_EQ(b.GetVisibleList(), (std::vector<bool>{true, false, true}));
    ExpectColor(b.GetColorAt(2), vec4(0, 0, 1, 1));

    // Empty parts are kept; without any colour, size i takes palette colour i.
    KqVariantMap gaps;
    SetValueMapString(gaps, "qsKqGradingItem_GradingList", QStringLiteral("S[[&&[[&&L"));
    KqGradingRuleData c;
    c.Load(gaps);
    // Unlike the array form above, which drops an empty name, the joined form keeps it, so "L"
    // stays at index 2.
    EXPECT_EQ(c.GetSizeNameList(), (QStringList{"S", "", "L"}));
    for (int i = 0; i < 3; ++i)
        ExpectColor(c.GetColorAt(i), KqGradingRuleData::GetPaletteColor(i));
}

TEST(GradingXml, ThreeListsWithIndices)
{
    KqGradingRuleData data;
    data.SetDefaultSize(QStringLiteral("S"));
    data.SetGradingList({QStringLiteral("S"), QStringLiteral("M")});
    data.SetVisibleAt(1, false);
    // 0.5 and 0.25 are exact in binary, so they are written in the short form that the check below
    // expects.
    data.SetColorAt(0, vec4(0.5f, 0.25f, 1, 1));
    QString text;
    QXmlStreamWriter writer(&text);
    data.WriteXml(writer);
    // The default size is an attribute of the outer element, and the three lists follow inside it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<GradingItem GradingItem_DefaultSize=\"S\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("<GradingItem_Grading Index=\"1\" Contents=\"M\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<GradingVisible Index=\"0\" Visible=\"True\"/>")));
    // Visibility is written as the words "True" and "False", with a capital letter.
    EXPECT_TRUE(text.contains(QStringLiteral("<GradingVisible Index=\"1\" Visible=\"False\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<GradingColor Index=\"0\" R=\"0.5\" G=\"0.25\" B=\"1\" A=\"1\"/>")));
    // The colours are the last list, and no line break or indent may stand between the closing
    // tags.
    EXPECT_TRUE(text.endsWith(QStringLiteral("</GradingColorList></GradingItem>")));
}
