// The grading rule table: its sizes and default size, the shown flags, the
// unit, the grade rules and its value-map and XML forms.
#include <set>
#include <string>

#include <QXmlStreamWriter>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/DXF/GradingRuleTable.h"

using namespace Quilvane;

namespace {

// Tables are built by constructor, setters, value map or parsed element, and then checked through
// their getters. The default size is held as a name, and its index is looked up from that name
// among the sizes, so several tests check the two together. Visibility is a flag per size, read
// here as one list, so a single comparison covers both the number of sizes and their states. Rules
// are kept apart from the sizes, by number, and do not take part in saving.
std::vector<bool> Shown(const GradingRuleTable& table)
{
    return table.GetGradingRuleData()->GetVisibleList();
}

// Comparing whole key sets catches an extra key as well as a missing one, whatever the order of
// the entries.
std::set<std::string> Keys(const KqVariantMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map.GetEntries())
        keys.insert(entry.first);
    return keys;
}

} // namespace

TEST(GradingRuleTable, ATableWithoutSizesHasDefaultIndexZeroAndShowsNothing)
{
    GradingRuleTable table;
    EXPECT_EQ(table.GetName(), QStringLiteral("GradingRuleTable"));
    EXPECT_EQ(table.GetSizeCount(), 0);
    // Index 0 does not prove that a size exists, so callers have to check GetSizeData() for null,
    // as below.
    EXPECT_EQ(table.GetDefaultSizeIndex(), 0);
    EXPECT_FALSE(table.IsNonDefaultSizeShown());
    EXPECT_EQ(table.GetSizeData(0), nullptr);
    table.SetShow(true);
    EXPECT_TRUE(Shown(table).empty());
}

TEST(GradingRuleTable, TheDefaultSizeIsFoundByNameIgnoringCaseAndSetByIndexOnlyInRange)
{
    GradingRuleTable table(QStringLiteral("Shirt"), {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}, 2);
    EXPECT_EQ(table.GetDefaultSizeName(), QStringLiteral("L"));
    table.SetDefaultSizeName(QStringLiteral(" m "));
    // The name is stored trimmed but in the case it was given, and only the lookup of its index
    // ignores case.
    EXPECT_EQ(table.GetDefaultSizeName(), QStringLiteral("m"));
    EXPECT_EQ(table.GetDefaultSizeIndex(), 1);
    // 3 is one past the last of the three sizes. An index out of range is ignored and not clamped,
    // so the earlier default stays.
    for (int outside : {3, -1}) {
        table.SetDefaultSizeIndex(outside);
        EXPECT_EQ(table.GetDefaultSizeName(), QStringLiteral("m")) << outside;
    }
    // A name of no size makes size 0 the default.
    table.SetDefaultSizeName(QStringLiteral("XL"));
    // The fallback looks the same as a default of "S", so the index alone cannot tell whether the
    // name was found.
    EXPECT_EQ(table.GetDefaultSizeIndex(), 0);
    EXPECT_EQ(table.GetSizeData(3), nullptr);
    EXPECT_EQ(table.GetSizeData(-1), nullptr);
    EXPECT_EQ(table.GetSizeData(1)->GetName(), QStringLiteral("M"));
}

TEST(GradingRuleTable, ASizeListSkipsEmptyEntriesAndAppendsEachTime)
{
    GradingRuleTable table;
    const QStringList names = {QStringLiteral("S"), QString(), QStringLiteral(" M")};
    table.SetSizeNameList(names);
    table.SetSizeNameList(names);
    // Each call adds two of the three entries, which makes four. Size names keep their spaces, and
    // repeated names are not merged.
    EXPECT_EQ(table.GetSizeNameList(),
              (QStringList{QStringLiteral("S"), QStringLiteral(" M"), QStringLiteral("S"), QStringLiteral(" M")}));
    // The default size name is stored trimmed.
    table.SetDefaultSizeIndex(1);
    EXPECT_EQ(table.GetDefaultSizeName(), QStringLiteral("M"));
    // Sizes added from a name list start out shown, four flags for the four sizes.
    EXPECT_EQ(Shown(table), std::vector<bool>(4, true));
}

