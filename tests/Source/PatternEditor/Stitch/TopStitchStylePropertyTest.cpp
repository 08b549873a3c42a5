/*
 * Covers a topstitch style as a value and as a stored record. Styles are built, assigned, written
 * to a variant map and read back, or read from binary streams laid out as older versions wrote
 * them, and then compared through their getters. Further tests cover the offset choices, the
 * queries over the stitch lines and the notice a rename sends to the main frame. Much of this
 * reaches through the style into its multi-stitch preset, which has no enabled lines until default
 * stitches are created.
 */
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using Quilvane::TopStitchStyleProperty;

TEST(TopStitchStyleProperty, ConstructionSetsTheLibraryTexts)
{
    TopStitchStyleProperty unnamed;
    EXPECT_EQ(unnamed.GetName(), "Topstitch");
    EXPECT_EQ(unnamed.GetType(), 42);
    EXPECT_EQ(unnamed.GetDefaultItemName(), "Default Topstitch");
    EXPECT_EQ(unnamed.GetNameStem(), "Topstitch");
    EXPECT_TRUE(unnamed.IsStitchObject());

    EXPECT_EQ(TopStitchStyleProperty(QStringLiteral("Jeans")).GetName(), "Jeans");
}

TEST(TopStitchStyleProperty, AssignmentCopiesValuesAndNameButNotIdentity)
{
    TopStitchStyleProperty source(QStringLiteral("Jeans"));
    source.SetStitchObject(false);
    source.SetSameMaterial(true);
    TopStitchStyleProperty target;
    // A count that differs from the source's, so that an assignment copying it would show. It is
    // put back to 0 before the style goes out of scope.
    target.SetReferCount(1);

    target = source;

    // The two compare equal although their IDs differ, so equality leaves the ID out.
    EXPECT_TRUE(target == source);
    EXPECT_FALSE(target.IsStitchObject());
    EXPECT_TRUE(target.UsesSameMaterial());
    EXPECT_EQ(target.GetReferCount(), 1u);
    EXPECT_NE(target.GetID(), source.GetID());
    target.SetReferCount(0);
    EXPECT_TRUE(target != TopStitchStyleProperty(QStringLiteral("Other")));
}

namespace {

using namespace Quilvane;

// A style whose preset has five default lines.
void GiveFiveLines(TopStitchStyleProperty& style)
{
    style.GetMultiStitch()->CreateDefaultStitches(QStringLiteral("Twin"));
}

} // namespace

TEST(TopStitchStyleProperty, RecordsCarryThePresetAndReadOlderFlagKeys)
{
    TopStitchStyleProperty source(QStringLiteral("Jeans"));
    GiveFiveLines(source);
    // Two of the five lines are in use, and the density of 66 sits inside a line's puckering.
    // Reading both back shows that the nested preset was saved, not just the style's own flags.
    source.GetMultiStitch()->SetLineCount(2);
    source.GetMultiStitch()->GetPuckering(0)->SetDensity(66);
    source.SetStitchObject(false);
    source.SetSameSpecification(true);
    KqVariantMap map;
    source.Save(map);
    TopStitchStyleProperty read;
    read.LoadFromMap(map, QString(), 1000);
    EXPECT_TRUE(read == source);
    EXPECT_EQ(read.GetMultiStitch()->GetLineCount(), 2);
    EXPECT_EQ(read.GetMultiStitch()->GetPuckering(0)->GetDensity(), 66);
    EXPECT_TRUE(read.UsesSameSpecification());

    // The former keys of the two "same" flags; objects asked for by a style
    // whose lines have none are drawn as texture.
    KqVariantMap older;
    KqVariantMapInsert(older, "bIsStitchObj", KqVariantFromBool(true));
    // This key is read as the same-specification flag and the next one as the same-material flag.
    KqVariantMapInsert(older, "bApplyTransformationToAllTopstitches", KqVariantFromBool(true));
    KqVariantMapInsert(older, "bApplyMaterialToAllTopstitches", KqVariantFromBool(true));
    TopStitchStyleProperty style;
    style.LoadFromMap(older, QString(), 1000);
    EXPECT_TRUE(style.UsesSameSpecification());
    EXPECT_TRUE(style.UsesSameMaterial());
    EXPECT_FALSE(style.IsStitchObject());
    EXPECT_TRUE(style.IsTextureStitch());
}

