// The garment information items: their record keeps entries, order and
// flag; damaged item text gives no entries.
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"

using namespace Quilvane;

TEST(GarmentInfoDataTest, ARecordReadsBackItsEntriesOrderAndFlag)
{
    GarmentInfoData info;
    info.SetValue(0, QStringLiteral("ST-114"));
    info.SetValue(3, 49.5);
    info.SetItemOrder({QStringLiteral("Price"), QStringLiteral("Style No.")});
    // False is the value to test with: a record without the flag leaves it true, so a lost flag
    // would show.
    info.SetShowDialog(false);
    KqVariantMap map;
    info.Save(map);

    GarmentInfoData read;
    read.Load(map);
    EXPECT_EQ(read.GetValue(0).toString(), QStringLiteral("ST-114"));
    EXPECT_DOUBLE_EQ(read.GetValue(3).toDouble(), 49.5);
    // A key that was never set reads as an invalid value.
    EXPECT_FALSE(read.GetValue(8).isValid());
    EXPECT_EQ(read.GetItemOrder(), (QStringList{QStringLiteral("Price"), QStringLiteral("Style No.")}));
    EXPECT_FALSE(read.GetShowDialog());
}

TEST(GarmentInfoDataTest, EmptinessCountsTheEntriesOnly)
{
    GarmentInfoData info;
    // An item order alone does not make the data non-empty.
    info.SetItemOrder({QStringLiteral("Name")});
    EXPECT_TRUE(info.IsEmpty());
    info.SetValue(1, QStringLiteral("Shirt"));
    EXPECT_FALSE(info.IsEmpty());
    // Standard keys are matched without regard to case.
    EXPECT_TRUE(GarmentInfoData::IsStandardKey(QStringLiteral("memo")));
    EXPECT_TRUE(GarmentInfoData::IsStandardKey(QStringLiteral("STYLE NO.")));
    EXPECT_FALSE(GarmentInfoData::IsStandardKey(QStringLiteral("Season")));
    // An index out of range gives an empty name.
    EXPECT_TRUE(GarmentInfoData::KeyName(-1).isEmpty());
}

TEST(GarmentInfoDataTest, DamagedRecordsGiveNoEntriesAndKeepTheFlag)
{
    // Three kinds of damage: no JSON at all, valid JSON that is an array instead of an object, and
    // an object cut off in the middle.
    for (const char* text : {"not json", "[1, 2]", "{\"Name\": "}) {
        KqVariantMap map;
        SetValueMapString(map, "qsGarmentInfo", QString::fromLatin1(text));
        // The order holds a number where a name is expected, which must not turn into an entry.
        KqVariantMapInsert(map, "ItemOrder", KqVariantFromList({KqVariantFromInt(4)}));
        GarmentInfoData read;
        // Load replaces the contents even when the text is unusable, so this earlier value has to
        // go.
        read.SetValue(2, QStringLiteral("kept?"));
        read.Load(map);
        EXPECT_TRUE(read.IsEmpty()) << text;
        EXPECT_TRUE(read.GetItemOrder().isEmpty()) << text;
        EXPECT_TRUE(read.GetShowDialog()) << text;
    }
}