TEST(GradingRuleTable, InsertingBeforeAnIndexOrAppendingForOneOutsideAndTakingHandsTheSizeOver)
{
    GradingRuleTable table(QStringLiteral("T"), {QStringLiteral("S"), QStringLiteral("M")}, 0);
    // The table takes ownership of the sizes passed in, so the test does not delete them. Starting
    // from S, M the list grows to XS, S, M; then -1 and 9 both lie outside it, so L and XL go to
    // the end in the order of the calls.
    table.InsertSize(0, new KqGradingSizeData(QStringLiteral("XS"), vec4(0, 0, 0, 1), true));
    table.InsertSize(-1, new KqGradingSizeData(QStringLiteral("L"), vec4(0, 0, 0, 1), true));
    table.InsertSize(9, new KqGradingSizeData(QStringLiteral("XL"), vec4(0, 0, 0, 1), true));
    table.AddSize(QStringLiteral("XXL"));
    EXPECT_EQ(table.GetSizeNameList(), (QStringList{"XS", "S", "M", "L", "XL", "XXL"}));
    KqGradingSizeData* taken = table.TakeSize(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetName(), QStringLiteral("S"));
    // A taken size is no longer in the table and belongs to the caller, who has to delete it.
    delete taken;
    EXPECT_EQ(table.GetSizeCount(), 5);
}

TEST(GradingRuleTable, HidingShowsOnlyTheDefaultSizeAndShowingShowsAll)
{
    GradingRuleTable table(QStringLiteral("T"), {"XS", "S", "M", "L", "XL"}, 2);
    // The flag is read before either SetShow() call so that the last check can show that neither
    // of them touched it.
    const bool elementShown = table.IsVisible();
    table.SetShow(false);
    // The default index is 2, so only the third flag stays set.
    EXPECT_EQ(Shown(table), (std::vector<bool>{false, false, true, false, false}));
    // The default size is still shown, but it does not count here.
    EXPECT_FALSE(table.IsNonDefaultSizeShown());
    table.SetShow(true);
    EXPECT_EQ(Shown(table), std::vector<bool>(5, true));
    EXPECT_TRUE(table.IsNonDefaultSizeShown());
    // The element's own flag is not the sizes'.
    EXPECT_EQ(table.IsVisible(), elementShown);
}

TEST(GradingRuleTable, OnlyAMetricUnitIsMetric)
{
    // Case and surrounding spaces are ignored, and an empty unit counts as not metric.
    const struct {
        const char* unit;
        bool metric;
    } cases[] = {{"METRIC", true}, {"metric", true}, {" Metric ", true}, {"English", false}, {"", false}};
    for (const auto& c : cases) {
        GradingRuleTable table;
        table.SetGradeRuleUnit(QString::fromLatin1(c.unit));
        EXPECT_EQ(table.IsMetric(), c.metric) << c.unit;
    }
}

TEST(GradingRuleTable, ARuleOfTheSameNumberReplacesTheEarlierOneWhole)
{
    GradingRuleTable table;
    table.SetGradeRule(5, {{QStringLiteral("S"), vec2(1, 2)}, {QStringLiteral("M"), vec2(3, 4)}});
    table.SetGradeRule(5, {{QStringLiteral("L"), vec2(5, 6)}});
    const GradeRule* rule = table.FindGradeRule(5);
    // The ASSERTs stop the test before a null rule is followed or at() throws for a missing size.
    ASSERT_NE(rule, nullptr);
    // One entry is left because S and M went with the earlier rule; merging the two would have
    // given three.
    ASSERT_EQ(rule->size(), 1u);
    EXPECT_EQ(rule->at(QStringLiteral("L")).x, 5.0f);
    EXPECT_EQ(table.FindGradeRule(6), nullptr);
}