TEST(TopStitchStyleProperty, OffsetChoicesSetTheAdditionalOffset)
{
    TopStitchStyleProperty style;
    MultiStitchProperty* preset = style.GetMultiStitch();
    preset->SetAdditionalOffset(4.0f);
    struct Case {
        int index;
        float offset;
    };
    // Index 0 keeps the offset already there and index 1 clears it. The others are inches in
    // millimetres: index 8 is 1/2 inch, 25.4 / 2 = 12.7, and index 11 is a full inch.
    for (const Case& c : {Case{0, 4.0f}, Case{1, 0.0f}, Case{8, 12.7f}, Case{11, 25.4f}, Case{12, 0.0f}}) {
        // Set anew in each round, so that a value left by the choice before cannot pass for the
        // result of this one.
        preset->SetAdditionalOffset(4.0f);
        style.SetOffsetPreset(c.index);
        EXPECT_EQ(preset->GetAdditionalOffset(), c.offset) << c.index;
        EXPECT_EQ(style.GetOffsetPreset(), c.index);
    }
    EXPECT_EQ(TopStitchStyleProperty::GetOffsetPresetLabels().at(8), "1/2\"");
}

TEST(TopStitchStyleProperty, OlderBinaryRecordsSkipTheEmbeddedSeamAllowanceUpTo261)
{
    for (int version : {232, 233, 261, 262, 279}) {
        SCOPED_TRACE(version);
        QuilvanixTest::ByteLayout w;
        QuilvanixTest::WriteTopStitch(w, version, "Twin", "Twin preset", QuilvanixTest::FiveStitchLines("t.png"));
        // A marker right behind the record. If the reader takes too few or too many bytes for a
        // version, the four bytes read next are not this value.
        w.U32(0xC0FFEEu);
        QuilvanixTest::StreamFile file(w.bytes);
        TopStitchStyleProperty style;
        // Set beforehand, so that the false found after loading shows that the record's value
        // replaced it.
        style.SetSameMaterial(true);
        ASSERT_TRUE(style.LoadFromBinary(file.get(), QString(), version));
        uint32_t sentinel = 0;
        ASSERT_EQ(std::fread(&sentinel, 4, 1, file.get()), 1u);
        EXPECT_EQ(sentinel, 0xC0FFEEu);
        EXPECT_EQ(style.GetName(), "Twin");
        EXPECT_FALSE(style.UsesSameMaterial());
        EXPECT_EQ(style.GetMultiStitch()->GetPuckeringCount(), 5);
    }
}

TEST(TopStitchStyleProperty, LineQueriesLookAtTheFirstFiveLines)
{
    TopStitchStyleProperty style;
    EXPECT_EQ(style.CountEnabledLines(), 0);
    EXPECT_EQ(style.GetStitchMaterialRow(0), nullptr);
    GiveFiveLines(style);
    // The index is one less than the number of lines, so index 2 enables three.
    style.SetLineCountIndex(2);
    EXPECT_EQ(style.GetLineCountIndex(), 2);
    EXPECT_EQ(style.CountEnabledLines(), 3);
    EXPECT_NE(style.GetStitchMaterialRow(0), nullptr);
    // Rows run from 0 to 4, so 5 is the first one past the end and gives null instead of failing.
    EXPECT_EQ(style.GetStitchMaterialRow(5), nullptr);
    EXPECT_FALSE(style.HasCentredZigzag());
    style.GetMultiStitch()->GetStitch(1)->SetStitchTypeName(QStringLiteral("Overlock"));
    style.GetMultiStitch()->GetStitch(1)->SetOffset(0.0f);
    EXPECT_TRUE(style.HasCentredZigzag());
    style.GetMultiStitch()->GetStitch(0)->SetNormalMapEnabled(true);
    EXPECT_TRUE(style.HasNormalMap());
    style.RemoveLineNormalMaps();
    EXPECT_FALSE(style.HasNormalMap());
    style.CheckPuckeringEntries();
}

TEST(TopStitchStyleProperty, ANewNameReachesTheViewsAndTheColourwayList)
{
    TopStitchStyleProperty style;
    style.SetName(QStringLiteral("Alone"));
    EXPECT_EQ(style.GetName(), "Alone");

    // Created after the first rename, so the single refresh counted below belongs to the second.
    RecordingMainFrame frame;
    style.SetName(QStringLiteral("Jeans"));
    EXPECT_EQ(style.GetName(), "Jeans");
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshColorwayList")), 1);
}
