/*
 * Checks the defaults, copying, loading, preset choice and icons of a seam allowance style.
 * AllowanceRecord builds the bytes of a saved style for a given version, and the loading test
 * reads them back through a StreamFile, both whole and cut short. The preset test works on the
 * Library singleton, which the styles consult when a preset is selected, so what it holds at that
 * moment decides the result.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The binary record: display name, render type 2, text, settings 11, seam
// type 1, 12, 13, 14; from 233 the floats 7.5, 0.6 and the flag; then the
// puckering style.
ByteLayout AllowanceRecord(int version)
{
    // The values are told apart by number, so a loader that swaps two fields or skips one is
    // caught by the getters. The order of the writes is the order in which the fields are read.
    ByteLayout w;
    w.Text("Narrow").I32(2).Text("note").I32(11).I32(1).I32(12).I32(13).I32(14);
    if (version >= 233)
        w.F32(7.5f).F32(0.6f).F32(1.0f);
    WritePuckering(w, version, {"allowance", 5, 50});
    return w;
}

} // namespace

TEST(SeamAllowanceProperty, ANewStyleIsNoneWithAnAllowancePuckering)
{
    SeamAllowanceProperty style;
    EXPECT_EQ(style.GetType(), 47);
    EXPECT_EQ(style.GetDisplayName(), "None");
    EXPECT_EQ(style.GetSeamType(), 3);
    ASSERT_NE(style.GetPuckering(), nullptr);
    EXPECT_EQ(style.GetPuckering()->GetType(), 48);
    EXPECT_EQ(style.GetPuckering()->GetPresetType(), 1);
    EXPECT_TRUE(style.GetPuckering()->GetSourceFilePath().endsWith("seam_allowance/sijub01.jpg"));
    style.CheckPuckering();

    const SeamAllowanceProperty named(QStringLiteral("Narrow"));
    EXPECT_EQ(named.GetName(), "Narrow");
    EXPECT_EQ(named.GetDisplayName(), "Narrow");
}

TEST(SeamAllowanceProperty, CopiesAndComparesEverySetting)
{
    SeamAllowanceProperty source;
    source.SetDisplayName(QStringLiteral("Wide"));
    source.SetIntegerSettingA(4);
    source.SetFloatSettingB(0.9f);
    source.SetFlagSetting(true);
    source.SetPuckeringRenderType(2);
    source.GetPuckering()->SetDensity(30);
    SeamAllowanceProperty copy(source);
    EXPECT_TRUE(copy == source);
    // The copy needs a puckering object of its own. If both shared one, setting the density to 31
    // would change the source too, and the styles would still compare equal.
    EXPECT_NE(copy.GetPuckering(), source.GetPuckering());
    EXPECT_EQ(copy.GetPuckering()->GetRenderType(), 2);
    copy.GetPuckering()->SetDensity(31);
    EXPECT_TRUE(copy != source);
    // Assigning makes the two equal again, density included, so the difference found next can come
    // only from setting A.
    copy = source;
    copy.SetIntegerSettingA(5);
    EXPECT_TRUE(copy != source);
}

TEST(SeamAllowanceProperty, BinaryRecordsAtTheVersionEdges)
{
    // 232 is the last version without the two floats and the flag, 233 the first with them; 279
    // stands for later records.
    for (int version : {232, 233, 279}) {
        SCOPED_TRACE(version);
        ByteLayout w = AllowanceRecord(version);
        // A marker right behind the record shows that the loader stops exactly at its end. Reading
        // the three extra values from a 232 record, or leaving them unread in a 233 one, would
        // make the marker come back wrong.
        w.U32(0xC0FFEEu);
        StreamFile file(w.bytes);
        SeamAllowanceProperty style;
        ASSERT_TRUE(style.LoadFromBinary(file.get(), QString(), version));
        uint32_t sentinel = 0;
        ASSERT_EQ(std::fread(&sentinel, 4, 1, file.get()), 1u);
        EXPECT_EQ(sentinel, 0xC0FFEEu);
        EXPECT_EQ(style.GetDisplayName(), "Narrow");
        EXPECT_EQ(style.GetTextSetting(), "note");
        EXPECT_EQ(style.GetIntegerSettingB(), 11);
        EXPECT_EQ(style.GetSeamType(), 1);
        EXPECT_EQ(style.GetIntegerSettingE(), 14);
        // Version 232 keeps the two floats and the flag as they were.
        EXPECT_EQ(style.GetFloatSettingA(), version >= 233 ? 7.5f : 5.0f);
        EXPECT_EQ(style.GetFloatSettingB(), version >= 233 ? 0.6f : 0.3f);
        EXPECT_EQ(style.GetFlagSetting(), version >= 233);
        EXPECT_EQ(style.GetPuckering()->GetType(), 48);
        EXPECT_EQ(style.GetPuckering()->GetRenderType(), 2);
        EXPECT_EQ(style.GetPuckeringRenderType(), 2);
    }
    // A record that ends early changes nothing.
    const ByteLayout w = AllowanceRecord(279);
    // The cuts fall near the start, further in, and one byte before the end. In the last case
    // nearly all settings can be read before the failure, so the loader must not have put them
    // into the style by then.
    for (size_t cut : {size_t(2), size_t(30), w.bytes.size() - 1}) {
        StreamFile file(w.bytes, cut);
        SeamAllowanceProperty style;
        const SeamAllowanceProperty before(style);
        EXPECT_FALSE(style.LoadFromBinary(file.get(), QString(), 279)) << cut;
        EXPECT_TRUE(style == before);
    }
}

TEST(SeamAllowanceProperty, PresetChoiceOutsideTheLibraryTakesTheFirst)
{
    Library* library = Library::GetInstance();
    SeamAllowanceProperty empty;
    empty.SetDisplayName(QStringLiteral("Mine"));
    // This has to run before the presets are added: with no preset in the Library there is no
    // first one to fall back on, and the style keeps its name.
    empty.SelectPreset(2);
    EXPECT_EQ(empty.GetDisplayName(), "Mine");

    for (const char* name : {"A", "B", "C"}) {
        auto* style = new SeamAllowanceProperty(QString::fromLatin1(name));
        library->AddSeamAllowancePreset(style);
    }
    const int first = static_cast<int>(library->GetSeamAllowancePresets().size()) - 3;
    struct Case {
        int index;
        int stored;
        QString name;
    };
    // Taken after the three additions, so count + 2 lies past the end of the list however many
    // presets it holds.
    const int count = static_cast<int>(library->GetSeamAllowancePresets().size());
    const QString firstName = library->GetSeamAllowancePresets().front()->GetDisplayName();
    // Choices past the end or below zero are stored as 0, not as given, and take the name of the
    // first preset.
    const Case cases[] = {
        {count + 2, 0, firstName}, {-1, 0, firstName}, {0, 0, firstName}, {first + 2, first + 2, QStringLiteral("B")}};
    for (const Case& c : cases) {
        SeamAllowanceProperty style;
        style.SelectPreset(c.index);
        EXPECT_EQ(style.GetPresetIndex(), c.stored) << c.index;
        EXPECT_EQ(style.GetDisplayName(), c.name) << c.index;
    }
    EXPECT_EQ(SeamAllowanceProperty::GetStyleNames().size(), count);
}

TEST(SeamAllowanceProperty, SeamTypeOnePicksTheTwoLineIcon)
{
    for (int type : {0, 1, 2, 3}) {
        SeamAllowanceProperty style;
        style.SetSeamType(type);
        // Comparing the two booleans checks both directions: type 1 must have the two-line icon,
        // and 0, 2 and 3 must not.
        EXPECT_EQ(SeamAllowanceProperty::GetSeamTypeIconPath(type).endsWith("Two_Basic.png"), type == 1) << type;
        EXPECT_EQ(style.GetSeamTypePixmap().size(), QSize(36, 9));
    }
}