TEST(GradingRuleTable, SavingAndLoadingKeepsEverythingButTheRules)
{
    GradingRuleTable table(QStringLiteral("Shirt"), {"S", "M", "L"}, 1);
    table.SetGradeRuleVersion(QStringLiteral(" 2.0"));
    table.SetGradeRuleUnit(QStringLiteral("METRIC"));
    table.SetGradeRule(1, {{QStringLiteral("S"), vec2(-1, 0)}});
    // Hiding gives a mixed pattern of flags. With every size shown, a load that lost the flags and
    // fell back to shown would still pass.
    table.SetShow(false);
    KqVariantMap map;
    table.Save(map);
    // There is no key for the rules and none for the default index, so a loaded table has no
    // deltas until rules are set again.
    EXPECT_EQ(Keys(map),
              (std::set<std::string>{"qsGradeRuleVersion", "qsGradeRuleUnit", "qsKqGradingItem_GradeRuleName",
                                     "qsKqGradingItem_DefaultSize", "listGradingNode"}));

    GradingRuleTable read;
    read.Load(map);
    EXPECT_EQ(read.GetName(), QStringLiteral("Shirt"));
    EXPECT_EQ(read.GetGradeRuleVersion(), QStringLiteral(" 2.0"));
    EXPECT_TRUE(read.IsMetric());
    EXPECT_EQ(read.GetSizeNameList(), (QStringList{"S", "M", "L"}));
    // The index comes from the saved default name "M", found at position 1 of the loaded sizes.
    EXPECT_EQ(read.GetDefaultSizeIndex(), 1);
    EXPECT_EQ(Shown(read), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(read.GetGradeRules().empty());

    // Absent keys leave the members as they are.
    GradingRuleTable bare;
    bare.SetGradeRuleUnit(QStringLiteral("English"));
    // An empty map is a valid input: the name from the constructor and the unit set above both
    // survive it.
    bare.Load(KqVariantMap());
    EXPECT_EQ(bare.GetName(), QStringLiteral("GradingRuleTable"));
    EXPECT_EQ(bare.GetGradeRuleUnit(), QStringLiteral("English"));
}

TEST(GradingRuleTable, TheXmlElementHoldsTheTextsAndTheGradingItem)
{
    GradingRuleTable table(QStringLiteral("Shirt"), {"S", "M"}, 1);
    table.SetGradeRuleVersion(QStringLiteral("1"));
    table.SetGradeRuleUnit(QStringLiteral("METRIC"));
    QString xml;
    QXmlStreamWriter writer(&xml);
    // The 3 is the caller's number for the table and appears only as the Index attribute of the
    // outer element.
    table.WriteXml(writer, 3);
    // Only the start and the end of the text are compared, so what lies between the first size and
    // the closing tags is not checked here. The default size is written by name, "M", and not as
    // index 1.
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<GradingRuleTable Index=\"3\" GradeRuleVersion=\"1\" GradeRuleUnit=\"METRIC\" GradeRuleName=\"Shirt\">"
        "<GradingItem GradingItem_DefaultSize=\"M\"><GradingItem_GradingList>"
        "<GradingItem_Grading Index=\"0\" Contents=\"S\"/>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</GradingColorList></GradingItem></GradingRuleTable>")))
        << qPrintable(xml);
}

TEST(GradingRuleTable, AnElementIsCopiedAsItStandsAndNullChangesNothing)
{
    GradingRuleTable table;
    // A null element is accepted and ignored, so the constructor's name remains.
    table.ReadFromElement(nullptr);
    EXPECT_EQ(table.GetName(), QStringLiteral("GradingRuleTable"));

    GradingRuleTableElement element;
    element.version = QStringLiteral("2");
    // The spaces stay in the stored unit, since trimming takes place only when IsMetric() judges
    // it.
    element.unit = QStringLiteral(" metric ");
    element.name = QStringLiteral(" Coat");
    element.grading.defaultSize = QStringLiteral("L");
    // The names and the flags run in parallel: visible[0] belongs to M and visible[1] to L.
    element.grading.names = QStringList{"M", "L"};
    element.grading.visible = {true, false};
    table.ReadFromElement(&element);
    EXPECT_EQ(table.GetName(), QStringLiteral(" Coat"));
    EXPECT_EQ(table.GetGradeRuleUnit(), QStringLiteral(" metric "));
    EXPECT_EQ(table.GetDefaultSizeIndex(), 1);
    // The default size L stays hidden because the flags are copied as given. Deriving them from
    // the default, as SetShow(false) does, would have given false, true.
    EXPECT_EQ(Shown(table), (std::vector<bool>{true, false}));
}
